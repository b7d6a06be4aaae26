#pragma once

#include "core/session.h"
#include "main/frame_dispatch.h"
#include "platform/forms/form.h"

namespace tulve {

// The navigation tree of the main window and the edit modes: a node click shows the panel or
// screen of the node through the frame dispatch and sets the menus for its level; the mode
// switch (menu and button) rebuilds the tree of the other mode.
class Navigation {
public:
    Navigation(Session& s, forms::Form& mainForm, FrameDispatch& frames) : s_(s), form_(mainForm), frames_(frames) {}
    // Wires the tree and the mode switch to their controls.
    void connect();

    void tvwTree_NodeClick(const QString& key);
    void tvwTree_ActvNodeClick(const QString& key);
    void tvwTree_DescNodeClick(const QString& key);
    void mnuSetEditMode_Click();
    void cmdEditMode_Click();

    // Sets the window caption and the menus and buttons that depend on the edit mode in force
    // (s.nav.EditMode), as the occasion asks: start-up sets the most, the switch shows New
    // Equipment in Description Edit Mode, a database without an operator names the version.
    void applyEditMode(EditModeChange why);
    // The File commands that work on structures (the inventory and survey exports, the QA
    // summary) are shown exactly while the inventory holds a structure. Start-up, the mode
    // switch and every change of the structures apply this one rule, so a command that can
    // run is never hidden until a restart.
    void showStructureCommands();
    // The status bar shows the path of the selected node.
    void updateStatusBar();

private:
    void setMenusForLevel(bool activity);
    // A type described only has no Activity Edit Mode: says so and returns true while one is
    // shown.
    bool refuseDescribedOnly();

    Session& s_;
    forms::Form& form_;
    FrameDispatch& frames_;
};

}  // namespace tulve
