/*
 * Builds the drilling equipment's table and hands it to the shared EquipmentScreen, which runs the
 * whole module from it. makeDrilling puts the monthly boxes on page 0, appends the shared
 * exhaust-outlet fields and the other-control-device fields, and adds one check group for the
 * month ahead of the shared exhaust and other-control groups. DrillingExhaust and
 * DrillingScreenType each build their object once in a function-local static. Because makeDrilling
 * reads DrillingExhaust, the exhaust is built before the screen type.
 */
#include "equipment/combustion/dri.h"

#include "equipment/combustion/combustion_screen.h"
#include "equipment/other_control.h"
#include "equipment/table_rows.h"

namespace tulve {

namespace {

using forms::Kind;

// All three structure-total steps below share this one message.
const QString kExceedsStructure = QStringLiteral("Value exceeds total fuel used for structure");

// The suffix JAC matches the control names used everywhere else on this screen, not the DRI screen
// code. Orientation bounds are given here, as for the diesel engine and the turbine.
ExhaustOutlet makeExhaust() {
    ExhaustOutlet e;
    e.suffix = QStringLiteral("JAC");
    e.height = {-30, 100};
    e.innerDiameter = {2, 42};
    e.exitVelocity = {0, 350};
    e.exitTemperature = {300, 1100};
    e.orientation = Bounds{0, 180};
    e.page = 1;
    return e;
}

// A month's fuel against the structure month's total of that fuel; a finding turns the box
// light red, none leaves the colour of its required check.
FieldCheck structureTotal(const char* control, const char* column) {
    // This step has no `when` condition and no blankIsZero, unlike the diesel engine's step, which
    // reads a blank box as 0. `column` names the structure month's total that the value is
    // compared with.
    return {.mode = FieldMode::Activity, .control = QString::fromLatin1(control), .rule = Rule::StructureTotal,
            .other = QString::fromLatin1(column), .message = kExceedsStructure, .colourOnlyRaised = true};
}

EquipmentScreenType makeDrilling() {
    EquipmentScreenType t;
    t.settings = CombustionScreenSettings("DRI", "Drilling Equipment");
    ScreenSettings& st = t.settings;
    st.windowCaption = QStringLiteral("Drilling Rig");
    // Description focus goes to the first exhaust box, because page 0 holds only monthly fields.
    st.focusDescription = QStringLiteral("txtJAC_ExhaustOutletHgt");
    st.focusActivity = QStringLiteral("txtJAC_HrsOperated");
    // Both modes' inputs open for editing; hidden boxes and closed pages keep the other
    // mode's out of reach, and a save writes the current mode's only.
    st.unlockBothModes = true;
    st.qcDateBlanks = 11;
    // Widens the shared grid: labels are 3600 wide instead of 3000, and boxes start at 3840
    // instead of 3240, keeping the same 240 gap.
    st.grid = {{120, 3600, 3840, 1200}};

    // Page 0: the month only, one column, in the order of the Tab key.
    t.fields = {
        rows::MonthlyNumber("txtJAC_HrsOperated", "Hours Operated", "Hours Operated (hrs):", "OP_HR"),
        rows::MonthlyNumber("txtJAC_DieselUsage", "Total Diesel Fuel Usage", "Total Diesel Fuel Usage (gal):",
                            "DIESEL_USE"),
        rows::MonthlyNumber("txtJAC_GasolineUsage", "Total Gasoline Fuel Usage", "Total Gasoline Fuel Usage (gal):",
                    "GASOLINE_USE"),
        rows::MonthlyNumber("txtJAC_NGUsage", "Total Natural Gas Usage", "Total Natural Gas Usage (Mscf):", "NG_USE"),
        {.bound = {.control = QStringLiteral("txtJAC_DrillingEquipment"),
                   .caption = QStringLiteral("Mobile Platform Drilling Rig Name:"),
                   .tag = QStringLiteral("Drilling Equipment"), .mode = FieldMode::Activity,
                   .column = QStringLiteral("DRILLING_EQUIPMENT"), .stored = Stored::Text, .page = 0},
         .source = Source::TypeActivity, .boxWidth = 3600, .maxLength = 100},
        rows::MonthComments(QStringLiteral("txtJAC_Comments"), {120, 3120, 2700, 285},
                            {120, 3420, 7440, 1140}, {.maxLength = 255}),
        rows::MonthStatus(QStringLiteral("chkJAC_Status")),
    };
    // The "(if applicable)" note sits at top 2790, just above the comment label at 3120, and is
    // shown only in Activity mode, like the rig name it qualifies.
    t.labels = {{.name = QStringLiteral("lblJAC_DrillingRigIfApplicable"), .caption = QStringLiteral("(if applicable)"),
                 .at = {120, 2790, 3600, 285}, .onlyIn = FieldMode::Activity}};

    const ExhaustOutlet& exhaust = DrillingExhaust();
    for (ScreenField& f : ExhaustOutletFields(exhaust))
        t.fields.push_back(std::move(f));

    // The description box is 4200 wide here, against 4500 on the engines, and it takes the Tag
    // given by descriptionTag.
    OtherControlGroup group;
    group.suffix = QStringLiteral("JAC");
    group.descriptionTag = QStringLiteral("Other Control Equipment Descript.");
    group.page = 2;
    group.descriptionWidth = 4200;
    group.descriptionMultiLine = true;
    group.descriptionMaxLength = 255;
    group.efficienciesInCheckOrder = true;
    for (ScreenField& f : OtherControlFields(group))
        t.fields.push_back(std::move(f));
    t.rules = {OtherControlRule(group)};

    // The month: hours, the three fuels required, then each fuel against its structure total.
    CheckGroup fields{QStringLiteral("CheckJACFields")};
    // The three fuel rows carry no range, only Required. The structure steps come after all the
    // required steps.
    fields.rows = {
        {.mode = FieldMode::Activity, .control = QStringLiteral("txtJAC_HrsOperated"), .rule = Rule::RequiredRange,
         .min = 0, .max = 744},
        {.mode = FieldMode::Activity, .control = QStringLiteral("txtJAC_DieselUsage"), .rule = Rule::Required},
        {.mode = FieldMode::Activity, .control = QStringLiteral("txtJAC_GasolineUsage"), .rule = Rule::Required},
        {.mode = FieldMode::Activity, .control = QStringLiteral("txtJAC_NGUsage"), .rule = Rule::Required},
        structureTotal("txtJAC_DieselUsage", "TOT_FUEL_USE_DIE"),
        structureTotal("txtJAC_GasolineUsage", "TOT_FUEL_USE_GAS"),
        structureTotal("txtJAC_NGUsage", "TOT_FUEL_USE_NG"),
    };
    t.checks = {std::move(fields), ExhaustOutletChecks(exhaust), OtherControlChecks(group)};
    return t;
}

}  // namespace

// Built on first call and kept afterwards; C++ makes the initialisation of a function-local static
// thread-safe.
const ExhaustOutlet& DrillingExhaust() {
    static const ExhaustOutlet exhaust = makeExhaust();
    return exhaust;
}

const EquipmentScreenType& DrillingScreenType() {
    static const EquipmentScreenType type = makeDrilling();
    return type;
}

// There is no subclass here: the plain EquipmentScreen gets the session and this table.
std::unique_ptr<EquipmentModule> MakeDrillingModule(Session& s) {
    return std::make_unique<EquipmentScreen>(s, DrillingScreenType());
}

}  // namespace tulve
