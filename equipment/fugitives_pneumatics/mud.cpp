/*
 * Describes the mud degassing screen as a table and runs it on the plain engine without any hook
 * of its own. The table has one description field (the mud type, an editable list), one monthly
 * field (days drilled with mud) read from the type activity, the month's comments and status, and
 * one check group. MudDegassingScreenType builds it once on the first call, and every module built
 * by MakeMudDegassingModule shares it.
 */
#include "equipment/fugitives_pneumatics/mud.h"

#include "equipment/table_rows.h"

namespace tulve {

namespace {

using forms::Kind;

EquipmentScreenType makeMudDegassing() {
    // The list takes typed text too and keeps it; a unit without a mud type shows the first item.
    static const Converter kWaterBasedForNull = converters::DefaultItem(QStringLiteral("water-based"));

    EquipmentScreenType t;
    ScreenSettings& st = t.settings;
    st.code = QStringLiteral("MUD");
    st.frameCaption = QStringLiteral("Mud Degassing");
    st.editCaption = QStringLiteral("MUD Degassing - EDIT DATA");
    st.editCaptionBold = true;
    st.pages = {QStringLiteral("General Information"), QStringLiteral("QC Results")};
    st.resultsPage = 1;
    st.focusDescription = QStringLiteral("cmbMud_MudType");
    st.qcDateBlanks = 10;
    st.messagesNameProcedure = true;
    // Both fields use this one grid column, the mud type at row 0 and the days at row 1.
    st.grid = {{120, 3360, 3540, 1800}};

    t.fields = {
        {.bound = {.control = QStringLiteral("cmbMud_MudType"), .kind = Kind::ComboBox,
                   .caption = QStringLiteral("Type of mud :"), .tag = QStringLiteral("Type of Drilling Mud"),
                   .column = QStringLiteral("Mud_Typ"), .stored = Stored::Text, .converter = &kWaterBasedForNull,
                   .items = {QStringLiteral("water-based"), QStringLiteral("oil-based"), QStringLiteral("synthetic")},
                   .page = 0}, .place = {0, 0}, .editableList = true},
        {.bound = {.control = QStringLiteral("txtMUD_DaysPerMonth"),
                   .caption = QStringLiteral("Days per month of drilling with mud: "),
                   .tag = QStringLiteral("Days per Month"), .mode = FieldMode::Activity,
                   .column = QStringLiteral("DAYS_PER_MO"), .stored = Stored::Number, .page = 0},
         .source = Source::TypeActivity, .place = {0, 1}, .boxWidth = 900},
        rows::MonthComments(QStringLiteral("txtMUD_Comments"), {120, 1620, 2700, 285}, {120, 1920, 8040, 1140}),
        rows::MonthStatus(QStringLiteral("chkMUD_Status")),
    };

    // The mud type is required in the description. The days are checked only in the monthly mode
    // and must be present and between 1 and 31, so a blank or 0 raises a finding.
    CheckGroup fields{QStringLiteral("CheckMUDFields")};
    fields.rows = {
        {.control = QStringLiteral("cmbMud_MudType"), .rule = Rule::Required},
        {.mode = FieldMode::Activity, .control = QStringLiteral("txtMUD_DaysPerMonth"), .rule = Rule::RequiredRange,
         .min = 1, .max = 31},
    };
    t.checks = {std::move(fields)};
    return t;
}

}  // namespace

// The table is built on the first call and reused afterwards.
const EquipmentScreenType& MudDegassingScreenType() {
    static const EquipmentScreenType type = makeMudDegassing();
    return type;
}

std::unique_ptr<EquipmentModule> MakeMudDegassingModule(Session& s) {
    return std::make_unique<EquipmentScreen>(s, MudDegassingScreenType());
}

}  // namespace tulve
