#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace tulve {

// The registration dialog frmNewUser: registers the operator once, in a database without one.
class NewUserDialog {
public:
    explicit NewUserDialog(Session& s);

    forms::Form& form() { return form_; }

    void Form_Load();
    void Form_Activate();
    void cmdOK_Click();
    void cmdCANCEL_Click();
    void SaveData();
    // True once the user has cancelled or closed the dialog, or OK could not store the
    // operator.
    bool cancelled() const { return cancelled_; }

private:
    void build();
    bool refuse(const QString& message, const QString& focus);

    Session& s_;
    forms::Form form_;
    bool cancelled_ = false;
};

}  // namespace tulve
