/*
 * Writes, finds and lists equipment rows through the shared ED and EA recordsets and the
 * recordsets of a type of its own. AddEquipment writes the description row, the type's row and one
 * activity row for each month in one transaction. It moves CurrentEDKey and CurrentEAKey to the
 * new rows and restores them on failure. MoveToEquipRecords places the recordsets on the
 * navigation's current keys, and then on the structure and its month. FillRemoteRoutingCombo lists
 * the structure's flares or vents, and then puts ED and EA back on the current keys, because its
 * search moves rsED.
 */
#include "core/equipment_records.h"

#include "core/locators.h"
#include "platform/errors/go_on.h"

namespace tulve {

namespace {

bool activityMode(const NavigationState& nav) {
    return nav.EditMode == EditMode::Activity;
}

// Leaves the current row alone when it already holds the key; otherwise searches from the
// first row. A recordset left past its end by a walk of another user is searched as well.
bool findKey(db::Recordset& rs, const QString& field, qint32 key) {
    // The current row is read only when the recordset is on one; bof or eof means there is no row.
    // A current key of 12 searched for 12 returns true without moving.
    if (!rs.bof() && !rs.eof()) {
        const QVariant current = rs.value(field);
        if (!current.isNull() && current.toLongLong() == key)
            return true;
    }
    rs.findFirst({{field, key}});
    return !rs.noMatch();
}

void requery(db::Recordset* rs) {
    if (rs)
        rs->requery();
}

}  // namespace

void AddTypeActivityRow(db::Recordset* rsEAType, const QString& typeCode, qint32 eaKey) {
    // A type that is described only has no activity table, so nothing is added and a null
    // recordset is accepted.
    if (IsDescribedOnly(typeCode))
        return;
    if (!rsEAType)
        throw db::ObjectNotSetError();
    rsEAType->addNew();
    rsEAType->setValue(QStringLiteral("EA_ID_AK"), eaKey);
    rsEAType->update();
}

bool AddEquipment(Session& s, db::Recordset& rsEDType, db::Recordset* rsEAType, const QString& typeCode,
                  const QString& equipId, const std::function<void()>& onDuplicate) {
    // An unknown type code returns false, with nothing written or shown.
    if (!FindEquipType(typeCode))
        return false;
    // The keys are saved so that a failed add leaves the navigation as it was.
    const qint32 oldEDKey = s.nav.CurrentEDKey;
    const qint32 oldEAKey = s.nav.CurrentEAKey;
    try {
        if (!s.inventory || !s.inv().rs.rsED || !s.inv().rs.rsEA)
            throw db::DatabaseClosedError();
        db::Transaction tx(*s.inv().Db);
        const qint32 edKey = NextEDKey(s.inv());
        db::Recordset& rsED = *s.inv().rs.rsED;
        rsED.addNew();
        rsED.setValue(QStringLiteral("PD_ID_AK"), s.nav.CurrentPDKey);
        rsED.setValue(QStringLiteral("ED_ID_AK"), edKey);
        rsED.setValue(QStringLiteral("ED_EQUIP_TYP"), typeCode);
        rsED.setValue(QStringLiteral("ED_TULVE_EQUIP_ID"), equipId);
        rsED.update();
        // The navigation moves to the new row inside the transaction; the catch restores it.
        s.nav.CurrentEDKey = edKey;

        rsEDType.addNew();
        rsEDType.setValue(QStringLiteral("ED_ID_AK"), edKey);
        rsEDType.update();

        if (!IsDescribedOnly(typeCode)) {
            db::Recordset& rsEA = *s.inv().rs.rsEA;
            // One activity row is written for each month from 1 to MaxMonth. With MaxMonth 3 there
            // are three EA rows and three type rows, and CurrentEAKey ends on the third. With 0
            // there are none.
            for (int month = 1; month <= s.inv().MaxMonth; ++month) {
                const qint32 eaKey = NextEAKey(s.inv());
                rsEA.addNew();
                rsEA.setValue(QStringLiteral("ED_ID_AK"), edKey);
                rsEA.setValue(QStringLiteral("EA_EQUIP_TYP"), typeCode);
                rsEA.setValue(QStringLiteral("EA_ID_AK"), eaKey);
                rsEA.setValue(QStringLiteral("EA_YR"), s.inv().InvYear);
                rsEA.setValue(QStringLiteral("EA_MO"), month);
                rsEA.update();
                s.nav.CurrentEAKey = eaKey;
                // The type's activity row takes the same EA_ID_AK as the month row just written.
                AddTypeActivityRow(rsEAType, typeCode, eaKey);
            }
        }
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        // The transaction is rolled back by now; the recordsets may still list its rows.
        s.nav.CurrentEDKey = oldEDKey;
        s.nav.CurrentEAKey = oldEAKey;
        // Failures of these requeries are logged and do not replace the error that is shown below.
        db::GoOnAfterError("Requerying the equipment records", [&] {
            requery(s.inv().rs.rsED.get());
            requery(&rsEDType);
            requery(s.inv().rs.rsEA.get());
            requery(rsEAType);
        });
        // A duplicate key gets its own message and the caller's callback; every other error is
        // shown as it is.
        auto* dbe = dynamic_cast<const db::DbError*>(&e);
        if (dbe && dbe->number() == db::err::DuplicateKey) {
            MsgBox(s, QStringLiteral("Please supply a unique Equipment ID"), ui::Buttons::Ok, ui::Icon::Exclamation,
                   s.AppTitle);
            if (onDuplicate)
                onDuplicate();
        } else {
            ShowErrorMessage(s, e);
        }
    }
    // This is reached only from the catch.
    return false;
}

bool MoveToEquipRecords(Session& s, db::Recordset& rsEDType, db::Recordset* rsEAType, const QcLocation& at) {
    try {
        if (!s.inv().rs.rsED || !s.inv().rs.rsEA)
            throw db::DatabaseClosedError();
        db::Recordset& rsED = *s.inv().rs.rsED;
        const bool activity = activityMode(s.nav);
        // In Activity Edit Mode the month row is found first, and CurrentEDKey is taken from it.
        if (activity) {
            db::Recordset& rsEA = *s.inv().rs.rsEA;
            if (!findKey(rsEA, QStringLiteral("EA_ID_AK"), s.nav.CurrentEAKey))
                return false;
            if (!rsEAType)
                throw db::ObjectNotSetError();
            if (!findKey(*rsEAType, QStringLiteral("EA_ID_AK"), s.nav.CurrentEAKey))
                return false;
            s.nav.CurrentEDKey = rsEA.value(QStringLiteral("ED_ID_AK")).toInt();
        }
        // The message only informs; the search below still runs.
        if (rsED.recordCount() == 0)
            MsgBox(s, QStringLiteral("EquipDesc is empty"));
        // A recordset left past its end is put back on its first row.
        if (rsED.eof() && rsED.recordCount() > 0)
            rsED.moveFirst();
        if (!findKey(rsED, QStringLiteral("ED_ID_AK"), s.nav.CurrentEDKey))
            return false;
        // The type's recordset is searched from its first row every time, without the current-row
        // shortcut of findKey.
        rsEDType.findFirst({{QStringLiteral("ED_ID_AK"), s.nav.CurrentEDKey}});
        if (rsEDType.noMatch())
            return false;

        // The result stands; the structure's own not-found messages do not change it.
        const qint32 pdKey = rsED.value(QStringLiteral("PD_ID_AK")).toInt();
        MoveToPDRecord(s, pdKey);
        // The structure's month row is located only in activity mode and only for types that have
        // activity rows.
        if (activity && !IsDescribedOnly(at.EquipType))
            MoveToPAActvRecordByMo(s, pdKey, at.Month, at.Year);
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
        return false;
    }
}

void FillRemoteRoutingCombo(Session& s, forms::Control& routing, forms::Control& idCombo) {
    try {
        // The shown text is kept before the items are cleared, so the earlier choice can be
        // selected again.
        const QString remembered = idCombo.text();
        idCombo.clearItems();
        const QString choice = routing.text();
        QString type;
        QString prefix;
        // "Flared Remotely" lists FLA equipment as "Flare: ID", and "Vented Remotely" lists VEN
        // equipment as "Vent: ID". Any other choice leaves the list empty.
        if (choice == QLatin1String("Flared Remotely")) {
            type = QStringLiteral("FLA");
            prefix = QStringLiteral("Flare: ");
        } else if (choice == QLatin1String("Vented Remotely")) {
            type = QStringLiteral("VEN");
            prefix = QStringLiteral("Vent: ");
        }
        if (!type.isEmpty()) {
            if (!s.inv().rs.rsPD || !s.inv().rs.rsED)
                throw db::DatabaseClosedError();
            // The structure comes from rsPD's current row.
            const QVariant structure = s.inv().rs.rsPD->value(QStringLiteral("PD_ID_AK"));
            db::Recordset& rsED = *s.inv().rs.rsED;
            const db::Recordset::Criteria criteria{{QStringLiteral("PD_ID_AK"), structure},
                                                   {QStringLiteral("ED_EQUIP_TYP"), type}};
            // The loop walks every ED row that matches both the structure and the type, so rsED is
            // left on another row.
            for (rsED.findFirst(criteria); !rsED.noMatch(); rsED.findNext(criteria)) {
                const QString entry = prefix + rsED.value(QStringLiteral("ED_TULVE_EQUIP_ID")).toString();
                idCombo.addItem(entry);
                // The receiver chosen before stays chosen, a flare as a vent.
                if (entry == remembered)
                    idCombo.setListIndex(idCombo.listCount() - 1);
            }
        }
        // The walk moved rsED, so it is put back on the current equipment, and in activity mode EA
        // on the current month.
        MoveToEDRecord(s, s.nav.CurrentEDKey);
        if (activityMode(s.nav))
            MoveToEARecord(s, s.nav.CurrentEAKey);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

}  // namespace tulve
