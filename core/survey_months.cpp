// Adding the next month to the inventory's records.
#include "core/survey_months.h"

#include "core/data_store.h"
#include "core/locators.h"

#include <limits>
#include <map>

namespace tulve {

namespace {

// Parameters are bound in column order: SA_ID_AK, PD_ID_AK, month, year, status.
const QString kInsertStructureMonth = QStringLiteral(
    "INSERT INTO PA_PLATFORM_ACTV (SA_ID_AK, PD_ID_AK, PA_MO, PA_YR, STATUS) VALUES (?, ?, ?, ?, ?)");
const QString kInsertEquipmentMonth = QStringLiteral(
    "INSERT INTO EA_EQUIP_ACTV (EA_ID_AK, ED_ID_AK, EA_EQUIP_TYP, EA_MO, EA_YR) VALUES (?, ?, ?, ?, ?)");

// The statement that adds a month's row to a type's monthly table; the table name comes from
// the fixed list of type codes only. Empty for fugitive components and for any other text.
QString typeMonthInsert(const QString& storedType) {
    // Built once, at the first call, with one statement per code from ActivityTableTypes.
    static const std::map<QString, QString> statements = [] {
        std::map<QString, QString> m;
        for (const QString& code : ActivityTableTypes())
            m[code] = QStringLiteral("INSERT INTO EA_%1 (EA_ID_AK) VALUES (?)").arg(code);
        return m;
    }();
    // The stored text is first matched to a known type, and only that type's code is looked up, so
    // free text never reaches the table name.
    const EquipType* type = FindEquipType(storedType);
    if (!type)
        return {};
    auto it = statements.find(QString::fromLatin1(type->code));
    return it == statements.end() ? QString() : it->second;
}

void requery(db::Recordset* rs) {
    if (rs)
        rs->requery();
}

// A non-null scalar means a row with this key exists.
bool structureExists(const OpenInventory& inv, qint32 pdKey) {
    return !inv.Db->scalar(QStringLiteral("SELECT 1 FROM PD_PLATFORM_DESC WHERE PD_ID_AK = ?"), {pdKey}).isNull();
}

}  // namespace

// The held messages are shown in the order they were appended, after all the work, including the
// transaction, has finished.
bool AddSurveyMonthRecords(Session& s) {
    std::vector<HeldMessage> messages;
    const bool added = AddSurveyMonthRecords(s, messages);
    for (const HeldMessage& m : messages)
        ShowHeldMessage(s, m);
    return added;
}

bool AddSurveyMonthRecords(Session& s, std::vector<HeldMessage>& messages) {
    try {
        if (CompanyRsIsEmpty(s.inv())) {
            messages.push_back(HeldMessage::plain(QStringLiteral("Please Add Platform/Equipment Descriptions first.")));
            return false;
        }
        // MaxMonth 11 still passes and adds month 12; 12 or more is refused.
        if (s.inv().MaxMonth >= 12) {
            messages.push_back(
                HeldMessage::plain(QStringLiteral("All 12 months have already been added to this inventory.")));
            return false;
        }
        if (!s.inventory || !s.inv().rs.rsSysConfig)
            throw db::DatabaseClosedError();
        // With MaxMonth 3, month 4 goes into PA_MO, EA_MO and SYS_MAX_MO.
        const qint16 month = static_cast<qint16>(s.inv().MaxMonth + 1);
        // Both stay 0 when no row of their kind is written, and 0 later means the current key is
        // left alone.
        qint32 lastSAKey = 0;
        qint32 lastEAKey = 0;
        {
            db::Database& db = *s.inv().Db;
            // The transaction's scope closes before MaxMonth and the current keys change, so they
            // change only after the commit.
            db::Transaction tx(db);
            // One row per structure, keys ascending in the structures' order.
            const auto structures = db.query(QStringLiteral("SELECT PD_ID_AK FROM PD_PLATFORM_DESC ORDER BY rowid"));
            if (!structures.empty()) {
                // Keys count up from NextPAKey: 100 with three structures gives 100, 101 and 102,
                // and lastSAKey ends at 102.
                qint32 saKey = NextPAKey(s.inv());
                for (const db::Row& r : structures) {
                    db.execute(kInsertStructureMonth,
                               {saKey, r[0], month, s.inv().InvYear, MonthStatusText(MonthStatus::Active)});
                    lastSAKey = saKey++;
                }
            }
            // Equipment months only once some equipment has monthly rows at all.
            qint32 eaKey = MaxEAKey(s.inv());
            // New keys continue from the largest: MaxEAKey 57 with two pieces of equipment gives
            // 58 and 59.
            if (eaKey != 0) {
                const auto equipment =
                    db.query(QStringLiteral("SELECT ED_ID_AK, ED_EQUIP_TYP FROM ED_EQUIP_DESC ORDER BY rowid"));
                for (const db::Row& r : equipment) {
                    // Checked before the increment so the key cannot wrap; the throw abandons the
                    // whole month, structure rows included.
                    if (eaKey == std::numeric_limits<qint32>::max())
                        throw db::OverflowError();
                    ++eaKey;
                    db.execute(kInsertEquipmentMonth, {eaKey, r[0], r[1], month, s.inv().InvYear});
                    // r[1] is ED_EQUIP_TYP; the type row shares the new EA key with its
                    // EA_EQUIP_ACTV row.
                    const QString typeInsert = typeMonthInsert(r[1].toString());
                    if (!typeInsert.isEmpty())
                        db.execute(typeInsert, {eaKey});
                    lastEAKey = eaKey;
                }
            }
            // SYS_MAX_MO is edited on the first config row inside the same transaction, so the
            // month count and the rows commit together.
            db::Recordset& config = *s.inv().rs.rsSysConfig;
            config.moveFirst();
            db::PendingEdit edit(config);
            edit.setValue(QStringLiteral("SYS_MAX_MO"), month);
            edit.update();
            tx.commit();
        }
        s.inv().MaxMonth = month;
        if (lastSAKey != 0)
            s.nav.CurrentSAKey = lastSAKey;
        if (lastEAKey != 0)
            s.nav.CurrentEAKey = lastEAKey;

        // The shared recordsets learn of the rows written here, then stand where they stood.
        requery(s.inv().rs.rsPA.get());
        requery(s.inv().rs.rsEA.get());
        for (const QString& code : ActivityTableTypes())
            if (auto it = s.inv().rs.rsEAByType.find(code); it != s.inv().rs.rsEAByType.end())
                requery(it->second.get());
        // CurrentPDKey 0 means no structure is current; the existence check avoids moving to a key
        // that has no row.
        if (s.nav.CurrentPDKey != 0 && structureExists(s.inv(), s.nav.CurrentPDKey))
            MoveToPDRecord(s, s.nav.CurrentPDKey);
        // CurrentSAKey now holds the last structure's new month row.
        if (lastSAKey != 0)
            MoveToPARecord(s, s.nav.CurrentSAKey);
        return true;
    } catch (const std::exception& e) {
        // Errors from the requeries and moves after the commit also land here, after MaxMonth has
        // already been raised.
        messages.push_back(HeldMessage::error(e));
        return false;
    }
}

}  // namespace tulve
