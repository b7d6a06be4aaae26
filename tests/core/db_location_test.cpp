#include "core/db_location.h"
#include "core/startup.h"
#include "tests/support/app_fixture.h"
#include "tests/support/write_lock_probe.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::AppFixture;

const QString kPreviousVersion = QStringLiteral(
    "You are trying to open a previous version of the TULVE database. If you would like to use your previous TULVE "
    "data, you must request your 2014 files from VESK, because the TULVE 2017 program structure is slightly "
    "different. Then you will need to import the data.");

QByteArray fileHash(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A registered inventory with one structure in another file, beside the fixture's own.
QString makeOtherInventory(AppFixture& app, const QString& name) {
    const QString other = app.path(name);
    QFile::copy(app.path(QStringLiteral("wq.dbt")), other);
    QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
    auto db = app.openDirect(other);
    db->execute(QStringLiteral("INSERT INTO CO_COMPANY (VESK_CO_NUM, CO_NAME) VALUES ('54321', 'Other Operator')"));
    db->execute(QStringLiteral("DELETE FROM SYS_CONFIG"));
    db->execute(QStringLiteral("INSERT INTO SYS_CONFIG (sys_yr, SYS_MAX_MO, ERR_CHK_LVL) VALUES (2017, 1, 0)"));
    return other;
}

TEST(LocateDatabase, ChosenFileIsStoredAndTheProgramStartsAfreshOnIt) {
    AppFixture app;
    app.seedOperator();
    Main(app.s);
    const QString other = makeOtherInventory(app, QStringLiteral("OTHER.MDB"));
    MainWindow* before = app.windows.mainWindow();
    app.host.shownModeless.clear();
    app.dialogs.choosePath(other);

    app.windows.mainForm()[QStringLiteral("mnuFileSelectDatabase")].click();

    ASSERT_EQ(app.dialogs.fileDialogs.size(), 1u);
    const ui::FileDialogSpec& dialog = app.dialogs.fileDialogs[0];
    EXPECT_EQ(dialog.title, QStringLiteral("TULVE-2017 - Locate Database"));
    ASSERT_EQ(dialog.filters.size(), 1);
    EXPECT_TRUE(dialog.filters[0].startsWith(QStringLiteral("TULVE Database (*.MDB")));
    EXPECT_TRUE(app.dialogs.shown.empty()) << app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(app.settings.dbLocation(), other);
    EXPECT_EQ(app.s.inv().DbPath, other);
    EXPECT_TRUE(app.s.dbOpen());
    EXPECT_EQ(app.s.inv().Db->path(), other);
    ASSERT_TRUE(app.windows.mainLoaded());
    EXPECT_NE(app.windows.mainWindow(), before);   // a new main window, its tree built afresh
    forms::TreeView& tree = app.windows.mainForm().tree(QStringLiteral("tvwTree"));
    EXPECT_EQ(tree.selectedKey(), QStringLiteral("K54321"));
    EXPECT_TRUE(app.host.shownModeless.contains(QStringLiteral("frmAbout")));   // the splash again
}

TEST(LocateDatabase, TheFileAlreadyOpenRestartsOnIt) {
    AppFixture app;
    app.seedOperator();
    Main(app.s);
    app.host.shownModeless.clear();
    app.dialogs.choosePath(app.dbFile());

    LocateDatabase(app.s);

    EXPECT_TRUE(app.dialogs.shown.empty());
    EXPECT_EQ(app.settings.dbLocation(), app.dbFile());
    EXPECT_TRUE(app.s.dbOpen());
    EXPECT_TRUE(app.host.shownModeless.contains(QStringLiteral("frmAbout")));
    EXPECT_EQ(app.windows.mainForm().tree(QStringLiteral("tvwTree")).selectedKey(), QStringLiteral("K12345"));
}

// A refused choice: the file chosen as it is made, and the message that refuses it ("%1" names
// the file chosen).
struct RefusedCase {
    const char* name;
    // Makes the file at path, or returns another file to choose.
    std::function<QString(const QString& path, AppFixture& app)> make;
    QString text;
    QString title;
};

const QString kWorkFileRefused = QStringLiteral(
    "\"%1\" is the work file through which TULVE compacts its exports (ZTEMPZ.MDB in the program folder), and the "
    "next survey or structure export deletes it. TULVE cannot use it as its database. To keep what it holds, copy it "
    "under another name and open the copy.");
const QString kTemplateRefused = QStringLiteral(
    "\"%1\" is the blank template from which TULVE makes every new database (wq.dbt in the program folder). TULVE "
    "cannot use it as its database.");

// A file that is no database of the current structure, and the program's own work file (a whole
// inventory left there by an export that was killed) and template under any name, recognised
// by the file's identity: the database in use stays open and held, the setting as it was.
TEST(LocateDatabase, AFileThatIsNoCurrentDatabaseOrOneOfTheProgramsOwnIsRefusedAndNothingChanges) {
    const QString dataValidation = QStringLiteral("Data Validation");
    const QString appTitle = QStringLiteral("TULVE-2017");
    const RefusedCase cases[] = {
        {"a letter, not a database",
         [](const QString& path, AppFixture&) {
             QFile f(path);
             f.open(QIODevice::WriteOnly);
             f.write("Dear VESK, please find our inventory enclosed.\n");
             return path;
         },
         kPreviousVersion, dataValidation},
        {"an empty file",
         [](const QString& path, AppFixture&) {
             QFile f(path);
             f.open(QIODevice::WriteOnly);
             return path;
         },
         kPreviousVersion, dataValidation},
        {"an older database without EA_LOA",
         [](const QString& path, AppFixture& app) {
             QFile::copy(app.path(QStringLiteral("wq.dbt")), path);
             QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
             app.openDirect(path)->execute(QStringLiteral("DROP TABLE EA_LOA"));
             return path;
         },
         kPreviousVersion, dataValidation},
        {"the work file left by an export",
         [](const QString&, AppFixture& app) { return makeOtherInventory(app, QStringLiteral("ZTEMPZ.MDB")); },
         kWorkFileRefused, appTitle},
        {"a hard link to the work file",
         [](const QString& path, AppFixture& app) {
             const QString work = makeOtherInventory(app, QStringLiteral("ZTEMPZ.MDB"));
             EXPECT_EQ(::link(QFile::encodeName(work).constData(), QFile::encodeName(path).constData()), 0);
             return path;
         },
         kWorkFileRefused, appTitle},
        {"a symbolic link to the template",
         [](const QString& path, AppFixture& app) {
             EXPECT_TRUE(QFile::link(app.path(QStringLiteral("wq.dbt")), path));
             return path;
         },
         kTemplateRefused, appTitle},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture app;
        app.seedOperator();
        app.settings.setDbLocation(app.dbFile());
        Main(app.s);
        const QString chosen = c.make(app.path(QStringLiteral("CHOSEN.MDB")), app);
        const QByteArray before = fileHash(chosen);
        db::Database* openDb = app.s.inv().Db.get();
        MainWindow* window = app.windows.mainWindow();
        app.dialogs.choosePath(chosen);

        app.windows.mainForm()[QStringLiteral("mnuFileSelectDatabase")].click();

        ASSERT_EQ(app.dialogs.shown.size(), 1u);
        EXPECT_EQ(app.dialogs.shown[0].text, QString(c.text).replace(QStringLiteral("%1"), chosen));
        EXPECT_EQ(app.dialogs.shown[0].title, c.title);
        EXPECT_EQ(app.dialogs.shown[0].icon, ui::Icon::Exclamation);
        EXPECT_EQ(app.dialogs.shown[0].buttons, ui::Buttons::Ok);
        EXPECT_TRUE(app.host.shownModal.isEmpty());  // no registration asked for
        EXPECT_EQ(app.settings.dbLocation(), app.dbFile());
        EXPECT_EQ(app.s.inv().DbPath, app.dbFile());
        EXPECT_EQ(app.s.inv().Db.get(), openDb);
        EXPECT_TRUE(app.s.dbOpen());
        EXPECT_EQ(app.windows.mainWindow(), window);
        EXPECT_EQ(test::AnotherProgramFinds(app.dbFile()), QStringLiteral("held"));
        EXPECT_EQ(fileHash(chosen), before);
    }
}

TEST(LocateDatabase, CancelChangesNothing) {
    AppFixture app;
    app.seedOperator();
    Main(app.s);
    MainWindow* window = app.windows.mainWindow();

    LocateDatabase(app.s);   // no path scripted: the dialog is cancelled

    EXPECT_EQ(app.dialogs.fileDialogs.size(), 1u);
    EXPECT_TRUE(app.dialogs.shown.empty());
    EXPECT_TRUE(app.settings.dbLocation().isEmpty());
    EXPECT_EQ(app.windows.mainWindow(), window);
    EXPECT_TRUE(app.s.dbOpen());
}

// A chosen file that cannot be opened (held by another program, damaged) is reported with
// Retry and Cancel before anything is given up: after Cancel the database in use stays open
// and the stored setting is unchanged.
TEST(LocateDatabase, AFileThatCannotBeOpenedIsReportedAndTheOpenDatabaseStays) {
    struct Case {
        const char* name;
        bool held;   // held by another program, else damaged
        const char* ending;
    };
    const Case cases[] = {
        {"held by another program", true, "\n\nDatabase may be in use.  Please close the database."},
        {"damaged", false, "If the database has been moved, please press Cancel."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture app;
        app.seedOperator();
        app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"));
        app.settings.setDbLocation(app.dbFile());
        Main(app.s);
        app.dialogs.clear();
        MainWindow* window = app.windows.mainWindow();
        const int nodes = app.windows.mainForm().tree(QStringLiteral("tvwTree")).count();
        const QString other = makeOtherInventory(app, QStringLiteral("OTHER.MDB"));
        std::optional<test::DirectDb> holder;
        if (c.held) {
            holder.emplace(app.openDirect(other));
            (*holder)->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        } else {
            // A registered inventory cut short in copying: its first page is there, the rest is not.
            QFile f(other);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.resize(4096));
        }
        const QByteArray otherBefore = fileHash(other);
        app.dialogs.choosePath(other);
        app.dialogs.answer(ui::Answer::Cancel);   // Retry or Cancel

        app.windows.mainForm()[QStringLiteral("mnuFileSelectDatabase")].click();

        ASSERT_EQ(app.dialogs.shown.size(), 1u);
        EXPECT_EQ(app.dialogs.shown[0].buttons, ui::Buttons::RetryCancel);
        EXPECT_TRUE(app.dialogs.shown[0].text.endsWith(QString::fromLatin1(c.ending)))
            << app.dialogs.shown[0].text.toStdString();
        EXPECT_EQ(app.settings.dbLocation(), app.dbFile());
        EXPECT_EQ(app.windows.mainWindow(), window);
        ASSERT_TRUE(app.s.dbOpen());
        EXPECT_EQ(app.s.inv().Db->path(), app.dbFile());
        EXPECT_EQ(app.windows.mainForm().tree(QStringLiteral("tvwTree")).count(), nodes);
        if (holder)
            (*holder)->execute(QStringLiteral("ROLLBACK"));
        holder.reset();
        EXPECT_EQ(fileHash(other), otherBefore);   // nothing was written into it
    }
}

// Retry opens the file once the other program has let it go.
TEST(LocateDatabase, RetryOpensAFileOnceItsHolderHasClosedIt) {
    AppFixture app;
    app.seedOperator();
    Main(app.s);
    app.dialogs.clear();
    const QString other = makeOtherInventory(app, QStringLiteral("HELD.MDB"));
    std::optional<test::DirectDb> holder(app.openDirect(other));
    (*holder)->execute(QStringLiteral("BEGIN EXCLUSIVE"));
    app.dialogs.choosePath(other);
    app.dialogs.onMessage = [&](const ui::Message& m) {
        if (m.buttons != ui::Buttons::RetryCancel)
            return;
        if (holder) {   // the first refusal: the holder lets go, then Retry
            (*holder)->execute(QStringLiteral("ROLLBACK"));
            holder.reset();
        }
        app.dialogs.answer(ui::Answer::Retry);
    };

    LocateDatabase(app.s);

    EXPECT_EQ(app.dialogs.shown.size(), 1u);
    ASSERT_TRUE(app.s.dbOpen());
    EXPECT_EQ(app.s.inv().Db->path(), other);
    EXPECT_EQ(app.settings.dbLocation(), other);
}

// Choosing the file could not be remembered: the user is told, and the chosen database is
// used until the program ends. A settings file that is no settings file (a database, also
// behind a symbolic link, or the database left, which is then never opened) stays byte for
// byte as it was.
TEST(LocateDatabase, ASettingsFileThatCannotBeUsedIsReportedAndLeftAsItWas) {
    struct Case {
        const char* name;
        // Makes the settings file unusable before the start; returns the file whose bytes must
        // stay, or "" when none is there.
        std::function<QString(AppFixture& app)> spoil;
        const char* reason;
    };
    const auto databaseAt = [](AppFixture& app, const QString& path) {
        EXPECT_TRUE(QFile::copy(app.path(QStringLiteral("wq.dbt")), path));
        return path;
    };
    const Case cases[] = {
        {"its folder cannot be made",
         [](AppFixture& app) {
             QFile blocker(app.path(QStringLiteral("config")));  // a file stands in its place
             EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
             app.settings = ui::Settings(app.path(QStringLiteral("config/TULVE2017.ini")));
             return QString();
         },
         "it cannot be written"},
        {"a copy of a database", [&](AppFixture& app) { return databaseAt(app, app.settings.fileName()); },
         "it is not a settings file"},
        {"a symbolic link to a database",
         [&](AppFixture& app) {
             const QString spare = databaseAt(app, app.path(QStringLiteral("SPARE.MDB")));
             EXPECT_TRUE(QFile::link(spare, app.settings.fileName()));
             return spare;
         },
         "it is not a settings file"},
        {"a symbolic link to the database in use",
         [](AppFixture& app) {
             EXPECT_TRUE(QFile::link(app.dbFile(), app.settings.fileName()));
             return app.dbFile();
         },
         "it is not a settings file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture app;
        app.seedOperator();
        const QString other = makeOtherInventory(app, QStringLiteral("OTHER.MDB"));
        const QString kept = c.spoil(app);
        const QByteArray before = fileHash(kept);
        Main(app.s);
        app.dialogs.clear();
        app.dialogs.choosePath(other);

        app.windows.mainForm()[QStringLiteral("mnuFileSelectDatabase")].click();

        ASSERT_EQ(app.dialogs.texts(),
                  QStringList{QStringLiteral("TULVE-2017 uses \"%1\" until it ends, but could not store the choice for "
                                             "its next start: the settings file \"%2\" cannot be used (%3). The next "
                                             "start opens the database stored there before.")
                                  .arg(other, app.settings.fileName(), QString::fromLatin1(c.reason))});
        ASSERT_TRUE(app.s.dbOpen());
        EXPECT_EQ(app.s.inv().Db->path(), other);
        EXPECT_EQ(app.settings.dbLocation(), QString());
        if (!kept.isEmpty()) {
            EXPECT_EQ(fileHash(kept), before);
        }
    }
}

// A settings file that is a link to the database in use is never opened, so the program keeps
// its hold on that database while it reads its settings (the Help menu's web pages).
TEST(LocateDatabase, ASettingsFileThatIsTheDatabaseInUseIsNeverOpened) {
    AppFixture app;
    app.seedOperator();
    Main(app.s);
    ASSERT_TRUE(app.s.dbOpen());
    ASSERT_TRUE(QFile::link(app.dbFile(), app.settings.fileName()));
    app.dialogs.clear();

    for (const char* menu : {"mnuHLINK1", "mnuHLINK2", "mnuHLink3"})
        app.windows.mainForm()[QString::fromLatin1(menu)].click();

    EXPECT_TRUE(app.dialogs.shown.empty());
    EXPECT_EQ(test::AnotherProgramFinds(app.dbFile()), QStringLiteral("held"));
    EXPECT_EQ(app.s.inv().Db->scalar(QStringLiteral("SELECT VESK_CO_NUM FROM CO_COMPANY")).toString(),
              QStringLiteral("12345"));
}

TEST(LocateDatabase, ABlankDatabaseAsksForRegistrationAndARefusalEndsTheProgram) {
    AppFixture app;
    app.seedOperator();
    Main(app.s);
    const QString blank = app.path(QStringLiteral("BLANK.MDB"));
    QFile::copy(app.path(QStringLiteral("wq.dbt")), blank);
    QFile::setPermissions(blank, QFile::ReadOwner | QFile::WriteOwner);
    app.host.scripts[QStringLiteral("frmNewUser")] = [](forms::Form& f) { f[QStringLiteral("cmdCANCEL")].click(); };
    app.dialogs.choosePath(blank);

    LocateDatabase(app.s);

    EXPECT_EQ(app.host.shownModal, QStringList{QStringLiteral("frmNewUser")});
    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    EXPECT_EQ(app.dialogs.shown[0].text,
              QStringLiteral("Sorry, cannot proceed without User Information - TULVE is shutting down now..."));
    EXPECT_TRUE(app.s.ended);
    EXPECT_FALSE(app.windows.mainLoaded());
    EXPECT_FALSE(app.s.inventory);
}

// The program ends only when its windows close for good: a restart on another file runs its
// dialogs while no main window is loaded, and the application must not quit then.
struct EndWatch {
    int ended = 0;
    explicit EndWatch(AppFixture& app) {
        app.windows.onProgramEnded = [this] { ++ended; };
    }
};

TEST(LocateDatabase, AnUnregisteredCopyOfTheTemplateAsksForRegistrationAndTheProgramGoesOn) {
    AppFixture app;
    app.seedOperator();
    Main(app.s);
    EndWatch watch(app);
    const QString blank = app.path(QStringLiteral("BLANK.MDB"));
    QFile::copy(app.path(QStringLiteral("wq.dbt")), blank);
    QFile::setPermissions(blank, QFile::ReadOwner | QFile::WriteOwner);
    app.registerWith([](forms::Form& f) {
        AppFixture::fillValidRegistration(f);
        f[QStringLiteral("txtUserID")].setText(QStringLiteral("67890"));
    });
    app.dialogs.choosePath(blank);

    app.windows.mainForm()[QStringLiteral("mnuFileSelectDatabase")].click();

    EXPECT_EQ(app.host.shownModal, QStringList{QStringLiteral("frmNewUser")});
    EXPECT_TRUE(app.dialogs.shown.empty()) << app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(watch.ended, 0);
    EXPECT_FALSE(app.s.ended);
    ASSERT_TRUE(app.windows.mainLoaded());
    EXPECT_TRUE(app.s.dbOpen());
    EXPECT_EQ(app.s.inv().Db->path(), blank);
    EXPECT_EQ(app.windows.mainForm().tree(QStringLiteral("tvwTree")).selectedKey(), QStringLiteral("K67890"));
}

TEST(StartUp, AFileThatCannotBeOpenedLeavesAWindowWithoutDatabaseAndNothingToEdit) {
    AppFixture app;
    app.seedOperator();
    app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"));
    EndWatch watch(app);
    // A registered inventory cut short in copying: its first page is there, the rest is not.
    const QString damaged = makeOtherInventory(app, QStringLiteral("DAMAGED.MDB"));
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(4096));
    }
    app.settings.setDbLocation(damaged);
    app.dialogs.onMessage = [&](const ui::Message& m) {
        app.dialogs.answer(m.buttons == ui::Buttons::RetryCancel ? ui::Answer::Cancel : ui::Answer::Ok);
    };

    Main(app.s);

    ASSERT_FALSE(app.dialogs.shown.empty());
    EXPECT_EQ(app.dialogs.shown.back().buttons, ui::Buttons::RetryCancel);
    EXPECT_EQ(watch.ended, 0);
    EXPECT_FALSE(app.s.ended);
    ASSERT_TRUE(app.windows.mainLoaded());
    EXPECT_FALSE(app.s.dbOpen());

    // The window paints: still no panel, nothing that needs a database can be reached.
    forms::Form& f = app.windows.mainForm();
    for (const auto& paint : f.onPaint)
        paint();
    for (const char* frame : {"fraUserInfo", "fraSurvey", "fraStructure"})
        EXPECT_FALSE(f[QString::fromLatin1(frame)].visible()) << frame;
    EXPECT_EQ(f.tree(QStringLiteral("tvwTree")).count(), 0);
    for (const char* menu : {"mnuENewStructure", "mnuENewSurvey", "mnuENewEquipment", "mnuEDelete", "mnuFQC"})
        EXPECT_FALSE(f[QString::fromLatin1(menu)].enabled()) << menu;
    EXPECT_TRUE(f[QStringLiteral("mnuFileSelectDatabase")].enabled());
    EXPECT_TRUE(f[QStringLiteral("mnuFileCreateNewDB")].enabled());
    EXPECT_TRUE(f[QStringLiteral("mnuFExit")].enabled());
}

TEST(LocateDatabase, ExitAfterARestartEndsTheProgram) {
    AppFixture app;
    app.seedOperator();
    Main(app.s);
    EndWatch watch(app);
    app.dialogs.choosePath(makeOtherInventory(app, QStringLiteral("OTHER.MDB")));
    LocateDatabase(app.s);
    ASSERT_EQ(watch.ended, 0);

    app.windows.mainForm()[QStringLiteral("mnuFExit")].click();

    EXPECT_EQ(watch.ended, 1);
    EXPECT_FALSE(app.windows.mainLoaded());
}

}  // namespace
}  // namespace tulve
