// The tree's buttons on the real widgets: the Edit menu, popped up by the right button or
// chosen after a left click or a key, acts on the node the user pointed at, which is the node
// highlighted; nothing pops up while a panel or screen is being edited.
#include "core/location.h"
#include "core/startup.h"
#include "main/main_window.h"
#include "platform/forms/qt_binding.h"
#include "tests/support/app_fixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::AppFixture;

// Where on the tree a button is pressed.
enum class Where {
    Text,          // the middle of the node's text
    NextToText,    // 6 px left of the text, where a leaf's branch line runs
    Indentation,   // the indentation of the parent's level
    AfterText,     // 8 px from the tree's right edge, on the row (past the nodes' column)
    ExpandMark,    // a parent row's expand mark
    BelowLastRow,  // where there is no row
};

// Operator 12345 with one month; Alpha (20001/01) with the flare FL1, Bravo (20002/02) with
// the vent V-1. The main window on screen at its default size, in Activity Edit Mode, its tree
// pane as wide as the widest node needs.
class TreePopupOnScreen : public ::testing::Test {
public:
    void SetUp() override {
        app.seedOperator(QStringLiteral("12345"));
        alpha = app.seedStructure(QStringLiteral("20001"), QStringLiteral("01"), 1, QStringLiteral("EI"),
                                  QStringLiteral("100"), QStringLiteral("Alpha"));
        bravo = app.seedStructure(QStringLiteral("20002"), QStringLiteral("02"), 1, QStringLiteral("SS"),
                                  QStringLiteral("200"), QStringLiteral("Bravo"));
        app.seedEquipment(alpha, QStringLiteral("FLA"), QStringLiteral("FL1"));
        app.seedEquipment(bravo, QStringLiteral("VEN"), QStringLiteral("V-1"));
        // The tree's pane widens for its widest node as the program's does, which leaves a band
        // right of the nodes' column.
        app.host.measureTreeNode = [this](const forms::TreeView& t, int depth, const QString& text) {
            return qt.treeNodeWidthTwips(t, depth, text);
        };
        Main(app.s);
        ASSERT_EQ(app.s.nav.EditMode, EditMode::Activity);
        qt.show(main());
        window = qt.widgetFor(main());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        tree = window->findChild<QTreeView*>(QStringLiteral("tvwTree"));
        ASSERT_NE(tree, nullptr);
        app.dialogs.clear();
    }

    forms::Form& main() { return app.windows.mainForm(); }
    forms::TreeView& model() { return main().tree(QStringLiteral("tvwTree")); }
    void toDescriptions() {
        main()[QStringLiteral("mnuSetEditMode")].click();
        qt.processEvents();
        ASSERT_EQ(app.s.nav.EditMode, EditMode::Description);
    }
    // The key of the first node of that length whose text holds the words.
    QString node(int length, const char* words) {
        for (const QString& key : model().keysInOrder())
            if (key.size() == length && model().textOf(key).contains(QLatin1String(words)))
                return key;
        ADD_FAILURE() << "no node " << words;
        return {};
    }
    // Where the node's text stands in the tree's viewport, its parents expanded.
    QPoint pointAt(const QString& key) {
        for (QString k = model().parentKey(key); !k.isEmpty(); k = model().parentKey(k))
            model().setExpanded(k, true);
        qt.processEvents();
        for (QModelIndex it = tree->model()->index(0, 0); it.isValid(); it = tree->indexBelow(it)) {
            if (it.data(Qt::UserRole).toString() == key) {
                tree->scrollTo(it);
                return tree->visualRect(it).center();
            }
        }
        ADD_FAILURE() << "node not on screen " << key.toStdString();
        return {};
    }
    // Below the last row, where there is no row.
    QPoint besideEveryNode() {
        const QPoint p(4, tree->viewport()->height() - 4);
        EXPECT_FALSE(tree->indexAt(p).isValid());
        return p;
    }
    void press(Qt::MouseButton button, QPoint at) {
        QTest::mousePress(tree->viewport(), button, {}, at);
        QTest::mouseRelease(tree->viewport(), button, {}, at);
        qt.processEvents();
    }
    QPoint where(Where w, const QString& key) {
        if (w == Where::BelowLastRow)
            return besideEveryNode();
        const QPoint text = pointAt(key);
        QRect row;
        for (QModelIndex it = tree->model()->index(0, 0); it.isValid(); it = tree->indexBelow(it))
            if (it.data(Qt::UserRole).toString() == key)
                row = tree->visualRect(it);
        const int y = text.y();
        switch (w) {
        case Where::Text: return text;
        case Where::NextToText: return {row.left() - 6, y};
        case Where::Indentation: return {row.left() - tree->indentation() - 6, y};
        case Where::AfterText: return {tree->viewport()->width() - 8, y};
        case Where::ExpandMark: return {row.left() - tree->indentation() / 2, y};
        case Where::BelowLastRow: break;
        }
        return {};
    }
    QPushButton* button(const char* name) { return window->findChild<QPushButton*>(QString::fromLatin1(name)); }
    // The pop-up menu open now, if any.
    QMenu* popup() {
        qt.processEvents();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    QMenu* editMenu() { return qobject_cast<QMenu*>(qt.widgetFor(main()[QStringLiteral("mnuEdit")])); }
    // The commands of a menu that the user can choose.
    static QStringList choosable(const QMenu* menu) {
        QStringList names;
        for (const QAction* a : menu->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator())
                names << a->objectName();
        return names;
    }
    void choose(QMenu* menu, const char* item) {
        for (QAction* a : menu->actions()) {
            if (a->objectName() == QLatin1String(item)) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                qt.processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no item " << item;
    }
    qlonglong rows(const char* sql) { return app.openDirect()->scalar(QString::fromLatin1(sql)).toLongLong(); }

    AppFixture app;
    forms::QtHost qt;
    QWidget* window = nullptr;
    QTreeView* tree = nullptr;
    int alpha = 0, bravo = 0;
};

// A value typed into the panel or screen being edited; the right button on another node, the
// context-menu key and Shift+F10 open nothing and change nothing; End Edit & Save then stores
// the value typed.
struct EditedCase {
    const char* name;
    bool description;
    int length;  // of the node edited
    const char* words;
    int otherLength;  // of the node right-clicked
    const char* otherWords;
    const char* box;
    const char* typed;
    const char* stored;  // SQL: the value in the file
};

void PrintTo(const EditedCase& c, std::ostream* os) {
    *os << c.name;
}

class TreePopupWhileEditing : public TreePopupOnScreen, public ::testing::WithParamInterface<EditedCase> {};

TEST_P(TreePopupWhileEditing, OpensNothingAndEndEditAndSaveStoresWhatWasTyped) {
    const EditedCase& c = GetParam();
    if (c.description)
        toDescriptions();
    const QString edited = node(c.length, c.words);
    const QPoint other = pointAt(node(c.otherLength, c.otherWords));
    press(Qt::LeftButton, pointAt(edited));
    ASSERT_EQ(model().selectedKey(), edited);
    QTest::mouseClick(button("cmdEdit"), Qt::LeftButton);
    ASSERT_TRUE(app.s.nav.CurrentLocation.Editing);
    auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(c.box));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::fromLatin1(c.typed));
    ASSERT_EQ(box->text(), QString::fromLatin1(c.typed));

    const QSignalSpy requests(&main(), &forms::Form::popupMenuRequested);
    press(Qt::RightButton, other);
    EXPECT_EQ(popup(), nullptr);
    QTest::keyClick(tree, Qt::Key_Menu);
    QTest::keyClick(tree, Qt::Key_F10, Qt::ShiftModifier);
    for (QWidget* w : {static_cast<QWidget*>(tree), tree->viewport()}) {
        QContextMenuEvent key(QContextMenuEvent::Keyboard, other, tree->viewport()->mapToGlobal(other));
        QApplication::sendEvent(w, &key);
    }
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(requests.count(), 0);
    EXPECT_EQ(model().selectedKey(), edited);
    EXPECT_TRUE(app.s.nav.CurrentLocation.Editing);
    EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));

    QTest::mouseClick(button("cmdSaveExit"), Qt::LeftButton);
    qt.processEvents();
    EXPECT_FALSE(app.s.nav.CurrentLocation.Editing);
    EXPECT_EQ(app.openDirect()->scalar(QString::fromLatin1(c.stored)).toString(), QString::fromLatin1(c.typed));
}

INSTANTIATE_TEST_SUITE_P(
    Panels, TreePopupWhileEditing,
    ::testing::Values(EditedCase{"FlareScreen", true, 26, "FL1", 15, "Bravo", "txtFLA_ConcH2S", "999",
                                 "SELECT CONC_H2S FROM ED_FLA JOIN ED_EQUIP_DESC USING (ED_ID_AK) "
                                 "WHERE ED_TULVE_EQUIP_ID = 'FL1'"},
                      EditedCase{"StructurePanel", false, 21, "Bravo", 32, "FL1", "txtSTRUCTURE_ProdOil", "12",
                                 "SELECT PROD_OIL FROM PA_PLATFORM_ACTV JOIN PD_PLATFORM_DESC USING (PD_ID_AK) "
                                 "WHERE STRUCT_NUM = '02' AND PA_MO = 1"}),
    [](const ::testing::TestParamInfo<EditedCase>& info) { return std::string(info.param.name); });

// A node selected (FL1 of Alpha unless a case says otherwise), the right button somewhere on the
// tree, a command of the pop-up: the node of the row pointed at is selected with its screen, the
// pop-up opens there, and the command acts on it; below the last row it acts on the node
// selected before.
struct PointedCase {
    const char* name;
    Where where;
    int pointedLength;  // of the node whose row is pointed at (0: none)
    const char* pointed;
    const char* item;  // the command chosen
    const char* shown;  // the question asked, or the New Equipment dialog's caption and IDs
    const char* gone;   // SQL counting the rows that must be gone (0), when the command deletes
    const char* kept;   // SQL counting the rows that must stay (2)
    int selectedLength = 26;  // of the node selected before
    const char* selected = "FL1";
};

void PrintTo(const PointedCase& c, std::ostream* os) {
    *os << c.name;
}

class TreePopupPointed : public TreePopupOnScreen, public ::testing::WithParamInterface<PointedCase> {};

TEST_P(TreePopupPointed, TheCommandActsOnTheRowPointedAt) {
    const PointedCase& c = GetParam();
    toDescriptions();
    const QString selected = node(c.selectedLength, c.selected);
    press(Qt::LeftButton, pointAt(selected));
    ASSERT_EQ(model().selectedKey(), selected);
    const QString pointed = c.pointedLength ? node(c.pointedLength, c.pointed) : selected;
    const QPoint at = where(c.where, pointed);
    if (c.where != Where::BelowLastRow)
        ASSERT_EQ(tree->indexAt(QPoint(1, at.y())).data(Qt::UserRole).toString(), pointed);
    if (c.where == Where::ExpandMark)
        ASSERT_FALSE(tree->visualRect(tree->indexAt(at)).contains(at));
    press(Qt::RightButton, at);

    QMenu* menu = popup();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, editMenu());
    EXPECT_EQ(menu->pos(), tree->viewport()->mapToGlobal(at));
    EXPECT_EQ(model().selectedKey(), pointed);
    EXPECT_EQ(main().statusBar(QStringLiteral("sbrStatusBar")).panelText(QStringLiteral("SB1")),
              model().fullPath(pointed));
    EXPECT_EQ(choosable(menu), (QStringList{QStringLiteral("mnuSetEditMode"), QStringLiteral("mnuENewStructure"),
                                            QStringLiteral("mnuENewEquipment"), QStringLiteral("mnuEDelete")}));

    QString shownFor;
    app.host.scripts[QStringLiteral("frmNewEquipment")] = [&](forms::Form& f) {
        shownFor = f.caption() + ": " + f[QStringLiteral("txtComplxID")].text() + "/" +
                   f[QStringLiteral("txtStructID")].text();
        f[QStringLiteral("cmdCANCEL")].click();
    };
    app.dialogs.answer(ui::Answer::Ok);
    choose(menu, c.item);
    if (c.gone) {
        EXPECT_EQ(app.dialogs.texts(), QStringList{QString::fromLatin1(c.shown)});
        EXPECT_EQ(rows(c.gone), 0);
    } else {
        EXPECT_EQ(shownFor, QString::fromLatin1(c.shown));
    }
    EXPECT_EQ(rows(c.kept), 2);
}

constexpr const char* kEquipmentQuestion = "Are you sure you wish to delete this equipment data?";
constexpr const char* kVentGone = "SELECT count(*) FROM ED_EQUIP_DESC WHERE ED_TULVE_EQUIP_ID = 'V-1'";
constexpr const char* kAlphaAndFlare = "SELECT (SELECT count(*) FROM PD_PLATFORM_DESC WHERE STRUCT_NUM = '01') + "
                                       "(SELECT count(*) FROM ED_EQUIP_DESC WHERE ED_TULVE_EQUIP_ID = 'FL1')";
constexpr const char* kBravoAndVent = "SELECT (SELECT count(*) FROM PD_PLATFORM_DESC WHERE STRUCT_NUM = '02') + "
                                      "(SELECT count(*) FROM ED_EQUIP_DESC WHERE ED_TULVE_EQUIP_ID = 'V-1')";

INSTANTIATE_TEST_SUITE_P(
    Points, TreePopupPointed,
    ::testing::Values(
        PointedCase{"TextOfAVent", Where::Text, 26, "V-1", "mnuEDelete", kEquipmentQuestion, kVentGone, kAlphaAndFlare},
        PointedCase{"NextToTheTextOfAVent", Where::NextToText, 26, "V-1", "mnuEDelete", kEquipmentQuestion, kVentGone,
                    kAlphaAndFlare},
        PointedCase{"IndentationOfAVent", Where::Indentation, 26, "V-1", "mnuEDelete", kEquipmentQuestion, kVentGone,
                    kAlphaAndFlare},
        PointedCase{"AfterTheTextOfAVent", Where::AfterText, 26, "V-1", "mnuEDelete", kEquipmentQuestion, kVentGone,
                    kAlphaAndFlare},
        PointedCase{"TextOfAVentWhileAStructureIsSelected", Where::Text, 26, "V-1", "mnuEDelete", kEquipmentQuestion,
                    kVentGone, kAlphaAndFlare, 15, "Alpha"},
        PointedCase{"TextOfAStructure", Where::Text, 15, "Bravo", "mnuEDelete",
                    "Are you sure you wish to delete this structure and all of its equipment data?", kBravoAndVent,
                    kAlphaAndFlare},
        PointedCase{"IndentationOfAStructure", Where::Indentation, 15, "Bravo", "mnuEDelete",
                    "Are you sure you wish to delete this structure and all of its equipment data?", kBravoAndVent,
                    kAlphaAndFlare},
        PointedCase{"ExpandMarkOfAStructure", Where::ExpandMark, 15, "Bravo", "mnuENewEquipment",
                    "New Equipment: 20002/02", nullptr, kBravoAndVent},
        PointedCase{"TextOfAStructureForNewEquipment", Where::Text, 15, "Bravo", "mnuENewEquipment",
                    "New Equipment: 20002/02", nullptr, kBravoAndVent},
        PointedCase{"BelowTheLastRow", Where::BelowLastRow, 0, nullptr, "mnuEDelete", kEquipmentQuestion,
                    "SELECT count(*) FROM ED_EQUIP_DESC WHERE ED_TULVE_EQUIP_ID = 'FL1'", kBravoAndVent}),
    [](const ::testing::TestParamInfo<PointedCase>& info) { return std::string(info.param.name); });

// FL1 of Alpha selected in Description Edit Mode, then the left button or a key on the tree:
// the node highlighted afterwards is the node selected, with its screen and status bar, and
// Edit > Delete acts on it.
enum class How { Click, CtrlClick, CtrlSpace };

struct LeftCase {
    const char* name;
    How how;
    Where where;
    int pointedLength;   // of the node whose row is pointed at (0: FL1)
    const char* pointed;
    int selectedLength;  // of the node selected afterwards
    const char* selected;
    const char* question;
    const char* gone;   // SQL counting the rows that must be gone (0)
    const char* kept;   // SQL counting the rows that must stay (2)
};

void PrintTo(const LeftCase& c, std::ostream* os) {
    *os << c.name;
}

class TreeLeftButton : public TreePopupOnScreen, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(TreeLeftButton, TheNodeHighlightedIsTheOneDeleted) {
    const LeftCase& c = GetParam();
    toDescriptions();
    const QString flare = node(26, "FL1");
    press(Qt::LeftButton, pointAt(flare));
    ASSERT_EQ(model().selectedKey(), flare);
    const QString pointed = c.pointedLength ? node(c.pointedLength, c.pointed) : flare;
    const QPoint at = where(c.where, pointed);
    if (c.where == Where::AfterText)
        ASSERT_FALSE(tree->indexAt(at).isValid());   // beyond the text column, where Qt clears
    switch (c.how) {
    case How::Click: press(Qt::LeftButton, at); break;
    case How::CtrlClick:
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
        qt.processEvents();
        break;
    case How::CtrlSpace:
        tree->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tree, Qt::Key_Space, Qt::ControlModifier);
        qt.processEvents();
        break;
    }

    const QString selected = node(c.selectedLength, c.selected);
    EXPECT_EQ(model().selectedKey(), selected);
    const QModelIndexList highlighted = tree->selectionModel()->selectedRows();
    ASSERT_EQ(highlighted.size(), 1);
    EXPECT_EQ(highlighted.front().data(Qt::UserRole).toString(), selected);
    EXPECT_EQ(tree->currentIndex(), highlighted.front());
    EXPECT_TRUE(tree->visualRect(highlighted.front()).isValid());   // on view
    EXPECT_EQ(main().statusBar(QStringLiteral("sbrStatusBar")).panelText(QStringLiteral("SB1")),
              model().fullPath(selected));
    EXPECT_EQ(app.s.nav.CurrentLocation.Loc.Level, c.selectedLength == 15 ? Level::Structure : Level::Equipment);

    app.dialogs.answer(ui::Answer::Ok);
    QAction* remove = qt.actionFor(main()[QStringLiteral("mnuEDelete")]);
    ASSERT_TRUE(remove && remove->isEnabled());
    remove->trigger();
    qt.processEvents();
    EXPECT_EQ(app.dialogs.texts(), QStringList{QString::fromLatin1(c.question)});
    EXPECT_EQ(rows(c.gone), 0);
    EXPECT_EQ(rows(c.kept), 2);
}

constexpr const char* kStructureQuestion = "Are you sure you wish to delete this structure and all of its equipment data?";
constexpr const char* kFlareGone = "SELECT count(*) FROM ED_EQUIP_DESC WHERE ED_TULVE_EQUIP_ID = 'FL1'";

INSTANTIATE_TEST_SUITE_P(
    Points, TreeLeftButton,
    ::testing::Values(
        LeftCase{"RightOfTheTextOfAVent", How::Click, Where::AfterText, 26, "V-1", 26, "V-1", kEquipmentQuestion,
                 kVentGone, kAlphaAndFlare},
        LeftCase{"IndentationOfAVent", How::Click, Where::Indentation, 26, "V-1", 26, "V-1", kEquipmentQuestion,
                 kVentGone, kAlphaAndFlare},
        LeftCase{"NextToTheTextOfAVent", How::Click, Where::NextToText, 26, "V-1", 26, "V-1", kEquipmentQuestion,
                 kVentGone, kAlphaAndFlare},
        LeftCase{"BelowTheLastRow", How::Click, Where::BelowLastRow, 0, nullptr, 26, "FL1", kEquipmentQuestion,
                 kFlareGone, kBravoAndVent},
        LeftCase{"ExpandMarkOfTheStructureThatHoldsIt", How::Click, Where::ExpandMark, 15, "Alpha", 15, "Alpha",
                 kStructureQuestion, kAlphaAndFlare, kBravoAndVent},
        LeftCase{"ExpandMarkOfAnotherStructure", How::Click, Where::ExpandMark, 15, "Bravo", 26, "FL1",
                 kEquipmentQuestion, kFlareGone, kBravoAndVent},
        LeftCase{"CtrlClickOnTheSelectedNode", How::CtrlClick, Where::Text, 0, nullptr, 26, "FL1", kEquipmentQuestion,
                 kFlareGone, kBravoAndVent},
        LeftCase{"CtrlSpace", How::CtrlSpace, Where::Text, 0, nullptr, 26, "FL1", kEquipmentQuestion, kFlareGone,
                 kBravoAndVent}),
    [](const ::testing::TestParamInfo<LeftCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tulve
