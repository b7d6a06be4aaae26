/*
 * Positions the shared recordsets on a row by key and hands out the next free keys. Each MoveTo
 * function goes through locate. locate keeps the recordset where it is when the current row
 * already matches every criterion, and otherwise searches with findFirst. Only on success does it
 * store a key in s.nav, so a failed move leaves the current keys as they were. The Next*Key
 * functions ask the table for its largest key and add one, refusing to pass the 32-bit range.
 */
#include "core/locators.h"

#include <limits>

namespace tulve {

namespace {

using Criteria = db::Recordset::Criteria;

bool sameValue(const QVariant& current, const QVariant& wanted) {
    // A row with a Null key never counts as current, so a search follows.
    if (current.isNull())
        return false;   // a Null never equals the wanted value
    // Comparing as 64-bit integers makes a qint32 key equal to the same number read back under
    // another variant type.
    return current.toLongLong() == wanted.toLongLong();
}

// The common locator: already current, or found by the criteria; else the message. The message
// is made only when it is shown: a QC walk locates rows tens of thousands of times.
bool locate(Session& s, db::Recordset* rs, const Criteria& criteria, const char* notFound, qint32 key,
            const std::function<void(db::Recordset&)>& onFound) {
    try {
        if (!rs)
            throw db::DatabaseClosedError();
        // A non-empty recordset left past its last row is moved back to its first row, so there is
        // a current row to compare.
        if (rs->eof() && rs->recordCount() > 0)
            rs->moveFirst();
        bool current = !rs->bof() && !rs->eof();
        if (current) {
            for (const auto& [field, value] : criteria)
                if (!sameValue(rs->value(field), value)) {
                    current = false;
                    break;
                }
        }
        if (!current) {
            // An empty recordset raises NoCurrentRecordError, which the catch shows as an error
            // rather than as the not-found message.
            if (rs->recordCount() == 0)
                throw db::NoCurrentRecordError();
            rs->findFirst(criteria);
            if (rs->noMatch()) {
                // With key 42, the PD locator shows "Platform Desc ID 42 not found!"; no
                // navigation key changes.
                MsgBox(s, QString::fromLatin1(notFound).arg(key));
                return false;
            }
        }
        onFound(*rs);
        return true;
    } catch (const db::DbError& e) {
        ShowErrorMessage(s, e);
        return false;
    }
}

// The table's largest key, 0 for an empty table. The maximum is asked of the table itself,
// so rows written by statements elsewhere are counted too.
qint64 maxKey(OpenInventory& inv, db::Recordset* rs, const QString& sql) {
    if (rs && rs->recordCount() > 0)
        rs->moveFirst();
    QVariant max = inv.Db->scalar(sql);
    // MAX over an empty table is Null, which becomes 0, so the first key handed out is 1.
    return max.isNull() ? 0 : max.toLongLong();
}

qint32 plusOne(qint64 max) {
    // The sum is computed in 64 bits, so it cannot wrap: a maximum of 2147483647 throws
    // OverflowError instead.
    if (max + 1 > std::numeric_limits<qint32>::max())
        throw db::OverflowError();
    return static_cast<qint32>(max + 1);
}

}  // namespace

bool MoveToPDRecord(Session& s, qint32 pdKey) {
    return locate(s, s.inv().rs.rsPD.get(), {{QStringLiteral("PD_ID_AK"), pdKey}},
                  "Platform Desc ID %1 not found!", pdKey,
                  [&](db::Recordset&) { s.nav.CurrentPDKey = pdKey; });
}

bool MoveToPARecord(Session& s, qint32 saKey) {
    return locate(s, s.inv().rs.rsPA.get(), {{QStringLiteral("SA_ID_AK"), saKey}},
                  "Platform Actv ID %1 not found!", saKey,
                  [&](db::Recordset&) { s.nav.CurrentSAKey = saKey; });
}

bool MoveToPAActvRecordByMo(Session& s, qint32 pdKey, qint16 month, qint16 year) {
    return locate(
        s, s.inv().rs.rsPA.get(),
        {{QStringLiteral("PD_ID_AK"), pdKey}, {QStringLiteral("PA_MO"), month}, {QStringLiteral("PA_YR"), year}},
        "Platform Actv ID %1 not found in MoveToPAActvRecordByMo!", pdKey,
        [&](db::Recordset& rs) { s.nav.CurrentSAKey = rs.value(QStringLiteral("SA_ID_AK")).toInt(); });
}

bool MoveToEDRecord(Session& s, qint32 edKey) {
    return locate(s, s.inv().rs.rsED.get(), {{QStringLiteral("ED_ID_AK"), edKey}},
                  "Equip Desc ID %1 not found!", edKey,
                  [&](db::Recordset&) { s.nav.CurrentEDKey = edKey; });
}

bool MoveToEARecord(Session& s, qint32 eaKey) {
    return locate(s, s.inv().rs.rsEA.get(), {{QStringLiteral("EA_ID_AK"), eaKey}},
                  "Equip Activity ID %1 not found!", eaKey,
                  [&](db::Recordset&) { s.nav.CurrentEAKey = eaKey; });
}

qint32 NextPDKey(OpenInventory& inv) {
    return plusOne(
        maxKey(inv, inv.rs.rsPD.get(), QStringLiteral("SELECT MAX(PD_ID_AK) AS PD FROM PD_PLATFORM_DESC")));
}

qint32 NextPAKey(OpenInventory& inv) {
    return plusOne(
        maxKey(inv, inv.rs.rsPA.get(), QStringLiteral("SELECT MAX(SA_ID_AK) AS PA FROM PA_PLATFORM_ACTV")));
}

qint32 NextEDKey(OpenInventory& inv) {
    return plusOne(maxKey(inv, inv.rs.rsED.get(), QStringLiteral("SELECT MAX(ED_ID_AK) AS ED FROM ED_EQUIP_DESC")));
}

qint32 MaxEAKey(OpenInventory& inv) {
    // This returns the maximum itself, with no plus one and no overflow test.
    return static_cast<qint32>(
        maxKey(inv, inv.rs.rsEA.get(), QStringLiteral("SELECT MAX(EA_ID_AK) AS EA FROM EA_EQUIP_ACTV")));
}

qint32 NextEAKey(OpenInventory& inv) {
    return plusOne(MaxEAKey(inv));
}

qint32 FindStructureKey(const OpenInventory& inv, const QString& cmplxId, const QString& structId) {
    const QVariant key = inv.Db->scalar(
        QStringLiteral("SELECT PD_ID_AK FROM PD_PLATFORM_DESC WHERE CMPLX_ID_NUM = ? AND STRUCT_NUM = ?"),
        {cmplxId, structId});
    // When no structure matches, the result is 0.
    return key.isNull() ? 0 : key.toInt();
}

bool EquipmentExists(const OpenInventory& inv, qint32 pdKey, const QString& storedType, const QString& equipId) {
    // SELECT 1 returns Null when no row matches, so the negated isNull is true only when such
    // equipment exists.
    return !inv.Db
                ->scalar(QStringLiteral("SELECT 1 FROM ED_EQUIP_DESC WHERE PD_ID_AK = ? AND ED_EQUIP_TYP = ? "
                                        "AND ED_TULVE_EQUIP_ID = ?"),
                         {pdKey, storedType, equipId})
                .isNull();
}

QString NormalizedEquipID(const QString& text) {
    QString id = text.toUpper().trimmed();
    // Only blanks become hyphens, after trimming: " ab c " becomes "AB-C".
    id.replace(QLatin1Char(' '), QLatin1Char('-'));
    return id;
}

}  // namespace tulve
