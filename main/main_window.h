#pragma once

#include "core/session.h"
#include "main/edit_menu.h"
#include "main/editing.h"
#include "main/file_menu.h"
#include "main/frame_dispatch.h"
#include "main/help_menu.h"
#include "main/navigation.h"
#include "platform/forms/form.h"

namespace tulve {

// The main window frmMain: navigation tree on the left, the operator, survey and structure
// panels on the right, the command buttons under them, the menus and the status bar. It builds
// the layout and wires the commands; each group of commands owns its handlers.
class MainWindow {
public:
    explicit MainWindow(Session& s);

    forms::Form& form() { return form_; }

    // Runs when the window is first used.
    void Form_Load();
    // The close box: refused while a panel is edited.
    bool Form_QueryUnload();
    // The window's size or the splitter changed: the tree, the panels and the command buttons
    // follow (never smaller than drawn).
    void Form_Resize();
    void Form_Unload();
    // The tree has been built, or nodes were expanded: its pane widens to its widest shown
    // node (the window widening with it as far as the screen allows, staying on it); it never
    // narrows here, and the splitter still moves it.
    void fitTreePane();
    void mnuFExit_Click();
    // The right button released over the tree, on the row of the node with the key (empty
    // below the last row): the node is clicked as with the left button, then the Edit menu
    // pops up there.
    void tvwTree_MouseUp(int button, int x, int y, const QString& key);

    // The equipment screen of a type, when loaded.
    EquipmentModule* equipmentModule(const QString& code) const { return frames_.equipmentModule(code); }

    FrameDispatch& frames() { return frames_; }
    Navigation& navigation() { return navigation_; }
    Editing& editing() { return editing_; }
    FileMenu& fileMenu() { return fileMenu_; }
    EditMenu& editMenu() { return editMenu_; }
    HelpMenu& helpMenu() { return helpMenu_; }

private:
    void buildControls();
    void buildMenus();
    void connectHandlers();
    void refusedWhileEditing();
    void applyNoDatabaseState();
    // The height of the tallest registered equipment screen (twips), measured once.
    int tallestScreen();
    // The widest the tree may be in the window as it is: the panels keep their drawn width.
    int widestTreePane() const;
    // The width the tree needs to show each of its shown nodes whole (twips).
    int widestShownNode() const;
    // Fits the pane once the expansions made in a row are over.
    void queueFitTreePane();

    Session& s_;
    forms::Form form_;
    int tallestScreen_ = -1;
    bool fitQueued_ = false;
    FrameDispatch frames_{s_, form_};
    Navigation navigation_{s_, form_, frames_};
    Editing editing_{s_, form_, frames_};
    FileMenu fileMenu_{s_, *this};
    EditMenu editMenu_{s_};
    HelpMenu helpMenu_{s_};
};

}  // namespace tulve
