/*
 * Describes the natural gas engine as a table for the shared EquipmentScreen. Page 0 holds the
 * description numbers, the make and model texts, two code lists, and the month's hours and fuel.
 * Page 1 holds the shared exhaust fields plus an emission-control list, and page 2 holds the other
 * control device; the month's status box is added last. GasEngineExhaust and GasEngineScreenType
 * each build their object once in a static, and the screen type reads the exhaust while being
 * built. One check group covers the description and the month, followed by the shared exhaust and
 * other-control groups.
 */
#include "equipment/combustion/nge.h"

#include "equipment/combustion/combustion_screen.h"
#include "equipment/other_control.h"
#include "equipment/table_rows.h"

namespace tulve {

namespace {

using forms::Kind;

// Named once because both the range step and the structure step of the total fuel box target it.
const QString kTotalFuel = QStringLiteral("txtNGE_TotalFuelUsed");

// No orientation is set, unlike the diesel engine, drilling and turbine tables. emissionControls
// names the list that makeGasEngine adds to page 1.
ExhaustOutlet makeExhaust() {
    ExhaustOutlet e;
    e.suffix = QStringLiteral("NGE");
    e.height = {-30, 300};
    e.innerDiameter = {1, 48};
    e.exitVelocity = {0, 1100};
    e.exitTemperature = {250, 1100};
    e.emissionControls = QStringLiteral("cmbNGE_ExhaustEmissionControls");
    e.page = 1;
    return e;
}

// A text box of the description, wider than the number boxes.
ScreenField descriptionText(const char* control, const char* tag, const char* caption, const char* column) {
    // Stored as plain text, in a box 2700 wide. No check row names these boxes, so the make and
    // model stay optional.
    return {.bound = {.control = QString::fromLatin1(control), .caption = QString::fromLatin1(caption),
                      .tag = QString::fromLatin1(tag), .column = QString::fromLatin1(column), .stored = Stored::Text,
                      .page = 0}, .boxWidth = 2700};
}

// The list shows `items` but stores the code at the same index; for example, picking "4-Cycle"
// stores "4". Items and codes therefore have to stay in the same order and be the same length.
ScreenField codeList(const char* control, const char* tag, const char* caption, const char* column,
                     const QStringList& items, const QStringList& codes) {
    return {.bound = {.control = QString::fromLatin1(control), .kind = Kind::ComboBox,
                      .caption = QString::fromLatin1(caption), .tag = QString::fromLatin1(tag),
                      .column = QString::fromLatin1(column), .stored = Stored::Code, .items = items, .codes = codes,
                      .page = 0}, .boxWidth = 1200};
}

// The shared combustion settings give the caption and pages. Here the results heading is turned
// off, and page 0 gets 3300-wide labels and 380-high rows.
EquipmentScreenType makeGasEngine() {
    EquipmentScreenType t;
    t.settings = CombustionScreenSettings("NGE", "Natural Gas Engine");
    ScreenSettings& st = t.settings;
    st.resultsHeading = false;
    st.focusDescription = QStringLiteral("txtNGE_OperatingHP");
    st.focusActivity = QStringLiteral("txtNGE_HrsOperated");
    st.qcDateBlanks = 11;
    st.pageGrids = {{.page = 0, .columns = {{120, 3300, 3540, 1200}}, .rowHeight = 380}};

    // Page 0, one column in the order of the Tab key; the comment beside the month's boxes.
    t.fields = {
        rows::DescriptionNumber("txtNGE_OperatingHP", "Operating Horsepower", "Operating Horsepower (hp):", "OP_HP"),
        rows::DescriptionNumber("txtNGE_FuelUsageRate", "Average Fuel Usage", "Average Fuel Usage (Btu/hp-hr):",
                                "FUEL_USE_RATE"),
        descriptionText("txtNGE_Mfr", "Manufacturer", "Manufacturer:", "MFG"),
        descriptionText("txtNGE_Model", "Model No.", "Model No.:", "model"),
        codeList("cmbNGE_EngineStrokeCycle", "Engine Stroke", "Engine Stroke:", "ENGINE_STROKE_CYCLE",
                 {QStringLiteral("2-Cycle"), QStringLiteral("4-Cycle")}, {QStringLiteral("2"), QStringLiteral("4")}),
        codeList("cmbNGE_EngineBurnType", "Engine Burn", "Engine Burn:", "ENGINE_BURN_TYP",
                 {QStringLiteral("Lean"), QStringLiteral("Clean"), QStringLiteral("Rich")},
                 {QStringLiteral("L"), QStringLiteral("C"), QStringLiteral("R")}),
        rows::DescriptionNumber("txtNGE_FuelH2SContent", "Fuel H2S Content", "Fuel H2S Content (ppmv):",
                                "FUEL_H2S_CONTENT"),
        rows::DescriptionNumber("txtNGE_FuelHeatingValue", "Fuel Heating Value", "Fuel Heating Value (Btu/scf):",
                                "FUEL_HEAT_VAL"),
        rows::DescriptionNumber("txtNGE_MaxHP", "Max Rated Horsepower", "Max Rated Horsepower (hp):", "MAX_HP"),
        rows::DescriptionNumber("txtNGE_MaxRatedFuelUsage", "Max Rated Fuel Usage",
                                "Max Rated Fuel Usage (Btu/hp-hr):", "MAX_RATED_FUEL_USE"),
        rows::MonthlyNumber("txtNGE_HrsOperated", "Hours Operated", "Hours Operated (hrs):", "OP_HR"),
        rows::MonthlyNumber("txtNGE_TotalFuelUsed", "Total Fuel Used", "Total Fuel Used (Mscf):", "TOT_FUEL_USE"),
        rows::MonthComments(QStringLiteral("txtNGE_Comments"), {5040, 3900, 2700, 285},
                            {5040, 4200, 3240, 780}, {.maxLength = 255}),
    };
    const ExhaustOutlet& exhaust = GasEngineExhaust();
    for (ScreenField& f : ExhaustOutletFields(exhaust))
        t.fields.push_back(std::move(f));
    // The emission-control list is added here rather than by ExhaustOutletFields. Its control name
    // is taken from exhaust.emissionControls so that it matches makeExhaust. It is stored as text
    // with no codes, so the chosen item's own text is saved, and place {0, 5} puts it in column 0,
    // row 5 of page 1.
    t.fields.push_back({.bound = {.control = exhaust.emissionControls, .kind = Kind::ComboBox,
                                  .caption = QStringLiteral("Emission Controls:"),
                                  .tag = QStringLiteral("Exhaust Emission Controls"),
                                  .column = QStringLiteral("EMISSION_CONTROLS"), .stored = Stored::Text,
                                  .items = {QStringLiteral("None"),
                                            QStringLiteral("Selective Catalytic Reduction (SCR)")}, .page = 1},
                        .place = {0, 5}, .boxWidth = 3600});

    // Same group settings as the diesel engine's: a 4500-wide, multi-line description of up to 255
    // characters.
    OtherControlGroup group;
    group.suffix = QStringLiteral("NGE");
    group.page = 2;
    group.descriptionWidth = 4500;
    group.descriptionMultiLine = true;
    group.descriptionMaxLength = 255;
    group.efficienciesInCheckOrder = true;
    for (ScreenField& f : OtherControlFields(group))
        t.fields.push_back(std::move(f));
    // Pushed after the exhaust and control fields, not in page 0's list as on the diesel engine,
    // so the status box is last in field order.
    t.fields.push_back(rows::MonthStatus(QStringLiteral("chkNGE_Status")));
    t.rules = {OtherControlRule(group)};

    CheckGroup fields{QStringLiteral("CheckNGEFields")};
    // The hours come first, ahead of the description, and the total fuel steps come last. Each
    // EmptyNonNumeric row comes before its box's range row, so a box holding text reaches its
    // range step empty. The two ExceedsMaximum rows follow both boxes' ranges; for example, 1200
    // operating hp against a maximum of 1000 raises the horsepower message. The structure step
    // runs only while the total is filled.
    fields.rows = {
        {.mode = FieldMode::Activity, .control = QStringLiteral("txtNGE_HrsOperated"), .rule = Rule::RequiredRange,
         .min = 0, .max = 744},
        rows::EmptyNonNumeric("txtNGE_OperatingHP"),
        rows::EmptyNonNumeric("txtNGE_MaxHP"),
        rows::EmptyNonNumeric("txtNGE_FuelUsageRate"),
        rows::EmptyNonNumeric("txtNGE_MaxRatedFuelUsage"),
        rows::RequiredRange(FieldMode::Description, "txtNGE_OperatingHP", 0, 10000),
        rows::RequiredRange(FieldMode::Description, "txtNGE_FuelUsageRate", 0, 8000),
        rows::RequiredRange(FieldMode::Description, "txtNGE_MaxHP", 10, 10000),
        rows::RequiredRange(FieldMode::Description, "txtNGE_FuelHeatingValue", 500, 1500),
        rows::RequiredRange(FieldMode::Description, "txtNGE_FuelH2SContent", 0, 10000),
        {.control = QStringLiteral("cmbNGE_EngineStrokeCycle"), .rule = Rule::Required},
        {.control = QStringLiteral("cmbNGE_EngineBurnType"), .rule = Rule::Required},
        rows::RequiredRange(FieldMode::Description, "txtNGE_MaxRatedFuelUsage", 3000, 10000),
        rows::ExceedsMaximum("txtNGE_OperatingHP", "txtNGE_MaxHP", "Operating Horsepower exceeds Max Rated Horsepower"),
        rows::ExceedsMaximum("txtNGE_FuelUsageRate", "txtNGE_MaxRatedFuelUsage",
                             "Average Fuel Usage exceeds Max Rated Fuel Usage"),
        // The box is light red when its required, range or structure check raised a finding.
        {.mode = FieldMode::Activity, .control = kTotalFuel, .rule = Rule::RequiredRange, .min = 0, .max = 120000,
         .colourWithNext = true},
        {.mode = FieldMode::Activity, .control = kTotalFuel, .rule = Rule::StructureTotal,
         .when = Condition::Filled(kTotalFuel), .off = FieldCheck::WhenOff::KeepFinding,
         .other = QStringLiteral("TOT_FUEL_USE_NG"), .message = QStringLiteral("Value exceeds N.G. usage for structure")},
    };
    // The type's own group comes first, then the shared exhaust and other-control groups, built
    // from the same exhaust and group objects as the fields.
    t.checks = {std::move(fields), ExhaustOutletChecks(exhaust), OtherControlChecks(group)};
    return t;
}

}  // namespace

// Built once on first call and returned by reference afterwards.
const ExhaustOutlet& GasEngineExhaust() {
    static const ExhaustOutlet exhaust = makeExhaust();
    return exhaust;
}

const EquipmentScreenType& GasEngineScreenType() {
    static const EquipmentScreenType type = makeGasEngine();
    return type;
}

// The plain EquipmentScreen runs the module from the table; no override is needed.
std::unique_ptr<EquipmentModule> MakeGasEngineModule(Session& s) {
    return std::make_unique<EquipmentScreen>(s, GasEngineScreenType());
}

}  // namespace tulve
