/*
 * Builds the lists of equipment type codes once and uses them to check, upgrade, read and open the
 * tables of an inventory file. RequireTulveTables refuses a file before anything is written into
 * it. EnsureQCXrefTable adds and fills QC_XREF in one transaction, and it returns at once when the
 * table exists. OpenSysConfig reads the configuration row into the inventory's year, month and
 * check level. OpenMainRecordsets opens the other shared recordsets on inv.Db. ReadAsOpened
 * repeats those reads without writing, so that the error opening would raise can be found
 * beforehand.
 */
#include "core/data_store.h"

#include "platform/errors/go_on.h"

#include <QSet>

#include <limits>

namespace tulve {

const QStringList& EquipTypeCodes() {
    // The lambda runs on the first call only; later calls return the same list, in the order
    // EquipTypes() yields.
    static const QStringList codes = [] {
        QStringList list;
        for (const EquipType& t : EquipTypes())
            list << t.codeText();
        return list;
    }();
    return codes;
}

namespace {

// With withDescriptionOnly true every type is listed; with false, the types whose
// descriptionOnly() is true are left out. The order follows EquipTypesBySuffix, which can differ
// from the order of EquipTypeCodes.
QStringList tableTypes(bool withDescriptionOnly) {
    QStringList list;
    for (const EquipType* t : EquipTypesBySuffix())
        if (withDescriptionOnly || !t->descriptionOnly())
            list << t->codeText();
    return list;
}

}  // namespace

const QStringList& ActivityTableTypes() {
    static const QStringList codes = tableTypes(false);
    return codes;
}

const QStringList& DescriptionTableTypes() {
    static const QStringList codes = tableTypes(true);
    return codes;
}

bool DbHasTable(const QString& path, const QString& table) {
    // The open happens outside the try, so its DbError reaches the caller; only a failing hasTable
    // or close becomes false.
    auto db = db::Database::open(path);   // an open failure goes to the caller
    try {
        bool has = db->hasTable(table);
        db->close();
        return has;
    } catch (const db::DbError&) {
        return false;
    }
}

void RequireTulveTables(db::Database& db) {
    QSet<QString> present;
    // Names are stored in upper case and compared in upper case, so a table stored as
    // "qcinventory" satisfies "QCInventory".
    for (const db::Row& row : db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        present.insert(row.at(0).toString().toUpper());
    // A file with no table at all is reported as not a database rather than as missing its first
    // required table.
    if (present.isEmpty())
        throw db::DbError(db::err::NotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(db.path()));
    QStringList required{"SYS_CONFIG", "CO_COMPANY", "PD_PLATFORM_DESC", "PA_PLATFORM_ACTV",
                         "ED_EQUIP_DESC", "EA_EQUIP_ACTV", "QC", "QCInventory"};
    // The per-type names follow the fixed ones, so a type code X requires EA_X and ED_X, and the
    // first absent name in this order is the one reported.
    for (const QString& t : ActivityTableTypes())
        required << QStringLiteral("EA_") + t;
    for (const QString& t : DescriptionTableTypes())
        required << QStringLiteral("ED_") + t;
    for (const QString& table : required) {
        if (!present.contains(table.toUpper()))
            throw db::DbError(db::err::NoSuchTable, QStringLiteral("Could not find the table '%1'.").arg(table));
    }
}

void EnsureQCXrefTable(db::Database& db) {
    // An existing QC_XREF marks the upgrade as done, so it runs only once for each file.
    if (db.hasTable(QStringLiteral("QC_XREF")))
        return;
    // A failed step is passed over, written to the log, and the next one runs: the upgrade must
    // never keep the file from opening. After a full disk every later step fails and nothing
    // is kept.
    auto step = [&](const char* what, const QString& sql, const QVariantList& params = {}) {
        // Each statement is wrapped on its own, so a failure is logged and the following step
        // still runs.
        db::GoOnAfterError(what, [&] { db.execute(sql, params); });
    };
    db::GoOnAfterError("Adding QC_XREF to an older file", [&] {
        db::Transaction tx(db);
        step("Creating QC_XREF",
             QStringLiteral("CREATE TABLE QC_XREF (StructID TEXT(8) COLLATE NOCASE, EquipID TEXT(8) COLLATE NOCASE)"));
        step("Indexing QC_XREF by structure", QStringLiteral("CREATE INDEX StructID ON QC_XREF (StructID)"));
        step("Indexing QC_XREF by equipment", QStringLiteral("CREATE INDEX EquipID ON QC_XREF (EquipID)"));
        // Takes one row for each distinct pair of structure number and equipment ID, joined
        // through PD_ID_AK.
        step("Filling QC_XREF",
             QStringLiteral("INSERT INTO QC_XREF (StructID, EquipID) "
                            "SELECT DISTINCT PD_PLATFORM_DESC.STRUCT_NUM, ED_EQUIP_DESC.ED_TULVE_EQUIP_ID "
                            "FROM PD_PLATFORM_DESC INNER JOIN ED_EQUIP_DESC "
                            "ON PD_PLATFORM_DESC.PD_ID_AK = ED_EQUIP_DESC.PD_ID_AK"));
        // This runs after the fill because it keeps only the findings whose pair is now present in
        // QC_XREF.
        step("Deleting findings of no structure and equipment",
             QStringLiteral("DELETE FROM QC WHERE NOT EXISTS (SELECT 1 FROM QC_XREF "
                            "WHERE QC_XREF.StructID = QC.StructID AND QC_XREF.EquipID = QC.EquipID)"));
        step("Deleting the equipment-sum findings", QStringLiteral("DELETE FROM QC WHERE \"Desc\" = ?"),
             {QStringLiteral("Value exceeded by equipment sum")});
        tx.commit();
    });
}

namespace {

// Null raises InvalidUseOfNull; text that is not a number, or a value outside the qint16 range
// after rounding, raises OverflowError. For example, 2.6 gives 3, and 32767.5 raises.
qint16 toInt16(const QVariant& v) {
    if (v.isNull())
        throw db::DbError(db::err::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    bool ok = false;
    double d = v.toDouble(&ok);
    if (!ok || d < std::numeric_limits<qint16>::min() - 0.5 || d >= std::numeric_limits<qint16>::max() + 0.5)
        throw db::OverflowError();
    return static_cast<qint16>(qRound(d));
}

// The recordset is built on inv.Db, which must already be open.
std::unique_ptr<db::Recordset> openRs(OpenInventory& inv, const QString& table) {
    return std::make_unique<db::Recordset>(*inv.Db, table);
}

}  // namespace

void OpenSysConfig(OpenInventory& inv) {
    // The assignment replaces any recordset left from an earlier open.
    inv.rs.rsSysConfig = openRs(inv, QStringLiteral("SYS_CONFIG"));
    auto& rs = *inv.rs.rsSysConfig;
    // The recordset is placed on its first row so that value() reads that row.
    if (rs.recordCount() > 0)
        rs.moveFirst();
    if (rs.recordCount() == 0) {
        // A blank row is right for a new database only. An inventory whose operator is
        // registered and whose row is gone would open as year 0 and add months of year 0.
        if (inv.Db->scalar(QStringLiteral("SELECT COUNT(*) FROM CO_COMPANY")).toInt() > 0)
            throw db::DbError(db::err::NoCurrentRecord,
                              QStringLiteral("The inventory's configuration record (SYS_CONFIG) is missing."));
        // The blank row is saved at once; InvYear, MaxMonth and ErrCheckLevel keep the values they
        // had before.
        rs.addNew();
        rs.update();
        return;
    }
    // The fields are converted one by one, so a bad MaxMonth raises after InvYear has already been
    // set.
    inv.InvYear = toInt16(rs.value(QStringLiteral("sys_yr")));
    inv.MaxMonth = toInt16(rs.value(QStringLiteral("SYS_MAX_MO")));
    inv.ErrCheckLevel = toInt16(rs.value(QStringLiteral("ERR_CHK_LVL")));
}

void ReadAsOpened(db::Database& db) {
    const auto config = db.query(QStringLiteral("SELECT sys_yr, SYS_MAX_MO, ERR_CHK_LVL FROM SYS_CONFIG LIMIT 1"));
    if (config.empty()) {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM CO_COMPANY")).toInt() > 0)
            throw db::DbError(db::err::NoCurrentRecord,
                              QStringLiteral("The inventory's configuration record (SYS_CONFIG) is missing."));
    } else {
        // The converted values are discarded; only the exceptions toInt16 raises matter here.
        for (const QVariant& v : config.front())
            toInt16(v);
    }
    // The list is the same as in RequireTulveTables without SYS_CONFIG, which was read above.
    QStringList tables{QStringLiteral("CO_COMPANY"),    QStringLiteral("PD_PLATFORM_DESC"),
                       QStringLiteral("PA_PLATFORM_ACTV"), QStringLiteral("ED_EQUIP_DESC"),
                       QStringLiteral("EA_EQUIP_ACTV"), QStringLiteral("QC"), QStringLiteral("QCInventory")};
    for (const QString& t : ActivityTableTypes())
        tables << QStringLiteral("EA_") + t;
    for (const QString& t : DescriptionTableTypes())
        tables << QStringLiteral("ED_") + t;
    // Each recordset is built and destroyed at once; building it reads the table, and a damaged
    // table raises there.
    for (const QString& table : tables)
        db::Recordset rs(db, table);
}

void OpenMainRecordsets(OpenInventory& inv) {
    inv.trees.ActvTreeIndex.clear();   // the tree index starts empty with every open
    inv.trees.MissingParentsTold.clear();
    // rsCompany is not opened here; CompanyRsIsEmpty needs it set beforehand.
    inv.rs.rsPD = openRs(inv, QStringLiteral("PD_PLATFORM_DESC"));
    inv.rs.rsPA = openRs(inv, QStringLiteral("PA_PLATFORM_ACTV"));
    inv.rs.rsED = openRs(inv, QStringLiteral("ED_EQUIP_DESC"));
    inv.rs.rsEA = openRs(inv, QStringLiteral("EA_EQUIP_ACTV"));
    inv.rs.rsQC = openRs(inv, QStringLiteral("QC"));
    inv.rs.rsQCInventory = openRs(inv, QStringLiteral("QCInventory"));
    // The maps are keyed by type code, and an open replaces the entry each code already has.
    for (const QString& t : ActivityTableTypes())
        inv.rs.rsEAByType[t] = openRs(inv, QStringLiteral("EA_") + t);
    for (const QString& t : DescriptionTableTypes())
        inv.rs.rsEDByType[t] = openRs(inv, QStringLiteral("ED_") + t);
}

// The count is read again after moving, and an empty recordset is not moved.
static bool rsIsEmpty(db::Recordset& rs) {
    if (rs.recordCount() > 0)
        rs.moveFirst();
    return rs.recordCount() == 0;
}

bool CompanyRsIsEmpty(OpenInventory& inv) {
    // A null pointer means the recordset is not open, which is raised as a closed database instead
    // of being dereferenced.
    if (!inv.rs.rsCompany)
        throw db::DatabaseClosedError();
    return rsIsEmpty(*inv.rs.rsCompany);
}

bool PDRsIsEmpty(OpenInventory& inv) {
    if (!inv.rs.rsPD)
        throw db::DatabaseClosedError();
    return rsIsEmpty(*inv.rs.rsPD);
}

}  // namespace tulve
