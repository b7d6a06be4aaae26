#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace tulve {

// Writes a new structure of the operator: its PD_PLATFORM_DESC row (key NextPDKey) and one
// PA_PLATFORM_ACTV row, status "A", for every month 1..MaxMonth with consecutive keys from
// NextPAKey. The texts are stored trimmed. One transaction: after any failure nothing is
// written, the error is shown as number and description, the current keys keep their old
// values and false is returned. On success CurrentPDKey is the new structure, rsPD stands on
// it and, when the inventory has a month, rsPA and CurrentSAKey on its month 1.
bool AddNewStructure(Session& s, const QString& userId, const QString& cmplxId, const QString& structId,
                     const QString& area, const QString& block, const QString& name);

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
