/*
 * Checks start-up, opening and closing of the database through Main and the helpers around it.
 * Each test prepares the database file or the stored setting in an AppFixture, queues dialog
 * answers, form scripts or message callbacks, and runs Main. It then inspects the recorded
 * messages, the main form's captions and menu states, the session, and the file itself through a
 * separate direct connection. A file's SHA-256 is taken before and after a refused open to show
 * the open wrote nothing. A missing "-journal" file shows that no write transaction was left
 * behind. Because an open database keeps other connections out, tests release the direct
 * connection or shut the session down before the file is opened again.
 */
#include "core/data_store.h"
#include "core/startup.h"
#include "tests/support/app_fixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::AppFixture;

// The fixed ending of every Retry/Cancel message after a failed open. Tests match it with
// endsWith, so the error text before it can differ from case to case.
const QString kRetryTail = QStringLiteral(
    "Can't open TULVE database.  The database may be in use or may have been moved.  If the database had been "
    "in use, please press Retry. If the database has been moved, please press Cancel.");

// SHA-256 of the whole file, compared before and after to show that a run left the file's bytes as
// they were.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

struct PathCase {
    const char* stored;
    const char* programDir;
    const char* expected;
};

// An empty setting puts the default file name in the program folder, adding a separator only when
// the folder lacks one. A setting ending in ".mdb", in any case, is used as it is. Any other
// setting gets the file name appended directly, so "/data/folder" becomes "/data/foldertulve.mdb"
// and "/data/copy.bak" is treated the same way.
TEST(DatabasePath, FromSettingAndProgramFolder) {
    const PathCase cases[] = {
        {"", "/opt/tulve", "/opt/tulve/tulve.mdb"},
        {"", "/opt/tulve/", "/opt/tulve/tulve.mdb"},
        {"/data/INVENTORY.MDB", "/opt/tulve", "/data/INVENTORY.MDB"},
        {"/data/inv.mdb", "/opt/tulve", "/data/inv.mdb"},
        {"/data/folder", "/opt/tulve", "/data/foldertulve.mdb"},
        {"/data/folder/", "/opt/tulve", "/data/folder/tulve.mdb"},
        {"/data/copy.bak", "/opt/tulve", "/data/copy.baktulve.mdb"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(DatabasePathFromSetting(QString::fromUtf8(c.stored), QString::fromUtf8(c.programDir)),
                  QString::fromUtf8(c.expected))
            << c.stored << " in " << c.programDir;
}

// A database with no operator brings up the registration form, filled by the script, and no
// message. With no structures yet, the program starts in description mode, selects the operator's
// tree node and shows the operator in the status bar.
TEST(StartUp, FirstStartRegistersTheOperatorAndStartsInDescriptionMode) {
    AppFixture app;
    app.registerWith(AppFixture::fillValidRegistration);

    Main(app.s);

    EXPECT_TRUE(app.dialogs.shown.empty()) << app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(app.host.shownModal, QStringList{QStringLiteral("frmNewUser")});
    ASSERT_TRUE(app.windows.mainLoaded());
    EXPECT_EQ(app.s.nav.EditMode, EditMode::Description);
    forms::Form& f = app.windows.mainForm();
    EXPECT_EQ(f.caption(), QStringLiteral("VESK Marenholt (TULVE-2017) - Description Edit Mode"));
    EXPECT_EQ(f[QStringLiteral("cmdEditMode")].caption(), QStringLiteral("Edit Activity Data"));
    EXPECT_EQ(f[QStringLiteral("mnuSetEditMode")].caption(), QStringLiteral("Change to Activity Edit Mode"));
    EXPECT_FALSE(f[QStringLiteral("mnuENewSurvey")].visible());
    EXPECT_TRUE(f[QStringLiteral("mnuENewStructure")].visible());
    EXPECT_FALSE(f[QStringLiteral("mnuFExport")].visible());
    EXPECT_FALSE(f[QStringLiteral("mnuFExportInventory")].visible());
    EXPECT_FALSE(f[QStringLiteral("frmInvQCPrint")].visible());
    EXPECT_TRUE(f[QStringLiteral("mnuEDelete")].visible());
    EXPECT_TRUE(f[QStringLiteral("cmdUSER_AddStructure")].visible());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.activeName(), QStringLiteral("tvwTree"));
    EXPECT_EQ(f.tree(QStringLiteral("tvwTree")).selectedKey(), QStringLiteral("K12345"));
    EXPECT_EQ(f.statusBar(QStringLiteral("sbrStatusBar")).panelText(QStringLiteral("SB1")),
              QStringLiteral("Operator: 12345"));

    // The direct connection shows the registration was written: one company row, and SYS_CONFIG
    // with year 2017, one month and check level 0, the same values the session's inventory holds.
    auto db = app.openDirect();
    auto company = db->query(QStringLiteral("SELECT VESK_CO_NUM, ProgramVersion FROM CO_COMPANY"));
    ASSERT_EQ(company.size(), 1u);
    EXPECT_EQ(company[0][0].toString(), QStringLiteral("12345"));
    EXPECT_EQ(company[0][1], QVariant(QString()));   // written, as the empty version text
    EXPECT_FALSE(company[0][1].isNull());
    auto config = db->query(QStringLiteral("SELECT sys_yr, SYS_MAX_MO, ERR_CHK_LVL FROM SYS_CONFIG"));
    ASSERT_EQ(config.size(), 1u);
    EXPECT_EQ(config[0][0].toInt(), 2017);
    EXPECT_EQ(config[0][1].toInt(), 1);
    EXPECT_EQ(config[0][2].toInt(), 0);
    EXPECT_EQ(app.s.inv().InvYear, 2017);
    EXPECT_EQ(app.s.inv().MaxMonth, 1);
}

// The script cancels registration. The program shows one OK message, loads no main window, marks
// the session ended and releases the inventory. Nothing is written to CO_COMPANY.
TEST(StartUp, RefusedRegistrationEndsTheProgramWithNoWindowLeft) {
    AppFixture app;
    app.host.scripts[QStringLiteral("frmNewUser")] = [](forms::Form& f) { f[QStringLiteral("cmdCANCEL")].click(); };

    Main(app.s);

    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    EXPECT_EQ(app.dialogs.shown[0].text,
              QStringLiteral("Sorry, cannot proceed without User Information - TULVE is shutting down now..."));
    EXPECT_EQ(app.dialogs.shown[0].title, QStringLiteral("TULVE-2017"));
    EXPECT_EQ(app.dialogs.shown[0].buttons, ui::Buttons::Ok);
    EXPECT_FALSE(app.windows.mainLoaded());
    EXPECT_TRUE(app.s.ended);
    EXPECT_FALSE(app.s.inventory);

    auto db = app.openDirect();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CO_COMPANY")).toInt(), 0);
    auto config = db->query(QStringLiteral("SELECT sys_yr, SYS_MAX_MO, ERR_CHK_LVL FROM SYS_CONFIG"));
    ASSERT_EQ(config.size(), 1u);   // the blank row of that start stays
    EXPECT_EQ(config[0][0].toInt(), 0);
    EXPECT_EQ(config[0][1].toInt(), 0);
    db.reset();

    // A later start finds the defaults and asks for the registration again.
    AppFixture again;
    // The refused start's file replaces the new fixture's database, so the blank SYS_CONFIG row is
    // what the later start sees.
    QFile::remove(again.dbFile());
    QFile::copy(app.dbFile(), again.dbFile());
    again.registerWith(AppFixture::fillValidRegistration);
    Main(again.s);
    EXPECT_TRUE(again.windows.mainLoaded());
    EXPECT_EQ(again.host.shownModal, QStringList{QStringLiteral("frmNewUser")});
}

// With a structure present, the program starts in activity mode without asking to register. The
// menus flip to the activity set, and the per-type recordsets are opened at start.
TEST(StartUp, AStartWithStructuresBeginsInActivityMode) {
    AppFixture app;
    app.seedOperator();
    app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"));

    Main(app.s);

    EXPECT_TRUE(app.host.shownModal.isEmpty());
    EXPECT_EQ(app.s.nav.EditMode, EditMode::Activity);
    forms::Form& f = app.windows.mainForm();
    EXPECT_EQ(f.caption(), QStringLiteral("VESK Marenholt (TULVE-2017) - Activity Edit Mode"));
    EXPECT_EQ(f[QStringLiteral("cmdEditMode")].caption(), QStringLiteral("Edit Description Data"));
    EXPECT_EQ(f[QStringLiteral("mnuSetEditMode")].caption(), QStringLiteral("Change to Description Edit Mode"));
    EXPECT_TRUE(f[QStringLiteral("mnuENewSurvey")].visible());
    EXPECT_FALSE(f[QStringLiteral("mnuENewStructure")].visible());
    EXPECT_FALSE(f[QStringLiteral("mnuENewEquipment")].visible());
    EXPECT_FALSE(f[QStringLiteral("mnuEDelete")].visible());
    EXPECT_FALSE(f[QStringLiteral("mnuEditBar")].visible());
    EXPECT_FALSE(f[QStringLiteral("cmdUSER_AddStructure")].visible());
    EXPECT_TRUE(f[QStringLiteral("mnuFExport")].visible());
    EXPECT_TRUE(f[QStringLiteral("mnuFExportInventory")].visible());
    EXPECT_TRUE(f[QStringLiteral("frmInvQCPrint")].visible());
    EXPECT_TRUE(f[QStringLiteral("cmdEdit")].visible());
    EXPECT_FALSE(f[QStringLiteral("cmdSaveExit")].visible());
    ASSERT_TRUE(app.s.inv().rs.rsPD);
    EXPECT_EQ(app.s.inv().rs.rsEDByType.size(), 16u);
    EXPECT_EQ(app.s.inv().rs.rsEAByType.size(), 15u);
}

TEST(StartUp, StoredSettingNamesTheDatabase) {
    AppFixture app;
    app.seedOperator();
    // The default file is removed after the copy, so only the stored setting can lead Main to a
    // database, and the default file must not be recreated.
    QFile::copy(app.dbFile(), app.path(QStringLiteral("OTHER.MDB")));
    QFile::remove(app.dbFile());
    app.settings.setDbLocation(app.path(QStringLiteral("OTHER.MDB")));

    Main(app.s);

    EXPECT_EQ(app.s.inv().DbPath, app.path(QStringLiteral("OTHER.MDB")));
    EXPECT_TRUE(app.dialogs.shown.empty());
    EXPECT_TRUE(app.s.dbOpen());
    EXPECT_FALSE(QFile::exists(app.dbFile()));
}

// The setting has no trailing separator, so the derived path is "gonetulve.mdb". After Cancel, the
// main window stays up with no database, edit mode None and an empty tree. Only the menu items
// that need no database remain enabled.
TEST(StartUp, MissingFileAsksToRetryAndCancelLeavesTheWindowWithoutDatabase) {
    AppFixture app;
    app.settings.setDbLocation(app.path(QStringLiteral("gone")));   // a folder without separator
    const QString expected = app.path(QStringLiteral("gonetulve.mdb"));
    app.dialogs.answer(ui::Answer::Cancel);

    Main(app.s);

    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    const ui::Message& retry = app.dialogs.shown[0];
    EXPECT_TRUE(retry.text.startsWith(QStringLiteral("Error # 3024 was generated by "))) << retry.text.toStdString();
    EXPECT_TRUE(retry.text.contains(QStringLiteral("\n\nCould not find file '") + expected + QStringLiteral("'.\n\n")));
    EXPECT_TRUE(retry.text.endsWith(kRetryTail));
    EXPECT_EQ(retry.title, QStringLiteral("TULVE-2017"));
    EXPECT_EQ(retry.buttons, ui::Buttons::RetryCancel);
    EXPECT_EQ(retry.icon, ui::Icon::None);

    EXPECT_FALSE(QFile::exists(expected));   // opening never creates a file
    ASSERT_TRUE(app.windows.mainLoaded());
    EXPECT_EQ(app.s.nav.EditMode, EditMode::None);
    EXPECT_FALSE(app.s.dbOpen());
    forms::Form& f = app.windows.mainForm();
    EXPECT_EQ(f.tree(QStringLiteral("tvwTree")).count(), 0);
    EXPECT_FALSE(f[QStringLiteral("mnuFQC")].enabled());
    EXPECT_FALSE(f[QStringLiteral("cmdEdit")].enabled());
    EXPECT_FALSE(f[QStringLiteral("mnuSetEditMode")].enabled());
    EXPECT_TRUE(f[QStringLiteral("mnuFileSelectDatabase")].enabled());
    EXPECT_TRUE(f[QStringLiteral("mnuFileCreateNewDB")].enabled());
    EXPECT_TRUE(f[QStringLiteral("mnuFExit")].enabled());
    EXPECT_TRUE(f[QStringLiteral("mnuHAbout")].enabled());
}

// The file is moved aside and renamed back from inside the Retry/Cancel message's callback, so the
// queued Retry finds it in place. The one message is all that is shown.
TEST(StartUp, RetryAfterTheFileIsBackOpensIt) {
    AppFixture app;
    app.seedOperator();
    const QString aside = app.path(QStringLiteral("aside.mdb"));
    QFile::rename(app.dbFile(), aside);
    app.dialogs.onMessage = [&](const ui::Message& m) {
        if (m.buttons == ui::Buttons::RetryCancel)
            QFile::rename(aside, app.dbFile());
    };
    app.dialogs.answer(ui::Answer::Retry);

    Main(app.s);

    EXPECT_EQ(app.dialogs.shown.size(), 1u);
    EXPECT_TRUE(app.s.dbOpen());
    EXPECT_EQ(app.s.nav.EditMode, EditMode::Description);
    EXPECT_EQ(app.windows.mainForm().caption(), QStringLiteral("VESK Marenholt (TULVE-2017) - Description Edit Mode"));
}

// Files that are not TULVE databases: refused at start-up before anything is written into them.
struct ForeignFileCase {
    const char* name;
    // Writes the foreign content at the fixture's database path.
    std::function<void(const QString& path)> make;
    const char* error;   // the start of the Retry/Cancel message
};

// Removes the file first so it holds exactly these bytes.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile::remove(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Creates the file empty, opens it as a SQLite database and runs each statement. The result holds
// only the given tables.
void makeSqlite(const QString& path, const QStringList& statements) {
    QFile::remove(path);
    QFile(path).open(QIODevice::WriteOnly);
    auto db = db::Database::open(path);
    for (const QString& sql : statements)
        db->execute(sql);
}

class ForeignFileTest : public ::testing::TestWithParam<ForeignFileCase> {};

// One Retry/Cancel message must start with the case's error, and the file must keep its size and
// hash. Leaving no journal shows no write was begun or left in progress.
TEST_P(ForeignFileTest, IsRefusedAndLeftUnchanged) {
    AppFixture app;
    GetParam().make(app.dbFile());
    const QByteArray before = fileHash(app.dbFile());
    const qint64 size = QFileInfo(app.dbFile()).size();
    app.dialogs.answer(ui::Answer::Cancel);

    Main(app.s);

    ASSERT_EQ(app.dialogs.shown.size(), 1u) << app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    const ui::Message& m = app.dialogs.shown[0];
    EXPECT_TRUE(m.text.startsWith(QString::fromLatin1(GetParam().error))) << m.text.toStdString();
    EXPECT_TRUE(m.text.endsWith(kRetryTail));
    EXPECT_EQ(m.buttons, ui::Buttons::RetryCancel);
    EXPECT_FALSE(app.s.dbOpen());
    EXPECT_EQ(QFileInfo(app.dbFile()).size(), size);
    EXPECT_EQ(fileHash(app.dbFile()), before);
    EXPECT_FALSE(QFile::exists(app.dbFile() + QStringLiteral("-journal")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignFileTest,
    ::testing::Values(
        ForeignFileCase{"TextFile", [](const QString& p) { writeBytes(p, "This is a letter, not an inventory.\n"); },
                        "Error # 3343 was generated by "},
        ForeignFileCase{"EmptyFile", [](const QString& p) { writeBytes(p, {}); }, "Error # 3343 was generated by "},
        // Another program's database with a table named QC: the old upgrade emptied it.
        ForeignFileCase{"AnotherProgramsDatabase",
                        [](const QString& p) {
                            makeSqlite(p,
                                       {QStringLiteral("CREATE TABLE QC (StructID TEXT, EquipID TEXT, \"Desc\" TEXT)"),
                                        QStringLiteral("INSERT INTO QC VALUES ('A', 'B', 'kept')")});
                        },
                        "Error # 3078 was generated by TULVE\n\nCould not find the table 'SYS_CONFIG'."},
        ForeignFileCase{"InventoryWithoutATable",
                        [](const QString& p) {
                            // Starts from the fixture's own inventory and drops two tables. The
                            // expected message names EA_LOA, so a missing QC_XREF alone does not
                            // refuse the file (the upgrade test shows it is recreated).
                            auto db = db::Database::open(p);
                            db->execute(QStringLiteral("DROP TABLE QC_XREF"));
                            db->execute(QStringLiteral("DROP TABLE EA_LOA"));
                        },
                        "Error # 3078 was generated by TULVE\n\nCould not find the table 'EA_LOA'."}),
    [](const ::testing::TestParamInfo<ForeignFileCase>& info) { return std::string(info.param.name); });

// A setting that names the compaction's work file or the template (by any name): refused as
// the open sequence refuses a file that is no TULVE database, before anything reads or writes
// it; the setting stays as it was.
TEST(StartUp, ASettingNamingTheWorkFileOrTheTemplateIsRefused) {
    // make prepares a file and returns the path the setting will name. refusal holds %1 for that
    // path.
    struct Case {
        const char* name;
        std::function<QString(AppFixture& app)> make;  // the file the setting names
        const char* refusal;
    };
    const Case cases[] = {
        {"the work file, a whole inventory",
         [](AppFixture& app) {
             const QString work = app.path(QStringLiteral("ZTEMPZ.MDB"));
             QFile::copy(app.dbFile(), work);
             return work;
         },
         "\"%1\" is the work file through which TULVE compacts its exports (ZTEMPZ.MDB in the program folder), and "
         "the next survey or structure export deletes it. TULVE cannot use it as its database. To keep what it holds, "
         "copy it under another name and open the copy."},
        {"a symbolic link to the template",
         [](AppFixture& app) {
             // A symbolic link under another name points at the template, so the refusal must
             // follow the link rather than compare file names.
             const QString link = app.path(QStringLiteral("BLANK.MDB"));
             QFile::link(app.path(QStringLiteral("wq.dbt")), link);
             return link;
         },
         "\"%1\" is the blank template from which TULVE makes every new database (wq.dbt in the program folder). "
         "TULVE cannot use it as its database."},
    };
    // Each case gets a fresh fixture, so files and settings from one case cannot reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture app;
        app.seedOperator();
        const QString named = c.make(app);
        app.settings.setDbLocation(named);
        const QByteArray before = fileHash(named);
        app.dialogs.answer(ui::Answer::Cancel);

        Main(app.s);

        ASSERT_EQ(app.dialogs.shown.size(), 1u) << app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        const ui::Message& m = app.dialogs.shown[0];
        // Exact text: the error line, the refusal naming the path, then the shared tail.
        EXPECT_EQ(m.text, QStringLiteral("Error # 75 was generated by TULVE\n\n") +
                              QString::fromLatin1(c.refusal).arg(named) + QStringLiteral("\n\n") + kRetryTail);
        EXPECT_EQ(m.buttons, ui::Buttons::RetryCancel);
        EXPECT_TRUE(app.host.shownModal.isEmpty());  // no registration asked for
        EXPECT_FALSE(app.s.dbOpen());
        ASSERT_TRUE(app.windows.mainLoaded());
        // The refused path stays in the setting, and the file keeps its hash with no journal
        // beside it.
        EXPECT_EQ(app.settings.dbLocation(), named);
        EXPECT_EQ(fileHash(named), before);
        EXPECT_FALSE(QFile::exists(named + QStringLiteral("-journal")));
    }
}

// A second connection holds an exclusive transaction, so the open fails with the "in use" message.
// The final ROLLBACK releases the lock.
TEST(StartUp, AFileHeldExclusivelyAsksToCloseIt) {
    AppFixture app;
    app.seedOperator();
    auto holder = app.openDirect();
    holder->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    app.dialogs.answer(ui::Answer::Cancel);

    Main(app.s);

    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    EXPECT_TRUE(app.dialogs.shown[0].text.startsWith(QStringLiteral("Error # 3356 was generated by ")));
    EXPECT_TRUE(app.dialogs.shown[0].text.endsWith(
        QStringLiteral("\n\nDatabase may be in use.  Please close the database.")));
    holder->execute(QStringLiteral("ROLLBACK"));
}

// Two copies of the program on one file: the second is refused until the first has closed it,
// so neither can write a month or a key the other has written already.
TEST(StartUp, ASecondCopyIsRefusedUntilTheFirstClosesTheFile) {
    // The first copy runs with two months recorded and keeps the file open. Even a plain direct
    // connection then fails with FileLocked.
    AppFixture first;
    first.seedOperator(QStringLiteral("12345"), 2);
    first.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), 2);
    Main(first.s);
    ASSERT_TRUE(first.s.dbOpen());
    // Not even a reader gets in while the first copy has the file open.
    try {
        db::Database::open(first.dbFile());
        ADD_FAILURE() << "a second connection could open the file";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::err::FileLocked);
    }

    AppFixture second;
    second.settings.setDbLocation(first.dbFile());
    // Two answers are queued: Retry, which fails again while the first copy holds the file, then
    // Cancel. That makes the two messages checked below.
    second.dialogs.answer(ui::Answer::Retry);
    second.dialogs.answer(ui::Answer::Cancel);
    Main(second.s);

    ASSERT_EQ(second.dialogs.shown.size(), 2u);   // Retry while the first still has it, then Cancel
    for (const ui::Message& m : second.dialogs.shown) {
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("Error # 3356 was generated by "))) << m.text.toStdString();
        EXPECT_TRUE(m.text.endsWith(QStringLiteral("\n\nDatabase may be in use.  Please close the database.")));
        EXPECT_EQ(m.buttons, ui::Buttons::RetryCancel);
    }
    EXPECT_FALSE(second.s.dbOpen());

    // The first copy closes the file while the message is up: Retry opens it.
    AppFixture third;
    third.settings.setDbLocation(first.dbFile());
    // Shutting the first copy down from inside the message frees the file before Retry is acted
    // on. The third copy then reads the two months and starts in activity mode.
    third.dialogs.onMessage = [&](const ui::Message&) { ShutDown(first.s); };
    third.dialogs.answer(ui::Answer::Retry);
    Main(third.s);
    EXPECT_EQ(third.dialogs.shown.size(), 1u);
    ASSERT_TRUE(third.s.dbOpen());
    EXPECT_EQ(third.s.inv().MaxMonth, 2);
    EXPECT_EQ(third.s.nav.EditMode, EditMode::Activity);
}

TEST(StartUp, ANullInSysConfigFailsTheOpen) {
    AppFixture app;
    app.seedOperator();
    // A NULL in ERR_CHK_LVL makes the open fail with an "Invalid use of Null" message, and the
    // database stays closed.
    app.openDirect()->execute(QStringLiteral("UPDATE SYS_CONFIG SET ERR_CHK_LVL = NULL"));
    app.dialogs.answer(ui::Answer::Cancel);

    Main(app.s);

    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    EXPECT_TRUE(app.dialogs.shown[0].text.startsWith(QStringLiteral("Error # 94 was generated by ")));
    EXPECT_TRUE(app.dialogs.shown[0].text.contains(QStringLiteral("\n\nInvalid use of Null\n\n")));
    EXPECT_FALSE(app.s.dbOpen());
}

// Exit through the menu shows no message and unloads the window. The unchanged hash shows closing
// writes nothing to the file.
TEST(StartUp, ExitClosesEverythingAndWritesNothing) {
    AppFixture app;
    app.seedOperator();
    app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"));
    Main(app.s);
    ASSERT_TRUE(app.s.dbOpen());
    ASSERT_GT(app.s.inv().trees.ActvTreeIndex.count(), 0);
    const QByteArray before = fileHash(app.dbFile());

    app.windows.mainForm()[QStringLiteral("mnuFExit")].click();

    EXPECT_TRUE(app.dialogs.shown.empty());
    EXPECT_FALSE(app.windows.mainLoaded());
    // Nothing describes the closed file any more: the year, the month count and the tree tables
    // went with the inventory that held them.
    EXPECT_FALSE(app.s.inventory);
    EXPECT_FALSE(CloseDatabase(app.s));   // already closed: fails silently
    EXPECT_EQ(fileHash(app.dbFile()), before);
}

// Main opens the copy with two months, after the original file is set to one month.
// OpenDatabaseAndTables on the original then replaces the whole inventory: path, month count and
// the emptied tree tables.
TEST(StartUp, AnOpenReplacesTheInventoryWhole) {
    AppFixture app;
    app.seedOperator(QStringLiteral("12345"), 2);
    app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), 2);
    const QString other = app.path(QStringLiteral("OTHER.MDB"));
    QFile::copy(app.dbFile(), other);
    app.openDirect()->execute(QStringLiteral("UPDATE SYS_CONFIG SET SYS_MAX_MO = 1"));
    Main(app.s, other);
    ASSERT_TRUE(app.s.dbOpen());
    ASSERT_EQ(app.s.inv().MaxMonth, 2);
    ASSERT_GT(app.s.inv().trees.ActvTreeIndex.count(), 0);

    // Another file opened in place of the first: nothing of the first stays, and the tree
    // tables are those of no tree yet.
    ASSERT_TRUE(OpenDatabaseAndTables(app.s, app.dbFile()));
    EXPECT_EQ(app.s.inv().DbPath, app.dbFile());
    EXPECT_EQ(app.s.inv().MaxMonth, 1);
    EXPECT_EQ(app.s.inv().trees.ActvTreeIndex.count(), 0);
    EXPECT_EQ(app.s.inv().trees.StructNodeTable.count(), 0);
}

// One click on the exit menu and one queryUnload call each show the refusal once, which makes the
// two messages. Clearing Editing lets the unload go ahead.
TEST(StartUp, ExitAndCloseAreRefusedWhileEditing) {
    AppFixture app;
    app.seedOperator();
    Main(app.s);
    app.s.nav.CurrentLocation.Editing = true;
    forms::Form& f = app.windows.mainForm();

    f[QStringLiteral("mnuFExit")].click();
    EXPECT_FALSE(f.queryUnload());

    ASSERT_EQ(app.dialogs.shown.size(), 2u);
    for (const ui::Message& m : app.dialogs.shown) {
        EXPECT_EQ(m.text, QStringLiteral("Sorry, you may not end the program while in edit mode."));
        EXPECT_EQ(m.title, QStringLiteral("TULVE-2017"));
        EXPECT_EQ(m.icon, ui::Icon::Exclamation);
        EXPECT_EQ(m.buttons, ui::Buttons::Ok);
    }
    EXPECT_TRUE(app.windows.mainLoaded());
    EXPECT_TRUE(app.s.dbOpen());

    app.s.nav.CurrentLocation.Editing = false;
    EXPECT_TRUE(f.queryUnload());
}

// The file lacks QC_XREF and holds four findings. After the open, QC_XREF exists and only the
// Hours finding on the equipment FL-1, which does exist, remains.
TEST(DataStore, QcXrefUpgradeRunsOnceAndCleansFindings) {
    AppFixture app;
    app.seedOperator();
    int pd = app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"));
    {
        auto db = app.openDirect();
        db->execute(QStringLiteral("INSERT INTO ED_EQUIP_DESC (ED_ID_AK, PD_ID_AK, ED_EQUIP_TYP, ED_TULVE_EQUIP_ID) "
                                   "VALUES (1, ?, 'FLA', 'FL-1')"),
                    {pd});
        db->execute(QStringLiteral("DROP TABLE QC_XREF"));
        const char* insert =
            "INSERT INTO QC (UserID, Month, Year, Level, CmplxID, StructID, EquipType, EquipID, FieldID, \"Desc\", "
            "Comments, EditMode) VALUES ('12345', 1, 2017, ?, '10001', 'A', ?, ?, ?, ?, '', 'ACTV')";
        db->execute(QString::fromLatin1(insert), {"STRUCTURE", "NA", "NA", "Area", "Required field left blank"});
        db->execute(QString::fromLatin1(insert), {"EQUIPMENT", "FLA", "FL-1", "Hours", "Required field left blank"});
        db->execute(QString::fromLatin1(insert),
                    {"EQUIPMENT", "FLA", "FL-1", "Volume", "Value exceeded by equipment sum"});
        db->execute(QString::fromLatin1(insert), {"EQUIPMENT", "FLA", "GONE", "Hours", "Required field left blank"});
    }
    Main(app.s);
    ASSERT_TRUE(app.s.dbOpen());
    auto db = app.openDirect();
    EXPECT_TRUE(db->hasTable(QStringLiteral("QC_XREF")));
    auto rows = db->query(QStringLiteral("SELECT EquipID, FieldID FROM QC"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("FL-1"));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("Hours"));

    // Already upgraded: a later open leaves QC alone.
    db->execute(QStringLiteral("INSERT INTO QC (UserID, Month, Year, Level, CmplxID, StructID, EquipType, EquipID, "
                               "FieldID, \"Desc\", Comments, EditMode) VALUES ('12345', 1, 2017, 'STRUCTURE', '10001', "
                               "'A', 'NA', 'NA', 'Area', 'Required field left blank', '', 'ACTV')"));
    // The direct connection is released and the session shut down, so the file can be opened
    // again. With QC_XREF now present, the re-added finding survives, which makes two rows.
    db.reset();
    ShutDown(app.s);
    EXPECT_TRUE(OpenDatabaseAndTables(app.s, app.dbFile()));
    EXPECT_EQ(app.openDirect()->scalar(QStringLiteral("SELECT COUNT(*) FROM QC")).toInt(), 2);
}

// An operator and a structure are present but SYS_CONFIG is empty. The open is refused with a
// message naming the missing record.
TEST(DataStore, ARegisteredInventoryWithoutItsConfigurationIsRefusedUnchanged) {
    AppFixture app;
    app.seedOperator(QStringLiteral("12345"), 3);
    app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), 3);
    app.openDirect()->execute(QStringLiteral("DELETE FROM SYS_CONFIG"));
    const QByteArray before = fileHash(app.dbFile());
    app.dialogs.answer(ui::Answer::Cancel);

    Main(app.s);

    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    EXPECT_EQ(
        app.dialogs.shown[0].text,
        QStringLiteral("Error # 3021 was generated by TULVE\n\nThe inventory's configuration record (SYS_CONFIG) is "
                       "missing.\n\n") +
            kRetryTail);
    EXPECT_FALSE(app.s.dbOpen());
    EXPECT_EQ(fileHash(app.dbFile()), before);   // no blank row, no month of year 0
}

}  // namespace
}  // namespace tulve
