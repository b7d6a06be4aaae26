// The annual QA summary report, read back from the PDF as a user would read it: pdfinfo for
// the page count, pdftotext for the text of each page.
#include "qa/summary_report.h"
#include "platform/ui/progress.h"
#include "tests/support/core_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::CoreFixture;

// A fixed run time makes the title block's "QA run:" line predictable: it is printed as "Mar 05,
// 2017 14:07".
const QDateTime kRunTime(QDate(2017, 3, 5), QTime(14, 7));
// The sentence the summary row carries when an inventory has no findings.
const QString kNoFindings = QStringLiteral("There are no missing data, outliers, or inconsistencies in this dataset.");

// Runs an external tool and returns its standard output. It waits up to 60000 ms. On a timeout or
// a non-zero exit it returns a bracketed text holding the tool's stderr, so a later match or
// assertion fails and shows why.
QString Run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PageCount(const QString& pdf) {
    // pdfinfo prints a "Pages:" line. When that line is absent, for example because Run returned
    // its failure text, the count is -1 and the page-count assertions fail.
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of each page, in reading order of the columns.
QStringList Pages(const QString& pdf) {
    // "-layout" keeps the columns of a table row on one text line, and "-" sends the text to
    // stdout. Pages are separated by form feeds.
    QStringList pages = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    // A trailing form feed leaves an empty last piece. Dropping it keeps the list the same length
    // as the page count from pdfinfo.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A line of the page whose words, with the blanks between them squeezed, contain the text.
bool HasLine(const QString& page, const QString& text) {
    // simplified() squeezes the column padding "-layout" inserts into single blanks. Expected
    // texts are therefore written with one space between column values.
    for (const QString& line : page.split(QLatin1Char('\n')))
        if (line.simplified().contains(text))
            return true;
    return false;
}

// One QCInventory row as a test states it. Plain C strings let the rows be listed as brace
// literals; add() converts each with fromUtf8.
struct Finding {
    int month;
    const char* cmplx;
    const char* structId;
    const char* level;
    const char* type;
    const char* equipId;
    const char* fieldId;
    const char* fieldDesc;
    const char* desc;
};

class SummaryReport : public ::testing::Test {
protected:
    // Seeded with an operator of two months. The constructor then opens the database and sets the
    // company name.
    CoreFixture f;

    SummaryReport() {
        f.seedOperator(QStringLiteral("12345"), 2);
        f.openDatabase();
        // The name mixes a non-ASCII letter, an ampersand and an apostrophe. The title-block check
        // shows that these reach the PDF text unchanged.
        f.s.inv().Db->execute(QStringLiteral("UPDATE CO_COMPANY SET CO_NAME = ?"),
                              {QStringLiteral("Müller & O'Neil")});
    }

    void add(const Finding& r) {
        // Rows with month 99 get year 9999, as the operator, fugitive and summary rows carry it in
        // the tests. Every other row gets 2017.
        const bool yearLevel = r.month == 99;
        f.s.inv().Db->execute(
            QStringLiteral("INSERT INTO QCInventory (UserID, Month, Year, CmplxID, StructID, Level, EquipType, "
                           "EquipID, FieldID, TimeStamp, FieldDesc, \"Desc\") "
                           "VALUES ('12345', ?, ?, ?, ?, ?, ?, ?, ?, '1976-07-04 00:00:00', ?, ?)"),
            {r.month, yearLevel ? 9999 : 2017, QString::fromUtf8(r.cmplx), QString::fromUtf8(r.structId),
             QString::fromUtf8(r.level), QString::fromUtf8(r.type), QString::fromUtf8(r.equipId),
             QString::fromUtf8(r.fieldId), QString::fromUtf8(r.fieldDesc), QString::fromUtf8(r.desc)});
    }
    void addSummary(const QString& sentence) {
        // The summary row is inserted with an empty Desc and then given its sentence by an UPDATE
        // on Level. Each test therefore calls this once.
        add({99, "NA", "NA", "ZSUMMARY", "NA", "NA", "NA", "AA", ""});
        f.s.inv().Db->execute(QStringLiteral("UPDATE QCInventory SET \"Desc\" = ? WHERE Level = 'ZSUMMARY'"),
                              {sentence});
    }
    QString report(const QString& name = QStringLiteral("summary.pdf")) {
        // The shown dialog texts are streamed into the failure, so a refused write explains
        // itself. The path is returned either way so the test can go on.
        EXPECT_TRUE(WriteInventoryQaReport(f.s, f.path(name), kRunTime)) << f.dialogs.texts().join('|').toStdString();
        return f.path(name);
    }
};

TEST_F(SummaryReport, OnePageShowsTheTitleBlockTheGroupsInMonthOrderAndTheSummaryLast) {
    // Written out of order, as the run writes them: operator first, fugitives last.
    add({99, "NA", "NA", "USER", "NA", "NA", "Phone", "Phone number", "Required field left blank"});
    add({2, "10002", "B", "EQUIPMENT", "BOI", "B3", "Fuel Type", "Boiler fuel type", "Required field left blank"});
    add({1, "10001", "A", "STRUCTURE", "NA", "NA", "Water Depth", "Water depth (feet)", "Required field left blank"});
    add({1, "10001", "A", "EQUIPMENT", "FLA", "F1", "Pilot Gas Volume", "Pilot gas volume",
         "Value not in expected range (0 to 1000)"});
    add({99, "10001", "A", "EQUIPMENT", "FUG", "FG1", "Facility Size", "Facility size", "Required field left blank"});
    // Five matches the five findings added above.
    addSummary(QStringLiteral("5 errors found in this dataset."));

    const QString pdf = report();
    EXPECT_EQ(f.dialogs.shown.size(), 0u);
    // No dialog was shown. The written report is the one file opened.
    EXPECT_EQ(f.shell.opened, QStringList{pdf});
    ASSERT_EQ(PageCount(pdf), 1);
    const QString page = Pages(pdf).value(0);

    EXPECT_TRUE(HasLine(page, QStringLiteral("TULVE-2017 Annual Inventory QA Summary")));
    EXPECT_TRUE(HasLine(page, QStringLiteral("VESK company number: 12345")));
    EXPECT_TRUE(HasLine(page, QStringLiteral("Company name: Müller & O'Neil")));
    EXPECT_TRUE(HasLine(page, QStringLiteral("Inventory year: 2017")));
    EXPECT_TRUE(HasLine(page, QStringLiteral("QA run: Mar 05, 2017 14:07")));
    // The column heading row reads as one line once "-layout" keeps the columns side by side.
    EXPECT_TRUE(HasLine(page, QStringLiteral("Level Equipment type Equipment ID Field Field description Finding")))
        << page.toStdString();
    EXPECT_TRUE(HasLine(page, QStringLiteral("EQUIPMENT FLA F1 Pilot Gas Volume Pilot gas volume Value not in expected "
                                             "range (0 to 1000)")))
        << page.toStdString();
    EXPECT_TRUE(HasLine(page, QStringLiteral("Page 1 of 1")));

    // The headings, counts and the summary in report order.
    const QStringList order = {
        QStringLiteral("Survey month January 2017"),
        QStringLiteral("Complex ID 10001, structure ID A"),
        QStringLiteral("STRUCTURE NA NA Water Depth"),
        QStringLiteral("EQUIPMENT FLA F1"),
        QStringLiteral("Findings for complex ID 10001, structure ID A: 2"),
        QStringLiteral("Findings in January 2017: 2"),
        QStringLiteral("Survey month February 2017"),
        QStringLiteral("Findings in February 2017: 1"),
        QStringLiteral("Operator and fugitive components (no survey month)"),
        QStringLiteral("Operator"),
        QStringLiteral("USER NA NA Phone Phone number Required field left blank"),
        QStringLiteral("Findings for the operator: 1"),
        QStringLiteral("EQUIPMENT FUG FG1 Facility Size"),
        QStringLiteral("Findings without a survey month: 2"),
        QStringLiteral("Summary"),
        QStringLiteral("5 errors found in this dataset."),
    };
    // The whole page flattened to one line, so the order checks below can span line breaks.
    const QString flat = page.simplified();
    qsizetype at = 0;
    // Each text must be found after the end of the previous match. On a miss, the search start
    // stays put so the later texts are still checked.
    for (const QString& text : order) {
        const qsizetype found = flat.indexOf(text, at);
        EXPECT_GE(found, 0) << "not found after the previous one: " << text.toStdString();
        if (found >= 0)
            at = found + text.size();
    }
    // The summary row's level is never printed; only its sentence appears, under "Summary".
    EXPECT_FALSE(flat.contains(QStringLiteral("ZSUMMARY")));
    // The summary sentence is the last text before the page footer.
    EXPECT_TRUE(flat.endsWith(QStringLiteral("5 errors found in this dataset. Page 1 of 1"))) << flat.toStdString();
}

TEST_F(SummaryReport, AnInventoryWithoutFindingsShowsOnlyTheSentence) {
    addSummary(kNoFindings);
    const QString pdf = report();
    ASSERT_EQ(PageCount(pdf), 1);
    const QString flat = Pages(pdf).value(0).simplified();
    EXPECT_TRUE(flat.contains(kNoFindings));
    // No findings means no group headings and no "Findings" counts, only the sentence.
    EXPECT_FALSE(flat.contains(QStringLiteral("Findings")));
}

// Many rows whose long texts wrap: the headings come back on every page, every row stands
// whole on one page, and the pages are numbered "n of m".
TEST_F(SummaryReport, ALongInventoryBreaksAcrossPagesCleanly) {
    // 240 rows: the first 120 in month 1 and the rest in month 2 (1 + i / 120), alternating
    // between structures B and A. Each row's texts are long enough to wrap.
    const int rows = 240;
    // All inserts go into one transaction, committed before the report reads the table.
    f.s.inv().Db->begin();
    for (int i = 0; i < rows; ++i) {
        const QByteArray desc = QStringLiteral("Field described at length so that it wraps within its column, start-%1")
                                    .arg(i).toUtf8();
        const QByteArray finding =
            QStringLiteral("Value not in expected range (0 to 1000), long enough to wrap, end-%1").arg(i).toUtf8();
        // The two byte arrays live until the end of the iteration, which outlasts the add() call
        // that reads their constData() pointers.
        add({1 + i / 120, "10001", i % 2 ? "A" : "B", "EQUIPMENT", "BOI", "B1", "Heat Input", desc.constData(),
             finding.constData()});
    }
    addSummary(QStringLiteral("240 errors found in this dataset."));
    f.s.inv().Db->commit();

    const QString pdf = report();
    const int count = PageCount(pdf);
    // More than three pages, so breaks must fall inside month and structure groups.
    ASSERT_GT(count, 3);
    const QStringList pages = Pages(pdf);
    // The pages split from pdftotext must agree with the count from pdfinfo.
    ASSERT_EQ(pages.size(), count);
    for (int p = 0; p < count; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(
            HasLine(pages[p], QStringLiteral("Level Equipment type Equipment ID Field Field description Finding")));
        EXPECT_TRUE(HasLine(pages[p], QStringLiteral("Page %1 of %2").arg(p + 1).arg(count)));
        if (p > 0) {
            // Each later page starts either with a "(continued)" heading or with a new month's
            // heading.
            EXPECT_TRUE(HasLine(pages[p], QStringLiteral("(continued)")) ||
                        HasLine(pages[p], QStringLiteral("Survey month")));
        }
    }
    for (int i = 0; i < rows; ++i) {
        // The trailing space stops "start-1 " from matching "start-12". The page text gets a space
        // appended so a marker at the very end still matches.
        const QString start = QStringLiteral("start-%1 ").arg(i), end = QStringLiteral("end-%1 ").arg(i);
        int startPage = -1, endPage = -1;
        for (int p = 0; p < count; ++p) {
            const QString flat = pages[p].simplified() + QLatin1Char(' ');
            if (flat.contains(start))
                startPage = p;
            if (flat.contains(end))
                endPage = p;
        }
        EXPECT_GE(startPage, 0) << i;
        // A row broken across a page would have its start and end markers on different pages.
        EXPECT_EQ(startPage, endPage) << "row " << i << " is split";
    }
    EXPECT_TRUE(pages.back().simplified().contains(QStringLiteral("240 errors found in this dataset.")));
}

// The ".pdf" test ignores case and looks only at the last suffix. Any other ending is kept and
// ".pdf" is appended after it.
TEST(QaReportFileName, AppendsPdfUnlessTheNameEndsInIt) {
    const struct {
        const char* chosen;
        const char* file;
    } cases[] = {
        {"/out/summary", "/out/summary.pdf"},
        {"/out/summary.pdf", "/out/summary.pdf"},
        {"/out/Summary.PDF", "/out/Summary.PDF"},
        {"/out/summary.txt", "/out/summary.txt.pdf"},
        {"/out/summary.pdf.bak", "/out/summary.pdf.bak.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QaReportFileName(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.file)) << c.chosen;
}

TEST_F(SummaryReport, ANameWithoutPdfGetsItAndNothingElseIsLeftInTheFolder) {
    addSummary(kNoFindings);
    // The folder is made first, and the name is passed without ".pdf".
    QDir().mkpath(f.path(QStringLiteral("out")));
    ASSERT_TRUE(WriteInventoryQaReport(f.s, f.path(QStringLiteral("out/summary")), kRunTime));
    // The folder then holds only summary.pdf, so the write leaves no other file behind.
    EXPECT_EQ(QDir(f.path(QStringLiteral("out"))).entryList(QDir::Files), QStringList{QStringLiteral("summary.pdf")});
    EXPECT_EQ(f.shell.opened, QStringList{f.path(QStringLiteral("out/summary.pdf"))});
}

// Tests run as root, who may write into any folder whatever its permissions; a folder that
// cannot be created (its parent is a plain file) fails the write the same way for everyone.
TEST_F(SummaryReport, AFileThatCannotBeWrittenGivesTheThreeLineMessageAndOpensNothing) {
    addSummary(kNoFindings);
    // An empty plain file named "plain". It makes "plain/summary.pdf" a path whose parent cannot
    // be a folder.
    QFile plain(f.path(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    EXPECT_FALSE(WriteInventoryQaReport(f.s, f.path(QStringLiteral("plain/summary.pdf")), kRunTime));
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    const ui::Message& m = f.dialogs.shown.front();
    EXPECT_EQ(m.text, QStringLiteral("There was an error saving the report.\n\n"
                                     "Make sure you have permission to create files in the selected directory.\n"
                                     "You must select another location in order to save the report."));
    EXPECT_EQ(m.icon, ui::Icon::Critical);
    EXPECT_EQ(m.title, QStringLiteral("TULVE 2017"));
    EXPECT_TRUE(f.shell.opened.isEmpty());
    // The one summary row is still in QCInventory, so a failed save keeps the findings.
    EXPECT_EQ(f.s.inv().Db->scalar(QStringLiteral("SELECT COUNT(*) FROM QCInventory")).toInt(), 1);
}

// The wait window of the run goes once the report is written, before the user is told where
// it is (no program could show it).
TEST_F(SummaryReport, TheWaitEndsOnceTheReportIsWrittenAndBeforeItsMessage) {
    addSummary(kNoFindings);
    // A progress whose end() calls back into the test. This captures the file size and message
    // count at the moment the wait ends.
    struct Wait : ui::Progress {
        std::function<void()> ended;
        void begin() override {}
        void end() override { ended(); }
    } wait;
    const QString pdf = f.path(QStringLiteral("summary.pdf"));
    bool writtenAtEnd = false;
    // Starts non-zero so the check fails if end() is never called.
    size_t messagesAtEnd = 99;
    wait.ended = [&] {
        writtenAtEnd = QFileInfo(pdf).size() > 0;
        messagesAtEnd = f.dialogs.shown.size();
    };
    f.shell.opensFiles = false;
    {
        // The scope is handed to the writer. If the wait only ended when the scope closes, one
        // message would already be shown, so a count of zero proves the writer ended the wait
        // before its message.
        ui::ProgressScope waiting(wait);
        EXPECT_TRUE(WriteInventoryQaReport(f.s, pdf, kRunTime, &waiting));
    }
    EXPECT_TRUE(writtenAtEnd);
    EXPECT_EQ(messagesAtEnd, 0u);
    EXPECT_EQ(f.dialogs.texts(), QStringList{QStringLiteral("The QA summary was saved to %1.").arg(pdf)});
}

// The operator's findings are grouped by their level: a structure whose IDs read "NA" is a
// structure of its own, never the operator.
TEST_F(SummaryReport, AStructureWhoseIdsReadNaIsNotTheOperator) {
    // Rows whose complex and structure IDs read "NA" at the equipment and structure levels, next
    // to a real operator row.
    add({99, "NA", "NA", "EQUIPMENT", "FUG", "FG1", "Facility Size", "Facility size", "Required field left blank"});
    add({99, "NA", "NA", "USER", "NA", "NA", "Phone", "Phone number", "Required field left blank"});
    add({1, "NA", "NA", "STRUCTURE", "NA", "NA", "Water Depth", "Water depth (feet)", "Required field left blank"});
    addSummary(QStringLiteral("3 errors found in this dataset."));
    const QString flat = Pages(report()).value(0).simplified();
    const QStringList order = {
        QStringLiteral("Survey month January 2017"),
        QStringLiteral("Complex ID NA, structure ID NA"),
        QStringLiteral("STRUCTURE NA NA Water Depth"),
        QStringLiteral("Findings for complex ID NA, structure ID NA: 1"),
        QStringLiteral("Operator and fugitive components (no survey month)"),
        QStringLiteral("Operator"),
        QStringLiteral("USER NA NA Phone"),
        QStringLiteral("Findings for the operator: 1"),
        QStringLiteral("Complex ID NA, structure ID NA"),
        QStringLiteral("EQUIPMENT FUG FG1 Facility Size"),
        QStringLiteral("Findings for complex ID NA, structure ID NA: 1"),
        QStringLiteral("Findings without a survey month: 2"),
    };
    qsizetype at = 0;
    for (const QString& text : order) {
        const qsizetype found = flat.indexOf(text, at);
        EXPECT_GE(found, 0) << "not found after the previous one: " << text.toStdString() << "\n" << flat.toStdString();
        if (found >= 0)
            at = found + text.size();
    }
    // The operator heading's count appears once: neither "NA" structure was folded into it.
    EXPECT_EQ(flat.count(QStringLiteral("Findings for the operator")), 1);
}

TEST_F(SummaryReport, AFailedReadShowsItsOwnDescriptionAndWritesNothing) {
    // Renaming the table makes the report's read fail. The message should name the table rather
    // than the save error, and no file may be created.
    f.s.inv().Db->execute(QStringLiteral("ALTER TABLE QCInventory RENAME TO QCInventoryGone"));
    EXPECT_FALSE(WriteInventoryQaReport(f.s, f.path(QStringLiteral("summary.pdf")), kRunTime));
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_TRUE(f.dialogs.shown.front().text.contains(QStringLiteral("QCInventory")))
        << f.dialogs.shown.front().text.toStdString();
    EXPECT_FALSE(f.dialogs.shown.front().text.contains(QStringLiteral("error saving")));
    EXPECT_EQ(f.dialogs.shown.front().icon, ui::Icon::Critical);
    EXPECT_FALSE(QFile::exists(f.path(QStringLiteral("summary.pdf"))));
    EXPECT_TRUE(f.shell.opened.isEmpty());
}

}  // namespace
}  // namespace tulve
