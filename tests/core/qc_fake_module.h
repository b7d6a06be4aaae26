#pragma once

// An equipment type's module for the QC tests: one required box "Hours Operated" (0 to 744)
// and the "No Emissions to Report" box. Its stored values live in the shared FakeStore by
// equipment ID, so a module loaded out of sight reads the right piece of equipment.

#include "core/equipment_module.h"
#include "core/field_checks.h"
#include "core/qc_store.h"
#include "core/session.h"

#include <QDateTime>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

namespace tulve::test {

struct FakeStore {
    std::map<QString, QString> hours;   // by equipment ID
    std::set<QString> inactive;         // equipment IDs marked "No Emissions to Report"
    QStringList checked;                // equipment IDs the QC procedure checked, in order
    QStringList hiddenLoads;            // equipment IDs loaded out of sight for a check
    std::vector<bool> savingOnExit;     // whether each check's target ran on saving
    QStringList saved;                  // the hours each save wrote
    int listLoads = 0;
    int modulesMade = 0;
};

class FakeQCModule : public EquipmentModule {
public:
    FakeQCModule(Session& s, FakeStore& store, const QString& code)
        : s_(s), store_(store), form_(QStringLiteral("frm") + code) {
        hours_ = &form_.add(forms::Kind::TextBox, QStringLiteral("txtHours"));
        hours_->setTag(QStringLiteral("Hours Operated"));
        status_ = &form_.add(forms::Kind::CheckBox, QStringLiteral("chkStatus"));
        ++store_.modulesMade;
    }
    forms::Form& screen() override { return form_; }
    forms::Control& hours() { return *hours_; }

    void Initialize() override {
        hours_->setText(QString());
        status_->setValue(0);
    }
    void Load() override { load(s_.nav.CurrentLocation.Loc.EquipID); }
    void Lock() override { hours_->setLocked(true); }
    void Unlock() override { hours_->setLocked(false); }
    bool Save() override {
        store_.hours[s_.nav.CurrentLocation.Loc.EquipID] = hours_->text();
        store_.saved << hours_->text();
        return true;
    }

    QcOutcome QC(const QcTarget& at) override {
        if (!form_.isVisible()) {
            store_.hiddenLoads << at.Loc.EquipID;
            Initialize();
            load(at.Loc.EquipID);
        }
        store_.checked << at.Loc.EquipID;
        store_.savingOnExit.push_back(at.SavingOnExit);
        if (status_->value() == 1) {
            DelQCRecordsForLocAndBelow(s_, at);
            return QcOutcome::Inactive;
        }
        CheckFieldRequiredAndRange(s_, at, *hours_, 0, 744);
        if (at.EditMode == EditMode::Activity)
            s_.inv().Db->execute(QStringLiteral("UPDATE EA_EQUIP_ACTV SET EA_QC_DT = ? WHERE EA_ID_AK = ?"),
                           {QStringLiteral("2017-05-02 10:00:00"), s_.nav.CurrentEAKey});
        return QcOutcome::Checked;
    }
    void LoadQCResults() override { ++store_.listLoads; }

private:
    void load(const QString& id) {
        hours_->setText(store_.hours[id]);
        status_->setValue(store_.inactive.count(id) ? 1 : 0);
    }

    Session& s_;
    FakeStore& store_;
    forms::Form form_;
    forms::Control* hours_ = nullptr;
    forms::Control* status_ = nullptr;
};

inline void registerFakeModule(Session& s, FakeStore& store, const QString& code) {
    s.services.equipment.add(code, [&store, code](Session& session) -> std::unique_ptr<EquipmentModule> {
        return std::make_unique<FakeQCModule>(session, store, code);
    });
}

}  // namespace tulve::test
