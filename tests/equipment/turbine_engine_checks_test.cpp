// The checks of the turbine and the diesel or gasoline engine: each rule with its bounds and
// conditions, run by "Run QC" on the values shown while editing, the fuel-use comparisons with
// the structure month's totals, the exhaust bounds and the other control device.
#include "equipment/combustion/die.h"
#include "equipment/combustion/ngt.h"
#include "tests/equipment/turbine_engine_values.h"

#include <vector>

namespace tulve {
namespace {

using test::EquipmentInventory;
using test::kBlank;
using test::range;

// Filed on the turbine's gas total when it is above the structure month's natural gas total.
const QString kExceedsGas = QStringLiteral("Value exceeds N.G. usage for structure");
// Filed on a diesel or gasoline total above the structure month's total of that fuel.
const QString kExceedsFuel = QStringLiteral("Value exceeds total fuel used for structure");
// Filed on operating horsepower above the maximum rated horsepower, for the turbine and the engine
// alike.
const QString kOperatingExceeds = QStringLiteral("Operating Horsepower exceeds Max Rated Horsepower");
// Filed on average fuel usage above the maximum rated usage.
const QString kAverageExceeds = QStringLiteral("Average Fuel Usage exceeds Max Rated Fuel Usage");
// The turbine's diesel column files its own texts for the same two comparisons.
const QString kDieselOperatingExceeds = QStringLiteral("Diesel Operating Horsepower exceeds Max Rated Horsepower");
const QString kDieselAverageExceeds = QStringLiteral("Diesel Average Fuel Usage exceeds Max Rated Fuel Usage");

using CheckCase = test::CombustionCheckCase;

// One fixture for all four tables; rows differ by screen code, "NGT" for the turbine and "DIE" for
// the engine.
class TurbineEngineCheck : public ::testing::TestWithParam<CheckCase> {};

// Finds the tag bound to a control on the screen type for the code, which the runner is given
// along with the row.
QString tagOf(const char* code, const char* control) {
    // Any code other than "NGT" selects the diesel engine's screen type.
    const EquipmentScreenType& type =
        QLatin1String(code) == QLatin1String("NGT") ? TurbineScreenType() : DieselEngineScreenType();
    // Linear scan of the screen type's bound fields; the first match wins.
    for (const ScreenField& f : type.fields)
        if (f.bound.control == QLatin1String(control))
            return f.bound.tag;
    // A control bound to no field gives an empty tag.
    return {};
}

// Checks that the QC files the row's finding on its field and on no other, colours the field as
// the row says and, for correctable rows, that typing the corrected texts clears it.
TEST_P(TurbineEngineCheck, FilesTheFieldsFindingOnly) {
    const CheckCase& k = GetParam();
    // A fresh inventory for the row's own screen code.
    EquipmentInventory inv(QString::fromLatin1(k.code));
    // Seeds a valid turbine or engine, applies the row and runs the QC; the returned run can later
    // replay a correction.
    test::CaseRun run = test::RunCombustionCheck(inv, k, test::storeValidTurbineOrEngine, tagOf(k.code, k.control));

    forms::Control& field = inv.c(k.control);
    // Looks the finding up by the control's own tag, so a tag bound wrongly in the screen type
    // fails here.
    EXPECT_EQ(inv.finding(field.tag()), k.finding);
    const QStringList all = inv.findings();
    // At most one finding overall: rows editing a second field, such as an operating value with
    // its maximum, choose values that keep the other check quiet.
    EXPECT_EQ(all.size(), k.finding.isEmpty() ? 0 : 1) << all.join(QStringLiteral("\n")).toStdString();
    if (k.finding.isEmpty()) {
        // A passing field must not show the QC error colour, and the dialog reports no errors.
        EXPECT_NE(field.backColor(), QCErrorColor);
        EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed, no errors found"});
    } else {
        // Red only where the row asks: the diesel total's excess is filed without changing the
        // colour its range step set.
        EXPECT_EQ(field.backColor() == QCErrorColor, k.red);
        EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed with 1 errors found"});
        // The result list holds one row, "tag | finding | ".
        EXPECT_EQ(inv.rows(), QStringList{field.tag() + QStringLiteral(" | ") + k.finding + QStringLiteral(" | ")});
        // Only rows marked correctable replay their corrected texts and expect the finding to
        // clear.
        if (k.correctable)
            run.expectCorrectionClears(k.control, k.corrected, test::storeValidTurbineOrEngine);
    }
}

// Names each generated test after the row's name.
const auto caseName = test::combustionCaseName;

// Turbine month rows. Hours run 0..744 and the gas total 0..500000; blank or "12abc" gives the
// blank finding. The gas total is compared with the structure's natural gas total: 100.5 above 100
// files kExceedsGas, 99.5 passes; a Null, 0.5, -0.5 or 0 total skips it, while 1.5 is compared
// unrounded, so 2 exceeds it. 100000.001 equals 100000 in single precision. Above both range and
// total, kExceedsGas wins. The diesel column is checked only when filled and keeps an earlier
// finding when blank.
INSTANTIATE_TEST_SUITE_P(
    TurbineMonth, TurbineEngineCheck,
    ::testing::Values(
        CheckCase{"Hours744", "NGT", true, {{"txtNGT_HrsOperated", "744"}}, "txtNGT_HrsOperated", {}},
        CheckCase{"Hours744_5", "NGT", true, {{"txtNGT_HrsOperated", "744.5"}}, "txtNGT_HrsOperated", range("0 to 744")},
        CheckCase{"HoursBlank", "NGT", true, {{"txtNGT_HrsOperated", ""}}, "txtNGT_HrsOperated", kBlank},
        test::Uncorrectable(CheckCase{"GasTotalBlankIsNotCompared", "NGT", true, {{"txtNGT_TotalFuelUsed", " "}}, "txtNGT_TotalFuelUsed",
                  kBlank, nullptr, -5}),
        CheckCase{"GasTotalNoNumber", "NGT", true, {{"txtNGT_TotalFuelUsed", "12abc"}}, "txtNGT_TotalFuelUsed", kBlank},
        CheckCase{"GasTotal500000", "NGT", true, {{"txtNGT_TotalFuelUsed", "500000"}}, "txtNGT_TotalFuelUsed", {}},
        CheckCase{"GasTotal500001", "NGT", true, {{"txtNGT_TotalFuelUsed", "500001"}}, "txtNGT_TotalFuelUsed",
                  range("0 to 500000")},
        CheckCase{"GasTotalMinus1", "NGT", true, {{"txtNGT_TotalFuelUsed", "-1"}}, "txtNGT_TotalFuelUsed",
                  range("0 to 500000")},
        // The structure month's natural gas total.
        CheckCase{"GasAtTheStructureTotal", "NGT", true, {{"txtNGT_TotalFuelUsed", "100"}}, "txtNGT_TotalFuelUsed", {},
                  nullptr, 100},
        test::CorrectedBy(CheckCase{"GasJustAboveTheStructureTotal", "NGT", true, {{"txtNGT_TotalFuelUsed", "100.5"}},
                  "txtNGT_TotalFuelUsed", kExceedsGas, nullptr, 100}, {{"txtNGT_TotalFuelUsed", "100"}}),
        CheckCase{"GasBelowTheStructureTotal", "NGT", true, {{"txtNGT_TotalFuelUsed", "99.5"}}, "txtNGT_TotalFuelUsed",
                  {}, nullptr, 100},
        CheckCase{"GasAgainstANullTotal", "NGT", true, {{"txtNGT_TotalFuelUsed", "100.5"}}, "txtNGT_TotalFuelUsed", {},
                  nullptr, QVariant()},
        CheckCase{"GasAgainstATotalRoundingTo0", "NGT", true, {{"txtNGT_TotalFuelUsed", "100"}},
                  "txtNGT_TotalFuelUsed", {}, nullptr, 0.5},
        CheckCase{"GasAgainstMinusHalf", "NGT", true, {{"txtNGT_TotalFuelUsed", "100"}}, "txtNGT_TotalFuelUsed", {},
                  nullptr, -0.5},
        test::CorrectedBy(CheckCase{"GasAgainstATotalRoundingTo2", "NGT", true, {{"txtNGT_TotalFuelUsed", "2"}}, "txtNGT_TotalFuelUsed",
                  kExceedsGas, nullptr, 1.5}, {{"txtNGT_TotalFuelUsed", "1.5"}}),
        CheckCase{"GasAgainstATotalThatDiffersBeyondSinglePrecision", "NGT", true,
                  {{"txtNGT_TotalFuelUsed", "100000.001"}}, "txtNGT_TotalFuelUsed", {}, nullptr, 100000},
        test::CorrectedBy(CheckCase{"GasAboveItsRangeAndTheTotal", "NGT", true, {{"txtNGT_TotalFuelUsed", "600000"}},
                  "txtNGT_TotalFuelUsed", kExceedsGas, nullptr, 100}, {{"txtNGT_TotalFuelUsed", "100"}}),
        CheckCase{"ZeroTotalClearsAnEarlierFinding", "NGT", true, {{"txtNGT_TotalFuelUsed", "100.5"}},
                  "txtNGT_TotalFuelUsed", {}, nullptr, 0, {}, {}, true, kExceedsGas},
        CheckCase{"TheGasTotalIsNotComparedWithDiesel", "NGT", true, {{"txtNGT_TotalFuelUsed", "100.5"}},
                  "txtNGT_TotalFuelUsed", {}, nullptr, QVariant(), 100},
        // The diesel column, checked only when filled.
        CheckCase{"DieselHoursBlank", "NGT", true, {{"txtNGT_HrsOperated_Diesel", ""}}, "txtNGT_HrsOperated_Diesel",
                  {}},
        test::CorrectedBy(CheckCase{"DieselHours745", "NGT", true, {{"txtNGT_HrsOperated_Diesel", "745"}}, "txtNGT_HrsOperated_Diesel",
                  range("0 to 744")}, {{"txtNGT_HrsOperated_Diesel", "744"}}),
        test::CorrectedBy(CheckCase{"DieselHoursBlankKeepsAnEarlierFinding", "NGT", true, {{"txtNGT_HrsOperated_Diesel", ""}},
                  "txtNGT_HrsOperated_Diesel", range("0 to 744"), nullptr, {}, {}, {}, false, range("0 to 744")}, {{"txtNGT_HrsOperated_Diesel", "744"}}),
        CheckCase{"DieselTotal2400000", "NGT", true, {{"txtNGT_TotalFuelUsed_Diesel", "2400000"}},
                  "txtNGT_TotalFuelUsed_Diesel", {}},
        test::CorrectedBy(CheckCase{"DieselTotal2400001", "NGT", true, {{"txtNGT_TotalFuelUsed_Diesel", "2400001"}},
                  "txtNGT_TotalFuelUsed_Diesel", range("0 to 2400000")}, {{"txtNGT_TotalFuelUsed_Diesel", "2400000"}}),
        CheckCase{"DieselTotalBlankIsNotCompared", "NGT", true, {{"txtNGT_TotalFuelUsed_Diesel", ""}},
                  "txtNGT_TotalFuelUsed_Diesel", {}, nullptr, {}, -5},
        CheckCase{"DieselAtTheStructureTotal", "NGT", true, {{"txtNGT_TotalFuelUsed_Diesel", "100"}},
                  "txtNGT_TotalFuelUsed_Diesel", {}, nullptr, {}, 100},
        // The comparison leaves the box's colour as its range step set it.
        test::CorrectedBy(CheckCase{"DieselAboveTheStructureTotal", "NGT", true, {{"txtNGT_TotalFuelUsed_Diesel", "100.5"}},
                  "txtNGT_TotalFuelUsed_Diesel", kExceedsFuel, nullptr, {}, 100, {}, false}, {{"txtNGT_TotalFuelUsed_Diesel", "100"}}),
        CheckCase{"DieselAgainstATotalRoundingTo0", "NGT", true, {{"txtNGT_TotalFuelUsed_Diesel", "100.5"}},
                  "txtNGT_TotalFuelUsed_Diesel", {}, nullptr, {}, 0.4}),
    caseName);

// Turbine description rows. Operating horsepower 0..30000 is compared with the maximum (4500 equal
// passes, 4500.5 files); above both, the excess wins. Average usage is compared with the maximum
// rated; maximum HP 500..30000, heating value 500..1500, maximum rated 5000..15000. Companion
// values such as an operating 400 beside a maximum of 499 keep the excess quiet so only the range
// is filed. In the diesel column a blank maximum counts as 0, so an operating 1 exceeds it; a
// no-number diesel maximum files nothing. Without another control device every device finding
// goes.
INSTANTIATE_TEST_SUITE_P(
    TurbineDescription, TurbineEngineCheck,
    ::testing::Values(
        CheckCase{"OperatingMinus1", "NGT", false, {{"txtNGT_OperatingHP", "-1"}}, "txtNGT_OperatingHP",
                  range("0 to 30000")},
        CheckCase{"OperatingNoNumber", "NGT", false, {{"txtNGT_OperatingHP", "12a"}}, "txtNGT_OperatingHP", kBlank},
        CheckCase{"OperatingAboveRangeAndMax", "NGT", false,
                  {{"txtNGT_OperatingHP", "30001"}, {"txtNGT_MaxHP", "30000"}}, "txtNGT_OperatingHP", kOperatingExceeds},
        CheckCase{"OperatingEqualToMax", "NGT", false, {{"txtNGT_OperatingHP", "4500"}}, "txtNGT_OperatingHP", {}},
        CheckCase{"OperatingAboveMax", "NGT", false, {{"txtNGT_OperatingHP", "4500.5"}}, "txtNGT_OperatingHP",
                  kOperatingExceeds},
        CheckCase{"AverageAboveMaxRated", "NGT", false, {{"txtNGT_FuelUsageRate", "10001"}}, "txtNGT_FuelUsageRate",
                  kAverageExceeds},
        CheckCase{"Average11001", "NGT", false,
                  {{"txtNGT_FuelUsageRate", "11001"}, {"txtNGT_MaxRatedFuelUsage", "15000"}}, "txtNGT_FuelUsageRate",
                  range("0 to 11000")},
        CheckCase{"MaxHP499", "NGT", false, {{"txtNGT_OperatingHP", "400"}, {"txtNGT_MaxHP", "499"}}, "txtNGT_MaxHP",
                  range("500 to 30000")},
        CheckCase{"MaxHPNoNumber", "NGT", false, {{"txtNGT_MaxHP", "12a"}}, "txtNGT_MaxHP", kBlank},
        CheckCase{"HeatingValue500", "NGT", false, {{"txtNGT_FuelHeatingValue", "500"}}, "txtNGT_FuelHeatingValue", {}},
        CheckCase{"HeatingValue1500_5", "NGT", false, {{"txtNGT_FuelHeatingValue", "1500.5"}},
                  "txtNGT_FuelHeatingValue", range("500 to 1500")},
        CheckCase{"HeatingValueNoNumber", "NGT", false, {{"txtNGT_FuelHeatingValue", "12a"}},
                  "txtNGT_FuelHeatingValue", kBlank},
        CheckCase{"H2S10001", "NGT", false, {{"txtNGT_FuelH2SContent", "10001"}}, "txtNGT_FuelH2SContent",
                  range("0 to 10000")},
        CheckCase{"PurposeNone", "NGT", false, {{"cmbNGT_Purpose", ""}}, "cmbNGT_Purpose", kBlank},
        CheckCase{"MaxRated4999", "NGT", false,
                  {{"txtNGT_FuelUsageRate", "4000"}, {"txtNGT_MaxRatedFuelUsage", "4999"}}, "txtNGT_MaxRatedFuelUsage",
                  range("5000 to 15000")},
        CheckCase{"MaxRatedBlank", "NGT", false, {{"txtNGT_MaxRatedFuelUsage", ""}}, "txtNGT_MaxRatedFuelUsage", kBlank},
        // The diesel column: ranges only when filled; a blank maximum counts as 0.
        CheckCase{"DieselColumnBlank", "NGT", false, {}, "txtNGT_OperatingHP_Diesel", {}},
        CheckCase{"DieselOperatingWithoutMax", "NGT", false, {{"txtNGT_OperatingHP_Diesel", "1"}},
                  "txtNGT_OperatingHP_Diesel", kDieselOperatingExceeds},
        CheckCase{"DieselOperatingEqualToMax", "NGT", false,
                  {{"txtNGT_OperatingHP_Diesel", "600"}, {"txtNGT_MaxHP_Diesel", "600"}}, "txtNGT_OperatingHP_Diesel",
                  {}},
        test::CorrectedBy(CheckCase{"DieselOperatingMinus1", "NGT", false,
                  {{"txtNGT_OperatingHP_Diesel", "-1"}, {"txtNGT_MaxHP_Diesel", "600"}}, "txtNGT_OperatingHP_Diesel",
                  range("0 to 30000")}, {{"txtNGT_OperatingHP_Diesel", "500"}}),
        CheckCase{"DieselOperatingBlankClearsItsExcess", "NGT", false, {{"txtNGT_OperatingHP_Diesel", ""}},
                  "txtNGT_OperatingHP_Diesel", {}, nullptr, {}, {}, {}, true, kDieselOperatingExceeds},
        CheckCase{"DieselAverageWithoutMax", "NGT", false, {{"txtNGT_FuelUsageRate_Diesel", "1"}},
                  "txtNGT_FuelUsageRate_Diesel", kDieselAverageExceeds},
        test::CorrectedBy(CheckCase{"DieselAverage11001", "NGT", false,
                  {{"txtNGT_FuelUsageRate_Diesel", "11001"}, {"txtNGT_MaxRatedFuelUsage_Diesel", "15000"}},
                  "txtNGT_FuelUsageRate_Diesel", range("0 to 11000")}, {{"txtNGT_FuelUsageRate_Diesel", "11000"}}),
        test::CorrectedBy(CheckCase{"DieselMaxHP499", "NGT", false, {{"txtNGT_MaxHP_Diesel", "499"}}, "txtNGT_MaxHP_Diesel",
                  range("500 to 30000")}, {{"txtNGT_MaxHP_Diesel", "500"}}),
        // Diesel's heating value in Btu/lb, the diesel engine's range.
        test::CorrectedBy(CheckCase{"DieselHeatingValue499", "NGT", false, {{"txtNGT_FuelHeatingValue_Diesel", "499"}},
                  "txtNGT_FuelHeatingValue_Diesel", range("18000 to 21000")},
                  {{"txtNGT_FuelHeatingValue_Diesel", "19600"}}),
        test::CorrectedBy(CheckCase{"DieselHeatingValue21001", "NGT", false,
                  {{"txtNGT_FuelHeatingValue_Diesel", "21001"}}, "txtNGT_FuelHeatingValue_Diesel",
                  range("18000 to 21000")}, {{"txtNGT_FuelHeatingValue_Diesel", "21000"}}),
        CheckCase{"DieselHeatingValue19600", "NGT", false, {{"txtNGT_FuelHeatingValue_Diesel", "19600"}},
                  "txtNGT_FuelHeatingValue_Diesel", {}},
        CheckCase{"DieselHeatingValueBlank", "NGT", false, {{"txtNGT_FuelHeatingValue_Diesel", ""}},
                  "txtNGT_FuelHeatingValue_Diesel", {}},
        test::CorrectedBy(CheckCase{"DieselSulfur10001", "NGT", false, {{"txtNGT_FuelSulfurContent_Diesel", "10001"}},
                  "txtNGT_FuelSulfurContent_Diesel", range("0 to 10000")}, {{"txtNGT_FuelSulfurContent_Diesel", "10000"}}),
        test::CorrectedBy(CheckCase{"DieselMaxRated15001", "NGT", false, {{"txtNGT_MaxRatedFuelUsage_Diesel", "15001"}},
                  "txtNGT_MaxRatedFuelUsage_Diesel", range("5000 to 15000")}, {{"txtNGT_MaxRatedFuelUsage_Diesel", "15000"}}),
        CheckCase{"DieselMaxRatedNoNumberIsEmptied", "NGT", false, {{"txtNGT_MaxRatedFuelUsage_Diesel", "1x"}},
                  "txtNGT_MaxRatedFuelUsage_Diesel", {}},
        // The exhaust outlet and its emission control.
        CheckCase{"ExhaustHeight300_5", "NGT", false, {{"txtNGT_ExhaustOutletHgt", "300.5"}}, "txtNGT_ExhaustOutletHgt",
                  range("-30 to 300")},
        CheckCase{"ExhaustDiameter96", "NGT", false, {{"txtNGT_ExhaustOutletInnerDiam", "96"}},
                  "txtNGT_ExhaustOutletInnerDiam", {}},
        CheckCase{"ExhaustDiameter96_1", "NGT", false, {{"txtNGT_ExhaustOutletInnerDiam", "96.1"}},
                  "txtNGT_ExhaustOutletInnerDiam", range("1 to 96")},
        CheckCase{"ExhaustVelocity1101", "NGT", false, {{"txtNGT_ExhaustOutletExitVel", "1101"}},
                  "txtNGT_ExhaustOutletExitVel", range("0 to 1100")},
        CheckCase{"ExhaustTemperature349", "NGT", false, {{"txtNGT_ExhaustOutletExitT", "349"}},
                  "txtNGT_ExhaustOutletExitT", range("350 to 1500")},
        CheckCase{"ExhaustTemperature1500", "NGT", false, {{"txtNGT_ExhaustOutletExitT", "1500"}},
                  "txtNGT_ExhaustOutletExitT", {}},
        CheckCase{"ExhaustOrientation181", "NGT", false, {{"txtNGT_ExhaustOutletAngle", "181"}},
                  "txtNGT_ExhaustOutletAngle", range("0 to 180")},
        CheckCase{"EmissionControlsNone", "NGT", false, {{"cmbNGT_ExhaustEmissionControls", ""}},
                  "cmbNGT_ExhaustEmissionControls", kBlank},
        // The other control device.
        CheckCase{"DeviceWithoutDescription", "NGT", false, {{"cmbNGT_OtherControlDevice", "Yes"}},
                  "txtNGT_OtherControlDesc", kBlank},
        CheckCase{"DeviceEfficiency100", "NGT", false,
                  {{"cmbNGT_OtherControlDevice", "Yes"}, {"txtNGT_OtherControlDesc", "SCR"},
                   {"txtNGT_OtherControlEffSOx", "100"}},
                  "txtNGT_OtherControlEffSOx", range("0 to 99.9")},
        CheckCase{"NoDeviceClearsEveryFinding", "NGT", false, {{"txtNGT_OtherControlEffPM10", "150"}},
                  "txtNGT_OtherControlEffPM10", {}, nullptr, {}, {}, {}, true, range("0 to 99.9")}),
    caseName);

// Fuel type assignments for engine rows; the rows using them treat 'G' as gasoline and 'W' as
// waste oil, and NULL chooses none.
const char* const kGasoline = "FUEL_TYP = 'G'";
const char* const kWasteOil = "FUEL_TYP = 'W'";
const char* const kNoFuel = "FUEL_TYP = NULL";

// Engine description rows. Operating 5..3000 and maximum 10..3000, with the same excess rule: 500
// equals the seeded maximum, 501 files. Average usage 0..8500, compared with the maximum rated
// (8000 equal passes). The heating value follows the fuel: gasoline 19000..22000, diesel and waste
// oil 18000..21000, so 18500 fails only under gasoline, and switching back to diesel clears that
// finding. Sulfur 0..5, maximum rated 0..20000, outlet diameter 1..48 and exit temperature
// 300..1100; the engine has no emission-control list.
INSTANTIATE_TEST_SUITE_P(
    EngineDescription, TurbineEngineCheck,
    ::testing::Values(
        CheckCase{"Operating4", "DIE", false, {{"txtDIE_OperatingHP", "4"}}, "txtDIE_OperatingHP", range("5 to 3000")},
        CheckCase{"Operating5", "DIE", false, {{"txtDIE_OperatingHP", "5"}}, "txtDIE_OperatingHP", {}},
        CheckCase{"Operating3000_5AboveMax3000", "DIE", false,
                  {{"txtDIE_OperatingHP", "3000.5"}, {"txtDIE_MaxHP", "3000"}}, "txtDIE_OperatingHP", kOperatingExceeds},
        CheckCase{"OperatingNoNumber", "DIE", false, {{"txtDIE_OperatingHP", "30x0"}}, "txtDIE_OperatingHP", kBlank},
        CheckCase{"OperatingEqualToMax", "DIE", false, {{"txtDIE_OperatingHP", "500"}}, "txtDIE_OperatingHP", {}},
        CheckCase{"OperatingAboveMax", "DIE", false, {{"txtDIE_OperatingHP", "501"}}, "txtDIE_OperatingHP",
                  kOperatingExceeds},
        CheckCase{"Average8501", "DIE", false,
                  {{"txtDIE_FuelUsageRate", "8501"}, {"txtDIE_MaxRatedFuelUsage", "9000"}}, "txtDIE_FuelUsageRate",
                  range("0 to 8500")},
        CheckCase{"AverageEqualToMaxRated", "DIE", false, {{"txtDIE_FuelUsageRate", "8000"}}, "txtDIE_FuelUsageRate",
                  {}},
        CheckCase{"AverageAboveMaxRated", "DIE", false, {{"txtDIE_FuelUsageRate", "8000.5"}}, "txtDIE_FuelUsageRate",
                  kAverageExceeds},
        CheckCase{"FuelTypeNone", "DIE", false, {{"cmbDIE_FuelType", ""}}, "cmbDIE_FuelType", kBlank},
        CheckCase{"MaxHP9", "DIE", false, {{"txtDIE_OperatingHP", "5"}, {"txtDIE_MaxHP", "9"}}, "txtDIE_MaxHP",
                  range("10 to 3000")},
        CheckCase{"MaxHPBlank", "DIE", false, {{"txtDIE_MaxHP", ""}}, "txtDIE_MaxHP", kBlank},
        // The heating value's bounds follow the fuel type.
        CheckCase{"GasolineHeatingValue18500", "DIE", false,
                  {{"cmbDIE_FuelType", "Gasoline"}, {"txtDIE_FuelHeatingValue", "18500"}}, "txtDIE_FuelHeatingValue",
                  range("19000 to 22000")},
        // Back to diesel, the value passes diesel's range: the gasoline range's finding goes.
        test::CorrectedBy(CheckCase{"GasolineHeatingValue18500ThenDiesel", "DIE", false,
                                    {{"cmbDIE_FuelType", "Gasoline"}, {"txtDIE_FuelHeatingValue", "18500"}},
                                    "txtDIE_FuelHeatingValue", range("19000 to 22000")},
                          {{"cmbDIE_FuelType", "Diesel"}}),
        CheckCase{"GasolineHeatingValue22000", "DIE", false,
                  {{"cmbDIE_FuelType", "Gasoline"}, {"txtDIE_FuelHeatingValue", "22000"}}, "txtDIE_FuelHeatingValue",
                  {}},
        CheckCase{"DieselHeatingValue18500", "DIE", false, {{"txtDIE_FuelHeatingValue", "18500"}},
                  "txtDIE_FuelHeatingValue", {}},
        CheckCase{"DieselHeatingValue21001", "DIE", false, {{"txtDIE_FuelHeatingValue", "21001"}},
                  "txtDIE_FuelHeatingValue", range("18000 to 21000")},
        CheckCase{"WasteOilHeatingValue18500", "DIE", false,
                  {{"cmbDIE_FuelType", "Waste Oil/Solvent"}, {"txtDIE_FuelHeatingValue", "18500"}},
                  "txtDIE_FuelHeatingValue", {}},
        CheckCase{"WasteOilHeatingValue17999", "DIE", false,
                  {{"cmbDIE_FuelType", "Waste Oil/Solvent"}, {"txtDIE_FuelHeatingValue", "17999"}},
                  "txtDIE_FuelHeatingValue", range("18000 to 21000")},
        CheckCase{"HeatingValueBlank", "DIE", false, {{"txtDIE_FuelHeatingValue", ""}}, "txtDIE_FuelHeatingValue",
                  kBlank},
        CheckCase{"Sulfur5", "DIE", false, {{"txtDIE_FuelSulfurContent", "5"}}, "txtDIE_FuelSulfurContent", {}},
        CheckCase{"Sulfur5_1", "DIE", false, {{"txtDIE_FuelSulfurContent", "5.1"}}, "txtDIE_FuelSulfurContent",
                  range("0 to 5")},
        CheckCase{"MaxRated20001", "DIE", false, {{"txtDIE_MaxRatedFuelUsage", "20001"}}, "txtDIE_MaxRatedFuelUsage",
                  range("0 to 20000")},
        // The exhaust outlet, without an emission-control list.
        CheckCase{"ExhaustHeightMinus30_5", "DIE", false, {{"txtDIE_ExhaustOutletHgt", "-30.5"}},
                  "txtDIE_ExhaustOutletHgt", range("-30 to 300")},
        CheckCase{"ExhaustDiameter48", "DIE", false, {{"txtDIE_ExhaustOutletInnerDiam", "48"}},
                  "txtDIE_ExhaustOutletInnerDiam", {}},
        CheckCase{"ExhaustDiameter48_1", "DIE", false, {{"txtDIE_ExhaustOutletInnerDiam", "48.1"}},
                  "txtDIE_ExhaustOutletInnerDiam", range("1 to 48")},
        CheckCase{"ExhaustVelocityBlank", "DIE", false, {{"txtDIE_ExhaustOutletExitVel", ""}},
                  "txtDIE_ExhaustOutletExitVel", kBlank},
        CheckCase{"ExhaustTemperature299", "DIE", false, {{"txtDIE_ExhaustOutletExitT", "299"}},
                  "txtDIE_ExhaustOutletExitT", range("300 to 1100")},
        CheckCase{"ExhaustTemperature1100", "DIE", false, {{"txtDIE_ExhaustOutletExitT", "1100"}},
                  "txtDIE_ExhaustOutletExitT", {}},
        CheckCase{"ExhaustOrientationMinus1", "DIE", false, {{"txtDIE_ExhaustOutletAngle", "-1"}},
                  "txtDIE_ExhaustOutletAngle", range("0 to 180")},
        CheckCase{"DeviceWithoutDescription", "DIE", false, {{"cmbDIE_OtherControlDevice", "Yes"}},
                  "txtDIE_OtherControlDesc", kBlank},
        CheckCase{"DeviceEfficiency99_9", "DIE", false,
                  {{"cmbDIE_OtherControlDevice", "Yes"}, {"txtDIE_OtherControlDesc", "Catalyst"},
                   {"txtDIE_OtherControlEffVOC", "99.9"}},
                  "txtDIE_OtherControlEffVOC", {}},
        CheckCase{"DeviceEfficiency100", "DIE", false,
                  {{"cmbDIE_OtherControlDevice", "Yes"}, {"txtDIE_OtherControlDesc", "Catalyst"},
                   {"txtDIE_OtherControlEffCO", "100"}},
                  "txtDIE_OtherControlEffCO", range("0 to 99.9")}),
    caseName);

// Engine month rows. The total's range follows the fuel: gasoline 0..10000, diesel or no fuel
// 0..350000. It is compared only with the structure total of its own fuel: diesel 100.5 above 100
// files kExceedsFuel, a Null or 0.5 total skips it, and a gasoline total is not compared with the
// diesel one. Waste oil is never compared, and waste oil or no fuel clears an earlier excess.
// Unlike the turbine's gas total, a blank box counts as 0 here, so it exceeds a total of -1.5.
INSTANTIATE_TEST_SUITE_P(
    EngineMonth, TurbineEngineCheck,
    ::testing::Values(
        CheckCase{"Hours745", "DIE", true, {{"txtDIE_HrsOperated", "745"}}, "txtDIE_HrsOperated", range("0 to 744")},
        test::CorrectedBy(CheckCase{"TotalBlank", "DIE", true, {{"txtDIE_TotalFuelUsed", ""}}, "txtDIE_TotalFuelUsed", kBlank, nullptr,
                  {}, 100}, {{"txtDIE_TotalFuelUsed", "100"}}),
        CheckCase{"GasolineTotal10000", "DIE", true, {{"txtDIE_TotalFuelUsed", "10000"}}, "txtDIE_TotalFuelUsed", {},
                  kGasoline},
        CheckCase{"GasolineTotal10001", "DIE", true, {{"txtDIE_TotalFuelUsed", "10001"}}, "txtDIE_TotalFuelUsed",
                  range("0 to 10000"), kGasoline},
        CheckCase{"DieselTotal10001", "DIE", true, {{"txtDIE_TotalFuelUsed", "10001"}}, "txtDIE_TotalFuelUsed", {}},
        CheckCase{"DieselTotal350001", "DIE", true, {{"txtDIE_TotalFuelUsed", "350001"}}, "txtDIE_TotalFuelUsed",
                  range("0 to 350000")},
        CheckCase{"NoFuelTotal350001", "DIE", true, {{"txtDIE_TotalFuelUsed", "350001"}}, "txtDIE_TotalFuelUsed",
                  range("0 to 350000"), kNoFuel},
        // The structure total of the engine's fuel.
        CheckCase{"DieselAtTheStructureTotal", "DIE", true, {{"txtDIE_TotalFuelUsed", "100"}}, "txtDIE_TotalFuelUsed",
                  {}, nullptr, {}, 100},
        test::CorrectedBy(CheckCase{"DieselJustAboveTheStructureTotal", "DIE", true, {{"txtDIE_TotalFuelUsed", "100.5"}},
                  "txtDIE_TotalFuelUsed", kExceedsFuel, nullptr, {}, 100}, {{"txtDIE_TotalFuelUsed", "100"}}),
        CheckCase{"DieselAgainstANullTotal", "DIE", true, {{"txtDIE_TotalFuelUsed", "100.5"}}, "txtDIE_TotalFuelUsed",
                  {}, nullptr, {}, QVariant()},
        CheckCase{"DieselAgainstATotalRoundingTo0", "DIE", true, {{"txtDIE_TotalFuelUsed", "100.5"}},
                  "txtDIE_TotalFuelUsed", {}, nullptr, {}, 0.5},
        CheckCase{"DieselIsNotComparedWithGasoline", "DIE", true, {{"txtDIE_TotalFuelUsed", "100.5"}},
                  "txtDIE_TotalFuelUsed", {}, nullptr, {}, {}, 100},
        CheckCase{"GasolineAboveItsRangeAndTheTotal", "DIE", true, {{"txtDIE_TotalFuelUsed", "12000"}},
                  "txtDIE_TotalFuelUsed", kExceedsFuel, kGasoline, {}, {}, 5000},
        CheckCase{"GasolineIsNotComparedWithDiesel", "DIE", true, {{"txtDIE_TotalFuelUsed", "200"}},
                  "txtDIE_TotalFuelUsed", {}, kGasoline, {}, 100},
        CheckCase{"WasteOilIsNeverCompared", "DIE", true, {{"txtDIE_TotalFuelUsed", "200"}}, "txtDIE_TotalFuelUsed", {},
                  kWasteOil, 100, 100, 100},
        CheckCase{"WasteOilClearsAnEarlierFinding", "DIE", true, {{"txtDIE_TotalFuelUsed", "200"}},
                  "txtDIE_TotalFuelUsed", {}, kWasteOil, {}, 100, {}, true, kExceedsFuel},
        CheckCase{"NoFuelClearsAnEarlierFinding", "DIE", true, {{"txtDIE_TotalFuelUsed", "200"}},
                  "txtDIE_TotalFuelUsed", {}, kNoFuel, {}, 100, {}, true, kExceedsFuel},
        // A blank box is compared too, as 0: above a total that is below 0 and does not round to 0.
        test::Uncorrectable(CheckCase{"BlankAgainstANegativeTotal", "DIE", true, {{"txtDIE_TotalFuelUsed", ""}}, "txtDIE_TotalFuelUsed",
                  kExceedsFuel, nullptr, {}, -1.5})),
    caseName);

// A month's total above gasoline's range, and the engine's fuel then changed to diesel, whose
// range the total meets: the next QC of the month removes the gasoline range's finding.
TEST(DieselEngineChecks, AFuelChangeRemovesTheOtherFuelsRangeFinding) {
    EquipmentInventory inv(QStringLiteral("DIE"));
    test::storeValidTurbineOrEngine(inv);
    // 'G' puts the month's total under gasoline's 0..10000 range, so 10001 files the range
    // finding.
    inv.setDesc("FUEL_TYP", QStringLiteral("G"));
    inv.setMonthly("TOT_FUEL_USE", 10001);
    inv.start();
    inv.showMonth(1);
    inv.press("cmdQC");
    // Rows read "month | record | field | finding | "; here month 1 on the ACTV record.
    EXPECT_EQ(inv.findings(), QStringList{"1 | ACTV | Total Fuel Used | " + range("0 to 10000") + " | "});

    // Back to the description to change the fuel type; Save and Exit stores it before the month is
    // shown again.
    inv.showDescription();
    inv.press("cmdEdit");
    inv.choose("cmbDIE_FuelType", QStringLiteral("Diesel"));
    inv.press("cmdSaveExit");
    // Back to month mode so the month's QC can run again.
    inv.switchMode();
    inv.showMonth(1);
    // Clears earlier dialogs so only the new QC's message is compared.
    inv.app.dialogs.clear();
    inv.press("cmdQC");
    // 10001 lies inside diesel's 0..350000, so the gasoline finding is removed rather than merely
    // left unreported.
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed, no errors found"});
    EXPECT_TRUE(inv.findings().isEmpty()) << inv.findings().join(QStringLiteral("\n")).toStdString();
    // The result list is empty as well.
    EXPECT_TRUE(inv.rows().isEmpty());
}

}  // namespace
}  // namespace tulve
