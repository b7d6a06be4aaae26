/*
 * Tests that the workbook dump writes one sheet per table in a fixed order, with heading rows,
 * typed values, grey bold styles, frozen panes and fitted widths. They also check how it reports a
 * table it cannot read, a target it cannot save and a database file changed under it. WorkbookFile
 * reads a written .xlsx back by piping each XML part out of the unzip tool and parsing it with
 * QXmlStreamReader. It turns that into sheet names, per-sheet cells, row styles, pane attributes,
 * widths and a resolved style list. WorkbookTest seeds one inventory in SetUp, and each test calls
 * dump to write the workbook to target.
 */
#include "exchange/workbook.h"

#include "core/startup.h"

#include "tests/support/core_fixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

namespace tulve {
namespace {

using test::CoreFixture;

// ---------------------------------------------------------------------------------------
// Reading a written workbook back: its parts are unzipped and read as XML.
// ---------------------------------------------------------------------------------------

QByteArray part(const QString& file, const QString& member) {
    // Runs unzip -p, which writes the member to standard output. A failed or slow run is recorded
    // as a non-fatal failure and whatever output exists is still returned, so a missing member
    // gives the XML readers little or nothing to find.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, member});
    EXPECT_TRUE(unzip.waitForFinished(30000)) << "unzip did not run";
    EXPECT_EQ(unzip.exitCode(), 0) << member.toStdString() << ": " << unzip.readAllStandardError().toStdString();
    return unzip.readAllStandardOutput();
}

// One c element of a sheet. The style is the s attribute, an index into WorkbookFile::styles; it
// is 0 when the attribute is absent, because converting an empty attribute yields 0.
struct Cell {
    QString type;   // "s" shared text, "b" Boolean, "" number
    QString value;  // the text itself for a shared text
    int style = 0;
};

// A cellXfs entry with its font, fill and number-format indexes already resolved, so tests compare
// looks rather than ids.
struct Style {
    QString font;
    bool bold = false;
    QString fill;           // "FFBFBFBF"
    QString numberFormat;   // the format code of a custom number format
};

struct Sheet {
    std::map<QString, Cell> cells;   // by reference, "B7"
    std::map<int, int> rowStyles;    // by row number, of the rows that carry a style
    std::map<QString, QString> pane; // the attributes of the frozen pane
    std::map<int, double> widths;    // by column number
    QString selection = QStringLiteral("A1");   // the file format's default when none is named
};

class WorkbookFile {
public:
    explicit WorkbookFile(const QString& file) {
        QXmlStreamReader book(part(file, QStringLiteral("xl/workbook.xml")));
        // readNextStartElement also returns false at closing tags, so the atEnd test keeps the
        // loop going past them. Names are pushed in the order the sheet elements appear.
        while (book.readNextStartElement() || !book.atEnd())
            if (book.isStartElement() && book.name() == u"sheet")
                names.push_back(book.attributes().value(QLatin1String("name")).toString());
        // Shared strings must be loaded before any sheet is read, because readSheet swaps
        // shared-text indexes for strings as it goes.
        readSharedStrings(part(file, QStringLiteral("xl/sharedStrings.xml")));
        readStyles(part(file, QStringLiteral("xl/styles.xml")));
        // The i-th name is paired with part sheet(i+1).xml, so part numbering is taken to follow
        // the order in workbook.xml.
        for (size_t i = 0; i < names.size(); ++i)
            sheets[names[i]] = readSheet(part(file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1)));
    }

    std::vector<QString> names;
    std::map<QString, Sheet> sheets;
    // Indexed by a cell's style number, in the order of the cellXfs entries.
    std::vector<Style> styles;

    // A cell's text as a spreadsheet shows its value: the text, TRUE/FALSE, the number.
    QString text(const QString& sheet, const QString& ref) const {
        // at throws for a sheet name the workbook does not have.
        const auto& cells = sheets.at(sheet).cells;
        const auto it = cells.find(ref);
        // A cell with no c element gives the marker "<empty>", which keeps it apart from a cell
        // holding empty text.
        if (it == cells.end())
            return QStringLiteral("<empty>");
        if (it->second.type == u"b")
            return it->second.value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        // Numbers come back as their stored text, for example "28.5" for the latitude.
        return it->second.value;
    }
    // Unlike text, this throws when the cell was never written, so it only suits cells known to
    // exist.
    const Cell& cell(const QString& sheet, const QString& ref) const { return sheets.at(sheet).cells.at(ref); }
    // The column letter under a field name of row 6.
    QString columnOf(const QString& sheet, const QString& field) const {
        // Matches only references on row 6: "B6" captures "B", while "B16" and "B60" do not match.
        static const QRegularExpression row6(QStringLiteral("^([A-Z]+)6$"));
        // Cells iterate in key order, so if two headings have the same name, the first by
        // reference wins.
        for (const auto& [ref, c] : sheets.at(sheet).cells)
            if (const QRegularExpressionMatch m = row6.match(ref); m.hasMatch() && c.value == field)
                return m.captured(1);
        // With "?" a caller builds a reference like "?7", which text reports as "<empty>" and cell
        // rejects by throwing.
        return QStringLiteral("?");
    }

private:
    // Each si element starts a new entry and every t inside it is appended, so a string split into
    // runs is joined back into one.
    void readSharedStrings(const QByteArray& xml) {
        QXmlStreamReader r(xml);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == u"si")
                strings_.push_back({});
            else if (r.isStartElement() && r.name() == u"t")
                strings_.back() += r.readElementText();
        }
    }

    // section remembers the last container entered. Fonts and their b and name children only count
    // inside fonts, and xf only inside cellXfs, so the xf entries of cellStyleXfs are skipped.
    void readStyles(const QByteArray& xml) {
        std::map<int, QString> formats;
        std::vector<std::pair<QString, bool>> fonts;
        std::vector<QString> fills;
        QXmlStreamReader r(xml);
        QString section;
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement())
                continue;
            const auto name = r.name();
            const QXmlStreamAttributes a = r.attributes();
            if (name == u"fonts" || name == u"fills" || name == u"cellXfs" || name == u"cellStyleXfs")
                section = name.toString();
            else if (name == u"numFmt")
                formats[a.value(QLatin1String("numFmtId")).toInt()] = a.value(QLatin1String("formatCode")).toString();
            else if (name == u"font" && section == u"fonts")
                fonts.push_back({{}, false});
            else if (name == u"b" && section == u"fonts")
                fonts.back().second = true;
            else if (name == u"name" && section == u"fonts")
                fonts.back().first = a.value(QLatin1String("val")).toString();
            else if (name == u"fill")
                fills.push_back({});
            else if (name == u"fgColor" && section == u"fills")
                fills.back() = a.value(QLatin1String("rgb")).toString();
            else if (name == u"xf" && section == u"cellXfs") {
                Style s;
                // Looks up the fonts and fills gathered earlier. This relies on styles.xml listing
                // fonts and fills before cellXfs, as the format's element order requires.
                const auto& font = fonts.at(a.value(QLatin1String("fontId")).toInt());
                s.font = font.first;
                s.bold = font.second;
                // A fill without an fgColor stays an empty string, so only solid fills with an rgb
                // colour compare equal to "FFBFBFBF".
                s.fill = fills.at(a.value(QLatin1String("fillId")).toInt());
                // Built-in formats have no numFmt element. operator[] then inserts and returns an
                // empty string, so numFmtId 0 gives "".
                s.numberFormat = formats[a.value(QLatin1String("numFmtId")).toInt()];
                styles.push_back(s);
            }
        }
    }

    // A c element records its reference, type and style with an empty value. The next v element
    // fills the value of that last cell, so a cell without v keeps an empty value.
    Sheet readSheet(const QByteArray& xml) const {
        Sheet sheet;
        QXmlStreamReader r(xml);
        QString ref;
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement())
                continue;
            const QXmlStreamAttributes a = r.attributes();
            // Only rows with an s attribute are stored, so a missing key means the row carries no
            // style of its own.
            if (r.name() == u"row" && a.hasAttribute(QLatin1String("s")))
                sheet.rowStyles[a.value(QLatin1String("r")).toInt()] = a.value(QLatin1String("s")).toInt();
            else if (r.name() == u"pane")
                for (const QXmlStreamAttribute& attribute : a)
                    sheet.pane[attribute.name().toString()] = attribute.value().toString();
            else if (r.name() == u"selection" && a.hasAttribute(QLatin1String("sqref")))
                sheet.selection = a.value(QLatin1String("sqref")).toString();
            else if (r.name() == u"col")
                for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
                    sheet.widths[c] = a.value(QLatin1String("width")).toDouble();
            else if (r.name() == u"c") {
                ref = a.value(QLatin1String("r")).toString();
                sheet.cells[ref] = {a.value(QLatin1String("t")).toString(), {}, a.value(QLatin1String("s")).toInt()};
            } else if (r.name() == u"v") {
                Cell& c = sheet.cells[ref];
                c.value = r.readElementText();
                // For shared text the v element holds an index into strings_, replaced here by the
                // string itself.
                if (c.type == u"s")
                    c.value = strings_.at(c.value.toInt());
            }
        }
        return sheet;
    }

    std::vector<QString> strings_;
};

// ---------------------------------------------------------------------------------------
// An inventory with an operator whose name has quotes, an ampersand and non-ASCII letters, one
// structure with a last QC date, a flare with a continuous pilot and no other control device,
// and a vent.
// ---------------------------------------------------------------------------------------

class WorkbookTest : public ::testing::Test {
protected:
    // Seeds one operator and one structure with a flare and a vent. Direct SQL then sets the
    // values that the defaults do not cover.
    void SetUp() override {
        app.seedOperator(QStringLiteral("12345"));
        const int pd = app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"));
        const int flare = app.seedEquipment(pd, QStringLiteral("FLA"), QStringLiteral("F1"));
        app.seedEquipment(pd, QStringLiteral("VEN"), QStringLiteral("V1"));
        auto db = app.openDirect();
        db->execute(QStringLiteral("UPDATE CO_COMPANY SET CO_NAME = ?"), {QStringLiteral("Müller & O'Neil")});
        // This updates every structure row; at this point there is only the one seeded.
        db->execute(QStringLiteral("UPDATE PD_PLATFORM_DESC SET PD_QC_DT = '2017-03-05 14:07:00', LATITUDE = 28.5"));
        // -1 and 0 in the flag columns are what the first test expects to read back as TRUE and
        // FALSE.
        db->execute(QStringLiteral("UPDATE ED_FLA SET CTRL_FLA_PILOT_FLG = -1, OTH_CTRL_DEVICE = 0, CONC_H2S = 0.25 "
                                   "WHERE ED_ID_AK = ?"),
                    {flare});
    }

    // Opens the database only if it is not already open, so a test that opened it and changed it
    // first keeps that state.
    void dump() {
        if (!app.s.dbOpen())
            app.openDatabase();
        ui::FileWriter files;
        DumpDatabaseToExcel(app.s, target, files);
    }

    CoreFixture app;
    // Tests may point target elsewhere before calling dump.
    QString target = app.path(QStringLiteral("Descriptions.xlsx"));
};

// The expected sheets, 19 in all, in the order the dump must write them.
const std::vector<QString> kSheetNames = {
    "CO_COMPANY", "PD_PLATFORM_DESC", "ED_EQUIP_DESC", "ED_AMI", "ED_BOI", "ED_DIE", "ED_DRI",
    "ED_FLA",     "ED_FUG",           "ED_GLY",        "ED_LOA", "ED_LOS", "ED_NGE", "ED_NGT",
    "ED_MUD",     "ED_PNE",           "ED_PRE",        "ED_STO", "ED_VEN"};

TEST_F(WorkbookTest, NineteenSheetsInTheirOrderWithHeadingsValuesAndTheTextBelow) {
    dump();
    // ASSERT stops here, so the file is not read back when the dump reported anything other than
    // success.
    ASSERT_EQ(app.dialogs.texts(), QStringList{"Done."});
    EXPECT_EQ(app.dialogs.shown[0].icon, ui::Icon::None);
    const WorkbookFile book(target);
    EXPECT_EQ(book.names, kSheetNames);

    // The heading rows, and values as what they are: a text exactly, a number, Null empty.
    const QString co = QStringLiteral("CO_COMPANY");
    // The layout under test: row 1 is the title, rows 2 to 4 are label and value pairs, row 5 is
    // blank, row 6 holds the field names and data starts at row 7.
    const std::pair<const char*, const char*> company[] = {
        {"A1", "TULVE Database Export"}, {"A2", "Table Name ="}, {"B2", "CO_COMPANY"},
        {"A3", "Table Description ="},   {"B3", "TULVE VESK Company/Owner"},
        {"A4", "No. Records ="},         {"B4", "1"},
        {"A5", "<empty>"},               {"A6", "VESK_CO_NUM"}, {"B6", "CO_NAME"}, {"C6", "ADDR1"},
        {"A7", "12345"},                 {"B7", "Müller & O'Neil"}, {"C7", "<empty>"}, {"A8", "<empty>"},
        {"A9", "<empty>"}};
    for (const auto& [ref, text] : company)
        EXPECT_EQ(book.text(co, ref), QString::fromUtf8(text)) << ref;
    EXPECT_EQ(book.cell(co, "B4").type, "");   // the count is a number
    EXPECT_EQ(book.cell(co, "A7").type, "s");  // a company number stays a text

    // The structure: a date cell, a number, the text two rows below its one row.
    const QString pd = QStringLiteral("PD_PLATFORM_DESC");
    EXPECT_EQ(book.text(pd, "B3"), "Platform/Structure Descriptions (static)");
    // The column is found by its heading on row 6; row 7 is the only data row.
    const Cell& date = book.cell(pd, book.columnOf(pd, "PD_QC_DT") + "7");
    EXPECT_EQ(date.type, "");
    // The integer part counts days, and the fraction is the time of day: 14 * 60 + 7 = 847
    // minutes, and 847 / 1440 is about 0.5882.
    EXPECT_NEAR(date.value.toDouble(), 42799.0 + (14 * 60 + 7) / 1440.0, 1e-9);   // Mar 05, 2017 14:07
    EXPECT_EQ(book.styles.at(date.style).numberFormat, "mmm dd, yyyy hh:mm");
    EXPECT_EQ(book.text(pd, book.columnOf(pd, "LATITUDE") + "7"), "28.5");
    // With one data row on row 7, row 8 is blank and the table's description text sits on row 9.
    EXPECT_EQ(book.text(pd, "A8"), "<empty>");
    EXPECT_EQ(book.text(pd, "A9"), "This table is the master list of Platforms(structures). PD_ID_AK is the link to "
                                   "the Master Equipment List in PD_EQUIP_DESC.");
    const QString ed = QStringLiteral("ED_EQUIP_DESC");
    EXPECT_EQ(book.text(ed, "B4"), "2");
    // Two equipment rows fill rows 7 and 8, so the blank row is 9 and the text is on row 10.
    EXPECT_EQ(book.text(ed, "A10"), "This table is the master list of equipment. PD_ID_AK is the link to the "
                                    "Platform Description.  ED_ID_AK is the link to the equipment-specific table "
                                    "(ED_***).");

    // Yes/No columns as TRUE and FALSE.
    const QString fla = QStringLiteral("ED_FLA");
    EXPECT_EQ(book.text(fla, "B3"), "<empty>");
    EXPECT_EQ(book.text(fla, book.columnOf(fla, "CTRL_FLA_PILOT_FLG") + "7"), "TRUE");
    EXPECT_EQ(book.text(fla, book.columnOf(fla, "OTH_CTRL_DEVICE") + "7"), "FALSE");
    EXPECT_EQ(book.text(fla, book.columnOf(fla, "CONC_H2S") + "7"), "0.25");

    // A table without rows: the headings, a count of 0 and nothing below.
    const QString ami = QStringLiteral("ED_AMI");
    // The count is written even for zero rows, and nothing follows the heading row.
    EXPECT_EQ(book.text(ami, "B4"), "0");
    EXPECT_EQ(book.text(ami, "A6"), "ED_ID_AK");
    EXPECT_EQ(book.text(ami, "A7"), "<empty>");
    EXPECT_EQ(book.text(ami, "A8"), "<empty>");
}

TEST_F(WorkbookTest, EverySheetHasGreyBoldHeadingsFrozenRowsFittedColumnsAndTheFirstCellSelected) {
    dump();
    const WorkbookFile book(target);
    for (const QString& name : kSheetNames) {
        const Sheet& sheet = book.sheets.at(name);
        const std::string n = name.toStdString();
        // A5 is left out because the blank row carries no heading style.
        for (const char* ref : {"A1", "A2", "A3", "A4", "A6", "B6"}) {
            const Style& s = book.styles.at(sheet.cells.at(ref).style);
            EXPECT_EQ(s.font, "Tahoma") << n << " " << ref;
            EXPECT_TRUE(s.bold) << n << " " << ref;
            EXPECT_EQ(s.fill, "FFBFBFBF") << n << " " << ref;
        }
        // Column 2 of rows 2 to 4 keeps the sheet's own look.
        EXPECT_NE(book.styles.at(sheet.cells.at("B2").style).font, "Tahoma") << n;
        // Whole rows 1 and 6.
        for (int row : {1, 6}) {
            // ASSERT leaves the whole test, so one sheet without a row style stops the checks for
            // the remaining sheets.
            ASSERT_TRUE(sheet.rowStyles.count(row)) << n << " row " << row;
            EXPECT_EQ(book.styles.at(sheet.rowStyles.at(row)).font, "Tahoma") << n;
        }
        // ySplit 6 freezes rows 1 to 6, so scrolling starts at A7.
        EXPECT_EQ(sheet.pane.at("ySplit"), "6") << n;
        EXPECT_EQ(sheet.pane.at("topLeftCell"), "A7") << n;
        EXPECT_EQ(sheet.pane.at("state"), "frozen") << n;
        EXPECT_EQ(sheet.selection, "A1") << n;
        // Column 1 is as wide as "Table Description =" in bold; the long line below the data
        // is written after the fitting and widens nothing.
        ASSERT_TRUE(sheet.widths.count(1)) << n;
        // The bounds bracket the width of the widest bold label; the long description line would
        // push column 1 well past 30.
        EXPECT_GT(sheet.widths.at(1), 19.0) << n;
        EXPECT_LT(sheet.widths.at(1), 30.0) << n;
    }
}

TEST_F(WorkbookTest, ColumnWidthsFollowOnlyRowsTwoToTwenty) {
    auto db = app.openDirect();
    // Fifteen structures more (rows 8 to 22 of the structures' sheet); the last one's name is long.
    for (int i = 0; i < 15; ++i)
        app.seedStructure(QStringLiteral("2%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("B"), 1,
                          QStringLiteral("EI"), QStringLiteral("100"), i == 14 ? QString(60, u'N') : "Beta");
    // The direct connection is released before dump opens the database itself.
    db.reset();
    dump();
    const WorkbookFile book(target);
    const Sheet& sheet = book.sheets.at("PD_PLATFORM_DESC");
    // Converts a one-letter column to its number, "C" giving 3. A two-letter column would be read
    // wrongly.
    const int nameColumn = book.columnOf("PD_PLATFORM_DESC", "Name").at(0).unicode() - 'A' + 1;
    EXPECT_EQ(book.text("PD_PLATFORM_DESC", book.columnOf("PD_PLATFORM_DESC", "Name") + "22"), QString(60, u'N'));
    ASSERT_TRUE(sheet.widths.count(nameColumn));
    // The 60-letter name on row 22 must not widen its column, because width fitting looks only at
    // rows 2 to 20.
    EXPECT_LT(sheet.widths.at(nameColumn), 20.0);
}

TEST_F(WorkbookTest, ATableThatCannotBeReadIsNamedInsteadOfDone) {
    // A file without the table would not open at all; here it goes after the opening.
    app.openDatabase();
    // The table is dropped after the database is opened, so the failure comes while the table is
    // read rather than at opening.
    app.s.inv().Db->execute(QStringLiteral("DROP TABLE ED_MUD"));
    dump();
    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    EXPECT_EQ(app.dialogs.shown[0].text,
              "The workbook was saved, but these tables could not be read in full; their sheets hold the rows read "
              "before the error:\nED_MUD: 3078 The table ED_MUD does not exist.");
    EXPECT_EQ(app.dialogs.shown[0].icon, ui::Icon::Exclamation);
    const WorkbookFile book(target);
    EXPECT_EQ(book.names, kSheetNames);
    EXPECT_EQ(book.text("ED_MUD", "A1"), "TULVE Database Export");
    // The row count stays unwritten when reading the table failed.
    EXPECT_EQ(book.text("ED_MUD", "B4"), "<empty>");
    EXPECT_EQ(book.text("ED_STO", "A6"), "ED_ID_AK");   // the dump went on after it
}

TEST_F(WorkbookTest, AWorkbookThatCannotBeSavedIsReportedWithoutDone) {
    // The directory "gone" does not exist, so saving must fail.
    target = app.path(QStringLiteral("gone/Descriptions.xlsx"));
    dump();
    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    EXPECT_EQ(app.dialogs.shown[0].text, "75 The workbook could not be saved as " + QDir::toNativeSeparators(target) +
                                             ": No such file or directory");
    // A failed save must leave no file behind at the target.
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(WorkbookTest, AnExistingFileIsReplacedWithoutAQuestion) {
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an old workbook");
    }
    dump();
    EXPECT_EQ(app.dialogs.texts(), QStringList{"Done."});
    EXPECT_EQ(WorkbookFile(target).names, kSheetNames);
    // Only the one Descriptions file remains in the program directory, so no side copy of the old
    // file is left beside it.
    EXPECT_EQ(QDir(app.programDir()).entryList({QStringLiteral("Descriptions*")}, QDir::Files),
              QStringList{"Descriptions.xlsx"});
}

// The open file replaced in place or deleted under the program: the workbook is refused as
// the exports refuse it, and no workbook file is written.
TEST_F(WorkbookTest, AnOpenFileChangedOrDeletedUnderTheProgramGivesNoWorkbook) {
    // A name for the trace, the change made to the open database file, and the single message the
    // dump must show.
    struct Case {
        const char* name;
        std::function<void(const QString& file)> change;
        QString message;
    };
    const QString file = app.dbFile();
    const Case cases[] = {
        {"overwritten in place",
         [this](const QString& path) {
             // Another inventory: the same file with two structures more, written over it.
             const QString other = app.path(QStringLiteral("other.mdb"));
             ASSERT_TRUE(QFile::copy(path, other));
             {
                 // The copy is changed inside its own scope, so its connection is gone before its
                 // bytes are read.
                 auto db = db::Database::open(other);
                 db->execute(
                     QStringLiteral("INSERT INTO PD_PLATFORM_DESC (PD_ID_AK, CMPLX_ID_NUM, STRUCT_NUM) "
                                    "VALUES (801, '80001', 'B'), (802, '80002', 'C')"));
             }
             QFile source(other);
             ASSERT_TRUE(source.open(QIODevice::ReadOnly));
             const QByteArray bytes = source.readAll();
             // Writing over the same path keeps the file's name while changing its contents.
             QFile target(path);
             ASSERT_TRUE(target.open(QIODevice::WriteOnly));
             ASSERT_EQ(target.write(bytes), bytes.size());
         },
         QStringLiteral("3197 The database file '%1' has been replaced or changed by another program while TULVE had "
                        "it open. Nothing was written to it. Open it again with \"Open a different TULVE database\".")
             .arg(file)},
        {"deleted", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); },
         QStringLiteral("3024 The database file '%1' has been deleted or moved while TULVE had it open. Nothing was "
                        "written to it.")
             .arg(file)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case closes and reopens the database, so it starts from a freshly opened file.
        if (app.s.dbOpen())
            CloseDatabase(app.s);
        app.openDatabase();
        ASSERT_TRUE(app.s.dbOpen());
        const QString kept = app.path(QStringLiteral("kept.mdb"));
        // The old backup is removed first, because QFile::copy does not overwrite an existing
        // file.
        QFile::remove(kept);
        ASSERT_TRUE(QFile::copy(file, kept));
        c.change(file);
        // Clearing the dialogs means the comparison below sees only what the dump reported.
        app.dialogs.clear();
        dump();
        EXPECT_EQ(app.dialogs.texts(), QStringList{c.message});
        EXPECT_FALSE(QFile::exists(target));
        // Neither the workbook nor any other Descriptions file may be written when the database
        // file is refused.
        EXPECT_EQ(QDir(app.programDir()).entryList({QStringLiteral("Descriptions*")}, QDir::Files), QStringList{});
        CloseDatabase(app.s);
        // Restores the original file from the backup, so the next case starts from the same
        // inventory.
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(kept, file));
    }
}

}  // namespace
}  // namespace tulve
