// The sixteen equipment checkers and the operator and structure checks as tables of cases on
// a small inventory: what each finds, with the texts the agency reads.

#include "tests/qa/qa_fixture.h"

#include <gtest/gtest.h>

namespace tulve::test {
namespace {

// The Desc filed for every required field found empty.
const QString kBlank = QStringLiteral("Required field left blank");

// Turns "FieldID|FieldDesc" pairs into expected rows; for example, "OP_HR|Hours operated" becomes
// "OP_HR|Hours operated|Required field left blank".
QStringList blanks(const QStringList& fieldIdsAndDescs) {
    QStringList out;
    for (const QString& f : fieldIdsAndDescs)
        out << f + QLatin1Char('|') + kBlank;
    return out;
}

// One equipment type and the rows it must file when nothing about the piece was given.
struct BlankCase {
    const char* type;
    QStringList findings;   // "FieldID|FieldDesc|Desc" in the order they are filed
};

// A piece of equipment whose description and month were never filled in.
TEST(QaCheckers, EveryCheckerOnAPieceLeftBlank) {
    // Each list is compared whole and in order, so the sequence of filing is checked as well as
    // the texts, character for character. The fugitives case ends with a component finding that
    // carries its own message instead of kBlank.
    const BlankCase cases[] = {
        {"AMI", blanks({"TOT_GAS_THRUPUT|Processed throughput(MMscf)", "OP_HR|Hours operated",
                        "Conc_NGH2S|Unprocessed natural gas concentrations (% by vol): H2S",
                        "Conc_Methane|Unprocessed natural gas concentrations (% by vol): Methane",
                        "Conc_Ethane|Unprocessed natural gas concentrations (% by vol): Ethane",
                        "Conc_C3HC|Unprocessed natural gas concentrations (% by vol): C3 hydrocarbons",
                        "Conc_C4HC|Unprocessed gatural gas concentrations (% by vol): C4 hydrocarbons",
                        "Conc_C5HC|Unprocessed natural gas concentrations (% by vol): C5 hydrocarbons",
                        "Conc_C6HC|Unprocessed natural gas concentrations (% by vol): C6 hydrocarbons",
                        "Conc_C7HC|Unprocessed natural gas concentrations (% by vol): C7 hydrocarbons",
                        "Conc_C8plus_HC|Unprocessed natural gas concentrations (% by vol): C8+ hydrocarbons",
                        // A flag never saved counts as model inputs.
                        "Amine_Typ|Amine type", "FLASHTANK_FLG|Equipped with a flash tank (y/n)",
                        "Disposition|Disposition of flash gas", "EMIS_DEST|Gases vented or flared"})},
        {"BOI", blanks({"Fuel_Typ|Fuel type", "MAX_RATED_HI_RATE|Max rated heat input", "OP_HR|Hours operated",
                        "HEAT_INPUT_RATE|Average heat input"})},
        {"DIE", blanks({"FUEL_TYP|Fuel type", "Max_HP|Maximum rated horsepower", "OP_HR|Hours operated",
                        "OP_HP|Operating horsepower", "MAX_RATED_FUEL_USE|Max rated fuel usage",
                        "FUEL_USE_RATE|Average fuel usage"})},
        {"FLA", blanks({"Vol_Flared|Volume flared (Mscf) reported for continuous flaring",
                        "CTRL_FLA_PILOT_FLG|Continuous pilot"})},
        {"GLY", blanks({"TOT_GAS_THRUPUT|Processed throughput (MMscf)",
                        "FLASH_TANK_FLG|Equipped with a flash tank (y/n)", "Disposition|Disposition of flash gas"})},
        {"DRI",
         blanks({"HrsOperated|Hours operated", "DIESEL_USE|Total diesel fuel usage (gals)",
                 "GASOLINE_USE|Total gasoline fuel usage (gals)", "NG_USE|Total natural gas fuel usage (Mscf)"})},
        {"MUD", blanks({"DAYS_PER_MO|Days drilling with mud", "Mud_Typ|Mud type (water-based, synthetic, oil-based)"})},
        {"NGE", blanks({"ENGINE_STROKE_CYCLE|Engine stroke", "ENGINE_BURN_TYP|Engine burn", "OP_HR|Hours operated",
                        "OP_HP|Operating horsepower", "MAX_RATED_FUEL_USE|Max rated fuel usage",
                        "FUEL_USE_RATE|Average fuel usage"})},
        {"NGT", blanks({"HrsOperated|Hours operated", "OperatingHP|Operating horsepower",
                        "MaxRatedFuelUsage|Max rated fuel usage", "FuelUsageRate|Average fuel usage"})},
        {"LOA", blanks({"TANK_PAINT_COLOR|Storage tank paint color", "TANK_PAINT_COND|Storage tank paint condition",
                        "VOL_LOADED|Volume loaded (barrels) to ships and barges"})},
        {"LOS",
         blanks({"Vessel_Typ|Type of vessel", "API_SpGrav|API gravity of stored oil",
                 "US_Op_Pres|Operating pressure upstream of vessel",
                 "US_OP_Temp|Operating temperature upstream of vessel", "DS_Op_Pres|Operating pressure of vessel",
                 "DS_OP_Temp|Operating temperature (F) of vessel", "Thruput|Oil condensate throughput(for vessel)"})},
        {"PNE", blanks({"Mfg|Manufacturer", "Model|Model", "OP_HR|Hours operated"})},
        {"PRE", blanks({"Mfg|Manufacturer", "Model|Model", "OP_HR|Hours operated", "Service_Typ|Service type"})},
        // No shape: no shell size is asked for; no fixed roof: no roof height.
        {"STO", blanks({"Thruput|Product throughput (barrels)", "Prod_Type|Product type",
                        "Tank_Paint_Color|Tank paint color", "Tank_Paint_Cnd|Tank paint condition",
                        "Tank_Shape|Tank shape", "Tank_Orientation|Tank orientation", "Tank_Roof_Typ|Roof shape"})},
        {"VEN",
         blanks({"OP_HR|Hours operated, excluding upsets", "Vol_Vented|Volume (Mscf) vented, excluding upsets"})},
        {"FUG", blanks({"StreamType|Stream type (gas, heavy oil, light oil, or water/oil)",
                        "WGT_PER_VOC|Average VOC weight%"}) +
                    QStringList{QStringLiteral("Components|Components handling stream type at facility|"
                                               "All components are blank.")}},
    };
    // A fresh fixture for each type keeps one case's findings out of the next. The piece gets no
    // description or monthly values, so every field it needs reads as blank.
    for (const BlankCase& c : cases) {
        QaFixture app;
        app.equipment(app.completeStructure(), QString::fromLatin1(c.type));
        EXPECT_TRUE(app.run());
        EXPECT_EQ(app.equipmentFindings(), c.findings) << c.type;
        // Findings go only into the table: the run shows no dialog text for them.
        EXPECT_EQ(app.dialogs.texts(), QStringList{}) << c.type;
    }
}

// One piece filled in completely: the checks that read it find nothing.
struct ColumnValues {
    // Column name to value, written to the piece's description row and to each of its monthly
    // rows; columns left out of the map are never written.
    std::map<QString, QVariant> description;
    std::map<QString, QVariant> monthly;
};

// A piece whose description and months are filled from values, and the FieldIDs it must still
// file; name is printed beside any failure.
struct Case {
    const char* name;
    const char* type;
    ColumnValues values;
    QStringList fieldIds;   // the FieldIDs filed, in order
};

// Null is an invalid QVariant, a value never given; flags are written as -1 for yes and 0 for no.
const QVariant Null;
const QVariant Yes(-1);
const QVariant No(0);

// Conditions, zeros and filled values: each case's FieldIDs, in the order filed.
TEST(QaCheckers, ConditionsAndFilledValues) {
    // A storage tank with product, paint and roof type given, no shell height, and a throughput of
    // 10 each month; only shape, orientation and the fixed-roof flag change between cases.
    const ColumnValues tankBase{{{"PROD_TYP", "CR"},
                                 {"TANK_PAINT_COLOR", "WN"},
                                 {"TANK_PAINT_CND", "G"},
                                 {"TANK_ROOF_TYP", "C"},
                                 {"TANK_SHELL_HGT", Null}},
                                {{"THRUPUT", 10}}};
    // fixedRoof defaults to Null, so only the cases that pass Yes expect a roof height.
    auto tank = [&](QVariant shape, QVariant orientation, QVariant fixedRoof = Null) {
        ColumnValues v = tankBase;
        v.description["TANK_SHAPE"] = shape;
        v.description["TANK_ORIENTATION"] = orientation;
        v.description["FIXED_ROOF"] = fixedRoof;
        return v;
    };
    // An amine unit whose nine concentrations are given (they add up to 1+80+5+4+3+2+2+2+1 = 100).
    // Its hours are 0, which still counts as filled.
    const ColumnValues amineFilled{{{"Conc_NGH2S", 1}, {"Conc_Methane", 80}, {"Conc_Ethane", 5}, {"Conc_C3HC", 4},
                                    {"Conc_C4HC", 3}, {"Conc_C5HC", 2}, {"Conc_C6HC", 2}, {"Conc_C7HC", 2},
                                    {"Conc_C8plus_HC", 1}, {"EMIS_DEST", "VL"}},
                                   {{"TOT_GAS_THRUPUT", 3}, {"OP_HR", 0}}};
    // The model-inputs flag chooses which group is required: No asks for the nine Emis_
    // quantities, Yes asks for amine type, flash tank flag and disposition.
    auto amine = [&](QVariant modelInputs) {
        ColumnValues v = amineFilled;
        v.description["MODELINPUTS_FLG"] = modelInputs;
        return v;
    };
    // Worked through the tank cases: a cylinder needs a diameter and, when vertical, a height; a
    // rectangle needs height and one width, and a second width when vertical. Without an
    // orientation, Tank_Orientation is filed first and the shape's fields follow as for a
    // horizontal tank. Lower-case "c" matches no shape, so no size is asked for, and being filled
    // it files no Tank_Shape either. A flare with 0 flared still has a volume; only the missing
    // feed rate is filed.
    const Case cases[] = {
        {"flare with a continuous pilot and no feed rate", "FLA",
         {{{"CTRL_FLA_PILOT_FLG", Yes}}, {{"VOL_FLARED", 0}}}, {"PILOT_FUEL_FEED_RATE"}},
        {"flare with a continuous pilot and its feed rate", "FLA",
         {{{"CTRL_FLA_PILOT_FLG", Yes}, {"PILOT_FUEL_FEED_RATE", 1.5}}, {{"VOL_FLARED", 3}}}, {}},
        {"flare without a continuous pilot", "FLA", {{{"CTRL_FLA_PILOT_FLG", No}}, {{"VOL_FLARED", 3}}}, {}},
        {"flare whose pilot was never given", "FLA", {{}, {{"VOL_FLARED", 3}}}, {"CTRL_FLA_PILOT_FLG"}},
        {"cylindrical vertical tank", "STO", tank("C", "V"), {"Tank_Shell_Hgt", "Tank_Shell_Diam"}},
        {"cylindrical horizontal tank", "STO", tank("C", "H"), {"Tank_Shell_Diam"}},
        {"rectangular vertical tank", "STO", tank("R", "V"),
         {"Tank_Shell_Hgt", "Tank_Shell_Width1", "Tank_Shell_Width2"}},
        {"rectangular horizontal tank", "STO", tank("R", "H"), {"Tank_Shell_Hgt", "Tank_Shell_Width1"}},
        {"rectangular tank without orientation", "STO", tank("R", Null),
         {"Tank_Orientation", "Tank_Shell_Hgt", "Tank_Shell_Width1"}},
        {"cylindrical tank without orientation", "STO", tank("C", Null), {"Tank_Orientation", "Tank_Shell_Diam"}},
        {"tank without shape", "STO", tank(Null, "V"), {"Tank_Shape"}},
        {"tank shape in lower case is no shape", "STO", tank("c", "V"), {}},
        {"tank with a fixed roof and no roof height", "STO", tank("X", "V", Yes), {"Tank_Roof_Hgt"}},
        {"tank without a fixed roof", "STO", tank("X", "V", No), {}},
        {"amine unit given by quantities emitted", "AMI", amine(No),
         {"Emis_H2S", "Emis_Methane", "Emis_Ethane", "Emis_C3HC", "Emis_C4HC", "Emis_C5HC", "Emis_C6HC", "Emis_C7HC",
          "Emis_C8plus_HC"}},
        {"amine unit given by model inputs", "AMI", amine(Yes), {"Amine_Typ", "FLASHTANK_FLG", "Disposition"}},
        {"amine unit without a flash tank still needs its disposition", "AMI",
         [&] {
             // Amine type given and no flash tank: only the disposition is still filed, so it does
             // not depend on the flash tank.
             ColumnValues v = amine(Yes);
             v.description["AMINE_TYP"] = "MEA";
             v.description["FLASHTANK_FLG"] = No;
             return v;
         }(),
         {"Disposition"}},
        {"vent with 0 hours", "VEN", {{}, {{"OP_HR", 0}, {"VOL_VENTED", 0}}}, {}},
        {"drilling with diesel only", "DRI", {{}, {{"OP_HR", 10}, {"DIESEL_USE", 100}}}, {"GASOLINE_USE", "NG_USE"}},
        {"drilling with zeros", "DRI", {{}, {{"OP_HR", 10}, {"DIESEL_USE", 100}, {"GASOLINE_USE", 0}, {"NG_USE", 0}}},
         {}},
        // Filled texts and codes, numeric or not, are no findings: the outlier hook records nothing.
        {"pump make and model that read as numbers", "PNE", {{{"MFG", "123"}, {"model", "4.5"}}, {{"OP_HR", 0}}}, {}},
        {"engine stroke code", "NGE",
         {{{"ENGINE_STROKE_CYCLE", "2"}, {"ENGINE_BURN_TYP", "L"}, {"OP_HP", 100}, {"MAX_RATED_FUEL_USE", 9},
           {"FUEL_USE_RATE", 8}},
          {{"OP_HR", 0}}},
         {}},
        {"mud with 0 days", "MUD", {{{"Mud_Typ", "water-based"}}, {{"DAYS_PER_MO", 0}}}, {}},
        {"fugitives with one component", "FUG",
         {{{"STREAM_TYP", "GA"}, {"WGT_PER_VOC", 0}, {"VALVES_QTY", 1}}, {}}, {}},
        {"fugitives with every count 0", "FUG",
         {{{"STREAM_TYP", "GA"}, {"WGT_PER_VOC", 3}, {"PUMP_SEALS_QTY", 0}, {"VALVES_QTY", 0}}, {}}, {"Components"}},
    };
    // Each case writes its description row and every monthly row before the run, then compares the
    // filed FieldIDs in order.
    for (const Case& c : cases) {
        QaFixture app;
        const QString type = QString::fromLatin1(c.type);
        const int ed = app.equipment(app.completeStructure(), type);
        app.describe(type, ed, c.values.description);
        app.everyMonth(type, ed, c.values.monthly);
        EXPECT_TRUE(app.run());
        EXPECT_EQ(app.fieldIds(), c.fieldIds) << c.name;
    }
}

// The rule on the other control device: the device's Yes/No against the single-precision sum
// of its five efficiencies.
TEST(QaCheckers, ControlDeviceRule) {
    // Both messages are compared character for character, including their punctuation and spacing.
    const QString withoutEfficiencies = QStringLiteral("Control device identified - but no efficiencies given..");
    const QString withoutDevice = QStringLiteral("No control device identified - but  efficiencies given.");
    struct DeviceCase {
        const char* name;
        QVariant device;
        std::map<QString, QVariant> efficiencies;
        QString message;   // empty: no finding
    };
    // Worked through the cases: the efficiencies are summed, so NOX 20 and CO -20 give 0, which
    // counts as no efficiencies, and a device with them files withoutEfficiencies. A device never
    // given acts as No: with nothing it files nothing, but with NOX 0.5 the sum is non-zero and it
    // files withoutDevice.
    const DeviceCase cases[] = {
        {"device, no efficiencies", Yes, {}, withoutEfficiencies},
        {"device, efficiencies that cancel out", Yes, {{"OTH_CTRL_EFFIC_NOX", 20}, {"OTH_CTRL_EFFIC_CO", -20}},
         withoutEfficiencies},
        {"device with an efficiency", Yes, {{"OTH_CTRL_EFFIC_VOC", 50}}, {}},
        {"no device, no efficiencies", No, {{"OTH_CTRL_EFFIC_PM10", 0}}, {}},
        {"device never given, no efficiencies", Null, {}, {}},
        {"no device but an efficiency", No, {{"OTH_CTRL_EFFIC_SOX", 50}}, withoutDevice},
        {"device never given but an efficiency", Null, {{"OTH_CTRL_EFFIC_NOX", 0.5}}, withoutDevice},
    };
    // The turbine files the rule under a FieldID of its own.
    const std::pair<const char*, const char*> types[] = {{"BOI", "OTH_CTRL_DEVICE"},
                                                         {"DIE", "OTH_CTRL_DEVICE"},
                                                         {"NGE", "OTH_CTRL_DEVICE"},
                                                         {"NGT", "OtherControlDevice"}};
    // Every case runs on each of the four types. The flag is always written to OTH_CTRL_DEVICE;
    // only the FieldID filed differs.
    for (const auto& [type, fieldId] : types) {
        for (const DeviceCase& c : cases) {
            QaFixture app;
            const QString code = QString::fromLatin1(type);
            const int ed = app.equipment(app.completeStructure(), code);
            std::map<QString, QVariant> description = c.efficiencies;
            description[QStringLiteral("OTH_CTRL_DEVICE")] = c.device;
            app.describe(code, ed, description);
            EXPECT_TRUE(app.run());
            // Selecting by FieldDesc leaves out the piece's other blank-field findings, so only
            // this rule's rows are compared.
            const QStringList rule = Rows(app, QStringLiteral("SELECT FieldID, FieldDesc, \"Desc\" FROM QCInventory "
                                                              "WHERE FieldDesc = 'Control device identified'"));
            // An empty message means the rule must file no row at all.
            const QStringList expected =
                c.message.isEmpty() ? QStringList{}
                                    : QStringList{QString::fromLatin1(fieldId) +
                                                  QStringLiteral("|Control device identified|") + c.message};
            EXPECT_EQ(rule, expected) << type << ": " << c.name;
        }
    }
}

// Which equipment months are checked: "A" and Null are, "I" and any other text are not.
TEST(QaCheckers, EquipmentMonthStatus) {
    // Case matters: lower-case "a" is not checked. A checked vent with 1 hour and no volume vented
    // files exactly one finding, for the volume.
    const std::pair<QVariant, int> cases[] = {{QStringLiteral("A"), 1}, {Null, 1}, {QStringLiteral("I"), 0},
                                              {QStringLiteral("a"), 0}};
    for (const auto& [status, findings] : cases) {
        QaFixture app;
        const int ed = app.equipment(app.completeStructure(), QStringLiteral("VEN"));
        app.everyMonth(QStringLiteral("VEN"), ed, {{"OP_HR", 1}});
        // The status is set after the months are written, so each case differs only in that value.
        app.setEquipmentStatus(ed, status);
        EXPECT_TRUE(app.run());
        EXPECT_EQ(app.fieldIds().size(), findings) << status.toString().toStdString();
    }
}

TEST(QaCheckers, OperatorRecordLeftBlank) {
    QaFixture app;
    app.completeStructure();
    // With these three fields emptied, they are filed in the order Contact, Phone, CO_NAME; each
    // row's leading columns are compared as they stand.
    app.exec(QStringLiteral("UPDATE CO_COMPANY SET Contact = NULL, Phone = NULL, CO_NAME = NULL"));
    EXPECT_TRUE(app.run());
    EXPECT_EQ(app.rows(QStringLiteral("Level = 'USER'")),
              (QStringList{QStringLiteral("USER|99|9999|NA|NA|NA|NA|Contact|Name of TULVE user|") + kBlank,
                           QStringLiteral("USER|99|9999|NA|NA|NA|NA|Phone|Phone number of TULVE user|") + kBlank,
                           QStringLiteral("USER|99|9999|NA|NA|NA|NA|CO_NAME|Company name|") + kBlank}));
}

TEST(QaCheckers, StructureLeftBlank) {
    QaFixture app;
    // The structure's number is needed so a fugitives piece can be placed on it.
    const int pd = app.completeStructure();
    app.equipment(pd, QStringLiteral("FUG"));
    app.exec(
        QStringLiteral("UPDATE PD_PLATFORM_DESC SET Area = NULL, Block = NULL, Name = NULL, LATITUDE = NULL, "
                       "LONGITUDE = NULL, DIST_TO_SHORE = NULL, SalesGasC1Content = NULL, SalesGasC2Content = NULL"));
    app.exec(QStringLiteral("UPDATE PA_PLATFORM_ACTV SET PROD_NG = NULL, PROD_OIL = NULL"));
    EXPECT_TRUE(app.run());
    // The leading columns every structure row carries, as set by the fixture's complete structure.
    const QString at = QStringLiteral("STRUCTURE|1|2017|10001|A|NA|NA|");
    // Emptying the composition files it too, after the eight blank fields, as a sum other than
    // 100.
    EXPECT_EQ(
        app.rows(QStringLiteral("Level = 'STRUCTURE'")),
        (QStringList{at + QStringLiteral("Area|Area|") + kBlank, at + QStringLiteral("Block|Block|") + kBlank,
                     at + QStringLiteral("Name|Name|") + kBlank, at + QStringLiteral("Latitude|Latitude|") + kBlank,
                     at + QStringLiteral("Longitude|Longitude|") + kBlank,
                     at + QStringLiteral("DIST_TO_SHORE|Distance to shore|") + kBlank,
                     at + QStringLiteral("Prod_NG|Gas production (MMscf)|") + kBlank,
                     at + QStringLiteral("Prod_Oil|Crude oil production (barrels)|") + kBlank,
                     // A blank composition sums to 0.
                     at + QStringLiteral("SalesGasComposition|Sales composition (mole% for all listed "
                                         "components)|Sum of gas composition fields <> 100%.")}));
}

// The composition is summed in single precision with no tolerance.
TEST(QaCheckers, SalesGasCompositionSum) {
    struct SumCase {
        const char* name;
        // Fewer than three values leaves the remaining contents Null.
        std::vector<double> values;   // C1, C2, C3
        bool finding;
    };
    // "100 in single precision" expects 33.3 + 33.3 + 33.4 to come out at exactly 100, so nothing
    // is filed. With no tolerance, 99.9 and 100.1 are both filed even though each is only 0.1 off.
    const SumCase cases[] = {
        {"exactly 100", {90, 10}, false},
        {"100 in single precision", {33.3, 33.3, 33.4}, false},
        {"99.9", {89.9, 10}, true},
        {"100.1", {90.1, 10}, true},
    };
    for (const SumCase& c : cases) {
        QaFixture app;
        const int pd = app.completeStructure();
        app.equipment(pd, QStringLiteral("FUG"));
        QVariantList v;
        for (int i = 0; i < 3; ++i)
            v << (i < static_cast<int>(c.values.size()) ? QVariant(c.values[i]) : QVariant());
        app.exec(QStringLiteral("UPDATE PD_PLATFORM_DESC SET SalesGasC1Content = ?, SalesGasC2Content = ?, "
                                "SalesGasC3Content = ?"),
                 v);
        EXPECT_TRUE(app.run());
        // Only structure-level FieldIDs are compared; the fugitives piece's findings are left out.
        EXPECT_EQ(app.fieldIds(QStringLiteral("STRUCTURE")),
                  c.finding ? QStringList{QStringLiteral("SalesGasComposition")} : QStringList{})
            << c.name;
    }
}

}  // namespace
}  // namespace tulve::test
