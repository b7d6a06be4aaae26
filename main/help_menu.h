#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace tulve {

// The Help menu of the main window: the help file of the selected node or of any screen, the
// web pages (their addresses are settings of the installation) and the about box. Each
// command's handler lives here; the main window only holds the menu.
class HelpMenu {
public:
    explicit HelpMenu(Session& s) : s_(s) {}
    // Wires the commands to their items of the main window's form.
    void connect(forms::Form& form);

    void mnuHCurrentScreen_Click();
    void mnuHLINK1_Click();
    void mnuHLINK2_Click();
    void mnuHLink3_Click();
    void mnuHAbout_Click();
    // Shows a help file of the program folder in the help window; a missing file is reported
    // as "Help file not found in " and the folder.
    void ShowHelp(const QString& fileName);

private:
    void openWebPage(const QString& settingKey);

    Session& s_;
};

}  // namespace tulve
