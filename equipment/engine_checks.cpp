// Conditions, the steps of the check procedures and the QC of one piece of equipment.
#include "equipment/engine.h"

#include "core/field_checks.h"
#include "core/qc_store.h"
#include "core/screen_helpers.h"
#include "equipment/structure_total.h"

namespace tulve {

namespace {

// Message a Positive step files when its row gives none of its own; ownMessage returns the same
// text, so a later clear removes exactly what was filed.
const QString kShouldBeGreaterThan0 = QStringLiteral("Value should be greater than 0");

// The message a step files, which ClearOwnMessage removes.
QString ownMessage(const FieldCheck& check) {
    // Gives the description text a rule's step would have filed, so ClearQCRecordIfDesc takes away
    // only that finding and leaves other findings on the same control in place.
    switch (check.rule) {
    case Rule::Required:
    case Rule::EmptyNonNumeric:
        return kRequiredFieldLeftBlank;
    case Rule::RequiredRange:
    case Rule::OptionalRange:
        return RangeMessage(check.min, check.max);
    case Rule::RequiredMinimum:
        // Cast to float in the same way as the CheckRequiredMinimum call in runStep, so the text
        // is built from the same value that the step used.
        return MinimumMessage(static_cast<float>(check.min));
    case Rule::Positive:
        return check.message.isEmpty() ? kShouldBeGreaterThan0 : check.message;
    case Rule::Clear:
    case Rule::Hook:  // a hook's findings are its own
        return {};
    case Rule::Greater:
    case Rule::StructureTotal:
        return check.message;
    }
    return {};
}

}  // namespace

// Any single-control test is false when the form lacks the control; the negation is applied last,
// so a negated test holds for a missing control and a negated Always never holds.
bool Condition::holds(const forms::Form& f) const {
    bool result = true;
    switch (test) {
    case Test::Always:
        result = true;
        break;
    case Test::Shows:
        // Shows needs the control's text to equal one of the listed texts exactly.
        result = f.has(control) && texts.contains(f[control].text());
        break;
    case Test::Filled:
        result = f.has(control) && IsFieldNotBlank(f[control]);
        break;
    case Test::Positive:
        result = f.has(control) && IsPositive(f[control]);
        break;
    case Test::Set:
        result = f.has(control) && f[control].value() == 1;
        break;
    case Test::Within: {
        // Bounds are inclusive: with min 0 and max 100, "100" holds, while blank or non-numeric
        // text gives no number and fails.
        const std::optional<double> v = f.has(control) ? ParseNumber(f[control].text()) : std::nullopt;
        result = v && *v >= min && *v <= max;
        break;
    }
    case Test::AllOf:
        // With no parts, AllOf holds and AnyOf does not, as std::all_of and std::any_of define it.
        result = std::all_of(parts.begin(), parts.end(), [&f](const Condition& c) { return c.holds(f); });
        break;
    case Test::AnyOf:
        result = std::any_of(parts.begin(), parts.end(), [&f](const Condition& c) { return c.holds(f); });
        break;
    }
    return negated ? !result : result;
}

// Collects every control the condition reads: its own control first, then its parts depth first,
// each name once. Rule wiring uses this list to know which choices should re-apply a rule.
QStringList Condition::controls() const {
    QStringList names;
    if (!control.isEmpty())
        names << control;
    for (const Condition& c : parts)
        for (const QString& n : c.controls())
            if (!names.contains(n))
                names << n;
    return names;
}

double EquipmentScreen::sumOfBoxes(const QStringList& controls) const {
    double sum = 0;
    // Blank or non-numeric boxes count as 0, so "3", "" and "x" sum to 3.
    for (const QString& name : controls)
        sum += ParseNumber(form_[name].text()).value_or(0);
    return sum;
}

// Runs one check on control c and returns whether it raised a finding. The field_checks helpers
// file and clear findings in the session's store.
bool EquipmentScreen::runStep(const FieldCheck& check, const QcTarget& at, forms::Control& c) {
    switch (check.rule) {
    case Rule::Required: {
        // A number box that holds no number stores Null: it is as blank as an empty one.
        const ScreenField* f = field(check.control);
        if (f && f->bound.kind == forms::Kind::TextBox && f->bound.stored == Stored::Number && !f->bound.converter)
            return CheckFieldRequiredNumber(s_, at, c);
        return CheckFieldRequired(s_, at, c);
    }
    case Rule::RequiredRange:
        return CheckFieldRequiredAndRange(s_, at, c, check.min, check.max);
    case Rule::OptionalRange:
        // With blankResetsColour, blank or non-numeric text only resets the colour and raises
        // nothing; the range check is not called.
        if (check.blankResetsColour && !ParseNumber(c.text())) {
            SetQCBackColor(at, false, c);
            return false;
        }
        return CheckOptionalFieldRange(s_, at, c, check.min, check.max);
    case Rule::RequiredMinimum: {
        // The colour follows the result here, because it is not set inside this call.
        const bool raised = CheckRequiredMinimum(s_, at, c, static_cast<float>(check.min));
        SetQCBackColor(at, raised, c);
        return raised;
    }
    case Rule::Greater: {
        const std::optional<double> a = ParseNumber(c.text());
        const std::optional<double> b = ParseNumber(form_[check.other].text());
        // Without blankIsZero the comparison needs both numbers; otherwise nothing changes.
        if (!check.blankIsZero && (!a || !b))
            return false;
        // With blankIsZero, a blank side counts as 0: "7" against "" raises because 7 > 0, while
        // "" against "5" does not.
        const bool raised = a.value_or(0) > b.value_or(0);
        // When nothing is raised, off decides the cleanup: ClearFinding drops every finding on the
        // control, ClearOwnMessage drops only this message, and any other setting leaves findings
        // as they are.
        if (raised)
            AddOrUpdateQCRecord(s_, at, c.tag(), check.message);
        else if (check.off == FieldCheck::WhenOff::ClearFinding)
            ClearQCRecord(s_, at, c.tag());
        else if (check.off == FieldCheck::WhenOff::ClearOwnMessage)
            ClearQCRecordIfDesc(s_, at, c.tag(), check.message);
        // With colourOnlyRaised, a box that is not raised keeps the colour an earlier step gave
        // it.
        if (raised || !check.colourOnlyRaised)
            SetQCBackColor(at, raised, c);
        return raised;
    }
    case Rule::Positive: {
        const QString message = ownMessage(check);
        // A non-blank value that IsPositive rejects raises a finding, such as "0". A blank value
        // raises only when blankIsZero is set.
        const bool raised = (check.blankIsZero || IsFieldNotBlank(c)) && !IsPositive(c);
        if (raised)
            AddOrUpdateQCRecord(s_, at, c.tag(), message);
        else
            ClearQCRecordIfDesc(s_, at, c.tag(), message);
        SetQCBackColor(at, raised, c);
        return raised;
    }
    case Rule::EmptyNonNumeric:
        // Non-numeric text is blanked, so "abc" becomes "" and "12" stays. The step never raises.
        if (IsFieldNotBlank(c) && !ParseNumber(c.text()))
            c.setText(QStringLiteral(""));
        return false;
    case Rule::Clear:
        // Drops every finding on the control, whatever its message.
        ClearQCRecord(s_, at, c.tag());
        return false;
    case Rule::StructureTotal:
        return CheckStructureTotal(s_, at, c, check.other, check.message, check.blankIsZero);
    case Rule::Hook:
        // The type's own hook does the check and files whatever it finds.
        return checkHook(check, at);
    }
    return false;
}

// Runs one procedure's rows in table order. Each row is skipped when it belongs to the other edit
// mode, is cleaned up when its condition fails, or is run as a step. Rows marked colourWithNext
// then share one colour.
void EquipmentScreen::runCheckRows(const QcTarget& at, const std::vector<FieldCheck>& rows) {
    const FieldMode mode = activity() ? FieldMode::Activity : FieldMode::Description;
    // The result of steps that colour together with the next one.
    bool carried = false;
    bool carrying = false;
    for (const FieldCheck& check : rows) {
        if (!check.bothModes && check.mode != mode)
            continue;
        forms::Control& c = form_[check.control];
        bool raised = false;
        // When the condition is off, nothing is raised, but earlier findings and colours are dealt
        // with as off says.
        if (!check.when.holds(form_)) {
            switch (check.off) {
            case FieldCheck::WhenOff::ClearFinding:
                ClearQCRecord(s_, at, c.tag());
                break;
            case FieldCheck::WhenOff::ClearOwnMessage:
                ClearQCRecordIfDesc(s_, at, c.tag(), ownMessage(check));
                break;
            case FieldCheck::WhenOff::ClearOwnMessageAndColour:
                ClearQCRecordIfDesc(s_, at, c.tag(), ownMessage(check));
                SetQCBackColor(at, false, c);
                break;
            case FieldCheck::WhenOff::KeepFinding:
                break;
            case FieldCheck::WhenOff::ResetColour:
                SetQCBackColor(at, false, c);
                break;
            }
        } else {
            raised = runStep(check, at, c);
            if (raised && check.colourOnlyRaised)
                c.setBackColor(QCErrorColor);
        }
        // A run of colourWithNext rows collects whether any of them raised. The first unflagged
        // row after the run colours only its own control from that result or its own: with A
        // raised, B not, and the closing C not, C shows the error. A run that ends the list
        // colours nothing.
        if (check.colourWithNext) {
            carried = carried || raised;
            carrying = true;
        } else if (carrying) {
            SetQCBackColor(at, carried || raised, c);
            carried = carrying = false;
        }
    }
}

void EquipmentScreen::RunChecks(const QcTarget& at) {
    // Each procedure ends at its own first error, which is shown; the next one runs.
    for (const CheckGroup& group : type_.checks) {
        try {
            runCheckRows(at, group.rows);
        } catch (const std::exception& e) {
            ShowErrorMessage(s_, e);
        }
    }
}

// Checks one location and reports the outcome. It returns Failed when the record won't load or any
// error is thrown, Inactive when a month-status box is set, and Checked after the checks have run.
QcOutcome EquipmentScreen::QC(const QcTarget& at) {
    try {
        const QCSettings& qc = type_.settings.qc;
        // A screen out of sight is checked on the stored values; a shown one on what it shows.
        if (!form_.isVisible()) {
            // Clears the previous record's values before the stored values are loaded.
            Initialize();
            // No findings are filed for a record that does not exist or did not load.
            if (!loadScreen(at.Loc, false))
                return QcOutcome::Failed;
        }
        for (const ScreenField& f : type_.fields) {
            // A set month-status box marks the month inactive. Its findings for this location and
            // below are deleted, and no checks run. The setting picks which of the two deletions
            // is used.
            if (f.bound.stored == Stored::MonthStatus && form_[f.bound.control].value() == 1) {
                if (qc.inactiveRemovesCommented)
                    DelQCRecordsForLocAndBelowInMode(s_, at);
                else
                    DelQCRecordsForLocAndBelow(s_, at);
                return QcOutcome::Inactive;
            }
        }
        // When on, only findings from this run are left afterwards. Otherwise each step updates or
        // clears its own findings.
        if (qc.removeFindingsFirst)
            DelQCRecordsForLocAndBelow(s_, at);
        RunChecks(at);
        // The QC date is stamped on the activity record only, and only when the records are found.
        // The value is set between opening the pending edit and update().
        if (MoveToRecords(at.Loc) && activity()) {
            db::Recordset& month = *s_.inv().rs.rsEA;
            db::PendingEdit edit(month);
            month.setValue(QStringLiteral("EA_QC_DT"), StoredNow());
            edit.update();
        }
        return QcOutcome::Checked;
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
        return QcOutcome::Failed;
    }
}

}  // namespace tulve
