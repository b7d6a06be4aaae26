#pragma once

#include "platform/errors/errors.h"

#include <QString>
#include <QtGlobal>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>

namespace tulve::db::test {

// A small inventory-like schema: a parent with an INTEGER PRIMARY KEY, NOCASE text columns
// under a unique index, a case-sensitive text column and defaults; a child that cascades on
// delete; a table without an INTEGER PRIMARY KEY.
extern const QStringList kSchema;
// Parent rows with keys 1, 2, 5, 7 (rowid order) and two child rows of parent 1.
extern const QStringList kSeed;

// Writes a new SQLite file through a connection of its own, as another program would.
void createFile(const QString& path, const QStringList& statements);

// Reads one value through a separate connection, so it shows what is stored in the file.
QVariant readFromFile(const QString& path, const QString& sql, const QVariantList& params = {});

// Collects the log's lines for as long as it lives (one at a time).
class LogLines {
public:
    LogLines();
    ~LogLines();
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    QStringList lines;

private:
    QtMessageHandler previous_;
};

// Runs f and returns the DbError it raised; fails the test when it raised none.
template <typename F>
DbError errorOf(F&& f) {
    try {
        f();
    } catch (const DbError& e) {
        return e;
    }
    ADD_FAILURE() << "expected a DbError";
    return DbError(0, QString());
}

}  // namespace tulve::db::test
