/*
 * Tests the three File-menu exports (one survey month, chosen structures, the whole inventory) by
 * driving their dialogs through scripts and recording every message shown. ExportFixture seeds an
 * operator with three months, three structures and seven pieces of equipment, then opens the file
 * through Main; the tests compare each export file with the live database table by table, filtered
 * by the keys the export should keep, and check that the live file is left as it was. ExportSteps
 * hooks make the copy, trim or compaction fail; other tests cover the overwrite question, the
 * program's own files, links to the open database, holding tables, non-ASCII IDs, files replaced
 * or moved while open, focus order and the real file dialog.
 */
#include "exchange/exports.h"
#include "core/startup.h"
#include "exchange/export_name.h"
#include "exchange/structure_import.h"
#include "main/export_structure_dialog.h"
#include "main/export_survey_dialogs.h"
#include "main/main_window.h"
#include "platform/ui/qt_seams.h"
#include "tests/equipment/focus_order.h"
#include "tests/support/app_fixture.h"
#include "tests/support/write_lock_probe.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <set>

namespace tulve {
namespace {

using test::AppFixture;

// One row as text: each value with its storage type, so that 1 and '1' differ.
QString rowText(const db::Row& r) {
    // Each value carries its type name, so an integer 1 and the text '1' give different rows; Null
    // is spelled NULL so it differs from an empty string.
    QStringList parts;
    for (const QVariant& v : r)
        parts << (v.isNull() ? QStringLiteral("NULL")
                             : QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString());
    return parts.join(QLatin1Char('|'));
}

// Reads the SQLite catalog, leaves out its internal sqlite_ tables, and sorts by name so that two
// files list in the same order.
QStringList tableNames(db::Database& db) {
    QStringList names;
    for (const db::Row& r : db.query(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")))
        names << r[0].toString();
    return names;
}

// The rows of a table in its own order; with a key column, only the rows whose value in that
// column is one of keys.
QStringList rowsOf(db::Database& db, const QString& table, const QString& keyColumn = {},
                   const std::set<qint64>& keys = {}) {
    // keyIndex is -1 both without a key column and when the table has no such column; either way
    // every row is kept.
    const QStringList columns = db.columns(table);
    const int keyIndex = keyColumn.isEmpty() ? -1 : int(columns.indexOf(keyColumn));
    QStringList rows;
    // Ordering by rowid makes the lists of two files comparable row for row: a copy that kept the
    // right rows in another order fails.
    db.forEachRow(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table), {}, [&](const db::Row& r) {
        if (keyIndex < 0 || keys.count(r[size_t(keyIndex)].toLongLong()))
            rows << rowText(r);
    });
    return rows;
}

// Collects the first column of each result row as an integer key.
std::set<qint64> keysOf(db::Database& db, const QString& sql, const QVariantList& params = {}) {
    std::set<qint64> keys;
    for (const db::Row& r : db.query(sql, params))
        keys.insert(r[0].toLongLong());
    return keys;
}

// The whole content of a database file: every table's rows.
QStringList dumpOf(db::Database& db) {
    // Each table's rows follow a "-- name" line, so a row moved from one table to another changes
    // the dump.
    QStringList dump;
    for (const QString& t : tableNames(db)) {
        dump << QStringLiteral("-- ") + t;
        dump << rowsOf(db, t);
    }
    return dump;
}

void expectSound(db::Database& db) {
    // integrity_check answers a single "ok" for a sound file; foreign_key_check returns one row
    // per broken reference, so none must come back.
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_TRUE(db.query(QStringLiteral("PRAGMA foreign_key_check")).empty());
}

QByteArray fileHash(const QString& path) {
    // A file that cannot be opened reads as empty, so a missing file hashes like an empty one.
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// An inventory of three months: three structures (one with a quote in its complex ID), each
// with equipment of several types, fugitive components among them, and findings.
class ExportFixture : public ::testing::Test {
protected:
    // Seeds and opens the program's files; app.s is the session Main works on.
    AppFixture app;
    // Row keys of the three seeded structures (Alpha, Bravo, Charlie), used to filter the rows an
    // export must keep.
    int pdA = 0, pdB = 0, pdC = 0;

    void SetUp() override {
        app.seedOperator(QStringLiteral("12345"), 3);
        pdA = app.seedStructure(QStringLiteral("00001"), QStringLiteral("01"), 3, QStringLiteral("EI"),
                                QStringLiteral("100"), QStringLiteral("Alpha"));
        pdB = app.seedStructure(QStringLiteral("00002"), QStringLiteral("02"), 3, QStringLiteral("SS"),
                                QStringLiteral("200"), QStringLiteral("Bravo"));
        // The quote in "O'R01" checks that the exports quote complex IDs they build into
        // statements.
        pdC = app.seedStructure(QStringLiteral("O'R01"), QStringLiteral("03"), 3, QStringLiteral("VR"),
                                QStringLiteral("300"), QStringLiteral("Charlie"));
        app.seedEquipment(pdA, QStringLiteral("FLA"), QStringLiteral("F1"), 3);
        app.seedEquipment(pdA, QStringLiteral("BOI"), QStringLiteral("B1"), 3);
        app.seedEquipment(pdA, QStringLiteral("FUG"), QStringLiteral("G1"), 3);
        app.seedEquipment(pdB, QStringLiteral("VEN"), QStringLiteral("V1"), 3);
        app.seedEquipment(pdB, QStringLiteral("STO"), QStringLiteral("S1"), 3, QStringLiteral("I"));
        app.seedEquipment(pdC, QStringLiteral("STO"), QStringLiteral("S2"), 3);
        app.seedEquipment(pdC, QStringLiteral("PNE"), QStringLiteral("P1"), 3);
        auto db = app.openDirect();
        // Each month's comment names its month, so a month row kept from the wrong month differs
        // in the dump.
        db->execute(QStringLiteral("UPDATE EA_EQUIP_ACTV SET EA_COMNT_TXT = 'month ' || EA_MO"));
        // PROD_OIL = 10 * month + structure key makes each structure-month row distinct.
        db->execute(QStringLiteral("UPDATE PA_PLATFORM_ACTV SET PROD_OIL = 10 * PA_MO + PD_ID_AK"));
        // One structure finding per month for Bravo, so the findings of every month are there for
        // the exports to copy.
        for (int m = 1; m <= 3; ++m)
            db->execute(QStringLiteral("INSERT INTO QC (UserID, Month, Year, CmplxID, StructID, Level, EquipType, "
                                       "EquipID, FieldID, Desc, Comments, EditMode) VALUES ('12345', ?, 2017, "
                                       "'00002', '02', 'STRUCTURE', 'NA', 'NA', 'Oil', 'Required field left blank', "
                                       "'', 'ACTV')"),
                        {m});
        // The direct connection is closed before Main opens the same file.
        db.reset();
        Main(app.s);
        ASSERT_TRUE(app.s.dbOpen());
        // The tests start from Activity Edit Mode; those that need the other mode switch first.
        ASSERT_EQ(app.s.nav.EditMode, EditMode::Activity);
    }

    forms::Form& mainForm() { return app.windows.mainForm(); }
    db::Database& live() { return *app.s.inv().Db; }
    QString exportFile() const { return app.path(QStringLiteral("export.mdb")); }

    // Runs a File menu command whose dialog the script drives.
    void runMenu(const char* menu, const QString& dialog, std::function<void(forms::Form&)> script) {
        // Opens the dialog from the menu item and runs the script on it while it is shown.
        app.runMenu(menu, dialog, std::move(script));
    }

    // The survey dialog exporting the month in row index to file.
    void exportSurvey(int index, const QString& file, std::function<void(forms::Form&)> beforeClose = {}) {
        // Selects one month row, types the file name and clicks OK; beforeClose then runs while
        // the dialog is still open.
        runMenu("mnuFExport", QStringLiteral("frmExportSurvey"), [=](forms::Form& f) {
            f.list(QStringLiteral("lvwSurveys")).setSelectedIndex(index);
            f[QStringLiteral("txtExportFilename")].setText(file);
            f[QStringLiteral("cmdOK")].click();
            if (beforeClose)
                beforeClose(f);
        });
    }
    void exportStructures(std::vector<int> rows, const QString& file) {
        // Selects several structure rows at once; the structure list allows more than one.
        runMenu("mnuEStructS", QStringLiteral("frmExportStructure"), [=](forms::Form& f) {
            f.list(QStringLiteral("lvwStructures")).setSelectedIndexes(rows);
            f[QStringLiteral("txtExportFilename")].setText(file);
            f[QStringLiteral("cmdExport")].click();
        });
    }
    void exportInventory(const QString& file) {
        runMenu("mnuFExportInventory", QStringLiteral("frmExportInventory"), [=](forms::Form& f) {
            f[QStringLiteral("txtExportFilename")].setText(file);
            f[QStringLiteral("cmdOK")].click();
        });
    }
};

// Exports 02/2017 and checks that the activity tables hold only that month's rows, while
// descriptions, configuration and every month's findings are copied whole.
TEST_F(ExportFixture, AMonthExportHoldsExactlyThatMonthsActivityRowsAndEverythingElse) {
    const QStringList liveBefore = dumpOf(live());
    QString selectedDuringMessage;
    // Records which tree node is selected at the moment the completion message shows.
    app.dialogs.onMessage = [&](const ui::Message&) {
        selectedDuringMessage = mainForm().tree(QStringLiteral("tvwTree")).selectedKey();
    };
    exportSurvey(1, app.path(QStringLiteral("april")));   // row 1 is 02/2017; ".mdb" appended

    EXPECT_EQ(app.dialogs.texts(), QStringList{QStringLiteral("Completed exporting Survey: 02/2017")});
    EXPECT_EQ(selectedDuringMessage, SurveyNodeKey(QStringLiteral("12345"), 2, 2017));
    const QString file = app.path(QStringLiteral("april.mdb"));
    ASSERT_TRUE(QFile::exists(file));
    // The compaction's work file is gone once the export finishes.
    EXPECT_FALSE(QFile::exists(CompactionTempFile(app.s)));

    auto copy = db::Database::open(file);
    db::Database& l = live();
    const std::set<qint64> keptMonths =
        keysOf(l, QStringLiteral("SELECT EA_ID_AK FROM EA_EQUIP_ACTV WHERE EA_MO = 2 AND EA_YR = 2017"));
    const std::set<qint64> keptStructureMonths =
        keysOf(l, QStringLiteral("SELECT SA_ID_AK FROM PA_PLATFORM_ACTV WHERE PA_MO = 2 AND PA_YR = 2017"));
    // Six of the seven pieces have a February row; the fugitive component has none. One structure
    // month per structure gives three.
    ASSERT_EQ(keptMonths.size(), 6u);   // fugitive components have no monthly rows here
    ASSERT_EQ(keptStructureMonths.size(), 3u);
    EXPECT_EQ(tableNames(*copy), tableNames(l));
    for (const QString& t : tableNames(l)) {
        SCOPED_TRACE(t.toStdString());
        // EA_EQUIP_ACTV and the other EA_ tables not starting with EA_EQUIP hold month rows keyed
        // by EA_ID_AK, so they are filtered by the kept months.
        if (t == QLatin1String("EA_EQUIP_ACTV") ||
            (t.startsWith(QLatin1String("EA_")) && !t.startsWith(QLatin1String("EA_EQUIP"))))
            EXPECT_EQ(rowsOf(*copy, t), rowsOf(l, t, QStringLiteral("EA_ID_AK"), keptMonths));
        else if (t == QLatin1String("PA_PLATFORM_ACTV"))
            EXPECT_EQ(rowsOf(*copy, t), rowsOf(l, t, QStringLiteral("SA_ID_AK"), keptStructureMonths));
        else
            EXPECT_EQ(rowsOf(*copy, t), rowsOf(l, t));   // descriptions, SYS_CONFIG, QC of all months
    }
    // SYS_MAX_MO stays 3 in the copy, although it holds only month 2.
    EXPECT_EQ(copy->scalar(QStringLiteral("SELECT SYS_MAX_MO FROM SYS_CONFIG")).toInt(), 3);
    expectSound(*copy);
    expectSound(l);
    // The live file's whole dump is unchanged: the export only read it.
    EXPECT_EQ(dumpOf(l), liveBefore);
    // Back in Activity Edit Mode with the tree rebuilt.
    EXPECT_EQ(mainForm().caption(), QStringLiteral("VESK Marenholt (TULVE-2017) - Activity Edit Mode"));
}

TEST_F(ExportFixture, AStructureExportHoldsExactlyTheChosenStructuresAndEverythingBelowThem) {
    const QStringList liveBefore = dumpOf(live());
    // Rows 0 and 2 of the structure list are Alpha and Charlie; Bravo is left out.
    exportStructures({0, 2}, exportFile());   // Alpha and Charlie (its complex ID holds a quote)

    EXPECT_EQ(app.dialogs.texts(), QStringList{QStringLiteral("Done.")});
    auto copy = db::Database::open(exportFile());
    db::Database& l = live();
    const std::set<qint64> structures{pdA, pdC};
    const std::set<qint64> equipment =
        keysOf(l, QStringLiteral("SELECT ED_ID_AK FROM ED_EQUIP_DESC WHERE PD_ID_AK IN (?, ?)"), {pdA, pdC});
    const std::set<qint64> months = keysOf(
        l,
        QStringLiteral(
            "SELECT EA_ID_AK FROM EA_EQUIP_ACTV E JOIN ED_EQUIP_DESC D USING (ED_ID_AK) WHERE D.PD_ID_AK IN (?, ?)"),
        {pdA, pdC});
    // Alpha's flare, boiler and fugitive component plus Charlie's tank and pneumatic device make
    // five.
    ASSERT_EQ(equipment.size(), 5u);
    for (const QString& t : tableNames(l)) {
        SCOPED_TRACE(t.toStdString());
        // Structure rows, their months and their equipment are keyed by PD_ID_AK; the ED_ detail
        // tables and equipment months by ED_ID_AK; the remaining EA_ tables by the month keys of
        // the kept equipment.
        if (t == QLatin1String("PD_PLATFORM_DESC") || t == QLatin1String("PA_PLATFORM_ACTV") ||
            t == QLatin1String("ED_EQUIP_DESC"))
            EXPECT_EQ(rowsOf(*copy, t), rowsOf(l, t, QStringLiteral("PD_ID_AK"), structures));
        else if (t == QLatin1String("EA_EQUIP_ACTV") ||
                 (t.startsWith(QLatin1String("ED_")) && !t.startsWith(QLatin1String("ED_EQUIP"))))
            EXPECT_EQ(rowsOf(*copy, t), rowsOf(l, t, QStringLiteral("ED_ID_AK"), equipment));
        else if (t.startsWith(QLatin1String("EA_")))
            EXPECT_EQ(rowsOf(*copy, t), rowsOf(l, t, QStringLiteral("EA_ID_AK"), months));
        else
            EXPECT_EQ(rowsOf(*copy, t), rowsOf(l, t));   // operator, configuration, lists, every finding
    }
    expectSound(*copy);
    expectSound(l);
    EXPECT_EQ(dumpOf(l), liveBefore);
    // The same schema and header settings, compacted, and no trace of the structure left out.
    const QString schema = QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name");
    QStringList liveSchema, copySchema;
    for (const db::Row& r : l.query(schema))
        liveSchema << rowText(r);
    for (const db::Row& r : copy->query(schema))
        copySchema << rowText(r);
    EXPECT_EQ(copySchema, liveSchema);
    for (const char* setting : {"page_size", "user_version", "application_id", "auto_vacuum", "encoding"})
        EXPECT_EQ(copy->scalar(QStringLiteral("PRAGMA ") + QLatin1String(setting)),
                  l.scalar(QStringLiteral("PRAGMA ") + QLatin1String(setting)))
            << setting;
    // No free pages left: the copy was compacted after its trim.
    EXPECT_EQ(copy->scalar(QStringLiteral("PRAGMA freelist_count")).toInt(), 0);
    copy.reset();
    QFile file(exportFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes are searched because a deleted row may survive in free space; Bravo's name
    // must appear nowhere in the file.
    EXPECT_FALSE(file.readAll().contains("Bravo"));
    // From Activity Edit Mode the program goes to Description Edit Mode.
    EXPECT_EQ(app.s.nav.EditMode, EditMode::Description);
    EXPECT_EQ(mainForm().caption(), QStringLiteral("VESK Marenholt (TULVE-2017) - Description Edit Mode"));
}

TEST_F(ExportFixture, AStructureWithoutItsIdsIsNeverKeptAndDescriptionModeStays) {
    // Bravo's STRUCT_NUM is set to Null before the program lists the structures.
    app.openDirect()->execute(QStringLiteral("UPDATE PD_PLATFORM_DESC SET STRUCT_NUM = NULL WHERE PD_ID_AK = ?"),
                              {pdB});
    mainForm()[QStringLiteral("cmdEditMode")].click();
    ASSERT_EQ(app.s.nav.EditMode, EditMode::Description);
    // All three rows are selected, yet only the two structures with both IDs reach the copy.
    exportStructures({0, 1, 2}, exportFile());
    EXPECT_EQ(app.dialogs.texts(), QStringList{QStringLiteral("Done.")});
    auto copy = db::Database::open(exportFile());
    EXPECT_EQ(rowsOf(*copy, QStringLiteral("PD_PLATFORM_DESC")).size(), 2);
    EXPECT_EQ(keysOf(*copy, QStringLiteral("SELECT PD_ID_AK FROM PD_PLATFORM_DESC")), (std::set<qint64>{pdA, pdC}));
    // Started in Description Edit Mode, the program stays there.
    EXPECT_EQ(app.s.nav.EditMode, EditMode::Description);
}

TEST_F(ExportFixture, TheInventoryExportIsTheWholeDatabase) {
    const QStringList liveBefore = dumpOf(live());
    exportInventory(exportFile());
    EXPECT_EQ(app.dialogs.texts(), QStringList{QStringLiteral("Completed exporting TULVE inventory.")});
    auto copy = db::Database::open(exportFile());
    // The inventory export equals the live dump in every table.
    EXPECT_EQ(dumpOf(*copy), liveBefore);
    expectSound(*copy);
    EXPECT_EQ(dumpOf(live()), liveBefore);
}

TEST_F(ExportFixture, AnExistingFileIsReplacedOnlyAfterYes) {
    QFile old(exportFile());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier export");
    old.close();
    const QByteArray before = fileHash(exportFile());

    // The recorded dialogs answer No to the next question.
    app.dialogs.answer(ui::Answer::No);
    exportInventory(exportFile());
    EXPECT_EQ(app.dialogs.texts(), QStringList{QStringLiteral("FileName already exists.  Do you wish to overwrite?")});
    EXPECT_EQ(app.dialogs.shown.front().buttons, ui::Buttons::YesNo);
    // After No the earlier file is kept byte for byte.
    EXPECT_EQ(fileHash(exportFile()), before);

    app.dialogs.clear();
    app.dialogs.answer(ui::Answer::Yes);
    exportInventory(exportFile());
    EXPECT_EQ(app.dialogs.texts(), (QStringList{QStringLiteral("FileName already exists.  Do you wish to overwrite?"),
                                                QStringLiteral("Completed exporting TULVE inventory.")}));
    // After Yes the file holds the whole inventory.
    EXPECT_EQ(dumpOf(*db::Database::open(exportFile())), dumpOf(live()));
}

TEST_F(ExportFixture, TheProgramsOwnFilesAreRefusedBeforeAnythingIsDeleted) {
    const QStringList liveBefore = dumpOf(live());
    // A leftover compaction work file must survive a refused export: the refusal comes before
    // anything is deleted.
    QFile temp(CompactionTempFile(app.s));
    ASSERT_TRUE(temp.open(QIODevice::WriteOnly));
    temp.write("left over");
    temp.close();
    // Both the open database and the work file are refused with the same message.
    for (const QString& name : {app.dbFile(), CompactionTempFile(app.s)}) {
        app.dialogs.clear();
        exportInventory(name);
        EXPECT_EQ(app.dialogs.texts(), QStringList{kOwnFileRefused}) << name.toStdString();
    }
    EXPECT_TRUE(QFile::exists(CompactionTempFile(app.s)));
    EXPECT_TRUE(app.s.dbOpen());
    EXPECT_EQ(dumpOf(live()), liveBefore);
}

// A step of an export made to fail: its message is shown, the live database stays open and
// unchanged, and no success is reported.
struct FailureCase {
    const char* label;
    const char* menu;
    // Installs the failure into the steps the dialogs use; empty for the refresh cases.
    std::function<void(ExportSteps&)> breakStep;   // a step of the export itself
    // True makes the tree's rebuild after the dialog fail instead of the export.
    bool breakRefresh;                             // the tree's rebuild after the dialog
    // The messages expected, in the order shown.
    QStringList messages;
};

// The files of the program folder, but the export file.
QStringList folderFiles(const QString& folder) {
    // Hidden and system files are listed too, so a leftover journal or work file beside the
    // database shows up.
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    files.removeAll(QStringLiteral("export.mdb"));
    return files;
}

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.label;
}

const db::DbError kDiskFull(db::err::General, QStringLiteral("disk I/O error"));

// Both the data copy and the schema copy throw, so the export fails whichever of the two it uses.
void failCopy(ExportSteps& steps) {
    steps.copy = [](db::Database&, const QString&) { throw kDiskFull; };
    steps.schema = steps.copy;
}
// The trim fails either way: copying ED_EQUIP_DESC throws, and any statement starting with DELETE
// on the opened copy throws.
void failTrim(ExportSteps& steps) {
    steps.copyingTable = [](const QString& table) {
        if (table == QLatin1String("ED_EQUIP_DESC"))
            throw kDiskFull;
    };
    steps.opened = [](db::Database& copy) {
        copy.setWriteHook([](const QString& sql) {
            if (sql.startsWith(QLatin1String("DELETE")))
                throw kDiskFull;
        });
    };
}
void failCompaction(ExportSteps& steps) {
    // A plain std::runtime_error rather than a DbError; the expected messages hold only the
    // compaction text.
    steps.compaction.compact = [](const QString&, const QString&) { throw std::runtime_error("no room"); };
}

const QString kCopyFailed = QStringLiteral("Failed to create export database");
const QString kFirstCompactionFailed =
    QStringLiteral("Could not compact exported database. Check available disk space.");

class ExportFailures : public ExportFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ExportFailures, LeaveTheLiveDatabaseOpenAndUnchangedAndReportNoSuccess) {
    const FailureCase& c = GetParam();
    const QStringList liveBefore = dumpOf(live());
    const QStringList filesBefore = folderFiles(app.programDir());
    if (c.breakStep)
        c.breakStep(app.windows.exportSteps);
    // Installed only after OK has been clicked, so the export itself has finished and only the
    // following tree rebuild hits the failing query.
    auto breakRefresh = [&](forms::Form&) {
        if (c.breakRefresh)
            live().setStatementTrace([](const QString& sql, const QVariantList&) {
                if (sql.startsWith(QLatin1String("SELECT PA.SA_ID_AK")))
                    throw kDiskFull;
            });
    };
    const QString menu = QString::fromLatin1(c.menu);
    if (menu == QLatin1String("mnuFExport"))
        exportSurvey(0, exportFile(), breakRefresh);
    else if (menu == QLatin1String("mnuFExportInventory"))
        runMenu(c.menu, QStringLiteral("frmExportInventory"), [&](forms::Form& f) {
            f[QStringLiteral("txtExportFilename")].setText(exportFile());
            f[QStringLiteral("cmdOK")].click();
            breakRefresh(f);
        });
    else
        exportStructures({1}, exportFile());
    // The trace is removed before the live file is dumped, so the checks do not run into it.
    live().setStatementTrace({});

    EXPECT_EQ(app.dialogs.texts(), c.messages);
    EXPECT_TRUE(app.s.dbOpen());
    EXPECT_EQ(dumpOf(live()), liveBefore);
    expectSound(live());
    EXPECT_FALSE(QFile::exists(CompactionTempFile(app.s)));
    // A failed export leaves nothing under the chosen name, and nothing beside it.
    EXPECT_EQ(QFile::exists(exportFile()), c.breakRefresh);
    EXPECT_EQ(folderFiles(app.programDir()), filesBefore);
}

// A survey trim adds a message naming the month, a structure trim does not; a compaction failure
// shows only its own message.
INSTANTIATE_TEST_SUITE_P(
    EachStep, ExportFailures,
    ::testing::Values(
        FailureCase{"SurveyCopy", "mnuFExport", failCopy, false, {"3146 disk I/O error", kCopyFailed}},
        FailureCase{"SurveyTrim", "mnuFExport", failTrim, false,
                    {"3146 disk I/O error", "errors during export of Month/Year"}},
        FailureCase{"SurveyCompaction", "mnuFExport", failCompaction, false, {kFirstCompactionFailed}},
        FailureCase{"SurveyRefresh", "mnuFExport", {}, true,
                    {"Completed exporting Survey: 01/2017", "disk I/O error"}},
        FailureCase{"InventoryCopy", "mnuFExportInventory", failCopy, false, {"3146 disk I/O error", kCopyFailed}},
        FailureCase{"InventoryRefresh", "mnuFExportInventory", {}, true,
                    {"Completed exporting TULVE inventory.", "disk I/O error"}},
        FailureCase{"StructureCopy", "mnuEStructS", failCopy, false, {"3146 disk I/O error", kCopyFailed}},
        FailureCase{"StructureTrim", "mnuEStructS", failTrim, false, {"3146 disk I/O error"}},
        FailureCase{"StructureCompaction", "mnuEStructS", failCompaction, false, {kFirstCompactionFailed}}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.label); });

// The compaction's work file is the open database under that name (a hard or symbolic link
// made while it is open): the survey and structure exports stop before anything is deleted,
// say why, and report no success; the database stays open, held and as it was.
TEST_F(ExportFixture, AWorkFileThatIsTheOpenDatabaseStopsTheExportAndIsKept) {
    const QStringList liveBefore = dumpOf(live());
    const QString work = CompactionTempFile(app.s);
    const QByteArray dbName = QFile::encodeName(app.dbFile());
    const QByteArray workName = QFile::encodeName(work);
    struct Case {
        const char* name;
        std::function<bool()> link;
        std::function<void()> run;
    };
    // POSIX link and symlink make the work file a second name of the open database.
    const auto hardLink = [&] { return ::link(dbName.constData(), workName.constData()) == 0; };
    const auto symLink = [&] { return ::symlink(dbName.constData(), workName.constData()) == 0; };
    const Case cases[] = {
        {"survey, hard link", hardLink, [&] { exportSurvey(0, exportFile()); }},
        {"survey, symbolic link", symLink, [&] { exportSurvey(0, exportFile()); }},
        {"structures, hard link", hardLink, [&] { exportStructures({0}, exportFile()); }},
        {"structures, symbolic link", symLink, [&] { exportStructures({0}, exportFile()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The link is made before each export; without it the case tests nothing.
        ASSERT_TRUE(c.link());
        const QStringList filesBefore = folderFiles(app.programDir());
        app.dialogs.clear();

        c.run();

        EXPECT_EQ(app.dialogs.texts(),
                  QStringList{QStringLiteral("The export was stopped and nothing was deleted: \"%1\" is the database "
                                             "TULVE has open, and compacting the export would have deleted it.")
                                  .arg(work)});
        EXPECT_TRUE(QFileInfo::exists(work));
        EXPECT_FALSE(QFile::exists(exportFile()));
        EXPECT_EQ(folderFiles(app.programDir()), filesBefore);
        // Another program still finds the database held, so the export did not close or release
        // it.
        EXPECT_EQ(test::AnotherProgramFinds(app.dbFile()), QStringLiteral("held"));
        ASSERT_TRUE(app.s.dbOpen());
        EXPECT_EQ(dumpOf(live()), liveBefore);
        // Removing the link leaves the database under its own name, and lets the next case create
        // the link again.
        ASSERT_TRUE(QFile::remove(work));
    }
}

// A file from an earlier program may hold rows in the import's holding tables: no export
// hands them over, and nothing of them is left in the export file's bytes.
TEST_F(ExportFixture, EveryExportHoldsEmptyHoldingTablesWhateverTheLiveFileHeldThere) {
    // Rows in the H_ holding tables of the import, with keys and names used nowhere else in the
    // fixture.
    live().execute(
        QStringLiteral("INSERT INTO H_PD_PLATFORM_DESC (PD_ID_AK, CMPLX_ID_NUM, STRUCT_NUM, VESK_CO_NUM, "
                       "Name) VALUES (70, '70007', '07', '99999', 'Leftover Lima')"));
    live().execute(
        QStringLiteral("INSERT INTO H_ED_EQUIP_DESC (ED_ID_AK, PD_ID_AK, ED_EQUIP_TYP, ED_TULVE_EQUIP_ID) "
                       "VALUES (71, 70, 'FLA', 'LEFTOVER')"));
    live().execute(
        QStringLiteral("INSERT INTO H_EA_EQUIP_ACTV (EA_ID_AK, ED_ID_AK, EA_EQUIP_TYP, EA_MO, EA_YR, "
                       "EA_COMNT_TXT) VALUES (72, 71, 'FLA', 1, 2017, 'Leftover month')"));
    const QString survey = app.path(QStringLiteral("survey.mdb"));
    const QString inventory = app.path(QStringLiteral("inventory.mdb"));
    const QString structures = app.path(QStringLiteral("structures.mdb"));
    exportSurvey(0, survey);
    exportInventory(inventory);
    exportStructures({0, 1, 2}, structures);
    EXPECT_EQ(app.dialogs.texts(),
              (QStringList{"Completed exporting Survey: 01/2017", "Completed exporting TULVE inventory.", "Done."}));
    for (const QString& file : {survey, inventory, structures}) {
        SCOPED_TRACE(file.toStdString());
        {
            auto copy = db::Database::open(file);
            const QStringList holding = tableNames(*copy).filter(QRegularExpression(QStringLiteral("^H_")));
            // Every export has all 35 holding tables, each empty.
            EXPECT_EQ(holding.size(), 35);
            for (const QString& t : holding)
                EXPECT_EQ(copy->scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t)).toInt(), 0)
                    << t.toStdString();
            EXPECT_EQ(rowsOf(*copy, QStringLiteral("PD_PLATFORM_DESC")).size(), 3);
            expectSound(*copy);
        }
        QFile bytes(file);
        ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
        const QByteArray content = bytes.readAll();
        // No holding-table text may be left anywhere in the bytes, free pages included.
        for (const char* leftover : {"Leftover Lima", "LEFTOVER", "Leftover month"})
            EXPECT_FALSE(content.contains(leftover)) << leftover;
    }
    // The live file keeps what it held: the exports only read it.
    EXPECT_EQ(live().scalar(QStringLiteral("SELECT count(*) FROM H_PD_PLATFORM_DESC")).toInt(), 1);
}

// New Structure takes complex IDs that differ in a letter outside ASCII as two structures
// (the inventory folds ASCII letters only); their structure export imports as it was made.
TEST_F(ExportFixture, AStructureExportOfIdsThatDifferOutsideAsciiImportsWhole) {
    // "é1000" and "É1000" differ only in the case of a non-ASCII letter; both must become separate
    // structures.
    for (const QString& cmplx : {QStringLiteral("é1000"), QStringLiteral("É1000")}) {
        app.host.scripts[QStringLiteral("frmNewStructure")] = [cmplx](forms::Form& f) {
            f[QStringLiteral("txtComplxID")].setText(cmplx);
            f[QStringLiteral("txtStructID")].setText(QStringLiteral("A"));
            f[QStringLiteral("txtArea")].setText(QStringLiteral("WC"));
            f[QStringLiteral("txtBlock")].setText(QStringLiteral("45"));
            f[QStringLiteral("txtName")].setText(cmplx + QStringLiteral(" platform"));
            f[QStringLiteral("cmdOK")].click();
        };
        mainForm()[QStringLiteral("mnuENewStructure")].click();
    }
    // Two structures with structure ID "A" exist, one per complex ID.
    ASSERT_EQ(live().scalar(QStringLiteral("SELECT count(*) FROM PD_PLATFORM_DESC WHERE STRUCT_NUM = 'A'")).toInt(), 2);
    app.dialogs.clear();
    // The two new structures follow Alpha, Bravo and Charlie as rows 3 and 4 of the list.
    exportStructures({3, 4}, exportFile());
    EXPECT_EQ(app.dialogs.texts(), QStringList{QStringLiteral("Done.")});

    // A second inventory with its own operator receives the export through the structure import.
    AppFixture other;
    other.seedOperator(QStringLiteral("54321"), 3);
    other.openDatabase();
    ASSERT_TRUE(other.s.dbOpen());
    auto file = ImportFile::open(exportFile());
    const std::vector<ImportStructureRow> listed = file->structures();
    ASSERT_EQ(listed.size(), 2u);
    // Both listed structures are imported, each by its complex and structure ID.
    const ImportResult result = ImportStructures(
        other.s, *file, {{listed[0].complexId, listed[0].structureId}, {listed[1].complexId, listed[1].structureId}});
    EXPECT_EQ(result.outcome, ImportOutcome::Imported);
    EXPECT_TRUE(result.messages.empty());
    QStringList imported;
    for (const db::Row& r : other.s.inv().Db->query(
             QStringLiteral("SELECT CMPLX_ID_NUM || '/' || STRUCT_NUM FROM PD_PLATFORM_DESC ORDER BY PD_ID_AK")))
        imported << r[0].toString();
    // Both IDs arrive in the order they were created, neither folded into the other.
    EXPECT_EQ(imported, (QStringList{QStringLiteral("é1000/A"), QStringLiteral("É1000/A")}));
}

// "Yes" replaces an existing file only with a complete export: an export that fails then (a
// full disk) leaves the old file byte for byte.
TEST_F(ExportFixture, AnExportThatFailsAfterYesLeavesTheOldFileAsItWas) {
    struct Case {
        const char* name;
        std::function<void(ExportSteps&)> breakStep;
        std::function<void()> run;
        QStringList messages;
    };
    const Case cases[] = {
        {"survey, compaction", failCompaction, [&] { exportSurvey(0, exportFile()); }, {kFirstCompactionFailed}},
        {"inventory, copy", failCopy, [&] { exportInventory(exportFile()); }, {"3146 disk I/O error", kCopyFailed}},
        {"structures, copy",
         failCopy,
         [&] { exportStructures({0}, exportFile()); },
         {"3146 disk I/O error", kCopyFailed}},
        {"structures, compaction",
         failCompaction,
         [&] { exportStructures({0}, exportFile()); },
         {kFirstCompactionFailed}},
    };
    // Each case first writes an earlier export and records its hash and the folder listing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile old(exportFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier export");
        old.close();
        const QByteArray before = fileHash(exportFile());
        const QStringList filesBefore = folderFiles(app.programDir());
        // The steps are reset, so a failure installed by the previous case does not carry over.
        app.windows.exportSteps = {};
        c.breakStep(app.windows.exportSteps);
        app.dialogs.clear();
        app.dialogs.answer(ui::Answer::Yes);
        c.run();
        // The overwrite question comes first, then the failure's own messages.
        EXPECT_EQ(app.dialogs.texts(), QStringList{kExportOverwriteQuestion} + c.messages);
        EXPECT_EQ(fileHash(exportFile()), before);
        EXPECT_EQ(folderFiles(app.programDir()), filesBefore);
    }
}

TEST_F(ExportFixture, AfterTheSurveyDialogTheProgramIsInActivityEditModeWithItsTreeRebuilt) {
    mainForm()[QStringLiteral("cmdEditMode")].click();
    ASSERT_EQ(app.s.nav.EditMode, EditMode::Description);
    // Opening and closing the survey dialog without exporting switches to Activity Edit Mode and
    // shows no message.
    runMenu("mnuFExport", QStringLiteral("frmExportSurvey"), [](forms::Form&) {});
    EXPECT_TRUE(app.dialogs.texts().isEmpty());
    EXPECT_EQ(app.s.nav.EditMode, EditMode::Activity);
    EXPECT_EQ(mainForm().caption(), QStringLiteral("VESK Marenholt (TULVE-2017) - Activity Edit Mode"));
    // The mode button and menu item now offer the other mode.
    EXPECT_EQ(mainForm()[QStringLiteral("cmdEditMode")].caption(), QStringLiteral("Edit Description Data"));
    EXPECT_EQ(mainForm()[QStringLiteral("mnuSetEditMode")].caption(),
              QStringLiteral("Change to Description Edit Mode"));
    EXPECT_TRUE(mainForm().tree(QStringLiteral("tvwTree")).contains(SurveyNodeKey(QStringLiteral("12345"), 3, 2017)));
}

TEST_F(ExportFixture, TheDialogsListTheMonthsAndTheStructuresAndExportWaitsForAName) {
    runMenu("mnuFExport", QStringLiteral("frmExportSurvey"), [](forms::Form& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Export Survey"));
        EXPECT_EQ(f[QStringLiteral("lblSelectSurvey")].caption(), QStringLiteral("Select a Survey to Export:"));
        forms::ListView& list = f.list(QStringLiteral("lvwSurveys"));
        EXPECT_EQ(list.columns(), (QStringList{"Survey", "Last Updated", "Last QC'd", "Last Exported"}));
        ASSERT_EQ(list.count(), 3);
        EXPECT_EQ(list.item(0).text, QStringLiteral("01/2017"));
        EXPECT_EQ(list.item(2).text, QStringLiteral("03/2017"));
        EXPECT_FALSE(list.multiSelect());
        // OK with no month selected answers with a request to select one.
        f[QStringLiteral("cmdOK")].click();   // nothing selected
    });
    EXPECT_EQ(app.dialogs.texts(), QStringList{QStringLiteral("Please select a Survey.")});

    app.dialogs.clear();
    // The recorded file dialog answers the next Browse with this path; the Browse after it is
    // cancelled.
    app.dialogs.choosePath(exportFile());
    runMenu("mnuEStructS", QStringLiteral("frmExportStructure"), [&](forms::Form& f) {
        EXPECT_EQ(f.caption(), QStringLiteral("Export TULVE-2017 Structure Data"));
        forms::ListView& list = f.list(QStringLiteral("lvwStructures"));
        EXPECT_EQ(list.columns(),
                  (QStringList{"VESK Complex ID", "VESK Structure ID", "Area", "Block", "Struct Name"}));
        ASSERT_EQ(list.count(), 3);
        EXPECT_EQ(list.item(2).text, QStringLiteral("O'R01"));
        EXPECT_EQ(list.item(2).subItems, (QStringList{"03", "VR", "300", "Charlie"}));
        EXPECT_TRUE(list.multiSelect());
        forms::Control& exportButton = f[QStringLiteral("cmdExport")];
        // Export stays disabled until the box holds a file name.
        EXPECT_FALSE(exportButton.enabled());
        f[QStringLiteral("cmdBrowse")].click();   // the file dialog answers with a name
        EXPECT_EQ(f[QStringLiteral("txtExportFilename")].text(), exportFile());
        EXPECT_TRUE(exportButton.enabled());
        list.setSelectedIndexes({1});
        exportButton.click();
        // After an export the button is disabled again and the selection cleared, although the
        // name is still in the box.
        EXPECT_FALSE(exportButton.enabled());   // again, with the name still there
        EXPECT_TRUE(list.selectedIndexes().empty());
        f[QStringLiteral("cmdBrowse")].click();   // cancelled: the name browsed before comes back
        EXPECT_EQ(f[QStringLiteral("txtExportFilename")].text(), exportFile());
        EXPECT_TRUE(exportButton.enabled());
        exportButton.click();   // nothing selected
    });
    // Both Browse clicks opened a file dialog; the first asked for *.mdb with "mdb" as its default
    // suffix.
    ASSERT_EQ(app.dialogs.fileDialogs.size(), 2u);
    EXPECT_EQ(app.dialogs.fileDialogs[0].title, QStringLiteral("Choose Export Database Filename"));
    EXPECT_EQ(app.dialogs.fileDialogs[0].filters, QStringList{"*.mdb"});
    EXPECT_EQ(app.dialogs.fileDialogs[0].defaultSuffix, QStringLiteral("mdb"));
    EXPECT_EQ(app.dialogs.texts(), (QStringList{"Done.", "Please select a Structure."}));
}

// On the real widgets: each dialog starts in its file-name box, and Tab goes from the list to
// the name, Browse, the action button and Close.
TEST_F(ExportFixture, TheDialogsStartInTheFileNameBoxAndTabThroughTheirControls) {
    // Default steps: nothing is broken.
    const ExportSteps steps;
    ExportSurveyDialog survey(app.s, steps);
    survey.Form_Load();
    EXPECT_EQ(survey.form().activeName(), QStringLiteral("txtExportFilename"));
    EXPECT_EQ(test::FocusOrder(survey.form(), {"lvwSurveys", "txtExportFilename", "cmdBrowse", "cmdOK", "cmdCANCEL"}),
              (QStringList{"lvwSurveys", "txtExportFilename", "cmdBrowse", "cmdOK", "cmdCANCEL"}));
    ExportStructureDialog structures(app.s, steps, {});
    structures.Form_Load();
    EXPECT_EQ(structures.form().activeName(), QStringLiteral("txtExportFilename"));
    // Enabled first, since without a file name the button starts disabled and would not take
    // focus.
    structures.form()[QStringLiteral("cmdExport")].setEnabled(true);
    EXPECT_EQ(test::FocusOrder(structures.form(),
                               {"lvwStructures", "txtExportFilename", "cmdBrowse", "cmdExport", "cmdCANCEL"}),
              (QStringList{"lvwStructures", "txtExportFilename", "cmdBrowse", "cmdExport", "cmdCANCEL"}));
}

// The open file replaced under the program: each export refuses to copy it (a copy read
// through the program's cache would mix two inventories) and writes no file.
TEST_F(ExportFixture, AnExportOfAFileChangedUnderTheProgramIsRefusedWithoutAFile) {
    // The message expected from each export when the open file has been rewritten under the
    // program; each is followed by kCopyFailed.
    const QString changed =
        QStringLiteral(
            "3197 The database file '%1' has been replaced or changed by another program while TULVE had it open. "
            "Nothing was written to it. Open it again with \"Open a different TULVE database\".")
            .arg(app.dbFile());
    const QString other = app.path(QStringLiteral("other.mdb"));
    ASSERT_TRUE(QFile::copy(app.dbFile(), other));
    // Another inventory: the same file with one structure less.
    db::Database::open(other)->execute(QStringLiteral("DELETE FROM PD_PLATFORM_DESC WHERE PD_ID_AK = ?"), {pdB});
    QFile source(other);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray otherBytes = source.readAll();

    // Copied over in place, as another program writing the file would: same file, new content.
    QFile target(app.dbFile());
    // WriteOnly truncates the file in place and writes the other bytes: the same file gets new
    // content.
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    ASSERT_EQ(target.write(otherBytes), otherBytes.size());
    target.close();
    const QByteArray liveHash = fileHash(app.dbFile());
    exportInventory(exportFile());
    exportStructures({0, 2}, exportFile());
    exportSurvey(0, exportFile());
    const QStringList refused{changed, kCopyFailed};
    // All three exports are refused with the same two messages, in the order they ran.
    EXPECT_EQ(app.dialogs.texts(), refused + refused + refused);
    EXPECT_FALSE(QFile::exists(exportFile()));
    // The live file's hash is unchanged after all three exports: none of them wrote to it.
    EXPECT_EQ(fileHash(app.dbFile()), liveHash);
}

TEST_F(ExportFixture, AnExportOfAFileMovedAwayIsRefusedWithoutAFile) {
    // The open database is renamed away while the program holds it.
    ASSERT_TRUE(QFile::rename(app.dbFile(), app.path(QStringLiteral("moved.mdb"))));
    exportStructures({0}, exportFile());
    EXPECT_EQ(app.dialogs.texts(),
              (QStringList{QStringLiteral("3024 The database file '%1' has been deleted or moved while TULVE had it "
                                          "open. Nothing was written to it.")
                               .arg(app.dbFile()),
                           kCopyFailed}));
    EXPECT_FALSE(QFile::exists(exportFile()));
}

// "Browse..." on the real file dialog: a name that does not exist yet is taken, and an
// existing one too, without a question of the dialog's own (the export asks when it runs).
TEST(ExportBrowse, TheRealFileDialogTakesANewNameAndAsksNothingAboutAnExistingOne) {
    // A session on the real Qt dialogs, not the recorded ones.
    test::AppFixture app;
    ui::QtDialogs real;
    Session s{real, app.settings, app.shell, app.printer, app.host, app.programDir()};
    const ExportSteps steps;
    ExportInventoryDialog dialog(s, steps);
    forms::Form& f = dialog.form();
    QFile existing(app.path(QStringLiteral("earlier.mdb")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    for (const QString& name : {app.path(QStringLiteral("new export.mdb")), app.path(QStringLiteral("earlier.mdb"))}) {
        SCOPED_TRACE(name.toStdString());
        QStringList questions;
        bool typed = false;
        int waited = 0;
        // The timer acts as the user while the modal file dialog runs its own event loop: it
        // records and rejects any message box, types the name once into the file dialog's name
        // edit and presses Return.
        QTimer user;
        user.setInterval(10);
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* top = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(top)) {
                questions << box->text();
                box->reject();
            } else if (auto* files = qobject_cast<QFileDialog*>(top); files && !typed) {
                auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(edit, nullptr);
                typed = true;
                edit->setText(name);
                QTest::keyClick(edit, Qt::Key_Return);
            } else if (files && ++waited > 100) {
                files->reject();  // the name was not taken
            }
        });
        user.start();
        f[QStringLiteral("cmdBrowse")].click();
        user.stop();
        EXPECT_TRUE(typed);
        // Neither a new nor an existing name makes any dialog ask a question.
        EXPECT_EQ(questions, QStringList{});
        EXPECT_EQ(f[QStringLiteral("txtExportFilename")].text(), name);
    }
    // Browsing only takes a name; no file is created.
    EXPECT_FALSE(QFile::exists(app.path(QStringLiteral("new export.mdb"))));
}

// The export's own question comes once for an existing name that was browsed.
TEST_F(ExportFixture, ABrowsedExistingNameIsAskedAboutOnceByTheExport) {
    QFile old(exportFile());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    app.dialogs.choosePath(exportFile());
    app.dialogs.answer(ui::Answer::Yes);
    runMenu("mnuFExportInventory", QStringLiteral("frmExportInventory"), [](forms::Form& f) {
        f[QStringLiteral("cmdBrowse")].click();
        f[QStringLiteral("cmdOK")].click();
    });
    ASSERT_EQ(app.dialogs.fileDialogs.size(), 1u);
    // The browse dialog was opened without its own overwrite confirmation, so only the export's
    // question is shown.
    EXPECT_FALSE(app.dialogs.fileDialogs[0].confirmOverwrite);
    EXPECT_EQ(app.dialogs.texts(), (QStringList{QStringLiteral("FileName already exists.  Do you wish to overwrite?"),
                                                QStringLiteral("Completed exporting TULVE inventory.")}));
    // After Yes the browsed file holds the whole inventory.
    EXPECT_EQ(dumpOf(*db::Database::open(exportFile())), dumpOf(live()));
}

}  // namespace
}  // namespace tulve
