#pragma once

// The description workbook: the operator, the structures, the master list of equipment and
// the sixteen per-type description tables, one sheet each, written as an .xlsx file for
// reading outside the program. Monthly data are not part of it, and nothing of the database
// is changed.

#include "core/session.h"
#include "platform/db/database.h"
#include "platform/ui/file_writer.h"

#include <QString>

#include <vector>

namespace tulve {

// One sheet: the table it shows, its name, the text beside "Table Description =" and the line
// below the data (either may be empty).
struct WorkbookSheet {
    QString table;
    QString sheetName;
    QString description;
    QString below;
};

// The sheets in workbook order: CO_COMPANY, PD_PLATFORM_DESC, ED_EQUIP_DESC, then the per-type
// tables in the type table's sheet order.
const std::vector<WorkbookSheet>& WorkbookSheets();

// What became of writing the workbook: the file (its reason is set when it could not be
// saved), and the tables that could not be read in full, each with its error as
// "number description". Such a table's sheet keeps the rows read before the error.
struct WorkbookOutcome {
    struct Incomplete {
        QString table;
        QString error;
    };
    ui::WriteResult file;
    std::vector<Incomplete> incomplete;
};

// Writes the workbook of db's description tables to path through files: it takes the
// path's place only when it is complete, and a failure leaves an existing file there as it
// was. Raises nothing; every failure is in the outcome.
WorkbookOutcome WriteDescriptionWorkbook(db::Database& db, const QString& path, ui::FileWriter& files);

// The File menu's dump of the live database's descriptions to path, behind the busy pointer.
// A path that names one of the program's own files is refused before anything is written, and
// so is an open file that is no longer the one the program left (3197, or 3024 when it is
// gone), as the exports refuse it.
// It ends with "Done.", or, when a table could not be read, with a message naming the tables
// instead; a workbook that could not be saved is reported as an error (number, blank,
// description naming the file and the reason) and no closing message follows.
void DumpDatabaseToExcel(Session& s, const QString& path, ui::FileWriter& files);

}  // namespace tulve
