#pragma once

#include "core/session.h"
#include "core/equipment_module.h"
#include "platform/forms/form.h"

#include <map>

#include <memory>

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

    // The panels of the main window by level ("USER", "SURVEY", "STRUCTURE"); a level without
    // a panel is not dispatched.
    void setPanel(const QString& level, Frame* panel) { panels_[level] = panel; }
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
    void refusedWhileEditing();
    void applyNoDatabaseState();

    Session& s_;
    forms::Form form_;
    std::map<QString, Frame*> panels_;
    std::map<QString, std::unique_ptr<EquipmentModule>> screens_;
    QString frontFrame_ = QStringLiteral("fraUserInfo");
};


}  // namespace tulve
