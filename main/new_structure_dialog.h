#pragma once

#include "core/session.h"
#include "core/structures.h"
#include "platform/forms/form.h"

namespace tulve {

// The new-structure dialog frmNewStructure: creates a structure of the operator, adds its node
// to the tree, selects it and closes.
class NewStructureDialog {
public:
    explicit NewStructureDialog(Session& s);

    forms::Form& form() { return form_; }

    void Form_Load();
    void cmdOK_Click();
    void cmdCANCEL_Click();

private:
    void build();
    void okAction();
    bool refuse(const QString& message, const QString& focus);
    void showNewNode(const QString& company, const QString& cmplx, const QString& structNum);

    Session& s_;
    forms::Form form_;
};

}  // namespace tulve
