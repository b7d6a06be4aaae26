// The glycol dehydrator: the checks as tables of cases (flash tank, stripping gas, the routing
// with its own ranges, the optional condenser, the other control device, the throughput against
// the structure's natural gas throughput), the screen and its enabling rules, what it stores,
// and the repair of a remote destination without a receiver at End Edit & Save.
#include "tests/equipment/check_cases.h"
#include "tests/equipment/focus_order.h"

namespace tulve {
namespace {

using test::CheckCase;
using test::EquipmentInventory;
using test::kBlankFinding;
using test::rangeFinding;

// Drives the glycol dehydrator screen through the EquipmentInventory harness, which stores
// description and monthly rows, opens the screen, and presses, types and chooses on named
// controls. Most checks are CheckCase rows run by RunCheckCase on top of the storeValidUnit
// baseline, so each row only names what it changes and the finding expected on one box. The
// remaining tests follow one order: store rows, start, show a description or a month, press
// cmdEdit, act, then press cmdQC or a save command and read findings, colours or stored columns.
// The structure-total cases and the End Edit & Save repair of a remote destination are handed to
// shared helpers.
const QString kGly = QStringLiteral("GLY");
// Expected wherever the monthly throughput passes the structure's THRU_NG; the Month table and
// RunTotalCase both compare against this exact text.
const QString kExceeds = QStringLiteral("Value exceeds N.G. throughput for structure");
// Item text of cmbGLY_ControlTechnology; the records cases show that choosing it stores the code
// 'VR/C', the same code kCondenser stores.
const char* const kVaporRecovery = "Vapor Recovery and/or Condenser (VR/C)";

// A unit with a flash tank, dry stripping gas and a local vent, and a month, that pass every
// check; the structure's month has a natural gas throughput of 20000.
void storeValidUnit(EquipmentInventory& inv) {
    // Values sit inside every range the tables probe: 100 within 32 to 200, 1000 within 1 to 5000,
    // 150 within 32 to 350, 50 within 5 to 1000, 10 within 0 to 10000; -1 is how a Yes flag is
    // stored.
    inv.setDescs("Disposition = 'RS', WET_GAS_TEMP = 100, WET_GAS_PRES = 1000, FLASH_TANK_FLG = -1, "
                 "FLASH_TANK_TEMP = 150, FLASH_TANK_PRES = 50, STRIPPING_GAS = 'DG', STRIPPING_GAS_FLOWRATE = 10");
    // Applied after the line above, so any column it shares with that string takes this value.
    inv.setDescs(test::kValidLocalVent);
    // 100 is below both the 15500 range cap and the structure total, so the month starts without
    // findings.
    inv.setMonthly("TOT_GAS_THRUPUT", 100);
    // 20000 lies above the 15500 cap, so values up to 15500 meet only the range check; only a
    // value above 20000, such as 25000, reaches the structure finding.
    inv.setStructureMonth("THRU_NG", 20000);
}

// Each instance receives one CheckCase through GetParam().
class GlycolCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(GlycolCheck, FilesTheFieldsFindingAndColoursIt) {
    // The baseline is passed as a callback so the harness can store it before the case's own
    // stored override and typed values.
    test::RunCheckCase(kGly, GetParam(), storeValidUnit);
}

// Selects local flaring, so the flare boxes are checked and the exit temperature is not.
const char* const kFlaredLocally = "EMIS_DEST = 'FL'";
// Opens the two condenser boxes, which are otherwise skipped under the baseline's control choice.
const char* const kCondenser = "CTRL_TECH = 'VR/C'";
// Turns the other control device on with a description filled, so only the efficiency rows can
// fail.
const char* const kDevice = "OTH_CTRL_DEVICE = -1, OTH_CTRL_DESC = 'Incinerator'";

// Rows are read in Description mode (flag false): name, mode flag, boxes typed, the box checked,
// expected finding (empty for none), an optional stored override, then edits made afterwards.
// Paired rows fix inclusive limits: 200 passes and 31 fails for 32 to 200, so both ends count as
// in range; 100.5 fails -30 to 100, so fractions past a limit are caught. Boxes whose choice
// closes them are skipped even at 999 or 99999, blank condenser and efficiency boxes raise
// nothing, and the throughput box raises nothing here.
INSTANTIATE_TEST_SUITE_P(
    Description, GlycolCheck,
    ::testing::Values(
        CheckCase{"FlashGasDestinationBlank", false, {}, "cmbGLY_Disposition", kBlankFinding, "Disposition = 'XX'"},
        CheckCase{"WetGasTemperature31", false, {{"txtGLY_WetGasT", "31"}}, "txtGLY_WetGasT", rangeFinding("32 to 200")},
        CheckCase{"WetGasTemperature200", false, {{"txtGLY_WetGasT", "200"}}, "txtGLY_WetGasT", {}},
        CheckCase{"WetGasPressure0_5", false, {{"txtGLY_WetGasP", "0.5"}}, "txtGLY_WetGasP", rangeFinding("1 to 5000")},
        CheckCase{"WetGasPressure5000", false, {{"txtGLY_WetGasP", "5000"}}, "txtGLY_WetGasP", {}},
        CheckCase{"WetGasPressureBlank", false, {{"txtGLY_WetGasP", ""}}, "txtGLY_WetGasP", kBlankFinding},
        // The flash tank.
        CheckCase{"FlashTankUnchosen", false, {}, "cmbGLY_UseFlashTank", kBlankFinding, "FLASH_TANK_FLG = NULL"},
        CheckCase{"FlashTankTemperature350", false, {{"txtGLY_FlashTankT", "350"}}, "txtGLY_FlashTankT", {}},
        CheckCase{"FlashTankTemperature351", false, {{"txtGLY_FlashTankT", "351"}}, "txtGLY_FlashTankT",
                  rangeFinding("32 to 350")},
        CheckCase{"FlashTankPressure4", false, {{"txtGLY_FlashTankP", "4"}}, "txtGLY_FlashTankP",
                  rangeFinding("5 to 1000")},
        CheckCase{"FlashTankPressureBlank", false, {{"txtGLY_FlashTankP", ""}}, "txtGLY_FlashTankP", kBlankFinding},
        CheckCase{"NoFlashTankSkipsItsBoxes", false, {{"cmbGLY_UseFlashTank", "No"}, {"txtGLY_FlashTankT", "999"}},
                  "txtGLY_FlashTankT", {}},
        // The stripping gas.
        CheckCase{"StrippingGasUnchosen", false, {{"txtGLY_StrippingGasFlowRate", "99999"}}, "cmbGLY_StrippingGas",
                  kBlankFinding, "STRIPPING_GAS = NULL", {}, {{"cmbGLY_StrippingGas", "None"}}},
        CheckCase{"NitrogenWithoutFlowRate", false, {{"cmbGLY_StrippingGas", "Nitrogen"}, {"txtGLY_StrippingGasFlowRate", ""}},
                  "txtGLY_StrippingGasFlowRate", kBlankFinding},
        CheckCase{"FlowRate10000", false, {{"txtGLY_StrippingGasFlowRate", "10000"}}, "txtGLY_StrippingGasFlowRate", {}},
        CheckCase{"FlowRate10001", false, {{"cmbGLY_StrippingGas", "Flash Gas"}, {"txtGLY_StrippingGasFlowRate", "10001"}},
                  "txtGLY_StrippingGasFlowRate", rangeFinding("0 to 10000")},
        CheckCase{"NoStrippingGasSkipsFlowRate", false,
                  {{"cmbGLY_StrippingGas", "None"}, {"txtGLY_StrippingGasFlowRate", "99999"}},
                  "txtGLY_StrippingGasFlowRate", {}},
        // The routing, with the glycol dehydrator's own ranges.
        CheckCase{"DestinationRoutedToSystem", false, {}, "cmbGLY_GasesVentOrFlare", kBlankFinding, "EMIS_DEST = 'RS'"},
        CheckCase{"OutletHeightLowest", false, {{"txtGLY_ExhaustOutletHgt", "-30"}}, "txtGLY_ExhaustOutletHgt", {}},
        CheckCase{"OutletHeight100_5", false, {{"txtGLY_ExhaustOutletHgt", "100.5"}}, "txtGLY_ExhaustOutletHgt",
                  rangeFinding("-30 to 100")},
        CheckCase{"OutletDiameter0_5", false, {{"txtGLY_ExhaustOutletInnerDiam", "0.5"}}, "txtGLY_ExhaustOutletInnerDiam",
                  rangeFinding("1 to 24")},
        CheckCase{"OutletDiameter24", false, {{"txtGLY_ExhaustOutletInnerDiam", "24"}}, "txtGLY_ExhaustOutletInnerDiam",
                  {}},
        CheckCase{"OutletDiameter25", false, {{"txtGLY_ExhaustOutletInnerDiam", "25"}}, "txtGLY_ExhaustOutletInnerDiam",
                  rangeFinding("1 to 24")},
        CheckCase{"ExitVelocity1101", false, {{"txtGLY_ExhaustOutletExitVel", "1101"}}, "txtGLY_ExhaustOutletExitVel",
                  rangeFinding("0 to 1100")},
        CheckCase{"ExitTemperature69", false, {{"txtGLY_ExhaustOutletExitT", "69"}}, "txtGLY_ExhaustOutletExitT",
                  rangeFinding("70 to 2000")},
        CheckCase{"ExitTemperature2000", false, {{"txtGLY_ExhaustOutletExitT", "2000"}}, "txtGLY_ExhaustOutletExitT", {}},
        CheckCase{"Orientation181", false, {{"txtGLY_ExhaustOutletAngle", "181"}}, "txtGLY_ExhaustOutletAngle",
                  rangeFinding("0 to 180")},
        CheckCase{"FlaredLocallySkipsExitTemperature", false, {{"txtGLY_ExhaustOutletExitT", "5000"}},
                  "txtGLY_ExhaustOutletExitT", {}, kFlaredLocally},
        CheckCase{"FeedRate20000", false, {{"txtGLY_FlareFeedRate", "20000"}}, "txtGLY_FlareFeedRate", {}, kFlaredLocally},
        CheckCase{"FeedRate20001", false, {{"txtGLY_FlareFeedRate", "20001"}}, "txtGLY_FlareFeedRate",
                  rangeFinding("0 to 20000"), kFlaredLocally},
        CheckCase{"CombustionTemperature1399", false, {{"txtGLY_FlareCombustionT", "1399"}}, "txtGLY_FlareCombustionT",
                  rangeFinding("1400 to 2000"), kFlaredLocally},
        CheckCase{"CombustionEfficiency100", false, {{"txtGLY_FlareEfficiency", "100"}}, "txtGLY_FlareEfficiency",
                  rangeFinding("50 to 99.9"), kFlaredLocally},
        CheckCase{"VentedLocallySkipsFlare", false, {{"txtGLY_FlareFeedRate", "99999"}}, "txtGLY_FlareFeedRate", {}},
        CheckCase{"RemoteWithoutReceiver", false, {{"cmbGLY_GasesVentOrFlare", "Vented Remotely"}}, "cmbGLY_VentedToID",
                  kBlankFinding, "EXH_OUT_HGT = 999", {},
                  {{"cmbGLY_GasesVentOrFlare", "Vented Locally"}, {"txtGLY_ExhaustOutletHgt", "40"}}},
        // The control equipment: the condenser only with vapour recovery, and only when filled.
        CheckCase{"ControlUnchosen", false, {}, "cmbGLY_ControlTechnology", kBlankFinding, "CTRL_TECH = NULL"},
        CheckCase{"CondenserTemperature220", false, {{"txtGLY_CondenserT", "220"}}, "txtGLY_CondenserT",
                  rangeFinding("32 to 212"), kCondenser, {}, {{"txtGLY_CondenserT", "212"}}},
        CheckCase{"CondenserTemperature212", false, {{"txtGLY_CondenserT", "212"}}, "txtGLY_CondenserT", {}, kCondenser},
        CheckCase{"CondenserBlank", false, {{"txtGLY_CondenserT", ""}, {"txtGLY_CondenserP", ""}}, "txtGLY_CondenserT", {},
                  kCondenser},
        CheckCase{"CondenserPressure0_4", false, {{"txtGLY_CondenserP", "0.4"}}, "txtGLY_CondenserP",
                  rangeFinding("0.5 to 1000"), kCondenser, {}, {{"txtGLY_CondenserP", "0.5"}}},
        CheckCase{"NoneSkipsCondenser", false, {{"txtGLY_CondenserT", "999"}}, "txtGLY_CondenserT", {}},
        // Findings whose condition goes: no condenser, no flash tank, no stripping gas, no device.
        CheckCase{"CondenserTemperature220ThenNone", false, {{"txtGLY_CondenserT", "220"}}, "txtGLY_CondenserT",
                  rangeFinding("32 to 212"), kCondenser, {}, {{"cmbGLY_ControlTechnology", "None"}}},
        CheckCase{"FlashTankTemperature351ThenNoFlashTank", false, {{"txtGLY_FlashTankT", "351"}}, "txtGLY_FlashTankT",
                  rangeFinding("32 to 350"), nullptr, {}, {{"cmbGLY_UseFlashTank", "No"}}},
        CheckCase{"FlowRate10001ThenNoStrippingGas", false, {{"txtGLY_StrippingGasFlowRate", "10001"}},
                  "txtGLY_StrippingGasFlowRate", rangeFinding("0 to 10000"), nullptr, {},
                  {{"cmbGLY_StrippingGas", "None"}}},
        CheckCase{"DeviceEfficiency100ThenNoDevice", false, {{"txtGLY_OtherControlEffSOx", "100"}},
                  "txtGLY_OtherControlEffSOx", rangeFinding("0 to 99.9"), kDevice, {},
                  {{"cmbGLY_OtherControlDevice", "No"}}},
        // The other control device.
        CheckCase{"DeviceWithoutDescription", false, {{"txtGLY_OtherControlDesc", ""}}, "txtGLY_OtherControlDesc",
                  kBlankFinding, kDevice},
        CheckCase{"DeviceEfficiency100", false, {{"txtGLY_OtherControlEffSOx", "100"}}, "txtGLY_OtherControlEffSOx",
                  rangeFinding("0 to 99.9"), kDevice, {}, {{"txtGLY_OtherControlEffSOx", "99.9"}}},
        CheckCase{"DeviceEfficiencyBlank", false, {{"txtGLY_OtherControlEffPM10", ""}}, "txtGLY_OtherControlEffPM10", {},
                  kDevice},
        CheckCase{"NoDeviceSkipsItsBoxes", false, {{"txtGLY_OtherControlDesc", ""}, {"txtGLY_OtherControlEffCO", "500"}},
                  "txtGLY_OtherControlEffCO", {}},
        CheckCase{"DescriptionIgnoresMonth", false, {}, "txtGLY_TotalGasThru", {}}));

// Rows are read in month mode (flag true). The range 0 to 15500 is inclusive: 15500 passes,
// 15500.5 and -1 fail. At 25000, which is above both the cap and the baseline's structure total of
// 20000, only kExceeds is expected. A description stored with null values still leaves
// txtGLY_WetGasT without a finding here.
INSTANTIATE_TEST_SUITE_P(
    Month, GlycolCheck,
    ::testing::Values(
        CheckCase{"ThroughputBlank", true, {{"txtGLY_TotalGasThru", ""}}, "txtGLY_TotalGasThru", kBlankFinding},
        CheckCase{"Throughput15500", true, {{"txtGLY_TotalGasThru", "15500"}}, "txtGLY_TotalGasThru", {}},
        CheckCase{"Throughput15500_5", true, {{"txtGLY_TotalGasThru", "15500.5"}}, "txtGLY_TotalGasThru",
                  rangeFinding("0 to 15500")},
        CheckCase{"ThroughputNegative", true, {{"txtGLY_TotalGasThru", "-1"}}, "txtGLY_TotalGasThru",
                  rangeFinding("0 to 15500")},
        // Above the structure's total the structure finding replaces the range finding.
        CheckCase{"ThroughputAboveTotal", true, {{"txtGLY_TotalGasThru", "25000"}}, "txtGLY_TotalGasThru", kExceeds},
        CheckCase{"MonthIgnoresDescription", true, {}, "txtGLY_WetGasT", {}, "WET_GAS_TEMP = NULL, Disposition = NULL"}));

// Every choice is set so that all its boxes open (flash tank, nitrogen, local flare, VR/C, device
// on) while every value is left null, which lets one QC run list a finding from each check in
// table order.
TEST(GlycolChecks, TheCheckTableInItsOrder) {
    EquipmentInventory inv(kGly);
    // NOx 100 is the only value stored; it lies outside 0 to 99.9, so it gives the only range
    // finding in the list.
    inv.setDescs("FLASH_TANK_FLG = -1, STRIPPING_GAS = 'NI', EMIS_DEST = 'FL', CTRL_TECH = 'VR/C', "
                 "OTH_CTRL_DEVICE = -1, OTH_CTRL_EFFIC_NOX = 100");
    inv.start();
    inv.showDescription();
    // QC runs while browsing, without cmdEdit, and reads what is stored.
    inv.press("cmdQC");
    // Each row reads "label | finding | ". Condenser and other-device efficiency boxes are absent
    // because they may be blank, the exit temperature is absent because local flaring skips it,
    // and the monthly throughput is absent in Description mode.
    EXPECT_EQ(inv.rows(), (QStringList{"Destination of Flash Gas | Required field left blank | ",
                                       "Wet Gas Temperature | Required field left blank | ",
                                       "Wet Gas Pressure | Required field left blank | ",
                                       "Flash Tank Temperature | Required field left blank | ",
                                       "Flash Tank Pressure | Required field left blank | ",
                                       "Stripping Gas Flowrate | Required field left blank | ",
                                       "Ventilation Outlet Height | Required field left blank | ",
                                       "Ventilation Outlet Inner Diameter | Required field left blank | ",
                                       "Ventilation Exit Velocity | Required field left blank | ",
                                       "Ventilation Outlet Orientation | Required field left blank | ",
                                       "Flare Feed Rate | Required field left blank | ",
                                       "Flare Combustion Temperature | Required field left blank | ",
                                       "Flare Combustion Efficiency | Required field left blank | ",
                                       "Other Control Equipment Descript. | Required field left blank | ",
                                       "NOx Control Efficiency | Value not in expected range (0 to 99.9) | "}));
}

// A finding raised on a filled optional box outlives the emptied box; the condenser box then
// takes the normal colour, the efficiency keeps its own, until the choice above them changes.
TEST(GlycolChecks, AnOptionalBoxEmptiedKeepsItsFindingUntilItsChoiceChanges) {
    // One row for each way an optional box that has a finding is closed.
    struct Case {
        const char* box;
        const char* stored;
        const char* fieldId;
        const char* chooser;
        const char* other;
        // Colour expected once the box is emptied: the condenser returns to EditableColor while
        // the efficiency keeps QCErrorColor.
        forms::Color emptiedColour;
    };
    // The chooser and the item that closes the box, so the final step can show the finding going
    // away.
    const Case cases[] = {
        {"txtGLY_CondenserT", kCondenser, "Condenser Temperature", "cmbGLY_ControlTechnology", "None", EditableColor},
        {"txtGLY_OtherControlEffVOC", kDevice, "VOC Control Efficiency", "cmbGLY_OtherControlDevice", "No",
         QCErrorColor},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.box);
        EquipmentInventory inv(kGly);
        storeValidUnit(inv);
        // The stored string is applied over the baseline so the box is open before the screen
        // starts.
        inv.setDescs(k.stored);
        inv.start();
        inv.showDescription();
        inv.press("cmdEdit");
        // 220 is outside both ranges involved: 32 to 212 for the condenser and 0 to 99.9 for the
        // efficiency.
        inv.type(k.box, QStringLiteral("220"));
        inv.press("cmdQC");
        // Findings are looked up by the field label, not by the box name.
        const QString finding = inv.finding(QString::fromLatin1(k.fieldId));
        EXPECT_TRUE(finding.startsWith(QStringLiteral("Value not in expected range"))) << finding.toStdString();
        EXPECT_EQ(inv.c(k.box).backColor(), QCErrorColor);
        // Emptying the box and running QC again must return the same finding text word for word.
        inv.type(k.box, QStringLiteral(""));
        inv.press("cmdQC");
        EXPECT_EQ(inv.finding(QString::fromLatin1(k.fieldId)), finding);
        EXPECT_EQ(inv.c(k.box).backColor(), k.emptiedColour);
        // Only this change of the choice above the box removes the finding on the next QC run.
        inv.choose(k.chooser, QString::fromLatin1(k.other));
        inv.press("cmdQC");
        EXPECT_EQ(inv.finding(QString::fromLatin1(k.fieldId)), QString());
    }
}

// Each case gives a name, the structure total, the typed throughput and the finding. Equal does
// not exceed; 1000.5 does. A null total turns the check off, and so does any total treated as
// zero: 0.4, and -0.5 as the expectations show. With 0.6 the check is on, and 0.7 is above it.
TEST(GlycolChecks, AboveTheStructuresThroughputOnlyWhileTheTotalIsNotZero) {
    const test::TotalCase cases[] = {
        {"Equal", 1000.0, "1000", {}},      {"Above", 1000.0, "1000.5", kExceeds}, {"NullTotal", QVariant(), "5000", {}},
        {"TotalRoundsTo0", 0.4, "5000", {}}, {"NegativeTotal", -0.5, "5000", {}},   {"TotalRoundsTo1", 0.6, "0.7", kExceeds}};
    for (const test::TotalCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Equipment code, structure column, box, field label and finding for the shared helper.
        test::RunTotalCase({kGly, "THRU_NG", "txtGLY_TotalGasThru", QStringLiteral("Processed Throughput"), kExceeds}, k,
                           storeValidUnit);
    }
}

// The helper checks that a remote destination left without a receiver is routed locally when the
// edit is ended and saved.
TEST(GlycolRouting, EndEditAndSaveRoutesABlankRemoteDestinationLocally) {
    test::ExpectBlankRemoteRoutedLocally(
        kGly,
        [](EquipmentInventory& inv) {
            storeValidUnit(inv);
            // 500 lies outside -30 to 100, so the expected DESC row, a range finding on
            // Ventilation Outlet Height, can only appear once the outlet boxes apply, which shows
            // the routing was changed to local.
            inv.setDescs("EXH_OUT_HGT = 500");
        },
        "0 | DESC | Ventilation Outlet Height | " + rangeFinding("-30 to 100") + " | ");
}

// ---- the screen ----

TEST(GlycolScreen, PagesCaptionsTagsAndLooks) {
    // Captions, list items, tags and visibility are read while browsing a description, before any
    // edit.
    EquipmentInventory inv(kGly);
    storeValidUnit(inv);
    inv.start();
    inv.showDescription();
    forms::Form& f = inv.screen();
    EXPECT_EQ(f.caption(), QStringLiteral("Glycol Dehydrator"));
    EXPECT_FALSE(f.titleBar());
    forms::Control& frame = inv.c("fraGLY");
    EXPECT_EQ(frame.caption(), QStringLiteral("Glycol Dehydrator"));
    EXPECT_TRUE(frame.fontBold());
    forms::Control& tabs = inv.c("tabGLY");
    // ASSERT stops here on a wrong count, so the tabCaption indexes below stay valid.
    ASSERT_EQ(tabs.tabCount(), 4);
    EXPECT_EQ(tabs.tabCaption(0), QStringLiteral("General Information"));
    EXPECT_EQ(tabs.tabCaption(1), QStringLiteral("Ventilation System"));
    EXPECT_EQ(tabs.tabCaption(2), QStringLiteral("Control Equipment"));
    EXPECT_EQ(tabs.tabCaption(3), QStringLiteral("QC Results"));
    const std::pair<const char*, const char*> labels[] = {
        {"lblGLY_WetGasT", "Wet Gas Temperature (\u00B0F):"},
        {"lblGLY_UseFlashTank", "Equipped with a flash tank?  "},
        {"lblGLY_Disposition", "Destination of Flash Gas:"},
        {"lblGLY_TotalGasThru", "Processed Throughput (MMscf):"},
        {"lblGLY_FlashTankT", "Flash Tank Temperature (\u00B0F): "},
        {"lblGLY_StrippingGas", "Uses stripping gas? "},
        {"lblGLY_StrippingGasFlowRate", "Stripping Gas Flowrate (scf/min): "},
        {"lblGLY_Comments", "Comments:"},
        {"lblGLY_VentedToIDNote", "(selected from current structure)"},
        {"lblGLY_FlareCombustionT", "Combustion Temperature (\u00B0F):"},
        {"lblGLY_CondenserP", "Condenser Pressure (psia):"},
        {"lblGLY_OtherControlDevice", "Other Control Device (Y/N):"},
        {"lblGLY_OtherControlEffPM10", "PM10 Efficiency (%):"},
    };
    // Streaming the name names the failing label in the report.
    for (const auto& [name, caption] : labels)
        EXPECT_EQ(inv.c(name).caption(), QString::fromUtf8(caption)) << name;
    // The shown text "routed to system" comes from the baseline's stored 'RS'.
    EXPECT_EQ(inv.c("cmbGLY_Disposition").listItems(), (QStringList{"routed to system", "vented to atm", "burned in flare"}));
    EXPECT_TRUE(inv.c("cmbGLY_Disposition").dropDownList());
    EXPECT_EQ(inv.c("cmbGLY_Disposition").text(), QStringLiteral("routed to system"));
    // This routing list has no "Routed to System" item; the records case RoutedToSystemKept shows
    // how a stored 'RS' is kept anyway.
    EXPECT_EQ(inv.c("cmbGLY_GasesVentOrFlare").listItems(),
              (QStringList{"Vented Locally", "Flared Locally", "Vented Remotely", "Flared Remotely"}));
    EXPECT_EQ(inv.c("cmbGLY_UseFlashTank").tag(), QStringLiteral("Equipped with flash tank?"));
    // The tag matches the label text used in the QC rows of TheCheckTableInItsOrder.
    EXPECT_EQ(inv.c("txtGLY_OtherControlDesc").tag(), QStringLiteral("Other Control Equipment Descript."));
    EXPECT_TRUE(inv.c("txtGLY_OtherControlDesc").multiLine());
    // The throughput box and its label stay hidden in Description mode and appear in month mode.
    EXPECT_FALSE(inv.c("txtGLY_TotalGasThru").visible());
    EXPECT_FALSE(inv.c("lblGLY_TotalGasThru").visible());
    EXPECT_EQ(inv.c("lblGLY_QCDate").caption(), QStringLiteral("Date of Last QC: "));

    // Naming no box in Description Edit Mode, Edit Data starts on the first box the user may
    // type in.
    inv.press("cmdEdit");
    // Edit mode is marked on the frame by the caption suffix, italic text and a dark red colour.
    EXPECT_EQ(frame.caption(), QStringLiteral("Glycol Dehydrator - EDIT DATA"));
    EXPECT_TRUE(frame.fontItalic());
    EXPECT_EQ(frame.foreColor(), forms::colors::DarkRed);
    EXPECT_EQ(f.activeName(), QStringLiteral("txtGLY_WetGasT"));
    // While a description is edited the findings list takes the editable colour; in month edit it
    // keeps LockedColor.
    EXPECT_EQ(inv.c("lvwGLY_QCResults").backColor(), EditableColor);
    // Cancel leaves edit mode so the mode can be switched.
    inv.press("cmdCancel");

    // Month 1 is shown in month mode.
    inv.switchMode();
    inv.showMonth(1);
    // Tabs 1 and 2, the ventilation and control pages, cannot be opened in month mode.
    EXPECT_FALSE(inv.c("tabGLY").tabEnabled(1));
    EXPECT_FALSE(inv.c("tabGLY").tabEnabled(2));
    EXPECT_TRUE(inv.c("txtGLY_TotalGasThru").visible());
    // Frame1 is hidden while the month is browsed and shown once it is edited.
    EXPECT_FALSE(inv.c("Frame1").visible());
    inv.press("cmdEdit");
    EXPECT_EQ(inv.screen().activeName(), QStringLiteral("txtGLY_TotalGasThru"));
    EXPECT_TRUE(inv.c("Frame1").visible());
    // The findings list is enabled but keeps the locked colour while a month is edited.
    EXPECT_TRUE(inv.c("lvwGLY_QCResults").enabled());
    EXPECT_EQ(inv.c("lvwGLY_QCResults").backColor(), LockedColor);
    // In month edit the description boxes stay locked.
    EXPECT_TRUE(inv.c("txtGLY_WetGasT").locked());
    // messages() is printed only on failure, to show which dialog appeared.
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
}

TEST(GlycolScreen, TheTabKeyReachesTheReceiverBeforeTheDestination) {
    EquipmentInventory inv(kGly);
    inv.start();
    inv.showDescription();
    // The expected order puts cmbGLY_VentedToID ahead of cmbGLY_GasesVentOrFlare; the list is
    // compared whole, so any reordering among these controls fails.
    const QStringList inputs{"txtGLY_WetGasT", "cmbGLY_Disposition", "txtGLY_FlashTankT", "txtGLY_StrippingGasFlowRate",
                             "cmbGLY_VentedToID", "cmbGLY_GasesVentOrFlare", "txtGLY_ExhaustOutletHgt",
                             "txtGLY_CondenserP", "cmbGLY_OtherControlDevice", "txtGLY_OtherControlEffSOx",
                             "txtGLY_OtherControlEffPM10", "cmdGLY_EditQCComment"};
    EXPECT_EQ(test::FocusOrder(inv.screen(), inputs), inputs);
}

// What a choice opens and closes while a description is edited: the routing, condenser and
// other control device enable (a closed box is greyed and leaves the focus order); the flash
// tank and stripping gas lock (a closed box still takes the focus).
TEST(GlycolScreen, ChoicesOpenAndCloseTheirBoxes) {
    // Either the boxes a choice opens, or those it closes, must be named in each row.
    struct Case {
        const char* list;
        const char* item;   // "" for no choice
        std::vector<const char*> open;
        std::vector<const char*> closed;
        // True where closing locks a box (it stays enabled and locked); false where closing
        // disables it (not enabled, not locked). Both kinds take LockedColor.
        bool locks;
    };
    // The four outlet boxes apply to both local routings; the exit temperature is added only for
    // venting.
    const std::vector<const char*> outlet{"txtGLY_ExhaustOutletHgt", "txtGLY_ExhaustOutletInnerDiam",
                                          "txtGLY_ExhaustOutletExitVel", "txtGLY_ExhaustOutletAngle"};
    // Takes both vectors by value and returns the copy, so the shared outlet and flare lists stay
    // unchanged.
    auto plus = [](std::vector<const char*> a, std::vector<const char*> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<const char*> flare{"txtGLY_FlareFeedRate", "txtGLY_FlareCombustionT", "txtGLY_FlareEfficiency"};
    const Case cases[] = {
        {"cmbGLY_GasesVentOrFlare", "Vented Locally", plus(outlet, {"txtGLY_ExhaustOutletExitT"}),
         plus(flare, {"cmbGLY_VentedToID"}), false},
        {"cmbGLY_GasesVentOrFlare", "Flared Locally", plus(outlet, flare),
         {"txtGLY_ExhaustOutletExitT", "cmbGLY_VentedToID"}, false},
        {"cmbGLY_GasesVentOrFlare", "Flared Remotely", {"cmbGLY_VentedToID"},
         plus(plus(outlet, flare), {"txtGLY_ExhaustOutletExitT"}), false},
        {"cmbGLY_GasesVentOrFlare", "", {}, plus(plus(outlet, flare), {"txtGLY_ExhaustOutletExitT", "cmbGLY_VentedToID"}),
         false},
        {"cmbGLY_ControlTechnology", kVaporRecovery, {"txtGLY_CondenserT", "txtGLY_CondenserP"}, {}, false},
        {"cmbGLY_ControlTechnology", "None", {}, {"txtGLY_CondenserT", "txtGLY_CondenserP"}, false},
        {"cmbGLY_OtherControlDevice", "Yes", {"txtGLY_OtherControlDesc", "txtGLY_OtherControlEffCO"}, {}, false},
        {"cmbGLY_OtherControlDevice", "No", {}, {"txtGLY_OtherControlDesc", "txtGLY_OtherControlEffVOC"}, false},
        {"cmbGLY_StrippingGas", "Dry Gas", {"txtGLY_StrippingGasFlowRate"}, {}, true},
        {"cmbGLY_StrippingGas", "None", {}, {"txtGLY_StrippingGasFlowRate"}, true},
        {"cmbGLY_UseFlashTank", "No", {}, {"txtGLY_FlashTankT", "txtGLY_FlashTankP"}, true},
        {"cmbGLY_UseFlashTank", "Yes", {"txtGLY_FlashTankT", "txtGLY_FlashTankP"}, {}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.list) + " " + k.item);
        EquipmentInventory inv(kGly);
        storeValidUnit(inv);
        // The flash tank off, stripping gas 'NO' and a stored VOC efficiency make the Yes and Dry
        // Gas rows start from closed boxes, and give the No device row a value that closing must
        // not erase.
        inv.setDescs("FLASH_TANK_FLG = 0, STRIPPING_GAS = 'NO', OTH_CTRL_EFFIC_VOC = 50");
        inv.start();
        inv.showDescription();
        inv.press("cmdEdit");
        inv.choose(k.list, QString::fromLatin1(k.item));
        for (const char* box : k.open) {
            EXPECT_TRUE(inv.c(box).enabled()) << box;
            EXPECT_FALSE(inv.c(box).locked()) << box;
            EXPECT_EQ(inv.c(box).backColor(), EditableColor) << box;
        }
        for (const char* box : k.closed) {
            // k.locks picks which kind of closing is expected for every box in the closed list.
            EXPECT_EQ(inv.c(box).enabled(), k.locks) << box;
            EXPECT_EQ(inv.c(box).locked(), k.locks) << box;
            EXPECT_EQ(inv.c(box).backColor(), LockedColor) << box;
        }
        // Closing keeps what the boxes show, and the save stores it.
        inv.press("cmdSaveExit");
        // 50 is the stored outlet height, 150 the baseline's flash tank temperature and 50 the VOC
        // efficiency above; none was typed, so each must survive whichever choice closed its box.
        EXPECT_EQ(inv.desc("EXH_OUT_HGT").toDouble(), 50.0);
        EXPECT_EQ(inv.desc("FLASH_TANK_TEMP").toDouble(), 150.0);
        EXPECT_EQ(inv.desc("OTH_CTRL_EFFIC_VOC").toDouble(), 50.0);
    }
}

// Choices made while browsing, without cmdEdit, must not fill, open or unlock other boxes.
TEST(GlycolScreen, AChoiceWhileBrowsingChangesNothingElse) {
    EquipmentInventory inv(kGly);
    storeValidUnit(inv);
    // A flare is present in the structure, yet the receiver list stays empty while browsing.
    inv.app.seedEquipment(inv.pd, QStringLiteral("FLA"), QStringLiteral("F1"), 2);
    inv.start();
    inv.showDescription();
    inv.choose("cmbGLY_GasesVentOrFlare", QStringLiteral("Flared Remotely"));
    EXPECT_TRUE(inv.c("cmbGLY_VentedToID").listItems().isEmpty());
    inv.choose("cmbGLY_GasesVentOrFlare", QStringLiteral("Flared Locally"));
    // Flared Locally closes the exit temperature in edit mode; here it stays enabled.
    EXPECT_TRUE(inv.c("txtGLY_ExhaustOutletExitT").enabled());
    inv.choose("cmbGLY_UseFlashTank", QStringLiteral("No"));
    inv.choose("cmbGLY_UseFlashTank", QStringLiteral("Yes"));
    // Reselecting Yes while browsing leaves the flash tank box locked and in LockedColor.
    EXPECT_TRUE(inv.c("txtGLY_FlashTankT").locked());
    EXPECT_EQ(inv.c("txtGLY_FlashTankT").backColor(), LockedColor);
}

// ---- what is stored ----

TEST(GlycolRecords, ListsStoreTheirCodesOrKeepTheColumn) {
    struct Case {
        const char* name;
        const char* stored;
        const char* list;
        const char* shown;   // after loading
        // When null, the list is saved with no choice made.
        const char* entered;   // nullptr: saved unchanged
        const char* column;
        // When null, the column must read as null after the save.
        const char* expected;   // nullptr: Null
    };
    // Shown text and stored code pair up: RS and "routed to system", VL and "vented to atm",
    // "burned in flare" and FL, "None" and NO or NONE, "Nitrogen" and NI, Yes and -1, No and 0. A
    // code the list lacks, such as XX or RS on the routing list, shows blank and is saved
    // unchanged.
    const Case cases[] = {
        {"FlashGasRS", "Disposition = 'RS'", "cmbGLY_Disposition", "routed to system", nullptr, "Disposition", "RS"},
        {"FlashGasVL", "Disposition = 'VL'", "cmbGLY_Disposition", "vented to atm", "burned in flare", "Disposition", "FL"},
        {"StrippingGasChosen", "STRIPPING_GAS = 'NO'", "cmbGLY_StrippingGas", "None", "Nitrogen", "STRIPPING_GAS", "NI"},
        {"StrippingGasUnknownKept", "STRIPPING_GAS = 'XX'", "cmbGLY_StrippingGas", "", nullptr, "STRIPPING_GAS", "XX"},
        {"ControlTechnology", "CTRL_TECH = 'NONE'", "cmbGLY_ControlTechnology", "None", kVaporRecovery, "CTRL_TECH",
         "VR/C"},
        // A stored "Routed to System", which this list does not offer, survives a save.
        {"RoutedToSystemKept", "EMIS_DEST = 'RS'", "cmbGLY_GasesVentOrFlare", "", nullptr, "EMIS_DEST", "RS"},
        {"FlashTankNone", "FLASH_TANK_FLG = NULL", "cmbGLY_UseFlashTank", "", nullptr, "FLASH_TANK_FLG", nullptr},
        {"FlashTankNo", "FLASH_TANK_FLG = -1", "cmbGLY_UseFlashTank", "Yes", "No", "FLASH_TANK_FLG", "0"},
        {"DeviceYes", "OTH_CTRL_DEVICE = NULL", "cmbGLY_OtherControlDevice", "", "Yes", "OTH_CTRL_DEVICE", "-1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EquipmentInventory inv(kGly);
        storeValidUnit(inv);
        inv.setDescs(k.stored);
        inv.start();
        inv.showDescription();
        EXPECT_EQ(inv.c(k.list).text(), QString::fromLatin1(k.shown));
        inv.press("cmdEdit");
        if (k.entered)
            inv.choose(k.list, QString::fromLatin1(k.entered));
        inv.press("cmdSaveEdits");
        // text() renders a null column as "<null>", so the null and string cases share one
        // comparison.
        EXPECT_EQ(EquipmentInventory::text(inv.desc(k.column)),
                  k.expected ? QString::fromLatin1(k.expected) : QStringLiteral("<null>"));
    }
}

TEST(GlycolRecords, EachModeSavesItsOwnRows) {
    EquipmentInventory inv(kGly);
    storeValidUnit(inv);
    // The seeded vent V1 provides the "Vent: V1" item chosen below.
    inv.app.seedEquipment(inv.pd, QStringLiteral("VEN"), QStringLiteral("V1"), 2);
    inv.start();
    inv.showDescription();
    inv.press("cmdEdit");
    // A value that is not a number is saved as null, as the check on WET_GAS_TEMP shows.
    inv.type("txtGLY_WetGasT", QStringLiteral("about 90"));
    inv.type("txtGLY_WetGasP", QStringLiteral("850.5"));
    inv.choose("cmbGLY_GasesVentOrFlare", QStringLiteral("Vented Remotely"));
    inv.choose("cmbGLY_VentedToID", QStringLiteral("Vent: V1"));
    inv.press("cmdSaveEdits");
    EXPECT_TRUE(inv.desc("WET_GAS_TEMP").isNull());
    EXPECT_EQ(inv.desc("WET_GAS_PRES").toDouble(), 850.5);
    // Vented Remotely is stored as 'VR', and the receiver as its type code followed by its id
    // ("VEN" + "V1").
    EXPECT_EQ(inv.desc("EMIS_DEST").toString(), QStringLiteral("VR"));
    EXPECT_EQ(inv.desc("SENT_TO_ID").toString(), QStringLiteral("VENV1"));
    // Saving the description leaves the monthly row at the baseline's 100.
    EXPECT_EQ(inv.monthly("TOT_GAS_THRUPUT").toDouble(), 100.0);
    // Cancel leaves edit mode before the mode is switched.
    inv.press("cmdCancel");

    inv.switchMode();
    inv.showMonth(1);
    inv.press("cmdEdit");
    inv.type("txtGLY_TotalGasThru", QStringLiteral("1234.5"));
    inv.type("txtGLY_Comments", QStringLiteral("Reboiler down a week"));
    // Setting the status box to 1 is stored as 'I' in EA_STATUS and makes lblNoEmissions bold.
    inv.c("chkGLY_Status").setValue(1);
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.monthly("TOT_GAS_THRUPUT").toDouble(), 1234.5);
    EXPECT_EQ(inv.equipMonth("EA_COMNT_TXT").toString(), QStringLiteral("Reboiler down a week"));
    EXPECT_EQ(inv.equipMonth("EA_STATUS").toString(), QStringLiteral("I"));
    EXPECT_TRUE(inv.c("lblNoEmissions").fontBold());
    // Saving the month leaves the description row as the first save left it.
    EXPECT_EQ(inv.desc("WET_GAS_PRES").toDouble(), 850.5);   // untouched
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
}

}  // namespace
}  // namespace tulve
