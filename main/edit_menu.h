#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace tulve {

// The Edit menu's commands that add structures, equipment and monthly surveys and that
// delete, and the panel buttons that start the same. The mode switch of the menu belongs to
// the navigation.
class EditMenu {
public:
    explicit EditMenu(Session& s) : s_(s) {}
    // Wires the commands to their items and buttons of the main window's form.
    void connect(forms::Form& form);

    void mnuENewStructure_Click();
    void mnuENewEquipment_Click();
    void mnuENewSurvey_Click();
    void mnuEDelete_Click();
    void cmdUSER_AddStructure_Click();
    void cmdUSER_AddSurvey_Click();
    void cmdSTRUCTURE_AddEquip_Click();

private:
    void addNextMonthlySurvey();

    Session& s_;
};

}  // namespace tulve
