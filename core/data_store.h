#pragma once

#include "core/session.h"

#include <QString>
#include <QStringList>

namespace tulve {

// The sixteen equipment type codes in the order of their index 1 to 16.
const QStringList& EquipTypeCodes();
// The fifteen types that have a monthly per-type table, in the order their recordsets open.
const QStringList& ActivityTableTypes();
// The sixteen per-type description tables, in the order their recordsets open.
const QStringList& DescriptionTableTypes();

// True when the file at path holds a table of that name. Opens a connection of its own; a
// file that cannot be opened raises its DbError to the caller.
bool DbHasTable(const QString& path, const QString& table);

// The one-time upgrade of a file without QC_XREF: creates and fills it, then deletes the
// findings whose structure and equipment pair has no equipment, and every "Value exceeded by
// equipment sum" finding.
void EnsureQCXrefTable(Session& s);

// Opens rsSysConfig and reads it into InvYear, MaxMonth and ErrCheckLevel, adding a blank
// row when the table is empty. Raises DbError (94 for a Null value).
void OpenSysConfig(Session& s);
// Opens every shared recordset after rsCompany, in the fixed order.
void OpenMainRecordsets(Session& s);

// Emptiness tests; both leave the recordset on its first row when it has one.
bool CompanyRsIsEmpty(Session& s);
bool PDRsIsEmpty(Session& s);

}  // namespace tulve
