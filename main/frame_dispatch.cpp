// The frame dispatch of the main window: every panel operation goes to the panel of the
// current location's level, or for equipment to the module of its type.
#include "main/frame_dispatch.h"

#include "core/trees.h"

namespace tulve {

namespace {
const char* const kPanelFrames[] = {"fraStructure", "fraSurvey", "fraUserInfo"};
}  // namespace

EquipmentModule* FrameDispatch::equipmentModule(const QString& code) const {
    auto it = screens_.find(code);
    return it == screens_.end() ? nullptr : it->second.get();
}

EquipmentModule* FrameDispatch::loadEquipment(const QString& code) {
    if (EquipmentModule* m = equipmentModule(code))
        return m;
    std::unique_ptr<EquipmentModule> module = s_.services.equipment.create(code, s_);
    if (!module)
        return nullptr;
    EquipmentModule* raw = module.get();
    screens_[code] = std::move(module);
    return raw;
}

void FrameDispatch::unloadEquipment(const QString& code) {
    auto it = screens_.find(code);
    if (it == screens_.end())
        return;
    std::unique_ptr<EquipmentModule> module = std::move(it->second);
    screens_.erase(it);
    forms::Control& area = form_[QStringLiteral("scrPanels")];
    if (area.hostedForm() == &module->screen())
        area.setHostedForm(nullptr);
    module->screen().unload();
}

Frame* FrameDispatch::currentFrame() {
    const QcLocation& loc = s_.nav.CurrentLocation.Loc;
    if (loc.Level == Level::Equipment)
        return loadEquipment(loc.EquipType);
    auto it = panels_.find(loc.Level);
    return it == panels_.end() ? nullptr : it->second;
}

void FrameDispatch::InitializeFrame() {
    forms::Control& edit = form_[QStringLiteral("cmdEdit")];
    const bool inactive = s_.nav.CurStatus == MonthStatus::Inactive &&
                          s_.nav.CurrentLocation.Loc.Level == Level::Equipment && s_.nav.EditMode == EditMode::Activity;
    edit.setEnabled(!inactive);
    edit.setVisible(!inactive);
    if (Frame* f = currentFrame())
        f->Initialize();
}

void FrameDispatch::LoadFrame() {
    if (Frame* f = currentFrame())
        f->Load();
}

void FrameDispatch::LockFrame() {
    if (Frame* f = currentFrame())
        f->Lock();
}

void FrameDispatch::UnlockFrame() {
    if (Frame* f = currentFrame())
        f->Unlock();
}

bool FrameDispatch::SaveFrame() {
    const Level level = s_.nav.CurrentLocation.Loc.Level;
    if (level == Level::User || level == Level::Equipment) {
        if (Frame* f = currentFrame())
            return f->Save();
    } else if (level == Level::Structure) {
        Frame* f = currentFrame();
        if (!f)
            return true;
        if (!f->Save())
            return false;
        // The tree index follows the month's status only once the month has been stored, so
        // the next equipment click of the month reads what the database holds.
        if (s_.nav.EditMode == EditMode::Activity) {
            if (TreeIndex::Row* row = s_.inv().trees.ActvTreeIndex.findByUid(s_.nav.CurrentSAKey))
                row->Status = form_[QStringLiteral("chkSTRUCTURE_Status")].value() == 1 ? MonthStatus::Inactive
                                                                                          : MonthStatus::Active;
        }
    }
    return true;
}

void FrameDispatch::unloadScreensBut(const QString& kept) {
    std::vector<QString> others;
    for (const auto& [code, module] : screens_)
        if (code != kept)
            others.push_back(code);
    for (const QString& code : others)
        unloadEquipment(code);
}

void FrameDispatch::PositionCurrentForm() {
    if (!s_.dbOpen()) {
        // Without a database no panel is shown: there is no record for one.
        for (const char* name : kPanelFrames)
            form_[QString::fromLatin1(name)].setVisible(false);
        return;
    }
    // The area shows what ShowFrame put in front last, and nothing else. The current location
    // may have moved since without a frame operation (the survey export moves it to the survey
    // it exports while its dialog is open): a repaint then keeps the screen shown instead of
    // bringing a panel of another record in beside it.
    for (const char* name : kPanelFrames)
        form_[QString::fromLatin1(name)].setVisible(!screenInFront_ && QLatin1String(name) == frontFrame_);
    if (!screenInFront_)
        return;
    // The screen stands in the main window's panel area, where the panels begin: as part of
    // the main window it never covers the command buttons, and the area scrolls when the
    // window is too small for it.
    if (EquipmentModule* m = equipmentModule(*screenInFront_)) {
        m->screen().move(0, 0);
        form_[QStringLiteral("scrPanels")].setHostedForm(&m->screen());
    }
}

void FrameDispatch::ShowFrame() {
    const QcLocation& loc = s_.nav.CurrentLocation.Loc;
    QString front;
    if (loc.Level == Level::User)
        front = QStringLiteral("fraUserInfo");
    else if (loc.Level == Level::Survey)
        front = QStringLiteral("fraSurvey");
    else if (loc.Level == Level::Structure)
        front = QStringLiteral("fraStructure");
    if (!front.isEmpty()) {
        // A panel in front: no equipment screen stays, whichever location showed it.
        frontFrame_ = front;
        screenInFront_.reset();
        unloadScreensBut(QString());
        PositionCurrentForm();
        return;
    }
    if (loc.Level == Level::Equipment) {
        if (s_.services.windows)
            s_.services.windows->unloadNewEquipmentDialog();
        // Only the selected piece's screen stays loaded; a type without a screen shows none.
        EquipmentModule* m = loadEquipment(loc.EquipType);
        screenInFront_ = loc.EquipType;
        unloadScreensBut(loc.EquipType);
        PositionCurrentForm();
        if (m)
            s_.services.host.show(m->screen(), &form_);
    }
}

void FrameDispatch::UnloadLastForm(const TreeLocation& last) {
    if (last.Loc.Level == Level::Equipment)
        unloadEquipment(last.Loc.EquipType);
}

}  // namespace tulve
