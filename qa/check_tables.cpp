/*
 * Defines the tables the check engine runs: one for the operator, one for structures and one per
 * equipment type, built from Required, Screened, ControlDevice and inline sum checks. QaCheckers
 * assembles them once into Checker records, each naming its table, walk, type code, activity and
 * description tables. The order is operator, structures, then equipment types. ColumnsRead derives
 * from a checker's checks and conditions the column list the run must select for each row.
 * BoundChecks later binds against those same lists.
 */
#include "qa/check_tables.h"

#include "core/location.h"

#include <map>

namespace tulve::qa {

namespace {

// Short aliases so that the table rows read as Monthly or Description.
constexpr RowOf Monthly = RowOf::Monthly;
constexpr RowOf Description = RowOf::Description;

// A required check.
Check Required(RowOf row, const char* column, const char* fieldId, const char* fieldDesc, Condition when = {}) {
    // kind, columns and message keep Check's defaults. The named fields follow the order in which
    // Check declares them, as C++20 designated initializers require.
    return {.row = row, .column = column, .fieldId = fieldId, .fieldDesc = fieldDesc, .when = std::move(when)};
}

// A required and screened check.
Check Screened(RowOf row, const char* column, const char* fieldId, const char* fieldDesc, Condition when = {}) {
    // Differs from Required only in kind, so BoundChecks also passes a filled numeric value of
    // this column to the outlier hook.
    return {.row = row, .column = column, .fieldId = fieldId, .fieldDesc = fieldDesc, .kind = Kind::RequiredScreened,
            .when = std::move(when)};
}

// The control-device rule on the type's description row, under the type's FieldID.
Check ControlDevice(const char* fieldId) {
    // The column is empty, so no single place is bound and the step's place stays -1. The first
    // listed column is the device flag; the other five are efficiencies, summed from the second
    // on. The empty message goes unused, because run writes its own two messages for this kind.
    return {.row = Description, .column = "", .fieldId = fieldId, .fieldDesc = "Control device identified",
            .kind = Kind::ControlDevice,
            .columns = {"OTH_CTRL_DEVICE", "OTH_CTRL_EFFIC_SOX", "OTH_CTRL_EFFIC_NOX", "OTH_CTRL_EFFIC_CO",
                        "OTH_CTRL_EFFIC_VOC", "OTH_CTRL_EFFIC_PM10"},
            .message = ""};
}

// Every operator check reads the description row, which QaCheckers takes from CO_COMPANY, so the
// operator checker selects no monthly columns.
const std::vector<Check> kOperatorChecks{
    Required(Description, "Contact", "Contact", "Name of TULVE user"),
    Required(Description, "Phone", "Phone", "Phone number of TULVE user"),
    Required(Description, "CO_NAME", "CO_NAME", "Company name"),
};

// Structures mix description checks with two monthly production checks, then end with the
// sales-gas composition check, whose columns must add to exactly 100. ColumnsRead keeps each row's
// columns in the order listed here.
const std::vector<Check> kStructureChecks{
    Screened(Description, "Area", "Area", "Area"),
    Screened(Description, "Block", "Block", "Block"),
    Screened(Description, "Name", "Name", "Name"),
    Screened(Description, "LATITUDE", "Latitude", "Latitude"),
    Screened(Description, "LONGITUDE", "Longitude", "Longitude"),
    Screened(Description, "DIST_TO_SHORE", "DIST_TO_SHORE", "Distance to shore"),
    Screened(Monthly, "PROD_NG", "Prod_NG", "Gas production (MMscf)"),
    Screened(Monthly, "PROD_OIL", "Prod_Oil", "Crude oil production (barrels)"),
    // Hydrogen sulphide is added first, then the others as the structure's screen lists them.
    {.row = Description, .column = "", .fieldId = "SalesGasComposition",
     .fieldDesc = "Sales composition (mole% for all listed components)", .kind = Kind::CompositionSum,
     .columns = {"SalesGasH2SContent", "SalesGasO2Content", "SalesGasCO2Content", "SalesGasN2Content",
                 "SalesGasC1Content", "SalesGasC2Content", "SalesGasC3Content", "SalesGasiC4Content",
                 "SalesGasnC4Content", "SalesGasiC5Content", "SalesGasnC5Content", "SalesGasC6Content",
                 "SalesGasC7Content", "SalesGasC8PlusContent"},
     .message = kCompositionNot100},
};

// An amine unit's emissions are given either as model inputs or as quantities emitted; a
// Null flag counts as model inputs.
const Condition kQuantitiesEmitted{{{"MODELINPUTS_FLG", Test::IsFalse}}};
// Both conditions test the same flag. IsFalse passes only for a stored zero, and IsNotFalse passes
// for anything else, Null and non-numeric text included. So each amine description row gets
// exactly one of the two sets of checks.
const Condition kModelInputs{{{"MODELINPUTS_FLG", Test::IsNotFalse}}};

// The shell sizes that a tank's shape and orientation use.
const Condition kTankHeight{{{"TANK_SHAPE", Test::Is, "C"}, {"TANK_ORIENTATION", Test::Is, "V"}},
                            {{"TANK_SHAPE", Test::Is, "R"}}};
// kTankHeight, above, has two alternatives: the height is required for a vertical cylinder or for
// any rectangle, so a cylinder that is not vertical skips it. Codes compare exactly, so a
// lower-case shape code matches none of these conditions.
const Condition kCylindrical{{{"TANK_SHAPE", Test::Is, "C"}}};
const Condition kRectangular{{{"TANK_SHAPE", Test::Is, "R"}}};
// Width 2 is required only for a vertical rectangle. A Null shape or orientation equals no code,
// so the shape checks stay off until the shape is filled, and the vertical ones until the
// orientation is filled too.
const Condition kRectangularVertical{{{"TANK_SHAPE", Test::Is, "R"}, {"TANK_ORIENTATION", Test::Is, "V"}}};

// Built on first call and kept for the life of the process. It is keyed by the type code that
// QaCheckers looks up with at(), which throws std::out_of_range for a code with no entry here.
const std::map<QString, std::vector<Check>>& EquipmentChecks() {
    static const std::map<QString, std::vector<Check>> checks{
        {QStringLiteral("AMI"),
         {
             Screened(Monthly, "TOT_GAS_THRUPUT", "TOT_GAS_THRUPUT", "Processed throughput(MMscf)"),
             Required(Monthly, "OP_HR", "OP_HR", "Hours operated"),
             Screened(Description, "Conc_NGH2S", "Conc_NGH2S",
                      "Unprocessed natural gas concentrations (% by vol): H2S"),
             Screened(Description, "Conc_Methane", "Conc_Methane",
                      "Unprocessed natural gas concentrations (% by vol): Methane"),
             Screened(Description, "Conc_Ethane", "Conc_Ethane",
                      "Unprocessed natural gas concentrations (% by vol): Ethane"),
             Screened(Description, "Conc_C3HC", "Conc_C3HC",
                      "Unprocessed natural gas concentrations (% by vol): C3 hydrocarbons"),
             Screened(Description, "Conc_C4HC", "Conc_C4HC",
                      "Unprocessed gatural gas concentrations (% by vol): C4 hydrocarbons"),
             Screened(Description, "Conc_C5HC", "Conc_C5HC",
                      "Unprocessed natural gas concentrations (% by vol): C5 hydrocarbons"),
             Screened(Description, "Conc_C6HC", "Conc_C6HC",
                      "Unprocessed natural gas concentrations (% by vol): C6 hydrocarbons"),
             Screened(Description, "Conc_C7HC", "Conc_C7HC",
                      "Unprocessed natural gas concentrations (% by vol): C7 hydrocarbons"),
             Screened(Description, "Conc_C8plus_HC", "Conc_C8plus_HC",
                      "Unprocessed natural gas concentrations (% by vol): C8+ hydrocarbons"),
             Screened(Description, "Emis_H2S", "Emis_H2S", "Quantity emitted when uncontrolled (%): H2S",
                      kQuantitiesEmitted),
             Screened(Description, "Emis_Methane", "Emis_Methane", "Quantity emitted when uncontrolled (%): Methane",
                      kQuantitiesEmitted),
             Screened(Description, "Emis_Ethane", "Emis_Ethane", "Quantity emitted when uncontrolled (%): Ethane",
                      kQuantitiesEmitted),
             Screened(Description, "Emis_C3HC", "Emis_C3HC", "Quantity emitted when uncontrolled (%): C3 hydrocarbons",
                      kQuantitiesEmitted),
             Screened(Description, "Emis_C4HC", "Emis_C4HC", "Quantity emitted when uncontrolled (%): C4 hydrocarbons",
                      kQuantitiesEmitted),
             Screened(Description, "Emis_C5HC", "Emis_C5HC", "Quantity emitted when uncontrolled (%): C5 hydrocarbons",
                      kQuantitiesEmitted),
             Screened(Description, "Emis_C6HC", "Emis_C6HC", "Quantity emitted when uncontrolled (%): C6 hydrocarbons",
                      kQuantitiesEmitted),
             Screened(Description, "Emis_C7HC", "Emis_C7HC", "Quantity emitted when uncontrolled (%): C7 hydrocarbons",
                      kQuantitiesEmitted),
             Screened(Description, "Emis_C8plus_HC", "Emis_C8plus_HC",
                      "Quantity emitted when uncontrolled (%): C8+ hydrocarbons", kQuantitiesEmitted),
             Screened(Description, "AMINE_TYP", "Amine_Typ", "Amine type", kModelInputs),
             Required(Description, "FLASHTANK_FLG", "FLASHTANK_FLG", "Equipped with a flash tank (y/n)", kModelInputs),
             Screened(Description, "Disposition", "Disposition", "Disposition of flash gas", kModelInputs),
             Screened(Description, "EMIS_DEST", "EMIS_DEST", "Gases vented or flared"),
         }},
        {QStringLiteral("BOI"),
         {
             Screened(Description, "FUEL_TYP", "Fuel_Typ", "Fuel type"),
             Screened(Description, "MAX_RATED_HI_RATE", "MAX_RATED_HI_RATE", "Max rated heat input"),
             Required(Monthly, "OP_HR", "OP_HR", "Hours operated"),
             Screened(Description, "HEAT_INPUT_RATE", "HEAT_INPUT_RATE", "Average heat input"),
             ControlDevice("OTH_CTRL_DEVICE"),
         }},
        {QStringLiteral("DIE"),
         {
             Screened(Description, "FUEL_TYP", "FUEL_TYP", "Fuel type"),
             Screened(Description, "MAX_HP", "Max_HP", "Maximum rated horsepower"),
             Required(Monthly, "OP_HR", "OP_HR", "Hours operated"),
             Screened(Description, "OP_HP", "OP_HP", "Operating horsepower"),
             Screened(Description, "MAX_RATED_FUEL_USE", "MAX_RATED_FUEL_USE", "Max rated fuel usage"),
             Screened(Description, "FUEL_USE_RATE", "FUEL_USE_RATE", "Average fuel usage"),
             ControlDevice("OTH_CTRL_DEVICE"),
         }},
        {QStringLiteral("FLA"),
         {
             Screened(Monthly, "VOL_FLARED", "Vol_Flared", "Volume flared (Mscf) reported for continuous flaring"),
             Required(Description, "CTRL_FLA_PILOT_FLG", "CTRL_FLA_PILOT_FLG", "Continuous pilot"),
             Screened(Description, "PILOT_FUEL_FEED_RATE", "PILOT_FUEL_FEED_RATE", "Pilot fuel feed rate (Mscfd)",
                      {{{"CTRL_FLA_PILOT_FLG", Test::IsTrue}}}),
         }},
        {QStringLiteral("GLY"),
         {
             Screened(Monthly, "TOT_GAS_THRUPUT", "TOT_GAS_THRUPUT", "Processed throughput (MMscf)"),
             Required(Description, "FLASH_TANK_FLG", "FLASH_TANK_FLG", "Equipped with a flash tank (y/n)"),
             Screened(Description, "Disposition", "Disposition", "Disposition of flash gas"),
         }},
        {QStringLiteral("DRI"),
         {
             Required(Monthly, "OP_HR", "HrsOperated", "Hours operated"),
             Screened(Monthly, "DIESEL_USE", "DIESEL_USE", "Total diesel fuel usage (gals)"),
             Screened(Monthly, "GASOLINE_USE", "GASOLINE_USE", "Total gasoline fuel usage (gals)"),
             Screened(Monthly, "NG_USE", "NG_USE", "Total natural gas fuel usage (Mscf)"),
         }},
        {QStringLiteral("MUD"),
         {
             Required(Monthly, "DAYS_PER_MO", "DAYS_PER_MO", "Days drilling with mud"),
             Screened(Description, "Mud_Typ", "Mud_Typ", "Mud type (water-based, synthetic, oil-based)"),
         }},
        {QStringLiteral("NGE"),
         {
             Screened(Description, "ENGINE_STROKE_CYCLE", "ENGINE_STROKE_CYCLE", "Engine stroke"),
             Screened(Description, "ENGINE_BURN_TYP", "ENGINE_BURN_TYP", "Engine burn"),
             Required(Monthly, "OP_HR", "OP_HR", "Hours operated"),
             Screened(Description, "OP_HP", "OP_HP", "Operating horsepower"),
             Screened(Description, "MAX_RATED_FUEL_USE", "MAX_RATED_FUEL_USE", "Max rated fuel usage"),
             Screened(Description, "FUEL_USE_RATE", "FUEL_USE_RATE", "Average fuel usage"),
             ControlDevice("OTH_CTRL_DEVICE"),
         }},
        {QStringLiteral("NGT"),
         {
             Required(Monthly, "OP_HR", "HrsOperated", "Hours operated"),
             Screened(Description, "OP_HP", "OperatingHP", "Operating horsepower"),
             Screened(Description, "MAX_RATED_FUEL_USE", "MaxRatedFuelUsage", "Max rated fuel usage"),
             Screened(Description, "FUEL_USE_RATE", "FuelUsageRate", "Average fuel usage"),
             ControlDevice("OtherControlDevice"),
         }},
        {QStringLiteral("LOA"),
         {
             Screened(Description, "TANK_PAINT_COLOR", "TANK_PAINT_COLOR", "Storage tank paint color"),
             Screened(Description, "TANK_PAINT_COND", "TANK_PAINT_COND", "Storage tank paint condition"),
             Screened(Monthly, "VOL_LOADED", "VOL_LOADED", "Volume loaded (barrels) to ships and barges"),
         }},
        {QStringLiteral("LOS"),
         {
             Screened(Description, "VESSEL_TYP", "Vessel_Typ", "Type of vessel"),
             Screened(Description, "API_SPGRAV", "API_SpGrav", "API gravity of stored oil"),
             Screened(Monthly, "US_OP_PRES", "US_Op_Pres", "Operating pressure upstream of vessel"),
             Screened(Monthly, "US_OP_TEMP", "US_OP_Temp", "Operating temperature upstream of vessel"),
             Screened(Monthly, "DS_OP_PRES", "DS_Op_Pres", "Operating pressure of vessel"),
             Screened(Monthly, "DS_OP_TEMP", "DS_OP_Temp", "Operating temperature (F) of vessel"),
             Screened(Monthly, "THRUPUT", "Thruput", "Oil condensate throughput(for vessel)"),
         }},
        {QStringLiteral("PNE"),
         {
             Screened(Description, "MFG", "Mfg", "Manufacturer"),
             Screened(Description, "model", "Model", "Model"),
             Required(Monthly, "OP_HR", "OP_HR", "Hours operated"),
         }},
        {QStringLiteral("PRE"),
         {
             Screened(Description, "MFG", "Mfg", "Manufacturer"),
             Screened(Description, "model", "Model", "Model"),
             Required(Monthly, "OP_HR", "OP_HR", "Hours operated"),
             Screened(Description, "SERVICE_TYP", "Service_Typ", "Service type"),
         }},
        {QStringLiteral("STO"),
         {
             Screened(Monthly, "THRUPUT", "Thruput", "Product throughput (barrels)"),
             Screened(Description, "PROD_TYP", "Prod_Type", "Product type"),
             Screened(Description, "TANK_PAINT_COLOR", "Tank_Paint_Color", "Tank paint color"),
             Screened(Description, "TANK_PAINT_CND", "Tank_Paint_Cnd", "Tank paint condition"),
             Screened(Description, "TANK_SHAPE", "Tank_Shape", "Tank shape"),
             Screened(Description, "TANK_ORIENTATION", "Tank_Orientation", "Tank orientation"),
             Screened(Description, "TANK_SHELL_HGT", "Tank_Shell_Hgt", "Tank shell height", kTankHeight),
             Screened(Description, "TANK_SHELL_DIAM", "Tank_Shell_Diam", "Tank Shell diameter", kCylindrical),
             Screened(Description, "TANK_SHELL_WIDTH1", "Tank_Shell_Width1", "Tank shell width #1", kRectangular),
             Screened(Description, "TANK_SHELL_WIDTH2", "Tank_Shell_Width2", "Tank shell width #2",
                      kRectangularVertical),
             Screened(Description, "TANK_ROOF_TYP", "Tank_Roof_Typ", "Roof shape"),
             Screened(Description, "TANK_ROOF_HGT", "Tank_Roof_Hgt", "Roof height above shell",
                      {{{"FIXED_ROOF", Test::IsTrue}}}),
         }},
        {QStringLiteral("VEN"),
         {
             Required(Monthly, "OP_HR", "OP_HR", "Hours operated, excluding upsets"),
             Screened(Monthly, "VOL_VENTED", "Vol_Vented", "Volume (Mscf) vented, excluding upsets"),
         }},
        {QStringLiteral("FUG"),
         {
             Required(Description, "STREAM_TYP", "StreamType", "Stream type (gas, heavy oil, light oil, or water/oil)"),
             Required(Description, "WGT_PER_VOC", "WGT_PER_VOC", "Average VOC weight%"),
             {.row = Description,
              .column = "",
              .fieldId = "Components",
              .fieldDesc = "Components handling stream type at facility",
              .kind = Kind::ComponentTotal,
              .columns = {"PUMP_SEALS_QTY", "Connectors_qty", "Flanges_qty", "Open_Ended_Lines_qty",
                          "CENTCOMPWET_SEALS_QTY", "CENTCOMPDRY_SEALS_QTY", "RECIPCOMP_SEALS_QTY", "OTH_COMP_SEALS_QTY",
                          "Diaphragms_qty", "Drains_qty", "Dump_Arms_qty", "Hatches_qty", "Instruments_qty",
                          "Meters_qty", "PRES_RELIEF_VALVES_QTY", "POLISHED_RODS_QTY", "OTH_RELIEF_VALVES_QTY",
                          "VALVES_QTY"},
              .message = kAllComponentsBlank},
         }},
    };
    // Each type's checks run in the order listed, so findings are written in that order. A Null or
    // zero FIXED_ROOF fails IsTrue, so a tank's roof height is required only when that flag is a
    // nonzero number. The flare's pilot feed rate works the same way.
    return checks;
}

}  // namespace

// Assembled on first call, in a fixed order: the operator, structures, then each equipment type in
// the order EquipTypesBy gives for qaOrder.
const std::vector<Checker>& QaCheckers() {
    // The immediately invoked lambda lets the static stay const while a loop builds it. C++
    // initializes a function-local static once, even with concurrent first calls.
    static const std::vector<Checker> checkers = [] {
        // Each entry gives a name, the walk, the type code, the activity table and the description
        // table, then the checks. The operator has neither type code nor activity table, and
        // structures have no type code.
        std::vector<Checker> all{
            {QStringLiteral("QCInvenUser"), Walk::Operator, {}, {}, QStringLiteral("CO_COMPANY"), kOperatorChecks},
            {QStringLiteral("QCInvenStructure"), Walk::Structure, {}, QStringLiteral("PA_PLATFORM_ACTV"),
             QStringLiteral("PD_PLATFORM_DESC"), kStructureChecks},
        };
        // A description-only type gets the Described walk and an empty activity table, so it has
        // no monthly row. Other types read tables named after their code: for example, code BOI
        // gives EA_BOI and ED_BOI.
        for (const EquipType* t : EquipTypesBy(&EquipType::qaOrder)) {
            const QString code = t->codeText();
            // Table names come from the fixed list of type codes only.
            all.push_back({QStringLiteral("QCInven") + code,
                           t->descriptionOnly() ? Walk::Described : Walk::Equipment, code,
                           t->descriptionOnly() ? QString() : QStringLiteral("EA_") + code,
                           QStringLiteral("ED_") + code, EquipmentChecks().at(code)});
        }
        return all;
    }();
    return checkers;
}

// Lists each column a checker reads from one row, in first-use order and without duplicates. These
// are the checks' own columns and sum columns for that row, plus, for the description row only,
// every condition column.
QStringList ColumnsRead(const Checker& checker, RowOf row) {
    QStringList columns;
    auto add = [&columns](const char* column) {
        const QString name = QString::fromLatin1(column);
        // Duplicates are removed ignoring letter case, which matches placeOf's fallback, so OP_HR
        // and op_hr would be selected once. The empty column of a sum or control-device check is
        // skipped here.
        if (!name.isEmpty() && !columns.contains(name, Qt::CaseInsensitive))
            columns << name;
    };
    // For example, for FLA the monthly list is VOL_FLARED and the description list is
    // CTRL_FLA_PILOT_FLG, PILOT_FUEL_FEED_RATE. The condition's CTRL_FLA_PILOT_FLG is already
    // present, so the condition pass adds nothing.
    for (const Check& c : checker.checks) {
        // Checks of the other row are skipped, so a checker with only description checks yields an
        // empty monthly list.
        if (c.row != row)
            continue;
        add(c.column);
        for (const char* column : c.columns)
            add(column);
    }
    // Conditions read the description row.
    if (row == RowOf::Description)
        for (const Check& c : checker.checks)
            for (const auto& alternative : c.when)
                for (const Term& term : alternative)
                    add(term.column);
    // For STO, TANK_SHAPE and TANK_ORIENTATION are already listed by their own checks, and
    // FIXED_ROOF comes last because only a condition reads it. AMI's MODELINPUTS_FLG ends its list
    // the same way.
    return columns;
}

}  // namespace tulve::qa
