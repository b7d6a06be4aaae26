// A second equipment type declared in a few rows and two hooks, to show that the engine
// carries a type by its table: a list whose box follows it without being emptied, the VOC-only
// other control device, a findings list disabled while locked, and a check of its own.
#include "core/field_checks.h"
#include "core/qc_store.h"
#include "core/startup.h"
#include "equipment/other_control.h"
#include "main/main_window.h"
#include "tests/equipment/equipment_fixture.h"

#include <gtest/gtest.h>

namespace tulve {
namespace {

using forms::Kind;

const Condition kCondenser = Condition::Shows(QStringLiteral("cmbVEN_ControlTechnology"), QStringLiteral("Condenser"));

EquipmentScreenType makeSecondType() {
    EquipmentScreenType t;
    ScreenSettings& st = t.settings;
    st.code = QStringLiteral("VEN");
    st.frameCaption = QStringLiteral("Cold Vent");
    st.editCaption = QStringLiteral("Vent - EDIT DATA");
    st.pages = {QStringLiteral("General Information"), QStringLiteral("Control Equipment"), QStringLiteral("QC Results")};
    st.resultsPage = 2;
    st.descriptionOnlyPages = {1};
    st.focusDescription = QStringLiteral("cmbVEN_ControlTechnology");
    st.focusActivity = QStringLiteral("txtVEN_HrsOperated");
    st.qcDateBlanks = 11;
    st.grid = {{120, 2700, 2880, 900}};
    t.fields = {
        {.control = QStringLiteral("cmbVEN_ControlTechnology"), .kind = Kind::ComboBox,
         .tag = QStringLiteral("Installed Control Equipment"), .column = QStringLiteral("CTRL_TECH"),
         .stored = Stored::Code, .items = {QStringLiteral("Condenser"), QStringLiteral("None")},
         .codes = {QStringLiteral("CND"), QStringLiteral("NONE")}, .caption = QStringLiteral("Control Technology:"),
         .place = {0, 0}, .boxWidth = 1200},
        {.control = QStringLiteral("txtVEN_CondenserT"), .tag = QStringLiteral("Condenser Temperature"),
         .column = QStringLiteral("CONDENSER_TEMP"), .caption = QStringLiteral("Condenser Temperature:"),
         .unit = QStringLiteral("deg F"), .place = {0, 1}},
        {.control = QStringLiteral("txtVEN_HrsOperated"), .tag = QStringLiteral("Hours Operated, excl upsets"),
         .mode = FieldMode::Activity, .source = Source::TypeActivity, .column = QStringLiteral("OP_HR"),
         .caption = QStringLiteral("Hours Operated:"), .place = {0, 3}},
        {.control = QStringLiteral("chkVEN_Status"), .kind = Kind::CheckBox, .mode = FieldMode::Activity,
         .source = Source::EquipmentMonth, .column = QStringLiteral("EA_STATUS"), .stored = Stored::MonthStatus,
         .caption = QStringLiteral("No Emissions to Report"), .boxAt = {120, 180, 2700, 285},
         .parent = QStringLiteral("Frame1")},
    };
    OtherControlGroup group;
    group.suffix = st.code;
    group.vocOnly = true;
    group.page = 1;
    for (ScreenField& f : OtherControlFields(group))
        t.fields.push_back(std::move(f));
    t.rules = {{.name = QStringLiteral("Condenser"), .controls = {QStringLiteral("txtVEN_CondenserT")}, .when = kCondenser},
               OtherControlRule(group)};
    CheckGroup fields{QStringLiteral("CheckVENFields")};
    fields.rows = {
        {.control = QStringLiteral("cmbVEN_ControlTechnology"), .rule = Rule::Required},
        {.control = QStringLiteral("txtVEN_CondenserT"), .rule = Rule::OptionalRange, .min = 32, .max = 212,
         .when = kCondenser},
        {.mode = FieldMode::Activity, .control = QStringLiteral("txtVEN_HrsOperated"), .rule = Rule::RequiredRange,
         .min = 0, .max = 744},
    };
    t.checks = {std::move(fields), OtherControlChecks(group)};
    return t;
}

const EquipmentScreenType& secondType() {
    static const EquipmentScreenType type = makeSecondType();
    return type;
}

// The type's own code: a check no row expresses, and a record of the hooks it was given.
class SecondModule : public EquipmentScreen {
public:
    SecondModule(Session& s, QStringList& log) : EquipmentScreen(s, secondType()), log_(log) {}
    void RunChecks(TreeLocation& loc) override {
        EquipmentScreen::RunChecks(loc);
        if (s_.EditMode == QLatin1String("DESC"))
            AddOrUpdateQCRecord(s_, loc, QStringLiteral("Vent Type"), QStringLiteral("Required field left blank"));
    }

protected:
    void afterLoad() override { log_ << QStringLiteral("loaded ") + control(QStringLiteral("txtVEN_CondenserT")).text(); }
    void afterUnlock() override { log_ << QStringLiteral("unlocked"); }

private:
    QStringList& log_;
};

TEST(EquipmentEngine, ASecondTypeIsItsTableAndItsHooks) {
    test::AppFixture app;
    app.seedOperator(QStringLiteral("12345"), 1);
    const int pd = app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), 1);
    const int vent = app.seedEquipment(pd, QStringLiteral("VEN"), QStringLiteral("V1"), 1);
    app.openDirect()->execute(QStringLiteral("UPDATE ED_VEN SET CTRL_TECH = 'CND', CONDENSER_TEMP = 250, "
                                             "OTH_CTRL_DEVICE = -1, OTH_CTRL_DESC = 'Carbon bed', "
                                             "OTH_CTRL_EFFIC_VOC = 120 WHERE ED_ID_AK = ?"),
                              {vent});
    QStringList log;
    app.s.equipment.add(QStringLiteral("VEN"),
                        [&log](Session& s) { return std::make_unique<SecondModule>(s, log); });
    Main(app.s);
    forms::Form& main = app.windows.mainForm();
    main[QStringLiteral("mnuSetEditMode")].click();
    main.tree(QStringLiteral("tvwTree"))
        .nodeClick(DescEquipmentNodeKey(QStringLiteral("12345"), QStringLiteral("10001"), QStringLiteral("A"),
                                        QStringLiteral("VEN"), QStringLiteral("V1")));
    EquipmentModule* module = app.windows.mainWindow()->equipmentModule(QStringLiteral("VEN"));
    ASSERT_NE(module, nullptr);
    forms::Form& f = module->screen();
    auto c = [&f](const char* name) -> forms::Control& { return f[QString::fromLatin1(name)]; };

    EXPECT_EQ(f.name(), QStringLiteral("frmVEN"));
    EXPECT_EQ(c("fraVEN").caption(), QStringLiteral("Cold Vent"));
    EXPECT_EQ(c("lblVEN_CondenserT").caption(), QStringLiteral("Condenser Temperature (deg F):"));
    EXPECT_EQ(c("cmbVEN_ControlTechnology").text(), QStringLiteral("Condenser"));
    EXPECT_TRUE(f.has(QStringLiteral("txtVEN_OtherControlEffVOC")));
    EXPECT_FALSE(f.has(QStringLiteral("txtVEN_OtherControlEffCO")));
    EXPECT_EQ(log, QStringList{"loaded 250"});
    // This type's findings list is disabled while locked.
    EXPECT_FALSE(c("lvwVEN_QCResults").enabled());

    main[QStringLiteral("cmdEdit")].click();
    EXPECT_EQ(log.last(), QStringLiteral("unlocked"));
    EXPECT_TRUE(c("lvwVEN_QCResults").enabled());
    EXPECT_EQ(c("fraVEN").caption(), QStringLiteral("Vent - EDIT DATA"));
    EXPECT_EQ(f.activeName(), QStringLiteral("cmbVEN_ControlTechnology"));
    EXPECT_TRUE(c("txtVEN_CondenserT").enabled());
    EXPECT_EQ(c("txtVEN_OtherControlEffVOC").backColor(), EditableColor);

    // The condenser box follows the list and keeps its text.
    c("cmbVEN_ControlTechnology").setText(QStringLiteral("None"));
    EXPECT_FALSE(c("txtVEN_CondenserT").enabled());
    EXPECT_EQ(c("txtVEN_CondenserT").backColor(), LockedColor);
    EXPECT_EQ(c("txtVEN_CondenserT").text(), QStringLiteral("250"));
    c("cmbVEN_ControlTechnology").setText(QStringLiteral("Condenser"));

    // The rows first, the type's own check last.
    main[QStringLiteral("cmdQC")].click();
    QStringList rows;
    const forms::ListView& list = f.list(QStringLiteral("lvwVEN_QCResults"));
    for (int i = 0; i < list.count(); ++i)
        rows << list.item(i).text + QStringLiteral(" | ") + list.item(i).subItems.value(0);
    EXPECT_EQ(rows, (QStringList{"Condenser Temperature | Value not in expected range (32 to 212)",
                                 "VOC Control Efficiency | Value not in expected range (0 to 99.9)",
                                 "Vent Type | Required field left blank"}));
    EXPECT_EQ(c("txtVEN_CondenserT").backColor(), QCErrorColor);

    // "None": the condenser's finding goes; the code and the kept temperature are stored.
    c("cmbVEN_ControlTechnology").setText(QStringLiteral("None"));
    main[QStringLiteral("cmdSaveExit")].click();
    auto db = app.openDirect();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT CTRL_TECH FROM ED_VEN")).toString(), QStringLiteral("NONE"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT CONDENSER_TEMP FROM ED_VEN")).toDouble(), 250.0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM QC WHERE FieldID = 'Condenser Temperature'")).toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM QC WHERE EquipType = 'VEN'")).toInt(), 2);
}


// ---- faults every screen would share ----

TEST(EquipmentScreenEditing, EditDataBringsTheScreenForwardWithTheFocusInTheModesFirstInput) {
    struct Case {
        bool description;
        const char* focus;
    };
    for (const Case& k : {Case{true, "txtFLA_ConcH2S"}, Case{false, "txtFLA_HrsOperated"}}) {
        SCOPED_TRACE(k.focus);
        test::EquipmentInventory inv(QStringLiteral("FLA"));
        inv.start();
        if (k.description)
            inv.showDescription();
        else
            inv.showMonth(1);
        const qsizetype shown = inv.app.host.shownModeless.count(QStringLiteral("frmFLA"));
        inv.press("cmdEdit");
        // Shown again: a shown window comes to the front and takes the keyboard.
        EXPECT_EQ(inv.app.host.shownModeless.count(QStringLiteral("frmFLA")), shown + 1);
        EXPECT_EQ(inv.app.host.shownModeless.last(), QStringLiteral("frmFLA"));
        EXPECT_EQ(inv.screen().activeName(), QString::fromLatin1(k.focus));
    }
}

TEST(EquipmentScreenEditing, TheCloseBoxIsRefusedWhileEditingSoNothingTypedIsLost) {
    test::EquipmentInventory inv(QStringLiteral("FLA"));
    inv.start();
    inv.showDescription();
    inv.press("cmdEdit");
    inv.type("txtFLA_ConcH2S", QStringLiteral("55"));
    EXPECT_FALSE(inv.screen().queryUnload());
    EXPECT_TRUE(inv.screen().isVisible());
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("CONC_H2S").toDouble(), 55.0);
    // Once the edit has ended, the window closes as before.
    EXPECT_TRUE(inv.screen().queryUnload());
}

TEST(EquipmentScreenQC, AMonthWithNoEmissionsListsOnlyTheFindingsThatAreLeft) {
    test::EquipmentInventory inv(QStringLiteral("FLA"));
    inv.setEquipMonth("EA_STATUS", QStringLiteral("I"));
    inv.fileFinding(QStringLiteral("ACTV"), QStringLiteral("Volume Flared, incl. upsets"),
                    QStringLiteral("Required field left blank"), QStringLiteral("Meter was broken"));
    inv.fileFinding(QStringLiteral("ACTV"), QStringLiteral("Hours Operated, excl. upsets"),
                    QStringLiteral("Required field left blank"));
    inv.fileFinding(QStringLiteral("DESC"), QStringLiteral("Stack Orientation"), QStringLiteral("Required field left blank"));
    inv.start();
    inv.showMonth(1);
    EXPECT_EQ(inv.rows().size(), 2);
    inv.press("cmdQC");
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC skipped for inactive Equipment"});
    // The month's findings are gone, the commented one too; the list says so.
    EXPECT_EQ(inv.findings(), QStringList{"0 | DESC | Stack Orientation | Required field left blank | "});
    EXPECT_TRUE(inv.rows().isEmpty());
}

}  // namespace
}  // namespace tulve
