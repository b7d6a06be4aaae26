/*
 * Builds, fills, locks, unlocks, checks and saves the operator panel on the main window, all
 * driven by the field table OperatorFields. MoveToUserRecord positions rsCompany on the row whose
 * VESK_CO_NUM equals the current location's user ID; Initialize and Load call it first, while
 * SaveUserFrame writes to whatever row rsCompany is already on. OperatorPanel forwards its Frame
 * calls here and keeps the RecordValues that LoadUserFrame fills and SaveUserFrame stores from.
 * InstallUserPanel must build the controls before the panel is registered, because every procedure
 * looks them up by name.
 */
#include "main/operator_panel.h"

#include "core/field_checks.h"
#include "core/locators.h"
#include "core/operator_masks.h"
#include "core/record_fields.h"
#include "core/screen_helpers.h"
#include "main/main_window.h"
#include "platform/errors/errors.h"

namespace tulve {

using forms::Kind;

namespace {

// Looks a control up by its Latin-1 name through the form's indexer.
forms::Control& ctl(forms::Form& f, const char* name) {
    return f[QString::fromLatin1(name)];
}

// Whitespace counts as empty, so a box holding "   " is blank just like "".
bool blank(forms::Form& f, const char* name) {
    return ctl(f, name).text().trimmed().isEmpty();
}

}  // namespace

void BuildUserPanel(forms::Form& f) {
    const QString tab = QStringLiteral("tabUSER");
    // Every label of this panel goes on page 0 of tabUSER.
    auto label = [&](const QString& name, const QString& caption, forms::Geometry g) -> forms::Control& {
        forms::Control& l = f.add(Kind::Label, name, tab);
        l.setPage(0);
        l.setCaption(caption);
        l.setGeometry(g);
        return l;
    };
    label(QStringLiteral("lblUSER_Heading"), QStringLiteral("TULVE-2017 Registered User"), {360, 480, 7800, 300})
        .setFontBold(true);
    label(QStringLiteral("lblUSER_Owner"),
          QStringLiteral("Only the owner/lessees can be listed as the Registered User"), {360, 840, 7800, 300});
    // One control per OperatorFields entry, in table order; only text boxes get the select-all
    // handler, so masked and other kinds do not.
    for (const BoundField& field : OperatorFields()) {
        forms::Control& c = AddBoundField(f, field);
        // Entering a text box selects its text.
        if (c.kind() == Kind::TextBox)
            c.onGotFocus.push_back([&c] { SelectAllText(c); });
    }
}

bool MoveToUserRecord(Session& s) {
    try {
        // Throwing here routes a missing inventory or recordset through the catch below, so the
        // user sees the error and the answer is false without any search.
        if (!s.inventory || !s.inv().rs.rsCompany)
            throw db::ObjectNotSetError();
        QString id = s.nav.CurrentLocation.Loc.UserID.trimmed();
        // A null QString becomes an empty one, so the search key is always a real string value.
        if (id.isNull())
            id = QStringLiteral("");
        // findFirst moves to the first matching row; noMatch then tells whether it landed on one.
        s.inv().rs.rsCompany->findFirst({{QStringLiteral("VESK_CO_NUM"), id}});
        return !s.inv().rs.rsCompany->noMatch();
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
        return false;   // a failed search never counts as found
    }
}

// Clears every operator field and shows the add-survey button only in Activity Edit Mode; when the
// operator row is not found, a message shows and the fields keep what they held.
void InitializeUserFrame(Session& s, forms::Form& f) {
    try {
        if (!MoveToUserRecord(s)) {
            MsgBox(s, QStringLiteral("User record not found"));
            return;
        }
        for (const BoundField& field : OperatorFields()) {
            forms::Control& c = f[field.control];
            // Masked boxes are set to their empty mask text rather than an empty string, so the
            // mask keeps showing.
            c.setText(field.kind == Kind::MaskedEdit ? c.emptyMaskText() : QString());
        }
        ctl(f, "cmdUSER_AddSurvey").setVisible(s.nav.EditMode == EditMode::Activity);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

// Clearing first means that when the row is not found or loading throws, nothing remembered from
// an earlier row remains in `values`.
void LoadUserFrame(Session& s, forms::Form& f, RecordValues& values) {
    values.clear();
    try {
        if (!MoveToUserRecord(s)) {
            MsgBox(s, QStringLiteral("record not found"));
            return;
        }
        values.load(f, OperatorFields(), FieldMode::Description, *s.inv().rs.rsCompany);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

// Returns the frame to its read-only state: black non-italic caption, fields shown as not
// editable, navigation and tree enabled, Save and Cancel hidden.
void LockUserFrame(forms::Form& f) {
    forms::Control& frame = ctl(f, "fraUserInfo");
    frame.setCaption(QStringLiteral("Operator"));
    frame.setForeColor(forms::colors::Black);
    frame.setFontItalic(false);
    for (const BoundField& field : OperatorFields())
        ShowEditable(f[field.control], false);
    ctl(f, "cmdUSER_AddSurvey").setEnabled(true);
    ctl(f, "cmdUSER_AddStructure").setEnabled(true);
    ctl(f, "cmdEdit").setEnabled(true);
    ctl(f, "tvwTree").setEnabled(true);
    ctl(f, "cmdSaveEdits").setVisible(false);
    ctl(f, "cmdCancel").setVisible(false);
}

// Only the frame's look, the fields and the two add buttons change here; cmdEdit, the tree and the
// Save/Cancel buttons are left as they are.
void UnlockUserFrame(forms::Form& f) {
    forms::Control& frame = ctl(f, "fraUserInfo");
    frame.setCaption(QStringLiteral("Operator - EDIT DATA"));
    frame.setForeColor(forms::colors::DarkRed);
    frame.setFontItalic(true);
    for (const BoundField& field : OperatorFields())
        ShowEditable(f[field.control], true);
    // A new structure or month would change the selection and throw the typed values away.
    ctl(f, "cmdUSER_AddSurvey").setEnabled(false);
    ctl(f, "cmdUSER_AddStructure").setEnabled(false);
}

bool SaveUserFrame(Session& s, forms::Form& f, const RecordValues& values) {
    // Taken before the try; a null pointer is turned into ObjectNotSetError inside it so the
    // failure is shown.
    db::Recordset* rs = s.inv().rs.rsCompany.get();
    try {
        if (!rs)
            throw db::ObjectNotSetError();
        // The row is written only by update(); if store throws first, no update is issued and
        // false is returned.
        db::PendingEdit edit(*rs);
        values.store(f, OperatorFields(), FieldMode::Description, *rs);
        edit.update();
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
        return false;
    }
}

bool ValidateUserFrame(Session& s, forms::Form& f) {
    try {
        // Returns false so each failed check can end validation in a single return statement.
        auto refuse = [&](const char* message, const char* focus) {
            MsgBox(s, QString::fromLatin1(message), ui::Buttons::Ok, ui::Icon::Exclamation, s.AppTitle);
            f.setFocus(QString::fromLatin1(focus));
            return false;
        };
        if (blank(f, "txtUSER_Contact"))
            return refuse("Please enter your Contact Name", "txtUSER_Contact");
        // Phone and fax count as empty when their trimmed text equals the empty-mask constants;
        // only when all three are empty does the focus go to the phone box, otherwise the next
        // check still demands an email.
        if (ctl(f, "txtUSER_Phone").text().trimmed() == kEmptyPhone &&
            ctl(f, "txtUSER_Fax").text().trimmed() == kEmptyFax && blank(f, "txtUSER_Email"))
            return refuse("Please enter your Phone, Fax, or Email", "txtUSER_Phone");
        if (blank(f, "txtUSER_Email"))
            return refuse("Please enter Email address", "txtUSER_Email");
        if (blank(f, "txtUSER_Company"))
            return refuse("Please enter your Company Name", "txtUSER_Company");
        // Either address line is enough; both must be blank to refuse.
        if (blank(f, "txtUSER_Address1") && blank(f, "txtUSER_Address2"))
            return refuse("Please enter your Address", "txtUSER_Address1");
        if (blank(f, "txtUSER_City"))
            return refuse("Please enter your City", "txtUSER_City");
        if (blank(f, "txtUSER_State"))
            return refuse("Please enter your State", "txtUSER_State");
        if (blank(f, "txtUSER_Zip"))
            return refuse("Please enter your Zip Code", "txtUSER_Zip");
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
        return false;   // an unexpected error never lets an unchecked record through
    }
}

void InstallUserPanel(MainWindow& w, Session& s) {
    BuildUserPanel(w.form());
    w.frames().adoptPanel(Level::User, std::make_unique<OperatorPanel>(s, w.form()));
}

}  // namespace tulve
