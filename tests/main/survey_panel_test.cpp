/*
 * Tests for the survey panel and the survey QC run. Each test builds a StructureInventory, seeds
 * structures, equipment or findings, calls start(), and clicks a month's node. It then checks the
 * QC results list, the lock state of the panel's controls, the dialogs shown, the PA_QC_DT stamps
 * stored per structure and month, and the rows left in QC. The StructureInventory test helper
 * provides the seeded structures Alpha (10001/A, SS 20) and Bravo (10002/B, EI 100).
 */
#include "core/field_checks.h"
#include "main/survey_panel.h"
#include "tests/main/structure_inventory.h"

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::StructureInventory;

// Month 2 has one survey-level finding and three findings for Alpha. Month 1 has one finding for
// Bravo. Month 0 has a finding for Alpha that must not show up under month 2.
TEST(SurveyPanel, ListsTheSurveysFindingsThenOneLinePerStructureOfTheMonth) {
    StructureInventory inv;
    const QString a = QStringLiteral("10001"), sa = QStringLiteral("A"), na = QStringLiteral("NA");
    // The null QVariant comment is shown as an empty third column, as in "Survey | late | ".
    inv.addFinding(QStringLiteral("SURVEY"), 2, na, na, na, na, QStringLiteral("Survey"), QStringLiteral("late"),
                   QVariant());
    inv.addFinding(QStringLiteral("STRUCTURE"), 2, a, sa, na, na, QStringLiteral("Area"), QStringLiteral("x"));
    inv.addFinding(QStringLiteral("EQUIPMENT"), 2, a, sa, QStringLiteral("FLA"), QStringLiteral("F1"),
                   QStringLiteral("One"), QStringLiteral("x"));
    inv.addFinding(QStringLiteral("EQUIPMENT"), 2, a, sa, QStringLiteral("NGE"), QStringLiteral("E1"),
                   QStringLiteral("Two"), QStringLiteral("x"));
    inv.addFinding(QStringLiteral("STRUCTURE"), 1, QStringLiteral("10002"), QStringLiteral("B"), na, na,
                   QStringLiteral("Area"), QStringLiteral("x"));
    inv.addFinding(QStringLiteral("STRUCTURE"), 0, a, sa, na, na, QStringLiteral("Area"), QStringLiteral("desc"));
    inv.start();

    inv.click(StructureInventory::month(2));
    // Alpha's structure finding and its two equipment findings collapse into one line counting 3
    // errors, and the survey's own finding keeps a row of its own ahead of it.
    EXPECT_EQ(inv.rows("lvwSURVEY_QCResults"),
              (QStringList{"Survey | late | ", "Structure: SS, 20, Alpha | 3 errors found | n/a"}));
    // The structure line is tagged with the month's node key rather than a structure key.
    EXPECT_EQ(inv.list("lvwSURVEY_QCResults").item(1).tag.toString(), StructureInventory::month(2));
    EXPECT_EQ(inv.list("lvwSURVEY_QCResults").columns(),
              (QStringList{"Error Source", "Error Description", "Comments"}));

    inv.click(StructureInventory::month(1));
    EXPECT_EQ(inv.rows("lvwSURVEY_QCResults"), QStringList{"Structure: EI, 100, Bravo | 1 errors found | n/a"});
    // Month 3 has no findings, so its list is empty rather than an error.
    inv.click(StructureInventory::month(3));
    EXPECT_EQ(inv.list("lvwSURVEY_QCResults").count(), 0);
    // The message text is streamed so that an unexpected dialog is named in the failure.
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
}

TEST(SurveyPanel, IsNeverEditedAndSavesNothing) {
    StructureInventory inv;
    inv.start();
    inv.click(StructureInventory::month(1));
    EXPECT_FALSE(inv.c("cmdEdit").visible());
    EXPECT_FALSE(inv.c("cmdEdit").enabled());
    EXPECT_EQ(inv.c("fraSurvey").caption(), QStringLiteral("Survey"));
    EXPECT_FALSE(inv.c("fraSurvey").fontItalic());
    EXPECT_FALSE(inv.c("cmdSURVEY_EditQCComment").enabled());
    EXPECT_TRUE(inv.c("lvwSURVEY_QCResults").locked());
    EXPECT_EQ(inv.c("lvwSURVEY_QCResults").backColor(), LockedColor);
    EXPECT_EQ(inv.c("lvwSURVEY_Relationships").backColor(), LockedColor);

    // Unlocking opens only the QC results and their comment button, while the relationships list
    // stays locked.
    UnlockSurveyFrame(inv.s);
    EXPECT_EQ(inv.c("fraSurvey").caption(), QStringLiteral("Survey - EDIT DATA"));
    EXPECT_TRUE(inv.c("fraSurvey").fontItalic());
    EXPECT_EQ(inv.c("fraSurvey").foreColor(), 0xC0u);
    EXPECT_TRUE(inv.c("cmdSURVEY_EditQCComment").enabled());
    EXPECT_FALSE(inv.c("lvwSURVEY_QCResults").locked());
    EXPECT_EQ(inv.c("lvwSURVEY_QCResults").backColor(), EditableColor);
    EXPECT_TRUE(inv.c("lvwSURVEY_Relationships").locked());
    EXPECT_FALSE(inv.c("cmdEditRelationship").enabled());
    forms::ListView& relationships = inv.list("lvwSURVEY_Relationships");
    // Even with an item selected in the locked relationships list, a second unlock must not enable
    // cmdEditRelationship.
    relationships.addItem(QStringLiteral("No structures yet"));
    relationships.setSelectedIndex(0);
    UnlockSurveyFrame(inv.s);
    EXPECT_FALSE(inv.c("cmdEditRelationship").enabled());

    // An unchanged write generation across SaveFrame shows that the save reports success without
    // writing to the database.
    const qint64 writes = inv.s.inv().Db->writeGeneration();
    EXPECT_TRUE(inv.window().frames().SaveFrame());
    EXPECT_EQ(inv.s.inv().Db->writeGeneration(), writes);
}

// Bravo is marked inactive ("I") for month 2 and is skipped, while Charlie, whose status is an
// empty string, is still checked. The total of 15 is Alpha's 7 plus Charlie's 8, and the month 1
// finding and its comment stay untouched.
TEST(SurveyQC, ChecksEveryActiveStructureOfTheMonthOnly) {
    StructureInventory inv;
    inv.app.s.services.equipment = EquipmentRegistry{};   // the structures' own checks only
    const int charlie = inv.app.seedStructure(QStringLiteral("10003"), QStringLiteral("C"), 3, QStringLiteral("WC"),
                                              QStringLiteral("7"), QStringLiteral("Charlie"));
    inv.app.setStructureStatus(charlie, 2, QString());
    inv.app.setStructureStatus(inv.bravo, 2, QStringLiteral("I"));
    inv.addFinding(QStringLiteral("STRUCTURE"), 1, QStringLiteral("10001"), QStringLiteral("A"), QStringLiteral("NA"),
                   QStringLiteral("NA"), QStringLiteral("Area"), QStringLiteral("month 1"), QStringLiteral("note"));
    inv.start();
    inv.click(StructureInventory::month(2));
    inv.c("cmdQC").click();

    // Seven blank figures each; Charlie has no equipment either.
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{QStringLiteral("QC completed with 15 errors found")});
    EXPECT_EQ(inv.rows("lvwSURVEY_QCResults"), (QStringList{"Structure: SS, 20, Alpha | 7 errors found | n/a",
                                                            "Structure: WC, 7, Charlie | 8 errors found | n/a"}));
    EXPECT_FALSE(inv.paValue(inv.alpha, 2, "PA_QC_DT").isNull());
    EXPECT_FALSE(inv.paValue(charlie, 2, "PA_QC_DT").isNull());
    EXPECT_TRUE(inv.paValue(inv.bravo, 2, "PA_QC_DT").isNull());
    EXPECT_TRUE(inv.paValue(inv.alpha, 1, "PA_QC_DT").isNull());
    EXPECT_EQ(inv.findings(QStringLiteral("Month = 1")), QStringList{"1 | STRUCTURE | NA | Area | month 1 | note"});
    // After the run, navigation stays on the month 2 survey node.
    EXPECT_EQ(inv.s.nav.CurrentLocation.Loc.Level, Level::Survey);
    EXPECT_EQ(inv.s.nav.CurrentLocation.NodeKey, StructureInventory::month(2));
}


// A structure whose complex or structure ID is Null is checked like the others: its month is
// found by its own key, and the run goes on to the next structure.
TEST(SurveyQC, AStructureWithANullIdIsCheckedLikeAnyOther) {
    // Each pass nulls one ID column on Charlie in a fresh inventory, so each column is tried on
    // its own.
    for (const char* column : {"CMPLX_ID_NUM", "STRUCT_NUM"}) {
        SCOPED_TRACE(column);
        StructureInventory inv;
        inv.app.s.services.equipment = EquipmentRegistry{};   // the structures' own checks only
        const int charlie = inv.app.seedStructure(QStringLiteral("10003"), QStringLiteral("C"), 3, QStringLiteral("WC"),
                                                  QStringLiteral("7"), QStringLiteral("Charlie"));
        // The column name is placed into the SQL with arg because a placeholder can only bind
        // values, not names.
        inv.app.openDirect()->execute(
            QStringLiteral("UPDATE PD_PLATFORM_DESC SET %1 = NULL WHERE PD_ID_AK = ?").arg(QLatin1String(column)),
            {charlie});
        inv.start();
        inv.click(StructureInventory::month(2));
        inv.c("cmdQC").click();

        // Seven blank figures each, and Charlie has no equipment either.
        EXPECT_EQ(inv.app.dialogs.texts(), QStringList{QStringLiteral("QC completed with 22 errors found")});
        EXPECT_FALSE(inv.paValue(charlie, 2, "PA_QC_DT").isNull());
        EXPECT_FALSE(inv.paValue(inv.alpha, 2, "PA_QC_DT").isNull());
        EXPECT_FALSE(inv.paValue(inv.bravo, 2, "PA_QC_DT").isNull());
    }
}

// The survey checks each structure's equipment on that structure's own records: a type's
// screen out of sight is shared by the structures of the run, and nothing of one structure
// (its values, its receiver list) may reach the next.
TEST(SurveyQC, ChecksEachStructuresEquipmentOnItsOwnRecords) {
    StructureInventory inv;
    const int pumpA = inv.app.seedEquipment(inv.alpha, QStringLiteral("PNE"), QStringLiteral("P-A"), 3);
    const int pumpB = inv.app.seedEquipment(inv.bravo, QStringLiteral("PNE"), QStringLiteral("P-B"), 3);
    // Both pumps send their gas to flare F1, which stands on Alpha only; Alpha's pump is
    // described in full, Bravo's not at all.
    {
        auto db = inv.app.openDirect();
        db->execute(QStringLiteral("UPDATE ED_PNE SET EMIS_DEST = 'FR', SENT_TO_ID = 'FLAF1' WHERE ED_ID_AK IN (?, ?)"),
                    {pumpA, pumpB});
        db->execute(QStringLiteral("UPDATE ED_PNE SET MFG = 'Texsteam', model = '5100' WHERE ED_ID_AK = ?"), {pumpA});
        db->execute(QStringLiteral("UPDATE EA_PNE SET OP_HR = 600, FUEL_USE_RATE = 12 WHERE EA_ID_AK IN "
                                   "(SELECT EA_ID_AK FROM EA_EQUIP_ACTV WHERE ED_ID_AK = ?)"),
                    {pumpA});
    }
    inv.start();
    inv.click(StructureInventory::month(2));
    inv.c("cmdQC").click();

    // Alpha's pump is fully described and its flare F1 stands on Alpha, so it files nothing. If
    // Alpha's values reached Bravo, P-B's hours and fuel rows would disappear. If Alpha's receiver
    // list reached Bravo, P-B's flare ID row would disappear too, since F1 is not on Bravo.
    EXPECT_EQ(inv.findings(QStringLiteral("EquipID = 'P-A'")), QStringList{});
    EXPECT_EQ(inv.findings(QStringLiteral("EquipID = 'P-B'")),
              (QStringList{"2 | EQUIPMENT | P-B | Hours per day operated | Required field left blank | ",
                           "2 | EQUIPMENT | P-B | Fuel Usage Rate (SCF/hr) | Required field left blank | ",
                           "2 | EQUIPMENT | P-B | Low Pressure Vent/Flare ID | Required field left blank | "}));
}

}  // namespace
}  // namespace tulve
