/*
 * Builds the losses-from-flashing screen description once and wraps it in a routed screen module.
 * makeRouting fills a RoutingGroup with the suffix LOS, and makeFlashingLosses uses it to add its
 * fields, enabling rules, checks and load steps after the screen's own settings, page-0 fields and
 * field checks. Both the routing group and the screen type are cached in function-local statics,
 * so the type and each module built by MakeFlashingLossesModule share one routing group. The
 * module only hands the type and routing to RoutedScreen and recolours the status box.
 */
#include "equipment/gas_treating/los.h"

#include "equipment/routing.h"
#include "equipment/table_rows.h"

namespace tulve {

namespace {

using forms::Kind;

// Shared names: the vessel type is used by its field, the description focus and every pressure
// check's condition; the receiver appears here only in the Tab order; the status appears in its
// row, the Tab order and the constructor.
const QString kVesselType = QStringLiteral("cmbLOS_VesselType");
const QString kVentedToID = QStringLiteral("cmbLOS_VentedToID");
const QString kStatus = QStringLiteral("chkLOS_Status");

RoutingGroup makeRouting() {
    RoutingGroup g;
    g.suffix = QStringLiteral("LOS");
    g.routedToSystem = true;
    // One outlet for a local vent and a local flare alike: no flare boxes, and the exit
    // temperature is used by both.
    g.boxes = {
        {QStringLiteral("ExhaustOutletHgt"), QStringLiteral("Outlet Height"), QStringLiteral("EXH_OUT_HGT"),
         QStringLiteral("Outlet Height:"), QStringLiteral("ft above msl"), RoutingUse::Local, 30, 100},
        {QStringLiteral("ExhaustOutletInnerDiam"), QStringLiteral("Outlet Diameter"), QStringLiteral("EXH_OUT_INNER_DIAM"),
         QStringLiteral("Outlet Inner Diameter:"), QStringLiteral("in"), RoutingUse::Local, 2, 36},
        {QStringLiteral("ExhaustOutletExitVel"), QStringLiteral("Exhaust Exit Velocity"), QStringLiteral("EXH_OUT_EXIT_VEL"),
         QStringLiteral("Exit Velocity:"), QStringLiteral("ft/s"), RoutingUse::Local, 0, 1100},
        {QStringLiteral("ExhaustOutletExitT"), QStringLiteral("Exhaust Exit Temperature"),
         QStringLiteral("EXH_OUT_EXIT_TEMP"), QStringLiteral("Exit Temperature:"), QStringLiteral("\u00B0F"),
         RoutingUse::Local, 32, 200},
        {QStringLiteral("ExhaustOutletAngle"), QStringLiteral("Exhaust Outlet Orientation"), QStringLiteral("EXH_OUT_ANGLE"),
         QStringLiteral("Outlet Orientation:"), QStringLiteral("degrees"), RoutingUse::Local, 0, 180},
    };
    // The same five boxes as above, in the same order, listed separately as the order in which the
    // routing checks visit them.
    g.checkOrder = {QStringLiteral("ExhaustOutletHgt"), QStringLiteral("ExhaustOutletInnerDiam"),
                    QStringLiteral("ExhaustOutletExitVel"), QStringLiteral("ExhaustOutletExitT"),
                    QStringLiteral("ExhaustOutletAngle")};
    // A destination that is not local leaves the outlet's earlier findings alone.
    g.boxOff = FieldCheck::WhenOff::KeepFinding;
    // A closed receiver loses its choice; closed outlet boxes are locked and keep their text;
    // nothing chosen leaves the outlet open. A choice applies this in Description Edit Mode,
    // browsing or not.
    g.receiverChanges = EnablingRule::Changes::Both;
    // The closed receiver's choice is emptied, not just disabled, so a stale destination does not
    // survive a change.
    g.receiverEmptiedWhenClosed = true;
    g.boxChanges = EnablingRule::Changes::Locked;
    // With no destination chosen, the five outlet boxes stay open.
    g.unchosenOpensLocalBoxes = true;
    g.onChoice = EnablingRule::OnChoice::Always;
    // Page 1 is "Ventilation System", the index into st.pages below (0 General Information, 1
    // Ventilation System, 2 QC Results).
    g.rulesOnlyIn = FieldMode::Description;
    g.page = 1;
    g.listWidth = 2100;
    return g;
}

// Function-local static: built on the first call and reused after, so the screen type's fields and
// rules and the RoutedScreen constructor all read this same group.
const RoutingGroup& routing() {
    static const RoutingGroup g = makeRouting();
    return g;
}

// A number box of the month; its caption carries the unit as the screen writes it.
ScreenField monthly(const char* control, const char* tag, const char* column, const char* caption) {
    // Every monthly box is an Activity-mode number on page 0, filled from the TypeActivity source.
    return {.bound = {.control = QString::fromLatin1(control), .caption = QString::fromLatin1(caption),
                      .tag = QString::fromLatin1(tag), .mode = FieldMode::Activity,
                      .column = QString::fromLatin1(column), .stored = Stored::Number, .page = 0},
            .source = Source::TypeActivity};
}

// Assembles settings, page-0 fields, routing fields, the routing's enabling rules, and two check
// groups in that order.
EquipmentScreenType makeFlashingLosses() {
    EquipmentScreenType t;
    ScreenSettings& st = t.settings;
    st.code = QStringLiteral("LOS");
    st.titleBar = false;
    st.frameCaption = QStringLiteral("Losses from Flashing");
    st.editCaption = QStringLiteral("Losses from Flashing - EDIT DATA");
    st.captionBold = true;
    st.editCaptionItalic = true;
    // resultsPage 2 and descriptionOnlyPages {1} index this list: "QC Results" holds the findings,
    // and the routing page "Ventilation System" is marked description-only, matching rulesOnlyIn
    // above.
    st.pages = {QStringLiteral("General Information"), QStringLiteral("Ventilation System"), QStringLiteral("QC Results")};
    st.resultsPage = 2;
    st.descriptionOnlyPages = {1};
    // Each mode has its own first focus: the vessel type when editing the description, the
    // downstream operating pressure when editing a month.
    st.focusDescription = kVesselType;
    st.focusActivity = QStringLiteral("txtLOS_DSOpPressure");
    st.messagesNameProcedure = true;
    st.grid = {{120, 3600, 3840, 1100}};
    st.rowHeight = 450;
    // The receiver is reached after the findings' button, the status last.
    st.tabAfter = {{kVentedToID, QStringLiteral("cmdLOS_EditQCComment")}, {kStatus, kVentedToID}};
    // The routing's own load steps are appended after these five, so they come after the
    // description boxes in the load order.
    st.loadOrder = {{LoadStep::What::DescriptionLists}, {LoadStep::What::EquipmentMonth},
                    {LoadStep::What::TypeActivity},     {LoadStep::What::QCDate},
                    {LoadStep::What::DescriptionBoxes}};
    for (const LoadStep& step : RoutingLoadSteps(routing()))
        st.loadOrder.push_back(step);

    // Page 0: one column, the vessel first; the comment to the right.
    t.fields = {
        {.bound = {.control = kVesselType, .kind = Kind::ComboBox, .caption = QStringLiteral("Type of Vessel:"),
                   .tag = QStringLiteral("Type of Vessel"), .column = QStringLiteral("VESSEL_TYP"),
                   .stored = Stored::Text,
                   .items = {QStringLiteral("Separator"), QStringLiteral("Heater Treater"),
                             QStringLiteral("Surge Tank"), QStringLiteral("Storage Tank"), QStringLiteral("Other")},
                   .page = 0}, .boxWidth = 1800, .editableList = true},
        {.bound = {.control = QStringLiteral("txtLOS_APISpGrav"),
                   .caption = QStringLiteral("API gravity of stored oil:"), .tag = QStringLiteral("API gravity"),
                   .column = QStringLiteral("API_SPGRAV"), .stored = Stored::Number, .page = 0}},
        monthly("txtLOS_DSOpPressure", "Op pressure of Vessel", "DS_OP_PRES", "Operating Pressure of Vessel  (psig):"),
        monthly("txtLOS_DSOpTemperature", "Op temp of Vessel", "DS_OP_TEMP", "Operating Temperature of Vessel (F):"),
        monthly("txtLOS_Throughput", "Oil/Condensate Throughput", "THRUPUT", "Oil/Condensate Throughput (bbls):"),
        monthly("txtLOS_USOpPressure", "Op Press upstream of Vessel", "US_OP_PRES", "Op Press upstream of Vessel  (psig):"),
        monthly("txtLOS_USOpTemperature", "Op Temp upstream of Vessel", "US_OP_TEMP", "Op Temp upstream of Vessel (F):"),
        monthly("txtLOS_SCFperBarrel", "SCF per bbl Flash", "SCF_PER_BBL", "SCF of flash per bbl of oil:"),
        rows::MonthComments(QStringLiteral("txtLOS_Comments"), {5880, 480 + 30, 2000, 285},
                            {5880, 480 + 330, 2520, 2100},
                            {.maxLength = 255, .caption = QStringLiteral("Comments;")}),
        rows::MonthStatus(kStatus),
    };
    // Page 1: the routing.
    for (ScreenField& f : RoutingFields(routing()))
        t.fields.push_back(std::move(f));

    // The routing rules are this screen's only enabling rules.
    t.rules = RoutingRules(routing());

    // The vessel's pressures are checked against the maximum of its type; a vessel of no known
    // type skips them and keeps their findings.
    struct VesselLimit {
        // A vessel type can share a limit: "Separator" and "Other" both map to 1500.
        QStringList types;
        double max;
    };
    // Example: with "Storage Tank" shown, each pressure must lie in 0..0.25; with "Heater
    // Treater", in 0..100. The list is editable, so a typed type matches no row.
    const VesselLimit limits[] = {{{QStringLiteral("Heater Treater")}, 100},
                                  {{QStringLiteral("Surge Tank")}, 40},
                                  {{QStringLiteral("Storage Tank")}, 0.25},
                                  {{QStringLiteral("Separator"), QStringLiteral("Other")}, 1500}};
    // Builds a RequiredRange check in the given mode; the vessel-type row above is a plain
    // Required check.
    auto required = [](const char* control, double min, double max, FieldMode mode) {
        return FieldCheck{.mode = mode, .control = QString::fromLatin1(control), .rule = Rule::RequiredRange,
                          .min = min, .max = max};
    };
    // The first of the two check groups: the vessel type, the API gravity (description),
    // throughput and both temperatures (month), then the pressure rows.
    CheckGroup fields{QStringLiteral("CheckLOSFields")};
    fields.rows = {
        {.control = kVesselType, .rule = Rule::Required},
        required("txtLOS_APISpGrav", 1, 75, FieldMode::Description),
        required("txtLOS_Throughput", 0, 30000, FieldMode::Activity),
        required("txtLOS_DSOpTemperature", 32, 250, FieldMode::Activity),
        required("txtLOS_USOpTemperature", 32, 250, FieldMode::Activity),
    };
    // Two pressures times four limits gives eight conditional rows. They are added after the five
    // fixed rows, pressure by pressure: all downstream rows, then all upstream rows.
    for (const char* pressure : {"txtLOS_DSOpPressure", "txtLOS_USOpPressure"})
        for (const VesselLimit& v : limits) {
            FieldCheck c = required(pressure, 0, v.max, FieldMode::Activity);
            c.when = Condition::ShowsOneOf(kVesselType, v.types);
            c.off = FieldCheck::WhenOff::KeepFinding;
            fields.rows.push_back(std::move(c));
        }
    // The field checks come before the routing checks.
    t.checks = {std::move(fields), RoutingChecks(routing())};
    return t;
}

// No behaviour of its own beyond the constructor; routing behaviour comes from RoutedScreen.
class FlashingLossesScreen : public RoutedScreen {
public:
    explicit FlashingLossesScreen(Session& s) : RoutedScreen(s, FlashingLossesScreenType(), routing()) {
        // Runs after the RoutedScreen base is constructed, so the status control exists when its
        // fore colour is set.
        control(kStatus).setForeColor(0x000040);
    }
};

}  // namespace

// Built once on the first call; every module and the routing helpers read this one instance.
const EquipmentScreenType& FlashingLossesScreenType() {
    static const EquipmentScreenType type = makeFlashingLosses();
    return type;
}

// Each call makes a new screen, but all of them share the static type and routing group.
std::unique_ptr<EquipmentModule> MakeFlashingLossesModule(Session& s) {
    return std::make_unique<FlashingLossesScreen>(s);
}

}  // namespace tulve
