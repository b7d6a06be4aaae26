#include "main/operator_panel.h"

#include "core/field_checks.h"
#include "core/locators.h"
#include "core/screen_helpers.h"
#include "main/main_window.h"
#include "main/operator_masks.h"

namespace tulve {

using forms::Kind;

namespace {


struct Field {
    const char* name;
    Kind kind;
    const char* label;
    const char* tag;
    const char* column;
    int loadLength;   // characters shown on load; 0 = the whole value
    int width;
};

// In the order of loading and saving.
const Field kFields[] = {
    {"txtUSER_Company", Kind::TextBox, "Company Name:", "Company Name", "CO_NAME", 50, 4800},
    {"txtUSER_Address1", Kind::TextBox, "Address 1:", "Address 1", "ADDR1", 50, 4800},
    {"txtUSER_Address2", Kind::TextBox, "Address 2:", "Address 2", "ADDR2", 50, 4800},
    {"txtUSER_City", Kind::TextBox, "City:", "City", "City", 50, 3000},
    {"txtUSER_State", Kind::TextBox, "State:", "State", "State", 50, 1500},
    {"txtUSER_Zip", Kind::TextBox, "Zip Code:", "Zip Code", "Zip", 15, 1500},
    {"txtUSER_Contact", Kind::TextBox, "Contact Name:", "Contact Name", "Contact", 50, 4800},
    {"txtUSER_Phone", Kind::MaskedEdit, "Phone:", "Phone", "Phone", 0, 3000},
    {"txtUSER_Fax", Kind::MaskedEdit, "     Fax:", "Fax", "Fax", 0, 2200},
    {"txtUSER_Email", Kind::TextBox, "   Email:", "Email", "Email", 0, 4800},
};

forms::Control& ctl(forms::Form& f, const char* name) {
    return f[QString::fromLatin1(name)];
}

bool blank(forms::Form& f, const char* name) {
    return ctl(f, name).text().trimmed().isEmpty();
}

// A masked box takes only a text that fits its mask: each placeholder a digit or the prompt,
// each literal itself.
bool fitsMask(const forms::Control& c, const QString& text) {
    const QString& mask = c.mask();
    if (text.size() != mask.size())
        return false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask[i] == QLatin1Char('#')) {
            if (!text[i].isDigit() && text[i] != c.promptChar())
                return false;
        } else if (text[i] != mask[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

void BuildUserPanel(forms::Form& f) {
    const QString tab = QStringLiteral("tabUSER");
    auto label = [&](const QString& name, const QString& caption, forms::Geometry g) -> forms::Control& {
        forms::Control& l = f.add(Kind::Label, name, tab);
        l.setPage(0);
        l.setCaption(caption);
        l.setGeometry(g);
        return l;
    };
    label(QStringLiteral("lblUSER_Heading"), QStringLiteral("TULVE-2017 Registered User"), {360, 480, 7800, 300})
        .setFontBold(true);
    label(QStringLiteral("lblUSER_Owner"), QStringLiteral("Only the owner/lessees can be listed as the Registered User"),
          {360, 840, 7800, 300});
    int top = 1320;
    for (const Field& field : kFields) {
        const QString name = QString::fromLatin1(field.name);
        label(QStringLiteral("lbl") + name.mid(3), QString::fromLatin1(field.label), {360, top + 45, 1800, 285});
        forms::Control& c = f.add(field.kind, name, tab);
        c.setPage(0);
        c.setTag(QString::fromLatin1(field.tag));
        c.setGeometry({2280, top, field.width, 315});
        if (field.kind == Kind::MaskedEdit) {
            c.setMask(name == QLatin1String("txtUSER_Phone") ? kPhoneMask : kFaxMask, QLatin1Char('_'));
        } else {
            // Entering a text box selects its text.
            c.onGotFocus.push_back([&c] { SelectAllText(c); });
        }
        top += 420;
    }
}

bool MoveToUserRecord(Session& s) {
    try {
        if (!s.rs.rsCompany)
            throw db::ObjectNotSetError();
        QString id = s.CurrentLocation.Loc.UserID.trimmed();
        if (id.isNull())
            id = QStringLiteral("");
        s.rs.rsCompany->findFirst({{QStringLiteral("VESK_CO_NUM"), id}});
        return !s.rs.rsCompany->noMatch();
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
        return false;   // a failed search never counts as found
    }
}

void InitializeUserFrame(Session& s, forms::Form& f) {
    try {
        if (!MoveToUserRecord(s)) {
            MsgBox(s, QStringLiteral("User record not found"));
            return;
        }
        for (const Field& field : kFields) {
            forms::Control& c = ctl(f, field.name);
            c.setText(field.kind == Kind::MaskedEdit ? c.emptyMaskText() : QString());
        }
        ctl(f, "cmdUSER_AddSurvey").setVisible(s.EditMode == QLatin1String("ACTV"));
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

void LoadUserFrame(Session& s, forms::Form& f, KeptMaskedValues& kept) {
    kept.clear();
    try {
        if (!MoveToUserRecord(s)) {
            MsgBox(s, QStringLiteral("record not found"));
            return;
        }
        db::Recordset& rs = *s.rs.rsCompany;
        for (const Field& field : kFields) {
            try {
                forms::Control& c = ctl(f, field.name);
                const QString value = NullToEmptyStr(rs.value(QString::fromLatin1(field.column))).toString();
                if (field.kind == Kind::MaskedEdit) {
                    // A value the box does not take (Null among them) leaves its empty mask; a
                    // stored number is kept for the save unless the user types over it.
                    if (fitsMask(c, value))
                        c.setText(value);
                    else if (!value.isEmpty())
                        kept[c.name()] = value;
                } else {
                    c.setText(field.loadLength > 0 ? value.left(field.loadLength) : value);
                }
            } catch (const db::DbError& e) {
                if (e.number() != db::err::InvalidUseOfNull)
                    throw;
            }
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

void LockUserFrame(forms::Form& f) {
    forms::Control& frame = ctl(f, "fraUserInfo");
    frame.setCaption(QStringLiteral("Operator"));
    frame.setForeColor(forms::colors::Black);
    frame.setFontItalic(false);
    for (const Field& field : kFields) {
        forms::Control& c = ctl(f, field.name);
        if (field.kind == Kind::MaskedEdit)
            c.setEnabled(false);
        else
            c.setLocked(true);
        c.setBackColor(LockedColor);
    }
    ctl(f, "cmdUSER_AddSurvey").setEnabled(true);
    ctl(f, "cmdUSER_AddStructure").setEnabled(true);
    ctl(f, "cmdEdit").setEnabled(true);
    ctl(f, "tvwTree").setEnabled(true);
    ctl(f, "cmdSaveEdits").setVisible(false);
    ctl(f, "cmdCancel").setVisible(false);
}

void UnlockUserFrame(forms::Form& f) {
    forms::Control& frame = ctl(f, "fraUserInfo");
    frame.setCaption(QStringLiteral("Operator - EDIT DATA"));
    frame.setForeColor(forms::colors::DarkRed);
    frame.setFontItalic(true);
    for (const Field& field : kFields) {
        forms::Control& c = ctl(f, field.name);
        if (field.kind == Kind::MaskedEdit)
            c.setEnabled(true);
        else
            c.setLocked(false);
        c.setBackColor(EditableColor);
    }
    // A new structure or month would change the selection and throw the typed values away.
    ctl(f, "cmdUSER_AddSurvey").setEnabled(false);
    ctl(f, "cmdUSER_AddStructure").setEnabled(false);
}

void SaveUserFrame(Session& s, forms::Form& f, const KeptMaskedValues& kept) {
    db::Recordset* rs = s.rs.rsCompany.get();
    try {
        if (!rs)
            throw db::ObjectNotSetError();
        db::PendingEdit edit(*rs);
        for (const Field& field : kFields) {
            forms::Control& c = ctl(f, field.name);
            const auto keep = kept.find(c.name());
            if (keep != kept.end() && c.text() == c.emptyMaskText()) {
                edit.setValue(QString::fromLatin1(field.column), keep->second);
                continue;
            }
            // "" stores Null; a text of blanks only stores an empty text.
            const QVariant v = CtlValueOrNull(c);
            edit.setValue(QString::fromLatin1(field.column), v.isNull() ? QVariant() : QVariant(TrimmedText(v.toString())));
        }
        edit.update();
    } catch (const std::exception& e) {
        s.CancelFlag = true;
        ShowErrorMessage(s, e);
    }
}

bool ValidateUserFrame(Session& s, forms::Form& f) {
    try {
        auto refuse = [&](const char* message, const char* focus) {
            s.MsgText = QString::fromLatin1(message);
            s.MsgResponse = MsgBox(s, s.MsgText, ui::Buttons::Ok, ui::Icon::Exclamation, s.AppTitle);
            f.setFocus(QString::fromLatin1(focus));
            return false;
        };
        if (blank(f, "txtUSER_Contact"))
            return refuse("Please enter your Contact Name", "txtUSER_Contact");
        if (ctl(f, "txtUSER_Phone").text().trimmed() == kEmptyPhone &&
            ctl(f, "txtUSER_Fax").text().trimmed() == kEmptyFax && blank(f, "txtUSER_Email"))
            return refuse("Please enter your Phone, Fax, or Email", "txtUSER_Phone");
        if (blank(f, "txtUSER_Email"))
            return refuse("Please enter Email address", "txtUSER_Email");
        if (blank(f, "txtUSER_Company"))
            return refuse("Please enter your Company Name", "txtUSER_Company");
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
    w.frames().adoptPanel(QStringLiteral("USER"), std::make_unique<OperatorPanel>(s, w.form()));
}

}  // namespace tulve
