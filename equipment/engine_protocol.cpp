// The looks of an equipment screen (initialise, lock, unlock), its enabling rules, its findings
// list and the adding of a new piece of equipment.
#include "equipment/engine.h"

#include "core/equipment_records.h"
#include "core/field_checks.h"
#include "core/qc_store.h"
#include "core/screen_helpers.h"

namespace tulve {

using forms::Kind;

namespace {

// Unlike the caption Initialize writes, this prefix ends in one space and is followed by the
// formatted date.
const QString kDateOfLastQC = QStringLiteral("Date of Last QC: ");

// Tells whether a rule applies on unlock in the current mode: Description applies only while
// activity is false, and Both applies in either mode.
bool unlockedIn(EnablingRule::OnUnlock when, bool activity) {
    switch (when) {
    case EnablingRule::OnUnlock::Never:
        return false;
    case EnablingRule::OnUnlock::Description:
        return !activity;
    case EnablingRule::OnUnlock::Activity:
        return activity;
    case EnablingRule::OnUnlock::Both:
        return true;
    }
    return false;
}

}  // namespace

bool EquipmentScreen::activity() const {
    return s_.nav.EditMode == EditMode::Activity;
}

// Refers to the slot for this type in the session's remembered pages. A description-only type
// always uses the description memory, even in activity mode.
quint8& EquipmentScreen::tabMemory() {
    auto& memory = activity() && !descriptionOnly_ ? s_.nav.TabMemoryActv : s_.nav.TabMemoryDesc;
    return memory[EquipTypeIndex(type_.settings.code)];
}

const ScreenField* EquipmentScreen::field(const QString& control) const {
    for (const ScreenField& f : type_.fields)
        if (f.bound.control == control)
            return &f;
    return nullptr;
}

// Throws ObjectNotSetError when no inventory is open or the type has no description recordset. The
// public methods that reach this call catch the error and show it.
db::Recordset& EquipmentScreen::descriptionRs() const {
    if (!s_.inventory)
        throw db::ObjectNotSetError();
    auto it = s_.inv().rs.rsEDByType.find(type_.settings.code);
    if (it == s_.inv().rs.rsEDByType.end() || !it->second)
        throw db::ObjectNotSetError();
    return *it->second;
}

// Unlike descriptionRs, this returns null when the type has no activity recordset, and callers
// pass the null on.
db::Recordset* EquipmentScreen::activityRs() const {
    auto it = s_.inv().rs.rsEAByType.find(type_.settings.code);
    return it == s_.inv().rs.rsEAByType.end() ? nullptr : it->second.get();
}

bool EquipmentScreen::MoveToRecords() {
    return MoveToRecords(s_.nav.CurrentLocation.Loc);
}

bool EquipmentScreen::MoveToRecords(const QcLocation& at) {
    return MoveToEquipRecords(s_, descriptionRs(), activityRs(), at);
}

// Shows the activity-mode controls only in activity mode. The list of those controls is built on
// the first call and reused afterwards.
void EquipmentScreen::setModeVisibility(bool actv) {
    if (!activityControls_) {
        std::vector<ModeControl> found;
        for (const ScreenField& f : type_.fields) {
            // Hidden fields are left out, so switching modes never shows them.
            if (f.bound.mode != FieldMode::Activity || f.hidden)
                continue;
            const QString label = LabelName(f.bound);
            // A field without a label of its own is stored with a null label.
            found.push_back({&fieldControl(f), form_.has(label) ? &form_[label] : nullptr});
        }
        activityControls_ = std::move(found);
    }
    for (const ModeControl& m : *activityControls_) {
        m.control->setVisible(actv);
        if (m.label)
            m.label->setVisible(actv);
    }
    for (const ScreenLabel& l : type_.labels)
        if (l.onlyIn)
            form_[l.name].setVisible((*l.onlyIn == FieldMode::Activity) == actv);
    forms::Control& tabs = form_[name("tab")];
    for (int page : type_.settings.descriptionOnlyPages)
        tabs.setTabEnabled(page, !actv);
    if (!type_.settings.qcDateInDescription)
        form_[name("lbl_QCDate")].setVisible(actv);
    // The notice exists only on types that are not description-only, so this guard keeps the
    // lookup to forms that have it.
    if (!actv && !descriptionOnly_)
        form_[QStringLiteral("lblNoEmissions")].setVisible(false);
}

void EquipmentScreen::setFrameLook(bool editing) {
    const ScreenSettings& st = type_.settings;
    forms::Control& frame = form_[name("fra")];
    frame.setCaption(editing ? st.editCaption : st.frameCaption);
    frame.setForeColor(editing ? forms::colors::DarkRed : forms::colors::Black);
    frame.setFontItalic(editing && st.editCaptionItalic);
    // A caption marked bold stays bold whatever the edit state. Edit-bold adds bold only while
    // editing.
    frame.setFontBold(st.captionBold || (editing && st.editCaptionBold));
}

void EquipmentScreen::Initialize() {
    try {
        // Text and combo boxes are gathered once, after build has made every control, and the list
        // is then reused.
        if (!inputs_) {
            std::vector<forms::Control*> found;
            for (forms::Control* c : form_.controls())
                if (c->kind() == Kind::TextBox || c->kind() == Kind::ComboBox)
                    found.push_back(c);
            inputs_ = std::move(found);
        }
        for (forms::Control* c : *inputs_) {
            if (c->kind() == Kind::TextBox) {
                c->setText(QStringLiteral(""));
            } else {
                c->setListIndex(-1);
                // An editable combo can also hold typed text, so that text is cleared as well.
                if (!c->dropDownList())
                    c->setText(QStringLiteral(""));
            }
        }
        for (const ScreenField& f : type_.fields)
            if (f.bound.stored == Stored::MonthStatus)
                form_[f.bound.control].setValue(0);
        values_.clear();
        // A list left from another record is never shown with this one.
        form_.list(name("lvw_QCResults")).clear();
        form_[name("lbl_QCDate")].setCaption(QStringLiteral("Date of Last QC:") +
                                             QString(type_.settings.qcDateBlanks, QLatin1Char(' ')));
        const QString& modeCaption =
            activity() ? type_.settings.initCaptionActivity : type_.settings.initCaptionDescription;
        // An empty mode caption leaves the frame caption as it was.
        if (!modeCaption.isEmpty())
            form_[name("fra")].setCaption(modeCaption);
        setModeVisibility(activity());
        for (ScreenComponent* c : components_)
            c->afterInitialize();
        afterInitialize();
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

// Puts the read-only look on the screen: every field except month status is locked and coloured,
// and the findings list and comment button are closed off. The rules that ask for it are then
// applied in locking mode.
void EquipmentScreen::Lock() {
    try {
        setFrameLook(false);
        for (const ScreenField& f : type_.fields) {
            if (f.bound.stored == Stored::MonthStatus)
                continue;
            forms::Control& c = form_[f.bound.control];
            c.setLocked(true);
            c.setBackColor(LockedColor);
        }
        forms::Control& list = form_[name("lvw_QCResults")];
        list.setBackColor(LockedColor);
        // Read-only while browsing: it scrolls and reads as ever, but takes no selection.
        list.setLocked(!type_.settings.listEnabledWhenLocked);
        form_[name("cmd_EditQCComment")].setEnabled(false);
        if (!descriptionOnly_)
            form_[QStringLiteral("Frame1")].setVisible(false);
        // Only rules marked onLock run here, with locking set, so they touch Enabled and leave the
        // locked colours alone.
        runRules(false, true);
        afterLock();
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

// Opens or closes one rule's controls from its condition.
void EquipmentScreen::applyRule(const EnablingRule& r, bool chosenNow, bool locking) {
    if (r.onlyIn && (*r.onlyIn == FieldMode::Activity) != activity())
        return;
    if (r.hooks)
        beforeRule(r);
    const bool open = r.when.holds(form_);
    // Locked rules toggle only Locked, Enabled rules only Enabled, and any other kind toggles
    // both. While locking, the Locked state is never changed.
    const bool enables = r.changes != EnablingRule::Changes::Locked;
    // The read-only look has locked its inputs and given them its colour: it changes Enabled.
    const bool locks = r.changes != EnablingRule::Changes::Enabled && !locking;
    // EmptyOnChoice empties the controls only when a user's choice triggered the rule, not when
    // the rule runs on lock, on unlock or by name.
    const bool empties = r.off == EnablingRule::WhenOff::Empty || (chosenNow && r.off == EnablingRule::WhenOff::EmptyOnChoice);
    for (const QString& name : r.controls) {
        forms::Control& c = form_[name];
        if (!open && empties) {
            if (c.kind() == Kind::ComboBox)
                c.setListIndex(-1);
            c.setText(QStringLiteral(""));
            // Emptied on purpose: the next save stores Null, not a value the list could not show.
            values_.forget(name);
        }
        if (enables)
            c.setEnabled(open);
        if (locks)
            c.setLocked(!open);
        if (!locking)
            c.setBackColor(open ? EditableColor : LockedColor);
    }
    if (r.hooks)
        afterRule(r);
}

// Applies a rule at most once per call. The onLock branch takes priority when both flags are set.
void EquipmentScreen::runRules(bool onUnlock, bool onLock) {
    const bool actv = activity();
    for (const EnablingRule& r : type_.rules) {
        if (onLock && r.onLock)
            applyRule(r, false, true);
        else if (onUnlock && unlockedIn(r.onUnlock, actv))
            applyRule(r, false);
    }
}

// Called from the click handlers that rule wiring adds to choice controls. Only rules whose
// condition reads this chooser run, and they run as chosen, so EmptyOnChoice empties their
// controls.
void EquipmentScreen::ApplyEnablingRules(const QString& chooser) {
    const bool editing = s_.nav.CurrentLocation.Editing;
    for (const EnablingRule& r : type_.rules) {
        if (r.onChoice == EnablingRule::OnChoice::Never ||
            (r.onChoice == EnablingRule::OnChoice::WhileEditing && !editing) || !r.when.controls().contains(chooser))
            continue;
        applyRule(r, true);
    }
}

// Applies every rule with this name, not as a choice.
void EquipmentScreen::ApplyRule(const QString& ruleName) {
    for (const EnablingRule& r : type_.rules)
        if (r.name == ruleName)
            applyRule(r, false);
}

void EquipmentScreen::Unlock() {
    try {
        const bool actv = activity();
        const ScreenSettings& st = type_.settings;
        form_[name("cmd_EditQCComment")].setEnabled(true);
        forms::Control& list = form_[name("lvw_QCResults")];
        list.setLocked(false);
        list.setBackColor(actv && !st.listEditableColourInActivity ? LockedColor : EditableColor);
        if (actv)
            form_[QStringLiteral("Frame1")].setVisible(true);
        setFrameLook(true);

        const FieldMode mode = actv ? FieldMode::Activity : FieldMode::Description;
        for (const ScreenField& f : type_.fields) {
            // Fields of the other mode stay locked unless unlockBothModes is set. Month-status,
            // always-locked and hidden fields are never unlocked.
            if ((f.bound.mode != mode && !st.unlockBothModes) || f.bound.stored == Stored::MonthStatus ||
                f.lockedAlways || f.hidden)
                continue;
            forms::Control& c = form_[f.bound.control];
            c.setLocked(false);
            c.setBackColor(EditableColor);
        }
        // Rules run after the fields are opened, so a rule whose condition is off can lock them
        // again.
        runRules(true, false);

        // The box the type names, or the first open box of the page shown when the named one
        // lies on another page or the type names none; the page shown stays.
        FocusForEditing(form_, name("tab"), actv ? st.focusActivity : st.focusDescription);
        afterUnlock();
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

bool EquipmentScreen::AddNew(const QString& userID, qint16 month, qint16 year, const QString& cmplxID,
                             const QString& structID, const QString& equipID,
                             const std::function<void()>& onDuplicate) {
    // The structure is CurrentPDKey; the location's parts are not needed to write the rows.
    (void)userID, (void)month, (void)year, (void)cmplxID, (void)structID;
    return AddEquipment(s_, descriptionRs(), activityRs(), type_.settings.code, equipID, onDuplicate);
}

void EquipmentScreen::LoadQCResults() {
    try {
        forms::ListView& list = form_.list(name("lvw_QCResults"));
        list.clear();
        // Every finding of the equipment in the location's month and year, whatever its level
        // (and edit mode, unless the type lists one mode only), in the order they were filed.
        QcLocation equipment = s_.nav.CurrentLocation.Loc;
        // Widened to the equipment level of this type, so the filter covers the equipment's
        // findings at every level below the location.
        equipment.Level = Level::Equipment;
        equipment.EquipType = type_.settings.code;
        FindingsFilter own = LocationFindingsFilter(equipment);
        if (type_.settings.qc.listByEditMode)
            own.EditMode = s_.nav.EditMode;
        for (const Finding& finding : ListFindings(s_.inv(), own))
            list.addItem(finding.FieldID, {finding.Desc, finding.Comments});
        // The date comes from the activity or description record that matches the mode. When the
        // records aren't found, the caption stays as Initialize set it.
        if (MoveToRecords()) {
            const QVariant stamp = activity() ? s_.inv().rs.rsEA->value(QStringLiteral("EA_QC_DT"))
                                              : s_.inv().rs.rsED->value(QStringLiteral("ED_QC_DT"));
            form_[name("lbl_QCDate")].setCaption(kDateOfLastQC + QCDateText(stamp));
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

}  // namespace tulve
