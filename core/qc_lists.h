#pragma once

#include "core/session.h"
#include "platform/forms/views.h"

namespace tulve {

// The findings lists of the program and the commands that comment a finding. Each location
// has at most one list: frmMain's lvwSURVEY_QCResults (level Survey) or
// lvwSTRUCTURE_QCResults (Structure), or lvw<T>_QCResults of its type's equipment screen
// (Equipment). A row's text is the finding's FieldID, sub-item 1 its message, sub-item 2
// its comment; the survey and structure lists also hold summary rows whose sub-item 2 is
// "n/a", which are no findings.

// The list of a location; nullptr for any other level or type, or when the type's screen is
// not loaded.
forms::ListView* QCListOf(Session& s, const TreeLocation& loc);

// True when a finding row of CurrentLocation's list is selected (a summary row does not
// count); false without a list or selection.
bool QCListHasSelection(Session& s);
// The FieldID of the selected row of the location's own list; "" when it has no list or no
// row is selected.
QString GetSelectedQCFieldID(Session& s, const TreeLocation& loc);
// Shows, in the selected row of CurrentLocation's list, the comment of the finding on which
// rsQC stands (just saved by the QC-comment dialog).
void UpdateSelectedQCItemComment(Session& s);

// The "Edit QC Comment" button of a findings list: the QC-comment dialog for the selected
// finding, owned by the screen of the list; without one, "Please select an error record to
// edit.". Errors are shown as "number description".
void EditSelectedQCComment(Session& s, forms::Form& owner);

}  // namespace tulve
