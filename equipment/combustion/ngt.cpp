/*
 * Lays out the turbine as a two-fuel table for the shared EquipmentScreen. Page 0 sets a natural
 * gas column and a diesel column side by side on rows 450 high, starting at 480, with the comment
 * box below both columns. Page 1 holds the shared exhaust fields and an emission-control list, and
 * page 2 holds the other control device. The helpers place fields by column and row and compute
 * extra label rectangles from the same kTop and kRow, so changing either constant moves fields and
 * labels together. Gas inputs are required, while every diesel range check is optional.
 */
#include "equipment/combustion/ngt.h"

#include "equipment/combustion/combustion_screen.h"
#include "equipment/other_control.h"
#include "equipment/table_rows.h"

namespace tulve {

namespace {

using forms::Kind;

// Each total gets its own structure-total step, compared with a different structure column.
const QString kGasTotal = QStringLiteral("txtNGT_TotalFuelUsed");
const QString kDieselTotal = QStringLiteral("txtNGT_TotalFuelUsed_Diesel");

// Page 0 has two columns whose rows line up: natural gas on the left, diesel on the right.
constexpr int kGas = 0;
// Indexes into the columns given to page 0's grid in makeTurbine: kGas picks kGasColumn and
// kDiesel picks kDieselColumn, in that order.
constexpr int kDiesel = 1;
// The label helpers take row r's top as kTop + r * kRow; for example, row 5 is at 480 + 5 * 450 =
// 2730.
constexpr int kTop = 480;
constexpr int kRow = 450;
const GridColumn kGasColumn{120, 2460, 2640, 1200};
// The helpers below read each column's labelLeft and labelWidth to place labels that are not tied
// to a field.
const GridColumn kDieselColumn{4020, 2760, 6840, 1200};

// Inner diameter up to 96 and exit temperature up to 1500 are the widest bounds among the types in
// these files. emissionControls names the list added to page 1.
ExhaustOutlet makeExhaust() {
    ExhaustOutlet e;
    e.suffix = QStringLiteral("NGT");
    e.height = {-30, 300};
    e.innerDiameter = {1, 96};
    e.exitVelocity = {0, 1100};
    e.exitTemperature = {350, 1500};
    e.orientation = Bounds{0, 180};
    e.emissionControls = QStringLiteral("cmbNGT_ExhaustEmissionControls");
    e.page = 1;
    return e;
}

// Wraps the shared row maker with a {column, row} place on page 0's two-column grid.
ScreenField description(const char* control, const char* tag, const char* caption, const char* column, int side,
                        int row) {
    return rows::DescriptionNumber(control, tag, caption, column, {side, row});
}

// Both columns put the hours on row 10 and the total fuel on row 11, so the two fuels line up.
ScreenField monthly(const char* control, const char* tag, const char* caption, const char* column, int side, int row) {
    return rows::MonthlyNumber(control, tag, caption, column, {side, row});
}

// A label of two lines, its caption and under it its unit, stands centred on the box of its
// grid row, so that it keeps clear of the rows above and below.
constexpr int kCaptionLine = -75;
// These are offsets from a row's top. In a 450-high row, the caption covers -75 to 150 and the
// unit line covers 150 to 375, each line being 225 high.
constexpr int kUnitLine = 150;
constexpr int kLineHeight = 225;

// Adds a separate "(Btu/hp-hr)" label. For the gas column's row 5, its top is 480 + 2250 + 150 =
// 2880.
ScreenLabel unitBeneath(const char* name, const GridColumn& column, int row) {
    return {.name = QString::fromLatin1(name),
            .caption = QStringLiteral("(Btu/hp-hr)"),
            .at = {column.labelLeft, kTop + row * kRow + kUnitLine, column.labelWidth, kLineHeight}};
}

// Moves the field's own label to the caption line rather than adding a new label. For row 9, the
// top is 480 + 4050 - 75 = 4455. It changes every field with that control name, and does nothing
// if none matches.
void captionAbove(std::vector<ScreenField>& fields, const char* control, const GridColumn& column, int row) {
    for (ScreenField& f : fields)
        if (f.bound.control == QLatin1String(control))
            f.bound.labelAt = {column.labelLeft, kTop + row * kRow + kCaptionLine, column.labelWidth, kLineHeight};
}

// The heading is bold, 1200 wider than the column's labels, and 30 below the row's top, so row 0
// gives a top of 510.
ScreenLabel heading(const char* name, const char* caption, const GridColumn& column, int row) {
    return {.name = QString::fromLatin1(name), .caption = QString::fromLatin1(caption),
            .at = {column.labelLeft, kTop + row * kRow + 30, column.labelWidth + 1200, 285}, .bold = true};
}

// Searches the fields already built, so it has to run after the field that it renames has been
// added.
void renameLabel(std::vector<ScreenField>& fields, const char* control, const char* label) {
    for (ScreenField& f : fields)
        if (f.bound.control == QLatin1String(control))
            f.bound.labelName = QString::fromLatin1(label);
}

EquipmentScreenType makeTurbine() {
    EquipmentScreenType t;
    t.settings = CombustionScreenSettings("NGT", "Natural Gas, Diesel, or Dual-Fuel Turbine");
    ScreenSettings& st = t.settings;
    st.focusDescription = QStringLiteral("txtNGT_Mfr");
    st.focusActivity = QStringLiteral("txtNGT_HrsOperated");
    st.qcDateBlanks = 11;
    // Below rows 10 and 11, the comment label sits on row 12 at 480 + 5400 = 5880. Its box starts
    // at 6180 and is 780 high, so it ends at 6960.
    st.screenHeight = 8100;
    // Uses the same kTop and kRow as the label helpers, so fields placed by {side, row} line up
    // with the computed labels.
    st.pageGrids = {{.page = 0, .columns = {kGasColumn, kDieselColumn}, .top = kTop, .rowHeight = kRow}};

    // Page 0 in the order of the Tab key: the natural gas column, the diesel column, then the
    // comment under both.
    t.fields = {
        {.bound = {.control = QStringLiteral("txtNGT_Mfr"), .caption = QStringLiteral("Manufacturer:"),
                   .tag = QStringLiteral("Manufacturer"), .column = QStringLiteral("MFG"), .stored = Stored::Text,
                   .page = 0}, .place = {kGas, 1}, .boxWidth = 3000},
        {.bound = {.control = QStringLiteral("txtNGT_Model"), .caption = QStringLiteral("Model No.:"),
                   .tag = QStringLiteral("Model No."), .column = QStringLiteral("model"), .stored = Stored::Text,
                   .page = 0}, .place = {kGas, 2}, .boxWidth = 3000},
        {.bound = {.control = QStringLiteral("cmbNGT_Purpose"), .kind = Kind::ComboBox,
                   .caption = QStringLiteral("Engine Purpose of Use:"), .tag = QStringLiteral("Engine Purpose"),
                   .column = QStringLiteral("Purpose"), .stored = Stored::Code,
                   .items = {QStringLiteral("Electricity Generation"), QStringLiteral("Product Pressurization"),
                             QStringLiteral("Other")},
                   .codes = {QStringLiteral("EG"), QStringLiteral("PP"), QStringLiteral("OT")}, .page = 0},
         .place = {kGas, 3}, .boxWidth = 3000},
        description("txtNGT_OperatingHP", "Opeating Horsepower", "Operating Horsepower (hp):", "OP_HP", kGas, 4),
        description("txtNGT_FuelUsageRate", "Average Fuel Usage", "Average Fuel Usage:", "FUEL_USE_RATE", kGas, 5),
        description("txtNGT_FuelH2SContent", "Fuel H2S Content", "Fuel H2S Content (ppmv):", "FUEL_H2S_CONTENT", kGas,
                    6),
        description("txtNGT_FuelHeatingValue", "Fuel Heating Value", "Fuel Heating Value (Btu/scf):", "FUEL_HEAT_VAL",
                    kGas, 7),
        description("txtNGT_MaxHP", "Max Rated Horsepower", "Max Rated Horsepower (hp):", "MAX_HP", kGas, 8),
        description("txtNGT_MaxRatedFuelUsage", "Max Rated Fuel Usage", "Max Rated Fuel Usage:", "MAX_RATED_FUEL_USE",
                    kGas, 9),
        monthly("txtNGT_HrsOperated", "Hours Operated", "Hours Operated (hrs):", "OP_HR", kGas, 10),
        monthly("txtNGT_TotalFuelUsed", "Total Fuel Used", "Total Fuel Used (Mscf):", "TOT_FUEL_USE", kGas, 11),
        description("txtNGT_OperatingHP_Diesel", "Operating Horsepower (Diesel)", "Operating Horsepower (hp):",
                    "OP_HP_DIESEL", kDiesel, 4),
        description("txtNGT_FuelUsageRate_Diesel", "Average Fuel Usage (Diesel)", "Average Fuel Usage:",
                    "AVG_FUEL_USAGE_DIESEL", kDiesel, 5),
        description("txtNGT_FuelSulfurContent_Diesel", "Fuel Sulfur Content (Diesel)",
                    "Fuel Sulfur Content (% by mass):", "FUEL_SULFUR_CONTENT_DIESEL", kDiesel, 6),
        description("txtNGT_FuelHeatingValue_Diesel", "Fuel Heating Value (Diesel)", "Fuel Heating Value (Btu/lb):",
                    "FUEL_HEAT_VAL_DIESEL", kDiesel, 7),
        description("txtNGT_MaxHP_Diesel", "Max Rated Horsepower (Diesel)", "Max Rated Horsepower (hp):",
                    "MAX_HP_DIESEL", kDiesel, 8),
        description("txtNGT_MaxRatedFuelUsage_Diesel", "Max Rated Fuel Usage (Diesel)", "Max Rated Fuel Usage:",
                    "MAX_RATED_FUEL_USE_DIESEL", kDiesel, 9),
        monthly("txtNGT_HrsOperated_Diesel", "Hours Operated (Diesel)", "Hours Operated (hrs):", "OP_HR_DIESEL", kDiesel,
                10),
        monthly("txtNGT_TotalFuelUsed_Diesel", "Diesel Total Fuel Used (Diesel)", "Total Fuel Used (gal):",
                "TOT_FUEL_USE_DIESEL", kDiesel, 11),
        rows::MonthComments(QStringLiteral("txtNGT_Comments"), {120, kTop + 12 * kRow, 2460, 285},
                            {120, kTop + 12 * kRow + 300, 7920, 780}, {.maxLength = 255}),
        rows::MonthStatus(QStringLiteral("chkNGT_Status")),
    };
    // These two diesel fields take the label names given here in place of their defaults.
    renameLabel(t.fields, "txtNGT_FuelUsageRate_Diesel", "lblNGT_FuelUsageRate1_Diesel");
    renameLabel(t.fields, "txtNGT_MaxHP_Diesel", "lblDIE_MaxHP");
    // Only the four Btu/hp-hr boxes, on rows 5 and 9 of each column, get two-line labels: the
    // caption moves up here, and unitBeneath adds the unit under it.
    captionAbove(t.fields, "txtNGT_FuelUsageRate", kGasColumn, 5);
    captionAbove(t.fields, "txtNGT_MaxRatedFuelUsage", kGasColumn, 9);
    captionAbove(t.fields, "txtNGT_FuelUsageRate_Diesel", kDieselColumn, 5);
    captionAbove(t.fields, "txtNGT_MaxRatedFuelUsage_Diesel", kDieselColumn, 9);
    // Both headings on the first line: the purpose list is too wide to leave room for the
    // diesel heading on its own line.
    t.labels = {
        heading("Label1", "Natural Gas Usage", kGasColumn, 0),
        heading("Label7", "Diesel Usage", kDieselColumn, 0),
        unitBeneath("Label5", kGasColumn, 5),
        unitBeneath("Label2", kGasColumn, 9),
        unitBeneath("lblNGT_FuelUsageRate2_Diesel", kDieselColumn, 5),
        unitBeneath("Label4", kDieselColumn, 9),
    };

    // Page 1: the exhaust outlet and its emission control.
    const ExhaustOutlet& exhaust = TurbineExhaust();
    for (ScreenField& f : ExhaustOutletFields(exhaust))
        t.fields.push_back(std::move(f));
    // Runs after the loop above, because the exhaust fields exist only once they have been
    // appended.
    renameLabel(t.fields, "txtNGT_ExhaustOutletExitT", "lblNGT_ExhaustOutletT");
    // Same list as the natural gas engine's, stored as the chosen text, but with an explicit label
    // name.
    t.fields.push_back({.bound = {.control = exhaust.emissionControls, .kind = Kind::ComboBox,
                                  .caption = QStringLiteral("Emission Controls:"),
                                  .labelName = QStringLiteral("lblNGE_EmissionControls"),
                                  .tag = QStringLiteral("Exhaust Emission Controls"),
                                  .column = QStringLiteral("EMISSION_CONTROLS"), .stored = Stored::Text,
                                  .items = {QStringLiteral("None"),
                                            QStringLiteral("Selective Catalytic Reduction (SCR)")}, .page = 1},
                        .place = {0, 5}, .boxWidth = 3600});

    // Page 2: the other control device; its list carries no Tag.
    OtherControlGroup group;
    group.suffix = QStringLiteral("NGT");
    group.deviceTag = QString();
    // The description is 4500 wide, multi-line and up to 255 characters, as on the two engines.
    group.page = 2;
    group.descriptionWidth = 4500;
    group.descriptionMultiLine = true;
    group.descriptionMaxLength = 255;
    group.efficienciesInCheckOrder = true;
    for (ScreenField& f : OtherControlFields(group))
        t.fields.push_back(std::move(f));
    // Follows the loop that appended the other-control fields, which it searches.
    renameLabel(t.fields, "txtNGT_OtherControlDesc", "lblNGT_OtherConstrolDesc");
    t.rules = {OtherControlRule(group)};

    // A blank optional diesel box is not looked at: a finding it had stays.
    auto optional = [](FieldMode mode, const char* control, double min, double max) {
        // Sets only mode, control, rule and bounds; every other member keeps its default.
        return FieldCheck{.mode = mode, .control = QString::fromLatin1(control), .rule = Rule::OptionalRange,
                          .min = min, .max = max};
    };
    // A diesel value above its rated maximum; a blank maximum counts as 0, a blank value
    // clears the finding.
    auto dieselExceeds = [](const char* value, const char* maximum, const char* message) {
        // Starts from the shared ExceedsMaximum row and adds the filled condition and
        // blank-as-zero reading. For example, 800 diesel hp with a blank maximum is compared with
        // 0 and raises the message.
        FieldCheck c = rows::ExceedsMaximum(value, maximum, message);
        c.when = Condition::Filled(QString::fromLatin1(value));
        c.blankIsZero = true;
        return c;
    };
    const FieldMode A = FieldMode::Activity;
    const FieldMode D = FieldMode::Description;
    CheckGroup fields{QStringLiteral("CheckNGTFields")};
    // The whole month, both fuels, runs before the description. The gas total has separate
    // Required and OptionalRange steps up to 500000, while the diesel total is optional up to
    // 2400000. The diesel boxes are emptied of non-numbers before their optional ranges run. Both
    // dieselExceeds rows come after the diesel ranges.
    fields.rows = {
        // The month. The gas total is light red when its required, range or structure step
        // raised a finding.
        {.mode = A, .control = QStringLiteral("txtNGT_HrsOperated"), .rule = Rule::RequiredRange, .min = 0, .max = 744},
        {.mode = A, .control = kGasTotal, .rule = Rule::Required, .colourWithNext = true},
        {.mode = A, .control = kGasTotal, .rule = Rule::OptionalRange, .min = 0, .max = 500000, .colourWithNext = true},
        {.mode = A, .control = kGasTotal, .rule = Rule::StructureTotal, .when = Condition::Filled(kGasTotal),
         .off = FieldCheck::WhenOff::KeepFinding, .other = QStringLiteral("TOT_FUEL_USE_NG"),
         .message = QStringLiteral("Value exceeds N.G. usage for structure")},
        optional(A, "txtNGT_HrsOperated_Diesel", 0, 744),
        optional(A, "txtNGT_TotalFuelUsed_Diesel", 0, 2400000),
        {.mode = A, .control = kDieselTotal, .rule = Rule::StructureTotal, .when = Condition::Filled(kDieselTotal),
         .off = FieldCheck::WhenOff::KeepFinding, .other = QStringLiteral("TOT_FUEL_USE_DIE"),
         .message = QStringLiteral("Value exceeds total fuel used for structure")},
        // The description: horsepower and fuel usage boxes that hold no number are emptied first.
        rows::EmptyNonNumeric("txtNGT_OperatingHP"),
        rows::EmptyNonNumeric("txtNGT_MaxHP"),
        rows::EmptyNonNumeric("txtNGT_FuelUsageRate"),
        rows::EmptyNonNumeric("txtNGT_MaxRatedFuelUsage"),
        rows::EmptyNonNumeric("txtNGT_OperatingHP_Diesel"),
        rows::EmptyNonNumeric("txtNGT_MaxHP_Diesel"),
        rows::EmptyNonNumeric("txtNGT_FuelUsageRate_Diesel"),
        rows::EmptyNonNumeric("txtNGT_MaxRatedFuelUsage_Diesel"),
        rows::RequiredRange(D, "txtNGT_OperatingHP", 0, 30000),
        rows::RequiredRange(D, "txtNGT_FuelUsageRate", 0, 11000),
        rows::RequiredRange(D, "txtNGT_MaxHP", 500, 30000),
        rows::RequiredRange(D, "txtNGT_FuelHeatingValue", 500, 1500),
        rows::RequiredRange(D, "txtNGT_FuelH2SContent", 0, 10000),
        {.control = QStringLiteral("cmbNGT_Purpose"), .rule = Rule::Required},
        rows::RequiredRange(D, "txtNGT_MaxRatedFuelUsage", 5000, 15000),
        optional(D, "txtNGT_OperatingHP_Diesel", 0, 30000),
        optional(D, "txtNGT_FuelUsageRate_Diesel", 0, 11000),
        optional(D, "txtNGT_MaxHP_Diesel", 500, 30000),
        // Diesel holds about 19,000 Btu/lb: the diesel engine's range, not the gas bounds in Btu/scf.
        optional(D, "txtNGT_FuelHeatingValue_Diesel", 18000, 21000),
        optional(D, "txtNGT_FuelSulfurContent_Diesel", 0, 10000),
        optional(D, "txtNGT_MaxRatedFuelUsage_Diesel", 5000, 15000),
        rows::ExceedsMaximum("txtNGT_OperatingHP", "txtNGT_MaxHP", "Operating Horsepower exceeds Max Rated Horsepower"),
        rows::ExceedsMaximum("txtNGT_FuelUsageRate", "txtNGT_MaxRatedFuelUsage",
                             "Average Fuel Usage exceeds Max Rated Fuel Usage"),
        dieselExceeds("txtNGT_OperatingHP_Diesel", "txtNGT_MaxHP_Diesel",
                      "Diesel Operating Horsepower exceeds Max Rated Horsepower"),
        dieselExceeds("txtNGT_FuelUsageRate_Diesel", "txtNGT_MaxRatedFuelUsage_Diesel",
                      "Diesel Average Fuel Usage exceeds Max Rated Fuel Usage"),
    };
    // The same three-group layout as the other combustion types, sharing the exhaust and group
    // objects with the fields.
    t.checks = {std::move(fields), ExhaustOutletChecks(exhaust), OtherControlChecks(group)};
    return t;
}

}  // namespace

// Built on first call; later calls return the same object.
const ExhaustOutlet& TurbineExhaust() {
    static const ExhaustOutlet exhaust = makeExhaust();
    return exhaust;
}

const EquipmentScreenType& TurbineScreenType() {
    static const EquipmentScreenType type = makeTurbine();
    return type;
}

// The plain EquipmentScreen runs the turbine entirely from its table.
std::unique_ptr<EquipmentModule> MakeTurbineModule(Session& s) {
    return std::make_unique<EquipmentScreen>(s, TurbineScreenType());
}

}  // namespace tulve
