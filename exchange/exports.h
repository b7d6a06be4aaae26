#pragma once

#include "core/compaction.h"
#include "core/own_files.h"
#include "core/session.h"
#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace tulve {

// The exports hand the inventory over as copies of the live database file: one survey month
// (the copy trimmed to that month's activity rows, then compacted), the whole inventory (the
// plain copy), or chosen structures (a new file of the live database's schema holding the
// chosen structures with everything that hangs on them and every other table whole, then
// compacted). The copies are taken from the open connection, so the live database never closes
// and no failure can leave the program without it; a live file that was replaced or changed
// under the program is refused (3197, or 3024 when it is gone) before anything is copied,
// since the connection's cache would mix two inventories. Each export is built under a name
// of its own beside the chosen file and takes the chosen name only once it is complete: a
// failed step removes it, and a kill leaves the chosen name absent, never a half-written or
// untrimmed file. Every step reports its own failure to the
// user ("number description", or the compaction's messages) and the operation says which
// step failed; the window that started it shows what follows.

// Writes a new file at target (refused when one exists) with the live database's header
// settings, tables and indexes, and no row. Raises std::exception; a half-made file is removed.
void WriteEmptyCopyOfSchema(db::Database& live, const QString& target);

// The steps an export is made of. ExportSteps{} are the real ones; a test replaces single
// members to make one step fail.
struct ExportSteps {
    // Writes the copy of the live database into a new file. Raises std::exception on failure.
    std::function<void(db::Database& live, const QString& target)> copy =
        [](db::Database& live, const QString& target) { live.backupTo(target); };
    // Runs on the copy's own connection as soon as it is open.
    std::function<void(db::Database& copy)> opened;
    // Writes a new database file holding the live database's schema and no row (the start of
    // the structure export). Raises std::exception on failure.
    std::function<void(db::Database& live, const QString& target)> schema = WriteEmptyCopyOfSchema;
    // Runs before the structure export copies a table's rows into its file; raising makes the
    // copy fail there.
    std::function<void(const QString& table)> copyingTable;
    CompactionSteps compaction = FileSystemCompactionSteps();
};

// How an export ended: the step that failed, which has shown its own error.
enum class ExportResult {
    Completed,
    CopyFailed,           // the copy of the live database, or the structure export's empty file
    TrimFailed,           // the survey export's trim to its month
    StructureCopyFailed,  // the structure export's copy of the chosen structures into its file
    CompactionFailed,
    RenameFailed,         // the finished file could not take the chosen name
};

// Copies the live database into path and opens the copy as the export database (foreign keys
// on, so its relations cascade; secure_delete on, so trimmed rows cannot be read back from
// the file) with its holding tables emptied, whatever the live file held there. nullptr after
// a failure, which has been shown as "number description".
std::unique_ptr<db::Database> CopyDatabaseForExport(Session& s, const QString& path, const ExportSteps& steps = {});

// Deletes from the copy every monthly structure and equipment row of another month or year
// (their per-type rows go with them). One transaction; false after a failure (shown).
bool TrimExportToMonth(Session& s, db::Database& copy, qint16 month, qint16 year);

// A structure as the export list shows it: its IDs as stored (Null stays Null), and its
// area, block and name as texts.
struct ExportStructure {
    QVariant cmplxId;
    QVariant structId;
    QString area, block, name;
};
// Every structure of the live database, in the table's own order.
std::vector<ExportStructure> ExportStructureList(const OpenInventory& inv);

// Copies into the file at path, which holds the live database's schema and no row, the chosen
// structures (a structure with a Null ID is never kept) with every row that hangs on them
// through the file's relations (their months, equipment, and the equipment's descriptions and
// months), and every table that hangs on no structure whole but the import's holding tables,
// which stay empty, each table's rows in their order.
// The work grows with the rows kept, not with those left out, and no row of another structure
// ever reaches the file. One transaction; false after a failure (shown).
bool CopyStructuresInto(Session& s, const QString& path, const std::vector<ExportStructure>& chosen,
                        const ExportSteps& steps = {});

// Closes the copy and compacts its file through the temporary file. False after a failure,
// whose message has been shown.
bool CompactExportCopy(Session& s, std::unique_ptr<db::Database> copy, const QString& path,
                       const ExportSteps& steps = {});

// The list of survey months: "MM/YYYY" for months 1 to maxMonth.
QStringList SurveyListTexts(qint16 maxMonth, qint16 year);

// The three exports as a whole, each showing its own failures (not the dialogs' closing
// messages) and leaving no file at path unless it succeeded. copied runs once the copy
// exists, before anything is trimmed.
ExportResult ExportSurveyMonth(Session& s, const QString& path, qint16 month, qint16 year,
                               const ExportSteps& steps = {}, const std::function<void()>& copied = {});
ExportResult ExportInventory(Session& s, const QString& path, const ExportSteps& steps = {});
ExportResult ExportStructures(Session& s, const QString& path, const std::vector<ExportStructure>& chosen,
                              const ExportSteps& steps = {});

}  // namespace tulve
