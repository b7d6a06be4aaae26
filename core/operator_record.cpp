/*
 * Registers the operator of a database. The registration form's fields become a new company row,
 * and the configuration row gets the inventory year and a maximum month of 1. Both writes sit in
 * one transaction, and the session's cached year and month change only after it commits.
 */
#include "core/operator_record.h"

#include "core/record_fields.h"
#include "platform/errors/go_on.h"

namespace tulve {

bool SaveOperatorRecord(Session& s, const forms::Form& registration, qint16 inventoryYear) {
    try {
        // A missing recordset raises DatabaseClosedError, so it is reported through the same catch
        // path as a database error.
        if (!s.inventory || !s.inv().rs.rsCompany || !s.inv().rs.rsSysConfig)
            throw db::DatabaseClosedError();
        // The operator row and the inventory year are written together or not at all.
        db::Transaction tx(*s.inv().Db);
        auto& company = *s.inv().rs.rsCompany;
        company.addNew();
        RecordValues().store(registration, RegistrationFields(), FieldMode::Description, company,
                             RecordValues::Cut::ToLength);
        // cancelUpdate drops the pending new row before the rethrow, so the recordset is not left
        // adding while the uncommitted transaction unwinds.
        try {
            company.update();
        } catch (...) {
            company.cancelUpdate();
            throw;
        }
        company.moveFirst();

        auto& config = *s.inv().rs.rsSysConfig;
        config.moveFirst();
        db::PendingEdit edit(config);
        edit.setValue(QStringLiteral("sys_yr"), static_cast<int>(inventoryYear));
        edit.setValue(QStringLiteral("SYS_MAX_MO"), 1);
        edit.update();
        tx.commit();

        // Set only after the commit, so the session never holds values the database lacks.
        s.inv().InvYear = inventoryYear;
        s.inv().MaxMonth = 1;
        return true;
    } catch (const std::exception& e) {
        // A requery failure is passed over, so the original error is still the one shown next.
        db::GoOnAfterError("Requerying the operator record", [&] {
            if (s.inventory && s.inv().rs.rsCompany)
                s.inv().rs.rsCompany->requery();
        });
        ShowErrorMessage(s, e);
        return false;
    }
}

}  // namespace tulve
