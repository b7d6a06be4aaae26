#pragma once

#include "core/session.h"

namespace tulve {

// Start-up and shutdown of the program, and the open sequence of its database.

// The program's start: works out the database path, opens it with every shared recordset,
// makes sure an operator is registered, chooses the edit mode, shows the main window.
// Also run again after another database file was located.
void Main(Session& s);
// The same start on a database file the user has just located, whatever the setting holds.
void Main(Session& s, const QString& dbPath);

// Opens a database file the user has chosen, before the one in use is given up: the file is
// opened, held for this program and read as the open sequence reads it, writing nothing. An
// error shows the open sequence's Retry/Cancel message; Retry tries again, Cancel returns
// nullptr. Returns the held connection, which the caller closes before the open sequence
// takes the file.
std::unique_ptr<db::Database> OpenChosenDatabase(Session& s, const QString& path);

// Opens the database at path and every shared recordset as a new open inventory, which
// replaces the one open before. The compaction's work file and the template are refused like a
// file that is no TULVE database, before anything reads them. Returns false, with no inventory
// open, when the user cancelled after an open error, or when the operator refused to register
// (then the program has been shut down and s.ended is true).
bool OpenDatabaseAndTables(Session& s, const QString& path);

// Shows the registration dialog when no operator is registered yet.
void CheckCompanyRecord(Session& s);
bool ShowNewUserForm(Session& s);

// Chooses the edit mode and sets the main window's mode-dependent captions and menus.
void InitEditMode(Session& s);

// Closes every window, then the database. Safe to enter again while it runs.
void ShutDown(Session& s);
// Releases the shared recordsets and closes the database, and forgets what described it (the
// inventory year, the month count, the error-check level, the tree tables and the current
// record keys); false (silently) when there was nothing to close.
bool CloseDatabase(Session& s);

// The database path of Main's first steps: the stored setting, or the program folder, with
// "tulve.mdb" glued on unless the path already ends in ".mdb" (any case).
QString DatabasePathFromSetting(const QString& stored, const QString& programDir);

}  // namespace tulve
