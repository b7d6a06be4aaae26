/*
 * Calls the QC findings functions directly on an opened inventory: filing, finding, clearing,
 * deleting and counting findings, and reporting a failed write. location() builds Activity-mode
 * targets for operator 12345, filling unused identity fields with "NA". QcStore opens the database
 * and reads the QC table back through a separate direct connection, so each assertion sees what
 * reached the file. Several tests also check that the session's shared rsQC recordset matches the
 * file after a delete.
 */
#include "core/qc_store.h"
#include "tests/support/core_fixture.h"

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::CoreFixture;

const QString kBlank = QStringLiteral("Required field left blank");
// A second description, so a refiled finding with a different message can be told apart from a
// repeat.
const QString kRange = QStringLiteral("Value not in expected range (0 to 744)");

// A check's target in Activity Edit Mode.
QcTarget location(Level level, int month, const char* cmplx = "NA", const char* structId = "NA",
                  const char* type = "NA", const char* equipId = "NA") {
    // Month 0 gives year 0 and any other month gives year 2017, as in the QC table rows seeded
    // below.
    QcTarget t;
    t.EditMode = EditMode::Activity;
    t.Loc.Level = level;
    t.Loc.UserID = QStringLiteral("12345");
    t.Loc.Month = static_cast<qint16>(month);
    t.Loc.Year = static_cast<qint16>(month == 0 ? 0 : 2017);
    t.Loc.CmplxID = QString::fromLatin1(cmplx);
    t.Loc.StructID = QString::fromLatin1(structId);
    t.Loc.EquipType = QString::fromLatin1(type);
    t.Loc.EquipID = QString::fromUtf8(equipId);
    return t;
}

// An open inventory in Activity Edit Mode, its QC table read back through a connection of
// its own.
struct QcStore {
    CoreFixture app;
    Session& s = app.s;
    QcStore() {
        app.seedOperator();
        app.openDatabase();
        // Every finding these tests file is stored with EditMode "ACTV".
        s.nav.EditMode = EditMode::Activity;
    }
    // Files a finding at a location as a check would.
    void file(const QcTarget& at, const QString& field, const QString& message) {
        AddOrUpdateQCRecord(s, at, field, message);
    }
    // "FieldID|Desc|Comments" of every row, in table order.
    QStringList rows(const char* where = "1 = 1") {
        QStringList out;
        for (const db::Row& r : app.openDirect()->query(
                 QStringLiteral("SELECT FieldID, \"Desc\", COALESCE(Comments, '<null>') FROM QC WHERE ") +
                 QString::fromLatin1(where) + QStringLiteral(" ORDER BY rowid")))
            out << r[0].toString() + QLatin1Char('|') + r[1].toString() + QLatin1Char('|') + r[2].toString();
        return out;
    }
    // FieldIDs only, in rowid order; the delete test compares them with its expected survivors.
    QStringList fields() {
        QStringList out;
        for (const db::Row& r : app.openDirect()->query(QStringLiteral("SELECT FieldID FROM QC ORDER BY rowid")))
            out << r[0].toString();
        return out;
    }
    // Writes the comment of every row with that FieldID, outside the session, as a user's note
    // would be.
    void comment(const QString& field, const QString& text) {
        app.openDirect()->execute(QStringLiteral("UPDATE QC SET Comments = ? WHERE FieldID = ?"), {text, field});
    }
};

// A structure-level finding stores NA for the equipment type and ID even though the target carries
// BOI/B1. Its FieldID is trimmed and its Comments column is an empty text, not Null. FindQCRecord
// with the same untouched target still finds it.
TEST(QcStore, AStructureFindingIsStoredWithItsIdentityAndNAForTheEquipment) {
    QcStore qc;
    const QcTarget loc = location(Level::Structure, 4, "10001", "A", "BOI", "B1");

    AddOrUpdateQCRecord(qc.s, loc, QStringLiteral("  Area  "), kBlank);

    const auto r = qc.app.openDirect()->query(QStringLiteral(
        "SELECT UserID, Month, Year, Level, CmplxID, StructID, EquipType, EquipID, FieldID, \"Desc\", Comments, "
        "EditMode FROM QC"));
    ASSERT_EQ(r.size(), 1u);
    const QStringList expected{"12345", "4", "2017", "STRUCTURE", "10001", "A", "NA", "NA", "Area",
                               kBlank, "", "ACTV"};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(r[0][static_cast<size_t>(i)].toString(), expected[i]) << "column " << i;
    // Column 10 is Comments in the SELECT above.
    EXPECT_FALSE(r[0][10].isNull());
    // The same target, its equipment fields as given, finds it.
    EXPECT_TRUE(FindQCRecord(qc.s, loc, QStringLiteral("Area")));
}

// Refiling with the same message keeps the comment, while a new message replaces the description
// and empties the comment. ClearQCRecordIfDesc deletes only when the description matches;
// ClearQCRecord deletes a commented finding too. None of this shows a dialog.
TEST(QcStore, ARecheckKeepsOrDropsTheCommentByItsMessage) {
    QcStore qc;
    const QcTarget loc = location(Level::Equipment, 4, "10001", "A", "BOI", "B1");
    const QString hours = QStringLiteral("Hours Operated");

    qc.file(loc, hours, kBlank);
    qc.comment(hours, QStringLiteral("meter broken"));
    qc.file(loc, hours, kBlank);
    EXPECT_EQ(qc.rows(), QStringList{"Hours Operated|Required field left blank|meter broken"});

    qc.file(loc, hours, kRange);
    // The comment comes back as an empty text, not Null, since rows() would show "<null>" for
    // Null.
    EXPECT_EQ(qc.rows(), QStringList{"Hours Operated|Value not in expected range (0 to 744)|"});

    // Clearing by another message leaves the finding; by its own message removes it, comment
    // and all.
    qc.comment(hours, QStringLiteral("checked"));
    const QcTarget& l = loc;
    ClearQCRecordIfDesc(qc.s, l, hours, kBlank);
    EXPECT_EQ(qc.rows().size(), 1);
    ClearQCRecordIfDesc(qc.s, l, hours, kRange);
    EXPECT_TRUE(qc.rows().isEmpty());

    qc.file(loc, hours, kBlank);
    qc.comment(hours, QStringLiteral("kept?"));
    ClearQCRecord(qc.s, l, hours);
    EXPECT_TRUE(qc.rows().isEmpty());
    EXPECT_TRUE(qc.app.dialogs.shown.empty()) << qc.app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
}

// An ID holding both quote kinds is matched exactly. The range refile updates its one row instead
// of adding one, and the delete leaves the finding of the shorter ID "O" alone.
TEST(QcStore, AnEquipmentIdWithAQuoteIsFoundUpdatedAndDeleted) {
    QcStore qc;
    const QcTarget loc = location(Level::Equipment, 2, "10001", "A", "BOI", "O'NE\"L");
    const QcTarget other = location(Level::Equipment, 2, "10001", "A", "BOI", "O");
    qc.file(loc, QStringLiteral("Fuel"), kBlank);
    qc.file(other, QStringLiteral("Fuel"), kBlank);
    qc.file(loc, QStringLiteral("Fuel"), kRange);

    // The single quote is doubled inside the SQL literal.
    EXPECT_EQ(qc.rows("EquipID = 'O''NE\"L'"), QStringList{"Fuel|Value not in expected range (0 to 744)|"});
    const QcTarget& l = loc;
    EXPECT_TRUE(FindQCRecord(qc.s, l, QStringLiteral("Fuel")));
    DelQCRecordsForEquip(qc.s.inv(), l);
    EXPECT_EQ(qc.rows().size(), 1);
    EXPECT_FALSE(FindQCRecord(qc.s, l, QStringLiteral("Fuel")));
    EXPECT_EQ(qc.rows("EquipID = 'O'").size(), 1);
}

// Both filings land on one row named without the trailing blank, and clearing with the untrimmed
// tag still matches it.
TEST(QcStore, ATagEndingInABlankIsOneFindingUnderTheTrimmedName) {
    QcStore qc;
    const QcTarget loc = location(Level::Equipment, 1, "10001", "A", "FLA", "F1");
    const QString tag = QStringLiteral("Combustion Efficiency ");
    qc.file(loc, tag, kBlank);
    qc.file(loc, tag, kRange);
    EXPECT_EQ(qc.rows(), QStringList{"Combustion Efficiency|Value not in expected range (0 to 744)|"});
    const QcTarget& l = loc;
    ClearQCRecordIfDesc(qc.s, l, tag, kRange);
    EXPECT_TRUE(qc.rows().isEmpty());
}

// Findings spread over a structure, its equipment, another month, the other edit mode and
// another structure; each delete's survivors, by FieldID.
TEST(QcStore, DeletesReachOnlyTheirLocationMonthModeAndUncommentedFindings) {
    // Each seed becomes one QC row inserted in array order; its FieldID is the name the survivors
    // lists use.
    struct Seed {
        const char* field;
        const char* level;
        int month;
        const char* structId;
        const char* type;
        const char* equipId;
        const char* mode;
        const char* comment;   // nullptr: Null
    };
    const Seed seeds[] = {
        {"s4", "STRUCTURE", 4, "A", "NA", "NA", "ACTV", ""},
        {"s4c", "STRUCTURE", 4, "A", "NA", "NA", "ACTV", "why"},
        {"s4n", "STRUCTURE", 4, "A", "NA", "NA", "ACTV", nullptr},
        {"b1", "EQUIPMENT", 4, "A", "BOI", "B1", "ACTV", ""},
        {"b1c", "EQUIPMENT", 4, "A", "BOI", "B1", "ACTV", "ok"},
        {"b2", "EQUIPMENT", 4, "A", "BOI", "B2", "ACTV", ""},
        {"b1m3", "EQUIPMENT", 3, "A", "BOI", "B1", "ACTV", ""},
        {"s3", "STRUCTURE", 3, "A", "NA", "NA", "ACTV", ""},
        {"b1desc", "EQUIPMENT", 0, "A", "BOI", "B1", "DESC", ""},
        {"sdesc", "STRUCTURE", 0, "A", "NA", "NA", "DESC", ""},
        {"other", "STRUCTURE", 4, "B", "NA", "NA", "ACTV", ""},
    };
    struct Case {
        const char* name;
        std::function<void(Session&, const QcTarget&)> op;
        QcTarget loc;
        QStringList survivors;
    };
    // The structure target's equipment fields default to "NA", as structure rows store them.
    const QcTarget structure4 = location(Level::Structure, 4, "10001", "A");
    const QcTarget boiler4 = location(Level::Equipment, 4, "10001", "A", "BOI", "B1");
    const QStringList all{"s4", "s4c", "s4n", "b1", "b1c", "b2", "b1m3", "s3", "b1desc", "sdesc", "other"};
    // Keeps the order of `all`, which is the insertion order fields() reads back.
    auto without = [&](QStringList gone) {
        QStringList kept;
        for (const QString& f : all)
            if (!gone.contains(f))
                kept << f;
        return kept;
    };
    // Only uncommented rows of the month and mode go in the plain deletes, and a Null comment
    // counts as a comment: s4n survives "LocAndBelow structure". The InMode and All variants and
    // ForEquip also take commented rows. AllForEquip reaches B1 in every month and mode,
    // ForStructure takes only structure-level rows, and a survey target removes nothing.
    const Case cases[] = {
        {"LocAndBelow structure", [](Session& s, const QcTarget& l) { DelQCRecordsForLocAndBelow(s, l); }, structure4,
         without({"s4", "b1", "b2"})},
        {"LocAndBelow boiler", [](Session& s, const QcTarget& l) { DelQCRecordsForLocAndBelow(s, l); }, boiler4,
         without({"b1"})},
        {"LocAndBelowInMode structure", [](Session& s, const QcTarget& l) { DelQCRecordsForLocAndBelowInMode(s, l); },
         structure4, without({"s4", "s4c", "s4n", "b1", "b1c", "b2"})},
        {"AllLocAndBelow boiler", [](Session& s, const QcTarget& l) { DelAllQCRecordsForLocAndBelow(s, l.Loc); },
         boiler4, without({"b1", "b1c"})},
        {"LocAndBelow survey", [](Session& s, const QcTarget& l) { DelQCRecordsForLocAndBelow(s, l); },
         location(Level::Survey, 4), all},
        {"ForEquip", [](Session& s, const QcTarget& l) { DelQCRecordsForEquip(s.inv(), l); }, boiler4,
         without({"b1", "b1c"})},
        {"AllForEquip", [](Session& s, const QcTarget& l) { DelAllQCRecordsForEquip(s.inv(), l.Loc); }, boiler4,
         without({"b1", "b1c", "b1m3", "b1desc"})},
        {"ForStructure", [](Session& s, const QcTarget& l) { DelQCRecordsForStructure(s.inv(), l); }, structure4,
         without({"s4", "s4c", "s4n"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QcStore qc;
        auto db = qc.app.openDirect();
        for (const Seed& seed : seeds)
            db->execute(QStringLiteral("INSERT INTO QC (UserID, Month, Year, Level, CmplxID, StructID, EquipType, "
                                       "EquipID, FieldID, \"Desc\", Comments, EditMode) "
                                       "VALUES ('12345', ?, ?, ?, '10001', ?, ?, ?, ?, 'x', ?, ?)"),
                        {seed.month, seed.month == 0 ? 0 : 2017, QString::fromLatin1(seed.level),
                         QString::fromLatin1(seed.structId), QString::fromLatin1(seed.type),
                         QString::fromLatin1(seed.equipId), QString::fromLatin1(seed.field),
                         seed.comment ? QVariant(QString::fromLatin1(seed.comment)) : QVariant(),
                         QString::fromLatin1(seed.mode)});
        // Loads the seeded rows into the shared recordset, so the count afterwards shows the
        // delete removed them there too.
        qc.s.inv().rs.rsQC->requery();
        c.op(qc.s, c.loc);
        EXPECT_EQ(qc.fields(), c.survivors);
        // The shared recordset holds no deleted row.
        EXPECT_EQ(qc.s.inv().rs.rsQC->recordCount(), c.survivors.size());
    }
}

// Counts ignore edit mode and field but follow the level. Survey month 4 counts Area, Fuel and
// Hours of A plus B9's Hours, giving 4. Structure A counts 3, B1 counts 2 and B2 counts 0. An
// operator-level count throws.
TEST(QcStore, CountsTheLocationsFindingsOfItsMonthInBothModes) {
    QcStore qc;
    qc.file(location(Level::Structure, 4, "10001", "A"), QStringLiteral("Area"), kBlank);
    qc.file(location(Level::Equipment, 4, "10001", "A", "BOI", "B1"), QStringLiteral("Fuel"), kBlank);
    qc.file(location(Level::Equipment, 4, "10001", "A", "BOI", "B1"), QStringLiteral("Hours"), kBlank);
    qc.file(location(Level::Equipment, 4, "10001", "B", "BOI", "B9"), QStringLiteral("Hours"), kBlank);
    qc.file(location(Level::Equipment, 3, "10001", "A", "BOI", "B1"), QStringLiteral("Hours"), kBlank);
    // Moving Fuel to Description mode shows the counts include both modes.
    qc.app.openDirect()->execute(QStringLiteral("UPDATE QC SET EditMode = 'DESC' WHERE FieldID = 'Fuel'"));

    EXPECT_EQ(CountQCErrors(qc.s.inv(), location(Level::Survey, 4).Loc), 4);
    EXPECT_EQ(CountQCErrors(qc.s.inv(), location(Level::Structure, 4, "10001", "A").Loc), 3);
    EXPECT_EQ(CountQCErrors(qc.s.inv(), location(Level::Equipment, 4, "10001", "A", "BOI", "B1").Loc), 2);
    EXPECT_EQ(CountQCErrors(qc.s.inv(), location(Level::Equipment, 4, "10001", "A", "BOI", "B2").Loc), 0);
    EXPECT_THROW(CountQCErrors(qc.s.inv(), location(Level::User, 0).Loc), db::DbError);
}

// Any statement naming QC throws. Filing and DelQCRecordsForLocAndBelow each show the error in a
// dialog instead of throwing, while DelQCRecordsForStructure lets it out. Nothing is stored, and
// rsQC is not left mid-edit.
TEST(QcStore, AFailedWriteIsShownAndStoresNothing) {
    QcStore qc;
    qc.s.inv().Db->setWriteHook([](const QString& sql) {
        if (sql.contains(QLatin1String("QC")))
            throw db::DbError(3051, QStringLiteral("The database engine could not write."));
    });
    qc.file(location(Level::Structure, 4, "10001", "A"), QStringLiteral("Area"), kBlank);
    const QcTarget l = location(Level::Structure, 4, "10001", "A");
    DelQCRecordsForLocAndBelow(qc.s, l);
    EXPECT_THROW(DelQCRecordsForStructure(qc.s.inv(), l), db::DbError);

    EXPECT_EQ(qc.app.dialogs.texts(), (QStringList{"3051 The database engine could not write.",
                                                   "3051 The database engine could not write."}));
    EXPECT_EQ(qc.app.dialogs.shown.front().title, QStringLiteral("TULVE 2017"));
    EXPECT_TRUE(qc.rows().isEmpty());
    EXPECT_FALSE(qc.s.inv().rs.rsQC->editing());
}

}  // namespace
}  // namespace tulve
