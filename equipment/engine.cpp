/*
 * Builds and runs one equipment type's tool screen entirely from an EquipmentScreenType table: its
 * settings lay out the frame, tab strip and findings page, its fields drive layout, loading,
 * locking and saving, and its checks drive QC. Shared state lives in the session s_: the edit
 * mode, the current location, the description and activity recordsets and the database. A screen
 * is built once in the constructor. Initialize then clears it, Load fills it from the records, and
 * Unlock and Lock switch editing on and off. Save writes back in one transaction, and QC loads the
 * stored values itself when the form is hidden.
 */
#include "equipment/engine.h"

#include "core/equipment_records.h"
#include "core/field_checks.h"
#include "core/qc_lists.h"
#include "core/qc_store.h"
#include "core/screen_helpers.h"

#include <QDateTime>
#include <QLocale>

#include <set>

namespace tulve {

using forms::Kind;

namespace {

// Ends in a space so the formatted date follows it; the blank caption set in build and Initialize
// uses the colon plus qcDateBlanks spaces instead.
const QString kDateOfLastQC = QStringLiteral("Date of Last QC: ");
// Shown when MoveToRecords fails, both while loading and while saving.
const QString kRecordNotFound = QStringLiteral("Equipment record not found");

// The screen's frame, its tab strip and what sits under the tab strip, in twips.
constexpr int kFormWidth = 8865;
// The form is 120 twips wider and taller than the frame it holds (8865 against 8745, 6360 against
// 6240).
constexpr int kFormHeight = 6360;
constexpr forms::Geometry kFrame{0, 0, 8745, 6240};
constexpr forms::Geometry kTabs{120, 240, 8505, 5280};
// The status frame and the no-emissions label sit just under the tab strip, which ends at 240 +
// 5280 = 5520.
constexpr forms::Geometry kStatusFrame{120, 5580, 3000, 540};
constexpr forms::Geometry kNoEmissions{3360, 5700, 3600, 285};
// Box height; labels get kLabelHeight and start 30 twips lower than their box.
constexpr int kBoxHeight = 315;
constexpr int kLabelHeight = 450;   // two lines
// Controls on a page are placed in the tab strip's own coordinates, under its tabs.
constexpr int kPageTop = 480;

// Replaces the first three characters of the control name with "lbl", so "cboFuel" gives
// "lblFuel"; the same name is used to find the label again in setModeVisibility.
QString labelName(const QString& control) {
    return QStringLiteral("lbl") + control.mid(3);
}

// The label's text: the caption with the unit in parentheses before its colon.
QString labelCaption(const ScreenField& f) {
    // For example, caption "Horsepower:" with unit "hp" gives "Horsepower (hp):", and caption
    // "Horsepower" gives "Horsepower (hp)".
    if (f.unit.isEmpty())
        return f.caption;
    QString caption = f.caption;
    const bool colon = caption.endsWith(QLatin1Char(':'));
    if (colon)
        caption.chop(1);
    return caption + QStringLiteral(" (") + f.unit + QLatin1Char(')') + (colon ? QStringLiteral(":") : QString());
}

// Only combo boxes count as lists: they get their items in buildField and are loaded before the
// other description fields.
bool isList(Kind kind) {
    return kind == Kind::ComboBox;
}

}  // namespace

// An empty control means no condition, so it always holds; a control missing from the form makes
// it fail, as does any text that is not an exact match.
bool Condition::holds(const forms::Form& f) const {
    if (control.isEmpty())
        return true;
    return f.has(control) && f[control].text() == text;
}

// The form is named "frm" plus the type's suffix, and build runs here so that every control exists
// before any other method looks one up by name.
EquipmentScreen::EquipmentScreen(Session& s, const EquipmentScreenType& type)
    : s_(s), type_(type), form_(QStringLiteral("frm") + type.settings.suffix, forms::FormStyle::Tool) {
    build();
}

// With suffix "NGT", "lvw_QCResults" splits at index 3 into "lvw" + "NGT" + "_QCResults", giving
// "lvwNGT_QCResults", while "tab" gives "tabNGT".
QString EquipmentScreen::name(const char* part) const {
    const QString p = QString::fromLatin1(part);
    // "fra", "tab" carry the bare suffix; every other fixed control has "_" and its role.
    if (p == QLatin1String("fra") || p == QLatin1String("tab"))
        return p + type_.settings.suffix;
    const qsizetype split = p.indexOf(QLatin1Char('_'));
    return p.left(split) + type_.settings.suffix + p.mid(split);
}

// Any edit mode other than exactly "ACTV" is treated as description mode.
bool EquipmentScreen::activity() const {
    return s_.EditMode == QLatin1String("ACTV");
}

// Returns a reference into the session's per-mode array, indexed by the type code, so a write
// through it outlasts this screen.
quint8& EquipmentScreen::tabMemory() {
    auto& memory = activity() ? s_.TabMemoryActv : s_.TabMemoryDesc;
    return memory[EquipTypeIndex(type_.settings.code)];
}

// Linear search that returns the first field with that control, or nullptr when none has it.
const ScreenField* EquipmentScreen::field(const QString& control) const {
    for (const ScreenField& f : type_.fields)
        if (f.control == control)
            return &f;
    return nullptr;
}

// A missing or null description recordset throws, whereas activityRs returns nullptr and leaves
// the check to its callers.
db::Recordset& EquipmentScreen::descriptionRs() const {
    auto it = s_.rs.rsED_.find(type_.settings.code);
    if (it == s_.rs.rsED_.end() || !it->second)
        throw db::ObjectNotSetError();
    return *it->second;
}

db::Recordset* EquipmentScreen::activityRs() const {
    auto it = s_.rs.rsEA_.find(type_.settings.code);
    return it == s_.rs.rsEA_.end() ? nullptr : it->second.get();
}

void EquipmentScreen::build() {
    const ScreenSettings& st = type_.settings;
    form_.setCaption(st.frameCaption);
    form_.setSize(kFormWidth, kFormHeight);

    // The frame and tab strip are created first because every later control names one of them as
    // its parent.
    forms::Control& frame = form_.add(Kind::Frame, name("fra"));
    frame.setCaption(st.frameCaption);
    frame.setGeometry(kFrame);
    forms::Control& tabs = form_.add(Kind::TabStrip, name("tab"), frame.name());
    tabs.setTabs(st.pages);
    tabs.setGeometry(kTabs);
    // The page last shown is remembered per type and edit mode.
    tabs.onTabClick.push_back([this, &tabs](int) { tabMemory() = static_cast<quint8>(tabs.tab()); });

    // Hidden here; Unlock shows it only in activity mode, and Lock hides it again.
    forms::Control& status = form_.add(Kind::Frame, QStringLiteral("Frame1"), frame.name());
    status.setGeometry(kStatusFrame);
    status.setVisible(false);
    // Starts hidden; it is shown when the month status reads "I" (on load or save) or when the
    // structure's month is inactive.
    forms::Control& noEmissions = form_.add(Kind::Label, QStringLiteral("lblNoEmissions"), frame.name());
    noEmissions.setCaption(QStringLiteral("No Emissions to Report"));
    noEmissions.setGeometry(kNoEmissions);
    noEmissions.setVisible(false);

    for (const ScreenField& f : type_.fields)
        buildField(f);

    // The findings page: the list, the date of the last QC and the comment button.
    const int listWidth = kTabs.width - 2 * 120 - 45;
    forms::ListView& list = form_.addList(name("lvw_QCResults"), tabs.name());
    list.setPage(st.resultsPage);
    list.setGeometry({120, kPageTop, listWidth, 3900});
    list.setColumns({QStringLiteral("Field Name"), QStringLiteral("Error Description"), QStringLiteral("Operator Comment")},
                    {2400, 3300, listWidth - 2400 - 3300 - 60});
    forms::Control& date = form_.add(Kind::Label, name("lbl_QCDate"), tabs.name());
    date.setPage(st.resultsPage);
    // The list ends at 480 + 3900 = 4380, so the date label starts 120 twips below it at 4500.
    date.setGeometry({120, kPageTop + 4020, st.qcDateLabelWidth, 285});
    date.setCaption(QStringLiteral("Date of Last QC:") + QString(st.qcDateBlanks, QLatin1Char(' ')));
    forms::Control& comment = form_.add(Kind::Button, name("cmd_EditQCComment"), tabs.name());
    comment.setPage(st.resultsPage);
    comment.setCaption(QStringLiteral("Edit QC Comment"));
    // Right-aligned with the list: its left edge is 120 + 8220 − 1800 = 6540.
    comment.setGeometry({120 + listWidth - 1800, kPageTop + 3990, 1800, 375});
    // Stays disabled until Unlock; Lock disables it again.
    comment.setEnabled(false);
    comment.onClick.push_back([this] { EditSelectedQCComment(s_, form_); });

    // Closing the window while it is edited would drop what was typed, and End Edit & Save
    // would then store the values loaded again: the close box is refused until the edit ends.
    form_.onQueryUnload.push_back([this](bool& cancel) {
        if (s_.CurrentLocation.Editing)
            cancel = true;
    });

    // A choice in a list that other fields follow re-applies their rules, only while editing.
    std::set<QString> choosers;
    for (const ScreenField& f : type_.fields)
        if (!f.enabledWhen.empty())
            choosers.insert(f.enabledWhen.control);
    for (const QString& chooser : choosers) {
        // This relies on the loop above having already built the chooser control, since the lookup
        // needs it to exist.
        form_[chooser].onClick.push_back([this, chooser] {
            if (s_.CurrentLocation.Editing)
                ApplyEnablingRules(chooser);
        });
    }
}

void EquipmentScreen::buildField(const ScreenField& f) {
    const ScreenSettings& st = type_.settings;
    // A field with no parent goes on the tab strip and on its page; one with a parent is placed
    // inside that control and gets no page.
    const bool onPage = f.parent.isEmpty();
    const QString parent = onPage ? name("tab") : f.parent;
    GridColumn col;
    // A column index outside the grid leaves a default GridColumn.
    if (f.place.column >= 0 && static_cast<size_t>(f.place.column) < st.grid.size())
        col = st.grid[static_cast<size_t>(f.place.column)];
    // For example, gridTop 600 with rowHeight 400 puts row 2 at 600 + 2 × 400 = 1400.
    const int top = st.gridTop + f.place.row * st.rowHeight;
    auto placeOnPage = [&](forms::Control& c) {
        if (onPage)
            c.setPage(f.page);
    };

    // A check box shows its own caption, so only other kinds get a separate label; an explicit
    // labelAt with a positive width overrides the grid.
    if (!f.caption.isEmpty() && f.kind != Kind::CheckBox) {
        forms::Control& label = form_.add(Kind::Label, labelName(f.control), parent);
        placeOnPage(label);
        label.setCaption(labelCaption(f));
        label.setGeometry(f.labelAt.width > 0 ? f.labelAt
                                              : forms::Geometry{col.labelLeft, top + 30, col.labelWidth, kLabelHeight});
    }
    forms::Control& c = form_.add(f.kind, f.control, parent);
    placeOnPage(c);
    c.setTag(f.tag);
    // An explicit boxAt wins; otherwise the grid column gives the place, and boxWidth, when
    // positive, overrides the column's width.
    c.setGeometry(f.boxAt.width > 0
                      ? f.boxAt
                      : forms::Geometry{col.boxLeft, top, f.boxWidth > 0 ? f.boxWidth : col.boxWidth, kBoxHeight});
    if (f.kind == Kind::CheckBox)
        c.setCaption(f.caption);
    if (isList(f.kind))
        c.setListItems(f.items);
    if (f.kind == Kind::TextBox) {
        c.setMultiLine(f.multiLine);
        // Entering a box selects its text, so typing replaces the value.
        c.onGotFocus.push_back([this] {
            if (forms::Control* active = form_.activeControl())
                SelectAllText(*active);
        });
    }
}

// Activity-only fields and their labels are shown only in activity mode; other fields stay as they
// are, while pages are enabled by their mode lists.
void EquipmentScreen::setModeVisibility(bool actv) {
    for (const ScreenField& f : type_.fields) {
        if (f.mode != FieldMode::Activity)
            continue;
        form_[f.control].setVisible(actv);
        if (form_.has(labelName(f.control)))
            form_[labelName(f.control)].setVisible(actv);
    }
    forms::Control& tabs = form_[name("tab")];
    for (int page : type_.settings.descriptionOnlyPages)
        tabs.setTabEnabled(page, !actv);
    for (int page : type_.settings.activityOnlyPages)
        tabs.setTabEnabled(page, actv);
    if (!actv)
        form_[QStringLiteral("lblNoEmissions")].setVisible(false);
}

// Clears every text box, list choice and month status, plus the findings list and date, before
// setModeVisibility and the type's afterInitialize hook run; errors are shown, not thrown.
void EquipmentScreen::Initialize() {
    try {
        for (forms::Control* c : form_.controls()) {
            if (c->kind() == Kind::TextBox)
                c->setText(QStringLiteral(""));
            else if (c->kind() == Kind::ComboBox)
                c->setListIndex(-1);
        }
        for (const ScreenField& f : type_.fields)
            if (f.stored == Stored::MonthStatus)
                form_[f.control].setValue(0);
        // A list left from another record is never shown with this one.
        form_.list(name("lvw_QCResults")).clear();
        form_[name("lbl_QCDate")].setCaption(QStringLiteral("Date of Last QC:") +
                                             QString(type_.settings.qcDateBlanks, QLatin1Char(' ')));
        setModeVisibility(activity());
        afterInitialize();
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

bool EquipmentScreen::MoveToRecords() {
    return MoveToEquipRecords(s_, descriptionRs(), activityRs());
}

// Fills one control from one stored column, according to how that field is stored.
void EquipmentScreen::loadField(const ScreenField& f, const QVariant& value) {
    forms::Control& c = form_[f.control];
    if (f.stored == Stored::MonthStatus) {
        // Only "I" ticks the box and shows the label; any other value, a null included, clears
        // both.
        const bool inactive = value.toString() == QLatin1String("I");
        c.setValue(inactive ? 1 : 0);
        form_[QStringLiteral("lblNoEmissions")].setVisible(inactive);
        return;
    }
    // A Null column leaves the box as the initialise left it.
    if (value.isNull())
        return;
    switch (f.stored) {
    case Stored::Number:
        c.setText(NumberText(value));
        break;
    case Stored::Text:
    case Stored::YesNoText:
        // A list takes the item of exactly this text, or shows no choice.
        c.setText(value.toString());
        break;
    // A nonzero flag picks the first item and zero picks the second; this needs at least two
    // items, and a value that is not a number changes nothing.
    case Stored::YesNoBoolean: {
        bool ok = false;
        const qlonglong flag = value.toLongLong(&ok);
        if (ok && c.listCount() >= 2)
            c.setListIndex(flag != 0 ? 0 : 1);
        break;
    }
    // The stored code's position in codes picks the list item; an unknown code leaves the list as
    // it was.
    case Stored::Code: {
        const int index = static_cast<int>(f.codes.indexOf(value.toString()));
        if (index >= 0 && index < c.listCount())
            c.setListIndex(index);
        break;
    }
    case Stored::MonthStatus:
        break;
    }
}

void EquipmentScreen::Load() {
    loadScreen();
}

// Returns false when the record is missing or loading throws, which QC uses to skip filing
// findings.
bool EquipmentScreen::loadScreen() {
    try {
        if (!MoveToRecords()) {
            MsgBox(s_, kRecordNotFound);
            return false;
        }
        const bool actv = activity();
        db::Recordset& ed = descriptionRs();
        // The description's lists first: their choices drive the enabling of other boxes.
        for (const ScreenField& f : type_.fields)
            if (f.source == Source::TypeDescription && isList(f.kind))
                loadField(f, ed.value(f.column));
        if (actv) {
            // The month row is read unconditionally, but the type's activity fields are skipped
            // when that recordset is absent.
            db::Recordset& month = *s_.rs.rsEA;
            db::Recordset* ea = activityRs();
            for (const ScreenField& f : type_.fields)
                if (f.source == Source::EquipmentMonth)
                    loadField(f, month.value(f.column));
            for (const ScreenField& f : type_.fields)
                if (f.source == Source::TypeActivity && ea)
                    loadField(f, ea->value(f.column));
            form_[name("lbl_QCDate")].setCaption(kDateOfLastQC + QCDateText(month.value(QStringLiteral("EA_QC_DT"))));
        }
        for (const ScreenField& f : type_.fields)
            if (f.source == Source::TypeDescription && !isList(f.kind))
                loadField(f, ed.value(f.column));
        // The type's afterLoad hook runs before the tab is restored and the findings are listed.
        afterLoad();

        forms::Control& tabs = form_[name("tab")];
        // A remembered page is used only if it exists, so a stored 5 on a four-tab strip leaves
        // the current tab.
        if (tabMemory() < tabs.tabCount())
            tabs.setTab(tabMemory());
        // The structure's month is inactive: so is every piece of its equipment.
        if (actv && s_.CurStatus == QLatin1String("I"))
            form_[QStringLiteral("lblNoEmissions")].setVisible(true);
        // Also replaces the date caption set above with the stamp read back after moving to the
        // records.
        LoadQCResults();
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
        return false;
    }
}

// Month status boxes are skipped here and in Unlock, so these methods never change their lock
// state.
void EquipmentScreen::Lock() {
    try {
        forms::Control& frame = form_[name("fra")];
        frame.setCaption(type_.settings.frameCaption);
        frame.setForeColor(forms::colors::Black);
        for (const ScreenField& f : type_.fields) {
            if (f.stored == Stored::MonthStatus)
                continue;
            forms::Control& c = form_[f.control];
            c.setLocked(true);
            c.setBackColor(LockedColor);
        }
        forms::Control& list = form_[name("lvw_QCResults")];
        list.setBackColor(LockedColor);
        // Some types keep the findings list usable while locked; the comment button is disabled
        // either way.
        if (!type_.settings.listEnabledWhenLocked)
            list.setEnabled(false);
        form_[name("cmd_EditQCComment")].setEnabled(false);
        form_[QStringLiteral("Frame1")].setVisible(false);
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

// A follower whose chooser has the other mode is also locked or unlocked with its enabling, since
// unlockMode touches only fields of the current mode.
void EquipmentScreen::applyRule(const ScreenField& f, bool chosenNow) {
    forms::Control& c = form_[f.control];
    const ScreenField* chooser = field(f.enabledWhen.control);
    const bool otherMode = chooser && chooser->mode != f.mode;
    if (f.enabledWhen.holds(form_)) {
        c.setEnabled(true);
        if (otherMode)
            c.setLocked(false);
        c.setBackColor(EditableColor);
    } else {
        // The text is emptied only when a choice was just made, so an Unlock over loaded values
        // keeps them.
        if (chosenNow && f.emptiedWhenOff)
            c.setText(QStringLiteral(""));
        c.setEnabled(false);
        if (otherMode)
            c.setLocked(true);
        c.setBackColor(LockedColor);
    }
}

// A chooser missing from the field table has no mode to compare, so all of its followers are
// applied.
void EquipmentScreen::ApplyEnablingRules(const QString& chooser) {
    // Only the followers in the list's own mode: a follower of the other mode cannot see the
    // choice change while it is edited, so the unlock alone sets it.
    const ScreenField* list = field(chooser);
    for (const ScreenField& f : type_.fields) {
        if (f.enabledWhen.empty() || f.enabledWhen.control != chooser)
            continue;
        if (list && !f.followsInEveryMode && f.mode != list->mode)
            continue;
        applyRule(f, true);
    }
}

// In activity mode, Frame1 is shown and fields are unlocked before the caption changes; in
// description mode, the caption changes first. Either way, focus, bringing the form to the front,
// the every-mode rules and the afterUnlock hook follow.
void EquipmentScreen::Unlock() {
    try {
        const bool actv = activity();
        const FieldMode mode = actv ? FieldMode::Activity : FieldMode::Description;
        form_[name("cmd_EditQCComment")].setEnabled(true);
        forms::Control& list = form_[name("lvw_QCResults")];
        list.setEnabled(true);
        list.setBackColor(EditableColor);

        auto unlockMode = [&] {
            for (const ScreenField& f : type_.fields) {
                // Only fields of the current mode are unlocked.
                if (f.mode != mode || f.stored == Stored::MonthStatus)
                    continue;
                forms::Control& c = form_[f.control];
                c.setLocked(false);
                c.setBackColor(EditableColor);
            }
            // Rules run after every field is unlocked, so a follower whose condition fails ends
            // disabled and in the locked colour.
            for (const ScreenField& f : type_.fields)
                if (f.mode == mode && !f.enabledWhen.empty() && !f.followsInEveryMode)
                    applyRule(f, false);
        };
        if (actv) {
            form_[QStringLiteral("Frame1")].setVisible(true);
            unlockMode();
        }
        forms::Control& frame = form_[name("fra")];
        frame.setCaption(type_.settings.editCaption);
        frame.setForeColor(forms::colors::DarkRed);
        if (!actv)
            unlockMode();
        form_.setFocus(actv ? type_.settings.focusActivity : type_.settings.focusDescription);
        // Edit Data is pressed in the main window: the screen comes to the front, so that what
        // the user types reaches the box that has the focus.
        if (form_.isVisible())
            s_.host.show(form_);
        // Rules that hold in either mode (the other control device) come last.
        for (const ScreenField& f : type_.fields)
            if (!f.enabledWhen.empty() && f.followsInEveryMode)
                applyRule(f, false);
        afterUnlock();
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

// Yes is stored as -1 and no as 0; a code list with no valid choice gives Null; the month status
// gives "I" when ticked and "A" otherwise.
QVariant EquipmentScreen::storedValue(const ScreenField& f) const {
    const forms::Control& c = form_[f.control];
    switch (f.stored) {
    case Stored::Number:
        return CtlNumericOrNull(c);
    case Stored::Text:
    case Stored::YesNoText:
        return CtlValueOrNull(c);
    case Stored::YesNoBoolean: {
        const QVariant yes = CtlIsYes(c);
        return yes.isNull() ? QVariant() : QVariant(yes.toBool() ? -1 : 0);
    }
    case Stored::Code:
        return c.listIndex() >= 0 && c.listIndex() < f.codes.size() ? QVariant(f.codes.at(c.listIndex())) : QVariant();
    case Stored::MonthStatus:
        return c.value() == 1 ? QStringLiteral("I") : QStringLiteral("A");
    }
    return {};
}

void EquipmentScreen::Save() {
    try {
        if (!MoveToRecords()) {
            MsgBox(s_, kRecordNotFound);
            // A missing record sets CancelFlag, as does any error caught below.
            s_.CancelFlag = true;
            return;
        }
        // Writes only the fields read from that source, inside one pending edit that update
        // commits to the row.
        auto write = [&](db::Recordset& rs, Source source) {
            db::PendingEdit edit(rs);
            for (const ScreenField& f : type_.fields) {
                if (f.source != source)
                    continue;
                // A code list with nothing chosen keeps the stored code.
                if (f.stored == Stored::Code && form_[f.control].listIndex() < 0)
                    continue;
                rs.setValue(f.column, storedValue(f));
            }
            edit.update();
        };
        // The rows for one mode are written inside one transaction; an exception skips the commit
        // and lands in the handler.
        db::Transaction tx(*s_.Db);
        if (activity()) {
            write(*s_.rs.rsEA, Source::EquipmentMonth);
            db::Recordset* ea = activityRs();
            // A missing type activity recordset throws after the month row is written but before
            // the commit.
            if (!ea)
                throw db::ObjectNotSetError();
            write(*ea, Source::TypeActivity);
        } else {
            write(descriptionRs(), Source::TypeDescription);
        }
        tx.commit();
        // After a successful save, the no-emissions label follows the saved month status box.
        if (activity()) {
            for (const ScreenField& f : type_.fields)
                if (f.stored == Stored::MonthStatus)
                    form_[QStringLiteral("lblNoEmissions")].setVisible(form_[f.control].value() == 1);
        }
    } catch (const std::exception& e) {
        s_.CancelFlag = true;
        ShowErrorMessage(s_, e);
    }
}

// The new rows are keyed only by the type code and equipID; onDuplicate is handed to AddEquipment
// unchanged.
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
        // Cleared before anything that can throw, so findings from another record never stay on
        // screen.
        list.clear();
        if (!s_.Db)
            throw db::DatabaseClosedError();
        // Every finding of the equipment in the location's month and year, whatever its level
        // or edit mode, in the order they were filed.
        const QcLocation& l = s_.CurrentLocation.Loc;
        const auto rows = s_.Db->query(
            QStringLiteral("SELECT FieldID, \"Desc\", Comments FROM QC WHERE UserID = ? AND Month = ? AND Year = ? "
                           "AND CmplxID = ? AND StructID = ? AND EquipType = ? AND EquipID = ? ORDER BY rowid"),
            {TrimmedText(l.UserID), static_cast<int>(l.Month), static_cast<int>(l.Year), TrimmedText(l.CmplxID),
             TrimmedText(l.StructID), type_.settings.code, TrimmedText(l.EquipID)});
        // Each finding becomes one list item: its field ID as the item, then its description and
        // comment.
        for (const db::Row& r : rows)
            list.addItem(r[0].toString(), {r[1].toString(), r[2].toString()});
        if (MoveToRecords()) {
            // The date comes from the month row in activity mode and from the description row
            // otherwise.
            const QVariant stamp = activity() ? s_.rs.rsEA->value(QStringLiteral("EA_QC_DT"))
                                              : s_.rs.rsED->value(QStringLiteral("ED_QC_DT"));
            form_[name("lbl_QCDate")].setCaption(kDateOfLastQC + QCDateText(stamp));
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

// Only checks for the current mode run; a check whose condition fails clears that control's
// finding by its tag instead of testing it.
void EquipmentScreen::runCheckRows(TreeLocation& loc, const std::vector<FieldCheck>& rows) {
    const FieldMode mode = activity() ? FieldMode::Activity : FieldMode::Description;
    for (const FieldCheck& check : rows) {
        if (check.mode != mode)
            continue;
        forms::Control& c = form_[check.control];
        if (!check.when.holds(form_)) {
            ClearQCRecord(s_, loc, c.tag());
            continue;
        }
        switch (check.rule) {
        case Rule::Required:
            CheckFieldRequired(s_, loc, c);
            break;
        case Rule::RequiredRange:
            CheckFieldRequiredAndRange(s_, loc, c, check.min, check.max);
            break;
        case Rule::OptionalRange:
            CheckOptionalFieldRange(s_, loc, c, check.min, check.max);
            break;
        case Rule::RequiredMinimum:
            // The minimum check's result alone sets the box's colour.
            SetQCBackColor(s_, CheckRequiredMinimum(s_, loc, c, static_cast<float>(check.min)), c);
            break;
        }
    }
}

void EquipmentScreen::RunChecks(TreeLocation& loc) {
    runCheckRows(loc, type_.checks);
}

void EquipmentScreen::QC(TreeLocation& loc) {
    try {
        // The location is stored in the session first, so everything called below works on it.
        s_.CurrentLocation = loc;
        // A screen out of sight is checked on the stored values; a shown one on what it shows.
        if (!form_.isVisible()) {
            Initialize();
            // No findings are filed for a record that does not exist or did not load.
            if (!loadScreen())
                return;
        }
        // An inactive month deletes the findings for this location and everything below it, then
        // sets EquipInactiveFlag and returns before any check or date stamp.
        for (const ScreenField& f : type_.fields) {
            if (f.stored == Stored::MonthStatus && form_[f.control].value() == 1) {
                DelQCRecordsForLocAndBelow(s_, loc);
                s_.EquipInactiveFlag = true;
                return;
            }
        }
        RunChecks(loc);
        // Only activity mode stamps the month row's QC date after the checks; description mode
        // writes nothing here.
        if (MoveToRecords() && activity()) {
            db::Recordset& month = *s_.rs.rsEA;
            db::PendingEdit edit(month);
            month.setValue(QStringLiteral("EA_QC_DT"),
                           StoredNow());
            edit.update();
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

}  // namespace tulve
