#pragma once

#include "core/location.h"
#include "core/qc_target.h"
#include "platform/forms/form.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace tulve {

struct Session;

// What the QC of one location did: checked it, skipped it because its month is inactive ("No
// Emissions to Report": its findings are removed instead), or stopped at an error it has shown.
enum class QcOutcome { Checked, Inactive, Failed };

// The panel protocol: every panel of the main window and every equipment screen is driven
// through these five operations. Save returns whether the values were stored; a save that
// fails has told the user already, and the values typed stay for correction.
class Frame {
public:
    virtual ~Frame() = default;
    virtual void Initialize() = 0;
    virtual void Load() = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    [[nodiscard]] virtual bool Save() = 0;
};

// The module of one equipment type: the panel protocol on its own screen, a window of its own.
// A module created through the registry and never shown is a screen loaded out of sight; the
// QC run makes such modules to check equipment that is not on display.
class EquipmentModule : public Frame {
public:
    virtual forms::Form& screen() = 0;
    // QC<T>Equipment: checks the piece of equipment of the target, whose identity its findings
    // take; when the screen is not visible it is first initialised and loaded for the current
    // records (CurrentEDKey, CurrentEAKey) and the target's month. An inactive month ("No
    // Emissions to Report") removes the target's findings with DelQCRecordsForLocAndBelow,
    // checks nothing and returns Inactive. Otherwise the type's checks run on the values shown
    // and, in Activity Edit Mode, EA_QC_DT of the month is stamped (Checked). Reports its own
    // errors (Failed); raises nothing. Every type must have it, so that no type can skip its
    // checks unnoticed.
    virtual QcOutcome QC(const QcTarget& at) = 0;
    // Load<T>QCResults: refills the screen's findings list for the navigation's CurrentLocation
    // (the node shown).
    virtual void LoadQCResults() = 0;
    // AddNew<T>Equipment, for the new-equipment dialog: the records of a new piece of this
    // type on the structure CurrentPDKey, written by AddEquipment (core/equipment_records.h)
    // with the type's own recordsets; onDuplicate runs after the duplicate-ID message. Returns
    // AddEquipment's result; its errors pass to the caller. The screen is not touched, so a
    // module made only for this needs no window. The default adds nothing.
    virtual bool AddNew(const QString& userID, qint16 month, qint16 year, const QString& cmplxID,
                        const QString& structID, const QString& equipID,
                        const std::function<void()>& onDuplicate = {}) {
        (void)userID, (void)month, (void)year, (void)cmplxID, (void)structID, (void)equipID, (void)onDuplicate;
        return false;
    }
};

// Creates the module of one equipment type, with its screen (not shown).
using EquipmentFactory = std::function<std::unique_ptr<EquipmentModule>(Session&)>;

// The equipment types whose modules exist, by type code. A type without a module is not
// dispatched: its node selects and shows its path, with no screen.
class EquipmentRegistry {
public:
    void add(const QString& code, EquipmentFactory factory) { factories_[code] = std::move(factory); }
    bool has(const QString& code) const { return factories_.count(code) != 0; }
    std::unique_ptr<EquipmentModule> create(const QString& code, Session& s) const {
        auto it = factories_.find(code);
        return it == factories_.end() ? nullptr : it->second(s);
    }

private:
    std::map<QString, EquipmentFactory> factories_;
};

}  // namespace tulve
