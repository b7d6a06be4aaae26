/*
 * Runs RunQCForLocation end to end against a seeded inventory, as the QC button does. QcInventory
 * seeds an operator, two structures with boilers and fugitives, and opens the database in Activity
 * mode. It registers one fake module per equipment type, all sharing `store`, and installs
 * structure and survey panel checks that walk the equipment through QCStructureEquipment and
 * QCSurveyStructures. Each test builds a location with at(), makes it current and runs it with
 * run(). It then compares the returned count, the dialog texts, the QC table rows, what the fake
 * store checked or loaded, and the navigation state the run leaves behind.
 */
#include "core/locators.h"
#include "core/qc_run.h"
#include "core/qc_store.h"
#include "core/small_windows.h"
#include "core/startup.h"
#include "tests/core/qc_fake_module.h"
#include "tests/support/app_fixture.h"

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::AppFixture;
using test::FakeStore;

// Description used when the tests file findings themselves; findings() shows it verbatim, so the
// expected strings must match it exactly.
const QString kBlank = QStringLiteral("Required field left blank");

// Two structures over two months: Alpha with boilers B1 and B2 and fugitives FG1, Bravo with
// boiler B3. The fake module stands in for boilers and fugitives.
struct QcInventory {
    AppFixture app;
    Session& s = app.s;
    FakeStore store;
    // Structure keys returned by seedStructure; bravo is what setStructureStatus takes, and alpha
    // is reused as the key new equipment is seeded under.
    int alpha = 0, bravo = 0;
    // StructIDs in the order the structure check was called, so a survey's visits can be compared
    // as a list.
    QStringList structuresChecked;

    QcInventory() {
        app.seedOperator(QStringLiteral("12345"), 2);
        alpha = app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), 2);
        bravo = app.seedStructure(QStringLiteral("10002"), QStringLiteral("B"), 2);
        // The tests take EA key 2 as B1's February month and 4 as B2's, and FG1, seeded without
        // the boilers' trailing 2, is never checked by the Activity-mode February walk.
        app.seedEquipment(alpha, QStringLiteral("BOI"), QStringLiteral("B1"), 2);
        app.seedEquipment(alpha, QStringLiteral("BOI"), QStringLiteral("B2"), 2);
        app.seedEquipment(alpha, QStringLiteral("FUG"), QStringLiteral("FG1"));
        app.seedEquipment(bravo, QStringLiteral("BOI"), QStringLiteral("B3"), 2);
        // Opened only after every row is seeded; the EXPECT records a failure but lets
        // construction continue, so a later assertion usually points at the cause.
        EXPECT_TRUE(OpenDatabaseAndTables(s, app.dbFile()));
        s.nav.EditMode = EditMode::Activity;
        // Both types share one FakeStore, so checks, loads and modules made are counted across the
        // whole run; any other type, such as AMI, has no module.
        test::registerFakeModule(s, store, QStringLiteral("BOI"));
        test::registerFakeModule(s, store, QStringLiteral("FUG"));
        // A structure QC as the structure panel runs it: its equipment, type by type.
        s.qc.panels[Level::Structure].check = [this](const QcTarget& at, QcValues) {
            structuresChecked << at.Loc.StructID;
            if (s.nav.EditMode == EditMode::Activity) {
                const qint32 pd =
                    s.inv().Db->scalar(QStringLiteral("SELECT PD_ID_AK FROM PD_PLATFORM_DESC WHERE STRUCT_NUM = ?"),
                                 {at.Loc.StructID})
                        .toInt();
                // Positions the structure's activity record on the target's month so the equipment
                // walk sees that month's equipment rows.
                MoveToPAActvRecordByMo(s, pd, at.Loc.Month, at.Loc.Year);
            }
            for (const char* code : {"BOI", "FUG"})
                QCStructureEquipment(s, at, QString::fromLatin1(code));
            return QcOutcome::Checked;
        };
        // The survey check hands the walk to QCSurveyStructures, which calls the structure check
        // above once for each structure it visits.
        s.qc.panels[Level::Survey].check = [this](const QcTarget& at, QcValues) {
            QCSurveyStructures(s, at);
            return QcOutcome::Checked;
        };
    }
    // Builds a location for operator 12345. Month 0 gives year 0; any other month gives year 2017.
    // Structure "A" maps to complex 10001 and any other to 10002; an ID starting with "FG" is type
    // FUG, otherwise BOI. Example: at(Equipment, 2, "A", "B1") gives month 2, year 2017,
    // 10001/A/BOI/B1.
    TreeLocation at(Level level, int month, const char* structId = "", const char* equipId = "") {
        TreeLocation t;
        t.Loc.Level = level;
        t.Loc.UserID = QStringLiteral("12345");
        t.Loc.Month = static_cast<qint16>(month);
        t.Loc.Year = static_cast<qint16>(month ? 2017 : 0);
        // An empty C string leaves the structure fields at their defaults; this tests its first
        // character.
        if (*structId) {
            t.Loc.CmplxID = QString::fromLatin1(structId) == QLatin1String("A") ? QStringLiteral("10001")
                                                                                 : QStringLiteral("10002");
            t.Loc.StructID = QString::fromLatin1(structId);
        }
        if (*equipId) {
            t.Loc.EquipType = QString::fromLatin1(equipId).startsWith(QLatin1String("FG")) ? QStringLiteral("FUG")
                                                                                          : QStringLiteral("BOI");
            t.Loc.EquipID = QString::fromLatin1(equipId);
        }
        return t;
    }
    // The target a check of the location works on.
    QcTarget target(const TreeLocation& t) { return QcTarget::Of(t, s.nav.EditMode); }
    // Runs the QC of a location as the QC button does, with that location current.
    int run(const TreeLocation& loc, bool silent = false) {
        // The session's own CurrentLocation is handed to the run, so anything a check does to the
        // navigation touches the same object the tests later compare with loc.
        s.nav.CurrentLocation = loc;
        return RunQCForLocation(s, s.nav.CurrentLocation, silent).count;
    }
    // "EquipID Month FieldID|Desc|Comments" of every finding.
    QStringList findings() {
        QStringList out;
        for (const db::Row& r : app.openDirect()->query(QStringLiteral(
                 "SELECT EquipID, Month, FieldID, \"Desc\", Comments FROM QC ORDER BY rowid")))
            out << r[0].toString() + QLatin1Char(' ') + r[1].toString() + QLatin1Char(' ') + r[2].toString() +
                       QLatin1Char('|') + r[3].toString() + QLatin1Char('|') + r[4].toString();
        return out;
    }
    // Texts of every dialog shown so far, in order.
    QStringList messages() { return app.dialogs.texts(); }
};

// The operator level is neither checked nor reported: count 0, no dialog, no module called, and no
// wait box left showing.
TEST(QcRun, TheOperatorNodeIsNotCheckedAndShowsNothing) {
    QcInventory r;
    EXPECT_EQ(r.run(r.at(Level::User, 0)), 0);
    EXPECT_TRUE(r.messages().isEmpty());
    EXPECT_TRUE(r.store.checked.isEmpty());
    EXPECT_FALSE(r.app.windows.waitBox().form().isVisible());
}

// Silent mode hides only the "no errors" message: with one blank-hours finding the count dialog
// appears in both modes, while "12" hours silently gives no dialog at all.
TEST(QcRun, EquipmentFindingsAreCountedAndReportedAlsoWhenSilent) {
    struct Case {
        const char* hours;
        bool silent;
        int count;
        QStringList messages;
    };
    const Case cases[] = {
        {"", false, 1, {"QC completed with 1 errors found"}},
        {"", true, 1, {"QC completed with 1 errors found"}},
        {"12", false, 0, {"QC completed, no errors found"}},
        {"12", true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hours) + (c.silent ? " silent" : ""));
        QcInventory r;
        // The fake module reads B1's hours from this map; an empty value makes it file one
        // finding.
        r.store.hours[QStringLiteral("B1")] = QString::fromLatin1(c.hours);
        const TreeLocation b1 = r.at(Level::Equipment, 2, "A", "B1");
        r.s.nav.CurrentEAKey = 2;   // B1's February row

        EXPECT_EQ(r.run(b1, c.silent), c.count);

        EXPECT_EQ(r.messages(), c.messages);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(r.app.dialogs.shown.front().title, QStringLiteral("TULVE 2017"));
            EXPECT_EQ(r.app.dialogs.shown.front().icon, ui::Icon::None);
        }
        // No screen was on display: the module was made for the check and loaded out of sight.
        EXPECT_EQ(r.store.hiddenLoads, QStringList{"B1"});
        EXPECT_EQ(r.store.listLoads, 1);
        EXPECT_EQ(r.findings().size(), c.count);
        // The location handed in is still current after the run.
        EXPECT_EQ(r.s.nav.CurrentLocation, b1);
        // The wait form was shown modeless during the run and is hidden again by its end.
        EXPECT_TRUE(r.app.host.shownModeless.contains(QStringLiteral("frmWait")));
        EXPECT_FALSE(r.app.windows.waitBox().form().isVisible());
    }
}

// Files two findings in each of B1's January and February and comments the Fuel ones. With B1
// inactive, a February run must remove both February findings, commented or not, and leave
// January's two with their comments. Only the silent run drops the skip message.
TEST(QcRun, AnInactiveEquipmentMonthIsSkippedAndLosesItsFindingsOfThatMonthOnly) {
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "QC button");
        QcInventory r;
        const TreeLocation b1feb = r.at(Level::Equipment, 2, "A", "B1");
        const TreeLocation b1jan = r.at(Level::Equipment, 1, "A", "B1");
        for (const TreeLocation& l : {b1jan, b1feb}) {
            AddOrUpdateQCRecord(r.s, r.target(l), QStringLiteral("Hours Operated"), kBlank);
            AddOrUpdateQCRecord(r.s, r.target(l), QStringLiteral("Fuel"), kBlank);
        }
        // Commenting Fuel shows that the skip also removes findings a user has explained.
        r.app.openDirect()->execute(QStringLiteral("UPDATE QC SET Comments = 'explained' WHERE FieldID = 'Fuel'"));
        r.store.inactive.insert(QStringLiteral("B1"));

        r.run(b1feb, silent);

        EXPECT_EQ(r.messages(), silent ? QStringList() : QStringList{"QC skipped for inactive Equipment"});
        EXPECT_EQ(r.findings(), (QStringList{"B1 1 Hours Operated|Required field left blank|",
                                             "B1 1 Fuel|Required field left blank|explained"}));
    }
}

// First pass: B1's February month is inactive and B2's already stamped, so nothing is checked.
// Second pass: everything reset, both February boilers are checked. Each files a blank-hours
// finding for a count of 2, and exactly those two month rows are stamped, not January's or
// Bravo's.
TEST(QcRun, AStructureInActivityModeChecksItsActiveUnstampedEquipmentMonths) {
    QcInventory r;
    auto db = r.app.openDirect();
    // B1's February month is inactive; B2's is already checked (stamped).
    db->execute(QStringLiteral("UPDATE EA_EQUIP_ACTV SET EA_STATUS = 'I' WHERE EA_ID_AK = 2"));
    db->execute(QStringLiteral("UPDATE EA_EQUIP_ACTV SET EA_QC_DT = '2017-03-01 08:00:00' WHERE EA_ID_AK = 4"));
    // Values no seeded row needs; the end of the test expects them unchanged after the walk has
    // moved the records.
    r.s.nav.CurrentPDKey = 7;
    r.s.nav.CurrentEAKey = 9;

    EXPECT_EQ(r.run(r.at(Level::Structure, 2, "A")), 0);

    EXPECT_TRUE(r.store.checked.isEmpty()) << r.store.checked.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(r.messages(), QStringList{"QC completed, no errors found"});

    // Resets every equipment month, January's and Bravo's included, so the stamp count afterwards
    // shows only what this run stamped.
    db->execute(QStringLiteral("UPDATE EA_EQUIP_ACTV SET EA_STATUS = 'A', EA_QC_DT = NULL"));
    // Clears the first run's dialog so messages() holds only the second run's.
    r.app.dialogs.clear();
    EXPECT_EQ(r.run(r.at(Level::Structure, 2, "A")), 2);
    // Both boilers of February, never the fugitives, nothing of Bravo; stamped afterwards.
    EXPECT_EQ(r.store.checked, (QStringList{"B1", "B2"}));
    EXPECT_EQ(r.messages(), QStringList{"QC completed with 2 errors found"});
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM EA_EQUIP_ACTV WHERE EA_QC_DT IS NOT NULL")).toInt(), 2);
    EXPECT_EQ(r.s.nav.CurrentLocation, r.at(Level::Structure, 2, "A"));
    // The walk puts the record keys back.
    EXPECT_EQ(r.s.nav.CurrentPDKey, 7);
    EXPECT_EQ(r.s.nav.CurrentEAKey, 9);
}

// Description mode uses month 0 and walks every piece regardless of month rows. With hours filled
// for all three, nothing is filed.
TEST(QcRun, AStructureInDescriptionModeChecksEveryPieceFugitivesIncluded) {
    QcInventory r;
    r.s.nav.EditMode = EditMode::Description;
    r.store.hours[QStringLiteral("B1")] = QStringLiteral("1");
    r.store.hours[QStringLiteral("B2")] = QStringLiteral("2");
    r.store.hours[QStringLiteral("FG1")] = QStringLiteral("3");

    EXPECT_EQ(r.run(r.at(Level::Structure, 0, "A")), 0);

    EXPECT_EQ(r.store.checked, (QStringList{"B1", "B2", "FG1"}));
    // One module per type for the whole walk.
    EXPECT_EQ(r.store.modulesMade, 2);
    EXPECT_EQ(r.messages(), QStringList{"QC completed, no errors found"});
}

// Bravo's February structure status is set to active, Null or inactive. A Null status counts as
// active, and only 'I' keeps Bravo out of the walk.
TEST(QcRun, ASurveyVisitsOnlyTheActiveStructuresOfItsMonth) {
    struct Case {
        const char* bravoStatus;   // "" for Null
        QStringList visited;
    };
    for (const Case& c : {Case{"A", {"A", "B"}}, Case{"", {"A", "B"}}, Case{"I", {"A"}}}) {
        SCOPED_TRACE(c.bravoStatus);
        QcInventory r;
        r.app.setStructureStatus(r.bravo, 2, QString::fromLatin1(c.bravoStatus));
        r.run(r.at(Level::Survey, 2));
        EXPECT_EQ(r.structuresChecked, c.visited);
        // Every active boiler of the month was blank: the survey counts them all.
        EXPECT_EQ(r.messages(), QStringList{QStringLiteral("QC completed with %1 errors found")
                                                .arg(c.visited.size() == 2 ? 3 : 2)});
        // The survey location is current again after the structure walks moved the navigation.
        EXPECT_EQ(r.s.nav.CurrentLocation, r.at(Level::Survey, 2));
    }
}

TEST(QcRun, AnInactiveStructureMonthIsSkipped) {
    QcInventory r;
    const TreeLocation alpha = r.at(Level::Structure, 2, "A");
    AddOrUpdateQCRecord(r.s, r.target(alpha), QStringLiteral("Area"), kBlank);
    r.app.openDirect()->execute(QStringLiteral("UPDATE QC SET Comments = 'x'"));
    // DelQCRecordsForLocAndBelow keeps commented findings (see the store tests). An empty QC table
    // afterwards therefore shows that the run itself also removes the commented "Area" finding
    // once the check reports Inactive.
    r.s.qc.panels[Level::Structure].check = [&r](const QcTarget& at, QcValues) {
        DelQCRecordsForLocAndBelow(r.s, at);
        return QcOutcome::Inactive;
    };

    r.run(r.at(Level::Structure, 2, "A"));

    EXPECT_EQ(r.messages(), QStringList{"QC skipped for inactive Structure"});
    EXPECT_TRUE(r.findings().isEmpty());
}

// The check's insert succeeds, but every later DELETE throws. The run must then show one critical
// error, leave no finding in the file or in rsQC, and put the location back. It must also hide the
// wait box and reload the panel's list after the rollback.
TEST(QcRun, AFailingRunWritesNothingAndRestoresTheLocation) {
    QcInventory r;
    // The structure QC files a finding and moves the navigation away from the structure (as a
    // structure loaded for a survey's check does); then the run's own delete fails.
    r.s.qc.panels[Level::Structure].check = [&r](const QcTarget& at, QcValues) {
        AddOrUpdateQCRecord(r.s, at, QStringLiteral("Area"), kBlank);
        r.s.nav.CurrentLocation.Loc.StructID = QStringLiteral("Z");
        return QcOutcome::Inactive;
    };
    // Throws only for statements starting with DELETE, so the check's insert still goes through.
    r.s.inv().Db->setWriteHook([](const QString& sql) {
        if (sql.startsWith(QLatin1String("DELETE")))
            throw db::DbError(3051, QStringLiteral("Could not delete."));
    });
    // The panel's findings list, as each load of it finds the findings.
    QList<int> listed;
    // Records the QC row count each time the panel reloads its findings list.
    r.s.qc.panels[Level::Structure].loadResults = [&r, &listed] {
        listed << r.s.inv().Db->scalar(QStringLiteral("SELECT COUNT(*) FROM QC")).toInt();
    };
    const TreeLocation alpha = r.at(Level::Structure, 2, "A");

    EXPECT_EQ(r.run(alpha), 0);   // the finding counted is gone with the rollback

    ASSERT_EQ(r.app.dialogs.shown.size(), 1u);
    EXPECT_EQ(r.app.dialogs.shown[0].text, QStringLiteral("3051: Could not delete."));
    EXPECT_EQ(r.app.dialogs.shown[0].title, QStringLiteral("Application Error"));
    EXPECT_EQ(r.app.dialogs.shown[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(r.findings().isEmpty());
    // The shared recordset also holds nothing after the rollback.
    EXPECT_EQ(r.s.inv().rs.rsQC->recordCount(), 0);
    EXPECT_EQ(r.s.nav.CurrentLocation, alpha);
    EXPECT_FALSE(r.app.windows.waitBox().form().isVisible());
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed.back(), 0);   // the list shows the database after the rollback
}

// Two run-level failures: an unknown level is reported as error 5 with the location left as given,
// and a session with no inventory gets a validation notice before any check runs.
TEST(QcRun, FailuresOfTheRunItself) {
    {
        QcInventory r;
        TreeLocation unknown = r.at(Level::Unknown, 2);
        r.run(unknown);
        EXPECT_EQ(r.messages(), QStringList{"5: Invalid procedure call or argument"});
        EXPECT_EQ(r.app.dialogs.shown[0].title, QStringLiteral("Application Error"));
        EXPECT_EQ(r.s.nav.CurrentLocation, unknown);
    }
    {
        QcInventory r;
        // Drops the open inventory, so the run has no data to check.
        r.s.inventory.reset();
        r.run(r.at(Level::Structure, 2, "A"));
        ASSERT_EQ(r.app.dialogs.shown.size(), 1u);
        EXPECT_EQ(r.app.dialogs.shown[0].text, QStringLiteral("There is no data to QC"));
        EXPECT_EQ(r.app.dialogs.shown[0].title, QStringLiteral("Data Validation"));
        EXPECT_EQ(r.app.dialogs.shown[0].icon, ui::Icon::Exclamation);
        EXPECT_TRUE(r.structuresChecked.isEmpty());
    }
}

// With the registry emptied, no type has a module, AMI included. The run then finds nothing, and
// direct equipment walks for AMI and for the unseeded XYZ call no module.
TEST(QcRun, AnEquipmentTypeWithoutAModuleIsNotChecked) {
    QcInventory r;
    // Every type gets its module in the end: this run has none registered.
    r.s.services.equipment = EquipmentRegistry();
    const int pd = r.alpha;
    r.app.seedEquipment(pd, QStringLiteral("AMI"), QStringLiteral("A1"), 2);
    // Starts from B1's location and swaps in the AMI piece, keeping month, structure and operator.
    TreeLocation a1 = r.at(Level::Equipment, 2, "A", "B1");
    a1.Loc.EquipType = QStringLiteral("AMI");
    a1.Loc.EquipID = QStringLiteral("A1");
    EXPECT_EQ(r.run(a1), 0);
    EXPECT_EQ(r.messages(), QStringList{"QC completed, no errors found"});
    const QcTarget alpha = r.target(r.at(Level::Structure, 2, "A"));
    QCStructureEquipment(r.s, alpha, QStringLiteral("AMI"));
    QCStructureEquipment(r.s, alpha, QStringLiteral("XYZ"));
    EXPECT_TRUE(r.store.checked.isEmpty());
}

}  // namespace
}  // namespace tulve
