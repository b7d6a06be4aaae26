// The structure import through its File command and dialog: the switch to the operator in
// Description Edit Mode, the file name and list, the refusals of a load, an export of another
// inventory brought in whole, and the dialog's keyboard and browsing on its real widgets.
#include "core/location.h"
#include "core/startup.h"
#include "exchange/exports.h"
#include "main/import_structure_dialog.h"
#include "platform/forms/qt_binding.h"
#include "tests/support/app_fixture.h"
#include "tests/support/write_lock_probe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

namespace tulve {
namespace {

using test::AppFixture;

// Test base whose inventory is built fresh for each test; runImport records, in seenMode and
// seenNode, the edit mode and the selected tree node at the moment the dialog opens.
class ImportDialog : public ::testing::Test {
protected:
    // The inventory: operator 12345, two months, one structure with a flare; started in
    // Activity Edit Mode.
    void SetUp() override {
        app.seedOperator(QStringLiteral("12345"), 2);
        // seedStructure returns the key of the new structure, which seedEquipment needs to attach
        // the flare to it.
        const int pd = app.seedStructure(QStringLiteral("20001"), QStringLiteral("01"), 2);
        app.seedEquipment(pd, QStringLiteral("FLA"), QStringLiteral("OWN-1"), 2);
        Main(app.s);
        // Preconditions: the database is open and the program starts in Activity Edit Mode, so the
        // switch to Description Edit Mode can be seen.
        ASSERT_TRUE(app.s.dbOpen());
        ASSERT_EQ(app.s.nav.EditMode, EditMode::Activity);
    }

    // Another operator's structure export of structures 10001/01 and 10002/02 (of three),
    // written by the program's own export.
    QString exportOfAnotherInventory(int months = 2) {
        // A second, separate inventory whose operator is 99999; its export is written into this
        // test's folder.
        AppFixture other;
        other.seedOperator(QStringLiteral("99999"), months);
        for (const char* id : {"1", "2", "3"}) {
            const QString n = QString::fromLatin1(id);
            // For n = 1 this seeds structure 10001 with id 01, so the three structures are
            // 10001/01, 10002/02 and 10003/03.
            const int pd = other.seedStructure(QStringLiteral("1000") + n, QStringLiteral("0") + n, months);
            other.seedEquipment(pd, QStringLiteral("FLA"), QStringLiteral("FLA-") + n, months);
            other.seedEquipment(pd, QStringLiteral("FUG"), QStringLiteral("FUG-") + n, months);
            // Runs on every pass and updates every flare row seeded so far, so all flare rows end
            // with OP_HR 100; the import test counts that value to show activity rows came across.
            other.openDirect()->execute(QStringLiteral("UPDATE EA_FLA SET OP_HR = ?"), {100});
        }
        // Main runs only after seeding, so the other session opens an inventory that already holds
        // all three structures.
        Main(other.s);
        const QString file = app.path(QStringLiteral("two structures.mdb"));
        std::vector<ExportStructure> chosen;
        // Keeps every structure except the one with id 03.
        for (const ExportStructure& e : ExportStructureList(other.s.inv()))
            if (e.structId.toString() != QLatin1String("03"))
                chosen.push_back(e);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_EQ(ExportStructures(other.s, file, chosen), ExportResult::Completed);
        return file;
    }

    // Runs File > Import with the dialog driven by script, then closes it.
    void runImport(const std::function<void(forms::Form&)>& script) {
        // Opens the dialog from the mnuEStructB command; the mode and node are captured before the
        // script runs, so they show the state the command set up before the dialog appeared.
        app.runMenu("mnuEStructB", QStringLiteral("frmImportStructure"), [&](forms::Form& f) {
            seenMode = app.s.nav.EditMode;
            seenNode = app.windows.mainForm().tree(QStringLiteral("tvwTree")).selectedKey();
            script(f);
        });
    }

    AppFixture app;
    EditMode seenMode = EditMode::None;
    QString seenNode;
};

TEST_F(ImportDialog, BringsAnExportOfAnotherInventoryInAndRebuildsTheTrees) {
    const QString file = exportOfAnotherInventory();
    // Clears any messages left by the export so that only the import's own messages are checked.
    app.dialogs.clear();
    QStringList listed;
    bool importEnabledAtStart = true;
    runImport([&](forms::Form& f) {
        // Import must start disabled, before any list is loaded.
        importEnabledAtStart = f[QStringLiteral("cmdImport")].enabled();
        // The name is typed without its last four characters, and Load must put ".mdb" back, as
        // checked below.
        f[QStringLiteral("txtImportFilename")].setText(file.left(file.size() - 4));   // ".mdb" completed
        f[QStringLiteral("cmdLoad")].click();
        EXPECT_EQ(f[QStringLiteral("txtImportFilename")].text(), file);
        forms::ListView& list = f.list(QStringLiteral("lvwStructures"));
        for (int i = 0; i < list.count(); ++i)
            listed << list.item(i).text + QLatin1Char('/') + list.item(i).subItems.value(0);
        list.setSelectedIndexes({0, 1});
        f[QStringLiteral("cmdImport")].click();
    });
    EXPECT_FALSE(importEnabledAtStart);
    EXPECT_EQ(seenMode, EditMode::Description);
    // The node selected when the dialog opened is the one keyed by operator 12345.
    EXPECT_EQ(seenNode, QStringLiteral("K12345"));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("10001/01"), QStringLiteral("10002/02")}));
    EXPECT_EQ(app.dialogs.texts(), QStringList{QStringLiteral("Done.")});

    // Keys renumbered above the inventory's own, owner the inventory's, everything below kept.
    db::Database& db = *app.s.inv().Db;
    // Each row is key, owner and structure number joined together: 1|12345|20001 is the
    // inventory's own structure, and the imported ones get keys 2 and 3 with owner 12345 instead
    // of 99999.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(PD_ID_AK || VESK_CO_NUM || CMPLX_ID_NUM, ',') "
                                       "FROM PD_PLATFORM_DESC")).toString(),
              QStringLiteral("11234520001,21234510001,31234510002"));
    // 2 imported structures × 2 pieces of equipment (FLA and FUG) = 4.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM ED_EQUIP_DESC WHERE PD_ID_AK IN (2, 3)")).toInt(), 4);
    // 2 imported structures × 2 months of flare activity = 4 rows that kept OP_HR 100.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM EA_FLA WHERE OP_HR = 100")).toInt(), 4);
    // The database must stay consistent and break no foreign key after the insert.
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_TRUE(db.query(QStringLiteral("PRAGMA foreign_key_check")).empty());

    // After Close: Description Edit Mode with the new structures and their equipment in the tree.
    EXPECT_EQ(app.s.nav.EditMode, EditMode::Description);
    forms::TreeView& tree = app.windows.mainForm().tree(QStringLiteral("tvwTree"));
    const QString structure =
        DescStructureNodeKey(QStringLiteral("12345"), QStringLiteral("10002"), QStringLiteral("02"));
    ASSERT_TRUE(tree.contains(structure));
    EXPECT_EQ(tree.node(structure)->children.size(), 2u);

    // The same structures again are refused.
    app.dialogs.clear();
    // A second import of 10002/02 (row 1) must be refused with one message naming the existing
    // VESK Structure ID.
    runImport([&](forms::Form& f) {
        f[QStringLiteral("txtImportFilename")].setText(file);
        f[QStringLiteral("cmdLoad")].click();
        f.list(QStringLiteral("lvwStructures")).setSelectedIndexes({1});
        f[QStringLiteral("cmdImport")].click();
    });
    EXPECT_EQ(app.dialogs.texts(),
              QStringList{QStringLiteral("VESK Structure ID already exists in database - import cancelled.")});
}

// The import dialog on the real widgets, its window active once `active` says so.
struct DialogOnScreen {
    // Shows the dialog's form on real Qt widgets and waits for its window to become active; tests
    // check active first because the key clicks need a focused window.
    explicit DialogOnScreen(Session& s) : dialog(s) {
        host.show(form());
        QWidget* window = host.widgetFor(form());
        window->activateWindow();
        active = QTest::qWaitForWindowActive(window);
    }
    // The dialog's own form, which the host shows and which tests drive through its controls.
    forms::Form& form() { return dialog.form(); }
    template <typename W>
    W* widget(const char* name) {
        // Maps a form control to its widget; qobject_cast yields null when the widget is not of
        // type W, which the tests check before use.
        return qobject_cast<W*>(host.widgetFor(form()[QString::fromLatin1(name)]));
    }

    // Declared before the dialog, so it is built first and destroyed last.
    forms::QtHost host;
    ImportStructureDialog dialog;
    bool active = false;
};

// The dialog on screen, used with the keyboard and the mouse: Enter in the file-name box lists
// the file named and presses no button; another name or a cancelled browse empties the list
// and disables Import until a file is loaded again.
TEST_F(ImportDialog, OnScreenEnterListsTheFileAndACancelledBrowseLeavesNothingToImport) {
    // The export file is written before the dialog exists, so it can be typed into the box.
    const QString file = exportOfAnotherInventory();
    app.dialogs.clear();
    DialogOnScreen on(app.s);
    ASSERT_TRUE(on.active);
    forms::QtHost& host = on.host;
    forms::Form& f = on.form();
    auto* box = on.widget<QLineEdit>("txtImportFilename");
    auto* browse = on.widget<QPushButton>("cmdBrowse");
    auto* import = on.widget<QPushButton>("cmdImport");
    ASSERT_TRUE(box && browse && import);
    forms::ListView& list = f.list(QStringLiteral("lvwStructures"));
    // Structure count taken before any import, to show later that a disabled Import changed
    // nothing and an enabled one added exactly one.
    const qint64 structuresBefore =
        app.s.inv().Db->scalar(QStringLiteral("SELECT count(*) FROM PD_PLATFORM_DESC")).toLongLong();

    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, file);
    // Return in the box must load the list without opening a file dialog or raising a message,
    // then move focus to the list.
    QTest::keyClick(box, Qt::Key_Return);
    host.processEvents();
    EXPECT_TRUE(app.dialogs.fileDialogs.empty());
    EXPECT_TRUE(app.dialogs.texts().isEmpty()) << app.dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(list.count(), 2);
    EXPECT_TRUE(import->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), host.widgetFor(list));

    // Another name: nothing listed until it is loaded.
    QTest::mouseClick(box, Qt::LeftButton);
    // End then Backspace drops the last character, so the name no longer matches the loaded file
    // and the list is cleared.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    host.processEvents();
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(import->isEnabled());
    // Typing the letter back restores the file's name; Key_Enter, the keypad key, must load it
    // just as Return did.
    QTest::keyClick(box, Qt::Key_B);
    QTest::keyClick(box, Qt::Key_Enter);
    host.processEvents();
    EXPECT_EQ(list.count(), 2);

    // A browse cancelled: the dialog has the import's own title; the list goes, and Import
    // stays disabled and imports nothing.
    list.setSelectedIndexes({0});
    // The recorded file dialog gives back no name here, so the box, the list and Import are all
    // reset.
    QTest::mouseClick(browse, Qt::LeftButton);
    host.processEvents();
    ASSERT_EQ(app.dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(app.dialogs.fileDialogs[0].title, QStringLiteral("Import TULVE-2017 Structure Data"));
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(import->isEnabled());
    // Clicking the disabled Import must raise no message and add no structure.
    QTest::mouseClick(import, Qt::LeftButton);
    host.processEvents();
    EXPECT_TRUE(app.dialogs.texts().isEmpty()) << app.dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(app.s.inv().Db->scalar(QStringLiteral("SELECT count(*) FROM PD_PLATFORM_DESC")).toLongLong(),
              structuresBefore);

    // Enter in the empty box says so once; the dialog goes on working.
    QTest::mouseClick(box, Qt::LeftButton);
    // Return in the empty box gives one "Please select filename" message and opens no second file
    // dialog.
    QTest::keyClick(box, Qt::Key_Return);
    host.processEvents();
    EXPECT_EQ(app.dialogs.texts(), QStringList{QStringLiteral("Please select filename")});
    EXPECT_EQ(app.dialogs.fileDialogs.size(), 1u);
    app.dialogs.clear();
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, file);
    QTest::keyClick(box, Qt::Key_Return);
    host.processEvents();
    // Row 1 is 10002/02; importing it adds exactly one structure.
    list.setSelectedIndexes({1});
    QTest::mouseClick(import, Qt::LeftButton);
    host.processEvents();
    EXPECT_EQ(app.dialogs.texts(), QStringList{QStringLiteral("Done.")});
    EXPECT_EQ(app.s.inv().Db->scalar(QStringLiteral("SELECT count(*) FROM PD_PLATFORM_DESC")).toLongLong(),
              structuresBefore + 1);
}

// The inventory open here named as the import file, under any name it has: refused as a file in
// use, and the program keeps its hold on it. A look at the file through a descriptor of its
// own would have let go of every lock the program holds on it.
struct OwnFileCase {
    // Used as the test-name suffix.
    const char* name;
    std::function<QString(AppFixture&)> typed;  // makes the name and gives it
};

// Reuses the ImportDialog setup, run once per way of naming the open inventory file.
class ImportOfTheOpenInventory : public ImportDialog, public ::testing::WithParamInterface<OwnFileCase> {};

TEST_P(ImportOfTheOpenInventory, IsRefusedAndTheProgramKeepsItsHold) {
    // Precondition: before the dialog opens, another process finds the inventory file held.
    ASSERT_EQ(test::AnotherProgramFinds(app.dbFile()), QStringLiteral("held"));
    // The name is built after SetUp, once the inventory file exists to link to.
    const QString typed = GetParam().typed(app);
    app.dialogs.clear();
    {
        DialogOnScreen on(app.s);
        ASSERT_TRUE(on.active);
        forms::QtHost& host = on.host;
        forms::Form& f = on.form();
        auto* box = on.widget<QLineEdit>("txtImportFilename");
        auto* close = on.widget<QPushButton>("cmdCANCEL");
        ASSERT_TRUE(box && close);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, typed);
        // Leaving the box with Tab is enough to try the load.
        QTest::keyClick(box, Qt::Key_Tab);
        host.processEvents();
        // Two messages in order: the file-in-use error carrying the typed name, then the failure
        // to open.
        EXPECT_EQ(app.dialogs.texts(),
                  (QStringList{QStringLiteral("3356 Could not use '%1'; file already in use.").arg(typed),
                               QStringLiteral("Failed to open Import database")}));
        EXPECT_EQ(f.list(QStringLiteral("lvwStructures")).count(), 0);
        EXPECT_FALSE(f[QStringLiteral("cmdImport")].enabled());
        QTest::mouseClick(close, Qt::LeftButton);
        host.processEvents();
        // Close unloads the form.
        EXPECT_FALSE(f.loaded());
    }
    EXPECT_EQ(test::AnotherProgramFinds(app.dbFile()), QStringLiteral("held"));

    // The program's next save reaches the file.
    app.dialogs.clear();
    // A write after the refused load must succeed without any message.
    app.saveOperatorContact(QStringLiteral("Jo Saved"));
    EXPECT_TRUE(app.dialogs.texts().isEmpty()) << app.dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(test::AnotherProgramFinds(app.dbFile()), QStringLiteral("held"));
    // Shutting down releases the file, so the direct open below can read what was saved.
    ShutDown(app.s);
    EXPECT_EQ(app.openDirect()->scalar(QStringLiteral("SELECT Contact FROM CO_COMPANY")).toString(),
              QStringLiteral("Jo Saved"));
}

INSTANTIATE_TEST_SUITE_P(Names, ImportOfTheOpenInventory,
                         ::testing::Values(OwnFileCase{"ItsOwnName", [](AppFixture& a) { return a.dbFile(); }},
                                           OwnFileCase{"AnotherSpelling",
                                                       [](AppFixture& a) {
                                                           // The path goes into sub and back out, so sub must
                                                           // exist for it to resolve.
                                                           QDir().mkpath(a.path(QStringLiteral("sub")));
                                                           return a.path(QStringLiteral("sub/../tulve.mdb"));
                                                       }},
                                           OwnFileCase{"AHardLink",
                                                       [](AppFixture& a) {
                                                           const QString link = a.path(QStringLiteral("hard link.mdb"));
                                                           // POSIX link returns 0 when the hard link is made.
                                                           EXPECT_EQ(::link(QFile::encodeName(a.dbFile()).constData(),
                                                                            QFile::encodeName(link).constData()),
                                                                     0);
                                                           return link;
                                                       }},
                                           OwnFileCase{"ASymbolicLink",
                                                       [](AppFixture& a) {
                                                           const QString link =
                                                               a.path(QStringLiteral("symbolic link.mdb"));
                                                           // QFile::link makes a symbolic link and returns true
                                                           // on success.
                                                           EXPECT_TRUE(QFile::link(a.dbFile(), link));
                                                           return link;
                                                       }}),
                         [](const ::testing::TestParamInfo<OwnFileCase>& info) {
                             // Each parameter's name becomes the test's name suffix.
                             return std::string(info.param.name);
                         });

// A file with more months than the inventory: the dialog shows the import's notice, then what
// adding the months has to say, then "Done." only when the structure came in.
struct MonthsCase {
    const char* name;
    // When true, a write hook makes adding a month fail.
    bool monthCannotBeAdded;
    // Message texts expected in the order they are shown.
    QStringList messages;
    // The month count expected both in memory and in SYS_CONFIG.
    int monthsAfter;
    // Structure count after the import: 2 when 10001/01 came in, 1 when it did not.
    int structuresAfter;
};

class ImportMonths : public ImportDialog, public ::testing::WithParamInterface<MonthsCase> {};

// gtest uses this to print a failing case by its name instead of its raw bytes.
void PrintTo(const MonthsCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_P(ImportMonths, ShowsTheNoticeAndWhatFollowsInOrder) {
    const MonthsCase& c = GetParam();
    // The export has 3 months against the inventory's 2, so the import must add a month.
    const QString file = exportOfAnotherInventory(3);
    app.dialogs.clear();
    if (c.monthCannotBeAdded)
        app.s.inv().Db->setWriteHook([](const QString& sql) {
            if (sql.startsWith(QLatin1String("INSERT INTO PA_PLATFORM_ACTV (SA_ID_AK")))
                throw db::DbError(3035, QStringLiteral("database or disk is full"));
        });
    runImport([&](forms::Form& f) {
        f[QStringLiteral("txtImportFilename")].setText(file);
        f[QStringLiteral("cmdLoad")].click();
        f.list(QStringLiteral("lvwStructures")).setSelectedIndexes({0});
        f[QStringLiteral("cmdImport")].click();
    });
    // The hook is removed before the checks below query the database.
    app.s.inv().Db->setWriteHook({});
    EXPECT_EQ(app.dialogs.texts(), c.messages);
    // Every message, including the error, has this title, only an OK button and no icon.
    for (const ui::Message& m : app.dialogs.shown) {
        EXPECT_EQ(m.title, QStringLiteral("TULVE 2017"));
        EXPECT_EQ(m.buttons, ui::Buttons::Ok);
        EXPECT_EQ(m.icon, ui::Icon::None);
    }
    db::Database& db = *app.s.inv().Db;
    // The in-memory month count and the one stored in SYS_CONFIG must agree.
    EXPECT_EQ(app.s.inv().MaxMonth, c.monthsAfter);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SYS_MAX_MO FROM SYS_CONFIG")).toInt(), c.monthsAfter);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM PD_PLATFORM_DESC")).toInt(), c.structuresAfter);
    // 10001/01 appears in the tree exactly when it was imported.
    EXPECT_EQ(
        app.windows.mainForm()
            .tree(QStringLiteral("tvwTree"))
            .contains(DescStructureNodeKey(QStringLiteral("12345"), QStringLiteral("10001"), QStringLiteral("01"))),
        c.structuresAfter == 2);
}

// The notice shown before the months are added.
const QString kThreeMonths = QStringLiteral("3 months in import file. Adding months to inventory");

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportMonths,
    ::testing::Values(
        MonthsCase{"Added", false, {kThreeMonths, QStringLiteral("Done.")}, 3, 2},
        MonthsCase{"AMonthCannotBeAdded", true, {kThreeMonths, QStringLiteral("3035 database or disk is full")}, 2, 1}),
    [](const ::testing::TestParamInfo<MonthsCase>& info) { return std::string(info.param.name); });

// What a load of the list says for a name or a file it cannot use.
struct LoadCase {
    const char* name;
    std::function<QString(AppFixture&)> typed;   // the text typed into the file-name box
    QStringList messages;   // "%1" stands for the typed text
    QString boxAfter;   // "*" for: as typed, with ".mdb" completed
    bool listed;
};

// Reuses the ImportDialog setup, run once per name or file the load cannot use.
class ImportLoad : public ImportDialog, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(ImportLoad, SaysWhatItMustAndListsNothingElse) {
    const LoadCase& c = GetParam();
    // Built after SetUp, so any files the case writes land in the fixture's folder.
    const QString typed = c.typed(app);
    app.dialogs.clear();
    QString boxAfter;
    // Stays -1 if the script never ran; only rows > 0 counts as listed.
    int rows = -1;
    runImport([&](forms::Form& f) {
        f[QStringLiteral("txtImportFilename")].setText(typed);
        f[QStringLiteral("cmdLoad")].click();
        boxAfter = f[QStringLiteral("txtImportFilename")].text();
        rows = f.list(QStringLiteral("lvwStructures")).count();
    });
    QStringList expected;
    // Puts the typed text in place of "%1" in each expected message that contains it.
    for (const QString& m : c.messages)
        expected << (m.contains(QLatin1String("%1")) ? m.arg(typed) : m);
    EXPECT_EQ(app.dialogs.texts(), expected);
    // "*" expects the box to hold the typed text; each such case here already ends in ".mdb".
    EXPECT_EQ(boxAfter, c.boxAfter == QLatin1String("*") ? typed : c.boxAfter);
    EXPECT_EQ(rows > 0, c.listed);
}

// Writes content to a file in the fixture's folder and returns its path; the QFile closes the file
// when it is destroyed on return.
QString writtenFile(AppFixture& app, const char* name, const QByteArray& content) {
    const QString path = app.path(QString::fromLatin1(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportLoad,
                         ::testing::Values(LoadCase{"Blank",
                                                    [](AppFixture&) { return QStringLiteral("   "); },
                                                    {QStringLiteral("Please select filename")},
                                                    QStringLiteral("   "),
                                                    false},
                                           LoadCase{"AFolder",
                                                    [](AppFixture& a) { return a.path(QStringLiteral("sub/")); },
                                                    {QStringLiteral("Please specify a valid filename")},
                                                    QString(),
                                                    false},
                                           LoadCase{"NoSuchFile",
                                                    [](AppFixture& a) { return a.path(QStringLiteral("none.mdb")); },
                                                    {},
                                                    QStringLiteral("*"),
                                                    false},
                                           LoadCase{"NotADatabase",
                                                    [](AppFixture& a) {
                                                        // 2048 bytes of 'x' are not a database, which gives
                                                        // the 3343 format error and then the open failure.
                                                        return writtenFile(a, "text.mdb", QByteArray(2048, 'x'));
                                                    },
                                                    {QStringLiteral("3343 Unrecognized database format '%1'."),
                                                     QStringLiteral("Failed to open Import database")},
                                                    QStringLiteral("*"),
                                                    false},
                                           LoadCase{"ADatabaseWithoutStructures",
                                                    [](AppFixture& a) {
                                                        const QString path = a.path(QStringLiteral("other.mdb"));
                                                        // Copies the open inventory into a new file, giving
                                                        // a real database with the same tables.
                                                        a.openDirect()->vacuumInto(path);
                                                        auto other = db::Database::open(path);
                                                        // With foreign keys off, the table that other tables
                                                        // reference can be dropped.
                                                        other->execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
                                                        // Without PD_PLATFORM_DESC the file opens but is
                                                        // rejected with "Invalid Import file!".
                                                        other->execute(QStringLiteral("DROP TABLE PD_PLATFORM_DESC"));
                                                        return path;
                                                    },
                                                    {QStringLiteral("Invalid Import file!")},
                                                    QStringLiteral("*"),
                                                    false}),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tulve
