// Tests of the blank database template wq.dbt: its tables and columns, relations, keys,
// defaults and text storage. Every test works on its own copy of the built template.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------
// The tables of the database as the program uses them, column by column in their fixed
// order. Each column is "name type" with type I (INTEGER), R (REAL), T (TEXT), B (BOOLEAN,
// a Yes/No column) or D (DATETIME); a "*"
// marks the table's primary key.
// ---------------------------------------------------------------------------------------
struct TableColumns {
    // Table name as it appears in sqlite_master; expectedTables also uses it to derive the H_
    // holding-table name.
    const char* name;
    const char* columns;
};

// The 42 entries here are every non-holding table the template may contain; holding tables are not
// listed but copied from these rows by expectedTables, so a column change here also changes its H_
// twin's expectation.
const TableColumns kLiveTables[] = {
    {"SYS_CONFIG", "sys_yr I, SYS_MAX_MO I, ERR_CHK_LVL I"},
    {"CO_COMPANY",
     "VESK_CO_NUM T*, CO_NAME T, ADDR1 T, ADDR2 T, City T, State T, Zip T, Contact T, Phone T, Fax T, "
     "Email T, ProgramVersion T"},
    {"PD_PLATFORM_DESC",
     "PD_ID_AK I*, VESK_CO_NUM T, CMPLX_ID_NUM T, STRUCT_NUM T, Area T, Block T, Name T, LEASE_NUM T, "
     "LATITUDE R, LONGITUDE R, DIST_TO_SHORE R, WATER_DEPTH_FT R, SalesGasH2SContent R, "
     "SalesGasCO2Content R, SalesGasO2Content R, SalesGasN2Content R, SalesGasC1Content R, "
     "SalesGasC2Content R, SalesGasC3Content R, SalesGasiC4Content R, SalesGasnC4Content R, "
     "SalesGasiC5Content R, SalesGasnC5Content R, SalesGasC6Content R, SalesGasC7Content R, "
     "SalesGasC8PlusContent R, SALES_GAS_TOTAL R, MINOR_SOURCE_EXEMPT I, MINOR_SOURCE_EXEMPT_WHAT I, "
     "PD_QC_DT D, status T"},
    {"PA_PLATFORM_ACTV",
     "SA_ID_AK I*, PD_ID_AK I, PA_MO I, PA_YR I, STATUS T, PROD_OIL R, PROD_NG R, THRU_OIL R, THRU_NG R, "
     "TOT_FUEL_USE_NG R, TOT_FUEL_USE_GAS R, TOT_FUEL_USE_DIE R, COMNT_TXT T, PA_QC_DT D"},
    {"ED_EQUIP_DESC", "ED_ID_AK I*, PD_ID_AK I, ED_EQUIP_TYP T, ED_TULVE_EQUIP_ID T, ED_QC_DT D"},
    {"EA_EQUIP_ACTV",
     "EA_ID_AK I*, ED_ID_AK I, EA_EQUIP_TYP T, EA_MO I, EA_YR I, EA_STATUS T, EA_COMNT_TXT T, EA_QC_DT D"},

    {"ED_AMI",
     "ED_ID_AK I*, Sour_Pres R, Sour_Temp R, Flash_Pres R, Flash_Temp R, NUM R, Amine_Feed_Pres R, "
     "Amine_Feed_Temp R, Amine_Feed_FlowRate R, Amine_Feed_AminePct R, Amine_Feed_H2SPct R, "
     "Amine_Feed_CO2Pct R, Conc_NGH2S R, Conc_Methane R, Conc_Ethane R, Conc_C3HC R, Conc_C4HC R, "
     "Conc_C5HC R, Conc_C6HC R, Conc_C7HC R, Conc_C8plus_HC R, CONC_O2 R, CONC_CO2 R, CONC_N2 R, "
     "UNG_CONC_TOTAL R, EXH_OUT_HGT R, EXH_OUT_INNER_DIAM R, EXH_OUT_EXIT_VEL R, EXH_OUT_TEMP R, "
     "EXH_OUT_ANGLE R, FLA_FEED_RATE R, FLA_COMBUST_TEMP R, FLA_EFFIC R, CONDENSER_TEMP R, "
     "CONDENSER_PRES R, SRU_RECOVERY_EFFIC R, OTH_CTRL_EFFIC_SOX R, OTH_CTRL_EFFIC_NOX R, "
     "OTH_CTRL_EFFIC_CO R, OTH_CTRL_EFFIC_VOC R, OTH_CTRL_EFFIC_PM10 R, MODELINPUTS_FLG B, AMINE_TYP T, "
     "FLASHTANK_FLG B, Disposition T, EMIS_DEST T, SENT_TO_ID T, CTRL_TECH T, OTH_CTRL_DEVICE B, "
     "OTH_CTRL_DESC T, Emis_H2S R, Emis_Methane R, Emis_Ethane R, Emis_C3HC R, Emis_C4HC R, Emis_C5HC R, "
     "Emis_C6HC R, Emis_C7HC R, Emis_C8plus_HC R"},
    {"EA_AMI", "EA_ID_AK I*, OP_HR R, TOT_GAS_THRUPUT R"},
    {"ED_BOI",
     "ED_ID_AK I*, FUEL_TYP T, FUEL_H2S_CONTENT R, FUEL_HEAT_VAL R, MAX_RATED_FUEL_USE R, FUEL_USE_RATE R, "
     "FUEL_H2S_CONTENT_OIL R, FUEL_HEAT_VAL_OIL R, MAX_RATED_FUEL_USE_OIL R, HEAT_INPUT_RATE R, "
     "MAX_RATED_HI_RATE R, EMIS_CTRL T, EXH_OUT_HGT R, EXH_OUT_INNER_DIAM R, EXH_OUT_ANGLE R, "
     "EXH_OUT_EXIT_VEL R, EXH_OUT_EXIT_TEMP R, OTH_CTRL_DEVICE B, OTH_CTRL_DESC T, OTH_CTRL_EFFIC_CO R, "
     "OTH_CTRL_EFFIC_NOX R, OTH_CTRL_EFFIC_SOX R, OTH_CTRL_EFFIC_PM10 R, OTH_CTRL_EFFIC_VOC R"},
    {"EA_BOI", "EA_ID_AK I*, OP_HR R, TOT_FUEL_USE R, FUEL_USE_RATE_OIL R, TOT_FUEL_USE_OIL R"},
    {"ED_DIE",
     "ED_ID_AK I*, OP_HP R, FUEL_USE_RATE R, FUEL_TYP T, FUEL_SULFUR_CONTENT R, MAX_HP R, FUEL_HEAT_VAL R, "
     "MAX_RATED_FUEL_USE R, EXH_OUT_HGT R, EXH_OUT_INNER_DIAM R, EXH_OUT_EXIT_VEL R, EXH_OUT_EXIT_TEMP R, "
     "EXH_OUT_ANGLE R, OTH_CTRL_DEVICE B, OTH_CTRL_DESC T, OTH_CTRL_EFFIC_CO R, OTH_CTRL_EFFIC_NOX R, "
     "OTH_CTRL_EFFIC_PM10 R, OTH_CTRL_EFFIC_SOX R, OTH_CTRL_EFFIC_VOC R"},
    {"EA_DIE", "EA_ID_AK I*, OP_HR R, TOT_FUEL_USE R"},
    {"ED_FLA",
     "ED_ID_AK I*, CONC_H2S R, FLA_EFFIC R, FLA_SMOKE_FLG T, CTRL_FLA_PILOT_FLG B, PILOT_FUEL_FEED_RATE R, "
     "STK_OUT_ELEV R, STK_INNER_DIAM R, STK_EXIT_VEL R, STK_EXIT_TEMP R, STK_ANGLE R, OTH_CTRL_DEVICE B, "
     "OTH_CTRL_DESC T, OTH_CTRL_EFFIC_CO R, OTH_CTRL_EFFIC_NOX R, OTH_CTRL_EFFIC_PM10 R, "
     "OTH_CTRL_EFFIC_SOX R, OTH_CTRL_EFFIC_VOC R"},
    {"EA_FLA", "EA_ID_AK I*, OP_HR R, VOL_FLARED R, PILOT_INCLUDED_IN_VOLUME T"},
    {"ED_FUG",
     "ED_ID_AK I*, STREAM_TYP T, FACIL_SIZE T, WGT_PER_VOC R, EQUIP_ELEV R, COUNT_TYPE T, "
     "IS_LDAR_IN_PLACE T, NBR_MONTHS_BETWEEN_INSPECTIONS R, INSPECTION_METHOD T, VALVES_QTY R, "
     "PUMP_SEALS_QTY R, Connectors_qty R, Flanges_qty R, Open_Ended_Lines_qty R, CENTCOMPWET_SEALS_QTY R, "
     "CENTCOMPDRY_SEALS_QTY R, RECIPCOMP_SEALS_QTY R, OTH_COMP_SEALS_QTY R, Diaphragms_qty R, "
     "Drains_qty R, Dump_Arms_qty R, Hatches_qty R, Instruments_qty R, Meters_qty R, "
     "PRES_RELIEF_VALVES_QTY R, POLISHED_RODS_QTY R, OTH_RELIEF_VALVES_QTY R, OTH_CTRL_DEVICE B, "
     "OTH_CTRL_DESC T, OTH_CTRL_EFFIC_CO R, OTH_CTRL_EFFIC_NOX R, OTH_CTRL_EFFIC_PM10 R, "
     "OTH_CTRL_EFFIC_SOX R, OTH_CTRL_EFFIC_VOC R"},
    {"ED_GLY",
     "ED_ID_AK I*, CONDENSER_PRES R, CONDENSER_TEMP R, CTRL_TECH T, EXH_OUT_ANGLE R, EXH_OUT_EXIT_VEL R, "
     "EXH_OUT_HGT R, EXH_OUT_INNER_DIAM R, EXH_OUT_EXIT_TEMP R, FLA_COMBUST_TEMP R, FLA_EFFIC R, "
     "FLA_FEED_RATE R, FLASH_TANK_PRES R, FLASH_TANK_TEMP R, EMIS_DEST T, Disposition T, OTH_CTRL_DESC T, "
     "OTH_CTRL_DEVICE B, OTH_CTRL_EFFIC_CO R, OTH_CTRL_EFFIC_NOX R, OTH_CTRL_EFFIC_VOC R, "
     "OTH_CTRL_EFFIC_PM10 R, OTH_CTRL_EFFIC_SOX R, STRIPPING_GAS T, STRIPPING_GAS_FLOWRATE R, "
     "FLASH_TANK_FLG B, SENT_TO_ID T, WET_GAS_PRES R, WET_GAS_TEMP R"},
    {"EA_GLY", "EA_ID_AK I*, TOT_GAS_THRUPUT R"},
    {"ED_DRI",
     "ED_ID_AK I*, EXH_OUT_HGT R, EXH_OUT_INNER_DIAM R, EXH_OUT_EXIT_VEL R, EXH_OUT_EXIT_TEMP R, "
     "EXH_OUT_ANGLE R, OTH_CTRL_DEVICE B, OTH_CTRL_DESC T, OTH_CTRL_EFFIC_CO R, OTH_CTRL_EFFIC_NOX R, "
     "OTH_CTRL_EFFIC_SOX R, OTH_CTRL_EFFIC_PM10 R, OTH_CTRL_EFFIC_VOC R"},
    {"EA_DRI", "EA_ID_AK I*, OP_HR R, DIESEL_USE R, GASOLINE_USE R, NG_USE R, DRILLING_EQUIPMENT T"},
    {"ED_LOA",
     "ED_ID_AK I*, EQUIP_ELEV R, TANK_PAINT_COLOR T, TANK_PAINT_COND T, REID_VP R, TANK_VAPWGT_PVOC R, "
     "TANK_VOC_MOLEWGT R, EMIS_DEST T, SENT_TO_ID T, EXH_OUT_HGT R, EXH_OUT_INNER_DIAM R, "
     "EXH_OUT_EXIT_VEL R, EXH_OUT_EXIT_TEMP R, EXH_OUT_ANGLE R, FLA_FEED_RATE R, FLA_COMBUST_TEMP R, "
     "FLA_EFFIC R, CTRL_TECH T, CONDENSER_TEMP R, CONDENSER_PRES R, OTH_CTRL_DEVICE B, OTH_CTRL_DESC T, "
     "OTH_CTRL_EFFIC_VOC R"},
    {"EA_LOA", "EA_ID_AK I*, VOL_LOADED R, TANK_BULK_LIQ_TEMP R"},
    {"ED_NGE",
     "ED_ID_AK I*, MFG T, model T, MAX_HP R, OP_HP R, ENGINE_BURN_TYP T, ENGINE_STROKE_CYCLE T, "
     "FUEL_HEAT_VAL R, FUEL_H2S_CONTENT R, FUEL_USE_RATE R, MAX_RATED_FUEL_USE R, EXH_OUT_HGT R, "
     "EXH_OUT_INNER_DIAM R, EXH_OUT_EXIT_VEL R, EXH_OUT_EXIT_TEMP R, EXH_OUT_ANGLE R, EMISSION_CONTROLS T, "
     "OTH_CTRL_DEVICE B, OTH_CTRL_DESC T, OTH_CTRL_EFFIC_SOX R, OTH_CTRL_EFFIC_NOX R, OTH_CTRL_EFFIC_CO R, "
     "OTH_CTRL_EFFIC_VOC R, OTH_CTRL_EFFIC_PM10 R"},
    {"EA_NGE", "EA_ID_AK I*, OP_HR R, TOT_FUEL_USE R"},
    {"ED_NGT",
     "ED_ID_AK I*, EXH_OUT_ANGLE R, EXH_OUT_EXIT_VEL R, EXH_OUT_HGT R, EXH_OUT_INNER_DIAM R, "
     "EXH_OUT_EXIT_TEMP R, EMISSION_CONTROLS T, FUEL_H2S_CONTENT R, FUEL_HEAT_VAL R, MAX_HP R, "
     "MAX_RATED_FUEL_USE R, MFG T, model T, OTH_CTRL_DESC T, OTH_CTRL_DEVICE B, OTH_CTRL_EFFIC_CO R, "
     "OTH_CTRL_EFFIC_NOX R, OTH_CTRL_EFFIC_PM10 R, OTH_CTRL_EFFIC_SOX R, OTH_CTRL_EFFIC_VOC R, Purpose T, "
     "FUEL_USE_RATE R, OP_HP R, OP_HP_DIESEL R, AVG_FUEL_USAGE_DIESEL R, FUEL_SULFUR_CONTENT_DIESEL R, "
     "FUEL_HEAT_VAL_DIESEL R, MAX_HP_DIESEL R, MAX_RATED_FUEL_USE_DIESEL R"},
    {"EA_NGT", "EA_ID_AK I*, OP_HR R, TOT_FUEL_USE R, OP_HR_DIESEL R, TOT_FUEL_USE_DIESEL R"},
    {"ED_STO",
     "ED_ID_AK I*, PROD_TYP T, IS_EQUIPPED_WITH_FLASH_TANK T, TANK_SHAPE T, TANK_ORIENTATION T, "
     "TANK_SHELL_DIAM R, TANK_SHELL_HGT R, TANK_SHELL_LENGTH R, TANK_SHELL_WIDTH1 R, TANK_SHELL_WIDTH2 R, "
     "FIXED_ROOF B, TANK_ROOF_TYP T, TANK_ROOF_HGT R, TANK_PAINT_COLOR T, TANK_PAINT_CND T, "
     "BREATH_VEN_PRES R, BREATH_VEN_VAC R, EMIS_DEST T, SENT_TO_ID T, EXH_OUT_HGT R, EXH_OUT_INNER_DIAM R, "
     "EXH_OUT_EXIT_VEL R, EXH_OUT_EXIT_TEMP R, EXH_OUT_ANGLE R, FLA_FEED_RATE R, FLA_COMBUST_TEMP R, "
     "FLA_EFFIC R, CTRL_TECH T, CONDENSER_PRES R, CONDENSER_TEMP R, OTH_CTRL_DEVICE B, OTH_CTRL_DESC T, "
     "OTH_CTRL_EFFIC_VOC R"},
    {"EA_STO",
     "EA_ID_AK I*, THRUPUT R, TANK_AVG_LIQ_HGT R, TANK_BULK_LIQ_TEMP R, API_GRAV R, REID_VP R, "
     "TANK_VAPWGT_PVOC R, TANK_VOC_MOLEWGT R"},
    {"ED_VEN",
     "ED_ID_AK I*, VENT_TYP T, STK_OUT_ELEV R, STK_INNER_DIAM R, STK_EXIT_VEL R, STK_EXIT_TEMP R, "
     "STK_ANGLE R, CTRL_TECH T, CONDENSER_TEMP R, CONDENSER_PRES R, OTH_CTRL_DEVICE B, OTH_CTRL_DESC T, "
     "OTH_CTRL_EFFIC_VOC R"},
    {"EA_VEN", "EA_ID_AK I*, OP_HR R, VOL_VENTED R, CONC_H2S R, CONC_VOC R, VOC_MOLE_WGT R"},
    {"ED_LOS",
     "ED_ID_AK I*, API_SPGRAV R, VESSEL_TYP T, EMIS_DEST T, SENT_TO_ID T, EXH_OUT_HGT R, "
     "EXH_OUT_INNER_DIAM R, EXH_OUT_EXIT_VEL R, EXH_OUT_EXIT_TEMP R, EXH_OUT_ANGLE R"},
    {"EA_LOS",
     "EA_ID_AK I*, US_OP_PRES R, US_OP_TEMP R, DS_OP_PRES R, DS_OP_TEMP R, THRUPUT R, SCF_PER_BBL R"},
    {"ED_MUD", "ED_ID_AK I*, Mud_Typ T"},
    {"EA_MUD", "EA_ID_AK I*, DAYS_PER_MO R"},
    {"ED_PNE",
     "ED_ID_AK I*, MFG T, model T, EMIS_DEST T, SENT_TO_ID T, EXH_OUT_HGT R, EXH_OUT_INNER_DIAM R, "
     "EXH_OUT_EXIT_VEL R, EXH_OUT_EXIT_TEMP R, EXH_OUT_ANGLE R"},
    {"EA_PNE", "EA_ID_AK I*, OP_HR R, FUEL_USE_RATE R"},
    {"ED_PRE",
     "ED_ID_AK I*, SERVICE_TYP T, MFG T, model T, QTY R, EQUIP_ELEV R, BLEED_RATE T, EXH_OUT_HGT R, "
     "EXH_OUT_INNER_DIAM R, EXH_OUT_EXIT_TEMP R, EXH_OUT_EXIT_VEL R, EXH_OUT_ANGLE R, SENT_TO_ID T"},
    {"EA_PRE", "EA_ID_AK I*, OP_HR R, FUEL_USE_RATE R"},

    {"QC",
     "UserID T, Month I, Year I, Level T, CmplxID T, StructID T, EquipType T, EquipID T, FieldID T, "
     "Desc T, Comments T, EditMode T"},
    {"QC_XREF", "StructID T, EquipID T"},
    {"QCInventory",
     "UserID T, Month I, Year I, CmplxID T, StructID T, Level T, EquipType T, EquipID T, FieldID T, "
     "TimeStamp T, FieldDesc T, Desc T"},
    {"listPNE", "Mfr T, Model T"},
    {"listPRE", "ServiceType T, Mfr T, Model T"},
};

// The tables the structure import copies through a holding table H_<table> of the same columns.
const char* const kImportedTables[] = {
    "PD_PLATFORM_DESC", "PA_PLATFORM_ACTV", "ED_EQUIP_DESC", "EA_EQUIP_ACTV",
    "ED_AMI", "ED_BOI", "ED_DIE", "ED_FLA", "ED_GLY", "ED_DRI", "ED_LOA", "ED_LOS",
    "ED_MUD", "ED_NGE", "ED_NGT", "ED_PNE", "ED_PRE", "ED_STO", "ED_VEN", "ED_FUG",
    "EA_AMI", "EA_BOI", "EA_DIE", "EA_FLA", "EA_GLY", "EA_DRI", "EA_LOA", "EA_LOS",
    "EA_MUD", "EA_NGE", "EA_NGT", "EA_PNE", "EA_PRE", "EA_STO", "EA_VEN",
};

// The position of a code in this list sets its equipment key through equipKey (index + 1), so
// reordering it renumbers every seeded row. FUG has a description table but no EA_FUG table, which
// every loop over these codes has to skip.
const QStringList kTypeCodes = {"AMI", "BOI", "DIE", "FLA", "FUG", "GLY", "DRI", "LOA",
                                "NGE", "NGT", "STO", "VEN", "LOS", "MUD", "PNE", "PRE"};

// Both parseColumns and columnsOf produce this shape, so the defaulted equality can compare
// expected and actual columns field by field; the type must therefore be spelled in upper case on
// both sides.
struct Column {
    QString name;
    QString type;  // INTEGER, REAL, TEXT, BOOLEAN or DATETIME
    bool primaryKey = false;
    bool operator==(const Column&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup because it sits in the same
// namespace as Column; failure messages then show, for example, "PD_ID_AK INTEGER PK" instead of
// raw bytes.
void PrintTo(const Column& c, std::ostream* os) {
    *os << c.name.toStdString() << ' ' << c.type.toStdString() << (c.primaryKey ? " PK" : "");
}

// Splits on commas, trims each item and splits it on a space into name and code; "PD_ID_AK I*"
// becomes {PD_ID_AK, INTEGER, true}.
std::vector<Column> parseColumns(const char* text) {
    std::vector<Column> columns;
    for (const QString& item : QString::fromLatin1(text).split(u',')) {
        const QStringList parts = item.trimmed().split(u' ');
        // QStringList::value returns an empty string for a missing index, so an item written
        // without a code yields type "?" rather than crashing.
        QString code = parts.value(1);
        Column c;
        c.name = parts.value(0);
        // The key marker is read before it is stripped, so "I*" still maps to INTEGER on the next
        // lines.
        c.primaryKey = code.endsWith(u'*');
        code.remove(u'*');
        // An unknown letter becomes "?" plus the letter, a type SQLite never reports, so a typo in
        // the tables above shows up as a column mismatch rather than passing silently.
        c.type = code == u"I" ? "INTEGER" : code == u"R" ? "REAL" : code == u"T" ? "TEXT"
                 : code == u"B" ? "BOOLEAN" : code == u"D" ? "DATETIME" : "?" + code;
        columns.push_back(c);
    }
    return columns;
}

// Keyed by table name so lookups by name are direct; the map iterates in name order, which the
// table-list check still sorts explicitly.
std::map<QString, std::vector<Column>> expectedTables() {
    std::map<QString, std::vector<Column>> tables;
    for (const TableColumns& t : kLiveTables)
        tables[QString::fromLatin1(t.name)] = parseColumns(t.columns);
    // Each imported table gets an H_ entry with exactly the live table's columns, primary-key
    // flags included.
    for (const char* live : kImportedTables) {
        // std::map::at throws if an imported table has no entry in kLiveTables, so the two lists
        // must stay in step.
        std::vector<Column> holding = tables.at(QString::fromLatin1(live));
        tables["H_" + QString::fromLatin1(live)] = holding;
    }
    return tables;
}

// ---------------------------------------------------------------------------------------
// Fixture: a copy of the template in a temporary program folder, opened with QSQLITE and
// foreign keys on, as every connection of the program opens it.
// ---------------------------------------------------------------------------------------
class SchemaTest : public ::testing::Test {
protected:
    // Each test works on a fresh copy in its own temporary directory, so no test can see rows or
    // schema changes left by another.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("tulve.mdb");
        // TULVE_TEMPLATE is a path given at build time; QFile::copy refuses to overwrite, which a
        // freshly created directory never requires.
        ASSERT_TRUE(QFile::copy(QStringLiteral(TULVE_TEMPLATE), path)) << "no template at " << TULVE_TEMPLATE;
        // The copied file may keep a read-only mode from the build tree; owner write is needed or
        // every insert would fail.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        // A random connection name keeps this connection apart from Qt's default connection and
        // from any other test's connection.
        connection = QUuid::createUuid().toString();
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        exec("PRAGMA foreign_keys=ON");
    }

    // The handle is closed before removeDatabase, and the temporary QSqlDatabase here is destroyed
    // at the end of the statement, so no handle is still alive when the connection is removed.
    void TearDown() override {
        QSqlDatabase::database(connection, false).close();
        QSqlDatabase::removeDatabase(connection);
    }

    // Passing false returns the existing connection without trying to open it again.
    QSqlDatabase db() const { return QSqlDatabase::database(connection, false); }

    // Runs a statement with bound values; the test fails when it fails.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q(db());
        // If prepare fails, ok stays false and the short-circuit on the exec line skips running
        // the statement.
        bool ok = q.prepare(sql);
        // Values bind positionally to the ? placeholders in the order given.
        for (const QVariant& v : values)
            q.addBindValue(v);
        ok = ok && q.exec();
        // EXPECT rather than ASSERT, so the test goes on and the caller receives an inactive query
        // whose next() is false.
        EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return q;
    }

    // Runs a statement that may be refused; returns the error text, empty when it succeeded.
    QString tryExec(const QString& sql, const QVariantList& values) {
        // Same steps as exec, but a failure is returned to the caller instead of failing the test,
        // so cases that expect a refusal can inspect the SQLite message, such as "UNIQUE
        // constraint failed".
        QSqlQuery q(db());
        bool ok = q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        ok = ok && q.exec();
        return ok ? QString() : q.lastError().text();
    }

    // Returns the first column of the first row, or an invalid QVariant when there is no row;
    // toLongLong on that gives 0.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q = exec(sql, values);
        return q.next() ? q.value(0) : QVariant();
    }

    qlonglong count(const QString& table, const QString& where = "1") {
        return scalar("SELECT count(*) FROM " + table + " WHERE " + where).toLongLong();
    }

    QStringList userTables() {
        QStringList names;
        // Drops SQLite's own bookkeeping tables. Ordering by name uses byte order, which for these
        // ASCII names matches QStringList::sort, upper-case names ahead of lower-case ones such as
        // listPNE.
        QSqlQuery q = exec("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                           "ORDER BY name");
        while (q.next())
            names << q.value(0).toString();
        return names;
    }

    // Reports the live schema in the same shape that parseColumns gives the expectation.
    std::vector<Column> columnsOf(const QString& table) {
        std::vector<Column> columns;
        // cid is the declaration position, so the list follows the CREATE TABLE order plus any
        // columns added later at the end.
        QSqlQuery q = exec("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid", {table});
        while (q.next())
            columns.push_back({q.value(0).toString(), q.value(1).toString().toUpper(), q.value(2).toInt() > 0});
        return columns;
    }

    // Adds a structure with its months, and one piece of equipment of every type with its
    // per-type row and, except fugitives, its months and per-type monthly rows. Equipment keys
    // are pdKey * 100 + type number; month keys add the month * 1000.
    void addStructureWithEquipment(qlonglong pdKey, const QString& structId, int months) {
        // The company number and complex id are fixed; only the structure id and key differ
        // between seeded structures.
        exec("INSERT INTO PD_PLATFORM_DESC (PD_ID_AK, VESK_CO_NUM, CMPLX_ID_NUM, STRUCT_NUM) VALUES (?, ?, ?, ?)",
             {pdKey, "12", "12345", structId});
        // Structure-month keys are pdKey * 100 + month: structure 1, month 3 gives 103.
        for (int m = 1; m <= months; ++m)
            exec("INSERT INTO PA_PLATFORM_ACTV (SA_ID_AK, PD_ID_AK, PA_MO, PA_YR, STATUS) VALUES (?, ?, ?, 2017, 'A')",
                 {pdKey * 100 + m, pdKey, m});
        for (int t = 0; t < kTypeCodes.size(); ++t) {
            const QString code = kTypeCodes[t];
            // For structure 2, FLA (index 3) gives 204.
            const qlonglong ed = equipKey(pdKey, t);
            // The shared equipment row goes in first, because with foreign keys on the per-type
            // row below needs it as its parent. The id is the code plus "-1", such as "FLA-1", so
            // ids on one structure never clash.
            exec("INSERT INTO ED_EQUIP_DESC (ED_ID_AK, PD_ID_AK, ED_EQUIP_TYP, ED_TULVE_EQUIP_ID) VALUES (?, ?, ?, ?)",
                 {ed, pdKey, code, code + "-1"});
            // Only the key is set; every other per-type column is left NULL.
            exec("INSERT INTO ED_" + code + " (ED_ID_AK) VALUES (?)", {ed});
            for (int m = 1; m <= months; ++m) {
                // Equipment 204 in month 2 gets 204002, so month keys stay distinct while months
                // stay below 1000.
                const qlonglong ea = ed * 1000 + m;
                exec("INSERT INTO EA_EQUIP_ACTV (EA_ID_AK, ED_ID_AK, EA_EQUIP_TYP, EA_MO, EA_YR) "
                     "VALUES (?, ?, ?, ?, 2017)",
                     {ea, ed, code, m});
                // FUG has no monthly per-type table, so only the shared month row is added for it.
                if (code != u"FUG")
                    exec("INSERT INTO EA_" + code + " (EA_ID_AK) VALUES (?)", {ea});
            }
        }
    }

    // Indexes start at 0, so the +1 makes the type numbers 1 to 16; structure 1's boiler (index 1)
    // is 102. addStructureWithEquipment uses this same helper, so the formulas cannot drift apart.
    static qlonglong equipKey(qlonglong pdKey, int typeIndex) { return pdKey * 100 + typeIndex + 1; }

    // Rows of the per-type tables whose master row is gone.
    qlonglong orphanTypeRows() {
        qlonglong orphans = 0;
        for (const QString& code : kTypeCodes) {
            // Counts per-type description rows whose key no longer appears among the shared
            // equipment rows; the monthly tables are checked against the shared month table in the
            // same way.
            orphans += count("ED_" + code, "ED_ID_AK NOT IN (SELECT ED_ID_AK FROM ED_EQUIP_DESC)");
            if (code != u"FUG")
                orphans += count("EA_" + code, "EA_ID_AK NOT IN (SELECT EA_ID_AK FROM EA_EQUIP_ACTV)");
        }
        return orphans;
    }

    qlonglong typeRows() {
        // One structure with 2 months holds 16 description rows plus 15 × 2 monthly rows, so this
        // returns 46; FUG contributes only its description row.
        qlonglong rows = 0;
        for (const QString& code : kTypeCodes)
            rows += count("ED_" + code) + (code != u"FUG" ? count("EA_" + code) : 0);
        return rows;
    }

    // Removed with its contents when the fixture is destroyed, after TearDown has closed the
    // connection to the copy inside it.
    QTemporaryDir dir;
    QString path;
    QString connection;
};

// ---------------------------------------------------------------------------------------
// (a) Tables and columns
// ---------------------------------------------------------------------------------------

TEST_F(SchemaTest, HoldsExactlyTheTablesOfTheSystem) {
    // Names come from the expectation map: the 42 tables listed above plus their 35 H_ copies.
    QStringList expected;
    for (const auto& [name, columns] : expectedTables())
        expected << name;
    // Sorting gives the same byte order that userTables gets from ORDER BY name, so the lists can
    // be compared element by element.
    expected.sort();
    EXPECT_EQ(userTables(), expected);
    // Guards the lists themselves: adding a table to one list without the other changes this
    // total.
    EXPECT_EQ(expected.size(), 42 + 35);
}

TEST_F(SchemaTest, EveryTableHasItsColumnsInOrderWithTheirTypes) {
    // A whole-vector comparison, so an extra, missing, reordered, retyped or re-keyed column
    // fails; PrintTo makes the difference readable.
    for (const auto& [table, columns] : expectedTables())
        EXPECT_EQ(columnsOf(table), columns) << "table " << table.toStdString();
}

TEST_F(SchemaTest, HoldingTablesHaveNoRelations) {
    for (const char* live : kImportedTables) {
        const QString holding = "H_" + QString::fromLatin1(live);
        EXPECT_EQ(count("pragma_foreign_key_list('" + holding + "')"), 0) << holding.toStdString();
    }
}

// The holding tables follow their live tables: a column a later schema file adds to a live
// table appears in its holding table, in its place, with its collation.
TEST(HoldingTables, FollowAColumnAddedToTheLiveTable) {
    // Builds its own template instead of using the fixture's copy, because it needs one extra
    // schema file run after all the regular ones.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString added = dir.filePath("99_added.sql");
    QFile extra(added);
    ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
    extra.write("ALTER TABLE ED_FLA ADD COLUMN PILOT_ID TEXT COLLATE NOCASE;\n");
    extra.close();
    // The template tool receives the output path first, then the schema files in name order, so
    // their name prefixes decide the order they run in.
    QStringList args{dir.filePath("wq.dbt")};
    const QDir schema(QStringLiteral(TULVE_SOURCE_DIR "/schema"));
    for (const QString& file : schema.entryList({"*.sql"}, QDir::Files, QDir::Name))
        args << schema.filePath(file);
    // Appended after the sorted list, so the ALTER runs last even though the file lives outside
    // the schema folder.
    args << added;
    QProcess make;
    make.start(QStringLiteral(TULVE_MAKE_TEMPLATE), args);
    // Waits up to 60 seconds; on a non-zero exit the tool's stderr is shown in the failure.
    ASSERT_TRUE(make.waitForFinished(60000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();

    const QString connection = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(dir.filePath("wq.dbt"));
        ASSERT_TRUE(db.open());
        // Formats each column as "name type pk", for example "PILOT_ID TEXT 0", so name, type and
        // key flag are compared together.
        auto columns = [&](const QString& table) {
            QStringList names;
            QSqlQuery q(db);
            q.prepare("SELECT name || ' ' || type || ' ' || pk FROM pragma_table_info(?) ORDER BY cid");
            q.addBindValue(table);
            EXPECT_TRUE(q.exec());
            while (q.next())
                names << q.value(0).toString();
            return names;
        };
        // The added column must be the last one in the holding table, reported with the bare type
        // TEXT and no key flag.
        EXPECT_EQ(columns("H_ED_FLA").constLast(), "PILOT_ID TEXT 0");
        // The holding table must otherwise match the live table column for column, in the same
        // order.
        EXPECT_EQ(columns("H_ED_FLA"), columns("ED_FLA"));
        QSqlQuery q(db);
        // The value is stored in lower case and searched in upper case below; the count is 1 only
        // if the holding column compares with NOCASE, and would be 0 with the default binary
        // collation.
        EXPECT_TRUE(q.exec("INSERT INTO H_ED_FLA (ED_ID_AK, PILOT_ID) VALUES (-1, 'fl-7')"));
        EXPECT_TRUE(q.exec("SELECT count(*) FROM H_ED_FLA WHERE PILOT_ID = 'FL-7'"));
        EXPECT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
    QSqlDatabase::removeDatabase(connection);
}

// ---------------------------------------------------------------------------------------
// (b) Cascading deletes
// ---------------------------------------------------------------------------------------

TEST_F(SchemaTest, DeletingAStructureLeavesNoOrphanAndSparesTheOtherStructure) {
    // Each structure gets 16 description rows and 15 × 3 monthly rows, 61 in all, so the
    // per-structure figure on the next line is 122 / 2.
    addStructureWithEquipment(1, "A", 3);
    addStructureWithEquipment(2, "B", 3);
    const qlonglong typeRowsPerStructure = typeRows() / 2;

    // One delete at the top; everything below depends on cascades reaching the structure months,
    // the equipment, the equipment months and both kinds of per-type rows.
    exec("DELETE FROM PD_PLATFORM_DESC WHERE PD_ID_AK = 1");

    EXPECT_EQ(count("PA_PLATFORM_ACTV", "PD_ID_AK NOT IN (SELECT PD_ID_AK FROM PD_PLATFORM_DESC)"), 0);
    EXPECT_EQ(count("ED_EQUIP_DESC", "PD_ID_AK NOT IN (SELECT PD_ID_AK FROM PD_PLATFORM_DESC)"), 0);
    EXPECT_EQ(count("EA_EQUIP_ACTV", "ED_ID_AK NOT IN (SELECT ED_ID_AK FROM ED_EQUIP_DESC)"), 0);
    EXPECT_EQ(orphanTypeRows(), 0);

    // The other structure keeps all of its rows.
    EXPECT_EQ(count("PA_PLATFORM_ACTV"), 3);
    EXPECT_EQ(count("ED_EQUIP_DESC"), 16);
    EXPECT_EQ(count("EA_EQUIP_ACTV"), 16 * 3);
    EXPECT_EQ(typeRows(), typeRowsPerStructure);
    // Integer division recovers the structure from an equipment key (204 / 100 = 2), so any
    // surviving month of structure 1's equipment (101 to 116) would be counted here.
    EXPECT_EQ(count("EA_EQUIP_ACTV", "ED_ID_AK / 100 <> 2"), 0);
}

TEST_F(SchemaTest, DeletingOneEquipmentRemovesItsTypeRowAndMonthsOnly) {
    addStructureWithEquipment(1, "A", 2);
    // FLA is at index 3, so the flare on structure 1 is key 104.
    const int fla = static_cast<int>(kTypeCodes.indexOf("FLA"));
    const qlonglong flare = equipKey(1, fla);
    const qlonglong rowsBefore = typeRows();

    // The delete goes through the shared equipment row, so the EA_FLA rows can only vanish through
    // the cascade via EA_EQUIP_ACTV.
    exec("DELETE FROM ED_EQUIP_DESC WHERE ED_ID_AK = ?", {flare});

    EXPECT_EQ(count("ED_FLA"), 0);
    EXPECT_EQ(count("EA_FLA"), 0);
    EXPECT_EQ(count("EA_EQUIP_ACTV", QString("ED_ID_AK = %1").arg(flare)), 0);
    // 46 rows before; the flare's description row and its two monthly rows go, leaving 43.
    EXPECT_EQ(typeRows(), rowsBefore - 3);  // ED_FLA and two EA_FLA rows
    // Cascades run only downward: the other 15 pieces of equipment, their 30 months, the structure
    // and its 2 months are all kept.
    EXPECT_EQ(count("ED_EQUIP_DESC"), 15);
    EXPECT_EQ(count("EA_EQUIP_ACTV"), 15 * 2);
    EXPECT_EQ(count("PA_PLATFORM_ACTV"), 2);
    EXPECT_EQ(count("PD_PLATFORM_DESC"), 1);
}

TEST_F(SchemaTest, DeletingAnEquipmentMonthRemovesItsTypeMonthOnly) {
    addStructureWithEquipment(1, "A", 2);
    // BOI is at index 1, so the boiler is 102 and its months are 102001 and 102002.
    const qlonglong boiler = equipKey(1, static_cast<int>(kTypeCodes.indexOf("BOI")));

    exec("DELETE FROM EA_EQUIP_ACTV WHERE EA_ID_AK = ?", {boiler * 1000 + 2});

    // Only month 2's per-type row goes; month 1's row and the boiler's description row remain.
    EXPECT_EQ(count("EA_BOI"), 1);
    EXPECT_EQ(scalar("SELECT EA_ID_AK FROM EA_BOI").toLongLong(), boiler * 1000 + 1);
    EXPECT_EQ(count("ED_BOI"), 1);
}

TEST_F(SchemaTest, ChildRowsNeedTheirParent) {
    const QString error = tryExec("INSERT INTO ED_FLA (ED_ID_AK) VALUES (?)", {99});
    EXPECT_TRUE(error.contains("FOREIGN KEY constraint failed")) << error.toStdString();
}

// ---------------------------------------------------------------------------------------
// (c) Natural keys
// ---------------------------------------------------------------------------------------

struct KeyCase {
    // Used as the test-name suffix, so it must be unique and contain only letters, digits and
    // underscores.
    const char* name;
    // One of the k-statements below, with ? placeholders.
    const char* sql;
    // Bound in order to the statement's placeholders.
    QVariantList values;
    // Whether the insert must succeed; when false it must fail specifically on a UNIQUE
    // constraint.
    bool accepted;
};

// Combines the fixture's fresh database and helpers with GetParam access to one KeyCase.
class NaturalKeyTest : public SchemaTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(NaturalKeyTest, RefusesOnlyARealDuplicate) {
    // Seeds two structures in the same complex, a flare FL-1 on structure 1, a QC finding for it,
    // and one month (3/2017) each for structure 1 and the flare.
    exec("INSERT INTO PD_PLATFORM_DESC (PD_ID_AK, CMPLX_ID_NUM, STRUCT_NUM) VALUES (1, 'AB123', 'A1')");
    exec("INSERT INTO PD_PLATFORM_DESC (PD_ID_AK, CMPLX_ID_NUM, STRUCT_NUM) VALUES (2, 'AB123', 'A2')");
    exec(
        "INSERT INTO ED_EQUIP_DESC (ED_ID_AK, PD_ID_AK, ED_EQUIP_TYP, ED_TULVE_EQUIP_ID) VALUES (1, 1, 'FLA', 'FL-1')");
    exec("INSERT INTO QC (UserID, Month, Year, CmplxID, StructID, Level, EquipType, EquipID, FieldID, \"Desc\") "
         "VALUES ('AB', 0, 0, 'AB123', 'A1', 'EQUIPMENT', 'FLA', 'FL-1', 'Stack Orientation', 'x')");
    exec("INSERT INTO PA_PLATFORM_ACTV (SA_ID_AK, PD_ID_AK, PA_MO, PA_YR) VALUES (1, 1, 3, 2017)");
    exec("INSERT INTO EA_EQUIP_ACTV (EA_ID_AK, ED_ID_AK, EA_EQUIP_TYP, EA_MO, EA_YR) VALUES (1, 1, 'FLA', 3, 2017)");

    // Each case inserts with a primary key unused by the seed rows (structure 3, equipment 2,
    // month rows 2), so a refusal can only come from a natural key.
    const KeyCase& c = GetParam();
    const QString error = tryExec(QString::fromLatin1(c.sql), c.values);
    if (c.accepted)
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    else
        EXPECT_TRUE(error.contains("UNIQUE constraint failed")) << "accepted or other error: " << error.toStdString();
}

// Placeholders are structure key, type code and equipment id; the structure must be 1 or 2 to
// satisfy the parent key.
const char* const kAddEquipment =
    "INSERT INTO ED_EQUIP_DESC (ED_ID_AK, PD_ID_AK, ED_EQUIP_TYP, ED_TULVE_EQUIP_ID) VALUES (2, ?, ?, ?)";
// Placeholders are complex id and structure id.
const char* const kAddStructure = "INSERT INTO PD_PLATFORM_DESC (PD_ID_AK, CMPLX_ID_NUM, STRUCT_NUM) VALUES (3, ?, ?)";
// Placeholders are structure key, month and year.
const char* const kAddStructureMonth =
    "INSERT INTO PA_PLATFORM_ACTV (SA_ID_AK, PD_ID_AK, PA_MO, PA_YR) VALUES (2, ?, ?, ?)";
// Always a month of the seeded flare (equipment 1); placeholders are month and year.
const char* const kAddEquipmentMonth =
    "INSERT INTO EA_EQUIP_ACTV (EA_ID_AK, ED_ID_AK, EA_EQUIP_TYP, EA_MO, EA_YR) VALUES (2, 1, 'FLA', ?, ?)";
// Placeholders are user, equipment id and field id. The description 'y' differs from the seed's
// 'x', so a refusal shows the description is not part of the finding's key. Desc is quoted because
// DESC is an SQL keyword.
const char* const kAddFinding =
    "INSERT INTO QC (UserID, Month, Year, CmplxID, StructID, Level, EquipType, EquipID, FieldID, \"Desc\") "
    "VALUES (?, 0, 0, 'AB123', 'A1', 'EQUIPMENT', 'FLA', ?, ?, 'y')";

// The pairs show which columns belong to each key and that keys ignore case: "fl-1" or "fla" on
// structure 1 is refused against FL-1/FLA, while another structure or another type code is
// accepted. The last argument turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, NaturalKeyTest,
    ::testing::Values(KeyCase{"SameEquipment", kAddEquipment, {1, "FLA", "FL-1"}, false},
                      KeyCase{"EquipmentIdInOtherCase", kAddEquipment, {1, "FLA", "fl-1"}, false},
                      KeyCase{"TypeCodeInOtherCase", kAddEquipment, {1, "fla", "FL-1"}, false},
                      KeyCase{"SameIdOnAnotherStructure", kAddEquipment, {2, "FLA", "FL-1"}, true},
                      KeyCase{"SameIdOfAnotherType", kAddEquipment, {1, "VEN", "FL-1"}, true},
                      KeyCase{"AnotherIdOnTheStructure", kAddEquipment, {1, "FLA", "FL-2"}, true},
                      KeyCase{"SameStructureInOtherCase", kAddStructure, {"ab123", "a1"}, false},
                      KeyCase{"SameStructureIdInAnotherComplex", kAddStructure, {"AB124", "A1"}, true},
                      KeyCase{"SameStructureMonth", kAddStructureMonth, {1, 3, 2017}, false},
                      KeyCase{"AnotherMonthOfTheStructure", kAddStructureMonth, {1, 4, 2017}, true},
                      KeyCase{"SameMonthOfAnotherStructure", kAddStructureMonth, {2, 3, 2017}, true},
                      KeyCase{"SameEquipmentMonth", kAddEquipmentMonth, {3, 2017}, false},
                      KeyCase{"AnotherMonthOfTheEquipment", kAddEquipmentMonth, {4, 2017}, true},
                      KeyCase{"SameFindingInOtherCase", kAddFinding, {"ab", "fl-1", "stack orientation"}, false},
                      KeyCase{"FindingOfAnotherField", kAddFinding, {"AB", "FL-1", "Stack Inner Diameter"}, true}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Lookups the program runs once per row of a tree or a QC walk must not scan their table.
struct LookupCase {
    // Test-name suffix, unique per case.
    const char* name;
    // The lookup as the program issues it; the literal values are arbitrary because only the plan
    // is read.
    const char* sql;
};

class LookupTest : public SchemaTest, public ::testing::WithParamInterface<LookupCase> {};

// EXPLAIN QUERY PLAN works on the empty template, since the plan does not depend on rows being
// present.
TEST_P(LookupTest, UsesAnIndex) {
    QSqlQuery q = exec(QString("EXPLAIN QUERY PLAN ") + GetParam().sql);
    QStringList plan;
    while (q.next())
        plan << q.value(q.record().count() - 1).toString();
    const QString text = plan.join(" | ");
    // A search that uses an index or the rowid key mentions one of these phrases, while a full
    // table scan mentions none of them.
    EXPECT_TRUE(text.contains("USING INDEX") || text.contains("USING COVERING INDEX") ||
                text.contains("USING INTEGER PRIMARY KEY"))
        << text.toStdString();
}

// Each case pairs a lookup with the columns it filters on; StructureByIds and Finding use the same
// columns as the natural keys tested above.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupTest,
    ::testing::Values(
        LookupCase{"StructureMonthsOfAStructure", "SELECT * FROM PA_PLATFORM_ACTV WHERE PD_ID_AK = 1"},
        LookupCase{"EquipmentOfAStructure", "SELECT * FROM ED_EQUIP_DESC WHERE PD_ID_AK = 1"},
        LookupCase{"MonthsOfAnEquipment", "SELECT * FROM EA_EQUIP_ACTV WHERE ED_ID_AK = 1"},
        LookupCase{"StructureMonth",
                   "SELECT * FROM PA_PLATFORM_ACTV WHERE PD_ID_AK = 1 AND PA_MO = 2 AND PA_YR = 2017"},
        LookupCase{"EquipmentMonth", "SELECT * FROM EA_EQUIP_ACTV WHERE ED_ID_AK = 1 AND EA_MO = 2 AND EA_YR = 2017"},
        LookupCase{"SurveyMonth", "SELECT * FROM EA_EQUIP_ACTV WHERE EA_MO = 2 AND EA_YR = 2017"},
        LookupCase{"StructureByIds", "SELECT * FROM PD_PLATFORM_DESC WHERE CMPLX_ID_NUM = 'a' AND STRUCT_NUM = 'b'"},
        LookupCase{"Finding",
                   "SELECT * FROM QC WHERE UserID = 'a' AND Month = 0 AND Year = 0 AND CmplxID = 'c' AND "
                   "StructID = 's' AND Level = 'EQUIPMENT' AND EquipType = 'FLA' AND EquipID = 'e' AND FieldID = 'f'"}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// (d) The blank template
// ---------------------------------------------------------------------------------------

TEST_F(SchemaTest, TemplateHoldsNoRows) {
    // Covers the holding tables too, since userTables lists every non-internal table.
    for (const QString& table : userTables())
        EXPECT_EQ(count(table), 0) << table.toStdString();
}

TEST_F(SchemaTest, ConfigurationRowAddedBlankHoldsZeros) {
    // Guarantees the insert below creates the only row, so the unfiltered select reads that row.
    ASSERT_EQ(count("SYS_CONFIG"), 0);
    exec("INSERT INTO SYS_CONFIG DEFAULT VALUES");
    QSqlQuery q = exec("SELECT sys_yr, SYS_MAX_MO, ERR_CHK_LVL, typeof(sys_yr) FROM SYS_CONFIG");
    ASSERT_TRUE(q.next());
    // The SQLite driver returns integers as qlonglong, so each default must be the integer 0.
    EXPECT_EQ(q.value(0), QVariant(0LL));
    EXPECT_EQ(q.value(1), QVariant(0LL));
    EXPECT_EQ(q.value(2), QVariant(0LL));
    // Confirms the default is stored as an integer, not as the text '0', which would also convert
    // to 0.
    EXPECT_EQ(q.value(3).toString(), "integer");
}

TEST_F(SchemaTest, CrossReferenceHasItsTwoIndexes) {
    // ORDER BY name puts EquipID ahead of StructID; false means neither index is unique.
    QSqlQuery q = exec("SELECT name, \"unique\" FROM pragma_index_list('QC_XREF') ORDER BY name");
    std::vector<std::pair<QString, bool>> indexes;
    while (q.next())
        indexes.emplace_back(q.value(0).toString(), q.value(1).toBool());
    const std::vector<std::pair<QString, bool>> expected = {{"EquipID", false}, {"StructID", false}};
    EXPECT_EQ(indexes, expected);
    EXPECT_EQ(scalar("SELECT name FROM pragma_index_info('StructID')").toString(), "StructID");
    EXPECT_EQ(scalar("SELECT name FROM pragma_index_info('EquipID')").toString(), "EquipID");
}

// ---------------------------------------------------------------------------------------
// (e) Text storage
// ---------------------------------------------------------------------------------------

TEST_F(SchemaTest, TextWithQuotesAndNonAsciiRoundTrips) {
    // Combines a single quote, double quotes and non-ASCII letters, all passed as bound values
    // rather than spliced into SQL.
    const QString name = QString::fromUtf8("O'Brien \"Ltd\" \u00C6r\u00F8");
    exec("INSERT INTO CO_COMPANY (VESK_CO_NUM, CO_NAME, City) VALUES (?, ?, ?)", {"O'B", name, name});
    // The key is searched in lower case; the row is found only because key comparison ignores
    // case, and the values come back exactly as stored.
    QSqlQuery q = exec("SELECT VESK_CO_NUM, CO_NAME, City FROM CO_COMPANY WHERE VESK_CO_NUM = ?", {"o'b"});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "O'B");
    EXPECT_EQ(q.value(1).toString(), name);
    EXPECT_EQ(q.value(2).toString(), name);
}

TEST_F(SchemaTest, CompanyNumberIsTheOperatorsKey) {
    exec("INSERT INTO CO_COMPANY (VESK_CO_NUM) VALUES (?)", {"AB12"});
    // A second company whose number differs only in case is refused as a duplicate.
    EXPECT_TRUE(tryExec("INSERT INTO CO_COMPANY (VESK_CO_NUM) VALUES (?)", {"ab12"}).contains("UNIQUE"));
    // SQLite lets a non-integer primary key be NULL unless NOT NULL is declared, so this refusal
    // shows the number is required.
    EXPECT_TRUE(tryExec("INSERT INTO CO_COMPANY (CO_NAME) VALUES (?)", {"no number"}).contains("NOT NULL"));
}

}  // namespace
