// The generator of large inventories: records through the program's own procedures, values
// through the columns its screens save.
#include "bench/generator.h"

#include "bench/bench_app.h"
#include "core/equipment_records.h"
#include "core/structure_records.h"
#include "core/structures.h"
#include "core/survey_months.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <random>
#include <stdexcept>

namespace tulve::bench {

namespace {

// The equipment of every structure, in the order it is added: all sixteen types, the usual
// ones of a production platform twice.
const std::array<const char*, 20> kEquipmentMix = {"FLA", "FLA", "VEN", "VEN", "BOI", "BOI", "NGE",
                                                   "NGE", "DIE", "NGT", "STO", "LOA", "GLY", "AMI",
                                                   "DRI", "MUD", "LOS", "PNE", "PRE", "FUG"};

const char* const kAreas[] = {"EI", "SS", "SM", "VR", "WC", "GI", "MP", "ST", "EC", "HI"};

// A fault of the generator or of the program: generation stops with the program's messages.
[[noreturn]] void fail(const BenchApp& app, const std::string& what) {
    throw std::runtime_error(what + (app.dialogs.shown.empty() ? std::string()
                                                               : ": " + app.shownMessages().toStdString()));
}

void requireSilence(const BenchApp& app, const std::string& step) {
    if (!app.dialogs.shown.empty())
        fail(app, step + " reported a message");
}

// Values as a user types them: mostly plausible, a few left blank or out of the checked range.
class Values {
public:
    explicit Values(unsigned seed) : rng_(seed) {}

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    bool chance(double p) { return uniform(0, 1) < p; }

    // A number in [lo, hi] with one decimal; blank (Null) or the out-of-range value bad now and then.
    QVariant number(double lo, double hi, double bad) {
        const double r = uniform(0, 1);
        if (r < kBlank)
            return QVariant();
        if (r < kBlank + kOutOfRange)
            return bad;
        return std::round(uniform(lo, hi) * 10) / 10;
    }
    // One of the texts, or blank now and then.
    QVariant pick(std::initializer_list<const char*> texts) {
        if (chance(kBlank))
            return QVariant();
        const int i = static_cast<int>(uniform(0, static_cast<double>(texts.size())));
        return QString::fromLatin1(texts.begin()[std::min<size_t>(static_cast<size_t>(i), texts.size() - 1)]);
    }

private:
    static constexpr double kBlank = 0.012;
    static constexpr double kOutOfRange = 0.012;
    std::mt19937 rng_;
};

// A whole count of components in [lo, hi]; blank or the bad value now and then.
QVariant componentCount(Values& v, double lo, double hi, double bad) {
    const QVariant x = v.number(lo, hi, bad);
    return x.isNull() ? x : QVariant(std::round(x.toDouble()));
}

// Fugitive components: the eighteen counts, a facility size that mostly matches their total,
// the stream, VOC content and elevation, and an LDAR programme on some structures.
void fillFugitivesDescriptions(db::Database& db, Values& v) {
    static const char* const kCountColumns[] = {
        "VALVES_QTY",         "PUMP_SEALS_QTY",        "Connectors_qty",        "Flanges_qty",
        "Open_Ended_Lines_qty", "CENTCOMPWET_SEALS_QTY", "CENTCOMPDRY_SEALS_QTY", "RECIPCOMP_SEALS_QTY",
        "OTH_COMP_SEALS_QTY", "Diaphragms_qty",        "Drains_qty",            "Dump_Arms_qty",
        "Hatches_qty",        "Instruments_qty",       "Meters_qty",            "PRES_RELIEF_VALVES_QTY",
        "POLISHED_RODS_QTY",  "OTH_RELIEF_VALVES_QTY"};
    // Valves, connectors and flanges make most of a platform's components.
    static const double kTypical[] = {300, 8, 900, 500, 30, 2, 2, 4, 1, 6, 20, 2, 4, 60, 12, 25, 1, 10};
    QString sql = QStringLiteral("UPDATE ED_FUG SET STREAM_TYP = ?, FACIL_SIZE = ?, WGT_PER_VOC = ?, EQUIP_ELEV = ?, "
                                 "COUNT_TYPE = ?, IS_LDAR_IN_PLACE = ?, NBR_MONTHS_BETWEEN_INSPECTIONS = ?, "
                                 "INSPECTION_METHOD = ?");
    for (const char* column : kCountColumns)
        sql += QStringLiteral(", %1 = ?").arg(QString::fromLatin1(column));
    sql += QStringLiteral(" WHERE ED_ID_AK = ?");
    for (const db::Row& r : db.query(QStringLiteral("SELECT ED_ID_AK FROM ED_FUG ORDER BY ED_ID_AK"))) {
        const double scale = v.uniform(0.2, 12);
        QVariantList counts;
        double total = 0;
        for (double typical : kTypical) {
            const QVariant n = componentCount(v, 0, typical * scale, -1);
            counts << n;
            total += n.toDouble();
        }
        QVariant size = total <= 1000 ? QStringLiteral("S") : total <= 10000 ? QStringLiteral("M") : QStringLiteral("L");
        if (v.chance(0.03))
            size = total <= 1000 ? QStringLiteral("L") : QStringLiteral("S");
        else if (v.chance(0.012))
            size = QVariant();
        const bool ldar = v.chance(0.4);
        QVariantList values{v.pick({"LO", "HO", "OG", "OW", "GA", "NG"}), size, v.number(5, 60, 120),
                            v.number(20, 150, 5), v.pick({"Actual", "Actual", "Default"}),
                            ldar ? QVariant(QStringLiteral("Yes")) : v.pick({"No"}),
                            ldar ? componentCount(v, 1, 12, -1) : QVariant(),
                            ldar ? v.pick({"Optical Instrument", "Vapor Analyzer", "Visual Inspection"}) : QVariant()};
        db.execute(sql, values + counts + QVariantList{r[0]});
    }
}

// Mud degassing: the type of mud.
void fillMudDescriptions(db::Database& db, Values& v) {
    for (const db::Row& r : db.query(QStringLiteral("SELECT ED_ID_AK FROM ED_MUD ORDER BY ED_ID_AK")))
        db.execute(QStringLiteral("UPDATE ED_MUD SET Mud_Typ = ? WHERE ED_ID_AK = ?"),
                   {v.pick({"water-based", "water-based", "oil-based", "synthetic"}), r[0]});
}

// Writes the monthly row of every piece of one type in months first..last, in key order, in
// one transaction: columns is the SET list of EA_<code>, values gives its values for a monthly
// row (EA_ID_AK, ED_ID_AK); the row's key is bound last. The code is one of the fixed type
// codes, never data.
void fillTypeMonths(db::Database& db, const char* code, const char* columns, int first, int last,
                    const std::function<QVariantList(const db::Row&)>& values) {
    const QString type = QString::fromLatin1(code);
    const QString update =
        QStringLiteral("UPDATE EA_%1 SET %2 WHERE EA_ID_AK = ?").arg(type, QString::fromLatin1(columns));
    db::Transaction tx(db);
    for (const db::Row& r : db.query(QStringLiteral("SELECT T.EA_ID_AK, EA.ED_ID_AK FROM EA_%1 T JOIN EA_EQUIP_ACTV EA "
                                                    "ON EA.EA_ID_AK = T.EA_ID_AK WHERE EA.EA_MO BETWEEN ? AND ? "
                                                    "ORDER BY T.EA_ID_AK")
                                         .arg(type),
                                     {first, last})) {
        QVariantList params = values(r);
        params << r[0];
        db.execute(update, params);
    }
    tx.commit();
}

// One description column of every piece of a type, by its key; sql selects the key and the
// column.
std::map<int, QVariant> descriptionValues(db::Database& db, const QString& sql) {
    std::map<int, QVariant> out;
    for (const db::Row& r : db.query(sql))
        out[r[0].toInt()] = r[1];
    return out;
}

// Mud degassing: the days of drilling with mud in months first..last.
void fillMudMonths(db::Database& db, Values& v, int first, int last) {
    fillTypeMonths(db, "MUD", "DAYS_PER_MO = ?", first, last,
                   [&](const db::Row&) { return QVariantList{componentCount(v, 1, 31, 40)}; });
}

void addStructuresAndEquipment(BenchApp& app, const InventoryShape& shape) {
    Session& s = app.s;
    // One outer transaction over the whole batch; each procedure's own transaction nests in it.
    db::Transaction tx(*s.inv().Db);
    for (int i = 0; i < shape.structures; ++i) {
        const QString cmplx = InventoryComplexID(i);
        const QString structNum = InventoryStructureID(i);
        const QString area = QString::fromLatin1(kAreas[i % std::size(kAreas)]);
        const QString block = QString::number(20 + (i * 37) % 380);
        const QString name = QStringLiteral("Platform %1").arg(i + 1);
        if (!AddNewStructure(s, kInventoryCompany, cmplx, structNum, area, block, name))
            fail(app, "adding structure " + std::to_string(i + 1) + " failed");
        std::map<QString, int> perType;
        for (int e = 0; e < shape.equipmentPerStructure; ++e) {
            const QString code = QString::fromLatin1(kEquipmentMix[static_cast<size_t>(e) % kEquipmentMix.size()]);
            const int n = ++perType[code];
            const QString id = InventoryEquipmentID(code, n);
            auto activity = s.inv().rs.rsEAByType.find(code);
            db::Recordset* rsEAType = activity == s.inv().rs.rsEAByType.end() ? nullptr : activity->second.get();
            if (!AddEquipment(s, *s.inv().rs.rsEDByType.at(code), rsEAType, code, id))
                fail(app, "adding equipment " + id.toStdString() + " failed");
        }
    }
    tx.commit();
    requireSilence(app, "adding structures and equipment");
}

// Boilers: most burn natural gas, some another gas or an oil; each fuel class fills its boxes.
void fillBoilers(db::Database& db, Values& v) {
    for (const db::Row& r : db.query(QStringLiteral("SELECT ED_ID_AK FROM ED_BOI ORDER BY ED_ID_AK"))) {
        const QVariant fuel = v.pick({"NG", "NG", "NG", "NG", "PG", "WG", "D", "WO"});
        const bool oil = fuel == QVariant(QStringLiteral("D")) || fuel == QVariant(QStringLiteral("WO"));
        db.execute(QStringLiteral("UPDATE ED_BOI SET FUEL_TYP = ?, FUEL_H2S_CONTENT = ?, FUEL_HEAT_VAL = ?, "
                                  "MAX_RATED_FUEL_USE = ?, FUEL_USE_RATE = ?, FUEL_H2S_CONTENT_OIL = ?, "
                                  "FUEL_HEAT_VAL_OIL = ?, MAX_RATED_FUEL_USE_OIL = ?, HEAT_INPUT_RATE = ?, "
                                  "MAX_RATED_HI_RATE = ?, EMIS_CTRL = ?, EXH_OUT_HGT = ?, EXH_OUT_INNER_DIAM = ?, "
                                  "EXH_OUT_ANGLE = ?, EXH_OUT_EXIT_VEL = ?, EXH_OUT_EXIT_TEMP = ?, "
                                  "OTH_CTRL_DEVICE = 0 WHERE ED_ID_AK = ?"),
                   {fuel, oil ? QVariant() : v.number(0, 20, 2500), oil ? QVariant() : v.number(950, 1150, 400),
                    oil ? QVariant() : v.number(20000, 40000, 50), oil ? QVariant() : v.number(5000, 19000, 500000),
                    oil ? v.number(0.05, 1, 7) : QVariant(), oil ? v.number(18000, 20000, 30000) : QVariant(),
                    oil ? v.number(6000, 15000, 3000) : QVariant(), v.number(1, 9, 700), v.number(10, 40, 0),
                    v.pick({"N", "N", "L", "F"}), v.number(20, 95, 150), v.number(6, 36, 60), v.number(0, 180, 270),
                    v.number(10, 300, 1500), v.number(350, 900, 200), r[0]});
    }
}

void fillBoilerMonths(db::Database& db, Values& v, int first, int last) {
    auto fuel = descriptionValues(db, QStringLiteral("SELECT ED_ID_AK, FUEL_TYP FROM ED_BOI"));
    fillTypeMonths(db, "BOI", "OP_HR = ?, TOT_FUEL_USE = ?, FUEL_USE_RATE_OIL = ?, TOT_FUEL_USE_OIL = ?", first, last,
                   [&](const db::Row& r) {
                       const QString f = fuel[r[1].toInt()].toString();
                       const bool burnsOil = f == QLatin1String("D") || f == QLatin1String("WO");
                       return QVariantList{v.number(300, 744, 900), burnsOil ? QVariant() : v.number(500, 9000, 400000000),
                                           burnsOil ? v.number(50, 1500, 25000) : QVariant(),
                                           burnsOil ? v.number(10000, 900000, 20000000) : QVariant()};
                   });
}

// Drilling equipment: its exhaust; each month the hours, three fuels (some compared above the
// structure's totals) and now and then a rig's name.
void fillDrilling(db::Database& db, Values& v) {
    for (const db::Row& r : db.query(QStringLiteral("SELECT ED_ID_AK FROM ED_DRI ORDER BY ED_ID_AK")))
        db.execute(QStringLiteral("UPDATE ED_DRI SET EXH_OUT_HGT = ?, EXH_OUT_INNER_DIAM = ?, EXH_OUT_EXIT_VEL = ?, "
                                  "EXH_OUT_EXIT_TEMP = ?, EXH_OUT_ANGLE = ?, OTH_CTRL_DEVICE = 0 WHERE ED_ID_AK = ?"),
                   {v.number(30, 95, 130), v.number(4, 20, 50), v.number(20, 300, 400), v.number(500, 1000, 1200),
                    v.number(0, 90, 190), r[0]});
}

void fillDrillingMonths(db::Database& db, Values& v, int first, int last) {
    fillTypeMonths(db, "DRI", "OP_HR = ?, DIESEL_USE = ?, GASOLINE_USE = ?, NG_USE = ?, DRILLING_EQUIPMENT = ?", first,
                   last, [&](const db::Row&) {
                       return QVariantList{v.number(100, 744, 800), v.number(100, 20000, 90000), v.number(0, 100, 20000),
                                           v.number(0, 1500, 60000),
                                           v.chance(0.3) ? QVariant(QStringLiteral("Ocean Star")) : QVariant()};
                   });
}

// Natural gas engines: make, horsepower, burn and stroke, fuel, exhaust; each month the hours
// and the fuel used.
void fillGasEngines(db::Database& db, Values& v) {
    for (const db::Row& r : db.query(QStringLiteral("SELECT ED_ID_AK FROM ED_NGE ORDER BY ED_ID_AK")))
        db.execute(QStringLiteral("UPDATE ED_NGE SET MFG = ?, model = ?, MAX_HP = ?, OP_HP = ?, ENGINE_BURN_TYP = ?, "
                                  "ENGINE_STROKE_CYCLE = ?, FUEL_HEAT_VAL = ?, FUEL_H2S_CONTENT = ?, "
                                  "FUEL_USE_RATE = ?, MAX_RATED_FUEL_USE = ?, EXH_OUT_HGT = ?, EXH_OUT_INNER_DIAM = ?, "
                                  "EXH_OUT_EXIT_VEL = ?, EXH_OUT_EXIT_TEMP = ?, EXH_OUT_ANGLE = ?, "
                                  "EMISSION_CONTROLS = ?, OTH_CTRL_DEVICE = 0 WHERE ED_ID_AK = ?"),
                   {v.pick({"Waukesha", "Caterpillar", "Ajax"}), v.pick({"L7042GL", "G3516", "DPC-360"}),
                    v.number(1200, 2000, 12000), v.number(500, 1100, 11000), v.pick({"L", "C", "R"}),
                    v.pick({"2", "4", "4"}), v.number(950, 1150, 1600), v.number(0, 20, 12000),
                    v.number(6000, 7500, 9000), v.number(7600, 9500, 2000), v.number(30, 120, 320),
                    v.number(6, 24, 60), v.number(50, 250, 1200), v.number(600, 1000, 200), v.number(0, 90, 0),
                    v.pick({"None", "None", "Selective Catalytic Reduction (SCR)"}), r[0]});
}

void fillGasEngineMonths(db::Database& db, Values& v, int first, int last) {
    fillTypeMonths(db, "NGE", "OP_HR = ?, TOT_FUEL_USE = ?", first, last, [&](const db::Row&) {
        return QVariantList{v.number(300, 744, 760), v.number(500, 9000, 130000)};
    });
}

// Turbines: natural gas with its horsepower, fuel and rated maxima, a third of them dual-fuel
// with the diesel column filled too; the exhaust and emission control. Each month the gas
// hours and fuel and, for a dual-fuel turbine, the diesel hours and fuel.
void fillTurbines(db::Database& db, Values& v) {
    for (const db::Row& r : db.query(QStringLiteral("SELECT ED_ID_AK FROM ED_NGT ORDER BY ED_ID_AK"))) {
        const bool dual = v.chance(0.33);
        db.execute(QStringLiteral("UPDATE ED_NGT SET MFG = ?, model = ?, Purpose = ?, OP_HP = ?, FUEL_USE_RATE = ?, "
                                  "FUEL_H2S_CONTENT = ?, FUEL_HEAT_VAL = ?, MAX_HP = ?, MAX_RATED_FUEL_USE = ?, "
                                  "OP_HP_DIESEL = ?, AVG_FUEL_USAGE_DIESEL = ?, FUEL_SULFUR_CONTENT_DIESEL = ?, "
                                  "FUEL_HEAT_VAL_DIESEL = ?, MAX_HP_DIESEL = ?, MAX_RATED_FUEL_USE_DIESEL = ?, "
                                  "EXH_OUT_HGT = ?, EXH_OUT_INNER_DIAM = ?, EXH_OUT_EXIT_VEL = ?, "
                                  "EXH_OUT_EXIT_TEMP = ?, EXH_OUT_ANGLE = ?, EMISSION_CONTROLS = ?, "
                                  "OTH_CTRL_DEVICE = 0 WHERE ED_ID_AK = ?"),
                   {v.pick({"Solar", "Rolls-Royce", "GE"}), v.pick({"Centaur 40", "Taurus 60", "LM2500"}),
                    v.pick({"EG", "EG", "PP", "OT"}), v.number(2000, 5000, 31000), v.number(8000, 9500, 12000),
                    v.number(0, 20, 11000), v.number(950, 1150, 400), v.number(5500, 9000, 450),
                    v.number(10000, 12000, 16000), dual ? v.number(2000, 5000, 31000) : QVariant(),
                    dual ? v.number(8000, 9500, 12000) : QVariant(), dual ? v.number(0.05, 0.5, 10001) : QVariant(),
                    dual ? v.number(18000, 19500, 1600) : QVariant(), dual ? v.number(5500, 9000, 450) : QVariant(),
                    dual ? v.number(10000, 12000, 4000) : QVariant(), v.number(40, 120, 320), v.number(24, 72, 100),
                    v.number(100, 400, 1200), v.number(700, 1000, 300), v.number(0, 90, 200),
                    v.pick({"None", "None", "Selective Catalytic Reduction (SCR)"}), r[0]});
    }
}

void fillTurbineMonths(db::Database& db, Values& v, int first, int last) {
    auto dieselHP = descriptionValues(db, QStringLiteral("SELECT ED_ID_AK, OP_HP_DIESEL FROM ED_NGT"));
    fillTypeMonths(db, "NGT", "OP_HR = ?, TOT_FUEL_USE = ?, OP_HR_DIESEL = ?, TOT_FUEL_USE_DIESEL = ?", first, last,
                   [&](const db::Row& r) {
                       const bool diesel = !dieselHP[r[1].toInt()].isNull();
                       return QVariantList{v.number(300, 744, 800), v.number(5000, 60000, 600000),
                                           diesel ? v.number(0, 200, 750) : QVariant(),
                                           diesel ? v.number(100, 20000, 2500000) : QVariant()};
                   });
}

// Diesel or gasoline engines: mostly diesel, some gasoline or waste oil, the heating value of the
// fuel; the exhaust. Each month the hours and the fuel used.
void fillDieselEngines(db::Database& db, Values& v) {
    for (const db::Row& r : db.query(QStringLiteral("SELECT ED_ID_AK FROM ED_DIE ORDER BY ED_ID_AK"))) {
        const QVariant fuel = v.pick({"D", "D", "D", "G", "W"});
        const bool gasoline = fuel == QVariant(QStringLiteral("G"));
        db.execute(QStringLiteral("UPDATE ED_DIE SET OP_HP = ?, FUEL_USE_RATE = ?, FUEL_TYP = ?, "
                                  "FUEL_SULFUR_CONTENT = ?, MAX_HP = ?, FUEL_HEAT_VAL = ?, MAX_RATED_FUEL_USE = ?, "
                                  "EXH_OUT_HGT = ?, EXH_OUT_INNER_DIAM = ?, EXH_OUT_EXIT_VEL = ?, "
                                  "EXH_OUT_EXIT_TEMP = ?, EXH_OUT_ANGLE = ?, OTH_CTRL_DEVICE = 0 WHERE ED_ID_AK = ?"),
                   {v.number(50, 600, 3100), v.number(6000, 7500, 9000), fuel, v.number(0.01, 0.5, 6),
                    v.number(650, 900, 5), gasoline ? v.number(19500, 21000, 18500) : v.number(18500, 20000, 22000),
                    v.number(7600, 9500, 21000), v.number(20, 90, 310), v.number(2, 12, 50), v.number(50, 300, 1200),
                    v.number(500, 900, 250), v.number(0, 90, 190), r[0]});
    }
}

void fillDieselEngineMonths(db::Database& db, Values& v, int first, int last) {
    fillTypeMonths(db, "DIE", "OP_HR = ?, TOT_FUEL_USE = ?", first, last, [&](const db::Row&) {
        return QVariantList{v.number(50, 744, 760), v.number(100, 9000, 400000)};
    });
}

// ---- Routing ----

// Where a piece of equipment's gas goes: each type gives its destinations with the cumulative
// share up to which each is drawn (the last takes the rest). A remote destination sends it to
// the structure's first flare or first cold vent (every structure has both).
struct Route {
    QString destination;
    QVariant receiver;
    bool local = false;
    bool flaredHere = false;
};

struct Share {
    double upTo;
    const char* destination;
};

Route pickRoute(Values& v, std::initializer_list<Share> shares) {
    const double r = v.uniform(0, 1);
    Route route;
    for (const Share& share : shares) {
        route.destination = QString::fromLatin1(share.destination);
        if (r < share.upTo)
            break;
    }
    route.flaredHere = route.destination == QLatin1String("FL");
    route.local = route.flaredHere || route.destination == QLatin1String("VL");
    if (route.destination == QLatin1String("FR"))
        route.receiver = QStringLiteral("FLA") + InventoryFlareID(1);
    else if (route.destination == QLatin1String("VR"))
        route.receiver = QStringLiteral("VEN") + InventoryEquipmentID(QStringLiteral("VEN"), 1);
    return route;
}

// A tank's or loading operation's vapour: half vent locally, a fifth flare locally, the rest
// go to the structure's flare or vent.
Route pickVapourRoute(Values& v) {
    return pickRoute(v, {{0.5, "VL"}, {0.7, "FL"}, {0.85, "FR"}, {1, "VR"}});
}

// Pneumatic pumps: a make and model of the lookup (which gets a few rows), most venting
// locally with their outlet, some routed to the structure's first flare or to the system.
// Each month the hours and the fuel gas rate.
void fillPumps(db::Database& db, Values& v) {
    static const char* const kPairs[][2] = {{"Wilden", "P1"}, {"Wilden", "P2"}, {"Texsteam", "5100"}, {"Linc", "84T"}};
    for (const auto& pair : kPairs)
        db.execute(QStringLiteral("INSERT INTO listPNE (Mfr, Model) VALUES (?, ?)"),
                   {QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1])});
    for (const db::Row& r : db.query(QStringLiteral("SELECT ED_ID_AK FROM ED_PNE ORDER BY ED_ID_AK"))) {
        const auto& pair = kPairs[static_cast<size_t>(v.uniform(0, 3.999))];
        const Route route = pickRoute(v, {{0.7, "VL"}, {0.85, "FR"}, {1, "RS"}});
        const bool local = route.local;
        db.execute(QStringLiteral("UPDATE ED_PNE SET MFG = ?, model = ?, EMIS_DEST = ?, SENT_TO_ID = ?, "
                                  "EXH_OUT_HGT = ?, EXH_OUT_INNER_DIAM = ?, EXH_OUT_EXIT_VEL = ?, "
                                  "EXH_OUT_EXIT_TEMP = ?, EXH_OUT_ANGLE = ? WHERE ED_ID_AK = ?"),
                   {v.pick({pair[0]}), v.pick({pair[1]}), route.destination, route.receiver,
                    local ? v.number(20, 90, 400) : QVariant(), local ? v.number(0.5, 2, 40) : QVariant(),
                    local ? v.number(5, 60, 2000) : QVariant(), local ? v.number(60, 100, 2000) : QVariant(),
                    local ? v.number(0, 90, 400) : QVariant(), r[0]});
    }
}

void fillPumpMonths(db::Database& db, Values& v, int first, int last) {
    fillTypeMonths(db, "PNE", "OP_HR = ?, FUEL_USE_RATE = ?", first, last,
                   [&](const db::Row&) { return QVariantList{v.number(100, 744, 800), v.number(5, 60, 0)}; });
}

// Pneumatic controllers: a service type, make and model of the lookup (which gets a few rows),
// their number, elevation and bleed class. Each month the hours and the fuel gas rate.
void fillControllers(db::Database& db, Values& v) {
    static const char* const kTriples[][3] = {
        {"PC", "Fisher", "4150"}, {"LC", "Fisher", "L2"}, {"PC", "Norriseal", "1001"}, {"LC", "Kimray", "HPG"}};
    for (const auto& triple : kTriples)
        db.execute(QStringLiteral("INSERT INTO listPRE (ServiceType, Mfr, Model) VALUES (?, ?, ?)"),
                   {QString::fromLatin1(triple[0]), QString::fromLatin1(triple[1]), QString::fromLatin1(triple[2])});
    for (const db::Row& r : db.query(QStringLiteral("SELECT ED_ID_AK FROM ED_PRE ORDER BY ED_ID_AK"))) {
        const auto& triple = kTriples[static_cast<size_t>(v.uniform(0, 3.999))];
        db.execute(QStringLiteral("UPDATE ED_PRE SET SERVICE_TYP = ?, MFG = ?, model = ?, QTY = ?, EQUIP_ELEV = ?, "
                                  "BLEED_RATE = ? WHERE ED_ID_AK = ?"),
                   {QString::fromLatin1(triple[0]), v.pick({triple[1]}), v.pick({triple[2]}),
                    componentCount(v, 1, 40, -1), v.number(10, 120, 0),
                    v.pick({"Low-bleed (<6 scfh)", "Low-bleed (<6 scfh)", "Intermittent", "High-bleed (>6 scfh)"}),
                    r[0]});
    }
}

void fillControllerMonths(db::Database& db, Values& v, int first, int last) {
    fillTypeMonths(db, "PRE", "OP_HR = ?, FUEL_USE_RATE = ?", first, last,
                   [&](const db::Row&) { return QVariantList{v.number(100, 744, 800), v.number(1, 40, 0)}; });
}

// Descriptions: the structure's location and sales-gas composition, the flare's stack, and
// the types with generators of their own.
void fillDescriptions(BenchApp& app, Values& v) {
    db::Database& db = *app.s.inv().Db;
    db::Transaction tx(db);
    for (const db::Row& r : db.query(QStringLiteral("SELECT PD_ID_AK FROM PD_PLATFORM_DESC ORDER BY PD_ID_AK"))) {
        // A composition that adds up to 100 mole %, methane taking the rest.
        const std::array<double, 13> minor = {0, 0, v.uniform(0.2, 2), v.uniform(0.3, 2.5), v.uniform(3, 7),
                                              v.uniform(1, 3), v.uniform(0.2, 0.6), v.uniform(0.2, 0.8),
                                              v.uniform(0.05, 0.3), v.uniform(0.05, 0.3), v.uniform(0.02, 0.2),
                                              v.uniform(0.01, 0.1), v.uniform(0.01, 0.05)};
        QVariantList gas;
        double rest = 100;
        for (double x : minor) {
            const double rounded = std::round(x * 100) / 100;
            gas << rounded;
            rest -= rounded;
        }
        db.execute(QStringLiteral(
                       "UPDATE PD_PLATFORM_DESC SET LEASE_NUM = ?, LATITUDE = ?, LONGITUDE = ?, DIST_TO_SHORE = ?, "
                       "WATER_DEPTH_FT = ?, SalesGasH2SContent = ?, SalesGasO2Content = ?, SalesGasCO2Content = ?, "
                       "SalesGasN2Content = ?, SalesGasC2Content = ?, SalesGasC3Content = ?, SalesGasiC4Content = ?, "
                       "SalesGasnC4Content = ?, SalesGasiC5Content = ?, SalesGasnC5Content = ?, SalesGasC6Content = ?, "
                       "SalesGasC7Content = ?, SalesGasC8PlusContent = ?, SalesGasC1Content = ?, SALES_GAS_TOTAL = ?, "
                       "MINOR_SOURCE_EXEMPT = 0, MINOR_SOURCE_EXEMPT_WHAT = -1 WHERE PD_ID_AK = ?"),
                   QVariantList{QStringLiteral("OCS-G %1").arg(static_cast<int>(v.uniform(1000, 30000)), 5, 10,
                                                               QLatin1Char('0')),
                                v.number(26.5, 29.8, 32), v.number(-94, -88, -80), v.number(3, 180, 650),
                                v.number(20, 1200, 20)}
                       + gas + QVariantList{std::round(rest * 100) / 100, 100, r[0]});
    }
    for (const db::Row& r : db.query(QStringLiteral("SELECT ED_ID_AK FROM ED_FLA ORDER BY ED_ID_AK"))) {
        const bool pilot = !v.chance(0.3);
        db.execute(QStringLiteral("UPDATE ED_FLA SET CONC_H2S = ?, FLA_EFFIC = ?, FLA_SMOKE_FLG = ?, "
                                  "CTRL_FLA_PILOT_FLG = ?, PILOT_FUEL_FEED_RATE = ?, STK_OUT_ELEV = ?, "
                                  "STK_INNER_DIAM = ?, STK_EXIT_VEL = ?, STK_EXIT_TEMP = ?, STK_ANGLE = ?, "
                                  "OTH_CTRL_DEVICE = 0 WHERE ED_ID_AK = ?"),
                   {v.number(0, 3000, 150000), v.number(96, 99.5, 100), v.pick({"N", "N", "N", "L", "M"}),
                    pilot ? -1 : 0, pilot ? v.number(1, 30, 150) : QVariant(), v.number(60, 250, 400),
                    v.number(6, 30, 48), v.number(10, 400, 1200), v.number(1300, 1900, 900), v.number(0, 90, 200),
                    r[0]});
    }
    fillFugitivesDescriptions(db, v);
    fillMudDescriptions(db, v);
    fillBoilers(db, v);
    fillDrilling(db, v);
    fillGasEngines(db, v);
    fillTurbines(db, v);
    fillDieselEngines(db, v);
    fillPumps(db, v);
    fillControllers(db, v);
    tx.commit();
}

// ---- Cold vents ----

// The stack, the condenser of about a third of them and no other control device.
void fillVentDescriptions(BenchApp& app, Values& v) {
    db::Database& db = *app.s.inv().Db;
    db::Transaction tx(db);
    for (const db::Row& r : db.query(QStringLiteral("SELECT ED_ID_AK FROM ED_VEN ORDER BY ED_ID_AK"))) {
        const bool condenser = v.chance(0.3);
        db.execute(QStringLiteral("UPDATE ED_VEN SET VENT_TYP = ?, STK_OUT_ELEV = ?, STK_INNER_DIAM = ?, "
                                  "STK_EXIT_VEL = ?, STK_EXIT_TEMP = ?, STK_ANGLE = ?, CTRL_TECH = ?, "
                                  "CONDENSER_TEMP = ?, CONDENSER_PRES = ?, OTH_CTRL_DEVICE = 0 WHERE ED_ID_AK = ?"),
                   {v.pick({"H", "L", "L"}), v.number(40, 250, 400), v.number(4, 24, 60), v.number(5, 300, 1500),
                    v.number(60, 150, 260), v.number(0, 90, 200), condenser ? QStringLiteral("CND") : QStringLiteral("NONE"),
                    condenser ? v.number(40, 150, 250) : QVariant(), condenser ? v.number(14, 60, 0.1) : QVariant(),
                    r[0]});
    }
    tx.commit();
}

// Hours, volume vented and the vent gas of every vent month of months first..last.
void fillVentMonths(db::Database& db, Values& v, int first, int last) {
    fillTypeMonths(db, "VEN", "OP_HR = ?, VOL_VENTED = ?, CONC_H2S = ?, CONC_VOC = ?, VOC_MOLE_WGT = ?", first, last,
                   [&](const db::Row&) {
                       return QVariantList{v.number(100, 744, 800), v.number(10, 8000, 25000), v.number(0, 500, 150000),
                                           v.number(1000, 400000, 2000000), v.number(30, 90, 250)};
                   });
}

// ---- Storage tanks ----

// Shape, roof, paint, breather vents and the routing of the vapour.
void fillTankDescriptions(BenchApp& app, Values& v) {
    db::Database& db = *app.s.inv().Db;
    db::Transaction tx(db);
    for (const db::Row& r : db.query(QStringLiteral("SELECT ED_ID_AK FROM ED_STO ORDER BY ED_ID_AK"))) {
        const bool cylinder = !v.chance(0.2);
        const bool standing = !v.chance(0.25);
        const Route route = pickVapourRoute(v);
        const bool local = route.local;
        const bool flaredHere = route.flaredHere;
        db.execute(
            QStringLiteral("UPDATE ED_STO SET PROD_TYP = ?, IS_EQUIPPED_WITH_FLASH_TANK = ?, TANK_SHAPE = ?, "
                           "TANK_ORIENTATION = ?, TANK_SHELL_DIAM = ?, TANK_SHELL_HGT = ?, TANK_SHELL_LENGTH = ?, "
                           "TANK_SHELL_WIDTH1 = ?, TANK_SHELL_WIDTH2 = ?, FIXED_ROOF = -1, TANK_ROOF_TYP = ?, "
                           "TANK_ROOF_HGT = ?, TANK_PAINT_COLOR = ?, TANK_PAINT_CND = ?, BREATH_VEN_PRES = ?, "
                           "BREATH_VEN_VAC = ?, EMIS_DEST = ?, SENT_TO_ID = ?, EXH_OUT_HGT = ?, EXH_OUT_INNER_DIAM = ?, "
                           "EXH_OUT_EXIT_VEL = ?, EXH_OUT_EXIT_TEMP = ?, EXH_OUT_ANGLE = ?, FLA_FEED_RATE = ?, "
                           "FLA_COMBUST_TEMP = ?, FLA_EFFIC = ?, CTRL_TECH = 'NONE', OTH_CTRL_DEVICE = 0 "
                           "WHERE ED_ID_AK = ?"),
            {v.pick({"CR", "CR", "CO"}), v.chance(0.2) ? QStringLiteral("Yes") : QStringLiteral("No"),
             cylinder ? QStringLiteral("C") : QStringLiteral("R"), standing ? QStringLiteral("V") : QStringLiteral("H"),
             cylinder ? v.number(8, 40, 60) : QVariant(), cylinder && !standing ? QVariant() : v.number(10, 40, 60),
             standing ? QVariant() : v.number(10, 40, 60), cylinder ? QVariant() : v.number(5, 30, 60),
             cylinder || !standing ? QVariant() : v.number(5, 30, 60), v.pick({"C", "D", "F"}), v.number(0.5, 6, 25),
             v.pick({"WN", "WN", "GL", "AS"}), v.pick({"G", "G", "P"}), v.number(0.02, 1, 6), v.number(-1, -0.03, 0),
             route.destination, route.receiver, local ? v.number(40, 95, 150) : QVariant(),
             local ? v.number(2, 12, 40) : QVariant(), local ? v.number(1, 50, 1200) : QVariant(),
             local && !flaredHere ? v.number(60, 120, 1200) : QVariant(), local ? v.number(0, 90, 200) : QVariant(),
             flaredHere ? v.number(10, 500, 12000) : QVariant(), flaredHere ? v.number(1450, 1900, 1200) : QVariant(),
             flaredHere ? v.number(95, 99, 100) : QVariant(), r[0]});
    }
    tx.commit();
}

// Throughput (now and then above the structure's crude oil throughput), liquid and vapour
// of every tank month of months first..last.
void fillTankMonths(db::Database& db, Values& v, int first, int last) {
    fillTypeMonths(db, "STO",
                   "THRUPUT = ?, TANK_AVG_LIQ_HGT = ?, TANK_BULK_LIQ_TEMP = ?, API_GRAV = ?, REID_VP = ?, "
                   "TANK_VAPWGT_PVOC = ?, TANK_VOC_MOLEWGT = ?",
                   first, last, [&](const db::Row&) {
                       return QVariantList{v.number(500, 60000, 6000000), v.number(2, 8, 60), v.number(60, 130, 40),
                                           v.number(20, 45, 80),         v.number(2, 12, 25), v.number(20, 90, 99),
                                           v.number(40, 80, 250)};
                   });
}

// ---- Glycol dehydrators ----

// Wet gas, flash tank, stripping gas and flash gas; most vent or flare locally, the rest send
// their gas to the structure's first flare or first cold vent; some have vapour recovery or
// another control device.
void fillGlycolDescriptions(BenchApp& app, Values& v) {
    db::Database& db = *app.s.inv().Db;
    db::Transaction tx(db);
    for (const db::Row& r : db.query(QStringLiteral("SELECT ED_ID_AK FROM ED_GLY ORDER BY ED_ID_AK"))) {
        const Route route = pickRoute(v, {{0.5, "VL"}, {0.75, "FL"}, {0.9, "FR"}, {1, "VR"}});
        const QString& destination = route.destination;
        const bool local = route.local;
        const bool flaredHere = route.flaredHere;
        const QVariant& receiver = route.receiver;
        const bool flashTank = v.chance(0.6);
        const QVariant stripping = v.pick({"NO", "NO", "DG", "FG", "NI"});
        const bool condenser = v.chance(0.3);
        const bool device = v.chance(0.1);
        db.execute(
            QStringLiteral("UPDATE ED_GLY SET WET_GAS_TEMP = ?, WET_GAS_PRES = ?, FLASH_TANK_FLG = ?, FLASH_TANK_TEMP = ?, "
                           "FLASH_TANK_PRES = ?, STRIPPING_GAS = ?, STRIPPING_GAS_FLOWRATE = ?, Disposition = ?, "
                           "EMIS_DEST = ?, SENT_TO_ID = ?, EXH_OUT_HGT = ?, EXH_OUT_INNER_DIAM = ?, EXH_OUT_EXIT_VEL = ?, "
                           "EXH_OUT_EXIT_TEMP = ?, EXH_OUT_ANGLE = ?, FLA_FEED_RATE = ?, FLA_COMBUST_TEMP = ?, "
                           "FLA_EFFIC = ?, CTRL_TECH = ?, CONDENSER_TEMP = ?, CONDENSER_PRES = ?, OTH_CTRL_DEVICE = ?, "
                           "OTH_CTRL_DESC = ?, OTH_CTRL_EFFIC_VOC = ? WHERE ED_ID_AK = ?"),
            {v.number(60, 150, 250), v.number(500, 1500, 6000), flashTank ? -1 : 0,
             flashTank ? v.number(100, 200, 400) : QVariant(), flashTank ? v.number(30, 80, 2000) : QVariant(), stripping,
             stripping == QStringLiteral("NO") ? QVariant() : v.number(1, 40, 20000), v.pick({"RS", "VL", "FL"}),
             destination, receiver, local ? v.number(30, 90, 150) : QVariant(), local ? v.number(2, 12, 30) : QVariant(),
             local ? v.number(1, 50, 1200) : QVariant(), local && !flaredHere ? v.number(100, 300, 60) : QVariant(),
             local ? v.number(0, 90, 200) : QVariant(), flaredHere ? v.number(10, 500, 25000) : QVariant(),
             flaredHere ? v.number(1450, 1900, 1200) : QVariant(), flaredHere ? v.number(95, 99, 100) : QVariant(),
             condenser ? QStringLiteral("VR/C") : QStringLiteral("NONE"), condenser ? v.number(60, 150, 250) : QVariant(),
             condenser ? v.number(5, 50, 2000) : QVariant(), device ? -1 : 0,
             device ? QVariant(QStringLiteral("Thermal oxidizer")) : QVariant(), device ? v.number(90, 98, 100) : QVariant(),
             r[0]});
    }
    tx.commit();
}

// The processed throughput of every month of months first..last, now and then above the
// structure's natural gas throughput.
void fillGlycolMonths(db::Database& db, Values& v, int first, int last) {
    fillTypeMonths(db, "GLY", "TOT_GAS_THRUPUT = ?", first, last,
                   [&](const db::Row&) { return QVariantList{v.number(50, 3000, 20000)}; });
}

// ---- Losses from flashing ----

// Vessel type and API gravity; most vent or flare locally through their own outlet, some are
// routed to a system, the rest to the structure's first flare or first cold vent.
void fillLossesDescriptions(BenchApp& app, Values& v) {
    db::Database& db = *app.s.inv().Db;
    db::Transaction tx(db);
    for (const db::Row& r : db.query(QStringLiteral("SELECT ED_ID_AK FROM ED_LOS ORDER BY ED_ID_AK"))) {
        const Route route = pickRoute(v, {{0.4, "VL"}, {0.6, "FL"}, {0.75, "RS"}, {0.9, "FR"}, {1, "VR"}});
        const QString& destination = route.destination;
        const bool local = route.local;
        const QVariant& receiver = route.receiver;
        db.execute(QStringLiteral("UPDATE ED_LOS SET VESSEL_TYP = ?, API_SPGRAV = ?, EMIS_DEST = ?, SENT_TO_ID = ?, "
                                  "EXH_OUT_HGT = ?, EXH_OUT_INNER_DIAM = ?, EXH_OUT_EXIT_VEL = ?, "
                                  "EXH_OUT_EXIT_TEMP = ?, EXH_OUT_ANGLE = ? WHERE ED_ID_AK = ?"),
                   {v.pick({"Separator", "Separator", "Heater Treater", "Surge Tank", "Storage Tank", "Other"}),
                    v.number(15, 55, 0.5), destination, receiver, local ? v.number(35, 95, 150) : QVariant(),
                    local ? v.number(2, 24, 40) : QVariant(), local ? v.number(1, 60, 1200) : QVariant(),
                    local ? v.number(60, 160, 250) : QVariant(), local ? v.number(0, 90, 200) : QVariant(), r[0]});
    }
    tx.commit();
}

// ---- Loading operations ----

// Product and tank, the routing of the vapour (the loading operation's own ranges), vapour
// recovery on about a quarter of them and no other control device.
void fillLoadingDescriptions(BenchApp& app, Values& v) {
    db::Database& db = *app.s.inv().Db;
    db::Transaction tx(db);
    for (const db::Row& r : db.query(QStringLiteral("SELECT ED_ID_AK FROM ED_LOA ORDER BY ED_ID_AK"))) {
        const Route route = pickVapourRoute(v);
        const bool recovery = v.chance(0.25);
        db.execute(
            QStringLiteral("UPDATE ED_LOA SET EQUIP_ELEV = ?, TANK_PAINT_COLOR = ?, TANK_PAINT_COND = ?, REID_VP = ?, "
                           "TANK_VAPWGT_PVOC = ?, TANK_VOC_MOLEWGT = ?, EMIS_DEST = ?, SENT_TO_ID = ?, EXH_OUT_HGT = ?, "
                           "EXH_OUT_INNER_DIAM = ?, EXH_OUT_EXIT_VEL = ?, EXH_OUT_EXIT_TEMP = ?, EXH_OUT_ANGLE = ?, "
                           "FLA_FEED_RATE = ?, FLA_COMBUST_TEMP = ?, FLA_EFFIC = ?, CTRL_TECH = ?, CONDENSER_TEMP = ?, "
                           "CONDENSER_PRES = ?, OTH_CTRL_DEVICE = 0 WHERE ED_ID_AK = ?"),
            {v.number(20, 120, 400), v.pick({"WN", "WN", "GL", "AS"}), v.pick({"G", "G", "P"}), v.number(2, 12, 25),
             v.number(20, 90, 120), v.number(40, 80, 300), route.destination, route.receiver,
             route.local ? v.number(40, 95, 150) : QVariant(), route.local ? v.number(2, 12, 30) : QVariant(),
             route.local ? v.number(5, 50, 1200) : QVariant(),
             route.local && !route.flaredHere ? v.number(80, 150, 2500) : QVariant(),
             route.local ? v.number(0, 90, 200) : QVariant(), route.flaredHere ? v.number(10, 800, 25000) : QVariant(),
             route.flaredHere ? v.number(1450, 1900, 1200) : QVariant(),
             route.flaredHere ? v.number(95, 99, 100) : QVariant(),
             recovery ? QStringLiteral("VR/C") : QStringLiteral("NONE"), recovery ? v.number(40, 150, 250) : QVariant(),
             recovery ? v.number(14, 60, 0.1) : QVariant(), r[0]});
    }
    tx.commit();
}

// Pressures within (now and then above) the maximum of the vessel's type, temperatures,
// throughput and flash gas of every month of months first..last.
void fillLossesMonths(db::Database& db, Values& v, int first, int last) {
    auto vessels = descriptionValues(db, QStringLiteral("SELECT ED_ID_AK, VESSEL_TYP FROM ED_LOS"));
    fillTypeMonths(db, "LOS", "US_OP_PRES = ?, US_OP_TEMP = ?, DS_OP_PRES = ?, DS_OP_TEMP = ?, THRUPUT = ?, SCF_PER_BBL = ?",
                   first, last, [&](const db::Row& r) {
                       const QString vessel = vessels[r[1].toInt()].toString();
                       const double max = vessel == QLatin1String("Heater Treater") ? 100
                                          : vessel == QLatin1String("Surge Tank")   ? 40
                                          : vessel == QLatin1String("Storage Tank") ? 0.25
                                                                                    : 1500;
                       return QVariantList{v.number(0, max, max * 2),          v.number(60, 220, 300),
                                           v.number(0, max * 0.8, max * 2),    v.number(60, 200, 300),
                                           v.number(100, 25000, 40000),        v.number(5, 80, 500)};
                   });
}

// Volume loaded (now and then above the structure's crude oil throughput) and the bulk liquid
// temperature of every loading month of months first..last.
void fillLoadingMonths(db::Database& db, Values& v, int first, int last) {
    fillTypeMonths(db, "LOA", "VOL_LOADED = ?, TANK_BULK_LIQ_TEMP = ?", first, last,
                   [&](const db::Row&) { return QVariantList{v.number(100, 8000, 6000000), v.number(60, 110, 130)}; });
}

// ---- Amine units ----

// Model inputs, a composition near 100 %, and a routing: half vent locally, a fifth flare
// locally, a tenth go to the gas system, the rest to the structure's first flare or first cold
// vent.
void fillAmineDescriptions(BenchApp& app, Values& v) {
    db::Database& db = *app.s.inv().Db;
    db::Transaction tx(db);
    for (const db::Row& r : db.query(QStringLiteral("SELECT ED_ID_AK FROM ED_AMI ORDER BY ED_ID_AK"))) {
        const Route route = pickRoute(v, {{0.5, "VL"}, {0.7, "FL"}, {0.8, "RS"}, {0.9, "FR"}, {1, "VR"}});
        const QString& destination = route.destination;
        const bool local = route.local;
        const bool flaredHere = route.flaredHere;
        const QVariant& receiver = route.receiver;
        const bool flashTank = v.chance(0.6);
        const double h2s = std::round(v.uniform(0, 8) * 10) / 10;
        db.execute(
            QStringLiteral("UPDATE ED_AMI SET MODELINPUTS_FLG = -1, AMINE_TYP = ?, Sour_Pres = ?, Sour_Temp = ?, "
                           "FLASHTANK_FLG = ?, Flash_Temp = ?, Flash_Pres = ?, Disposition = ?, NUM = ?, "
                           "Amine_Feed_Pres = ?, Amine_Feed_Temp = ?, Amine_Feed_FlowRate = ?, Amine_Feed_AminePct = ?, "
                           "Amine_Feed_H2SPct = ?, Amine_Feed_CO2Pct = ?, Conc_NGH2S = ?, Conc_Methane = ?, "
                           "Conc_Ethane = 6, Conc_C3HC = 3, Conc_C4HC = 1, Conc_C5HC = 0.5, Conc_C6HC = 0.2, "
                           "Conc_C7HC = 0.2, Conc_C8plus_HC = 0.1, CONC_O2 = 0.5, CONC_CO2 = 2, CONC_N2 = 1.5, "
                           "UNG_CONC_TOTAL = 100, EMIS_DEST = ?, SENT_TO_ID = ?, EXH_OUT_HGT = ?, "
                           "EXH_OUT_INNER_DIAM = ?, EXH_OUT_EXIT_VEL = ?, EXH_OUT_TEMP = ?, EXH_OUT_ANGLE = ?, "
                           "FLA_FEED_RATE = ?, FLA_COMBUST_TEMP = ?, FLA_EFFIC = ?, CTRL_TECH = 'NONE', "
                           "OTH_CTRL_DEVICE = 0 WHERE ED_ID_AK = ?"),
            {v.pick({"MEA", "DEA", "MDEA"}), v.number(100, 900, 1500), v.number(60, 150, 200), flashTank ? -1 : 0,
             flashTank ? v.number(60, 150, 200) : QVariant(), flashTank ? v.number(20, 150, 300) : QVariant(),
             flashTank ? v.pick({"VL", "FL", "RS"}) : QVariant(), v.number(10, 22, 30), v.number(200, 1500, 2000),
             v.number(60, 150, 200), v.number(10, 350, 500), v.number(20, 50, 60), v.number(0, 1, 2),
             v.number(0, 1, 2), h2s, 85 - h2s, destination, receiver, local ? v.number(40, 95, 150) : QVariant(),
             local ? v.number(2, 12, 20) : QVariant(), local ? v.number(5, 50, 1200) : QVariant(),
             local && !flaredHere ? v.number(70, 200, 400) : QVariant(), local ? v.number(0, 90, 200) : QVariant(),
             flaredHere ? v.number(10, 3000, 5000) : QVariant(), flaredHere ? v.number(1450, 1900, 1200) : QVariant(),
             flaredHere ? v.number(95, 99, 100) : QVariant(), r[0]});
    }
    tx.commit();
}

// Processed throughput (now and then above the structure's natural gas throughput) and hours of
// every amine unit month of months first..last.
void fillAmineMonths(db::Database& db, Values& v, int first, int last) {
    fillTypeMonths(db, "AMI", "TOT_GAS_THRUPUT = ?, OP_HR = ?", first, last,
                   [&](const db::Row&) { return QVariantList{v.number(10, 5000, 20000), v.number(100, 744, 800)}; });
}

// The monthly figures of months first..last in one transaction: production, throughput and
// fuel of every structure month (a few months with "No Emissions to Report", saved as the
// panel saves them), hours, volume and the pilot question of every flare month, then the
// months of every other type.
void fillMonths(BenchApp& app, Values& v, int first, int last) {
    Session& s = app.s;
    db::Database& db = *s.inv().Db;
    db::Transaction tx(db);
    const auto months = db.query(
        QStringLiteral("SELECT SA_ID_AK FROM PA_PLATFORM_ACTV WHERE PA_MO BETWEEN ? AND ? ORDER BY SA_ID_AK"),
        {first, last});
    for (const db::Row& r : months) {
        const bool inactive = v.chance(0.03);
        db.execute(QStringLiteral("UPDATE PA_PLATFORM_ACTV SET PROD_OIL = ?, PROD_NG = ?, THRU_OIL = ?, THRU_NG = ?, "
                                  "TOT_FUEL_USE_NG = ?, TOT_FUEL_USE_GAS = ?, TOT_FUEL_USE_DIE = ?, STATUS = ? "
                                  "WHERE SA_ID_AK = ?"),
                   {v.number(1000, 150000, 6000000), v.number(10, 3000, 25000), v.number(1000, 160000, -5),
                    v.number(10, 3200, 21000), v.number(100, 30000, -1), v.number(0, 400, 12000),
                    v.number(100, 40000, -20), MonthStatusText(inactive ? MonthStatus::Inactive : MonthStatus::Active), r[0]});
        if (inactive)
            SetEquipStatusFromStructure(s.inv(), r[0].toInt());
    }
    SetFUGStatusFromStructure(s.inv());
    auto pilots = descriptionValues(db, QStringLiteral("SELECT ED_ID_AK, CTRL_FLA_PILOT_FLG FROM ED_FLA"));
    fillTypeMonths(db, "FLA", "OP_HR = ?, VOL_FLARED = ?, PILOT_INCLUDED_IN_VOLUME = ?", first, last,
                   [&](const db::Row& r) {
                       const bool pilot = pilots[r[1].toInt()].toInt() != 0;
                       return QVariantList{v.number(400, 744, 800), v.number(100, 15000, 24000),
                                           pilot ? v.pick({"Yes", "No"}) : QVariant()};
                   });
    fillMudMonths(db, v, first, last);
    fillBoilerMonths(db, v, first, last);
    fillDrillingMonths(db, v, first, last);
    fillGasEngineMonths(db, v, first, last);
    fillTurbineMonths(db, v, first, last);
    fillDieselEngineMonths(db, v, first, last);
    fillPumpMonths(db, v, first, last);
    fillControllerMonths(db, v, first, last);
    fillVentMonths(db, v, first, last);
    fillTankMonths(db, v, first, last);
    fillLossesMonths(db, v, first, last);
    fillAmineMonths(db, v, first, last);
    fillLoadingMonths(db, v, first, last);
    fillGlycolMonths(db, v, first, last);
    tx.commit();
}

void addMonth(BenchApp& app) {
    const qint16 before = app.s.inv().MaxMonth;
    if (!AddSurveyMonthRecords(app.s) || app.s.inv().MaxMonth != before + 1)
        fail(app, "adding month " + std::to_string(before + 1) + " failed");
}

void writeCopy(BenchApp& app, const QString& path) {
    QFile::remove(path);
    app.s.inv().Db->vacuumInto(path);
}

// The survey QC of months 1..last in Activity Edit Mode, as the user runs it: the survey's
// node, then the QC button.
void checkMonths(BenchApp& app, int last) {
    if (last < 1)
        return;
    if (app.s.nav.EditMode != EditMode::Activity)
        app.click("mnuSetEditMode");
    requireSilence(app, "changing to Activity Edit Mode");
    for (int m = 1; m <= last; ++m) {
        app.tree().nodeClick(SurveyNodeKey(kInventoryCompany, m, app.s.inv().InvYear));
        app.click("cmdQC");
        const QStringList shown = app.dialogs.texts();
        if (shown.size() != 1 || !shown.front().startsWith(QStringLiteral("QC completed")))
            fail(app, "the QC of month " + std::to_string(m) + " failed");
        app.dialogs.clear();
    }
}

}  // namespace

void GenerateInventory(const InventoryShape& shape, const QString& fullPath, const QString& beforeLastMonthPath) {
    if (shape.structures < 1 || shape.months < 2 || shape.months > 12 || shape.checkedMonths >= shape.months)
        throw std::invalid_argument("an inventory needs a structure, 2 to 12 months and an unchecked last month");
    BenchApp app;
    app.scriptRegistration();
    app.start();   // registers the operator; the inventory has month 1
    requireSilence(app, "registration");
    Values values(shape.seed);

    addStructuresAndEquipment(app, shape);
    while (app.s.inv().MaxMonth < shape.months - 1)
        addMonth(app);
    fillDescriptions(app, values);
    fillVentDescriptions(app, values);
    fillTankDescriptions(app, values);
    fillLossesDescriptions(app, values);
    fillAmineDescriptions(app, values);
    fillLoadingDescriptions(app, values);
    fillGlycolDescriptions(app, values);
    fillMonths(app, values, 1, shape.months - 1);
    requireSilence(app, "writing the values");
    checkMonths(app, shape.checkedMonths);
    if (!beforeLastMonthPath.isEmpty())
        writeCopy(app, beforeLastMonthPath);

    addMonth(app);
    fillMonths(app, values, shape.months, shape.months);
    requireSilence(app, "writing the inventory");
    writeCopy(app, fullPath);
}

}  // namespace tulve::bench
