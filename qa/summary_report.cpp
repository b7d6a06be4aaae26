#include "qa/summary_report.h"

#include "core/own_files.h"
#include "core/screen_helpers.h"
#include "core/session.h"
#include "platform/ui/file_writer.h"
#include "platform/ui/progress.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <array>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tulve {

const QString kQaReportSaveError = QStringLiteral(
    "There was an error saving the report.\n\n"
    "Make sure you have permission to create files in the selected directory.\n"
    "You must select another location in order to save the report.");

namespace {

const QString kReportName = QStringLiteral("TULVE-2017 Annual Inventory QA Summary");
constexpr int kNoSurveyMonth = 99;
constexpr int kNoSurveyYear = 9999;

// Month names in English whatever the locale, as every date the program shows.
const std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};

// ---- Reading ----

QString Text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

bool SameText(const QString& a, const QString& b) {
    // The identity columns compare without regard to letter case, as the file sorts them.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// ---- Grouping ----

bool SameMonth(const QaFinding& a, const QaFinding& b) {
    return a.month == b.month && a.year == b.year;
}

// The operator's findings are those of its level: a structure whose IDs read "NA" is still a
// structure.
bool IsOperatorGroup(const QaFinding& f) {
    return f.level == QLatin1String("USER");
}

bool SameStructure(const QaFinding& a, const QaFinding& b) {
    if (!SameMonth(a, b) || IsOperatorGroup(a) != IsOperatorGroup(b))
        return false;
    return IsOperatorGroup(a) || (SameText(a.cmplxId, b.cmplxId) && SameText(a.structId, b.structId));
}

QString MonthTitle(const QaFinding& f) {
    if (f.month == kNoSurveyMonth && f.year == kNoSurveyYear)
        return QStringLiteral("Operator and fugitive components (no survey month)");
    if (f.month >= 1 && f.month <= 12)
        return QStringLiteral("Survey month %1 %2").arg(QLatin1String(kMonthNames[f.month - 1])).arg(f.year);
    return QStringLiteral("Month %1, year %2").arg(f.month).arg(f.year);
}

QString StructureTitle(const QaFinding& f) {
    if (IsOperatorGroup(f))
        return QStringLiteral("Operator");
    return QStringLiteral("Complex ID %1, structure ID %2").arg(f.cmplxId, f.structId);
}

QString StructureCountText(const QaFinding& f, int n) {
    if (IsOperatorGroup(f))
        return QStringLiteral("Findings for the operator: %1").arg(n);
    return QStringLiteral("Findings for complex ID %1, structure ID %2: %3").arg(f.cmplxId, f.structId).arg(n);
}

QString MonthCountText(const QaFinding& f, int n) {
    if (f.month == kNoSurveyMonth && f.year == kNoSurveyYear)
        return QStringLiteral("Findings without a survey month: %1").arg(n);
    if (f.month >= 1 && f.month <= 12)
        return QStringLiteral("Findings in %1 %2: %3").arg(QLatin1String(kMonthNames[f.month - 1])).arg(f.year).arg(n);
    return QStringLiteral("Findings in month %1, year %2: %3").arg(f.month).arg(f.year).arg(n);
}

}  // namespace

QaReportContents ReadQaReportContents(db::Database& db, int inventoryYear, const QDateTime& runTime) {
    QaReportContents c;
    c.inventoryYear = inventoryYear;
    c.runTime = runTime;
    const auto company = db.query(QStringLiteral("SELECT VESK_CO_NUM, CO_NAME FROM CO_COMPANY ORDER BY rowid LIMIT 1"));
    if (!company.empty()) {
        c.companyNumber = Text(company.front()[0]);
        c.companyName = Text(company.front()[1]);
    }
    // Survey months in order (the operator rows, the fugitive components and the summary have
    // month 99 of year 9999 and come last); within a month the operator first, then the
    // structures by their IDs; within a structure its own findings, then the equipment's by
    // type code and equipment ID, each piece's findings in the order the run filed them.
    db.forEachRow(QStringLiteral(
                      "SELECT Month, Year, CmplxID, StructID, Level, EquipType, EquipID, FieldID, FieldDesc, \"Desc\" "
                      "FROM QCInventory WHERE Level IS NOT 'ZSUMMARY' "
                      "ORDER BY Year, Month, CASE WHEN Level = 'USER' THEN 0 ELSE 1 END, "
                      "CmplxID, StructID, CASE Level WHEN 'USER' THEN 0 WHEN 'STRUCTURE' THEN 1 ELSE 2 END, "
                      "EquipType, EquipID, rowid"),
                  {}, [&](const db::Row& r) {
                      c.findings.push_back(QaFinding{r[0].toInt(), r[1].toInt(), Text(r[2]), Text(r[3]), Text(r[4]),
                                                     Text(r[5]), Text(r[6]), Text(r[7]), Text(r[8]), Text(r[9])});
                  });
    c.summary = Text(db.scalar(
        QStringLiteral("SELECT \"Desc\" FROM QCInventory WHERE Level = 'ZSUMMARY' ORDER BY rowid DESC LIMIT 1")));
    return c;
}

// ---- Layout and drawing ----
//
// The report is laid out in two passes on the PDF device itself, so that the text is measured
// exactly as it is drawn: the first pass wraps every text and places every block on its page
// (which gives the number of pages for "Page n of m"), the second draws the pages.

struct QaSummaryReport::Layout {
    enum class Kind { MonthHeading, StructureHeading, Row, StructureCount, MonthCount, Summary };
    static constexpr int kColumns = 6;

    struct Block {
        Kind kind;
        int finding;     // the finding it belongs to (of its group for headings and counts)
        QString text;    // headings, counts and the summary
        std::array<QStringList, kColumns> cells{};   // rows: the wrapped lines per column (shared)
        double height = 0;
    };
    struct Placed {
        int block;
        double y;
    };
    struct Page {
        QString continued;   // the group heading repeated at the top, or empty
        std::vector<Placed> blocks;
    };

    Layout(const QaReportContents& c, QPdfWriter& writer);
    void paginate();
    void drawPage(QPainter& p, int index, int count) const;

    const QaReportContents& c;
    QPaintDevice* device;
    double mm;   // device units per millimetre
    double pageWidth, pageHeight;
    QFont bodyFont, boldFont, italicFont, monthFont, structureFont, titleFont, smallFont;
    double lineHeight, bodyAscent, padX, padY, rowGap;
    std::array<double, kColumns> columnX{}, columnWidth{};
    std::array<QStringList, kColumns> headings;
    double headingHeight;
    double titleHeight, runningHeaderHeight, footerHeight;
    double monthHeight, structureHeight, countHeight, continuedHeight, summaryHeight;
    std::array<QHash<QString, QStringList>, kColumns> wrapped;   // the fixed texts of the checks repeat
    std::vector<Block> blocks;
    std::vector<Page> pages;

    QStringList wrap(const QString& text, const QFont& font, double width) const;
    QStringList cell(int column, const QString& text);
    double bodyTop(int page) const { return (page == 0 ? titleHeight : runningHeaderHeight) + headingHeight; }
    double bodyBottom() const { return pageHeight - footerHeight; }
    QString continuedText(const Block& b) const;
    void drawTitle(QPainter& p) const;
    void drawRunningHeader(QPainter& p) const;
    void drawHeadings(QPainter& p, double y) const;
    void drawBlock(QPainter& p, const Block& b, double y) const;
    void drawLines(QPainter& p, const QStringList& lines, const QFont& font, double x, double y) const;
};

namespace {

QFont ReportFont(double points, bool bold = false, bool italic = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // No shaping: a ligature would turn "fi" into one glyph, and the text read back out of
    // the PDF (copied, searched, read aloud) would no longer be the program's text.
    f.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

struct ColumnSpec {
    const char* heading;
    double widthMm;
};
// Level, equipment type, equipment ID, field, field description, finding; the finding takes
// what the others leave of the page's width.
constexpr std::array<ColumnSpec, 6> kColumnSpecs = {{{"Level", 23},
                                                     {"Equipment type", 29},
                                                     {"Equipment ID", 25},
                                                     {"Field", 40},
                                                     {"Field description", 72},
                                                     {"Finding", 0}}};

// Qt's PDF engine takes two buffers of 10 MB to compress each page it finishes and frees them
// again. The C library would hand that memory back to the system after every page and have it
// faulted in afresh for the next, which costs three times as much as drawing the page; while a
// report is written, freed memory is kept for reuse, and what is left over is returned at the
// end.
class KeepFreedMemory {
public:
    KeepFreedMemory() {
#ifdef __GLIBC__
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
    }
    ~KeepFreedMemory() {
#ifdef __GLIBC__
        mallopt(M_TRIM_THRESHOLD, 128 << 10);
        malloc_trim(0);
#endif
    }
    KeepFreedMemory(const KeepFreedMemory&) = delete;
    KeepFreedMemory& operator=(const KeepFreedMemory&) = delete;
};

}  // namespace

QaSummaryReport::Layout::Layout(const QaReportContents& contents, QPdfWriter& writer)
    : c(contents), device(&writer) {
    mm = writer.resolution() / 25.4;
    pageWidth = writer.width();
    pageHeight = writer.height();
    bodyFont = ReportFont(8);
    boldFont = ReportFont(8, true);
    italicFont = ReportFont(8, false, true);
    smallFont = ReportFont(7);
    monthFont = ReportFont(10.5, true);
    structureFont = ReportFont(9, true);
    titleFont = ReportFont(15, true);
    const QFontMetricsF body(bodyFont, device);
    lineHeight = body.lineSpacing();
    bodyAscent = body.ascent();
    padX = 1.2 * mm;
    padY = 0.7 * mm;
    rowGap = 1.5 * mm;

    double x = 0;
    for (int i = 0; i < kColumns; ++i) {
        columnX[i] = x;
        columnWidth[i] = kColumnSpecs[i].widthMm > 0 ? kColumnSpecs[i].widthMm * mm : pageWidth - x;
        x += columnWidth[i];
    }
    qsizetype headingLines = 1;
    for (int i = 0; i < kColumns; ++i) {
        headings[i] = wrap(QString::fromLatin1(kColumnSpecs[i].heading), boldFont, columnWidth[i] - 2 * padX);
        headingLines = std::max(headingLines, headings[i].size());
    }
    headingHeight = headingLines * lineHeight + 2 * padY + rowGap;

    const QFontMetricsF title(titleFont, device);
    titleHeight = title.lineSpacing() + 2 * lineHeight + 5 * mm;
    runningHeaderHeight = QFontMetricsF(smallFont, device).lineSpacing() + 3 * mm;
    footerHeight = QFontMetricsF(smallFont, device).lineSpacing() + 3 * mm;
    monthHeight = QFontMetricsF(monthFont, device).lineSpacing() + 3 * mm;
    structureHeight = QFontMetricsF(structureFont, device).lineSpacing() + 1.5 * mm;
    countHeight = lineHeight + 2 * padY;
    continuedHeight = structureHeight;
    summaryHeight = monthHeight + lineHeight + 4 * mm;

    // The blocks in report order: each month's heading, each structure's heading, its rows
    // and its count, the month's count; the summary last.
    const auto& f = c.findings;
    const int n = static_cast<int>(f.size());
    for (int i = 0; i < n;) {
        const int monthStart = i;
        blocks.push_back({Kind::MonthHeading, i, MonthTitle(f[i]), {}, monthHeight});
        while (i < n && SameMonth(f[i], f[monthStart])) {
            const int structureStart = i;
            blocks.push_back({Kind::StructureHeading, i, StructureTitle(f[i]), {}, structureHeight});
            for (; i < n && SameStructure(f[i], f[structureStart]); ++i) {
                Block row{Kind::Row, i, {}, {}, 0};
                const QString* texts[kColumns] = {&f[i].level,   &f[i].equipType, &f[i].equipId,
                                                  &f[i].fieldId, &f[i].fieldDesc, &f[i].desc};
                qsizetype lines = 1;
                for (int col = 0; col < kColumns; ++col) {
                    row.cells[col] = cell(col, *texts[col]);
                    lines = std::max(lines, row.cells[col].size());
                }
                row.height = lines * lineHeight + 2 * padY;
                blocks.push_back(row);
            }
            blocks.push_back({Kind::StructureCount,
                              structureStart,
                              StructureCountText(f[structureStart], i - structureStart),
                              {},
                              countHeight});
        }
        blocks.push_back(
            {Kind::MonthCount, monthStart, MonthCountText(f[monthStart], i - monthStart), {}, countHeight + 2 * mm});
    }
    if (!c.summary.isEmpty())
        blocks.push_back({Kind::Summary, -1, c.summary, {}, summaryHeight});
}

QStringList QaSummaryReport::Layout::wrap(const QString& text, const QFont& font, double width) const {
    if (text.isEmpty())
        return {};
    QString plain = text;
    plain.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(plain, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString part = plain.mid(line.textStart(), line.textLength());
        while (!part.isEmpty() && part.back().isSpace())
            part.chop(1);
        lines << part;
    }
    layout.endLayout();
    return lines;
}

QStringList QaSummaryReport::Layout::cell(int column, const QString& text) {
    auto& cache = wrapped[column];
    auto it = cache.constFind(text);
    if (it != cache.constEnd())
        return it.value();
    return cache.insert(text, wrap(text, bodyFont, columnWidth[column] - 2 * padX)).value();
}

QString QaSummaryReport::Layout::continuedText(const Block& b) const {
    const QaFinding& f = c.findings[b.finding];
    QString text = MonthTitle(f);
    if (b.kind != Kind::StructureHeading && b.kind != Kind::MonthCount)
        text += QStringLiteral(" \u2013 ") + StructureTitle(f);
    return text + QStringLiteral(" (continued)");
}

void QaSummaryReport::Layout::paginate() {
    pages.assign(1, Page{});
    double y = bodyTop(0);
    const int n = static_cast<int>(blocks.size());
    for (int i = 0; i < n; ++i) {
        const Block& b = blocks[i];
        // A heading stays with what it introduces: a month's heading with its first
        // structure's heading and first row, a structure's heading with its first row.
        double need = b.height;
        if (b.kind == Kind::MonthHeading && i + 2 < n)
            need += blocks[i + 1].height + blocks[i + 2].height;
        else if (b.kind == Kind::StructureHeading && i + 1 < n)
            need += blocks[i + 1].height;
        const bool pageHasBlocks = !pages.back().blocks.empty() || !pages.back().continued.isEmpty();
        if (y + need > bodyBottom() && pageHasBlocks) {
            pages.push_back(Page{});
            y = bodyTop(static_cast<int>(pages.size()) - 1);
            if (b.kind != Kind::MonthHeading && b.kind != Kind::Summary) {
                pages.back().continued = continuedText(b);
                y += continuedHeight;
            }
        }
        pages.back().blocks.push_back({i, y});
        y += b.height;
    }
}

void QaSummaryReport::Layout::drawLines(QPainter& p, const QStringList& lines, const QFont& font, double x,
                                        double y) const {
    const QFontMetricsF m(font, device);
    double baseline = y + m.ascent();
    for (const QString& line : lines) {
        p.drawText(QPointF(x, baseline), line);
        baseline += m.lineSpacing();
    }
}

void QaSummaryReport::Layout::drawTitle(QPainter& p) const {
    p.setPen(Qt::black);
    p.setFont(titleFont);
    drawLines(p, {kReportName}, titleFont, 0, 0);
    const double top = QFontMetricsF(titleFont, device).lineSpacing() + 1.5 * mm;
    const double second = pageWidth / 2;
    const QFontMetricsF bold(boldFont, device);
    const auto field = [&](double x, double y, const QString& label, const QString& value) {
        p.setFont(boldFont);
        p.drawText(QPointF(x, y + bold.ascent()), label);
        p.setFont(bodyFont);
        p.drawText(QPointF(x + bold.horizontalAdvance(label) + 1.5 * mm, y + bold.ascent()), value);
    };
    field(0, top, QStringLiteral("VESK company number:"), c.companyNumber);
    field(second, top, QStringLiteral("Company name:"), c.companyName);
    field(0, top + lineHeight, QStringLiteral("Inventory year:"), QString::number(c.inventoryYear));
    field(second, top + lineHeight, QStringLiteral("QA run:"), QCDateText(QVariant(c.runTime)));
}

void QaSummaryReport::Layout::drawRunningHeader(QPainter& p) const {
    p.setPen(QColor(90, 90, 90));
    p.setFont(smallFont);
    QString text = kReportName + QStringLiteral(" \u2013 ") + c.companyNumber;
    if (!c.companyName.isEmpty())
        text += QLatin1Char(' ') + c.companyName;
    text += QStringLiteral(" \u2013 ") + QString::number(c.inventoryYear);
    drawLines(p, {text}, smallFont, 0, 0);
    p.setPen(Qt::black);
}

void QaSummaryReport::Layout::drawHeadings(QPainter& p, double y) const {
    const double h = headingHeight - rowGap;
    p.fillRect(QRectF(0, y, pageWidth, h), QColor(225, 225, 225));
    p.setPen(Qt::black);
    p.setFont(boldFont);
    for (int col = 0; col < kColumns; ++col)
        drawLines(p, headings[col], boldFont, columnX[col] + padX, y + padY);
    p.drawLine(QPointF(0, y + h), QPointF(pageWidth, y + h));
}

void QaSummaryReport::Layout::drawBlock(QPainter& p, const Block& b, double y) const {
    switch (b.kind) {
    case Kind::MonthHeading:
        p.setFont(monthFont);
        drawLines(p, {b.text}, monthFont, 0, y + 2 * mm);
        break;
    case Kind::StructureHeading:
        p.setFont(structureFont);
        drawLines(p, {b.text}, structureFont, padX, y + 0.5 * mm);
        break;
    case Kind::Row: {
        p.setFont(bodyFont);
        for (int col = 0; col < kColumns; ++col) {
            double baseline = y + padY + bodyAscent;
            for (const QString& line : b.cells[col]) {
                p.drawText(QPointF(columnX[col] + padX, baseline), line);
                baseline += lineHeight;
            }
        }
        p.setPen(QColor(200, 200, 200));
        p.drawLine(QPointF(0, y + b.height), QPointF(pageWidth, y + b.height));
        p.setPen(Qt::black);
        break;
    }
    case Kind::StructureCount:
    case Kind::MonthCount:
        p.setFont(b.kind == Kind::MonthCount ? boldFont : italicFont);
        drawLines(p, {b.text}, b.kind == Kind::MonthCount ? boldFont : italicFont,
                  b.kind == Kind::MonthCount ? 0 : padX, y + padY);
        break;
    case Kind::Summary:
        p.drawLine(QPointF(0, y + 1.5 * mm), QPointF(pageWidth, y + 1.5 * mm));
        p.setFont(monthFont);
        drawLines(p, {QStringLiteral("Summary")}, monthFont, 0, y + 3 * mm);
        p.setFont(bodyFont);
        drawLines(p, {b.text}, bodyFont, 0, y + 3 * mm + QFontMetricsF(monthFont, device).lineSpacing());
        break;
    }
}

void QaSummaryReport::Layout::drawPage(QPainter& p, int index, int count) const {
    if (index == 0)
        drawTitle(p);
    else
        drawRunningHeader(p);
    drawHeadings(p, index == 0 ? titleHeight : runningHeaderHeight);
    const Page& page = pages[index];
    if (!page.continued.isEmpty()) {
        p.setFont(structureFont);
        drawLines(p, {page.continued}, structureFont, 0, bodyTop(index) + 0.5 * mm);
    }
    for (const Placed& placed : page.blocks)
        drawBlock(p, blocks[placed.block], placed.y);
    p.setFont(smallFont);
    const QString footer = QStringLiteral("Page %1 of %2").arg(index + 1).arg(count);
    const QFontMetricsF small(smallFont, device);
    p.drawText(QPointF((pageWidth - small.horizontalAdvance(footer)) / 2, pageHeight - small.descent()), footer);
}

QaSummaryReport::QaSummaryReport(QaReportContents contents) : contents_(std::move(contents)) {}
QaSummaryReport::~QaSummaryReport() = default;

bool QaSummaryReport::write(QIODevice& out, QString& reason) {
    const KeepFreedMemory keep;
    QPdfWriter writer(&out);
    writer.setResolution(600);
    writer.setTitle(kReportName);
    writer.setCreator(QStringLiteral("TULVE-2017"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) {
        reason = QStringLiteral("The report could not be drawn.");
        return false;
    }
    Layout layout(contents_, writer);
    layout.paginate();
    const int pages = static_cast<int>(layout.pages.size());
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        layout.drawPage(painter, i, pages);
    }
    painter.end();
    return true;
}

QString QaReportFileName(const QString& chosen) {
    if (chosen.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".pdf");
}

bool AcceptQaReportName(Session& s, const QString& chosen) {
    const QString file = QaReportFileName(chosen);
    if (IsProgramOwnFile(s, file)) {
        MsgBox(s, kOwnFileRefused);
        return false;
    }
    // The save dialog asked about the name it returned, not about the one ".pdf" makes of it.
    const QFileInfo info(file);
    if (file != chosen && (info.exists() || info.isSymLink()) &&
        MsgBox(s, QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
               ui::Buttons::YesNo, ui::Icon::Exclamation) != ui::Answer::Yes) {
        MsgBox(s, QStringLiteral("No file name given, cancelling export."));
        return false;
    }
    return true;
}

bool WriteInventoryQaReport(Session& s, const QString& path, const QDateTime& runTime, ui::ProgressScope* waiting) {
    ui::ProgressScope busy(s.services.busyPointer);
    const QString file = QaReportFileName(path);
    // The wait window and the busy pointer stay until the report is written, and go before
    // whatever the user is shown next.
    const auto done = [&] {
        busy.end();
        if (waiting)
            waiting->end();
    };
    const auto fail = [&](const QString& text) {
        done();
        MsgBox(s, text, ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    };
    try {
        if (!s.inventory || !s.inv().Db->isOpen())
            throw db::DatabaseClosedError();
        // Everything is read before the file is touched: a failed read creates no file.
        QaSummaryReport report(ReadQaReportContents(*s.inv().Db, s.inv().InvYear, runTime));
        const ui::WriteResult written = ui::FileWriter().write(
            file, [&](QIODevice& out, QString& reason) { return report.write(out, reason); });
        if (!written.ok())
            return fail(kQaReportSaveError);
    } catch (const db::DbError& e) {
        return fail(e.description());
    } catch (const std::exception& e) {
        return fail(QString::fromStdString(e.what()));
    }
    done();
    // Where nothing can show a PDF, the user still learns where the report is.
    if (!s.services.shell.openFile(file))
        MsgBox(s, QStringLiteral("The QA summary was saved to %1.").arg(QDir::toNativeSeparators(file)),
               ui::Buttons::Ok, ui::Icon::Information);
    return true;
}

}  // namespace tulve
