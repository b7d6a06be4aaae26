#include "qa/inventory_qa.h"

#include "qa/summary_report.h"

#include "core/key_search.h"
#include "core/session.h"
#include "qa/check_engine.h"
#include "qa/check_tables.h"
#include "qa/wait_report.h"

#include <QHash>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tulve::qa {

namespace {

// "SELECT a, b FROM table ORDER BY rowid": column and table names come only from the check
// tables and the fixed list of type codes, never from data.
QString selectAll(const QStringList& columns, const QString& table) {
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table +
           QStringLiteral(" ORDER BY rowid");
}

// One piece of equipment and one equipment month, as the run needs them.
struct Equipment {
    qint64 edKey;
    QString equipId;
    bool located;   // false when its structure is missing
    QString cmplxId;
    QString structId;
};
struct EquipmentMonth {
    qint64 eaKey;
    const Equipment* equipment;   // nullptr when its equipment is missing
    qint16 month;
    qint16 year;
    bool active;   // EA_STATUS exactly "A" or Null
};

// The run: the tables every checker shares, read once, and the checkers' walks over them.
class InventoryRun {
public:
    InventoryRun(Session& s) : s_(s), db_(*s.inv().Db), out_(db_) {}

    void ClearTable() { db_.execute(QStringLiteral("DELETE FROM QCInventory")); }

    // Reads the operator, the structures, the equipment and the equipment months.
    void readShared();
    void runChecker(const Checker& checker);
    void DelQCInvenInactiveStructures();
    void AddQCInvenSummary();

private:
    void QCInvenUser(const Checker& checker);
    void QCInvenStructure(const Checker& checker);
    void AddQCInvenMissingEquipment();
    void QCInvenEquipment(const Checker& checker);
    void QCInvenDescribed(const Checker& checker);
    // The structure row of a key, or nullptr when it is missing.
    const db::Row* structure(qint64 pdKey) const {
        auto it = structures_.constFind(pdKey);
        return it == structures_.constEnd() ? nullptr : &*it;
    }
    const Equipment* equipment(qint64 edKey) const {
        auto it = equipment_.constFind(edKey);
        return it == equipment_.constEnd() ? nullptr : &*it;
    }

    Session& s_;
    db::Database& db_;
    FindingWriter out_;
    std::vector<db::Row> operators_;   // CO_COMPANY: VESK_CO_NUM, then the operator checks' columns
    QString userId_;                    // the first operator's company number
    QStringList structureColumns_;      // of the rows in structures_
    QHash<qint64, db::Row> structures_;
    QHash<qint64, Equipment> equipment_;   // its entries stay where they are once read
    std::vector<EquipmentMonth> months_;   // in key order
};

// The first columns of the structure rows, before those the structure checks read.
enum StructurePlace { PdKey, PdCompany, PdCmplx, PdStruct };

const Checker& checkerWalking(Walk walk) {
    for (const Checker& c : QaCheckers())
        if (c.walk == walk)
            return c;
    throw std::logic_error("no such QA checker");
}

void InventoryRun::readShared() {
    const Checker& user = checkerWalking(Walk::Operator);
    const QStringList operatorColumns =
        QStringList{QStringLiteral("VESK_CO_NUM")} + ColumnsRead(user, RowOf::Description);
    operators_ = db_.query(selectAll(operatorColumns, user.descriptionTable));
    userId_ = operators_.empty() ? QString() : operators_.front()[0].toString();

    const Checker& structureChecker = checkerWalking(Walk::Structure);
    structureColumns_ = QStringList{QStringLiteral("PD_ID_AK"), QStringLiteral("VESK_CO_NUM"),
                                    QStringLiteral("CMPLX_ID_NUM"), QStringLiteral("STRUCT_NUM")} +
                        ColumnsRead(structureChecker, RowOf::Description);
    db_.forEachRow(selectAll(structureColumns_, structureChecker.descriptionTable), {},
                   [this](const db::Row& r) { structures_.insert(r[PdKey].toLongLong(), r); });

    db_.forEachRow(QStringLiteral("SELECT ED_ID_AK, PD_ID_AK, ED_TULVE_EQUIP_ID FROM ED_EQUIP_DESC"), {},
                   [this](const db::Row& r) {
                       const qint64 edKey = r[0].toLongLong();
                       const db::Row* pd = structure(r[1].toLongLong());
                       equipment_.insert(edKey, {edKey, r[2].toString(), pd != nullptr,
                                                 pd ? (*pd)[PdCmplx].toString() : QString(),
                                                 pd ? (*pd)[PdStruct].toString() : QString()});
                   });
    // Only "A" exactly, or Null, is checked: "I", and any other text such as a lower-case "a",
    // is not.
    db_.forEachRow(QStringLiteral("SELECT EA_ID_AK, ED_ID_AK, EA_MO, EA_YR, EA_STATUS IS NULL OR EA_STATUS = 'A' "
                                  "FROM EA_EQUIP_ACTV ORDER BY EA_ID_AK"),
                   {}, [this](const db::Row& r) {
                       months_.push_back({r[0].toLongLong(), equipment(r[1].toLongLong()),
                                          static_cast<qint16>(r[2].toInt()), static_cast<qint16>(r[3].toInt()),
                                          r[4].toInt() != 0});
                   });
}

void InventoryRun::runChecker(const Checker& checker) {
    switch (checker.walk) {
    case Walk::Operator:
        QCInvenUser(checker);
        break;
    case Walk::Structure:
        QCInvenStructure(checker);
        break;
    case Walk::Equipment:
        QCInvenEquipment(checker);
        break;
    case Walk::Described:
        QCInvenDescribed(checker);
        break;
    }
}

void InventoryRun::QCInvenUser(const Checker& checker) {
    const QStringList columns = QStringList{QStringLiteral("VESK_CO_NUM")} + ColumnsRead(checker, RowOf::Description);
    const BoundChecks checks(checker, {}, columns);
    for (const db::Row& r : operators_)
        checks.run(nullptr, r, QaLocation(Level::User, r[0].toString()), out_);
}

void InventoryRun::QCInvenStructure(const Checker& checker) {
    AddQCInvenMissingEquipment();
    // The month's keys and fuel totals, then the columns the checks read.
    const QStringList monthly = QStringList{QStringLiteral("PD_ID_AK"), QStringLiteral("PA_MO"),
                                            QStringLiteral("PA_YR"), QStringLiteral("STATUS"),
                                            QStringLiteral("TOT_FUEL_USE_DIE"), QStringLiteral("TOT_FUEL_USE_GAS"),
                                            QStringLiteral("TOT_FUEL_USE_NG")} +
                                ColumnsRead(checker, RowOf::Monthly);
    const BoundChecks checks(checker, monthly, structureColumns_);
    QcLocation loc = QaLocation(Level::Structure, userId_);
    db_.forEachRow(selectAll(monthly, checker.monthlyTable), {}, [&](const db::Row& r) {
        // A month with no emissions to report is not checked; Null counts as active.
        if (r[3].toString() == QLatin1String("I"))
            return;
        const db::Row* pd = structure(r[0].toLongLong());
        if (!pd)
            return;   // a month of no structure is filed under none
        loc.Month = static_cast<qint16>(r[1].toInt());
        loc.Year = static_cast<qint16>(r[2].toInt());
        loc.CmplxID = (*pd)[PdCmplx].toString();
        loc.StructID = (*pd)[PdStruct].toString();
        checks.run(&r, *pd, loc, out_);
        CheckStructureFuelUse(static_cast<qint32>(r[0].toLongLong()), loc, NzSingle(r[4]), NzSingle(r[5]),
                              NzSingle(r[6]));
    });
}

// One row for every month of every structure of the registered operator that has no equipment
// of any type, whatever the month's status (the removal of inactive months follows later).
void InventoryRun::AddQCInvenMissingEquipment() {
    db_.execute(
        QStringLiteral("INSERT INTO QCInventory (UserID, Month, Year, CmplxID, StructID, Level, EquipType, EquipID, "
                       "FieldID, TimeStamp, FieldDesc, \"Desc\") "
                       "SELECT c.VESK_CO_NUM, pa.PA_MO, pa.PA_YR, pd.CMPLX_ID_NUM, pd.STRUCT_NUM, 'STRUCTURE', 'NA', "
                       "'NA', 'NA', ?, 'STRUCTURE', ? "
                       "FROM CO_COMPANY c JOIN PD_PLATFORM_DESC pd ON pd.VESK_CO_NUM = c.VESK_CO_NUM "
                       "JOIN PA_PLATFORM_ACTV pa ON pa.PD_ID_AK = pd.PD_ID_AK "
                       "WHERE NOT EXISTS (SELECT 1 FROM ED_EQUIP_DESC ed WHERE ed.PD_ID_AK = pd.PD_ID_AK) "
                       "GROUP BY c.VESK_CO_NUM, pa.PA_MO, pa.PA_YR, pd.CMPLX_ID_NUM, pd.STRUCT_NUM "
                       "ORDER BY c.VESK_CO_NUM, pa.PA_MO, pa.PA_YR, pd.CMPLX_ID_NUM, pd.STRUCT_NUM"),
        {QaTimeStamp().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QString::fromLatin1(kMissingEquipment)});
}

void InventoryRun::QCInvenEquipment(const Checker& checker) {
    const QStringList monthly = QStringList{QStringLiteral("EA_ID_AK")} + ColumnsRead(checker, RowOf::Monthly);
    const QStringList description =
        QStringList{QStringLiteral("ED_ID_AK")} + ColumnsRead(checker, RowOf::Description);
    const BoundChecks checks(checker, monthly, description);
    QHash<qint64, db::Row> descriptions;
    db_.forEachRow(selectAll(description, checker.descriptionTable), {},
                   [&](const db::Row& r) { descriptions.insert(r[0].toLongLong(), r); });
    QcLocation loc = QaLocation(Level::Equipment, userId_, 99, 9999, {}, {}, checker.typeCode);
    size_t cursor = 0;
    db_.forEachRow(selectAll(monthly, checker.monthlyTable), {}, [&](const db::Row& r) {
        // A row whose equipment month, equipment, structure or description is missing is
        // skipped rather than filed under another location.
        const EquipmentMonth* m = FindFromCursor(months_, cursor, r[0].toLongLong(), &EquipmentMonth::eaKey);
        if (!m || !m->active || !m->equipment || !m->equipment->located)
            return;
        auto desc = descriptions.constFind(m->equipment->edKey);
        if (desc == descriptions.constEnd())
            return;
        loc.Month = m->month;
        loc.Year = m->year;
        loc.CmplxID = m->equipment->cmplxId;
        loc.StructID = m->equipment->structId;
        loc.EquipID = m->equipment->equipId;
        checks.run(&r, *desc, loc, out_);
    });
}

// A type described only has no months: each description is checked once, its findings
// carrying month 99 and year 9999.
void InventoryRun::QCInvenDescribed(const Checker& checker) {
    const QStringList description =
        QStringList{QStringLiteral("ED_ID_AK")} + ColumnsRead(checker, RowOf::Description);
    const BoundChecks checks(checker, {}, description);
    QcLocation loc = QaLocation(Level::Equipment, userId_, 99, 9999, {}, {}, checker.typeCode);
    db_.forEachRow(selectAll(description, checker.descriptionTable), {}, [&](const db::Row& r) {
        const Equipment* e = equipment(r[0].toLongLong());
        if (!e || !e->located)
            return;
        loc.CmplxID = e->cmplxId;
        loc.StructID = e->structId;
        loc.EquipID = e->equipId;
        checks.run(nullptr, r, loc, out_);
    });
}

// Every finding of a structure-month with no emissions to report goes: its structure
// findings, its missing-equipment row and its equipment findings. Rows of no month (the
// operator's, the fugitive components') never match.
void InventoryRun::DelQCInvenInactiveStructures() {
    db_.execute(QStringLiteral(
        "DELETE FROM QCInventory WHERE (UserID, Month, Year, CmplxID, StructID) IN ("
        "SELECT pd.VESK_CO_NUM, pa.PA_MO, pa.PA_YR, pd.CMPLX_ID_NUM, pd.STRUCT_NUM "
        "FROM PD_PLATFORM_DESC pd JOIN PA_PLATFORM_ACTV pa ON pa.PD_ID_AK = pd.PD_ID_AK WHERE pa.STATUS = 'I')"));
}

void InventoryRun::AddQCInvenSummary() {
    const qint64 n = db_.scalar(QStringLiteral("SELECT COUNT(*) FROM QCInventory")).toLongLong();
    const QString message =
        n > 0 ? QString::number(n) + QStringLiteral(" errors found in this dataset.")
              : QStringLiteral("There are no missing data, outliers, or inconsistencies in this dataset.");
    out_.add(QaLocation(Level::Summary, userId_), QStringLiteral("NA"), QStringLiteral("AA"), message);
}

}  // namespace

int GetStructureCount(const OpenInventory& inv) {
    return inv.Db->scalar(QStringLiteral("SELECT COUNT(PD_ID_AK) FROM PD_PLATFORM_DESC")).toInt();
}

int GetEquipmentCount(const OpenInventory& inv) {
    return inv.Db->scalar(QStringLiteral("SELECT COUNT(ED_ID_AK) FROM ED_EQUIP_DESC")).toInt();
}

namespace {

bool RequireOpenInventory(Session& s) {
    if (s.inventory && s.inv().Db->isOpen())
        return true;
    MsgBox(s, QStringLiteral("You must create a database first"), ui::Buttons::Ok, ui::Icon::Critical,
           QStringLiteral("Application Error"));
    return false;
}

// The run itself, while its caller shows the wait window: one transaction, each checker a step.
bool RunChecks(Session& s) {
    InventoryRun inventory(s);
    ReportAndGoOn run(s, *s.inv().Db);
    run.step([&] { inventory.ClearTable(); });
    // Without the shared tables no checker can run: the run ends and keeps nothing.
    if (!run.step([&] { inventory.readShared(); }))
        return false;
    for (const Checker& checker : QaCheckers())
        run.step([&] { inventory.runChecker(checker); });
    run.step([&] { inventory.DelQCInvenInactiveStructures(); });
    run.step([&] { inventory.AddQCInvenSummary(); });
    if (!run.commit())
        return false;
    if (s.inv().rs.rsQCInventory)
        s.inv().rs.rsQCInventory->requery();   // the shared recordset shows the run's rows
    return true;
}

}  // namespace

bool RunInventoryChecks(Session& s) {
    if (!RequireOpenInventory(s))
        return false;
    WaitReport wait(s);
    ui::ProgressScope shown(wait);
    return RunChecks(s);
}

bool RunQCInventory(Session& s, const QString& reportPath) {
    if (!RequireOpenInventory(s))
        return false;
    const QDateTime runStart = QDateTime::currentDateTime();
    WaitReport wait(s);
    ui::ProgressScope shown(wait);
    if (!RunChecks(s))
        return false;
    // The report shows the findings just kept; a run that kept nothing writes none. The wait
    // window stays until the report is written.
    return WriteInventoryQaReport(s, reportPath, runStart, &shown);
}

}  // namespace tulve::qa
