// The amine unit: its checks as tables of cases (the composition and its total, the model
// inputs, the routing with "Routed to System", the control equipment, the month against the
// structure's natural gas throughput), its enabling in both looks, what it stores, and the QC
// rules only it has.
#include "tests/equipment/check_cases.h"

namespace tulve {
namespace {

using test::CheckCase;
using test::EquipmentInventory;
using test::kBlankFinding;
using test::rangeFinding;

// The finding a month's total gas throughput gets when it is above the structure month's THRU_NG;
// with storeValidAmine's 1000, a throughput of 1000 passes and 1000.5 files it.
const QString kExceeds = QStringLiteral("Value exceeds N.G. throughput for structure");
// Filed against 0 hours only while the month's throughput is not 0, as the two zero-hours month
// cases show.
const QString kZeroHours = QStringLiteral("Zero hours for active equipment");
// The range finding of the composition total, which must land within 99.8 to 100 after the check
// writes its own sum.
const QString kTotalOutOfRange = rangeFinding("99.8 to 100");

// A unit described by model inputs with a flash tank, vented locally, without control
// equipment, whose composition adds up to 100, and a month that pass every check; the
// structure's month has a natural gas throughput of 1000.
void storeValidAmine(EquipmentInventory& inv) {
    // Without H2S the composition sums to 95 (Methane 80, Ethane 5, C3 2, and 1 for each of the
    // other eight boxes), so Conc_NGH2S = 5 makes the total 100.
    inv.setDescs("MODELINPUTS_FLG = -1, AMINE_TYP = 'DEA', Sour_Pres = 500, Sour_Temp = 100, FLASHTANK_FLG = -1, "
                 "Flash_Temp = 100, Flash_Pres = 50, Disposition = 'FL', NUM = 20, Amine_Feed_Pres = 800, "
                 "Amine_Feed_Temp = 100, Amine_Feed_FlowRate = 100, Amine_Feed_AminePct = 30, Amine_Feed_H2SPct = 0.5, "
                 "Amine_Feed_CO2Pct = 0.5, Conc_NGH2S = 5, Conc_Methane = 80, Conc_Ethane = 5, Conc_C3HC = 2, "
                 "Conc_C4HC = 1, Conc_C5HC = 1, Conc_C6HC = 1, Conc_C7HC = 1, Conc_C8plus_HC = 1, CONC_O2 = 1, "
                 "CONC_CO2 = 1, CONC_N2 = 1, UNG_CONC_TOTAL = 100, EMIS_DEST = 'VL', EXH_OUT_HGT = 50, "
                 "EXH_OUT_INNER_DIAM = 6, EXH_OUT_EXIT_VEL = 50, EXH_OUT_TEMP = 100, EXH_OUT_ANGLE = 90, "
                 "FLA_FEED_RATE = 100, FLA_COMBUST_TEMP = 1500, FLA_EFFIC = 98, CTRL_TECH = 'NONE', OTH_CTRL_DEVICE = 0");
    // A throughput of 500 with 100 hours; because this throughput is not 0, typing 0 hours alone
    // files kZeroHours.
    inv.setMonthly("TOT_GAS_THRUPUT", 500);
    inv.setMonthly("OP_HR", 100);
    // The structure month's natural gas throughput that the unit's month throughput is compared
    // with.
    inv.setStructureMonth("THRU_NG", 1000);
}

// Each instance runs one CheckCase, and the two suites below supply the description cases and the
// month cases.
class AmineCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(AmineCheck, FilesTheFieldsFindingAndColoursIt) {
    // AMI selects the amine unit; storeValidAmine seeds every case first, so any finding comes
    // from the case's own typed values, stored overrides and later choices.
    test::RunCheckCase(QStringLiteral("AMI"), GetParam(), storeValidAmine);
}

// Stored override that makes the unit flared locally, which turns on the flare checks and turns
// off the exit temperature check.
const char* const kFlaredLocally = "EMIS_DEST = 'FL'";
// Stored override for sulfur recovery plus condenser, which turns on the condenser and sulfur
// recovery checks and gives them passing values.
const char* const kSulfurAndCondenser = "CTRL_TECH = 'SRVC', CONDENSER_TEMP = 100, CONDENSER_PRES = 15, "
                                        "SRU_RECOVERY_EFFIC = 95";

// Worked totals: the other boxes sum to 95, so H2S 4.8 gives 99.8 and 5 gives 100 with no finding,
// while 5.1 gives 100.1 and 4.7 gives 99.7, both out of range. A blanked methane leaves 15, hence
// H2S 85; C4 as letters leaves 94, hence 6; N2 at -1 leaves 93, hence 7. Each case keeps the sum
// at 100 so only its own finding shows.
INSTANTIATE_TEST_SUITE_P(
    Description, AmineCheck,
    ::testing::Values(
        // The composition: each box 0..100, the total 99.8..100 (H2S moves it: 95 + x).
        CheckCase{"MethaneBlank", false, {{"txtAMI_ConcMethane", ""}, {"txtAMI_ConcNGH2S", "85"}}, "txtAMI_ConcMethane",
                  kBlankFinding},
        // A text that is no number is stored as Null: blank, and it adds nothing to the total.
        CheckCase{"C4Letters", false, {{"txtAMI_ConcC4HC", "abc"}, {"txtAMI_ConcNGH2S", "6"}}, "txtAMI_ConcC4HC",
                  kBlankFinding},
        CheckCase{"N2Negative", false, {{"txtAMI_ConcN2", "-1"}, {"txtAMI_ConcNGH2S", "7"}}, "txtAMI_ConcN2",
                  rangeFinding("0 to 100")},
        CheckCase{"TotalAt99_8", false, {{"txtAMI_ConcNGH2S", "4.8"}}, "txtAMI_UNGConcTotal", {}},
        CheckCase{"TotalAt100", false, {{"txtAMI_ConcNGH2S", "5"}}, "txtAMI_UNGConcTotal", {}},
        CheckCase{"TotalAbove100", false, {{"txtAMI_ConcNGH2S", "5.1"}}, "txtAMI_UNGConcTotal", kTotalOutOfRange},
        CheckCase{"TotalBelow99_8", false, {{"txtAMI_ConcNGH2S", "4.7"}}, "txtAMI_UNGConcTotal", kTotalOutOfRange},
        // The stored total is not trusted: the check writes its own sum.
        CheckCase{"StoredTotalIsReplaced", false, {}, "txtAMI_UNGConcTotal", {}, "UNG_CONC_TOTAL = 3"},
        // The model inputs, while the unit is described by them.
        CheckCase{"AmineTypeBlank", false, {{"cmbAMI_AmineType", ""}}, "cmbAMI_AmineType", kBlankFinding},
        CheckCase{"AmineTypeTyped", false, {{"cmbAMI_AmineType", "Piperazine"}}, "cmbAMI_AmineType", {}},
        CheckCase{"FlashTankUnchosen", false, {}, "cmbAmi_UseFlashTank", kBlankFinding, "FLASHTANK_FLG = NULL"},
        CheckCase{"SourPressure1000_5", false, {{"txtAMI_SourPress", "1000.5"}}, "txtAMI_SourPress",
                  rangeFinding("0 to 1000")},
        CheckCase{"SourTemperature31", false, {{"txtAMI_SourTemp", "31"}}, "txtAMI_SourTemp", rangeFinding("32 to 180")},
        CheckCase{"DispositionBlank", false, {}, "cmbAmi_Disposition", kBlankFinding, "Disposition = NULL"},
        CheckCase{"FlashTemperature181", false, {{"txtAMI_FlashTemp", "181"}}, "txtAMI_FlashTemp",
                  rangeFinding("32 to 180")},
        CheckCase{"FlashPressure201", false, {{"txtAMI_FlashPress", "201"}}, "txtAMI_FlashPress",
                  rangeFinding("0 to 200")},
        CheckCase{"NoFlashTankNoFlashGas", false, {{"cmbAmi_UseFlashTank", "No"}, {"txtAMI_FlashPress", "201"}},
                  "txtAMI_FlashPress", {}, "Disposition = NULL"},
        CheckCase{"Trays23", false, {{"txtAMI_Nbr", "23"}}, "txtAMI_Nbr", rangeFinding("0 to 22")},
        CheckCase{"FeedPressure1601", false, {{"txtAMI_AmineFeedPress", "1601"}}, "txtAMI_AmineFeedPress",
                  rangeFinding("0 to 1600")},
        CheckCase{"FeedTemperatureBlank", false, {{"txtAMI_AmineFeedTemp", ""}}, "txtAMI_AmineFeedTemp", kBlankFinding},
        CheckCase{"FlowRate401", false, {{"txtAMI_AmineFeedFlowRate", "401"}}, "txtAMI_AmineFeedFlowRate",
                  rangeFinding("0 to 400")},
        CheckCase{"AmineContent51", false, {{"txtAMI_AmineFeedAminePct", "51"}}, "txtAMI_AmineFeedAminePct",
                  rangeFinding("0 to 50")},
        CheckCase{"H2SContent1_1", false, {{"txtAMI_AmineFeedH2SPct", "1.1"}}, "txtAMI_AmineFeedH2SPct",
                  rangeFinding("0 to 1")},
        CheckCase{"CO2ContentLetters", false, {{"txtAMI_AmineFeedCO2Pct", "abc"}}, "txtAMI_AmineFeedCO2Pct",
                  kBlankFinding},
        CheckCase{"QuantityEmittedSkipsModelInputs", false, {{"txtAMI_Nbr", "99"}}, "txtAMI_Nbr", {},
                  "MODELINPUTS_FLG = 0, AMINE_TYP = NULL"},
        // The routing and the control equipment.
        CheckCase{"DestinationUnchosen", false, {}, "cmbAMI_GasesVentOrFlare", kBlankFinding, "EMIS_DEST = NULL"},
        CheckCase{"RoutedToSystemSkipsOutlet", false, {}, "cmbAMI_GasesVentOrFlare", {},
                  "EMIS_DEST = 'RS', EXH_OUT_HGT = 999"},
        CheckCase{"OutletHeight100_5", false, {{"txtAMI_ExhaustOutletHgt", "100.5"}}, "txtAMI_ExhaustOutletHgt",
                  rangeFinding("-30 to 100")},
        CheckCase{"OutletDiameter13", false, {{"txtAMI_ExhaustOutletInnerDiam", "13"}}, "txtAMI_ExhaustOutletInnerDiam",
                  rangeFinding("2 to 12")},
        CheckCase{"ExitVelocity4", false, {{"txtAMI_ExhaustOutletExitVel", "4"}}, "txtAMI_ExhaustOutletExitVel",
                  rangeFinding("5 to 1100")},
        CheckCase{"ExitTemperature251", false, {{"txtAMI_ExhaustOutletT", "251"}}, "txtAMI_ExhaustOutletT",
                  rangeFinding("70 to 250")},
        CheckCase{"OrientationBlank", false, {{"txtAMI_ExhaustOutletAngle", ""}}, "txtAMI_ExhaustOutletAngle",
                  kBlankFinding},
        CheckCase{"FlaredLocallySkipsExitTemperature", false, {{"txtAMI_ExhaustOutletT", "999"}},
                  "txtAMI_ExhaustOutletT", {}, kFlaredLocally},
        CheckCase{"FeedRate4001", false, {{"txtAMI_FlareFeedRate", "4001"}}, "txtAMI_FlareFeedRate",
                  rangeFinding("0 to 4000"), kFlaredLocally},
        CheckCase{"CombustionTemperature2001", false, {{"txtAMI_FlareCombustionT", "2001"}}, "txtAMI_FlareCombustionT",
                  rangeFinding("1400 to 2000"), kFlaredLocally},
        CheckCase{"CombustionEfficiency49", false, {{"txtAMI_FlareEfficiency", "49"}}, "txtAMI_FlareEfficiency",
                  rangeFinding("50 to 99.9"), kFlaredLocally},
        CheckCase{"RemoteWithoutReceiver", false, {{"cmbAMI_GasesVentOrFlare", "Flared Remotely"}}, "cmbAMI_VentedToID",
                  kBlankFinding},
        CheckCase{"ControlUnchosen", false, {}, "cmbAMI_ControlTechnology", kBlankFinding, "CTRL_TECH = 'XX'"},
        CheckCase{"CondenserTemperature213", false, {{"txtAMI_CondenserT", "213"}}, "txtAMI_CondenserT",
                  rangeFinding("32 to 212"), kSulfurAndCondenser},
        CheckCase{"CondenserPressure0_4", false, {{"txtAMI_CondenserP", "0.4"}}, "txtAMI_CondenserP",
                  rangeFinding("0.5 to 1000"), kSulfurAndCondenser},
        CheckCase{"SulfurRecoveryBlank", false, {{"txtAMI_SRURecoveryEff", ""}}, "txtAMI_SRURecoveryEff", kBlankFinding,
                  kSulfurAndCondenser},
        // Findings whose condition goes: the control equipment, the destination, the device.
        CheckCase{"CondenserTemperature213ThenNone", false, {{"txtAMI_CondenserT", "213"}}, "txtAMI_CondenserT",
                  rangeFinding("32 to 212"), kSulfurAndCondenser, {}, {{"cmbAMI_ControlTechnology", "None"}}},
        CheckCase{"SulfurRecoveryBlankThenCondenserOnly", false, {{"txtAMI_SRURecoveryEff", ""}}, "txtAMI_SRURecoveryEff",
                  kBlankFinding, kSulfurAndCondenser, {},
                  {{"cmbAMI_ControlTechnology", "Vapor Recovery and/or Condenser (VR/C)"}}},
        CheckCase{"ExitTemperature251ThenFlared", false, {{"txtAMI_ExhaustOutletT", "251"}}, "txtAMI_ExhaustOutletT",
                  rangeFinding("70 to 250"), nullptr, {}, {{"cmbAMI_GasesVentOrFlare", "Flared Locally"}}},
        CheckCase{"FeedRate4001ThenVented", false, {{"txtAMI_FlareFeedRate", "4001"}}, "txtAMI_FlareFeedRate",
                  rangeFinding("0 to 4000"), kFlaredLocally, {}, {{"cmbAMI_GasesVentOrFlare", "Vented Locally"}}},
        CheckCase{"CondenserOnlySkipsSulfurRecovery", false, {}, "txtAMI_SRURecoveryEff", {},
                  "CTRL_TECH = 'VR/C', CONDENSER_TEMP = 100, CONDENSER_PRES = 15"},
        CheckCase{"DeviceWithoutDescription", false, {{"cmbAMI_OtherControlDevice", "Yes"}}, "txtAMI_OtherControlDesc",
                  kBlankFinding},
        CheckCase{"DeviceEfficiency100", false,
                  {{"cmbAMI_OtherControlDevice", "Yes"}, {"txtAMI_OtherControlDesc", "Incinerator"},
                   {"txtAMI_OtherControlEffSOx", "100"}},
                  "txtAMI_OtherControlEffSOx", rangeFinding("0 to 99.9")},
        CheckCase{"DeviceEfficiency100ThenNoDevice", false,
                  {{"cmbAMI_OtherControlDevice", "Yes"}, {"txtAMI_OtherControlDesc", "Incinerator"},
                   {"txtAMI_OtherControlEffSOx", "100"}},
                  "txtAMI_OtherControlEffSOx", rangeFinding("0 to 99.9"), nullptr, {},
                  {{"cmbAMI_OtherControlDevice", "No"}}}));

// Every case here runs on a month, the true flag, against THRU_NG 1000 and the hours range 0 to
// 744. The last case stores a methane of 500, outside its 0 to 100 range, to show that a month run
// files nothing on the description.
INSTANTIATE_TEST_SUITE_P(
    Month, AmineCheck,
    ::testing::Values(
        CheckCase{"ThroughputBlank", true, {{"txtAMI_TotalGasThru", ""}}, "txtAMI_TotalGasThru", kBlankFinding},
        CheckCase{"ThroughputAtStructure", true, {{"txtAMI_TotalGasThru", "1000"}}, "txtAMI_TotalGasThru", {}},
        CheckCase{"ThroughputAboveStructure", true, {{"txtAMI_TotalGasThru", "1000.5"}}, "txtAMI_TotalGasThru",
                  kExceeds},
        // Above both: the structure's finding replaces the range finding of the same run.
        CheckCase{"ThroughputAboveRangeAndStructure", true, {{"txtAMI_TotalGasThru", "20000"}}, "txtAMI_TotalGasThru",
                  kExceeds},
        CheckCase{"ThroughputNegative", true, {{"txtAMI_TotalGasThru", "-1"}}, "txtAMI_TotalGasThru",
                  rangeFinding("0 to 15500")},
        CheckCase{"Hours744", true, {{"txtAMI_HrsOperated", "744"}}, "txtAMI_HrsOperated", {}},
        CheckCase{"Hours744_5", true, {{"txtAMI_HrsOperated", "744.5"}}, "txtAMI_HrsOperated", rangeFinding("0 to 744")},
        CheckCase{"HoursBlank", true, {{"txtAMI_HrsOperated", ""}}, "txtAMI_HrsOperated", kBlankFinding},
        CheckCase{"ZeroHoursWithThroughput", true, {{"txtAMI_HrsOperated", "0"}}, "txtAMI_HrsOperated", kZeroHours},
        CheckCase{"ZeroHoursWithoutThroughput", true, {{"txtAMI_HrsOperated", "0"}, {"txtAMI_TotalGasThru", "0"}},
                  "txtAMI_HrsOperated", {}},
        CheckCase{"MonthIgnoresDescription", true, {}, "txtAMI_ConcMethane", {}, "Conc_Methane = 500"}));

TEST(AmineChecks, TheTotalIsWrittenStoredAndKeepsTheLockedColourWithinItsRange) {
    // One row: the H2S text typed, the total text the check must write, and the back colour the
    // total box must end with.
    struct Case {
        const char* h2s;
        const char* total;
        forms::Color color;
    };
    // 5 sums to 100 and 4.85 to 99.85, both in range, so the box keeps LockedColor. Letters add
    // nothing, so the total is 95, and 6 gives 101; both are out of range and get QCErrorColor.
    for (const Case& k : {Case{"5", "100", LockedColor}, Case{"4.85", "99.85", LockedColor},
                          Case{"abc", "95", QCErrorColor}, Case{"6", "101", QCErrorColor}}) {
        SCOPED_TRACE(k.h2s);
        EquipmentInventory inv(QStringLiteral("AMI"));
        storeValidAmine(inv);
        // With the stored total cleared, the saved value can come only from the sum this QC run
        // writes.
        inv.setDescs("UNG_CONC_TOTAL = NULL");
        inv.start();
        inv.showDescription();
        inv.press("cmdEdit");
        inv.type("txtAMI_ConcNGH2S", QString::fromLatin1(k.h2s));
        inv.press("cmdQC");
        EXPECT_EQ(inv.c("txtAMI_UNGConcTotal").text(), QString::fromLatin1(k.total));
        EXPECT_EQ(inv.c("txtAMI_UNGConcTotal").backColor(), k.color);
        // The save stores the text the check wrote, out-of-range totals such as 101 included.
        inv.press("cmdSaveEdits");
        EXPECT_EQ(inv.desc("UNG_CONC_TOTAL").toString(), QString::fromLatin1(k.total));
    }
}

TEST(AmineChecks, TheCheckTableInItsOrder) {
    // No storeValidAmine: the unit is empty, so every required field files a blank and the total
    // sums to 0, out of its range.
    EquipmentInventory inv(QStringLiteral("AMI"));
    inv.start();
    inv.showDescription();
    inv.press("cmdQC");
    QStringList expected;
    for (const char* tag : {"H2S Concentration", "Methane Concentration", "Ethane Concentration",
                            "C3 Hyrdrocarbon Concentration", "C4 Hyrdrocarbon Concentration",
                            "C5 Hyrdrocarbon Concentration", "C6 Hyrdrocarbon Concentration",
                            "C7 Hyrdrocarbon Concentration", "C8+ Hyrdrocarbon Concentration", "O2 Concentration",
                            "CO2 Concentration", "N2 Concentration"})
        expected << QString::fromLatin1(tag) + QStringLiteral(" | Required field left blank | ");
    // The total's row comes right after the twelve composition rows and before the model inputs.
    expected << QStringLiteral("Unprocessed Natural Gas Concentrations Total | ") + kTotalOutOfRange + " | ";
    for (const char* tag : {"Amine Type", "Equipped with flash tank?", "Sour gas feed pressure",
                            "Sour gas feed temperature", "Number of Absorb trays", "Lean Amine feed pressure",
                            "Lean Amine feed temperature", "Lean Amine feed flowrate", "Lean Amine feed amine content",
                            "Lean Amine feed H2S content", "Lean Amine feed CO2 content", "Emissions Destination",
                            "Installed Control Equipment"})
        expected << QString::fromLatin1(tag) + QStringLiteral(" | Required field left blank | ");
    EXPECT_EQ(inv.rows(), expected);
    // The check writes the empty sum as the text 0.
    EXPECT_EQ(inv.c("txtAMI_UNGConcTotal").text(), QStringLiteral("0"));
    // With a flash tank its three fields follow the sour gas, "Flash Tank  Pressure" with its
    // two blanks.
    inv.press("cmdEdit");
    // Choosing Yes removes the "Equipped with flash tank?" row, so the rows shift by one: 0 to 11
    // composition, 12 the total, 13 amine type, 14 sour gas pressure, and 15 to 18 the four rows
    // expected below.
    inv.choose("cmbAmi_UseFlashTank", QStringLiteral("Yes"));
    inv.press("cmdQC");
    const QStringList rows = inv.rows();
    EXPECT_EQ(rows.mid(15, 4), (QStringList{"Sour gas feed temperature | Required field left blank | ",
                                            "Destination of Flash Gas | Required field left blank | ",
                                            "Flash Tank Temperature | Required field left blank | ",
                                            "Flash Tank  Pressure | Required field left blank | "}));
}

// ---- the QC rules only the amine unit has ----

TEST(AmineQC, UncommentedFindingsGoBeforeTheChecksAndTheListShowsTheModesOwn) {
    EquipmentInventory inv(QStringLiteral("AMI"));
    storeValidAmine(inv);
    // MODELINPUTS_FLG = 0 turns the model-input checks off, so Sour_Pres 5000 raises nothing in
    // this run.
    inv.setDescs("MODELINPUTS_FLG = 0, Sour_Pres = 5000");
    // Model-input findings no check of this run raises again: the commented one stays.
    inv.fileFinding(QStringLiteral("DESC"), QStringLiteral("Sour gas feed pressure"), rangeFinding("0 to 1000"));
    inv.fileFinding(QStringLiteral("DESC"), QStringLiteral("Amine Type"), kBlankFinding, QStringLiteral("Checked"));
    // A month-mode finding, filed to show that the description's QC leaves it in place.
    inv.fileFinding(QStringLiteral("ACTV"), QStringLiteral("Hours Operated"), kBlankFinding);
    inv.start();
    inv.showDescription();
    // Before QC the description lists only its own mode's two rows; the ACTV finding is not among
    // them.
    EXPECT_EQ(inv.rows(), (QStringList{"Sour gas feed pressure | " + rangeFinding("0 to 1000") + " | ",
                                       "Amine Type | Required field left blank | Checked"}));
    inv.press("cmdQC");
    // After QC the uncommented pressure finding is gone, the commented Amine Type finding stays,
    // and the ACTV finding is untouched.
    EXPECT_EQ(inv.findings(), (QStringList{"0 | DESC | Amine Type | Required field left blank | Checked",
                                           "1 | ACTV | Hours Operated | Required field left blank | "}));
    EXPECT_EQ(inv.rows(), QStringList{"Amine Type | Required field left blank | Checked"});
}

TEST(AmineQC, NoEmissionsRemovesTheModesFindingsCommentedOnesIncluded) {
    EquipmentInventory inv(QStringLiteral("AMI"));
    storeValidAmine(inv);
    // The inactive status of the equipment month is what makes this a month without emissions.
    inv.setEquipMonth("EA_STATUS", QStringLiteral("I"));
    inv.fileFinding(QStringLiteral("ACTV"), QStringLiteral("Hours Operated"), kBlankFinding, QStringLiteral("Known"));
    inv.fileFinding(QStringLiteral("DESC"), QStringLiteral("Amine Type"), kBlankFinding, QStringLiteral("Checked"));
    inv.start();
    inv.showMonth(1);
    inv.press("cmdQC");
    // The month's QC removes its ACTV finding even though it has the comment Known; the DESC
    // finding survives.
    EXPECT_EQ(inv.findings(), QStringList{"0 | DESC | Amine Type | Required field left blank | Checked"});
    // QC of a month without emissions stamps no EA_QC_DT.
    EXPECT_TRUE(inv.equipMonth("EA_QC_DT").isNull());
}

// ---- the screen, its enabling and what it stores ----

TEST(AmineScreen, AWindowWithoutTitleBarItsPagesAndLooks) {
    EquipmentInventory inv(QStringLiteral("AMI"));
    storeValidAmine(inv);
    inv.start();
    inv.showDescription();
    EXPECT_FALSE(inv.screen().titleBar());
    forms::Control& frame = inv.c("fraAMI");
    EXPECT_EQ(frame.caption(), QStringLiteral("Amine Unit"));
    EXPECT_TRUE(frame.fontBold());
    forms::Control& tabs = inv.c("tabAMI");
    ASSERT_EQ(tabs.tabCount(), 5);
    EXPECT_EQ((QStringList{tabs.tabCaption(0), tabs.tabCaption(1), tabs.tabCaption(2), tabs.tabCaption(3),
                           tabs.tabCaption(4)}),
              (QStringList{"General Info.", "Model Inputs", "Ventilation System", "Control Equipment", "QC Results"}));
    EXPECT_EQ(inv.c("lblAMI_ConcC4HC").caption(), QStringLiteral(" C4 Hydrocarbons:"));
    EXPECT_EQ(inv.c("lblAMI_GasesVentOrFlare").caption(), QStringLiteral("Emission Destination"));
    EXPECT_EQ(inv.c("lblAMI_ExhaustOutletT").caption(), QStringLiteral("Exit Temperature (\u00B0F):"));
    EXPECT_EQ(inv.c("txtAMI_FlareCombustionT").tag(), QStringLiteral("Flare Combustion Temperature"));
    EXPECT_EQ(inv.c("txtAMI_OtherControlEffPM10").tag(), QStringLiteral("PM10 Efficiency"));
    // The model-inputs option is hidden in the description look.
    EXPECT_FALSE(inv.c("OptAMI_ModlEdit").visible());
    EXPECT_EQ(inv.c("lblAMI_QCDate").caption(), QStringLiteral("Date of Last QC: "));

    // Edit Data changes the frame's caption, turns it italic and dark red, and puts focus on the
    // H2S box.
    inv.press("cmdEdit");
    EXPECT_EQ(frame.caption(), QStringLiteral("Amine Unit - EDIT DATA"));
    EXPECT_TRUE(frame.fontItalic());
    EXPECT_EQ(frame.foreColor(), forms::colors::DarkRed);
    EXPECT_EQ(inv.screen().activeName(), QStringLiteral("txtAMI_ConcNGH2S"));
    EXPECT_TRUE(inv.c("txtAMI_SourPress").enabled());
    EXPECT_FALSE(inv.c("txtAMI_SourPress").locked());
    // The total stays locked while editing; its text comes from the QC sum.
    EXPECT_TRUE(inv.c("txtAMI_UNGConcTotal").locked());
    // Cancel leaves edit mode before the mode is switched.
    inv.press("cmdCancel");

    // switchMode and then showMonth(1) move to the month look, where pages 1 to 3 (model inputs,
    // ventilation system, control equipment) are disabled.
    inv.switchMode();
    inv.showMonth(1);
    for (int page : {1, 2, 3})
        EXPECT_FALSE(inv.c("tabAMI").tabEnabled(page)) << page;
    inv.press("cmdEdit");
    EXPECT_EQ(inv.screen().activeName(), QStringLiteral("txtAMI_TotalGasThru"));
    EXPECT_TRUE(inv.c("chkAMI_Status").visible());
    // In a month edit the description's boxes stay locked and in LockedColor, while the status
    // checkbox is shown.
    EXPECT_TRUE(inv.c("txtAMI_ConcMethane").locked());
    EXPECT_EQ(inv.c("txtAMI_ConcMethane").backColor(), LockedColor);
    // No dialog may appear along the way; if one did, its message text is printed.
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
}

// The destination, the control technology and the device: which boxes are open, their colour
// and text, after a display (read-only look), Edit Data, or a choice while editing.
struct LookCase {
    // Label printed by SCOPED_TRACE for the case.
    const char* name;
    // Description overrides passed to setDescs after storeValidAmine.
    const char* stored;
    // Whether cmdEdit is pressed before anything is checked.
    bool edit;
    const char* chooser;   // a list chosen in while editing, or none
    // The item chosen in chooser.
    const char* choice;
    // The control whose state is compared.
    const char* control;
    // The expected enabled state, back colour and text of that control; enabled and colour are
    // compared apart.
    bool enabled;
    forms::Color color;
    const char* text;
};

TEST(AmineEnabling, TheLooksAndTheChoices) {
    // E and L shorten the two back colours the cases expect.
    const forms::Color E = EditableColor, L = LockedColor;
    const char* const rs = "EMIS_DEST = 'RS'";
    // Enabled state and colour differ on purpose: a remote receiver and sulfur recovery while
    // browsing are enabled yet in LockedColor. Browsing keeps greyed values such as the
    // condenser's 50 and the device's 80, while editing with no control technology empties the
    // condenser.
    const LookCase cases[] = {
        {"routed to system shows no outlet when browsing", rs, false, nullptr, nullptr, "txtAMI_ExhaustOutletHgt",
         false, L, ""},
        {"choosing routed to system empties the flare", kFlaredLocally, true, "cmbAMI_GasesVentOrFlare",
         "Routed to System", "txtAMI_FlareFeedRate", false, L, ""},
        {"then vented locally opens the outlet empty", rs, true, "cmbAMI_GasesVentOrFlare", "Vented Locally",
         "txtAMI_ExhaustOutletT", true, E, ""},
        {"flared locally keeps the exit temperature closed", "EMIS_DEST = 'VL'", true, "cmbAMI_GasesVentOrFlare",
         "Flared Locally", "txtAMI_ExhaustOutletT", false, L, "100"},
        {"a remote destination greys its own list when browsing", "EMIS_DEST = 'VR'", false, nullptr, nullptr,
         "cmbAMI_GasesVentOrFlare", false, L, "Vented Remotely"},
        {"and opens the receiver, locked", "EMIS_DEST = 'VR'", false, nullptr, nullptr, "cmbAMI_VentedToID", true, L,
         ""},
        {"editing the description opens the list again", "EMIS_DEST = 'VR'", true, nullptr, nullptr,
         "cmbAMI_GasesVentOrFlare", true, E, "Vented Remotely"},
        {"browsing greys the condenser but keeps it", "CTRL_TECH = 'NONE', CONDENSER_TEMP = 50", false, nullptr,
         nullptr, "txtAMI_CondenserT", false, L, "50"},
        {"editing empties it", "CTRL_TECH = 'NONE', CONDENSER_TEMP = 50", true, nullptr, nullptr, "txtAMI_CondenserT",
         false, L, ""},
        {"browsing opens sulfur recovery without the editing look", "CTRL_TECH = 'SR', SRU_RECOVERY_EFFIC = 95", false,
         nullptr, nullptr, "txtAMI_SRURecoveryEff", true, L, "95"},
        {"choosing the condenser empties sulfur recovery", "CTRL_TECH = 'SR', SRU_RECOVERY_EFFIC = 95", true,
         "cmbAMI_ControlTechnology", "Vapor Recovery and/or Condenser (VR/C)", "txtAMI_SRURecoveryEff", false, L, ""},
        {"both open both", "CTRL_TECH = 'NONE'", true, "cmbAMI_ControlTechnology", "SR + VR/C", "txtAMI_CondenserP",
         true, E, ""},
        {"no device greys its boxes and keeps them", "OTH_CTRL_DEVICE = -1, OTH_CTRL_EFFIC_NOX = 80", true,
         "cmbAMI_OtherControlDevice", "No", "txtAMI_OtherControlEffNOx", false, L, "80"},
    };
    // Each case builds a fresh inventory, so nothing carries over from one case to the next.
    for (const LookCase& k : cases) {
        SCOPED_TRACE(k.name);
        EquipmentInventory inv(QStringLiteral("AMI"));
        storeValidAmine(inv);
        inv.setDescs(k.stored);
        inv.start();
        inv.showDescription();
        // Edit comes before the choice, because the choices are made while editing.
        if (k.edit)
            inv.press("cmdEdit");
        if (k.chooser)
            inv.choose(k.chooser, QString::fromLatin1(k.choice));
        forms::Control& c = inv.c(k.control);
        EXPECT_EQ(c.enabled(), k.enabled);
        EXPECT_EQ(c.backColor(), k.color);
        EXPECT_EQ(c.text(), QString::fromLatin1(k.text));
    }
}

TEST(AmineSave, RoutedToSystemStoresNoOutletAndNoReceiver) {
    EquipmentInventory inv(QStringLiteral("AMI"));
    storeValidAmine(inv);
    // SENT_TO_ID is stored with RS to show that saving clears the receiver as well.
    inv.setDescs("EMIS_DEST = 'RS', SENT_TO_ID = 'VENV1'");
    inv.start();
    inv.showDescription();
    inv.press("cmdEdit");
    // The save clears the outlet and flare values that storeValidAmine seeded, although no field
    // was changed.
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("EMIS_DEST").toString(), QStringLiteral("RS"));
    for (const char* column : {"SENT_TO_ID", "EXH_OUT_HGT", "EXH_OUT_TEMP", "FLA_FEED_RATE", "FLA_EFFIC"})
        EXPECT_TRUE(inv.desc(column).isNull()) << column;
    // The save files no findings; on failure their list is printed.
    EXPECT_TRUE(inv.findings().isEmpty()) << inv.findings().join(QStringLiteral("\n")).toStdString();
}

TEST(AmineSave, ListsTypedTextAndCodes) {
    EquipmentInventory inv(QStringLiteral("AMI"));
    storeValidAmine(inv);
    // Stored values that match no list item: amine type Sulfinol, disposition XX and control
    // technology ZZ; the flash tank flag 0 shows as No.
    inv.setDescs("AMINE_TYP = 'Sulfinol', Disposition = 'XX', CTRL_TECH = 'ZZ', FLASHTANK_FLG = 0");
    inv.start();
    inv.showDescription();
    // A stored amine type that is none of the items shows as it is and is kept.
    EXPECT_EQ(inv.c("cmbAMI_AmineType").text(), QStringLiteral("Sulfinol"));
    // A disposition code with no item shows blank, yet the save below keeps XX.
    EXPECT_EQ(inv.c("cmbAmi_Disposition").text(), QString());
    EXPECT_EQ(inv.c("cmbAmi_UseFlashTank").text(), QStringLiteral("No"));
    inv.press("cmdEdit");
    // Saving without a change writes each of these stored values back unchanged.
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.desc("AMINE_TYP").toString(), QStringLiteral("Sulfinol"));
    EXPECT_EQ(inv.desc("Disposition").toString(), QStringLiteral("XX"));
    EXPECT_EQ(inv.desc("CTRL_TECH").toString(), QStringLiteral("ZZ"));
    EXPECT_EQ(inv.desc("FLASHTANK_FLG").toInt(), 0);

    // Typed text: the amine type as typed; the disposition, a list of codes, takes none and
    // keeps its code while nothing is chosen.
    inv.choose("cmbAMI_AmineType", QStringLiteral("mdea"));
    inv.choose("cmbAMI_ControlTechnology", QStringLiteral("Sulfur Recovery (SR)"));
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.desc("AMINE_TYP").toString(), QStringLiteral("mdea"));
    EXPECT_EQ(inv.desc("Disposition").toString(), QStringLiteral("XX"));
    EXPECT_EQ(inv.desc("CTRL_TECH").toString(), QStringLiteral("SR"));
    // Choosing an item stores its code: Routed to System as RS and Yes as -1.
    inv.choose("cmbAmi_Disposition", QStringLiteral("Routed to System"));
    inv.choose("cmbAmi_UseFlashTank", QStringLiteral("Yes"));
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("Disposition").toString(), QStringLiteral("RS"));
    EXPECT_EQ(inv.desc("FLASHTANK_FLG").toInt(), -1);
    // A month's save leaves the description alone and stores the month.
    inv.app.dialogs.clear();
    inv.switchMode();
    inv.showMonth(1);
    inv.press("cmdEdit");
    inv.type("txtAMI_TotalGasThru", QStringLiteral("12.5"));
    // An emptied comment is stored as Null.
    inv.type("txtAMI_Comments", QString());
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.monthly("TOT_GAS_THRUPUT").toDouble(), 12.5);
    EXPECT_TRUE(inv.equipMonth("EA_COMNT_TXT").isNull());
    // The month save keeps EA_STATUS at A.
    EXPECT_EQ(inv.equipMonth("EA_STATUS").toString(), QStringLiteral("A"));
    // The description saved earlier is left as the month save found it.
    EXPECT_EQ(inv.desc("AMINE_TYP").toString(), QStringLiteral("mdea"));
}

TEST(AmineSave, TheModelInputsChoiceNeverCarriesOver) {
    // Units A1 (False), A2 (Null), shown one after the other.
    EquipmentInventory inv(QStringLiteral("AMI"));
    inv.setDescs("MODELINPUTS_FLG = 0");
    // seedEquipment adds A2 under the same structure and returns its key, which is used below to
    // read A2's row directly.
    const int second = inv.app.seedEquipment(inv.pd, QStringLiteral("AMI"), QStringLiteral("A2"), 2);
    inv.start();
    inv.showDescription();
    // A1's stored 0 shows as option value 0.
    EXPECT_EQ(inv.c("OptAMI_ModlEdit").value(), 0);
    inv.press("cmdEdit");
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("MODELINPUTS_FLG").toInt(), 0);

    // Clicking A2's node switches to the second unit without a restart, which is where A1's choice
    // could carry over.
    inv.click(DescEquipmentNodeKey(QStringLiteral("12345"), QStringLiteral("10001"), QStringLiteral("A"),
                                   QStringLiteral("AMI"), QStringLiteral("A2")));
    // A2 shows value 1, not A1's 0.
    EXPECT_EQ(inv.c("OptAMI_ModlEdit").value(), 1);
    inv.press("cmdEdit");
    inv.press("cmdSaveExit");
    // Read straight from ED_AMI by A2's key: the save stored -1.
    EXPECT_EQ(inv.app.openDirect()->scalar(QStringLiteral("SELECT MODELINPUTS_FLG FROM ED_AMI WHERE ED_ID_AK = ?"),
                                           {second}).toInt(),
              -1);
}

}  // namespace
}  // namespace tulve
