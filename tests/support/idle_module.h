#pragma once

#include "core/equipment_module.h"

namespace tulve::test {

// An equipment module whose procedures do nothing: a screen for tests that need one shown or
// found, not filled or checked.
class IdleModule : public EquipmentModule {
public:
    explicit IdleModule(const QString& formName) : form_(formName) {}
    forms::Form& screen() override { return form_; }
    void Initialize() override {}
    void Load() override {}
    void Lock() override {}
    void Unlock() override {}
    bool Save() override { return true; }
    QcOutcome QC(const QcTarget&) override { return QcOutcome::Checked; }
    void LoadQCResults() override {}

protected:
    forms::Form form_;
};

}  // namespace tulve::test
