#pragma once

#include "core/equipment_module.h"
#include "core/session.h"
#include "platform/forms/form.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tulve {

// The frame dispatch of the main window: every panel operation goes to the panel of the
// current location's level, or for equipment to the screen of its type, which it loads on
// first use and unloads when the selection leaves the type.
class FrameDispatch {
public:
    FrameDispatch(Session& s, forms::Form& mainForm) : s_(s), form_(mainForm) {}

    void InitializeFrame();
    void LoadFrame();
    void LockFrame();
    void UnlockFrame();
    // True when the current panel or screen stored its values, or has none to store; a save
    // that failed has told the user.
    [[nodiscard]] bool SaveFrame();
    // Places what the panel area shows, as ShowFrame last chose it (also on every repaint).
    void PositionCurrentForm();
    // Brings the current location's panel or equipment screen in front; every other
    // equipment screen is unloaded, so the area never shows a screen of an earlier location.
    void ShowFrame();
    // Unloads the equipment screen of the location the selection has left.
    void UnloadLastForm(const TreeLocation& last);

    // The panels of the main window by level (User, Survey, Structure); a level without a
    // panel is not dispatched.
    void setPanel(Level level, Frame* panel) { panels_[level] = panel; }
    // The same for a panel kept for the window's lifetime.
    void adoptPanel(Level level, std::unique_ptr<Frame> panel) {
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
    void unloadScreensBut(const QString& kept);

    Session& s_;
    forms::Form& form_;
    std::map<Level, Frame*> panels_;
    std::vector<std::unique_ptr<Frame>> ownedPanels_;
    std::map<QString, std::unique_ptr<EquipmentModule>> screens_;
    QString frontFrame_ = QStringLiteral("fraUserInfo");
    // The type of the equipment screen in front of the panels, when one is (a type without a
    // screen shows an empty area); nothing when frontFrame_ is.
    std::optional<QString> screenInFront_;
};

}  // namespace tulve
