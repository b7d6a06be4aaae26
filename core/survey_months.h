#pragma once

#include "core/session.h"

#include <vector>

namespace tulve {

// Adds month MaxMonth + 1 to the inventory: one PA_PLATFORM_ACTV row (status "A") per
// structure, with fresh ascending keys; when EA_EQUIP_ACTV holds any row, one EA_EQUIP_ACTV
// row per piece of equipment (fugitive components included) numbered up from MaxEAKey, each
// with its EA_<T> row except for fugitive components; SYS_MAX_MO and MaxMonth := the new month.
// Refuses, changing nothing, when no operator is registered ("Please Add Platform/Equipment
// Descriptions first.") or when 12 months exist ("All 12 months have already been added to
// this inventory."); shows nothing else on success. One transaction: after a failure nothing
// is written, MaxMonth stays and the error is shown as number and description. Returns true
// when the month was added.
bool AddSurveyMonthRecords(Session& s);

// The same, showing none of its own messages: the refusal or the error it would show is
// appended to messages, for the caller to show in its place among its own. (The record moves
// after the month is written still show theirs, as they do everywhere.)
bool AddSurveyMonthRecords(Session& s, std::vector<HeldMessage>& messages);

}  // namespace tulve
