#include "equipment/combustion/boi.h"

#include "core/field_checks.h"
#include "equipment/combustion/combustion_screen.h"
#include "equipment/other_control.h"
#include "equipment/table_rows.h"

namespace tulve {

namespace {

using forms::Kind;
using rows::DescriptionNumber;
using rows::MonthlyNumber;

const QString kFuelType = QStringLiteral("cmbBOI_FuelType");
const QStringList kOilFuels{QStringLiteral("Waste Oil"), QStringLiteral("Diesel")};
const Condition kOil = Condition::ShowsOneOf(kFuelType, kOilFuels);
const Condition kGas = !kOil;

// The boxes of each fuel class.
const QStringList kGasDescription{QStringLiteral("txtBOI_FuelH2SContent"), QStringLiteral("txtBOI_FuelHeatingValue"),
                                  QStringLiteral("txtBOI_MaxRatedFuelUsage"), QStringLiteral("txtBOI_FuelUsageRate")};
const QStringList kOilDescription{QStringLiteral("txtBOI_FuelH2SContentOil"),
                                  QStringLiteral("txtBOI_FuelHeatingValueOil"),
                                  QStringLiteral("txtBOI_MaxRatedFuelUsageOil")};
const QString kGasMonth = QStringLiteral("txtBOI_TotalFuelUsed");
const QStringList kOilMonth{QStringLiteral("txtBOI_FuelUsageRateOil"), QStringLiteral("txtBOI_TotalFuelUsedOil")};

const QString kSetOtherControl = QStringLiteral("SetBOIOtherControlFields");
const QString kFuelSwitch = QStringLiteral("cmbBOI_FuelType_Click");

// The fuel-type switch: a choice while editing opens the boxes of the chosen fuel's class and
// closes the other class's, by edit mode (Enabled and colour only, never Locked, never a
// text). The other-control rule runs it after itself, at the unlock and on its own choice.
std::vector<EnablingRule> fuelSwitch() {
    const std::pair<QStringList, Condition> description[] = {
        {kGasDescription, kGas}, {kOilDescription, kOil}, {kOilMonth, kOil}};
    const std::pair<QStringList, Condition> month[] = {{{kGasMonth}, kGas}, {kOilMonth, kOil}};
    std::vector<EnablingRule> rules;
    for (const auto& [controls, when] : description)
        rules.push_back({.name = kFuelSwitch, .controls = controls, .when = when,
                         .onUnlock = EnablingRule::OnUnlock::Never, .onlyIn = FieldMode::Description});
    for (const auto& [controls, when] : month)
        rules.push_back({.name = kFuelSwitch, .controls = controls, .when = when,
                         .onUnlock = EnablingRule::OnUnlock::Never, .onlyIn = FieldMode::Activity});
    return rules;
}

ExhaustOutlet makeExhaust() {
    ExhaustOutlet e;
    e.suffix = QStringLiteral("BOI");
    e.temperatureBox = QStringLiteral("ExhaustOutletT");
    e.height = {-30, 100};
    e.innerDiameter = {2, 42};
    e.exitVelocity = {0, 1100};
    e.exitTemperature = {300, 1100};
    e.orientation = Bounds{0, 180};
    e.emissionControls = QStringLiteral("cmbBOI_EmissionControls");
    e.page = 1;
    return e;
}

// An oil box shares the Tag of its gas twin: a finding on either is the quantity's one finding.
ScreenField oilTwin(ScreenField f) {
    f.sharedTag = true;
    return f;
}

EquipmentScreenType makeBoiler() {
    EquipmentScreenType t;
    t.settings = CombustionScreenSettings("BOI", "Boiler/Heater/Burner");
    ScreenSettings& st = t.settings;
    st.windowCaption = QStringLiteral("Boilers...");
    st.focusDescription = QStringLiteral("txtBOI_HeatInputRate");
    st.focusActivity = QStringLiteral("txtBOI_HrsOperated");
    st.qcDateBlanks = 10;
    st.listEditableColourInActivity = false;
    // Page 0: the common and gas boxes on the left, the oil boxes on the right, each level
    // with its gas twin; the month's boxes below.
    st.pageGrids = {{.page = 0, .columns = {{120, 3150, 3300, 900}, {4320, 3150, 7500, 900}}, .rowHeight = 400}};

    // In the order of the Tab key.
    t.fields = {
        DescriptionNumber("txtBOI_HeatInputRate", "Average Heat Input",
                          "Average Heat Input (MMBtu/hr):", "HEAT_INPUT_RATE", {0, 0}),
        DescriptionNumber("txtBOI_FuelUsageRate", "Average Fuel Usage",
                          "Average Fuel Usage (scf/hr):", "FUEL_USE_RATE", {0, 1}),
        {.bound = {.control = kFuelType, .kind = Kind::ComboBox, .caption = QStringLiteral("Fuel Type:"),
                   .tag = QStringLiteral("Fuel Type"), .column = QStringLiteral("FUEL_TYP"), .stored = Stored::Code,
                   .items = {QStringLiteral("Natural Gas"), QStringLiteral("Process Gas"), QStringLiteral("Waste Gas"),
                             QStringLiteral("Waste Oil"), QStringLiteral("Diesel")},
                   .codes = {QStringLiteral("NG"), QStringLiteral("PG"), QStringLiteral("WG"), QStringLiteral("WO"),
                             QStringLiteral("D")}, .page = 0}, .place = {0, 2}, .boxWidth = 1800},
        DescriptionNumber("txtBOI_FuelH2SContent", "Fuel H2S Content",
                          "Fuel H2S Content (ppmv):", "FUEL_H2S_CONTENT", {0, 3}),
        DescriptionNumber("txtBOI_FuelHeatingValue", "Fuel Heating Value",
                          "Fuel Heating Value (Btu/scf):", "FUEL_HEAT_VAL", {0, 4}),
        DescriptionNumber("txtBOI_MaxRatedHeatInputRate", "Max Rated Heat Input",
                          "Max Rated Heat Input (MMBtu/hr):", "MAX_RATED_HI_RATE", {0, 5}),
        DescriptionNumber("txtBOI_MaxRatedFuelUsage", "Max Rated Fuel Usage",
                          "Max Rated Fuel Usage (scf/hr):", "MAX_RATED_FUEL_USE", {0, 6}),
        oilTwin(DescriptionNumber("txtBOI_FuelH2SContentOil", "Fuel H2S Content",
                                  "Fuel Sulfur Content (% by mass):", "FUEL_H2S_CONTENT_OIL", {1, 3})),
        oilTwin(DescriptionNumber("txtBOI_FuelHeatingValueOil", "Fuel Heating Value",
                                  "Fuel Heating Value (Btu/lb):", "FUEL_HEAT_VAL_OIL", {1, 4})),
        oilTwin(DescriptionNumber("txtBOI_MaxRatedFuelUsageOil", "Max Rated Fuel Usage",
                                  "Max Rated Fuel Usage (lb/hr):", "MAX_RATED_FUEL_USE_OIL", {1, 6})),
        MonthlyNumber("txtBOI_HrsOperated", "Hours Operated",
                      "Hours Operated (hrs):", "OP_HR", {0, 7}),
        MonthlyNumber("txtBOI_TotalFuelUsed", "Total Fuel Used",
                      "Total Fuel Used (Mscf):", "TOT_FUEL_USE", {0, 8}),
        oilTwin(MonthlyNumber("txtBOI_FuelUsageRateOil", "Average Fuel Usage",
                              "Average Fuel Usage Oil (lb/hr):", "FUEL_USE_RATE_OIL", {1, 7})),
        oilTwin(MonthlyNumber("txtBOI_TotalFuelUsedOil", "Total Fuel Used",
                              "Total Fuel Used Oil (lb):", "TOT_FUEL_USE_OIL", {1, 8})),
        rows::MonthComments(QStringLiteral("txtBOI_Comments"), {120, 4080, 2700, 285},
                            {120, 4380, 7960, 780}, {.maxLength = 255}),
    };
    const ExhaustOutlet& exhaust = BoilerExhaust();
    for (ScreenField& f : ExhaustOutletFields(exhaust))
        t.fields.push_back(std::move(f));
    t.fields.push_back({.bound = {.control = exhaust.emissionControls, .kind = Kind::ComboBox,
                                  .caption = QStringLiteral("Emission Controls:"),
                                  .tag = QStringLiteral("Emissions Controls"), .column = QStringLiteral("EMIS_CTRL"),
                                  .stored = Stored::Code,
                                  .items = {QStringLiteral("None"), QStringLiteral("Low NOx Burner"),
                                            QStringLiteral("Flu Gas Recirc")},
                                  .codes = {QStringLiteral("N"), QStringLiteral("L"), QStringLiteral("F")},
                                  .page = 1}, .place = {0, 5}, .boxWidth = 1800});

    OtherControlGroup group;
    group.suffix = QStringLiteral("BOI");
    group.deviceTag = QStringLiteral("Other Control Device");
    group.descriptionTag = QStringLiteral("Other Control Device Descrip.");
    group.page = 2;
    group.descriptionWidth = 4500;
    group.descriptionMultiLine = true;
    group.descriptionMaxLength = 255;
    group.efficienciesInCheckOrder = true;
    for (ScreenField& f : OtherControlFields(group))
        t.fields.push_back(std::move(f));
    t.fields.push_back(rows::MonthStatus(QStringLiteral("chkBOI_Status")));

    // The unlock of a month opens the fuel class's monthly boxes and locks the other's; the
    // fuel list is locked then, so the class cannot change while a month is edited.
    EnablingRule otherControl = OtherControlRule(group);
    otherControl.hooks = true;   // ends with the fuel-type switch
    t.rules = {
        {.name = QStringLiteral("GasMonth"), .controls = {kGasMonth}, .when = kGas,
         .changes = EnablingRule::Changes::Both, .onUnlock = EnablingRule::OnUnlock::Activity,
         .onChoice = EnablingRule::OnChoice::Never},
        {.name = QStringLiteral("OilMonth"), .controls = kOilMonth, .when = kOil,
         .changes = EnablingRule::Changes::Both, .onUnlock = EnablingRule::OnUnlock::Activity,
         .onChoice = EnablingRule::OnChoice::Never},
        otherControl,
    };
    for (EnablingRule& r : fuelSwitch())
        t.rules.push_back(std::move(r));

    const FieldMode desc = FieldMode::Description;
    const FieldMode actv = FieldMode::Activity;
    CheckGroup fields{QStringLiteral("CheckBOIFields")};
    fields.rows = {
        rows::EmptyNonNumeric("txtBOI_HeatInputRate"),
        rows::EmptyNonNumeric("txtBOI_MaxRatedHeatInputRate"),
        rows::EmptyNonNumeric("txtBOI_FuelUsageRate"),
        rows::EmptyNonNumeric("txtBOI_MaxRatedFuelUsage"),
        {.control = kFuelType, .rule = Rule::Required},
        // The boxes of the fuel's class; the other class's findings stay as they are.
        rows::RequiredRange(desc, "txtBOI_MaxRatedFuelUsageOil", 5000, 20000, kOil),
        rows::RequiredRange(desc, "txtBOI_FuelHeatingValueOil", 0, 25000, kOil),
        rows::RequiredRange(desc, "txtBOI_FuelH2SContentOil", 0, 5, kOil),
        rows::RequiredRange(actv, "txtBOI_FuelUsageRateOil", 0, 20000, kOil),
        rows::RequiredRange(actv, "txtBOI_TotalFuelUsedOil", 0, 15000000, kOil),
        rows::RequiredRange(desc, "txtBOI_MaxRatedFuelUsage", 100, 400000, kGas),
        rows::RequiredRange(desc, "txtBOI_FuelHeatingValue", 500, 1500, kGas),
        rows::RequiredRange(desc, "txtBOI_FuelH2SContent", 0, 2000, kGas),
        rows::RequiredRange(desc, "txtBOI_FuelUsageRate", 0, 400000, kGas),
        rows::RequiredRange(actv, "txtBOI_TotalFuelUsed", 0, 300000000, kGas),
        // Natural gas against the structure month's natural gas; no other fuel has a total to
        // compare with (diesel is entered in pounds, the structure's in gallons).
        {.mode = actv, .control = kGasMonth, .rule = Rule::StructureTotal,
         .when = Condition::Shows(kFuelType, QStringLiteral("Natural Gas")),
         .off = FieldCheck::WhenOff::ClearOwnMessage, .other = QStringLiteral("TOT_FUEL_USE_NG"),
         .message = QStringLiteral("Value exceeds total fuel used for structure"), .colourOnlyRaised = true},
        rows::RequiredRange(actv, "txtBOI_HrsOperated", 0, 744),
        rows::RequiredRange(desc, "txtBOI_HeatInputRate", 0, 600),
        rows::RequiredRange(desc, "txtBOI_MaxRatedHeatInputRate", 0.1, 600),
        rows::ExceedsMaximum("txtBOI_HeatInputRate", "txtBOI_MaxRatedHeatInputRate",
                             "Average Heat Input exceeds Max Rated Heat Input"),
        // The gas boxes, whatever the fuel.
        rows::ExceedsMaximum("txtBOI_FuelUsageRate", "txtBOI_MaxRatedFuelUsage",
                             "Average Fuel Usage exceeds Max Rated Fuel Usage"),
    };
    t.checks = {std::move(fields), ExhaustOutletChecks(exhaust), OtherControlChecks(group)};
    return t;
}

}  // namespace

const ExhaustOutlet& BoilerExhaust() {
    static const ExhaustOutlet exhaust = makeExhaust();
    return exhaust;
}

const EquipmentScreenType& BoilerScreenType() {
    static const EquipmentScreenType type = makeBoiler();
    return type;
}

BoilerScreen::BoilerScreen(Session& s) : EquipmentScreen(s, BoilerScreenType()) {}

bool BoilerScreen::burnsOil() const {
    return kOilFuels.contains(control(kFuelType).text());
}

void BoilerScreen::afterRule(const EnablingRule& r) {
    if (r.name == kSetOtherControl)
        ApplyRule(kFuelSwitch);
}

void BoilerScreen::afterLoad() {
    // A month shows the chosen fuel's boxes only: the other class's are blanked, so that a
    // save stores Null in them. A stored fuel code that is none of the list's items shows no
    // fuel, and then nothing is blanked: which boxes belong to the other fuel is unknown, and
    // a save with no change must keep every value.
    if (!activity() || control(kFuelType).listIndex() < 0)
        return;
    if (burnsOil()) {
        control(kGasMonth).setText(QStringLiteral(""));
    } else {
        for (const QString& name : kOilMonth)
            control(name).setText(QStringLiteral(""));
    }
}

std::unique_ptr<EquipmentModule> MakeBoilerModule(Session& s) {
    return std::make_unique<BoilerScreen>(s);
}

}  // namespace tulve
