/*
 * Describes the combustion flare as a data table for the generic equipment screen. The table holds
 * page and focus settings, bound fields with their stored columns and grid places, enabling rules
 * keyed on the continuous-pilot choice, and two check groups. makeFlare fills the table, and
 * FlareScreenType builds it once and caches it. MakeFlareModule hands that same table to a new
 * EquipmentScreen for each session. Page 0 carries both the description and the month's values,
 * page 1 the other-control fields, and page 2 the QC results.
 */
#include "equipment/flares_vents_tanks/fla.h"

#include "equipment/other_control.h"
#include "equipment/table_rows.h"

namespace tulve {

namespace {

using forms::Kind;

// Holds when the pilot combo shows "Yes". The feed-rate rule, the included-in-volume rule and both
// conditional checks read this one condition, so they open and skip together.
const Condition kHasPilot = Condition::Shows(QStringLiteral("cmbFLA_HasContFlarePilot"), QStringLiteral("Yes"));
// Shared items for both yes/no combos. The pilot question stores them as a boolean and the
// included-in-volume question as text.
const QStringList kYesNo{QStringLiteral("Yes"), QStringLiteral("No")};

// Fills one EquipmentScreenType from empty defaults. It runs only inside FlareScreenType's static
// initializer.
EquipmentScreenType makeFlare() {
    EquipmentScreenType t;
    // A reference, so every setting below is written straight into t.settings.
    ScreenSettings& st = t.settings;
    st.code = QStringLiteral("FLA");
    st.frameCaption = QStringLiteral("Combustion Flare");
    st.editCaption = QStringLiteral("Flare - EDIT DATA");
    st.pages = {QStringLiteral("General Information"), QStringLiteral("Control Equipment"), QStringLiteral("QC Results")};
    // Index 2 in pages, which is the "QC Results" page.
    st.resultsPage = 2;
    st.resultsHeading = false;
    // Marks the control-equipment page, where the other-control group is placed, as
    // description-only.
    st.descriptionOnlyPages = {1};
    // The controls that take focus on entering Description Edit Mode and Activity Edit Mode; each
    // belongs to the matching mode.
    st.focusDescription = QStringLiteral("txtFLA_ConcH2S");
    st.focusActivity = QStringLiteral("txtFLA_HrsOperated");
    st.qcDateBlanks = 10;
    st.listEnabledWhenLocked = true;
    // Two grid columns, addressed by a field's place as {column, row}. The description fills rows
    // 0-4 of both columns, row 5 stays empty, and the month's three values take rows 6-8 of column
    // 0.
    st.grid = {{120, 2700, 2880, 900}, {4260, 2700, 7020, 900}};

    // Page 0: the description in two columns, the month's fields under it, the comment beside.
    t.fields = {
        {.bound = {.control = QStringLiteral("txtFLA_ConcH2S"), .caption = QStringLiteral("H2S Concentration:"),
                   .unit = QStringLiteral("ppmv"), .tag = QStringLiteral("Flare Gas H2S Concentration"),
                   .column = QStringLiteral("CONC_H2S"), .stored = Stored::Number, .page = 0}, .place = {0, 0}},
        {.bound = {.control = QStringLiteral("txtFLA_FlareEfficiency"),
                   .caption = QStringLiteral("Combustion Efficiency:"), .unit = QStringLiteral("%"),
                   .tag = QStringLiteral("Flare Combustion Efficiency "), .column = QStringLiteral("FLA_EFFIC"),
                   .stored = Stored::Number, .page = 0}, .place = {0, 1}},
        {.bound = {.control = QStringLiteral("cmbFLA_FlareSmoke"), .kind = Kind::ComboBox,
                   .caption = QStringLiteral("Smoking Condition:"), .tag = QStringLiteral("Smoking Condition"),
                   .column = QStringLiteral("FLA_SMOKE_FLG"), .stored = Stored::Code,
                   .items = {QStringLiteral("None"), QStringLiteral("Light"), QStringLiteral("Medium"),
                             QStringLiteral("Heavy")},
                   .codes = {QStringLiteral("N"), QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("H")},
                   .page = 0}, .place = {0, 2}, .boxWidth = 1200},
        {.bound = {.control = QStringLiteral("cmbFLA_HasContFlarePilot"), .kind = Kind::ComboBox,
                   .caption = QStringLiteral("Continuous Pilot?"), .tag = QStringLiteral("Continuous pilot? y/n"),
                   .column = QStringLiteral("CTRL_FLA_PILOT_FLG"), .stored = Stored::YesNoBoolean, .items = kYesNo,
                   .page = 0}, .place = {0, 3}},
        {.bound = {.control = QStringLiteral("txtFLA_PilotFuelFeedRate"),
                   .caption = QStringLiteral("Pilot Fuel Feed Rate:"), .unit = QStringLiteral("Mscf/day"),
                   .tag = QStringLiteral("Pilot Feed Rate"), .column = QStringLiteral("PILOT_FUEL_FEED_RATE"),
                   .stored = Stored::Number, .page = 0}, .place = {0, 4}},
        {.bound = {.control = QStringLiteral("txtFLA_StackOutletElev"),
                   .caption = QStringLiteral("Stack Outlet Elevation:"), .unit = QStringLiteral("ft msl"),
                   .tag = QStringLiteral("Stack Outlet Elevation"), .column = QStringLiteral("STK_OUT_ELEV"),
                   .stored = Stored::Number, .page = 0}, .place = {1, 0}},
        {.bound = {.control = QStringLiteral("txtFLA_StackInnerDiam"),
                   .caption = QStringLiteral("Stack Inner Diameter:"), .unit = QStringLiteral("in"),
                   .tag = QStringLiteral("Stack Inner Diameter"), .column = QStringLiteral("STK_INNER_DIAM"),
                   .stored = Stored::Number, .page = 0}, .place = {1, 1}},
        {.bound = {.control = QStringLiteral("txtFLA_StackExitVel"), .caption = QStringLiteral("Avg. Exit Velocity:"),
                   .unit = QStringLiteral("ft/s, excluding upsets"), .tag = QStringLiteral("Avg. Exit Velocity"),
                   .column = QStringLiteral("STK_EXIT_VEL"), .stored = Stored::Number, .page = 0}, .place = {1, 2}},
        {.bound = {.control = QStringLiteral("txtFLA_StackExitT"), .caption = QStringLiteral("Avg. Combustion Temp.:"),
                   .unit = QStringLiteral("degrees Fahrenheit"), .tag = QStringLiteral("Avg. Combustion Temperature"),
                   .column = QStringLiteral("STK_EXIT_TEMP"), .stored = Stored::Number, .page = 0}, .place = {1, 3}},
        {.bound = {.control = QStringLiteral("txtFLA_StackAngle"), .caption = QStringLiteral("Stack Orientation:"),
                   .unit = QStringLiteral("degrees"), .tag = QStringLiteral("Stack Orientation"),
                   .column = QStringLiteral("STK_ANGLE"), .stored = Stored::Number, .page = 0}, .place = {1, 4}},

        {.bound = {.control = QStringLiteral("txtFLA_HrsOperated"), .caption = QStringLiteral("Hours Operated:"),
                   .unit = QStringLiteral("hrs, including upsets"),
                   .tag = QStringLiteral("Hours Operated, excl. upsets"), .mode = FieldMode::Activity,
                   .column = QStringLiteral("OP_HR"), .stored = Stored::Number, .page = 0},
         .source = Source::TypeActivity, .place = {0, 6}},
        {.bound = {.control = QStringLiteral("txtFLA_VolFlared"), .caption = QStringLiteral("Volume Flared:"),
                   .unit = QStringLiteral("Mscf, including upsets"),
                   .tag = QStringLiteral("Volume Flared, incl. upsets"), .mode = FieldMode::Activity,
                   .column = QStringLiteral("VOL_FLARED"), .stored = Stored::Number, .page = 0},
         .source = Source::TypeActivity, .place = {0, 7}},
        {.bound = {.control = QStringLiteral("cmbFLA_PilotIncludedInVolume"), .kind = Kind::ComboBox,
                   .caption = QStringLiteral("Pilot Feed Rate Included in Volume Flared?"),
                   .tag = QStringLiteral("Pilot Included in Volume"), .mode = FieldMode::Activity,
                   .column = QStringLiteral("PILOT_INCLUDED_IN_VOLUME"), .stored = Stored::YesNoText, .items = kYesNo,
                   .page = 0}, .source = Source::TypeActivity, .place = {0, 8}},
        rows::MonthComments(QStringLiteral("txtFLA_Comments"), {4260, 3600, 2700, 285},
                            {4260, 3900, 4020, 1140}, {.tag = QStringLiteral("Comments")}),
        rows::MonthStatus(QStringLiteral("chkFLA_Status")),
    };
    // One group object feeds the fields, the enabling rule and the check group below, so all three
    // use the same FLA control names on page 1.
    OtherControlGroup group;
    group.suffix = QStringLiteral("FLA");
    group.page = 1;
    group.descriptionWidth = 4800;
    // Moved in after the flare's own fields and the month rows, so they come last in t.fields.
    for (ScreenField& f : OtherControlFields(group))
        t.fields.push_back(std::move(f));

    // The pilot opens its feed rate (a "No" while editing empties it) and, in Activity Edit
    // Mode, the question whether the volume includes it, which the month cannot change.
    t.rules = {
        {.name = QStringLiteral("PilotFeedRate"), .controls = {QStringLiteral("txtFLA_PilotFuelFeedRate")},
         .when = kHasPilot, .off = EnablingRule::WhenOff::EmptyOnChoice},
        {.name = QStringLiteral("PilotIncludedInVolume"), .controls = {QStringLiteral("cmbFLA_PilotIncludedInVolume")},
         .when = kHasPilot, .changes = EnablingRule::Changes::Both, .onUnlock = EnablingRule::OnUnlock::Activity,
         .onChoice = EnablingRule::OnChoice::Never},
        OtherControlRule(group),
    };

    // Activity rows come first. The hours cap of 744 equals 31 × 24, the hours in a 31-day month.
    // The description rows follow in roughly screen order.
    CheckGroup fields{QStringLiteral("CheckFLAFields")};
    // Rows with .when = kHasPilot are skipped while the pilot shows "No". This matches the rule
    // that empties the feed rate when "No" is chosen while editing. The smoking and pilot combos
    // are only required, with no range.
    fields.rows = {
        {.mode = FieldMode::Activity, .control = QStringLiteral("txtFLA_HrsOperated"), .rule = Rule::RequiredRange,
         .min = 0, .max = 744},
        {.mode = FieldMode::Activity, .control = QStringLiteral("txtFLA_VolFlared"), .rule = Rule::RequiredRange,
         .min = 0, .max = 20000},
        {.mode = FieldMode::Activity, .control = QStringLiteral("cmbFLA_PilotIncludedInVolume"), .rule = Rule::Required,
         .when = kHasPilot},
        {.control = QStringLiteral("txtFLA_FlareEfficiency"), .rule = Rule::RequiredRange, .min = 50, .max = 99.9},
        {.control = QStringLiteral("txtFLA_ConcH2S"), .rule = Rule::RequiredRange, .min = 0, .max = 120000},
        {.control = QStringLiteral("cmbFLA_FlareSmoke"), .rule = Rule::Required},
        {.control = QStringLiteral("cmbFLA_HasContFlarePilot"), .rule = Rule::Required},
        {.control = QStringLiteral("txtFLA_PilotFuelFeedRate"), .rule = Rule::RequiredRange, .min = 0, .max = 100,
         .when = kHasPilot},
        {.control = QStringLiteral("txtFLA_StackOutletElev"), .rule = Rule::RequiredRange, .min = -1000, .max = 350},
        {.control = QStringLiteral("txtFLA_StackInnerDiam"), .rule = Rule::RequiredRange, .min = 4, .max = 42},
        {.control = QStringLiteral("txtFLA_StackExitVel"), .rule = Rule::RequiredRange, .min = 0, .max = 1100},
        {.control = QStringLiteral("txtFLA_StackExitT"), .rule = Rule::RequiredRange, .min = 1100, .max = 2000},
        {.control = QStringLiteral("txtFLA_StackAngle"), .rule = Rule::RequiredRange, .min = 0, .max = 180},
    };
    // The flare's own group runs before the other-control group, and the latter is built from the
    // same group object as its fields.
    t.checks = {std::move(fields), OtherControlChecks(group)};
    return t;
}

}  // namespace

// The static is built on the first call; C++ runs that initialization once even when first calls
// race. Every later call, and every module, gets a reference to the same table.
const EquipmentScreenType& FlareScreenType() {
    static const EquipmentScreenType type = makeFlare();
    return type;
}

// Each call makes a fresh EquipmentScreen bound to the given session. All instances share the one
// cached flare table, which they receive as a const reference.
std::unique_ptr<EquipmentModule> MakeFlareModule(Session& s) {
    return std::make_unique<EquipmentScreen>(s, FlareScreenType());
}

}  // namespace tulve
