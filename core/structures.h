#pragma once

#include "core/session.h"

namespace tulve {

// Writes a new structure of the operator: its PD_PLATFORM_DESC row (key NextPDKey) and one
// PA_PLATFORM_ACTV row, status "A", for every month 1..MaxMonth with consecutive keys from
// NextPAKey. The texts are stored trimmed. One transaction: after any failure nothing is
// written, the error is shown as number and description, the current keys keep their old
// values and false is returned. On success CurrentPDKey is the new structure, rsPD stands on
// it and, when the inventory has a month, rsPA and CurrentSAKey on its month 1.
bool AddNewStructure(Session& s, const QString& userId, const QString& cmplxId, const QString& structId,
                     const QString& area, const QString& block, const QString& name);

}  // namespace tulve
