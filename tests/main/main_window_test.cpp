#include "main/main_window.h"
#include "core/location.h"
#include "core/startup.h"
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

    // As drawn, and taller by what the tallest equipment screen (the fugitives', 8400 twips)
    // needs beyond the panels' 6834, so that it stands whole above the command buttons.
    EXPECT_EQ(f.geometry().width, 11430);
    EXPECT_EQ(f.geometry().height, 8400 + 8400 - 6834);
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
    EXPECT_EQ(tree.textOf(QStringLiteral("K  987")), QStringLiteral("Operator: 987"));
}

// Description Edit Mode, operator 12345: Alpha with the flare FL1, Bravo with the vent V-1.
class TreePopup : public ::testing::Test {
public:
    void SetUp() override {
        app.seedOperator(QStringLiteral("12345"));
        alpha = app.seedStructure(QStringLiteral("20001"), QStringLiteral("01"));
        bravo = app.seedStructure(QStringLiteral("20002"), QStringLiteral("02"));
        flare = app.seedEquipment(alpha, QStringLiteral("FLA"), QStringLiteral("FL1"));
        vent = app.seedEquipment(bravo, QStringLiteral("VEN"), QStringLiteral("V-1"));
        Main(app.s);
        f()[QStringLiteral("mnuSetEditMode")].click();
        ASSERT_EQ(app.s.nav.EditMode, EditMode::Description);
        // What the pop-up would show as it opens: its anchor and its enabled commands.
        QObject::connect(
            &f(), &forms::Form::popupMenuRequested, &f(), [this](const QString& menu, const QString& at, QPoint) {
                QStringList enabled;
                for (const char* item : {"mnuSetEditMode", "mnuENewStructure", "mnuENewEquipment", "mnuEDelete"})
                    if (f()[QString::fromLatin1(item)].enabled())
                        enabled << QString::fromLatin1(item);
                popups << menu + QStringLiteral(" at ") + at + QStringLiteral(": ") + enabled.join(' ');
            });
    }
    forms::Form& f() { return app.windows.mainForm(); }
    forms::TreeView& tree() { return f().tree(QStringLiteral("tvwTree")); }
    QString structureNode(const char* cmplx, const char* structNum) {
        return DescStructureNodeKey(QStringLiteral("12345"), QString::fromLatin1(cmplx),
                                    QString::fromLatin1(structNum));
    }
    QString flareNode() {
        return DescEquipmentNodeKey(QStringLiteral("12345"), QStringLiteral("20001"), QStringLiteral("01"),
                                    QStringLiteral("FLA"), QStringLiteral("FL1"));
    }

    AppFixture app;
    int alpha = 0, bravo = 0, flare = 0, vent = 0;
    QStringList popups;
};

// The right button on a node clicks it as the left one does (location, record key, menus, its
// panel), then pops up the Edit menu over the tree; below the last row the selection stays.
// Other buttons pop up nothing.
TEST_F(TreePopup, TheRightButtonSelectsTheNodePointedAtThenPopsUpTheEditMenu) {
    tree().nodeClick(flareNode());
    ASSERT_EQ(app.s.nav.CurrentEDKey, flare);
    const QString bravoNode = structureNode("20002", "02");

    tree().mouseUp(2, 10, 40, bravoNode);
    EXPECT_EQ(tree().selectedKey(), bravoNode);
    EXPECT_EQ(app.s.nav.CurrentLocation.Loc.Level, Level::Structure);
    EXPECT_EQ(app.s.nav.CurrentLocation.Loc.StructID.trimmed(), QStringLiteral("02"));
    EXPECT_EQ(app.s.nav.CurrentPDKey, bravo);
    EXPECT_TRUE(f()[QStringLiteral("fraStructure")].visible());
    EXPECT_EQ(app.windows.mainWindow()->equipmentModule(QStringLiteral("FLA")), nullptr);
    const QString all =
        QStringLiteral("mnuEdit at tvwTree: mnuSetEditMode mnuENewStructure mnuENewEquipment mnuEDelete");
    EXPECT_EQ(popups, QStringList{all});

    tree().mouseUp(2, 10, 400, {});
    EXPECT_EQ(tree().selectedKey(), bravoNode);
    EXPECT_EQ(popups, (QStringList{all, all}));

    // The operator node: its click disables New Equipment and Delete before the menu opens.
    tree().mouseUp(2, 10, 10, tree().roots().front());
    EXPECT_EQ(popups.last(), QStringLiteral("mnuEdit at tvwTree: mnuSetEditMode mnuENewStructure"));

    for (int button : {1, 4})
        tree().mouseUp(button, 10, 40, bravoNode);
    EXPECT_EQ(popups.size(), 3);
    EXPECT_EQ(tree().selectedKey(), tree().roots().front());
}

// While the flare's screen is edited the tree takes no right click, and the handler itself
// refuses: nothing is selected, nothing pops up, editing goes on.
TEST_F(TreePopup, NothingPopsUpWhileAScreenIsEdited) {
    tree().nodeClick(flareNode());
    f()[QStringLiteral("cmdEdit")].click();
    ASSERT_TRUE(app.s.nav.CurrentLocation.Editing);
    ASSERT_FALSE(f()[QStringLiteral("tvwTree")].enabled());
    const QString bravoNode = structureNode("20002", "02");

    tree().mouseUp(2, 10, 40, bravoNode);
    app.windows.mainWindow()->tvwTree_MouseUp(2, 10, 40, bravoNode);
    app.windows.mainWindow()->tvwTree_MouseUp(2, 10, 400, {});
    EXPECT_EQ(popups, QStringList{});
    EXPECT_EQ(tree().selectedKey(), flareNode());
    EXPECT_TRUE(app.s.nav.CurrentLocation.Editing);
    EXPECT_EQ(app.s.nav.CurrentEDKey, flare);
    // Nor does the mode switch run from anywhere while editing.
    f()[QStringLiteral("mnuSetEditMode")].click();
    f()[QStringLiteral("cmdEditMode")].click();
    EXPECT_EQ(app.s.nav.EditMode, EditMode::Description);
    EXPECT_TRUE(app.s.nav.CurrentLocation.Editing);
    f()[QStringLiteral("cmdCancel")].click();
}

TEST(MainWindow, AnOperatorlessDatabaseOpensInDescriptionModeCaption) {
    AppFixture app;
    // Reached only when start-up did not register one: build the window on an open database
    // whose operator table is empty.
    app.openDirect()->execute(
        QStringLiteral("INSERT INTO SYS_CONFIG (sys_yr, SYS_MAX_MO, ERR_CHK_LVL) VALUES (2017, 1, 0)"));
    app.s.startedOn = app.dbFile();
    app.s.inventory = std::make_unique<OpenInventory>();
    app.s.inv().DbPath = app.dbFile();
    app.s.inv().Db = db::Database::open(app.s.inv().DbPath);
    app.s.inv().rs.rsCompany = std::make_unique<db::Recordset>(*app.s.inv().Db, QStringLiteral("CO_COMPANY"));
    app.s.nav.EditMode = EditMode::Activity;

    forms::Form& f = app.windows.mainForm();

    EXPECT_EQ(app.s.nav.EditMode, EditMode::Description);
    EXPECT_EQ(f.caption(), QStringLiteral("VESK Marenholt (TULVE)  (Description Edit Mode)"));
    EXPECT_EQ(f[QStringLiteral("mnuSetEditMode")].caption(), QStringLiteral("Change to Activity Edit Mode"));
    EXPECT_FALSE(f[QStringLiteral("mnuENewSurvey")].visible());
    EXPECT_TRUE(f[QStringLiteral("mnuENewStructure")].visible());
}

TEST(MainWindow, TheTreeAndPanelsGrowWithTheWindowAndTheSplitterSharesTheWidth) {
    AppFixture app;
    app.seedOperator();
    const int pd = app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"));
    app.seedEquipment(pd, QStringLiteral("FLA"), QStringLiteral("F1"));
    Main(app.s);
    forms::Form& f = app.windows.mainForm();
    auto at = [&](const char* name) { return f[QString::fromLatin1(name)].geometry(); };
    auto same = [](const forms::Geometry& g, int left, int top, int width, int height) {
        return g.left == left && g.top == top && g.width == width && g.height == height;
    };
    // The panels stand in the scrolled panel area right of the splitter.
    f.setSize(11430, 8400);
    EXPECT_TRUE(same(at("tvwTree"), 0, 120, 2340, 6750));
    EXPECT_TRUE(same(at("scrPanels"), 2400, 0, 8865, 6834));
    EXPECT_TRUE(same(at("fraStructure"), 0, 0, 8865, 6834));
    EXPECT_EQ(f[QStringLiteral("fraStructure")].parentName(), QStringLiteral("scrPanels"));
    EXPECT_TRUE(same(at("cmdEdit"), 8550, 6990, 2520, 315));

    // Maximised: 3,000 twips wider and 1,500 higher.
    f.setSize(11430 + 3000, 8400 + 1500);
    EXPECT_TRUE(same(at("tvwTree"), 0, 120, 2340, 8250));
    EXPECT_TRUE(same(at("splTree"), 2340, 120, 60, 8250));
    EXPECT_TRUE(same(at("scrPanels"), 2400, 0, 11865, 8334));
    for (const char* frame : {"fraUserInfo", "fraSurvey", "fraStructure"}) {
        EXPECT_EQ(at(frame).left, 0) << frame;
        EXPECT_EQ(at(frame).width, 11865) << frame;
        // Down to the area's bottom edge, from where the frame stands.
        EXPECT_EQ(at(frame).top + at(frame).height, 8334) << frame;
    }
    EXPECT_EQ(at("tabSTRUCTURE").width, 11625);
    EXPECT_EQ(at("tabSTRUCTURE").height, 7980);
    EXPECT_TRUE(same(at("cmdEdit"), 8550, 8490, 2520, 315));
    EXPECT_TRUE(same(at("cmdEditMode"), 135, 8490, 2355, 315));

    // The splitter dragged to the right: the tree is wider, the panels narrower.
    f[QStringLiteral("splTree")].dragTo(4000);
    EXPECT_EQ(at("tvwTree").width, 4000);
    EXPECT_EQ(at("scrPanels").left, 4060);
    EXPECT_EQ(at("fraStructure").width, 11265 + 3000 - 4060);
    // An equipment screen stands in the panel area, at its top left corner.
    forms::TreeView& tree = f.tree(QStringLiteral("tvwTree"));
    const QString flare = QStringLiteral("K12345 12017  10001 AFLA      F1");
    ASSERT_TRUE(tree.contains(flare));
    tree.nodeClick(flare);
    forms::Form& screen = app.windows.mainWindow()->equipmentModule(QStringLiteral("FLA"))->screen();
    EXPECT_EQ(f[QStringLiteral("scrPanels")].hostedForm(), &screen);
    EXPECT_EQ(screen.shownIn(), &f[QStringLiteral("scrPanels")]);
    EXPECT_EQ(screen.geometry().left, 0);
    EXPECT_EQ(screen.geometry().top, 0);

    // Neither side can be dragged away. A window made lower than drawn shortens the panel
    // area, which scrolls, and keeps the panels as drawn; the buttons stay under the area.
    f[QStringLiteral("splTree")].dragTo(100000);
    EXPECT_EQ(at("fraStructure").width, 8865);
    f[QStringLiteral("splTree")].dragTo(0);
    EXPECT_EQ(at("tvwTree").width, 1200);
    f[QStringLiteral("splTree")].dragTo(2340);
    f.setSize(11430, 6000);
    EXPECT_TRUE(same(at("tvwTree"), 0, 120, 2340, 6750 - 2400));
    EXPECT_TRUE(same(at("scrPanels"), 2400, 0, 8865, 6834 - 2400));
    EXPECT_TRUE(same(at("fraStructure"), 0, 0, 8865, 6834));
    EXPECT_TRUE(same(at("cmdEdit"), 8550, 6990 - 2400, 2520, 315));
    // Never lower than the least height the window allows.
    EXPECT_EQ(f.minimumSize(), QSize(11430, 8400 - 6834 + 2000));
    f.setSize(11430, 1000);
    EXPECT_EQ(at("scrPanels").height, 2000);
    EXPECT_EQ(at("cmdEdit").top, 6990 + 2000 - 6834);
}

}  // namespace
}  // namespace tulve
