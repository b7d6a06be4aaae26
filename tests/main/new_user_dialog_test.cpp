/*
 * Tests the new-user registration dialog against a fresh database. Each test builds an AppFixture,
 * prepares it with openForRegistration, constructs NewUserDialog over the fixture's session, fills
 * the form through fillValidRegistration, changes some fields and clicks a button. It then checks
 * the message boxes recorded by the fixture, focus and load state, and the rows read back over a
 * separate connection from CO_COMPANY and SYS_CONFIG. Every test calls openForRegistration before
 * constructing the dialog.
 */
#include "core/data_store.h"
#include "main/new_user_dialog.h"
#include "tests/support/app_fixture.h"

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::AppFixture;

// Opens the fixture's fresh database as the open sequence leaves it before the operator check.
void openForRegistration(AppFixture& app) {
    // A fresh OpenInventory is installed first, because each following line reaches it through
    // inv().
    app.s.inventory = std::make_unique<OpenInventory>();
    app.s.inv().DbPath = app.dbFile();
    // The path is stored before opening, and the database is opened from that stored path.
    app.s.inv().Db = db::Database::open(app.s.inv().DbPath);
    OpenSysConfig(app.s.inv());
    app.s.inv().rs.rsCompany = std::make_unique<db::Recordset>(*app.s.inv().Db, QStringLiteral("CO_COMPANY"));
}

// Describes one refusal case for the table-driven test below.
struct CheckCase {
    const char* field;      // the field changed from a valid registration
    const char* value;
    const char* message;    // expected refusal, or "" when OK passes
    // The control expected to be active after the refusal; empty for the passing case.
    const char* focus;
};

// Each case starts from a valid form and changes one or two fields.
TEST(NewUserDialog, EachMissingOrMalformedFieldIsRefusedWithItsMessage) {
    // Whitespace-only ID and company count as missing. Phone "504555" has six digits and fax
    // "504555123" has nine, and both are refused. An empty email is refused with focus on the
    // phone box, because the message covers all three channels.
    const CheckCase cases[] = {
        {"txtUserID", "   ", "Please enter your User ID", "txtUserID"},
        {"txtUSER_Contact", "", "Please enter your Contact Name", "txtUSER_Contact"},
        {"txtUSER_Email", "", "Please enter your Phone, Fax, or Email", "txtUSER_Phone"},
        {"txtUSER_Phone", "504555", "Not a valid phone number", "txtUSER_Phone"},
        {"txtUSER_Fax", "504555123", "Not a valid fax number", "txtUSER_Fax"},
        {"txtUSER_Company", " ", "Please enter your Company Name", "txtUSER_Company"},
        {"txtUSER_Address1", "", "Please enter your Address", "txtUSER_Address1"},
        {"txtUSER_City", "", "Please enter your City", "txtUSER_City"},
        {"txtUSER_State", "", "Please enter your State", "txtUSER_State"},
        {"txtUSER_Zip", "", "Please enter your Zip Code", "txtUSER_Zip"},
        {"txtUSER_Phone", "5045551234", "", ""},   // ten digits, empty extension
    };
    // Each case gets its own fixture, so one case's saved row cannot change another case's COUNT
    // check.
    for (const CheckCase& c : cases) {
        AppFixture app;
        openForRegistration(app);
        NewUserDialog dialog(app.s);
        forms::Form& f = dialog.form();
        AppFixture::fillValidRegistration(f);
        f[QString::fromLatin1(c.field)].setText(QString::fromLatin1(c.value));
        // Focus starts on the company box, so an expected focus anywhere else shows that the
        // refusal moved it.
        f.setFocus(QStringLiteral("txtUSER_Company"));

        f[QStringLiteral("cmdOK")].click();

        // Labels any failure with the case, for example "txtUSER_Phone=504555".
        SCOPED_TRACE(c.field + std::string("=") + c.value);
        // A non-empty message means a refusal is expected; an empty one means OK must pass.
        if (*c.message) {
            ASSERT_EQ(app.dialogs.shown.size(), 1u);
            EXPECT_EQ(app.dialogs.shown[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(app.dialogs.shown[0].title, QStringLiteral("TULVE-2017"));
            EXPECT_EQ(app.dialogs.shown[0].icon, ui::Icon::Exclamation);
            EXPECT_EQ(f.activeName(), QString::fromLatin1(c.focus));
            // The form is still loaded, so a refusal keeps the dialog open, and the next check
            // shows nothing was saved.
            EXPECT_TRUE(f.loaded());
            EXPECT_EQ(app.openDirect()->scalar(QStringLiteral("SELECT COUNT(*) FROM CO_COMPANY")).toInt(), 0);
        } else {
            EXPECT_TRUE(app.dialogs.shown.empty());
            // Ten digits 5045551234 are split 3-3-4 into the mask, and the empty extension stays
            // as underscores.
            EXPECT_EQ(app.openDirect()->scalar(QStringLiteral("SELECT Phone FROM CO_COMPANY")).toString(),
                      QStringLiteral("(504) 555 - 1234 ext ____"));
        }
    }
}

// At least one channel is required. Email alone passes, while phone or fax without email is
// refused with a request for email.
TEST(NewUserDialog, ContactChannelRules) {
    struct Case {
        const char* phone;
        const char* fax;
        const char* email;
        const char* message;
    };
    const Case cases[] = {
        {"", "", "", "Please enter your Phone, Fax, or Email"},
        {"", "", "pat@example.com", ""},             // phone and fax untouched
        {"", "5045559876", "", "Please enter your Email address"},
        {"5045551234", "", "", "Please enter your Email address"},
    };
    for (const Case& c : cases) {
        AppFixture app;
        openForRegistration(app);
        NewUserDialog dialog(app.s);
        forms::Form& f = dialog.form();
        AppFixture::fillValidRegistration(f);
        f[QStringLiteral("txtUSER_Phone")].setText(QString::fromLatin1(c.phone));
        f[QStringLiteral("txtUSER_Fax")].setText(QString::fromLatin1(c.fax));
        f[QStringLiteral("txtUSER_Email")].setText(QString::fromLatin1(c.email));
        f[QStringLiteral("cmdOK")].click();
        SCOPED_TRACE(std::string(c.phone) + "/" + c.fax + "/" + c.email);
        if (*c.message) {
            ASSERT_EQ(app.dialogs.shown.size(), 1u);
            EXPECT_EQ(app.dialogs.shown[0].text, QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(app.dialogs.shown.empty());
        }
    }
}

// Trimming and length limits are traced through the stored row. The company keeps its quotes and
// non-ASCII letters but loses its outer spaces. Sixty 'a's become 50, an empty Address2 becomes
// NULL, and the 17-character zip keeps its first 15 characters. Blank phone and fax are stored as
// all-underscore masks.
TEST(NewUserDialog, OkWritesTheOperatorAndTheInventoryYearOnly) {
    AppFixture app;
    openForRegistration(app);
    NewUserDialog dialog(app.s);
    forms::Form& f = dialog.form();
    AppFixture::fillValidRegistration(f);
    f[QStringLiteral("txtUSER_Company")].setText(QStringLiteral("  O'Brien \"Offshore\" Ærø Ltd  "));
    f[QStringLiteral("txtUSER_Address1")].setText(QString(60, QLatin1Char('a')));
    f[QStringLiteral("txtUSER_Address2")].setText(QString());
    f[QStringLiteral("txtUSER_Zip")].setText(QStringLiteral("70112-12345678901"));
    f[QStringLiteral("cmdOK")].click();

    EXPECT_TRUE(app.dialogs.shown.empty());
    EXPECT_FALSE(dialog.cancelled());
    // A successful OK unloads the form, unlike a refusal.
    EXPECT_FALSE(f.loaded());
    // Reads through a separate connection, so only what the dialog actually wrote is seen.
    auto db = app.openDirect();
    auto rows = db->query(QStringLiteral(
        "SELECT VESK_CO_NUM, CO_NAME, ADDR1, ADDR2, City, State, Zip, Contact, Phone, Fax, Email, ProgramVersion "
        "FROM CO_COMPANY"));
    ASSERT_EQ(rows.size(), 1u);
    const auto& r = rows[0];
    EXPECT_EQ(r[0].toString(), QStringLiteral("12345"));
    EXPECT_EQ(r[1].toString(), QStringLiteral("O'Brien \"Offshore\" Ærø Ltd"));
    EXPECT_EQ(r[2].toString(), QString(50, QLatin1Char('a')));
    EXPECT_TRUE(r[3].isNull());
    EXPECT_EQ(r[6].toString(), QStringLiteral("70112-123456789"));
    EXPECT_EQ(r[8].toString(), QStringLiteral("(___) ___ - ____ ext ____"));
    EXPECT_EQ(r[9].toString(), QStringLiteral("(___) ___ - ____"));
    EXPECT_TRUE(r[11].isNull());   // the version is written by start-up, not by the dialog
    auto config = db->query(QStringLiteral("SELECT sys_yr, SYS_MAX_MO FROM SYS_CONFIG"));
    ASSERT_EQ(config.size(), 1u);
    // The inventory year 2017 and maximum month 1 are written to SYS_CONFIG.
    EXPECT_EQ(config[0][0].toInt(), 2017);
    EXPECT_EQ(config[0][1].toInt(), 1);
    // The session's in-memory recordset also holds the saved company number.
    EXPECT_EQ(app.s.inv().rs.rsCompany->value(QStringLiteral("VESK_CO_NUM")).toString(), QStringLiteral("12345"));
}

// Cancel sets the cancelled flag without validating or saving, even with a fully valid form.
TEST(NewUserDialog, CancelSetsTheFlagAndWritesNothing) {
    AppFixture app;
    openForRegistration(app);
    NewUserDialog dialog(app.s);
    AppFixture::fillValidRegistration(dialog.form());
    dialog.form()[QStringLiteral("cmdCANCEL")].click();
    EXPECT_TRUE(dialog.cancelled());
    EXPECT_EQ(app.openDirect()->scalar(QStringLiteral("SELECT COUNT(*) FROM CO_COMPANY")).toInt(), 0);
}

TEST(NewUserDialog, AFailedSaveReportsTheErrorAndCancels) {
    AppFixture app;
    openForRegistration(app);
    // Any write whose SQL mentions SYS_CONFIG throws, which fails the save partway through.
    app.s.inv().Db->setWriteHook([](const QString& sql) {
        if (sql.contains(QLatin1String("SYS_CONFIG")))
            throw db::DbError(3051, QStringLiteral("The disk is full."));
    });
    NewUserDialog dialog(app.s);
    AppFixture::fillValidRegistration(dialog.form());
    dialog.form()[QStringLiteral("cmdOK")].click();

    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    // The box joins the error number and its text with one space. Its title has no hyphen, unlike
    // the validation boxes.
    EXPECT_EQ(app.dialogs.shown[0].text, QStringLiteral("3051 The disk is full."));
    EXPECT_EQ(app.dialogs.shown[0].title, QStringLiteral("TULVE 2017"));
    EXPECT_TRUE(dialog.cancelled());
    // The hook is removed before the check, and the check finds no company row left behind.
    app.s.inv().Db->setWriteHook({});
    EXPECT_EQ(app.openDirect()->scalar(QStringLiteral("SELECT COUNT(*) FROM CO_COMPANY")).toInt(), 0);
}

// Typed keys are limited to five characters; "AB-12X" loses its sixth character, X.
TEST(NewUserDialog, TheCompanyNumberTakesFiveCharactersAndBackspace) {
    AppFixture app;
    openForRegistration(app);
    NewUserDialog dialog(app.s);
    forms::Control& id = dialog.form()[QStringLiteral("txtUserID")];
    for (QChar c : QStringLiteral("AB-12X"))
        id.typeChar(c);
    EXPECT_EQ(id.text(), QStringLiteral("AB-12"));
    // Entering the box selects its text, yet a sixth key still does not replace it.
    dialog.form().setFocus(QStringLiteral("txtUserID"));
    // All five characters are selected on entry. A sixth key is still refused rather than
    // replacing the selection.
    EXPECT_EQ(id.selLength(), 5);
    id.typeChar(QLatin1Char('Z'));
    EXPECT_EQ(id.text(), QStringLiteral("AB-12"));
    // Puts the caret at the end with nothing selected. Character 8 then acts as backspace, so
    // "AB-12" becomes "AB-1".
    id.setSelection(5, 0);
    id.typeChar(QChar(8));
    EXPECT_EQ(id.text(), QStringLiteral("AB-1"));
}

TEST(NewUserDialog, APastedCompanyNumberIsCutToFiveCharacters) {
    AppFixture app;
    openForRegistration(app);
    NewUserDialog dialog(app.s);
    AppFixture::fillValidRegistration(dialog.form());
    forms::Control& id = dialog.form()[QStringLiteral("txtUserID")];
    EXPECT_EQ(id.maxLength(), 5);   // the window's box takes no more, typed or pasted

    // setText skips the per-key path, so seven characters reach the box; after OK the text reads
    // "12345" and that value is saved.
    id.setText(QStringLiteral("1234567"));   // what a paste puts into the box
    dialog.form()[QStringLiteral("cmdOK")].click();

    EXPECT_EQ(id.text(), QStringLiteral("12345"));
    // On failure, prints every shown message joined with " | ".
    EXPECT_TRUE(app.dialogs.shown.empty()) << app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(app.openDirect()->scalar(QStringLiteral("SELECT VESK_CO_NUM FROM CO_COMPANY")).toString(),
              QStringLiteral("12345"));
}

}  // namespace
}  // namespace tulve
