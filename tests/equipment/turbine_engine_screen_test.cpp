// The screens of the turbine and the diesel or gasoline engine through the main window: built
// from their tables, loaded, locked, unlocked and saved in both edit modes, with their lists'
// stored codes and the other control device.
#include "tests/equipment/check_cases.h"
#include "tests/equipment/turbine_engine_values.h"

namespace tulve {
namespace {

using test::EquipmentInventory;
using test::ListCase;

// Each Tag, page and label is the table's (the registry's lint holds the screen to its table).
struct FieldRow {
    // Name of the screen control that the tests look up with the form's index operator.
    const char* control;
    // True for an activity (monthly) input. It is hidden in the description view and unlocked by
    // Edit only in monthly mode. Description rows are visible in both modes but editable only in
    // description mode.
    bool monthly;
};

// Each screen's inputs in the order of the Tab key.
const std::vector<FieldRow> kTurbineRows = {
    {"txtNGT_Mfr", false},
    {"txtNGT_Model", false},
    {"cmbNGT_Purpose", false},
    {"txtNGT_OperatingHP", false},
    {"txtNGT_FuelUsageRate", false},
    {"txtNGT_FuelH2SContent", false},
    {"txtNGT_FuelHeatingValue", false},
    {"txtNGT_MaxHP", false},
    {"txtNGT_MaxRatedFuelUsage", false},
    {"txtNGT_HrsOperated", true},
    {"txtNGT_TotalFuelUsed", true},
    {"txtNGT_OperatingHP_Diesel", false},
    {"txtNGT_FuelUsageRate_Diesel", false},
    {"txtNGT_FuelSulfurContent_Diesel", false},
    {"txtNGT_FuelHeatingValue_Diesel", false},
    {"txtNGT_MaxHP_Diesel", false},
    {"txtNGT_MaxRatedFuelUsage_Diesel", false},
    {"txtNGT_HrsOperated_Diesel", true},
    {"txtNGT_TotalFuelUsed_Diesel", true},
    {"txtNGT_Comments", true},
    {"txtNGT_ExhaustOutletHgt", false},
    {"txtNGT_ExhaustOutletInnerDiam", false},
    {"txtNGT_ExhaustOutletExitVel", false},
    {"txtNGT_ExhaustOutletExitT", false},
    {"txtNGT_ExhaustOutletAngle", false},
    {"cmbNGT_ExhaustEmissionControls", false},
    {"cmbNGT_OtherControlDevice", false},
    {"txtNGT_OtherControlDesc", false},
    {"txtNGT_OtherControlEffSOx", false},
    {"txtNGT_OtherControlEffNOx", false},
    {"txtNGT_OtherControlEffCO", false},
    {"txtNGT_OtherControlEffVOC", false},
    {"txtNGT_OtherControlEffPM10", false},
};

// The engine's tab order differs from the turbine's: the fuel type sits between usage rate and
// sulfur content, and total fuel used comes before hours operated. It has no exhaust emission
// controls list.
const std::vector<FieldRow> kEngineRows = {
    {"txtDIE_OperatingHP", false},
    {"txtDIE_FuelUsageRate", false},
    {"cmbDIE_FuelType", false},
    {"txtDIE_FuelSulfurContent", false},
    {"txtDIE_MaxHP", false},
    {"txtDIE_FuelHeatingValue", false},
    {"txtDIE_MaxRatedFuelUsage", false},
    {"txtDIE_TotalFuelUsed", true},
    {"txtDIE_HrsOperated", true},
    {"txtDIE_Comments", true},
    {"txtDIE_ExhaustOutletHgt", false},
    {"txtDIE_ExhaustOutletInnerDiam", false},
    {"txtDIE_ExhaustOutletExitVel", false},
    {"txtDIE_ExhaustOutletExitT", false},
    {"txtDIE_ExhaustOutletAngle", false},
    {"cmbDIE_OtherControlDevice", false},
    {"txtDIE_OtherControlDesc", false},
    {"txtDIE_OtherControlEffSOx", false},
    {"txtDIE_OtherControlEffNOx", false},
    {"txtDIE_OtherControlEffCO", false},
    {"txtDIE_OtherControlEffVOC", false},
    {"txtDIE_OtherControlEffPM10", false},
};

// One screen per entry. The code is appended to "frm", "fra", "tab", "chk" and "lbl" to build
// control names. dateBlanks is the count of spaces after "Date of Last QC:" once Initialize has
// run. The two focus names are the controls expected active after Edit in description and activity
// mode.
struct ScreenCase {
    const char* code;
    const char* window;
    const char* frame;
    const std::vector<FieldRow>* rows;
    int dateBlanks;
    const char* focusDescription;
    const char* focusActivity;
    bool frameBold;
};

// Every looped test runs both entries. The turbine's frame is not bold and gets 11 date blanks;
// the engine's frame is bold and gets 10.
const ScreenCase kScreens[] = {
    {"NGT", "Natural Gas, Diesel, or Dual-Fuel Turbine", "Natural Gas, Diesel, or Dual-Fuel Turbine", &kTurbineRows,
     11, "txtNGT_Mfr", "txtNGT_HrsOperated", false},
    {"DIE", "Diesel or Gasoline Engines", "Diesel or Gasoline Engine", &kEngineRows, 10, "txtDIE_OperatingHP",
     "txtDIE_TotalFuelUsed", true},
};

// Counts only text and combo boxes whose parent's name starts with "tab". Inputs held by other
// containers stay out of the tab-order comparison below.
bool isInput(const forms::Control& c) {
    return (c.kind() == forms::Kind::TextBox || c.kind() == forms::Kind::ComboBox) && c.parentName().startsWith("tab");
}

// Runs in description mode, so monthly rows must be hidden here.
TEST(TurbineAndEngineScreens, AreTheirTablesOnFourPagesInTabOrder) {
    for (const ScreenCase& k : kScreens) {
        SCOPED_TRACE(k.code);
        EquipmentInventory inv(QString::fromLatin1(k.code));
        inv.start();
        inv.showDescription();
        ASSERT_NE(inv.module(), nullptr);
        forms::Form& f = inv.screen();
        const QString suffix = QString::fromLatin1(k.code);
        EXPECT_EQ(f.name(), QStringLiteral("frm") + suffix);
        EXPECT_EQ(f.caption(), QString::fromLatin1(k.window));
        forms::Control& frame = f[QStringLiteral("fra") + suffix];
        EXPECT_EQ(frame.caption(), QString::fromLatin1(k.frame));
        EXPECT_EQ(frame.fontBold(), k.frameBold);
        forms::Control& tabs = f[QStringLiteral("tab") + suffix];
        // ASSERT returns from the whole test body, so a wrong page count also skips the second
        // screen rather than reading captions past the last page.
        ASSERT_EQ(tabs.tabCount(), 4);
        EXPECT_EQ(tabs.tabCaption(0), QStringLiteral("General Information"));
        EXPECT_EQ(tabs.tabCaption(1), QStringLiteral("Exhaust System"));
        EXPECT_EQ(tabs.tabCaption(2), QStringLiteral("Control Equipment"));
        EXPECT_EQ(tabs.tabCaption(3), QStringLiteral("QC Results"));

        // Collects the table's names in table order, for comparison with the order of the form's
        // own control list.
        QStringList order;
        for (const FieldRow& row : *k.rows) {
            SCOPED_TRACE(row.control);
            forms::Control& c = f[QString::fromLatin1(row.control)];
            order << c.name();
            // In the description view only description rows show, e.g. txtNGT_MaxHP is visible and
            // txtNGT_HrsOperated hidden.
            EXPECT_EQ(c.visible(), !row.monthly);
            if (c.kind() == forms::Kind::ComboBox) {
                EXPECT_TRUE(c.dropDownList());
            }
            // Each input's right and bottom edges must stay within the tab control's width and
            // height.
            const forms::Geometry g = c.geometry();
            EXPECT_LE(g.left + g.width, tabs.geometry().width);
            EXPECT_LE(g.top + g.height, tabs.geometry().height);
        }
        // The form's control list, filtered by isInput, must equal the table exactly. An extra
        // input under a tab, a missing one or a swapped pair all fail.
        QStringList created;
        for (const forms::Control* c : f.controls())
            if (isInput(*c))
                created << c->name();
        EXPECT_EQ(created, order);

        EXPECT_EQ(f[QStringLiteral("chk") + suffix + QStringLiteral("_Status")].caption(),
                  QStringLiteral("No Emissions to Report"));
        // Initialize runs before the QC date label is read, because the label is checked with its
        // trailing blanks only after this call.
        inv.module()->Initialize();
        EXPECT_EQ(f[QStringLiteral("lbl") + suffix + QStringLiteral("_QCDate")].caption(),
                  QStringLiteral("Date of Last QC:") + QString(k.dateBlanks, QLatin1Char(' ')));
        forms::Control& inactive = f[QStringLiteral("lblNoEmissions")];
        EXPECT_TRUE(inactive.fontBold());
        EXPECT_EQ(inactive.foreColor(), 0x0000FFu);
        // Page 3 is the "QC Results" tab checked above.
        EXPECT_EQ(inv.results().page(), 3);
        // Any dialog raised while building or initialising fails the test, and the shown messages
        // are printed with it.
        EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
    }
}

// List contents, text limits, headings and column alignment are checked on the turbine; fuel types
// and the missing exhaust list on the engine.
TEST(TurbineAndEngineScreens, ListsLimitsAndHeadings) {
    EquipmentInventory turbine(QStringLiteral("NGT"));
    turbine.start();
    turbine.showDescription();
    EXPECT_EQ(turbine.c("cmbNGT_Purpose").listItems(),
              (QStringList{"Electricity Generation", "Product Pressurization", "Other"}));
    EXPECT_EQ(turbine.c("cmbNGT_ExhaustEmissionControls").listItems(),
              (QStringList{"None", "Selective Catalytic Reduction (SCR)"}));
    EXPECT_EQ(turbine.c("cmbNGT_OtherControlDevice").listItems(), (QStringList{"Yes", "No"}));
    EXPECT_EQ(turbine.c("txtNGT_Comments").maxLength(), 255);
    EXPECT_EQ(turbine.c("txtNGT_OtherControlDesc").maxLength(), 255);
    EXPECT_TRUE(turbine.c("txtNGT_OtherControlDesc").multiLine());
    // Label1 and Label7 head the natural gas and diesel columns and must be bold.
    for (const char* heading : {"Label1", "Label7"})
        EXPECT_TRUE(turbine.c(heading).fontBold()) << heading;
    EXPECT_EQ(turbine.c("Label1").caption(), QStringLiteral("Natural Gas Usage"));
    EXPECT_EQ(turbine.c("Label7").caption(), QStringLiteral("Diesel Usage"));
    for (const char* unit : {"Label5", "Label2", "lblNGT_FuelUsageRate2_Diesel", "Label4"})
        EXPECT_EQ(turbine.c(unit).caption(), QStringLiteral("(Btu/hp-hr)")) << unit;
    // The rows of the two columns line up.
    EXPECT_EQ(turbine.c("txtNGT_OperatingHP").geometry().top, turbine.c("txtNGT_OperatingHP_Diesel").geometry().top);
    // Sulfur content lines up with H2S content across the two columns, not with a same-named box.
    EXPECT_EQ(turbine.c("txtNGT_FuelH2SContent").geometry().top,
              turbine.c("txtNGT_FuelSulfurContent_Diesel").geometry().top);
    EXPECT_EQ(turbine.c("txtNGT_TotalFuelUsed").geometry().top,
              turbine.c("txtNGT_TotalFuelUsed_Diesel").geometry().top);

    EquipmentInventory engine(QStringLiteral("DIE"));
    engine.start();
    engine.showDescription();
    EXPECT_EQ(engine.c("cmbDIE_FuelType").listItems(), (QStringList{"Diesel", "Gasoline", "Waste Oil/Solvent"}));
    EXPECT_EQ(engine.c("txtDIE_Comments").maxLength(), 255);
    // has() tests for presence, so the engine must not create this control at all.
    EXPECT_FALSE(engine.screen().has(QStringLiteral("cmbDIE_ExhaustEmissionControls")));
}

// The looks: read-only while browsing; while editing the current mode's inputs, the focus in
// the mode's first box, the caption italic and dark red.
TEST(TurbineAndEngineScreens, LockAndUnlockByMode) {
    // Two screens times two modes gives four runs, each with a fresh inventory.
    for (const ScreenCase& k : kScreens) {
        for (const bool monthly : {false, true}) {
            SCOPED_TRACE(std::string(k.code) + (monthly ? " month" : " description"));
            EquipmentInventory inv(QString::fromLatin1(k.code));
            test::storeValidTurbineOrEngine(inv);
            // A stored -1 loads as "Yes" (see the DeviceTrue list case), so the other-control
            // boxes must open after Edit.
            inv.setDesc("OTH_CTRL_DEVICE", -1);
            inv.start();
            inv.show(monthly);
            const QString suffix = QString::fromLatin1(k.code);
            forms::Control& frame = inv.screen()[QStringLiteral("fra") + suffix];
            forms::Control& tabs = inv.screen()[QStringLiteral("tab") + suffix];
            // Pages 1 and 2 (Exhaust System, Control Equipment) are disabled in monthly mode and
            // enabled in description mode.
            EXPECT_EQ(tabs.tabEnabled(1), !monthly);
            EXPECT_EQ(tabs.tabEnabled(2), !monthly);
            for (const FieldRow& row : *k.rows) {
                // While browsing, every input is locked and painted LockedColor in either mode.
                // Monthly rows are visible only in monthly mode; description rows always are.
                EXPECT_TRUE(inv.c(row.control).locked()) << row.control;
                EXPECT_EQ(inv.c(row.control).backColor(), LockedColor) << row.control;
                EXPECT_EQ(inv.c(row.control).visible(), monthly || !row.monthly) << row.control;
            }
            EXPECT_TRUE(inv.results().locked());   // read-only: no selection while browsing

            inv.press("cmdEdit");
            EXPECT_EQ(frame.caption(), QString::fromLatin1(k.frame) + QStringLiteral(" - EDIT DATA"));
            EXPECT_EQ(frame.foreColor(), 0xC0u);
            EXPECT_TRUE(frame.fontItalic());
            EXPECT_EQ(frame.fontBold(), k.frameBold);
            for (const FieldRow& row : *k.rows)
                EXPECT_EQ(inv.c(row.control).locked(), row.monthly != monthly) << row.control;
            // Focus lands on the mode's first box: txtNGT_Mfr or txtNGT_HrsOperated for the
            // turbine, txtDIE_OperatingHP or txtDIE_TotalFuelUsed for the engine.
            EXPECT_EQ(inv.screen().activeName(), QString::fromLatin1(monthly ? k.focusActivity : k.focusDescription));
            EXPECT_TRUE(inv.results().enabled());
            // Frame1 shows only in monthly mode.
            EXPECT_EQ(inv.screen()[QStringLiteral("Frame1")].visible(), monthly);
            // The stored device "Yes" opens its boxes in either mode.
            EXPECT_TRUE(inv.screen()[QStringLiteral("txt") + suffix + QStringLiteral("_OtherControlDesc")].enabled());

            // Cancel restores the plain caption, drops the italic and resets the colour to 0. The
            // bold setting was checked unchanged during the edit.
            inv.press("cmdCancel");
            EXPECT_EQ(frame.caption(), QString::fromLatin1(k.frame));
            EXPECT_FALSE(frame.fontItalic());
            EXPECT_EQ(frame.foreColor(), 0u);
        }
    }
}

// The engine also writes a mode suffix into its frame caption when Initialize is called directly.
// The caption follows the mode chosen by switchMode, not the screen just shown.
TEST(TurbineAndEngineScreens, TheEngineSetsItsModeCaptionOnInitialise) {
    EquipmentInventory inv(QStringLiteral("DIE"));
    inv.start();
    // Monthly mode is the first mode here, so the caption reads ACTIVITY EDIT MODE.
    inv.showMonth(1);
    inv.module()->Initialize();
    EXPECT_EQ(inv.c("fraDIE").caption(), QStringLiteral("Diesel or Gasoline Engine - ACTIVITY EDIT MODE"));
    inv.switchMode();
    inv.showDescription();
    inv.module()->Initialize();
    EXPECT_EQ(inv.c("fraDIE").caption(), QStringLiteral("Diesel or Gasoline Engine - DESCRIPTION EDIT MODE"));
}

// The other control device: a choice while editing opens or greys its six boxes, texts kept.
TEST(TurbineAndEngineScreens, TheOtherControlDeviceOpensItsBoxes) {
    for (const ScreenCase& k : kScreens) {
        SCOPED_TRACE(k.code);
        EquipmentInventory inv(QString::fromLatin1(k.code));
        // The device column is left unset, while a description text and a NOx efficiency are
        // stored. This shows that the boxes' texts survive being greyed.
        inv.setDescs("OTH_CTRL_DESC = 'SCR', OTH_CTRL_EFFIC_NOX = 80");
        inv.start();
        inv.showDescription();
        const QString suffix = QString::fromLatin1(k.code);
        const QStringList boxes{"_OtherControlDesc", "_OtherControlEffSOx", "_OtherControlEffNOx",
                                "_OtherControlEffCO", "_OtherControlEffVOC", "_OtherControlEffPM10"};
        auto box = [&](const QString& part) -> forms::Control& { return inv.screen()[QStringLiteral("txt") + suffix + part]; };
        // With no stored device, Edit leaves all six boxes disabled and painted LockedColor.
        inv.press("cmdEdit");
        for (const QString& b : boxes) {
            EXPECT_FALSE(box(b).enabled()) << b.toStdString();
            EXPECT_EQ(box(b).backColor(), LockedColor) << b.toStdString();
        }
        forms::Control& device = inv.screen()[QStringLiteral("cmb") + suffix + QStringLiteral("_OtherControlDevice")];
        // setText on the combo is enough to trigger the change handler that opens the boxes.
        device.setText(QStringLiteral("Yes"));
        for (const QString& b : boxes) {
            EXPECT_TRUE(box(b).enabled()) << b.toStdString();
            EXPECT_EQ(box(b).backColor(), EditableColor) << b.toStdString();
        }
        // "No" greys the boxes again but keeps their text. On save the device is written as 0
        // while the description and the 80 NOx efficiency stay as stored.
        device.setText(QStringLiteral("No"));
        EXPECT_FALSE(box(QStringLiteral("_OtherControlDesc")).enabled());
        EXPECT_EQ(box(QStringLiteral("_OtherControlDesc")).text(), QStringLiteral("SCR"));
        inv.press("cmdSaveEdits");
        EXPECT_EQ(inv.desc("OTH_CTRL_DEVICE").toInt(), 0);
        EXPECT_EQ(inv.desc("OTH_CTRL_DESC").toString(), QStringLiteral("SCR"));
        EXPECT_EQ(inv.desc("OTH_CTRL_EFFIC_NOX").toDouble(), 80.0);
    }
}

// Stored codes and texts as the lists show them, and back.
class TurbineEngineLists : public ::testing::TestWithParam<ListCase> {};

// All loading and saving steps for one list case happen inside RunListCase, so each instantiated
// row is a complete test.
TEST_P(TurbineEngineLists, LoadTheStoredValueAndSaveTheChoice) {
    test::RunListCase(GetParam());
}

// The device list is {"Yes", "No"}, so a stored -1 loads at index 0 and a stored 0 at index 1.
// Choosing the other entry saves the opposite code. Unknown or null codes load with no selection
// (-1) and are expected back unchanged, e.g. "XX" stays "XX".
INSTANTIATE_TEST_SUITE_P(
    Cases, TurbineEngineLists,
    ::testing::Values(
        ListCase{"PurposeEG", "NGT", "Purpose", "EG", "cmbNGT_Purpose", 0, "PP", "Product Pressurization"},
        ListCase{"PurposePP", "NGT", "Purpose", "PP", "cmbNGT_Purpose", 1, "OT", "Other"},
        ListCase{"PurposeOT", "NGT", "Purpose", "OT", "cmbNGT_Purpose", 2, "EG", "Electricity Generation"},
        ListCase{"PurposeUnknownKept", "NGT", "Purpose", "XX", "cmbNGT_Purpose", -1, "XX", nullptr},
        ListCase{"PurposeNullKept", "NGT", "Purpose", QVariant(), "cmbNGT_Purpose", -1, QVariant(), nullptr},
        ListCase{"EmissionSCR", "NGT", "EMISSION_CONTROLS", "Selective Catalytic Reduction (SCR)",
                 "cmbNGT_ExhaustEmissionControls", 1, "None", "None"},
        ListCase{"EmissionNull", "NGT", "EMISSION_CONTROLS", QVariant(), "cmbNGT_ExhaustEmissionControls", -1,
                 QVariant(), nullptr},
        ListCase{"DeviceTrue", "NGT", "OTH_CTRL_DEVICE", -1, "cmbNGT_OtherControlDevice", 0, 0, "No"},
        ListCase{"DeviceFalse", "NGT", "OTH_CTRL_DEVICE", 0, "cmbNGT_OtherControlDevice", 1, -1, "Yes"},
        ListCase{"DeviceNullStaysNull", "NGT", "OTH_CTRL_DEVICE", QVariant(), "cmbNGT_OtherControlDevice", -1,
                 QVariant(), nullptr},
        ListCase{"FuelD", "DIE", "FUEL_TYP", "D", "cmbDIE_FuelType", 0, "G", "Gasoline"},
        ListCase{"FuelG", "DIE", "FUEL_TYP", "G", "cmbDIE_FuelType", 1, "W", "Waste Oil/Solvent"},
        ListCase{"FuelW", "DIE", "FUEL_TYP", "W", "cmbDIE_FuelType", 2, "D", "Diesel"},
        ListCase{"FuelUnknownKept", "DIE", "FUEL_TYP", "K", "cmbDIE_FuelType", -1, "K", nullptr},
        ListCase{"FuelNullKept", "DIE", "FUEL_TYP", QVariant(), "cmbDIE_FuelType", -1, QVariant(), nullptr},
        ListCase{"EngineDeviceNullStaysNull", "DIE", "OTH_CTRL_DEVICE", QVariant(), "cmbDIE_OtherControlDevice", -1,
                 QVariant(), nullptr}),
    test::listCaseName);

// A save writes the current mode's fields only, numbers as numbers and other texts as Null.
TEST(TurbineSave, EachModeWritesItsOwnFields) {
    // The stored values (30000 fuel, 4500 max hp, 700 hours, purpose EG) come from
    // storeValidTurbineOrEngine.
    EquipmentInventory inv(QStringLiteral("NGT"));
    test::storeValidTurbineOrEngine(inv);
    inv.start();
    inv.showMonth(1);
    EXPECT_EQ(inv.c("txtNGT_TotalFuelUsed").text(), QStringLiteral("30000"));
    EXPECT_EQ(inv.c("txtNGT_MaxHP").text(), QStringLiteral("4500"));   // the description, read-only
    inv.press("cmdEdit");
    inv.type("txtNGT_HrsOperated_Diesel", QStringLiteral("12.5"));
    // "1,500" is saved as 1500, so a thousands comma is accepted.
    inv.type("txtNGT_TotalFuelUsed_Diesel", QStringLiteral("1,500"));
    // "12a" does not parse as a number, so TOT_FUEL_USE is saved as Null rather than 12.
    inv.type("txtNGT_TotalFuelUsed", QStringLiteral("12a"));
    inv.type("txtNGT_Comments", QStringLiteral("dual fuel"));
    // setText bypasses the lock on a description box. The monthly save must still leave MAX_HP at
    // its stored 4500.
    inv.c("txtNGT_MaxHP").setText(QStringLiteral("99"));
    // Ticking the status box saves the month's EA_STATUS as "I".
    inv.c("chkNGT_Status").setValue(1);
    inv.press("cmdSaveEdits");
    // Hours operated were not typed, so the stored 700 is written back unchanged.
    EXPECT_EQ(inv.monthly("OP_HR").toDouble(), 700.0);
    EXPECT_EQ(inv.monthly("OP_HR_DIESEL").toDouble(), 12.5);
    EXPECT_EQ(inv.monthly("TOT_FUEL_USE_DIESEL").toDouble(), 1500.0);
    EXPECT_TRUE(inv.monthly("TOT_FUEL_USE").isNull());
    EXPECT_EQ(inv.equipMonth("EA_COMNT_TXT").toString(), QStringLiteral("dual fuel"));
    EXPECT_EQ(inv.equipMonth("EA_STATUS").toString(), QStringLiteral("I"));
    EXPECT_EQ(inv.desc("MAX_HP").toDouble(), 4500.0);

    inv.press("cmdCancel");
    inv.switchMode();
    inv.showDescription();
    // The comment box belongs to the month, so it is hidden in the description view.
    EXPECT_FALSE(inv.c("txtNGT_Comments").visible());
    inv.press("cmdEdit");
    // An empty model text is saved as Null, not as an empty string.
    inv.type("txtNGT_Model", QString());
    inv.type("txtNGT_OperatingHP_Diesel", QStringLiteral("3000"));
    // "0.5 %" is not a number, so FUEL_SULFUR_CONTENT_DIESEL is saved as Null.
    inv.type("txtNGT_FuelSulfurContent_Diesel", QStringLiteral("0.5 %"));
    inv.type("txtNGT_MaxRatedFuelUsage_Diesel", QStringLiteral("9000"));
    inv.press("cmdSaveEdits");
    EXPECT_TRUE(inv.desc("model").isNull());
    EXPECT_EQ(inv.desc("OP_HP_DIESEL").toDouble(), 3000.0);
    EXPECT_TRUE(inv.desc("FUEL_SULFUR_CONTENT_DIESEL").isNull());
    EXPECT_EQ(inv.desc("MAX_RATED_FUEL_USE_DIESEL").toDouble(), 9000.0);
    // The untouched purpose keeps its stored code "EG". The monthly value saved earlier (12.5) is
    // not disturbed by the description save.
    EXPECT_EQ(inv.desc("Purpose").toString(), QStringLiteral("EG"));
    EXPECT_EQ(inv.monthly("OP_HR_DIESEL").toDouble(), 12.5);
}

// Same round trip for the engine, but through cmdSaveExit, which must save as well as close.
TEST(EngineSave, TheMonthAndTheDescriptionRoundTrip) {
    EquipmentInventory inv(QStringLiteral("DIE"));
    test::storeValidTurbineOrEngine(inv);
    inv.start();
    inv.showMonth(1);
    EXPECT_EQ(inv.c("txtDIE_FuelHeatingValue").text(), QStringLiteral("19000"));
    inv.press("cmdEdit");
    inv.type("txtDIE_TotalFuelUsed", QStringLiteral("250.5"));
    // Clearing hours operated saves Null. The status box is left unticked, so EA_STATUS is written
    // as "A".
    inv.type("txtDIE_HrsOperated", QString());
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.monthly("TOT_FUEL_USE").toDouble(), 250.5);
    EXPECT_TRUE(inv.monthly("OP_HR").isNull());
    EXPECT_EQ(inv.equipMonth("EA_STATUS").toString(), QStringLiteral("A"));

    inv.switchMode();
    inv.showDescription();
    inv.press("cmdEdit");
    // choose() picks by the shown text, and "Gasoline" is stored as the code "G".
    inv.choose("cmbDIE_FuelType", QStringLiteral("Gasoline"));
    inv.type("txtDIE_FuelHeatingValue", QStringLiteral("20500"));
    inv.type("txtDIE_ExhaustOutletAngle", QStringLiteral("45"));
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("FUEL_TYP").toString(), QStringLiteral("G"));
    EXPECT_EQ(inv.desc("FUEL_HEAT_VAL").toDouble(), 20500.0);
    EXPECT_EQ(inv.desc("EXH_OUT_ANGLE").toDouble(), 45.0);
    // The description save leaves the month's 250.5 in place.
    EXPECT_EQ(inv.monthly("TOT_FUEL_USE").toDouble(), 250.5);
}

// An inactive month: the label shows while browsing, the QC skips the piece.
TEST(TurbineAndEngineScreens, AnInactiveMonthIsSkippedByTheQC) {
    // A stored month status of "I" drives both checks for each screen.
    for (const ScreenCase& k : kScreens) {
        SCOPED_TRACE(k.code);
        EquipmentInventory inv(QString::fromLatin1(k.code));
        inv.setEquipMonth("EA_STATUS", QStringLiteral("I"));
        inv.start();
        inv.showMonth(1);
        // The no-emissions label shows while browsing, without pressing Edit.
        EXPECT_TRUE(inv.c("lblNoEmissions").visible());
        inv.press("cmdQC");
        // QC shows exactly this one message and produces no findings for the equipment.
        EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC skipped for inactive Equipment"});
        EXPECT_TRUE(inv.findings().isEmpty());
    }
}

}  // namespace
}  // namespace tulve
