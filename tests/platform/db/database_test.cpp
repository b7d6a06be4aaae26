/*
 * Tests the Database wrapper over Qt's SQLite driver: opening and its errors, bound values and how
 * each kind is stored, row visiting, error numbers, nested transactions, write hooks, full-disk
 * loss, exclusive holding and copying by vacuum. Each DatabaseTest builds a fresh file in its own
 * temporary directory from the test schema and seed, opens it, and checks results both through the
 * object and through readFromFile, which sees only what has reached the file, so uncommitted work
 * is told apart from committed work. Failures are caught with errorOf, which hands back the
 * DbError thrown, and are checked by number and description.
 */
#include "platform/db/database.h"

#include "db_test_support.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace tulve::db {
namespace {

using test::errorOf;
using test::readFromFile;

// The whole description a duplicate key error must carry; the unique-index and primary-key cases
// below compare it in full rather than by a fragment.
const QString kDuplicateText = QStringLiteral(
    "The changes you requested to the table were not successful because they would create "
    "duplicate values in the index, primary key, or relationship.  Change the data in the "
    "field or fields that contain duplicate data, remove the index, or redefine the index to "
    "permit duplicate entries and try again.");

// Reads the file's raw bytes so that a failed write can be proven to have left the file byte for
// byte as it was; the tests close the Database before reading. A failed open is recorded as a test
// failure and yields empty bytes, which then fail the comparison.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Members are destroyed in reverse order of declaration, so db closes its connection before dir
// removes the directory holding the file.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("tulve.mdb"));
        test::createFile(path, test::kSchema + test::kSeed);
        db = Database::open(path);
    }

    // Reads one integer through readFromFile, so the count reflects only what has reached the
    // file, not work still inside an open transaction of db.
    qint64 stored(const QString& sql, const QVariantList& params = {}) {
        return readFromFile(path, sql, params).toLongLong();
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Database> db;
};

// Every other test opens files through this driver, so its absence is reported here on its own.
TEST(DatabaseDriver, QtSqliteDriverIsInstalled) {
    EXPECT_TRUE(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")));
}

// The temporary directory starts empty, so the path names no file; opening must report it and must
// not leave a new empty database behind.
TEST(DatabaseOpen, MissingFileIsReportedAndNotCreated) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tulve.mdb"));
    const DbError e = errorOf([&] { Database::open(path); });
    EXPECT_EQ(e.number(), err::FileNotFound);
    EXPECT_EQ(e.description(), QStringLiteral("Could not find file '%1'.").arg(path));
    EXPECT_FALSE(QFileInfo::exists(path));
}

// A file with the right extension but plain text content must be refused as not a database rather
// than opened.
TEST(DatabaseOpen, TextFileNamedMdbIsNotADatabase) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.mdb"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Shopping list:\n- milk\n- bread\nThis is plain text, not a database file.\n");
    f.close();

    const DbError e = errorOf([&] { Database::open(path); });
    EXPECT_EQ(e.number(), err::NotADatabase);
    EXPECT_EQ(e.description(), QStringLiteral("Unrecognized database format '%1'.").arg(path));
}

// BEGIN EXCLUSIVE on a second connection holds the file's lock, so open fails with FileLocked;
// after ROLLBACK releases it, the same open succeeds. The inner block ends holder and q before
// removeDatabase, since Qt warns when a connection is removed while still in use.
TEST(DatabaseOpen, FileHeldExclusivelyByAnotherConnectionIsLocked) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tulve.mdb"));
    test::createFile(path, test::kSchema);

    const QString name = QStringLiteral("db_test_holder");
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        holder.setDatabaseName(path);
        ASSERT_TRUE(holder.open());
        QSqlQuery q(holder);
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));

        const DbError e = errorOf([&] { Database::open(path); });
        EXPECT_EQ(e.number(), err::FileLocked);

        ASSERT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
        EXPECT_NO_THROW(Database::open(path));
        holder.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// With foreign keys enforced, deleting structure 1 takes the seed's two MONTH rows with it, so the
// count read from the file drops to 0; journal mode delete keeps no separate write-ahead file
// beside the database.
TEST_F(DatabaseTest, ConnectionEnforcesForeignKeysDistrustsSchemaAndKeepsOneFile) {
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA trusted_schema")).toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));

    db->execute(QStringLiteral("DELETE FROM STRUCT WHERE PD_ID_AK = ?"), {1});
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM MONTH")), 0);
}

// Each open adds exactly one named Qt connection and close removes it again; using a closed object
// throws DatabaseClosed, while the first object still reads the seed's four structures.
TEST_F(DatabaseTest, EachObjectHasItsOwnConnectionAndReleasesItOnClose) {
    const int before = QSqlDatabase::connectionNames().size();
    auto second = Database::open(path);
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before + 1);

    second->close();
    EXPECT_FALSE(second->isOpen());
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before);
    EXPECT_EQ(errorOf([&] { second->query(QStringLiteral("SELECT 1")); }).number(),
              err::DatabaseClosed);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM STRUCT")).toInt(), 4);
}

// The seed's keys above 1 are 2, 5 and 7, handed over in the ORDER BY order. A visitor's throw
// stops the walk at the second row and arrives unchanged, and the statement is reset so the next
// query runs.
TEST_F(DatabaseTest, ForEachRowHandsOverTheRowsInOrderAndStopsOnTheVisitorsError) {
    QList<qint64> keys;
    db->forEachRow(QStringLiteral("SELECT PD_ID_AK FROM STRUCT WHERE PD_ID_AK > ? ORDER BY PD_ID_AK"), {1},
                   [&](const Row& r) { keys << r[0].toLongLong(); });
    EXPECT_EQ(keys, (QList<qint64>{2, 5, 7}));

    int visited = 0;
    const DbError e = errorOf([&] {
        db->forEachRow(QStringLiteral("SELECT PD_ID_AK FROM STRUCT ORDER BY PD_ID_AK"), {}, [&](const Row&) {
            if (++visited == 2)
                throw DbError(err::General, QStringLiteral("stop"));
        });
    });
    EXPECT_EQ(e.description(), QStringLiteral("stop"));
    EXPECT_EQ(visited, 2);
    // The statement is left clean for the next use.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM STRUCT")).toInt(), 4);
}

// The quote, double quote and semicolons are stored as plain text because the value is bound, not
// spliced into the SQL; QVariant() is stored as SQL NULL, as typeof() shows.
TEST_F(DatabaseTest, ValuesTravelAsBoundParametersAndNullIsNull) {
    const QString hostile = QStringLiteral("O'Brien\"; DROP TABLE STRUCT; --");
    db->execute(QStringLiteral("INSERT INTO STRUCT (PD_ID_AK, CMPLX_ID, NAME, DEPTH) "
                               "VALUES (?, ?, ?, ?)"),
                {9, hostile, QVariant(), 1.25});

    EXPECT_EQ(readFromFile(path, QStringLiteral("SELECT CMPLX_ID FROM STRUCT WHERE PD_ID_AK = 9"))
                  .toString(),
              hostile);
    EXPECT_EQ(readFromFile(path, QStringLiteral("SELECT typeof(NAME) FROM STRUCT WHERE PD_ID_AK = 9"))
                  .toString(),
              QStringLiteral("null"));

    const auto rows = db->query(
        QStringLiteral("SELECT NAME, DEPTH, AREA FROM STRUCT WHERE PD_ID_AK = ?"), {9});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0][0].isNull());
    EXPECT_DOUBLE_EQ(rows[0][1].toDouble(), 1.25);
    // AREA is not set by this insert, so its value comes from the schema.
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("GOM"));
    // A query that finds no row gives a null QVariant, the same as a NULL column.
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT NAME FROM STRUCT WHERE PD_ID_AK = ?"), {42})
                    .isNull());
}

// What each kind of value becomes in the file, and what comes back: files written by
// earlier versions of the program hold the same forms.
TEST_F(DatabaseTest, EachKindOfValueIsStoredAndReadBackInItsOwnForm) {
    // One row per kind of bound value: what SQLite stores, as typeof() and as text, and the
    // QVariant type read back.
    struct Case {
        const char* name;
        QVariant bound;
        const char* storedType;   // SQLite's typeof()
        QString storedText;       // the stored value as text ("" for NULL)
        int readType;             // the QVariant type read back; 0 for a null QVariant
    };
    // Notable rows: empty text stays text and reads back non-null, unlike a null QString, which
    // binds as NULL; true becomes integer 1; 9007199254740993 is 2^53 + 1, which a double cannot
    // hold exactly, so it proves integers never pass through double; a date and time becomes ISO
    // text with milliseconds and reads back as a string.
    const Case cases[] = {
        {"text", QStringLiteral("O'Brien"), "text", QStringLiteral("O'Brien"), QMetaType::QString},
        {"empty text", QStringLiteral(""), "text", QString(), QMetaType::QString},
        {"text beyond ASCII", QStringLiteral("\u00d6lfeld N\u00ba 5 \u2014 \u5317 \U0001D11E"), "text",
         QStringLiteral("\u00d6lfeld N\u00ba 5 \u2014 \u5317 \U0001D11E"), QMetaType::QString},
        {"text with a NUL", QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"), "text",
         QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"), QMetaType::QString},
        {"null text", QVariant(QString()), "null", QString(), 0},
        {"null variant", QVariant(), "null", QString(), 0},
        {"int", 7, "integer", QStringLiteral("7"), QMetaType::LongLong},
        {"flag", true, "integer", QStringLiteral("1"), QMetaType::LongLong},
        {"long", Q_INT64_C(9007199254740993), "integer", QStringLiteral("9007199254740993"), QMetaType::LongLong},
        {"double", 1.25, "real", QStringLiteral("1.25"), QMetaType::Double},
        {"date and time", QDateTime(QDate(2017, 3, 5), QTime(14, 7, 0, 123)), "text",
         QStringLiteral("2017-03-05T14:07:00.123"), QMetaType::QString},
        {"bytes", QByteArray("ab"), "blob", QStringLiteral("ab"), QMetaType::QByteArray},
    };
    // X has no declared type, so SQLite keeps each value in the storage class it was bound with
    // and no column affinity converts it.
    db->execute(QStringLiteral("CREATE TABLE V (K INTEGER PRIMARY KEY, X)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the table so each case reads exactly its own single row.
        db->execute(QStringLiteral("DELETE FROM V"));
        db->execute(QStringLiteral("INSERT INTO V (K, X) VALUES (1, ?)"), {c.bound});
        EXPECT_EQ(readFromFile(path, QStringLiteral("SELECT typeof(X) FROM V")).toString(),
                  QString::fromLatin1(c.storedType));
        EXPECT_EQ(readFromFile(path, QStringLiteral("SELECT CAST(X AS TEXT) FROM V")).toString(), c.storedText);
        const QVariant back = db->scalar(QStringLiteral("SELECT X FROM V"));
        // A null QVariant is compared as 0, matching readType's convention for the null cases.
        EXPECT_EQ(back.isNull() ? 0 : back.typeId(), c.readType);
        if (c.readType == QMetaType::QString) {
            // Callers tell an empty text from NULL by isNull, so the empty string must not come
            // back as a null QString.
            EXPECT_FALSE(back.toString().isNull());   // an empty text is no Null
        }
        // A row read in place gives what the value read into a Row gives.
        int rows = 0;
        // The RowReader reads the value in place; every accessor must agree with the value the
        // Row-based scalar gave for the same case.
        db->forEachRow(QStringLiteral("SELECT X FROM V"), {}, [&](const RowReader& r) {
            ++rows;
            EXPECT_EQ(r.isNull(0), back.isNull());
            EXPECT_EQ(r.value(0), back);
            EXPECT_EQ(r.toString(0), back.toString());
            EXPECT_EQ(r.toString(0).isNull(), back.toString().isNull());
            if (c.readType == QMetaType::LongLong) {
                EXPECT_EQ(r.toInt64(0), back.toLongLong());
            }
        });
        EXPECT_EQ(rows, 1);
    }
}

// execute with RETURNING gives each deleted row to the visitor and returns the number of changed
// rows: the seed has two structures, A1 and B2, in complex 10001. The names are sorted because the
// order of returned rows is not relied on.
TEST_F(DatabaseTest, AWriteHandsOverTheRowsItReturns) {
    QStringList gone;
    const int changed = db->execute(QStringLiteral("DELETE FROM STRUCT WHERE CMPLX_ID = ? RETURNING STRUCT_ID"),
                                    {QStringLiteral("10001")},
                                    [&gone](const Row& row) { gone << row.at(0).toString(); });
    EXPECT_EQ(changed, 2);
    gone.sort();
    EXPECT_EQ(gone, (QStringList{"A1", "B2"}));
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM STRUCT")), 2);
}

// columns lists a table's columns in declared order and gives an empty list for an unknown table;
// hasTable matches FINDING though asked for in lower case.
TEST_F(DatabaseTest, SchemaQuestionsAndInsertRowid) {
    EXPECT_EQ(db->columns(QStringLiteral("MONTH")),
              (QStringList{"SA_ID_AK", "PD_ID_AK", "PA_MO", "STATUS"}));
    EXPECT_TRUE(db->columns(QStringLiteral("NOPE")).isEmpty());
    EXPECT_TRUE(db->hasTable(QStringLiteral("finding")));
    EXPECT_FALSE(db->hasTable(QStringLiteral("QC_XREF")));

    db->execute(QStringLiteral("INSERT INTO FINDING (UserID) VALUES (?)"), {QStringLiteral("u")});
    db->execute(QStringLiteral("INSERT INTO FINDING (UserID) VALUES (?)"), {QStringLiteral("v")});
    // FINDING starts empty in the seed, so the second insert gets rowid 2.
    EXPECT_EQ(db->lastInsertRowid(), 2);
}

struct ErrorCase {
    const char* name;
    QString sql;
    QVariantList params;
    int number;
    QString description;  // empty: checked by `contains`
    QString contains;
};

// Each case maps an SQLite failure onto the program's error number; only the number is checked
// where both description and contains are empty.
TEST_F(DatabaseTest, StatementFailuresCarryTheProgramsErrorNumbers) {
    const QString insertStruct =
        QStringLiteral("INSERT INTO STRUCT (PD_ID_AK, CMPLX_ID, STRUCT_ID) VALUES (?, ?, ?)");
    const std::vector<ErrorCase> cases = {
        {"unique index, other letter case", insertStruct, {20, "10001", "b2"}, err::DuplicateKey,
         kDuplicateText, {}},
        {"primary key", insertStruct, {5, "99999", "Z9"}, err::DuplicateKey, kDuplicateText, {}},
        {"foreign key",
         QStringLiteral("INSERT INTO MONTH (SA_ID_AK, PD_ID_AK) VALUES (?, ?)"), {30, 99},
         err::RelationViolation, {}, {}},
        {"no such table", QStringLiteral("SELECT * FROM NOPE"), {}, err::NoSuchTable,
         QStringLiteral("Could not find the table 'NOPE'."), {}},
        {"anything else", QStringLiteral("SELEC 1"), {}, err::General, {},
         QStringLiteral("syntax error")},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DbError e = errorOf([&] { db->execute(c.sql, c.params); });
        EXPECT_EQ(e.number(), c.number);
        if (!c.description.isEmpty()) {
            EXPECT_EQ(e.description(), c.description);
        }
        if (!c.contains.isEmpty()) {
            EXPECT_TRUE(e.description().contains(c.contains)) << e.description().toStdString();
        }
    }
    // None of the failed statements left a row behind: the seed's four structures remain.
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM STRUCT")), 4);
}

// A statement that failed must be reset so the same SQL runs again: the insert of an existing key
// fails, then the same text inserts key 30.
TEST_F(DatabaseTest, AStatementThatFailedRunsCleanlyNextTime) {
    const QString insert = QStringLiteral("INSERT INTO STRUCT (PD_ID_AK) VALUES (?)");
    EXPECT_EQ(errorOf([&] { db->execute(insert, {1}); }).number(), err::DuplicateKey);
    EXPECT_EQ(db->execute(insert, {30}), 1);

    const QString absolute = QStringLiteral("SELECT abs(?)");
    // abs of the smallest 64-bit integer has no positive counterpart, so SQLite reports an integer
    // overflow, which maps to General; the same SQL then works through both scalar and query.
    EXPECT_EQ(errorOf([&] { db->scalar(absolute, {std::numeric_limits<qint64>::min()}); }).number(),
              err::General);
    EXPECT_EQ(db->scalar(absolute, {-5}).toInt(), 5);
    EXPECT_EQ(db->query(absolute, {-6}).at(0).at(0).toInt(), 6);
}

// Each begin raises the depth by one and each commit lowers it; only the commit that returns depth
// to 0 writes the file, as the count read from the file shows (0, then 1).
TEST_F(DatabaseTest, NestedTransactionsReachTheFileOnlyAtTheOutermostCommit) {
    db->begin();
    db->begin();
    EXPECT_EQ(db->transactionDepth(), 2);
    db->execute(QStringLiteral("INSERT INTO FINDING (UserID) VALUES ('u')"));
    db->commit();
    EXPECT_EQ(db->transactionDepth(), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM FINDING")), 0);
    db->commit();
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM FINDING")), 1);

    // A commit with no transaction open is refused with General.
    EXPECT_EQ(errorOf([&] { db->commit(); }).number(), err::General);
}

// The outer Transaction is destroyed without commit, so everything is undone, including the inner
// level's committed insert and the outer level's delete, which would otherwise have taken MONTH
// rows with structure 1.
TEST_F(DatabaseTest, TransactionObjectRollsBackEverythingUnlessCommitted) {
    {
        Transaction outer(*db);
        db->execute(QStringLiteral("DELETE FROM STRUCT WHERE PD_ID_AK = 1"));
        {
            Transaction inner(*db);
            db->execute(QStringLiteral("INSERT INTO FINDING (UserID) VALUES ('u')"));
            inner.commit();
        }
    }
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM STRUCT")), 4);
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM MONTH")), 2);
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM FINDING")), 0);
}

// Abandoning the inner level rolls back the whole transaction at once: the earlier insert is gone
// even while outer is still alive.
TEST_F(DatabaseTest, InnerRollbackUndoesTheWholeTransactionAndRefusesTheOuterCommit) {
    Transaction outer(*db);
    db->execute(QStringLiteral("INSERT INTO FINDING (UserID) VALUES ('before')"));
    { Transaction inner(*db); }  // abandoned: rolls everything back
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM FINDING")).toInt(), 0);

    db->execute(QStringLiteral("INSERT INTO FINDING (UserID) VALUES ('after')"));
    // The outer commit is refused and ends the transaction; the later insert does not reach the
    // file either.
    EXPECT_EQ(errorOf([&] { outer.commit(); }).number(), err::General);
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM FINDING")), 0);
}

// A transaction left unfinished, by an error or by an early return, whose rollback fails as
// well: nothing more is thrown (the error that ended the work is the one that arrives), the
// failed rollback leaves its line in the log, and nothing of the work reaches the file.
TEST_F(DatabaseTest, AFailingRollbackOfAnUnfinishedTransactionIsLoggedAndThrowsNothing) {
    // Runs once for each way of leaving the transaction unfinished: by a thrown error and by a
    // plain return.
    for (const bool onError : {true, false}) {
        SCOPED_TRACE(onError ? "left by an error" : "left by a return");
        // A fresh connection each pass, since the statement trace and any leftover transaction
        // state belong to the object.
        db = Database::open(path);
        // The trace sees each statement before it runs; throwing on ROLLBACK makes the
        // transaction's own rollback fail.
        db->setStatementTrace([](const QString& sql, const QVariantList&) {
            if (sql == QLatin1String("ROLLBACK"))
                throw DbError(err::General, QStringLiteral("Disk I/O error."));
        });
        test::LogLines log;
        auto work = [&] {
            Transaction tx(*db);
            db->execute(QStringLiteral("INSERT INTO FINDING (UserID) VALUES ('u')"));
            if (onError)
                throw DbError(err::DuplicateKey, QStringLiteral("Duplicate."));
        };
        if (onError)
            EXPECT_EQ(errorOf(work).description(), QStringLiteral("Duplicate."));
        else
            EXPECT_NO_THROW(work());
        // Exactly one line is logged for the failed rollback, carrying the rollback's description.
        EXPECT_EQ(
            log.lines,
            QStringList{QStringLiteral("Rolling back an unfinished transaction failed, passed over: Disk I/O error.")});
        // The next write outside a transaction reaches the file on its own; the work left
        // behind does not come with it.
        db->setStatementTrace({});
        // The trace is cleared first so this insert is not refused; the file then holds only this
        // row, both while open and after the object is closed, so the abandoned insert was neither
        // committed nor carried along.
        db->execute(QStringLiteral("INSERT INTO FINDING (UserID) VALUES ('later')"));
        EXPECT_EQ(readFromFile(path, QStringLiteral("SELECT group_concat(UserID) FROM FINDING")).toString(),
                  QStringLiteral("later"));
        db.reset();
        EXPECT_EQ(readFromFile(path, QStringLiteral("SELECT group_concat(UserID) FROM FINDING")).toString(),
                  QStringLiteral("later"));
        // Reopens and empties FINDING so the next pass starts from the same state.
        db = Database::open(path);
        db->execute(QStringLiteral("DELETE FROM FINDING"));
    }
}

// The original bytes are taken with the connection closed so they are the complete file.
TEST_F(DatabaseTest, WriteHookFailingTheThirdInsertLeavesTheFileAsItWas) {
    db.reset();
    const QByteArray original = fileBytes(path);
    db = Database::open(path);

    int inserts = 0;
    // The hook receives each write's SQL; it throws on the third INSERT, so keys 20 and 21 go in
    // and 22 fails.
    db->setWriteHook([&](const QString& sql) {
        if (sql.startsWith(QStringLiteral("INSERT")) && ++inserts == 3)
            throw DbError(err::General, QStringLiteral("Disk is full."));
    });
    const quint64 generation = db->writeGeneration();
    DbError e = errorOf([&] {
        Transaction tx(*db);
        db->execute(QStringLiteral("UPDATE STRUCT SET NAME = 'x'"));
        for (int key = 20; key < 25; ++key)
            db->execute(QStringLiteral("INSERT INTO STRUCT (PD_ID_AK) VALUES (?)"), {key});
        tx.commit();
    });
    EXPECT_EQ(e.number(), err::General);
    EXPECT_EQ(e.description(), QStringLiteral("Disk is full."));
    EXPECT_EQ(inserts, 3);
    // The UPDATE and the two inserts that ran count as at least three writes, even though all of
    // them are undone.
    EXPECT_GE(db->writeGeneration(), generation + 3);

    db.reset();
    // The failed transaction rolled back fully: after close the file is byte for byte what it was.
    EXPECT_EQ(fileBytes(path), original);
}

// A full disk: SQLite's own limit on the file's pages makes a write fail with SQLITE_FULL,
// after which SQLite has rolled the whole transaction back by itself.
class FullDiskTest : public DatabaseTest {
protected:
    // Caps the file at its current page count plus one, so SQLite can add only a single page
    // before it reports the disk full.
    void fillTheDisk() {
        const int pages = db->scalar(QStringLiteral("PRAGMA page_count")).toInt();
        db->scalar(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 1));
    }
    // Inserts large findings until the disk is full; returns the error.
    DbError insertUntilFull() {
        // Each row carries 500 characters, and up to 1000 of them are inserted, so the one spare
        // page runs out long before the loop ends.
        return errorOf([&] {
            for (int i = 0; i < 1000; ++i)
                db->execute(QStringLiteral("INSERT INTO FINDING (UserID, Descr) VALUES (?, ?)"),
                            {QString::number(i), QString(500, QLatin1Char('x'))});
        });
    }
};

TEST_F(FullDiskTest, SQLitesRollbackEndsTheTransactionAndEveryLaterWriteOfItFails) {
    db.reset();
    const QByteArray original = fileBytes(path);
    db = Database::open(path);
    fillTheDisk();

    Transaction tx(*db);
    db->execute(QStringLiteral("DELETE FROM STRUCT WHERE PD_ID_AK = 7"));
    const DbError full = insertUntilFull();
    EXPECT_EQ(full.description(), QStringLiteral("database or disk is full"));
    // After SQLITE_FULL, SQLite has already rolled the transaction back; transactionLost records
    // that while the depth is still 1.
    EXPECT_TRUE(db->transactionLost());

    // Nothing written after the loss may escape into autocommit, row by row.
    const DbError later = errorOf([&] { db->execute(QStringLiteral("INSERT INTO FINDING (UserID) VALUES ('late')")); });
    // A later write inside the lost transaction fails with the same error instead of running on
    // its own in autocommit.
    EXPECT_EQ(later.number(), full.number());
    EXPECT_EQ(later.description(), full.description());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM STRUCT")).toInt(), 4);   // reads still work

    // Committing a lost transaction throws the loss's error, ends the transaction at depth 0 and
    // clears the lost flag.
    const DbError commit = errorOf([&] { tx.commit(); });
    EXPECT_EQ(commit.description(), full.description());
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_FALSE(db->transactionLost());

    // Nothing of the delete or the inserts reached the file.
    EXPECT_EQ(fileBytes(path), original);

    // The next operation starts afresh.
    db->scalar(QStringLiteral("PRAGMA max_page_count = 100000"));
    db->execute(QStringLiteral("INSERT INTO FINDING (UserID) VALUES ('next')"));
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM FINDING")), 1);
}

// A loss inside the inner level fails the inner commit, which still ends that level (depth 1),
// then every later write and the outer commit fail with the same error.
TEST_F(FullDiskTest, ALossInAnInnerLevelFailsEveryLevelAndLeavesNoTransactionOpen) {
    fillTheDisk();
    {
        Transaction outer(*db);
        db->execute(QStringLiteral("UPDATE STRUCT SET NAME = 'changed'"));
        {
            Transaction inner(*db);
            insertUntilFull();
            EXPECT_TRUE(db->transactionLost());
            EXPECT_EQ(errorOf([&] { inner.commit(); }).description(), QStringLiteral("database or disk is full"));
            EXPECT_EQ(db->transactionDepth(), 1);
        }
        EXPECT_EQ(errorOf([&] { db->execute(QStringLiteral("DELETE FROM MONTH")); }).description(),
                  QStringLiteral("database or disk is full"));
        EXPECT_EQ(errorOf([&] { outer.commit(); }).description(), QStringLiteral("database or disk is full"));
    }
    EXPECT_EQ(db->transactionDepth(), 0);
    // Both levels are undone: the UPDATE, the seed's MONTH rows and every finding are as the seed
    // had them.
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM STRUCT WHERE NAME = 'changed'")), 0);
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM MONTH")), 2);
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM FINDING")), 0);

    // An abandoned transaction after a loss ends quietly too.
    {
        Transaction tx(*db);
        insertUntilFull();
    }
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_FALSE(db->transactionLost());
}

TEST_F(DatabaseTest, HeldExclusivelyNoOtherConnectionReadsOrWritesUntilItCloses) {
    // While held, other opens fail with FileLocked, yet this connection still reads and writes.
    db->holdExclusively();
    EXPECT_EQ(errorOf([&] { Database::open(path); }).number(), err::FileLocked);
    db->execute(QStringLiteral("INSERT INTO FINDING (UserID) VALUES ('mine')"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM FINDING")).toInt(), 1);

    // Closing releases the hold: another connection sees the committed row, and no -journal file
    // is left beside the database.
    db->close();
    auto other = Database::open(path);
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT count(*) FROM FINDING")).toInt(), 1);
    other->close();
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));   // one complete file again
}

// A transaction larger than SQLite's page cache: the pages it writes must not make the
// program's own file look replaced to itself when the transaction commits.
TEST_F(DatabaseTest, ATransactionLargerThanThePageCacheCommitsIntoTheHeldFile) {
    db->holdExclusively();
    // With a 20-page cache, 4000 rows of 200 characters make SQLite spill dirty pages to the file
    // before the commit.
    db->execute(QStringLiteral("PRAGMA cache_size=20"));   // pages, so a few hundred rows overflow it
    {
        Transaction t(*db);
        for (int i = 0; i < 4000; ++i)
            db->execute(QStringLiteral("INSERT INTO FINDING (UserID, Descr) VALUES (?, ?)"),
                        {QStringLiteral("u%1").arg(i), QString(200, QLatin1Char('x'))});
        t.commit();
    }
    // A write after the commit must still find its file, and the 4001 rows read after close show
    // that both the commit and this write reached it.
    db->execute(QStringLiteral("INSERT INTO FINDING (UserID) VALUES ('after')"));
    db->close();
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM FINDING")), 4001);
}

TEST_F(DatabaseTest, VacuumIntoWritesASmallerCopyWithTheSameData) {
    {
        Transaction tx(*db);
        for (int i = 0; i < 500; ++i)
            db->execute(QStringLiteral("INSERT INTO FINDING (UserID, Descr) VALUES (?, ?)"),
                        {QStringLiteral("u%1").arg(i), QString(400, QLatin1Char('x'))});
        tx.commit();
    }
    // Deleting all but one of the 500 large findings leaves free pages in the file, which the
    // vacuumed copy drops, so it comes out smaller.
    db->execute(QStringLiteral("DELETE FROM FINDING WHERE UserID <> 'u7'"));

    const QString target = dir.filePath(QStringLiteral("ZTEMPZ.MDB"));
    db->vacuumInto(target);
    EXPECT_LT(QFileInfo(target).size(), QFileInfo(path).size());

    auto copy = Database::open(target);
    // Each table's rows are joined into one text per table and compared between the copy and the
    // source.
    for (const QString& sql : {QStringLiteral("SELECT group_concat(PD_ID_AK || CMPLX_ID || "
                                              "STRUCT_ID || coalesce(NAME, '-')) FROM STRUCT"),
                               QStringLiteral("SELECT group_concat(SA_ID_AK || STATUS) FROM MONTH"),
                               QStringLiteral("SELECT group_concat(UserID || Descr) FROM FINDING")})
        EXPECT_EQ(copy->scalar(sql), db->scalar(sql)) << sql.toStdString();

    // SQLite's VACUUM INTO refuses a target that already exists, so a second copy onto the same
    // file fails with General.
    EXPECT_EQ(errorOf([&] { db->vacuumInto(target); }).number(), err::General);
}

}  // namespace
}  // namespace tulve::db
