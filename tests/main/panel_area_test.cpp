// The panel area of the main window on the real widgets: whatever moved the current location
// or rebuilt the tree, it shows one screen, the one of the selected node, and the screen that
// follows a click is the only one there, its boxes in reach once editing.
#include "core/location.h"
#include "core/startup.h"
#include "main/main_window.h"
#include "platform/forms/qt_binding.h"
#include "tests/support/app_fixture.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tulve {
namespace {

using test::AppFixture;

// Operator 12345, two months; Alpha with a flare, Bravo with a vent. Started in Activity Edit
// Mode, the window on screen at its default size.
class PanelArea : public ::testing::Test {
public:
    void SetUp() override {
        app.seedOperator(QStringLiteral("12345"), 2);
        const int alpha = app.seedStructure(QStringLiteral("20001"), QStringLiteral("01"), 2, QStringLiteral("EI"),
                                            QStringLiteral("100"), QStringLiteral("Alpha"));
        const int bravo = app.seedStructure(QStringLiteral("20002"), QStringLiteral("02"), 2, QStringLiteral("SS"),
                                            QStringLiteral("200"), QStringLiteral("Bravo"));
        app.seedEquipment(alpha, QStringLiteral("FLA"), QStringLiteral("FLARE-1"), 2);
        app.seedEquipment(bravo, QStringLiteral("VEN"), QStringLiteral("VENT-1"), 2);
        Main(app.s);
        ASSERT_TRUE(app.s.dbOpen());
        ASSERT_EQ(app.s.nav.EditMode, EditMode::Activity);
        qt.show(main());
        qt.processEvents();
        app.dialogs.clear();
    }

    forms::Form& main() { return app.windows.mainForm(); }
    forms::TreeView& tree() { return main().tree(QStringLiteral("tvwTree")); }
    QWidget* window() { return qt.widgetFor(main()); }

    // The key of the tree's node of that length whose text holds the words, under the month
    // given (activity tree) or anywhere (month 0, description tree; month -1 when it may be
    // missing, empty then).
    QString node(int length, const QString& words, int month = 0) {
        const QString survey = SurveyNodeKey(QStringLiteral("12345"), month, 2017);
        for (const QString& key : tree().keysInOrder())
            if (key.size() == length && (month <= 0 || key.startsWith(survey)) && tree().textOf(key).contains(words))
                return key;
        if (month >= 0)
            ADD_FAILURE() << "no node " << words.toStdString();
        return {};
    }
    void click(const QString& key) {
        tree().setSelectedKey(key);
        tree().nodeClick(key);
        qt.processEvents();
    }

    // What the panel area shows: its panels by name, an equipment screen by its type.
    QStringList shown() {
        qt.processEvents();
        auto* area = window()->findChild<QScrollArea*>(QStringLiteral("scrPanels"));
        EXPECT_NE(area, nullptr);
        QStringList names;
        if (!area || !area->widget())
            return names;
        for (QWidget* w : area->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisibleTo(window()))
                continue;
            QString name = w->objectName();
            for (const EquipType& t : EquipTypes())
                if (EquipmentModule* m = app.windows.mainWindow()->equipmentModule(QString::fromLatin1(t.code)))
                    if (qt.widgetFor(m->screen()) == w)
                        name = QString::fromLatin1(t.code);
            names << name;
        }
        return names;
    }
    // The screen of the selected node, named as shown() names it.
    QString screenOfSelectedNode() {
        const int length = tree().selectedKey().size();
        const bool activity = app.s.nav.EditMode == EditMode::Activity;
        if (length == 6)
            return QStringLiteral("fraUserInfo");
        if (activity && length == 12)
            return QStringLiteral("fraSurvey");
        if (length == (activity ? 21 : 15))
            return QStringLiteral("fraStructure");
        return app.s.nav.CurrentLocation.Loc.EquipType;
    }

    // Runs a File menu command whose dialog the script drives, then closes the dialog.
    void runMenu(const char* menu, const QString& dialog, std::function<void(forms::Form&)> script) {
        app.runMenu(menu, dialog, std::move(script));
        qt.processEvents();
    }

    AppFixture app;
    forms::QtHost qt;
};

// The flare's screen shown, month 01/2017 exported: while the completion message shows, the
// survey is the selected node and the current location and the area still shows the flare
// alone; once the dialog is closed the area shows the operator's panel alone, and Bravo of
// 02/2017 then selected shows its panel alone, its boxes in reach after Edit Data.
TEST_F(PanelArea, AfterASurveyExportNoScreenOfAnEarlierRecordStays) {
    click(node(32, QStringLiteral("FLARE-1"), 1));
    ASSERT_EQ(shown(), QStringList{QStringLiteral("FLA")});

    QString selectedDuringMessage;
    Level levelDuringMessage = Level::None;
    QStringList shownDuringMessage;
    app.dialogs.onMessage = [&](const ui::Message& m) {
        if (!m.text.startsWith(QLatin1String("Completed exporting Survey: ")))
            return;
        selectedDuringMessage = tree().selectedKey();
        levelDuringMessage = app.s.nav.CurrentLocation.Loc.Level;
        shownDuringMessage = shown();
    };
    runMenu("mnuFExport", QStringLiteral("frmExportSurvey"), [this](forms::Form& f) {
        f.list(QStringLiteral("lvwSurveys")).setSelectedIndex(0);
        f[QStringLiteral("txtExportFilename")].setText(app.path(QStringLiteral("survey 01.mdb")));
        f[QStringLiteral("cmdOK")].click();
    });
    EXPECT_EQ(app.dialogs.texts(), QStringList{QStringLiteral("Completed exporting Survey: 01/2017")});
    EXPECT_EQ(selectedDuringMessage, SurveyNodeKey(QStringLiteral("12345"), 1, 2017));
    EXPECT_EQ(levelDuringMessage, Level::Survey);
    EXPECT_EQ(shownDuringMessage, QStringList{QStringLiteral("FLA")});

    // As after a switch to Activity Edit Mode: the operator selected, its panel alone.
    EXPECT_EQ(tree().selectedKey(), tree().roots().front());
    EXPECT_EQ(shown(), QStringList{QStringLiteral("fraUserInfo")});
    EXPECT_EQ(main().caption(), QStringLiteral("VESK Marenholt (TULVE-2017) - Activity Edit Mode"));

    const QString bravo = node(21, QStringLiteral("Bravo"), 2);
    click(bravo);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("fraStructure")});
    EXPECT_EQ(main()[QStringLiteral("fraStructure")].caption(), QStringLiteral("Structure"));
    main()[QStringLiteral("cmdEdit")].click();
    qt.processEvents();
    EXPECT_EQ(shown(), QStringList{QStringLiteral("fraStructure")});
    // The first box of the structure's month takes the keyboard and nothing lies over it.
    auto* box = window()->findChild<QLineEdit*>(QStringLiteral("txtSTRUCTURE_ProdOil"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(box->isReadOnly());
    const QPoint centre = box->mapTo(window(), box->rect().center());
    EXPECT_EQ(window()->childAt(centre), box);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, QStringLiteral("12"));
    EXPECT_EQ(box->text(), QStringLiteral("12"));
    main()[QStringLiteral("cmdCancel")].click();
}

// Every other way the location moves or the tree is rebuilt without a click, from the flare's
// screen: the area then shows the selected node's screen alone, and the next click shows the
// panel of the structure clicked alone.
struct PathCase {
    const char* name;
    bool description;  // starts in Description Edit Mode
    std::function<void(PanelArea&)> run;
};

class PanelAreaPath : public PanelArea, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PanelAreaPath, LeavesOnlyTheSelectedNodesScreen) {
    const PathCase& c = GetParam();
    if (c.description)
        main()[QStringLiteral("mnuSetEditMode")].click();
    click(c.description ? node(26, QStringLiteral("FLARE-1")) : node(32, QStringLiteral("FLARE-1"), 1));
    ASSERT_EQ(shown(), QStringList{QStringLiteral("FLA")});

    c.run(*this);
    qt.processEvents();
    EXPECT_EQ(shown(), QStringList{screenOfSelectedNode()}) << tree().selectedKey().toStdString();

    const bool activity = app.s.nav.EditMode == EditMode::Activity;
    click(activity ? node(21, QStringLiteral("Bravo"), 2) : node(15, QStringLiteral("Bravo")));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("fraStructure")});
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PanelAreaPath,
    ::testing::Values(
        PathCase{"InventoryExport", false,
                 [](PanelArea& t) {
                     t.runMenu("mnuFExportInventory", QStringLiteral("frmExportInventory"), [&t](forms::Form& f) {
                         f[QStringLiteral("txtExportFilename")].setText(t.app.path(QStringLiteral("inventory.mdb")));
                         f[QStringLiteral("cmdOK")].click();
                     });
                     EXPECT_TRUE(QFileInfo::exists(t.app.path(QStringLiteral("inventory.mdb"))));
                 }},
        PathCase{"SurveyDialogClosedWithoutExport", false,
                 [](PanelArea& t) { t.runMenu("mnuFExport", QStringLiteral("frmExportSurvey"), [](forms::Form&) {}); }},
        PathCase{"StructureExport", true,
                 [](PanelArea& t) {
                     t.runMenu("mnuEStructS", QStringLiteral("frmExportStructure"), [&t](forms::Form& f) {
                         f.list(QStringLiteral("lvwStructures")).setSelectedIndexes({0});
                         f[QStringLiteral("txtExportFilename")].setText(t.app.path(QStringLiteral("alpha.mdb")));
                         f[QStringLiteral("cmdExport")].click();
                     });
                     EXPECT_TRUE(QFileInfo::exists(t.app.path(QStringLiteral("alpha.mdb"))));
                 }},
        PathCase{
            "ImportDialog", false,
            [](PanelArea& t) { t.runMenu("mnuEStructB", QStringLiteral("frmImportStructure"), [](forms::Form&) {}); }},
        PathCase{"ModeSwitch", false,
                 [](PanelArea& t) { t.app.windows.mainForm()[QStringLiteral("mnuSetEditMode")].click(); }},
        PathCase{"Deletion", true,
                 [](PanelArea& t) {
                     AppFixture& app = t.app;
                     app.dialogs.answer(ui::Answer::Ok);
                     app.windows.mainForm()[QStringLiteral("mnuEDelete")].click();
                     EXPECT_TRUE(t.node(26, QStringLiteral("FLARE-1"), -1).isEmpty());
                 }},
        PathCase{"QaRun", false,
                 [](PanelArea& t) {
                     AppFixture& app = t.app;
                     app.dialogs.answer(ui::Answer::Yes);  // fewer than 12 surveys: run it
                     app.dialogs.choosePath(app.path(QStringLiteral("summary.pdf")));
                     app.windows.mainForm()[QStringLiteral("frmInvQCPrint")].click();
                     EXPECT_TRUE(QFileInfo::exists(app.path(QStringLiteral("summary.pdf"))));
                 }}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tulve
