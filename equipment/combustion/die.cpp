#include "equipment/combustion/die.h"

#include "equipment/combustion/combustion_screen.h"
#include "equipment/other_control.h"
#include "equipment/table_rows.h"

namespace tulve {

namespace {

using forms::Kind;

const QString kFuelType = QStringLiteral("cmbDIE_FuelType");
const QString kTotalFuel = QStringLiteral("txtDIE_TotalFuelUsed");
const QString kExceedsStructure = QStringLiteral("Value exceeds total fuel used for structure");
// The fuel type chooses bounds and the structure total: "Gasoline" one way, any other text
// (the empty one included) the other.
const Condition kGasoline = Condition::Shows(kFuelType, QStringLiteral("Gasoline"));
const Condition kDiesel = Condition::Shows(kFuelType, QStringLiteral("Diesel"));

ExhaustOutlet makeExhaust() {
    ExhaustOutlet e;
    e.suffix = QStringLiteral("DIE");
    e.height = {-30, 300};
    e.innerDiameter = {1, 48};
    e.exitVelocity = {0, 1100};
    e.exitTemperature = {300, 1100};
    e.orientation = Bounds{0, 180};
    e.page = 1;
    return e;
}

// A range that the fuel type chooses: while the other fuel's range applies, this one's finding
// goes (a value that passes the range of the fuel shown keeps no finding of the other's).
FieldCheck byFuel(FieldCheck range) {
    range.off = FieldCheck::WhenOff::ClearOwnMessage;
    return range;
}

// The monthly total against the structure month's total of the fuel: gasoline's, diesel's, or
// for any other fuel none (a limit of 0, so only an earlier finding is removed). Unlike the
// other types' steps it runs on a blank box too, as 0, and only a finding turns the box red.
FieldCheck structureTotal(const Condition& fuel, const char* column) {
    return {.mode = FieldMode::Activity, .control = kTotalFuel, .rule = Rule::StructureTotal, .when = fuel,
            .off = FieldCheck::WhenOff::KeepFinding, .other = QString::fromLatin1(column), .blankIsZero = true,
            .message = kExceedsStructure, .colourOnlyRaised = true};
}

EquipmentScreenType makeDieselEngine() {
    EquipmentScreenType t;
    t.settings = CombustionScreenSettings("DIE", "Diesel or Gasoline Engine");
    ScreenSettings& st = t.settings;
    st.windowCaption = QStringLiteral("Diesel or Gasoline Engines");
    st.initCaptionDescription = QStringLiteral("Diesel or Gasoline Engine - DESCRIPTION EDIT MODE");
    st.initCaptionActivity = QStringLiteral("Diesel or Gasoline Engine - ACTIVITY EDIT MODE");
    st.captionBold = true;
    st.focusDescription = QStringLiteral("txtDIE_OperatingHP");
    st.focusActivity = kTotalFuel;
    st.qcDateBlanks = 10;
    st.pageGrids = {{.page = 0, .columns = {{120, 3300, 3540, 1200}}, .rowHeight = 380}};

    // Page 0, one column in the order of the Tab key; the comment under the month's boxes.
    t.fields = {
        rows::DescriptionNumber("txtDIE_OperatingHP", "Operating Horsepower", "Operating Horsepower (hp):", "OP_HP"),
        rows::DescriptionNumber("txtDIE_FuelUsageRate", "Average Fuel Usage", "Average Fuel Usage (Btu/hp-hr):",
                                "FUEL_USE_RATE"),
        {.bound = {.control = kFuelType, .kind = Kind::ComboBox, .caption = QStringLiteral("Fuel Type:"),
                   .tag = QStringLiteral("Fuel Type"), .column = QStringLiteral("FUEL_TYP"), .stored = Stored::Code,
                   .items = {QStringLiteral("Diesel"), QStringLiteral("Gasoline"),
                             QStringLiteral("Waste Oil/Solvent")},
                   .codes = {QStringLiteral("D"), QStringLiteral("G"), QStringLiteral("W")}, .page = 0},
         .boxWidth = 2100},
        rows::DescriptionNumber("txtDIE_FuelSulfurContent", "Fuel Sulfur Content", "Fuel Sulfur Content (% by mass):",
                                "FUEL_SULFUR_CONTENT"),
        rows::DescriptionNumber("txtDIE_MaxHP", "Max Rated Horsepower", "Max Rated Horsepower (hp):", "MAX_HP"),
        rows::DescriptionNumber("txtDIE_FuelHeatingValue", "Fuel Heating Value", "Fuel Heating Value (Btu/lb):",
                                "FUEL_HEAT_VAL"),
        rows::DescriptionNumber("txtDIE_MaxRatedFuelUsage", "Max Rated Fuel Usage",
                                "Max Rated Fuel Usage (Btu/hp-hr):", "MAX_RATED_FUEL_USE"),
        rows::MonthlyNumber("txtDIE_TotalFuelUsed", "Total Fuel Used", "Total Fuel Used (gal):", "TOT_FUEL_USE"),
        rows::MonthlyNumber("txtDIE_HrsOperated", "Hours Operated", "Hours Operated (hrs):", "OP_HR"),
        rows::MonthComments(QStringLiteral("txtDIE_Comments"), {120, 3900, 2700, 285},
                            {120, 4200, 7440, 780}, {.maxLength = 255}),
        rows::MonthStatus(QStringLiteral("chkDIE_Status")),
    };

    // Page 1: the exhaust outlet.
    const ExhaustOutlet& exhaust = DieselEngineExhaust();
    for (ScreenField& f : ExhaustOutletFields(exhaust)) {
        if (f.bound.control == QLatin1String("txtDIE_ExhaustOutletExitT"))
            f.bound.labelName = QStringLiteral("lblDIE_ExhaustOutletT");
        t.fields.push_back(std::move(f));
    }

    // Page 2: the other control device.
    OtherControlGroup group;
    group.suffix = QStringLiteral("DIE");
    group.page = 2;
    group.descriptionWidth = 4500;
    group.descriptionMultiLine = true;
    group.descriptionMaxLength = 255;
    group.efficienciesInCheckOrder = true;
    for (ScreenField& f : OtherControlFields(group)) {
        if (f.bound.control == QLatin1String("txtDIE_OtherControlDesc"))
            f.bound.labelName = QStringLiteral("lblDIE_OtherConstrolDesc");
        t.fields.push_back(std::move(f));
    }
    t.rules = {OtherControlRule(group)};

    const FieldMode D = FieldMode::Description;
    const FieldMode A = FieldMode::Activity;
    CheckGroup fields{QStringLiteral("CheckDIEFields")};
    fields.rows = {
        // The description: horsepower and fuel usage boxes that hold no number are emptied first.
        rows::EmptyNonNumeric("txtDIE_OperatingHP"),
        rows::EmptyNonNumeric("txtDIE_MaxHP"),
        rows::EmptyNonNumeric("txtDIE_FuelUsageRate"),
        rows::EmptyNonNumeric("txtDIE_MaxRatedFuelUsage"),
        rows::RequiredRange(D, "txtDIE_OperatingHP", 5, 3000),
        rows::RequiredRange(D, "txtDIE_FuelUsageRate", 0, 8500),
        {.control = kFuelType, .rule = Rule::Required},
        rows::RequiredRange(D, "txtDIE_MaxHP", 10, 3000),
        byFuel(rows::RequiredRange(D, "txtDIE_FuelHeatingValue", 19000, 22000, kGasoline)),
        byFuel(rows::RequiredRange(D, "txtDIE_FuelHeatingValue", 18000, 21000, !kGasoline)),
        rows::RequiredRange(D, "txtDIE_FuelSulfurContent", 0, 5),
        rows::RequiredRange(D, "txtDIE_MaxRatedFuelUsage", 0, 20000),
        rows::ExceedsMaximum("txtDIE_OperatingHP", "txtDIE_MaxHP", "Operating Horsepower exceeds Max Rated Horsepower"),
        rows::ExceedsMaximum("txtDIE_FuelUsageRate", "txtDIE_MaxRatedFuelUsage",
                             "Average Fuel Usage exceeds Max Rated Fuel Usage"),
        // The month.
        rows::RequiredRange(A, "txtDIE_HrsOperated", 0, 744),
        byFuel(rows::RequiredRange(A, "txtDIE_TotalFuelUsed", 0, 10000, kGasoline)),
        byFuel(rows::RequiredRange(A, "txtDIE_TotalFuelUsed", 0, 350000, !kGasoline)),
        structureTotal(kGasoline, "TOT_FUEL_USE_GAS"),
        structureTotal(kDiesel, "TOT_FUEL_USE_DIE"),
        structureTotal(Condition::AllOf({!kGasoline, !kDiesel}), ""),
    };
    t.checks = {std::move(fields), ExhaustOutletChecks(exhaust), OtherControlChecks(group)};
    return t;
}

}  // namespace

const ExhaustOutlet& DieselEngineExhaust() {
    static const ExhaustOutlet exhaust = makeExhaust();
    return exhaust;
}

const EquipmentScreenType& DieselEngineScreenType() {
    static const EquipmentScreenType type = makeDieselEngine();
    return type;
}

std::unique_ptr<EquipmentModule> MakeDieselEngineModule(Session& s) {
    return std::make_unique<EquipmentScreen>(s, DieselEngineScreenType());
}

}  // namespace tulve
