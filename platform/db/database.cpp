#include "platform/db/database.h"

#include "platform/errors/go_on.h"
#include "platform/text/recent_by_name.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

#include <sys/stat.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace tulve::db {

namespace {

const QString kDriver = QStringLiteral("QSQLITE");

// Short: another program holding the file should fail the open quickly, not hang the UI.
const QString kConnectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=300");

// SQLite result codes (extended codes are on in Qt's driver).
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteNotADb = 26;
constexpr int kSqliteReadOnlyRollback = 8 | (3 << 8);
constexpr int kSqliteConstraintForeignKey = 787;
constexpr int kSqliteConstraintPrimaryKey = 1555;
constexpr int kSqliteConstraintUnique = 2067;

DbError closedError() {
    return DbError(err::DatabaseClosed, QStringLiteral("Object invalid or no longer set."));
}

// Maps an SQLite result code (extended codes are on in Qt's driver) and SQLite's own message.
DbError toDbError(int code, const QString& message, const QString& path) {
    const int primary = code & 0xff;
    if (code == kSqliteConstraintUnique || code == kSqliteConstraintPrimaryKey)
        return DuplicateKeyError();
    if (code == kSqliteConstraintForeignKey)
        return DbError(err::RelationViolation,
                       QStringLiteral("The record cannot be added, changed or deleted because "
                                      "related records require it."));
    if (primary == kSqliteBusy)
        return FileInUseError(path);
    if (code == kSqliteReadOnlyRollback)
        return DbError(err::General,
                       QStringLiteral("The file '%1' holds a write that did not finish (a hot journal), which only "
                                      "a program that may write the file can roll back.")
                           .arg(path));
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

DbError toDbError(const QSqlError& e, const QString& path) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    const QString message = e.databaseText().isEmpty() ? e.driverText() : e.databaseText();
    return toDbError(ok ? code : -1, message, path);
}

// The last error of the connection, as SQLite words it.
DbError lastError(sqlite3* handle, int code, const QString& path) {
    const auto* text = static_cast<const QChar*>(sqlite3_errmsg16(handle));
    return toDbError(code, text ? QString(text) : QString(), path);
}

// A value that SQL stores as NULL: a null variant, and a null text, byte array, date or time.
bool storesNull(const QVariant& v) {
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime*>(v.constData())->isValid();
    case QMetaType::QDate:
        return !static_cast<const QDate*>(v.constData())->isValid();
    case QMetaType::QTime:
        return !static_cast<const QTime*>(v.constData())->isValid();
    default:
        return false;
    }
}

int bindText(sqlite3_stmt* st, int index, const QString& text) {
    // Handed over as the files store it (UTF-8): Qt's conversion is quicker than SQLite's.
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text64(st, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Binds one value as Qt's SQLite driver does, so that a file written before and after holds
// the same values: whole numbers and flags as integers, doubles as reals, a date and time as
// its ISO text with milliseconds, bytes as a blob, anything else as its text.
int bindValue(sqlite3_stmt* st, int index, const QVariant& v) {
    if (storesNull(v))
        return sqlite3_bind_null(st, index);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const auto* bytes = static_cast<const QByteArray*>(v.constData());
        return sqlite3_bind_blob(st, index, bytes->constData(), static_cast<int>(bytes->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(st, index, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(st, index, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(st, index, v.toLongLong());
    case QMetaType::QDateTime:
        return bindText(st, index, v.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime:
        return bindText(st, index, v.toTime().toString(u"hh:mm:ss.zzz"));
    case QMetaType::QString:
        return bindText(st, index, *static_cast<const QString*>(v.constData()));
    default:
        return bindText(st, index, v.toString());
    }
}

// One column of the current row: an integer as qlonglong, a real as double, a text, a blob
// as bytes, NULL as a plain null QVariant (callers only ever test isNull()).
QVariant columnValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
    default:
        // The files store UTF-8: read as it is stored, Qt's conversion is quicker than SQLite's.
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                          sqlite3_column_bytes(st, i)));
    }
}

// Resets a statement when the work with it ends, also when an error leaves the scope, so that
// it holds no read of the file between uses.
class Resetting {
public:
    explicit Resetting(sqlite3_stmt* st) : st_(st) {}
    ~Resetting() { sqlite3_reset(st_); }
    Resetting(const Resetting&) = delete;
    Resetting& operator=(const Resetting&) = delete;

private:
    sqlite3_stmt* st_;
};

std::atomic<quint64> connectionCounter{0};

// The connection's own SQLite handle (Qt's driver and this program share the system's SQLite
// library), or nullptr when the driver does not hand one out.
sqlite3* sqliteHandle(QSqlDatabase& db) {
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// The first 100 bytes of the connection's main file (SQLite's header), read through the
// connection's own descriptor: opening and closing a descriptor of our own would drop every
// lock this process holds on the file. A short file reads as zeros; nothing when the
// connection has no file open.
std::optional<QByteArray> headerRead(sqlite3* handle) {
    sqlite3_file* file = nullptr;
    if (!handle || sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return std::nullopt;
    QByteArray header(100, '\0');
    const int rc = file->pMethods->xRead(file, header.data(), static_cast<int>(header.size()), 0);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
        return QByteArrayLiteral("unreadable");
    return header;
}

// The state of the file at path; nothing when no file is there (deleted or moved away).
std::optional<FileStamp> fileStateAt(const QString& path, sqlite3* handle) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    FileStamp state;
    state.device = static_cast<quint64>(st.st_dev);
    state.inode = static_cast<quint64>(st.st_ino);
    state.size = static_cast<qint64>(st.st_size);
    state.modifiedSeconds = static_cast<qint64>(st.st_mtim.tv_sec);
    state.modifiedNanoseconds = static_cast<qint64>(st.st_mtim.tv_nsec);
    if (std::optional<QByteArray> header = headerRead(handle))
        state.header = std::move(*header);
    return state;
}

}  // namespace

// The statements run so far, prepared once each on the connection's own SQLite handle.
// Qt's driver opens and closes the connection; the statements run on its handle directly,
// which spares every row Qt's per-row records and conversions.
struct Database::Cache {
    sqlite3* handle = nullptr;
    std::unordered_map<QString, sqlite3_stmt*> statements;
    // The statement last found for a text at this place in memory. Most texts the program runs
    // again and again are the same string (a literal, a recordset's own statement), so most
    // lookups compare the text with the one found before instead of hashing it.
    struct Recent {
        const QChar* data = nullptr;
        const QString* sql = nullptr;   // the key in statements
        sqlite3_stmt* st = nullptr;
    };
    std::array<Recent, 512> recent{};

    ~Cache() { clear(); }
    void clear() {
        recent.fill({});
        for (auto& [sql, st] : statements)
            sqlite3_finalize(st);
        statements.clear();
    }
    Recent& recentFor(const QString& sql) {
        return recent[(reinterpret_cast<std::uintptr_t>(sql.constData()) >> 4) % recent.size()];
    }
};

struct Database::FileMark {
    FileStamp state;
    std::optional<DbError> lost;   // once found replaced or gone, the file stays lost
};

void Database::markFile() {
    if (!fileMark_ || fileMark_->lost)
        return;
    // A file gone now keeps the last mark, so the next write reports it.
    if (std::optional<FileStamp> now = fileStateAt(path_, cache_->handle))
        fileMark_->state = std::move(*now);
}

std::optional<FileStamp> Database::fileStamp() {
    if (!isOpen())
        throw closedError();
    return fileStateAt(path_, cache_->handle);
}

void Database::requireFileUnchanged() {
    if (!fileMark_)
        return;
    if (fileMark_->lost)
        throw *fileMark_->lost;
    const std::optional<FileStamp> now = fileStateAt(path_, cache_->handle);
    if (!now)
        fileMark_->lost = DbError(err::FileNotFound,
                      QStringLiteral("The database file '%1' has been deleted or moved while TULVE had it open. "
                                     "Nothing was written to it.")
                          .arg(path_));
    else if (!(*now == fileMark_->state))
        fileMark_->lost = DbError(err::FileChanged,
                      QStringLiteral("The database file '%1' has been replaced or changed by another program while "
                                     "TULVE had it open. Nothing was written to it. Open it again with \"Open a "
                                     "different TULVE database\".")
                          .arg(path_));
    if (fileMark_->lost)
        throw *fileMark_->lost;
}

// Which writes of a table's rows reach other tables, as the schema says.
struct Database::SchemaWrites {
    bool anyTrigger = false;
    std::unordered_set<QString> parentsOnUpdate;   // folded names
    std::unordered_set<QString> parentsOnDelete;
    // Tables with a REPLACE conflict clause: an insert or update may delete a conflicting row,
    // and that delete is carried on like any other.
    std::unordered_set<QString> replacing;
};

struct Database::TableSlots {
    std::unordered_map<QString, quint64> byTable;   // folded names; the values never move
    // The folded name of the table a write named last: a recordset names its table with the
    // same string every time.
    RecentByName<QString, 1> folded;
};

namespace {

// A table's name as a key. SQLite ignores only ASCII case in names; this folds other letters
// too, which at worst gives two tables one count (a kept row read again, never kept too long).
QString foldedName(const QString& table) {
    return table.toLower();
}

// Whether a table's CREATE text may carry a REPLACE conflict clause: the word anywhere in it,
// also in a comment or a quoted name, counts (a table wrongly counted is only read again).
bool mayReplace(const QString& createSql) {
    const QLatin1String word("replace");
    auto identifierChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    for (qsizetype at = createSql.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = createSql.indexOf(word, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + word.size();
        if ((at == 0 || !identifierChar(createSql[at - 1])) &&
            (end == createSql.size() || !identifierChar(createSql[end])))
            return true;
    }
    return false;
}

// A statement that may change the schema (or what the connection sees of it).
bool changesSchema(const QString& sql) {
    QStringView text(sql);
    text = text.trimmed();
    for (const char* keyword : {"CREATE", "DROP", "ALTER", "ATTACH", "DETACH"})
        if (text.startsWith(QLatin1String(keyword), Qt::CaseInsensitive))
            return true;
    return false;
}

// A foreign key action that writes the rows hanging on the parent's.
bool writesChildren(const QString& action) {
    return action.compare(QLatin1String("NO ACTION"), Qt::CaseInsensitive) != 0 &&
           action.compare(QLatin1String("RESTRICT"), Qt::CaseInsensitive) != 0;
}

}  // namespace

Database::Database(QString path, QString connectionName)
    : path_(std::move(path)), connectionName_(std::move(connectionName)),
      tableSlots_(std::make_unique<TableSlots>()), cache_(std::make_unique<Cache>()) {}

const quint64* Database::tableWritesSlot(const QString& table) {
    return &tableSlots_->byTable[foldedName(table)];
}

bool Database::writeStaysIn(const QString& foldedTable, RowWrite kind) {
    if (!schemaWrites_) {
        auto known = std::make_unique<SchemaWrites>();
        // Triggers of the file and temporary ones (which may act on the file's tables).
        known->anyTrigger =
            scalar(QStringLiteral("SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'trigger') + "
                                  "(SELECT count(*) FROM sqlite_temp_master WHERE type = 'trigger')"))
                .toLongLong() != 0;
        for (const Row& row :
             query(QStringLiteral("SELECT f.\"table\", f.on_update, f.on_delete FROM sqlite_master m "
                                  "JOIN pragma_foreign_key_list(m.name) f WHERE m.type = 'table'"))) {
            const QString parent = foldedName(row.at(0).toString());
            if (writesChildren(row.at(1).toString()))
                known->parentsOnUpdate.insert(parent);
            if (writesChildren(row.at(2).toString()))
                known->parentsOnDelete.insert(parent);
        }
        for (const Row& row : query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' "
                                                   "UNION ALL SELECT name, sql FROM sqlite_temp_master "
                                                   "WHERE type = 'table'")))
            if (mayReplace(row.at(1).toString()))
                known->replacing.insert(foldedName(row.at(0).toString()));
        schemaWrites_ = std::move(known);
    }
    if (schemaWrites_->anyTrigger || schemaWrites_->replacing.contains(foldedTable))
        return false;
    switch (kind) {
    case RowWrite::Insert:
        return true;
    case RowWrite::Update:
        return !schemaWrites_->parentsOnUpdate.contains(foldedTable);
    case RowWrite::Delete:
        return !schemaWrites_->parentsOnDelete.contains(foldedTable);
    }
    return false;
}

int Database::executeOn(const QString& table, RowWrite kind, const QString& sql, const QVariantList& params,
                        const std::function<void(const Row&)>& returned) {
    if (!isOpen())
        throw closedError();
    const QString* recent = tableSlots_->folded.find(table);
    const QString folded = recent ? *recent : foldedName(table);
    if (!recent)
        tableSlots_->folded.keep(table, folded);
    if (!writeStaysIn(folded, kind))
        return execute(sql, params, returned);
    // Only this statement's write is the table's own; whatever else execute notes counts for all.
    struct Only {
        quint64*& writing;
        ~Only() { writing = nullptr; }
    } only{writingOnly_};
    writingOnly_ = &tableSlots_->byTable[folded];
    return execute(sql, params, returned);
}

std::unique_ptr<Database> Database::open(const QString& path) {
    return openFile(path, false, {});
}

std::unique_ptr<Database> Database::openReadOnly(const QString& path, const HeaderCheck& checkHeader) {
    return openFile(path, true, checkHeader);
}

std::unique_ptr<Database> Database::openFile(const QString& path, bool readOnly, const HeaderCheck& checkHeader) {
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
    if (readOnly) {
        // Read-only under SQLite's own locking and journal rules: a reader sees only committed
        // data, waits briefly for a writer and then fails as for a locked file, and refuses a
        // file whose unfinished write (a hot journal) it may not roll back.
        db->db_.setDatabaseName(info.absoluteFilePath());
        db->db_.setConnectOptions(kConnectOptions + QStringLiteral(";QSQLITE_OPEN_READONLY"));
    } else {
        db->db_.setDatabaseName(path);
        db->db_.setConnectOptions(kConnectOptions);
    }
    if (!db->db_.open())
        throw toDbError(db->db_.lastError(), path);
    db->cache_->handle = sqliteHandle(db->db_);
    if (!db->cache_->handle)
        throw DbError(err::General, QStringLiteral("The SQLite driver of Qt hands out no connection handle."));
    // Opening has read nothing of the file yet; the first statement below may (a pragma that
    // needs the schema), and a reader of a file in WAL mode creates files beside it.
    if (checkHeader)
        checkHeader(headerRead(db->cache_->handle).value_or(QByteArray(100, '\0')));

    db->runControl(QStringLiteral("PRAGMA foreign_keys=ON"));
    db->runControl(QStringLiteral("PRAGMA trusted_schema=OFF"));
    // A transaction larger than the page cache would otherwise write some of its pages into
    // the file before it commits, and the commit's check would take the program's own pages
    // for another program's change. Kept in memory, they reach the file only at the commit.
    db->runControl(QStringLiteral("PRAGMA cache_spill=OFF"));
    // Room for the pages of a large inventory (64 MiB at most, taken only as pages are read):
    // a tree built again, or any other read of many rows, finds its pages in memory instead
    // of asking the system for them once more.
    db->runControl(QStringLiteral("PRAGMA cache_size=-65536"));
    if (readOnly) {
        sqlite3_db_config(db->cache_->handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        db->runControl(QStringLiteral("PRAGMA query_only=ON"));
    }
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
    cache_->clear();
    cache_->handle = nullptr;
    if (db_.isOpen()) {
        if (txDepth_ > 0)
            db_.rollback();
        db_.close();
    }
    db_ = QSqlDatabase();
    fileMark_.reset();
    QSqlDatabase::removeDatabase(connectionName_);
    connectionName_.clear();
    txDepth_ = 0;
    txAborted_ = false;
    leftOpen_ = false;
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
    } else {
        // The write lock taken here is kept after the commit; nothing is written.
        runControl(QStringLiteral("BEGIN EXCLUSIVE"));
        runControl(QStringLiteral("COMMIT"));
    }
    fileMark_ = std::make_unique<FileMark>();
    markFile();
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

sqlite3_stmt* Database::prepared(const QString& sql) {
    if (!isOpen() || !cache_->handle)
        throw closedError();
    Cache::Recent& recent = cache_->recentFor(sql);
    // The same place may hold another text by now: the text itself decides.
    if (recent.data == sql.constData() && *recent.sql == sql)
        return recent.st;
    auto it = cache_->statements.find(sql);
    if (it != cache_->statements.end()) {
        recent = {sql.constData(), &it->first, it->second};
        return it->second;
    }
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare16_v2(cache_->handle, sql.utf16(), static_cast<int>(sql.size() * sizeof(QChar)),
                                        &st, nullptr);
    if (rc != SQLITE_OK) {
        const DbError error = lastError(cache_->handle, rc, path_);
        sqlite3_finalize(st);
        throw error;
    }
    const auto added = cache_->statements.emplace(sql, st).first;
    recent = {sql.constData(), &added->first, added->second};
    return added->second;
}

sqlite3_stmt* Database::run(const QString& sql, const QVariantList& params) {
    if (trace_)
        trace_(sql, params);
    sqlite3_stmt* st = prepared(sql);
    sqlite3_reset(st);
    // A statement that writes counts as a write whichever call runs it, so that a recordset
    // never keeps a membership it changed (a DELETE ... RETURNING through query, say).
    if (!sqlite3_stmt_readonly(st)) {
        noteStatementWrite();
        if (changesSchema(sql))
            schemaWrites_.reset();
    }
    if (sqlite3_bind_parameter_count(st) != params.size())
        throw DbError(err::General, QStringLiteral("Parameter count mismatch"));
    for (int i = 0; i < params.size(); ++i) {
        const int rc = bindValue(st, i + 1, params.at(i));
        if (rc != SQLITE_OK) {
            const DbError error = lastError(cache_->handle, rc, path_);
            sqlite3_reset(st);
            throw error;
        }
    }
    return st;
}

bool Database::step(sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const DbError error = lastError(cache_->handle, rc, path_);
    sqlite3_reset(st);
    noteFailure(error);
    throw error;
}

void Database::runToEnd(const QString& sql, const QVariantList& params, const std::function<void(const Row&)>& visit) {
    sqlite3_stmt* st = run(sql, params);
    Resetting reset(st);
    const int columnCount = sqlite3_column_count(st);
    Row row(static_cast<size_t>(columnCount));
    while (step(st)) {
        if (!visit)
            continue;
        for (int i = 0; i < columnCount; ++i)
            row[static_cast<size_t>(i)] = columnValue(st, i);
        visit(row);
    }
}

void Database::runControl(const QString& sql) {
    runToEnd(sql, {}, {});
}

int Database::execute(const QString& sql, const QVariantList& params) {
    return execute(sql, params, {});
}

int Database::execute(const QString& sql, const QVariantList& params, const std::function<void(const Row&)>& returned) {
    if (!isOpen())
        throw closedError();
    if (txLost_)
        throw *txLost_;
    const bool autocommit = txDepth_ == 0;
    if (autocommit)
        requireFileUnchanged();
    if (writeHook_)
        writeHook_(sql);
    noteStatementWrite();
    endLeftTransaction();
    if (!autocommit) {
        runToEnd(sql, params, returned);
        return sqlite3_changes(cache_->handle);
    }
    try {
        runToEnd(sql, params, returned);
    } catch (const DbError&) {
        markFile();
        throw;
    }
    markFile();
    return sqlite3_changes(cache_->handle);
}

std::vector<Row> Database::query(const QString& sql, const QVariantList& params) {
    sqlite3_stmt* st = run(sql, params);
    Resetting reset(st);
    std::vector<Row> rows;
    const int columnCount = sqlite3_column_count(st);
    while (step(st)) {
        Row row;
        row.reserve(static_cast<size_t>(columnCount));
        for (int i = 0; i < columnCount; ++i)
            row.push_back(columnValue(st, i));
        rows.push_back(std::move(row));
    }
    return rows;
}

void Database::forEachRow(const QString& sql, const QVariantList& params,
                          const std::function<void(const Row&)>& visit) {
    runToEnd(sql, params, visit);
}

void Database::forEachRow(const QString& sql, const QVariantList& params,
                          const std::function<void(const RowReader&)>& visit) {
    sqlite3_stmt* st = run(sql, params);
    Resetting reset(st);
    const RowReader row(st);
    while (step(st))
        visit(row);
}

bool RowReader::isNull(int column) const {
    return sqlite3_column_type(st_, column) == SQLITE_NULL;
}

qint64 RowReader::toInt64(int column) const {
    return sqlite3_column_int64(st_, column);
}

QString RowReader::toString(int column) const {
    switch (sqlite3_column_type(st_, column)) {
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, column)),
                                 sqlite3_column_bytes(st_, column));
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(st_, column));
    case SQLITE_NULL:
        return QString();
    default:
        return columnValue(st_, column).toString();
    }
}

QVariant RowReader::value(int column) const {
    return columnValue(st_, column);
}

QVariant Database::scalar(const QString& sql, const QVariantList& params) {
    sqlite3_stmt* st = run(sql, params);
    Resetting reset(st);
    return step(st) ? columnValue(st, 0) : QVariant();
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
    if (!isOpen() || !cache_->handle)
        throw closedError();
    return sqlite3_last_insert_rowid(cache_->handle);
}

void Database::rollbackOutermost() {
    try {
        runControl(QStringLiteral("ROLLBACK"));
    } catch (const DbError&) {
        leftOpen_ = sqliteInTransaction();
        throw;
    }
}

void Database::endLeftTransaction() {
    // A ROLLBACK that failed leaves SQLite in a transaction that no level owns. Its work was to
    // be undone; ending it now keeps the next writes from falling into it, where no commit
    // would ever reach them. A second failure stops the write that asked.
    if (!leftOpen_ || txDepth_ != 0)
        return;
    if (sqliteInTransaction()) {
        noteWrite();   // rows read meanwhile may be undone now
        runControl(QStringLiteral("ROLLBACK"));
    }
    leftOpen_ = false;
}

void Database::begin() {
    if (txDepth_ == 0) {
        requireFileUnchanged();
        endLeftTransaction();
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
        // Nothing goes into a file that is no longer the one this connection left.
        requireFileUnchanged();
        runControl(QStringLiteral("COMMIT"));
    } catch (const DbError&) {
        // A failed COMMIT leaves SQLite's transaction open; end it so the depth stays true.
        GoOnAfterError("Rolling back after a failed commit", [this] { rollback(); });
        throw;
    }
    txDepth_ = 0;
    markFile();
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
                rollbackOutermost();
            markFile();
        }
        return;
    }
    if (txDepth_ == 0) {
        txAborted_ = false;
        rollbackOutermost();
        markFile();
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
    runToEnd(QStringLiteral("VACUUM INTO ?"), {targetPath}, {});
}

}  // namespace tulve::db

namespace tulve::db {

void Database::backupTo(const QString& targetPath) {
    if (!isOpen() || !cache_->handle)
        throw closedError();
    if (txDepth_ > 0)
        throw DbError(err::General, QStringLiteral("A copy cannot be taken while a transaction is open."));
    if (QFileInfo::exists(targetPath))
        throw DbError(err::General, QStringLiteral("The file '%1' already exists.").arg(targetPath));
    // The pages come from this connection's cache: of a file changed under it, they would
    // mix two databases.
    requireFileUnchanged();

    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(targetPath).constData(), &target,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Every failure from here on: the error as the target's connection words it, the
    // connection closed and the half-made file gone.
    auto fail = [&](int code) {
        const DbError error = target ? lastError(target, code, targetPath) : toDbError(code, QString(), targetPath);
        sqlite3_close(target);
        QFile::remove(targetPath);
        return error;
    };
    if (rc != SQLITE_OK)
        throw fail(rc);
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", cache_->handle, "main");
    if (!backup)
        throw fail(sqlite3_errcode(target));
    rc = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw fail(rc);
    if (finished != SQLITE_OK)
        throw fail(finished);
    rc = sqlite3_close(target);
    target = nullptr;
    if (rc != SQLITE_OK) {
        QFile::remove(targetPath);
        throw toDbError(rc, QStringLiteral("The copy could not be completed."), targetPath);
    }
}

}  // namespace tulve::db
