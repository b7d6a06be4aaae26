/*
 * Builds the storage tank's screen type once and the module that shows it. The table from
 * shellSizes is read three times: for the size boxes and when they are stored as Null, for the
 * enabling rules that open them, and for the range checks that require them. Their conditions come
 * from the shape and orientation lists. Page 0 holds the product, shell, roof, paint, vents and
 * month fields, page 1 the routing, control equipment and condenser, and page 2 the other control
 * device. StorageTankScreen adds a single hook that compares the average liquid height with the
 * shell.
 */
#include "equipment/flares_vents_tanks/sto.h"

#include "core/qc_store.h"
#include "core/screen_helpers.h"
#include "equipment/flares_vents_tanks/tank_codes.h"
#include "equipment/other_control.h"
#include "equipment/routing.h"
#include "equipment/table_rows.h"

namespace tulve {

namespace {

using forms::Kind;

const QString kShape = QStringLiteral("cmbSTO_TankShape");
const QString kOrientation = QStringLiteral("cmbSTO_TankOrientation");
const QString kControlTechnology = QStringLiteral("cmbSTO_ControlTechnology");
using tank_codes::kVaporRecovery;
const QString kLiquidHeight = QStringLiteral("txtSTO_TankAvgLiquidHgt");
// Hook name written into the liquid-height check row and matched in StorageTankScreen::checkHook;
// both places must use this same constant or the row falls through to the routing screen's hooks.
const QString kLiquidAgainstShell = QStringLiteral("LiquidHeightAgainstShell");

const Condition kCylindrical = Condition::Shows(kShape, QStringLiteral("Cylindrical"));
const Condition kRectangular = Condition::Shows(kShape, QStringLiteral("Rectangular"));
const Condition kVertical = Condition::Shows(kOrientation, QStringLiteral("Vertical"));
const Condition kHorizontal = Condition::Shows(kOrientation, QStringLiteral("Horizontal"));
// True only when one of the two items shows, so a blank shape list keeps the sizes closed that
// depend on it.
const Condition kShapeChosen = Condition::ShowsOneOf(kShape, {QStringLiteral("Cylindrical"), QStringLiteral("Rectangular")});
const Condition kOrientationChosen =
    Condition::ShowsOneOf(kOrientation, {QStringLiteral("Vertical"), QStringLiteral("Horizontal")});
const Condition kFixedRoof = Condition::Shows(QStringLiteral("cmbSTO_FixedRoof"), QStringLiteral("Yes"));

// The shell sizes a shape and orientation use: which the check requires and the save keeps
// (each list read on its own), and which the enabling opens (both lists chosen).
struct ShellSize {
    const char* control;
    const char* column;
    const char* tag;
    const char* caption;
    // Lower bound of the size's required range; the upper bound is 50 for every size (see the
    // check loop).
    double min;
    // When the check requires the size, e.g. the diameter for any cylinder whatever its
    // orientation.
    Condition uses;
    // When the enabling rule opens the box; stricter than uses, e.g. the diameter opens only once
    // the orientation is chosen too.
    Condition opens;
};

std::vector<ShellSize> shellSizes() {
    // A vertical cylinder or any rectangle has a height; a horizontal cylinder is measured by
    // diameter and length instead.
    const Condition height = Condition::AnyOf({Condition::AllOf({kCylindrical, kVertical}), kRectangular});
    // Worked cases of uses: Cylindrical/Vertical needs diameter and height; Cylindrical/Horizontal
    // needs diameter and length; Rectangular/Horizontal needs height, length and width;
    // Rectangular/Vertical needs height, width and 2nd width.
    return {
        {"txtSTO_TankShellDiam", "TANK_SHELL_DIAM", "Tank Shell Diameter", "Tank Shell Diameter:", 0, kCylindrical,
         Condition::AllOf({kCylindrical, kOrientationChosen})},
        {"txtSTO_TankShellHgt", "TANK_SHELL_HGT", "Tank Shell Height", "Tank Shell Height:", 2, height,
         Condition::AllOf({height, kShapeChosen, kOrientationChosen})},
        {"txtSTO_TankShellLength", "TANK_SHELL_LENGTH", "Tank Shell Length", "Tank Shell Length:", 2, kHorizontal,
         Condition::AllOf({kHorizontal, kShapeChosen})},
        {"txtSTO_TankShellWidth1", "TANK_SHELL_WIDTH1", "Tank Shell Width", "Tank Shell Width:", 2, kRectangular,
         Condition::AllOf({kRectangular, kOrientationChosen})},
        {"txtSTO_TankShellWidth2", "TANK_SHELL_WIDTH2", "2nd Tank Shell Width", "2nd Tank Shell Width:", 2,
         Condition::AllOf({kRectangular, kVertical}), Condition::AllOf({kRectangular, kVertical})},
    };
}

// The save keeps the sizes a shape and orientation use; the widths are kept for any shape
// other than "Cylindrical", no shape included.
Condition storedWhen(const ShellSize& s) {
    // Chosen by control name; the two widths get a looser condition than uses, every other size
    // returns uses unchanged.
    const QString control = QString::fromLatin1(s.control);
    if (control == QLatin1String("txtSTO_TankShellWidth1"))
        return !kCylindrical;
    if (control == QLatin1String("txtSTO_TankShellWidth2"))
        return Condition::AllOf({!kCylindrical, kVertical});
    return s.uses;
}

const QStringList kYesNo{QStringLiteral("Yes"), QStringLiteral("No")};

RoutingGroup makeRouting() {
    RoutingGroup g;
    g.suffix = QStringLiteral("STO");
    g.page = 1;
    g.listWidth = 2100;
    return g;
}

const RoutingGroup& routing() {
    static const RoutingGroup g = makeRouting();
    return g;
}

OtherControlGroup otherControl() {
    OtherControlGroup g;
    g.suffix = QStringLiteral("STO");
    g.vocOnly = true;
    g.deviceTag = QStringLiteral("Other Control Device");
    g.efficiencyTag = QStringLiteral("%1 Efficiency");
    g.page = 2;
    g.descriptionWidth = 4800;
    return g;
}

// Picks the value source from the mode: Activity fields read the monthly row, all others the
// description row. Every field starts on page 0, so callers that place one elsewhere reset
// bound.page afterwards.
ScreenField number(const char* control, const char* tag, const char* column, const char* caption, const char* unit,
                   Place place, FieldMode mode = FieldMode::Description) {
    const bool actv = mode == FieldMode::Activity;
    return {.bound = {.control = QString::fromLatin1(control), .caption = QString::fromUtf8(caption),
                      .unit = QString::fromUtf8(unit), .tag = QString::fromUtf8(tag), .mode = mode,
                      .column = QString::fromLatin1(column), .stored = Stored::Number, .page = 0},
            .source = actv ? Source::TypeActivity : Source::TypeDescription, .place = place};
}

// Items and codes pair by position: the n-th item shown stores the n-th code. The box width
// defaults to 1380 unless a caller passes another.
ScreenField codeList(const char* control, const char* tag, const char* column, const char* caption, QStringList items,
                     QStringList codes, Place place, int width = 1380) {
    return {.bound = {.control = QString::fromLatin1(control), .kind = Kind::ComboBox,
                      .caption = QString::fromUtf8(caption), .tag = QString::fromUtf8(tag),
                      .column = QString::fromLatin1(column), .stored = Stored::Code, .items = std::move(items),
                      .codes = std::move(codes), .page = 0}, .place = place, .boxWidth = width};
}

// Overrides the grid position with exact label and box geometry, for fields given an empty place
// whose captions do not fit a grid row.
ScreenField withPlace(ScreenField f, forms::Geometry label, forms::Geometry box) {
    f.bound.labelAt = label;
    f.bound.boxAt = box;
    return f;
}

// Builds a range row, Description mode unless told otherwise; the shell sizes and the numeric
// boxes share it.
FieldCheck required(const char* control, double min, double max, FieldMode mode = FieldMode::Description) {
    return {.mode = mode, .control = QString::fromLatin1(control), .rule = Rule::RequiredRange, .min = min, .max = max};
}

FieldCheck requiredList(const QString& control) {
    return {.control = control, .rule = Rule::Required};
}

EquipmentScreenType makeStorageTank() {
    EquipmentScreenType t;
    ScreenSettings& st = t.settings;
    st.code = QStringLiteral("STO");
    st.frameCaption = QStringLiteral("Storage Tank");
    st.editCaption = QStringLiteral("Storage Tank - EDIT DATA");
    st.pages = {QStringLiteral("General Info."), QStringLiteral("Ventilation System"), QStringLiteral("Control Equipment"),
                QStringLiteral("QC Results")};
    // Index into st.pages, so 3 is "QC Results".
    st.resultsPage = 3;
    // The "Ventilation System" and "Control Equipment" pages.
    st.descriptionOnlyPages = {1, 2};
    st.focusDescription = kOrientation;
    st.focusActivity = QStringLiteral("txtSTO_Throughput");
    st.qcDateBlanks = 11;
    st.screenHeight = 7860;
    st.grid = {{120, 2700, 2880, 900}, {4260, 2700, 7020, 900}};
    st.pageGrids = {{.page = 0, .columns = {{120, 2700, 2880, 900}, {4320, 2100, 6480, 900}}, .rowHeight = 450},
                    {.page = 1, .columns = {{120, 2700, 2880, 900}}, .rowHeight = 450}};
    // The destination's receiver list is filled once the description's lists are shown, and
    // the stored receiver is chosen from it.
    st.loadOrder = {{LoadStep::What::DescriptionLists}, {LoadStep::What::EquipmentMonth},
                    {LoadStep::What::TypeActivity},     {LoadStep::What::QCDate},
                    {LoadStep::What::DescriptionBoxes}};
    // The routing's own load steps are appended after DescriptionBoxes, so they run last, once the
    // destination list has been shown.
    for (const LoadStep& step : RoutingLoadSteps(routing()))
        st.loadOrder.push_back(step);

    // Page 0: the product and the tank's shell in the first column, roof, paint and breather
    // vents in the second; the month's fields under them and the comment at the bottom right.
    t.fields = {
        codeList("cmbSTO_ProductType", "Product Type", "PROD_TYP", "Product Type:",
                 {QStringLiteral("Crude"), QStringLiteral("Condensate")}, {QStringLiteral("CR"), QStringLiteral("CO")},
                 {0, 0}),
        {.bound = {.control = QStringLiteral("cboEquippedWithFlashTank"), .kind = Kind::ComboBox,
                   .caption = QStringLiteral("Equipped with a flash tank?"),
                   .tag = QStringLiteral("Equipped with flash tank"),
                   .column = QStringLiteral("IS_EQUIPPED_WITH_FLASH_TANK"), .stored = Stored::Text,
                   .converter = &converters::EmptyTextForNull(), .items = {QStringLiteral("No"), QStringLiteral("Yes")},
                   .page = 0}, .place = {0, 1}},
        codeList("cmbSTO_TankShape", "Tank Shape", "TANK_SHAPE", "Tank Shape:",
                 {QStringLiteral("Cylindrical"), QStringLiteral("Rectangular")}, {QStringLiteral("C"), QStringLiteral("R")},
                 {0, 2}),
        codeList("cmbSTO_TankOrientation", "Tank Orientation", "TANK_ORIENTATION", "Tank Orientation:",
                 {QStringLiteral("Vertical"), QStringLiteral("Horizontal")}, {QStringLiteral("V"), QStringLiteral("H")},
                 {0, 3}),
    };
    // Rows 0 to 3 of the first column hold product, flash tank, shape and orientation. The five
    // sizes fill rows 4 to 8, which is why the month's fields start at row 9.
    int row = 4;
    for (const ShellSize& s : shellSizes()) {
        ScreenField f = number(s.control, s.tag, s.column, s.caption, "ft", {0, row++});
        // A size is stored as Null whenever storedWhen fails, e.g. with shape "Cylindrical" both
        // widths are saved as Null whatever their boxes show.
        f.storeNullWhen = !storedWhen(s);
        t.fields.push_back(std::move(f));
    }
    const std::vector<ScreenField> more = {
        {.bound = {.control = QStringLiteral("cmbSTO_FixedRoof"), .kind = Kind::ComboBox,
                   .caption = QStringLiteral("Is the roof fixed (not floating)?"),
                   .tag = QStringLiteral("Fixed (not floating)?"), .column = QStringLiteral("FIXED_ROOF"),
                   .stored = Stored::YesNoBoolean, .items = kYesNo, .page = 0}, .place = {1, 0}},
        codeList("cmbSTO_TankRoofType", "Roof Shape", "TANK_ROOF_TYP", "Roof Shape:",
                 {QStringLiteral("Cone"), QStringLiteral("Dome"), QStringLiteral("Flat"), QStringLiteral("Peaked")},
                 {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("F"), QStringLiteral("P")}, {1, 1}),
        number("txtSTO_TankRoofHgt", "Roof Height", "TANK_ROOF_HGT", "Roof Height Above Shell:", "ft", {1, 2}),
        codeList("cmbSTO_TankPaintColor", "Paint Color", "TANK_PAINT_COLOR", "Paint Color:",
                 tank_codes::kPaintColors, tank_codes::kPaintColorCodes, {1, 3}, 1860),
        codeList("cmbSTO_TankPaintCondition", "Paint Condition", "TANK_PAINT_CND", "Paint Condition:",
                 tank_codes::kPaintConditions, tank_codes::kPaintConditionCodes, {1, 4}),
        number("txtSTO_BreatherVentPressure", "Breather Vent Pressure", "BREATH_VEN_PRES",
               "Breather Vent Pressure Setting:", "psig", {1, 5}),
        number("txtSTO_BreatherVentVacuum", "Breather Vent Vacuum", "BREATH_VEN_VAC", "Breather Vent Vacuum Setting:",
               "psig", {1, 6}),

        number("txtSTO_Throughput", "Product Throughput", "THRUPUT", "Product Throughput:", "bbl", {0, 9},
               FieldMode::Activity),
        number("txtSTO_TankAvgLiquidHgt", "Avg Liquid Height", "TANK_AVG_LIQ_HGT", "Average Liquid Height:", "ft",
               {0, 10}, FieldMode::Activity),
        number("txtSTO_TankBulkLiqT", "Bulk Liquid Temp", "TANK_BULK_LIQ_TEMP", "Bulk Liquid Temperature:", "\u00B0F",
               {0, 11}, FieldMode::Activity),
        number("txtSTO_APIGravity", "API Gravity", "API_GRAV", "API Gravity:", "\u00B0API", {0, 12}, FieldMode::Activity),
        number("txtSTO_ReidVP", "Reid Vapor Pressure", "REID_VP", "Reid Vapor Pressure:", "psia", {0, 13},
               FieldMode::Activity),
        // Their captions take three lines.
        withPlace(number("txtSTO_TankVaporWeightPercentVOC", "Avg Percent by Wt VOCs", "TANK_VAPWGT_PVOC",
                         "Average Percent by Weight of VOCs in Tank Vapor:", "%", {}, FieldMode::Activity),
                  {4320, 3660, 2100, 660}, {6480, 3630, 900, 315}),
        withPlace(number("txtSTO_TankVOCMolWeight", "Avg Molecular Wt VOCs", "TANK_VOC_MOLEWGT",
                         "Average Molecular Weight of VOCs in Tank Vapor:", "lb/lb-mol", {}, FieldMode::Activity),
                  {4320, 4350, 2100, 660}, {6480, 4320, 900, 315}),
        rows::MonthComments(QStringLiteral("txtSTO_Comments"), {4320, 5070, 2520, 285},
                            {4320, 5370, 3960, 1260}, {.tag = QStringLiteral("Comments")}),
        rows::MonthStatus(QStringLiteral("chkSTO_Status")),
    };
    for (const ScreenField& f : more)
        t.fields.push_back(f);

    // Page 1: the routing, then the installed control equipment with its condenser.
    for (ScreenField& f : RoutingFields(routing()))
        t.fields.push_back(std::move(f));
    // Placed in the first column at row 10, under the routing fields on page 1.
    t.fields.push_back(codeList("cmbSTO_ControlTechnology", "Installed Control Equipment", "CTRL_TECH",
                                "Installed Control Equipment:", tank_codes::kControlTechnologies,
                                tank_codes::kControlTechnologyCodes, {0, 10}, 4200));
    // codeList always builds on page 0, so the page is moved here after the push.
    t.fields.back().bound.page = 1;
    // Taken by value so each copy's page can be changed to 1 before it is stored.
    for (ScreenField f : {number("txtSTO_CondenserP", "Condenser Pressure", "CONDENSER_PRES", "Condenser Pressure:",
                                 "psia", {0, 11}),
                          number("txtSTO_CondenserT", "Condenser Temperature", "CONDENSER_TEMP",
                                 "Condenser Temperature:", "\u00B0F", {0, 12})}) {
        f.bound.page = 1;
        t.fields.push_back(std::move(f));
    }
    // Page 2: the other control device.
    const OtherControlGroup group = otherControl();
    for (ScreenField& f : OtherControlFields(group))
        t.fields.push_back(std::move(f));

    t.labels = {RoutingReceiverNote(routing(), {5100, 480 + 450 + 30, 3300, 285})};

    // The roof height follows the roof; the routing, condenser and other control device
    // follow their lists (Description Edit Mode only); the shell sizes follow shape and
    // orientation. No rule empties a box.
    t.rules = {{.name = QStringLiteral("RoofHeight"), .controls = {QStringLiteral("txtSTO_TankRoofHgt")},
                .when = kFixedRoof}};
    for (EnablingRule& r : RoutingRules(routing()))
        t.rules.push_back(std::move(r));
    // The condenser boxes open only while the control list shows the vapour recovery item.
    t.rules.push_back({.name = QStringLiteral("SetSTOEmisDestFields"),
                       .controls = {QStringLiteral("txtSTO_CondenserT"), QStringLiteral("txtSTO_CondenserP")},
                       .when = Condition::Shows(kControlTechnology, kVaporRecovery)});
    // The device rule takes the same name as the condenser rule and is set to run at the unlock of
    // Description Edit Mode.
    EnablingRule device = OtherControlRule(group);
    device.name = QStringLiteral("SetSTOEmisDestFields");
    device.onUnlock = EnablingRule::OnUnlock::Description;
    t.rules.push_back(std::move(device));
    // One rule per size, all under the same name, keyed on opens rather than uses. So with shape
    // "Cylindrical" and orientation blank, the diameter box stays closed.
    for (const ShellSize& s : shellSizes())
        t.rules.push_back({.name = QStringLiteral("SetSTOTankShapeFields"),
                           .controls = {QString::fromLatin1(s.control)},
                           .when = s.opens});

    CheckGroup fields{QStringLiteral("CheckSTOFields")};
    // Shape and orientation come first, ahead of the sizes that depend on them.
    fields.rows = {requiredList(kShape), requiredList(kOrientation)};
    for (const ShellSize& s : shellSizes()) {
        // Every size shares the maximum of 50; with c.when = uses, only the sizes the current
        // shape needs are tested. E.g. Rectangular/Horizontal requires height, length and width,
        // each from 2 to 50.
        FieldCheck c = required(s.control, s.min, 50);
        c.when = s.uses;
        fields.rows.push_back(std::move(c));
    }
    const QString throughput = QStringLiteral("txtSTO_Throughput");
    // Appended after the sizes, so the findings follow this order.
    const std::vector<FieldCheck> rest = {
        requiredList(QStringLiteral("cmbSTO_FixedRoof")),
        requiredList(QStringLiteral("cmbSTO_TankRoofType")),
        {.control = QStringLiteral("txtSTO_TankRoofHgt"),
         .rule = Rule::RequiredRange,
         .min = 0,
         .max = 20,
         .when = kFixedRoof},
        requiredList(QStringLiteral("cmbSTO_TankPaintColor")),
        requiredList(QStringLiteral("cmbSTO_TankPaintCondition")),
        required("txtSTO_BreatherVentPressure", 0.01, 5),
        required("txtSTO_BreatherVentVacuum", -5, -0.01),
        {.mode = FieldMode::Activity,
         .control = kLiquidHeight,
         .rule = Rule::Hook,
         .hook = kLiquidAgainstShell,
         .colourWithNext = true},
        required("txtSTO_TankAvgLiquidHgt", 1, 50, FieldMode::Activity),
        required("txtSTO_TankBulkLiqT", 50, 150, FieldMode::Activity),
        requiredList(QStringLiteral("cmbSTO_ProductType")),
        required("txtSTO_APIGravity", 1, 75, FieldMode::Activity),
        required("txtSTO_ReidVP", 0.5, 20, FieldMode::Activity),
        {.mode = FieldMode::Activity,
         .control = throughput,
         .rule = Rule::RequiredRange,
         .min = 0,
         .max = 5000000,
         .colourWithNext = true},
        {.mode = FieldMode::Activity,
         .control = throughput,
         .rule = Rule::StructureTotal,
         .when = Condition::Filled(throughput),
         .off = FieldCheck::WhenOff::KeepFinding,
         .other = QStringLiteral("THRU_OIL"),
         .message = QStringLiteral("Value exceeds crude oil throughput for structure")},
        required("txtSTO_TankVOCMolWeight", 0, 200, FieldMode::Activity),
        required("txtSTO_TankVaporWeightPercentVOC", 0, 98, FieldMode::Activity),
    };
    // Copied in order after the shape and size rows.
    for (const FieldCheck& c : rest)
        fields.rows.push_back(c);

    // Starts from the routing's own rows, then adds the control equipment list as required.
    CheckGroup emisDest = RoutingChecks(routing());
    emisDest.rows.push_back(requiredList(kControlTechnology));
    // Without vapour recovery the condenser's findings go; with it the boxes are not tested.
    for (const char* condenser : {"txtSTO_CondenserP", "txtSTO_CondenserT"})
        emisDest.rows.push_back({.control = QString::fromLatin1(condenser), .rule = Rule::Clear,
                                 .when = Condition::ShowsNot(kControlTechnology, kVaporRecovery),
                                 .off = FieldCheck::WhenOff::KeepFinding});

    // Four groups in this order: the tank's fields, an empty group, the routing with control
    // equipment and condenser, and the other control device.
    t.checks = {std::move(fields), CheckGroup{QStringLiteral("CheckSTOPlaceholder")}, std::move(emisDest),
                OtherControlChecks(group)};
    return t;
}

// The tank's own check: the average liquid height against the shell it stands in.
class StorageTankScreen : public RoutedScreen {
public:
    // Hands the base the same static routing group used to build the type, so its load steps,
    // rules and checks match the fields.
    explicit StorageTankScreen(Session& s) : RoutedScreen(s, StorageTankScreenType(), routing()) {}

protected:
    bool checkHook(const FieldCheck& check, const QcTarget& at) override {
        // Any other hook is handed to the routing screen unchanged.
        if (check.hook != kLiquidAgainstShell)
            return RoutedScreen::checkHook(check, at);
        // A horizontal cylinder is filled up to its diameter, any other tank up to its height.
        const bool lying = kCylindrical.holds(screen()) && kHorizontal.holds(screen());
        const forms::Control& liquid = control(kLiquidHeight);
        const forms::Control& shell =
            control(lying ? QStringLiteral("txtSTO_TankShellDiam") : QStringLiteral("txtSTO_TankShellHgt"));
        // Empty or unparsable text counts as 0. E.g. liquid 12 over a shell height of 10 records
        // "Avg. Liquid Height > Shell Height" and returns true; liquid 8 clears the record and
        // returns false. With an empty shell box, any positive liquid height gives a finding.
        if (ParseNumber(liquid.text()).value_or(0) > ParseNumber(shell.text()).value_or(0)) {
            // The finding is keyed by the liquid box's tag, so a later run updates or clears this
            // same record.
            AddOrUpdateQCRecord(s_, at, liquid.tag(),
                                lying ? QStringLiteral("Avg. Liquid Height > Shell Diameter")
                                      : QStringLiteral("Avg. Liquid Height > Shell Height"));
            return true;
        }
        ClearQCRecord(s_, at, liquid.tag());
        return false;
    }
};

}  // namespace

const EquipmentScreenType& StorageTankScreenType() {
    // Built on first call and reused by every later caller and by each StorageTankScreen.
    static const EquipmentScreenType type = makeStorageTank();
    return type;
}

std::unique_ptr<EquipmentModule> MakeStorageTankModule(Session& s) {
    return std::make_unique<StorageTankScreen>(s);
}

}  // namespace tulve
