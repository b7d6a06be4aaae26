// The program's lists chosen with the keyboard, on the real widgets: the row a key highlights
// (Space on the row with the focus mark, the arrows, Home, End, a typed letter) is the row the
// command acts on, the only row of a list included, and a key that takes the highlight away
// takes the choice away.
#include "core/location.h"
#include "core/startup.h"
#include "main/export_structure_dialog.h"
#include "main/export_survey_dialogs.h"
#include "main/main_window.h"
#include "platform/forms/qt_binding.h"
#include "tests/main/structure_inventory.h"
#include "tests/support/app_fixture.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tulve {
namespace {

using test::AppFixture;
using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;

// The rows of a list the user sees highlighted, by their first column.
QStringList highlighted(const QTreeWidget& list) {
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->isSelected())
            rows << list.topLevelItem(i)->text(0);
    return rows;
}

// Keys pressed one after the other. A typed letter waits until a search that Space started
// is over, as a user's next key does.
void press(QWidget* w, const Keys& keys) {
    for (const auto& [key, mods] : keys) {
        if (key >= Qt::Key_0 && key <= Qt::Key_Z)
            QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClick(w, key, mods);
    }
}

// An inventory of one structure over the months given, started, and an export dialog as the
// program makes and loads it, on screen and active: a file name typed into its box, then
// Shift+Tab into its list.
struct ExportDialogByKeys {
    AppFixture app;
    const ExportSteps steps;
    std::shared_ptr<void> dialog;
    forms::Form* form = nullptr;
    forms::QtHost qt;
    QTreeWidget* list = nullptr;
    QString file;

    explicit ExportDialogByKeys(int months) {
        app.seedOperator(QStringLiteral("12345"), months);
        app.seedStructure(QStringLiteral("20001"), QStringLiteral("01"), months);
        Main(app.s);
        EXPECT_TRUE(app.s.dbOpen());
        app.dialogs.clear();
    }
    ~ExportDialogByKeys() {
        if (form && form->loaded())
            (*form)[QStringLiteral("cmdCANCEL")].click();
    }
    template <typename Dialog>
    void open(std::shared_ptr<Dialog> made, const char* listName, const char* fileName) {
        form = &made->form();
        made->Form_Load();
        dialog = std::move(made);
        qt.show(*form);
        QWidget* window = qt.widgetFor(*form);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        auto* box = qobject_cast<QLineEdit*>(qt.widgetFor((*form)[QStringLiteral("txtExportFilename")]));
        list = qobject_cast<QTreeWidget*>(qt.widgetFor((*form)[QString::fromLatin1(listName)]));
        ASSERT_TRUE(box && list);
        ASSERT_EQ(QApplication::focusWidget(), box);
        file = app.path(QString::fromLatin1(fileName));
        QTest::keyClicks(box, file);
        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), list);
        ASSERT_EQ(highlighted(*list), QStringList{});
    }
    void click(const char* button) {
        QTest::mouseClick(qt.widgetFor((*form)[QString::fromLatin1(button)]), Qt::LeftButton);
        qt.processEvents();
    }
};

// Export Survey with months 01/2017 up to the count given: a file name typed, Shift+Tab into
// the list of surveys, keys there, then OK.
struct SurveyKeysCase {
    const char* name;
    int months;
    Keys keys;
    const char* shown;  // the row highlighted before OK, or nothing
    const char* message;
    int exported;  // the month the file holds, 0 for no file
};

void PrintTo(const SurveyKeysCase& c, std::ostream* os) {
    *os << c.name;
}

class SurveyByKeys : public ::testing::TestWithParam<SurveyKeysCase> {};

TEST_P(SurveyByKeys, OkExportsTheSurveyHighlighted) {
    const SurveyKeysCase& c = GetParam();
    ExportDialogByKeys on(c.months);
    ASSERT_NO_FATAL_FAILURE(
        on.open(std::make_shared<ExportSurveyDialog>(on.app.s, on.steps), "lvwSurveys", "survey.mdb"));
    ASSERT_EQ(on.list->topLevelItemCount(), c.months);

    press(on.list, c.keys);
    EXPECT_EQ(highlighted(*on.list), c.shown ? QStringList{QString::fromLatin1(c.shown)} : QStringList{});
    on.click("cmdOK");
    EXPECT_EQ(on.app.dialogs.texts(), QStringList{QString::fromLatin1(c.message)});
    ASSERT_EQ(QFile::exists(on.file), c.exported != 0);
    if (c.exported) {
        auto copy = db::Database::open(on.file);
        EXPECT_EQ(copy->scalar(QStringLiteral("SELECT group_concat(DISTINCT PA_MO) FROM PA_PLATFORM_ACTV")).toString(),
                  QString::number(c.exported));
    }
}

constexpr const char* kNone = "Please select a Survey.";

INSTANTIATE_TEST_SUITE_P(
    Keys, SurveyByKeys,
    ::testing::Values(
        SurveyKeysCase{"OneMonthSpace", 1, {{Qt::Key_Space, {}}}, "01/2017", "Completed exporting Survey: 01/2017", 1},
        SurveyKeysCase{"OneMonthDown", 1, {{Qt::Key_Down, {}}}, "01/2017", "Completed exporting Survey: 01/2017", 1},
        SurveyKeysCase{"OneMonthUp", 1, {{Qt::Key_Up, {}}}, "01/2017", "Completed exporting Survey: 01/2017", 1},
        SurveyKeysCase{"OneMonthHome", 1, {{Qt::Key_Home, {}}}, "01/2017", "Completed exporting Survey: 01/2017", 1},
        SurveyKeysCase{
            "OneMonthTypedLetter", 1, {{Qt::Key_0, {}}}, "01/2017", "Completed exporting Survey: 01/2017", 1},
        SurveyKeysCase{"OneMonthCtrlSpace",
                       1,
                       {{Qt::Key_Space, Qt::ControlModifier}},
                       "01/2017",
                       "Completed exporting Survey: 01/2017",
                       1},
        SurveyKeysCase{"OneMonthSpaceThenCtrlSpace",
                       1,
                       {{Qt::Key_Space, {}}, {Qt::Key_Space, Qt::ControlModifier}},
                       nullptr,
                       kNone,
                       0},
        SurveyKeysCase{
            "TwoMonthsSpaceOnTheFirst", 2, {{Qt::Key_Space, {}}}, "01/2017", "Completed exporting Survey: 01/2017", 1},
        SurveyKeysCase{"ThreeMonthsDown", 3, {{Qt::Key_Down, {}}}, "02/2017", "Completed exporting Survey: 02/2017", 2},
        SurveyKeysCase{"ThreeMonthsEnd", 3, {{Qt::Key_End, {}}}, "03/2017", "Completed exporting Survey: 03/2017", 3},
        SurveyKeysCase{"ThreeMonthsEndThenHome",
                       3,
                       {{Qt::Key_End, {}}, {Qt::Key_Home, {}}},
                       "01/2017",
                       "Completed exporting Survey: 01/2017",
                       1},
        SurveyKeysCase{"ThreeMonthsEndThenUp",
                       3,
                       {{Qt::Key_End, {}}, {Qt::Key_Up, {}}},
                       "02/2017",
                       "Completed exporting Survey: 02/2017",
                       2},
        // A letter looks from the row after the focus mark on.
        SurveyKeysCase{
            "ThreeMonthsTypedLetter", 3, {{Qt::Key_0, {}}}, "02/2017", "Completed exporting Survey: 02/2017", 2},
        SurveyKeysCase{"ThreeMonthsDownThenCtrlSpace",
                       3,
                       {{Qt::Key_Down, {}}, {Qt::Key_Space, Qt::ControlModifier}},
                       nullptr,
                       kNone,
                       0},
        SurveyKeysCase{"ThreeMonthsCtrlSpaceThenSpace",
                       3,
                       {{Qt::Key_Down, {}}, {Qt::Key_Space, Qt::ControlModifier}, {Qt::Key_Space, {}}},
                       "02/2017",
                       "Completed exporting Survey: 02/2017",
                       2}),
    [](const ::testing::TestParamInfo<SurveyKeysCase>& info) { return std::string(info.param.name); });

// Export Structure Data, whose list takes several rows, with the inventory's one structure: a
// file name typed, Shift+Tab into the list, keys there, then Export. The list keeps the rules
// of such lists (Ctrl with an arrow moves the focus mark alone), and what it shows highlighted
// is what is exported.
struct StructureKeysCase {
    const char* name;
    Keys keys;
    bool shown;   // the structure's row highlighted before Export
    const char* message;
};

void PrintTo(const StructureKeysCase& c, std::ostream* os) {
    *os << c.name;
}

class StructureByKeys : public ::testing::TestWithParam<StructureKeysCase> {};

TEST_P(StructureByKeys, ExportWritesTheStructureHighlighted) {
    const StructureKeysCase& c = GetParam();
    ExportDialogByKeys on(1);
    ASSERT_NO_FATAL_FAILURE(
        on.open(std::make_shared<ExportStructureDialog>(on.app.s, on.steps, std::function<void()>{}), "lvwStructures",
                "structures.mdb"));

    press(on.list, c.keys);
    EXPECT_EQ(highlighted(*on.list), c.shown ? QStringList{QStringLiteral("20001")} : QStringList{});
    on.click("cmdExport");
    EXPECT_EQ(on.app.dialogs.texts(), QStringList{QString::fromLatin1(c.message)});
    ASSERT_EQ(QFile::exists(on.file), c.shown);
    if (c.shown) {
        auto copy = db::Database::open(on.file);
        EXPECT_EQ(copy->scalar(QStringLiteral("SELECT group_concat(STRUCT_NUM) FROM PD_PLATFORM_DESC")).toString(),
                  QStringLiteral("01"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StructureByKeys,
    ::testing::Values(StructureKeysCase{"Space", {{Qt::Key_Space, {}}}, true, "Done."},
                      StructureKeysCase{"Down", {{Qt::Key_Down, {}}}, true, "Done."},
                      StructureKeysCase{"End", {{Qt::Key_End, {}}}, true, "Done."},
                      StructureKeysCase{"CtrlSpace", {{Qt::Key_Space, Qt::ControlModifier}}, true, "Done."},
                      StructureKeysCase{"SpaceThenCtrlSpace", {{Qt::Key_Space, {}}, {Qt::Key_Space, Qt::ControlModifier}},
                                        false, "Please select a Structure."},
                      StructureKeysCase{"CtrlDown", {{Qt::Key_Down, Qt::ControlModifier}}, false,
                                        "Please select a Structure."}),
    [](const ::testing::TestParamInfo<StructureKeysCase>& info) { return std::string(info.param.name); });

// A screen's findings list holding one finding, while editing: the list reached by Tab, Space,
// then Edit QC Comment opens the comment dialog on that finding; Ctrl+Space afterwards takes it
// away, and the button then asks for a finding.
struct FindingCase {
    const char* name;
    const char* level;
    const char* type;  // the equipment's, "NA" for the structure's own finding
    const char* equip;
    const char* list;
    const char* button;
};

void PrintTo(const FindingCase& c, std::ostream* os) {
    *os << c.name;
}

class OneFindingByKeys : public ::testing::TestWithParam<FindingCase> {};

TEST_P(OneFindingByKeys, SpaceChoosesItForEditQcComment) {
    const FindingCase& c = GetParam();
    test::StructureInventory inv;
    const QString type = QString::fromLatin1(c.type);
    inv.addFinding(QString::fromLatin1(c.level), 2, QStringLiteral("10001"), QStringLiteral("A"), type,
                   QString::fromLatin1(c.equip), QStringLiteral("Hours Operated"),
                   QStringLiteral("Required field left blank"));
    inv.start();
    forms::QtHost qt;
    qt.show(inv.main());
    QWidget* window = qt.widgetFor(inv.main());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const bool equipment = type != QLatin1String("NA");
    inv.click(equipment ? EquipmentNodeKey(QStringLiteral("12345"), 2, 2017, QStringLiteral("10001"),
                                           QStringLiteral("A"), type, QString::fromLatin1(c.equip))
                        : inv.alphaMonth(2));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdEdit")), Qt::LeftButton);
    qt.processEvents();
    ASSERT_TRUE(inv.s.nav.CurrentLocation.Editing);
    forms::Form& screen = equipment ? inv.app.windows.mainWindow()->equipmentModule(type)->screen() : inv.main();
    forms::ListView& findings = screen.list(QString::fromLatin1(c.list));
    ASSERT_EQ(findings.count(), 1);
    auto* list = qobject_cast<QTreeWidget*>(qt.widgetFor(findings));
    ASSERT_NE(list, nullptr);
    // The findings' page in front, as a click on its tab brings it.
    for (QWidget* page = list; page; page = page->parentWidget()) {
        QWidget* stack = page->parentWidget();
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
    }
    qt.processEvents();
    ASSERT_TRUE(list->isVisible());
    list->setFocus(Qt::TabFocusReason);

    QStringList opened;
    inv.app.host.scripts[QStringLiteral("frmQCComment")] = [&](forms::Form& f) {
        opened << f[QStringLiteral("txtFieldName")].text() + " | " + f[QStringLiteral("txtErrorDesc")].text();
        f[QStringLiteral("cmdCANCEL")].click();
    };
    auto* button = qobject_cast<QPushButton*>(qt.widgetFor(screen[QString::fromLatin1(c.button)]));
    ASSERT_TRUE(button && button->isEnabled());

    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(highlighted(*list), QStringList{QStringLiteral("Hours Operated")});
    QTest::mouseClick(button, Qt::LeftButton);
    qt.processEvents();
    EXPECT_EQ(opened, QStringList{QStringLiteral("Hours Operated | Required field left blank")});
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{});

    opened.clear();
    QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(highlighted(*list), QStringList{});
    QTest::mouseClick(button, Qt::LeftButton);
    qt.processEvents();
    EXPECT_EQ(opened, QStringList{});
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{QStringLiteral("Please select an error record to edit.")});
}

INSTANTIATE_TEST_SUITE_P(
    Screens, OneFindingByKeys,
    ::testing::Values(FindingCase{"Structure", "STRUCTURE", "NA", "NA", "lvwSTRUCTURE_QCResults",
                                  "cmdSTRUCTURE_EditQCComment"},
                      FindingCase{"Flare", "EQUIPMENT", "FLA", "F1", "lvwFLA_QCResults", "cmdFLA_EditQCComment"}),
    [](const ::testing::TestParamInfo<FindingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tulve
