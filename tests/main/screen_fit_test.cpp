// Every equipment screen as the user meets it in the main window, on the real widgets: it
// stands in the panel area, the command buttons stay in view with nothing over them, at the
// default size, with a font half as large again, and in a window made small.
#include "core/startup.h"
#include "main/main_window.h"
#include "platform/forms/qt_binding.h"
#include "tests/support/app_fixture.h"

#include <QApplication>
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
    Inventory() {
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
