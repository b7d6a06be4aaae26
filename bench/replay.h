#pragma once

// The yardstick of the benchmark: the same database work as an operation of the program, done
// by SQLite alone. The program's statements are recorded while the operation runs (their SQL
// and bound values, reads and writes alike, its transaction included), then replayed on a
// fresh copy of the inventory through SQLite's own interface: each distinct statement prepared
// once, bound, stepped to its last row with every column read, and reset. What the program
// spends beyond that is its own: screens, checks, recordsets and the Qt layer.

#include "platform/db/database.h"

#include <functional>
#include <vector>

namespace tulve::bench {

struct Statement {
    QString sql;
    QVariantList params;
};
using StatementTrace = std::vector<Statement>;

// Every statement run on db while work runs, in order.
StatementTrace RecordStatements(db::Database& db, const std::function<void()>& work);

// Replays the trace on the database file with SQLite alone, with the connection settings the
// program uses. Returns the number of rows read; raises std::runtime_error on a failure.
qint64 ReplayStatements(const QString& file, const StatementTrace& trace);

}  // namespace tulve::bench
