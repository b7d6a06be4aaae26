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

// Refuses a file that is not a TULVE database before anything is written into it: raises
// err::NotADatabase for a file without any table (an empty file included) and
// err::NoSuchTable naming the first table of the shared recordsets that the file lacks.
void RequireTulveTables(db::Database& db);

// The one-time upgrade of a file without QC_XREF, on the open database: creates and fills it,
// then deletes the findings whose structure and equipment pair has no equipment, and every
// "Value exceeded by equipment sum" finding. One transaction; a failed step is passed over,
// and a failed commit leaves the file as it was.
void EnsureQCXrefTable(db::Database& db);

// Opens rsSysConfig and reads it into InvYear, MaxMonth and ErrCheckLevel, adding a blank
// row when the table is empty and no operator is registered yet. Raises DbError (94 for a
// Null value, 3021 when a registered inventory has lost its row).
void OpenSysConfig(OpenInventory& inv);
// Opens every shared recordset after rsCompany, in the fixed order.
void OpenMainRecordsets(OpenInventory& inv);

// Reads of a file what the open sequence reads (the configuration row and every table of
// the shared recordsets), writing nothing: raises the DbError with which opening the file
// would fail (94 or 6 for a configuration value that cannot be read, 3021 for a registered
// inventory without its configuration row, the engine's error for a damaged table).
void ReadAsOpened(db::Database& db);

// Emptiness tests; both leave the recordset on its first row when it has one.
bool CompanyRsIsEmpty(OpenInventory& inv);
bool PDRsIsEmpty(OpenInventory& inv);

}  // namespace tulve
