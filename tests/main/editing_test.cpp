/*
 * Drives the main window's operator panel and an equipment screen through edit, save, cancel and
 * failure paths, and checks the controls, the stored rows and the messages shown. The Operator
 * helper owns an AppFixture seeded with operator 12345. It reads CO_COMPANY columns back through a
 * direct connection and bundles the two window states as editingLook and browsingLook. Each test
 * builds a fresh fixture and may write stored values before start(). It then clicks controls by
 * name. Dialogs are cleared after start, so only the messages caused by the test's own clicks are
 * compared.
 */
#include "core/field_checks.h"
#include "core/small_windows.h"
#include "core/startup.h"
#include "main/main_window.h"
#include "main/operator_panel.h"
#include "tests/core/qc_fake_module.h"
#include "tests/support/app_fixture.h"

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::AppFixture;

// Tree key of the operator node for the operator seeded as 12345; tests compare the selection
// against it and click it to return to the operator panel.
const QString kOperator = QStringLiteral("K12345");
// Plain text boxes of the panel: while browsing each is locked with LockedColor, and in edit mode
// each is unlocked with EditableColor.
const char* const kTextBoxes[] = {"txtUSER_Company", "txtUSER_Address1", "txtUSER_Address2", "txtUSER_City",
                                  "txtUSER_State", "txtUSER_Zip", "txtUSER_Contact", "txtUSER_Email"};
// The two masked boxes are handled apart from kTextBoxes: while browsing they are disabled rather
// than locked, and editing enables them again.
const char* const kMaskedBoxes[] = {"txtUSER_Phone", "txtUSER_Fax"};

// A registered operator with a full address; started in Description Edit Mode unless a
// structure is seeded first.
struct Operator {
    // Owns the test database, the fake dialogs and the windows; everything Operator does goes
    // through it.
    AppFixture app;
    // Seeds only the operator with number 12345, so no structure exists at start-up.
    Operator() { app.seedOperator(QStringLiteral("12345")); }
    // Writes address, city, state and zip into CO_COMPANY with no WHERE clause, so the checks on
    // saving find a full address; tests then assert that City stays 'Marenholt' to show nothing
    // was saved.
    void fillStoredAddress() {
        app.openDirect()->execute(QStringLiteral("UPDATE CO_COMPANY SET ADDR1 = '1 Harbour Road', City = 'Marenholt', "
                                                 "State = 'LA', Zip = '70112'"));
    }
    // Starts the program on the fixture's session, then empties the dialog record so start-up
    // messages never reach a test's message assertions.
    void start() {
        Main(app.s);
        app.dialogs.clear();
    }
    // Looks the main form up again on every call.
    forms::Form& f() { return app.windows.mainForm(); }
    // Looks up a control on the main form by its Latin-1 name.
    forms::Control& c(const char* name) { return f()[QString::fromLatin1(name)]; }
    MainWindow& w() { return *app.windows.mainWindow(); }
    void click(const char* button) { c(button).click(); }
    // Reads one column of CO_COMPANY through a separate direct connection rather than the
    // program's session. SQL Null maps to the text '<null>', so a Null column and an empty text
    // compare differently.
    QString stored(const char* column) {
        const QVariant v =
            app.openDirect()->scalar(QStringLiteral("SELECT %1 FROM CO_COMPANY").arg(QString::fromLatin1(column)));
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    // True only when every sign of edit mode holds at once: the frame caption 'Operator - EDIT
    // DATA', the Editing flag set, the tree, both menus and the edit-mode button disabled, Edit
    // hidden and the three edit buttons shown. One control in the wrong state fails the whole
    // check, which is how tests catch a half-switched window.
    bool editingLook() {
        return c("fraUserInfo").caption() == QLatin1String("Operator - EDIT DATA") &&
               app.s.nav.CurrentLocation.Editing && !c("tvwTree").enabled() && !c("mnuFile").enabled() &&
               !c("mnuEdit").enabled() && !c("cmdEditMode").enabled() && !c("cmdEdit").visible() &&
               c("cmdSaveEdits").visible() && c("cmdSaveExit").visible() && c("cmdCancel").visible();
    }
    // Mirror of editingLook for browsing: plain caption, Editing cleared, navigation enabled, Edit
    // shown and the three edit buttons hidden.
    bool browsingLook() {
        return c("fraUserInfo").caption() == QLatin1String("Operator") && !app.s.nav.CurrentLocation.Editing &&
               c("tvwTree").enabled() && c("mnuFile").enabled() && c("mnuEdit").enabled() &&
               c("cmdEditMode").enabled() && c("cmdEdit").visible() && !c("cmdSaveEdits").visible() &&
               !c("cmdSaveExit").visible() && !c("cmdCancel").visible();
    }
};

// Checks each field's parent, Tag, text and label in the locked state, with a long Zip and a phone
// already in mask form seeded before start.
TEST(OperatorPanel, ShowsTheOperatorLocked) {
    Operator op;
    // The Zip '70112-1234-5678-9' has 17 characters; the box shows the first 15,
    // '70112-1234-5678', as the Zip row below expects. The phone text already fits the phone mask,
    // so it is shown unchanged.
    op.app.openDirect()->execute(QStringLiteral(
        "UPDATE CO_COMPANY SET Zip = '70112-1234-5678-9', Phone = '(504) 555 - 0100 ext ____'"));
    op.start();

    // Fields and their labels, Tags and masks.
    struct Field {
        const char* name;
        const char* label;
        const char* tag;
        const char* text;
    };
    // Address 1 is expected empty because this test does not call fillStoredAddress.
    const Field fields[] = {
        {"txtUSER_Company", "Company Name:", "Company Name", "Gulf Operator"},
        {"txtUSER_Address1", "Address 1:", "Address 1", ""},
        {"txtUSER_Zip", "Zip Code:", "Zip Code", "70112-1234-5678"},
        {"txtUSER_Contact", "Contact Name:", "Contact Name", "Pat Doe"},
        {"txtUSER_Phone", "Phone:", "Phone", "(504) 555 - 0100 ext ____"},
        {"txtUSER_Fax", "     Fax:", "Fax", "(___) ___ - ____"},   // Null: the empty mask
        {"txtUSER_Email", "   Email:", "Email", "pat@example.com"},
    };
    for (const Field& field : fields) {
        SCOPED_TRACE(field.name);
        forms::Control& box = op.c(field.name);
        EXPECT_EQ(box.parentName(), QStringLiteral("tabUSER"));
        EXPECT_EQ(box.tag(), QString::fromLatin1(field.tag));
        EXPECT_EQ(box.text(), QString::fromLatin1(field.text));
        // The label's name comes from the box's name: mid(3) drops the 'txt' prefix, so
        // 'txtUSER_Zip' becomes 'lblUSER_Zip'.
        EXPECT_EQ(op.f()[QStringLiteral("lbl") + QString::fromLatin1(field.name).mid(3)].caption(),
                  QString::fromLatin1(field.label));
    }
    EXPECT_EQ(op.c("lblUSER_Heading").caption(), QStringLiteral("TULVE-2017 Registered User"));
    // The phone mask carries an extension part that the fax mask lacks, which is why an empty
    // phone box shows an 'ext ____' tail.
    EXPECT_EQ(op.c("txtUSER_Phone").mask(), QStringLiteral("(###) ### - #### ext ####"));
    EXPECT_EQ(op.c("txtUSER_Fax").mask(), QStringLiteral("(###) ### - ####"));

    // Locked: plain black caption, locked boxes, disabled masked boxes, the button-face colour.
    EXPECT_TRUE(op.browsingLook());
    // Zero is the caption colour while browsing; edit mode changes it to 0xC0 and turns italics
    // on.
    EXPECT_EQ(op.c("fraUserInfo").foreColor(), 0u);
    EXPECT_FALSE(op.c("fraUserInfo").fontItalic());
    for (const char* name : kTextBoxes) {
        EXPECT_TRUE(op.c(name).locked()) << name;
        EXPECT_EQ(op.c(name).backColor(), LockedColor) << name;
    }
    for (const char* name : kMaskedBoxes) {
        EXPECT_FALSE(op.c(name).enabled()) << name;
        EXPECT_EQ(op.c(name).backColor(), LockedColor) << name;
    }
    // Description Edit Mode: no "Add Next Monthly Survey".
    EXPECT_FALSE(op.c("cmdUSER_AddSurvey").visible());
    // start() already cleared the start-up dialogs, so this asserts that loading the locked panel
    // itself shows nothing.
    EXPECT_TRUE(op.app.dialogs.shown.empty());
}

TEST(OperatorPanel, EditDataUnlocksThePanelAndLocksTheWindow) {
    Operator op;
    op.app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"));   // Activity Edit Mode
    op.start();
    // Shown and enabled here, so the disabled state asserted after Edit comes from edit mode and
    // not from the program's mode.
    EXPECT_TRUE(op.c("cmdUSER_AddSurvey").visible());
    EXPECT_TRUE(op.c("cmdUSER_AddSurvey").enabled());

    // Edit unlocks the panel and locks the rest of the window in one step.
    op.click("cmdEdit");

    EXPECT_TRUE(op.editingLook());
    EXPECT_EQ(op.c("fraUserInfo").foreColor(), 0xC0u);
    EXPECT_TRUE(op.c("fraUserInfo").fontItalic());
    for (const char* name : kTextBoxes) {
        EXPECT_FALSE(op.c(name).locked()) << name;
        EXPECT_EQ(op.c(name).backColor(), EditableColor) << name;
    }
    for (const char* name : kMaskedBoxes) {
        EXPECT_TRUE(op.c(name).enabled()) << name;
        EXPECT_EQ(op.c(name).backColor(), EditableColor) << name;
    }
    // The survey button stays visible but is disabled while editing.
    EXPECT_FALSE(op.c("cmdUSER_AddSurvey").enabled());

    // The program cannot be left while editing.
    op.click("mnuFExit");
    EXPECT_FALSE(op.w().Form_QueryUnload());
    EXPECT_EQ(op.app.dialogs.texts(), (QStringList{"Sorry, you may not end the program while in edit mode.",
                                                   "Sorry, you may not end the program while in edit mode."}));
    EXPECT_TRUE(op.app.windows.mainLoaded());
    EXPECT_TRUE(op.editingLook());
}

// Each case runs in a fresh Operator, so a command that slipped through cannot affect the next
// case.
TEST(OperatorPanel, NoCommandThatChangesTheSelectionRunsWhileThePanelIsEdited) {
    struct Case {
        const char* name;
        bool activity;   // a structure seeded first starts in Activity Edit Mode
        const char* command;
    };
    // The survey commands need Activity Edit Mode, so those two cases seed a structure; the
    // structure and delete commands run in Description Edit Mode.
    const Case cases[] = {
        {"New Structure button", false, "cmdUSER_AddStructure"},
        {"New Structure menu", false, "mnuENewStructure"},
        {"Add Next Monthly Survey button", true, "cmdUSER_AddSurvey"},
        {"Add Next Monthly Survey menu", true, "mnuENewSurvey"},
        {"Delete menu", false, "mnuEDelete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Operator op;
        if (c.activity)
            op.app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"));
        op.start();
        // Remembered before Edit, so the assertion after the click can tell whether the command
        // moved the tree selection.
        const QString selected = op.f().tree(QStringLiteral("tvwTree")).selectedKey();
        op.click("cmdEdit");
        // A pending change in the panel that must survive the blocked command unchanged.
        op.c("txtUSER_Company").setText(QStringLiteral("Gulf Offshore"));
        EXPECT_FALSE(op.c("cmdUSER_AddStructure").enabled());
        EXPECT_FALSE(op.c("cmdUSER_AddSurvey").enabled());

        op.click(c.command);   // as a shortcut or a stale click would

        // No modal form opens and no message is shown: the command is dropped silently, not
        // refused with a dialog.
        EXPECT_TRUE(op.app.host.shownModal.isEmpty());
        EXPECT_TRUE(op.app.dialogs.shown.empty()) << op.app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(op.f().tree(QStringLiteral("tvwTree")).selectedKey(), selected);
        // MaxMonth still at 1 shows that no survey month was added.
        EXPECT_EQ(op.app.s.inv().MaxMonth, 1);
        EXPECT_TRUE(op.editingLook());
        EXPECT_EQ(op.c("txtUSER_Company").text(), QStringLiteral("Gulf Offshore"));

        // Cancel ends editing and the add buttons come back enabled, so their disabled state
        // belonged to edit mode.
        op.click("cmdCancel");
        EXPECT_TRUE(op.c("cmdUSER_AddStructure").enabled());
        EXPECT_TRUE(op.c("cmdUSER_AddSurvey").enabled());
    }
}

TEST(OperatorPanel, AStoredPhoneOrFaxTheMaskCannotShowIsKeptUnlessTheBoxIsChanged) {
    struct Case {
        const char* name;
        const char* phoneTyped;   // nullptr: the box is left as loaded
        const char* phoneStored;
        const char* faxStored;
    };
    const Case cases[] = {
        {"both left alone", nullptr, "504-555-0100", "+1 504 555 0199"},
        {"the phone typed over", "(504) 555 - 0177 ext ____", "(504) 555 - 0177 ext ____", "+1 504 555 0199"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Operator op;
        op.fillStoredAddress();
        // Neither '504-555-0100' nor '+1 504 555 0199' fits its mask, so both boxes load as empty
        // masks; the stored text must survive a save that changes only Contact.
        op.app.openDirect()->execute(
            QStringLiteral("UPDATE CO_COMPANY SET Phone = '504-555-0100', Fax = '+1 504 555 0199'"));
        op.start();
        // The phone box shows its empty mask even though the column holds a number.
        EXPECT_EQ(op.c("txtUSER_Phone").text(), QStringLiteral("(___) ___ - ____ ext ____"));
        op.click("cmdEdit");
        // Contact changes in both cases so that the save really writes the row.
        op.c("txtUSER_Contact").setText(QStringLiteral("Sam Roe"));
        // Only the second case types a full masked phone; the typed text then replaces the stored
        // one, while the untouched fax keeps '+1 504 555 0199'.
        if (c.phoneTyped)
            op.c("txtUSER_Phone").setText(QString::fromLatin1(c.phoneTyped));

        op.click("cmdSaveExit");

        EXPECT_TRUE(op.app.dialogs.shown.empty()) << op.app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(op.stored("Contact"), QStringLiteral("Sam Roe"));
        EXPECT_EQ(op.stored("Phone"), QString::fromLatin1(c.phoneStored));
        EXPECT_EQ(op.stored("Fax"), QString::fromLatin1(c.faxStored));
    }
}

TEST(OperatorPanel, EndEditAndSaveNamesTheFirstMissingFieldAndKeepsEditing) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> typed;
        const char* message;   // nullptr: the save goes through
        const char* focus;
    };
    // Cases follow the order of the checks on saving. The fourth blanks both Company and City and
    // expects Company, so Company is checked first. The second blanks only Email; with no phone or
    // fax stored, the message names all three and focus goes to Phone. The third blanks Email but
    // types a fax and still asks for the Email address. Text made only of blanks counts as
    // missing.
    const Case cases[] = {
        {{{"txtUSER_Contact", "  "}}, "Please enter your Contact Name", "txtUSER_Contact"},
        {{{"txtUSER_Email", " "}}, "Please enter your Phone, Fax, or Email", "txtUSER_Phone"},
        {{{"txtUSER_Email", ""}, {"txtUSER_Fax", "5045550199"}}, "Please enter Email address", "txtUSER_Email"},
        {{{"txtUSER_Company", ""}, {"txtUSER_City", ""}}, "Please enter your Company Name", "txtUSER_Company"},
        {{{"txtUSER_Address1", " "}, {"txtUSER_Address2", ""}}, "Please enter your Address", "txtUSER_Address1"},
        {{{"txtUSER_City", ""}}, "Please enter your City", "txtUSER_City"},
        {{{"txtUSER_State", ""}}, "Please enter your State", "txtUSER_State"},
        {{{"txtUSER_Zip", "   "}}, "Please enter your Zip Code", "txtUSER_Zip"},
        // Phone and fax untouched with an e-mail address, and an address in line 2 only, pass.
        {{{"txtUSER_Address1", ""}, {"txtUSER_Address2", "PO Box 7"}}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Names the case by its expected message, or 'passes' for the case that saves.
        SCOPED_TRACE(c.message ? c.message : "passes");
        Operator op;
        op.fillStoredAddress();
        op.start();
        op.click("cmdEdit");
        // Typed text replaces what the panel loaded; fields not typed keep their stored values, so
        // each case changes only what it lists.
        for (const auto& [name, text] : c.typed)
            op.c(name).setText(QString::fromLatin1(text));

        op.click("cmdSaveExit");

        if (c.message) {
            // Exactly one message: checking stops at the first missing field.
            ASSERT_EQ(op.app.dialogs.shown.size(), 1u);
            const ui::Message& m = op.app.dialogs.shown[0];
            EXPECT_EQ(m.text, QString::fromLatin1(c.message));
            EXPECT_EQ(m.title, QStringLiteral("TULVE-2017"));
            EXPECT_EQ(m.icon, ui::Icon::Exclamation);
            // Focus lands on the box the message names.
            EXPECT_EQ(op.f().activeName(), QString::fromLatin1(c.focus));
            EXPECT_TRUE(op.editingLook());
            // Nothing checked, nothing saved.
            EXPECT_FALSE(op.app.host.shownModeless.contains(QStringLiteral("frmWait")));
            // City and Contact still hold the values from fillStoredAddress and the seeded row.
            EXPECT_EQ(op.stored("City"), QStringLiteral("Marenholt"));
            EXPECT_EQ(op.stored("Contact"), QStringLiteral("Pat Doe"));
        } else {
            EXPECT_TRUE(op.app.dialogs.shown.empty())
                << op.app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
            // A passing save ends editing.
            EXPECT_TRUE(op.browsingLook());
            EXPECT_EQ(op.stored("ADDR2"), QStringLiteral("PO Box 7"));
        }
    }
}

// Saves values that need tidying, then checks what reaches the row and what the panel shows
// afterwards.
TEST(OperatorPanel, EndEditAndSaveStoresReloadsAndLocks) {
    Operator op;
    op.fillStoredAddress();
    op.app.openDirect()->execute(QStringLiteral("UPDATE CO_COMPANY SET Zip = '70112-1234-5678-9'"));
    op.start();
    op.click("cmdEdit");
    // The blanks around the company name are trimmed before storing.
    op.c("txtUSER_Company").setText(QStringLiteral("  Gulf Offshore  "));
    op.c("txtUSER_Address2").setText(QStringLiteral("   "));
    // Only the phone is typed; the fax stays as its Null was loaded.
    op.c("txtUSER_Phone").setText(QStringLiteral("(504) 555 - 0100 ext ____"));

    op.click("cmdSaveExit");

    EXPECT_TRUE(op.app.dialogs.shown.empty()) << op.app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(op.stored("CO_NAME"), QStringLiteral("Gulf Offshore"));
    EXPECT_EQ(op.stored("ADDR2"), QString());               // blanks only: an empty text, not Null
    // The Zip is stored as the box showed it, cut to 15 characters, not as the 17 characters
    // seeded.
    EXPECT_EQ(op.stored("Zip"), QStringLiteral("70112-1234-5678"));
    // The typed phone is stored with its unfilled extension placeholders as they stand.
    EXPECT_EQ(op.stored("Phone"), QStringLiteral("(504) 555 - 0100 ext ____"));
    // Unlike a stored value the mask cannot show, a Null fax is written back as the empty mask
    // text.
    EXPECT_EQ(op.stored("Fax"), QStringLiteral("(___) ___ - ____"));   // the untouched mask
    // The panel shows the record as stored, locked, and the window browses again.
    EXPECT_EQ(op.c("txtUSER_Company").text(), QStringLiteral("Gulf Offshore"));
    EXPECT_TRUE(op.c("txtUSER_Company").locked());
    EXPECT_EQ(op.c("txtUSER_Company").backColor(), LockedColor);
    EXPECT_TRUE(op.browsingLook());
    // After End Edit and Save, the tree selects the operator node again.
    EXPECT_EQ(op.f().tree(QStringLiteral("tvwTree")).selectedKey(), kOperator);
    // The wait box is not left visible after the save.
    EXPECT_FALSE(op.app.windows.waitBox().form().isVisible());
}

// Save writes and keeps editing; Cancel then returns to the values of that last save, not to those
// loaded when editing began.
TEST(OperatorPanel, SaveKeepsEditingWithTheStoredValuesAndCancelRestoresThem) {
    Operator op;
    op.fillStoredAddress();
    op.start();
    op.click("cmdEdit");
    op.c("txtUSER_City").setText(QStringLiteral(" Port Ida "));

    // The saved text is trimmed both in the row and in the box, which is reloaded while staying
    // unlocked.
    op.click("cmdSaveEdits");
    EXPECT_EQ(op.stored("City"), QStringLiteral("Port Ida"));
    EXPECT_EQ(op.c("txtUSER_City").text(), QStringLiteral("Port Ida"));
    EXPECT_TRUE(op.editingLook());
    EXPECT_FALSE(op.c("txtUSER_City").locked());
    // A second Save with nothing changed leaves the row as it is and stays in edit mode.
    op.click("cmdSaveEdits");
    EXPECT_EQ(op.stored("City"), QStringLiteral("Port Ida"));
    EXPECT_TRUE(op.editingLook());

    op.c("txtUSER_City").setText(QStringLiteral("Elsewhere"));
    op.c("txtUSER_Email").setText(QString());
    // Cancel drops both unsaved changes: City returns to 'Port Ida' from the last save rather than
    // 'Marenholt', and Email returns to the stored address.
    op.click("cmdCancel");

    EXPECT_EQ(op.c("txtUSER_City").text(), QStringLiteral("Port Ida"));
    EXPECT_EQ(op.c("txtUSER_Email").text(), QStringLiteral("pat@example.com"));
    EXPECT_EQ(op.stored("City"), QStringLiteral("Port Ida"));
    EXPECT_TRUE(op.browsingLook());
    EXPECT_TRUE(op.c("txtUSER_City").locked());
    EXPECT_TRUE(op.app.dialogs.shown.empty());
}

TEST(OperatorPanel, AFailedSaveIsShownAndKeepsTheValuesTyped) {
    Operator op;
    op.fillStoredAddress();
    op.start();
    op.click("cmdEdit");
    op.c("txtUSER_City").setText(QStringLiteral("Port Ida"));
    // Every write whose SQL mentions CO_COMPANY throws DbError 3051, so any save of the operator
    // row fails while other writes pass.
    op.app.s.inv().Db->setWriteHook([](const QString& sql) {
        if (sql.contains(QLatin1String("CO_COMPANY")))
            throw db::DbError(3051, QStringLiteral("Could not update; currently locked."));
    });

    // Both save buttons are tried against the same failing hook and must behave alike.
    for (const char* button : {"cmdSaveExit", "cmdSaveEdits"}) {
        SCOPED_TRACE(button);
        // Cleared on each pass, so the second button's message is compared on its own.
        op.app.dialogs.clear();
        op.click(button);
        // The failure is shown as the error number, a space and its text.
        EXPECT_EQ(op.app.dialogs.texts(), QStringList{"3051 Could not update; currently locked."});
        EXPECT_TRUE(op.editingLook());
        EXPECT_EQ(op.c("txtUSER_City").text(), QStringLiteral("Port Ida"));
        EXPECT_EQ(op.stored("City"), QStringLiteral("Marenholt"));
    }
}

TEST(OperatorPanel, AnOperatorRowThatCannotBeFoundIsReported) {
    Operator op;
    op.start();
    // Renumbering every CO_COMPANY row after start leaves the tree's operator node pointing at a
    // row that no longer matches, so the next click cannot load it.
    op.app.openDirect()->execute(QStringLiteral("UPDATE CO_COMPANY SET VESK_CO_NUM = '999'"));
    op.f().tree(QStringLiteral("tvwTree")).nodeClick(kOperator);
    EXPECT_EQ(op.app.dialogs.texts(), (QStringList{"User record not found", "record not found"}));
    // This title has a space, unlike the hyphenated title of the missing-field messages.
    EXPECT_EQ(op.app.dialogs.shown[0].title, QStringLiteral("TULVE 2017"));
}

// An equipment screen edited and ended: its QC checks the values typed on the screen shown,
// as a check on saving, and the screen comes back as stored.
TEST(Editing, EndEditAndSaveOnEquipmentChecksTheValuesShownThenShowsTheNodeAsStored) {
    AppFixture app;
    test::FakeStore store;
    // Registers the fake QC module for the BOI type; its calls are recorded in store.
    test::registerFakeModule(app.s, store, QStringLiteral("BOI"));
    app.seedOperator(QStringLiteral("12345"));
    const int pd = app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"));
    app.seedEquipment(pd, QStringLiteral("BOI"), QStringLiteral("B1"));
    // The hours stored for B1 before editing; the save must replace them with the typed 800.
    store.hours[QStringLiteral("B1")] = QStringLiteral("10");
    Main(app.s);
    forms::Form& f = app.windows.mainForm();
    forms::TreeView& tree = f.tree(QStringLiteral("tvwTree"));
    // Key built from operator, month 1 of 2017, structure and equipment, matching the seeded B1
    // node.
    const QString key = EquipmentNodeKey(QStringLiteral("12345"), 1, 2017, QStringLiteral("10001"), QStringLiteral("A"),
                                         QStringLiteral("BOI"), QStringLiteral("B1"));
    tree.nodeClick(key);
    // Clearing here leaves only the messages of the save and QC clicks.
    app.dialogs.clear();
    MainWindow& w = *app.windows.mainWindow();

    f[QStringLiteral("cmdEdit")].click();
    // The screen module now shown for BOI; the cast gives null if a module of another type is
    // loaded.
    auto* screen = dynamic_cast<test::FakeQCModule*>(w.equipmentModule(QStringLiteral("BOI")));
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->hours().locked());
    screen->hours().setText(QStringLiteral("800"));
    const QString structureKey =
        StructureNodeKey(QStringLiteral("12345"), 1, 2017, QStringLiteral("10001"), QStringLiteral("A"));
    // The expansion of two ancestor nodes is recorded, so the reselection after saving can be
    // shown to keep it.
    const bool structureExpanded = tree.node(structureKey)->expanded;
    const bool surveyExpanded = tree.node(QStringLiteral("K12345 12017"))->expanded;
    f[QStringLiteral("cmdSaveExit")].click();

    EXPECT_EQ(app.dialogs.texts(), QStringList{"QC completed with 1 errors found"});
    // QC ran once, on B1, with the screen shown; no hidden copy was loaded to read the values.
    EXPECT_EQ(store.checked, QStringList{"B1"});
    EXPECT_TRUE(store.hiddenLoads.isEmpty());
    // One QC run, flagged as the one made on saving.
    EXPECT_EQ(store.savingOnExit, std::vector<bool>{true});
    EXPECT_EQ(store.saved, QStringList{"800"});
    // The typed 800 is stored, and QC wrote a range message for B1 into the QC table.
    EXPECT_EQ(app.openDirect()->scalar(QStringLiteral("SELECT \"Desc\" FROM QC WHERE EquipID = 'B1'")).toString(),
              QStringLiteral("Value not in expected range (0 to 744)"));
    // Selected again through the operator node: a new screen loaded as stored and locked; the
    // tree's expansion as before.
    EXPECT_EQ(tree.selectedKey(), key);
    EXPECT_EQ(tree.node(structureKey)->expanded, structureExpanded);
    EXPECT_EQ(tree.node(QStringLiteral("K12345 12017"))->expanded, surveyExpanded);
    // Looked up again after the reselection; it shows the stored 800, locked.
    auto* again = dynamic_cast<test::FakeQCModule*>(w.equipmentModule(QStringLiteral("BOI")));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->hours().text(), QStringLiteral("800"));
    EXPECT_TRUE(again->hours().locked());
    EXPECT_FALSE(app.s.nav.CurrentLocation.Editing);
    EXPECT_EQ(app.s.nav.CurrentLocation.Loc.EquipID, QStringLiteral("B1"));
    EXPECT_TRUE(f[QStringLiteral("cmdEditMode")].enabled());
    EXPECT_TRUE(f[QStringLiteral("tvwTree")].enabled());
    EXPECT_TRUE(f[QStringLiteral("mnuENewSurvey")].visible());
    // The status bar's first panel shows the full tree path of the selected node.
    EXPECT_EQ(f.statusBar(QStringLiteral("sbrStatusBar")).panelText(QStringLiteral("SB1")), tree.fullPath(key));

    // The QC button on the node: every message; on the operator node nothing.
    app.dialogs.clear();
    // The button and the menu each run QC again and each show the result, adding two runs flagged
    // as not saving.
    f[QStringLiteral("cmdQC")].click();
    f[QStringLiteral("mnuFQC")].click();
    EXPECT_EQ(app.dialogs.texts(),
              (QStringList{"QC completed with 1 errors found", "QC completed with 1 errors found"}));
    // Only the check of End Edit & Save ran on saving.
    EXPECT_EQ(store.savingOnExit, (std::vector<bool>{true, false, false}));
    tree.nodeClick(kOperator);
    app.dialogs.clear();
    // Called directly on the operator node, which has nothing to check; no message results.
    w.editing().mnuFQC_Click();
    EXPECT_TRUE(app.dialogs.shown.empty());
}

}  // namespace
}  // namespace tulve
