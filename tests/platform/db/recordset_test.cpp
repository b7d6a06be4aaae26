/*
 * Tests Recordset against a SQLite file that each test builds fresh from kSchema and kSeed before
 * Database opens it. The tests drive a recordset, and PendingEdit and Transaction around it,
 * through moves, finds, edits, inserts and deletes. They check both what the recordset answers and
 * what a separate connection reads from the file through stored. Errors are checked by number and
 * text through errorOf. A parameterized suite traces statements to count how often a row kept by
 * another recordset is read again, and a last test runs findFirst across 100,000 rows.
 */
#include "platform/db/recordset.h"

#include "db_test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace tulve::db {
namespace {

using test::errorOf;
using test::readFromFile;

class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("tulve.mdb"));
        // Schema and seed statements are joined into one list and written by a connection of their
        // own, so the file is complete before Database opens it.
        test::createFile(path, test::kSchema + test::kSeed);
        db = Database::open(path);
        // Tests that edit or delete without moving first rely on a new recordset starting on its
        // first row, key 1.
        rs = std::make_unique<Recordset>(*db, QStringLiteral("STRUCT"));
    }

    QVariant stored(const QString& sql, const QVariantList& params = {}) {
        return readFromFile(path, sql, params);
    }
    // Reads through value, so at EOF or after a delete it raises NoCurrentRecord rather than
    // returning 0.
    qint64 key() const { return rs->value(QStringLiteral("PD_ID_AK")).toLongLong(); }

    // Keys of all rows meeting the criteria, by findFirst then findNext.
    std::vector<qint64> findAll(const Recordset::Criteria& criteria) {
        std::vector<qint64> keys;
        // The loop ends only because a failed find sets noMatch and leaves the position on the
        // last match; findNext searches onward from there.
        for (rs->findFirst(criteria); !rs->noMatch(); rs->findNext(criteria))
            keys.push_back(key());
        return keys;
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Database> db;
    std::unique_ptr<Recordset> rs;
};

// Two procedures that know nothing of each other, as the program's modules share a recordset.
void locate(Recordset& shared, qint64 key) {
    // Moves the recordset it is given, not a copy of it, so a later caller of readKey sees this
    // position.
    shared.findFirst({{QStringLiteral("PD_ID_AK"), key}});
}
qint64 readKey(const Recordset& shared) {
    return shared.value(QStringLiteral("PD_ID_AK")).toLongLong();
}

TEST_F(RecordsetTest, EmptyTableIsAtBothEndsAndHasNoCurrentRecord) {
    // FINDING has no seeded rows, so this recordset starts with no members.
    Recordset empty(*db, QStringLiteral("FINDING"));
    // An empty recordset is at both BOF and EOF at once, unlike a moved-past end of a filled one.
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(empty.recordCount(), 0);

    const DbError e = errorOf([&] { empty.value(QStringLiteral("UserID")); });
    EXPECT_EQ(e.number(), err::NoCurrentRecord);
    EXPECT_EQ(e.description(), QStringLiteral("No current record."));
    // On an empty recordset even moveFirst and moveLast raise, because there is no row to land on.
    EXPECT_EQ(errorOf([&] { empty.moveFirst(); }).number(), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { empty.moveLast(); }).number(), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { empty.moveNext(); }).number(), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { empty.edit(); }).number(), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { empty.deleteCurrent(); }).number(), err::NoCurrentRecord);

    // A find on an empty recordset reports noMatch instead of raising.
    empty.findFirst({{QStringLiteral("UserID"), QStringLiteral("u")}});
    EXPECT_TRUE(empty.noMatch());
}

TEST_F(RecordsetTest, APendingEditIsWrittenOrCancelledNeverLeftOpen) {
    rs->moveFirst();
    {
        // The guard is scoped so that its end comes after update; the check below shows that this
        // end neither writes again nor leaves an edit open.
        PendingEdit edit(*rs);
        edit.setValue(QStringLiteral("NAME"), QStringLiteral("Renamed"));
        edit.update();
    }
    EXPECT_EQ(stored(QStringLiteral("SELECT NAME FROM STRUCT WHERE PD_ID_AK = ?"), {key()}),
              QVariant(QStringLiteral("Renamed")));
    EXPECT_FALSE(rs->editing());

    // Copying row 2's CMPLX_ID and STRUCT_ID onto row 1 collides under the unique index STRUCT_NK.
    const QVariant other = stored(QStringLiteral("SELECT CMPLX_ID FROM STRUCT WHERE PD_ID_AK = 2"));
    const QVariant otherStruct = stored(QStringLiteral("SELECT STRUCT_ID FROM STRUCT WHERE PD_ID_AK = 2"));
    try {
        PendingEdit edit(*rs);
        edit.setValue(QStringLiteral("CMPLX_ID"), other);
        edit.setValue(QStringLiteral("STRUCT_ID"), otherStruct);
        edit.update();   // a duplicate natural key
        ADD_FAILURE() << "the duplicate was written";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), err::DuplicateKey);
    }
    // The exception unwinds through the guard, and its end cancels the failed edit, so the
    // recordset is not left editing.
    EXPECT_FALSE(rs->editing());
}

// A PendingEdit edits one existing row. Taken for a row being added, edit() would drop the new
// row's values and the next update overwrite the current row; an addNew in its midst would turn
// its update into an insert. Both raise and write nothing; the row being added stays pending.
TEST_F(RecordsetTest, APendingEditRefusesARowBeingAdded) {
    // The comma-joined names serve as a fingerprint of the table, so any write, however small,
    // shows as a change.
    const auto names = [this] { return stored(QStringLiteral("SELECT group_concat(NAME, ',') FROM STRUCT")); };
    const QVariant before = names();
    rs->moveFirst();

    rs->addNew();
    rs->setValue(QStringLiteral("NAME"), QStringLiteral("Delta"));
    // Building the guard while a row is being added raises, and the pending row keeps its values,
    // as the next two checks show.
    const DbError made = errorOf([&] { PendingEdit edit(*rs); });
    EXPECT_EQ(made.number(), err::InvalidProcedureCall);
    EXPECT_EQ(made.description(), QStringLiteral("Invalid procedure call or argument"));
    EXPECT_TRUE(rs->adding());
    EXPECT_EQ(rs->value(QStringLiteral("NAME")), QVariant(QStringLiteral("Delta")));
    rs->cancelUpdate();

    {
        PendingEdit edit(*rs);
        edit.setValue(QStringLiteral("NAME"), QStringLiteral("Renamed"));
        rs->addNew();   // another writer takes the recordset over to adding a row
        EXPECT_EQ(errorOf([&] { edit.setValue(QStringLiteral("NAME"), QStringLiteral("Renamed")); }).number(),
                  err::InvalidProcedureCall);
        EXPECT_EQ(errorOf([&] { edit.update(); }).number(), err::InvalidProcedureCall);
    }
    EXPECT_TRUE(rs->adding());   // the guard's end leaves the other writer's row alone
    rs->cancelUpdate();
    EXPECT_EQ(names(), before);
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM STRUCT")).toInt(), 4);
}

// The seed's keys 1, 2, 5, 7 are also their rowids, so a walk from moveFirst gives them in that
// order.
TEST_F(RecordsetTest, MovesWalkTheRowidOrderAndStopAtBothEnds) {
    EXPECT_FALSE(rs->bof());
    EXPECT_EQ(rs->recordCount(), 4);

    std::vector<qint64> keys;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        keys.push_back(key());
    EXPECT_EQ(keys, (std::vector<qint64>{1, 2, 5, 7}));
    // Running off the end sets EOF only; BOF stays false.
    EXPECT_FALSE(rs->bof());
    EXPECT_EQ(errorOf([&] { key(); }).number(), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->moveNext(); }).number(), err::NoCurrentRecord);

    rs->movePrevious();
    EXPECT_EQ(key(), 7);
    rs->moveFirst();
    // movePrevious from the first row steps onto BOF, a position before the first row with no
    // record.
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());
    EXPECT_FALSE(rs->eof());
    EXPECT_EQ(errorOf([&] { rs->movePrevious(); }).number(), err::NoCurrentRecord);
    // moveNext from BOF comes back to the first row.
    rs->moveNext();
    EXPECT_EQ(key(), 1);
    rs->moveLast();
    EXPECT_EQ(key(), 7);
}

// Two helpers given the same recordset see one cursor: a move by either shows to the other.
TEST_F(RecordsetTest, EveryUserSeesTheOnePosition) {
    locate(*rs, 5);
    EXPECT_EQ(readKey(*rs), 5);
    rs->moveNext();
    EXPECT_EQ(readKey(*rs), 7);
}

struct FindCase {
    const char* name;
    Recordset::Criteria criteria;
    std::vector<qint64> keys;
};

TEST_F(RecordsetTest, FindFirstAndFindNextVisitEveryMatchInOrder) {
    const QString cmplx = QStringLiteral("CMPLX_ID"), structId = QStringLiteral("STRUCT_ID"),
                  name = QStringLiteral("NAME");
    // In the integer key case the lower-case pd_id_ak shows that field names match regardless of
    // letter case. Whether values match regardless of case depends on the column: STRUCT_ID is
    // NOCASE, while NAME has no collation. A Null criterion finds row 7, whose NAME is NULL, so a
    // Null is matched as a value and not treated as no match.
    const std::vector<FindCase> cases = {
        {"text", {{cmplx, "10001"}}, {1, 2}},
        {"NOCASE column ignores letter case", {{structId, "a1"}}, {1, 5}},
        {"NOCASE column, upper case criterion", {{structId, "C3"}}, {7}},
        {"plain column keeps letter case", {{name, "alpha"}}, {}},
        {"plain column, exact case", {{name, "Alpha"}}, {1}},
        {"Null criterion matches Null", {{name, QVariant()}}, {7}},
        {"two columns", {{cmplx, "10002"}, {structId, "A1"}}, {5}},
        {"integer key", {{QStringLiteral("pd_id_ak"), 2}}, {2}},
        {"no row", {{cmplx, "99999"}}, {}},
    };
    for (const FindCase& c : cases) {
        // Labels any failure with the case's name, since all cases run in one test.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findAll(c.criteria), c.keys);
    }
}

TEST_F(RecordsetTest, NoMatchLeavesThePositionWhereItWas) {
    // moveNext from the first row lands on key 2; the failed find that follows must leave it
    // there.
    rs->moveNext();
    rs->findFirst({{QStringLiteral("CMPLX_ID"), QStringLiteral("99999")}});
    EXPECT_TRUE(rs->noMatch());
    EXPECT_EQ(key(), 2);

    rs->findFirst({{QStringLiteral("CMPLX_ID"), QStringLiteral("10002")}});
    EXPECT_FALSE(rs->noMatch());
    // Key 5 is the only member with CMPLX_ID 10002, so findNext finds nothing and stays on it.
    rs->findNext({{QStringLiteral("CMPLX_ID"), QStringLiteral("10002")}});
    EXPECT_TRUE(rs->noMatch());
    EXPECT_EQ(key(), 5);
}

TEST_F(RecordsetTest, UnknownFieldIsRefused) {
    EXPECT_EQ(errorOf([&] { rs->findFirst({{QStringLiteral("NOPE"), 1}}); }).number(),
              err::NoSuchField);
    EXPECT_EQ(errorOf([&] { rs->value(QStringLiteral("NOPE")); }).number(), err::NoSuchField);
    // Without edit, setValue would raise UpdateWithoutEdit before the field name was ever checked.
    rs->edit();
    EXPECT_EQ(errorOf([&] { rs->setValue(QStringLiteral("NOPE"), 1); }).number(),
              err::NoSuchField);
    // The constructor itself checks that the table exists.
    EXPECT_EQ(errorOf([&] { Recordset missing(*db, QStringLiteral("NOPE")); }).number(),
              err::NoSuchTable);
}

TEST_F(RecordsetTest, RowsAddedBySqlJoinOnlyAtRequery) {
    // Rows inserted by plain SQL are in the file but not among the recordset's members.
    db->execute(QStringLiteral("INSERT INTO STRUCT (PD_ID_AK, CMPLX_ID, STRUCT_ID, NAME) "
                               "VALUES (3, '10002', 'Z9', 'Delta'), (9, '10009', 'Y8', 'Echo')"));
    EXPECT_EQ(rs->recordCount(), 4);
    EXPECT_TRUE(findAll({{QStringLiteral("NAME"), QStringLiteral("Echo")}}).empty());
    // Row 3 matches and lies between members; the search passes over it.
    EXPECT_EQ(findAll({{QStringLiteral("CMPLX_ID"), QStringLiteral("10002")}}),
              (std::vector<qint64>{5}));
    // moveLast stays on 7 and does not reach the newly inserted 9.
    rs->moveLast();
    EXPECT_EQ(key(), 7);

    // requery reads the membership again (4 members plus the 2 inserted rows gives 6) and goes
    // back to the first row.
    rs->requery();
    EXPECT_EQ(rs->recordCount(), 6);
    EXPECT_EQ(rs->position(), 0);
    EXPECT_EQ(key(), 1);
    // Row 3 now joins and, in rowid order, comes before 5.
    EXPECT_EQ(findAll({{QStringLiteral("CMPLX_ID"), QStringLiteral("10002")}}),
              (std::vector<qint64>{3, 5}));
}

// A requery with nothing written since the membership was read keeps it; a row added by any
// writer of the database, another recordset included, joins at the next requery.
TEST_F(RecordsetTest, ARowAddedThroughAnotherRecordsetJoinsAtRequery) {
    // Nothing has been written since the membership was read, so the count stays 4.
    rs->requery();
    EXPECT_EQ(rs->recordCount(), 4);
    Recordset other(*db, QStringLiteral("STRUCT"));
    other.addNew();
    other.setValue(QStringLiteral("PD_ID_AK"), 8);
    other.setValue(QStringLiteral("CMPLX_ID"), QStringLiteral("10004"));
    other.setValue(QStringLiteral("STRUCT_ID"), QStringLiteral("D4"));
    other.update();
    // The other recordset's insert is written to the file, but this recordset's count stays 4
    // until requery.
    EXPECT_EQ(rs->recordCount(), 4);
    rs->requery();
    EXPECT_EQ(rs->recordCount(), 5);
    rs->moveLast();
    // Key 8 is the highest rowid, so it becomes the last member.
    EXPECT_EQ(key(), 8);
}

// Rows read inside a transaction that is then rolled back leave at the next requery.
TEST_F(RecordsetTest, ARequeryAfterARollbackDropsTheRowsItUndid) {
    {
        // The transaction is never committed, so it rolls back when the scope ends; the test's
        // title expects exactly that.
        Transaction tx(*db);
        db->execute(QStringLiteral("INSERT INTO STRUCT (PD_ID_AK, CMPLX_ID, STRUCT_ID) VALUES (9, '10009', 'Y8')"));
        // Inside the transaction the uncommitted row 9 is visible, giving 5 members.
        rs->requery();
        EXPECT_EQ(rs->recordCount(), 5);
    }
    // After the rollback row 9 no longer exists, so the requery drops it and 7 is last again.
    rs->requery();
    EXPECT_EQ(rs->recordCount(), 4);
    rs->moveLast();
    EXPECT_EQ(key(), 7);
}

// A write run through a call that reads its rows back is a write all the same.
TEST_F(RecordsetTest, ARowDeletedThroughAQueryLeavesAtRequery) {
    rs->requery();
    EXPECT_EQ(rs->recordCount(), 4);
    // The DELETE ... RETURNING runs through query, which reads rows back; one row is returned, for
    // the one deleted.
    EXPECT_EQ(db->query(QStringLiteral("DELETE FROM STRUCT WHERE PD_ID_AK = 7 RETURNING PD_ID_AK")).size(), 1u);
    rs->requery();
    EXPECT_EQ(rs->recordCount(), 3);
    rs->moveLast();
    EXPECT_NE(key(), 7);
}

// The value changed by plain SQL shows at the next read, so value does not answer from a copy
// taken earlier.
TEST_F(RecordsetTest, AValueWrittenByAnyoneShowsAtTheNextRead) {
    EXPECT_EQ(rs->value(QStringLiteral("NAME")).toString(), QStringLiteral("Alpha"));
    db->execute(QStringLiteral("UPDATE STRUCT SET NAME = ? WHERE PD_ID_AK = ?"),
                {QStringLiteral("Changed"), 1});
    EXPECT_EQ(rs->value(QStringLiteral("NAME")).toString(), QStringLiteral("Changed"));
}

// A row a recordset keeps is read again only when a write may have reached it: a write of
// another table's rows through its recordset leaves it good, unless the schema carries that
// write further (a cascade, a trigger).
struct KeptRowCase {
    const char* name;
    // Runs the write; struct_ is on row 1, month_ on row 11 with its STATUS read.
    std::function<void(Database&, Recordset& struct_, Recordset& month)> write;
    // Whether month's kept row must be read from the file again after the STRUCT write.
    bool readAgain;
    QString status;   // what month_ reads afterwards
};

// Uses the same fixture with one KeptRowCase per instance.
class KeptRowTest : public RecordsetTest, public ::testing::WithParamInterface<KeptRowCase> {};

TEST_P(KeptRowTest, IsReadAgainOnlyWhenAWriteMayHaveReachedIt) {
    // month keeps row 11 (PD_ID_AK 1, STATUS 'A'), and rs sits on its parent row 1.
    Recordset month(*db, QStringLiteral("MONTH"));
    month.findFirst({{QStringLiteral("SA_ID_AK"), 11}});
    rs->findFirst({{QStringLiteral("PD_ID_AK"), 1}});
    // The schema is read at the first write of a recordset; one is made before every case.
    rs->edit();
    rs->setValue(QStringLiteral("DEPTH"), 11.0);
    rs->update();
    // Each case's write runs after the first write, so a trigger or table it adds comes after the
    // schema was first read.
    GetParam().write(*db, *rs, month);
    // Reading STATUS here makes month hold the row before tracing starts.
    ASSERT_EQ(month.value(QStringLiteral("STATUS")).toString(), QStringLiteral("A"));

    int monthReads = 0;
    // Counts SELECTs on MONTH by rowid, which is how the test recognises month reading its row
    // again; other statements are ignored.
    db->setStatementTrace([&](const QString& sql, const QVariantList&) {
        if (sql.startsWith(QLatin1String("SELECT")) && sql.contains(QLatin1String("FROM \"MONTH\" WHERE rowid")))
            ++monthReads;
    });
    rs->edit();
    rs->setValue(QStringLiteral("NAME"), QStringLiteral("Changed"));
    rs->update();
    // With a trigger in place, the update of STRUCT row 1 sets STATUS to 'T' on its month rows,
    // row 11 among them; without one it stays 'A'.
    EXPECT_EQ(month.value(QStringLiteral("STATUS")).toString(), GetParam().status);
    EXPECT_EQ(monthReads, GetParam().readAgain ? 1 : 0);
    EXPECT_EQ(stored(QStringLiteral("SELECT NAME FROM STRUCT WHERE PD_ID_AK = 1")).toString(),
              QStringLiteral("Changed"));
}

// The baseline: with no trigger or cascade, a STRUCT update cannot reach MONTH, so month's row is
// not read again.
void noWrite(Database&, Recordset&, Recordset&) {}

INSTANTIATE_TEST_SUITE_P(
    RecordsetTest, KeptRowTest,
    ::testing::Values(
        KeptRowCase{"AnotherTablesUpdate", noWrite, false, QStringLiteral("A")},
        KeptRowCase{"ATriggerCreatedSince",
                    [](Database& db, Recordset&, Recordset&) {
                        // A trigger added after the schema was first read must still be noticed
                        // for the next write to count as reaching MONTH.
                        db.execute(QStringLiteral("CREATE TRIGGER touch AFTER UPDATE ON STRUCT BEGIN "
                                                  "UPDATE MONTH SET STATUS = 'T' WHERE PD_ID_AK = NEW.PD_ID_AK; END"));
                    },
                    true, QStringLiteral("T")},
        KeptRowCase{"ATemporaryTrigger",
                    [](Database& db, Recordset&, Recordset&) {
                        // A TEMP trigger lives in the temp schema yet fires on main.STRUCT, so it
                        // must count as well.
                        db.execute(QStringLiteral("CREATE TEMP TRIGGER touch AFTER UPDATE ON main.STRUCT BEGIN "
                                                  "UPDATE MONTH SET STATUS = 'T' WHERE PD_ID_AK = NEW.PD_ID_AK; END"));
                    },
                    true, QStringLiteral("T")},
        KeptRowCase{"AnUpdateThatMayCascade",
                    [](Database& db, Recordset&, Recordset&) {
                        // LINK's ON UPDATE CASCADE means a STRUCT update may carry on into another
                        // table, so month's row is read again even though its STATUS stays 'A'.
                        db.execute(QStringLiteral("CREATE TABLE LINK (PD_ID_AK INTEGER REFERENCES STRUCT (PD_ID_AK) "
                                                  "ON UPDATE CASCADE, NOTE TEXT)"));
                    },
                    true, QStringLiteral("A")}),
    [](const ::testing::TestParamInfo<KeptRowCase>& info) { return std::string(info.param.name); });

TEST_F(RecordsetTest, ARowKeptIsReadAgainAfterItsParentsDeleteCascadedOrAnotherRecordsetChangedIt) {
    Recordset month(*db, QStringLiteral("MONTH"));
    // Both recordsets keep row 12, which was seeded with STATUS 'I'.
    Recordset other(*db, QStringLiteral("MONTH"));
    month.findFirst({{QStringLiteral("SA_ID_AK"), 12}});
    other.findFirst({{QStringLiteral("SA_ID_AK"), 12}});
    ASSERT_EQ(month.value(QStringLiteral("STATUS")).toString(), QStringLiteral("I"));
    other.edit();
    other.setValue(QStringLiteral("STATUS"), QStringLiteral("A"));
    other.update();
    // A write through the other recordset shows at month's next read.
    EXPECT_EQ(month.value(QStringLiteral("STATUS")).toString(), QStringLiteral("A"));

    rs->findFirst({{QStringLiteral("PD_ID_AK"), 1}});
    // MONTH rows reference STRUCT with ON DELETE CASCADE, so deleting parent 1 also removes rows
    // 11 and 12.
    rs->deleteCurrent();
    EXPECT_EQ(errorOf([&] { month.value(QStringLiteral("STATUS")); }).number(), err::RecordDeleted);
}

// A table whose schema carries a REPLACE conflict clause: an insert or update that meets a
// duplicate deletes the other row, and that delete cascades to the rows hanging on it, which
// another recordset may keep.
TEST_F(RecordsetTest, ARowKeptIsReadAgainAfterAReplacingWriteOfItsParentsTable) {
    // With ON CONFLICT REPLACE on the UNIQUE column, an insert or update that hits an existing
    // CODE deletes the older row instead of failing.
    db->execute(QStringLiteral("CREATE TABLE CODE (ID INTEGER PRIMARY KEY, CODE TEXT UNIQUE ON CONFLICT REPLACE)"));
    db->execute(
        QStringLiteral("CREATE TABLE USE (ID INTEGER PRIMARY KEY, CODE_ID INTEGER REFERENCES CODE (ID) "
                       "ON DELETE CASCADE, NOTE TEXT)"));
    db->execute(QStringLiteral("INSERT INTO CODE VALUES (1, 'X'), (2, 'Y')"));
    db->execute(QStringLiteral("INSERT INTO USE VALUES (1, 1, 'on X'), (2, 2, 'on Y')"));
    Recordset codes(*db, QStringLiteral("CODE"));
    Recordset uses(*db, QStringLiteral("USE"));
    // Moves uses to the given ID and returns its NOTE, so the next check has a kept row to read
    // again.
    auto note = [&uses](int id) {
        uses.findFirst({{QStringLiteral("ID"), id}});
        return uses.value(QStringLiteral("NOTE")).toString();
    };

    // An insert of a code already there replaces the row that USE 1 hangs on.
    ASSERT_EQ(note(1), QStringLiteral("on X"));
    codes.addNew();
    codes.setValue(QStringLiteral("ID"), 3);
    codes.setValue(QStringLiteral("CODE"), QStringLiteral("X"));
    // Code 'X' already belongs to ID 1, so inserting ID 3 with 'X' deletes ID 1; the cascade then
    // removes USE 1, which uses was keeping.
    codes.update();
    EXPECT_EQ(errorOf([&] { uses.value(QStringLiteral("NOTE")); }).number(), err::RecordDeleted);

    // An update to a code already there replaces the row that USE 2 hangs on.
    ASSERT_EQ(note(2), QStringLiteral("on Y"));
    codes.findFirst({{QStringLiteral("ID"), 3}});
    codes.edit();
    codes.setValue(QStringLiteral("CODE"), QStringLiteral("Y"));
    // Code 'Y' belongs to ID 2, so updating ID 3 to 'Y' deletes ID 2 and, by cascade, USE 2.
    codes.update();
    EXPECT_EQ(errorOf([&] { uses.value(QStringLiteral("NOTE")); }).number(), err::RecordDeleted);
    // IDs 1 and 2 are gone and ID 3 now holds 'Y', so the concatenation gives "3Y".
    EXPECT_EQ(stored(QStringLiteral("SELECT group_concat(ID || CODE) FROM CODE")).toString(), QStringLiteral("3Y"));
}

TEST_F(RecordsetTest, NullReadsAsNullVariant) {
    locate(*rs, 5);
    // Row 5 was seeded with DEPTH NULL. The null variant converts to 0.0, and the lower-case field
    // name is accepted.
    EXPECT_TRUE(rs->value(QStringLiteral("DEPTH")).isNull());
    EXPECT_DOUBLE_EQ(rs->value(QStringLiteral("depth")).toDouble(), 0.0);
    locate(*rs, 1);
    EXPECT_DOUBLE_EQ(rs->value(QStringLiteral("DEPTH")).toDouble(), 10.5);
}

TEST_F(RecordsetTest, MemberDeletedBehindItsBackIsReportedAndSkipped) {
    locate(*rs, 5);
    // The row is deleted outside the recordset while it is current.
    db->execute(QStringLiteral("DELETE FROM STRUCT WHERE PD_ID_AK = 5"));
    const DbError e = errorOf([&] { rs->value(QStringLiteral("NAME")); });
    EXPECT_EQ(e.number(), err::RecordDeleted);
    EXPECT_EQ(e.description(), QStringLiteral("Record is deleted."));
    EXPECT_EQ(errorOf([&] { rs->edit(); }).number(), err::RecordDeleted);

    // Key 5 was the only member with CMPLX_ID 10002; now that it is gone, the search skips it and
    // finds nothing.
    EXPECT_TRUE(findAll({{QStringLiteral("CMPLX_ID"), QStringLiteral("10002")}}).empty());
    // Of the members with STRUCT_ID 'A1' (1 and 5), only 1 is left.
    EXPECT_EQ(findAll({{QStringLiteral("STRUCT_ID"), QStringLiteral("A1")}}),
              (std::vector<qint64>{1}));
}

TEST_F(RecordsetTest, AddNewInsertsOnlyTheGivenFieldsAndKeepsThePosition) {
    rs->moveNext();
    rs->addNew();
    rs->setValue(QStringLiteral("PD_ID_AK"), 8);
    rs->setValue(QStringLiteral("CMPLX_ID"), QStringLiteral("10004"));
    rs->setValue(QStringLiteral("STRUCT_ID"), QStringLiteral("D4"));
    // Before update, value reads the pending values, and fields not set read as Null.
    EXPECT_EQ(rs->value(QStringLiteral("CMPLX_ID")).toString(), QStringLiteral("10004"));
    EXPECT_TRUE(rs->value(QStringLiteral("NAME")).isNull());
    rs->update();

    EXPECT_FALSE(rs->editing());
    // Adding does not move the recordset; it stays on key 2, the row it was on before.
    EXPECT_EQ(key(), 2);
    // lastModified gives the rowid of the row just written, 8 here.
    EXPECT_EQ(rs->lastModified(), 8);
    EXPECT_EQ(rs->recordCount(), 5);
    // AREA was not given, so the insert leaves it out and the column's DEFAULT 'GOM' applies.
    EXPECT_EQ(stored(QStringLiteral("SELECT AREA FROM STRUCT WHERE PD_ID_AK = 8")).toString(),
              QStringLiteral("GOM"));
    // typeof shows that NAME was stored as a real NULL, since it was left out of the insert.
    EXPECT_EQ(stored(QStringLiteral("SELECT typeof(NAME) FROM STRUCT WHERE PD_ID_AK = 8"))
                  .toString(),
              QStringLiteral("null"));

    rs->moveLast();
    EXPECT_EQ(key(), 8);
    EXPECT_EQ(findAll({{QStringLiteral("CMPLX_ID"), QStringLiteral("10004")}}),
              (std::vector<qint64>{8}));
    // moveToRowid succeeds for a member and returns false for rowid 3, which does not exist.
    EXPECT_TRUE(rs->moveToRowid(2));
    EXPECT_EQ(key(), 2);
    EXPECT_FALSE(rs->moveToRowid(3));
}

TEST_F(RecordsetTest, AddNewOnATableWithoutIntegerKeyJoinsTheEmptyRecordset) {
    // FINDING has no INTEGER PRIMARY KEY, so its rows are identified by SQLite's implicit rowid.
    Recordset findings(*db, QStringLiteral("FINDING"));
    findings.addNew();
    findings.setValue(QStringLiteral("UserID"), QStringLiteral("10001"));
    findings.update();
    findings.addNew();
    // Even with no field set, update inserts a row, leaving every column at its default.
    findings.update();  // no field given: every column takes its default

    EXPECT_EQ(findings.recordCount(), 2);
    // The second insert got rowid 2.
    EXPECT_EQ(findings.lastModified(), 2);
    // The recordset started empty at BOF and adding did not move it, so it is still at BOF.
    EXPECT_TRUE(findings.bof());
    findings.moveFirst();
    EXPECT_EQ(findings.value(QStringLiteral("UserID")).toString(), QStringLiteral("10001"));
    findings.moveNext();
    EXPECT_TRUE(findings.value(QStringLiteral("UserID")).isNull());
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM FINDING")).toInt(), 2);
}

TEST_F(RecordsetTest, EditWritesOnlyTheChangedFields) {
    // No move is made first, so the edit is on key 1.
    rs->edit();
    rs->setValue(QStringLiteral("NAME"), QStringLiteral("Renamed"));
    EXPECT_EQ(rs->value(QStringLiteral("NAME")).toString(), QStringLiteral("Renamed"));
    EXPECT_EQ(rs->value(QStringLiteral("CMPLX_ID")).toString(), QStringLiteral("10001"));
    // Another writer changes a field this edit did not touch; update must not undo it.
    db->execute(QStringLiteral("UPDATE STRUCT SET AREA = 'Other' WHERE PD_ID_AK = 1"));
    rs->update();

    // After an edit, lastModified gives the edited row's rowid.
    EXPECT_EQ(rs->lastModified(), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT NAME || '/' || AREA FROM STRUCT WHERE PD_ID_AK = 1"))
                  .toString(),
              QStringLiteral("Renamed/Other"));
    // After update, value reads the stored value, which is the one the edit set.
    EXPECT_EQ(rs->value(QStringLiteral("NAME")).toString(), QStringLiteral("Renamed"));
}

TEST_F(RecordsetTest, CancelUpdateWritesNothing) {
    rs->addNew();
    rs->setValue(QStringLiteral("PD_ID_AK"), 8);
    // Both ways of cancelling, after addNew and after edit, are checked to leave the file and the
    // current row as they were.
    rs->cancelUpdate();
    rs->edit();
    rs->setValue(QStringLiteral("NAME"), QStringLiteral("Renamed"));
    rs->cancelUpdate();

    EXPECT_FALSE(rs->editing());
    EXPECT_EQ(rs->recordCount(), 4);
    EXPECT_EQ(rs->value(QStringLiteral("NAME")).toString(), QStringLiteral("Alpha"));
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM STRUCT")).toInt(), 4);
    EXPECT_EQ(stored(QStringLiteral("SELECT NAME FROM STRUCT WHERE PD_ID_AK = 1")).toString(),
              QStringLiteral("Alpha"));
}

TEST_F(RecordsetTest, EditingCallsWithoutAddNewOrEditRaise3020) {
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"setValue", [&] { rs->setValue(QStringLiteral("NAME"), QStringLiteral("x")); }},
        {"update", [&] { rs->update(); }},
        {"cancelUpdate", [&] { rs->cancelUpdate(); }},
        {"setValue after a move ended the edit",
         [&] {
             // The move ends the edit, so the setValue that follows is outside any edit.
             rs->edit();
             rs->moveNext();
             rs->setValue(QStringLiteral("NAME"), QStringLiteral("x"));
         }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        const DbError e = errorOf(call);
        EXPECT_EQ(e.number(), err::UpdateWithoutEdit);
        EXPECT_EQ(e.description(), QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    }
}

TEST_F(RecordsetTest, DuplicateKeyRaises3022AndKeepsTheEditForCancel) {
    rs->addNew();
    rs->setValue(QStringLiteral("CMPLX_ID"), QStringLiteral("10001"));
    // STRUCT_ID is NOCASE, so 'b2' collides with row 2's ('10001', 'B2') under STRUCT_NK.
    rs->setValue(QStringLiteral("STRUCT_ID"), QStringLiteral("b2"));
    DbError e = errorOf([&] { rs->update(); });
    EXPECT_EQ(e.number(), err::DuplicateKey);
    EXPECT_EQ(e.description(),
              QStringLiteral("The changes you requested to the table were not successful because "
                             "they would create duplicate values in the index, primary key, or "
                             "relationship.  Change the data in the field or fields that contain "
                             "duplicate data, remove the index, or redefine the index to permit "
                             "duplicate entries and try again."));
    // The failed update keeps the edit open, so the caller can change a value and retry, or
    // cancel.
    EXPECT_TRUE(rs->editing());
    EXPECT_EQ(rs->recordCount(), 4);
    rs->cancelUpdate();

    locate(*rs, 5);
    rs->edit();
    // Row 5's STRUCT_ID is A1, so giving it CMPLX_ID 10001 collides with row 1.
    rs->setValue(QStringLiteral("CMPLX_ID"), QStringLiteral("10001"));
    EXPECT_EQ(errorOf([&] { rs->update(); }).number(), err::DuplicateKey);
    EXPECT_TRUE(rs->editing());
    rs->cancelUpdate();
    // cancelUpdate drops the pending value, and row 5 again reads its stored 10002.
    EXPECT_EQ(rs->value(QStringLiteral("CMPLX_ID")).toString(), QStringLiteral("10002"));
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM STRUCT")).toInt(), 4);
}

TEST_F(RecordsetTest, DeleteLeavesNoCurrentRecordUntilTheNextMove) {
    rs->deleteCurrent();  // key 1, whose months go with it
    // Both seeded MONTH rows belong to parent 1, so the cascade leaves none.
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM MONTH")).toInt(), 0);
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_FALSE(rs->bof());
    EXPECT_FALSE(rs->eof());
    EXPECT_EQ(errorOf([&] { key(); }).number(), err::NoCurrentRecord);
    // After a delete, moveNext goes to the member that followed the deleted one.
    rs->moveNext();
    EXPECT_EQ(key(), 2);

    locate(*rs, 5);
    rs->deleteCurrent();
    // Likewise movePrevious goes to the member before the deleted one: with 1 and 5 deleted, that
    // is 2.
    rs->movePrevious();
    EXPECT_EQ(key(), 2);

    rs->moveLast();
    rs->deleteCurrent();  // key 7, the last row
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT group_concat(PD_ID_AK) FROM STRUCT")).toString(),
              QStringLiteral("2"));

    rs->moveFirst();
    rs->deleteCurrent();  // the only row left
    // Deleting the last member leaves the recordset empty, at both BOF and EOF.
    EXPECT_TRUE(rs->bof());
    EXPECT_TRUE(rs->eof());
    // movePrevious at BOF on an empty recordset does not raise, while moveFirst does.
    rs->movePrevious();
    EXPECT_EQ(errorOf([&] { rs->moveFirst(); }).number(), err::NoCurrentRecord);
}

TEST_F(RecordsetTest, DeleteWhereDropsTheRowsItDeletedAndStartsAtTheFirstRow) {
    // A row added by SQL is no member: it is deleted from the file but never joins.
    db->execute(QStringLiteral("INSERT INTO STRUCT (PD_ID_AK, CMPLX_ID, STRUCT_ID) VALUES (9, '10001', 'Z9')"));
    locate(*rs, 7);
    // The count is of rows deleted in the file: members 1 and 2 plus row 9, which is not a member,
    // give 3.
    EXPECT_EQ(rs->deleteWhere(QStringLiteral("CMPLX_ID = ?"), {QStringLiteral("10001")}), 3);
    EXPECT_EQ(rs->recordCount(), 2);
    // After deleteWhere the recordset is on the first remaining member, whatever row it was on
    // before.
    EXPECT_EQ(rs->position(), 0);
    EXPECT_EQ(key(), 5);
    rs->moveNext();
    EXPECT_EQ(key(), 7);
    EXPECT_EQ(stored(QStringLiteral("SELECT group_concat(PD_ID_AK) FROM STRUCT")).toString(), QStringLiteral("5,7"));

    // Nothing met: nothing changes but the position.
    EXPECT_EQ(rs->deleteWhere(QStringLiteral("CMPLX_ID = ?"), {QStringLiteral("none")}), 0);
    EXPECT_EQ(rs->recordCount(), 2);
    EXPECT_EQ(key(), 5);

    // Deleting every member leaves the recordset empty, at both BOF and EOF.
    EXPECT_EQ(rs->deleteWhere(QStringLiteral("PD_ID_AK > ?"), {0}), 2);
    EXPECT_TRUE(rs->bof());
    EXPECT_TRUE(rs->eof());
}

TEST_F(RecordsetTest, WriteHookRefusalFailsRecordsetWritesAndWritesNothing) {
    // The hook raises on every write, so each recordset write below fails with its error.
    db->setWriteHook([](const QString&) {
        throw DbError(err::General, QStringLiteral("Refused."));
    });
    rs->addNew();
    rs->setValue(QStringLiteral("PD_ID_AK"), 8);
    EXPECT_EQ(errorOf([&] { rs->update(); }).description(), QStringLiteral("Refused."));
    // A refused update keeps the edit, just as a failed one does.
    EXPECT_TRUE(rs->editing());
    rs->cancelUpdate();
    EXPECT_EQ(errorOf([&] { rs->deleteCurrent(); }).description(), QStringLiteral("Refused."));
    EXPECT_EQ(errorOf([&] { rs->deleteWhere(QStringLiteral("PD_ID_AK > ?"), {0}); }).description(),
              QStringLiteral("Refused."));

    // Nothing was written, so the count, the position and the file are as seeded.
    EXPECT_EQ(rs->recordCount(), 4);
    EXPECT_EQ(key(), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM STRUCT")).toInt(), 4);
}

// The trees and the QC walk locate rows once per row; a search that scans from the first row
// in C++ would make that quadratic. How long the searches take is the benchmark's to measure
// (BM_FindEquipmentMonths); here each search finds its row among many.
TEST(RecordsetScale, FindFirstOnALargeIndexedTableFindsEachRow) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.mdb"));
    // A recursive CTE fills 100,000 rows, each with CODE 'c' followed by its ID, under an index on
    // CODE.
    test::createFile(path,
                     {QStringLiteral("CREATE TABLE BIG (ID INTEGER PRIMARY KEY, "
                                     "CODE TEXT COLLATE NOCASE, N INTEGER)"),
                      QStringLiteral("CREATE INDEX BIG_CODE ON BIG (CODE)"),
                      QStringLiteral("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                     "FROM s WHERE i < 100000) "
                                     "INSERT INTO BIG (ID, CODE, N) SELECT i, 'c' || i, i % 7 FROM s")});
    auto db = Database::open(path);
    Recordset big(*db, QStringLiteral("BIG"));
    ASSERT_EQ(big.recordCount(), 100000);

    // A fixed seed makes the 1,000 picks the same on every run.
    std::mt19937 random(2017);
    std::uniform_int_distribution<int> pick(1, 100000);
    for (int i = 0; i < 1000; ++i) {
        const int id = pick(random);
        // The criterion's upper-case 'C' finds the lower-case codes because CODE is NOCASE.
        big.findFirst({{QStringLiteral("CODE"), QStringLiteral("C%1").arg(id)}});
        ASSERT_FALSE(big.noMatch());
        // IDs are the rowids from 1, so the row with ID id is at 0-based position id - 1.
        ASSERT_EQ(big.position(), id - 1);
    }
}

}  // namespace
}  // namespace tulve::db
