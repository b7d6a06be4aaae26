/*
 * Checks, on the seeded structures alpha and bravo, how MoveToStructureRecords places the
 * structure and month recordsets from the navigation keys in each edit mode, and how a structure
 * month's status passes down to equipment months. Each test builds its own fixture, which opens
 * the database in its constructor, and saKey reads a month's SA_ID_AK so a test can name a month
 * by structure and month number.
 */
#include "core/structure_records.h"
#include "tests/support/seeded_structures.h"

#include <gtest/gtest.h>

namespace tulve {
namespace {

// The inventory of the structure panel tests, opened without a window.
struct Structures : test::SeededStructures<test::CoreFixture> {
    Structures() {
        app.openDatabase();
    }
    qint32 saKey(int pd, int month) { return paValue(pd, month, "SA_ID_AK").toInt(); }
};

TEST(MoveToStructureRecords, ActivityModeFindsTheMonthAndItsStructure) {
    Structures st;
    st.s.nav.EditMode = EditMode::Activity;
    // The key of bravo's month 2, while alpha is the current structure: in activity mode the month
    // decides, so the structure moves to bravo.
    st.s.nav.CurrentSAKey = st.saKey(st.bravo, 2);
    st.s.nav.CurrentPDKey = st.alpha;
    ASSERT_TRUE(MoveToStructureRecords(st.s));
    EXPECT_EQ(st.s.nav.CurrentPDKey, st.bravo);
    EXPECT_EQ(st.s.inv().rs.rsPD->value(QStringLiteral("STRUCT_NUM")).toString(), QStringLiteral("B"));
    EXPECT_EQ(st.s.inv().rs.rsPA->value(QStringLiteral("PA_MO")).toInt(), 2);

    // A month key that matches no row: false, and neither rsPD nor CurrentPDKey moves.
    st.s.nav.CurrentSAKey = 999;
    EXPECT_FALSE(MoveToStructureRecords(st.s));
    EXPECT_EQ(st.s.nav.CurrentPDKey, st.bravo);
    EXPECT_EQ(st.s.inv().rs.rsPD->value(QStringLiteral("PD_ID_AK")).toInt(), st.bravo);
    EXPECT_TRUE(st.app.dialogs.shown.empty());
}

TEST(MoveToStructureRecords, DescriptionModeNeverLooksAtTheMonth) {
    Structures st;
    st.s.nav.EditMode = EditMode::Description;
    st.s.nav.CurrentSAKey = st.saKey(st.bravo, 3);
    // rsPA is put on its first row so that any move made by the call would show in position().
    st.s.inv().rs.rsPA->moveFirst();
    st.s.nav.CurrentPDKey = st.alpha;
    ASSERT_TRUE(MoveToStructureRecords(st.s));
    EXPECT_EQ(st.s.inv().rs.rsPD->value(QStringLiteral("STRUCT_NUM")).toString(), QStringLiteral("A"));
    EXPECT_EQ(st.s.inv().rs.rsPA->position(), 0);

    // 42 matches no seeded structure, so the call returns false.
    st.s.nav.CurrentPDKey = 42;
    EXPECT_FALSE(MoveToStructureRecords(st.s));
}

TEST(StatusPropagation, AnInactiveMonthMarksOnlyItsOwnEquipmentMonths) {
    Structures st;
    st.app.setStructureStatus(st.alpha, 2, QStringLiteral("I"));
    // Only alpha's month 2 equipment rows, E1 and F1, turn to I; the FG1 and V-1 rows keep A.
    SetEquipStatusFromStructure(st.s.inv(), st.saKey(st.alpha, 2));
    EXPECT_EQ(st.equipmentStatuses(), (QStringList{"E1 1 A", "E1 2 I", "E1 3 A", "F1 1 A", "F1 2 I", "F1 3 A",
                                          "FG1 2 A", "FG1 3 A", "V-1 1 A", "V-1 2 A", "V-1 3 A"}));

    // Fugitive months follow their structure's month, for every structure and month.
    st.app.setStructureStatus(st.alpha, 3, QString());
    SetFUGStatusFromStructure(st.s.inv());
    EXPECT_EQ(st.equipmentStatuses(), (QStringList{"E1 1 A", "E1 2 I", "E1 3 A", "F1 1 A", "F1 2 I", "F1 3 A",
                                          "FG1 2 I", "FG1 3 null", "V-1 1 A", "V-1 2 A", "V-1 3 A"}));
}

}  // namespace
}  // namespace tulve
