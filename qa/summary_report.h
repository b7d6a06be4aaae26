#pragma once

#include "platform/db/database.h"
#include "platform/ui/progress.h"

#include <QDateTime>
#include <QIODevice>
#include <QString>

#include <vector>

namespace tulve {

struct Session;

// One finding of the inventory QA run as the summary report prints it (a row of QCInventory).
struct QaFinding {
    int month = 0;
    int year = 0;
    QString cmplxId;
    QString structId;
    QString level;
    QString equipType;
    QString equipId;
    QString fieldId;
    QString fieldDesc;
    QString desc;
};

// What the annual QA summary report shows: the title block, the findings in report order
// (survey month, then structure; the operator rows, the fugitive components and anything else
// of month 99 / year 9999 last) and the summary row's sentence, which closes the report.
struct QaReportContents {
    QString companyNumber;
    QString companyName;
    int inventoryYear = 0;
    QDateTime runTime;
    std::vector<QaFinding> findings;   // without the summary row
    QString summary;                   // the summary row's message; empty when there is none
};

// Reads the operator's record and the rows of QCInventory. Raises db::DbError.
QaReportContents ReadQaReportContents(db::Database& db, int inventoryYear, const QDateTime& runTime);

// The report laid out on landscape A4 pages: the title block on the first page, the column
// headings on every page, a group heading that continues on a new page repeated there, no
// row split across two pages, long texts wrapped within their column, "Page n of m" at the
// foot of every page. A plain class: it knows no session and no file.
class QaSummaryReport {
public:
    explicit QaSummaryReport(QaReportContents contents);
    ~QaSummaryReport();
    QaSummaryReport(const QaSummaryReport&) = delete;
    QaSummaryReport& operator=(const QaSummaryReport&) = delete;

    // Draws the whole PDF to out. Returns false with a reason when drawing could not start;
    // a failed write of the device shows in the device's own error.
    bool write(QIODevice& out, QString& reason);

private:
    struct Layout;
    QaReportContents contents_;
};

// The file name the report is written to: the chosen name, with ".pdf" appended when it does
// not end in ".pdf" (in any letter case).
QString QaReportFileName(const QString& chosen);

// The message for a report that could not be written to its file.
extern const QString kQaReportSaveError;

// Whether the report may be written where the user chose (see QaReportFileName): a name of
// one of the program's own files is refused, and an existing file that the appended ".pdf"
// names is asked about (No ends with "No file name given, cancelling export."). Shows its
// own messages; false when nothing may be written.
bool AcceptQaReportName(Session& s, const QString& chosen);

// Writes the annual QA summary report of the findings now in QCInventory of the open database
// to the chosen path (".pdf" appended, see QaReportFileName) and opens it through the shell;
// when the shell cannot open it, a message names the file.
// The file is written whole or not at all, and nothing else in its folder is created or
// deleted. A file that cannot be written gives kQaReportSaveError, any other failure its own
// description (critical icon, the application's title); the viewer then opens nothing and
// the findings stay in QCInventory. runTime is the time of the QA run the title block shows.
// waiting, when given, is the wait window of the run, ended once the report is written.
// Returns true when the report was written.
bool WriteInventoryQaReport(Session& s, const QString& path, const QDateTime& runTime = QDateTime::currentDateTime(),
                            ui::ProgressScope* waiting = nullptr);

}  // namespace tulve
