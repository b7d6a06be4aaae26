#include "platform/db/database.h"

#include "platform/db/go_on.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <atomic>
#include <unordered_map>

namespace tulve::db {

namespace {

const QString kDriver = QStringLiteral("QSQLITE");

// Short: another program holding the file should fail the open quickly, not hang the UI.
const QString kConnectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=300");

// SQLite result codes (extended codes are on in Qt's driver).
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteNotADb = 26;
constexpr int kSqliteConstraintForeignKey = 787;
constexpr int kSqliteConstraintPrimaryKey = 1555;
constexpr int kSqliteConstraintUnique = 2067;

const QString kDuplicateKeyText = QStringLiteral(
    "The changes you requested to the table were not successful because they would create "
    "duplicate values in the index, primary key, or relationship.  Change the data in the "
    "field or fields that contain duplicate data, remove the index, or redefine the index to "
    "permit duplicate entries and try again.");

DbError closedError() {
    return DbError(err::DatabaseClosed, QStringLiteral("Object invalid or no longer set."));
}

DbError lockedError(const QString& path) {
    return DbError(err::FileLocked,
                   QStringLiteral("Could not use '%1'; file already in use.").arg(path));
}

DbError toDbError(const QSqlError& e, const QString& path) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    const int primary = ok ? (code & 0xff) : -1;
    const QString message = e.databaseText().isEmpty() ? e.driverText() : e.databaseText();

    if (code == kSqliteConstraintUnique || code == kSqliteConstraintPrimaryKey)
        return DbError(err::DuplicateKey, kDuplicateKeyText);
    if (code == kSqliteConstraintForeignKey)
        return DbError(err::RelationViolation,
                       QStringLiteral("The record cannot be added, changed or deleted because "
                                      "related records require it."));
    if (primary == kSqliteBusy)
        return lockedError(path);
    if (primary == kSqliteLocked)
        return DbError(err::TableLocked, message);
    if (primary == kSqliteNotADb)
        return DbError(err::NotADatabase,
                       QStringLiteral("Unrecognized database format '%1'.").arg(path));
    const QString noSuchTable = QStringLiteral("no such table: ");
    if (message.startsWith(noSuchTable))
        return DbError(err::NoSuchTable, QStringLiteral("Could not find the table '%1'.")
                                             .arg(message.mid(noSuchTable.size())));
    return DbError(err::General, message);
}

void bindAll(QSqlQuery& q, const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params.at(i));
}

// Qt hands SQL NULL back as a null QVariant of some type; callers only ever test isNull(),
// and a plain QVariant() keeps comparisons in tests and callers simple.
QVariant plain(const QVariant& v) {
    return v.isNull() ? QVariant() : v;
}

std::atomic<quint64> connectionCounter{0};

// The connection's own SQLite handle (Qt's driver and this program share the system's SQLite
// library), or nullptr when the driver does not hand one out.
sqlite3* sqliteHandle(QSqlDatabase& db) {
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

}  // namespace

struct Database::Cache {
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> statements;
};

Database::Database(QString path, QString connectionName)
    : path_(std::move(path)), connectionName_(std::move(connectionName)),
      cache_(std::make_unique<Cache>()) {}

std::unique_ptr<Database> Database::open(const QString& path) {
    if (!QSqlDatabase::isDriverAvailable(kDriver))
        throw DbError(err::General,
                      QStringLiteral("The SQLite driver of Qt (QSQLITE) is not available. "
                                     "Install the package libqt6sql6-sqlite."));
    // SQLite would create a missing file; the program must never do that.
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        throw DbError(err::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));

    const QString name =
        QStringLiteral("tulve_db_%1").arg(connectionCounter.fetch_add(1) + 1);
    std::unique_ptr<Database> db(new Database(path, name));
    db->db_ = QSqlDatabase::addDatabase(kDriver, name);
    db->db_.setDatabaseName(path);
    db->db_.setConnectOptions(kConnectOptions);
    if (!db->db_.open())
        throw toDbError(db->db_.lastError(), path);

    db->runControl(QStringLiteral("PRAGMA foreign_keys=ON"));
    db->runControl(QStringLiteral("PRAGMA trusted_schema=OFF"));
    // Opening is lazy in SQLite: a foreign or locked file only shows at the first read.
    db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return db;
}

Database::~Database() {
    close();
}

bool Database::isOpen() const {
    return db_.isValid() && db_.isOpen();
}

void Database::close() {
    if (connectionName_.isEmpty())
        return;
    cache_->statements.clear();
    if (db_.isOpen()) {
        if (txDepth_ > 0)
            db_.rollback();
        db_.close();
    }
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
    connectionName_.clear();
    txDepth_ = 0;
    txAborted_ = false;
    txLost_.reset();
}

void Database::holdExclusively() {
    runControl(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    sqlite3* handle = sqliteHandle(db_);
    if (handle && sqlite3_db_readonly(handle, "main") == 1) {
        // A read lock, kept for as long as the connection lives, keeps every writer out.
        runControl(QStringLiteral("BEGIN"));
        try {
            scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        } catch (const DbError&) {
            GoOnAfterError("Ending the read lock's transaction", [this] { runControl(QStringLiteral("ROLLBACK")); });
            throw;
        }
        runControl(QStringLiteral("COMMIT"));
        return;
    }
    // The write lock taken here is kept after the commit; nothing is written.
    runControl(QStringLiteral("BEGIN EXCLUSIVE"));
    runControl(QStringLiteral("COMMIT"));
}

bool Database::sqliteInTransaction() {
    sqlite3* handle = sqliteHandle(db_);
    // Without a handle nothing can be learnt: assume the transaction is still there.
    return !handle || sqlite3_get_autocommit(handle) == 0;
}

void Database::noteFailure(const DbError& error) {
    if (txDepth_ > 0 && !txLost_ && !sqliteInTransaction())
        txLost_ = error;
}

QSqlQuery& Database::prepared(const QString& sql) {
    if (!isOpen())
        throw closedError();
    auto it = cache_->statements.find(sql);
    if (it != cache_->statements.end())
        return *it->second;
    auto q = std::make_unique<QSqlQuery>(db_);
    q->setForwardOnly(true);
    if (!q->prepare(sql))
        throw toDbError(q->lastError(), path_);
    return *cache_->statements.emplace(sql, std::move(q)).first->second;
}

QSqlQuery& Database::run(const QString& sql, const QVariantList& params) {
    if (trace_)
        trace_(sql, params);
    QSqlQuery& q = prepared(sql);
    bindAll(q, params);
    if (!q.exec()) {
        const DbError error = toDbError(q.lastError(), path_);
        q.finish();
        noteFailure(error);
        throw error;
    }
    return q;
}

void Database::runControl(const QString& sql) {
    run(sql, {}).finish();
}

int Database::execute(const QString& sql, const QVariantList& params) {
    if (!isOpen())
        throw closedError();
    if (txLost_)
        throw *txLost_;
    if (writeHook_)
        writeHook_(sql);
    noteWrite();
    QSqlQuery& q = run(sql, params);
    const int changed = q.numRowsAffected();
    q.finish();
    return changed;
}

std::vector<Row> Database::query(const QString& sql, const QVariantList& params) {
    QSqlQuery& q = run(sql, params);
    std::vector<Row> rows;
    const int columnCount = q.record().count();
    while (q.next()) {
        Row row;
        row.reserve(columnCount);
        for (int i = 0; i < columnCount; ++i)
            row.push_back(plain(q.value(i)));
        rows.push_back(std::move(row));
    }
    const QSqlError error = q.lastError();
    q.finish();
    if (error.isValid()) {
        const DbError mapped = toDbError(error, path_);
        noteFailure(mapped);
        throw mapped;
    }
    return rows;
}

void Database::forEachRow(const QString& sql, const QVariantList& params,
                          const std::function<void(const Row&)>& visit) {
    QSqlQuery& q = run(sql, params);
    const int columnCount = q.record().count();
    Row row(static_cast<size_t>(columnCount));
    try {
        while (q.next()) {
            for (int i = 0; i < columnCount; ++i)
                row[static_cast<size_t>(i)] = plain(q.value(i));
            visit(row);
        }
    } catch (...) {
        q.finish();
        throw;
    }
    const QSqlError error = q.lastError();
    q.finish();
    if (error.isValid()) {
        const DbError mapped = toDbError(error, path_);
        noteFailure(mapped);
        throw mapped;
    }
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    QSqlQuery& q = run(sql, params);
    QVariant result;
    if (q.next())
        result = plain(q.value(0));
    const QSqlError error = q.lastError();
    q.finish();
    if (error.isValid()) {
        const DbError mapped = toDbError(error, path_);
        noteFailure(mapped);
        throw mapped;
    }
    return result;
}

QStringList Database::columns(const QString& table) {
    QStringList names;
    for (const Row& row : query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"),
                                {table}))
        names << row.at(0).toString();
    return names;
}

bool Database::hasTable(const QString& table) {
    return !scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                  "name = ? COLLATE NOCASE"),
                   {table})
                .isNull();
}

qint64 Database::lastInsertRowid() {
    return scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
}

void Database::begin() {
    if (txDepth_ == 0) {
        runControl(QStringLiteral("BEGIN"));
        txAborted_ = false;
    }
    ++txDepth_;
}

void Database::commit() {
    if (txDepth_ == 0)
        throw DbError(err::General, QStringLiteral("Commit without a transaction."));
    if (txLost_) {
        const DbError lost = *txLost_;
        rollback();
        throw lost;
    }
    if (txDepth_ > 1) {
        --txDepth_;
        return;
    }
    if (txAborted_) {
        rollback();
        throw DbError(err::General,
                      QStringLiteral("The transaction was rolled back; nothing was saved."));
    }
    try {
        runControl(QStringLiteral("COMMIT"));
    } catch (const DbError&) {
        // A failed COMMIT leaves SQLite's transaction open; end it so the depth stays true.
        GoOnAfterError("Rolling back after a failed commit", [this] { rollback(); });
        throw;
    }
    txDepth_ = 0;
}

void Database::rollback() {
    if (txDepth_ == 0)
        return;
    noteWrite();
    --txDepth_;
    if (txLost_) {
        // SQLite has rolled back already; its transaction is gone, so nothing is begun again.
        if (txDepth_ == 0) {
            txLost_.reset();
            txAborted_ = false;
            if (sqliteInTransaction())
                runControl(QStringLiteral("ROLLBACK"));
        }
        return;
    }
    if (txDepth_ == 0) {
        txAborted_ = false;
        runControl(QStringLiteral("ROLLBACK"));
        return;
    }
    // The outer levels still expect a transaction: whatever they write next must not
    // escape into autocommit, and their commit must not pretend to succeed.
    txAborted_ = true;
    runControl(QStringLiteral("ROLLBACK"));
    runControl(QStringLiteral("BEGIN"));
}

Transaction::~Transaction() noexcept {
    if (!done_)
        GoOnAfterError("Rolling back an unfinished transaction", [this] { db_.rollback(); });
}

void Database::vacuumInto(const QString& targetPath) {
    run(QStringLiteral("VACUUM INTO ?"), {targetPath}).finish();
}

}  // namespace tulve::db
