#pragma once

// The equipment screen engine. Every equipment type is a table: its screen's fields (control,
// kind, Tag, stored column and form, list items and codes, page, edit mode, labels), its check
// rows and its settings (captions, pages, focus). One engine class reads that table for all
// of the module protocol: initialise, load, lock, unlock, save, add, the findings list and
// the QC of one piece of equipment, on a shown screen or on one loaded out of sight. A type
// overrides the engine's hooks only for what its table cannot say.

#include "core/equipment_module.h"
#include "core/session.h"
#include "platform/forms/form.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tulve {

// The edit mode a field belongs to: it is shown, unlocked, saved and checked in that mode.
enum class FieldMode { Description, Activity };

// The row a field is stored in: the type's description row ED_<T>, its monthly row EA_<T>,
// or the month's row of EA_EQUIP_ACTV (status and comment).
enum class Source { TypeDescription, TypeActivity, EquipmentMonth };

// How a control's value is stored.
enum class Stored {
    Number,        // the text when it is a number, else Null
    Text,          // the text, Null for an empty box; a list stores its item's text
    YesNoBoolean,  // a "Yes"/"No" list as -1 / 0, Null when nothing is chosen
    YesNoText,     // a "Yes"/"No" list as the text "Yes" / "No", Null when nothing is chosen
    Code,          // a fixed list stored as the code of its item; nothing chosen writes nothing
    MonthStatus,   // the "No Emissions to Report" box: 0 "A", 1 "I"
};

// "The list <control> shows <text>"; with no control it always holds.
struct Condition {
    QString control{};
    QString text{};
    bool empty() const { return control.isEmpty(); }
    bool holds(const forms::Form& f) const;
};

// A place on a page's grid of label and box columns.
struct Place {
    int column = 0;
    int row = 0;
};

// One input of an equipment screen and the column it is stored in. Its label is named "lbl"
// and the control's name without its three-letter kind ("lblFLA_ConcH2S"); the unit is written
// on the label, in parentheses before the colon ("H2S Concentration (ppmv):").
struct ScreenField {
    QString control{};
    forms::Kind kind = forms::Kind::TextBox;
    QString tag{};   // the FieldID of its findings, exactly as filed
    FieldMode mode = FieldMode::Description;
    Source source = Source::TypeDescription;
    QString column{};
    Stored stored = Stored::Number;
    QStringList items{};   // a list's items
    QStringList codes{};   // Stored::Code: the code of each item, in list order
    int page = 0;   // page of the tab strip
    QString caption{};   // the label before the box; none when empty
    QString unit{};   // the unit on the label; none when empty
    Place place{};
    int boxWidth = 0;   // 0: the grid column's width
    forms::Geometry labelAt{};   // explicit places instead of the grid (width > 0)
    forms::Geometry boxAt{};
    QString parent{};   // a container other than the page (the status frame)
    bool multiLine = false;
    // Enabling rule: while the condition holds the box is enabled with EditableColor, else
    // disabled with LockedColor. It is applied when editing starts in the field's own mode
    // (in every mode with followsInEveryMode) and, while editing, when the user chooses in the
    // condition's list (to the fields of that list's mode). A choice that turns it off also
    // empties the box when emptiedWhenOff is set. A field that follows a list of the other
    // edit mode is also Locked while off, since that list cannot change during the edit.
    Condition enabledWhen{};
    bool emptiedWhenOff = false;
    bool followsInEveryMode = false;
};

// The rules of the field checks (core/field_checks.h).
enum class Rule {
    Required,          // CheckFieldRequired
    RequiredRange,     // CheckFieldRequiredAndRange, bounds inclusive
    OptionalRange,     // an empty box is not tested; else CheckOptionalFieldRange
    RequiredMinimum,   // CheckRequiredMinimum with min, then the colour
};

// One check of the type, run in table order in its mode only. The finding is filed under
// the control's Tag. While the condition does not hold, the field's finding is removed
// whatever its text and its colour is left alone.
struct FieldCheck {
    FieldMode mode = FieldMode::Description;
    QString control{};
    Rule rule = Rule::Required;
    double min = 0;
    double max = 0;
    Condition when{};
};

// A column of the label and box grid, in twips.
struct GridColumn {
    int labelLeft = 0, labelWidth = 0, boxLeft = 0, boxWidth = 0;
};

// What the screen of a type is besides its fields.
struct ScreenSettings {
    QString code{};   // the type code: "FLA"
    QString suffix{};   // the control names' infix: "FLA" ("JAC" for drilling)
    QString frameCaption{};   // read-only look: "Combustion Flare"
    QString editCaption{};   // editing look: "Flare - EDIT DATA"
    QStringList pages{};   // the tab strip's pages
    int resultsPage = 0;   // the page of the findings list, its label and button
    std::vector<int> descriptionOnlyPages{};   // disabled in Activity Edit Mode
    std::vector<int> activityOnlyPages{};   // disabled in Description Edit Mode
    QString focusDescription{};   // the first input of each mode, focused by the unlock
    QString focusActivity{};
    int qcDateBlanks = 10;   // blanks after "Date of Last QC:" on an initialised screen
    int qcDateLabelWidth = 4200;   // width of the last-QC label, twips
    bool listEnabledWhenLocked = false;   // the flare's list stays enabled when locked
    std::vector<GridColumn> grid{};
    int gridTop = 480;   // under the tabs
    int rowHeight = 510;
};

// The whole declaration of one equipment type.
struct EquipmentScreenType {
    ScreenSettings settings{};
    std::vector<ScreenField> fields{};
    std::vector<FieldCheck> checks{};
};

// The module of an equipment type: the module protocol on its screen frm<T>, driven by the
// type's table. Each operation reports its own errors ("number description") and raises
// nothing, except AddNew, whose errors pass to the caller as for AddEquipment.
class EquipmentScreen : public EquipmentModule {
public:
    EquipmentScreen(Session& s, const EquipmentScreenType& type);

    forms::Form& screen() override { return form_; }
    const EquipmentScreenType& type() const { return type_; }
    forms::Control& control(const QString& name) const { return form_[name]; }

    // Initialize<T>Frame: empties every box and list, unticks the status, clears the findings
    // list, resets the last-QC label and shows the controls and pages of the current mode.
    void Initialize() override;
    // Load<T>Frame: fills the screen from the current equipment's rows; "Equipment record not
    // found" when they are missing (nothing is filled). Then the page remembered for the mode,
    // the inactive-month label and the findings list.
    void Load() override;
    // Lock<T>Frame: the read-only look.
    void Lock() override;
    // Unlock<T>Frame: the editing look of the current mode's inputs, the enabling rules and
    // the focus on the mode's first input.
    void Unlock() override;
    // Save<T>Frame: writes every field of the current mode, changed or not, and nothing of the
    // other mode, in one transaction. A missing record ("Equipment record not found") or an
    // error sets CancelFlag, and nothing is written.
    void Save() override;
    // QC<T>Equipment (see EquipmentModule::QC).
    void QC(TreeLocation& loc) override;
    // Load<T>QCResults: the location's findings in the list, the last-QC date in its label.
    void LoadQCResults() override;
    // AddNew<T>Equipment: AddEquipment with the type's own recordsets.
    bool AddNew(const QString& userID, qint16 month, qint16 year, const QString& cmplxID,
                const QString& structID, const QString& equipID,
                const std::function<void()>& onDuplicate = {}) override;

    // MoveTo<T>Records: positions the shared and the type's recordsets on the current
    // equipment (CurrentEDKey, and CurrentEAKey in Activity Edit Mode); false when missing.
    bool MoveToRecords();
    // Applies the enabling rules of the fields that follow the list `chooser`, as a choice in
    // it while editing does (a type's hook may call it for a list it sets itself).
    void ApplyEnablingRules(const QString& chooser);
    // The type's checks on the values shown, in order, for the current edit mode.
    virtual void RunChecks(TreeLocation& loc);

protected:
    // Hooks for what a type's table cannot say (routing lists, special enabling). They run at
    // the end of Initialize and Unlock, and in Load once the fields are filled, before the
    // page and the findings list.
    virtual void afterInitialize() {}
    virtual void afterLoad() {}
    virtual void afterUnlock() {}
    // Runs the check rows for the current mode; a type's RunChecks may interleave its own.
    void runCheckRows(TreeLocation& loc, const std::vector<FieldCheck>& rows);

    Session& s_;

private:
    void build();
    void buildField(const ScreenField& f);
    void setModeVisibility(bool activity);
    bool loadScreen();   // Load; false when nothing was filled
    void loadField(const ScreenField& f, const QVariant& value);
    QVariant storedValue(const ScreenField& f) const;
    void applyRule(const ScreenField& f, bool chosenNow);
    const ScreenField* field(const QString& name) const;
    bool activity() const;
    quint8& tabMemory();
    db::Recordset& descriptionRs() const;
    db::Recordset* activityRs() const;
    QString name(const char* part) const;

    const EquipmentScreenType& type_;
    forms::Form form_;
};

}  // namespace tulve
