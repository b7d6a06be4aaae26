/*
 * Describes the pneumatic controllers screen: a cascade of service type, make and model drawn from
 * the lookup listPRE, description numbers, a bleed rate, and monthly fuel rate and hours. It also
 * keeps hidden exhaust columns and a receiver column that the screen never shows. The load order
 * fills the service type first, then the makes, the make, the models and the model, so each list
 * is filled before its value is set. PneumaticControllersScreen adds the make-and-model lists to
 * the engine, and the one static table serves every module.
 */
#include "equipment/fugitives_pneumatics/pre.h"

#include "core/screen_helpers.h"
#include "equipment/make_model.h"
#include "equipment/table_rows.h"

#include <QLocale>

namespace tulve {

namespace {

using forms::Kind;

const QString kServiceType = QStringLiteral("cmbPRE_ServiceType");
const QString kMake = QStringLiteral("cmbPRE_Mfr");
const QString kModel = QStringLiteral("cmbPRE_Model");
const QString kHours = QStringLiteral("txtPRE_HrsOperated");
const QString kFuelRate = QStringLiteral("txtPRE_FuelUsageRate");

// Giving the service type box to the lookup ties the make list to the chosen service type. This is
// why the load order sets it before the makes are filled.
const MakeModelLookup kLookup{QStringLiteral("listPRE"), kMake, kModel, kServiceType};

// The exhaust values the screen never shows: loaded in full precision and stored back as they
// were, so that any number of description saves leaves them unchanged.
const Converter& passThroughNumber() {
    // On load, Null leaves the box as it is. A number is written in its shortest round-trip form,
    // so 0.1 shows as "0.1" and not as a long binary expansion. Text that is not a number is kept
    // as it is. On save, the box goes back through CtlNumericOrNull.
    static const Converter c{QStringLiteral("pass-through number"),
                             [](forms::Control& box, const QVariant& value) {
                                 if (value.isNull())
                                     return;
                                 bool ok = false;
                                 const double v = value.toDouble(&ok);
                                 box.setText(ok ? QString::number(v, 'g', QLocale::FloatingPointShortest)
                                                : value.toString());
                             },
                             [](const forms::Control& box) -> std::optional<QVariant> {
                                 return CtlNumericOrNull(box);
                             }};
    return c;
}

// The receiver the screen reads and never writes.
const Converter& readOnly() {
    // Loading writes non-Null values as text. The saver never yields a value for this box.
    static const Converter c{QStringLiteral("read only"),
                             [](forms::Control& box, const QVariant& value) {
                                 if (!value.isNull())
                                     box.setText(value.toString());
                             },
                             [](const forms::Control&) -> std::optional<QVariant> { return std::nullopt; }};
    return c;
}

EquipmentScreenType makePneumaticControllers() {
    // A record without a service type shows "PC".
    static const Converter kPCForNull = converters::DefaultItem(QStringLiteral("PC"));

    EquipmentScreenType t;
    ScreenSettings& st = t.settings;
    st.code = QStringLiteral("PRE");
    st.frameCaption = QStringLiteral("Pneumatic Controllers");
    st.editCaption = QStringLiteral("Pneumatic Controllers - EDIT DATA");
    st.editCaptionBold = true;
    st.pages = {QStringLiteral("General Information"), QStringLiteral("QC Results")};
    st.resultsPage = 1;
    st.focusDescription = kServiceType;
    st.focusActivity = kFuelRate;
    st.grid = {{120, 3300, 3540, 1200}};
    // With rows 450 twips apart from 480, the comments below the eighth row start at 480 + 8 × 450
    // + 30 = 4110, and their box starts at 4410.
    st.rowHeight = 450;
    // The month, then the cascade of service type, make and model, the boxes (the hidden
    // ones included) and last the bleed rate.
    st.loadOrder = {{LoadStep::What::EquipmentMonth},     {LoadStep::What::TypeActivity},
                    {LoadStep::What::QCDate},             {LoadStep::What::Field, kServiceType},
                    FillMakesStep(kLookup),               {LoadStep::What::Field, kMake},
                    FillModelsStep(kLookup),              {LoadStep::What::Field, kModel},
                    {LoadStep::What::DescriptionBoxes},   {LoadStep::What::Field, QStringLiteral("cmbPRE_BleedRate")}};

    // Field order is screen and tab order: the service type, make and model come first so the
    // cascade reads from top to bottom.
    t.fields = {
        {.bound = {.control = kServiceType, .kind = Kind::ComboBox, .caption = QStringLiteral("Service Type:"),
                   .tag = QStringLiteral("Service Type"), .column = QStringLiteral("SERVICE_TYP"),
                   .stored = Stored::Text, .converter = &kPCForNull,
                   .items = {QStringLiteral("PC"), QStringLiteral("LC"), QStringLiteral("FC"),
                             QStringLiteral("Other")}, .page = 0}, .place = {0, 0}, .choiceHook = true},
        MakeModelField(kLookup, kMake, "Equipment Manufacturer", "MFG", "Manufacturer:", {0, 1}, 2700),
        MakeModelField(kLookup, kModel, "Equipment Model", "model", "Model:", {0, 2}, 2700),
        rows::DescriptionNumber("txtPRE_Quantity", "Number of Units", "Number of this Make-Model:", "QTY", {0, 3}),
        rows::DescriptionNumber("txtPRE_EquipElev", "Engine Elevation", "Equipment Elevation (ft above msl):",
                                "EQUIP_ELEV", {0, 4}),
        {.bound = {.control = QStringLiteral("cmbPRE_BleedRate"), .kind = Kind::ComboBox,
                   .caption = QStringLiteral("Bleed Rate:"), .tag = QStringLiteral("Bleed Rate"),
                   .column = QStringLiteral("BLEED_RATE"), .stored = Stored::Text,
                   .items = {QStringLiteral("High-bleed (>6 scfh)"), QStringLiteral("Low-bleed (<6 scfh)"),
                             QStringLiteral("Intermittent"), QStringLiteral("Zero-bleed")}, .page = 0}, .place = {0, 5},
         .boxWidth = 2700},
        rows::MonthlyNumber("txtPRE_FuelUsageRate", "Fuel Usage Rate", " Fuel Gas Usage Rate (SCF/hr):",
                            "FUEL_USE_RATE", {0, 6}),
        rows::MonthlyNumber("txtPRE_HrsOperated", "Hours Operated", "Hours Operated (hrs)", "OP_HR", {0, 7}),
        rows::MonthComments(QStringLiteral("txtPRE_Comments"), {120, 480 + 8 * 450 + 30, 2700, 285},
                            {120, 480 + 8 * 450 + 330, 8040, 720}),
        rows::MonthStatus(QStringLiteral("chkPRE_Status")),
        rows::HiddenBox(QStringLiteral("txtPRE_ExhaustOutletHgt"), "EXH_OUT_HGT", passThroughNumber()),
        rows::HiddenBox(QStringLiteral("txtPRE_ExhaustOutletInnerDiam"), "EXH_OUT_INNER_DIAM", passThroughNumber()),
        rows::HiddenBox(QStringLiteral("txtPRE_ExhaustOutletExitT"), "EXH_OUT_EXIT_TEMP", passThroughNumber()),
        rows::HiddenBox(QStringLiteral("txtPRE_ExhaustOutletExitVel"), "EXH_OUT_EXIT_VEL", passThroughNumber()),
        rows::HiddenBox(QStringLiteral("txtPRE_ExhaustOutletAngle"), "EXH_OUT_ANGLE", passThroughNumber()),
        rows::HiddenBox(QStringLiteral("txtPRE_SentToID"), "SENT_TO_ID", readOnly()),
    };

    // The description rows apply in every mode, and only the fuel rate row is limited to the
    // monthly mode.
    CheckGroup fields{QStringLiteral("CheckPREFields")};
    fields.rows = {
        {.control = kServiceType, .rule = Rule::Required},
        {.control = kMake, .rule = Rule::Required},
        {.control = kModel, .rule = Rule::Required},
        {.control = QStringLiteral("cmbPRE_BleedRate"), .rule = Rule::Required},
        {.control = QStringLiteral("txtPRE_Quantity"), .rule = Rule::Required},
        // While the controllers run, the fuel usage rate must be above 0, a blank rate included;
        // otherwise its finding goes.
        {.mode = FieldMode::Activity, .control = kFuelRate, .rule = Rule::Positive,
         .when = Condition::Running(QStringLiteral("chkPRE_Status"), kHours),
         .off = FieldCheck::WhenOff::ClearOwnMessageAndColour, .blankIsZero = true,
         .message = QStringLiteral("Required value should be greater than 0")},
    };
    t.checks = {std::move(fields)};
    return t;
}

class PneumaticControllersScreen : public EquipmentScreen {
public:
    // The base class is built first, so screen() is ready when lists_ is built. plugIn then adds
    // the lists to the engine's handling.
    explicit PneumaticControllersScreen(Session& s)
        : EquipmentScreen(s, PneumaticControllersScreenType()), lists_(s, screen(), kLookup) {
        plugIn(lists_);
    }

private:
    // As a member, the lists live exactly as long as the screen that uses them.
    MakeModelLists lists_;
};

}  // namespace

// The table is built on the first call and reused afterwards.
const EquipmentScreenType& PneumaticControllersScreenType() {
    static const EquipmentScreenType type = makePneumaticControllers();
    return type;
}

std::unique_ptr<EquipmentModule> MakePneumaticControllersModule(Session& s) {
    return std::make_unique<PneumaticControllersScreen>(s);
}

}  // namespace tulve
