#include "platform/forms/qt_binding.h"
#include "tests/support/other_windows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace tulve::forms;

namespace {

// Focus moves and mouse buttons raise their own events beside the ones a test is about
// (showing a window focuses its first control, a click focuses the control clicked).
QStringList withoutFocusAndMouse(QStringList events) {
    events.removeIf([](const QString& e) {
        return e.endsWith(":GotFocus") || e.endsWith(":LostFocus") || e.contains(":MouseUp");
    });
    return events;
}

QStringList withoutMouse(QStringList events) {
    events.removeIf([](const QString& e) { return e.contains(":MouseUp") || e.contains(":Change"); });
    return events;
}

// Records the events of every control of a form as "name:Event".
struct EventLog {
    QStringList events;

    void hookAll(Form& f) {
        for (Control* c : f.controls()) {
            const QString n = c->name();
            c->onChange.push_back([this, n] { events << n + ":Change"; });
            c->onClick.push_back([this, n] { events << n + ":Click"; });
            c->onGotFocus.push_back([this, n] { events << n + ":GotFocus"; });
            c->onLostFocus.push_back([this, n] { events << n + ":LostFocus"; });
            c->onTabClick.push_back([this, n](int prev) { events << n + ":Click " + QString::number(prev); });
            if (auto* l = dynamic_cast<ListView*>(c))
                l->onItemClick.push_back([this, n](int i) { events << n + ":ItemClick " + QString::number(i); });
            if (auto* t = dynamic_cast<TreeView*>(c)) {
                t->onNodeClick.push_back([this, n](const QString& k) { events << n + ":NodeClick " + k; });
                t->onMouseUp.push_back([this, n](int b, int, int, const QString& key) {
                    events << (n + ":MouseUp " + QString::number(b) + ' ' + key).trimmed();
                });
            }
        }
    }
};

// A dialog with one control of each kind the tests use, 100 x 20 pixels each.
std::unique_ptr<Form> makeDialog() {
    auto f = std::make_unique<Form>(QStringLiteral("frmTest"));
    f->setCaption("Test");
    f->setSize(9000, 7500);
    f->move(1500, 1500);
    int top = 120;
    auto place = [&top](Control& c, int height = 300) {
        c.setGeometry({120, top, 3000, height});
        top += height + 60;
        return std::ref(c);
    };
    place(f->add(Kind::TextBox, "txtName"));
    place(f->add(Kind::TextBox, "txtOther"));
    Control& fax = place(f->add(Kind::MaskedEdit, "txtFax"));
    fax.setMask("(###) ### - ####");
    Control& smoke = place(f->add(Kind::ComboBox, "cmbSmoke"));
    smoke.setListItems({"None", "Light", "Medium", "Heavy"});
    place(f->add(Kind::CheckBox, "chkStatus")).get().setCaption("No Emissions to Report");
    place(f->add(Kind::Label, "lblNote")).get().setCaption("End Edit && Save");
    place(f->add(Kind::Button, "cmdOK")).get().setCaption("&OK");
    TreeView& tree = f->addTree("tvwTree");
    place(tree, 1500);
    tree.setSorted(true);
    tree.addNode({}, "U1", "Operator");
    tree.addNode("U1", "P2", "EI 100");
    tree.addNode("U1", "P1", "EI 050");
    tree.setExpanded("U1", true);
    ListView& list = f->addList("lvwResults");
    place(list, 1500);
    list.setColumns({"Field", "Finding"}, {1200, 1800});
    list.addItem("Phone", {"Not a valid phone number"});
    list.addItem("Email", {"Required field left blank"});
    f->add(Kind::Menu, "mnuPop").setCaption("Pop");
    f->add(Kind::Menu, "mnuPopItem", "mnuPop").setCaption("&Item");
    return f;
}

class FormsBinding : public ::testing::Test {
protected:
    QtHost host;
    std::unique_ptr<Form> form = makeDialog();
    EventLog log;

    void SetUp() override { log.hookAll(*form); }

    template <typename W>
    W* widget(const char* name) {
        return qobject_cast<W*>(host.widgetFor((*form)[QString::fromLatin1(name)]));
    }
    QWidget* showForm() {
        host.show(*form);
        QWidget* w = host.widgetFor(*form);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    QWidget* showActive() {
        QWidget* w = showForm();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
};

// ---- the same change by code and by the user ----

struct UserVsCode {
    const char* name;
    std::function<void(Form&)> code;
    std::function<void(QtHost&, Form&)> user;
    std::function<QString(Form&)> state;
    QString event;
};

void PrintTo(const UserVsCode& c, std::ostream* os) {
    *os << c.name;
}

class FormsSameChange : public ::testing::TestWithParam<UserVsCode> {};

// The window active and the list or tree reached by Tab: the focus mark on its first row,
// no row highlighted.
template <typename View>
View* reachedByTab(QtHost& h, Form& f, const char* name) {
    QWidget* window = h.widgetFor(f);
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    auto* view = qobject_cast<View*>(h.widgetFor(f[QString::fromLatin1(name)]));
    view->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(view->currentIndex().isValid());
    EXPECT_FALSE(view->selectionModel()->hasSelection());
    return view;
}

// Keys pressed in the list reached by Tab.
std::function<void(QtHost&, Form&)> keysOnList(std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys) {
    return [keys](QtHost& h, Form& f) {
        auto* tw = reachedByTab<QTreeWidget>(h, f, "lvwResults");
        for (const auto& [key, mods] : keys)
            QTest::keyClick(tw, key, mods);
    };
}

// A key pressed in the tree reached by Tab.
std::function<void(QtHost&, Form&)> keyOnTree(Qt::Key key) {
    return [key](QtHost& h, Form& f) { QTest::keyClick(reachedByTab<QTreeView>(h, f, "tvwTree"), key); };
}

// A row of the list chosen by the user, against the code's click on it.
UserVsCode listRowBy(const char* name, int row, std::function<void(QtHost&, Form&)> user) {
    return {name, [row](Form& f) { f.list("lvwResults").itemClick(row); }, std::move(user),
            [](Form& f) { return QString::number(f.list("lvwResults").selectedIndex()); },
            "lvwResults:ItemClick " + QString::number(row)};
}

// A node of the tree chosen by the user, against the code's click on it.
UserVsCode treeNodeBy(const char* name, const char* key, std::function<void(QtHost&, Form&)> user) {
    return {name, [key](Form& f) { f.tree("tvwTree").nodeClick(key); }, std::move(user),
            [](Form& f) { return f.tree("tvwTree").selectedKey(); }, QString("tvwTree:NodeClick ") + key};
}

// A left click on the row of the tree's node P2 ("EI 100"), at x as a function of the row's
// text rectangle and of the viewport.
std::function<void(QtHost&, Form&)> clickOnP2(std::function<int(QRect, const QTreeView&)> x,
                                              Qt::KeyboardModifiers mods = {}) {
    return [x, mods](QtHost& h, Form& f) {
        auto* tv = qobject_cast<QTreeView*>(h.widgetFor(f["tvwTree"]));
        const QRect text = tv->visualRect(tv->model()->index(1, 0, tv->model()->index(0, 0)));
        QTest::mouseClick(tv->viewport(), Qt::LeftButton, mods, QPoint(x(text, *tv), text.center().y()));
    };
}

TEST_P(FormsSameChange, GivesTheSameModelStateAndEvent) {
    const UserVsCode& p = GetParam();
    QtHost host;

    auto byCode = makeDialog();
    EventLog codeLog;
    codeLog.hookAll(*byCode);
    host.show(*byCode);   // shown too: the binding must not fire anything more
    p.code(*byCode);

    auto byUser = makeDialog();
    EventLog userLog;
    userLog.hookAll(*byUser);
    host.show(*byUser);
    QWidget* window = host.widgetFor(*byUser);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    p.user(host, *byUser);

    EXPECT_EQ(p.state(*byUser), p.state(*byCode));
    EXPECT_EQ(withoutFocusAndMouse(codeLog.events), QStringList{p.event});
    // Typing fires Change once per character; nothing else may fire.
    const QStringList user = withoutFocusAndMouse(userLog.events);
    ASSERT_FALSE(user.isEmpty());
    EXPECT_EQ(QSet<QString>(user.begin(), user.end()), QSet<QString>{p.event});
}

INSTANTIATE_TEST_SUITE_P(Controls, FormsSameChange, ::testing::Values(
    UserVsCode{"TextBoxTyping",
               [](Form& f) { f["txtName"].setText("Marenholt"); },
               [](QtHost& h, Form& f) {
                   QTest::keyClicks(h.widgetFor(f["txtName"]), "Marenholt");
               },
               [](Form& f) { return f["txtName"].text(); },
               "txtName:Change"},
    UserVsCode{"ComboBoxChoice",
               [](Form& f) { f["cmbSmoke"].setListIndex(2); },
               [](QtHost& h, Form& f) {
                   auto* combo = qobject_cast<QComboBox*>(h.widgetFor(f["cmbSmoke"]));
                   combo->showPopup();
                   QAbstractItemView* view = combo->view();
                   QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                     view->visualRect(view->model()->index(2, 0)).center());
               },
               [](Form& f) { return f["cmbSmoke"].text() + "/" + QString::number(f["cmbSmoke"].listIndex()); },
               "cmbSmoke:Click"},
    UserVsCode{"CheckBoxClick",
               [](Form& f) { f["chkStatus"].setValue(1); },
               [](QtHost& h, Form& f) { QTest::mouseClick(h.widgetFor(f["chkStatus"]), Qt::LeftButton); },
               [](Form& f) { return QString::number(f["chkStatus"].value()); },
               "chkStatus:Click"},
    UserVsCode{"MenuItemTrigger",
               [](Form& f) { f["mnuPopItem"].click(); },
               [](QtHost& h, Form& f) { h.actionFor(f["mnuPopItem"])->trigger(); },
               [](Form&) { return QString(); },
               "mnuPopItem:Click"},
    UserVsCode{"TreeNodeClick",
               [](Form& f) { f.tree("tvwTree").nodeClick("P2"); },
               [](QtHost& h, Form& f) {
                   auto* tv = qobject_cast<QTreeView*>(h.widgetFor(f["tvwTree"]));
                   const QModelIndex item = tv->model()->index(1, 0, tv->model()->index(0, 0));
                   QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualRect(item).center());
               },
               [](Form& f) { return f.tree("tvwTree").selectedKey(); },
               "tvwTree:NodeClick P2"},
    UserVsCode{"ListRowClick",
               [](Form& f) { f.list("lvwResults").itemClick(1); },
               [](QtHost& h, Form& f) {
                   auto* tw = qobject_cast<QTreeWidget*>(h.widgetFor(f["lvwResults"]));
                   QTest::mouseClick(tw->viewport(), Qt::LeftButton, {},
                                     tw->visualItemRect(tw->topLevelItem(1)).center());
               },
               [](Form& f) { return QString::number(f.list("lvwResults").selectedIndex()); },
               "lvwResults:ItemClick 1"},
    // A row chosen by keys is chosen as a click chooses it, the row with the focus mark
    // included.
    listRowBy("ListFirstRowBySpace", 0, keysOnList({{Qt::Key_Space, {}}})),
    listRowBy("ListFirstRowByCtrlSpace", 0, keysOnList({{Qt::Key_Space, Qt::ControlModifier}})),
    listRowBy("ListFirstRowByHome", 0, keysOnList({{Qt::Key_Home, {}}})),
    listRowBy("ListFirstRowByUp", 0, keysOnList({{Qt::Key_Up, {}}})),
    listRowBy("ListLastRowByEnd", 1, keysOnList({{Qt::Key_End, {}}})),
    listRowBy("ListRowByDown", 1, keysOnList({{Qt::Key_Down, {}}})),
    listRowBy("ListRowByPageDown", 1, keysOnList({{Qt::Key_PageDown, {}}})),
    listRowBy("ListRowByTypedLetter", 1, keysOnList({{Qt::Key_E, {}}})),
    // A left click anywhere on a tree row clicks its node, whatever keys are held.
    treeNodeBy("TreeNodeClickRightOfItsText", "P2",
               clickOnP2([](QRect, const QTreeView& tv) { return tv.viewport()->width() - 3; })),
    treeNodeBy("TreeNodeClickInItsIndentation", "P2", clickOnP2([](QRect, const QTreeView&) { return 2; })),
    treeNodeBy("TreeNodeCtrlClick", "P2",
               clickOnP2([](QRect text, const QTreeView&) { return text.center().x(); }, Qt::ControlModifier)),
    // Keys in the tree: Space on the node with the focus mark, an arrow.
    treeNodeBy("TreeNodeBySpace", "U1", keyOnTree(Qt::Key_Space)),
    treeNodeBy("TreeNodeByDown", "P1", keyOnTree(Qt::Key_Down))),
    [](const auto& info) { return std::string(info.param.name); });

// ---- typing ----

TEST_F(FormsBinding, LockedTextBoxRefusesTyping) {
    showForm();
    (*form)["txtName"].setText("EI");
    (*form)["txtName"].setLocked(true);
    auto* edit = widget<QLineEdit>("txtName");
    EXPECT_TRUE(edit->isReadOnly());
    QTest::keyClicks(edit, "xy");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ((*form)["txtName"].text(), "EI");
    EXPECT_EQ(edit->text(), "EI");
}

TEST_F(FormsBinding, DiscardingKeyPressHandlerStopsATypedCharacter) {
    showForm();
    (*form)["txtName"].onKeyPress.push_back([](int& key) {
        if (key == 'x')
            key = 0;
    });
    auto* edit = widget<QLineEdit>("txtName");
    QTest::keyClicks(edit, "axbx");
    EXPECT_EQ((*form)["txtName"].text(), "ab");
    EXPECT_EQ(edit->text(), "ab");
}

TEST_F(FormsBinding, MaxLengthHoldsForTypingAndPasting) {
    showForm();
    (*form)["txtName"].setMaxLength(5);
    auto* edit = widget<QLineEdit>("txtName");
    QTest::keyClicks(edit, "abcdefg");
    EXPECT_EQ((*form)["txtName"].text(), "abcde");

    edit->selectAll();
    QApplication::clipboard()->setText("1234567");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ((*form)["txtName"].text(), "12345");
    EXPECT_EQ(edit->text(), "12345");
}

TEST_F(FormsBinding, MaskedBoxTakesDigitsIntoItsPlaceholders) {
    showForm();
    auto* edit = widget<QLineEdit>("txtFax");
    EXPECT_EQ(edit->text(), "(___) ___ - ____");
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, "555a12-3");
    EXPECT_EQ((*form)["txtFax"].text(), "(555) 123 - ____");
    EXPECT_EQ(edit->text(), "(555) 123 - ____");
    EXPECT_EQ(edit->cursorPosition(), 12);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ((*form)["txtFax"].text(), "(555) 12_ - ____");
}

TEST_F(FormsBinding, TypingReplacesTheSelectionTheModelSet) {
    showForm();
    Control& name = (*form)["txtName"];
    name.setText("old value");
    name.setSelection(0, 3);
    auto* edit = widget<QLineEdit>("txtName");
    EXPECT_EQ(edit->selectedText(), "old");
    QTest::keyClicks(edit, "new");
    EXPECT_EQ(name.text(), "new value");
    EXPECT_EQ(name.selStart(), 3);
}

TEST_F(FormsBinding, MultiLineBoxTakesEnterAsANewLine) {
    Control& comments = form->add(Kind::TextBox, "txtComments");
    comments.setMultiLine(true);
    comments.setGeometry({3300, 120, 3000, 900});
    showForm();
    auto* edit = widget<QPlainTextEdit>("txtComments");
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "ab");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "c");
    EXPECT_EQ(comments.text(), "ab\nc");
    EXPECT_EQ(edit->toPlainText(), "ab\nc");
    comments.setText("replaced");
    EXPECT_EQ(edit->toPlainText(), "replaced");
}

// ---- the model drives the widgets ----

TEST_F(FormsBinding, CodeChangesShowInTheWidgets) {
    showForm();
    (*form)["txtName"].setText("Marenholt");
    (*form)["cmbSmoke"].setListIndex(3);
    (*form)["chkStatus"].setValue(1);
    (*form)["cmdOK"].setEnabled(false);
    (*form)["lblNote"].setVisible(false);
    EXPECT_EQ(widget<QLineEdit>("txtName")->text(), "Marenholt");
    EXPECT_EQ(widget<QComboBox>("cmbSmoke")->currentText(), "Heavy");
    EXPECT_TRUE(widget<QCheckBox>("chkStatus")->isChecked());
    EXPECT_FALSE(widget<QPushButton>("cmdOK")->isEnabled());
    EXPECT_FALSE(widget<QLabel>("lblNote")->isVisible());
    EXPECT_EQ(widget<QPushButton>("cmdOK")->text(), "&OK");
    EXPECT_EQ(widget<QLabel>("lblNote")->text(), "End Edit & Save");
    // Positions and sizes are twips scaled to the program's font.
    const FormScale& sc = host.scale();
    EXPECT_GE(sc.x, 1.0);
    EXPECT_GE(sc.y, 1.0);
    EXPECT_EQ(widget<QLineEdit>("txtName")->geometry(),
              QRect(sc.pxX(120), sc.pxY(120), sc.pxX(120 + 3000) - sc.pxX(120), sc.pxY(120 + 300) - sc.pxY(120)));
    QWidget* w = host.widgetFor(*form);
    EXPECT_EQ(w->windowTitle(), "Test");
    EXPECT_EQ(w->pos(), QPoint(sc.pxX(1500), sc.pxY(1500)));
    EXPECT_EQ(w->size(), QSize(sc.pxX(9000), sc.pxY(7500)));
    form->move(3000, 1500);
    EXPECT_EQ(w->pos(), QPoint(sc.pxX(3000), sc.pxY(1500)));
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_EQ(host.screenSizeTwips(), QSize(sc.twipsX(screen.width()), sc.twipsY(screen.height())));
}

TEST(FormScale, FollowsTheWidthAndHeightOfTheFont) {
    QFont narrow(QStringLiteral("DejaVu Sans"));
    narrow.setPixelSize(8);
    const FormScale small = FormScale::forFont(narrow);
    EXPECT_EQ(small.x, 1.0);   // never smaller than drawn
    EXPECT_EQ(small.y, 1.0);
    QFont wide = narrow;
    wide.setPixelSize(16);
    const FormScale large = FormScale::forFont(wide);
    EXPECT_GT(large.x, 1.2);
    EXPECT_GT(large.y, 1.2);
    EXPECT_NEAR(large.twipsX(large.pxX(3000)), 3000, 15);   // within a pixel
}

TEST_F(FormsBinding, ColoursAndFontShowInPaletteAndFont) {
    showForm();
    Control& name = (*form)["txtName"];
    name.setBackColor(0x8080FF);
    name.setFontItalic(true);
    auto* edit = widget<QLineEdit>("txtName");
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(255, 128, 128));
    EXPECT_TRUE(edit->font().italic());
    EXPECT_FALSE(edit->font().bold());

    name.setBackColor(colors::SystemButtonFace);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
    name.setBackColor(colors::SystemWindow);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));

    Control& note = (*form)["lblNote"];
    note.setForeColor(colors::DarkRed);
    note.setFontBold(true);
    auto* label = widget<QLabel>("lblNote");
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0xC0, 0, 0));
    EXPECT_TRUE(label->font().bold());
}

TEST_F(FormsBinding, AnItalicFrameCaptionLeavesTheControlsInsideUpright) {
    Form f("frmPanel");
    Control& frame = f.add(Kind::Frame, "fraPanel");
    frame.setCaption("Structure");
    frame.setGeometry({0, 0, 6000, 3000});
    Control& area = f.add(Kind::TextBox, "txtArea", "fraPanel");
    area.setGeometry({240, 480, 1500, 300});
    Control& label = f.add(Kind::Label, "lblArea", "fraPanel");
    label.setCaption("Area:");
    label.setGeometry({240, 120, 1500, 300});
    host.show(f);

    frame.setFontItalic(true);   // the look of a panel being edited

    EXPECT_TRUE(host.widgetFor(frame)->font().italic());
    EXPECT_FALSE(host.widgetFor(area)->font().italic());
    EXPECT_FALSE(host.widgetFor(label)->font().italic());
}

TEST_F(FormsBinding, AWindowWithoutTitleBarIsShownWithoutOneAndKeepsItsPlace) {
    form->setTitleBar(false);
    QWidget* w = showForm();
    const FormScale& sc = host.scale();
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(w->pos(), QPoint(sc.pxX(1500), sc.pxY(1500)));
    EXPECT_EQ(w->size(), QSize(sc.pxX(9000), sc.pxY(7500)));

    // Given back its title bar while shown, the window stays shown where it was.
    form->setTitleBar(true);
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->pos(), QPoint(sc.pxX(1500), sc.pxY(1500)));
}

TEST_F(FormsBinding, MovingTheWindowMovesTheForm) {
    form->move(1500, 1500);
    QWidget* w = showForm();
    const FormScale& sc = host.scale();
    EXPECT_EQ(w->pos(), QPoint(sc.pxX(1500), sc.pxY(1500)));
    w->move(240, 180);
    for (int i = 0; i < 100 && form->geometry().left != sc.twipsX(240); ++i)
        QTest::qWait(20);   // the move reaches the window through the event loop
    EXPECT_EQ(form->geometry().left, sc.twipsX(240));
    EXPECT_EQ(form->geometry().top, sc.twipsY(180));
}

TEST_F(FormsBinding, TreeFollowsTheModelSortedAndKeyed) {
    showForm();
    TreeView& tree = form->tree("tvwTree");
    tree.addNode("U1", "P3", "EI 075");
    tree.setSelectedKey("P3");
    host.processEvents();
    auto* tv = widget<QTreeView>("tvwTree");
    const QAbstractItemModel* m = tv->model();
    const QModelIndex root = m->index(0, 0);
    ASSERT_EQ(m->rowCount(root), 3);
    EXPECT_EQ(m->index(0, 0, root).data().toString(), "EI 050");
    EXPECT_EQ(m->index(1, 0, root).data().toString(), "EI 075");
    EXPECT_EQ(m->index(1, 0, root).data(Qt::UserRole).toString(), "P3");
    EXPECT_TRUE(tv->isExpanded(root));
    EXPECT_EQ(tv->currentIndex(), m->index(1, 0, root));

    tree.removeNode("P3");
    const QAbstractItemModel* after = widget<QTreeView>("tvwTree")->model();   // widgetFor brings it up to date
    EXPECT_EQ(after->rowCount(after->index(0, 0)), 2);
    EXPECT_EQ(withoutFocusAndMouse(log.events), QStringList{});   // selecting in code clicks nothing
}

// A list that lets the user select several rows: Ctrl and Shift with clicks and with the
// arrow keys select as on any desktop list, and the model holds what the user selected.
TEST_F(FormsBinding, AMultiSelectListTakesCtrlAndShiftClicksAndKeys) {
    ListView& list = form->list("lvwResults");
    list.addItem("Fax", {"Not a valid fax number"});
    list.addItem("Zip", {"Required field left blank"});
    list.addItem("City", {"Required field left blank"});
    list.setMultiSelect(true);
    showActive();
    auto* tw = widget<QTreeWidget>("lvwResults");
    ASSERT_EQ(tw->topLevelItemCount(), 5);
    EXPECT_EQ(tw->selectionMode(), QAbstractItemView::ExtendedSelection);
    auto click = [&](int row, Qt::KeyboardModifiers mods) {
        QTest::mouseClick(tw->viewport(), Qt::LeftButton, mods, tw->visualItemRect(tw->topLevelItem(row)).center());
    };
    click(1, {});
    click(3, Qt::ShiftModifier);     // 1 to 3
    click(2, Qt::ControlModifier);   // 2 out again
    click(4, Qt::ControlModifier);   // 4 in
    EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(list.selectedIndex(), 1);

    list.clearSelection();
    EXPECT_TRUE(list.selectedIndexes().empty());
    EXPECT_TRUE(tw->selectedItems().isEmpty());

    // The keyboard: a click on the first row, then Shift with the arrow key twice.
    click(0, {});
    QTest::keyClick(tw, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(tw, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(list.selectedIndexes(), (std::vector<int>{0, 1, 2}));
    // Selecting in code shows on screen.
    list.setSelectedIndexes({2, 4});
    EXPECT_FALSE(tw->topLevelItem(0)->isSelected());
    EXPECT_TRUE(tw->topLevelItem(2)->isSelected());
    EXPECT_TRUE(tw->topLevelItem(4)->isSelected());
    // No row click reaches the model's single-row handlers of such a list.
    EXPECT_FALSE(log.events.join(" ").contains("ItemClick"));
}

// A list of one row, reached by Tab: every key that highlights the row chooses it, as a click
// does, and a key or click that takes the highlight away takes the choice away. The program
// never holds a row that the list does not show highlighted, nor the reverse.
TEST_F(FormsBinding, AListsChoiceIsTheRowItShowsHighlighted) {
    ListView& list = form->list("lvwResults");
    list.clear();
    list.addItem("Phone", {"Not a valid phone number"});
    showActive();
    auto* tw = widget<QTreeWidget>("lvwResults");
    tw->setFocus(Qt::TabFocusReason);
    const QPoint row = tw->visualItemRect(tw->topLevelItem(0)).center();
    const QPoint belowTheRows(row.x(), tw->viewport()->height() - 3);
    auto key = [tw](Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        return [=] { QTest::keyClick(tw, k, mods); };
    };
    auto click = [tw](QPoint at, Qt::KeyboardModifiers mods = {}) {
        return [=] { QTest::mouseClick(tw->viewport(), Qt::LeftButton, mods, at); };
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        int selected;   // the program's row, -1 for none
    };
    const Step steps[] = {
        {"Down", key(Qt::Key_Down), 0},
        {"Ctrl+Space", key(Qt::Key_Space, Qt::ControlModifier), -1},
        {"Up", key(Qt::Key_Up), 0},
        {"Ctrl+Space again", key(Qt::Key_Space, Qt::ControlModifier), -1},
        // Typed after a pause: Space starts a search of its own, which a letter typed at
        // once would go on (" p").
        {"a typed first letter",
         [&] {
             QTest::qWait(QApplication::keyboardInputInterval() + 50);
             key(Qt::Key_P)();
         },
         0},
        {"Space on the row highlighted", key(Qt::Key_Space), 0},
        {"Ctrl+click on the row highlighted", click(row, Qt::ControlModifier), -1},
        {"End", key(Qt::Key_End), 0},
        {"a click below the rows", click(belowTheRows), -1},
        {"a click on the row", click(row), 0},
        {"Down on the only row", key(Qt::Key_Down), 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        log.events.clear();
        step.act();
        EXPECT_EQ(list.selectedIndex(), step.selected);
        EXPECT_EQ(tw->topLevelItem(0)->isSelected(), step.selected == 0);
        const QStringList clicks = withoutFocusAndMouse(log.events);
        if (step.selected < 0 || QString::fromLatin1(step.what) == "Down on the only row")
            EXPECT_EQ(clicks, QStringList{});   // nothing chosen, or nothing changed
        else
            EXPECT_EQ(clicks, QStringList{"lvwResults:ItemClick 0"});
    }
}

// A list of several selected rows follows the same keys by its own rules: Space adds the row
// with the focus mark, Ctrl+Space takes it out again, and the program holds what is shown.
TEST_F(FormsBinding, AMultiSelectListOfOneRowTakesSpaceAndCtrlSpace) {
    ListView& list = form->list("lvwResults");
    list.clear();
    list.addItem("Alpha");
    list.setMultiSelect(true);
    showActive();
    auto* tw = widget<QTreeWidget>("lvwResults");
    tw->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tw, Qt::Key_Space);
    EXPECT_EQ(list.selectedIndexes(), std::vector<int>{0});
    EXPECT_TRUE(tw->topLevelItem(0)->isSelected());
    QTest::keyClick(tw, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(list.selectedIndexes().empty());
    EXPECT_FALSE(tw->topLevelItem(0)->isSelected());
}

// The tree's highlight is always on the node the program is on: a click where there is no row,
// Ctrl with a click or with Space, a drag from one row to another change nothing; the user
// closing the node that holds the selected node selects the closed node, as a click on it
// does; the program closing it selects nothing.
TEST_F(FormsBinding, TheTreesHighlightIsTheSelectedNode) {
    TreeView& tree = form->tree("tvwTree");
    showActive();
    auto* tv = widget<QTreeView>("tvwTree");
    const QModelIndex root = tv->model()->index(0, 0);
    auto textOf = [&](int row) { return tv->visualRect(row < 0 ? root : tv->model()->index(row, 0, root)); };
    const QPoint p1 = textOf(0).center();   // EI 050
    const QPoint p2 = textOf(1).center();   // EI 100
    const QPoint rootMark(textOf(-1).left() - tv->indentation() / 2, textOf(-1).center().y());
    const QPoint belowTheRows(4, tv->viewport()->height() - 3);
    auto highlighted = [&] {
        const QModelIndexList rows = tv->selectionModel()->selectedRows();
        return rows.size() == 1 && rows.front() == tv->currentIndex() ? rows.front().data(Qt::UserRole).toString()
                                                                      : QString("(%1 rows)").arg(rows.size());
    };
    auto clicks = [&] { return withoutFocusAndMouse(log.events); };

    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, p2);
    EXPECT_EQ(tree.selectedKey(), "P2");
    struct Step {
        const char* what;
        std::function<void()> act;
        QString selected;
        QStringList events;
    };
    const Step steps[] = {
        {"a click below the rows", [&] { QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, belowTheRows); }, "P2",
         {}},
        {"Ctrl+Space", [&] { QTest::keyClick(tv, Qt::Key_Space, Qt::ControlModifier); }, "P2", {}},
        {"Ctrl+click on the node", [&] { QTest::mouseClick(tv->viewport(), Qt::LeftButton, Qt::ControlModifier, p2); },
         "P2", {"tvwTree:NodeClick P2"}},
        {"a drag from one row to another",
         [&] {
             QTest::mousePress(tv->viewport(), Qt::LeftButton, {}, p1);
             QMouseEvent move(QEvent::MouseMove, p2, tv->viewport()->mapToGlobal(p2), Qt::NoButton, Qt::LeftButton,
                              Qt::NoModifier);
             QApplication::sendEvent(tv->viewport(), &move);
             QTest::mouseRelease(tv->viewport(), Qt::LeftButton, {}, p2);
         },
         "P2", {}},
        {"the user closes the node that holds it",
         [&] { QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, rootMark); }, "U1", {"tvwTree:NodeClick U1"}},
        {"the user opens it again", [&] { QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, rootMark); }, "U1",
         {}},
        {"a click on EI 050", [&] { QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, p1); }, "P1",
         {"tvwTree:NodeClick P1"}},
        {"the program closes the node that holds it",
         [&] {
             tree.setExpanded("U1", false);
             host.processEvents();
         },
         "P1", {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        log.events.clear();
        step.act();
        host.processEvents();
        EXPECT_EQ(tree.selectedKey(), step.selected);
        EXPECT_EQ(clicks(), step.events);
        if (tv->isExpanded(root) || step.selected == "U1")
            EXPECT_EQ(highlighted(), step.selected);
    }
    EXPECT_FALSE(tv->isExpanded(root));
    EXPECT_FALSE(tree.node("U1")->expanded);

    // A double click on a node's text opens or closes it, and clicks it once.
    log.events.clear();
    tree.nodeClick("U1");
    log.events.clear();
    QTest::mouseDClick(tv->viewport(), Qt::LeftButton, {}, textOf(-1).center());
    EXPECT_TRUE(tv->isExpanded(root));
    EXPECT_TRUE(tree.node("U1")->expanded);
    EXPECT_EQ(highlighted(), "U1");
}

// Ctrl+Tab and Ctrl+Shift+Tab turn a tab strip's pages from any control on it, a drop-down
// list and a list included; a disabled or hidden page is passed over.
TEST_F(FormsBinding, CtrlTabTurnsThePagesFromAnyControl) {
    Control& tabs = form->add(Kind::TabStrip, "tabMain");
    tabs.setTabs({"General", "Disabled", "QC Results", "Hidden"});
    tabs.setGeometry({3300, 120, 5000, 5000});
    tabs.setTabEnabled(1, false);
    tabs.setTabVisible(3, false);
    Control& type = form->add(Kind::ComboBox, "cmbType", "tabMain");
    type.setDropDownList(true);
    type.setListItems({"Bleed", "Snap"});
    type.setGeometry({120, 600, 1500, 300});
    Control& box = form->add(Kind::TextBox, "txtCount", "tabMain");
    box.setGeometry({120, 1000, 1500, 300});
    ListView& findings = form->addList("lvwFindings", "tabMain");
    findings.setPage(2);
    findings.setGeometry({120, 600, 3000, 1500});
    findings.setColumns({"Field"});
    findings.addItem("Count");
    showActive();
    auto* tw = widget<QTabWidget>("tabMain");
    struct Step {
        const char* from;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int page;
    };
    for (const Step& step : {Step{"cmbType", Qt::Key_Tab, Qt::ControlModifier, 2},
                             Step{"lvwFindings", Qt::Key_Tab, Qt::ControlModifier, 0},
                             Step{"txtCount", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
                             Step{"lvwFindings", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
                             Step{"cmbType", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2}}) {
        SCOPED_TRACE(step.from);
        QWidget* from = host.widgetFor((*form)[QString::fromLatin1(step.from)]);
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(from, step.key, step.mods);
        EXPECT_EQ(tabs.tab(), step.page);
        EXPECT_EQ(tw->currentIndex(), step.page);
    }
    EXPECT_EQ(type.listIndex(), -1);   // the drop-down list took no letter from the key
}

// The right button selects nothing by itself: its MouseUp names the node whose row is under
// the pointer, anywhere on the row (its text, its indentation, the space after its text, a
// parent's expand mark), and none below the last row. A disabled tree raises nothing, though
// its viewport's events still pass the binding's filter.
TEST_F(FormsBinding, RightButtonOnTheTreeSelectsNothingAndRaisesMouseUpWithTheNode) {
    showForm();
    auto* tv = widget<QTreeView>("tvwTree");
    const QModelIndex parent = tv->model()->index(0, 0);
    const QModelIndex item = tv->model()->index(0, 0, parent);
    const QString key = item.data(Qt::UserRole).toString();
    const QString parentKey = parent.data(Qt::UserRole).toString();
    const QRect rect = tv->visualRect(item);
    const QRect parentRect = tv->visualRect(parent);
    for (QPoint at : {rect.center(), QPoint(rect.left() - 2, rect.center().y()), QPoint(1, rect.center().y()),
                      QPoint(tv->viewport()->width() - 2, rect.center().y()),
                      QPoint(parentRect.left() - tv->indentation() / 2, parentRect.center().y()),
                      QPoint(2, tv->viewport()->height() - 2)})
        QTest::mouseClick(tv->viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(log.events.filter(":MouseUp"),
              (QStringList{"tvwTree:MouseUp 2 " + key, "tvwTree:MouseUp 2 " + key, "tvwTree:MouseUp 2 " + key,
                           "tvwTree:MouseUp 2 " + key, "tvwTree:MouseUp 2 " + parentKey, "tvwTree:MouseUp 2"}));
    EXPECT_EQ(withoutFocusAndMouse(log.events), QStringList{});
    EXPECT_EQ(form->tree("tvwTree").selectedKey(), "");

    log.events.clear();
    form->tree("tvwTree").setEnabled(false);
    host.processEvents();
    for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton})
        QTest::mouseClick(tv->viewport(), button, {}, rect.center());
    EXPECT_EQ(log.events, QStringList{});
    EXPECT_EQ(form->tree("tvwTree").selectedKey(), "");
}

TEST_F(FormsBinding, TabStripClickCarriesThePreviousTab) {
    Control& tabs = form->add(Kind::TabStrip, "tabMain");
    tabs.setTabs({"&General Information", "Sales Gas"});
    tabs.setGeometry({3300, 120, 4500, 3000});
    Control& gas = form->add(Kind::TextBox, "txtGas", "tabMain");
    gas.setPage(1);
    gas.setGeometry({120, 600, 1500, 300});
    tabs.onTabClick.push_back([&](int previous) { log.events << QString("tab %1 -> %2").arg(previous).arg(tabs.tab()); });
    showForm();
    auto* tw = widget<QTabWidget>("tabMain");
    EXPECT_EQ(widget<QLineEdit>("txtGas")->parentWidget(), tw->widget(1));

    tw->tabBar()->setCurrentIndex(1);   // as a click on the tab does
    tabs.setTab(0);
    EXPECT_EQ(withoutFocusAndMouse(log.events), (QStringList{"tab 0 -> 1", "tab 1 -> 0"}));
    EXPECT_EQ(tw->currentIndex(), 0);
    tabs.setTabVisible(1, false);
    EXPECT_FALSE(tw->isTabVisible(1));
}

TEST_F(FormsBinding, ClicksOnALabelAndOnTheWindowSurface) {
    int formClicks = 0;
    form->onClick.push_back([&] { ++formClicks; });
    QWidget* w = showForm();
    QTest::mouseClick(widget<QLabel>("lblNote"), Qt::LeftButton);
    EXPECT_EQ(withoutFocusAndMouse(log.events), QStringList{"lblNote:Click"});
    EXPECT_EQ(formClicks, 0);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 5, w->height() - 5));
    EXPECT_EQ(formClicks, 1);
}

TEST_F(FormsBinding, PopupMenuShowsTheModelsMenu) {
    showForm();
    form->popupMenu("mnuPop");
    auto* menu = qobject_cast<QMenu*>(host.widgetFor((*form)["mnuPop"]));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->actions().value(0)->text(), "&Item");
    menu->close();
    // At a point of a control: the menu's corner lies there.
    auto* name = widget<QLineEdit>("txtName");
    form->popupMenu("mnuPop", "txtName", QPoint(5, 6));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), name->mapToGlobal(QPoint(5, 6)));
    menu->close();
}

// ---- focus ----

TEST_F(FormsBinding, WidgetFocusFiresLostFocusThenGotFocus) {
    showActive();
    widget<QLineEdit>("txtName")->setFocus(Qt::TabFocusReason);
    widget<QLineEdit>("txtOther")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(log.events, (QStringList{"txtName:GotFocus", "txtName:LostFocus", "txtOther:GotFocus"}));
    EXPECT_EQ(form->activeName(), "txtOther");

    form->setFocus("cmbSmoke");   // code moves the real focus too
    EXPECT_EQ(QApplication::focusWidget(), widget<QComboBox>("cmbSmoke"));
}

TEST_F(FormsBinding, EnteringABoxKeepsTheCaretUnlessAGotFocusHandlerSelects) {
    (*form)["txtName"].setText("EI 100");
    (*form)["txtOther"].setText("Structure");
    Control& other = (*form)["txtOther"];
    other.onGotFocus.push_back([&other] { other.setSelection(0, 255); });
    showActive();
    widget<QLineEdit>("txtOther")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(widget<QLineEdit>("txtOther")->selectedText(), "Structure");
    EXPECT_EQ(other.selLength(), 9);
    auto* name = widget<QLineEdit>("txtName");
    name->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(name->hasSelectedText());   // Qt alone would select all on Tab
    EXPECT_EQ((*form)["txtName"].selLength(), 0);
}

// ---- windows ----

TEST_F(FormsBinding, CloseBoxAsksQueryUnload) {
    bool refuse = true;
    int unloads = 0;
    form->onQueryUnload.push_back([&](bool& cancel) { cancel = refuse; });
    form->onUnload.push_back([&] { ++unloads; });
    QWidget* w = showForm();

    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(unloads, 0);

    refuse = false;
    w->close();
    EXPECT_FALSE(form->loaded());
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(host.widgetFor(*form), nullptr);

    host.show(*form);   // shown again: new widgets from the model
    ASSERT_NE(host.widgetFor(*form), nullptr);
    EXPECT_NE(host.widgetFor(*form), w);
    EXPECT_EQ(widget<QComboBox>("cmbSmoke")->count(), 4);
}

TEST_F(FormsBinding, ShowModalReturnsWhenAButtonHandlerHidesTheForm) {
    (*form)["cmdOK"].onClick.push_back([this] { form->hide(); });
    bool clicked = false;
    QTimer::singleShot(0, [&] {
        auto* ok = widget<QPushButton>("cmdOK");
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(host.widgetFor(*form)->isModal());
        QTest::mouseClick(ok, Qt::LeftButton);
        clicked = true;
    });
    host.showModal(*form);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(host.widgetFor(*form)->isVisible());
    EXPECT_TRUE(log.events.contains("cmdOK:Click"));
}

// Return and Escape press the default and cancel buttons, and before the box's KeyPress sees
// them, so a key filter that drops every key (a full ID box) cannot keep them from OK and
// Cancel. Return stays the box's own in a box that keeps it, and where the default button is
// disabled.
TEST_F(FormsBinding, EnterAndEscPressTheDefaultAndCancelButtons) {
    Control& cancel = form->add(Kind::Button, "cmdCANCEL");
    cancel.setCaption("Cancel");
    cancel.onClick.push_back([this] { log.events << "cmdCANCEL:Click"; });
    form->defaultButton = "cmdOK";
    form->cancelButton = "cmdCANCEL";
    showActive();
    auto* edit = widget<QLineEdit>("txtName");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(withoutFocusAndMouse(log.events), (QStringList{"cmdOK:Click", "cmdCANCEL:Click"}));
    EXPECT_TRUE(form->isVisible());   // the buttons' handlers decide what closes

    Control& name = (*form)["txtName"];
    name.onKeyPress.push_back([this](int& key) {
        log.events << "txtName:KeyPress " + QString::number(key);
        key = 0;
    });
    auto pressed = [&](Qt::Key key) {
        log.events.clear();
        QTest::keyClick(edit, key);
        return withoutFocusAndMouse(log.events);
    };
    EXPECT_EQ(pressed(Qt::Key_A), QStringList{"txtName:KeyPress 97"});
    EXPECT_EQ(pressed(Qt::Key_Return), QStringList{"cmdOK:Click"});
    EXPECT_EQ(pressed(Qt::Key_Enter), QStringList{"cmdOK:Click"});
    EXPECT_EQ(pressed(Qt::Key_Escape), QStringList{"cmdCANCEL:Click"});

    name.setKeepsReturn(true);
    EXPECT_EQ(pressed(Qt::Key_Return), QStringList{"txtName:KeyPress 13"});
    EXPECT_EQ(pressed(Qt::Key_Escape), QStringList{"cmdCANCEL:Click"});
    name.setKeepsReturn(false);
    (*form)["cmdOK"].setEnabled(false);
    EXPECT_EQ(pressed(Qt::Key_Return), QStringList{"txtName:KeyPress 13"});
    EXPECT_TRUE(form->isVisible());
}

// A message box shown from a LostFocus handler takes the focus and gives it back: it leaves no
// control and enters none, and the form is not activated again. So the LostFocus of the box
// that had just taken the focus does not run, and the focus stays where the user put it.
TEST_F(FormsBinding, AMessageBoxFromALostFocusHandlerRunsNoFocusEventAndNoActivate) {
    form->onActivate.push_back([this] { log.events << "Activate"; });
    int boxes = 0;
    (*form)["txtName"].onLostFocus.push_back([&] {
        ++boxes;
        EXPECT_TRUE(tulve::test::AnswerMessageBoxOnScreen("Adding new Make-Model to lookup."));
    });
    QWidget* w = showActive();
    QTest::mouseClick(widget<QLineEdit>("txtName"), Qt::LeftButton);
    log.events.clear();
    QTest::keyClick(widget<QLineEdit>("txtName"), Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    host.processEvents();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(log.events, (QStringList{"txtName:LostFocus", "txtOther:GotFocus"}));
    EXPECT_EQ(form->activeName(), "txtOther");
    EXPECT_EQ(QApplication::activeWindow(), w);
    EXPECT_EQ(QApplication::focusWidget(), widget<QLineEdit>("txtOther"));
    QTest::keyClicks(QApplication::focusWidget(), "M1");
    EXPECT_EQ((*form)["txtOther"].text(), "M1");
}

// Another program's window taking the focus and giving it back runs no LostFocus, GotFocus or
// Activate: the box has the focus again, with what was typed, and typing goes on there.
TEST_F(FormsBinding, AnotherWindowTakingTheFocusRunsNoFocusEventAndNoActivate) {
    form->onActivate.push_back([this] { log.events << "Activate"; });
    QWidget* w = showActive();
    auto* edit = widget<QLineEdit>("txtName");
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, "Fi");
    log.events.clear();

    ASSERT_TRUE(tulve::test::AnotherProgramTakesTheFocusFrom(*w));
    host.processEvents();
    EXPECT_EQ(withoutMouse(log.events), QStringList{});
    EXPECT_EQ(form->activeName(), "txtName");
    EXPECT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClicks(QApplication::focusWidget(), "s");
    EXPECT_EQ((*form)["txtName"].text(), "Fis");
}

// Another form of the program taking the focus is the focus moving to another control of the
// program: the box is left, and entered again when its window is active again.
TEST_F(FormsBinding, AnotherFormTakingTheFocusLeavesTheBoxAndComingBackEntersIt) {
    QWidget* w = showActive();
    auto* edit = widget<QLineEdit>("txtName");
    QTest::mouseClick(edit, Qt::LeftButton);
    log.events.clear();

    Form second(QStringLiteral("frmSecond"));
    second.setSize(4000, 3000);
    second.add(Kind::TextBox, "txtBox").setGeometry({120, 120, 1200, 315});
    second["txtBox"].onGotFocus.push_back([this] { log.events << "frmSecond.txtBox:GotFocus"; });
    host.show(second);
    QWidget* sw = host.widgetFor(second);
    sw->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sw));
    host.processEvents();
    EXPECT_EQ(log.events, (QStringList{"txtName:LostFocus", "frmSecond.txtBox:GotFocus"}));
    EXPECT_EQ(form->activeName(), "");

    log.events.clear();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    host.processEvents();
    EXPECT_EQ(log.events, QStringList{"txtName:GotFocus"});
    EXPECT_EQ(form->activeName(), "txtName");
}

TEST_F(FormsBinding, DestroyingAShownFormDropsItsWindow) {
    QPointer<QWidget> w = showForm();
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST(FormsMainWindowBinding, MenuBarAndStatusBarFromTheModel) {
    QtHost host;
    Form f(QStringLiteral("frmMain"), FormStyle::MainWindow);
    f.setSize(11430, 8400);
    f.add(Kind::Menu, "mnuFile").setCaption("&File");
    f.add(Kind::Menu, "mnuFQC", "mnuFile").setCaption("&QC TULVE-2017 Monthly Survey");
    f.add(Kind::Menu, "mnuFileBar5", "mnuFile").setCaption("-");
    f.add(Kind::Menu, "mnuFExit", "mnuFile").setCaption("E&xit Program");
    f.add(Kind::Menu, "mnuHelp").setCaption("&Help");
    Control& current = f.add(Kind::Menu, "mnuHCurrentScreen", "mnuHelp");
    current.setCaption("&Current Screen");
    current.setShortcut("F1");
    f.add(Kind::Menu, "mnuHOtherScreen", "mnuHelp").setCaption("&Other Screen");
    f.add(Kind::Menu, "mnuHOUser", "mnuHOtherScreen").setCaption("&User");
    f.add(Kind::Menu, "mnuHLINK2", "mnuHelp").setCaption("Browse VESK TULVE FAQ");
    f["mnuHLINK2"].setVisible(false);
    StatusBar& bar = f.addStatusBar("sbrStatusBar");
    bar.addPanel("SB1");
    bar.setPanelText("SB1", "Operator");
    int helps = 0;
    current.onClick.push_back([&] { ++helps; });

    host.show(f);
    auto* mw = qobject_cast<QMainWindow*>(host.widgetFor(f));
    ASSERT_NE(mw, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mw));
    const QList<QAction*> top = mw->menuBar()->actions();
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0]->text(), "&File");
    const QList<QAction*> file = top[0]->menu()->actions();
    ASSERT_EQ(file.size(), 3);
    EXPECT_TRUE(file[1]->isSeparator());
    EXPECT_EQ(file[2]->text(), "E&xit Program");
    EXPECT_EQ(host.actionFor(current)->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_NE(qobject_cast<QMenu*>(host.widgetFor(f["mnuHOtherScreen"])), nullptr);
    EXPECT_FALSE(host.actionFor(f["mnuHLINK2"])->isVisible());

    f["mnuFExit"].setEnabled(false);
    f["mnuFQC"].setChecked(true);
    EXPECT_FALSE(file[2]->isEnabled());
    EXPECT_TRUE(file[0]->isChecked());

    mw->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mw));
    QTest::keyClick(mw, Qt::Key_F1);
    EXPECT_EQ(helps, 1);

    const auto labels = mw->statusBar()->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), "Operator");
    bar.setPanelText("SB1", "Operator\\Jan 2017");
    EXPECT_EQ(labels[0]->text(), "Operator\\Jan 2017");
}

TEST(FormsMainWindowBinding, ShowingAShownToolWindowGivesItTheKeyboardAtItsFocusedBox) {
    QtHost host;
    Form main(QStringLiteral("frmMain"), FormStyle::MainWindow);
    main.setSize(11430, 8400);
    main.add(Kind::Button, "cmdEdit").setGeometry({120, 120, 1200, 375});
    Form tool(QStringLiteral("frmTool"), FormStyle::Tool);
    tool.setSize(6000, 3000);
    tool.add(Kind::TextBox, "txtFirst").setGeometry({120, 120, 1200, 315});
    tool.add(Kind::TextBox, "txtSecond").setGeometry({120, 600, 1200, 315});
    host.show(main);
    host.show(tool, &main);
    QWidget* mw = host.widgetFor(main);
    QWidget* tw = host.widgetFor(tool);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tw));
    mw->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mw));

    // A command of the main window puts the focus into the tool window and shows it again.
    tool.setFocus("txtSecond");
    host.show(tool, &main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(tw));
    EXPECT_EQ(QApplication::focusWidget(), host.widgetFor(tool["txtSecond"]));
    QTest::keyClicks(QApplication::focusWidget(), "42");
    EXPECT_EQ(tool["txtSecond"].text(), "42");
}

}  // namespace

// A form's Activate runs when it is shown and when it is the active form again after another
// form of the program; a message box closing over it, or its window given back by another
// program, is neither.
TEST(FormsActivate, RunsWhenShownAndAfterAnotherFormOnly) {
    QtHost host;
    QStringList seen;
    Form first(QStringLiteral("frmFirst"));
    Form second(QStringLiteral("frmSecond"));
    for (Form* f : {&first, &second}) {
        f->setSize(4000, 3000);
        f->add(Kind::TextBox, "txtBox").setGeometry({120, 120, 1200, 315});
        f->onActivate.push_back([&seen, f] { seen << f->name(); });
    }
    auto activate = [&host](Form& f) {
        QWidget* w = host.widgetFor(f);
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        host.processEvents();
    };
    host.show(first);
    activate(first);
    EXPECT_EQ(seen, QStringList{"frmFirst"});
    EXPECT_TRUE(tulve::test::AnswerMessageBoxOnScreen("Please enter your Contact Name"));
    activate(first);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    activate(first);
    EXPECT_EQ(seen, QStringList{"frmFirst"});

    host.show(second);
    activate(second);
    activate(first);
    EXPECT_EQ(seen, (QStringList{"frmFirst", "frmSecond", "frmFirst"}));
    // Shown again after another program's window had the focus.
    second.hide();
    first.hide();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    host.show(first);
    activate(first);
    EXPECT_EQ(seen, (QStringList{"frmFirst", "frmSecond", "frmFirst", "frmFirst"}));
}

TEST(FormsMainWindowBinding, TheUserResizesTheWindowAndDragsItsSplitter) {
    QtHost host;
    Form f(QStringLiteral("frmMain"), FormStyle::MainWindow);
    f.setSize(9000, 6000);
    f.setMinimumSize(6000, 4500);
    Control& bar = f.add(Kind::Splitter, "splTree");
    bar.setGeometry({3000, 0, 90, 3000});
    int resized = 0;
    int dragged = 0;
    f.onResize.push_back([&] { ++resized; });
    bar.onChange.push_back([&] { ++dragged; });
    host.show(f);
    QWidget* w = host.widgetFor(f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const FormScale& sc = host.scale();
    EXPECT_EQ(w->minimumSize(), QSize(sc.pxX(6000), sc.pxY(4500)));   // the form's own limit

    w->resize(w->width() + 150, w->height() + 60);
    for (int i = 0; i < 100 && resized == 0; ++i)
        QTest::qWait(20);   // the resize reaches the window through the event loop
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(f.geometry().width, sc.twipsX(w->width()));
    EXPECT_EQ(f.geometry().height, sc.twipsY(w->height()));

    QWidget* handle = host.widgetFor(bar);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->cursor().shape(), Qt::SplitHCursor);
    const QPoint start = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(40, 0)), handle->mapToGlobal(QPointF(start + QPoint(40, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(40, 0));
    EXPECT_EQ(dragged, 1);
    EXPECT_EQ(bar.geometry().left, sc.twipsX(sc.pxX(3000) + 40));
    EXPECT_EQ(handle->x(), sc.pxX(bar.geometry().left));
}

TEST(FormsBindingPicture, APictureControlShowsTheProgramsPictureOfItsName) {
    QtHost host;
    QPixmap red(32, 32);
    red.fill(Qt::red);
    host.setPicture(QStringLiteral("Emblem"), QIcon(red));
    Form f(QStringLiteral("frmAbout"));
    f.setSize(6000, 3000);
    Control& pic = f.add(Kind::Picture, "picIcon");
    pic.setCaption(QStringLiteral("Emblem"));
    pic.setGeometry({240, 240, 720, 720});
    host.show(f);
    auto* label = qobject_cast<QLabel*>(host.widgetFor(pic));
    ASSERT_NE(label, nullptr);
    const QPixmap shown = label->pixmap();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
}
