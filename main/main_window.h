#pragma once

#include "core/session.h"
#include "core/equipment_module.h"
#include "main/file_menu.h"
#include "main/help_menu.h"
#include "platform/forms/form.h"

#include <map>

#include <memory>
#include <vector>

namespace tulve {

// The main window frmMain: navigation tree on the left, the operator, survey and structure
// panels on the right, the command buttons under them, the menus and the status bar.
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
    void mnuFExit_Click();
    void tvwTree_MouseUp(int button, int x, int y);

    // Set by the owner: pops up the Edit menu at a tree position (the Qt layer does it on
    // screen; tests record it).
    std::function<void(int x, int y)> popupEditMenu;

    // Frame dispatch: the panel protocol of the current location's panel or equipment screen.
    void InitializeFrame();
    void LoadFrame();
    void LockFrame();
    void UnlockFrame();
    void SaveFrame();
    void PositionCurrentForm();
    void ShowFrame();
    void UnloadLastForm();
    void ShowHelp(const QString& fileName);

    // Tree navigation and the edit modes.
    void tvwTree_NodeClick(const QString& key);
    void tvwTree_ActvNodeClick(const QString& key);
    void tvwTree_DescNodeClick(const QString& key);
    void mnuSetEditMode_Click();
    void cmdEditMode_Click();

    // Editing a panel: Edit Data, Save, End Edit & Save, Cancel; the QC button and menu item.
    void cmdEdit_Click();
    void cmdSaveEdits_Click();
    void cmdSaveExit_Click();
    void cmdCANCEL_Click();
    void cmdQC_Click();
    void mnuFQC_Click();

    // Edit menu and panel buttons that add structures, equipment and monthly surveys and that
    // delete (edit_menu.cpp).
    void mnuENewStructure_Click();
    void mnuENewEquipment_Click();
    void mnuENewSurvey_Click();
    void mnuEDelete_Click();
    void cmdUSER_AddStructure_Click();
    void cmdUSER_AddSurvey_Click();
    void cmdSTRUCTURE_AddEquip_Click();

    // The "Edit QC Comment" buttons of the structure and survey panels (qc_comment_commands.cpp).
    void cmdSTRUCTURE_EditQCComment_Click();
    void cmdSURVEY_EditQCComment_Click();

    // The panels of the main window by level ("USER", "SURVEY", "STRUCTURE"); a level without
    // a panel is not dispatched.
    void setPanel(const QString& level, Frame* panel) { panels_[level] = panel; }
    // The same for a panel the window keeps for its lifetime.
    void adoptPanel(const QString& level, std::unique_ptr<Frame> panel) {
        setPanel(level, panel.get());
        ownedPanels_.push_back(std::move(panel));
    }
    // The equipment screen of a type, when loaded.
    EquipmentModule* equipmentModule(const QString& code) const;
    // The panel frame in front ("fraUserInfo", "fraSurvey", "fraStructure").
    const QString& frontFrame() const { return frontFrame_; }

private:
    Frame* currentFrame();
    EquipmentModule* loadEquipment(const QString& code);
    void unloadEquipment(const QString& code);
    void setMenusForLevel(bool activity);
    void updateStatusBar();
    void buildControls();
    void buildMenus();
    void connectHandlers();
    void connectEditMenu();
    void addNextMonthlySurvey();
    void refusedWhileEditing();
    void applyNoDatabaseState();

    Session& s_;
    forms::Form form_;
    FileMenu fileMenu_{s_, *this};
    HelpMenu helpMenu_{s_, *this};
    std::map<QString, Frame*> panels_;
    std::vector<std::unique_ptr<Frame>> ownedPanels_;
    std::map<QString, std::unique_ptr<EquipmentModule>> screens_;
    QString frontFrame_ = QStringLiteral("fraUserInfo");
};


}  // namespace tulve
