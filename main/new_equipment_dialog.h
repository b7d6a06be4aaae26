#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace tulve {

// The new-equipment dialog frmNewEquipment: creates one piece of equipment of one of the
// sixteen types on the structure of the selected location, adds its node to the description
// tree, selects it and closes.
class NewEquipmentDialog {
public:
    explicit NewEquipmentDialog(Session& s);

    forms::Form& form() { return form_; }

    void Form_Load();
    void txtEquipID_LostFocus();
    void cmdOK_Click();
    void cmdCANCEL_Click();

    // The ID as it is stored (the rule of the locators, NormalizedEquipID).
    static QString NormalizedEquipID(const QString& text);

private:
    void build();
    void okAction();
    void refuseBlank();

    Session& s_;
    forms::Form form_;
};

}  // namespace tulve
