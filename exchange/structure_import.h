#pragma once

#include "core/session.h"

#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tulve {

// One structure of an import file as its list shows it; a Null text is listed as empty.
struct ImportStructureRow {
    QString complexId;
    QString structureId;
    QString area;
    QString block;
    QString name;
};

// A structure chosen for import: its complex and structure ID as the list shows them.
struct StructureChoice {
    QString complexId;
    QString structureId;
};

inline const QString kImportWrongFormat = QStringLiteral("Specified Import file may be wrong format.");
inline const QString kImportFileChanged =
    QStringLiteral("The import file has changed since its structures were listed. Load it again.");

// A file the import refuses before opening it: one in WAL mode, which the program never
// writes and whose reader would create files beside it. Its message is kImportWrongFormat.
class ImportFileRefused : public std::runtime_error {
public:
    ImportFileRefused() : std::runtime_error(kImportWrongFormat.toStdString()) {}
};

// The file structures are imported from, opened read-only and defensively: nothing in it can
// change it, run code or reach the inventory. It is read under SQLite's locking and journal
// rules, so only committed data is read, and each read is one transaction: the listing notes
// the state of the file it read, which the import compares with the one it reads. Nothing is
// ever created beside the file. Every method raises db::DbError.
class ImportFile {
public:
    // Raises ImportFileRefused for a file in WAL mode, before it is opened; otherwise
    // err::FileNotFound, err::NotADatabase, err::FileLocked or the open's own error (a hot
    // journal: err::General naming it).
    static std::unique_ptr<ImportFile> open(const QString& path);

    const QString& path() const { return db_->path(); }
    db::Database& db() { return *db_; }

    // The rows of the file's PD_PLATFORM_DESC in its own order. Raises err::NoSuchTable when the
    // file has no such table (a view in its place counts as none).
    std::vector<ImportStructureRow> structures();

    // Inside a read transaction: whether the state it reads is the one last listed (or opened).
    bool unchangedSinceListed();

private:
    explicit ImportFile(std::unique_ptr<db::Database> db) : db_(std::move(db)) {}
    // Inside a read transaction: reads, and gives the state of the file read.
    std::optional<db::FileStamp> stateRead();
    // Inside a read transaction: reads, and keeps the state read.
    void noteListedState();
    std::unique_ptr<db::Database> db_;
    std::optional<db::FileStamp> listed_;
};

// True when the inventory holds a structure with this complex and structure ID.
bool StructureExists(const OpenInventory& inv, const QString& complexId, const QString& structureId);

// The 35 tables a structure import transfers, parents before their children: the order in
// which they are copied into their holding tables and appended to the live ones.
const QStringList& ImportTables();

// Empties the 35 holding tables H_<table> of a database file: the import's work area, which
// holds nothing between imports and leaves the program in no export.
void ClearHoldingTables(db::Database& db);
// True for the name of one of the holding tables (in any letter case).
bool IsHoldingTable(const QString& table);

enum class ImportOutcome {
    Imported,  // the structures are in the inventory ("Done." is the caller's to show)
    Refused,   // a refusal was given; nothing changed
    Failed,    // an error was given; the inventory is as it was before
};

// What an import ended in and what it has to say, in the order the user is to see it.
struct ImportResult {
    ImportOutcome outcome = ImportOutcome::Failed;
    std::vector<HeldMessage> messages;
};

// Imports the chosen structures, in the order given, from the file into the open inventory:
// each with its monthly rows, its equipment and every per-type row, under new keys above the
// inventory's own, owned by the registered operator and dated in the inventory's year. The
// transfer goes through the holding tables and is one transaction: a refused row (a value of
// the wrong kind, a key out of range, a duplicate) or any error rolls everything back, months
// added on the way included, and ends in that error (number and description). Only the chosen
// structures' rows are ever written into the inventory's file, and the holding tables are
// empty when the transaction commits. The file is read in one read transaction of its own.
//
// Shows nothing itself: the result holds the outcome and every message of the run in order,
// for ShowImportResult. A file that cannot be read gives its error, then the wrong-format
// message; a file another program holds locked gives its error (3356) alone. The refusals,
// given before anything is copied: nothing chosen ("No Structures selected for importing."), a
// file in WAL mode ("Specified Import file may be wrong format."), a file that is no longer
// the state that was listed (kImportFileChanged), another inventory year, a file that is not
// one the program could have made ("Specified Import file may be wrong format.": tables not
// the template's, a Null key, a monthly row on no structure or equipment of the file, a month
// outside the file's months, a type code of none of the sixteen), a chosen structure or a
// piece of its equipment whose ID the new-record dialogs would not store so (a control
// character among them) or whose ID another shares, compared as the inventory compares IDs
// (ASCII letters without regard to case; named in the message), a structure the inventory
// already holds. Type codes are stored upper-case. When the file holds more monthly surveys
// than the inventory, says so ("N months in import file. Adding months to inventory") and adds
// them to the inventory first, the message of a month that could not be added after that
// notice; every imported structure and piece of equipment then gets a row for each month 1 to
// SYS_MAX_MO it lacks. The shared recordsets are requeried afterwards; the trees are the
// caller's to rebuild.
ImportResult ImportStructures(Session& s, ImportFile& file, const std::vector<StructureChoice>& chosen);

// Shows the messages of an import in their order: a plain one as a message box, an error as
// ShowErrorMessage shows it. Inside a user action the first error ends the action, and the
// messages after it are not shown.
void ShowImportResult(Session& s, const ImportResult& result);

}  // namespace tulve
