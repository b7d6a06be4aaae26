#pragma once

// The equipment screen engine. Every equipment type is a table: its screen's fields (control,
// kind, Tag, stored column and form, list items and codes, page, edit mode, labels), its extra
// labels, its enabling rules, its check procedures and its settings (captions, pages, focus,
// looks, QC). One engine class reads that table for all of the module protocol: initialise,
// load, lock, unlock, save, add, the findings list and the QC of one piece of equipment, on a
// shown screen or on one loaded out of sight. A type overrides the engine's hooks only for what
// its table cannot say.
//
// The engine is split by concern: engine_layout.cpp builds the screen from the table,
// engine_binding.cpp moves values between the screen and the rows (load, save, converters),
// engine_checks.cpp holds conditions, check rows and the QC, engine_protocol.cpp the looks
// (initialise, lock, unlock, enabling) and the findings list.

#include "core/equipment_module.h"
#include "core/record_binding.h"
#include "core/session.h"
#include "platform/forms/form.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tulve {

// The row a field is stored in: the type's description row ED_<T>, its monthly row EA_<T>,
// or the month's row of EA_EQUIP_ACTV (status and comment).
enum class Source { TypeDescription, TypeActivity, EquipmentMonth };

// A small predicate on what the screen shows, used alike by enabling rules, checks and
// converters. The default condition always holds.
struct Condition {
    enum class Test {
        Always,
        Shows,      // the control's text is one of texts (a list's item, a box's text)
        Filled,     // the text is not blank after trimming
        Positive,   // the whole text is a number greater than 0
        Within,     // the whole text is a number within min to max, bounds inclusive
        Set,        // a check box or option button has the value 1
        AllOf,      // every one of parts holds
        AnyOf,      // one of parts holds
    };
    Test test = Test::Always;
    QString control{};
    QStringList texts{};
    std::vector<Condition> parts{};
    bool negated = false;
    double min = 0;
    double max = 0;

    static Condition Shows(const QString& control, const QString& text) { return {Test::Shows, control, {text}}; }
    static Condition ShowsOneOf(const QString& control, const QStringList& texts) {
        return {Test::Shows, control, texts};
    }
    // Any other text than this one, the empty text included.
    static Condition ShowsNot(const QString& control, const QString& text) {
        return {Test::Shows, control, {text}, {}, true};
    }
    static Condition Filled(const QString& control) { return {Test::Filled, control}; }
    static Condition Positive(const QString& control) { return {Test::Positive, control}; }
    static Condition Set(const QString& control) { return {Test::Set, control}; }
    static Condition Within(const QString& control, double min, double max) {
        return {Test::Within, control, {}, {}, false, min, max};
    }
    // The equipment runs this month: its "No Emissions to Report" box is clear and `box` (its
    // hours, its throughput) holds a number above 0.
    static Condition Running(const QString& status, const QString& box) {
        return AllOf({!Set(status), Positive(box)});
    }
    static Condition AllOf(std::vector<Condition> parts) { return {Test::AllOf, {}, {}, std::move(parts)}; }
    static Condition AnyOf(std::vector<Condition> parts) { return {Test::AnyOf, {}, {}, std::move(parts)}; }
    Condition operator!() const {
        Condition c = *this;
        c.negated = !c.negated;
        return c;
    }

    bool always() const { return test == Test::Always && !negated; }
    bool holds(const forms::Form& f) const;
    // Every control the condition reads.
    QStringList controls() const;
};

// A place on a page's grid of label and box columns. A row of kNextRow is the row after the
// previous field placed in the same column of the same page, so that a table lists its fields
// in screen order without numbering them.
struct Place {
    static constexpr int kNextRow = -1;
    int column = 0;
    int row = kNextRow;
    int rows = 1;   // the rows its box spans: a multi-line box is taller than one row
};

// One input of an equipment screen: the field as the record binding knows it (control, kind,
// label caption and unit, Tag, mode, column, stored form or converter, list items and codes,
// page, container, explicit places) and what only the engine adds: the row it is stored in,
// its place on the page's grid, and how the screen treats the box. A number box states
// Stored::Number and every field its page (the status box's is 0), as the binding's defaults
// are a text and no page.
struct ScreenField {
    BoundField bound{};
    Source source = Source::TypeDescription;
    Place place{};   // on the page's grid, unless bound.boxAt has a width
    int boxWidth = 0;   // 0: the grid column's width
    int maxLength = 0;   // the box takes no longer text, typed or loaded; 0: no limit
    bool editableList = false;   // a list that also takes typed text and keeps it
    bool runTimeItems = false;   // a list whose items the type fills (its hooks), none in the table
    bool hidden = false;   // never shown: its value only passes from load to save
    bool lockedAlways = false;   // never unlocked: shown for reading only
    bool sharedTag = false;   // its Tag is also another field's: one finding for both
    bool lostFocusHook = false;   // losing the focus calls the type's fieldLostFocus
    bool choiceHook = false;   // a choice in the list, while editing or not, calls the type's fieldChosen
    // While this holds, the save stores Null whatever the box shows (sizes a shape does not use).
    std::optional<Condition> storeNullWhen{};
};

// A label that belongs to no input: a column heading, a note, a caption over a list.
struct ScreenLabel {
    QString name{};
    QString caption{};
    int page = 0;
    Place place{};   // on the grid, at the column's label
    forms::Geometry at{};   // or here (width > 0)
    bool bold = false;
    forms::Color color = forms::colors::SystemButtonText;
    std::optional<FieldMode> onlyIn{};   // shown in this edit mode only
};

// An enabling rule: the boxes it opens while its condition holds and closes otherwise.
struct EnablingRule {
    enum class Changes { Enabled, Locked, Both };
    enum class WhenOff {
        Keep,           // the boxes keep their text or choice
        EmptyOnChoice,  // a choice that closes them empties them (not the unlock)
        Empty,          // closing empties them, whenever it happens
    };
    enum class OnChoice { Never, WhileEditing, Always };
    enum class OnUnlock { Never, Description, Activity, Both };

    QString name{};   // the procedure's name ("SetFLAOtherControlFields"), passed to the hooks
    QStringList controls{};
    Condition when{};
    Changes changes = Changes::Enabled;
    WhenOff off = WhenOff::Keep;
    OnUnlock onUnlock = OnUnlock::Description;
    // A choice in any list the condition reads applies the rule: while editing, or always.
    OnChoice onChoice = OnChoice::WhileEditing;
    // The read-only look applies it too, changing Enabled only: its inputs keep the locked state
    // and colour of that look, and only a rule that empties whenever it closes empties them.
    bool onLock = false;
    bool hooks = false;   // the type's beforeRule and afterRule run around it
    std::optional<FieldMode> onlyIn{};   // in the other edit mode the rule changes nothing
};

// The rules of the field checks (core/field_checks.h).
enum class Rule {
    Required,         // CheckFieldRequired; a number box judges the number it stores (CheckFieldRequiredNumber)
    RequiredRange,    // CheckFieldRequiredAndRange, bounds inclusive
    OptionalRange,    // an empty box is not tested; else CheckOptionalFieldRange
    RequiredMinimum,  // CheckRequiredMinimum with min, then the colour
    Greater,          // the box's value above `other`'s files `message`
    Positive,         // a filled box whose value is not above 0 files `message` ("Value should be
                      // greater than 0" when empty); with blankIsZero a blank box files it too
    EmptyNonNumeric,  // a text that is no number is emptied on the screen (files nothing)
    Clear,            // the field's finding goes, whatever its message; colours nothing
    StructureTotal,   // CheckStructureTotal against the structure month's column `other`,
                      // filing `message` (equipment/structure_total.h); colours nothing
    Hook,             // the type's checkHook does the step named by `hook`
};

// One step of a check procedure, run in table order in its mode only (or in both). The finding
// is filed under the control's Tag.
struct FieldCheck {
    // What a step does while its condition does not hold.
    enum class WhenOff {
        ClearFinding,     // the field's finding goes, whatever its message; colour unchanged
        ClearOwnMessage,  // only a finding with the step's own message goes
        ClearOwnMessageAndColour,   // that, and the colour goes back to normal
        KeepFinding,      // nothing changes
        ResetColour,      // only the colour goes back to normal
    };
    FieldMode mode = FieldMode::Description;
    bool bothModes = false;
    QString control{};
    Rule rule = Rule::Required;
    double min = 0;
    double max = 0;
    Condition when{};
    WhenOff off = WhenOff::ClearFinding;
    // Rule::Greater: the field compared with, and whether a blank box counts as 0 (else the
    // step runs only with both boxes filled). Rule::StructureTotal: the column of the
    // structure's month (PA_PLATFORM_ACTV) compared with (none: a limit of 0), and whether a
    // box without a number is compared as 0 (else it is not compared). Rule::Positive: whether
    // a blank box counts as 0 (else it passes).
    QString other{};
    bool blankIsZero = false;
    QString message{};  // Greater, StructureTotal, Positive: the finding's text
    QString hook{};     // Rule::Hook: the step's name, by which the type's checkHook knows it
    // The step does not colour the box; its result joins the next step's, which colours for both.
    bool colourWithNext = false;
    // A raised finding turns the box light red; otherwise its colour is left as the steps
    // before set it (for a step that colours nothing itself, and for Greater).
    bool colourOnlyRaised = false;
    // Rule::OptionalRange: a box without a number takes the normal colour (its finding stays).
    bool blankResetsColour = false;
};

// One check procedure (Check<T>Fields, Check<T>OtherControl, ...): its steps in order. An error
// ends this procedure only; the QC goes on with the next one.
struct CheckGroup {
    QString name{};
    std::vector<FieldCheck> rows{};
};

// A column of the label and box grid, in twips.
struct GridColumn {
    int labelLeft = 0, labelWidth = 0, boxLeft = 0, boxWidth = 0;
};

// The grid of one page: its columns, the top of its first row and the row height.
struct PageGrid {
    int page = 0;
    std::vector<GridColumn> columns{};
    int top = 480;   // under the tabs
    int rowHeight = 510;
};

// How the QC of one piece of equipment goes besides its check procedures.
struct QCSettings {
    bool removeFindingsFirst = false;   // the location's uncommented findings go before the checks
    bool inactiveRemovesCommented = false;   // an inactive month takes the commented findings too
    bool listByEditMode = false;   // the findings list shows the current edit mode's findings only
};

// The steps of a load, in the order a type declares (lists that act while loading make the
// order matter). A step of Field loads that field alone, which the bulk steps then skip; a
// Hook step calls the type's loadStep with its name.
struct LoadStep {
    enum class What { DescriptionLists, DescriptionBoxes, EquipmentMonth, TypeActivity, QCDate, Field, Hook };
    What what = What::DescriptionLists;
    QString name{};
};

// What the screen of a type is besides its fields.
struct ScreenSettings {
    QString code{};   // the type code: "FLA"; the control suffix comes from the type table
    QString windowCaption{};   // the window's own caption; the frame caption when empty
    bool titleBar = true;   // false: a window without a title bar (nor border), its frame alone
    QString frameCaption{};   // read-only look: "Combustion Flare"
    QString editCaption{};   // editing look: "Flare - EDIT DATA"
    // Initialise's caption of the frame per mode ("Vents - DESCRIPTION EDIT MODE"), which
    // the look that follows replaces; none when empty.
    QString initCaptionDescription{};
    QString initCaptionActivity{};
    bool captionBold = false;   // the frame caption in bold, in both looks
    bool editCaptionItalic = false;   // italic while editing
    bool editCaptionBold = false;   // bold while editing only
    QStringList pages{};   // the tab strip's pages
    int resultsPage = 0;   // the page of the findings list, its label and button
    bool resultsHeading = true;   // the heading "QC Results" above the list
    std::vector<int> descriptionOnlyPages{};   // disabled in Activity Edit Mode
    QString focusDescription{};                // the first input of each mode, focused by the unlock; the
    QString focusActivity{};                   // first open box of the page shown when empty
    bool unlockBothModes = false;   // the unlock opens the inputs of both modes
    int qcDateBlanks = 10;   // blanks after "Date of Last QC:" on an initialised screen
    bool qcDateInDescription = true;   // false: the last-QC label is hidden in Description Edit Mode
    bool listEnabledWhenLocked = false;   // the flare's list stays enabled when locked
    bool listEditableColourInActivity = true;   // false: the list keeps LockedColor while editing a month
    // The "Equipment record not found" messages name their procedure ("... not found in LoadMUDFrame",
    // "... in SaveMUDFrame"), and so do the load's error messages ("3021 No current record.
    // in LoadMUDFrame").
    bool messagesNameProcedure = false;
    int screenHeight = 6360;   // twips; a taller screen has taller pages for more rows
    std::vector<GridColumn> grid{};   // the grid of every page without a grid of its own
    std::vector<PageGrid> pageGrids{};
    int rowHeight = 510;
    std::vector<LoadStep> loadOrder{};   // empty: the usual order (see EquipmentScreen::Load)
    // The keyboard order where it is not the order of creation (the fields in table order, the
    // labels, then the findings list and its button): each pair puts its first control right
    // after its second, the moves applied in table order.
    std::vector<std::pair<QString, QString>> tabAfter{};
    QCSettings qc{};
};

// The whole declaration of one equipment type.
struct EquipmentScreenType {
    ScreenSettings settings{};
    std::vector<ScreenField> fields{};
    std::vector<ScreenLabel> labels{};
    std::vector<EnablingRule> rules{};
    std::vector<CheckGroup> checks{};
};

// A group of behaviour that several types share and that acts through the hooks (the
// make-and-model lookups). The engine passes each hook to the components a module plugs in,
// before the type's own; a component that returns true has taken the step or the control, and
// the type's hook is not called for it.
class ScreenComponent {
public:
    virtual ~ScreenComponent() = default;
    virtual void afterInitialize() {}
    virtual bool loadStep(const QString&) { return false; }
    virtual bool chosen(const QString&) { return false; }
    virtual bool lostFocus(const QString&) { return false; }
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
    // The control of a fixed role with the type's suffix: name("lvw_QCResults") is
    // "lvwFLA_QCResults", name("fra") "fraFLA".
    QString name(const char* part) const;

    // Initialize<T>Frame: empties every box and list, unticks the status, clears the findings
    // list, resets the last-QC label and shows the controls and pages of the current mode.
    void Initialize() override;
    // Load<T>Frame: fills the screen from the current equipment's rows in the type's load
    // order (by default: the description's lists, in Activity Edit Mode the month's status
    // and comment, the monthly fields and the last-QC date, then the description's boxes);
    // the record-not-found message when they are missing (nothing is filled). Then the page
    // remembered for the mode, the inactive-month label and the findings list.
    void Load() override;
    // Lock<T>Frame: the read-only look.
    void Lock() override;
    // Unlock<T>Frame: the editing look of the current mode's inputs, the enabling rules and
    // the focus on the mode's first input.
    void Unlock() override;
    // Save<T>Frame: writes every field of the current mode, changed or not, and nothing of the
    // other mode, in one transaction; true when stored. A missing record (the record-not-found
    // message) or an error is shown, nothing is written and the answer is false.
    bool Save() override;
    // QC<T>Equipment (see EquipmentModule::QC), with the type's QC settings.
    QcOutcome QC(const QcTarget& at) override;
    // Load<T>QCResults: the findings of the node shown in the list, the last-QC date in its
    // label.
    void LoadQCResults() override;
    // AddNew<T>Equipment: AddEquipment with the type's own recordsets.
    bool AddNew(const QString& userID, qint16 month, qint16 year, const QString& cmplxID,
                const QString& structID, const QString& equipID,
                const std::function<void()>& onDuplicate = {}) override;

    // MoveTo<T>Records: positions the shared and the type's recordsets on the current
    // equipment (CurrentEDKey, and CurrentEAKey in Activity Edit Mode) and its structure's month
    // of the node shown, or of the location given; false when missing.
    bool MoveToRecords();
    bool MoveToRecords(const QcLocation& at);
    // Applies the rules that a choice in `chooser` applies while editing (a type's hook may
    // call it for a list it sets itself).
    void ApplyEnablingRules(const QString& chooser);
    // Applies the rules of the table that bear this name, now.
    void ApplyRule(const QString& ruleName);
    // The type's check procedures in order on the values shown, for the current edit mode;
    // each ends at its own first error, which is shown.
    virtual void RunChecks(const QcTarget& at);

protected:
    // Hooks for what a type's table cannot say. They run at the end of Initialize, Lock and
    // Unlock; in Load once the fields are filled, before the page and the findings list.
    virtual void afterInitialize() {}
    virtual void afterLoad() {}
    virtual void afterLock() {}
    virtual void afterUnlock() {}
    // A field with lostFocusHook lost the focus; one with choiceHook was chosen in.
    virtual void fieldLostFocus(const ScreenField&) {}
    virtual void fieldChosen(const ScreenField&) {}
    // A load step of What::Hook.
    virtual void loadStep(const QString&) {}
    // Around a rule with hooks set.
    virtual void beforeRule(const EnablingRule&) {}
    virtual void afterRule(const EnablingRule&) {}
    // A check step of Rule::Hook; returns whether it raised a finding on the step's control.
    virtual bool checkHook(const FieldCheck&, const QcTarget&) { return false; }
    // Runs the steps of one check procedure for the current mode.
    void runCheckRows(const QcTarget& at, const std::vector<FieldCheck>& rows);

    // Passes the hooks to `component`, which must live as long as the screen.
    void plugIn(ScreenComponent& component) { components_.push_back(&component); }
    bool activity() const;
    const ScreenField* field(const QString& name) const;
    // The sum of the numbers the boxes show, as they would be stored: a box without a number
    // adds 0.
    double sumOfBoxes(const QStringList& controls) const;
    // The stored value a field's control shows, or nothing when the column is to stay.
    std::optional<QVariant> storedValue(const ScreenField& f) const;
    db::Recordset& descriptionRs() const;
    db::Recordset* activityRs() const;

    Session& s_;

private:
    // engine_layout.cpp
    void build();
    void buildField(const ScreenField& f, std::map<std::pair<int, int>, int>& nextRow);
    void buildLabel(const ScreenLabel& l, std::map<std::pair<int, int>, int>& nextRow);
    void connectRules();
    void setTabOrder();
    const PageGrid* gridOf(int page) const;
    // The place of a label or box on its page's grid; boxWidth 0 is the column's width, -1 a
    // captioned box over the label and box columns.
    forms::Geometry gridPlace(int page, const Place& p, std::map<std::pair<int, int>, int>& nextRow, bool label,
                              int boxWidth) const;
    // engine_protocol.cpp
    void setModeVisibility(bool activity);
    void applyRule(const EnablingRule& r, bool chosenNow, bool locking = false);
    void runRules(bool onUnlock, bool onLock);
    void setFrameLook(bool editing);
    // engine_binding.cpp
    // Load of the equipment month of `at`; false when nothing was filled. A check out of sight
    // leaves the findings list alone: nobody sees it, and the next initialise empties it.
    bool loadScreen(const QcLocation& at, bool listFindings = true);
    void loadStepFields(const LoadStep& step, const std::vector<const ScreenField*>& single);
    quint8& tabMemory();
    // The text, followed by " in Load<T>Frame" (operation "Load") when the type's messages
    // name their procedure.
    QString inProcedure(const QString& text, const char* operation) const;
    // engine_checks.cpp
    bool runStep(const FieldCheck& check, const QcTarget& at, forms::Control& c);
    // The hooks through the components first.
    void onLoadStep(const QString& step);
    void onChosen(const ScreenField& f);
    void onLostFocus(const ScreenField& f);

    const EquipmentScreenType& type_;
    QString suffix_;
    // A type described only (fugitives): no status box, no label for an inactive month, and
    // the page memory of Description Edit Mode whatever the mode.
    bool descriptionOnly_;
    forms::Form form_;
    // The record's values as loaded: a stored value that its control cannot show (a text none
    // of a pick-only list's items) is kept by a save until the user or a rule changes the control.
    RecordValues values_;
    std::vector<ScreenComponent*> components_;
    // The fixed roles' names made so far: each is asked for on every load and check of a piece.
    mutable std::vector<std::pair<std::string, QString>> names_;
    // The controls of the monthly fields with their labels (nullptr where there is none), in
    // the order of the fields, found once: a QC shows them for every piece it checks.
    struct ModeControl {
        forms::Control* control;
        forms::Control* label;
    };
    std::optional<std::vector<ModeControl>> activityControls_;
    // The text boxes and lists in the order of the form's controls, emptied by Initialize.
    std::optional<std::vector<forms::Control*>> inputs_;
    // Each field's control by the field's place in the type's table, found when first loaded.
    std::vector<forms::Control*> fieldControls_;
    forms::Control& fieldControl(const ScreenField& f);
};

}  // namespace tulve
