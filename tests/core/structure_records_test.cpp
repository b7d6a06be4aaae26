#include "core/startup.h"
#include "core/structure_records.h"
#include "tests/support/app_fixture.h"

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::AppFixture;

// Two structures over three months: Alpha with a flare, an engine and fugitive components
// (with rows for months 2 and 3, as months added after them give), Bravo with a vent.
struct Structures {
    AppFixture app;
    Session& s = app.s;
    int alpha = 0, bravo = 0;
    Structures() {
        app.seedOperator(QStringLiteral("12345"), 3);
        alpha = app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), 3);
        bravo = app.seedStructure(QStringLiteral("10002"), QStringLiteral("B"), 3);
        app.seedEquipment(alpha, QStringLiteral("FLA"), QStringLiteral("F1"), 3);
        app.seedEquipment(alpha, QStringLiteral("NGE"), QStringLiteral("E1"), 3);
        const int fug = app.seedEquipment(alpha, QStringLiteral("FUG"), QStringLiteral("FG1"));
        app.seedEquipment(bravo, QStringLiteral("VEN"), QStringLiteral("V-1"), 3);
        auto db = app.openDirect();
        for (int m : {2, 3})
            db->execute(QStringLiteral("INSERT INTO EA_EQUIP_ACTV (ED_ID_AK, EA_EQUIP_TYP, EA_MO, EA_YR, EA_STATUS) "
                                       "VALUES (?, 'FUG', ?, 2017, 'A')"),
                        {fug, m});
        s.DbPath = app.dbFile();
        EXPECT_TRUE(OpenDatabaseAndTables(s));
    }
    qint32 saKey(int pd, int month) {
        return app.openDirect()
            ->scalar(QStringLiteral("SELECT SA_ID_AK FROM PA_PLATFORM_ACTV WHERE PD_ID_AK = ? AND PA_MO = ?"), {pd, month})
            .toInt();
    }
    // "type month status" of every equipment month, in key order.
    QStringList statuses() {
        QStringList out;
        for (const db::Row& r : app.openDirect()->query(QStringLiteral(
                 "SELECT ED.ED_TULVE_EQUIP_ID, EA.EA_MO, COALESCE(EA.EA_STATUS, 'null') FROM EA_EQUIP_ACTV EA "
                 "JOIN ED_EQUIP_DESC ED ON ED.ED_ID_AK = EA.ED_ID_AK ORDER BY ED.ED_TULVE_EQUIP_ID, EA.EA_MO")))
            out << r[0].toString() + QLatin1Char(' ') + r[1].toString() + QLatin1Char(' ') + r[2].toString();
        return out;
    }
};

TEST(MoveToStructureRecords, ActivityModeFindsTheMonthAndItsStructure) {
    Structures st;
    st.s.EditMode = QStringLiteral("ACTV");
    st.s.CurrentSAKey = st.saKey(st.bravo, 2);
    st.s.CurrentPDKey = st.alpha;
    ASSERT_TRUE(MoveToStructureRecords(st.s, st.s.CurrentLocation));
    EXPECT_EQ(st.s.CurrentPDKey, st.bravo);
    EXPECT_EQ(st.s.rs.rsPD->value(QStringLiteral("STRUCT_NUM")).toString(), QStringLiteral("B"));
    EXPECT_EQ(st.s.rs.rsPA->value(QStringLiteral("PA_MO")).toInt(), 2);

    // A month key that matches no row: false, and neither rsPD nor CurrentPDKey moves.
    st.s.CurrentSAKey = 999;
    EXPECT_FALSE(MoveToStructureRecords(st.s, st.s.CurrentLocation));
    EXPECT_EQ(st.s.CurrentPDKey, st.bravo);
    EXPECT_EQ(st.s.rs.rsPD->value(QStringLiteral("PD_ID_AK")).toInt(), st.bravo);
    EXPECT_TRUE(st.app.dialogs.shown.empty());
}

TEST(MoveToStructureRecords, DescriptionModeNeverLooksAtTheMonth) {
    Structures st;
    st.s.EditMode = QStringLiteral("DESC");
    st.s.CurrentSAKey = st.saKey(st.bravo, 3);
    st.s.rs.rsPA->moveFirst();
    st.s.CurrentPDKey = st.alpha;
    ASSERT_TRUE(MoveToStructureRecords(st.s, st.s.CurrentLocation));
    EXPECT_EQ(st.s.rs.rsPD->value(QStringLiteral("STRUCT_NUM")).toString(), QStringLiteral("A"));
    EXPECT_EQ(st.s.rs.rsPA->position(), 0);

    st.s.CurrentPDKey = 42;
    EXPECT_FALSE(MoveToStructureRecords(st.s, st.s.CurrentLocation));
}

TEST(StatusPropagation, AnInactiveMonthMarksOnlyItsOwnEquipmentMonths) {
    Structures st;
    st.app.setStructureStatus(st.alpha, 2, QStringLiteral("I"));
    SetEquipStatusFromStructure(st.s, st.saKey(st.alpha, 2));
    EXPECT_EQ(st.statuses(), (QStringList{"E1 1 A", "E1 2 I", "E1 3 A", "F1 1 A", "F1 2 I", "F1 3 A",
                                          "FG1 2 A", "FG1 3 A", "V-1 1 A", "V-1 2 A", "V-1 3 A"}));

    // Fugitive months follow their structure's month, for every structure and month.
    st.app.setStructureStatus(st.alpha, 3, QString());
    SetFUGStatusFromStructure(st.s);
    EXPECT_EQ(st.statuses(), (QStringList{"E1 1 A", "E1 2 I", "E1 3 A", "F1 1 A", "F1 2 I", "F1 3 A",
                                          "FG1 2 I", "FG1 3 null", "V-1 1 A", "V-1 2 A", "V-1 3 A"}));
}

}  // namespace
}  // namespace tulve
