#pragma once

#include "core/session.h"
#include "main/frame_dispatch.h"
#include "platform/forms/form.h"

namespace tulve {

// Editing the panel or screen of the current location (Edit Data, Save, End Edit & Save,
// Cancel), the QC command of the button and the File menu, and the panels' "Edit QC Comment"
// buttons. Editing works on the current location through the frame dispatch; a failed save
// keeps the window in editing.
class Editing {
public:
    Editing(Session& s, forms::Form& mainForm, FrameDispatch& frames) : s_(s), form_(mainForm), frames_(frames) {}
    // Wires the commands to their buttons and menu item.
    void connect();

    void cmdEdit_Click();
    void cmdSaveEdits_Click();
    void cmdSaveExit_Click();
    void cmdCANCEL_Click();
    void cmdQC_Click();
    void mnuFQC_Click();
    void cmdSTRUCTURE_EditQCComment_Click();
    void cmdSURVEY_EditQCComment_Click();

private:
    // End Edit & Save's QC of the values shown and the save, as one transaction; false when
    // either failed (the failure has been shown, nothing of either is kept).
    bool checkAndSave();

    Session& s_;
    forms::Form& form_;
    FrameDispatch& frames_;
};

}  // namespace tulve
