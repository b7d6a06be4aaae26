/*
 * Builds the glycol dehydrator's screen description once and wraps it in a plain RoutedScreen.
 * makeGlycolDehydrator lays out the wet gas, flash tank, stripping gas and month fields on page 0,
 * with routing and the condenser on page 1 and the other control device on page 2. It draws on the
 * small local builders and on the shared routing and other-control groups adapted here. It then
 * adds enabling rules and three check groups. GlycolDehydratorScreenType caches the result, and
 * the module needs no subclass because no hook step is used.
 */
#include "equipment/gas_treating/gly.h"

#include "equipment/other_control.h"
#include "equipment/routing.h"
#include "equipment/table_rows.h"

namespace tulve {

namespace {

using forms::Kind;

const QString kFlashTank = QStringLiteral("cmbGLY_UseFlashTank");
const QString kStrippingGas = QStringLiteral("cmbGLY_StrippingGas");
const QString kControlTechnology = QStringLiteral("cmbGLY_ControlTechnology");
const QString kVaporRecovery = QStringLiteral("Vapor Recovery and/or Condenser (VR/C)");
const QString kThroughput = QStringLiteral("txtGLY_TotalGasThru");

// True only when the flash-tank list shows "Yes". The flash-tank boxes' rule and checks depend on
// it.
const Condition kHasFlashTank = Condition::Shows(kFlashTank, QStringLiteral("Yes"));
// True for any stripping gas other than "None", for example "Dry Gas".
const Condition kStripping =
    Condition::ShowsOneOf(kStrippingGas, {QStringLiteral("Nitrogen"), QStringLiteral("Flash Gas"), QStringLiteral("Dry Gas")});
// The list's only other item is "None", so this is true exactly when a condenser is installed.
const Condition kCondenser = Condition::Shows(kControlTechnology, kVaporRecovery);

// Adjusts the default routing boxes to this unit's Tags and ranges and places them on page 1.
RoutingGroup makeRouting() {
    RoutingGroup g;
    g.suffix = QStringLiteral("GLY");
    // The storage tank's outlet and flare boxes under the glycol dehydrator's Tags and ranges.
    struct Box {
        const char* name;
        const char* tag;
        double min, max;
    };
    // Each entry overrides the Tag and range of the box with the same name. For example,
    // FlareCombustionT is given 1400–2000.
    const Box own[] = {{"ExhaustOutletHgt", "Ventilation Outlet Height", -30, 100},
                       {"ExhaustOutletInnerDiam", "Ventilation Outlet Inner Diameter", 1, 24},
                       {"ExhaustOutletExitVel", "Ventilation Exit Velocity", 0, 1100},
                       {"ExhaustOutletExitT", "Ventilation Exit Temperature", 70, 2000},
                       {"ExhaustOutletAngle", "Ventilation Outlet Orientation", 0, 180},
                       {"FlareFeedRate", "Flare Feed Rate", 0, 20000},
                       {"FlareCombustionT", "Flare Combustion Temperature", 1400, 2000},
                       {"FlareEfficiency", "Flare Combustion Efficiency", 50, 99.9}};
    g.checkOrder.clear();
    for (const Box& b : own) {
        for (RoutingBox& box : g.boxes) {
            if (box.name != QLatin1String(b.name))
                continue;
            box.tag = QString::fromLatin1(b.tag);
            box.min = b.min;
            box.max = b.max;
        }
        // Every name is added to the check order in table order, whether or not a box matched it.
        g.checkOrder << QString::fromLatin1(b.name);
    }
    g.page = 1;
    g.listWidth = 2100;
    return g;
}

// Built on first call. The fields, rules, checks and module all share this instance.
const RoutingGroup& routing() {
    static const RoutingGroup g = makeRouting();
    return g;
}

// Places the other control device on page 2 with its own description Tag and a multi-line
// description box.
OtherControlGroup otherControl() {
    OtherControlGroup g;
    g.suffix = QStringLiteral("GLY");
    g.descriptionTag = QStringLiteral("Other Control Equipment Descript.");
    g.page = 2;
    g.descriptionWidth = 4800;
    g.descriptionMultiLine = true;
    g.efficienciesInCheckOrder = true;
    return g;
}

// Captions are read as UTF-8 so the degree sign in the temperature captions survives. The other
// texts are Latin-1.
ScreenField number(const char* control, const char* tag, const char* column, const char* caption, Place place,
                   int page = 0) {
    return {.bound = {.control = QString::fromLatin1(control), .caption = QString::fromUtf8(caption),
                      .tag = QString::fromLatin1(tag), .column = QString::fromLatin1(column), .stored = Stored::Number,
                      .page = page}, .place = place};
}

// Codes go by position in items. A caption without a matching code would have nothing to store.
ScreenField codeList(const char* control, const char* tag, const char* column, const char* caption, QStringList items,
                     QStringList codes, Place place, int width, int page = 0) {
    return {.bound = {.control = QString::fromLatin1(control), .kind = Kind::ComboBox,
                      .caption = QString::fromUtf8(caption), .tag = QString::fromLatin1(tag),
                      .column = QString::fromLatin1(column), .stored = Stored::Code, .items = std::move(items),
                      .codes = std::move(codes), .page = page}, .place = place, .boxWidth = width};
}

// No mode is set here, so each row keeps the default. A row without a `when` condition is always
// checked.
FieldCheck required(const char* control, double min, double max, Condition when = {}) {
    return {.control = QString::fromLatin1(control), .rule = Rule::RequiredRange, .min = min, .max = max, .when = when};
}

// Used for lists, which are only required to hold a choice.
FieldCheck requiredList(const QString& control) {
    return {.control = control, .rule = Rule::Required};
}

// Assembles the complete glycol dehydrator type. The field order below decides how fields are
// appended to the type.
EquipmentScreenType makeGlycolDehydrator() {
    EquipmentScreenType t;
    ScreenSettings& st = t.settings;
    st.code = QStringLiteral("GLY");
    st.titleBar = false;
    st.frameCaption = QStringLiteral("Glycol Dehydrator");
    st.editCaption = QStringLiteral("Glycol Dehydrator - EDIT DATA");
    st.captionBold = true;
    st.editCaptionItalic = true;
    st.pages = {QStringLiteral("General Information"), QStringLiteral("Ventilation System"),
                QStringLiteral("Control Equipment"), QStringLiteral("QC Results")};
    st.resultsPage = 3;
    st.descriptionOnlyPages = {1, 2};
    // Edit Data moves the focus in Activity Edit Mode only.
    st.focusActivity = kThroughput;
    st.qcDateBlanks = 11;
    st.listEditableColourInActivity = false;
    st.screenHeight = 7860;
    st.grid = {{120, 3000, 3180, 900}};
    st.pageGrids = {{.page = 0, .columns = {{120, 2850, 3000, 1000}, {5060, 2140, 7260, 1000}}, .rowHeight = 450},
                    {.page = 1, .columns = {{120, 3000, 3180, 900}}, .rowHeight = 450}};
    // The receiver list comes before the destination in the keyboard order, though below it.
    st.tabAfter = {{RoutingDestination(routing()), RoutingReceiver(routing())}};
    st.loadOrder = {{LoadStep::What::DescriptionLists}, {LoadStep::What::EquipmentMonth},
                    {LoadStep::What::TypeActivity},     {LoadStep::What::QCDate},
                    {LoadStep::What::DescriptionBoxes}};
    for (const LoadStep& step : RoutingLoadSteps(routing()))
        st.loadOrder.push_back(step);

    // Page 0: the wet gas, flash tank and flash gas on the left, the flash tank's conditions and
    // the stripping gas on the right, the comment across the bottom.
    t.fields = {
        number("txtGLY_WetGasT", "Wet Gas Temperature", "WET_GAS_TEMP", "Wet Gas Temperature (\u00B0F):", {0, 0}),
        number("txtGLY_WetGasP", "Wet Gas Pressure", "WET_GAS_PRES", "Wet Gas Pressure (psig):", {0, 1}),
        {.bound = {.control = kFlashTank, .kind = Kind::ComboBox,
                   .caption = QStringLiteral("Equipped with a flash tank?  "),
                   .tag = QStringLiteral("Equipped with flash tank?"), .column = QStringLiteral("FLASH_TANK_FLG"),
                   .stored = Stored::YesNoBoolean, .items = {QStringLiteral("Yes"), QStringLiteral("No")}, .page = 0},
         .place = {0, 2}},
        {.bound = {.control = QStringLiteral("cmbGLY_Disposition"), .kind = Kind::ComboBox,
                   .caption = QStringLiteral("Destination of Flash Gas:"),
                   .tag = QStringLiteral("Destination of Flash Gas"), .column = QStringLiteral("Disposition"),
                   .stored = Stored::Code,
                   .items = {QStringLiteral("routed to system"), QStringLiteral("vented to atm"),
                             QStringLiteral("burned in flare")},
                   .codes = {QStringLiteral("RS"), QStringLiteral("VL"), QStringLiteral("FL")}, .page = 0},
         .place = {0, 3}, .boxWidth = 1980},
        {.bound = {.control = kThroughput, .caption = QStringLiteral("Processed Throughput (MMscf):"),
                   .tag = QStringLiteral("Processed Throughput"), .mode = FieldMode::Activity,
                   .column = QStringLiteral("TOT_GAS_THRUPUT"), .stored = Stored::Number, .page = 0},
         .source = Source::TypeActivity, .place = {0, 4}},
        number("txtGLY_FlashTankT", "Flash Tank Temperature", "FLASH_TANK_TEMP", "Flash Tank Temperature (\u00B0F): ",
               {1, 0}),
        number("txtGLY_FlashTankP", "Flash Tank Pressure", "FLASH_TANK_PRES", "Flash Tank Pressure (psig):", {1, 1}),
        codeList("cmbGLY_StrippingGas", "Uses stripping gas?", "STRIPPING_GAS", "Uses stripping gas? ",
                 {QStringLiteral("None"), QStringLiteral("Dry Gas"), QStringLiteral("Flash Gas"), QStringLiteral("Nitrogen")},
                 {QStringLiteral("NO"), QStringLiteral("DG"), QStringLiteral("FG"), QStringLiteral("NI")}, {1, 2}, 1100),
        number("txtGLY_StrippingGasFlowRate", "Stripping Gas Flowrate", "STRIPPING_GAS_FLOWRATE",
               "Stripping Gas Flowrate (scf/min): ", {1, 3}),
        rows::MonthComments(QStringLiteral("txtGLY_Comments"), {120, 480 + 6 * 450 + 30, 2700, 285},
                            {120, 480 + 6 * 450 + 330, 8280, 1500}, {.maxLength = 255}),
        rows::MonthStatus(QStringLiteral("chkGLY_Status")),
    };
    // Page 1: the routing, then the installed control equipment with its condenser.
    for (ScreenField& f : RoutingFields(routing()))
        t.fields.push_back(std::move(f));
    // Row 10 on page 1, below the routing rows. The condenser boxes take rows 11 and 12.
    t.fields.push_back(codeList("cmbGLY_ControlTechnology", "Installed Control Equipment", "CTRL_TECH",
                                "Installed Control Equipment:", {kVaporRecovery, QStringLiteral("None")},
                                {QStringLiteral("VR/C"), QStringLiteral("NONE")}, {0, 10}, 4200, 1));
    t.fields.push_back(number("txtGLY_CondenserT", "Condenser Temperature", "CONDENSER_TEMP",
                              "Condenser Temperature (\u00B0F):", {0, 11}, 1));
    t.fields.push_back(
        number("txtGLY_CondenserP", "Condenser Pressure", "CONDENSER_PRES", "Condenser Pressure (psia):", {0, 12}, 1));
    // Page 2: the other control device.
    const OtherControlGroup group = otherControl();
    for (ScreenField& f : OtherControlFields(group))
        t.fields.push_back(std::move(f));

    // The receiver note starts at 480 + 450 + 30 = 960.
    t.labels = {RoutingReceiverNote(routing(), {5400, 480 + 450 + 30, 3100, 285})};

    // Set<T>EmisDestFields: the routing, the condenser and the other control device, each
    // enabling; the flash tank's and the stripping gas's boxes are locked instead.
    t.rules = RoutingRules(routing());
    // Unlike the amine unit, no off behaviour is set, so the condenser boxes keep their default
    // off behaviour.
    t.rules.push_back({.name = QStringLiteral("SetGLYEmisDestFields"),
                       .controls = {QStringLiteral("txtGLY_CondenserT"), QStringLiteral("txtGLY_CondenserP")},
                       .when = kCondenser});
    EnablingRule device = OtherControlRule(group);
    // Renamed so the device's rule shares its name with the condenser rule.
    device.name = QStringLiteral("SetGLYEmisDestFields");
    t.rules.push_back(std::move(device));
    // Changes Locked rather than Enabled, so closed flash-tank boxes stay in view but cannot be
    // edited.
    t.rules.push_back({.name = QStringLiteral("FlashTank"),
                       .controls = {QStringLiteral("txtGLY_FlashTankT"), QStringLiteral("txtGLY_FlashTankP")},
                       .when = kHasFlashTank,
                       .changes = EnablingRule::Changes::Locked});
    t.rules.push_back({.name = QStringLiteral("StrippingGas"),
                       .controls = {QStringLiteral("txtGLY_StrippingGasFlowRate")},
                       .when = kStripping,
                       .changes = EnablingRule::Changes::Locked});

    CheckGroup fields{QStringLiteral("CheckGLYFields")};
    // The disposition is required even without a flash tank. The flash-tank boxes are checked only
    // when it shows "Yes". The stripping flow is checked from 0 to 10000 unless the list is blank
    // or shows "None".
    fields.rows = {
        requiredList(QStringLiteral("cmbGLY_Disposition")),
        {.mode = FieldMode::Activity, .control = kThroughput, .rule = Rule::RequiredRange, .min = 0, .max = 15500,
         .colourWithNext = true},
        {.mode = FieldMode::Activity, .control = kThroughput, .rule = Rule::StructureTotal,
         .when = Condition::Filled(kThroughput), .off = FieldCheck::WhenOff::KeepFinding,
         .other = QStringLiteral("THRU_NG"), .message = QStringLiteral("Value exceeds N.G. throughput for structure")},
        required("txtGLY_WetGasT", 32, 200),
        required("txtGLY_WetGasP", 1, 5000),
        requiredList(kFlashTank),
        required("txtGLY_FlashTankT", 32, 350, kHasFlashTank),
        required("txtGLY_FlashTankP", 5, 1000, kHasFlashTank),
        requiredList(kStrippingGas),
        required("txtGLY_StrippingGasFlowRate", 0, 10000,
                 !Condition::ShowsOneOf(kStrippingGas, {QString(), QStringLiteral("None")})),
    };

    // The condensers are optional: a blank one only takes the normal colour.
    CheckGroup emisDest = RoutingChecks(routing());
    emisDest.rows.push_back(requiredList(kControlTechnology));
    // Both boxes are checked only when a condenser is installed. A value must then lie within
    // range, and a blank box only takes back the normal colour.
    for (const auto& [box, min, max] : {std::tuple{"txtGLY_CondenserT", 32.0, 212.0},
                                        std::tuple{"txtGLY_CondenserP", 0.5, 1000.0}})
        emisDest.rows.push_back({.control = QString::fromLatin1(box), .rule = Rule::OptionalRange, .min = min,
                                 .max = max, .when = kCondenser, .blankResetsColour = true});

    // Three groups: the page-0 fields, the emission destination with the condenser, and the other
    // control device.
    t.checks = {std::move(fields), std::move(emisDest), OtherControlChecks(group)};
    return t;
}

}  // namespace

// Built on first use and shared by every caller after that.
const EquipmentScreenType& GlycolDehydratorScreenType() {
    static const EquipmentScreenType type = makeGlycolDehydrator();
    return type;
}

// Pairs the cached type with the same cached routing group it was built from.
std::unique_ptr<EquipmentModule> MakeGlycolDehydratorModule(Session& s) {
    return std::make_unique<RoutedScreen>(s, GlycolDehydratorScreenType(), routing());
}

}  // namespace tulve
