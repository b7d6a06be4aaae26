#pragma once

#include "core/session.h"
#include "core/survey_months.h"

namespace tulve {

// Adds the node of month MaxMonth under the operator node of the current location, keeps the
// tree sorted, selects the node and runs its node click.
void AddSurveyNode(Session& s);

// AddSurveyMonthRecords and, when a month was added, AddSurveyNode.
void AddSurveyMonth(Session& s);

}  // namespace tulve
