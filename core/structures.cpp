/*
 * Writes a new structure and its month rows through the shared rsPD and rsPA recordsets inside one
 * transaction, then moves the recordsets onto the new rows. The current keys are saved first so
 * that a failure can put them back. The catch also requeries both recordsets before showing the
 * error. The moves come only after the commit, outside the try block.
 */
#include "core/structures.h"

#include "core/locators.h"
#include "core/screen_helpers.h"
#include "platform/errors/go_on.h"

namespace tulve {

namespace {

// A null recordset is skipped, so the cleanup after an error works with whichever recordsets are
// open.
void requery(db::Recordset* rs) {
    if (rs)
        rs->requery();
}

}  // namespace

bool AddNewStructure(Session& s, const QString& userId, const QString& cmplxId, const QString& structId,
                     const QString& area, const QString& block, const QString& name) {
    const qint32 oldPDKey = s.nav.CurrentPDKey;
    const qint32 oldSAKey = s.nav.CurrentSAKey;
    qint32 firstMonthKey = 0;
    try {
        // The check sits inside the try, so a closed inventory takes the same path as a database
        // error: keys restored, error shown, false returned.
        if (!s.inventory || !s.inv().rs.rsPD || !s.inv().rs.rsPA)
            throw db::DatabaseClosedError();
        db::Transaction tx(*s.inv().Db);
        const qint32 pdKey = NextPDKey(s.inv());
        // Set before any row is written; the catch puts back the value saved above.
        s.nav.CurrentPDKey = pdKey;
        db::Recordset& rsPD = *s.inv().rs.rsPD;
        rsPD.addNew();
        rsPD.setValue(QStringLiteral("PD_ID_AK"), pdKey);
        rsPD.setValue(QStringLiteral("VESK_CO_NUM"), TrimmedText(userId));
        rsPD.setValue(QStringLiteral("CMPLX_ID_NUM"), TrimmedText(cmplxId));
        rsPD.setValue(QStringLiteral("STRUCT_NUM"), TrimmedText(structId));
        rsPD.setValue(QStringLiteral("Area"), TrimmedText(area));
        rsPD.setValue(QStringLiteral("Block"), TrimmedText(block));
        rsPD.setValue(QStringLiteral("Name"), TrimmedText(name));
        rsPD.update();

        firstMonthKey = NextPAKey(s.inv());
        db::Recordset& rsPA = *s.inv().rs.rsPA;
        for (int month = 1; month <= s.inv().MaxMonth; ++month) {
            // Month keys are consecutive: with firstMonthKey 40 and MaxMonth 3, months 1 to 3 get
            // 40, 41 and 42.
            const qint32 saKey = firstMonthKey + month - 1;
            rsPA.addNew();
            rsPA.setValue(QStringLiteral("PD_ID_AK"), pdKey);
            rsPA.setValue(QStringLiteral("SA_ID_AK"), saKey);
            rsPA.setValue(QStringLiteral("PA_MO"), month);
            rsPA.setValue(QStringLiteral("PA_YR"), s.inv().InvYear);
            rsPA.setValue(QStringLiteral("STATUS"), MonthStatusText(MonthStatus::Active));
            rsPA.update();
            // CurrentSAKey ends on the key of the last month written.
            s.nav.CurrentSAKey = saKey;
        }
        tx.commit();
    } catch (const std::exception& e) {
        // Rolled back by now; the recordsets may still list the rows that were undone.
        s.nav.CurrentPDKey = oldPDKey;
        s.nav.CurrentSAKey = oldSAKey;
        db::GoOnAfterError("Requerying the structure records", [&] {
            requery(s.inv().rs.rsPD.get());
            requery(s.inv().rs.rsPA.get());
        });
        ShowErrorMessage(s, e);
        return false;
    }
    MoveToPDRecord(s, s.nav.CurrentPDKey);
    // With MaxMonth 0 the loop writes no row, so firstMonthKey would name a row that does not
    // exist.
    if (s.inv().MaxMonth > 0)
        MoveToPARecord(s, firstMonthKey);
    return true;
}

}  // namespace tulve
