#include "core/startup.h"
#include "main/main_window.h"
#include "tests/support/app_fixture.h"

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::AppFixture;

TEST(MainWindow, LayoutMenusAndButtonsAtStart) {
    AppFixture app;
    app.seedOperator(QStringLiteral("987"));
    Main(app.s);
    forms::Form& f = app.windows.mainForm();

    EXPECT_EQ(f.geometry().width, 11430);
    EXPECT_EQ(f.geometry().height, 8400);
    struct Item {
        const char* name;
        const char* caption;
        const char* parent;
    };
    const Item items[] = {
        {"mnuFile", "&File", ""},
        {"mnuFileCreateNewDB", "Create New TULVE Database", "mnuFile"},
        {"mnuFQC", "&QC TULVE-2017 Monthly Survey", "mnuFile"},
        {"mnuSExport", "Export Struct/Equip Desc to &Spreadsheet", "mnuFile"},
        {"frmInvQCPrint", "&Export Annual Inventory QA Summary Form", "mnuFile"},
        {"mnuFExit", "E&xit Program", "mnuFile"},
        {"mnuENewSurvey", "Add &Next Monthly Survey...", "mnuEdit"},
        {"mnuHCurrentScreen", "&Current Screen", "mnuHelp"},
        {"mnuHOJAC", "&Drilling Equipment", "mnuHOtherScreen"},
        {"mnuHONGT", "Natural Gas, Diesel, or Dual-Fuel Turbine", "mnuHOtherScreen"},
        {"mnuHAbout", "&About...", "mnuHelp"},
        {"cmdSaveExit", "End Edit && Save", ""},
        {"PrintScrn", "Print Screen", ""},
        {"cmdQC", "Run QC", ""},
    };
    for (const Item& i : items) {
        SCOPED_TRACE(i.name);
        EXPECT_EQ(f[QString::fromLatin1(i.name)].caption(), QString::fromLatin1(i.caption));
        EXPECT_EQ(f[QString::fromLatin1(i.name)].parentName(), QString::fromLatin1(i.parent));
    }
    EXPECT_EQ(f[QStringLiteral("mnuHCurrentScreen")].shortcut(), QStringLiteral("F1"));
    EXPECT_FALSE(f[QStringLiteral("mnuHLINK2")].visible());
    EXPECT_FALSE(f[QStringLiteral("mnuHLink3")].visible());
    EXPECT_TRUE(f[QStringLiteral("mnuHLINK1")].visible());
    // Browsing: Edit Data shown, the editing buttons hidden.
    EXPECT_TRUE(f[QStringLiteral("cmdEdit")].visible());
    EXPECT_FALSE(f[QStringLiteral("cmdSaveExit")].visible());
    EXPECT_FALSE(f[QStringLiteral("cmdSaveEdits")].visible());
    EXPECT_FALSE(f[QStringLiteral("cmdCancel")].visible());
    EXPECT_TRUE(f[QStringLiteral("tvwTree")].enabled());
    // The operator node carries the company number right-aligned in five characters.
    forms::TreeView& tree = f.tree(QStringLiteral("tvwTree"));
    EXPECT_EQ(tree.selectedKey(), QStringLiteral("K  987"));
    EXPECT_EQ(tree.node(QStringLiteral("K  987"))->text, QStringLiteral("Operator: 987"));
}

TEST(MainWindow, RightButtonOnTheTreePopsUpTheEditMenu) {
    AppFixture app;
    app.seedOperator();
    Main(app.s);
    MainWindow* mw = app.windows.mainWindow();
    ASSERT_NE(mw, nullptr);
    int popups = 0;
    mw->popupEditMenu = [&](int, int) { ++popups; };
    forms::TreeView& tree = mw->form().tree(QStringLiteral("tvwTree"));
    tree.setSelectedKey(QString());
    tree.mouseUp(2, 10, 10);
    tree.mouseUp(1, 10, 10);
    tree.mouseUp(4, 10, 10);
    EXPECT_EQ(popups, 1);
}

TEST(MainWindow, AnOperatorlessDatabaseOpensInDescriptionModeCaption) {
    AppFixture app;
    // Reached only when start-up did not register one: build the window on an open database
    // whose operator table is empty.
    app.openDirect()->execute(QStringLiteral("INSERT INTO SYS_CONFIG (sys_yr, SYS_MAX_MO, ERR_CHK_LVL) VALUES (2017, 1, 0)"));
    app.s.DbPath = app.dbFile();
    app.s.Db = db::Database::open(app.s.DbPath);
    app.s.rs.rsCompany = std::make_unique<db::Recordset>(*app.s.Db, QStringLiteral("CO_COMPANY"));
    app.s.EditMode = QStringLiteral("ACTV");

    forms::Form& f = app.windows.mainForm();

    EXPECT_EQ(app.s.EditMode, QStringLiteral("DESC"));
    EXPECT_EQ(f.caption(), QStringLiteral("VESK Marenholt (TULVE)  (Description Edit Mode)"));
    EXPECT_EQ(f[QStringLiteral("mnuSetEditMode")].caption(), QStringLiteral("Change to Activity Edit Mode"));
    EXPECT_FALSE(f[QStringLiteral("mnuENewSurvey")].visible());
    EXPECT_TRUE(f[QStringLiteral("mnuENewStructure")].visible());
}

}  // namespace
}  // namespace tulve
