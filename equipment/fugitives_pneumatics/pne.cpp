#include "equipment/fugitives_pneumatics/pne.h"

#include "equipment/make_model.h"
#include "equipment/routing.h"
#include "equipment/table_rows.h"

namespace tulve {

namespace {

using forms::Kind;

const QString kMake = QStringLiteral("cmbPNE_Mfr");
const QString kModel = QStringLiteral("cmbPNE_Model");
const QString kHours = QStringLiteral("txtPNE_HrsOperated");
const QString kFuelRate = QStringLiteral("txtPNE_FuelUsageRate");

// Where the exhaust goes: five destinations, none required. A remote one opens the receiver
// and locks the outlet boxes, "Routed to System" locks both, any other (none and a typed text
// included) opens the outlet boxes; a closed receiver loses its choice. A choice acts while
// browsing too, in Description Edit Mode only. The check of the receiver runs in both modes.
RoutingGroup makeRouting() {
    RoutingGroup g;
    g.suffix = QStringLiteral("PNE");
    g.routedToSystem = true;
    g.destinationTag = QString();
    const RoutingUse open = RoutingUse::Unrouted;
    g.boxes = {
        {QStringLiteral("ExhaustOutletHgt"), QStringLiteral("Exhaust Outlet Height"), QStringLiteral("EXH_OUT_HGT"),
         QStringLiteral("Outlet Height:"), QStringLiteral("ft above msl"), open},
        {QStringLiteral("ExhaustOutletInnerDiam"), QStringLiteral("Exhaust Outlet Inner Diameter"),
         QStringLiteral("EXH_OUT_INNER_DIAM"), QStringLiteral("Outlet Inner Diameter:"), QStringLiteral("in"), open},
        {QStringLiteral("ExhaustOutletExitVel"), QStringLiteral("Exhaust Exit Velocity"), QStringLiteral("EXH_OUT_EXIT_VEL"),
         QStringLiteral("Exit Velocity:"), QStringLiteral("ft/s"), open},
        {QStringLiteral("ExhaustOutletExitT"), QStringLiteral("Exhaust Exit Temperature"),
         QStringLiteral("EXH_OUT_EXIT_TEMP"), QStringLiteral("Exit Temperature:"), QStringLiteral("\u00B0F"), open},
        {QStringLiteral("ExhaustOutletAngle"), QStringLiteral("Exhaust Outlet Orientation"), QStringLiteral("EXH_OUT_ANGLE"),
         QStringLiteral("Outlet Orientation:"), QStringLiteral("degrees"), open},
    };
    g.checkOrder = {};
    g.destinationRequired = false;
    g.checkBothModes = true;
    g.receiverChanges = EnablingRule::Changes::Both;
    g.boxChanges = EnablingRule::Changes::Locked;
    g.receiverEmptiedWhenClosed = true;
    g.onChoice = EnablingRule::OnChoice::Always;
    g.rulesOnlyIn = FieldMode::Description;
    g.page = 1;
    return g;
}

const RoutingGroup& routing() {
    static const RoutingGroup g = makeRouting();
    return g;
}

const MakeModelLookup kLookup{QStringLiteral("listPNE"), kMake, kModel};

EquipmentScreenType makePneumaticPump() {
    EquipmentScreenType t;
    ScreenSettings& st = t.settings;
    st.code = QStringLiteral("PNE");
    st.frameCaption = QStringLiteral("Pneumatic Pumps");
    st.editCaption = QStringLiteral("Pneumatic Pumps - EDIT DATA");
    st.editCaptionBold = true;
    st.titleBar = false;
    st.pages = {QStringLiteral("&General Information"), QStringLiteral("Ventilation System"),
                QStringLiteral("QC Results")};
    st.resultsPage = 2;
    st.descriptionOnlyPages = {1};
    st.focusDescription = kMake;
    st.focusActivity = kHours;
    st.messagesNameProcedure = true;
    st.grid = {{120, 3300, 3540, 1200}};
    // The month first, then where the exhaust goes with its receiver, the outlet boxes, and
    // last the make and model from the lookup.
    st.loadOrder = {{LoadStep::What::EquipmentMonth},
                    {LoadStep::What::TypeActivity},
                    {LoadStep::What::QCDate},
                    {LoadStep::What::Field, RoutingDestination(routing())}};
    for (const LoadStep& step : RoutingLoadSteps(routing()))
        st.loadOrder.push_back(step);
    for (const LoadStep& step : std::vector<LoadStep>{{LoadStep::What::DescriptionBoxes},
                                                      FillMakesStep(kLookup),
                                                      {LoadStep::What::Field, kMake},
                                                      FillModelsStep(kLookup),
                                                      {LoadStep::What::Field, kModel}})
        st.loadOrder.push_back(step);

    t.fields = {
        MakeModelField(kLookup, kMake, "Equipment Manufacturer", "MFG", "Manufacturer : ", {0, 0}, 2700),
        MakeModelField(kLookup, kModel, "Equipment Model ", "model", "Model : ", {0, 1}, 2700),
        rows::MonthlyNumber("txtPNE_HrsOperated", "Hours per day operated", "Hours Operated (hrs)", "OP_HR", {0, 2}),
        rows::MonthlyNumber("txtPNE_FuelUsageRate", "Fuel Usage Rate (SCF/hr)", "Fuel Gas Usage Rate (SCF/hr):",
                            "FUEL_USE_RATE", {0, 3}),
        rows::MonthComments(QStringLiteral("txtPNE_Comments"), {120, 480 + 4 * 510 + 30, 2700, 285},
                            {120, 480 + 4 * 510 + 330, 8040, 1140}),
        rows::MonthStatus(QStringLiteral("chkPNE_Status")),
    };
    for (ScreenField& f : RoutingFields(routing()))
        t.fields.push_back(std::move(f));
    t.rules = RoutingRules(routing());

    // The fuel rate is positive while the pump runs (hours above 0, status clear) and required
    // in any case; both findings share its Tag, and either turns it light red.
    const Condition running = Condition::Running(QStringLiteral("chkPNE_Status"), kHours);
    CheckGroup fields{QStringLiteral("CheckPNEFields")};
    fields.rows = {
        {.control = kMake, .rule = Rule::Required},
        {.control = kModel, .rule = Rule::Required},
        rows::RequiredRange(FieldMode::Activity, "txtPNE_HrsOperated", 0, 744),
        {.mode = FieldMode::Activity, .control = kFuelRate, .rule = Rule::Positive, .when = running,
         .off = FieldCheck::WhenOff::KeepFinding, .colourWithNext = true},
        {.mode = FieldMode::Activity, .control = kFuelRate, .rule = Rule::Required},
    };
    t.checks = {std::move(fields), RoutingChecks(routing())};
    return t;
}

class PneumaticPumpScreen : public RoutedScreen {
public:
    explicit PneumaticPumpScreen(Session& s)
        : RoutedScreen(s, PneumaticPumpScreenType(), routing()), lists_(s, screen(), kLookup) {
        plugIn(lists_);
    }

private:
    MakeModelLists lists_;
};

}  // namespace

const EquipmentScreenType& PneumaticPumpScreenType() {
    static const EquipmentScreenType type = makePneumaticPump();
    return type;
}

std::unique_ptr<EquipmentModule> MakePneumaticPumpModule(Session& s) {
    return std::make_unique<PneumaticPumpScreen>(s);
}

}  // namespace tulve
