/*
 * Tests deleting the record selected in the main window's tree, driven through the same menu click
 * a user makes. The Inventory fixture seeds an operator with two structures, their equipment and
 * QC findings, starts the main window and switches it to Description Edit Mode. Each test selects
 * a node, clicks the delete item and checks the confirmation dialog, the rows left in each table,
 * the findings and the rebuilt tree. The dialog recorder answers the confirmation with OK unless a
 * test sets Cancel. A write hook lets tests refuse a chosen DELETE to check that a failed deletion
 * leaves the file unchanged.
 */
#include "core/deletion.h"
#include "core/startup.h"
#include "main/main_window.h"
#include "tests/core/inventory_rows.h"
#include "tests/support/app_fixture.h"

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::AppFixture;
using test::Count;

// Tree node keys. The equipment key is its structure's key with the type and ID appended, and both
// structure keys begin with the operator key.
const QString kOperator = QStringLiteral("K12345");
const QString kAlpha = QStringLiteral("K12345  10001 A");
const QString kBravo = QStringLiteral("K12345  10002 B");
const QString kAlphaBoiler = kAlpha + QStringLiteral("BOI      B1");

// Two structures over three months, shown in Description Edit Mode. Alpha has a flare, a
// boiler and fugitive components; Bravo a flare of the same ID and a vent. Each has findings
// of Description Edit Mode and of several months.
struct Inventory {
    AppFixture app;
    int alpha = 0, bravo = 0, alphaFlare = 0, alphaBoiler = 0, bravoFlare = 0;
    Inventory() {
        app.seedOperator(QStringLiteral("12345"), 3);
        alpha = app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), 3);
        bravo = app.seedStructure(QStringLiteral("10002"), QStringLiteral("B"), 3);
        alphaFlare = app.seedEquipment(alpha, QStringLiteral("FLA"), QStringLiteral("F1"), 3);
        alphaBoiler = app.seedEquipment(alpha, QStringLiteral("BOI"), QStringLiteral("B1"), 3);
        // The fugitive component is the only piece seeded without a month count.
        app.seedEquipment(alpha, QStringLiteral("FUG"), QStringLiteral("G1"));
        bravoFlare = app.seedEquipment(bravo, QStringLiteral("FLA"), QStringLiteral("F1"), 3);
        app.seedEquipment(bravo, QStringLiteral("VEN"), QStringLiteral("V1"), 3);
        // Each structure gets four findings: two of Description Edit Mode with month and year 0,
        // and activity findings in months 2 and 3. With the boiler's two below, Alpha holds six
        // findings and Bravo four.
        for (const char* cmplx : {"10001", "10002"}) {
            const QString st =
                QString::fromLatin1(cmplx) == QLatin1String("10001") ? QStringLiteral("A") : QStringLiteral("B");
            finding(cmplx, st, 0, 0, "STRUCTURE", "NA", "NA", "DESC");
            finding(cmplx, st, 0, 0, "EQUIPMENT", "FLA", "F1", "DESC");
            finding(cmplx, st, 2, 2017, "STRUCTURE", "NA", "NA", "ACTV");
            finding(cmplx, st, 3, 2017, "EQUIPMENT", "FLA", "F1", "ACTV");
        }
        // These give Alpha findings in four distinct months (0, 1, 2, 3), which the failure test's
        // delete count relies on.
        finding("10001", QStringLiteral("A"), 0, 0, "EQUIPMENT", "BOI", "B1", "DESC");
        finding("10001", QStringLiteral("A"), 1, 2017, "EQUIPMENT", "BOI", "B1", "ACTV");
        // Starts the application on the seeded file. Clearing the recorder after the mode switch
        // drops earlier dialogs, so tests count only their own.
        Main(app.s);
        window().navigation().mnuSetEditMode_Click();   // to Description Edit Mode
        app.dialogs.clear();
    }
    void finding(const char* cmplx, const QString& st, int month, int year, const char* level, const char* type,
                 const char* id, const char* mode) {
        // Findings go straight into QC through a direct connection rather than through the
        // application. UserID and FieldID are fixed, and the other values bind to the placeholders
        // in order.
        app.openDirect()->execute(
            QStringLiteral(
                "INSERT INTO QC (UserID, Month, Year, Level, CmplxID, StructID, EquipType, EquipID, FieldID, "
                "\"Desc\", Comments, EditMode) VALUES ('12345', ?, ?, ?, ?, ?, ?, ?, 'Name', "
                "'Required field left blank', 'seen', ?)"),
            {month, year, QString::fromLatin1(level), QString::fromLatin1(cmplx), st, QString::fromLatin1(type),
             QString::fromLatin1(id), QString::fromLatin1(mode)});
    }
    MainWindow& window() { return *app.windows.mainWindow(); }
    forms::TreeView& tree() { return app.windows.mainForm().tree(QStringLiteral("tvwTree")); }
    // Selects the node first, as a user would, because deletion acts on the selected node rather
    // than on the navigation keys.
    void remove(const QString& key) {
        tree().nodeClick(key);
        app.windows.mainForm()[QStringLiteral("mnuEDelete")].click();
    }
    // Rows that belong to a structure, in every table that holds them.
    qint64 rowsOfStructure(int pd) {
        // One query sums the description, monthly and equipment-description rows of the structure.
        // The per-type rows of its equipment are then added through a subquery.
        qint64 n = Count(app, QStringLiteral("SELECT (SELECT COUNT(*) FROM PD_PLATFORM_DESC WHERE PD_ID_AK = ?) + "
                                             "(SELECT COUNT(*) FROM PA_PLATFORM_ACTV WHERE PD_ID_AK = ?) + "
                                             "(SELECT COUNT(*) FROM ED_EQUIP_DESC WHERE PD_ID_AK = ?)"),
                         {pd, pd, pd});
        return n + rowsOfEquipment(QStringLiteral("SELECT ED_ID_AK FROM ED_EQUIP_DESC WHERE PD_ID_AK = %1").arg(pd));
    }
    // The per-type and monthly rows of the equipment that the subquery selects.
    qint64 rowsOfEquipment(const QString& equipment) {
        qint64 n =
            Count(app, QStringLiteral("SELECT COUNT(*) FROM EA_EQUIP_ACTV WHERE ED_ID_AK IN (%1)").arg(equipment));
        // Every type's ED_ table is counted, and every type's EA_ table except FUG's. This matches
        // the add tests, where fugitive components get no monthly rows.
        for (const char* t : {"AMI", "BOI", "DIE", "FLA", "FUG", "GLY", "DRI", "LOA", "NGE", "NGT", "STO", "VEN", "LOS",
                              "MUD", "PNE", "PRE"}) {
            n += Count(app, QStringLiteral("SELECT COUNT(*) FROM ED_%1 WHERE ED_ID_AK IN (%2)").arg(t, equipment));
            if (QLatin1String(t) != QLatin1String("FUG"))
                n += Count(app, QStringLiteral("SELECT COUNT(*) FROM EA_%1 WHERE EA_ID_AK IN (SELECT EA_ID_AK FROM "
                                               "EA_EQUIP_ACTV WHERE ED_ID_AK IN (%2))")
                                    .arg(t, equipment));
        }
        return n;
    }
    qint64 findings(const char* cmplx) {
        return Count(app, QStringLiteral("SELECT COUNT(*) FROM QC WHERE CmplxID = ?"), {QString::fromLatin1(cmplx)});
    }
};

TEST(DeleteCurrentRecord, AStructureGoesWithEverythingThatHangsOffItAndAllItsFindings) {
    Inventory inv;
    // Taken before the deletion, to show that nothing outside Alpha is removed.
    const qint64 bravoRows = inv.rowsOfStructure(inv.bravo);
    ASSERT_GT(inv.rowsOfStructure(inv.alpha), 0);

    inv.remove(kAlpha);

    // Exactly one dialog appears: the confirmation, answered OK by default, with no error after
    // it.
    ASSERT_EQ(inv.app.dialogs.shown.size(), 1u);
    const ui::Message& m = inv.app.dialogs.shown[0];
    EXPECT_EQ(m.text, QStringLiteral("Are you sure you wish to delete this structure and all of its equipment data?"));
    EXPECT_EQ(m.title, QStringLiteral("TULVE-2017"));
    EXPECT_EQ(m.buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(inv.rowsOfStructure(inv.alpha), 0);
    EXPECT_EQ(inv.findings("10001"), 0);
    EXPECT_EQ(inv.rowsOfStructure(inv.bravo), bravoRows);
    // Bravo keeps all four findings, including those whose equipment type and ID (FLA F1) match
    // Alpha's, so findings are removed by structure and not only by equipment.
    EXPECT_EQ(inv.findings("10002"), 4);
    // The tree is rebuilt without the structure and shows the operator.
    EXPECT_FALSE(inv.tree().contains(kAlpha));
    EXPECT_FALSE(inv.tree().contains(kAlphaBoiler));
    EXPECT_TRUE(inv.tree().contains(kBravo));
    // After the rebuild the operator node is selected and navigation sits at the User level.
    EXPECT_EQ(inv.tree().selectedKey(), kOperator);
    EXPECT_EQ(inv.app.s.nav.CurrentLocation.Loc.Level, Level::User);
}

TEST(DeleteCurrentRecord, APieceOfEquipmentGoesWithItsMonthsAndFindingsOnly) {
    Inventory inv;
    // Counted before the deletion, so the later checks prove that both flares, including Alpha's
    // own, are untouched.
    const qint64 alphaFlareRows = inv.rowsOfEquipment(QString::number(inv.alphaFlare));
    const qint64 bravoFlareRows = inv.rowsOfEquipment(QString::number(inv.bravoFlare));

    inv.remove(kAlphaBoiler);

    ASSERT_EQ(inv.app.dialogs.texts(),
              QStringList{QStringLiteral("Are you sure you wish to delete this equipment data?")});
    EXPECT_EQ(
        Count(inv.app, QStringLiteral("SELECT COUNT(*) FROM ED_EQUIP_DESC WHERE ED_ID_AK = ?"), {inv.alphaBoiler}), 0);
    EXPECT_EQ(inv.rowsOfEquipment(QString::number(inv.alphaBoiler)), 0);
    // Only Alpha had a boiler, so no BOI finding may remain anywhere.
    EXPECT_EQ(Count(inv.app, QStringLiteral("SELECT COUNT(*) FROM QC WHERE EquipType = 'BOI'")), 0);
    // The structure, its other equipment and their findings stay.
    EXPECT_EQ(inv.rowsOfEquipment(QString::number(inv.alphaFlare)), alphaFlareRows);
    EXPECT_EQ(inv.rowsOfEquipment(QString::number(inv.bravoFlare)), bravoFlareRows);
    // Alpha keeps four of its six findings, since only the boiler's two go.
    EXPECT_EQ(inv.findings("10001"), 4);
    EXPECT_EQ(Count(inv.app, QStringLiteral("SELECT COUNT(*) FROM PA_PLATFORM_ACTV WHERE PD_ID_AK = ?"), {inv.alpha}),
              3);
    EXPECT_FALSE(inv.tree().contains(kAlphaBoiler));
    EXPECT_TRUE(inv.tree().contains(kAlpha + QStringLiteral("FLA      F1")));
    EXPECT_EQ(inv.tree().selectedKey(), kOperator);
}

TEST(DeleteCurrentRecord, CancelChangesNothing) {
    // Runs once for a structure and once for a piece of equipment, each on a fresh inventory.
    for (const QString& key : {kAlpha, kAlphaBoiler}) {
        SCOPED_TRACE(key.toStdString());
        Inventory inv;
        const QStringList before = test::Snapshot(inv.app);
        inv.app.dialogs.answer(ui::Answer::Cancel);
        inv.remove(key);
        EXPECT_EQ(test::Snapshot(inv.app), before);
        EXPECT_TRUE(inv.tree().contains(key));
        // The node stays selected, unlike after a completed deletion.
        EXPECT_EQ(inv.tree().selectedKey(), key);
    }
}

TEST(DeleteCurrentRecord, ActsOnTheSelectedNodeWhateverKeyWasLeftCurrent) {
    Inventory inv;
    inv.tree().nodeClick(kAlpha);
    // Stale navigation keys point at Bravo. Alpha is still the one deleted, because the clicked
    // node decides.
    inv.app.s.nav.CurrentPDKey = inv.bravo;
    inv.app.s.nav.CurrentEDKey = inv.bravoFlare;
    inv.app.windows.mainForm()[QStringLiteral("mnuEDelete")].click();
    EXPECT_EQ(inv.rowsOfStructure(inv.alpha), 0);
    EXPECT_GT(inv.rowsOfStructure(inv.bravo), 0);
}

TEST(DeleteCurrentRecord, AFailureOnTheWayLeavesTheFileAsItWas) {
    struct Case {
        QString key;
        int failingDelete;   // the n-th DELETE statement refuses
    };
    // A structure: one findings delete per month that holds findings (0, 1, 2, 3), then the
    // structure's row. Equipment: its findings, then its row.
    const Case cases[] = {{kAlpha, 1}, {kAlpha, 3}, {kAlpha, 5}, {kAlphaBoiler, 1}, {kAlphaBoiler, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString() + " " + std::to_string(c.failingDelete));
        Inventory inv;
        const QStringList before = test::Snapshot(inv.app);
        test::RefuseNthWrite(inv.app.s, c.failingDelete, QStringLiteral("DELETE"));
        inv.remove(c.key);
        EXPECT_EQ(test::Snapshot(inv.app), before);
        // The confirmation is also among the texts, so the refusal is counted by text rather than
        // by dialog count. The joined texts are printed if the check fails.
        EXPECT_EQ(inv.app.dialogs.texts().count(QStringLiteral("3146 refused")), 1)
            << inv.app.dialogs.texts().join(" | ").toStdString();

        // Nothing half-done is left behind: the same deletion then succeeds.
        inv.app.s.inv().Db->setWriteHook({});
        inv.app.dialogs.clear();
        inv.remove(c.key);
        EXPECT_FALSE(inv.tree().contains(c.key));
        // Only the confirmation appears on the retry, with no error.
        EXPECT_EQ(inv.app.dialogs.shown.size(), 1u);
    }
}

}  // namespace
}  // namespace tulve
