/*
 * Tests the main window's Help menu by clicking its items and checking what each one shows or
 * opens. Each test builds a HelpFixture, which copies the shipped RTF help files into the
 * fixture's folder, seeds an operator and then runs Main, so startup already sees both. shownFile
 * reads back the file the help window shows, and along the way checks that the rich-text box holds
 * that file's bytes and that the window is visible. The tests also check the message boxes the
 * fixture records, the addresses passed to the shell and the forms shown modally.
 */
#include "core/small_windows.h"
#include "core/startup.h"
#include "main/main_window.h"
#include "tests/support/app_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::AppFixture;

// A registered inventory whose program folder holds the shipped help files.
struct HelpFixture {
    // Declared first so the fixture's folder and session exist before the constructor copies files
    // into it.
    AppFixture app;
    HelpFixture() {
        const QDir help(QStringLiteral(TULVE_SOURCE_DIR "/help"));
        // Copies each .rtf file from the source help folder under its own name;
        // AMissingHelpFileOrNodeIsReported later deletes one of these copies.
        for (const QString& file : help.entryList({QStringLiteral("*.rtf")}, QDir::Files))
            QFile::copy(help.filePath(file), app.path(file));
        app.seedOperator();
        // Runs after the copies and the operator exist, so the main form is built over a seeded
        // inventory.
        Main(app.s);
    }
    forms::Form& main() { return app.windows.mainForm(); }
    // The file the help window shows, by name, and that its text is that file's.
    QString shownFile() {
        HelpWindow& help = app.windows.helpWindow();
        // With no file shown, this returns an empty name without touching the form, which is what
        // the missing-file test expects.
        if (help.shownFile().isEmpty())
            return {};
        QFile f(help.shownFile());
        f.open(QIODevice::ReadOnly);
        // Compares against the raw bytes read as Latin-1, so the box must hold the file's text
        // unchanged.
        EXPECT_EQ(help.form()[QStringLiteral("rtfHelp")].text(), QString::fromLatin1(f.readAll()));
        EXPECT_TRUE(help.form().isVisible());
        return QFileInfo(help.shownFile()).fileName();
    }
};

TEST(HelpMenu, CurrentScreenShowsTheHelpOfTheSelectedNodeKind) {
    struct Case {
        Level level;
        const char* type;
        const char* file;
    };
    // The three non-equipment levels name their file directly.
    std::vector<Case> cases = {
        {Level::User, "", "User help.rtf"},
        {Level::Survey, "", "Survey help.rtf"},
        {Level::Structure, "", "Structure help.rtf"},
    };
    // Equipment cases carry no file name; the expected name is built from the code, so "FLA"
    // expects "FLA help.rtf".
    for (const char* code : {"AMI", "BOI", "DIE", "FLA", "FUG", "GLY", "DRI", "LOA", "LOS", "MUD", "NGE", "NGT",
                             "PNE", "PRE", "STO", "VEN"})
        cases.push_back({Level::Equipment, code, nullptr});
    HelpFixture fx;
    for (const Case& c : cases) {
        const QString expected = c.file ? QString::fromLatin1(c.file)
                                        : QString::fromLatin1(c.type) + QStringLiteral(" help.rtf");
        SCOPED_TRACE(expected.toStdString());
        // Sets the navigation location directly instead of selecting a tree node; the Current
        // Screen item reads only Level and EquipType here.
        fx.app.s.nav.CurrentLocation.Loc.Level = c.level;
        fx.app.s.nav.CurrentLocation.Loc.EquipType = QString::fromLatin1(c.type);

        fx.main()[QStringLiteral("mnuHCurrentScreen")].click();

        EXPECT_EQ(fx.shownFile(), expected);
    }
    // No case may raise a message box; on failure the joined texts are printed.
    EXPECT_TRUE(fx.app.dialogs.shown.empty()) << fx.app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
}

TEST(HelpMenu, OtherScreenItemsShowTheirOwnFiles) {
    // Menu item names paired with the file each must show; mnuHOJAC is expected to show "DRI
    // help.rtf".
    const std::pair<const char*, const char*> items[] = {
        {"mnuHOUser", "User help.rtf"},   {"mnuHOSurvey", "Survey help.rtf"}, {"mnuHOStructure", "Structure help.rtf"},
        {"mnuHOAMI", "AMI help.rtf"},     {"mnuHOBOI", "BOI help.rtf"},       {"mnuHODIE", "DIE help.rtf"},
        {"mnuHOJAC", "DRI help.rtf"},     {"mnuHOFLA", "FLA help.rtf"},       {"mnuHOFUG", "FUG help.rtf"},
        {"mnuHOGLY", "GLY help.rtf"},     {"mnuHOLOA", "LOA help.rtf"},       {"mnuHOLOS", "LOS help.rtf"},
        {"mnuHOMUD", "MUD help.rtf"},     {"mnuHONGE", "NGE help.rtf"},       {"mnuHONGT", "NGT help.rtf"},
        {"mnuHOPNE", "PNE help.rtf"},     {"mnuHOPRE", "PRE help.rtf"},       {"mnuHOSTO", "STO help.rtf"},
        {"mnuHOVEN", "VEN help.rtf"},
    };
    HelpFixture fx;
    for (const auto& [menu, file] : items) {
        SCOPED_TRACE(menu);
        fx.main()[QString::fromLatin1(menu)].click();
        EXPECT_EQ(fx.shownFile(), QString::fromLatin1(file));
    }
    EXPECT_TRUE(fx.app.dialogs.shown.empty());
}

TEST(HelpMenu, AMissingHelpFileOrNodeIsReported) {
    HelpFixture fx;
    // Only the DRI copy is removed, so the other help files still resolve.
    QFile::remove(fx.app.path(QStringLiteral("DRI help.rtf")));
    // The message names the program folder with the platform's native separators.
    const QString expected = QStringLiteral("Help file not found in ") + QDir::toNativeSeparators(fx.app.programDir());

    fx.app.s.nav.CurrentLocation.Loc.Level = Level::Equipment;
    fx.app.s.nav.CurrentLocation.Loc.EquipType = QStringLiteral("DRI");
    fx.main()[QStringLiteral("mnuHCurrentScreen")].click();
    // A default location means no node is selected, which must give the same message as the
    // missing file.
    fx.app.s.nav.CurrentLocation.Loc = QcLocation{};   // no node selected
    fx.main()[QStringLiteral("mnuHCurrentScreen")].click();

    // Exactly one message per click, both with the same text, exclamation icon and title.
    ASSERT_EQ(fx.app.dialogs.shown.size(), 2u);
    for (const ui::Message& m : fx.app.dialogs.shown) {
        EXPECT_EQ(m.text, expected);
        EXPECT_EQ(m.icon, ui::Icon::Exclamation);
        EXPECT_EQ(m.title, QStringLiteral("TULVE-2017"));
    }
    // Neither click leaves a file shown.
    EXPECT_TRUE(fx.shownFile().isEmpty());
}

TEST(HelpMenu, WebPagesOpenTheirSettingsAddressOnlyWhenItIsHttpOrHttps) {
    struct Case {
        const char* name;
        const char* product;
        const char* agency;
        // One entry per click that opened something, in click order, so a case with both set
        // expects the agency address twice.
        QStringList opened;   // after HLINK1, HLINK2, HLink3
    };
    const Case cases[] = {
        {"both set", "https://tulve.example.org/", "http://agency.example.org/requirements",
         {"https://tulve.example.org/", "http://agency.example.org/requirements",
          "http://agency.example.org/requirements"}},
        {"not set", "", "", {}},
        {"other schemes", "file:///etc/passwd", "javascript:alert(1)", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case, so settings and the list of opened addresses do not carry
        // over from the previous case.
        HelpFixture fx;
        // An empty string leaves the setting unwritten rather than storing it empty.
        if (*c.product)
            fx.app.settings.setValue(QStringLiteral("Options"), QStringLiteral("ProductPage"),
                                     QString::fromLatin1(c.product));
        if (*c.agency)
            fx.app.settings.setValue(QStringLiteral("Options"), QStringLiteral("AgencyPage"),
                                     QString::fromLatin1(c.agency));

        for (const char* menu : {"mnuHLINK1", "mnuHLINK2", "mnuHLink3"})
            fx.main()[QString::fromLatin1(menu)].click();

        EXPECT_EQ(fx.app.shell.opened, c.opened);
        EXPECT_TRUE(fx.app.dialogs.shown.empty());
    }
}

TEST(HelpMenu, AboutShowsTheAboutBoxModally) {
    HelpFixture fx;
    fx.main()[QStringLiteral("mnuHAbout")].click();
    // The About form, and only it, is shown modally.
    EXPECT_EQ(fx.app.host.shownModal, QStringList{QStringLiteral("frmAbout")});
}

}  // namespace
}  // namespace tulve
