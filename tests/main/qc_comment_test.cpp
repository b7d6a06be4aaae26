/*
 * Tests the comment button of a findings list. The Commented fixture files three findings for
 * Alpha's month 2, starts the program and clicks that month, so the structure panel lists them.
 * Each test selects a row, sets a script for the modal frmQCComment dialog through host.scripts,
 * clicks cmdSTRUCTURE_EditQCComment, then checks the message boxes shown, the Comments column in
 * the QC table and the row's text. QCListHasSelection and GetSelectedQCFieldID are checked against
 * the list of whichever node is current. The last test loads a stub equipment screen that holds
 * only a findings list.
 */
#include "core/qc_lists.h"
#include "main/structure_panel.h"
#include "tests/main/structure_inventory.h"
#include "tests/support/idle_module.h"

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::StructureInventory;

// Every press of the button without a finding selected shows this text, so one test expects it
// twice.
const QString kSelect = QStringLiteral("Please select an error record to edit.");

// Alpha's month 2 with two findings of its own (the first commented) and one of its engine.
struct Commented : StructureInventory {
    // The findings are filed before start(), and clicking the month afterwards makes the structure
    // panel's list hold all three rows that the tests count.
    Commented() {
        const QString a = QStringLiteral("10001"), sa = QStringLiteral("A"), na = QStringLiteral("NA");
        // The last argument is the stored comment: "meter fault" on the first finding, none on the
        // second.
        addFinding(QStringLiteral("STRUCTURE"), 2, a, sa, na, na, QStringLiteral("Usage: Diesel"),
                   QStringLiteral("Value not in expected range (0 to 10000000)"), QStringLiteral("meter fault"));
        addFinding(QStringLiteral("STRUCTURE"), 2, a, sa, na, na, QStringLiteral("Crude Oil Production"),
                   QStringLiteral("Required field left blank"));
        // The engine's finding shows up in the structure's list as a count line: "Natural Gas
        // Engine: E1 | 1 errors found | n/a".
        addFinding(QStringLiteral("EQUIPMENT"), 2, a, sa, QStringLiteral("NGE"), QStringLiteral("E1"),
                   QStringLiteral("Hours"), QStringLiteral("x"));
        start();
        click(alphaMonth(2));
    }
    forms::ListView& results() { return list("lvwSTRUCTURE_QCResults"); }
    // Returns a QVariant, so a NULL comment and a stored empty string can be told apart (the
    // cancel test relies on this).
    QVariant comment(const char* fieldId) {
        return stored(QStringLiteral("SELECT Comments FROM QC WHERE FieldID = ? AND Month = 2"),
                      {QString::fromLatin1(fieldId)});
    }
};

TEST(QCComments, TheButtonNeedsASelectedFinding) {
    Commented inv;
    ASSERT_EQ(inv.results().count(), 3);
    // Nothing is selected yet, so this first press shows the first of the two messages.
    inv.c("cmdSTRUCTURE_EditQCComment").click();
    // Index 2 is not a finding, so the second press gives the same message.
    inv.results().setSelectedIndex(2);   // the engine's count line
    EXPECT_FALSE(QCListHasSelection(inv.s));
    inv.c("cmdSTRUCTURE_EditQCComment").click();
    EXPECT_EQ(inv.app.dialogs.texts(), (QStringList{kSelect, kSelect}));
    EXPECT_EQ(inv.app.dialogs.shown[0].title, QStringLiteral("TULVE 2017"));
    // Both presses stopped before any modal form was opened.
    EXPECT_TRUE(inv.app.host.shownModal.isEmpty());
    inv.results().setSelectedIndex(1);
    EXPECT_TRUE(QCListHasSelection(inv.s));
    // The field ID is the first column of the selected row.
    EXPECT_EQ(GetSelectedQCFieldID(inv.s, inv.s.nav.CurrentLocation), QStringLiteral("Crude Oil Production"));

    // The survey list: a structure line is no finding.
    inv.click(StructureInventory::month(2));
    // On the survey node the survey's list is used, and its row 0 stands for a structure.
    inv.list("lvwSURVEY_QCResults").setSelectedIndex(0);
    EXPECT_FALSE(QCListHasSelection(inv.s));
    // The operator node has no list.
    inv.click(OperatorNodeKey(QStringLiteral("12345")));
    EXPECT_FALSE(QCListHasSelection(inv.s));
    // With no list to read from, the field ID is an empty string.
    EXPECT_EQ(GetSelectedQCFieldID(inv.s, inv.s.nav.CurrentLocation), QString());
}

TEST(QCComments, OKStoresTheCommentOnTheFindingAndShowsItInTheRow) {
    Commented inv;
    inv.results().setSelectedIndex(1);
    const TreeLocation node = inv.s.nav.CurrentLocation;
    QStringList seen;
    // This script runs while the dialog is modal. It records what the dialog was filled with
    // before it types a comment and presses OK.
    inv.app.host.scripts[QStringLiteral("frmQCComment")] = [&](forms::Form& f) {
        seen << f.caption() << f[QStringLiteral("txtFieldName")].text() << f[QStringLiteral("txtErrorDesc")].text()
             << f[QStringLiteral("txtComments")].text();
        // Focusing the description box selects all its text. "Required field left blank" has 25
        // characters, hence the "25" expected below.
        f.setFocus(QStringLiteral("txtErrorDesc"));
        seen << QString::number(f[QStringLiteral("txtErrorDesc")].selLength());
        f[QStringLiteral("txtComments")].setText(QStringLiteral("well shut in"));
        f[QStringLiteral("cmdOK")].click();
    };
    inv.c("cmdSTRUCTURE_EditQCComment").click();
    // The fourth entry is empty because the second finding had no comment.
    EXPECT_EQ(seen, (QStringList{"Edit QC Comments", "Crude Oil Production", "Required field left blank", "", "25"}));
    EXPECT_EQ(inv.app.host.shownModal, QStringList{QStringLiteral("frmQCComment")});
    EXPECT_EQ(inv.comment("Crude Oil Production").toString(), QStringLiteral("well shut in"));
    EXPECT_EQ(inv.rows("lvwSTRUCTURE_QCResults"),
              (QStringList{"Usage: Diesel | Value not in expected range (0 to 10000000) | meter fault",
                           "Crude Oil Production | Required field left blank | well shut in",
                           "Natural Gas Engine: E1 | 1 errors found | n/a"}));
    EXPECT_EQ(inv.results().selectedIndex(), 1);
    EXPECT_EQ(inv.s.nav.CurrentLocation, node);   // finding the finding leaves the node's location as it was
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();

    // A check that files the same message again keeps the comment; another message drops it.
    inv.c("cmdQC").click();
    EXPECT_EQ(inv.comment("Crude Oil Production").toString(), QStringLiteral("well shut in"));
    EXPECT_TRUE(inv.rows("lvwSTRUCTURE_QCResults").contains(
        QStringLiteral("Crude Oil Production | Required field left blank | well shut in")));
    inv.c("cmdEdit").click();
    // With -5 the crude oil field is no longer blank, so its finding changes and the comment is
    // lost.
    inv.c("txtSTRUCTURE_ProdOil").setText(QStringLiteral("-5"));
    inv.c("cmdQC").click();
    EXPECT_EQ(inv.comment("Crude Oil Production").toString(), QString());
}

TEST(QCComments, CancelWritesNothingAndAnEmptyCommentIsStoredEmpty) {
    Commented inv;
    inv.results().setSelectedIndex(0);
    inv.app.host.scripts[QStringLiteral("frmQCComment")] = [](forms::Form& f) {
        f[QStringLiteral("txtComments")].setText(QStringLiteral("changed my mind"));
        // The text typed before cancelling must not reach the table or the row.
        f[QStringLiteral("cmdCANCEL")].click();
    };
    inv.c("cmdSTRUCTURE_EditQCComment").click();
    EXPECT_EQ(inv.comment("Usage: Diesel").toString(), QStringLiteral("meter fault"));
    // The comment shows in the row's second sub-item.
    EXPECT_EQ(inv.results().item(0).subItems.value(1), QStringLiteral("meter fault"));

    inv.app.host.scripts[QStringLiteral("frmQCComment")] = [](forms::Form& f) {
        // The dialog opens with the comment already stored for the finding.
        EXPECT_EQ(f[QStringLiteral("txtComments")].text(), QStringLiteral("meter fault"));
        f[QStringLiteral("txtComments")].setText(QString());
        f[QStringLiteral("cmdOK")].click();
    };
    inv.c("cmdSTRUCTURE_EditQCComment").click();
    const QVariant v = inv.comment("Usage: Diesel");
    // Pressing OK with an empty box stores an empty string, not NULL.
    EXPECT_FALSE(v.isNull());
    EXPECT_EQ(v.toString(), QString());
    EXPECT_EQ(inv.results().item(0).subItems.value(1), QString());
}

TEST(QCComments, AFindingThatIsGoneIsReportedAndNotWritten) {
    Commented inv;
    inv.results().setSelectedIndex(1);
    // The row behind the selected list item is deleted and rsQC is requeried, so the list still
    // shows a finding that the recordset no longer holds.
    inv.s.inv().Db->execute(QStringLiteral("DELETE FROM QC WHERE FieldID = 'Crude Oil Production'"));
    inv.s.inv().rs.rsQC->requery();
    QStringList seen;
    inv.app.host.scripts[QStringLiteral("frmQCComment")] = [&](forms::Form& f) {
        seen << f[QStringLiteral("txtFieldName")].text() << f[QStringLiteral("txtErrorDesc")].text();
        f[QStringLiteral("txtComments")].setText(QStringLiteral("lost"));
        f[QStringLiteral("cmdOK")].click();
        // Recorded after OK: the form has closed even though the write failed.
        seen << (f.loaded() ? QStringLiteral("open") : QStringLiteral("closed"));
    };
    inv.c("cmdSTRUCTURE_EditQCComment").click();
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{QStringLiteral("QC Error record was not found")});
    EXPECT_EQ(inv.app.dialogs.shown[0].title, QStringLiteral("TULVE 2017"));
    // The field name comes from the list row, but the description stays empty because the record
    // is gone.
    EXPECT_EQ(seen, (QStringList{"Crude Oil Production", "", "closed"}));
    EXPECT_EQ(inv.stored(QStringLiteral("SELECT COUNT(*) FROM QC WHERE Comments = 'lost'")).toInt(), 0);
    // The row's comment cell stays empty as well.
    EXPECT_EQ(inv.results().item(1).subItems.value(1), QString());
}

// An equipment screen with nothing but its findings list.
class ListOnlyModule : public test::IdleModule {
public:
    // The form is "frm" plus the suffix, and its only control is the list "lvw" + suffix +
    // "_QCResults".
    explicit ListOnlyModule(const QString& suffix) : IdleModule(QStringLiteral("frm") + suffix) {
        form_.addList(QStringLiteral("lvw") + suffix + QStringLiteral("_QCResults"));
    }
};

TEST(QCComments, AnEquipmentScreensListIsFoundByItsType) {
    StructureInventory inv;
    inv.app.seedEquipment(inv.alpha, QStringLiteral("DRI"), QStringLiteral("D1"), 3);
    // The type is DRI, but the list bears the suffix JAC. The assertions only pass if the list is
    // reached through the module loaded for the type.
    inv.s.services.equipment.add(QStringLiteral("DRI"),
                        [](Session&) { return std::make_unique<ListOnlyModule>(QStringLiteral("JAC")); });
    inv.start();
    inv.click(EquipmentNodeKey(QStringLiteral("12345"), 1, 2017, QStringLiteral("10001"), QStringLiteral("A"),
                               QStringLiteral("DRI"), QStringLiteral("D1")));
    forms::ListView& list =
        inv.app.windows.loadedEquipment(QStringLiteral("DRI"))->screen().list(QStringLiteral("lvwJAC_QCResults"));
    // The list is still empty, so there is no selection.
    EXPECT_FALSE(QCListHasSelection(inv.s));
    list.addItem(QStringLiteral("Hours Operated"),
                 {QStringLiteral("Required field left blank"), QStringLiteral("n/a")});
    list.setSelectedIndex(0);
    EXPECT_TRUE(QCListHasSelection(inv.s));   // every row of an equipment list is a finding
    // As on the structure list, the field ID is the text of the row's first column.
    EXPECT_EQ(GetSelectedQCFieldID(inv.s, inv.s.nav.CurrentLocation), QStringLiteral("Hours Operated"));
}

}  // namespace
}  // namespace tulve
