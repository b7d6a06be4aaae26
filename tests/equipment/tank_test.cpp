// The storage tank: its screen and enabling, what it stores (the shell sizes by shape and
// orientation, the flash tank as text), its checks as tables of cases, the throughput against
// the structure's crude oil throughput, and the routing of its vapour to a flare or vent of its
// own structure.
#include "tests/equipment/check_cases.h"

namespace tulve {
namespace {

using test::CheckCase;
using test::EquipmentInventory;
using test::kBlankFinding;
using test::rangeFinding;
using test::TotalCase;

// Filed on the throughput box when it is above the structure month's THRU_OIL; the check table,
// the total cases and the missing-month test all compare against this one text.
const QString kExceeds = QStringLiteral("Value exceeds crude oil throughput for structure");

// A cylindrical vertical tank vented locally, and a month, that pass every check; the
// structure's month has a crude oil throughput of 1000.
void storeValidTank(EquipmentInventory& inv) {
    // Every value sits inside the bounds the tables below probe: diameter 10 in 0..50, shell
    // height 30 in 2..50, roof height 2 in 0..20, breather pressure 0.5 in 0.01..5 and vacuum -0.5
    // in -5..-0.01. FIXED_ROOF = -1 is the fixed-roof setting; choosing "No" on the screen stores
    // 0, as the save test shows.
    inv.setDescs("PROD_TYP = 'CR', IS_EQUIPPED_WITH_FLASH_TANK = 'No', TANK_SHAPE = 'C', TANK_ORIENTATION = 'V', "
                 "TANK_SHELL_DIAM = 10, TANK_SHELL_HGT = 30, FIXED_ROOF = -1, TANK_ROOF_TYP = 'C', TANK_ROOF_HGT = 2, "
                 "TANK_PAINT_COLOR = 'WN', TANK_PAINT_CND = 'G', BREATH_VEN_PRES = 0.5, BREATH_VEN_VAC = -0.5");
    // The shared local-vent assignments, which the screen shows as "Vented Locally"; the routing
    // rows change only EMIS_DEST on top of them.
    inv.setDescs(test::kValidLocalVent);
    // 500 is below the structure's 1000 set further down, so the crude oil comparison passes, and
    // it lies inside the 0..5000000 range.
    inv.setMonthly("THRUPUT", 500);
    // 20 stays under the shell height of 30 and inside 1..50, so neither the range check nor the
    // shell comparison fires.
    inv.setMonthly("TANK_AVG_LIQ_HGT", 20);
    // Each monthly value lies inside its range in the month table: 80 in 50..150, then 30 in
    // 1..75, 5 in 0.5..20, 50 in 0..98 and 50 in 0..200.
    inv.setMonthly("TANK_BULK_LIQ_TEMP", 80);
    inv.setMonthly("API_GRAV", 30);
    inv.setMonthly("REID_VP", 5);
    inv.setMonthly("TANK_VAPWGT_PVOC", 50);
    inv.setMonthly("TANK_VOC_MOLEWGT", 50);
    // The structure month's crude oil throughput, the total THRUPUT is compared with; a typed 1000
    // passes and 1200 is filed as kExceeds.
    inv.setStructureMonth("THRU_OIL", 1000);
}

// One fixture for both tables below; each row is a CheckCase run against a freshly seeded valid
// tank.
class TankCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(TankCheck, FilesTheFieldsFindingAndColoursIt) {
    // The shared runner takes the screen code, the row and the seeding function, so every row
    // starts from the tank that passes everything and differs only by its own edits and
    // assignments.
    test::RunCheckCase(QStringLiteral("STO"), GetParam(), storeValidTank);
}

// Horizontal orientation opens the length box in place of the height, so the lying-cylinder rows
// supply a length of 20 with it.
const char* const kCylinderLying = "TANK_ORIENTATION = 'H', TANK_SHELL_LENGTH = 20";
// Rectangular and standing opens the height and both widths; widths of 10 keep them inside 2..50.
const char* const kBoxStanding = "TANK_SHAPE = 'R', TANK_SHELL_WIDTH1 = 10, TANK_SHELL_WIDTH2 = 10";
// Rectangular and lying opens height, length and the first width only, so the second width is left
// unset.
const char* const kBoxLying = "TANK_SHAPE = 'R', TANK_ORIENTATION = 'H', TANK_SHELL_LENGTH = 20, TANK_SHELL_WIDTH1 = 10";
// Switches the destination to a local flare, which opens the flare boxes and closes the exit
// temperature.
const char* const kFlaredLocally = "EMIS_DEST = 'FL'";

// Description rows. Read from the rows, each gives its name, whether it runs on a month, texts
// typed into controls, the control judged and its expected finding, then optionally description
// assignments, a finding filed beforehand and texts typed afterwards. Bounds are probed on both
// sides, e.g. diameter 50 passes and 50.1 fails "0 to 50". A closed shell box gets no finding even
// at 99, a floating roof drops the roof height's finding, and a remote destination is judged on
// its receiver alone, so EXH_OUT_HGT = 999 there files nothing.
INSTANTIATE_TEST_SUITE_P(
    Description, TankCheck,
    ::testing::Values(
        CheckCase{"ShapeUnchosen", false, {}, "cmbSTO_TankShape", kBlankFinding, "TANK_SHAPE = 'X'"},
        CheckCase{"OrientationUnchosen", false, {}, "cmbSTO_TankOrientation", kBlankFinding, "TANK_ORIENTATION = NULL"},
        // A standing cylinder: diameter 0..50 and height 2..50.
        CheckCase{"Diameter0", false, {{"txtSTO_TankShellDiam", "0"}}, "txtSTO_TankShellDiam", {}},
        CheckCase{"Diameter50", false, {{"txtSTO_TankShellDiam", "50"}}, "txtSTO_TankShellDiam", {}},
        CheckCase{"Diameter50_1", false, {{"txtSTO_TankShellDiam", "50.1"}}, "txtSTO_TankShellDiam",
                  rangeFinding("0 to 50")},
        CheckCase{"DiameterBlank", false, {{"txtSTO_TankShellDiam", ""}}, "txtSTO_TankShellDiam", kBlankFinding},
        CheckCase{"Height0", false, {{"txtSTO_TankShellHgt", "0"}}, "txtSTO_TankShellHgt", rangeFinding("2 to 50")},
        CheckCase{"Height2", false, {{"txtSTO_TankShellHgt", "2"}}, "txtSTO_TankShellHgt", {}},
        CheckCase{"StandingCylinderHasNoLength", false, {}, "txtSTO_TankShellLength", {}, "TANK_SHELL_LENGTH = 0"},
        CheckCase{"CylinderHasNoWidths", false, {}, "txtSTO_TankShellWidth1", {},
                  "TANK_SHELL_WIDTH1 = 0, TANK_SHELL_WIDTH2 = 0"},
        // A lying cylinder: diameter and length.
        CheckCase{"LyingCylinderLength1_9", false, {{"txtSTO_TankShellLength", "1.9"}}, "txtSTO_TankShellLength",
                  rangeFinding("2 to 50"), kCylinderLying},
        CheckCase{"LyingCylinderLengthBlank", false, {{"txtSTO_TankShellLength", ""}}, "txtSTO_TankShellLength",
                  kBlankFinding, kCylinderLying},
        CheckCase{"LyingCylinderHasNoHeight", false, {{"txtSTO_TankShellHgt", "99"}}, "txtSTO_TankShellHgt", {},
                  kCylinderLying},
        // A standing box: height, width and 2nd width.
        CheckCase{"StandingBoxWidth2Blank", false, {{"txtSTO_TankShellWidth2", ""}}, "txtSTO_TankShellWidth2",
                  kBlankFinding, kBoxStanding},
        CheckCase{"StandingBoxWidth50_5", false, {{"txtSTO_TankShellWidth1", "50.5"}}, "txtSTO_TankShellWidth1",
                  rangeFinding("2 to 50"), kBoxStanding},
        CheckCase{"StandingBoxHasNoDiameter", false, {{"txtSTO_TankShellDiam", "99"}}, "txtSTO_TankShellDiam", {},
                  kBoxStanding},
        // A lying box: height, length and width.
        CheckCase{"LyingBoxWidth1Blank", false, {{"txtSTO_TankShellWidth1", ""}}, "txtSTO_TankShellWidth1",
                  kBlankFinding, kBoxLying},
        CheckCase{"LyingBoxHasNoWidth2", false, {{"txtSTO_TankShellWidth2", "99"}}, "txtSTO_TankShellWidth2", {},
                  kBoxLying},
        CheckCase{"LyingBoxHeight51", false, {{"txtSTO_TankShellHgt", "51"}}, "txtSTO_TankShellHgt",
                  rangeFinding("2 to 50"), kBoxLying},
        CheckCase{"FixedRoofUnchosen", false, {}, "cmbSTO_FixedRoof", kBlankFinding, "FIXED_ROOF = NULL"},
        CheckCase{"RoofShapeUnchosen", false, {}, "cmbSTO_TankRoofType", kBlankFinding, "TANK_ROOF_TYP = 'Z'"},
        CheckCase{"RoofHeight25", false, {{"txtSTO_TankRoofHgt", "25"}}, "txtSTO_TankRoofHgt", rangeFinding("0 to 20")},
        CheckCase{"FloatingRoofHeight25", false, {{"cmbSTO_FixedRoof", "No"}, {"txtSTO_TankRoofHgt", "25"}},
                  "txtSTO_TankRoofHgt", {}},
        // The roof height's finding goes once the roof floats; the height stays.
        CheckCase{"RoofHeight25ThenFloating", false, {{"txtSTO_TankRoofHgt", "25"}}, "txtSTO_TankRoofHgt",
                  rangeFinding("0 to 20"), nullptr, {}, {{"cmbSTO_FixedRoof", "No"}}},
        CheckCase{"RoofHeightBlankThenFloating", false, {{"txtSTO_TankRoofHgt", ""}}, "txtSTO_TankRoofHgt",
                  kBlankFinding, nullptr, {}, {{"cmbSTO_FixedRoof", "No"}}},
        CheckCase{"FloatingRoofRemovesAnEarlierFinding", false, {{"cmbSTO_FixedRoof", "No"}}, "txtSTO_TankRoofHgt", {},
                  nullptr, rangeFinding("0 to 20")},
        CheckCase{"PaintColorUnchosen", false, {}, "cmbSTO_TankPaintColor", kBlankFinding, "TANK_PAINT_COLOR = NULL"},
        CheckCase{"PaintConditionUnchosen", false, {}, "cmbSTO_TankPaintCondition", kBlankFinding,
                  "TANK_PAINT_CND = 'X'"},
        CheckCase{"BreatherPressure0", false, {{"txtSTO_BreatherVentPressure", "0"}}, "txtSTO_BreatherVentPressure",
                  rangeFinding("0.01 to 5")},
        CheckCase{"BreatherPressure5", false, {{"txtSTO_BreatherVentPressure", "5"}}, "txtSTO_BreatherVentPressure",
                  {}},
        CheckCase{"BreatherVacuumMinus5", false, {{"txtSTO_BreatherVentVacuum", "-5"}}, "txtSTO_BreatherVentVacuum", {}},
        CheckCase{"BreatherVacuumMinus0_01", false, {{"txtSTO_BreatherVentVacuum", "-0.01"}},
                  "txtSTO_BreatherVentVacuum", {}},
        CheckCase{"BreatherVacuum0", false, {{"txtSTO_BreatherVentVacuum", "0"}}, "txtSTO_BreatherVentVacuum",
                  rangeFinding("-5 to -0.01")},
        CheckCase{"ProductUnchosen", false, {}, "cmbSTO_ProductType", kBlankFinding, "PROD_TYP = 'XX'"},
        // The routing and the control equipment.
        CheckCase{"DestinationRoutedToSystem", false, {}, "cmbSTO_GasesVentOrFlare", kBlankFinding, "EMIS_DEST = 'RS'"},
        CheckCase{"OutletHeightLowest", false, {{"txtSTO_ExhaustOutletHgt", "-30"}}, "txtSTO_ExhaustOutletHgt", {}},
        CheckCase{"OutletHeight100", false, {{"txtSTO_ExhaustOutletHgt", "100"}}, "txtSTO_ExhaustOutletHgt", {}},
        CheckCase{"OutletHeight100_5", false, {{"txtSTO_ExhaustOutletHgt", "100.5"}}, "txtSTO_ExhaustOutletHgt",
                  rangeFinding("-30 to 100")},
        CheckCase{"OutletDiameter37", false, {{"txtSTO_ExhaustOutletInnerDiam", "37"}}, "txtSTO_ExhaustOutletInnerDiam",
                  rangeFinding("2 to 36")},
        CheckCase{"ExitVelocityBlank", false, {{"txtSTO_ExhaustOutletExitVel", ""}}, "txtSTO_ExhaustOutletExitVel",
                  kBlankFinding},
        CheckCase{"OrientationAngle181", false, {{"txtSTO_ExhaustOutletAngle", "181"}}, "txtSTO_ExhaustOutletAngle",
                  rangeFinding("0 to 180")},
        CheckCase{"ExitTemperature49", false, {{"txtSTO_ExhaustOutletExitT", "49"}}, "txtSTO_ExhaustOutletExitT",
                  rangeFinding("50 to 1100")},
        CheckCase{"FlaredLocallySkipsExitTemperature", false, {{"txtSTO_ExhaustOutletExitT", "5000"}},
                  "txtSTO_ExhaustOutletExitT", {}, kFlaredLocally},
        CheckCase{"FeedRate10000", false, {{"txtSTO_FlareFeedRate", "10000"}}, "txtSTO_FlareFeedRate", {},
                  kFlaredLocally},
        CheckCase{"FeedRate20000", false, {{"txtSTO_FlareFeedRate", "20000"}}, "txtSTO_FlareFeedRate",
                  rangeFinding("0 to 10000"), kFlaredLocally},
        CheckCase{"CombustionTemperature1399", false, {{"txtSTO_FlareCombustionT", "1399"}}, "txtSTO_FlareCombustionT",
                  rangeFinding("1400 to 2000"), kFlaredLocally},
        CheckCase{"CombustionEfficiency100", false, {{"txtSTO_FlareEfficiency", "100"}}, "txtSTO_FlareEfficiency",
                  rangeFinding("50 to 99.9"), kFlaredLocally},
        CheckCase{"VentedLocallySkipsFlare", false, {{"txtSTO_FlareFeedRate", "99999"}}, "txtSTO_FlareFeedRate", {}},
        CheckCase{"RemoteWithoutReceiver", false, {{"cmbSTO_GasesVentOrFlare", "Flared Remotely"}}, "cmbSTO_VentedToID",
                  kBlankFinding},
        // The outlet out of range is not tested: the receiver's is the only finding.
        CheckCase{"RemoteSkipsOutlet", false, {{"cmbSTO_GasesVentOrFlare", "Vented Remotely"}}, "cmbSTO_VentedToID",
                  kBlankFinding, "EXH_OUT_HGT = 999", {},
                  {{"cmbSTO_GasesVentOrFlare", "Vented Locally"}, {"txtSTO_ExhaustOutletHgt", "40"}}},
        CheckCase{"ControlUnchosen", false, {}, "cmbSTO_ControlTechnology", kBlankFinding, "CTRL_TECH = NULL"},
        CheckCase{"NoVaporRecoveryRemovesACondenserFinding", false, {}, "txtSTO_CondenserT", {}, nullptr,
                  rangeFinding("32 to 212")},
        CheckCase{"ExitTemperature49ThenFlared", false, {{"txtSTO_ExhaustOutletExitT", "49"}}, "txtSTO_ExhaustOutletExitT",
                  rangeFinding("50 to 1100"), nullptr, {}, {{"cmbSTO_GasesVentOrFlare", "Flared Locally"}}},
        CheckCase{"VaporRecoveryLeavesCondenserUntested", false,
                  {{"cmbSTO_ControlTechnology", "Vapor Recovery and/or Condenser (VR/C)"}, {"txtSTO_CondenserT", "9999"}},
                  "txtSTO_CondenserT", {}},
        CheckCase{"DeviceWithoutDescription", false, {{"cmbSTO_OtherControlDevice", "Yes"}}, "txtSTO_OtherControlDesc",
                  kBlankFinding},
        CheckCase{"DeviceEfficiency100", false,
                  {{"cmbSTO_OtherControlDevice", "Yes"}, {"txtSTO_OtherControlDesc", "Vapour combustor"},
                   {"txtSTO_OtherControlEffVOC", "100"}},
                  "txtSTO_OtherControlEffVOC", rangeFinding("0 to 99.9")}));

// Month rows. The average liquid height is compared with the shell height for a standing tank (31
// above 30 files, 30 passes) and with the diameter for a lying cylinder (12 above 10). A Null
// shell height still yields the shell finding for 5. A range failure such as 60 replaces the shell
// finding; "12abc" counts as blank; 1E+39, beyond single precision, is still filed as above the
// total of 1000. Description values such as a vacuum of 0 are not checked on a month.
INSTANTIATE_TEST_SUITE_P(
    Month, TankCheck,
    ::testing::Values(
        // The liquid against the shell: height for a standing tank, diameter for a lying cylinder.
        CheckCase{"LiquidAboveShellHeight", true, {{"txtSTO_TankAvgLiquidHgt", "31"}}, "txtSTO_TankAvgLiquidHgt",
                  QStringLiteral("Avg. Liquid Height > Shell Height")},
        CheckCase{"LiquidAtShellHeight", true, {{"txtSTO_TankAvgLiquidHgt", "30"}}, "txtSTO_TankAvgLiquidHgt", {}},
        CheckCase{"LiquidAboveShellDiameter", true, {{"txtSTO_TankAvgLiquidHgt", "12"}}, "txtSTO_TankAvgLiquidHgt",
                  QStringLiteral("Avg. Liquid Height > Shell Diameter"), kCylinderLying, {}, {{"txtSTO_TankAvgLiquidHgt", "5"}}},
        CheckCase{"LiquidAgainstBlankShell", true, {{"txtSTO_TankAvgLiquidHgt", "5"}}, "txtSTO_TankAvgLiquidHgt",
                  QStringLiteral("Avg. Liquid Height > Shell Height"), "TANK_SHELL_HGT = NULL", {},
                  {{"txtSTO_TankShellHgt", "30"}}},
        CheckCase{"LiquidOutOfRangeReplacesShell", true, {{"txtSTO_TankAvgLiquidHgt", "60"}}, "txtSTO_TankAvgLiquidHgt",
                  rangeFinding("1 to 50")},
        CheckCase{"LiquidBlank", true, {{"txtSTO_TankAvgLiquidHgt", ""}}, "txtSTO_TankAvgLiquidHgt", kBlankFinding},
        CheckCase{"LiquidBelowOne", true, {{"txtSTO_TankAvgLiquidHgt", "0.9"}}, "txtSTO_TankAvgLiquidHgt",
                  rangeFinding("1 to 50")},
        CheckCase{"BulkTemperature49", true, {{"txtSTO_TankBulkLiqT", "49"}}, "txtSTO_TankBulkLiqT",
                  rangeFinding("50 to 150")},
        CheckCase{"BulkTemperature150", true, {{"txtSTO_TankBulkLiqT", "150"}}, "txtSTO_TankBulkLiqT", {}},
        CheckCase{"APIGravity76", true, {{"txtSTO_APIGravity", "76"}}, "txtSTO_APIGravity", rangeFinding("1 to 75")},
        CheckCase{"ReidVP0_4", true, {{"txtSTO_ReidVP", "0.4"}}, "txtSTO_ReidVP", rangeFinding("0.5 to 20")},
        CheckCase{"MolWeight200_5", true, {{"txtSTO_TankVOCMolWeight", "200.5"}}, "txtSTO_TankVOCMolWeight",
                  rangeFinding("0 to 200")},
        CheckCase{"VapourWeight98_1", true, {{"txtSTO_TankVaporWeightPercentVOC", "98.1"}},
                  "txtSTO_TankVaporWeightPercentVOC", rangeFinding("0 to 98")},
        CheckCase{"ThroughputBlank", true, {{"txtSTO_Throughput", ""}}, "txtSTO_Throughput", kBlankFinding},
        CheckCase{"ThroughputNoNumber", true, {{"txtSTO_Throughput", "12abc"}}, "txtSTO_Throughput", kBlankFinding},
        CheckCase{"ThroughputAtTotal", true, {{"txtSTO_Throughput", "1000"}}, "txtSTO_Throughput", {}},
        CheckCase{"ThroughputAboveTotal", true, {{"txtSTO_Throughput", "1200"}}, "txtSTO_Throughput", kExceeds},
        CheckCase{"ThroughputNegative", true, {{"txtSTO_Throughput", "-1"}}, "txtSTO_Throughput",
                  rangeFinding("0 to 5000000")},
        // Too large for single precision: above the total, and the later checks still run.
        CheckCase{"ThroughputOverflowsSinglePrecision", true, {{"txtSTO_Throughput", "1E+39"}}, "txtSTO_Throughput",
                  kExceeds},
        CheckCase{"MonthIgnoresDescription", true, {}, "txtSTO_BreatherVentVacuum", {}, "BREATH_VEN_VAC = 0"}));

// The throughput against the structure month's total, whatever else the run finds.
class TankThroughput : public ::testing::TestWithParam<TotalCase> {};

// Every TotalCase runs with this fixed setup: screen "STO", structure column THRU_OIL, control
// txtSTO_Throughput, field tag "Product Throughput" and the excess text.
TEST_P(TankThroughput, AgainstTheStructuresCrudeOilThroughput) {
    test::RunTotalCase({QStringLiteral("STO"), "THRU_OIL", "txtSTO_Throughput", QStringLiteral("Product Throughput"),
                        kExceeds},
                       GetParam(), storeValidTank);
}

// Rows give the structure total, the typed throughput and the expected finding. A Null total or
// one rounding to 0 (0.4) skips the comparison, yet a total rounding to 1 is compared unrounded:
// 0.7 is above 0.6 and files kExceeds. 4000000.1 equals 4000000 in single precision and passes.
// 6000000 fails only the range against a 9000000 total but gets only kExceeds against 1000. A
// blank box gets the blank finding and is never compared.
INSTANTIATE_TEST_SUITE_P(
    Cases, TankThroughput,
    ::testing::Values(TotalCase{"JustBelow", 1000.0, "999.9", {}}, TotalCase{"At", 1000.0, "1000", {}},
                      TotalCase{"JustAbove", 1000.0, "1000.5", kExceeds},
                      TotalCase{"NullTotal", QVariant(), "1200", {}},
                      TotalCase{"TotalRoundsToZero", 0.4, "1200", {}},
                      TotalCase{"TotalRoundsToOne", 0.6, "0.7", kExceeds},
                      TotalCase{"EqualInSinglePrecision", 4000000.0, "4000000.1", {}},
                      TotalCase{"AboveRangeWithinTotal", 9000000.0, "6000000", rangeFinding("0 to 5000000")},
                      TotalCase{"AboveRangeAndTotal", 1000.0, "6000000", kExceeds},
                      TotalCase{"BlankIsNeverCompared", 1000.0, "", kBlankFinding}));

// A kExceeds finding filed before the run must survive a QC that finds no structure month to
// compare against.
TEST(TankThroughput, AMissingStructureMonthKeepsTheOldFinding) {
    EquipmentInventory inv(QStringLiteral("STO"));
    storeValidTank(inv);
    // Seeds the stale finding on the monthly ACTV record under the throughput's field tag.
    inv.fileFinding(QStringLiteral("ACTV"), QStringLiteral("Product Throughput"), kExceeds);
    inv.start();
    // Month 1 is shown first, so the screen is on the month whose structure row is then deleted.
    inv.showMonth(1);
    // Removes month 1 of this structure's activity rows, picked by inv.pd, straight through the
    // database.
    inv.app.openDirect()->execute(QStringLiteral("DELETE FROM PA_PLATFORM_ACTV WHERE PD_ID_AK = ? AND PA_MO = 1"),
                                  {inv.pd});
    // The open recordset still holds the deleted row until requeried; without this the QC would
    // compare against 1000 and the test would prove nothing.
    inv.s.inv().rs.rsPA->requery();
    inv.press("cmdQC");
    // No comparison ran, so the earlier finding is neither cleared nor replaced.
    EXPECT_EQ(inv.finding(QStringLiteral("Product Throughput")), kExceeds);
}

// With nothing seeded every required field is blank, so the QC rows list each check once, in the
// order the checks run.
TEST(TankChecks, TheCheckTableInItsOrder) {
    EquipmentInventory inv(QStringLiteral("STO"));
    // No storeValidTank here: the default row leaves every required field empty.
    inv.start();
    inv.showDescription();
    inv.press("cmdQC");
    // The description checks in run order; no shell size is listed while shape and orientation are
    // unchosen.
    EXPECT_EQ(inv.rows(), (QStringList{"Tank Shape | Required field left blank | ",
                                       "Tank Orientation | Required field left blank | ",
                                       "Fixed (not floating)? | Required field left blank | ",
                                       "Roof Shape | Required field left blank | ",
                                       "Paint Color | Required field left blank | ",
                                       "Paint Condition | Required field left blank | ",
                                       "Breather Vent Pressure | Required field left blank | ",
                                       "Breather Vent Vacuum | Required field left blank | ",
                                       "Product Type | Required field left blank | ",
                                       "Emissions Destination | Required field left blank | ",
                                       "Installed Control Equipment | Required field left blank | "}));
    // Clears the first run's completion dialog so the month run starts with an empty dialog list.
    inv.app.dialogs.clear();
    // Switches the screen from description to month mode before month 1 is shown.
    inv.switchMode();
    inv.showMonth(1);
    inv.press("cmdQC");
    // The month checks in run order; the blank throughput gets only the blank finding and is not
    // compared with the structure total.
    EXPECT_EQ(inv.rows(), (QStringList{"Avg Liquid Height | Required field left blank | ",
                                       "Bulk Liquid Temp | Required field left blank | ",
                                       "API Gravity | Required field left blank | ",
                                       "Reid Vapor Pressure | Required field left blank | ",
                                       "Product Throughput | Required field left blank | ",
                                       "Avg Molecular Wt VOCs | Required field left blank | ",
                                       "Avg Percent by Wt VOCs | Required field left blank | "}));
}

// Condenser findings filed earlier are removed by a QC of a tank whose control equipment is not
// vapor recovery, leaving no finding at all.
TEST(TankChecks, WithoutVaporRecoveryTheCondenserFindingsGo) {
    EquipmentInventory inv(QStringLiteral("STO"));
    storeValidTank(inv);
    // Two kinds of finding, a range and a blank, so both are shown to go.
    inv.fileFinding(QStringLiteral("DESC"), QStringLiteral("Condenser Pressure"), rangeFinding("0.5 to 1000"));
    inv.fileFinding(QStringLiteral("DESC"), QStringLiteral("Condenser Temperature"), kBlankFinding);
    inv.start();
    // The QC runs on the description page, where the condenser findings were filed.
    inv.showDescription();
    inv.press("cmdQC");
    // The streamed join lists any leftover finding if the expectation fails.
    EXPECT_TRUE(inv.findings().isEmpty()) << inv.findings().join(QStringLiteral("\n")).toStdString();
}

// ---- the screen and what it stores ----

TEST(TankScreen, PagesCaptionsAndTheActivityLook) {
    // Checks the description page's captions, tabs and edit-mode look, then the month page's
    // disabled tabs and focus.
    EquipmentInventory inv(QStringLiteral("STO"));
    storeValidTank(inv);
    inv.start();
    inv.showDescription();
    // Kept as a reference: the same form is asked again after Edit for its active control.
    forms::Form& f = inv.screen();
    EXPECT_EQ(f.caption(), QStringLiteral("Storage Tank"));
    EXPECT_EQ(inv.c("fraSTO").caption(), QStringLiteral("Storage Tank"));
    forms::Control& tabs = inv.c("tabSTO");
    // ASSERT rather than EXPECT so the four caption lookups below never ask past the tab count.
    ASSERT_EQ(tabs.tabCount(), 4);
    EXPECT_EQ(tabs.tabCaption(0), QStringLiteral("General Info."));
    EXPECT_EQ(tabs.tabCaption(1), QStringLiteral("Ventilation System"));
    EXPECT_EQ(tabs.tabCaption(2), QStringLiteral("Control Equipment"));
    EXPECT_EQ(tabs.tabCaption(3), QStringLiteral("QC Results"));
    EXPECT_EQ(inv.c("lblSTO_TankVOCMolWeight").caption(),
              QStringLiteral("Average Molecular Weight of VOCs in Tank Vapor (lb/lb-mol):"));
    EXPECT_EQ(inv.c("lblSTO_GasesVentOrFlare").caption(), QStringLiteral("Emissions Destination"));
    EXPECT_EQ(inv.c("lblSTO_VentedToID").caption(), QStringLiteral("Remote Vent/Flare ID:"));
    EXPECT_EQ(inv.c("lblSTO_VentedToIDNote").caption(), QStringLiteral("(selected from current structure)"));
    EXPECT_EQ(inv.c("lblSTO_ExhaustOutletExitT").caption(), QStringLiteral("Exit Temperature (\u00B0F):"));
    EXPECT_EQ(inv.c("cmbSTO_OtherControlDevice").tag(), QStringLiteral("Other Control Device"));
    EXPECT_EQ(inv.c("txtSTO_OtherControlEffVOC").tag(), QStringLiteral("VOC Efficiency"));
    // Exactly two items in this order; the flash tank choice is stored as this text, not as a
    // code.
    EXPECT_EQ(inv.c("cboEquippedWithFlashTank").listItems(), (QStringList{"No", "Yes"}));
    // The valid tank's routing is shown as the local vent.
    EXPECT_EQ(inv.c("cmbSTO_GasesVentOrFlare").text(), QStringLiteral("Vented Locally"));
    // The QC result list is locked while viewing and unlocked in edit mode.
    EXPECT_TRUE(inv.c("lvwSTO_QCResults").locked());
    inv.press("cmdEdit");
    // Edit mode appends " - EDIT DATA" to the frame caption and puts focus on the orientation
    // list.
    EXPECT_EQ(inv.c("fraSTO").caption(), QStringLiteral("Storage Tank - EDIT DATA"));
    EXPECT_EQ(f.activeName(), QStringLiteral("cmbSTO_TankOrientation"));
    EXPECT_FALSE(inv.c("lvwSTO_QCResults").locked());
    // Cancel leaves edit mode without saving before the switch to months.
    inv.press("cmdCancel");

    inv.switchMode();
    inv.showMonth(1);
    // On a month page the Ventilation System and Control Equipment tabs are disabled, while the
    // throughput box stays visible.
    EXPECT_FALSE(inv.c("tabSTO").tabEnabled(1));
    EXPECT_FALSE(inv.c("tabSTO").tabEnabled(2));
    EXPECT_TRUE(inv.c("txtSTO_Throughput").visible());
    inv.press("cmdEdit");
    // Month edit mode focuses the throughput box first.
    EXPECT_EQ(inv.screen().activeName(), QStringLiteral("txtSTO_Throughput"));
    EXPECT_TRUE(inv.c("Frame1").visible());
    // The whole sequence must raise no dialog; the streamed messages show any that appeared.
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
}

// Which shell sizes a shape and orientation open, and which the save keeps (the others Null).
struct ShellCase {
    // The shape item chosen, or "" to choose none.
    const char* shape;        // item, or "" for none
    // The orientation item, "" for none.
    const char* orientation;
    // Letters of the boxes that must be enabled once shape and orientation are chosen.
    const char* open;         // D H L W 2: diameter, height, length, width, 2nd width
    // Letters of the columns that keep the typed 12 after the save; every other shell column must
    // read Null. With an unchosen shape this differs from the open set: with only "Vertical" both
    // widths are kept although no box is open.
    const char* stored;
};

// Every case starts from Null shape and orientation, types 12 into all five boxes, open or closed,
// saves, and reads back the five columns.
TEST(TankShell, ShapeAndOrientationOpenAndKeepTheirSizes) {
    const ShellCase cases[] = {
        {"Cylindrical", "Vertical", "DH", "DH"},    {"Rectangular", "Vertical", "HW2", "HW2"},
        {"Cylindrical", "Horizontal", "DL", "DL"},  {"Rectangular", "Horizontal", "HLW", "HLW"},
        {"", "Vertical", "", "W2"},                 {"", "", "", "W"},
    };
    // Ordered letter-to-control pairs; the suffix is appended to "txtSTO_".
    const std::pair<char, const char*> boxes[] = {{'D', "TankShellDiam"},   {'H', "TankShellHgt"},
                                                  {'L', "TankShellLength"}, {'W', "TankShellWidth1"},
                                                  {'2', "TankShellWidth2"}};
    // Letter-to-column map used to read back the saved row.
    const std::map<char, const char*> columns{{'D', "TANK_SHELL_DIAM"},   {'H', "TANK_SHELL_HGT"},
                                              {'L', "TANK_SHELL_LENGTH"}, {'W', "TANK_SHELL_WIDTH1"},
                                              {'2', "TANK_SHELL_WIDTH2"}};
    // A new inventory per case, so no saved size carries over into the next case.
    for (const ShellCase& k : cases) {
        // Names the failing case by its shape and orientation.
        SCOPED_TRACE(std::string(k.shape) + " " + k.orientation);
        EquipmentInventory inv(QStringLiteral("STO"));
        // Null starting values so each choice below is a change from nothing.
        inv.setDescs("TANK_SHAPE = NULL, TANK_ORIENTATION = NULL");
        inv.start();
        inv.showDescription();
        inv.press("cmdEdit");
        inv.choose("cmbSTO_TankShape", QString::fromLatin1(k.shape));
        inv.choose("cmbSTO_TankOrientation", QString::fromLatin1(k.orientation));
        // Visits the boxes in the fixed order D, H, L, W, 2.
        for (const auto& [letter, name] : boxes) {
            const QString control = QStringLiteral("txtSTO_") + QString::fromLatin1(name);
            forms::Control& box = inv.screen()[control];
            // A box is enabled exactly when its letter is in the case's open set.
            EXPECT_EQ(box.enabled(), std::strchr(k.open, letter) != nullptr) << name;
            // Enabled boxes show the editable colour, closed ones the locked colour.
            EXPECT_EQ(box.backColor(), box.enabled() ? EditableColor : LockedColor) << name;
            // Typing into closed boxes too shows that the save, not the enabling, decides which
            // sizes are kept.
            inv.screen()[control].setText(QStringLiteral("12"));   // a closed box still shows its value
        }
        // Save and Exit writes the description row the loop below reads.
        inv.press("cmdSaveExit");
        for (const auto& [letter, column] : columns) {
            const QVariant v = inv.desc(column);
            // A kept size reads back as 12.0; a dropped one as Null.
            if (std::strchr(k.stored, letter))
                EXPECT_EQ(v.toDouble(), 12.0) << column;
            else
                EXPECT_TRUE(v.isNull()) << column;
        }
    }
}

// Codes that match no list item, the roof height under a floating roof, and the flash tank text
// through two saves.
TEST(TankSave, RoofFlashTankAndCodes) {
    EquipmentInventory inv(QStringLiteral("STO"));
    // 'ZZ' matches no product item, so nothing is chosen; the fixed roof with height 3 opens the
    // roof height box.
    inv.setDescs("PROD_TYP = 'ZZ', FIXED_ROOF = -1, TANK_ROOF_HGT = 3");
    inv.start();
    inv.showDescription();
    EXPECT_EQ(inv.c("cmbSTO_ProductType").listIndex(), -1);
    inv.press("cmdEdit");
    EXPECT_TRUE(inv.c("txtSTO_TankRoofHgt").enabled());
    // "No" means a floating roof: the box closes but keeps its text.
    inv.choose("cmbSTO_FixedRoof", QStringLiteral("No"));
    EXPECT_FALSE(inv.c("txtSTO_TankRoofHgt").enabled());
    EXPECT_EQ(inv.c("txtSTO_TankRoofHgt").text(), QStringLiteral("3"));
    // Save Edits stores the row and stays in edit mode, so the choices below need no second Edit.
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.desc("PROD_TYP").toString(), QStringLiteral("ZZ"));   // nothing chosen keeps the code
    // The floating choice stores 0, against the -1 seeded for a fixed roof.
    EXPECT_EQ(inv.desc("FIXED_ROOF").toInt(), 0);
    EXPECT_EQ(inv.desc("TANK_ROOF_HGT").toDouble(), 3.0);   // a closed box is still stored
    // The static text helper reads Null and an empty string alike as empty, so either passes here.
    EXPECT_EQ(test::EquipmentInventory::text(inv.desc("IS_EQUIPPED_WITH_FLASH_TANK")), QString());
    inv.choose("cboEquippedWithFlashTank", QStringLiteral("Yes"));
    inv.choose("cmbSTO_TankPaintColor", QStringLiteral("Grey/Med"));
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("IS_EQUIPPED_WITH_FLASH_TANK").toString(), QStringLiteral("Yes"));
    // The paint colour list stores a code, "GM" for "Grey/Med", unlike the flash tank which stores
    // its text.
    EXPECT_EQ(inv.desc("TANK_PAINT_COLOR").toString(), QStringLiteral("GM"));
    // After Save and Exit the list shows the stored text again.
    EXPECT_EQ(inv.c("cboEquippedWithFlashTank").text(), QStringLiteral("Yes"));
}

// The flash-tank list, saved with nothing chosen: Null and an empty text store an empty text; a
// stored text that is none of its items is kept.
TEST(TankSave, FlashTankWithNothingChosen) {
    // stored is the SQL literal seeded, saved the text expected after a save with nothing chosen.
    const struct {
        const char* stored;   // SQL literal
        const char* saved;
    } cases[] = {{"NULL", ""}, {"''", ""}, {"'Maybe'", "Maybe"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored);
        EquipmentInventory inv(QStringLiteral("STO"));
        // Builds the assignment from the literal, e.g. IS_EQUIPPED_WITH_FLASH_TANK = 'Maybe'.
        inv.setDescs((std::string("IS_EQUIPPED_WITH_FLASH_TANK = ") + k.stored).c_str());
        inv.start();
        inv.showDescription();
        // None of the three values is a list item, so nothing is selected.
        EXPECT_EQ(inv.c("cboEquippedWithFlashTank").listIndex(), -1);
        inv.press("cmdEdit");
        // Edit then Save and Exit without touching the list.
        inv.press("cmdSaveExit");
        // Null and '' both read back empty through the text helper; 'Maybe' survives the save
        // unchanged.
        EXPECT_EQ(test::EquipmentInventory::text(inv.desc("IS_EQUIPPED_WITH_FLASH_TANK")), QString::fromLatin1(k.saved));
    }
}

// ---- routing ----

// A tank on structure A with two flares (one ID holding a quote) and a vent; structure B has a
// flare of its own.
struct RoutedTank : EquipmentInventory {
    // Seeds the valid tank, then structure A's receivers in this order: flare F1, vent V1 and
    // flare F'Q, and a second structure B whose only receiver is flare F9.
    RoutedTank() : EquipmentInventory(QStringLiteral("STO")) {
        storeValidTank(*this);
        app.seedEquipment(pd, QStringLiteral("FLA"), QStringLiteral("F1"), 2);
        app.seedEquipment(pd, QStringLiteral("VEN"), QStringLiteral("V1"), 2);
        // The apostrophe checks that an ID with a quote survives listing, selection and storage.
        app.seedEquipment(pd, QStringLiteral("FLA"), QStringLiteral("F'Q"), 2);
        const int other = app.seedStructure(QStringLiteral("10001"), QStringLiteral("B"), 2);
        // F9 belongs to B, so no list for the tank on A may show it.
        app.seedEquipment(other, QStringLiteral("FLA"), QStringLiteral("F9"), 2);
    }
};

TEST(TankRouting, ARemoteDestinationListsTheStructuresReceiversAndStoresTheChoice) {
    // Follows one tank through remote flare, remote vent and local flare, checking the receiver
    // list, the boxes opened and what each save stores.
    RoutedTank inv;
    inv.start();
    inv.showDescription();
    inv.press("cmdEdit");
    forms::Control& receiver = inv.c("cmbSTO_VentedToID");
    // Vented locally the receiver list is closed, the exit temperature open and the flare feed
    // rate closed.
    EXPECT_FALSE(receiver.enabled());
    EXPECT_TRUE(inv.c("txtSTO_ExhaustOutletExitT").enabled());
    EXPECT_FALSE(inv.c("txtSTO_FlareFeedRate").enabled());

    inv.choose("cmbSTO_GasesVentOrFlare", QStringLiteral("Flared Remotely"));
    // Only A's flares, in seeding order, prefixed "Flare: "; V1 and B's F9 are left out.
    EXPECT_EQ(receiver.listItems(), (QStringList{"Flare: F1", "Flare: F'Q"}));
    EXPECT_TRUE(receiver.enabled());
    EXPECT_EQ(receiver.backColor(), EditableColor);
    EXPECT_FALSE(inv.c("txtSTO_ExhaustOutletHgt").enabled());
    // Remote routing closes the outlet boxes, yet the 50 already stored stays shown.
    EXPECT_EQ(inv.c("txtSTO_ExhaustOutletHgt").text(), QStringLiteral("50"));   // closed, kept
    // Choosing by the full item text, quote included.
    inv.choose("cmbSTO_VentedToID", QStringLiteral("Flare: F'Q"));
    inv.press("cmdSaveExit");
    EXPECT_TRUE(inv.app.dialogs.texts().isEmpty()) << inv.messages().toStdString();
    // Flared Remotely stores "FR"; the receiver is stored as its type code followed by its ID,
    // here "FLA" and "F'Q".
    EXPECT_EQ(inv.desc("EMIS_DEST").toString(), QStringLiteral("FR"));
    EXPECT_EQ(inv.desc("SENT_TO_ID").toString(), QStringLiteral("FLAF'Q"));
    // The closed outlet height is still saved.
    EXPECT_EQ(inv.desc("EXH_OUT_HGT").toDouble(), 50.0);
    // A chosen receiver leaves the QC with nothing to file.
    EXPECT_TRUE(inv.findings().isEmpty()) << inv.findings().join(QStringLiteral("\n")).toStdString();
    // Shown again as stored.
    EXPECT_EQ(inv.c("cmbSTO_VentedToID").text(), QStringLiteral("Flare: F'Q"));

    // The vents: choosing a vent keeps it across a refill of the same destination.
    inv.press("cmdEdit");
    // Switching to a remote vent refills the receiver list with A's vents only.
    inv.choose("cmbSTO_GasesVentOrFlare", QStringLiteral("Vented Remotely"));
    forms::Control& vents = inv.c("cmbSTO_VentedToID");   // End Edit & Save showed the screen anew
    EXPECT_EQ(vents.listItems(), QStringList{"Vent: V1"});
    // The stored flare is not in the vent list, so nothing is selected until a vent is chosen.
    EXPECT_EQ(vents.listIndex(), -1);
    inv.choose("cmbSTO_VentedToID", QStringLiteral("Vent: V1"));
    // Save Edits keeps the screen in edit mode for the local switch below.
    inv.press("cmdSaveEdits");
    // "VEN" followed by "V1".
    EXPECT_EQ(inv.desc("SENT_TO_ID").toString(), QStringLiteral("VENV1"));
    EXPECT_EQ(inv.c("cmbSTO_VentedToID").text(), QStringLiteral("Vent: V1"));

    // A local destination stores no receiver.
    inv.choose("cmbSTO_GasesVentOrFlare", QStringLiteral("Flared Locally"));
    // A local destination empties and closes the receiver list, opens the flare feed rate and
    // closes the exit temperature.
    EXPECT_TRUE(vents.listItems().isEmpty());
    EXPECT_FALSE(vents.enabled());
    EXPECT_TRUE(inv.c("txtSTO_FlareFeedRate").enabled());
    EXPECT_FALSE(inv.c("txtSTO_ExhaustOutletExitT").enabled());
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("EMIS_DEST").toString(), QStringLiteral("FL"));
    // A local destination saves the receiver column as Null.
    EXPECT_TRUE(inv.desc("SENT_TO_ID").isNull());
}

// Three stored receivers that match nothing listable: an unknown flare ID, a flare on structure B,
// and F1 under the vent prefix. Each leaves the list unselected and the QC files a blank receiver
// finding.
TEST(TankRouting, ADeletedOrRenamedReceiverIsReportedNotLoaded) {
    for (const char* stored : {"FLAGONE", "FLAF9", "VENF1"}) {
        SCOPED_TRACE(stored);
        RoutedTank inv;
        // 'FR' asks for a remote flare, so the stored SENT_TO_ID is judged against A's flares.
        inv.setDescs("EMIS_DEST = 'FR'");
        inv.setDesc("SENT_TO_ID", QString::fromLatin1(stored));
        inv.start();
        inv.showDescription();
        EXPECT_EQ(inv.c("cmbSTO_VentedToID").listIndex(), -1);
        inv.press("cmdQC");
        EXPECT_EQ(inv.finding(QStringLiteral("Low Pressure Vent/Flare ID")), kBlankFinding);
        // Exactly one error: the unmatched receiver touches no other field.
        EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed with 1 errors found"});
    }
}

TEST(TankRouting, EndEditAndSaveRoutesABlankRemoteDestinationLocally) {
    // The shared helper checks that End Edit & Save turns a remote destination without a receiver
    // into a local one; the seeding adds an outlet height of 500.
    test::ExpectBlankRemoteRoutedLocally(
        QStringLiteral("STO"),
        [](EquipmentInventory& inv) {
            storeValidTank(inv);
            // 500 is outside -30..100; once routed locally the outlet is checked again and files
            // this finding on the description row, month 0.
            inv.setDescs("EXH_OUT_HGT = 500");
        },
        "0 | DESC | Ventilation Outlet Height | " + rangeFinding("-30 to 100") + " | ");
}

// Vented Remotely ('VR') with no receiver: Run QC reports the one error and leaves the destination
// as stored, and the structure's save files the same finding silently.
TEST(TankRouting, TheQCCommandAndAStructuresSaveOnlyReport) {
    EquipmentInventory inv(QStringLiteral("STO"));
    storeValidTank(inv);
    inv.setDescs("EMIS_DEST = 'VR'");
    inv.start();
    inv.showDescription();
    inv.press("cmdQC");
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed with 1 errors found"});
    // Run QC does not repair the routing: the list still shows Vented Remotely.
    EXPECT_EQ(inv.c("cmbSTO_GasesVentOrFlare").text(), QStringLiteral("Vented Remotely"));

    // End Edit & Save of the structure checks the tank out of sight: no repair, no message.
    inv.app.dialogs.clear();
    // Empties the QC table and requeries, so the finding checked at the end can only come from the
    // structure save.
    inv.app.openDirect()->execute(QStringLiteral("DELETE FROM QC"));
    inv.s.inv().rs.rsQC->requery();
    // Selects structure A's description node before editing it.
    inv.click(DescStructureNodeKey(QStringLiteral("12345"), QStringLiteral("10001"), QStringLiteral("A")));
    inv.press("cmdEdit");
    // Saving the structure runs the tank's checks without showing the tank.
    inv.press("cmdSaveExit");
    // No dialog about a missing vent ID appears.
    EXPECT_FALSE(inv.app.dialogs.texts().join(QStringLiteral("|")).contains(QStringLiteral("No Vent ID")))
        << inv.messages().toStdString();
    // The stored destination is left as 'VR', not rerouted.
    EXPECT_EQ(inv.desc("EMIS_DEST").toString(), QStringLiteral("VR"));
    // The receiver finding is filed all the same.
    EXPECT_EQ(inv.finding(QStringLiteral("Low Pressure Vent/Flare ID")), kBlankFinding);
}

}  // namespace
}  // namespace tulve
