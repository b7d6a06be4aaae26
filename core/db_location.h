#pragma once

#include "core/session.h"

#include <QString>

namespace tulve {

// "Open a different TULVE database": lets the user choose a database file, refuses the
// compaction's work file and the template under any name (NotADatabaseBecause) and one that
// is not a database of the current table structure, stores the chosen path as "DBloc" and
// starts the program afresh on it (ShutDown, then Main). Cancelling the file dialog or a
// refused file changes nothing: the stored setting and the open database stay as they were.
// Shows its own messages; raises nothing.
void LocateDatabase(Session& s);

// True when the file at path may be taken as a database of the current table structure: it
// holds the table EA_LOA. A file that is not an SQLite database, or one without EA_LOA, is
// refused. A file that cannot be opened for another reason (held by another program, gone
// meanwhile) passes, so that the open sequence of the restart reports it with Retry and
// Cancel. The check uses a short-lived connection of its own (trusted_schema off).
bool DbHasCurrentSchema(const QString& path);

}  // namespace tulve
