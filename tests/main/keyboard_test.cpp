// The keyboard in the main window while an equipment screen is shown, on the real widgets: the
// tree keeps the keyboard after a node click, the menus, F1 and the command buttons work from
// a box of the screen, a box left for any other widget of the window has been left, and
// another window taking the focus (a message box, another program) leaves no box.
#include "core/startup.h"
#include "main/main_window.h"
#include "platform/forms/qt_binding.h"
#include "tests/support/app_fixture.h"
#include "tests/support/other_windows.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace tulve {
namespace {

using test::AppFixture;

// A structure with a flare and a pneumatic pump (and pieces of more types when asked), the
// main window on screen and active.
struct Shown {
    AppFixture app;
    forms::QtHost host;
    QWidget* window = nullptr;
    QTreeView* tree = nullptr;

    // more: the codes of further types to seed on the structure.
    explicit Shown(std::initializer_list<const char*> more = {}) {
        app.seedOperator(QStringLiteral("12345"), 1);
        const int pd = app.seedStructure(QStringLiteral("1000001"), QStringLiteral("A1"), 1);
        app.seedEquipment(pd, QStringLiteral("FLA"), QStringLiteral("F1"));
        app.seedEquipment(pd, QStringLiteral("PNE"), QStringLiteral("P1"));
        for (const char* code : more)
            app.seedEquipment(pd, QString::fromLatin1(code), QStringLiteral("E-") + QString::fromLatin1(code));
        Main(app.s);
        host.show(main());
        window = host.widgetFor(main());
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        tree = window->findChild<QTreeView*>(QStringLiteral("tvwTree"));
    }
    forms::Form& main() { return app.windows.mainForm(); }
    forms::TreeView& model() { return main().tree(QStringLiteral("tvwTree")); }
    // The key of the equipment node of a type in the tree shown.
    QString node(const char* code) {
        const int length = app.s.nav.EditMode == EditMode::Activity ? 32 : 26;
        for (const QString& key : model().keysInOrder())
            if (key.size() == length && key.mid(length - 11, 3) == QLatin1String(code))
                return key;
        return {};
    }
    // Clicks a node of the tree with the mouse, as the user does.
    void clickNode(const QString& key) {
        for (QString k = model().parentKey(key); !k.isEmpty(); k = model().parentKey(k))
            model().setExpanded(k, true);
        host.processEvents();
        QModelIndex item;
        for (QModelIndex it = tree->model()->index(0, 0); it.isValid() && !item.isValid(); it = tree->indexBelow(it))
            if (it.data(Qt::UserRole).toString() == key)
                item = it;
        ASSERT_TRUE(item.isValid());
        tree->scrollTo(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(item).center());
        host.processEvents();
    }
    forms::Form& screen(const char* code) {
        return app.windows.mainWindow()->equipmentModule(QString::fromLatin1(code))->screen();
    }
    QWidget* widget(forms::Form& f, const char* control) { return host.widgetFor(f[QString::fromLatin1(control)]); }
    QPushButton* button(const char* name) { return window->findChild<QPushButton*>(QString::fromLatin1(name)); }
};

TEST(Keyboard, TheTreeKeepsTheKeyboardAfterANodeClick) {
    Shown shown;
    const QString flare = shown.node("FLA");
    shown.clickNode(flare);
    ASSERT_EQ(shown.app.s.nav.CurrentLocation.Loc.EquipType, QStringLiteral("FLA"));
    EXPECT_TRUE(shown.screen("FLA").isVisible());
    EXPECT_EQ(QApplication::focusWidget(), shown.tree);
    // The arrow keys walk on through the tree and select the next node.
    QTest::keyClick(shown.tree, Qt::Key_Down);
    shown.host.processEvents();
    EXPECT_NE(shown.model().selectedKey(), flare);
    EXPECT_EQ(shown.app.s.nav.CurrentLocation.Loc.EquipType, QStringLiteral("PNE"));
}

TEST(Keyboard, F1TheMenusAndTheButtonsWorkFromABoxOfTheScreen) {
    Shown shown;
    shown.clickNode(shown.node("FLA"));
    int helps = 0;
    shown.main()[QStringLiteral("mnuHCurrentScreen")].onClick.push_back([&] { ++helps; });
    QWidget* box = shown.widget(shown.screen("FLA"), "txtFLA_HrsOperated");
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), box);

    QTest::keyClick(box, Qt::Key_F1);
    EXPECT_EQ(helps, 1);

    // Alt+F opens the File menu of the main window.
    auto* file = qobject_cast<QMenu*>(shown.host.widgetFor(shown.main()[QStringLiteral("mnuFile")]));
    ASSERT_NE(file, nullptr);
    QTest::keyClick(box, Qt::Key_F, Qt::AltModifier);
    shown.host.processEvents();
    EXPECT_TRUE(file->isVisible());
    file->close();

    // Tab from the screen reaches the main window's buttons, and Space presses Edit Data.
    QPushButton* edit = shown.button("cmdEdit");
    ASSERT_NE(edit, nullptr);
    QWidget* at = box;
    for (int i = 0; i < 200 && at != edit; ++i) {
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
    }
    ASSERT_EQ(at, edit);
    QTest::keyClick(edit, Qt::Key_Space);
    EXPECT_TRUE(shown.app.s.nav.CurrentLocation.Editing);
}

// A make and model typed into the pump's boxes join the lookup when the next click goes to
// the main window's End Edit & Save, or to a page tab of the screen.
TEST(Keyboard, LeavingABoxForTheMainWindowOrAPageTabCountsAsLeavingIt) {
    struct Case {
        const char* what;
        bool pageTab;
    };
    for (const Case& c : {Case{"End Edit & Save", false}, Case{"page tab", true}}) {
        SCOPED_TRACE(c.what);
        Shown shown;
        shown.main()[QStringLiteral("mnuSetEditMode")].click();   // the descriptions
        shown.clickNode(shown.node("PNE"));
        ASSERT_EQ(shown.app.s.nav.CurrentLocation.Loc.EquipType, QStringLiteral("PNE"));
        QTest::mouseClick(shown.button("cmdEdit"), Qt::LeftButton);
        forms::Form& pump = shown.screen("PNE");
        auto* make = qobject_cast<QComboBox*>(shown.widget(pump, "cmbPNE_Mfr"));
        auto* model = qobject_cast<QComboBox*>(shown.widget(pump, "cmbPNE_Model"));
        ASSERT_TRUE(make && model && make->lineEdit() && model->lineEdit());
        QTest::mouseClick(make->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(make->lineEdit(), "Acme");
        QTest::mouseClick(model->lineEdit(), Qt::LeftButton);
        QTest::keyClicks(model->lineEdit(), "X-9");
        ASSERT_EQ(pump[QStringLiteral("cmbPNE_Model")].text(), QStringLiteral("X-9"));

        if (c.pageTab) {
            auto* tabs = qobject_cast<QTabWidget*>(shown.widget(pump, "tabPNE"));
            ASSERT_NE(tabs, nullptr);
            const int other = tabs->currentIndex() == 0 ? tabs->count() - 1 : 0;
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(other).center());
        } else {
            QTest::mouseClick(shown.button("cmdSaveExit"), Qt::LeftButton);
        }
        shown.host.processEvents();

        const auto rows = shown.app.openDirect()->query(
            QStringLiteral("SELECT Mfr, Model FROM listPNE WHERE Mfr = 'Acme' AND Model = 'X-9'"));
        EXPECT_EQ(rows.size(), 1u);
        EXPECT_TRUE(shown.app.dialogs.texts().contains(QStringLiteral("Adding new Make-Model to lookup.")));
    }
}

// The make and model boxes of a pneumatic screen and the lookup they feed.
struct LookupCase {
    const char* code;
    const char* make;
    const char* model;
    const char* rows;  // SQL counting the lookup's rows of a make (bound) and the model M1
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.code;
}

class KeyboardLookup : public ::testing::TestWithParam<LookupCase> {};

// Each message a box of its own that takes the focus until it is answered, as on screen.
// Leaving the make box with a new make and model shows one message and appends one row: the
// message takes the focus from the model box that had just received it, which is not leaving
// that box. Another program's window taking the focus while the make box holds a new text
// shows nothing and appends nothing; Tab afterwards shows the one message and appends the row.
TEST_P(KeyboardLookup, LeavingTheMakeBoxAppendsOneRowAndAnotherWindowNone) {
    const LookupCase& c = GetParam();
    Shown shown{c.code};
    shown.app.dialogs.onMessage = [](const ui::Message& m) {
        EXPECT_TRUE(test::AnswerMessageBoxOnScreen(m.text, m.title));
    };
    shown.main()[QStringLiteral("mnuSetEditMode")].click();   // the descriptions
    shown.clickNode(shown.node(c.code));
    ASSERT_EQ(shown.app.s.nav.CurrentLocation.Loc.EquipType, QString::fromLatin1(c.code));
    QTest::mouseClick(shown.button("cmdEdit"), Qt::LeftButton);
    forms::Form& screen = shown.screen(c.code);
    auto* make = qobject_cast<QComboBox*>(shown.widget(screen, c.make));
    auto* model = qobject_cast<QComboBox*>(shown.widget(screen, c.model));
    ASSERT_TRUE(make && model && make->lineEdit() && model->lineEdit());
    auto type = [](QComboBox* box, const char* text) {
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(box->lineEdit(), QString::fromLatin1(text));
    };
    // An editable list has the focus itself and hands the keys to its text.
    auto focused = [](QComboBox* box) {
        return QApplication::focusWidget() == box || QApplication::focusWidget() == box->lineEdit();
    };
    auto rows = [&](const char* makeText) {
        return shown.app.openDirect()->scalar(QString::fromLatin1(c.rows), {QString::fromLatin1(makeText)}).toLongLong();
    };
    const QString adding = QStringLiteral("Adding new Make-Model to lookup.");
    type(make, "");
    type(model, "M1");
    type(make, "Acme");
    shown.app.dialogs.clear();
    QTest::keyClick(make->lineEdit(), Qt::Key_Tab);
    shown.host.processEvents();
    EXPECT_TRUE(focused(model));
    EXPECT_EQ(shown.app.dialogs.texts(), QStringList{adding});
    EXPECT_EQ(rows("Acme"), 1);

    // Another program's window while the make box holds "Fis".
    type(make, "Fis");
    shown.app.dialogs.clear();
    ASSERT_TRUE(test::AnotherProgramTakesTheFocusFrom(*shown.window));
    shown.host.processEvents();
    EXPECT_EQ(shown.app.dialogs.texts(), QStringList{});
    EXPECT_EQ(rows("Fis"), 0);
    EXPECT_TRUE(focused(make));
    EXPECT_EQ(screen[QString::fromLatin1(c.make)].text(), QStringLiteral("Fis"));

    QTest::keyClick(make->lineEdit(), Qt::Key_Tab);
    shown.host.processEvents();
    EXPECT_EQ(shown.app.dialogs.texts(), QStringList{adding});
    EXPECT_EQ(rows("Fis"), 1);
    EXPECT_EQ(rows("Acme"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Pneumatics, KeyboardLookup,
    ::testing::Values(LookupCase{"PNE", "cmbPNE_Mfr", "cmbPNE_Model",
                                 "SELECT count(*) FROM listPNE WHERE Mfr = ? AND Model = 'M1'"},
                      LookupCase{"PRE", "cmbPRE_Mfr", "cmbPRE_Model",
                                 "SELECT count(*) FROM listPRE WHERE ServiceType = 'PC' AND Mfr = ? AND Model = 'M1'"}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.code); });

// The box each type names for Edit Data, by edit mode (none: the first open box of the page).
struct NamedFocus {
    const char* code;
    const char* description;
    const char* activity;
};
const NamedFocus kNamedFocus[] = {
    {"AMI", "txtAMI_ConcNGH2S", "txtAMI_TotalGasThru"},   {"BOI", "txtBOI_HeatInputRate", "txtBOI_HrsOperated"},
    {"DIE", "txtDIE_OperatingHP", "txtDIE_TotalFuelUsed"}, {"DRI", "txtJAC_ExhaustOutletHgt", "txtJAC_HrsOperated"},
    {"FLA", "txtFLA_ConcH2S", "txtFLA_HrsOperated"},    {"FUG", "", ""},
    {"GLY", "", "txtGLY_TotalGasThru"},                    {"LOA", "txtLOA_EquipElev", "txtLOA_VolLoaded"},
    {"LOS", "cmbLOS_VesselType", "txtLOS_DSOpPressure"}, {"MUD", "cmbMud_MudType", ""},
    {"NGE", "txtNGE_OperatingHP", "txtNGE_HrsOperated"}, {"NGT", "txtNGT_Mfr", "txtNGT_HrsOperated"},
    {"PNE", "cmbPNE_Mfr", "txtPNE_HrsOperated"},         {"PRE", "cmbPRE_ServiceType", "txtPRE_FuelUsageRate"},
    {"STO", "cmbSTO_TankOrientation", "txtSTO_Throughput"}, {"VEN", "cmbVEN_VentType", "txtVEN_HrsOperated"},
};

// The page of the screen's tab strip that holds a control, -1 for none.
int pageOf(forms::Form& f, const QString& control, const QString& strip) {
    int page = -1;
    for (const forms::Control* c = &f[control]; !c->parentName().isEmpty(); c = &f[c->parentName()])
        if (c->parentName() == strip)
            page = c->page();
    return page;
}

// After Edit Data the focus is in the box the type names when it is on the page shown, else
// in an open box of the page shown; Tab from there goes round through the screen back to it,
// never stopping on a locked box, and reaches the month's status box.
TEST(Keyboard, EditDataFocusesTheNamedBoxAndTabPassesOverLockedBoxes) {
    AppFixture app;
    app.seedOperator(QStringLiteral("12345"), 1);
    const int pd = app.seedStructure(QStringLiteral("1000001"), QStringLiteral("A1"), 1);
    for (const EquipType& t : EquipTypes())
        app.seedEquipment(pd, QString::fromLatin1(t.code), QStringLiteral("E-") + QString::fromLatin1(t.code));
    Main(app.s);
    forms::Form& f = app.windows.mainForm();
    forms::QtHost host;
    host.show(f);
    QWidget* window = host.widgetFor(f);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    int checked = 0;
    for (int mode = 0; mode < 2; ++mode) {
        const bool actv = app.s.nav.EditMode == EditMode::Activity;
        const int length = actv ? 32 : 26;
        for (const QString& key : f.tree(QStringLiteral("tvwTree")).keysInOrder()) {
            if (key.size() != length)
                continue;
            const QString code = key.mid(length - 11, 3);
            SCOPED_TRACE((code + (actv ? " activity" : " description")).toStdString());
            f.tree(QStringLiteral("tvwTree")).nodeClick(key);
            forms::Form& screen = app.windows.mainWindow()->equipmentModule(code)->screen();
            const QString strip = QStringLiteral("tab") + QString::fromLatin1(FindEquipType(code)->suffix);
            f[QStringLiteral("cmdEdit")].click();
            host.processEvents();

            QWidget* start = QApplication::focusWidget();
            ASSERT_NE(start, nullptr);
            QString named;
            for (const NamedFocus& n : kNamedFocus)
                if (code == QLatin1String(n.code))
                    named = QString::fromLatin1(actv ? n.activity : n.description);
            // A type that names no box starts on the first box the user may type in.
            forms::Control* active = screen.activeControl();
            ASSERT_NE(active, nullptr);
            QWidget* activeWidget = host.widgetFor(*active);
            ASSERT_NE(activeWidget, nullptr);
            EXPECT_TRUE(start == activeWidget || start == activeWidget->focusProxy());
            EXPECT_TRUE(start->isVisible());
            if (active->name() == strip) {
                // Only a page without an open box leaves the keyboard on the page tabs; the
                // named box lies on another page, which is not brought to the front.
                EXPECT_FALSE(named.isEmpty());
                EXPECT_NE(pageOf(screen, named, strip), screen[strip].tab());
            } else {
                EXPECT_FALSE(active->locked());
                EXPECT_EQ(pageOf(screen, active->name(), strip), screen[strip].tab());
                if (!named.isEmpty() && pageOf(screen, named, strip) == screen[strip].tab()) {
                    EXPECT_EQ(active->name(), named);
                }
            }

            std::map<QWidget*, forms::Control*> controls;
            for (forms::Control* c : screen.controls())
                if (QWidget* w = host.widgetFor(*c))
                    controls[w] = c;
            QWidget* at = start;
            bool status = false;
            int steps = 0;
            do {
                QTest::keyClick(at, Qt::Key_Tab);
                at = QApplication::focusWidget();
                ASSERT_NE(at, nullptr);
                if (auto it = controls.find(at); it != controls.end()) {
                    EXPECT_FALSE(it->second->locked()) << it->second->name().toStdString();
                    status = status || it->second->name().endsWith(QLatin1String("_Status"));
                }
            } while (at != start && ++steps < 400);
            EXPECT_EQ(at, start) << "Tab does not come round";
            if (actv) {
                EXPECT_TRUE(status) << "Tab never reaches No Emissions to Report";
            }
            f[QStringLiteral("cmdCancel")].click();
            ++checked;
        }
        f[QStringLiteral("mnuSetEditMode")].click();
    }
    EXPECT_EQ(checked, 31);
}

// Ctrl+Tab and Ctrl+Shift+Tab from any control of an equipment screen (the drop-down list Edit
// Data focuses on the controllers' screen included) turn its pages one by one, round to the
// page they started on, passing over the pages that cannot be chosen (those of the
// descriptions in Activity Edit Mode); the keyboard stays on the page shown.
TEST(Keyboard, CtrlTabTurnsTheScreensPagesFromAnyControl) {
    Shown shown{"PRE", "VEN", "STO"};
    struct Case {
        const char* code;
        bool description;
    };
    for (const Case& c : {Case{"PRE", true}, Case{"PRE", false}, Case{"VEN", true}, Case{"VEN", false},
                          Case{"STO", false}, Case{"FLA", false}}) {
        SCOPED_TRACE(std::string(c.code) + (c.description ? " description" : " activity"));
        if ((shown.app.s.nav.EditMode == EditMode::Description) != c.description)
            shown.main()[QStringLiteral("mnuSetEditMode")].click();
        shown.clickNode(shown.node(c.code));
        QTest::mouseClick(shown.button("cmdEdit"), Qt::LeftButton);
        shown.host.processEvents();
        forms::Form& screen = shown.screen(c.code);
        const QString strip =
            QStringLiteral("tab") + QString::fromLatin1(FindEquipType(QString::fromLatin1(c.code))->suffix);
        auto* tabs = qobject_cast<QTabWidget*>(shown.widget(screen, strip.toLatin1().constData()));
        ASSERT_NE(tabs, nullptr);
        if (c.description && QLatin1String(c.code) == QLatin1String("PRE")) {
            // The controllers' Edit Data focuses Service Type, a drop-down list.
            ASSERT_EQ(QApplication::focusWidget(), shown.widget(screen, "cmbPRE_ServiceType"));
            ASSERT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("General Information"));
        }
        std::vector<int> choosable;
        for (int i = 0; i < tabs->count(); ++i)
            if (screen[strip].tabEnabled(i) && screen[strip].tabVisible(i))
                choosable.push_back(i);
        const int first = tabs->currentIndex();
        const auto at = std::find(choosable.begin(), choosable.end(), first);
        ASSERT_NE(at, choosable.end());
        for (const bool back : {false, true}) {
            std::vector<int> expected, turned;
            for (size_t i = 1; i <= choosable.size(); ++i) {
                const size_t from = static_cast<size_t>(at - choosable.begin());
                const size_t n = choosable.size();
                expected.push_back(choosable[back ? (from + n - i % n) % n : (from + i) % n]);
                QWidget* focus = QApplication::focusWidget();
                ASSERT_NE(focus, nullptr);
                ASSERT_TRUE(tabs->isAncestorOf(focus)) << focus->objectName().toStdString();
                if (back)
                    QTest::keyClick(focus, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
                else
                    QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
                shown.host.processEvents();
                turned.push_back(tabs->currentIndex());
                EXPECT_EQ(screen[strip].tab(), tabs->currentIndex());
            }
            EXPECT_EQ(turned, expected) << (back ? "Ctrl+Shift+Tab" : "Ctrl+Tab");
        }
        if (c.description && QLatin1String(c.code) == QLatin1String("PRE")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("QC Results"));
        }
        shown.main()[QStringLiteral("cmdCancel")].click();
        shown.host.processEvents();
    }
}

// Tab stops only on controls that show the focus: from the tree it goes straight to the first
// control of the panel, never to the panel area's scroll frame, and each control it reaches in
// the panel area, while browsing and while editing, is scrolled into view; at the window's
// default size and at its minimum size, where the area scrolls.
TEST(Keyboard, TabStopsOnlyWhereTheFocusShowsAndScrollsTheControlIntoView) {
    for (const bool smallest : {false, true}) {
        SCOPED_TRACE(smallest ? "minimum size" : "default size");
        Shown shown{"PRE"};
        if (smallest) {
            shown.window->resize(shown.window->minimumSize());
            shown.host.processEvents();
        }
        auto* area = shown.window->findChild<QScrollArea*>(QStringLiteral("scrPanels"));
        ASSERT_NE(area, nullptr);
        // The controls of the main window and of the screen shown, by their widgets.
        auto controlOf = [&](QWidget* w) -> QString {
            std::vector<forms::Form*> forms{&shown.main(), &shown.screen("FLA")};
            for (QWidget* x : {w, w ? w->parentWidget() : nullptr}) {  // a page tab bar, a combo box's text
                for (forms::Form* f : forms)
                    for (forms::Control* c : f->controls())
                        if (x && shown.host.widgetFor(*c) == x && c->kind() != forms::Kind::ScrollArea)
                            return c->name();
            }
            return {};
        };
        auto inView = [&](QWidget* w) {
            if (!area->widget()->isAncestorOf(w))
                return true;
            const QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
            const QRect view = area->viewport()->rect();
            return r.height() <= view.height() ? view.contains(r) : view.intersects(r);
        };
        shown.clickNode(shown.node("FLA"));
        ASSERT_EQ(QApplication::focusWidget(), shown.tree);
        QTest::keyClick(shown.tree, Qt::Key_Tab);
        QWidget* first = QApplication::focusWidget();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(area->widget()->isAncestorOf(first))
            << first->metaObject()->className() << " " << first->objectName().toStdString();
        EXPECT_FALSE(controlOf(first).isEmpty()) << first->metaObject()->className();

        for (const bool editing : {false, true}) {
            SCOPED_TRACE(editing ? "editing" : "browsing");
            if (editing) {
                QTest::mouseClick(shown.button("cmdEdit"), Qt::LeftButton);
                shown.host.processEvents();
            }
            QWidget* start = QApplication::focusWidget();
            ASSERT_NE(start, nullptr);
            QWidget* at = start;
            QStringList stops;
            int steps = 0;
            do {
                QTest::keyClick(at, Qt::Key_Tab);
                shown.host.processEvents();
                at = QApplication::focusWidget();
                ASSERT_NE(at, nullptr);
                const QString name = controlOf(at);
                stops << (name.isEmpty() ? QString::fromLatin1(at->metaObject()->className()) : name);
                EXPECT_FALSE(name.isEmpty()) << "a stop that shows nothing: " << stops.join(' ').toStdString();
                EXPECT_TRUE(at->isVisible()) << name.toStdString();
                EXPECT_TRUE(inView(at)) << name.toStdString() << " below the fold";
            } while (at != start && ++steps < 200);
            EXPECT_EQ(at, start) << stops.join(' ').toStdString();
        }
        shown.main()[QStringLiteral("cmdCancel")].click();
    }
}

}  // namespace
}  // namespace tulve
