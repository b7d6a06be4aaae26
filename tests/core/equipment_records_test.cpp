/*
 * Tests the equipment record routines: AddEquipment writing a new piece with its monthly rows,
 * MoveToEquipRecords positioning the shared recordsets on a piece or one of its months, and
 * FillRemoteRoutingCombo listing a structure's flares or vents. The Inventory fixture seeds an
 * operator and two structures over a chosen number of months. Its start() opens the database, and
 * ed() and ea() fetch the per-type recordsets that the routines take as arguments. Positioned and
 * Routing extend the fixture with seeded equipment. The failure tests refuse a chosen INSERT to
 * check that both the file and the recordsets are rolled back.
 */
#include "core/equipment_records.h"
#include "tests/core/inventory_rows.h"

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::CoreFixture;
using test::Rows;

// An inventory of three months with two structures, its database open.
struct Inventory {
    CoreFixture app;
    int alpha = 0, bravo = 0;
    // Three months by default; Positioned passes 2 and Routing passes 1.
    explicit Inventory(int months = 3) {
        app.seedOperator(QStringLiteral("12345"), months);
        alpha = app.seedStructure(QStringLiteral("10001"), QStringLiteral("A"), months);
        bravo = app.seedStructure(QStringLiteral("10002"), QStringLiteral("B"), months);
    }
    Session& s() { return app.s; }
    // Every fixture here calls this after seeding. Clearing the recorder means a test sees only
    // the messages raised by the routine under test.
    void start() {
        app.openDatabase();
        app.dialogs.clear();
    }
    // Uses at(), so a code without a description recordset throws instead of returning a bad
    // reference.
    db::Recordset& ed(const char* code) { return *app.s.inv().rs.rsEDByType.at(QString::fromLatin1(code)); }
    // Unlike ed(), a code without a monthly recordset gives null rather than throwing.
    db::Recordset* ea(const char* code) {
        auto it = app.s.inv().rs.rsEAByType.find(QString::fromLatin1(code));
        return it == app.s.inv().rs.rsEAByType.end() ? nullptr : it->second.get();
    }
    // The new piece goes on the structure named by CurrentPDKey; the first test checks this
    // through PD_ID_AK. onDuplicate is passed through to AddEquipment, which calls it when the ID
    // is refused.
    bool add(int pd, const char* code, const char* id, std::function<void()> onDuplicate = {}) {
        app.s.nav.CurrentPDKey = pd;
        return AddEquipment(app.s, ed(code), ea(code), QString::fromLatin1(code), QString::fromLatin1(id),
                            std::move(onDuplicate));
    }
};

TEST(AddEquipment, WritesDescriptionAndOneMonthlyRowPerMonthWithConsecutiveKeys) {
    Inventory inv;
    // The flare takes ED key 1 and EA keys 1..3, so the boiler's keys must continue at 2 and 4.
    inv.app.seedEquipment(inv.alpha, QStringLiteral("FLA"), QStringLiteral("F1"), 3);   // EA keys 1..3
    inv.start();

    ASSERT_TRUE(inv.add(inv.bravo, "BOI", "B-1"));

    EXPECT_TRUE(inv.app.dialogs.shown.empty());
    EXPECT_EQ(
        Rows(inv.app, QStringLiteral("SELECT ED_ID_AK, PD_ID_AK, ED_EQUIP_TYP, ED_TULVE_EQUIP_ID FROM ED_EQUIP_DESC "
                                     "WHERE ED_ID_AK = 2")),
        QStringList{QStringLiteral("2|%1|BOI|B-1").arg(inv.bravo)});
    EXPECT_EQ(Rows(inv.app, QStringLiteral("SELECT ED_ID_AK FROM ED_BOI")), QStringList{QStringLiteral("2")});
    // Monthly keys continue from the highest existing key: 4, 5 and 6 for months 1..3 of 2017,
    // with status left NULL.
    EXPECT_EQ(Rows(inv.app, QStringLiteral("SELECT EA_ID_AK, ED_ID_AK, EA_EQUIP_TYP, EA_MO, EA_YR, EA_STATUS FROM "
                                           "EA_EQUIP_ACTV WHERE ED_ID_AK = 2 ORDER BY EA_ID_AK")),
              (QStringList{"4|2|BOI|1|2017|NULL", "5|2|BOI|2|2017|NULL", "6|2|BOI|3|2017|NULL"}));
    EXPECT_EQ(Rows(inv.app, QStringLiteral("SELECT EA_ID_AK FROM EA_BOI ORDER BY EA_ID_AK")),
              (QStringList{"4", "5", "6"}));
    // Navigation ends on the new description row and on its last monthly row, 6.
    EXPECT_EQ(inv.s().nav.CurrentEDKey, 2);
    EXPECT_EQ(inv.s().nav.CurrentEAKey, 6);
}

TEST(AddEquipment, FugitiveComponentsGetTheirDescriptionRowsOnly) {
    Inventory inv;
    inv.start();
    // A marker value: adding FUG writes no monthly rows, so CurrentEAKey must still be 77
    // afterwards.
    inv.s().nav.CurrentEAKey = 77;

    ASSERT_TRUE(inv.add(inv.alpha, "FUG", "G1"));

    EXPECT_EQ(Rows(inv.app, QStringLiteral("SELECT ED_ID_AK, ED_EQUIP_TYP FROM ED_EQUIP_DESC")), QStringList{"1|FUG"});
    EXPECT_EQ(Rows(inv.app, QStringLiteral("SELECT ED_ID_AK FROM ED_FUG")), QStringList{"1"});
    EXPECT_EQ(test::Count(inv.app, QStringLiteral("SELECT COUNT(*) FROM EA_EQUIP_ACTV")), 0);
    EXPECT_EQ(inv.s().nav.CurrentEAKey, 77);
}

TEST(AddEquipment, ADuplicateIsRefusedWithItsMessageAndWritesNothing) {
    Inventory inv;
    inv.app.seedEquipment(inv.alpha, QStringLiteral("STO"), QStringLiteral("T1"), 3);
    inv.start();
    const QStringList before = test::Snapshot(inv.app);
    // Recorded to show that a refused add leaves CurrentEDKey where it was.
    const qint32 edKey = inv.s().nav.CurrentEDKey;
    int focusCalls = 0;

    // The ID compares without regard to letter case, as the dialog's own check does.
    EXPECT_FALSE(inv.add(inv.alpha, "STO", "t1", [&] { ++focusCalls; }));

    ASSERT_EQ(inv.app.dialogs.shown.size(), 1u);
    EXPECT_EQ(inv.app.dialogs.shown[0].text, QStringLiteral("Please supply a unique Equipment ID"));
    EXPECT_EQ(inv.app.dialogs.shown[0].title, QStringLiteral("TULVE-2017"));
    EXPECT_EQ(inv.app.dialogs.shown[0].icon, ui::Icon::Exclamation);
    // The duplicate callback runs exactly once, alongside the message.
    EXPECT_EQ(focusCalls, 1);
    EXPECT_EQ(test::Snapshot(inv.app), before);
    EXPECT_EQ(inv.s().nav.CurrentEDKey, edKey);

    // The shared recordsets are still sound: the next piece is written normally.
    EXPECT_TRUE(inv.add(inv.alpha, "STO", "T2"));
    // The three seeded rows for T1 plus three for T2.
    EXPECT_EQ(test::Count(inv.app, QStringLiteral("SELECT COUNT(*) FROM EA_STO")), 6);
}

TEST(AddEquipment, AFailureInTheMiddleLeavesTheFileAsItWas) {
    // The n-th insert of a boiler in three months: ED, ED_BOI, then EA/EA_BOI pairs.
    for (int n : {1, 2, 3, 6, 8}) {
        SCOPED_TRACE(n);
        Inventory inv;
        inv.start();
        const QStringList before = test::Snapshot(inv.app);
        test::RefuseNthWrite(inv.s(), n, QStringLiteral("INSERT"));

        EXPECT_FALSE(inv.add(inv.alpha, "BOI", "B1"));

        // The refusal is the only message, and no duplicate warning follows.
        EXPECT_EQ(inv.app.dialogs.texts(), QStringList{QStringLiteral("3146 refused")});
        EXPECT_EQ(test::Snapshot(inv.app), before);
        // The shared recordsets list no row that the rollback took back.
        EXPECT_EQ(inv.s().inv().rs.rsED->recordCount(), 0);
        EXPECT_EQ(inv.ed("BOI").recordCount(), 0);
        EXPECT_EQ(inv.s().inv().rs.rsEA->recordCount(), 0);
        EXPECT_EQ(inv.ea("BOI")->recordCount(), 0);
        // With the hook cleared, the same ID is accepted, so the refused attempt left no row that
        // would count as a duplicate.
        inv.s().inv().Db->setWriteHook({});
        EXPECT_TRUE(inv.add(inv.alpha, "BOI", "B1"));
        EXPECT_EQ(test::Count(inv.app, QStringLiteral("SELECT COUNT(*) FROM EA_BOI")), 3);
    }
}

TEST(AddEquipment, ACodeOutsideTheSixteenTypesWritesNothing) {
    Inventory inv;
    inv.start();
    const QStringList before = test::Snapshot(inv.app);
    inv.s().nav.CurrentPDKey = inv.alpha;
    // "BOI; DROP" is not one of the sixteen codes, so nothing is written even though the
    // recordsets passed are valid BOI ones.
    EXPECT_FALSE(AddEquipment(inv.s(), inv.ed("BOI"), inv.ea("BOI"), QStringLiteral("BOI; DROP"), QStringLiteral("X")));
    EXPECT_EQ(test::Snapshot(inv.app), before);
}

// The boiler B1 on Bravo in months 1..2, a flare on Alpha.
struct Positioned : Inventory {
    int flare = 0, boiler = 0;
    // Two months keep the keys small: the flare is ED 1 with EA 1 and 2, and the boiler is ED 2
    // with EA 3 and 4.
    Positioned() : Inventory(2) {
        flare = app.seedEquipment(alpha, QStringLiteral("FLA"), QStringLiteral("F1"), 2);    // EA 1, 2
        boiler = app.seedEquipment(bravo, QStringLiteral("BOI"), QStringLiteral("B1"), 2);   // EA 3, 4
        start();
    }
};

TEST(MoveToEquipRecords, DescriptionModePositionsTheEquipmentAndItsStructure) {
    Positioned inv;
    inv.s().nav.EditMode = EditMode::Description;
    inv.s().nav.CurrentEDKey = inv.boiler;
    // CurrentPDKey is stale on Alpha. The structure must come from the boiler's own row, which
    // gives Bravo.
    inv.s().nav.CurrentPDKey = inv.alpha;

    ASSERT_TRUE(MoveToEquipRecords(inv.s(), inv.ed("BOI"), inv.ea("BOI"), inv.s().nav.CurrentLocation.Loc));

    EXPECT_EQ(inv.s().inv().rs.rsED->value(QStringLiteral("ED_ID_AK")).toInt(), inv.boiler);
    EXPECT_EQ(inv.ed("BOI").value(QStringLiteral("ED_ID_AK")).toInt(), inv.boiler);
    EXPECT_EQ(inv.s().inv().rs.rsPD->value(QStringLiteral("PD_ID_AK")).toInt(), inv.bravo);
    EXPECT_EQ(inv.s().nav.CurrentPDKey, inv.bravo);
    EXPECT_TRUE(inv.app.dialogs.shown.empty());
}

TEST(MoveToEquipRecords, ActivityModeTakesTheEquipmentFromItsMonth) {
    Positioned inv;
    inv.s().nav.EditMode = EditMode::Activity;
    QcLocation month;
    month.EquipType = QStringLiteral("BOI");
    month.Month = 2;
    month.Year = 2017;
    // EA 4 is the boiler's month 2 row. The stale flare key shows that the equipment is found from
    // the month.
    inv.s().nav.CurrentEAKey = 4;
    inv.s().nav.CurrentEDKey = inv.flare;   // left over from elsewhere

    ASSERT_TRUE(MoveToEquipRecords(inv.s(), inv.ed("BOI"), inv.ea("BOI"), month));

    EXPECT_EQ(inv.s().nav.CurrentEDKey, inv.boiler);
    EXPECT_EQ(inv.s().inv().rs.rsEA->value(QStringLiteral("EA_ID_AK")).toInt(), 4);
    EXPECT_EQ(inv.ea("BOI")->value(QStringLiteral("EA_ID_AK")).toInt(), 4);
    EXPECT_EQ(inv.s().inv().rs.rsPA->value(QStringLiteral("PD_ID_AK")).toInt(), inv.bravo);
    EXPECT_EQ(inv.s().inv().rs.rsPA->value(QStringLiteral("PA_MO")).toInt(), 2);
    // The structure's row for that month is positioned as well, and CurrentSAKey is copied from
    // it.
    EXPECT_EQ(inv.s().nav.CurrentSAKey, inv.s().inv().rs.rsPA->value(QStringLiteral("SA_ID_AK")).toInt());
}

TEST(MoveToEquipRecords, RecordsThatAreNotFoundGiveFalseWithoutAMessage) {
    struct Case {
        const char* name;
        EditMode mode;
        qint32 edKey;
        qint32 eaKey;
        const char* type;   // the per-type recordsets passed
    };
    // ED 2 is the boiler, so the FLA recordsets cannot find it. EA 1 is the flare's month 1 row,
    // so it is not among the BOI months.
    const Case cases[] = {
        {"unknown equipment", EditMode::Description, 99, 0, "BOI"},
        {"another type's recordset", EditMode::Description, 2, 0, "FLA"},
        {"unknown month", EditMode::Activity, 2, 99, "BOI"},
        {"month of another type", EditMode::Activity, 2, 1, "BOI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Positioned inv;
        inv.s().nav.EditMode = c.mode;
        inv.s().nav.CurrentEDKey = c.edKey;
        inv.s().nav.CurrentEAKey = c.eaKey;
        EXPECT_FALSE(MoveToEquipRecords(inv.s(), inv.ed(c.type), inv.ea(c.type), inv.s().nav.CurrentLocation.Loc));
        // The texts of any unexpected dialogs are printed if the check fails.
        EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    }
}

// A storage tank on Alpha routes its gas; Alpha has two flares and two cold vents, Bravo a flare.
struct Routing : Inventory {
    int tank = 0;
    forms::Form screen{QStringLiteral("frmSTO")};
    forms::Control* route = nullptr;
    forms::Control* ids = nullptr;
    // Types and structures are seeded interleaved, so the list must filter by both. Bravo's F9 and
    // the vents never appear among Alpha's flares.
    Routing() : Inventory(1) {
        app.seedEquipment(alpha, QStringLiteral("FLA"), QStringLiteral("F1"));
        app.seedEquipment(alpha, QStringLiteral("VEN"), QStringLiteral("V1"));
        app.seedEquipment(bravo, QStringLiteral("FLA"), QStringLiteral("F9"));
        app.seedEquipment(alpha, QStringLiteral("FLA"), QStringLiteral("F2"));
        app.seedEquipment(alpha, QStringLiteral("VEN"), QStringLiteral("V2"));
        tank = app.seedEquipment(alpha, QStringLiteral("STO"), QStringLiteral("T1"));
        start();
        // Of the four routings, only the two remote ones produce a list of IDs in these cases.
        route = &screen.add(forms::Kind::ComboBox, QStringLiteral("cmbSTO_GasesVentOrFlare"));
        route->setListItems({QStringLiteral("Vented Locally"), QStringLiteral("Flared Locally"),
                             QStringLiteral("Vented Remotely"), QStringLiteral("Flared Remotely")});
        ids = &screen.add(forms::Kind::ComboBox, QStringLiteral("cmbSTO_VentedToID"));
        s().nav.EditMode = EditMode::Description;
        s().nav.CurrentEDKey = tank;
        // Positions the shared recordsets on the tank, which the last check in the fill test
        // expects to find again.
        EXPECT_TRUE(MoveToEquipRecords(s(), ed("STO"), ea("STO"), s().nav.CurrentLocation.Loc));
    }
    // Prefills the ID combo with an earlier list and selection, then sets the routing text and
    // rebuilds the list.
    void fill(const QString& routing, const QStringList& before = {}, int selected = -1) {
        ids->setListItems(before);
        ids->setListIndex(selected);
        route->setText(routing);
        FillRemoteRoutingCombo(s(), *route, *ids);
    }
};

TEST(FillRemoteRoutingCombo, ListsTheStructuresFlaresOrVentsByTheRouting) {
    struct Case {
        const char* routing;
        QStringList before;
        int selected;
        QStringList items;
        int index;
    };
    // The selection survives where the rebuilt list matches the earlier one (index 1 in cases two
    // and three). Case four turns a flare list into vents with no selection, and "Vented Locally"
    // empties the list.
    const Case cases[] = {
        {"Flared Remotely", {}, -1, {"Flare: F1", "Flare: F2"}, -1},
        {"Vented Remotely", {"Vent: V1", "Vent: V2"}, 1, {"Vent: V1", "Vent: V2"}, 1},
        {"Flared Remotely", {"Flare: F1", "Flare: F2"}, 1, {"Flare: F1", "Flare: F2"}, 1},
        {"Vented Remotely", {"Flare: F1"}, 0, {"Vent: V1", "Vent: V2"}, -1},
        {"Vented Locally", {"Vent: V1"}, 0, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routing);
        Routing r;
        r.fill(QString::fromLatin1(c.routing), c.before, c.selected);
        EXPECT_EQ(r.ids->listItems(), c.items);
        EXPECT_EQ(r.ids->listIndex(), c.index);
        // The combo text follows the selected item, and is empty when nothing is selected.
        EXPECT_EQ(r.ids->text(), c.index < 0 ? QString() : c.items[c.index]);
        // The tank's own description row is current again.
        EXPECT_EQ(r.s().inv().rs.rsED->value(QStringLiteral("ED_ID_AK")).toInt(), r.tank);
        EXPECT_TRUE(r.app.dialogs.shown.empty());
    }
}

}  // namespace
}  // namespace tulve
