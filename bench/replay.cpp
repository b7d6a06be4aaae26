#include "bench/replay.h"

#include <sqlite3.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace tulve::bench {

namespace {

// Owns the connection handle. fail reads sqlite3_errmsg from this handle, so it must be called
// right after the failing call. sqlite3_open_v2 normally allocates a handle even when opening
// fails, so the destructor still closes it.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() {
        if (db)
            sqlite3_close_v2(db);
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(what + ": " + sqlite3_errmsg(db));
    }
};

struct Finalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Prepared = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Picks the SQLite binding by the variant's type. Bool and the integer types bind as 64-bit
// integers (true becomes 1), Double and Float bind as doubles, and QByteArray binds as a blob. Any
// other type binds as its UTF-8 string. SQLITE_TRANSIENT makes SQLite copy the bytes before the
// local QByteArray goes away.
void bind(const Connection& c, sqlite3_stmt* stmt, int index, const QVariant& value) {
    int rc = SQLITE_OK;
    // isNull is tested before the type, so a typed but null variant binds NULL instead of 0 or an
    // empty string.
    switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::UnknownType:
        rc = sqlite3_bind_null(stmt, index);
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        rc = sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        rc = sqlite3_bind_blob64(stmt, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                 SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        rc = sqlite3_bind_text64(stmt, index, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    }
    if (rc != SQLITE_OK)
        c.fail("binding a value");
}

}  // namespace

StatementTrace RecordStatements(db::Database& db, const std::function<void()>& work) {
    StatementTrace trace;
    // The callback holds trace by reference, which is why it is cleared on both exits below and
    // never outlives trace.
    db.setStatementTrace([&trace](const QString& sql, const QVariantList& params) { trace.push_back({sql, params}); });
    try {
        work();
    } catch (...) {
        db.setStatementTrace({});
        throw;
    }
    db.setStatementTrace({});
    return trace;
}

qint64 ReplayStatements(const QString& file, const StatementTrace& trace) {
    Connection c;
    if (sqlite3_open_v2(file.toUtf8().constData(), &c.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        c.fail("opening " + file.toStdString());
    for (const char* pragma : {"PRAGMA foreign_keys=ON", "PRAGMA trusted_schema=OFF", "PRAGMA cache_size=-65536"})
        if (sqlite3_exec(c.db, pragma, nullptr, nullptr, nullptr) != SQLITE_OK)
            c.fail(pragma);
    // Declared after c, so it is destroyed first: every statement is finalized before the
    // connection closes.
    std::map<QString, Prepared> statements;
    qint64 rows = 0;
    for (const Statement& s : trace) {
        // operator[] inserts an empty Prepared the first time a SQL text appears, so only that
        // occurrence is prepared and later ones reuse it.
        Prepared& stmt = statements[s.sql];
        if (!stmt) {
            sqlite3_stmt* raw = nullptr;
            const QByteArray sql = s.sql.toUtf8();
            if (sqlite3_prepare_v3(c.db, sql.constData(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                   &raw, nullptr) != SQLITE_OK)
                c.fail("preparing " + s.sql.toStdString());
            stmt.reset(raw);
        }
        // SQLite parameters are 1-based: params[0] binds to ?1.
        for (int i = 0; i < s.params.size(); ++i)
            bind(c, stmt.get(), i + 1, s.params[i]);
        int rc = SQLITE_ROW;
        // Rows are counted across the whole trace. A write steps straight to SQLITE_DONE and adds
        // none.
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
            ++rows;
            // Every column is read, as the program reads the rows it asks for.
            const int columns = sqlite3_column_count(stmt.get());
            for (int i = 0; i < columns; ++i)
                if (sqlite3_column_type(stmt.get(), i) == SQLITE_TEXT)
                    (void)sqlite3_column_text(stmt.get(), i);
        }
        if (rc != SQLITE_DONE)
            c.fail("running " + s.sql.toStdString());
        // Reset and cleared bindings let the next entry with this SQL text start from its first
        // row. Without the clear, an entry with fewer params would run with values left over from
        // the previous one.
        sqlite3_reset(stmt.get());
        sqlite3_clear_bindings(stmt.get());
    }
    return rows;
}

}  // namespace tulve::bench
