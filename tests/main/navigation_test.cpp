/*
 * Drives the main window through its tree on a seeded inventory. Inventory seeds the database and
 * each test then calls Main, which builds the window, fills the tree and selects the operator
 * node. A node click moves the session's location, keys, menus and status bar, and puts a panel or
 * an equipment screen in front. The edit-mode switch rebuilds the tree for Activity or Description
 * data. Rows changed through openDirect are changed before Main, so the first rebuild meets them
 * and its error boxes can be checked. FakeModule stands in for registered equipment screens and
 * logs the frame calls the window makes on them.
 */
#include "core/data_store.h"
#include "core/small_windows.h"
#include "core/startup.h"
#include "core/trees.h"
#include "main/main_window.h"
#include "tests/platform/forms/large_tree.h"
#include "tests/support/app_fixture.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::AppFixture;

// Records the frame protocol calls a screen receives.
class FakeModule : public EquipmentModule {
public:
    // The screen's form is named frm followed by the code, so FLA gives frmFLA. The log is held by
    // reference, so the list must stay alive for as long as the module writes to it.
    FakeModule(QString code, QStringList& log) : code_(std::move(code)), log_(log), form_(QStringLiteral("frm") + code_) {}
    forms::Form& screen() override { return form_; }
    void Initialize() override { log_ << code_ + QStringLiteral(" Initialize"); }
    void Load() override { log_ << code_ + QStringLiteral(" Load"); }
    void Lock() override { log_ << code_ + QStringLiteral(" Lock"); }
    void Unlock() override { log_ << code_ + QStringLiteral(" Unlock"); }
    // Logs, then reports success on every call, so nothing the window does after a save is held
    // back by a failed save.
    bool Save() override {
        log_ << code_ + QStringLiteral(" Save");
        return true;
    }
    // The target is ignored and the outcome is Checked on every call, so a QC pass through this
    // module always goes on.
    QcOutcome QC(const QcTarget&) override {
        log_ << code_ + QStringLiteral(" QC");
        return QcOutcome::Checked;
    }
    // Logs nothing, so the expected logs never contain a results load.
    void LoadQCResults() override {}

private:
    QString code_;
    QStringList& log_;
    forms::Form form_;
};

// Two structures over three months, the second with "No Emissions to Report" in March; a
// flare, a natural gas engine, fugitive components and a vent.
struct Inventory {
    AppFixture app;
    int alpha = 0, bravo = 0;
    // alpha and bravo keep the keys seedStructure returns, which the equipment seeds and
    // setStructureStatus take. The text arguments make alpha show "SS, 20, Bravo" and bravo "EI,
    // 100, Alpha", as the tree assertions below confirm.
    Inventory() {
        app.seedOperator(QStringLiteral("12345"), 3);
        alpha = app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), 3, QStringLiteral("SS"),
                                  QStringLiteral("20"), QStringLiteral("Bravo"));
        bravo = app.seedStructure(QStringLiteral("10002"), QStringLiteral("B"), 3, QStringLiteral("EI"),
                                  QStringLiteral("100"), QStringLiteral("Alpha"));
        app.seedEquipment(alpha, QStringLiteral("FLA"), QStringLiteral("F1"), 3);
        app.seedEquipment(alpha, QStringLiteral("NGE"), QStringLiteral("E1"), 3);
        // No month count is given for the fugitives, and the activity tree below never shows them.
        app.seedEquipment(alpha, QStringLiteral("FUG"), QStringLiteral("FG1"));
        app.seedEquipment(bravo, QStringLiteral("VEN"), QStringLiteral("V-1"), 3);
        app.seedEquipment(bravo, QStringLiteral("FLA"), QStringLiteral("F2"), 3);
        // Marks bravo's third month inactive. NodeClick depends on this to find Edit Data hidden
        // for the March vent.
        app.setStructureStatus(bravo, 3, QStringLiteral("I"));
    }
    forms::Form& main() { return app.windows.mainForm(); }
    forms::TreeView& tree() { return main().tree(QStringLiteral("tvwTree")); }
    MainWindow& window() { return *app.windows.mainWindow(); }
    void click(const QString& key) { tree().nodeClick(key); }
    // Panel SB1 holds the path of the selected node, with each level's text separated by a
    // backslash.
    QString status() { return main().statusBar(QStringLiteral("sbrStatusBar")).panelText(QStringLiteral("SB1")); }
};

// Gives the texts of the direct children only, in the tree's order, so sorting can be checked
// level by level.
QStringList childTexts(forms::TreeView& tree, const QString& key) {
    QStringList texts;
    for (const QString& child : tree.children(key))
        texts << tree.textOf(child);
    return texts;
}

// Node keys as the tree builds them: the operator, the March survey, and structures 10002 B and
// 10001 A under March. An equipment key is its structure-month key with the type and ID appended.
const QString kOperator = QStringLiteral("K12345");
const QString kMarch = QStringLiteral("K12345 32017");
const QString kBravoMarch = QStringLiteral("K12345 32017  10002 B");
const QString kAlphaMarch = QStringLiteral("K12345 32017  10001 A");

TEST(ActivityTree, ShowsSurveysStructureMonthsAndEquipmentInSortedOrder) {
    Inventory inv;
    Main(inv.app.s);
    ASSERT_TRUE(inv.app.dialogs.shown.empty()) << inv.app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    forms::TreeView& tree = inv.tree();

    EXPECT_EQ(tree.roots(), std::vector<QString>{kOperator});
    EXPECT_EQ(tree.textOf(kOperator), QStringLiteral("Operator: 12345"));
    EXPECT_TRUE(tree.node(kOperator)->expanded);
    EXPECT_EQ(childTexts(tree, kOperator),
              (QStringList{"Monthly Survey 2017/01", "Monthly Survey 2017/02", "Monthly Survey 2017/03"}));
    // Sorted by shown text, so bravo's "EI, 100, Alpha" comes before alpha's "SS, 20, Bravo" even
    // though alpha was seeded first.
    EXPECT_EQ(childTexts(tree, kMarch), (QStringList{"EI, 100, Alpha", "SS, 20, Bravo"}));
    // Fugitive components never appear in this tree.
    EXPECT_EQ(childTexts(tree, kAlphaMarch), (QStringList{"Combustion Flare: F1", "NG Engine: E1"}));
    EXPECT_EQ(childTexts(tree, kBravoMarch), (QStringList{"Cold Vent: V-1", "Combustion Flare: F2"}));
    // One operator, three surveys, two structures times three months gives 6, and the four pieces
    // with months (F1, E1, V-1, F2) times three months gives 12. The fugitives add nothing.
    EXPECT_EQ(tree.count(), 1 + 3 + 6 + 12);
    EXPECT_EQ(inv.app.s.inv().trees.StructNodeTable.count(), 6);
    EXPECT_EQ(inv.app.s.inv().trees.EquipNodeTable.count(), 12);
    EXPECT_EQ(tree.selectedKey(), kOperator);
    EXPECT_EQ(inv.status(), QStringLiteral("Operator: 12345"));
}

// Structures and equipment seeded in scrambled order, with structures of equal text and
// pieces of several types whose rows interleave: the tree shows them in the order, with the
// keys and texts, it showed when equipment months were added in the rows' order. The digest
// was taken then.
TEST(ActivityTree, ShowsAScrambledInventoryInTheOrderItShowedBefore) {
    AppFixture app;
    app.seedOperator(QStringLiteral("12345"), 3);
    // The digest below holds only for the orders this Scramble gives. Changing its argument or
    // either count changes the tree and so the expected digest.
    forms::test::Scramble scramble(37);
    const QString types[] = {QStringLiteral("FLA"), QStringLiteral("VEN"), QStringLiteral("NGE"),
                             QStringLiteral("STO"), QStringLiteral("BOI")};
    std::vector<int> structures;
    for (int s : scramble.order(24)) {
        // Every fourth structure has the text of another; areas differ only in letter case.
        const int shown = s % 4 == 0 ? s / 4 : s;
        structures.push_back(app.seedStructure(QString::number(20000 + s), QString::number(s % 9),
                                               3, shown % 2 ? QStringLiteral("EI") : QStringLiteral("ei"),
                                               QString::number(shown % 5), QStringLiteral("Platform %1").arg(shown)));
    }
    // Piece e goes to structure e % 24 with type e % 5, and its ID is x or X followed by e / 3.
    // For example, e = 6 gives structure 6, VEN and "X2", while e = 7 gives structure 7, NGE and
    // "x2".
    for (int e : scramble.order(60))
        app.seedEquipment(structures[static_cast<size_t>(e % 24)], types[e % 5],
                          (e % 3 ? QStringLiteral("x") : QStringLiteral("X")) + QString::number(e / 3), 3);
    Main(app.s);
    ASSERT_TRUE(app.dialogs.shown.empty()) << app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    const forms::TreeView& tree = app.windows.mainForm().tree(QStringLiteral("tvwTree"));
    // 1 + 3 + 72 + 180 = 256 nodes: every structure and every piece appears once in each of the
    // three months.
    EXPECT_EQ(tree.count(), 1 + 3 + 24 * 3 + 60 * 3);
    // Covers keys, texts and order of every node at once, so any change in sorting or key building
    // fails here.
    EXPECT_EQ(QString::fromLatin1(forms::test::TreeDigest(tree)), QStringLiteral("014dab22ca99513fe894ed1124b65b7f0b7cd484"));
}

TEST(DescriptionTree, ShowsStructuresAndAllEquipmentWithFugitives) {
    Inventory inv;
    Main(inv.app.s);
    // Clicking the menu item is the whole switch; the description tree is rebuilt by it before the
    // assertions below.
    inv.main()[QStringLiteral("mnuSetEditMode")].click();
    forms::TreeView& tree = inv.tree();
    EXPECT_EQ(inv.app.s.nav.EditMode, EditMode::Description);
    EXPECT_EQ(childTexts(tree, kOperator), (QStringList{"EI, 100, Alpha", "SS, 20, Bravo"}));
    EXPECT_EQ(childTexts(tree, QStringLiteral("K12345  10001 A")),
              (QStringList{"Combustion Flare: F1", "Fugitives: FG1", "NG Engine: E1"}));
    EXPECT_TRUE(tree.contains(QStringLiteral("K12345  10001 ANGE      E1")));
    // Five pieces give five nodes here, one each with no months, the fugitives included.
    EXPECT_EQ(inv.app.s.inv().trees.DescEquipNodeTable.count(), 5);
    EXPECT_EQ(tree.selectedKey(), kOperator);
}

TEST(NodeClick, EquipmentOfAnInactiveStructureMonthHasNoEditData) {
    Inventory inv;
    Main(inv.app.s);
    const QString vent = kBravoMarch + QStringLiteral("VEN     V-1");
    inv.click(vent);
    // The March month of bravo was set inactive in Inventory, so selecting its vent takes that
    // status.
    EXPECT_EQ(inv.app.s.nav.CurStatus, MonthStatus::Inactive);
    EXPECT_FALSE(inv.main()[QStringLiteral("cmdEdit")].visible());
    EXPECT_FALSE(inv.main()[QStringLiteral("cmdEdit")].enabled());
    EXPECT_EQ(inv.status(), QStringLiteral("Operator: 12345\\Monthly Survey 2017/03\\EI, 100, Alpha\\Cold Vent: V-1"));
    EXPECT_EQ(inv.app.s.nav.CurrentLocation.Loc.Level, Level::Equipment);
    EXPECT_EQ(inv.app.s.nav.CurrentLocation.Loc.EquipID, QStringLiteral("V-1"));
    EXPECT_EQ(inv.app.s.nav.CurrentLocation.Loc.Month, 3);
    // The session's equipment activity key must be the one the tree's node table holds for the
    // clicked key.
    qint64 ea = 0;
    ASSERT_TRUE(inv.app.s.inv().trees.EquipNodeTable.find(vent, ea));
    EXPECT_EQ(inv.app.s.nav.CurrentEAKey, ea);

    // A structure node afterwards shows Edit Data again; the status stays.
    inv.click(kBravoMarch);
    // The structure month is still March, which is inactive, yet Edit Data is shown at structure
    // level.
    EXPECT_EQ(inv.app.s.nav.CurStatus, MonthStatus::Inactive);
    EXPECT_TRUE(inv.main()[QStringLiteral("cmdEdit")].visible());
    // The structure panel of Activity Edit Mode has no Add New Equipment button.
    EXPECT_FALSE(inv.main()[QStringLiteral("cmdSTRUCTURE_AddEquip")].visible());
    qint64 sa = 0;
    ASSERT_TRUE(inv.app.s.inv().trees.StructNodeTable.find(kBravoMarch, sa));
    EXPECT_EQ(inv.app.s.nav.CurrentSAKey, sa);

    // Another month of the same structure is active: Edit Data is shown.
    inv.click(QStringLiteral("K12345 22017  10002 BVEN     V-1"));
    // February of the same structure was never marked inactive, so the status returns to Active.
    EXPECT_EQ(inv.app.s.nav.CurStatus, MonthStatus::Active);
    EXPECT_TRUE(inv.main()[QStringLiteral("cmdEdit")].visible());
}

TEST(NodeClick, MenusByLevelInBothTrees) {
    Inventory inv;
    Main(inv.app.s);
    forms::Form& f = inv.main();
    auto enabled = [&](const char* n) { return f[QString::fromLatin1(n)].enabled(); };
    auto visible = [&](const char* n) { return f[QString::fromLatin1(n)].visible(); };

    inv.click(kOperator);
    // Run QC is hidden at the operator level and appears once a survey is selected.
    EXPECT_FALSE(visible("cmdQC"));
    EXPECT_FALSE(enabled("mnuFQC"));
    EXPECT_TRUE(enabled("mnuENewSurvey"));
    inv.click(kMarch);
    EXPECT_TRUE(visible("cmdQC"));
    EXPECT_TRUE(enabled("mnuFQC"));
    EXPECT_FALSE(enabled("mnuENewEquipment"));
    inv.click(kAlphaMarch + QStringLiteral("FLA      F1"));
    EXPECT_TRUE(enabled("mnuENewEquipment"));
    EXPECT_FALSE(enabled("mnuENewStructure"));
    EXPECT_FALSE(enabled("mnuEDelete"));
    EXPECT_FALSE(visible("mnuEditBar"));

    // The button toggles the mode, as the menu item does.
    f[QStringLiteral("cmdEditMode")].click();   // to Description Edit Mode
    ASSERT_EQ(inv.app.s.nav.EditMode, EditMode::Description);
    EXPECT_FALSE(enabled("mnuEDelete"));
    EXPECT_FALSE(visible("mnuEditBar"));
    EXPECT_FALSE(enabled("mnuENewSurvey"));
    inv.click(QStringLiteral("K12345  10001 AFLA      F1"));
    EXPECT_TRUE(enabled("mnuEDelete"));
    EXPECT_TRUE(visible("mnuEditBar"));
    EXPECT_TRUE(enabled("mnuENewStructure"));
}

TEST(EditModes, SwitchCaptionsMenusAndRefusals) {
    Inventory inv;
    Main(inv.app.s);
    forms::Form& f = inv.main();
    ASSERT_EQ(inv.app.s.nav.EditMode, EditMode::Activity);
    inv.click(kAlphaMarch);

    f[QStringLiteral("mnuSetEditMode")].click();
    EXPECT_EQ(inv.app.s.nav.EditMode, EditMode::Description);
    // beeps counts bells. It stays 1 after the switch back further down, so only leaving Activity
    // rings.
    EXPECT_EQ(inv.app.dialogs.beeps, 1);   // leaving Activity Edit Mode sounds the bell
    EXPECT_EQ(f.caption(), QStringLiteral("VESK Marenholt (TULVE-2017) - Description Edit Mode"));
    EXPECT_EQ(f[QStringLiteral("mnuSetEditMode")].caption(), QStringLiteral("Change to Activity Edit Mode"));
    EXPECT_EQ(f[QStringLiteral("cmdEditMode")].caption(), QStringLiteral("Edit Activity Data"));
    EXPECT_FALSE(f[QStringLiteral("mnuENewSurvey")].visible());
    EXPECT_TRUE(f[QStringLiteral("mnuENewStructure")].visible());
    EXPECT_TRUE(f[QStringLiteral("mnuENewEquipment")].visible());   // start-up in this mode hides it
    EXPECT_TRUE(f[QStringLiteral("mnuEDelete")].visible());
    EXPECT_TRUE(f[QStringLiteral("cmdUSER_AddStructure")].visible());
    // A mode switch selects the operator node and resets the status path to it.
    EXPECT_EQ(inv.tree().selectedKey(), kOperator);
    EXPECT_EQ(inv.status(), QStringLiteral("Operator: 12345"));

    // No activity mode on a fugitives node: nothing changes.
    inv.click(QStringLiteral("K12345  10001 AFUG     FG1"));
    // Taken before the refused switches, to show that neither of them rebuilt the tree.
    const int nodes = inv.tree().count();
    f[QStringLiteral("cmdEditMode")].click();
    f[QStringLiteral("mnuSetEditMode")].click();
    // One refusal from the button and one from the menu item, with the same text and title.
    ASSERT_EQ(inv.app.dialogs.shown.size(), 2u);
    for (const ui::Message& m : inv.app.dialogs.shown) {
        EXPECT_EQ(m.text, QStringLiteral("No Activity Edit Mode for Fugitives."));
        EXPECT_EQ(m.title, QStringLiteral("TULVE 2017"));
    }
    EXPECT_EQ(inv.app.s.nav.EditMode, EditMode::Description);
    EXPECT_EQ(inv.tree().count(), nodes);

    inv.click(kOperator);
    // From the operator node the switch back is allowed, and March is in the tree again.
    f[QStringLiteral("cmdEditMode")].click();
    EXPECT_EQ(inv.app.s.nav.EditMode, EditMode::Activity);
    EXPECT_EQ(inv.app.dialogs.beeps, 1);
    EXPECT_EQ(f.caption(), QStringLiteral("VESK Marenholt (TULVE-2017) - Activity Edit Mode"));
    EXPECT_EQ(f[QStringLiteral("cmdEditMode")].caption(), QStringLiteral("Edit Description Data"));
    EXPECT_TRUE(f[QStringLiteral("mnuENewSurvey")].visible());
    EXPECT_TRUE(f[QStringLiteral("mnuENewSurvey")].enabled());
    EXPECT_FALSE(f[QStringLiteral("mnuEDelete")].visible());
    EXPECT_EQ(inv.tree().selectedKey(), kOperator);
    EXPECT_TRUE(inv.tree().contains(kMarch));
}

TEST(EditModes, ActivityModeNeedsAStructure) {
    AppFixture app;
    app.seedOperator();
    Main(app.s);
    // An operator without structures starts in Description mode, and the switch is refused before
    // any rebuild.
    ASSERT_EQ(app.s.nav.EditMode, EditMode::Description);
    forms::Form& f = app.windows.mainForm();
    f[QStringLiteral("cmdEditMode")].click();
    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    EXPECT_EQ(app.dialogs.shown[0].text, QStringLiteral("Must add Platform Description first."));
    EXPECT_EQ(app.dialogs.shown[0].title, QStringLiteral("TULVE 2017"));
    EXPECT_EQ(app.s.nav.EditMode, EditMode::Description);
    EXPECT_EQ(f.caption(), QStringLiteral("VESK Marenholt (TULVE-2017) - Description Edit Mode"));
    EXPECT_EQ(f.tree(QStringLiteral("tvwTree")).selectedKey(), kOperator);
}

// The hourglass shows while the new mode's tree is built (the rebuild of the old mode's tree
// before it runs without), and is gone once the switch is over.
TEST(EditModes, TheHourglassShowsWhileTheNewModesTreeIsBuilt) {
    Inventory inv;
    Main(inv.app.s);
    // True only while a wait cursor is the application's override cursor.
    auto hourglass = [] {
        const QCursor* c = QGuiApplication::overrideCursor();
        return c && c->shape() == Qt::WaitCursor;
    };
    int withHourglass = 0, without = 0;
    // Each database statement is counted as run with or without the hourglass. Both counts must be
    // above zero for each switch: the old tree's rebuild runs without it, the new tree's build
    // with it.
    inv.app.s.inv().Db->setStatementTrace(
        [&](const QString&, const QVariantList&) { ++(hourglass() ? withHourglass : without); });
    for (EditMode to : {EditMode::Description, EditMode::Activity}) {
        withHourglass = without = 0;
        inv.main()[QStringLiteral("mnuSetEditMode")].click();
        ASSERT_EQ(inv.app.s.nav.EditMode, to);
        EXPECT_GT(withHourglass, 0);
        EXPECT_GT(without, 0);
        EXPECT_FALSE(hourglass());
    }
    // Clears the trace so no later statement calls a lambda whose counters have gone.
    inv.app.s.inv().Db->setStatementTrace({});
}

TEST(FrameDispatch, EquipmentScreensAreKeptOrUnloadedByType) {
    Inventory inv;
    QStringList log;
    // Factories are registered before Main so the window finds them when the first equipment node
    // is clicked.
    for (const char* code : {"FLA", "VEN"})
        inv.app.s.services.equipment.add(QString::fromLatin1(code), [&log, code](Session&) {
            return std::make_unique<FakeModule>(QString::fromLatin1(code), log);
        });
    Main(inv.app.s);
    MainWindow& w = inv.window();
    const QString f1 = kAlphaMarch + QStringLiteral("FLA      F1");
    const QString f2 = kBravoMarch + QStringLiteral("FLA      F2");

    inv.click(f1);
    // The first click on a flare runs the three calls in this order; the screen is then hosted in
    // the panel area and the structure frame is hidden.
    EXPECT_EQ(log, (QStringList{"FLA Initialize", "FLA Load", "FLA Lock"}));
    ASSERT_NE(w.equipmentModule(QStringLiteral("FLA")), nullptr);
    forms::Form& flare = w.equipmentModule(QStringLiteral("FLA"))->screen();
    EXPECT_TRUE(flare.isVisible());
    EXPECT_EQ(inv.main()[QStringLiteral("scrPanels")].hostedForm(), &flare);
    EXPECT_FALSE(inv.main()[QStringLiteral("fraStructure")].visible());

    inv.click(f2);   // the same type: refilled, not unloaded
    EXPECT_EQ(w.equipmentModule(QStringLiteral("FLA")), w.equipmentModule(QStringLiteral("FLA")));
    // A second flare reuses the same screen object rather than making a new module.
    EXPECT_EQ(&w.equipmentModule(QStringLiteral("FLA"))->screen(), &flare);

    // Selecting a vent unloads the flare module, so only one equipment type is held at a time.
    inv.click(kBravoMarch + QStringLiteral("VEN     V-1"));
    EXPECT_EQ(w.equipmentModule(QStringLiteral("FLA")), nullptr);
    ASSERT_NE(w.equipmentModule(QStringLiteral("VEN")), nullptr);

    // A structure node unloads the vent's module too and brings the structure frame to the front.
    inv.click(kAlphaMarch);
    EXPECT_EQ(w.equipmentModule(QStringLiteral("VEN")), nullptr);
    EXPECT_EQ(w.frames().frontFrame(), QStringLiteral("fraStructure"));
    EXPECT_TRUE(inv.main()[QStringLiteral("fraStructure")].visible());

    // A type without a module selects, shows its path and no screen.
    inv.click(kAlphaMarch + QStringLiteral("NGE      E1"));
    EXPECT_EQ(inv.app.s.nav.CurrentLocation.Loc.EquipType, QStringLiteral("NGE"));
    EXPECT_TRUE(inv.status().endsWith(QStringLiteral("NG Engine: E1")));
}

TEST(TreeSelection, SelectCurrentTreeNodeKeepsExpansion) {
    Inventory inv;
    Main(inv.app.s);
    forms::TreeView& tree = inv.tree();
    const QString vent = kBravoMarch + QStringLiteral("VEN     V-1");
    tree.setExpanded(QStringLiteral("K12345 12017"), true);
    tree.ensureVisible(vent);   // the user opened the way to the node
    inv.click(vent);
    SaveTreeExpansion(inv.app.s);
    // After saving, the expansion state has one entry more than the tree has nodes.
    EXPECT_EQ(inv.app.s.inv().trees.TreeExpandState.size(), static_cast<size_t>(tree.count()) + 1);
    const TreeLocation selected = inv.app.s.nav.CurrentLocation;
    // Going back to the root moves the location to the operator level, so the saved location must
    // be put back before reselecting.
    ExpandTreeRoot(inv.app.s);
    EXPECT_EQ(inv.app.s.nav.CurrentLocation.Loc.Level, Level::User);
    inv.app.s.nav.CurrentLocation = selected;
    SelectCurrentTreeNode(inv.app.s);
    RestoreTreeExpansion(inv.app.s);
    EXPECT_EQ(tree.selectedKey(), vent);
    EXPECT_EQ(inv.app.s.nav.CurrentLocation.NodeKey, vent);
    // The path to the vent was opened by the reselect and the restore. February was never expanded
    // and stays closed.
    EXPECT_TRUE(tree.node(kMarch)->expanded);
    EXPECT_TRUE(tree.node(kBravoMarch)->expanded);
    EXPECT_TRUE(tree.node(QStringLiteral("K12345 12017"))->expanded);
    EXPECT_FALSE(tree.node(QStringLiteral("K12345 22017"))->expanded);
}

TEST(TreeRebuild, ReturnsToTheRememberedStructureInTheRememberedMonth) {
    Inventory inv;
    Main(inv.app.s);
    // The remembered activity month is February. With the flag set, the rebuild selects structure
    // 10002 B in that month, not in March.
    inv.app.s.nav.ActvModeLocation.Loc.Month = 2;
    inv.app.s.nav.ActvModeLocation.Loc.Year = 2017;
    inv.app.s.nav.CurrentLocation.Loc.Level = Level::Structure;
    inv.app.s.nav.CurrentLocation.Loc.CmplxID = QStringLiteral("10002");
    inv.app.s.nav.CurrentLocation.Loc.StructID = QStringLiteral("B");
    inv.app.s.inv().trees.RestoreActvModeLocation = true;
    RefreshTree(inv.app.s);
    EXPECT_EQ(inv.tree().selectedKey(), QStringLiteral("K12345 22017  10002 B"));
    EXPECT_FALSE(inv.app.s.inv().trees.RestoreActvModeLocation);

    // With no known level nothing is selected, but the flag is still cleared, so it is used once
    // either way.
    inv.app.s.nav.CurrentLocation.Loc.Level = Level::Unknown;
    inv.app.s.inv().trees.RestoreActvModeLocation = true;
    inv.tree().setSelectedKey(QString());
    RefreshTree(inv.app.s);
    EXPECT_TRUE(inv.tree().selectedKey().isEmpty());
    EXPECT_FALSE(inv.app.s.inv().trees.RestoreActvModeLocation);
}

TEST(TreeRebuild, AStructureMonthWithoutItsSurveyIsReported) {
    Inventory inv;
    // Seeding made three months; cutting the survey count to two leaves the March structure months
    // without a survey node.
    inv.app.openDirect()->execute(QStringLiteral("UPDATE SYS_CONFIG SET SYS_MAX_MO = 2"));
    Main(inv.app.s);
    ASSERT_FALSE(inv.app.dialogs.shown.empty());
    EXPECT_EQ(inv.app.dialogs.shown[0].title, QStringLiteral("Error"));
    EXPECT_EQ(inv.app.dialogs.shown[0].icon, ui::Icon::Critical);
}

TEST(TreeRebuild, AnEquipmentMonthWithoutItsStructureMonthIsReportedAndEndsTheRebuild) {
    struct Case {
        const char* change;
        const char* message;
    };
    // Each message names the missing parent key and the child key that needed it. In the first
    // case, February of F2 moved to 2016 looks for a 2016 structure month that does not exist.
    const Case cases[] = {
        // A month of another year than its structure's months.
        {"UPDATE EA_EQUIP_ACTV SET EA_YR = 2016 WHERE EA_MO = 2 AND ED_ID_AK = "
         "(SELECT ED_ID_AK FROM ED_EQUIP_DESC WHERE ED_TULVE_EQUIP_ID = 'F2')",
         "Element not found: no node \"K12345 22016  10002 B\" for \"K12345 22016  10002 BFLA      F2\"."},
        // A structure without any month.
        {"DELETE FROM PA_PLATFORM_ACTV WHERE PD_ID_AK = "
         "(SELECT PD_ID_AK FROM PD_PLATFORM_DESC WHERE CMPLX_ID_NUM = '10002')",
         "Element not found: no node \"K12345 12017  10002 B\" for \"K12345 12017  10002 BFLA      F2\"."},
    };
    // Each case seeds a fresh inventory, so one change never meets another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Inventory inv;
        inv.app.openDirect()->execute(QString::fromLatin1(c.change));
        Main(inv.app.s);
        ASSERT_EQ(inv.app.dialogs.shown.size(), 1u) << inv.app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(inv.app.dialogs.shown[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(inv.app.dialogs.shown[0].title, QStringLiteral("Error"));
        EXPECT_EQ(inv.app.dialogs.shown[0].icon, ui::Icon::Critical);
    }
}

TEST(TreeRebuild, OrphanRowsAreReportedWithTheirMissingKeyAndLeftOut) {
    Inventory inv;
    {
        // Rows as another program could leave them: their parent records are missing.
        auto db = inv.app.openDirect();
        // Lets rows whose parent records are missing be inserted.
        db->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        // A structure month of structure 55, which does not exist.
        db->execute(QStringLiteral("INSERT INTO PA_PLATFORM_ACTV (SA_ID_AK, PD_ID_AK, PA_MO, PA_YR, STATUS) "
                                   "VALUES (77, 55, 1, 2017, 'A')"));
        // A flare of that structure, with its month.
        db->execute(QStringLiteral("INSERT INTO ED_EQUIP_DESC (ED_ID_AK, PD_ID_AK, ED_EQUIP_TYP, ED_TULVE_EQUIP_ID) "
                                   "VALUES (60, 55, 'FLA', 'F9')"));
        db->execute(QStringLiteral("INSERT INTO ED_FLA (ED_ID_AK) VALUES (60)"));
        db->execute(QStringLiteral("INSERT INTO EA_EQUIP_ACTV (EA_ID_AK, ED_ID_AK, EA_EQUIP_TYP, EA_MO, EA_YR) "
                                   "VALUES (90, 60, 'FLA', 1, 2017)"));
        db->execute(QStringLiteral("INSERT INTO EA_FLA (EA_ID_AK) VALUES (90)"));
        // A vent month whose description row is gone, and a vent row without its month.
        db->execute(QStringLiteral("INSERT INTO ED_VEN (ED_ID_AK) VALUES (61)"));
        db->execute(QStringLiteral("INSERT INTO EA_EQUIP_ACTV (EA_ID_AK, ED_ID_AK, EA_EQUIP_TYP, EA_MO, EA_YR) "
                                   "VALUES (91, 61, 'VEN', 1, 2017)"));
        db->execute(QStringLiteral("INSERT INTO EA_VEN (EA_ID_AK) VALUES (91)"));
        db->execute(QStringLiteral("INSERT INTO EA_VEN (EA_ID_AK) VALUES (92)"));
    }

    Main(inv.app.s);   // Activity Edit Mode

    // One message per missing record, in this order: the structure of month 77, the description of
    // vent month 91, and the activity of vent row 92. Flare F9 is left out with its structure.
    const QStringList activityMessages{"Platform Desc ID 55 not found!", "Equip Desc ID 61 not found!",
                                       "Equip Activity ID 92 not found!"};
    EXPECT_EQ(inv.app.dialogs.texts(), activityMessages);
    EXPECT_EQ(inv.tree().selectedKey(), kOperator);
    EXPECT_EQ(childTexts(inv.tree(), QStringLiteral("K12345 12017")), (QStringList{"EI, 100, Alpha", "SS, 20, Bravo"}));
    // The orphan flare adds nothing to alpha's March; only F1 and E1 remain.
    EXPECT_EQ(childTexts(inv.tree(), kAlphaMarch).size(), 2);   // the flare and the engine

    // Each missing record is told once per open database: later rebuilds, of actions that
    // succeed, show no box about rows they did not touch.
    inv.app.dialogs.clear();
    inv.main()[QStringLiteral("mnuSetEditMode")].click();   // the activity tree once more, then the description tree

    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(inv.tree().selectedKey(), kOperator);
    EXPECT_EQ(childTexts(inv.tree(), kOperator), (QStringList{"EI, 100, Alpha", "SS, 20, Bravo"}));

    // The first child is bravo, "EI, 100, Alpha", so after the delete only alpha's text remains
    // under the operator.
    inv.tree().nodeClick(inv.tree().children(kOperator).at(0));
    inv.app.dialogs.answer(ui::Answer::Ok);   // the question before deleting
    inv.main()[QStringLiteral("mnuEDelete")].click();
    // The one box is the question before deleting; the orphan messages are not repeated by the
    // rebuild that follows.
    EXPECT_EQ(inv.app.dialogs.shown.size(), 1u) << inv.app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(childTexts(inv.tree(), kOperator), QStringList{"SS, 20, Bravo"});
}

TEST(TreeRebuild, ARepeatedKeyIsToldAsTheRowsFirstRepeatIt) {
    Inventory inv;
    {
        // A second flare on each structure whose ID differs only by a leading blank: its keys
        // repeat the first flare's. Bravo's repeat comes first in the rows, Alpha's structure
        // months first in the tree.
        auto db = inv.app.openDirect();
        // Each entry is the description ID, the structure and the activity ID, all in month 1.
        // Bravo's row goes in first, so its repeated key is the one reported.
        const int ids[][3] = {{70, inv.bravo, 95}, {71, inv.alpha, 96}};
        for (const auto& [ed, structure, ea] : ids) {
            db->execute(QStringLiteral("INSERT INTO ED_EQUIP_DESC (ED_ID_AK, PD_ID_AK, ED_EQUIP_TYP, ED_TULVE_EQUIP_ID) "
                                       "VALUES (?, ?, 'FLA', ?)"),
                        {ed, structure, structure == inv.bravo ? QStringLiteral(" F2") : QStringLiteral(" F1")});
            db->execute(QStringLiteral("INSERT INTO ED_FLA (ED_ID_AK) VALUES (?)"), {ed});
            db->execute(QStringLiteral("INSERT INTO EA_EQUIP_ACTV (EA_ID_AK, ED_ID_AK, EA_EQUIP_TYP, EA_MO, EA_YR) "
                                       "VALUES (?, ?, 'FLA', 1, 2017)"),
                        {ea, ed});
            db->execute(QStringLiteral("INSERT INTO EA_FLA (EA_ID_AK) VALUES (?)"), {ea});
        }
    }

    Main(inv.app.s);   // Activity Edit Mode

    ASSERT_EQ(inv.app.dialogs.shown.size(), 1u) << inv.app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(inv.app.dialogs.shown[0].text,
              QStringLiteral("Key is not unique in collection: \"K12345 12017  10002 BFLA      F2\"."));
    EXPECT_EQ(inv.app.dialogs.shown[0].title, QStringLiteral("Error"));
    EXPECT_EQ(inv.app.dialogs.shown[0].icon, ui::Icon::Critical);
}

TEST(Help, ShowsTheFileOrSaysItIsMissing) {
    AppFixture app;
    app.seedOperator();
    Main(app.s);
    MainWindow& w = *app.windows.mainWindow();
    w.helpMenu().ShowHelp(QStringLiteral("FLA help.rtf"));
    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    // With no help file beside the program, the message names the program directory and the help
    // window stays hidden.
    EXPECT_EQ(app.dialogs.shown[0].text, QStringLiteral("Help file not found in ") + app.programDir());
    EXPECT_EQ(app.dialogs.shown[0].title, QStringLiteral("TULVE-2017"));
    EXPECT_EQ(app.dialogs.shown[0].icon, ui::Icon::Exclamation);
    EXPECT_FALSE(app.windows.helpWindow().form().isVisible());

    // Copies the shipped help file into the program directory so the second call finds it.
    QFile::copy(QStringLiteral(TULVE_SOURCE_DIR "/help/FLA help.rtf"), app.path(QStringLiteral("FLA help.rtf")));
    w.helpMenu().ShowHelp(QStringLiteral("FLA help.rtf"));
    HelpWindow& help = app.windows.helpWindow();
    EXPECT_TRUE(help.form().isVisible());
    EXPECT_EQ(help.form().caption(), QStringLiteral("TULVE Help"));
    EXPECT_TRUE(help.form()[QStringLiteral("rtfHelp")].text().startsWith(QStringLiteral("{\\rtf1")));
    help.form()[QStringLiteral("cmdClose")].click();
    // Close hides the help window but keeps it loaded.
    EXPECT_FALSE(help.form().isVisible());
    EXPECT_TRUE(help.form().loaded());
}

TEST(AboutBox, SplashHidesAfterItsTimeOrAClick) {
    AppFixture app;
    app.seedOperator();
    Main(app.s);
    AboutBox* about = app.windows.aboutBox();
    ASSERT_NE(about, nullptr);
    // Main leaves the about box shown with its timer running.
    EXPECT_TRUE(about->form().isVisible());
    EXPECT_TRUE(about->timerActive());
    EXPECT_EQ(about->form()[QStringLiteral("lblTitle")].caption(), QStringLiteral("TULVE 2017"));
    // A click on the box hides it and stops the timer.
    about->form().click();
    EXPECT_FALSE(about->form().isVisible());
    EXPECT_FALSE(about->timerActive());

    // From the Help menu the same box comes back, its timer stopped; OK unloads it.
    app.windows.showAbout();
    EXPECT_FALSE(about->timerActive());
    about->form()[QStringLiteral("cmdOK")].click();
    EXPECT_FALSE(about->form().loaded());
    app.windows.showAbout();
    EXPECT_NE(app.windows.aboutBox(), about);
    EXPECT_TRUE(app.windows.aboutBox()->timerActive());
    app.windows.aboutBox()->tmrAbout_Timer();
    EXPECT_FALSE(app.windows.aboutBox()->form().isVisible());
}

}  // namespace
}  // namespace tulve
