#pragma once

#include "core/session.h"

#include <QVariant>

namespace tulve {

// Record locators: each makes one row of a shared recordset current and sets its
// current-key variable to that row's key (also when the row was current already). Not found:
// the message "... not found!" and false, the key variable unchanged. A database error (an
// empty table) shows its number and description and gives false.
bool MoveToPDRecord(Session& s, qint32 pdKey);
bool MoveToPARecord(Session& s, qint32 saKey);
bool MoveToPAActvRecordByMo(Session& s, qint32 pdKey, qint16 month, qint16 year);
bool MoveToEDRecord(Session& s, qint32 edKey);
bool MoveToEARecord(Session& s, qint32 eaKey);

// Key allocation: the table's largest key plus one, 1 for an empty table (MaxEAKey: the
// largest key itself, 0 when empty). They raise DbError on failure, so that the operation that
// asked aborts instead of writing key 0. Each leaves its table's shared recordset on its first
// row.
qint32 NextPDKey(OpenInventory& inv);
qint32 NextPAKey(OpenInventory& inv);
qint32 NextEDKey(OpenInventory& inv);
qint32 MaxEAKey(OpenInventory& inv);
qint32 NextEAKey(OpenInventory& inv);

// The longest IDs the new-record dialogs take, counted as they are stored: they fill their
// parts of a tree node's key.
constexpr int kComplexIdLength = 5;
constexpr int kStructureIdLength = 2;
constexpr int kEquipIdLength = 8;

// Existence checks of the new-record dialogs; they raise DbError on failure.
// The key of the structure with this complex and structure ID (compared as given), or 0.
qint32 FindStructureKey(const OpenInventory& inv, const QString& cmplxId, const QString& structId);
// True when the structure has a piece of equipment of the stored type with this ID.
bool EquipmentExists(const OpenInventory& inv, qint32 pdKey, const QString& storedType, const QString& equipId);
// The equipment ID as it is stored: upper case, without surrounding blanks, every inner blank
// "-". Upper-casing can lengthen a text ("ß" gives "SS"), so a length limit is judged on the
// result.
QString NormalizedEquipID(const QString& text);

}  // namespace tulve
