/*
 * Builds the cold vent's screen type once and shows it through a plain EquipmentScreen with no
 * hooks of its own. Page 0 holds the stack fields and the month's hours, volume and H2S in the
 * first column. The second column holds the control list, its condenser boxes, and the month's VOC
 * fields and comment. The other control device fills page 1. One enabling rule ties the condenser
 * boxes to the control list, and two check groups run in order: the vent's fields, then the other
 * control device.
 */
#include "equipment/flares_vents_tanks/ven.h"

#include "equipment/other_control.h"
#include "equipment/table_rows.h"

namespace tulve {

namespace {

using forms::Kind;

const QString kControlTechnology = QStringLiteral("cmbVEN_ControlTechnology");
// Shared by the condenser's enabling rule and its two optional range checks, so a box opens
// exactly when it is tested.
const Condition kCondenser = Condition::Shows(kControlTechnology, QStringLiteral("Condenser"));

EquipmentScreenType makeColdVent() {
    EquipmentScreenType t;
    ScreenSettings& st = t.settings;
    st.code = QStringLiteral("VEN");
    st.frameCaption = QStringLiteral("Cold Vent");
    st.editCaption = QStringLiteral("Vent - EDIT DATA");
    st.initCaptionDescription = QStringLiteral("Vents - DESCRIPTION EDIT MODE");
    st.initCaptionActivity = QStringLiteral("Vents - ACTIVITY EDIT MODE");
    st.pages = {QStringLiteral("General Information"), QStringLiteral("Control Equipment"), QStringLiteral("QC Results")};
    // Index into st.pages, so 2 is "QC Results".
    st.resultsPage = 2;
    st.resultsHeading = false;
    // The "Control Equipment" page, where the other control group is placed.
    st.descriptionOnlyPages = {1};
    st.focusDescription = QStringLiteral("cmbVEN_VentType");
    st.focusActivity = QStringLiteral("txtVEN_HrsOperated");
    st.qcDateBlanks = 11;
    st.grid = {{120, 2700, 2880, 900}, {4260, 2700, 7020, 900}};

    // Page 0: the stack in the first column with the month's fields under it; the control
    // equipment in the second, with the month's VOC fields and the comment under it.
    t.fields = {
        {.bound = {.control = QStringLiteral("cmbVEN_VentType"), .kind = Kind::ComboBox,
                   .caption = QStringLiteral("Vent Type:"), .tag = QStringLiteral("Vent Type"),
                   .column = QStringLiteral("VENT_TYP"), .stored = Stored::Code,
                   .items = {QStringLiteral("High Pressure"), QStringLiteral("Low Pressure")},
                   .codes = {QStringLiteral("H"), QStringLiteral("L")}, .page = 0}, .place = {0, 0},
         .boxWidth = 1260},
        {.bound = {.control = QStringLiteral("txtVEN_StackOutletElev"),
                   .caption = QStringLiteral("Stack Outlet Elevation:"), .unit = QStringLiteral("ft msl"),
                   .tag = QStringLiteral("Stack Outlet Elevation"), .column = QStringLiteral("STK_OUT_ELEV"),
                   .stored = Stored::Number, .page = 0}, .place = {0, 1}},
        {.bound = {.control = QStringLiteral("txtVEN_StackInnerDiam"),
                   .caption = QStringLiteral("Stack Inner Diameter:"), .unit = QStringLiteral("in"),
                   .tag = QStringLiteral("Stack Inner Diameter"), .column = QStringLiteral("STK_INNER_DIAM"),
                   .stored = Stored::Number, .page = 0}, .place = {0, 2}},
        {.bound = {.control = QStringLiteral("txtVEN_StackExitVel"),
                   .caption = QStringLiteral("Avg. Exit Velocity (ft/s), excl. upsets:"),
                   .tag = QStringLiteral("Exit Velocity"), .column = QStringLiteral("STK_EXIT_VEL"),
                   .stored = Stored::Number, .page = 0}, .place = {0, 3}},
        {.bound = {.control = QStringLiteral("txtVEN_StackT"), .caption = QStringLiteral("Avg. Exit Temperature:"),
                   .unit = QStringLiteral("\u00B0F"), .tag = QStringLiteral("Exit Temperature"),
                   .column = QStringLiteral("STK_EXIT_TEMP"), .stored = Stored::Number, .page = 0}, .place = {0, 4}},
        {.bound = {.control = QStringLiteral("txtVEN_StackAngle"), .caption = QStringLiteral("Stack Orientation:"),
                   .unit = QStringLiteral("degrees"), .tag = QStringLiteral("Stack Orientation"),
                   .column = QStringLiteral("STK_ANGLE"), .stored = Stored::Number, .page = 0}, .place = {0, 5}},
        {.bound = {.control = kControlTechnology, .kind = Kind::ComboBox,
                   .caption = QStringLiteral("Installed Control Equipment:"),
                   .tag = QStringLiteral("Installed Control Equipment"), .column = QStringLiteral("CTRL_TECH"),
                   .stored = Stored::Code, .items = {QStringLiteral("Condenser"), QStringLiteral("None")},
                   .codes = {QStringLiteral("CND"), QStringLiteral("NONE")}, .page = 0}, .place = {1, 0},
         .boxWidth = 1260},
        {.bound = {.control = QStringLiteral("txtVEN_CondenserT"), .caption = QStringLiteral("Condenser Temperature:"),
                   .unit = QStringLiteral("\u00B0F"), .tag = QStringLiteral("Condenser Temperature"),
                   .column = QStringLiteral("CONDENSER_TEMP"), .stored = Stored::Number, .page = 0}, .place = {1, 1}},
        {.bound = {.control = QStringLiteral("txtVEN_CondenserP"), .caption = QStringLiteral("Condenser Pressure:"),
                   .unit = QStringLiteral("psia"), .tag = QStringLiteral("Condenser Pressure"),
                   .column = QStringLiteral("CONDENSER_PRES"), .stored = Stored::Number, .page = 0}, .place = {1, 2}},

        {.bound = {.control = QStringLiteral("txtVEN_HrsOperated"),
                   .caption = QStringLiteral("Hours Operated (hrs), including upsets:"),
                   .tag = QStringLiteral("Hours Operated, excl upsets"), .mode = FieldMode::Activity,
                   .column = QStringLiteral("OP_HR"), .stored = Stored::Number, .page = 0},
         .source = Source::TypeActivity, .place = {0, 6}},
        {.bound = {.control = QStringLiteral("txtVEN_VolVented"),
                   .caption = QStringLiteral("Volume Vented (Mscf), including upsets:"),
                   .tag = QStringLiteral("Volume Vented, incl upsets"), .mode = FieldMode::Activity,
                   .column = QStringLiteral("VOL_VENTED"), .stored = Stored::Number, .page = 0},
         .source = Source::TypeActivity, .place = {0, 7}},
        {.bound = {.control = QStringLiteral("txtVEN_ConcH2S"),
                   .caption = QStringLiteral("Vent Gas H2S Concentration:"), .unit = QStringLiteral("ppmv"),
                   .tag = QStringLiteral("Vent Gas H2S Concentration"), .mode = FieldMode::Activity,
                   .column = QStringLiteral("CONC_H2S"), .stored = Stored::Number, .page = 0},
         .source = Source::TypeActivity, .place = {0, 8}},
        {.bound = {.control = QStringLiteral("txtVEN_ConcVOC"),
                   .caption = QStringLiteral("Vent Gas VOC Concentration:"), .unit = QStringLiteral("ppmv"),
                   .tag = QStringLiteral("Vent Gas VOC Concentration"), .mode = FieldMode::Activity,
                   .column = QStringLiteral("CONC_VOC"), .stored = Stored::Number, .page = 0},
         .source = Source::TypeActivity, .place = {1, 4}},
        {.bound = {.control = QStringLiteral("txtVEN_VOCMolWeight"),
                   .caption = QStringLiteral("Avg Molecular Weight of VOCs:"), .unit = QStringLiteral("lb/lb-mol"),
                   .tag = QStringLiteral("Avg Molecular Weight of VOCs"), .mode = FieldMode::Activity,
                   .column = QStringLiteral("VOC_MOLE_WGT"), .stored = Stored::Number, .page = 0},
         .source = Source::TypeActivity, .place = {1, 5}},
        rows::MonthComments(QStringLiteral("txtVEN_Comments"), {4260, 3600, 2700, 285}, {4260, 3900, 4020, 1140}),
        rows::MonthStatus(QStringLiteral("chkVEN_Status")),
    };
    // Built inline. Its suffix is taken from st.code, so it reads "VEN"; unlike the tank it sets
    // no device tag, and its efficiency tag differs.
    OtherControlGroup group;
    group.suffix = st.code;
    group.vocOnly = true;
    group.efficiencyTag = QStringLiteral("%1 Control Efficiency");
    group.page = 1;
    group.descriptionWidth = 4800;
    for (ScreenField& f : OtherControlFields(group))
        t.fields.push_back(std::move(f));

    // The condenser boxes follow the control technology and keep their values.
    t.rules = {
        {.name = QStringLiteral("Condenser"),
         .controls = {QStringLiteral("txtVEN_CondenserT"), QStringLiteral("txtVEN_CondenserP")},
         .when = kCondenser},
        OtherControlRule(group),
    };

    // Rows run in this order, so the findings list follows it.
    CheckGroup fields{QStringLiteral("CheckVENFields")};
    // Description mode by default; the monthly rows pass Activity explicitly.
    auto required = [](const char* control, double min, double max, FieldMode mode = FieldMode::Description) {
        return FieldCheck{.mode = mode, .control = QString::fromLatin1(control), .rule = Rule::RequiredRange,
                          .min = min, .max = max};
    };
    fields.rows = {
        {.control = QStringLiteral("cmbVEN_VentType"), .rule = Rule::Required},
        required("txtVEN_StackOutletElev", -30, 300),
        required("txtVEN_StackAngle", 0, 180),
        required("txtVEN_StackInnerDiam", 4, 42),
        required("txtVEN_StackExitVel", 0, 1100),
        required("txtVEN_StackT", 0, 200),
        required("txtVEN_HrsOperated", 0, 744, FieldMode::Activity),
        required("txtVEN_VolVented", 0, 20000, FieldMode::Activity),
        {.control = kControlTechnology, .rule = Rule::Required},
        {.control = QStringLiteral("txtVEN_CondenserT"), .rule = Rule::OptionalRange, .min = 32, .max = 212,
         .when = kCondenser},
        {.control = QStringLiteral("txtVEN_CondenserP"), .rule = Rule::OptionalRange, .min = 0.5, .max = 1000,
         .when = kCondenser},
        required("txtVEN_ConcH2S", 0, 120000, FieldMode::Activity),
        required("txtVEN_ConcVOC", 0, 1000000, FieldMode::Activity),
        required("txtVEN_VOCMolWeight", 0, 200, FieldMode::Activity),
    };
    // The vent's own rows run before the other control device's.
    t.checks = {std::move(fields), OtherControlChecks(group)};
    return t;
}

}  // namespace

const EquipmentScreenType& ColdVentScreenType() {
    // Built on first call and shared by every module made afterwards.
    static const EquipmentScreenType type = makeColdVent();
    return type;
}

std::unique_ptr<EquipmentModule> MakeColdVentModule(Session& s) {
    // Uses the base screen directly; no hook is overridden for this type.
    return std::make_unique<EquipmentScreen>(s, ColdVentScreenType());
}

}  // namespace tulve
