#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace tulve {

// frmQCComment: the comment of the finding selected in the current location's findings list.
// It shows the finding's field name and message, and OK stores the edited comment on the
// finding's QC row and shows it in the list row at once. Modal; holds nothing but its
// controls and whether the finding was found when it loaded.
class QCCommentDialog {
public:
    explicit QCCommentDialog(Session& s);

    forms::Form& form() { return form_; }

    // Fills the boxes from the selected finding, or says "QC Error record was not found".
    void Form_Load();
    void cmdOK_Click();
    void cmdCANCEL_Click();

private:
    void build();

    Session& s_;
    forms::Form form_;
    bool found_ = false;
};

}  // namespace tulve
