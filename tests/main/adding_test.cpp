/*
 * Tests that adding a structure, a piece of equipment or a survey month through the main window
 * writes the expected database rows, tree nodes and navigation state, and that refused or failing
 * attempts change nothing. Each test builds a Bench, seeds the inventory before start() so that
 * Main loads it, then drives commands with press() or the window's click handlers. Dialogs are
 * answered by scripts stored in app.host.scripts under the form's name; each script runs while
 * press() is under way, and the test reads what it captured once press() returns. Results are
 * checked with Rows and Count queries, test::Snapshot comparisons of the whole file, and tree
 * keys, texts and selection.
 */
#include "core/data_store.h"
#include "core/startup.h"
#include "main/main_window.h"
#include "main/monthly_survey.h"
#include "main/new_equipment_dialog.h"
#include "tests/core/inventory_rows.h"
#include "tests/support/app_fixture.h"

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::AppFixture;
using test::Count;
using test::Rows;

// Key of the operator node for operator "12". Structure nodes hang directly under it in
// Description mode, and month nodes hang under it in Activity mode.
const QString kOperator = QStringLiteral("K   12");

// A registered operator "12" with the given number of months; started by start().
struct Bench {
    // Owns the session, the window set, the recorded message boxes and the script host that every
    // helper below reaches through.
    AppFixture app;
    // Seeding runs in the constructor so it happens before start(). The month count decides how
    // many month rows each seeded item gets, and so the inventory's MaxMonth.
    explicit Bench(int months = 1) { app.seedOperator(QStringLiteral("12"), months); }
    // start() clears the recorded dialogs after Main, so any message shown during start-up is not
    // counted by the later messages() checks.
    void start() {
        Main(app.s);
        app.dialogs.clear();
    }
    Session& s() { return app.s; }
    forms::Form& main() { return app.windows.mainForm(); }
    forms::TreeView& tree() { return main().tree(QStringLiteral("tvwTree")); }
    MainWindow& window() { return *app.windows.mainWindow(); }
    void press(const char* control) { main()[QString::fromLatin1(control)].click(); }
    QStringList messages() const { return app.dialogs.texts(); }
    // Set by the scripts right after they click OK. True means the dialog refused the entries and
    // stayed loaded; false means it accepted them and closed.
    bool dialogOpen = false;   // the last dialog was still loaded after its OK

    // The new-structure dialog, filled and confirmed (or given a script of its own).
    void addStructure(const QString& cmplx, const QString& st, const QString& area = QStringLiteral("WC"),
                      const QString& block = QStringLiteral("45"), const QString& name = QStringLiteral("Alpha"),
                      const char* command = "mnuENewStructure") {
        // The script captures the field texts by value and the Bench by this pointer, so it can
        // set dialogOpen. It replaces any earlier script for the same form and must be registered
        // before press(), which is what shows the dialog.
        app.host.scripts[QStringLiteral("frmNewStructure")] = [=, this](forms::Form& f) {
            f[QStringLiteral("txtComplxID")].setText(cmplx);
            f[QStringLiteral("txtStructID")].setText(st);
            f[QStringLiteral("txtArea")].setText(area);
            f[QStringLiteral("txtBlock")].setText(block);
            f[QStringLiteral("txtName")].setText(name);
            f[QStringLiteral("cmdOK")].click();
            // The loaded state is read after the click, so it reflects whether OK closed the form.
            dialogOpen = f.loaded();
        };
        press(command);
    }
    // Selects the node, then fills and confirms the new-equipment dialog.
    void addEquipment(const QString& node, const QString& typeItem, const QString& id,
                      const char* command = "mnuENewEquipment") {
        // The clicked node decides which structure the equipment goes to.
        // TheStructureIsTheSelectedOneNotALeftoverKey shows that the selection wins over
        // CurrentPDKey.
        tree().nodeClick(node);
        app.host.scripts[QStringLiteral("frmNewEquipment")] = [=, this](forms::Form& f) {
            f[QStringLiteral("cmbEquipType")].setText(typeItem);
            f[QStringLiteral("txtEquipID")].setText(id);
            f[QStringLiteral("cmdOK")].click();
            dialogOpen = f.loaded();
        };
        press(command);
    }
    // Returns the display texts of a node's children in tree order. The sorted-tree checks compare
    // these lists directly.
    QStringList children(const QString& key) {
        QStringList texts;
        for (const QString& child : tree().children(key))
            texts << tree().textOf(child);
        return texts;
    }
};

// Builds the Description-mode structure key for operator "12". For ("123", "A") the tests expect
// "K   12    123 A", which is the operator key followed by the padded complex and structure IDs.
QString structureKey(const char* cmplx, const char* st) {
    return DescStructureNodeKey(QStringLiteral("12"), QString::fromLatin1(cmplx), QString::fromLatin1(st));
}

// ---- New structure ----

TEST(NewStructure, WritesTheStructureWithAMonthRowPerMonthAndSelectsItsNode) {
    // With no structure seeded, start() leaves the program in Description mode. A three-month
    // inventory therefore gives the new structure SA rows 1, 2 and 3 for months 1 to 3 of 2017,
    // all with status A.
    Bench b(3);
    b.start();
    ASSERT_EQ(b.s().nav.EditMode, EditMode::Description);

    // The padded " WC " is stored as "WC", so the Area field is trimmed before it is written.
    // LATITUDE is not asked for and stays NULL.
    b.addStructure(QStringLiteral("123"), QStringLiteral("A"), QStringLiteral(" WC "), QStringLiteral("45"),
                   QStringLiteral("Alpha"));

    EXPECT_TRUE(b.messages().isEmpty()) << b.messages().join(" | ").toStdString();
    EXPECT_FALSE(b.dialogOpen);
    // Only the new-structure form was shown modally, so success raised no other window.
    EXPECT_EQ(b.app.host.shownModal, QStringList{QStringLiteral("frmNewStructure")});
    EXPECT_EQ(Rows(b.app, QStringLiteral("SELECT PD_ID_AK, VESK_CO_NUM, CMPLX_ID_NUM, STRUCT_NUM, Area, Block, Name, "
                                         "LATITUDE FROM PD_PLATFORM_DESC")),
              QStringList{QStringLiteral("1|12|123|A|WC|45|Alpha|NULL")});
    EXPECT_EQ(Rows(b.app, QStringLiteral("SELECT SA_ID_AK, PD_ID_AK, PA_MO, PA_YR, STATUS FROM PA_PLATFORM_ACTV "
                                         "ORDER BY SA_ID_AK")),
              (QStringList{"1|1|1|2017|A", "2|1|2|2017|A", "3|1|3|2017|A"}));
    const QString key = QStringLiteral("K   12    123 A");
    ASSERT_TRUE(b.tree().contains(key));
    EXPECT_EQ(b.tree().parentKey(key), kOperator);
    // The node text is Area, Block and Name joined by ", ".
    EXPECT_EQ(b.tree().textOf(key), QStringLiteral("WC, 45, Alpha"));
    EXPECT_EQ(b.tree().selectedKey(), key);
    EXPECT_EQ(b.s().nav.CurrentLocation.Loc.Level, Level::Structure);
    EXPECT_EQ(b.s().nav.CurrentPDKey, 1);
    qint64 record = 0;
    // DescStructNodeTable maps the node key to the structure's PD_ID_AK, here 1.
    EXPECT_TRUE(b.s().inv().trees.DescStructNodeTable.find(key, record));
    EXPECT_EQ(record, 1);
}

TEST(NewStructure, KeysContinueAfterTheLargestAndTheTreeStaysSorted) {
    // The seeded structure takes PD 1 and SA rows 1 and 2. The new structure must therefore get PD
    // 2 and SA rows 3 and 4, continuing after the largest keys.
    Bench b(2);
    b.app.seedStructure(QStringLiteral("500"), QStringLiteral("Z"), 2, QStringLiteral("SS"), QStringLiteral("1"),
                        QStringLiteral("Zulu"));
    b.start();
    // A seeded structure makes start() open in Activity mode, so this toggles to Description
    // before adding. The toggle's own messages are cleared on the next line.
    b.window().navigation().mnuSetEditMode_Click();   // Description Edit Mode
    b.app.dialogs.clear();

    b.addStructure(QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("EI"), QStringLiteral("9"),
                   QStringLiteral("Echo"), "cmdUSER_AddStructure");

    EXPECT_EQ(Rows(b.app, QStringLiteral("SELECT PD_ID_AK, SA_ID_AK, PA_MO FROM PA_PLATFORM_ACTV WHERE SA_ID_AK > 2 "
                                         "ORDER BY SA_ID_AK")),
              (QStringList{"2|3|1", "2|4|2"}));
    // Siblings are ordered by text, not by insertion. "EI, 9, Echo" comes before "SS, 1, Zulu"
    // even though it was added later.
    EXPECT_EQ(b.children(kOperator), (QStringList{"EI, 9, Echo", "SS, 1, Zulu"}));
    EXPECT_EQ(b.tree().selectedKey(), structureKey("7", "1"));
}

TEST(NewStructure, RefusesEmptyFieldsInOrderWithTheFocusOnTheField) {
    // Each case blanks the field it expects to be reported and sometimes the next one too. For
    // example, the second case leaves both Structure and Area empty but expects only the Structure
    // message, because the fields are checked in form order and the first empty one stops
    // validation.
    struct Case {
        const char* cmplx;
        const char* st;
        const char* area;
        const char* block;
        const char* name;
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {"", "A", "WC", "45", "Alpha", "Please supply a valid VESK Complex ID (7 chars)", "txtComplxID"},
        {"123", "", "", "45", "Alpha", "Please supply a valid VESK Structure ID (2 chars)", "txtStructID"},
        {"123", "A", "", "", "Alpha", "Please supply a valid Area", "txtArea"},
        {"123", "A", "WC", "", "", "Please supply a valid Block", "txtBlock"},
        {"123", "A", "WC", "45", "", "Please supply a valid Name", "txtName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case gets a fresh Bench, so no structure or message from a previous case leaks in.
        Bench b;
        b.start();
        QString focus;
        bool open = false;
        // Capturing c, focus and open by reference works because the script runs inside press()
        // and these locals outlive that call.
        b.app.host.scripts[QStringLiteral("frmNewStructure")] = [&](forms::Form& f) {
            f[QStringLiteral("txtComplxID")].setText(QString::fromLatin1(c.cmplx));
            f[QStringLiteral("txtStructID")].setText(QString::fromLatin1(c.st));
            f[QStringLiteral("txtArea")].setText(QString::fromLatin1(c.area));
            f[QStringLiteral("txtBlock")].setText(QString::fromLatin1(c.block));
            f[QStringLiteral("txtName")].setText(QString::fromLatin1(c.name));
            f[QStringLiteral("cmdOK")].click();
            // activeName() is read after the refused click, so it shows where the dialog moved the
            // focus.
            focus = f.activeName();
            open = f.loaded();
        };
        b.press("mnuENewStructure");
        ASSERT_EQ(b.app.dialogs.shown.size(), 1u);
        EXPECT_EQ(b.app.dialogs.shown[0].text, QString::fromLatin1(c.message));
        // Empty-field messages carry the title "TULVE-2017" with a hyphen. The duplicate-ID
        // message checked further down uses "TULVE 2017" with a space, and each test asserts its
        // own form.
        EXPECT_EQ(b.app.dialogs.shown[0].title, QStringLiteral("TULVE-2017"));
        EXPECT_EQ(b.app.dialogs.shown[0].icon, ui::Icon::Exclamation);
        EXPECT_EQ(focus, QString::fromLatin1(c.focus));
        EXPECT_TRUE(open);
        EXPECT_EQ(Count(b.app, QStringLiteral("SELECT COUNT(*) FROM PD_PLATFORM_DESC")), 0);
    }
}

TEST(NewStructure, AnExistingComplexStructurePairIsRefusedAndTheDialogKeepsItsEntries) {
    // Structure 123/A is added first. A second attempt with "a" must then be caught as a
    // duplicate, and the Snapshot taken before it must still match afterwards.
    Bench b;
    b.start();
    b.addStructure(QStringLiteral("123"), QStringLiteral("A"));
    const QStringList before = test::Snapshot(b.app);
    bool open = false;
    QString kept;
    b.app.host.scripts[QStringLiteral("frmNewStructure")] = [&](forms::Form& f) {
        f[QStringLiteral("txtComplxID")].setText(QStringLiteral("123"));
        f[QStringLiteral("txtStructID")].setText(QStringLiteral("a"));   // the IDs compare without case
        f[QStringLiteral("txtArea")].setText(QStringLiteral("EI"));
        f[QStringLiteral("txtBlock")].setText(QStringLiteral("7"));
        f[QStringLiteral("txtName")].setText(QStringLiteral("Other"));
        f[QStringLiteral("cmdOK")].click();
        open = f.loaded();
        // Reading txtName after the refused OK shows that the dialog keeps the user's entries
        // rather than clearing them.
        kept = f[QStringLiteral("txtName")].text();
    };
    b.app.dialogs.clear();
    b.press("mnuENewStructure");
    ASSERT_EQ(b.app.dialogs.shown.size(), 1u);
    EXPECT_EQ(b.app.dialogs.shown[0].text,
              QStringLiteral("This Complex/Structure ID already exists. Please enter unique Complex/Structure ID."));
    EXPECT_EQ(b.app.dialogs.shown[0].title, QStringLiteral("TULVE 2017"));
    EXPECT_TRUE(open);
    EXPECT_EQ(kept, QStringLiteral("Other"));
    EXPECT_EQ(test::Snapshot(b.app), before);
}

TEST(NewStructure, IdBoxesStopAtTheirLengthForTypingAndPasting) {
    // Typing and pasting are exercised separately. typeChar goes through the key handling, while
    // setText stands in for a paste, and each box cuts both to its limit: five characters for the
    // complex ID and two for the structure ID.
    Bench b;
    b.start();
    b.app.host.scripts[QStringLiteral("frmNewStructure")] = [&](forms::Form& f) {
        forms::Control& cmplx = f[QStringLiteral("txtComplxID")];
        for (QChar c : QStringLiteral("123456"))
            cmplx.typeChar(c);
        EXPECT_EQ(cmplx.text(), QStringLiteral("12345"));
        // Character 8 is backspace. It is accepted even when the box is full and removes the last
        // character, here turning "12345" into "1234".
        EXPECT_TRUE(cmplx.typeChar(QChar(8)));
        EXPECT_EQ(cmplx.text(), QStringLiteral("1234"));
        forms::Control& st = f[QStringLiteral("txtStructID")];
        for (QChar c : QStringLiteral("ABC"))
            st.typeChar(c);
        EXPECT_EQ(st.text(), QStringLiteral("AB"));
        st.setText(QStringLiteral("XYZ"));   // pasted
        EXPECT_EQ(st.text(), QStringLiteral("XY"));
        EXPECT_EQ(f[QStringLiteral("txtUserID")].text(), QStringLiteral("12"));
        EXPECT_TRUE(f[QStringLiteral("txtUserID")].locked());
        // The operator box is locked and shows the given system back colour. The value is compared
        // exactly as written.
        EXPECT_EQ(f[QStringLiteral("txtUserID")].backColor(), 0x8000000Fu);
        f[QStringLiteral("cmdCANCEL")].click();
    };
    // Cancel must leave the file untouched and the selection on the operator node, where start()
    // left it.
    const QStringList before = test::Snapshot(b.app);
    b.press("mnuENewStructure");
    EXPECT_EQ(test::Snapshot(b.app), before);
    EXPECT_EQ(b.tree().selectedKey(), kOperator);
}

TEST(NewStructure, InActivityEditModeTheStructureMonthIsShownInTheCurrentSurvey) {
    // With a structure seeded, start() is in Activity mode. Month nodes are keyed as the operator
    // key plus the month and year, so "K   12 32017" is March 2017.
    Bench b(3);
    b.app.seedStructure(QStringLiteral("500"), QStringLiteral("Z"), 3);
    b.start();
    ASSERT_EQ(b.s().nav.EditMode, EditMode::Activity);
    b.tree().nodeClick(QStringLiteral("K   12 32017"));

    b.addStructure(QStringLiteral("123"), QStringLiteral("A"));

    // In Activity mode the new structure's node goes under the selected month node, and its key is
    // the month key plus the padded IDs.
    const QString key = QStringLiteral("K   12 32017    123 A");
    ASSERT_TRUE(b.tree().contains(key));
    EXPECT_EQ(b.tree().selectedKey(), key);
    // Count returns the first column of the query, so this compares CurrentSAKey with the SA_ID_AK
    // of the new structure's month-3 row (PD 2, because the seeded structure is PD 1).
    EXPECT_EQ(b.s().nav.CurrentSAKey,
              Count(b.app, QStringLiteral("SELECT SA_ID_AK FROM PA_PLATFORM_ACTV WHERE PD_ID_AK = 2 "
                                          "AND PA_MO = 3")));
}

// ---- New equipment ----

TEST(NewEquipment, NormalisesTheIdAndShowsTheNewNodeSelected) {
    // The ID " fl 1 " becomes "FL-1": it is trimmed, upper-cased, and its inner space becomes a
    // hyphen. The type item "Combustion Flare" is stored as the code FLA.
    Bench b(2);
    b.start();
    b.addStructure(QStringLiteral("123"), QStringLiteral("A"));
    const QString structure = QStringLiteral("K   12    123 A");

    b.addEquipment(structure, QStringLiteral("Combustion Flare"), QStringLiteral(" fl 1 "));

    EXPECT_TRUE(b.messages().isEmpty()) << b.messages().join(" | ").toStdString();
    EXPECT_FALSE(b.dialogOpen);
    EXPECT_EQ(
        Rows(b.app, QStringLiteral("SELECT ED_ID_AK, PD_ID_AK, ED_EQUIP_TYP, ED_TULVE_EQUIP_ID FROM ED_EQUIP_DESC")),
        QStringList{"1|1|FLA|FL-1"});
    const QString key = QStringLiteral("K   12    123 AFLA    FL-1");
    // The key length works out as 15 characters of structure key, plus the 3-character type code,
    // plus the ID right-aligned in 8 characters: 15 + 3 + 8 = 26.
    ASSERT_EQ(key.size(), 26);
    ASSERT_TRUE(b.tree().contains(key));
    EXPECT_EQ(b.tree().textOf(key), QStringLiteral("Combustion Flare: FL-1"));
    EXPECT_EQ(b.tree().parentKey(key), structure);
    EXPECT_EQ(b.tree().selectedKey(), key);
    EXPECT_EQ(b.s().nav.CurrentLocation.Loc.Level, Level::Equipment);
    EXPECT_EQ(b.s().nav.CurrentEDKey, 1);
    qint64 record = 0;
    EXPECT_TRUE(b.s().inv().trees.DescEquipNodeTable.find(key, record));
    EXPECT_EQ(record, 1);
}

TEST(NewEquipment, NodeTextsAndMonthlyRowsByType) {
    struct Case {
        const char* item;
        const char* code;
        const char* text;
        // Fugitives get no monthly rows when created, so the expected count is 0 against 2 for
        // every other type in a two-month inventory.
        int months;   // monthly rows written in a two-month inventory
    };
    const Case cases[] = {
        {"Natural Gas Engine", "NGE", "NG Engine: E1", 2},
        {"Natural Gas, Diesel, or Dual-Fuel Turbine", "NGT", "NG Turbine: E1", 2},
        {"Drilling Equipment", "DRI", "Drilling Equipment: E1", 2},
        {"Pneumatic Controllers", "PRE", "Pneumatic Controllers: E1", 2},
        {"Fugitives", "FUG", "Fugitives: E1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Bench b(2);
        b.start();
        b.addStructure(QStringLiteral("9"), QStringLiteral("B"));
        b.addEquipment(structureKey("9", "B"), QString::fromLatin1(c.item), QStringLiteral("e1"));
        // The equipment key is the structure key, the type code, and then "E1" right-aligned in
        // eight characters, which means six spaces before it.
        const QString key = structureKey("9", "B") + QString::fromLatin1(c.code) + QStringLiteral("      E1");
        ASSERT_TRUE(b.tree().contains(key));
        EXPECT_EQ(b.tree().textOf(key), QString::fromLatin1(c.text));
        EXPECT_EQ(Rows(b.app, QStringLiteral("SELECT ED_EQUIP_TYP FROM ED_EQUIP_DESC")), QStringList{c.code});
        // Each new piece of equipment also gets exactly one row in its per-type description table,
        // ED_ followed by the type code.
        EXPECT_EQ(Count(b.app, QStringLiteral("SELECT COUNT(*) FROM ED_%1").arg(QString::fromLatin1(c.code))), 1);
        EXPECT_EQ(Count(b.app, QStringLiteral("SELECT COUNT(*) FROM EA_EQUIP_ACTV WHERE EA_EQUIP_TYP = ?"),
                        {QString::fromLatin1(c.code)}),
                  c.months);
    }
}

TEST(NewEquipment, TheTypeListHasTheSixteenTypesWithTheFirstChosen) {
    // cmdSTRUCTURE_AddEquip is pressed with no node click first, relying on addStructure having
    // left the new structure selected. The read-only boxes then show that structure's operator,
    // complex and structure IDs.
    Bench b;
    b.start();
    b.addStructure(QStringLiteral("9"), QStringLiteral("B"));
    QStringList items;
    int index = -2;
    QStringList boxes;
    b.app.host.scripts[QStringLiteral("frmNewEquipment")] = [&](forms::Form& f) {
        items = f[QStringLiteral("cmbEquipType")].listItems();
        index = f[QStringLiteral("cmbEquipType")].listIndex();
        for (const char* box : {"txtUserID", "txtComplxID", "txtStructID"})
            boxes << f[QString::fromLatin1(box)].text();
        f[QStringLiteral("cmdCANCEL")].click();
    };
    b.press("cmdSTRUCTURE_AddEquip");
    EXPECT_EQ(items, (QStringList{"Amine Unit", "Boiler, Heater, or Burner", "Cold Vent", "Combustion Flare",
                                  "Diesel or Gasoline Engine", "Drilling Equipment", "Fugitives", "Glycol Unit",
                                  "Loading Operation", "Losses from Flashing", "Mud Degassing", "Natural Gas Engine",
                                  "Natural Gas, Diesel, or Dual-Fuel Turbine", "Pneumatic Pump",
                                  "Pneumatic Controllers", "Storage Tank"}));
    // List index 0 is "Amine Unit". That is why TheStructureIsTheSelectedOneNotALeftoverKey, which
    // never sets a type, stores AMI.
    EXPECT_EQ(index, 0);
    EXPECT_EQ(boxes, (QStringList{"12", "9", "B"}));
    EXPECT_EQ(Count(b.app, QStringLiteral("SELECT COUNT(*) FROM ED_EQUIP_DESC")), 0);
}

TEST(NewEquipment, TheIdBoxTakesEightCharactersAndBackspace) {
    // The equipment ID box holds eight characters. typeChar returns true while it accepts a key
    // and false for the ninth character.
    Bench b;
    b.start();
    b.addStructure(QStringLiteral("9"), QStringLiteral("B"));
    b.app.host.scripts[QStringLiteral("frmNewEquipment")] = [&](forms::Form& f) {
        forms::Control& id = f[QStringLiteral("txtEquipID")];
        for (QChar c : QStringLiteral("1234567"))
            id.typeChar(c);
        EXPECT_TRUE(id.typeChar(QLatin1Char('8')));
        EXPECT_FALSE(id.typeChar(QLatin1Char('9')));
        EXPECT_EQ(id.text(), QStringLiteral("12345678"));
        EXPECT_TRUE(id.typeChar(QChar(8)));
        EXPECT_EQ(id.text(), QStringLiteral("1234567"));
        // A paste through setText is cut to the first eight characters, so "ABCDEFGHIJ" becomes
        // "ABCDEFGH".
        id.setText(QStringLiteral("ABCDEFGHIJ"));   // pasted
        EXPECT_EQ(id.text(), QStringLiteral("ABCDEFGH"));
        f[QStringLiteral("cmdCANCEL")].click();
    };
    b.press("mnuENewEquipment");
}

TEST(NewEquipment, ABlankIdIsRefused) {
    // Both the empty string and three spaces must be refused. The spaces are trimmed before the
    // check, which leaves an empty ID.
    for (const char* typed : {"", "   "}) {
        Bench b;
        b.start();
        b.addStructure(QStringLiteral("9"), QStringLiteral("B"));
        b.app.dialogs.clear();
        QString focus;
        b.app.host.scripts[QStringLiteral("frmNewEquipment")] = [&](forms::Form& f) {
            f[QStringLiteral("txtEquipID")].setText(QString::fromLatin1(typed));
            f[QStringLiteral("cmdOK")].click();
            focus = f.activeName();
            // The dialog must stay loaded after the refusal, with the focus moved back to the ID
            // box (checked below).
            EXPECT_TRUE(f.loaded());
        };
        b.press("mnuENewEquipment");
        ASSERT_EQ(b.app.dialogs.shown.size(), 1u);
        EXPECT_EQ(b.app.dialogs.shown[0].text, QStringLiteral("Please supply a valid Equipment ID (8 chars max)"));
        EXPECT_EQ(b.app.dialogs.shown[0].title, QStringLiteral("TULVE-2017"));
        EXPECT_EQ(b.app.dialogs.shown[0].icon, ui::Icon::Exclamation);
        EXPECT_EQ(focus, QStringLiteral("txtEquipID"));
        EXPECT_EQ(Count(b.app, QStringLiteral("SELECT COUNT(*) FROM ED_EQUIP_DESC")), 0);
    }
}

TEST(NewEquipment, NormalisedIdsLongerThanEightAreRefusedOnOk) {
    // Upper-casing "ß" gives "SS": the stored ID must not grow past eight characters.
    EXPECT_EQ(NewEquipmentDialog::NormalizedEquipID(QStringLiteral(" ab c ")), QStringLiteral("AB-C"));
    // "abcdefgß" is eight characters when typed. Upper-casing turns the final ß into "SS", which
    // makes nine, so OK has to refuse it even though the box accepted it.
    Bench b;
    b.start();
    b.addStructure(QStringLiteral("9"), QStringLiteral("B"));
    b.app.dialogs.clear();
    b.addEquipment(structureKey("9", "B"), QStringLiteral("Boiler, Heater, or Burner"), QStringLiteral("abcdefgß"));
    EXPECT_EQ(b.messages(), QStringList{QStringLiteral("Please supply a valid Equipment ID (8 chars max)")});
    EXPECT_EQ(Count(b.app, QStringLiteral("SELECT COUNT(*) FROM ED_EQUIP_DESC")), 0);

    // Typed, then the focus leaves the box: the box must not cut the upper-cased ID to eight
    // characters behind the user's back, so OK refuses it as well.
    b.app.dialogs.clear();
    QString shown;
    b.app.host.scripts[QStringLiteral("frmNewEquipment")] = [&](forms::Form& f) {
        f.setFocus(QStringLiteral("txtEquipID"));
        // Five ß characters fit the box, but they would become ten characters once upper-cased.
        // The text is read after the focus moves away, to show that leaving the box does not
        // rewrite or shorten it.
        f[QStringLiteral("txtEquipID")].setText(QStringLiteral("ßßßßß"));
        f.setFocus(QStringLiteral("cmbEquipType"));
        shown = f[QStringLiteral("txtEquipID")].text();
        f[QStringLiteral("cmdOK")].click();
        EXPECT_TRUE(f.loaded());
    };
    b.press("mnuENewEquipment");
    EXPECT_EQ(shown, QStringLiteral("ßßßßß"));
    EXPECT_EQ(b.messages(), QStringList{QStringLiteral("Please supply a valid Equipment ID (8 chars max)")});
    EXPECT_EQ(Count(b.app, QStringLiteral("SELECT COUNT(*) FROM ED_EQUIP_DESC")), 0);
}

TEST(NewEquipment, ADuplicateOnTheSameStructureAndTypeIsRefusedOthersAreAccepted) {
    // Tank T1 on structure 1/A is the existing row that the case-insensitive "t1" has to collide
    // with.
    Bench b(2);
    b.start();
    b.addStructure(QStringLiteral("1"), QStringLiteral("A"));
    b.addStructure(QStringLiteral("2"), QStringLiteral("B"));
    b.addEquipment(structureKey("1", "A"), QStringLiteral("Storage Tank"), QStringLiteral("T1"));
    b.app.dialogs.clear();
    const QStringList before = test::Snapshot(b.app);

    QString left;
    bool open = false;
    // The dialog is opened from the equipment node rather than its structure. The duplicate is
    // still found against structure 1/A, so the structure is taken from that node's place in the
    // tree.
    b.tree().nodeClick(structureKey("1", "A") + QStringLiteral("STO      T1"));   // from the equipment node
    b.app.host.scripts[QStringLiteral("frmNewEquipment")] = [&](forms::Form& f) {
        f[QStringLiteral("cmbEquipType")].setText(QStringLiteral("Storage Tank"));
        f[QStringLiteral("txtEquipID")].setText(QStringLiteral("t1"));
        f[QStringLiteral("cmdOK")].click();
        left = f[QStringLiteral("txtEquipID")].text();
        open = f.loaded();
    };
    b.press("mnuENewEquipment");
    ASSERT_EQ(b.app.dialogs.shown.size(), 1u);
    EXPECT_EQ(b.app.dialogs.shown[0].text,
              QStringLiteral("This Equipment ID already exists. Please enter a unique ID."));
    EXPECT_EQ(b.app.dialogs.shown[0].title, QStringLiteral("TULVE 2017"));
    // After a duplicate is refused, the ID box is emptied, while the dialog stays open and the
    // file is unchanged.
    EXPECT_EQ(left, QString());
    EXPECT_TRUE(open);
    EXPECT_EQ(test::Snapshot(b.app), before);

    b.app.dialogs.clear();
    // The same ID is accepted under a different type on the same structure (Cold Vent, stored as
    // VEN) and under the same type on another structure. Uniqueness therefore covers structure,
    // type and ID together.
    b.addEquipment(structureKey("1", "A"), QStringLiteral("Cold Vent"), QStringLiteral("T1"));
    b.addEquipment(structureKey("2", "B"), QStringLiteral("Storage Tank"), QStringLiteral("T1"));
    EXPECT_TRUE(b.messages().isEmpty()) << b.messages().join(" | ").toStdString();
    EXPECT_EQ(Rows(b.app, QStringLiteral("SELECT PD_ID_AK, ED_EQUIP_TYP, ED_TULVE_EQUIP_ID FROM ED_EQUIP_DESC ORDER BY "
                                         "ED_ID_AK")),
              (QStringList{"1|STO|T1", "1|VEN|T1", "2|STO|T1"}));
}

TEST(NewEquipment, TheStructureIsTheSelectedOneNotALeftoverKey) {
    Bench b;
    b.start();
    b.addStructure(QStringLiteral("1"), QStringLiteral("A"));
    b.addStructure(QStringLiteral("2"), QStringLiteral("B"));
    b.tree().nodeClick(structureKey("1", "A"));
    // The stale PD key points at structure 2/B, but the equipment must still go to the selected
    // 1/A. The script sets no type, so the first list item, AMI, is used.
    b.s().nav.CurrentPDKey = 2;   // left over from elsewhere
    b.app.host.scripts[QStringLiteral("frmNewEquipment")] = [](forms::Form& f) {
        f[QStringLiteral("txtEquipID")].setText(QStringLiteral("X1"));
        f[QStringLiteral("cmdOK")].click();
    };
    b.press("mnuENewEquipment");
    EXPECT_EQ(Rows(b.app, QStringLiteral("SELECT PD_ID_AK, ED_EQUIP_TYP FROM ED_EQUIP_DESC")), QStringList{"1|AMI"});
    EXPECT_TRUE(b.tree().contains(structureKey("1", "A") + QStringLiteral("AMI      X1")));
}

// ---- Monthly surveys ----

TEST(MonthlySurvey, AddsTheNextMonthForEveryStructureAndPieceOfEquipment) {
    // Three months per structure give s1 SA rows 1 to 3 and s2 SA rows 4 to 6, so the new month-4
    // rows must be SA 7 and 8. The flare holds EA 1 to 3 and the fugitives have none, so the next
    // EA keys are 4 and 5.
    Bench b(3);
    const int s1 = b.app.seedStructure(QStringLiteral("1"), QStringLiteral("A"), 3);
    const int s2 = b.app.seedStructure(QStringLiteral("2"), QStringLiteral("B"), 3);
    const int flare = b.app.seedEquipment(s1, QStringLiteral("FLA"), QStringLiteral("F1"), 3);   // EA 1..3
    const int fug = b.app.seedEquipment(s2, QStringLiteral("FUG"), QStringLiteral("G1"));
    b.start();
    ASSERT_EQ(b.s().nav.EditMode, EditMode::Activity);

    // The menu command, unlike a direct AddSurveyMonth call, reports success in a message box.
    b.press("mnuENewSurvey");

    EXPECT_EQ(b.messages(), QStringList{QStringLiteral("Survey Month added to Activity Database")});
    EXPECT_EQ(Rows(b.app, QStringLiteral("SELECT SA_ID_AK, PD_ID_AK, PA_MO, PA_YR, STATUS FROM PA_PLATFORM_ACTV WHERE "
                                         "PA_MO = 4 ORDER BY SA_ID_AK")),
              (QStringList{QStringLiteral("7|%1|4|2017|A").arg(s1), QStringLiteral("8|%1|4|2017|A").arg(s2)}));
    // New equipment month rows are written with a NULL EA_STATUS. Here the fugitives equipment
    // does get a month-4 row.
    EXPECT_EQ(Rows(b.app, QStringLiteral("SELECT EA_ID_AK, ED_ID_AK, EA_EQUIP_TYP, EA_MO, EA_YR, EA_STATUS FROM "
                                         "EA_EQUIP_ACTV WHERE EA_MO = 4 ORDER BY EA_ID_AK")),
              (QStringList{QStringLiteral("4|%1|FLA|4|2017|NULL").arg(flare),
                           QStringLiteral("5|%1|FUG|4|2017|NULL").arg(fug)}));
    // The per-type activity table receives the new EA key too, so EA_FLA goes from rows 1 to 3 to
    // rows 1 to 4.
    EXPECT_EQ(Rows(b.app, QStringLiteral("SELECT EA_ID_AK FROM EA_FLA ORDER BY EA_ID_AK")),
              (QStringList{"1", "2", "3", "4"}));
    // Both the stored SYS_MAX_MO and the in-memory MaxMonth must move to 4, or later operations
    // would count from the wrong month.
    EXPECT_EQ(Rows(b.app, QStringLiteral("SELECT SYS_MAX_MO FROM SYS_CONFIG")), QStringList{"4"});
    EXPECT_EQ(b.s().inv().MaxMonth, 4);
    // The rebuilt activity tree opens at the new month.
    const QString april = QStringLiteral("K   12 42017");
    ASSERT_TRUE(b.tree().contains(april));
    EXPECT_EQ(b.tree().selectedKey(), april);
    EXPECT_EQ(b.s().nav.CurrentLocation.Loc.Level, Level::Survey);
    EXPECT_EQ(b.s().nav.CurrentLocation.Loc.Month, 4);
    EXPECT_EQ(b.tree().children(april).size(), 2u);
    EXPECT_TRUE(b.tree().contains(QStringLiteral("K   12 42017      1 AFLA      F1")));
}

TEST(MonthlySurvey, TheNewNodeIsAddedSortedAndSelected) {
    // Calling AddSurveyMonth directly shows no message. Month 10 has two digits, so its key has no
    // padding space: "K   12" + "10" + "2017".
    Bench b(9);
    b.app.seedStructure(QStringLiteral("1"), QStringLiteral("A"), 9);
    b.start();
    AddSurveyMonth(b.s());
    const QString october = QStringLiteral("K   1210") + QStringLiteral("2017");
    ASSERT_TRUE(b.tree().contains(october));
    EXPECT_EQ(b.tree().textOf(october), QStringLiteral("Monthly Survey: 2017/10"));
    // The new month node is appended as the operator's last child and selected there, without a
    // full rebuild.
    EXPECT_EQ(b.tree().children(kOperator).back(), october);
    EXPECT_EQ(b.tree().selectedKey(), october);
    EXPECT_TRUE(b.messages().isEmpty());
}

TEST(MonthlySurvey, WithoutMonthlyEquipmentRowsOrStructuresOnlyTheMonthGrows) {
    // "fugitives only" has a structure and fugitive equipment but no monthly equipment rows at
    // all. "no structure" has nothing. In both cases no EA rows are created, and the month still
    // grows from 2 to 3.
    struct Case {
        const char* name;
        bool structure;
        bool fugitives;
    };
    const Case cases[] = {{"fugitives only", true, true}, {"no structure", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b(2);
        if (c.structure) {
            const int pd = b.app.seedStructure(QStringLiteral("1"), QStringLiteral("A"), 2);
            if (c.fugitives)
                b.app.seedEquipment(pd, QStringLiteral("FUG"), QStringLiteral("G1"));
        }
        b.start();
        // AddSurveyMonthRecords returns true here, so an inventory with nothing to copy counts as
        // success, not as a refusal.
        EXPECT_TRUE(AddSurveyMonthRecords(b.s()));
        EXPECT_TRUE(b.messages().isEmpty()) << b.messages().join(" | ").toStdString();
        EXPECT_EQ(Count(b.app, QStringLiteral("SELECT COUNT(*) FROM EA_EQUIP_ACTV")), 0);
        EXPECT_EQ(Count(b.app, QStringLiteral("SELECT COUNT(*) FROM PA_PLATFORM_ACTV WHERE PA_MO = 3")),
                  c.structure ? 1 : 0);
        EXPECT_EQ(Rows(b.app, QStringLiteral("SELECT SYS_MAX_MO FROM SYS_CONFIG")), QStringList{"3"});
        EXPECT_EQ(b.s().inv().MaxMonth, 3);
    }
}

TEST(MonthlySurvey, RefusalsChangeNothing) {
    struct Case {
        const char* message;
        int months;
        bool withoutOperator;
    };
    const Case cases[] = {
        {"All 12 months have already been added to this inventory.", 12, false},
        {"Please Add Platform/Equipment Descriptions first.", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Bench b(c.months);
        b.app.seedStructure(QStringLiteral("1"), QStringLiteral("A"), c.months);
        b.start();
        ASSERT_EQ(b.s().nav.EditMode, EditMode::Activity);
        const QString selected = QStringLiteral("K   12 22017");
        b.tree().nodeClick(selected);
        if (c.withoutOperator) {
            // Deleting the company rows empties the operator table. requery() makes the open
            // recordset see that, which is what triggers the second refusal.
            b.s().inv().Db->execute(QStringLiteral("DELETE FROM CO_COMPANY"));
            b.s().inv().rs.rsCompany->requery();
        }
        const QStringList before = test::Snapshot(b.app);
        // The node count and the selected key are recorded as well as the Snapshot, so a refusal
        // that only touched the tree would also be caught.
        const int nodes = b.tree().count();

        b.press("cmdUSER_AddSurvey");

        EXPECT_EQ(b.messages(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(b.app.dialogs.shown[0].title, QStringLiteral("TULVE 2017"));
        EXPECT_EQ(test::Snapshot(b.app), before);
        EXPECT_EQ(b.s().inv().MaxMonth, c.months);
        EXPECT_EQ(b.tree().count(), nodes);
        EXPECT_EQ(b.tree().selectedKey(), selected);
    }
}

// ---- Whole operations ----

TEST(Adding, AFailureInTheMiddleOfAnOperationLeavesTheFileAsItWas) {
    // failingInsert picks which INSERT of the operation is refused, counted from the first one
    // after the hook is set. The case names say which row that turns out to be, for example the
    // third INSERT of a new structure being one of its month rows.
    struct Case {
        const char* name;
        int failingInsert;
        std::function<void(Bench&)> run;
    };
    const QString structure = structureKey("1", "A");
    const Case cases[] = {
        {"new structure, its row", 1, [](Bench& b) { b.addStructure(QStringLiteral("9"), QStringLiteral("Z")); }},
        {"new structure, a month", 3, [](Bench& b) { b.addStructure(QStringLiteral("9"), QStringLiteral("Z")); }},
        {"new equipment, per-type row", 2,
         [&](Bench& b) { b.addEquipment(structure, QStringLiteral("Storage Tank"), QStringLiteral("T9")); }},
        {"new equipment, a month", 5,
         [&](Bench& b) { b.addEquipment(structure, QStringLiteral("Storage Tank"), QStringLiteral("T9")); }},
        {"next month, a structure month", 2, [](Bench& b) { b.window().editMenu().mnuENewSurvey_Click(); }},
        {"next month, an equipment month", 3, [](Bench& b) { b.window().editMenu().mnuENewSurvey_Click(); }},
        {"next month, a per-type month", 6, [](Bench& b) { b.window().editMenu().mnuENewSurvey_Click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b(3);
        const int a = b.app.seedStructure(QStringLiteral("1"), QStringLiteral("A"), 3);
        b.app.seedStructure(QStringLiteral("2"), QStringLiteral("B"), 3);
        b.app.seedEquipment(a, QStringLiteral("FLA"), QStringLiteral("F1"), 3);
        b.app.seedEquipment(a, QStringLiteral("BOI"), QStringLiteral("B1"), 3);
        b.start();
        // The "new" cases need Description mode, because the seeded structures make start() open
        // in Activity mode.
        if (QString::fromLatin1(c.name).startsWith(QLatin1String("new")))
            b.window().navigation().mnuSetEditMode_Click();   // Description Edit Mode
        b.app.dialogs.clear();
        const QStringList before = test::Snapshot(b.app);
        const QStringList nodes = b.tree().keysInOrder();
        // The hook is installed after Snapshot and keysInOrder, so the baseline is taken with the
        // file intact.
        test::RefuseNthWrite(b.s(), c.failingInsert, QStringLiteral("INSERT"));

        c.run(b);

        // A refused insert surfaces as exactly one message, "3146 refused", and the Snapshot,
        // MaxMonth and node order must all match the state before the operation.
        EXPECT_EQ(b.messages(), QStringList{QStringLiteral("3146 refused")});
        EXPECT_EQ(test::Snapshot(b.app), before);
        EXPECT_EQ(b.s().inv().MaxMonth, 3);
        EXPECT_EQ(b.tree().keysInOrder(), nodes);

        // The program goes on from a sound state: the same operation then succeeds.
        b.s().inv().Db->setWriteHook({});
        b.app.dialogs.clear();
        // The four table counts are summed into one number. Any row added to structures, equipment
        // or their months makes the second run's total larger.
        const qint64 rowsBefore = Count(b.app, QStringLiteral("SELECT (SELECT COUNT(*) FROM PD_PLATFORM_DESC) + "
                                                              "(SELECT COUNT(*) FROM PA_PLATFORM_ACTV) + "
                                                              "(SELECT COUNT(*) FROM ED_EQUIP_DESC) + "
                                                              "(SELECT COUNT(*) FROM EA_EQUIP_ACTV)"));
        c.run(b);
        EXPECT_GT(Count(b.app, QStringLiteral("SELECT (SELECT COUNT(*) FROM PD_PLATFORM_DESC) + "
                                              "(SELECT COUNT(*) FROM PA_PLATFORM_ACTV) + "
                                              "(SELECT COUNT(*) FROM ED_EQUIP_DESC) + "
                                              "(SELECT COUNT(*) FROM EA_EQUIP_ACTV)")),
                  rowsBefore);
        EXPECT_FALSE(b.messages().contains(QStringLiteral("3146 refused")));
    }
}

// The disk fills while the next month is added: SQLite rolls the transaction back by itself,
// and the operation stops with one message, leaving the file as it was.
TEST(Adding, AFullDiskWhileAddingAMonthLeavesTheFileAsItWasWithOneMessage) {
    // The inventory is seeded in bulk with recursive WITH queries in a single transaction: 100
    // structures, 300 structure months, 500 boiler descriptions and 1500 boiler months. For the
    // months, i = 4 gives PD (4 - 1) / 3 + 1 = 2 and month (4 - 1) % 3 + 1 = 1.
    Bench b(3);
    {
        // openDirect writes to the file before start(), so Main loads the seeded rows as an
        // existing three-month inventory.
        auto db = b.app.openDirect();
        db::Transaction tx(*db);
        const QString numbers =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
        db->execute(numbers.arg(100) +
                    QStringLiteral("INSERT INTO PD_PLATFORM_DESC (PD_ID_AK, VESK_CO_NUM, CMPLX_ID_NUM, "
                                   "STRUCT_NUM) SELECT i, '12', 10000 + i, 'A' FROM n"));
        db->execute(numbers.arg(300) +
                    QStringLiteral("INSERT INTO PA_PLATFORM_ACTV (SA_ID_AK, PD_ID_AK, PA_MO, PA_YR, STATUS) "
                                   "SELECT i, (i - 1) / 3 + 1, (i - 1) % 3 + 1, 2017, 'A' FROM n"));
        db->execute(numbers.arg(500) +
                    QStringLiteral("INSERT INTO ED_EQUIP_DESC (ED_ID_AK, PD_ID_AK, ED_EQUIP_TYP, "
                                   "ED_TULVE_EQUIP_ID) SELECT i, (i - 1) / 5 + 1, 'BOI', 'B' || i FROM n"));
        db->execute(QStringLiteral("INSERT INTO ED_BOI (ED_ID_AK) SELECT ED_ID_AK FROM ED_EQUIP_DESC"));
        db->execute(numbers.arg(1500) +
                    QStringLiteral("INSERT INTO EA_EQUIP_ACTV (EA_ID_AK, ED_ID_AK, EA_EQUIP_TYP, EA_MO, "
                                   "EA_YR) SELECT i, (i - 1) / 3 + 1, 'BOI', (i - 1) % 3 + 1, 2017 FROM n"));
        db->execute(QStringLiteral("INSERT INTO EA_BOI (EA_ID_AK) SELECT EA_ID_AK FROM EA_EQUIP_ACTV"));
        tx.commit();
    }
    b.start();
    ASSERT_EQ(b.s().nav.EditMode, EditMode::Activity);
    // FillTheDisk is called after start(), so loading is not affected and only the survey insert
    // runs out of room.
    test::FillTheDisk(b.s());
    const QStringList before = test::Snapshot(b.app);
    const QStringList nodes = b.tree().keysInOrder();

    b.press("cmdUSER_AddSurvey");

    ASSERT_EQ(b.messages().size(), 1) << b.messages().join(QStringLiteral(" | ")).toStdString();
    // The disk-full error is reported once as "3146 database or disk is full", and the file,
    // MaxMonth and tree must match the state before the attempt.
    EXPECT_EQ(b.messages()[0], QStringLiteral("3146 database or disk is full"));
    EXPECT_EQ(test::Snapshot(b.app), before);
    EXPECT_EQ(b.s().inv().MaxMonth, 3);
    EXPECT_EQ(b.tree().keysInOrder(), nodes);
    test::ExpectSoundFile(b.app);

    // With room again the month is added once.
    b.s().inv().Db->scalar(QStringLiteral("PRAGMA max_page_count = 1000000"));
    b.app.dialogs.clear();
    b.press("cmdUSER_AddSurvey");
    EXPECT_EQ(b.s().inv().MaxMonth, 4);
    EXPECT_EQ(Count(b.app, QStringLiteral("SELECT COUNT(*) FROM PA_PLATFORM_ACTV WHERE PA_MO = 4")), 100);
    EXPECT_EQ(Count(b.app, QStringLiteral("SELECT COUNT(*) FROM EA_BOI")), 2000);
    test::ExpectSoundFile(b.app);
}

TEST(Adding, TwoStructuresFiveEquipmentAndTwoMonthsGiveExactlyTheRowsAndNodes) {
    // A one-month inventory with no structures opens in Description mode. Structure 200/B is added
    // before 100/A, so PD 1 is Bravo and PD 2 is Alpha, while the tree sorts Alpha first by its
    // text.
    Bench b(1);
    b.start();
    ASSERT_EQ(b.s().nav.EditMode, EditMode::Description);
    b.addStructure(QStringLiteral("200"), QStringLiteral("B"), QStringLiteral("SS"), QStringLiteral("9"),
                   QStringLiteral("Bravo"));
    b.addStructure(QStringLiteral("100"), QStringLiteral("A"), QStringLiteral("EI"), QStringLiteral("4"),
                   QStringLiteral("Alpha"));
    const QString bravo = structureKey("200", "B");
    const QString alpha = structureKey("100", "A");
    b.addEquipment(bravo, QStringLiteral("Combustion Flare"), QStringLiteral("F1"));                // ED 1
    b.addEquipment(alpha, QStringLiteral("Fugitives"), QStringLiteral("G1"));                       // ED 2
    b.addEquipment(alpha, QStringLiteral("Boiler, Heater, or Burner"), QStringLiteral("B1"));       // ED 3
    b.addEquipment(bravo, QStringLiteral("Natural Gas Engine"), QStringLiteral("E1"));              // ED 4
    // The fifth piece is added through the structure's own button instead of the Edit menu, so
    // both commands are covered in one run.
    b.addEquipment(alpha, QStringLiteral("Storage Tank"), QStringLiteral("T1"), "cmdSTRUCTURE_AddEquip");   // ED 5
    ASSERT_TRUE(b.messages().isEmpty()) << b.messages().join(" | ").toStdString();

    // The description tree as the user sees it.
    EXPECT_EQ(b.children(kOperator), (QStringList{"EI, 4, Alpha", "SS, 9, Bravo"}));
    EXPECT_EQ(b.children(alpha), (QStringList{"Boiler, Heater, or Burner: B1", "Fugitives: G1", "Storage Tank: T1"}));
    EXPECT_EQ(b.children(bravo), (QStringList{"Combustion Flare: F1", "NG Engine: E1"}));

    // This toggles from Description to Activity, so the two survey commands below run in Activity
    // mode.
    b.window().navigation().mnuSetEditMode_Click();   // Activity Edit Mode
    ASSERT_EQ(b.s().nav.EditMode, EditMode::Activity);
    // The menu item and the user-panel button each add one month, taking the inventory from month
    // 1 to month 3 with one message each.
    b.press("mnuENewSurvey");
    b.press("cmdUSER_AddSurvey");
    EXPECT_EQ(b.messages(), (QStringList{"Survey Month added to Activity Database",
                                         "Survey Month added to Activity Database"}));

    EXPECT_EQ(Rows(b.app,
                   QStringLiteral("SELECT PD_ID_AK, CMPLX_ID_NUM, STRUCT_NUM FROM PD_PLATFORM_DESC ORDER BY PD_ID_AK")),
              (QStringList{"1|200|B", "2|100|A"}));
    // SA 1 and 2 came with the structures in month 1. Each added month then writes one row per
    // structure in PD order, giving pairs (3, 4) and (5, 6).
    EXPECT_EQ(
        Rows(b.app, QStringLiteral("SELECT SA_ID_AK, PD_ID_AK, PA_MO, STATUS FROM PA_PLATFORM_ACTV ORDER BY SA_ID_AK")),
        (QStringList{"1|1|1|A", "2|2|1|A", "3|1|2|A", "4|2|2|A", "5|1|3|A", "6|2|3|A"}));
    EXPECT_EQ(
        Rows(b.app, QStringLiteral("SELECT ED_ID_AK, PD_ID_AK, ED_EQUIP_TYP, ED_TULVE_EQUIP_ID FROM ED_EQUIP_DESC "
                                   "ORDER BY ED_ID_AK")),
        (QStringList{"1|1|FLA|F1", "2|2|FUG|G1", "3|2|BOI|B1", "4|1|NGE|E1", "5|2|STO|T1"}));
    for (const char* t : {"FLA", "FUG", "BOI", "NGE", "STO"})
        EXPECT_EQ(Count(b.app, QStringLiteral("SELECT COUNT(*) FROM ED_%1").arg(QString::fromLatin1(t))), 1) << t;
    // Month 1 came with the equipment (none for the fugitives); months 2 and 3 were added for
    // every piece in the order of the equipment.
    EXPECT_EQ(
        Rows(b.app,
             QStringLiteral("SELECT EA_ID_AK, ED_ID_AK, EA_EQUIP_TYP, EA_MO FROM EA_EQUIP_ACTV ORDER BY EA_ID_AK")),
        (QStringList{"1|1|FLA|1", "2|3|BOI|1", "3|4|NGE|1", "4|5|STO|1", "5|1|FLA|2", "6|2|FUG|2", "7|3|BOI|2",
                     "8|4|NGE|2", "9|5|STO|2", "10|1|FLA|3", "11|2|FUG|3", "12|3|BOI|3", "13|4|NGE|3", "14|5|STO|3"}));
    EXPECT_EQ(Rows(b.app, QStringLiteral("SELECT EA_ID_AK FROM EA_FLA ORDER BY EA_ID_AK")),
              (QStringList{"1", "5", "10"}));
    EXPECT_EQ(Rows(b.app, QStringLiteral("SELECT EA_ID_AK FROM EA_BOI ORDER BY EA_ID_AK")),
              (QStringList{"2", "7", "12"}));
    EXPECT_EQ(Rows(b.app, QStringLiteral("SELECT EA_ID_AK FROM EA_NGE ORDER BY EA_ID_AK")),
              (QStringList{"3", "8", "13"}));
    EXPECT_EQ(Rows(b.app, QStringLiteral("SELECT EA_ID_AK FROM EA_STO ORDER BY EA_ID_AK")),
              (QStringList{"4", "9", "14"}));
    qint64 otherMonthly = 0;
    for (const QString& t : ActivityTableTypes())
        otherMonthly += Count(b.app, QStringLiteral("SELECT COUNT(*) FROM EA_%1").arg(t));
    // The four per-type tables checked above each hold three rows, and 4 × 3 = 12. Any row in
    // another table named by ActivityTableTypes would push the total past 12.
    EXPECT_EQ(otherMonthly, 12);
    EXPECT_EQ(Rows(b.app, QStringLiteral("SELECT SYS_MAX_MO FROM SYS_CONFIG")), QStringList{"3"});

    // The activity tree: three months, each with both structures and their monthly equipment.
    EXPECT_EQ(b.children(kOperator),
              (QStringList{"Monthly Survey 2017/01", "Monthly Survey 2017/02", "Monthly Survey 2017/03"}));
    const QString march = QStringLiteral("K   12 32017");
    EXPECT_EQ(b.tree().selectedKey(), march);
    // The rebuilt activity tree selects March and lists both structures under it, sorted by text.
    EXPECT_EQ(b.children(march), (QStringList{"EI, 4, Alpha", "SS, 9, Bravo"}));
    // Under each structure in a month, the monthly equipment is listed. The fugitives piece G1 is
    // not among Alpha's children there.
    EXPECT_EQ(b.children(march + QStringLiteral("    100 A")),
              (QStringList{"Boiler, Heater, or Burner: B1", "Storage Tank: T1"}));
    EXPECT_EQ(b.children(march + QStringLiteral("    200 B")), (QStringList{"Combustion Flare: F1", "NG Engine: E1"}));
}

// How long adding a month to a large inventory takes is the benchmark's to measure
// (BM_AddTwelfthSurvey); here every row and node of it is there.
TEST(Adding, TheNextMonthOfALargeInventoryGetsEveryRowAndNode) {
    // The inventory is 500 structures with 20 pieces each, cycling through EquipTypeCodes, and
    // only the first month is seeded. The generated test timing is left to the BM_AddTwelfthSurvey
    // benchmark; this test checks row and node counts.
    constexpr int kStructures = 500;
    constexpr int kPerStructure = 20;
    Bench b(1);
    {
        auto db = b.app.openDirect();
        db::Transaction tx(*db);
        const QStringList& codes = EquipTypeCodes();
        // ed and ea are separate counters because fugitive equipment gets a description row but no
        // month-1 activity row, so ea falls behind ed.
        int ed = 0, ea = 0;
        for (int p = 1; p <= kStructures; ++p) {
            db->execute(QStringLiteral("INSERT INTO PD_PLATFORM_DESC (PD_ID_AK, VESK_CO_NUM, CMPLX_ID_NUM, STRUCT_NUM, "
                                       "Area, Block, Name) VALUES (?, '12', ?, 'A', 'EI', ?, 'P')"),
                        {p, QString::number(10000 + p), p});
            db->execute(QStringLiteral("INSERT INTO PA_PLATFORM_ACTV (SA_ID_AK, PD_ID_AK, PA_MO, PA_YR, STATUS) VALUES "
                                       "(?, ?, 1, 2017, 'A')"),
                        {p, p});
            for (int e = 0; e < kPerStructure; ++e) {
                const QString code = codes[e % codes.size()];
                ++ed;
                db->execute(QStringLiteral("INSERT INTO ED_EQUIP_DESC (ED_ID_AK, PD_ID_AK, ED_EQUIP_TYP, "
                                           "ED_TULVE_EQUIP_ID) VALUES (?, ?, ?, ?)"),
                            {ed, p, code, QStringLiteral("E%1").arg(e)});
                db->execute(QStringLiteral("INSERT INTO ED_%1 (ED_ID_AK) VALUES (?)").arg(code), {ed});
                if (code == QLatin1String("FUG"))
                    continue;
                ++ea;
                db->execute(QStringLiteral("INSERT INTO EA_EQUIP_ACTV (EA_ID_AK, ED_ID_AK, EA_EQUIP_TYP, EA_MO, EA_YR) "
                                           "VALUES (?, ?, ?, 1, 2017)"),
                            {ea, ed, code});
                db->execute(QStringLiteral("INSERT INTO EA_%1 (EA_ID_AK) VALUES (?)").arg(code), {ea});
            }
        }
        tx.commit();
    }
    b.start();
    ASSERT_EQ(b.s().nav.EditMode, EditMode::Activity);

    b.press("mnuENewSurvey");

    EXPECT_EQ(b.messages(), QStringList{QStringLiteral("Survey Month added to Activity Database")});
    EXPECT_EQ(Count(b.app, QStringLiteral("SELECT COUNT(*) FROM PA_PLATFORM_ACTV WHERE PA_MO = 2")), kStructures);
    // Month 2 must have a row for every one of the 10000 pieces, including the fugitives that had
    // no month-1 row.
    EXPECT_EQ(Count(b.app, QStringLiteral("SELECT COUNT(*) FROM EA_EQUIP_ACTV WHERE EA_MO = 2")),
              kStructures * kPerStructure);
    // The rebuilt tree shows the new month with the last structure's equipment.
    const QString february = QStringLiteral("K   12 22017");
    EXPECT_EQ(b.tree().selectedKey(), february);
    EXPECT_EQ(b.tree().children(february).size(), static_cast<size_t>(kStructures));
    // This is the last structure, complex 10000 + 500 = 10500, whose equipment E3 must appear
    // under the new month once the tree is rebuilt.
    EXPECT_TRUE(b.tree().contains(february + QStringLiteral("  10500 AFLA      E3")));
}

}  // namespace
}  // namespace tulve
