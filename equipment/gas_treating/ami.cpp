/*
 * Builds the amine unit's screen description once and supplies a screen class that adds a
 * composition-total check. makeAmineUnit assembles the fields, labels, enabling rules, check
 * groups and settings. It draws on the constant tables below and on the shared routing and
 * other-control groups, which routing() and otherControl() adapt to this unit. AmineUnitScreenType
 * keeps the result in a function-local static. AmineUnitScreen runs over that type and the same
 * cached routing group. It selects the model-inputs option after initialising and answers the
 * CompositionTotal hook step by summing the concentration boxes into the total box before checking
 * it.
 */
#include "equipment/gas_treating/ami.h"

#include "core/field_checks.h"
#include "core/qc_store.h"
#include "core/screen_helpers.h"
#include "equipment/other_control.h"
#include "equipment/routing.h"
#include "equipment/table_rows.h"

namespace tulve {

namespace {

using forms::Kind;

// The hidden option that gates every model-input check through kModelInputsSet. afterInitialize
// sets it to 1.
const QString kModelInputs = QStringLiteral("OptAMI_ModlEdit");
// Given a Yes/No list by modelInput. Checks on flash-tank rows apply only while it shows "Yes".
const QString kFlashTank = QStringLiteral("cmbAmi_UseFlashTank");
const QString kControlTechnology = QStringLiteral("cmbAMI_ControlTechnology");
const QString kThroughput = QStringLiteral("txtAMI_TotalGasThru");
const QString kHours = QStringLiteral("txtAMI_HrsOperated");
const QString kStatus = QStringLiteral("chkAMI_Status");
const QString kTotal = QStringLiteral("txtAMI_UNGConcTotal");
// Used both as a disposition item and as the text the SetAMIRoutedToSystemFields rule compares the
// destination against, so the two must match exactly.
const QString kRoutedToSystem = QStringLiteral("Routed to System");
// These three texts are items of the control-technology list and are also matched by kCondenser
// and kSulfur. Renaming an item without changing these leaves its conditions false.
const QString kVaporRecovery = QStringLiteral("Vapor Recovery and/or Condenser (VR/C)");
const QString kSulfurRecovery = QStringLiteral("Sulfur Recovery (SR)");
const QString kBoth = QStringLiteral("SR + VR/C");
// The steps of the type's own checks.
const QString kTotalStep = QStringLiteral("CompositionTotal");

// True only while the hidden model-inputs option is set.
const Condition kModelInputsSet = Condition::Set(kModelInputs);
// "SR + VR/C" satisfies both kCondenser and kSulfur, so it opens the condenser boxes and the
// recovery-efficiency box together. "None" satisfies neither.
const Condition kCondenser = Condition::ShowsOneOf(kControlTechnology, {kVaporRecovery, kBoth});
const Condition kSulfur = Condition::ShowsOneOf(kControlTechnology, {kSulfurRecovery, kBoth});

// One concentration of the unprocessed gas, % by volume.
struct Concentration {
    // Only control is read by checkTotal. The column, Tag and caption feed rows::DescriptionNumber
    // when the fields are built.
    const char* control;
    const char* column;
    const char* tag;
    const char* caption;
};

// In screen order; the checks take them in kConcentrationChecks' order.
const Concentration kConcentrations[] = {
    {"txtAMI_ConcNGH2S", "Conc_NGH2S", "H2S Concentration", "H2S:"},
    {"txtAMI_ConcO2", "CONC_O2", "O2 Concentration", "O2:"},
    {"txtAMI_ConcCO2", "CONC_CO2", "CO2 Concentration", "CO2:"},
    {"txtAMI_ConcN2", "CONC_N2", "N2 Concentration", "N2:"},
    {"txtAMI_ConcMethane", "Conc_Methane", "Methane Concentration", "Methane:"},
    {"txtAMI_ConcEthane", "Conc_Ethane", "Ethane Concentration", "Ethane:"},
    {"txtAMI_ConcC3HC", "Conc_C3HC", "C3 Hyrdrocarbon Concentration", "C3 Hydrocarbons:"},
    {"txtAMI_ConcC4HC", "Conc_C4HC", "C4 Hyrdrocarbon Concentration", " C4 Hydrocarbons:"},
    {"txtAMI_ConcC5HC", "Conc_C5HC", "C5 Hyrdrocarbon Concentration", "C5 Hydrocarbons:"},
    {"txtAMI_ConcC6HC", "Conc_C6HC", "C6 Hyrdrocarbon Concentration", "C6 Hydrocarbons:"},
    {"txtAMI_ConcC7HC", "Conc_C7HC", "C7 Hyrdrocarbon Concentration", "C7 Hydrocarbons:"},
    {"txtAMI_ConcC8plusHC", "Conc_C8plus_HC", "C8+ Hyrdrocarbon Concentration", "C8+ Hydrocarbons:"},
};
// The same twelve controls as kConcentrations, with H2S and the hydrocarbons first and then O2,
// CO2 and N2. Each becomes a required 0–100 row in CheckAMIFields. A control left out here would
// still be summed into the total but not checked on its own.
const char* const kConcentrationChecks[] = {
    "txtAMI_ConcNGH2S", "txtAMI_ConcMethane", "txtAMI_ConcEthane", "txtAMI_ConcC3HC",
    "txtAMI_ConcC4HC",  "txtAMI_ConcC5HC",    "txtAMI_ConcC6HC",   "txtAMI_ConcC7HC",
    "txtAMI_ConcC8plusHC", "txtAMI_ConcO2",   "txtAMI_ConcCO2",    "txtAMI_ConcN2",
};

// The model inputs of page 1, in screen order, with the range each is checked against; a
// list has no range, and the flash tank's values are checked only with a flash tank.
struct ModelInput {
    const char* control;
    const char* column;
    const char* tag;
    const char* caption;
    // Lists leave min and max at 0. Because max is not above min, their check stays Rule::Required
    // with no range.
    double min = 0;
    double max = 0;
    // Set for the flash temperature, flash pressure and disposition. Their checks then also need
    // the flash tank to show "Yes".
    bool flashTank = false;
};

// Placed on successive rows from 0 in this order. The checks follow kModelInputChecks instead. For
// example, the disposition row (0, 0, true) is only required, and only with a flash tank.
const ModelInput kModelInputRows[] = {
    {"cmbAMI_AmineType", "AMINE_TYP", "Amine Type", "Amine Type:"},
    {"txtAMI_SourPress", "Sour_Pres", "Sour gas feed pressure", "Unprocessed sour gas feed pressure (psig):", 0, 1000},
    {"txtAMI_SourTemp", "Sour_Temp", "Sour gas feed temperature", "Unprocessed sour gas feed temperature (F):", 32, 180},
    {"cmbAmi_UseFlashTank", "FLASHTANK_FLG", "Equipped with flash tank?", "Equipped with a flash tank:"},
    {"txtAMI_FlashTemp", "Flash_Temp", "Flash Tank Temperature", "Flash Tank Temperature (F):", 32, 180, true},
    {"txtAMI_FlashPress", "Flash_Pres", "Flash Tank  Pressure", "Flash Tank pressure (psig):", 0, 200, true},
    {"cmbAmi_Disposition", "Disposition", "Destination of Flash Gas", "Destination of Flash Gas:", 0, 0, true},
    {"txtAMI_Nbr", "NUM", "Number of Absorb trays", "Number of Absorber Trays:", 0, 22},
    {"txtAMI_AmineFeedPress", "Amine_Feed_Pres", "Lean Amine feed pressure", "Lean amine feed pressure (psig):", 0, 1600},
    {"txtAMI_AmineFeedTemp", "Amine_Feed_Temp", "Lean Amine feed temperature", "Lean amine feed temperature (F):", 32,
     180},
    {"txtAMI_AmineFeedFlowRate", "Amine_Feed_FlowRate", "Lean Amine feed flowrate",
     "Lean amine feed flowrate (gal/min):", 0, 400},
    {"txtAMI_AmineFeedAminePct", "Amine_Feed_AminePct", "Lean Amine feed amine content",
     "lean amine feed amine content (% wt):", 0, 50},
    {"txtAMI_AmineFeedH2SPct", "Amine_Feed_H2SPct", "Lean Amine feed H2S content",
     "lean amine feed H2S content (% wt):", 0, 1},
    {"txtAMI_AmineFeedCO2Pct", "Amine_Feed_CO2Pct", "Lean Amine feed CO2 content",
     "lean amine feed CO2 content (% wt):", 0, 1},
};
// The order of the model-input checks.
const char* const kModelInputChecks[] = {
    "cmbAMI_AmineType",     "cmbAmi_UseFlashTank",   "txtAMI_SourPress",         "txtAMI_SourTemp",
    "cmbAmi_Disposition",   "txtAMI_FlashTemp",      "txtAMI_FlashPress",        "txtAMI_Nbr",
    "txtAMI_AmineFeedPress", "txtAMI_AmineFeedTemp", "txtAMI_AmineFeedFlowRate", "txtAMI_AmineFeedAminePct",
    "txtAMI_AmineFeedH2SPct", "txtAMI_AmineFeedCO2Pct",
};

// Items for the flash-tank list, which is stored as a Yes/No Boolean.
const QStringList kYesNo{QStringLiteral("Yes"), QStringLiteral("No")};

// The storage tank's outlet and flare boxes with the amine unit's own ranges, exit temperature
// box and column, and combustion temperature Tag; checked in screen order.
RoutingGroup makeRouting() {
    // Starts from the group's default boxes and changes only the boxes named below.
    RoutingGroup g;
    g.suffix = QStringLiteral("AMI");
    // Turns on the group's routed-to-system option. The destination rule further down compares
    // against kRoutedToSystem.
    g.routedToSystem = true;
    g.page = 2;
    g.listWidth = 2100;
    for (RoutingBox& b : g.boxes) {
        if (b.name == QLatin1String("ExhaustOutletInnerDiam")) {
            b.max = 12;
        } else if (b.name == QLatin1String("ExhaustOutletExitVel")) {
            b.min = 5;
        } else if (b.name == QLatin1String("ExhaustOutletExitT")) {
            b.name = QStringLiteral("ExhaustOutletT");
            b.column = QStringLiteral("EXH_OUT_TEMP");
            b.min = 70;
            b.max = 250;
        } else if (b.name == QLatin1String("FlareFeedRate")) {
            b.max = 4000;
        } else if (b.name == QLatin1String("FlareCombustionT")) {
            b.tag = QStringLiteral("Flare Combustion Temperature");
        }
    }
    // Rebuilt from the boxes after the rename so that the check order follows box order and uses
    // the new ExhaustOutletT name.
    g.checkOrder.clear();
    for (const RoutingBox& b : g.boxes)
        g.checkOrder << b.name;
    return g;
}

// Built on first call. The type's fields, the rules and AmineUnitScreen all read this one
// instance, so they see the same box names.
const RoutingGroup& routing() {
    static const RoutingGroup g = makeRouting();
    return g;
}

// Returns a new group on each call. makeAmineUnit builds it once and passes the same copy to the
// fields, the rule and the checks.
OtherControlGroup otherControl() {
    OtherControlGroup g;
    g.suffix = QStringLiteral("AMI");
    // A QString pattern whose %1 placeholder is filled wherever the group's efficiency Tags are
    // made.
    g.efficiencyTag = QStringLiteral("%1 Efficiency");
    g.page = 3;
    g.descriptionWidth = 4800;
    g.descriptionMultiLine = true;
    g.descriptionMaxLength = 255;
    g.efficienciesInCheckOrder = true;
    return g;
}

// Every model input starts as a description number at column 0 of the given row. Three controls
// are then turned into lists by name.
ScreenField modelInput(const ModelInput& m, int row) {
    ScreenField f = rows::DescriptionNumber(m.control, m.tag, m.caption, m.column, {0, row}, 1);
    const QString control = f.bound.control;
    // The Yes/No list stores a Boolean rather than a number.
    if (control == kFlashTank) {
        f.bound.kind = Kind::ComboBox;
        f.bound.stored = Stored::YesNoBoolean;
        f.bound.items = kYesNo;
        f.boxWidth = 900;
    } else if (control == QLatin1String("cmbAMI_AmineType")) {
        // Typed text is kept as typed.
        f.bound.kind = Kind::ComboBox;
        f.bound.stored = Stored::Text;
        f.bound.items = {QStringLiteral("MEA"), QStringLiteral("DEA"), QStringLiteral("TEA"), QStringLiteral("MDEA"),
                   QStringLiteral("GDA")};
        f.editableList = true;
        f.boxWidth = 1200;
    } else if (control == QLatin1String("cmbAmi_Disposition")) {
        f.bound.kind = Kind::ComboBox;
        // Codes are matched to items by position, so "Flared" is stored as FL and "Routed to
        // System" as RS.
        f.bound.stored = Stored::Code;
        f.bound.items = {QStringLiteral("Vented"), QStringLiteral("Flared"), kRoutedToSystem};
        f.bound.codes = {QStringLiteral("VL"), QStringLiteral("FL"), QStringLiteral("RS")};
        f.boxWidth = 2100;
    }
    return f;
}

// Defaults to description mode. The hours pass Activity, while the concentrations use the default.
FieldCheck required(const QString& control, double min, double max, FieldMode mode = FieldMode::Description) {
    return {.mode = mode, .control = control, .rule = Rule::RequiredRange, .min = min, .max = max};
}

// Rule 2 of the destination's enabling: the condenser and the sulfur recovery follow the
// control technology. Editing empties what it closes; the read-only look only greys it.
std::vector<EnablingRule> controlTechnologyRules() {
    // Both editing rules share this name. In the second loop, each group also gets a lock-only
    // twin named LockAMIFrame, for four rules in all.
    const QString name = QStringLiteral("SetAMIEmisDestFields");
    const std::pair<QStringList, Condition> groups[] = {
        {{QStringLiteral("txtAMI_CondenserT"), QStringLiteral("txtAMI_CondenserP")}, kCondenser},
        {{QStringLiteral("txtAMI_SRURecoveryEff")}, kSulfur},
    };
    std::vector<EnablingRule> rules;
    for (const auto& [controls, when] : groups)
        rules.push_back({.name = name, .controls = controls, .when = when, .off = EnablingRule::WhenOff::Empty,
                         .onUnlock = EnablingRule::OnUnlock::Both});
    for (const auto& [controls, when] : groups)
        rules.push_back({.name = QStringLiteral("LockAMIFrame"), .controls = controls, .when = when,
                         .onUnlock = EnablingRule::OnUnlock::Never, .onChoice = EnablingRule::OnChoice::Never,
                         .onLock = true});
    return rules;
}

// Assembles the complete screen type. Field, rule and check order all matter, because later rules
// build on earlier ones and checks run group by group.
EquipmentScreenType makeAmineUnit() {
    EquipmentScreenType t;
    ScreenSettings& st = t.settings;
    st.code = QStringLiteral("AMI");
    st.titleBar = false;
    st.frameCaption = QStringLiteral("Amine Unit");
    st.editCaption = QStringLiteral("Amine Unit - EDIT DATA");
    st.captionBold = true;
    st.editCaptionItalic = true;
    st.pages = {QStringLiteral("General Info."), QStringLiteral("Model Inputs"), QStringLiteral("Ventilation System"),
                QStringLiteral("Control Equipment"), QStringLiteral("QC Results")};
    st.resultsPage = 4;
    st.descriptionOnlyPages = {1, 2, 3};
    st.focusDescription = QStringLiteral("txtAMI_ConcNGH2S");
    st.focusActivity = kThroughput;
    st.listEditableColourInActivity = false;   // the findings list keeps the locked colour while a month is edited
    st.qcDateBlanks = 11;
    st.screenHeight = 7860;
    st.grid = {{120, 4560, 4800, 1200}};
    st.pageGrids = {{.page = 0, .columns = {{120, 2880, 3060, 900}, {4080, 2280, 6480, 1200}}, .rowHeight = 450},
                    {.page = 1, .columns = {{120, 4560, 4800, 1200}}, .rowHeight = 450},
                    {.page = 2, .columns = {{120, 3000, 3240, 1200}}, .rowHeight = 450},
                    {.page = 3, .columns = {{120, 3000, 3240, 1200}}}};
    // The receiver list is filled for the destination just loaded, then the receiver shown.
    st.loadOrder = {{LoadStep::What::DescriptionLists}, {LoadStep::What::EquipmentMonth},
                    {LoadStep::What::TypeActivity},     {LoadStep::What::QCDate},
                    {LoadStep::What::DescriptionBoxes}};
    // The routing steps are appended after DescriptionBoxes, so they run after every other load
    // step.
    for (const LoadStep& step : RoutingLoadSteps(routing()))
        st.loadOrder.push_back(step);
    // Findings are cleared before the checks run. An inactive month also clears commented
    // findings, and the findings list follows the current edit mode.
    st.qc.removeFindingsFirst = true;
    st.qc.inactiveRemovesCommented = true;
    st.qc.listByEditMode = true;

    // Page 0: the month's fields on the left, the composition of the unprocessed gas on the
    // right, under its heading, with its total at the bottom.
    t.fields = {
        {.bound = {.control = kThroughput, .caption = QStringLiteral("Processed Throughput (MMscf):"),
                   .tag = QStringLiteral("Processed Throughput"), .mode = FieldMode::Activity,
                   .column = QStringLiteral("TOT_GAS_THRUPUT"), .stored = Stored::Number, .page = 0},
         .source = Source::TypeActivity, .place = {0, 1}},
        {.bound = {.control = kHours, .caption = QStringLiteral("Hours Operated (hrs):"),
                   .tag = QStringLiteral("Hours Operated"), .mode = FieldMode::Activity,
                   .column = QStringLiteral("OP_HR"), .stored = Stored::Number, .page = 0},
         .source = Source::TypeActivity, .place = {0, 2}},
        rows::MonthComments(QStringLiteral("txtAMI_Comments"), {120, 480 + 4 * 450, 2400, 285},
                            {120, 480 + 4 * 450 + 300, 3840, 1500},
                            {.maxLength = 255, .tag = QStringLiteral("Comments")}),
        rows::MonthStatus(kStatus),
        // How emissions are specified: a value of the record that the user never sees.
        {.bound = {.control = kModelInputs, .kind = Kind::OptionButton, .caption = QStringLiteral("Model inputs"),
                   .column = QStringLiteral("MODELINPUTS_FLG"), .stored = Stored::Number,
                   .converter = &converters::OptionFlag(), .page = 0}, .hidden = true},
        {.bound = {.control = QStringLiteral("zOptAMI_EmisEdit"), .kind = Kind::OptionButton,
                   .caption = QStringLiteral("Quantity emitted (%)"), .stored = Stored::Number, .page = 0},
         .hidden = true},
    };
    // Starts at 1 so the heading keeps row 0. After the twelve concentrations, row is 13, which
    // puts the total on row 13 of column 1.
    int row = 1;
    for (const Concentration& c : kConcentrations)
        t.fields.push_back(rows::DescriptionNumber(c.control, c.tag, c.caption, c.column, {1, row++}));
    // Always locked. Only checkTotal writes this box.
    t.fields.push_back({.bound = {.control = kTotal, .caption = QStringLiteral("Total:"),
                                  .tag = QStringLiteral("Unprocessed Natural Gas Concentrations Total"),
                                  .column = QStringLiteral("UNG_CONC_TOTAL"), .stored = Stored::Number, .page = 0},
                        .place = {1, row}, .lockedAlways = true});

    // Page 1: the model inputs.
    row = 0;
    // row is reset to 0 before the loop, so the fourteen model inputs take rows 0 to 13.
    for (const ModelInput& m : kModelInputRows)
        t.fields.push_back(modelInput(m, row++));

    // Page 2: the routing, then the installed control equipment.
    std::vector<ScreenField> routed = RoutingFields(routing());
    // Replaces the caption of the first field RoutingFields returns. front() requires that list to
    // be non-empty.
    routed.front().bound.caption = QStringLiteral("Emission Destination");
    for (ScreenField& f : routed)
        t.fields.push_back(std::move(f));
    // Row 10 sits below the routing rows. Codes go by position, so "SR + VR/C" is stored as SRVC
    // and "None" as NONE.
    t.fields.push_back({.bound = {.control = kControlTechnology, .kind = Kind::ComboBox,
                                  .caption = QStringLiteral("Installed Control Equipment:"),
                                  .tag = QStringLiteral("Installed Control Equipment"),
                                  .column = QStringLiteral("CTRL_TECH"), .stored = Stored::Code,
                                  .items = {QStringLiteral("None"), kVaporRecovery, kSulfurRecovery, kBoth},
                                  .codes = {QStringLiteral("NONE"), QStringLiteral("VR/C"), QStringLiteral("SR"),
                                            QStringLiteral("SRVC")}, .page = 2}, .place = {0, 10}, .boxWidth = 3600});
    // Rows 11 to 13 hold the boxes opened by kCondenser and kSulfur.
    t.fields.push_back(rows::DescriptionNumber("txtAMI_CondenserT", "Condenser Temperature",
                                               "Condenser Temperature (\u00B0F):", "CONDENSER_TEMP", {0, 11}, 2));
    t.fields.push_back(rows::DescriptionNumber("txtAMI_CondenserP", "Condenser Pressure", "Condenser Pressure (psia):",
                                               "CONDENSER_PRES", {0, 12}, 2));
    t.fields.push_back(rows::DescriptionNumber("txtAMI_SRURecoveryEff", "Sulfur Recovery Efficiency",
                                               "Sulfur Recovery Efficiency (%):", "SRU_RECOVERY_EFFIC", {0, 13}, 2));

    // Page 3: the other control device.
    const OtherControlGroup group = otherControl();
    for (ScreenField& f : OtherControlFields(group))
        t.fields.push_back(std::move(f));

    // The receiver note starts at 480 + 450 + 30 = 960, one row below the top of the page.
    t.labels = {{.name = QStringLiteral("lblAMI_ConcHeading"),
                 .caption = QStringLiteral("Unprocessed Natural Gas Concentrations (% by volume)"), .page = 0,
                 .at = {4080, 480, 4320, 420}},
                RoutingReceiverNote(routing(), {5460, 480 + 450 + 30, 2900, 420})};

    // "Routed to System" empties and greys the receiver and the outlet and flare boxes, in the
    // read-only look too; any other destination leaves them to the destination's rules that
    // follow. The read-only look greys the destination list of a remote destination, which
    // editing a description opens again.
    const QString destination = RoutingDestination(routing());
    // When the destination shows "Routed to System", the condition fails and every listed control
    // is emptied. onLock applies the same rule in the read-only look.
    EnablingRule routedToSystem{.name = QStringLiteral("SetAMIRoutedToSystemFields"),
                                .controls = {RoutingReceiver(routing())},
                                .when = Condition::ShowsNot(destination, kRoutedToSystem),
                                .off = EnablingRule::WhenOff::Empty,
                                .onLock = true};
    // Adds one box per routing box, including the renamed txtAMI_ExhaustOutletT. Together with the
    // receiver, that makes one control more than there are boxes.
    for (const RoutingBox& b : routing().boxes)
        routedToSystem.controls << QStringLiteral("txtAMI_") + b.name;
    // The routed-to-system rule goes first so that the destination's own rules, appended after it,
    // act on what remains.
    t.rules = {std::move(routedToSystem),
               {.name = QStringLiteral("LockAMIFrame"), .controls = {destination},
                .when = !Condition::ShowsOneOf(destination, {QStringLiteral("Vented Remotely"),
                                                             QStringLiteral("Flared Remotely")}),
                .onUnlock = EnablingRule::OnUnlock::Never, .onChoice = EnablingRule::OnChoice::Never, .onLock = true},
               {.name = QStringLiteral("UnlockAMIFrame"), .controls = {destination},
                .onChoice = EnablingRule::OnChoice::Never}};
    // The routing group's rules are made to apply on unlock in both directions and in the
    // read-only look.
    for (EnablingRule& r : RoutingRules(routing())) {
        r.onUnlock = EnablingRule::OnUnlock::Both;
        r.onLock = true;
        t.rules.push_back(std::move(r));
    }
    for (EnablingRule& r : controlTechnologyRules())
        t.rules.push_back(std::move(r));
    // The other control device's rule also applies in the read-only look.
    EnablingRule device = OtherControlRule(group);
    device.onLock = true;
    t.rules.push_back(std::move(device));

    // CheckAMIFields: the month's throughput and hours, or the composition and its total.
    CheckGroup fields{QStringLiteral("CheckAMIFields")};
    // Throughput must lie within 0–15500 and, once filled, must not exceed the structure's
    // THRU_NG. Hours must lie within 0–744, which is 31 × 24.
    fields.rows = {
        {.mode = FieldMode::Activity, .control = kThroughput, .rule = Rule::RequiredRange, .min = 0, .max = 15500,
         .colourWithNext = true},
        {.mode = FieldMode::Activity, .control = kThroughput, .rule = Rule::StructureTotal,
         .when = Condition::Filled(kThroughput), .off = FieldCheck::WhenOff::KeepFinding,
         .other = QStringLiteral("THRU_NG"), .message = QStringLiteral("Value exceeds N.G. throughput for structure")},
        required(kHours, 0, 744, FieldMode::Activity),
        // An active unit that processed gas ran for some hours; judged only once the hours
        // passed their own check.
        {.mode = FieldMode::Activity, .control = kHours, .rule = Rule::Positive,
         .when = Condition::AllOf({Condition::Within(kHours, 0, 744), Condition::Running(kStatus, kThroughput)}),
         .off = FieldCheck::WhenOff::KeepFinding, .message = QStringLiteral("Zero hours for active equipment")},
    };
    // Each concentration is a required description value from 0 to 100.
    for (const char* c : kConcentrationChecks)
        fields.rows.push_back(required(QString::fromLatin1(c), 0, 100));
    // Has no range of its own. checkHook sends this step to checkTotal.
    fields.rows.push_back({.control = kTotal, .rule = Rule::Hook, .hook = kTotalStep});

    // CheckAMIModelInputs: only while the unit is described by model inputs; the flash gas
    // only with a flash tank, its boxes otherwise taking the normal colour.
    CheckGroup model{QStringLiteral("CheckAMIModelInputs")};
    // The outer loop fixes the check order and the inner loop finds the matching row. A name
    // absent from kModelInputRows yields no row. For example, txtAMI_SourTemp becomes
    // RequiredRange 32–180, while txtAMI_FlashTemp is checked at 32–180 only when a flash tank is
    // also present.
    for (const char* name : kModelInputChecks) {
        for (const ModelInput& m : kModelInputRows) {
            if (QLatin1String(m.control) != QLatin1String(name))
                continue;
            FieldCheck c{.control = QString::fromLatin1(m.control), .rule = Rule::Required, .when = kModelInputsSet,
                         .off = FieldCheck::WhenOff::KeepFinding};
            // True only for boxes with a range. Lists, where both values are 0, stay
            // Rule::Required.
            if (m.max > m.min) {
                c.rule = Rule::RequiredRange;
                c.min = m.min;
                c.max = m.max;
            }
            // When the flash tank is not "Yes", the box takes back its normal colour instead of
            // keeping an old finding.
            if (m.flashTank) {
                c.when = Condition::AllOf({kModelInputsSet, Condition::Shows(kFlashTank, QStringLiteral("Yes"))});
                c.off = FieldCheck::WhenOff::ResetColour;
            }
            model.rows.push_back(std::move(c));
        }
    }

    // CheckAMIEmisDest: the routing, then the installed control equipment.
    CheckGroup emisDest = RoutingChecks(routing());
    emisDest.rows.push_back({.control = kControlTechnology, .rule = Rule::Required});
    // These use the same conditions as the enabling rules, so a box is only checked while it is
    // open.
    emisDest.rows.push_back({.control = QStringLiteral("txtAMI_CondenserT"), .rule = Rule::RequiredRange, .min = 32,
                             .max = 212, .when = kCondenser});
    emisDest.rows.push_back({.control = QStringLiteral("txtAMI_CondenserP"), .rule = Rule::RequiredRange, .min = 0.5,
                             .max = 1000, .when = kCondenser});
    emisDest.rows.push_back({.control = QStringLiteral("txtAMI_SRURecoveryEff"), .rule = Rule::RequiredRange, .min = 50,
                             .max = 99.9, .when = kSulfur});

    // The four groups are stored in this order: the month and composition, the model inputs, the
    // emission destination and the other control device.
    t.checks = {std::move(fields), std::move(model), std::move(emisDest), OtherControlChecks(group)};
    return t;
}

// Adds two hooks and one QC step to RoutedScreen. All fields and rules come from
// AmineUnitScreenType.
class AmineUnitScreen : public RoutedScreen {
public:
    // Passes the cached routing() so the screen and its type share one routing group.
    explicit AmineUnitScreen(Session& s) : RoutedScreen(s, AmineUnitScreenType(), routing()) {}

protected:
    // A unit whose flag is Null is described by model inputs; no choice carries over from the
    // unit shown before.
    void afterInitialize() override { control(kModelInputs).setValue(1); }
    // Hides lblNoEmissions on every unlock.
    void afterUnlock() override { control(QStringLiteral("lblNoEmissions")).setVisible(false); }

    // Handles only the CompositionTotal step. Every other hook step goes to RoutedScreen.
    bool checkHook(const FieldCheck& check, const QcTarget& at) override {
        if (check.hook == kTotalStep)
            return checkTotal(at);
        return RoutedScreen::checkHook(check, at);
    }

private:
    // The composition's total: the sum of the twelve concentrations (a box without a number
    // adds 0) is written into the total box, which a save then stores, and must lie within
    // 99.8 to 100. A total within keeps the locked colour, while editing too.
    bool checkTotal(const QcTarget& at) {
        QStringList boxes;
        for (const Concentration& c : kConcentrations)
            boxes << QString::fromLatin1(c.control);
        // A box with no number adds 0. For example, methane 90, ethane 5 and CO2 4.9 with the rest
        // blank give 99.9.
        const double sum = sumOfBoxes(boxes);
        forms::Control& total = control(kTotal);
        // Overwrites whatever the box held, so a save stores the freshly computed sum.
        total.setText(FormatNumber(sum));
        // Checks the sum against 99.8 to 100. A sum of 99.9 passes, while 99.7 or 100.1 does not.
        const bool raised = CheckFieldRequiredAndRange(s_, at, total, 99.8, 100);
        // Only a passing total is put back to LockedColor. A failing one keeps whatever colour the
        // check gave it.
        if (!raised)
            total.setBackColor(LockedColor);
        return raised;
    }
};

}  // namespace

// Built on first use and shared by every caller after that.
const EquipmentScreenType& AmineUnitScreenType() {
    static const EquipmentScreenType type = makeAmineUnit();
    return type;
}

// Each call makes a new screen over the shared type.
std::unique_ptr<EquipmentModule> MakeAmineUnitModule(Session& s) {
    return std::make_unique<AmineUnitScreen>(s);
}

}  // namespace tulve
