// Every equipment screen as the user meets it in the main window, on the real widgets: it
// stands in the panel area, the command buttons stay in view with nothing over them, at the
// default size, with a font half as large again, and in a window made small.
#include "core/startup.h"
#include "main/main_window.h"
#include "platform/forms/qt_binding.h"
#include "platform/forms/tree_model.h"
#include "tests/support/app_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::AppFixture;

// A registered inventory with one structure and a piece of every type.
struct Inventory {
    AppFixture app;
    // Set up tells the program about the screen before it starts.
    explicit Inventory(const std::function<void(AppFixture&)>& setUp = {}) {
        if (setUp)
            setUp(app);
        app.seedOperator(QStringLiteral("12345"), 2);
        const int pd = app.seedStructure(QStringLiteral("1000001"), QStringLiteral("A1"), 2);
        for (const EquipType& t : EquipTypes())
            app.seedEquipment(pd, QString::fromLatin1(t.code), QStringLiteral("E-") + QString::fromLatin1(t.code), 2);
        Main(app.s);
    }
    forms::Form& main() { return app.windows.mainForm(); }
    // The equipment nodes of the tree shown (every month of the activity tree is open).
    QStringList equipmentNodes() {
        forms::TreeView& tree = main().tree(QStringLiteral("tvwTree"));
        const int length = app.s.nav.EditMode == EditMode::Activity ? 32 : 26;
        QStringList keys;
        for (const QString& key : tree.keysInOrder())
            if (key.size() == length)
                keys << key;
        return keys;
    }
};

// The program's font made larger for one test, as a user's desktop setting would.
struct LargerFont {
    QFont before = QApplication::font();
    explicit LargerFont(double factor) {
        QFont f = before;
        f.setPointSizeF(before.pointSizeF() * factor);
        QApplication::setFont(f);
    }
    ~LargerFont() { QApplication::setFont(before); }
};

// The buttons named are shown, lie inside the window, and no widget or other window lies over
// any part of them.
void expectInView(QWidget& window, const QStringList& buttons) {
    for (const QString& name : buttons) {
        SCOPED_TRACE(name.toStdString());
        auto* b = window.findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isVisible());
        const QRect r(b->mapTo(&window, QPoint(0, 0)), b->size());
        EXPECT_TRUE(window.rect().contains(r));
        for (const QPoint p : {r.center(), r.topLeft() + QPoint(2, 2), r.topRight() + QPoint(-2, 2),
                               r.bottomLeft() + QPoint(2, -2), r.bottomRight() - QPoint(2, 2)})
            EXPECT_EQ(window.childAt(p), b) << "covered at " << p.x() << "," << p.y();
        const QRect global(b->mapToGlobal(QPoint(0, 0)), b->size());
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other != &window && other->isVisible()) {
                EXPECT_FALSE(other->frameGeometry().intersects(global)) << other->objectName().toStdString();
            }
    }
}

// Selects every equipment node of both trees, browsing and editing, and checks the buttons.
void checkEveryScreen(Inventory& inv, forms::QtHost& host, bool wholeScreenInView) {
    forms::Form& f = inv.main();
    host.show(f);
    host.processEvents();
    QWidget* window = host.widgetFor(f);
    ASSERT_NE(window, nullptr);
    auto* area = window->findChild<QScrollArea*>(QStringLiteral("scrPanels"));
    ASSERT_NE(area, nullptr);
    QStringList seen;
    for (int mode = 0; mode < 2; ++mode) {
        for (const QString& key : inv.equipmentNodes()) {
            SCOPED_TRACE(key.toStdString());
            f.tree(QStringLiteral("tvwTree")).nodeClick(key);
            const QString code = inv.app.s.nav.CurrentLocation.Loc.EquipType;
            EquipmentModule* m = inv.app.windows.mainWindow()->equipmentModule(code);
            ASSERT_NE(m, nullptr);
            host.processEvents();
            QWidget* screen = host.widgetFor(m->screen());
            ASSERT_NE(screen, nullptr);
            // The screen is part of the main window, in its panel area.
            EXPECT_EQ(screen->window(), window);
            EXPECT_TRUE(area->isAncestorOf(screen));
            EXPECT_TRUE(screen->isVisible());
            if (wholeScreenInView) {
                EXPECT_GE(area->viewport()->height(), screen->height()) << code.toStdString();
                EXPECT_GE(area->viewport()->width(), screen->width()) << code.toStdString();
            }
            expectInView(*window, {"PrintScrn", "cmdQC", "cmdEdit"});
            f[QStringLiteral("cmdEdit")].click();
            host.processEvents();
            expectInView(*window, {"PrintScrn", "cmdQC", "cmdSaveEdits", "cmdCancel", "cmdSaveExit"});
            f[QStringLiteral("cmdCancel")].click();
            seen << code;
        }
        f[QStringLiteral("mnuSetEditMode")].click();
    }
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), 16);
}

TEST(ScreenFit, EveryScreenLeavesTheCommandButtonsInViewAtTheDefaultSize) {
    Inventory inv;
    forms::QtHost host;
    checkEveryScreen(inv, host, true);
}

TEST(ScreenFit, EveryScreenLeavesTheCommandButtonsInViewWithALargerFont) {
    LargerFont larger(1.5);
    Inventory inv;
    forms::QtHost host;
    EXPECT_GE(host.scale().y, 1.4);
    checkEveryScreen(inv, host, true);
}

TEST(ScreenFit, ASmallWindowScrollsThePanelsAndKeepsItsButtons) {
    Inventory inv;
    forms::QtHost host;
    forms::Form& f = inv.main();
    host.show(f);
    // Made as small as it may be: the panel area scrolls down to the screen's last row.
    f.setSize(f.minimumSize().width(), f.minimumSize().height());
    const QStringList nodes = inv.equipmentNodes();
    f.tree(QStringLiteral("tvwTree")).nodeClick(nodes.front());
    host.processEvents();
    QWidget* window = host.widgetFor(f);
    ASSERT_NE(window, nullptr);
    expectInView(*window, {"PrintScrn", "cmdQC", "cmdEdit"});
    auto* area = window->findChild<QScrollArea*>(QStringLiteral("scrPanels"));
    ASSERT_NE(area, nullptr);
    QWidget* screen = host.widgetFor(inv.app.windows.mainWindow()->equipmentModule(
        inv.app.s.nav.CurrentLocation.Loc.EquipType)->screen());
    ASSERT_NE(screen, nullptr);
    EXPECT_LT(area->viewport()->height(), screen->height());
    EXPECT_GE(area->verticalScrollBar()->maximum(), screen->height() - area->viewport()->height());
}

TEST(ScreenFit, TheWindowOpensTallEnoughForTheTallestScreenAboveItsButtons) {
    Inventory inv;
    forms::Form& f = inv.main();
    const forms::Geometry area = f[QStringLiteral("scrPanels")].geometry();
    for (const EquipType& t : EquipTypes()) {
        std::unique_ptr<EquipmentModule> m =
            inv.app.s.services.equipment.create(QString::fromLatin1(t.code), inv.app.s);
        ASSERT_NE(m, nullptr);
        EXPECT_LE(m->screen().geometry().height, area.height) << t.code;
        EXPECT_LE(m->screen().geometry().width, area.width) << t.code;
    }
    for (const char* button :
         {"cmdEditMode", "PrintScrn", "cmdQC", "cmdSaveEdits", "cmdCancel", "cmdEdit", "cmdSaveExit"})
        EXPECT_GT(f[QString::fromLatin1(button)].geometry().top, area.top + area.height) << button;
}

// The tree pane as built: as wide as its widest node of the first two levels, the window
// widening for it as far as the screen allows, and the splitter still moving it.
TEST(ScreenFit, TheTreePaneShowsItsFirstTwoLevelsWhole) {
    const QString longName = QStringLiteral("Eugene Island Central Production Platform Alpha");
    struct Case {
        const char* what;
        QString name;      // the structure's name, in its node's text at the second level
        int screenPixels;  // the screen's width
        bool whole;        // the node's text fits the pane
    };
    const Case cases[] = {
        {"a short name keeps the drawn width", QStringLiteral("Alpha"), 1920, true},
        {"a long name widens the pane and the window", longName, 1920, true},
        {"on a narrow screen the window stays within it", longName, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppFixture app;
        forms::QtHost qt;
        app.host.measureTreeNode = [&qt](const forms::TreeView& tree, int depth, const QString& text) {
            return qt.treeNodeWidthTwips(tree, depth, text);
        };
        app.host.screenTwips = {qt.scale().twipsX(c.screenPixels), qt.scale().twipsY(1080)};
        app.seedOperator(QStringLiteral("12345"), 1);
        const int pd = app.seedStructure(QStringLiteral("1000001"), QStringLiteral("A1"), 1, QStringLiteral("EI"),
                                         QStringLiteral("100"), c.name);
        app.seedEquipment(pd, QStringLiteral("FLA"), QStringLiteral("FLA-01"));
        Main(app.s);
        forms::Form& f = app.windows.mainForm();
        const int drawnWidth = f.geometry().width;
        f[QStringLiteral("mnuSetEditMode")].click();   // the description tree: structures second
        qt.show(f);
        qt.processEvents();
        QWidget* window = qt.widgetFor(f);
        ASSERT_NE(window, nullptr);
        auto* view = window->findChild<QTreeView*>(QStringLiteral("tvwTree"));
        ASSERT_NE(view, nullptr);
        const QModelIndex structure = view->model()->index(0, 0, view->model()->index(0, 0));
        ASSERT_TRUE(structure.data().toString().endsWith(c.name));
        const int right = view->visualRect(structure).left() +
                          QFontMetrics(view->font()).horizontalAdvance(structure.data().toString());
        EXPECT_EQ(right <= view->viewport()->width(), c.whole) << right << " in " << view->viewport()->width();
        EXPECT_LE(f.geometry().width, std::max(drawnWidth, app.host.screenTwips.width()));
        if (c.name != longName) {
            EXPECT_EQ(f.geometry().width, drawnWidth);
        }
        // The panels keep their width, so an equipment screen stands whole beside the tree,
        // and the buttons stay in view.
        forms::TreeView& tree = f.tree(QStringLiteral("tvwTree"));
        tree.nodeClick(tree.children(tree.keysInOrder().at(1)).front());
        qt.processEvents();
        auto* area = window->findChild<QScrollArea*>(QStringLiteral("scrPanels"));
        ASSERT_NE(area, nullptr);
        QWidget* screen = qt.widgetFor(app.windows.mainWindow()->equipmentModule(QStringLiteral("FLA"))->screen());
        ASSERT_NE(screen, nullptr);
        EXPECT_GE(area->viewport()->width(), screen->width());
        expectInView(*window, {"PrintScrn", "cmdQC", "cmdEdit"});
        // The splitter still moves the pane.
        const int pane = f[QStringLiteral("tvwTree")].geometry().width;
        f[QStringLiteral("splTree")].dragTo(pane - 300);
        EXPECT_EQ(f[QStringLiteral("tvwTree")].geometry().width, pane - 300);
    }
}

// Every panel of the main window at its default size, in both modes: the operator, the survey,
// the structure and each of the sixteen screens stand in the panel area without a scroll bar.
TEST(ScreenFit, NoPanelShowsAScrollBarAtTheDefaultSize) {
    Inventory inv;
    forms::QtHost host;
    forms::Form& f = inv.main();
    host.show(f);
    host.processEvents();
    QWidget* window = host.widgetFor(f);
    ASSERT_NE(window, nullptr);
    auto* area = window->findChild<QScrollArea*>(QStringLiteral("scrPanels"));
    ASSERT_NE(area, nullptr);
    forms::TreeView& tree = f.tree(QStringLiteral("tvwTree"));
    QStringList seen;
    for (int mode = 0; mode < 2; ++mode) {
        const bool activity = inv.app.s.nav.EditMode == EditMode::Activity;
        QStringList nodes{tree.roots().front()};
        for (const QString& key : tree.keysInOrder())
            if (key.size() == (activity ? 21 : 15) || (activity && key.size() == 12))
                nodes << key;
        nodes << inv.equipmentNodes();
        for (const QString& key : nodes) {
            tree.nodeClick(key);
            host.processEvents();
            const QcLocation& loc = inv.app.s.nav.CurrentLocation.Loc;
            const QString panel = loc.Level == Level::Equipment ? loc.EquipType : LevelText(loc.Level);
            SCOPED_TRACE((panel + (activity ? " in Activity Edit Mode" : " in Description Edit Mode")).toStdString());
            EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
            EXPECT_FALSE(area->verticalScrollBar()->isVisible());
            seen << panel;
        }
        f[QStringLiteral("mnuSetEditMode")].click();
    }
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), 16 + 3);
}

// On a 1280 x 1024 screen, expanding the structure in Description Edit Mode, and a month and
// the structure in Activity Edit Mode, shows each piece of equipment's whole text: the pane
// widens for it, the window stays on the screen with its buttons inside it.
TEST(ScreenFit, ExpandedEquipmentNodesShowTheirWholeTextOnA1280By1024Screen) {
    AppFixture app;
    forms::QtHost qt;
    app.host.measureTreeNode = [&qt](const forms::TreeView& tree, int depth, const QString& text) {
        return qt.treeNodeWidthTwips(tree, depth, text);
    };
    app.host.screenTwips = {qt.scale().twipsX(1280), qt.scale().twipsY(1024)};
    app.seedOperator(QStringLiteral("12345"), 1);
    const int pd = app.seedStructure(QStringLiteral("1000001"), QStringLiteral("A1"), 1);
    app.seedEquipment(pd, QStringLiteral("BOI"), QStringLiteral("BOILER01"));
    app.seedEquipment(pd, QStringLiteral("NGT"), QStringLiteral("TURBINE1"));
    app.seedEquipment(pd, QStringLiteral("FLA"), QStringLiteral("FLARE-01"));
    Main(app.s);
    forms::Form& f = app.windows.mainForm();
    qt.show(f);
    qt.processEvents();
    QWidget* window = qt.widgetFor(f);
    ASSERT_NE(window, nullptr);
    auto* view = window->findChild<QTreeView*>(QStringLiteral("tvwTree"));
    ASSERT_NE(view, nullptr);
    forms::TreeView& tree = f.tree(QStringLiteral("tvwTree"));
    const QString operatorKey = tree.roots().front();
    const QString month = SurveyNodeKey(QStringLiteral("12345"), 1, 2017);
    const QString actvStructure =
        StructureNodeKey(QStringLiteral("12345"), 1, 2017, QStringLiteral("1000001"), QStringLiteral("A1"));
    const QString descStructure =
        DescStructureNodeKey(QStringLiteral("12345"), QStringLiteral("1000001"), QStringLiteral("A1"));
    for (const EditMode mode : {EditMode::Description, EditMode::Activity}) {
        if (app.s.nav.EditMode != mode)
            f[QStringLiteral("mnuSetEditMode")].click();
        ASSERT_EQ(app.s.nav.EditMode, mode);
        const QString structure = mode == EditMode::Activity ? actvStructure : descStructure;
        SCOPED_TRACE(mode == EditMode::Activity ? "Activity Edit Mode" : "Description Edit Mode");
        // Expanded by the user, one node after the other, as a click on its mark does.
        qt.processEvents();
        if (mode == EditMode::Activity)
            view->expand(static_cast<forms::TreeModel*>(view->model())->indexOf(month));
        qt.processEvents();
        view->expand(static_cast<forms::TreeModel*>(view->model())->indexOf(structure));
        qt.processEvents();

        const QStringList equipment = [&] {
            QStringList texts;
            for (const QString& key : tree.children(structure))
                texts << tree.textOf(key);
            return texts;
        }();
        ASSERT_EQ(equipment, (QStringList{"Boiler, Heater, or Burner: BOILER01", "Combustion Flare: FLARE-01",
                                          "NG Turbine: TURBINE1"}));
        auto* model = static_cast<forms::TreeModel*>(view->model());
        for (const QString& key : tree.children(structure)) {
            const QModelIndex index = model->indexOf(key);
            ASSERT_TRUE(view->isExpanded(index.parent()));
            const QString text = index.data().toString();
            SCOPED_TRACE(text.toStdString());
            const int right = view->visualRect(index).left() + QFontMetrics(view->font()).horizontalAdvance(text);
            EXPECT_LE(right, view->viewport()->width());
            // Hovering a node tells its whole text as well.
            EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), text);
        }
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
        // The window lies on the screen, the panels keep their room and the buttons are in it.
        const forms::Geometry g = f.geometry();
        EXPECT_GE(g.left, 0);
        EXPECT_LE(g.left + g.width, app.host.screenTwips.width());
        EXPECT_GE(g.top, 0);
        EXPECT_LE(g.top + g.height, app.host.screenTwips.height());
        tree.nodeClick(tree.children(structure).front());
        qt.processEvents();
        auto* area = window->findChild<QScrollArea*>(QStringLiteral("scrPanels"));
        ASSERT_NE(area, nullptr);
        QWidget* screen = qt.widgetFor(app.windows.mainWindow()->equipmentModule(QStringLiteral("BOI"))->screen());
        ASSERT_NE(screen, nullptr);
        EXPECT_GE(area->viewport()->width(), screen->width());
        expectInView(*window, {"cmdEditMode", "PrintScrn", "cmdQC", "cmdEdit"});
        tree.nodeClick(operatorKey);
    }
}

// Switching between the edit modes leaves the window where it is and as large as it was.
TEST(ScreenFit, TheWindowKeepsItsPlaceAndSizeAtEachModeSwitch) {
    forms::QtHost host;
    Inventory inv([&host](AppFixture& app) {
        app.host.measureTreeNode = [&host](const forms::TreeView& tree, int depth, const QString& text) {
            return host.treeNodeWidthTwips(tree, depth, text);
        };
        app.host.screenTwips = {host.scale().twipsX(1280), host.scale().twipsY(1024)};
    });
    forms::Form& f = inv.main();
    host.show(f);
    host.processEvents();
    QWidget* window = host.widgetFor(f);
    ASSERT_NE(window, nullptr);
    const QRect before = window->geometry();
    for (int i = 0; i < 4; ++i) {
        f[QStringLiteral("cmdEditMode")].click();
        host.processEvents();
        SCOPED_TRACE(i);
        EXPECT_EQ(window->geometry(), before);
    }
}

// Where the text of a label stands on the screen, as the label lays it out.
QRect textRect(const QLabel& label, const QWidget& screen) {
    const QRect inside =
        QFontMetrics(label.font())
            .boundingRect(label.contentsRect(), int(label.alignment()) | Qt::TextWordWrap, label.text());
    return {label.mapTo(&screen, inside.topLeft()), inside.size()};
}

// The turbine's labels of two lines, a caption with its unit under it, keep clear of the rows
// above and below them.
TEST(ScreenFit, TheTurbinesTwoLineLabelsKeepClearOfTheNeighbouringRows) {
    Inventory inv;
    forms::QtHost host;
    forms::Form& f = inv.main();
    host.show(f);
    for (const QString& key : inv.equipmentNodes())
        if (key.contains(QLatin1String("NGT")))
            f.tree(QStringLiteral("tvwTree")).nodeClick(key);
    ASSERT_EQ(inv.app.s.nav.CurrentLocation.Loc.EquipType, QStringLiteral("NGT"));
    host.processEvents();
    QWidget* screen = host.widgetFor(inv.app.windows.mainWindow()->equipmentModule(QStringLiteral("NGT"))->screen());
    ASSERT_NE(screen, nullptr);
    auto place = [&](const char* name) {
        auto* w = screen->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w ? QRect(w->mapTo(screen, QPoint(0, 0)), w->size()) : QRect();
    };
    // The label with this text nearest to the box's row, left of it.
    auto labelBeside = [&](const QString& text, const QRect& box) -> const QLabel* {
        const QLabel* best = nullptr;
        for (const QLabel* l : screen->findChildren<QLabel*>()) {
            const QRect r = textRect(*l, *screen);
            if (l->text() != text || !l->isVisible() || r.right() > box.left() || box.left() - r.right() > 300)
                continue;
            if (!best || std::abs(r.center().y() - box.center().y()) <
                             std::abs(textRect(*best, *screen).center().y() - box.center().y()))
                best = l;
        }
        return best;
    };
    struct Row {
        const char* caption;
        const char* above;
        const char* box;
        const char* below;
    };
    const Row rows[] = {
        {"Average Fuel Usage:", "txtNGT_OperatingHP", "txtNGT_FuelUsageRate", "txtNGT_FuelH2SContent"},
        {"Max Rated Fuel Usage:", "txtNGT_MaxHP", "txtNGT_MaxRatedFuelUsage", "txtNGT_HrsOperated"},
        {"Average Fuel Usage:", "txtNGT_OperatingHP_Diesel", "txtNGT_FuelUsageRate_Diesel",
         "txtNGT_FuelSulfurContent_Diesel"},
        {"Max Rated Fuel Usage:", "txtNGT_MaxHP_Diesel", "txtNGT_MaxRatedFuelUsage_Diesel",
         "txtNGT_HrsOperated_Diesel"},
    };
    constexpr int kClear = 4;  // pixels between a line of text and the next row
    for (const Row& r : rows) {
        SCOPED_TRACE(r.box);
        const QRect box = place(r.box);
        const QLabel* caption = labelBeside(QString::fromLatin1(r.caption), box);
        const QLabel* unit = labelBeside(QStringLiteral("(Btu/hp-hr)"), box);
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(unit, nullptr);
        const QRect top = textRect(*caption, *screen);
        const QRect bottom = textRect(*unit, *screen);
        EXPECT_GE(top.top(), place(r.above).bottom() + kClear);
        EXPECT_GE(bottom.top(), top.bottom());
        EXPECT_LE(bottom.bottom() + kClear, place(r.below).top());
    }
}

// The survey's findings list while browsing a month of 500 structures, each with a finding:
// in normal contrast, scrolled to its last row, and a click selects nothing.
TEST(ScreenFit, TheSurveyListOfALargeMonthScrollsToItsLastRowAndTakesNoSelection) {
    AppFixture app;
    app.seedOperator(QStringLiteral("12345"), 1);
    {
        auto db = app.openDirect();
        for (int i = 0; i < 500; ++i) {
            const QString cmplx = QString::number(10000 + i);
            app.seedStructure(cmplx, QStringLiteral("A"), 1, QStringLiteral("EI"), QString::number(i),
                              QStringLiteral("Platform %1").arg(i));
            db->execute(
                QStringLiteral("INSERT INTO QC (UserID, Month, Year, Level, CmplxID, StructID, EquipType, "
                               "EquipID, FieldID, \"Desc\", Comments, EditMode) VALUES ('12345', 1, 2017, "
                               "'STRUCTURE', ?, 'A', '', '', 'Latitude', 'Required field left blank', '', 'ACTV')"),
                {cmplx});
        }
    }
    Main(app.s);
    forms::Form& f = app.windows.mainForm();
    forms::QtHost host;
    host.show(f);
    f.tree(QStringLiteral("tvwTree")).nodeClick(SurveyNodeKey(QStringLiteral("12345"), 1, 2017));
    host.processEvents();
    QWidget* window = host.widgetFor(f);
    ASSERT_NE(window, nullptr);
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("lvwSURVEY_QCResults"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 500);
    EXPECT_TRUE(list->isEnabled());   // drawn in the palette's normal text, not greyed
    EXPECT_TRUE(list->isVisible());

    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QTreeWidgetItem* last = list->topLevelItem(499);
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(last)));

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(last).center());
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(f.list(QStringLiteral("lvwSURVEY_QCResults")).selectedIndex(), -1);
}

TEST(ScreenFit, ThePleaseWaitBoxIsGoneWhenTheQCResultIsShown) {
    AppFixture app;
    app.seedOperator(QStringLiteral("12345"), 1);
    const int pd = app.seedStructure(QStringLiteral("1000001"), QStringLiteral("A1"), 1);
    app.seedEquipment(pd, QStringLiteral("FLA"), QStringLiteral("F1"));
    Main(app.s);
    forms::Form& f = app.windows.mainForm();
    f.tree(QStringLiteral("tvwTree")).nodeClick(
        StructureNodeKey(QStringLiteral("12345"), 1, 2017, QStringLiteral("1000001"), QStringLiteral("A1")));
    QStringList waitingUnder;
    app.dialogs.onMessage = [&](const ui::Message& m) {
        if (app.windows.waitBox().form().isVisible())
            waitingUnder << m.text;
    };
    f[QStringLiteral("cmdQC")].click();
    EXPECT_TRUE(app.dialogs.texts().join(QString()).startsWith(QStringLiteral("QC completed")))
        << app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(waitingUnder.isEmpty()) << waitingUnder.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace
}  // namespace tulve
