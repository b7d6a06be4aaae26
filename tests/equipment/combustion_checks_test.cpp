// The checks of the boiler, the drilling equipment and the natural gas engine: each rule with
// its bounds and conditions, run by "Run QC" on the values shown while editing; the exhaust
// outlet's bounds per type; the order and Tags of each type's checks.
#include "tests/equipment/combustion_values.h"

#include <vector>

namespace tulve {
namespace {

using test::EquipmentInventory;
using test::kBlank;
using test::range;

using CheckCase = test::CombustionCheckCase;

// Carries only the row type; the Drilling, Boiler and GasEngine tables below instantiate it, so
// each row becomes one run of the test that follows.
class CombustionCheck : public ::testing::TestWithParam<CheckCase> {};

// Each row is judged in two stages: the first "Run QC" must leave the row's finding on its control
// and none elsewhere, then a row that filed a finding must lose it once corrected, so a rule that
// keeps a stale finding fails here too.
TEST_P(CombustionCheck, FilesTheFieldsFindingAndColoursIt) {
    const CheckCase& k = GetParam();
    // RunCombustionCheck receives this record by reference and the CaseRun it returns holds that
    // reference, so inv has to outlive run.
    EquipmentInventory inv(QString::fromLatin1(k.code));
    // storeValid is passed on because a row that typed nothing and gives no corrected entries is
    // corrected by cancelling the edit and storing the passing values through it before QC runs
    // again.
    test::CaseRun run = test::RunCombustionCheck(inv, k, test::storeValid);
    // An empty k.finding means no field may have a finding; a non-empty one must be the exact text
    // on k.control.
    inv.expectOnlyFinding(inv.c(k.control), k.finding);
    // Rows made with test::CorrectedBy name the box and passing value to type, such as the
    // boundary 5000 for the oil max fuel usage. Only that box is retyped, so the fuel stays an oil
    // and the finding must go because the value now passes. Typing back what the boxes showed
    // would instead return the fuel list to its earlier item and put the oil rules out of play.
    if (!k.finding.isEmpty() && k.correctable)
        run.expectCorrectionClears(k.control, k.corrected, test::storeValid);
}

const auto caseName = test::combustionCaseName;

// Stored-column assignment that makes a boiler's fuel diesel before the start, for the monthly oil
// rows.
const char* const kDiesel = "FUEL_TYP = 'D'";
// Expected when a monthly fuel exceeds the structure month's total of that fuel, given by a row's
// trailing values: natural gas right after the stored columns, diesel one place later, gasoline
// two. A null or zero total leaves the value uncompared, as does 0.4, which the row treats as
// rounding to 0. Equal passes, so 500 against 400 files it and 500 against 500 does not.
const QString kAboveTotal = QStringLiteral("Value exceeds total fuel used for structure");
// The gas engine's text for the same comparison against the structure month's natural gas.
const QString kAboveNaturalGas = QStringLiteral("Value exceeds N.G. usage for structure");

// Drilling rows, monthly except the control device. A box holding one space or "12abc" is blank,
// zero passes, and only hours carry a range, so 99999999 of natural gas passes. 1E+39, beyond
// single precision, still gets the comparison finding, while a blank box gets the blank finding
// and is not compared. Choosing the device "Yes" requires its description and bounds NOx
// efficiency to 0 to 99.9; with no device, 150 is not examined. The rig name is not required.
INSTANTIATE_TEST_SUITE_P(
    Drilling, CombustionCheck,
    ::testing::Values(
        CheckCase{"Hours744", "DRI", true, {{"txtJAC_HrsOperated", "744"}}, "txtJAC_HrsOperated", {}},
        CheckCase{"Hours744_5", "DRI", true, {{"txtJAC_HrsOperated", "744.5"}}, "txtJAC_HrsOperated", range("0 to 744")},
        CheckCase{"HoursBlank", "DRI", true, {{"txtJAC_HrsOperated", ""}}, "txtJAC_HrsOperated", kBlank},
        CheckCase{"DieselBlank", "DRI", true, {{"txtJAC_DieselUsage", " "}}, "txtJAC_DieselUsage", kBlank},
        CheckCase{"DieselNoNumber", "DRI", true, {{"txtJAC_DieselUsage", "12abc"}}, "txtJAC_DieselUsage", kBlank},
        CheckCase{"GasolineBlank", "DRI", true, {{"txtJAC_GasolineUsage", ""}}, "txtJAC_GasolineUsage", kBlank},
        CheckCase{"GasolineZero", "DRI", true, {{"txtJAC_GasolineUsage", "0"}}, "txtJAC_GasolineUsage", {}},
        CheckCase{"NaturalGasBlank", "DRI", true, {{"txtJAC_NGUsage", ""}}, "txtJAC_NGUsage", kBlank},
        CheckCase{"FuelsHaveNoRange", "DRI", true, {{"txtJAC_NGUsage", "99999999"}}, "txtJAC_NGUsage", {}},
        CheckCase{"RigNameNotChecked", "DRI", true, {{"txtJAC_DrillingEquipment", ""}}, "txtJAC_DrillingEquipment", {}},
        // Each fuel against the structure month's total of that fuel.
        CheckCase{"DieselAboveTotal", "DRI", true, {{"txtJAC_DieselUsage", "500"}}, "txtJAC_DieselUsage", kAboveTotal,
                  nullptr, {}, 400},
        CheckCase{"DieselEqualsTotal", "DRI", true, {{"txtJAC_DieselUsage", "500"}}, "txtJAC_DieselUsage", {}, nullptr,
                  {}, 500},
        CheckCase{"DieselNullTotal", "DRI", true, {{"txtJAC_DieselUsage", "500"}}, "txtJAC_DieselUsage", {}, nullptr,
                  {}, {}},
        CheckCase{"DieselZeroTotal", "DRI", true, {{"txtJAC_DieselUsage", "500"}}, "txtJAC_DieselUsage", {}, nullptr,
                  {}, 0},
        CheckCase{"DieselTotalRoundingTo0", "DRI", true, {{"txtJAC_DieselUsage", "500"}}, "txtJAC_DieselUsage", {},
                  nullptr, {}, 0.4},
        CheckCase{"GasolineAboveTotal", "DRI", true, {{"txtJAC_GasolineUsage", "10"}}, "txtJAC_GasolineUsage",
                  kAboveTotal, nullptr, {}, {}, 5},
        CheckCase{"NaturalGasAboveTotal", "DRI", true, {{"txtJAC_NGUsage", "1000"}}, "txtJAC_NGUsage", kAboveTotal,
                  nullptr, 999},
        CheckCase{"NaturalGasBlankIsNotCompared", "DRI", true, {{"txtJAC_NGUsage", ""}}, "txtJAC_NGUsage", kBlank,
                  nullptr, 999},
        CheckCase{"TooLargeForSinglePrecision", "DRI", true, {{"txtJAC_NGUsage", "1E+39"}}, "txtJAC_NGUsage",
                  kAboveTotal, nullptr, 999},
        CheckCase{"DeviceWithoutDescription", "DRI", false, {{"cmbJAC_OtherControlDevice", "Yes"}},
                  "txtJAC_OtherControlDesc", kBlank},
        CheckCase{"DeviceEfficiency100", "DRI", false,
                  {{"cmbJAC_OtherControlDevice", "Yes"}, {"txtJAC_OtherControlDesc", "Catalyst"},
                   {"txtJAC_OtherControlEffNOx", "100"}},
                  "txtJAC_OtherControlEffNOx", range("0 to 99.9")},
        CheckCase{"NoDeviceNoChecks", "DRI", false, {{"txtJAC_OtherControlEffCO", "150"}}, "txtJAC_OtherControlEffCO",
                  {}}),
    caseName);

// Boiler rows, starting in Description Edit Mode with the stored gas fuel: 12 passes against the
// stored max rated heat input and 12.5 files the comparison. A value outside both its range and a
// comparison gets the comparison finding (601, 400001, and in the month 300000001 against a total
// of 5000), hence the low averages beside the max range rows. "Process Gas" counts as gas. An oil
// fuel examines the oil boxes and leaves stored gas values alone, yet still compares the gas
// average. In a month, process gas and diesel are not compared with the structure.
INSTANTIATE_TEST_SUITE_P(
    Boiler, CombustionCheck,
    ::testing::Values(
        // Description Edit Mode, a gas fuel.
        CheckCase{"FuelTypeNone", "BOI", false, {}, "cmbBOI_FuelType", kBlank, "FUEL_TYP = NULL"},
        CheckCase{"HeatInputNoNumber", "BOI", false, {{"txtBOI_HeatInputRate", "abc"}}, "txtBOI_HeatInputRate", kBlank},
        CheckCase{"HeatInputEqualsMax", "BOI", false, {{"txtBOI_HeatInputRate", "12"}}, "txtBOI_HeatInputRate", {}},
        CheckCase{"HeatInputAboveMax", "BOI", false, {{"txtBOI_HeatInputRate", "12.5"}}, "txtBOI_HeatInputRate",
                  "Average Heat Input exceeds Max Rated Heat Input"},
        CheckCase{"HeatInputAboveRangeAndMax", "BOI", false, {{"txtBOI_HeatInputRate", "601"}}, "txtBOI_HeatInputRate",
                  "Average Heat Input exceeds Max Rated Heat Input"},
        CheckCase{"HeatInputBelowRange", "BOI", false, {{"txtBOI_HeatInputRate", "-1"}}, "txtBOI_HeatInputRate",
                  range("0 to 600")},
        CheckCase{"MaxHeatInput0", "BOI", false, {{"txtBOI_HeatInputRate", "0"}, {"txtBOI_MaxRatedHeatInputRate", "0"}},
                  "txtBOI_MaxRatedHeatInputRate", range("0.1 to 600")},
        CheckCase{"MaxHeatInput0_1", "BOI", false,
                  {{"txtBOI_HeatInputRate", "0"}, {"txtBOI_MaxRatedHeatInputRate", "0.1"}},
                  "txtBOI_MaxRatedHeatInputRate", {}},
        CheckCase{"MaxHeatInput600", "BOI", false, {{"txtBOI_MaxRatedHeatInputRate", "600"}},
                  "txtBOI_MaxRatedHeatInputRate", {}},
        CheckCase{"MaxHeatInputBlank", "BOI", false, {{"txtBOI_MaxRatedHeatInputRate", ""}},
                  "txtBOI_MaxRatedHeatInputRate", kBlank},
        CheckCase{"GasMaxFuelUsage99", "BOI", false,
                  {{"txtBOI_FuelUsageRate", "50"}, {"txtBOI_MaxRatedFuelUsage", "99"}}, "txtBOI_MaxRatedFuelUsage",
                  range("100 to 400000")},
        CheckCase{"GasMaxFuelUsageNoNumber", "BOI", false, {{"txtBOI_MaxRatedFuelUsage", "1,2,x"}},
                  "txtBOI_MaxRatedFuelUsage", kBlank},
        CheckCase{"GasHeatingValue499", "BOI", false, {{"txtBOI_FuelHeatingValue", "499"}}, "txtBOI_FuelHeatingValue",
                  range("500 to 1500")},
        CheckCase{"GasHeatingValue1500", "BOI", false, {{"txtBOI_FuelHeatingValue", "1500"}},
                  "txtBOI_FuelHeatingValue", {}},
        CheckCase{"GasH2S2001", "BOI", false, {{"txtBOI_FuelH2SContent", "2001"}}, "txtBOI_FuelH2SContent",
                  range("0 to 2000")},
        CheckCase{"GasAverageAboveRangeAndMax", "BOI", false, {{"txtBOI_FuelUsageRate", "400001"}},
                  "txtBOI_FuelUsageRate", "Average Fuel Usage exceeds Max Rated Fuel Usage"},
        CheckCase{"ProcessGasIsGas", "BOI", false, {{"cmbBOI_FuelType", "Process Gas"}, {"txtBOI_FuelH2SContent", ""}},
                  "txtBOI_FuelH2SContent", kBlank},
        // An oil fuel: the oil boxes are examined, the gas boxes not (but for their comparison).
        test::CorrectedBy(CheckCase{"OilMaxFuelUsage4999", "BOI", false,
                  {{"cmbBOI_FuelType", "Diesel"}, {"txtBOI_MaxRatedFuelUsageOil", "4999"}},
                  "txtBOI_MaxRatedFuelUsageOil", range("5000 to 20000")}, {{"txtBOI_MaxRatedFuelUsageOil", "5000"}}),
        CheckCase{"OilMaxFuelUsage20000", "BOI", false,
                  {{"cmbBOI_FuelType", "Diesel"}, {"txtBOI_MaxRatedFuelUsageOil", "20000"}},
                  "txtBOI_MaxRatedFuelUsageOil", {}},
        test::CorrectedBy(CheckCase{"OilHeatingValue25001", "BOI", false,
                  {{"cmbBOI_FuelType", "Waste Oil"}, {"txtBOI_FuelHeatingValueOil", "25001"}},
                  "txtBOI_FuelHeatingValueOil", range("0 to 25000")}, {{"txtBOI_FuelHeatingValueOil", "25000"}}),
        test::CorrectedBy(CheckCase{"OilSulfur5_1", "BOI", false, {{"cmbBOI_FuelType", "Diesel"}, {"txtBOI_FuelH2SContentOil", "5.1"}},
                  "txtBOI_FuelH2SContentOil", range("0 to 5")}, {{"txtBOI_FuelH2SContentOil", "5"}}),
        CheckCase{"OilSulfurNoNumber", "BOI", false,
                  {{"cmbBOI_FuelType", "Diesel"}, {"txtBOI_FuelH2SContentOil", "abc"}}, "txtBOI_FuelH2SContentOil",
                  kBlank},
        CheckCase{"OilLeavesGasBoxesAlone", "BOI", false, {{"cmbBOI_FuelType", "Diesel"}}, "txtBOI_FuelHeatingValue",
                  {}, "FUEL_HEAT_VAL = 9"},
        CheckCase{"OilStillComparesTheGasAverage", "BOI", false, {}, "txtBOI_FuelUsageRate",
                  "Average Fuel Usage exceeds Max Rated Fuel Usage", "FUEL_TYP = 'D', FUEL_USE_RATE = 13000"},
        CheckCase{"GasLeavesOilBoxesAlone", "BOI", false, {}, "txtBOI_FuelH2SContentOil", {},
                  "FUEL_H2S_CONTENT_OIL = 9"},
        // Activity Edit Mode.
        CheckCase{"Hours744_5", "BOI", true, {{"txtBOI_HrsOperated", "744.5"}}, "txtBOI_HrsOperated", range("0 to 744")},
        CheckCase{"GasTotalBlank", "BOI", true, {{"txtBOI_TotalFuelUsed", ""}}, "txtBOI_TotalFuelUsed", kBlank},
        CheckCase{"GasTotal300000000", "BOI", true, {{"txtBOI_TotalFuelUsed", "300000000"}}, "txtBOI_TotalFuelUsed",
                  {}},
        CheckCase{"GasTotal300000001", "BOI", true, {{"txtBOI_TotalFuelUsed", "300000001"}}, "txtBOI_TotalFuelUsed",
                  range("0 to 300000000")},
        // Natural gas against the structure month's natural gas; other fuels are not compared.
        CheckCase{"NaturalGasAboveTotal", "BOI", true, {{"txtBOI_TotalFuelUsed", "5000.5"}}, "txtBOI_TotalFuelUsed",
                  kAboveTotal, nullptr, 5000},
        CheckCase{"NaturalGasEqualsTotal", "BOI", true, {{"txtBOI_TotalFuelUsed", "5000"}}, "txtBOI_TotalFuelUsed", {},
                  nullptr, 5000},
        CheckCase{"NaturalGasNullTotal", "BOI", true, {{"txtBOI_TotalFuelUsed", "5000"}}, "txtBOI_TotalFuelUsed", {},
                  nullptr, {}},
        CheckCase{"TotalFindingReplacesRange", "BOI", true, {{"txtBOI_TotalFuelUsed", "300000001"}},
                  "txtBOI_TotalFuelUsed", kAboveTotal, nullptr, 5000},
        CheckCase{"ProcessGasNotCompared", "BOI", true, {{"txtBOI_TotalFuelUsed", "5000"}}, "txtBOI_TotalFuelUsed", {},
                  "FUEL_TYP = 'PG'", 10},
        CheckCase{"DieselNotCompared", "BOI", true,
                  {{"txtBOI_FuelUsageRateOil", "200"}, {"txtBOI_TotalFuelUsedOil", "1000"}}, "txtBOI_TotalFuelUsedOil",
                  {}, kDiesel, 10, 10},
        test::CorrectedBy(CheckCase{"OilAverageBlank", "BOI", true, {{"txtBOI_TotalFuelUsedOil", "1000"}}, "txtBOI_FuelUsageRateOil",
                  kBlank, kDiesel}, {{"txtBOI_FuelUsageRateOil", "200"}}),
        test::CorrectedBy(CheckCase{"OilAverage20001", "BOI", true,
                  {{"txtBOI_FuelUsageRateOil", "20001"}, {"txtBOI_TotalFuelUsedOil", "1000"}},
                  "txtBOI_FuelUsageRateOil", range("0 to 20000"), kDiesel}, {{"txtBOI_FuelUsageRateOil", "20000"}}),
        test::CorrectedBy(CheckCase{"OilTotal15000001", "BOI", true,
                  {{"txtBOI_FuelUsageRateOil", "200"}, {"txtBOI_TotalFuelUsedOil", "15000001"}},
                  "txtBOI_TotalFuelUsedOil", range("0 to 15000000"), kDiesel}, {{"txtBOI_TotalFuelUsedOil", "15000000"}}),
        CheckCase{"OilMonthLeavesTheGasTotalAlone", "BOI", true,
                  {{"txtBOI_FuelUsageRateOil", "200"}, {"txtBOI_TotalFuelUsedOil", "1000"}}, "txtBOI_TotalFuelUsed",
                  {}, kDiesel}),
    caseName);

// Gas engine rows. The monthly total has the range 0 to 120000 and is compared with the
// structure's natural gas, but not when the box is blank or the structure stores 0. In Description
// Edit Mode a comparison beats a range as on the boiler (10001 operating horsepower against the
// stored max). 8001 under a max of 9000 only breaks its 0 to 8000 range. A blank max horsepower
// files its own blank finding and no comparison. The stroke and burn lists are required, the
// manufacturer is not, and a month ignores a stored MAX_HP of 5.
INSTANTIATE_TEST_SUITE_P(
    GasEngine, CombustionCheck,
    ::testing::Values(
        CheckCase{"Hours744", "NGE", true, {{"txtNGE_HrsOperated", "744"}}, "txtNGE_HrsOperated", {}},
        CheckCase{"Hours744_5", "NGE", true, {{"txtNGE_HrsOperated", "744.5"}}, "txtNGE_HrsOperated", range("0 to 744")},
        CheckCase{"HoursBlank", "NGE", true, {{"txtNGE_HrsOperated", ""}}, "txtNGE_HrsOperated", kBlank},
        CheckCase{"Total120000", "NGE", true, {{"txtNGE_TotalFuelUsed", "120000"}}, "txtNGE_TotalFuelUsed", {}},
        CheckCase{"Total120001", "NGE", true, {{"txtNGE_TotalFuelUsed", "120001"}}, "txtNGE_TotalFuelUsed",
                  range("0 to 120000")},
        CheckCase{"TotalBlank", "NGE", true, {{"txtNGE_TotalFuelUsed", ""}}, "txtNGE_TotalFuelUsed", kBlank},
        CheckCase{"TotalEqualsStructure", "NGE", true, {{"txtNGE_TotalFuelUsed", "1000"}}, "txtNGE_TotalFuelUsed", {},
                  nullptr, 1000},
        test::CorrectedBy(CheckCase{"TotalAboveStructure", "NGE", true, {{"txtNGE_TotalFuelUsed", "1000.5"}}, "txtNGE_TotalFuelUsed",
                  kAboveNaturalGas, nullptr, 1000}, {{"txtNGE_TotalFuelUsed", "1000"}}),
        CheckCase{"StructureZero", "NGE", true, {{"txtNGE_TotalFuelUsed", "1000.5"}}, "txtNGE_TotalFuelUsed", {},
                  nullptr, 0},
        CheckCase{"StructureFindingReplacesRange", "NGE", true, {{"txtNGE_TotalFuelUsed", "120001"}},
                  "txtNGE_TotalFuelUsed", kAboveNaturalGas, nullptr, 5000},
        CheckCase{"BlankTotalNotCompared", "NGE", true, {{"txtNGE_TotalFuelUsed", ""}}, "txtNGE_TotalFuelUsed", kBlank,
                  nullptr, 5000},
        CheckCase{"MaxHPNoNumber", "NGE", false, {{"txtNGE_MaxHP", "abc"}}, "txtNGE_MaxHP", kBlank},
        CheckCase{"HeatingValueNoNumber", "NGE", false, {{"txtNGE_FuelHeatingValue", "abc"}}, "txtNGE_FuelHeatingValue",
                  kBlank},
        CheckCase{"HeatingValue499", "NGE", false, {{"txtNGE_FuelHeatingValue", "499"}}, "txtNGE_FuelHeatingValue",
                  range("500 to 1500")},
        CheckCase{"H2S10000", "NGE", false, {{"txtNGE_FuelH2SContent", "10000"}}, "txtNGE_FuelH2SContent", {}},
        CheckCase{"H2S10001", "NGE", false, {{"txtNGE_FuelH2SContent", "10001"}}, "txtNGE_FuelH2SContent",
                  range("0 to 10000")},
        CheckCase{"OperatingEqualsMax", "NGE", false, {{"txtNGE_OperatingHP", "500"}, {"txtNGE_MaxHP", "500"}},
                  "txtNGE_OperatingHP", {}},
        CheckCase{"OperatingAboveMax", "NGE", false, {{"txtNGE_OperatingHP", "501"}, {"txtNGE_MaxHP", "500"}},
                  "txtNGE_OperatingHP", "Operating Horsepower exceeds Max Rated Horsepower"},
        CheckCase{"OperatingAboveRangeAndMax", "NGE", false, {{"txtNGE_OperatingHP", "10001"}}, "txtNGE_OperatingHP",
                  "Operating Horsepower exceeds Max Rated Horsepower"},
        CheckCase{"OperatingWithMaxBlank", "NGE", false, {{"txtNGE_MaxHP", ""}}, "txtNGE_MaxHP", kBlank},
        CheckCase{"MaxHP9_5", "NGE", false, {{"txtNGE_OperatingHP", "5"}, {"txtNGE_MaxHP", "9.5"}}, "txtNGE_MaxHP",
                  range("10 to 10000")},
        CheckCase{"AverageAboveMax", "NGE", false,
                  {{"txtNGE_FuelUsageRate", "8000"}, {"txtNGE_MaxRatedFuelUsage", "7000"}}, "txtNGE_FuelUsageRate",
                  "Average Fuel Usage exceeds Max Rated Fuel Usage"},
        CheckCase{"Average8001", "NGE", false, {{"txtNGE_FuelUsageRate", "8001"}, {"txtNGE_MaxRatedFuelUsage", "9000"}},
                  "txtNGE_FuelUsageRate", range("0 to 8000")},
        CheckCase{"MaxFuelUsage2999", "NGE", false,
                  {{"txtNGE_FuelUsageRate", "2000"}, {"txtNGE_MaxRatedFuelUsage", "2999"}}, "txtNGE_MaxRatedFuelUsage",
                  range("3000 to 10000")},
        CheckCase{"NoStroke", "NGE", false, {{"cmbNGE_EngineStrokeCycle", ""}}, "cmbNGE_EngineStrokeCycle", kBlank},
        CheckCase{"NoBurn", "NGE", false, {{"cmbNGE_EngineBurnType", ""}}, "cmbNGE_EngineBurnType", kBlank},
        CheckCase{"ManufacturerNotChecked", "NGE", false, {{"txtNGE_Mfr", ""}}, "txtNGE_Mfr", {}},
        CheckCase{"DeviceWithoutDescription", "NGE", false, {{"cmbNGE_OtherControlDevice", "Yes"}},
                  "txtNGE_OtherControlDesc", kBlank},
        CheckCase{"DescriptionFieldsNotCheckedInAMonth", "NGE", true, {}, "txtNGE_MaxHP", {}, "MAX_HP = 5"}),
    caseName);

// The boiler stores FUEL_TYP 'PG' and the structure totals are 10, with an earlier monthly
// kAboveTotal finding standing before the start; since only natural gas meets the structure total,
// "Run QC" must remove that finding and file nothing.
TEST(BoilerChecks, AFuelOtherThanNaturalGasClearsTheStructureFinding) {
    EquipmentInventory inv(QStringLiteral("BOI"));
    test::storeValid(inv);
    inv.setDesc("FUEL_TYP", QStringLiteral("PG"));
    test::setStructureTotals(inv, 10);
    // Filed among the ACTV findings under "Total Fuel Used", the Tag the boiler's monthly total
    // uses in the tag table below.
    inv.fileFinding(QStringLiteral("ACTV"), QStringLiteral("Total Fuel Used"), kAboveTotal, QStringLiteral("metered"));
    inv.start();
    inv.showMonth(1);
    // QC is pressed on the shown month without cmdEdit, so only the stored values are checked.
    inv.press("cmdQC");
    EXPECT_TRUE(inv.findings().isEmpty()) << inv.findings().join(QStringLiteral("\n")).toStdString();
}

// The exhaust outlet's bounds per type: at, just inside and just outside each bound.
struct ExhaustCase {
    // Equipment code of the record built: "BOI", "DRI" or "NGE".
    const char* code;
    const char* box;   // after "txt" and the type's infix
    // Text typed into the box; "" and "abc" both count as blank.
    const char* text;
    // Expected finding on the box; empty means the run leaves no finding on any field.
    QString finding;
};

// gtest prints parameters through this overload in failure output; these rows carry no names, so
// code, box and text identify the failing one.
void PrintTo(const ExhaustCase& k, std::ostream* os) {
    *os << k.code << " " << k.box << " " << k.text;
}

class ExhaustBounds : public ::testing::TestWithParam<ExhaustCase> {};

// Starts from values that pass every check, types one exhaust box in Description Edit Mode and
// runs QC, so any finding comes from that box alone.
TEST_P(ExhaustBounds, RangePerType) {
    const ExhaustCase& k = GetParam();
    EquipmentInventory inv(QString::fromLatin1(k.code));
    test::storeValid(inv);
    inv.start();
    inv.showDescription();
    inv.press("cmdEdit");
    // The control name is "txt", the type's suffix, "_" and the row's box, as in
    // txtBOI_ExhaustOutletHgt for a boiler row.
    const QString name = QStringLiteral("txt") + QString::fromLatin1(inv.equipType.suffix) + QLatin1Char('_') +
                         QString::fromLatin1(k.box);
    inv.type(name.toLatin1().constData(), QString::fromLatin1(k.text));
    inv.press("cmdQC");
    forms::Control& box = inv.screen()[name];
    // Findings are keyed by the control's Tag, so the expected text is looked up under it.
    EXPECT_EQ(inv.finding(box.tag()), k.finding);
    // Zero or one finding in all: the stored values pass, so a second finding fails the row and
    // the joined list shows which.
    EXPECT_EQ(inv.findings().size(), k.finding.isEmpty() ? 0 : 1) << inv.findings().join(QStringLiteral("\n")).toStdString();
    // The box takes QCErrorColor exactly when it has a finding, otherwise it keeps EditableColor.
    EXPECT_EQ(box.backColor(), k.finding.isEmpty() ? EditableColor : QCErrorColor);
}

// Bounds tried: height -30 to 100 on boiler and drilling equipment, -30 to 300 on the engine;
// inner diameter 2 to 42 against the engine's 1 to 48; exit velocity 0 to 1100 on boiler and
// engine, 0 to 350 on drilling; exit temperature 300 to 1100 against the engine's 250 to 1100;
// orientation 0 to 180. A bound met exactly passes, so 100 passes and 100.5 fails. Blank or "abc"
// gets the blank finding. With no name generator, gtest numbers the rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExhaustBounds,
    ::testing::Values(
        // Height.
        ExhaustCase{"BOI", "ExhaustOutletHgt", "-30", {}}, ExhaustCase{"BOI", "ExhaustOutletHgt", "100", {}},
        ExhaustCase{"BOI", "ExhaustOutletHgt", "100.5", range("-30 to 100")},
        ExhaustCase{"BOI", "ExhaustOutletHgt", "-30.5", range("-30 to 100")},
        ExhaustCase{"DRI", "ExhaustOutletHgt", "-30", {}}, ExhaustCase{"DRI", "ExhaustOutletHgt", "100", {}},
        ExhaustCase{"DRI", "ExhaustOutletHgt", "100.5", range("-30 to 100")},
        ExhaustCase{"NGE", "ExhaustOutletHgt", "100.5", {}}, ExhaustCase{"NGE", "ExhaustOutletHgt", "300", {}},
        ExhaustCase{"NGE", "ExhaustOutletHgt", "300.5", range("-30 to 300")},
        ExhaustCase{"NGE", "ExhaustOutletHgt", "-31", range("-30 to 300")},
        ExhaustCase{"DRI", "ExhaustOutletHgt", "", kBlank}, ExhaustCase{"NGE", "ExhaustOutletHgt", "abc", kBlank},
        // Inner diameter.
        ExhaustCase{"BOI", "ExhaustOutletInnerDiam", "1", range("2 to 42")},
        ExhaustCase{"BOI", "ExhaustOutletInnerDiam", "2", {}}, ExhaustCase{"BOI", "ExhaustOutletInnerDiam", "42", {}},
        ExhaustCase{"DRI", "ExhaustOutletInnerDiam", "1", range("2 to 42")},
        ExhaustCase{"DRI", "ExhaustOutletInnerDiam", "42.1", range("2 to 42")},
        ExhaustCase{"NGE", "ExhaustOutletInnerDiam", "1", {}}, ExhaustCase{"NGE", "ExhaustOutletInnerDiam", "48", {}},
        ExhaustCase{"NGE", "ExhaustOutletInnerDiam", "0.9", range("1 to 48")},
        ExhaustCase{"NGE", "ExhaustOutletInnerDiam", "48.1", range("1 to 48")},
        // Exit velocity.
        ExhaustCase{"BOI", "ExhaustOutletExitVel", "351", {}},
        ExhaustCase{"BOI", "ExhaustOutletExitVel", "1100", {}},
        ExhaustCase{"BOI", "ExhaustOutletExitVel", "1101", range("0 to 1100")},
        ExhaustCase{"DRI", "ExhaustOutletExitVel", "350", {}},
        ExhaustCase{"DRI", "ExhaustOutletExitVel", "351", range("0 to 350")},
        ExhaustCase{"DRI", "ExhaustOutletExitVel", "-0.1", range("0 to 350")},
        ExhaustCase{"NGE", "ExhaustOutletExitVel", "351", {}},
        ExhaustCase{"NGE", "ExhaustOutletExitVel", "1101", range("0 to 1100")},
        // Exit temperature (the boiler's box is "ExhaustOutletT").
        ExhaustCase{"BOI", "ExhaustOutletT", "299", range("300 to 1100")},
        ExhaustCase{"BOI", "ExhaustOutletT", "300", {}}, ExhaustCase{"BOI", "ExhaustOutletT", "1100", {}},
        ExhaustCase{"DRI", "ExhaustOutletExitT", "abc", kBlank},
        ExhaustCase{"DRI", "ExhaustOutletExitT", "1100.5", range("300 to 1100")},
        ExhaustCase{"NGE", "ExhaustOutletExitT", "250", {}},
        ExhaustCase{"NGE", "ExhaustOutletExitT", "249", range("250 to 1100")},
        // Orientation: none is checked on the engine.
        ExhaustCase{"BOI", "ExhaustOutletAngle", "180", {}},
        ExhaustCase{"BOI", "ExhaustOutletAngle", "181", range("0 to 180")},
        ExhaustCase{"DRI", "ExhaustOutletAngle", "-1", range("0 to 180")},
        ExhaustCase{"DRI", "ExhaustOutletAngle", "", kBlank}, ExhaustCase{"NGE", "ExhaustOutletAngle", "500", {}},
        ExhaustCase{"NGE", "ExhaustOutletAngle", "", {}}));

// Storing NULL in a boiler's or gas engine's emission control column, with all else passing, files
// the blank finding under that type's own Tag and nothing more; the drilling equipment has no such
// list.
TEST(ExhaustOutlet, TheEmissionControlListIsRequiredWhereTheTypeHasOne) {
    struct Case {
        const char* code;
        const char* assignments;
        QString fieldId;
    };
    const Case cases[] = {{"BOI", "EMIS_CTRL = NULL", "Emissions Controls"},
                          {"NGE", "EMISSION_CONTROLS = NULL", "Exhaust Emission Controls"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        EquipmentInventory inv(QString::fromLatin1(k.code));
        test::storeValid(inv);
        inv.setDescs(k.assignments);
        inv.start();
        inv.showDescription();
        inv.press("cmdQC");
        // The whole findings list must equal this one row, so the rest of the record still passes
        // with the column cleared.
        EXPECT_EQ(inv.findings(), QStringList{"0 | DESC | " + k.fieldId + " | Required field left blank | "});
    }
}

// In Activity Edit Mode the description's exhaust checks neither run nor touch earlier findings: a
// blank height and a diameter of 500 go unflagged, and a description finding on the exit velocity
// survives the monthly run.
TEST(ExhaustOutlet, ActivityEditModeLeavesTheExhaustAlone) {
    for (const char* code : {"BOI", "DRI", "NGE"}) {
        SCOPED_TRACE(code);
        EquipmentInventory inv(QString::fromLatin1(code));
        test::storeValid(inv);
        // Both would fail in Description Edit Mode: the height is blank and 500 lies above every
        // type's inner diameter bound.
        inv.setDescs("EXH_OUT_HGT = NULL, EXH_OUT_INNER_DIAM = 500");
        inv.fileFinding(QStringLiteral("DESC"), QStringLiteral("Exhaust Exit Velocity"), range("0 to 1"), "seen");
        inv.start();
        inv.showMonth(1);
        inv.press("cmdQC");
        EXPECT_EQ(inv.finding(QStringLiteral("Exhaust Outlet Height")), QString());
        EXPECT_EQ(inv.finding(QStringLiteral("Exhaust Outlet Inner Diameter")), QString());
        // Still present although the stored velocity passes its check, which a description run
        // would have shown by removing it.
        EXPECT_EQ(inv.finding(QStringLiteral("Exhaust Exit Velocity")), range("0 to 1"));
    }
}

// An empty record: every check of the mode fires, in the table's order, under its Tag.
TEST(CombustionChecks, TheCheckTablesInTheirOrderAndTags) {
    struct Case {
        const char* code;
        bool monthly;
        QStringList fieldIds;
    };
    // Per-type differences: the drilling equipment has no emission control list, the gas engine no
    // orientation, and the boiler's month lists its total before the hours while the others list
    // hours first.
    const Case cases[] = {
        {"DRI", false,
         {"Exhaust Outlet Height", "Exhaust Outlet Inner Diameter", "Exhaust Exit Velocity", "Exhaust Exit Temperature",
          "Exhaust Outlet Orientation"}},
        {"DRI", true, {"Hours Operated", "Total Diesel Fuel Usage", "Total Gasoline Fuel Usage", "Total Natural Gas Usage"}},
        {"BOI", false,
         {"Fuel Type", "Max Rated Fuel Usage", "Fuel Heating Value", "Fuel H2S Content", "Average Fuel Usage",
          "Average Heat Input", "Max Rated Heat Input", "Exhaust Outlet Height", "Exhaust Outlet Inner Diameter",
          "Exhaust Exit Velocity", "Exhaust Exit Temperature", "Exhaust Outlet Orientation", "Emissions Controls"}},
        {"BOI", true, {"Total Fuel Used", "Hours Operated"}},
        {"NGE", false,
         {"Operating Horsepower", "Average Fuel Usage", "Max Rated Horsepower", "Fuel Heating Value", "Fuel H2S Content",
          "Engine Stroke", "Engine Burn", "Max Rated Fuel Usage", "Exhaust Outlet Height",
          "Exhaust Outlet Inner Diameter", "Exhaust Exit Velocity", "Exhaust Exit Temperature",
          "Exhaust Emission Controls"}},
        {"NGE", true, {"Hours Operated", "Total Fuel Used"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.code) + (k.monthly ? " month" : " description"));
        // No storeValid here: the record starts empty, so every required check of the mode fires
        // with the blank finding.
        EquipmentInventory inv(QString::fromLatin1(k.code));
        inv.start();
        if (k.monthly)
            inv.showMonth(1);
        else
            inv.showDescription();
        inv.press("cmdQC");
        QStringList expected;
        // Each expected row is a Tag, the blank message and an empty last column, in table order.
        for (const QString& id : k.fieldIds)
            expected << id + QStringLiteral(" | Required field left blank | ");
        // rows() is compared as a whole, so an extra, missing or reordered check fails.
        EXPECT_EQ(inv.rows(), expected);
        // The dialog counts the findings, so 13 for the boiler's description and 2 for its month.
        EXPECT_EQ(inv.app.dialogs.texts(),
                  QStringList{QStringLiteral("QC completed with %1 errors found").arg(k.fieldIds.size())});
    }
}

// A month whose EA_STATUS is 'I' is skipped: the dialog says so, the monthly finding filed before
// the start is removed, the description finding stays, and EA_QC_DT is not set.
TEST(CombustionChecks, AMonthWithNoEmissionsIsNotChecked) {
    for (const char* code : {"BOI", "DRI", "NGE"}) {
        SCOPED_TRACE(code);
        EquipmentInventory inv(QString::fromLatin1(code));
        // Only the equipment month is marked; nothing valid is stored, so a checked month would
        // file many blank findings.
        inv.setEquipMonth("EA_STATUS", QStringLiteral("I"));
        // This ACTV finding must be gone after the press even though no check ran.
        inv.fileFinding(QStringLiteral("ACTV"), QStringLiteral("Hours Operated"), kBlank);
        inv.fileFinding(QStringLiteral("DESC"), QStringLiteral("Exhaust Outlet Height"), kBlank);
        inv.start();
        inv.showMonth(1);
        inv.press("cmdQC");
        EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC skipped for inactive Equipment"});
        // The DESC finding is left as it stood, the only row remaining.
        EXPECT_EQ(inv.findings(), QStringList{"0 | DESC | Exhaust Outlet Height | Required field left blank | "});
        EXPECT_TRUE(inv.equipMonth("EA_QC_DT").isNull());
    }
}

}  // namespace
}  // namespace tulve
