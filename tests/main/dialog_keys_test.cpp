// The new-record dialogs on the real widgets, used with the keyboard alone: Return and Escape
// reach OK and Cancel whatever an ID box's key filter does, and after a refusal the next keys
// land in the box the refusal names, though its message took the focus and gave it back.
#include "core/location.h"
#include "core/startup.h"
#include "main/new_equipment_dialog.h"
#include "main/new_structure_dialog.h"
#include "main/new_user_dialog.h"
#include "platform/forms/qt_binding.h"
#include "tests/support/app_fixture.h"
#include "tests/support/other_windows.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tulve {
namespace {

using test::AppFixture;

// A registered inventory with structure 20001/01 selected in Description Edit Mode, so that
// every new-record dialog can load.
struct Started {
    AppFixture app;
    Started() {
        app.seedOperator(QStringLiteral("12345"));
        app.seedStructure(QStringLiteral("20001"), QStringLiteral("01"));
        Main(app.s);
        forms::Form& main = app.windows.mainForm();
        if (app.s.nav.EditMode == EditMode::Activity)
            main[QStringLiteral("mnuSetEditMode")].click();
        forms::TreeView& tree = main.tree(QStringLiteral("tvwTree"));
        for (const QString& key : tree.keysInOrder())
            if (key.size() == 15)
                tree.nodeClick(key);
        EXPECT_EQ(app.s.nav.CurrentLocation.Loc.Level, Level::Structure);
        app.dialogs.clear();
    }
};

// A dialog as the program makes and loads it, on screen and active; the holder keeps the
// dialog's object alive.
struct OnScreen {
    std::shared_ptr<void> holder;
    forms::Form* form = nullptr;
    forms::QtHost host;
    QWidget* window = nullptr;

    template <typename T>
    void show(std::shared_ptr<T> dialog) {
        form = &dialog->form();
        dialog->Form_Load();
        holder = std::move(dialog);
        host.show(*form);
        window = host.widgetFor(*form);
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    QLineEdit* box(const char* name) { return qobject_cast<QLineEdit*>(host.widgetFor((*form)[QString::fromLatin1(name)])); }
};

// An ID box filled to its length, then Return or Escape: the dialog's OK or Cancel is pressed.
struct FullBoxCase {
    const char* name;
    std::function<void(OnScreen&, Session&)> open;
    const char* box;
    const char* full;
    Qt::Key key;
    const char* message;  // what OK says, if anything
    const char* stored;   // SQL counting what OK stores (1), if anything
};

void PrintTo(const FullBoxCase& c, std::ostream* os) {
    *os << c.name;
}

class FullIdBox : public ::testing::TestWithParam<FullBoxCase> {};

TEST_P(FullIdBox, ReturnPressesOkAndEscapePressesCancel) {
    const FullBoxCase& c = GetParam();
    Started started;
    OnScreen on;
    c.open(on, started.app.s);
    QLineEdit* box = on.box(c.box);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::fromLatin1(c.full));
    QTest::keyClicks(box, QStringLiteral("Z"));   // a full box takes no more
    ASSERT_EQ((*on.form)[QString::fromLatin1(c.box)].text(), QString::fromLatin1(c.full));

    QTest::keyClick(box, c.key);
    on.host.processEvents();
    if (c.key == Qt::Key_Escape) {
        EXPECT_FALSE(on.form->loaded());
        EXPECT_TRUE(started.app.dialogs.texts().isEmpty());
        return;
    }
    EXPECT_EQ(started.app.dialogs.texts(), c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
    if (c.stored) {
        EXPECT_EQ(started.app.openDirect()->scalar(QString::fromLatin1(c.stored)).toLongLong(), 1);
    }
}

const auto kNewUser = [](OnScreen& on, Session& s) { on.show(std::make_shared<NewUserDialog>(s)); };
const auto kNewStructure = [](OnScreen& on, Session& s) { on.show(std::make_shared<NewStructureDialog>(s)); };
const auto kNewEquipment = [](OnScreen& on, Session& s) { on.show(std::make_shared<NewEquipmentDialog>(s)); };

INSTANTIATE_TEST_SUITE_P(
    Dialogs, FullIdBox,
    ::testing::Values(
        FullBoxCase{"NewUserReturn", kNewUser, "txtUserID", "54321", Qt::Key_Return, "Please enter your Contact Name",
                    nullptr},
        FullBoxCase{"NewUserEscape", kNewUser, "txtUserID", "54321", Qt::Key_Escape, nullptr, nullptr},
        FullBoxCase{"NewStructureReturn", kNewStructure, "txtComplxID", "20002", Qt::Key_Return,
                    "Please supply a valid VESK Structure ID (2 chars)", nullptr},
        FullBoxCase{"NewStructureEscape", kNewStructure, "txtComplxID", "20002", Qt::Key_Escape, nullptr, nullptr},
        FullBoxCase{"NewEquipmentReturn", kNewEquipment, "txtEquipID", "ABCDEFGH", Qt::Key_Return, nullptr,
                    "SELECT count(*) FROM ED_EQUIP_DESC WHERE ED_TULVE_EQUIP_ID = 'ABCDEFGH'"},
        FullBoxCase{"NewEquipmentEscape", kNewEquipment, "txtEquipID", "ABCDEFGH", Qt::Key_Escape, nullptr,
                    nullptr}),
    [](const ::testing::TestParamInfo<FullBoxCase>& info) { return std::string(info.param.name); });

// First start, the keyboard alone: the company number, Return, "Please enter your Contact
// Name" in a message box of its own, answered. The focus is then in Contact Name, and what is
// typed next lands there: the dialog is not activated again as the message closes, which put
// the focus back into the company number with its text selected.
TEST(NewUserOnScreen, AfterARefusalTheNextKeysLandInTheBoxItNames) {
    AppFixture app;
    app.dialogs.onMessage = [](const ui::Message& m) {
        EXPECT_TRUE(test::AnswerMessageBoxOnScreen(m.text, m.title));
    };
    OnScreen on;
    on.show(std::make_shared<NewUserDialog>(app.s));
    forms::Form& f = *on.form;
    ASSERT_EQ(QApplication::focusWidget(), on.box("txtUserID"));

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5432"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(app.dialogs.texts(), QStringList{QStringLiteral("Please enter your Contact Name")});
    // The user looks back at the dialog, which the window system gives the focus again.
    if (QApplication::activeWindow() != on.window)
        on.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(on.window));
    on.host.processEvents();
    EXPECT_EQ(f.activeName(), QStringLiteral("txtUSER_Contact"));
    ASSERT_EQ(QApplication::focusWidget(), on.box("txtUSER_Contact"));

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Kay B"));
    EXPECT_EQ(f[QStringLiteral("txtUserID")].text(), QStringLiteral("5432"));
    EXPECT_EQ(f[QStringLiteral("txtUSER_Contact")].text(), QStringLiteral("Kay B"));
    EXPECT_EQ(on.box("txtUserID")->text(), QStringLiteral("5432"));
}

}  // namespace
}  // namespace tulve
