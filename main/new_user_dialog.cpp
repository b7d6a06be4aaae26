/*
 * Builds and runs the New User dialog that registers the operator. The boxes come from
 * RegistrationFields, alongside notes, a hidden inventory-year box and the OK and Cancel buttons.
 * OK checks the entries in a fixed order, stopping at the first one that fails. It then saves them
 * through SaveOperatorRecord and unloads the form. cancelled_ records the outcome: Cancel, closing
 * the window and a failed save set it to true, and a successful save sets it to false.
 */
#include "main/new_user_dialog.h"

#include "core/operator_masks.h"
#include "core/operator_record.h"
#include "core/record_fields.h"
#include "core/screen_helpers.h"

namespace tulve {

using forms::Kind;

namespace {

// Longest company number the User ID box accepts.
constexpr int kCompanyNumberLength = 5;

}  // namespace

NewUserDialog::NewUserDialog(Session& s) : s_(s), form_(QStringLiteral("frmNewUser"), forms::FormStyle::Dialog) {
    build();
}

void NewUserDialog::build() {
    form_.setCaption(QStringLiteral("New User"));
    form_.setSize(7200, 6900);
    // Adds a label and returns a pointer to it, so a caller can make it bold or hide it.
    auto label = [&](const QString& name, const QString& caption, forms::Geometry g) {
        forms::Control& l = form_.add(Kind::Label, name);
        l.setCaption(caption);
        l.setGeometry(g);
        return &l;
    };
    label(QStringLiteral("lblHeading"), QStringLiteral("Please enter your User Information"), {360, 120, 6400, 300})
        ->setFontBold(true);
    label(QStringLiteral("lblOwner"), QStringLiteral("Only the owner/lessees can be listed as the Registered User"),
          {360, 480, 6400, 300});
    for (const BoundField& f : RegistrationFields())
        AddBoundField(form_, f);
    label(QStringLiteral("lblUserIDNote"), QStringLiteral("(5 characters or less)"), {3300, 1005, 2400, 285});
    // The inventory year is kept in a hidden box with a fixed value, and its label is hidden too;
    // SaveData reads it from there.
    forms::Control& year = form_.add(Kind::TextBox, QStringLiteral("txtUSER_InvYr"));
    year.setText(QStringLiteral("2017"));
    year.setVisible(false);
    forms::Control* yearLabel =
        label(QStringLiteral("lblInvYr"), QStringLiteral("Inventory Year*:"), {240, 5625, 1900, 285});
    yearLabel->setVisible(false);
    label(QStringLiteral("lblRequired"), QStringLiteral("* = Required Information"), {360, 6000, 3000, 285});
    forms::Control& ok = form_.add(Kind::Button, QStringLiteral("cmdOK"));
    ok.setCaption(QStringLiteral("OK"));
    ok.setGeometry({3600, 5940, 1500, 375});
    forms::Control& cancel = form_.add(Kind::Button, QStringLiteral("cmdCANCEL"));
    cancel.setCaption(QStringLiteral("Cancel"));
    cancel.setGeometry({5280, 5940, 1500, 375});
    form_.defaultButton = QStringLiteral("cmdOK");
    form_.cancelButton = QStringLiteral("cmdCANCEL");

    ok.onClick.push_back([this] { cmdOK_Click(); });
    cancel.onClick.push_back([this] { cmdCANCEL_Click(); });
    form_.onActivate.push_back([this] { Form_Activate(); });
    // Closing the window other than by its buttons counts as Cancel, so start-up never goes
    // on without an operator row.
    form_.onQueryUnload.push_back([this](bool&) { cancelled_ = true; });
    forms::Control& userId = form_[QStringLiteral("txtUserID")];
    // The limit holds for pasting as well as typing; OK checks it again.
    userId.setMaxLength(kCompanyNumberLength);
    // Once five characters are present, any key but code 8 is cancelled.
    userId.onKeyPress.push_back([&userId](int& key) {
        if (userId.text().size() == kCompanyNumberLength && key != 8)
            key = 0;
    });
    // Entering a text box selects its text.
    for (const BoundField& f : RegistrationFields()) {
        // Only text boxes among the bound fields get the select-on-entry handler.
        if (f.kind != Kind::TextBox)
            continue;
        form_[f.control].onGotFocus.push_back([this] {
            if (forms::Control* active = form_.activeControl())
                SelectAllText(*active);
        });
    }
}

void NewUserDialog::Form_Load() {
    // Centring on the screen is the window host's business; nothing else is set beforehand.
}

void NewUserDialog::Form_Activate() {
    form_.setFocus(QStringLiteral("txtUserID"));
}

bool NewUserDialog::refuse(const QString& message, const QString& focus) {
    MsgBox(s_, message, ui::Buttons::Ok, ui::Icon::Exclamation, s_.AppTitle);
    form_.setFocus(focus);
    return false;
}

void NewUserDialog::cmdOK_Click() {
    // A box counts as blank when it holds only spaces.
    auto blank = [&](const char* name) { return form_[QString::fromLatin1(name)].text().trimmed().isEmpty(); };
    const QString phone = form_[QStringLiteral("txtUSER_Phone")].text().trimmed();
    const QString fax = form_[QStringLiteral("txtUSER_Fax")].text().trimmed();

    // A company number longer than its five characters would not name the operator's node.
    if (blank("txtUserID") || form_[QStringLiteral("txtUserID")].text().size() > kCompanyNumberLength)
        return void(refuse(QStringLiteral("Please enter your User ID"), QStringLiteral("txtUserID")));
    if (blank("txtUSER_Contact"))
        return void(refuse(QStringLiteral("Please enter your Contact Name"), QStringLiteral("txtUSER_Contact")));
    // Phone and fax are compared, trimmed, with their empty values. A filled one must pass the
    // digit check, so a phone number with 9 digits is refused while an untouched one is not.
    if (phone == kEmptyPhone && fax == kEmptyFax && blank("txtUSER_Email"))
        return void(refuse(QStringLiteral("Please enter your Phone, Fax, or Email"), QStringLiteral("txtUSER_Phone")));
    if (phone != kEmptyPhone && HasFewerThan10Digits(form_[QStringLiteral("txtUSER_Phone")]))
        return void(refuse(QStringLiteral("Not a valid phone number"), QStringLiteral("txtUSER_Phone")));
    if (fax != kEmptyFax && HasFewerThan10Digits(form_[QStringLiteral("txtUSER_Fax")]))
        return void(refuse(QStringLiteral("Not a valid fax number"), QStringLiteral("txtUSER_Fax")));
    if (blank("txtUSER_Email"))
        return void(refuse(QStringLiteral("Please enter your Email address"), QStringLiteral("txtUSER_Email")));
    if (blank("txtUSER_Company"))
        return void(refuse(QStringLiteral("Please enter your Company Name"), QStringLiteral("txtUSER_Company")));
    if (blank("txtUSER_Address1") && blank("txtUSER_Address2"))
        return void(refuse(QStringLiteral("Please enter your Address"), QStringLiteral("txtUSER_Address1")));
    if (blank("txtUSER_City"))
        return void(refuse(QStringLiteral("Please enter your City"), QStringLiteral("txtUSER_City")));
    if (blank("txtUSER_State"))
        return void(refuse(QStringLiteral("Please enter your State"), QStringLiteral("txtUSER_State")));
    if (blank("txtUSER_Zip"))
        return void(refuse(QStringLiteral("Please enter your Zip Code"), QStringLiteral("txtUSER_Zip")));

    SaveData();
    form_.unload();
}

void NewUserDialog::cmdCANCEL_Click() {
    cancelled_ = true;
    form_.unload();
}

void NewUserDialog::SaveData() {
    // The year is read from the hidden box with QString::toInt, which gives 0 for text that is not
    // a number. A failed save leaves cancelled_ true, and the form is unloaded either way.
    cancelled_ =
        !SaveOperatorRecord(s_, form_, static_cast<qint16>(form_[QStringLiteral("txtUSER_InvYr")].text().toInt()));
}

}  // namespace tulve
