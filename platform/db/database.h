#pragma once

#include "platform/errors/errors.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace tulve::db {

using Row = std::vector<QVariant>;

// What tells one state of a database file from another: the identity (device and inode), size
// and modification time of the file at the path, and the header SQLite keeps in the file's
// first 100 bytes (change counter, page count, schema cookie). The change time is left out: a
// new hard link or a change of permissions, which change no data, move it too.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    QByteArray header;
    bool operator==(const FileStamp&) const = default;
};

// The current row of a running query, read column by column in the type the caller knows the
// column holds, straight from SQLite: no QVariant is made for a value. For the reads of
// large results, where building a Row per row costs more than SQLite's own work. Valid only
// during the visit it is handed to.
class RowReader {
public:
    bool isNull(int column) const;
    // An integer column; a text is converted as SQLite converts it, Null reads 0.
    qint64 toInt64(int column) const;
    int toInt(int column) const { return static_cast<int>(toInt64(column)); }
    // A column as QVariant::toString() gives the value read into a Row: Null as a null
    // string, a number in its decimal form.
    QString toString(int column) const;
    // The column as a Row holds it.
    QVariant value(int column) const;

private:
    friend class Database;
    explicit RowReader(sqlite3_stmt* st) : st_(st) {}
    sqlite3_stmt* st_;
};

// One open SQLite database file. Opening never creates a missing file, refuses a file that
// is not an SQLite database, and sets foreign_keys=ON and trusted_schema=OFF on the
// connection. Values always travel as bound parameters; SQL text is never built from data.
// Every method raises DbError on failure.
class Database {
public:
    // Opens an existing file read-write. Raises err::FileNotFound for a missing file,
    // err::NotADatabase for a file that is not a database, err::FileLocked when another
    // connection holds it exclusively, err::General when Qt's SQLite driver is missing.
    static std::unique_ptr<Database> open(const QString& path);
    // Opens an existing file that the program only reads, from outside its own care (a file to
    // import): read-only, query_only, SQLite's defensive mode, so that nothing in the file can
    // change it or run code, under SQLite's own locking and journal rules, so that it reads
    // only committed data. Raises as open() does; a file whose unfinished write left a hot
    // journal raises err::General naming it. checkHeader, when given, sees the file's first
    // 100 bytes (SQLite's header; a shorter file reads as zeros) before SQLite has read any of
    // it, read through the connection's own descriptor, and may raise to refuse the file: a
    // file in WAL mode must be refused so, since its reader would create files beside it.
    using HeaderCheck = std::function<void(const QByteArray& header)>;
    static std::unique_ptr<Database> openReadOnly(const QString& path, const HeaderCheck& checkHeader = {});
    ~Database();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }
    bool isOpen() const;
    // Rolls back an open transaction and releases the connection. Any later call on this
    // object raises err::DatabaseClosed.
    void close();

    // Holds the file for this connection alone until it is closed (SQLite's exclusive locking
    // mode): another connection, in this program or another, can then neither read nor write
    // it. Raises err::FileLocked when another connection holds the file. A file that cannot
    // be written is held against writers only (every write then fails on its own). Takes no
    // write itself, but must not be called before the file is known to hold a schema: SQLite
    // would give an empty file its header.
    //
    // A held file is watched: SQLite no longer looks for changes by others, and would write
    // its cached pages into whatever file now stands at the path. So before every write
    // outside a transaction, every outermost begin and every outermost commit, the file at the
    // path must still be the one opened (same device and inode) and unchanged since this
    // connection last wrote it (same size and modification time, and the same
    // 100-byte header, read through SQLite's own descriptor). Otherwise nothing is written
    // (a commit is rolled back) and the write raises err::FileNotFound (the file was deleted
    // or moved away) or err::FileChanged (replaced or changed by another program).
    void holdExclusively();
    // The check made before every write of a held file: raises err::FileNotFound or
    // err::FileChanged (and nothing may be written) when the file is no longer the one this
    // connection left. Does nothing for a file that is not held. For an operation that reads
    // the file to write another one, whose result would mix two databases.
    void requireFileUnchanged();
    // The state of the file at the path now (nothing when no file stands there), its header
    // read through this connection's own descriptor. Taken inside a read transaction, after a
    // first read, it is the state that the transaction reads.
    std::optional<FileStamp> fileStamp();

    // Statement errors map to: err::DuplicateKey (unique index or primary key),
    // err::RelationViolation (foreign key), err::NoSuchTable, err::FileLocked (file busy),
    // err::TableLocked, otherwise err::General with SQLite's own message.
    //
    // Runs one statement that returns no rows; returns the number of rows changed. Counts
    // as a write: the write hook runs first and writeGeneration() is bumped.
    int execute(const QString& sql, const QVariantList& params = {});
    // The same for a write that returns rows (RETURNING): each goes to returned, valid only
    // during the call.
    int execute(const QString& sql, const QVariantList& params, const std::function<void(const Row&)>& returned);
    // Runs a query and returns all rows.
    std::vector<Row> query(const QString& sql, const QVariantList& params = {});
    // Runs a query and hands its rows to visit one at a time, keeping none of them: for
    // results as large as the inventory. The row passed is valid only during the call. visit
    // may run other statements, but not this one again; an error it raises ends the query
    // and passes to the caller.
    void forEachRow(const QString& sql, const QVariantList& params, const std::function<void(const Row&)>& visit);
    // The same with each row handed to visit as a RowReader over the statement itself.
    void forEachRow(const QString& sql, const QVariantList& params, const std::function<void(const RowReader&)>& visit);
    // First column of the first row, or a null QVariant when the query yields no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Column names of a table in their declared order (empty when there is no such table).
    QStringList columns(const QString& table);
    bool hasTable(const QString& table);
    qint64 lastInsertRowid();

    // Transactions nest: only the outermost begin/commit reaches SQLite; a rollback at any
    // depth rolls the whole outermost transaction back at once. After an inner rollback the
    // remaining levels still nest, but their work is rolled back too and the outermost
    // commit raises err::General instead of committing. rollback() outside a transaction
    // does nothing; commit() outside one raises err::General.
    //
    // SQLite rolls a transaction back by itself after a full disk or an I/O error. From then
    // on, until the outermost level has ended, every write (execute) and the commit raise
    // the error that ended it: nothing written afterwards may escape into autocommit, and
    // the operation learns of the loss at its next write at the latest.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return txDepth_; }
    bool transactionLost() const { return txLost_.has_value(); }

    // Writes a compacted copy of the whole database to a new file (VACUUM INTO). Not inside
    // a transaction; an existing target file is refused.
    void vacuumInto(const QString& targetPath);
    // Writes a copy of the whole database, page by page, to a new file through SQLite's
    // online backup from this connection: a consistent state of the file, also while this
    // connection holds it for itself, and without closing it. Not inside a transaction (the
    // copy would hold what is not committed); an existing target file is refused; a target
    // left half-written by a failure is removed. A held file that is no longer the one this
    // connection left is refused as a write is (see holdExclusively), with nothing copied.
    void backupTo(const QString& targetPath);

    // Incremented by every write through this object and every rollback; recordsets use it to
    // know that a membership they read is the table's still.
    quint64 writeGeneration() const { return writeGeneration_; }
    // A write, a rollback: rows of any table may have changed.
    void noteWrite() {
        ++writeGeneration_;
        ++anyRowWrites_;
    }

    // What a write of one table's rows does to that table.
    enum class RowWrite { Insert, Update, Delete };
    // Runs a write of rows of the one table named, as execute does. When the file's schema shows
    // that such a write changes no other table (no trigger anywhere; no REPLACE conflict clause
    // in the table's schema, whose replaced row's delete may cascade; for an update or a delete,
    // no foreign key that updates, nulls or deletes rows hanging on the table's), only that
    // table's rows count as changed: the rows recordsets keep of other tables stay good. The
    // statement is a plain INSERT, UPDATE or DELETE: no OR REPLACE of its own.
    int executeOn(const QString& table, RowWrite kind, const QString& sql, const QVariantList& params,
                  const std::function<void(const Row&)>& returned = {});
    // Where the rows of a table stand: it changes whenever a row of the table may have changed
    // (a write of any other kind, a rollback, or a write of the table's own). A row read while
    // the stamp was what it is now is the table's row still. The slot is the table's for the
    // database's lifetime.
    struct RowStamp {
        quint64 any = 0;
        quint64 table = 0;
        bool operator==(const RowStamp&) const = default;
    };
    const quint64* tableWritesSlot(const QString& table);
    RowStamp rowStamp(const quint64* tableSlot) const { return {anyRowWrites_, *tableSlot}; }

    // Test hook: called before every write statement with its SQL text; a hook that throws
    // makes the statement fail as if the database had refused it.
    void setWriteHook(std::function<void(const QString& sql)> hook) { writeHook_ = std::move(hook); }
    // Benchmark and test hook: sees every statement with its bound values just before it
    // runs, so that the work of an operation can be recorded and replayed on SQLite alone (or a
    // test can look at the screen as the first statement of a run comes).
    void setStatementTrace(std::function<void(const QString& sql, const QVariantList& params)> trace) {
        trace_ = std::move(trace);
    }

private:
    Database(QString path, QString connectionName);
    static std::unique_ptr<Database> openFile(const QString& path, bool readOnly, const HeaderCheck& checkHeader);
    sqlite3_stmt* prepared(const QString& sql);
    // Binds the values to a cached statement, ready for its first step; raises the mapped
    // DbError on failure.
    sqlite3_stmt* run(const QString& sql, const QVariantList& params);
    // The next row: true when there is one, false when the statement is done. Raises the
    // mapped DbError (and resets the statement) on failure.
    bool step(sqlite3_stmt* st);
    // Runs a statement to its end, handing each row to visit when one is given (the row is
    // valid only during the call).
    void runToEnd(const QString& sql, const QVariantList& params, const std::function<void(const Row&)>& visit);
    void runControl(const QString& sql);
    // After a failed statement: notes when SQLite has ended the open transaction by itself.
    void noteFailure(const DbError& error);
    bool sqliteInTransaction();
    // The ROLLBACK of the outermost level; when it fails and SQLite's transaction stays open,
    // notes it (leftOpen_) for endLeftTransaction.
    void rollbackOutermost();
    // Outside every level: rolls back a transaction that a failed ROLLBACK left open.
    void endLeftTransaction();
    // The watch over a held file (see holdExclusively): takes the file's present state as
    // this connection's own, or raises when the file is no longer the one it left.
    void markFile();

    QString path_;
    QString connectionName_;
    QSqlDatabase db_;
    int txDepth_ = 0;
    bool txAborted_ = false;
    bool leftOpen_ = false;           // a failed ROLLBACK left SQLite's transaction open
    std::optional<DbError> txLost_;   // the error after which SQLite rolled back by itself
    quint64 writeGeneration_ = 0;
    quint64 anyRowWrites_ = 0;
    // The write executeOn runs now, when it stays in its table: that table's slot.
    quint64* writingOnly_ = nullptr;
    // A statement's write: every row of any table may have changed, or only those of the table
    // executeOn names.
    void noteStatementWrite() {
        ++writeGeneration_;
        ++(writingOnly_ ? *writingOnly_ : anyRowWrites_);
    }
    // Whether a write of this kind to the table stays in it, from the schema (read when first
    // asked and again after any statement that may change the schema).
    bool writeStaysIn(const QString& foldedTable, RowWrite kind);
    struct SchemaWrites;
    std::unique_ptr<SchemaWrites> schemaWrites_;
    struct TableSlots;
    std::unique_ptr<TableSlots> tableSlots_;
    std::function<void(const QString&)> writeHook_;
    std::function<void(const QString&, const QVariantList&)> trace_;
    struct Cache;
    std::unique_ptr<Cache> cache_;
    struct FileMark;
    std::unique_ptr<FileMark> fileMark_;   // set while the file is held
};

// RAII transaction: rolls back in its destructor unless commit() was called. A commit that
// fails has ended its level already (Database::commit rolls it back). The destructor never
// throws: it runs while an error leaves the scope, and that error is the one to report; a
// rollback that fails as well is written to the log.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction() noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() {
        done_ = true;
        db_.commit();
    }

private:
    Database& db_;
    bool done_ = false;
};

}  // namespace tulve::db
