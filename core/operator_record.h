#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace tulve {

// Registers the operator of a database that has none: adds the CO_COMPANY row from the
// registration fields of the form (RegistrationFields: the texts trimmed and cut to their
// columns' lengths) and sets sys_yr to the inventory year and SYS_MAX_MO to one monthly survey,
// in one transaction. On success InvYear and MaxMonth follow the stored values, rsCompany
// stands on its first row and true is returned. On failure nothing is written, rsCompany is
// requeried, the error is shown as number and description and false is returned.
bool SaveOperatorRecord(Session& s, const forms::Form& registration, qint16 inventoryYear);

}  // namespace tulve
