#include "equipment/flares_vents_tanks/loa.h"

#include "core/session.h"
#include "equipment/flares_vents_tanks/tank_codes.h"
#include "equipment/other_control.h"
#include "equipment/routing.h"
#include "equipment/table_rows.h"

namespace tulve {

namespace {

using forms::Kind;

const QString kControlTechnology = QStringLiteral("cmbLOA_ControlTechnology");
const QString kVolumeLoaded = QStringLiteral("txtLOA_VolLoaded");
const QString kEmisDestFields = QStringLiteral("SetLOAEmisDestFields");

// The tank's outlet and flare boxes with the loading operation's Tags and ranges.
std::vector<RoutingBox> loadingBoxes() {
    std::vector<RoutingBox> boxes = RoutingGroup::StorageTankBoxes();
    for (RoutingBox& b : boxes) {
        if (b.name == QLatin1String("ExhaustOutletInnerDiam")) {
            b.max = 24;
        } else if (b.name == QLatin1String("ExhaustOutletExitVel")) {
            b.min = 5;
        } else if (b.name == QLatin1String("ExhaustOutletExitT")) {
            b.min = 70;
            b.max = 2000;
        } else if (b.name == QLatin1String("FlareFeedRate")) {
            b.max = 20000;
        } else if (b.name == QLatin1String("FlareCombustionT")) {
            b.tag = QStringLiteral("Flare Combustion Temperature");
        } else if (b.name == QLatin1String("FlareEfficiency")) {
            b.tag = QStringLiteral("Flare Combustion Efficiency");
        }
    }
    return boxes;
}

// The receiver is checked before the destination, the exit temperature before the orientation,
// and a blank remote receiver stays a finding: the save stores the remote code without one.
RoutingGroup makeRouting() {
    RoutingGroup g;
    g.suffix = QStringLiteral("LOA");
    g.destinationTag = QStringLiteral("Gases Vented/Flared?");
    g.boxes = loadingBoxes();
    g.checkOrder = {QStringLiteral("ExhaustOutletHgt"),  QStringLiteral("ExhaustOutletInnerDiam"),
                    QStringLiteral("ExhaustOutletExitVel"), QStringLiteral("ExhaustOutletExitT"),
                    QStringLiteral("ExhaustOutletAngle"), QStringLiteral("FlareFeedRate"),
                    QStringLiteral("FlareCombustionT"),   QStringLiteral("FlareEfficiency")};
    g.receiverFirst = true;
    g.repair = false;
    g.page = 1;
    g.listWidth = 1920;
    return g;
}

const RoutingGroup& routing() {
    static const RoutingGroup g = makeRouting();
    return g;
}

OtherControlGroup otherControl() {
    OtherControlGroup g;
    g.suffix = QStringLiteral("LOA");
    g.vocOnly = true;
    g.descriptionTag = QStringLiteral("Other Control Equipment Descript.");
    g.page = 2;
    g.descriptionWidth = 4800;
    return g;
}

ScreenField number(const char* control, const char* tag, const char* column, const char* caption,
                   const QString& unit, FieldMode mode = FieldMode::Description) {
    const bool actv = mode == FieldMode::Activity;
    return {.bound = {.control = QString::fromLatin1(control), .caption = QString::fromLatin1(caption), .unit = unit,
                      .tag = QString::fromLatin1(tag), .mode = mode, .column = QString::fromLatin1(column),
                      .stored = Stored::Number, .page = 0},
            .source = actv ? Source::TypeActivity : Source::TypeDescription};
}

ScreenField codeList(const char* control, const char* tag, const char* column, const char* caption,
                     const QStringList& items, const QStringList& codes, int width) {
    return {.bound = {.control = QString::fromLatin1(control), .kind = Kind::ComboBox,
                      .caption = QString::fromLatin1(caption), .tag = QString::fromLatin1(tag),
                      .column = QString::fromLatin1(column), .stored = Stored::Code, .items = items, .codes = codes,
                      .page = 0}, .boxWidth = width};
}

// A required number in both edit modes: the loading operation checks its description while a
// month is edited too.
FieldCheck described(const char* control, double min, double max) {
    return {.bothModes = true, .control = QString::fromLatin1(control), .rule = Rule::RequiredRange, .min = min,
            .max = max};
}

EquipmentScreenType makeLoading() {
    EquipmentScreenType t;
    ScreenSettings& st = t.settings;
    st.code = QStringLiteral("LOA");
    st.windowCaption = QStringLiteral("Loading");
    st.frameCaption = QStringLiteral("Loading Operations");
    st.editCaption = QStringLiteral("Loading Operations - EDIT DATA");
    st.pages = {QStringLiteral("General Information"), QStringLiteral("Ventilation System"),
                QStringLiteral("Control Equipment"), QStringLiteral("QC Results")};
    st.resultsPage = 3;
    st.descriptionOnlyPages = {1, 2};
    st.focusDescription = QStringLiteral("txtLOA_EquipElev");
    st.focusActivity = kVolumeLoaded;
    st.qcDateBlanks = 11;
    st.qcDateInDescription = false;
    st.listEditableColourInActivity = false;
    st.screenHeight = 7860;
    st.grid = {{120, 2700, 2880, 900}};
    st.pageGrids = {{.page = 0, .columns = {{120, 5100, 5340, 1200}}},
                    {.page = 1, .columns = {{120, 3000, 3180, 900}}, .rowHeight = 450}};
    // The description's lists and boxes, the receiver list filled for the destination shown
    // and the stored receiver chosen in it, then the month.
    st.loadOrder = {{LoadStep::What::DescriptionLists}, {LoadStep::What::DescriptionBoxes}};
    for (const LoadStep& step : RoutingLoadSteps(routing()))
        st.loadOrder.push_back(step);
    st.loadOrder.push_back({LoadStep::What::EquipmentMonth});
    st.loadOrder.push_back({LoadStep::What::QCDate});
    st.loadOrder.push_back({LoadStep::What::TypeActivity});

    // Page 0: the product and tank, one per row, the month's two values under them and the
    // comment at the bottom.
    t.fields = {
        number("txtLOA_EquipElev", "Average Elevation", "EQUIP_ELEV", "Average Elevation:",
               QStringLiteral("ft above msl")),
        codeList("cmbLOA_TankPaintColor", "Storage Tank Paint Color", "TANK_PAINT_COLOR", "Storage Tank Paint Color:",
                 tank_codes::kPaintColors, tank_codes::kPaintColorCodes, 2400),
        // The tank's own table spells this column TANK_PAINT_CND.
        codeList("cmbLOA_TankPaintCondition", "Storage Tank Paint Condition", "TANK_PAINT_COND",
                 "Storage Tank Paint Condition:", tank_codes::kPaintConditions, tank_codes::kPaintConditionCodes, 1200),
        number("txtLOA_ReidVP", "Product Reid Vapor Pressure", "REID_VP", "Product Reid Vapor Pressure:",
               QStringLiteral("psia")),
        number("txtLOA_TankVaporWeightPercentVOC", "Avg. % by Weight VOCs", "TANK_VAPWGT_PVOC",
               "Avg. Percent by Weight of VOCs in Tank Vapor:", QStringLiteral("%")),
        number("txtLOA_TankVOCMolWeight", "Avg. Molecular Weight of VOCs", "TANK_VOC_MOLEWGT",
               "Avg. Molecular Weight of VOCs in Tank Vapor:", QStringLiteral("lb/lb-mol")),
        number("txtLOA_VolLoaded", "Volume Loaded", "VOL_LOADED", "Volume Loaded:", QStringLiteral("bbl"),
               FieldMode::Activity),
        number("txtLOA_TankBulkLiqT", "Bulk Liquid Temperature", "TANK_BULK_LIQ_TEMP", "Bulk Liquid Temperature:",
               QStringLiteral("\u00B0F"), FieldMode::Activity),
        rows::MonthComments(QStringLiteral("txtLOA_Comments"), {120, 4620, 2520, 285}, {120, 4920, 8160, 1260}),
        rows::MonthStatus(QStringLiteral("chkLOA_Status")),
    };

    // Page 1: the routing, then the installed control equipment with its condenser.
    for (ScreenField& f : RoutingFields(routing()))
        t.fields.push_back(std::move(f));
    ScreenField technology = codeList("cmbLOA_ControlTechnology", "Installed Control Equipment", "CTRL_TECH",
                                      "Installed Control Equipment:", tank_codes::kControlTechnologies,
                                      tank_codes::kControlTechnologyCodes, 4200);
    t.fields.push_back(std::move(technology));
    t.fields.push_back(number("txtLOA_CondenserT", "Condenser Temperature", "CONDENSER_TEMP", "Condenser Temperature:",
                              QStringLiteral("\u00B0F")));
    t.fields.push_back(number("txtLOA_CondenserP", "Condenser Pressure", "CONDENSER_PRES", "Condenser Pressure:",
                              QStringLiteral("psia")));
    for (size_t i = t.fields.size() - 3; i < t.fields.size(); ++i)
        t.fields[i].bound.page = 1;
    // Page 2: the other control device.
    const OtherControlGroup group = otherControl();
    for (ScreenField& f : OtherControlFields(group))
        t.fields.push_back(std::move(f));

    t.labels = {RoutingReceiverNote(routing(), {5220, 480 + 450 + 30, 3180, 285})};

    // SetLOAEmisDestFields opens the routing, condenser and other-control boxes by the three
    // lists. The unlock runs it in both edit modes; in Activity Edit Mode its boxes sit on
    // disabled pages.
    for (EnablingRule& r : RoutingRules(routing())) {
        r.onUnlock = EnablingRule::OnUnlock::Both;
        t.rules.push_back(std::move(r));
    }
    t.rules.push_back({.name = kEmisDestFields,
                       .controls = {QStringLiteral("txtLOA_CondenserT"), QStringLiteral("txtLOA_CondenserP")},
                       .when = Condition::Shows(kControlTechnology, tank_codes::kVaporRecovery),
                       .onUnlock = EnablingRule::OnUnlock::Both});
    EnablingRule device = OtherControlRule(group);
    device.name = kEmisDestFields;
    t.rules.push_back(std::move(device));

    // The volume loaded: required, in range, and not above the structure's crude oil throughput
    // of the month; the three findings share one colour.
    CheckGroup fields{QStringLiteral("CheckLOAFields")};
    fields.rows = {
        {.mode = FieldMode::Activity, .control = kVolumeLoaded, .rule = Rule::RequiredRange, .min = 0,
         .max = 5000000, .colourWithNext = true},
        {.mode = FieldMode::Activity, .control = kVolumeLoaded, .rule = Rule::StructureTotal,
         .when = Condition::Filled(kVolumeLoaded), .off = FieldCheck::WhenOff::KeepFinding,
         .other = QStringLiteral("THRU_OIL"), .message = QStringLiteral("Value exceeds crude oil throughput for structure")},
        described("txtLOA_EquipElev", 10, 350),
        {.bothModes = true, .control = QStringLiteral("cmbLOA_TankPaintColor"), .rule = Rule::Required},
        {.bothModes = true, .control = QStringLiteral("cmbLOA_TankPaintCondition"), .rule = Rule::Required},
        {.mode = FieldMode::Activity, .control = QStringLiteral("txtLOA_TankBulkLiqT"), .rule = Rule::RequiredRange,
         .min = 0, .max = 120},
        described("txtLOA_ReidVP", 0.1, 20),
        described("txtLOA_TankVaporWeightPercentVOC", 0, 100),
        described("txtLOA_TankVOCMolWeight", 16, 254),
    };

    // The routing, then the control equipment: with vapour recovery the condenser's
    // temperature and pressure are required and in range, without it their findings go.
    CheckGroup emisDest = RoutingChecks(routing());
    emisDest.rows.push_back({.control = kControlTechnology, .rule = Rule::Required});
    const Condition vaporRecovery = Condition::Shows(kControlTechnology, tank_codes::kVaporRecovery);
    emisDest.rows.push_back({.control = QStringLiteral("txtLOA_CondenserT"), .rule = Rule::RequiredRange, .min = 32,
                             .max = 212, .when = vaporRecovery});
    emisDest.rows.push_back({.control = QStringLiteral("txtLOA_CondenserP"), .rule = Rule::RequiredRange, .min = 0.5,
                             .max = 1000, .when = vaporRecovery});

    t.checks = {std::move(fields), std::move(emisDest), OtherControlChecks(group)};
    return t;
}

// The loading operation's own look: read-only in Activity Edit Mode, its last-QC label carries
// the date of the month's last QC as it is stored, not in the load's format.
class LoadingScreen : public RoutedScreen {
public:
    explicit LoadingScreen(Session& s) : RoutedScreen(s, LoadingScreenType(), routing()) {}

protected:
    void afterLock() override {
        if (!activity() || !MoveToRecords())
            return;
        const QVariant stamp = s_.inv().rs.rsEA->value(QStringLiteral("EA_QC_DT"));
        control(name("lbl_QCDate")).setCaption(QStringLiteral("Date of Last QC: ") + (stamp.isNull() ? QString() : stamp.toString()));
    }
};

}  // namespace

const EquipmentScreenType& LoadingScreenType() {
    static const EquipmentScreenType type = makeLoading();
    return type;
}

std::unique_ptr<EquipmentModule> MakeLoadingModule(Session& s) {
    return std::make_unique<LoadingScreen>(s);
}

}  // namespace tulve
