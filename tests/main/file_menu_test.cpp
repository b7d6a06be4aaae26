/*
 * Exercises the File menu, the workbook export, the QA summary print and Print Screen through the
 * main form, each test on a fresh AppFixture. Its fake dialogs answer file and folder choices
 * queued in advance and record every message. Results are checked on disk: new databases are
 * compared with the template by SHA-256, and the program's own files are hashed before and after
 * refused exports to show nothing was written. Symbolic and hard links, made with QFile::link and
 * POSIX link(), give those files other names. The Print Screen tests swap the window grabber and
 * the printer to see which form was captured and what reached the printer.
 */
#include "core/startup.h"
#include "main/main_window.h"
#include "tests/support/app_fixture.h"
#include "tests/support/idle_module.h"
#include "tests/support/write_lock_probe.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

#include <stdexcept>

namespace tulve {
namespace {

using test::AppFixture;


// Hashes the whole file so that any changed byte shows; tests compare hashes rather than sizes or
// times.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Clicks a control of the main form by name, as a menu choice would reach it.
void clickMenu(AppFixture& app, const char* name) {
    app.windows.mainForm()[QString::fromLatin1(name)].click();
}

TEST(CreateNewDatabase, TwoInTheSameFolderGetTheNextNumberedNameAndNothingIsOverwritten) {
    AppFixture app;
    app.seedOperator();
    Main(app.s);
    const QString folder = app.path(QStringLiteral("new"));
    QDir().mkpath(folder);
    // Two folder answers are queued, one for each Create New Database; the second has a trailing
    // separator and must still give a plain folder path.
    app.dialogs.choosePath(folder);
    app.dialogs.choosePath(folder + QStringLiteral("/"));   // a folder given with its separator

    clickMenu(app, "mnuFileCreateNewDB");
    const QString first = folder + QStringLiteral("/TULVE.mdb");
    ASSERT_TRUE(QFile::exists(first));
    // A row is added so the first file differs from the template; its unchanged hash later shows
    // the second creation left it alone.
    app.openDirect(first)->execute(QStringLiteral("INSERT INTO CO_COMPANY (VESK_CO_NUM) VALUES ('11111')"));
    const QByteArray firstHash = fileHash(first);
    clickMenu(app, "mnuFileCreateNewDB");

    // TULVE.mdb is taken, so the second database gets the next numbered name, TULVE1.mdb.
    const QString second = folder + QStringLiteral("/TULVE1.mdb");
    ASSERT_EQ(app.dialogs.fileDialogs.size(), 2u);
    EXPECT_EQ(app.dialogs.fileDialogs[0].title, QStringLiteral("Select a Folder for the new TULVE database..."));
    ASSERT_EQ(app.dialogs.shown.size(), 2u);
    EXPECT_EQ(app.dialogs.shown[0].text, QStringLiteral("New database successfully created:\n") + first);
    EXPECT_EQ(app.dialogs.shown[1].text, QStringLiteral("New database successfully created:\n") + second);
    for (const ui::Message& m : app.dialogs.shown) {
        EXPECT_EQ(m.icon, ui::Icon::Information);
        EXPECT_EQ(m.title, QStringLiteral("TULVE 2017"));
        EXPECT_EQ(m.buttons, ui::Buttons::Ok);
    }
    EXPECT_EQ(fileHash(first), firstHash);
    // The new file is a byte copy of the wq.dbt template beside the program.
    EXPECT_EQ(fileHash(second), fileHash(app.path(QStringLiteral("wq.dbt"))));
    EXPECT_TRUE(QFileInfo(second).isWritable());
    // Neither is opened nor stored: the program stays on its database.
    EXPECT_TRUE(app.settings.dbLocation().isEmpty());
    EXPECT_EQ(app.s.inv().DbPath, app.dbFile());
    EXPECT_TRUE(app.s.dbOpen());
}

TEST(CreateNewDatabase, ANewDatabaseOpensInALaterStartAndAsksForRegistration) {
    QString created;
    {
        AppFixture app;
        app.seedOperator();
        Main(app.s);
        created = app.path(QStringLiteral("TULVE.mdb"));
        app.dialogs.choosePath(app.programDir());
        clickMenu(app, "mnuFileCreateNewDB");
        ASSERT_TRUE(QFile::exists(created));

        // A second fixture is pointed at the created file through its settings, as if it had been
        // chosen on an earlier run.
        AppFixture later;
        later.settings.setDbLocation(created);
        // Queues a valid registration for the frmNewUser form that the empty database brings up.
        later.registerWith(AppFixture::fillValidRegistration);

        Main(later.s);

        EXPECT_TRUE(later.dialogs.shown.empty()) << later.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(later.host.shownModal, QStringList{QStringLiteral("frmNewUser")});
        EXPECT_EQ(later.s.inv().DbPath, created);
        EXPECT_TRUE(later.s.dbOpen());
        EXPECT_EQ(later.s.nav.EditMode, EditMode::Description);
        // The file is read only after ShutDown, when the program has finished with it.
        ShutDown(later.s);
        // The registration entered at start-up is stored as operator 12345 in the new database.
        EXPECT_EQ(later.openDirect(created)->scalar(QStringLiteral("SELECT VESK_CO_NUM FROM CO_COMPANY")).toString(),
                  QStringLiteral("12345"));
    }
}

TEST(CreateNewDatabase, FailuresShowTheirMessage) {
    struct Case {
        const char* name;
        std::function<QString(AppFixture&)> prepare;   // returns the folder chosen, empty for Cancel
        std::function<QString(AppFixture&)> message;    // empty: no message at all
    };
    // Each failure is prepared in a fresh fixture: no folder queued so the browser is cancelled,
    // the template deleted, a folder where no file can be made, or a folder that does not exist.
    const Case cases[] = {
        {"folder browser cancelled", [](AppFixture&) { return QString(); },
         [](AppFixture&) { return QString(); }},
        {"template missing",
         [](AppFixture& app) {
             QFile::remove(app.path(QStringLiteral("wq.dbt")));
             return app.programDir();
         },
         [](AppFixture& app) {
             // The folder appears in the message with native separators.
             return QStringLiteral("Database template not found in ") + QDir::toNativeSeparators(app.programDir());
         }},
        {"folder that takes no new file", [](AppFixture&) { return QStringLiteral("/proc"); },
         [](AppFixture&) {
             return QStringLiteral(
                 "There was an error creating the new database.\n\nMake sure you have permission to create files in "
                 "the selected directory.\nYou must select another directory to create a new database.");
         }},
        {"folder gone meanwhile", [](AppFixture& app) { return app.path(QStringLiteral("gone")); },
         [](AppFixture&) { return QStringLiteral("76: Path not found"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture app;
        app.seedOperator();
        Main(app.s);
        const QString folder = c.prepare(app);
        // An empty folder queues no answer, as in the cancelled case.
        if (!folder.isEmpty())
            app.dialogs.choosePath(folder);

        clickMenu(app, "mnuFileCreateNewDB");

        const QString expected = c.message(app);
        if (expected.isEmpty()) {
            EXPECT_TRUE(app.dialogs.shown.empty());
        } else {
            ASSERT_EQ(app.dialogs.shown.size(), 1u);
            EXPECT_EQ(app.dialogs.shown[0].text, expected);
            EXPECT_EQ(app.dialogs.shown[0].icon, ui::Icon::Critical);
            EXPECT_EQ(app.dialogs.shown[0].title, QStringLiteral("TULVE 2017"));
        }
        // No TULVE.mdb appears in the chosen folder, and the open database stays open.
        EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("TULVE.mdb"))));
        EXPECT_TRUE(app.s.dbOpen());
    }
}

TEST(FileMenu, WithoutADatabaseOnlyCreatingOpeningHelpAndExitWork) {
    AppFixture app;
    app.seedOperator();
    const QString aside = app.path(QStringLiteral("aside.mdb"));
    // With the database file moved aside, start-up finds none; the queued Ok and Cancel are used
    // by the start-up dialogs, and no database is left open.
    QFile::rename(app.dbFile(), aside);
    app.dialogs.answer(ui::Answer::Ok);
    app.dialogs.answer(ui::Answer::Cancel);
    Main(app.s);
    ASSERT_FALSE(app.s.dbOpen());
    forms::Form& f = app.windows.mainForm();

    // Database creation and selection, Exit and the Help items stay enabled.
    for (const char* name : {"mnuFileCreateNewDB", "mnuFileSelectDatabase", "mnuFExit", "mnuHOUser", "mnuHOVEN",
                             "mnuHLINK1", "mnuHAbout"})
        EXPECT_TRUE(f[QString::fromLatin1(name)].enabled()) << name;
    // Commands that need an open inventory are disabled, the QC and Edit buttons included.
    for (const char* name : {"mnuFQC", "mnuFExportInventory", "mnuFExport", "mnuSExport", "mnuEStructS",
                             "mnuEStructB", "frmInvQCPrint", "mnuSetEditMode", "mnuENewStructure",
                             "mnuENewEquipment", "mnuENewSurvey", "mnuEDelete", "PrintScrn", "cmdQC", "cmdEdit"})
        EXPECT_FALSE(f[QString::fromLatin1(name)].enabled()) << name;

    // Both database commands work from there.
    app.dialogs.clear();
    app.dialogs.choosePath(app.programDir());
    f[QStringLiteral("mnuFileCreateNewDB")].click();
    EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("TULVE.mdb"))));
    // Selecting the moved file reopens it as the program's database.
    app.dialogs.choosePath(aside);
    f[QStringLiteral("mnuFileSelectDatabase")].click();
    EXPECT_TRUE(app.s.dbOpen());
    EXPECT_EQ(app.s.inv().DbPath, aside);
}

TEST(FileMenu, TheWorkbookAndTheImportStayAvailableInEveryState) {
    AppFixture app;
    app.seedOperator(QStringLiteral("12345"), 2);
    const int pd = app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), 2);
    app.seedEquipment(pd, QStringLiteral("FLA"), QStringLiteral("F1"), 2);
    Main(app.s);
    forms::Form& f = app.windows.mainForm();
    forms::TreeView& tree = f.tree(QStringLiteral("tvwTree"));
    // Asserts that mnuSExport and mnuEStructB are both enabled and visible, and tags any failure
    // with the given state's label.
    auto expectDisabled = [&](const char* state) {
        for (const char* name : {"mnuSExport", "mnuEStructB"}) {
            EXPECT_TRUE(f[QString::fromLatin1(name)].enabled()) << name << " " << state;
            EXPECT_TRUE(f[QString::fromLatin1(name)].visible()) << name << " " << state;
        }
    };
    expectDisabled("after start-up");
    // Every node of both trees.
    for (int mode = 0; mode < 2; ++mode) {
        std::vector<QString> keys;
        // A depth-first walk that collects every key, so each node is clicked and not only the top
        // ones.
        std::function<void(const QString&)> walk = [&](const QString& key) {
            keys.push_back(key);
            for (const QString& child : tree.children(key))
                walk(child);
        };
        for (const QString& root : tree.roots())
            walk(root);
        EXPECT_GE(keys.size(), 3u);   // at least operator, structure and equipment
        for (const QString& key : keys) {
            // Selected and then clicked, as a user's click does both.
            tree.setSelectedKey(key);
            tree.nodeClick(key);
            expectDisabled(key.toLatin1().constData());
        }
        f[QStringLiteral("mnuSetEditMode")].click();
        expectDisabled("after the mode switch");
    }
}

TEST(SpreadsheetCommand, AsksForTheWorkbookWritesItAndSaysDoneAndACancelWritesNothing) {
    AppFixture app;
    app.seedOperator();   // no structure yet: the program starts in Description Edit Mode
    Main(app.s);
    forms::Form& f = app.windows.mainForm();
    EXPECT_FALSE(f[QStringLiteral("mnuFExport")].visible());
    EXPECT_TRUE(f[QStringLiteral("mnuSExport")].visible());
    EXPECT_TRUE(f[QStringLiteral("mnuSExport")].enabled());

    app.dialogs.clear();
    // No path is queued, so the save dialog is cancelled; its title, empty file name, suffix and
    // single filter are still recorded.
    clickMenu(app, "mnuSExport");   // cancelled
    ASSERT_EQ(app.dialogs.fileDialogs.size(), 1u);
    const ui::FileDialogSpec& asked = app.dialogs.fileDialogs[0];
    EXPECT_EQ(asked.title, QStringLiteral("Save to Excel File"));
    EXPECT_EQ(asked.fileName, QString());
    EXPECT_EQ(asked.defaultSuffix, QStringLiteral(".xlsx"));
    EXPECT_EQ(asked.filters, QStringList{QStringLiteral("Excel File (*.xlsx)")});
    EXPECT_TRUE(app.dialogs.shown.empty());   // no notice of a spreadsheet program, nothing after a cancel
    // The cancelled export left no workbook in the program folder.
    EXPECT_TRUE(QDir(app.programDir()).entryList({QStringLiteral("*.xlsx")}, QDir::Files).isEmpty());

    const QString workbook = app.path(QStringLiteral("Descriptions.xlsx"));
    app.dialogs.choosePath(workbook);
    clickMenu(app, "mnuSExport");
    EXPECT_EQ(app.dialogs.texts(), QStringList{QStringLiteral("Done.")});
    // A chosen path gets a non-empty workbook and the single message 'Done.'.
    EXPECT_TRUE(QFileInfo(workbook).size() > 0);
    EXPECT_TRUE(app.s.dbOpen());   // the database stays open
}

// The workbook and the QA summary never write over the program's own files, named directly,
// through a link or through a second name of the same file (a hard link), whatever the save
// dialog asked: refused with the exports' message before anything is written.
TEST(OwnFiles, TheWorkbookAndTheQaSummaryRefuseTheProgramsOwnFiles) {
    AppFixture app;
    app.seedOperator(QStringLiteral("12345"), 12);
    const int pd = app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), 12);
    app.seedEquipment(pd, QStringLiteral("VEN"), QStringLiteral("V1"), 12);
    Main(app.s);
    ASSERT_TRUE(app.s.dbOpen());
    // A file named ZTEMPZ.MDB with known contents is created; it must be refused as the program's
    // own, like the database and the template.
    const QString temp = app.path(QStringLiteral("ZTEMPZ.MDB"));
    QFile leftover(temp);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("left over");
    leftover.close();
    const QString db = app.dbFile(), tmpl = app.path(QStringLiteral("wq.dbt"));
    // Makes a symbolic link in the test folder; the EXPECT fails the test if the link cannot be
    // made.
    auto symlink = [&](const QString& target, const char* name) {
        const QString link = app.path(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::link(target, link));
        return link;
    };
    // A hard link through POSIX link(): a second name for the same file, which a comparison of
    // paths alone cannot spot.
    auto hardLink = [&](const QString& target, const char* name) {
        const QString link = app.path(QString::fromLatin1(name));
        EXPECT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
        return link;
    };
    // The workbook cases try direct names, a path through 'sub/..', links, and a link to the
    // database's journal name; the QA summary cases use links only. The links are made while this
    // table is built.
    const struct {
        const char* command;
        QString chosen;
    } cases[] = {
        {"mnuSExport", db},
        {"mnuSExport", tmpl},
        {"mnuSExport", temp},
        {"mnuSExport", app.path(QStringLiteral("sub/../tulve.mdb"))},
        {"mnuSExport", symlink(db, "live.xlsx")},
        {"mnuSExport", hardLink(db, "second.xlsx")},
        {"mnuSExport", symlink(db + QStringLiteral("-journal"), "journal.xlsx")},
        {"frmInvQCPrint", symlink(db, "live.pdf")},
        {"frmInvQCPrint", hardLink(db, "second.pdf")},
        {"frmInvQCPrint", symlink(tmpl, "template.pdf")},
        {"frmInvQCPrint", symlink(temp, "temp")},  // ".pdf" appended: a link of that name
    };
    // The last QA case chooses 'temp' and the summary appends '.pdf', so this link named temp.pdf,
    // pointing at the leftover file, is the file it would write into.
    symlink(temp, "temp.pdf");
    // The 'sub' folder must exist for 'sub/../tulve.mdb' to resolve through it.
    QDir().mkpath(app.path(QStringLiteral("sub")));
    // Hashed once before all cases; the hashes after the loop show that none of the eleven
    // refusals wrote anything.
    const QByteArray dbBefore = fileHash(db), tmplBefore = fileHash(tmpl), tempBefore = fileHash(temp);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.chosen.toStdString());
        app.dialogs.clear();
        app.dialogs.choosePath(c.chosen);
        clickMenu(app, c.command);
        EXPECT_EQ(app.dialogs.texts(),
                  QStringList{QStringLiteral("This file is used by TULVE itself and cannot be an export file. Please "
                                             "choose another filename.")});
    }
    EXPECT_EQ(fileHash(db), dbBefore);
    EXPECT_EQ(fileHash(tmpl), tmplBefore);
    EXPECT_EQ(fileHash(temp), tempBefore);
    // The journal link points at a file that still does not exist after the refusals.
    EXPECT_FALSE(QFile::exists(db + QStringLiteral("-journal")));
    // QCInventory is still empty after the QA summary attempts.
    EXPECT_EQ(app.s.inv().Db->scalar(QStringLiteral("SELECT COUNT(*) FROM QCInventory")).toInt(), 0);
    // No refused file was handed to the shell to open.
    EXPECT_TRUE(app.shell.opened.isEmpty());

    // Beside them, a name of its own is written.
    app.dialogs.clear();
    app.dialogs.choosePath(app.path(QStringLiteral("Descriptions.xlsx")));
    clickMenu(app, "mnuSExport");
    EXPECT_EQ(app.dialogs.texts(), QStringList{QStringLiteral("Done.")});
}

// A screen of its own for an equipment type.
class ScreenModule : public test::IdleModule {
public:
    // Captions the screen after its form name, so the printer's record shows which screen was
    // printed.
    explicit ScreenModule(const QString& name) : IdleModule(name) {
        form_.setCaption(name + QStringLiteral(" screen"));
    }
};

// One Print Screen case: the level and equipment type set before the frame loads, and the window
// expected to be printed.
struct PrintCase {
    const char* name;
    Level level;
    const char* type;
    const char* printed;   // the window printed; empty: nothing
};

TEST(PrintScreen, PrintsTheWindowOfTheSelectedNode) {
    const PrintCase cases[] = {
        {"operator", Level::User, "", "frmMain"},
        {"structure", Level::Structure, "", "frmMain"},
        {"flare with its screen", Level::Equipment, "FLA", "frmFLA"},
        {"drilling equipment with its screen", Level::Equipment, "DRI", "frmJAC"},
        {"a type whose screen is not there", Level::Equipment, "NGE", "frmMain"},
        {"a code outside the sixteen", Level::Equipment, "XYZ", ""},
    };
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture app;
        app.seedOperator();
        // Only these two types have a screen here, whatever the program registers.
        app.s.services.equipment = EquipmentRegistry{};
        app.s.services.equipment.add(QStringLiteral("FLA"),
                            [](Session&) { return std::make_unique<ScreenModule>(QStringLiteral("frmFLA")); });
        app.s.services.equipment.add(QStringLiteral("DRI"),
                            [](Session&) { return std::make_unique<ScreenModule>(QStringLiteral("frmJAC")); });
        Main(app.s);
        QStringList grabbed;
        // The grabber records each form it captures and paints the main form blue and any other
        // green, so the printed image shows where it came from.
        app.windows.grabber = [&](const forms::Form& form) {
            grabbed << form.name();
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(form.name() == QLatin1String("frmMain") ? Qt::blue : Qt::green);
            return picture;
        };
        MainWindow& mw = *app.windows.mainWindow();
        // The location is set directly instead of through a tree click.
        app.s.nav.CurrentLocation.Loc.Level = c.level;
        app.s.nav.CurrentLocation.Loc.EquipType = QString::fromLatin1(c.type);
        mw.frames().InitializeFrame();   // loads the type's screen, as a node click does

        mw.form()[QStringLiteral("PrintScrn")].click();

        EXPECT_TRUE(app.dialogs.shown.empty());
        const QString expected = QString::fromLatin1(c.printed);
        // XYZ prints nothing and shows nothing.
        if (expected.isEmpty()) {
            EXPECT_TRUE(app.printer.printed.empty());
            continue;
        }
        EXPECT_EQ(grabbed, QStringList{expected});
        ASSERT_EQ(app.printer.printed.size(), 1u);
        // NGE has no screen here, so the main form is printed in its place.
        const forms::Form& window = expected == QLatin1String("frmMain")
                                        ? mw.form()
                                        : mw.equipmentModule(QString::fromLatin1(c.type))->screen();
        EXPECT_EQ(app.printer.printed[0], window.caption());
        // The first pixel shows that the printed image is the one grabbed for that window.
        EXPECT_EQ(app.printer.images[0].pixelColor(0, 0),
                  QColor(expected == QLatin1String("frmMain") ? Qt::blue : Qt::green));
    }
}

// Print Screen into a file, with the print dialog's answer given: the program's own files are
// refused under any of their names, whatever the dialog asked about replacing them, and the
// program keeps its hold on the open inventory; any other file is printed into.
TEST(PrintScreen, PrintingIntoAFileRefusesTheProgramsOwnFiles) {
    AppFixture app;
    app.seedOperator();
    Main(app.s);
    ASSERT_TRUE(app.s.dbOpen());
    // Every grab returns the same blue image; these cases test only where printing may go.
    app.windows.grabber = [](const forms::Form&) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        return picture;
    };
    const QString db = app.dbFile();
    QDir().mkpath(app.path(QStringLiteral("prints")));
    // A link inside prints/ that points at the database and has a .pdf name.
    const QString symlink = app.path(QStringLiteral("prints/screen.pdf"));
    ASSERT_TRUE(QFile::link(db, symlink));
    // A second name for the database, with no extension.
    const QString hardLink = app.path(QStringLiteral("inventory"));
    ASSERT_EQ(::link(QFile::encodeName(db).constData(), QFile::encodeName(hardLink).constData()), 0);
    const QString temp = app.path(QStringLiteral("ZTEMPZ.MDB"));
    // A copy of the template under the temporary file's name.
    ASSERT_TRUE(QFile::copy(app.path(QStringLiteral("wq.dbt")), temp));
    const QString kRefused =
        QStringLiteral("This file is used by TULVE itself and cannot be printed into. Please choose another filename.");
    // Six names of the program's own files: the database directly, its hard link, its symbolic
    // link, a path through 'prints/..', the template and the temporary file. Each is refused with
    // the print message, and nothing is printed.
    for (const QString& chosen : {db, hardLink, symlink, app.path(QStringLiteral("prints/../tulve.mdb")),
                                  app.path(QStringLiteral("wq.dbt")), temp}) {
        SCOPED_TRACE(chosen.toStdString());
        app.dialogs.clear();
        app.printer.outputFile = chosen;
        clickMenu(app, "PrintScrn");
        EXPECT_EQ(app.dialogs.texts(), QStringList{kRefused});
        EXPECT_TRUE(app.printer.printed.empty());
    }
    // The program still holds the database after the refusals.
    EXPECT_EQ(test::AnotherProgramFinds(db), QStringLiteral("held"));

    // The next save reaches the file, which is still the inventory.
    app.dialogs.clear();
    // A save through the program after the refusals reaches the real file; the ShutDown at the end
    // lets the direct read see it.
    app.saveOperatorContact(QStringLiteral("Jo Saved"));
    EXPECT_TRUE(app.dialogs.texts().isEmpty()) << app.dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(test::AnotherProgramFinds(db), QStringLiteral("held"));

    // Another file, new or existing, is printed into.
    QFile existing(app.path(QStringLiteral("prints/old.pdf")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("an earlier print");
    existing.close();
    // A new file and an existing one, both outside the program's own files, are each printed into
    // once.
    for (const QString& chosen : {app.path(QStringLiteral("prints/new.pdf")), existing.fileName()}) {
        app.printer.printed.clear();
        app.printer.outputFile = chosen;
        clickMenu(app, "PrintScrn");
        EXPECT_EQ(app.printer.printed.size(), 1u) << chosen.toStdString();
    }
    EXPECT_TRUE(app.dialogs.texts().isEmpty());
    ShutDown(app.s);
    EXPECT_EQ(app.openDirect()->scalar(QStringLiteral("SELECT Contact FROM CO_COMPANY")).toString(),
              QStringLiteral("Jo Saved"));
}

// A printer that counts each call to print and then throws.
class FailingPrinter : public ui::Printer {
public:
    bool printImage(const QImage&, const QString&, const OutputCheck&) override {
        ++calls;
        throw std::runtime_error("printer jammed");
    }
    int calls = 0;
};

TEST(PrintScreen, APrinterErrorIsPassedOverAndOtherErrorsAreReported) {
    AppFixture app;
    app.seedOperator();
    Main(app.s);
    forms::Form& f = app.windows.mainForm();

    // The printer itself fails: no message.
    FailingPrinter failing;
    // A second session with the failing printer but the fixture's dialogs, so any message it shows
    // lands in app.dialogs.
    Session printing(app.dialogs, app.settings, app.shell, failing, app.host, app.programDir());
    // Windows for the second session, with a grabber that succeeds so that the failure comes from
    // the printer.
    AppWindows windows(printing);
    windows.grabber = [](const forms::Form&) {
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::white);
        return picture;
    };
    printing.nav.CurrentLocation.Loc.Level = Level::User;
    windows.mainForm()[QStringLiteral("PrintScrn")].click();
    // The printer was reached once, and its exception produced no message.
    EXPECT_EQ(failing.calls, 1);
    EXPECT_TRUE(app.dialogs.shown.empty());

    // Taking the picture fails: "Printing Error".
    app.windows.grabber = [](const forms::Form&) -> QImage { throw std::runtime_error("The window cannot be drawn."); };
    f[QStringLiteral("PrintScrn")].click();
    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    EXPECT_EQ(app.dialogs.shown[0].text, QStringLiteral("The window cannot be drawn."));
    EXPECT_EQ(app.dialogs.shown[0].title, QStringLiteral("Printing Error"));
    EXPECT_EQ(app.dialogs.shown[0].icon, ui::Icon::Exclamation);
    EXPECT_TRUE(app.printer.printed.empty());
}

}  // namespace
}  // namespace tulve
