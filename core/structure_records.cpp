#include "core/structure_records.h"

#include "platform/errors/go_on.h"

namespace tulve {

namespace {

db::Recordset& open(std::unique_ptr<db::Recordset>& rs) {
    if (!rs)
        throw db::DatabaseClosedError();
    return *rs;
}

// Makes the row with the key current; a row that is current already is kept without a search
// (the key is the table's own, so no other row has it). A current row that is gone is searched
// for as any other.
bool onKey(db::Recordset& rs, const QString& column, qint32 key) {
    bool current = false;
    if (!rs.bof() && !rs.eof() && !rs.editing())
        db::GoOnAfterError("Reading the current row's key", [&] {
            const QVariant value = rs.value(column);
            current = !value.isNull() && value.toLongLong() == key;
        });
    if (current)
        return true;
    rs.findFirst({{column, key}});
    return !rs.noMatch();
}

}  // namespace

bool MoveToStructureRecords(Session& s) {
    try {
        if (s.nav.EditMode == EditMode::Activity) {
            db::Recordset& pa = open(s.inv().rs.rsPA);
            if (!onKey(pa, QStringLiteral("SA_ID_AK"), s.nav.CurrentSAKey))
                return false;
            s.nav.CurrentPDKey = pa.value(QStringLiteral("PD_ID_AK")).toInt();
        }
        return onKey(open(s.inv().rs.rsPD), QStringLiteral("PD_ID_AK"), s.nav.CurrentPDKey);
    } catch (const db::DbError& e) {
        ShowErrorMessage(s, e);
        return false;
    }
}

void SetEquipStatusFromStructure(OpenInventory& inv, qint32 saKey) {
    inv.Db->execute(QStringLiteral(
                      "UPDATE EA_EQUIP_ACTV SET EA_STATUS = "
                      "(SELECT STATUS FROM PA_PLATFORM_ACTV WHERE SA_ID_AK = ?) "
                      "WHERE EA_EQUIP_TYP <> 'FUG' AND EXISTS ("
                      "SELECT 1 FROM PA_PLATFORM_ACTV pa JOIN ED_EQUIP_DESC ed ON ed.PD_ID_AK = pa.PD_ID_AK "
                      "WHERE pa.SA_ID_AK = ? AND ed.ED_ID_AK = EA_EQUIP_ACTV.ED_ID_AK "
                      "AND pa.PA_MO = EA_EQUIP_ACTV.EA_MO AND pa.PA_YR = EA_EQUIP_ACTV.EA_YR)"),
                  {saKey, saKey});
}

void SetFUGStatusFromStructure(OpenInventory& inv) {
    // A fugitive month without a structure month of its own keeps its status.
    const QString month = QStringLiteral(
        "FROM PD_PLATFORM_DESC pd JOIN ED_EQUIP_DESC ed ON ed.PD_ID_AK = pd.PD_ID_AK "
        "JOIN PA_PLATFORM_ACTV pa ON pa.PD_ID_AK = pd.PD_ID_AK "
        "WHERE ed.ED_ID_AK = EA_EQUIP_ACTV.ED_ID_AK AND pa.PA_YR = EA_EQUIP_ACTV.EA_YR "
        "AND pa.PA_MO = EA_EQUIP_ACTV.EA_MO");
    inv.Db->execute(QStringLiteral("UPDATE EA_EQUIP_ACTV SET EA_STATUS = (SELECT pa.STATUS ") + month +
                  QStringLiteral(") WHERE EA_EQUIP_TYP = 'FUG' AND EXISTS (SELECT 1 ") + month + QStringLiteral(")"));
}

}  // namespace tulve
