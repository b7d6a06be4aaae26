#pragma once

// Reading what the program stored, through a connection of the test's own.

#include "platform/db/database.h"
#include "tests/support/app_fixture.h"

#include <QStringList>

namespace tulve::test {

// The rows of a query, each as its values joined by "|" (Null as "NULL").
inline QStringList Rows(const AppFixture& app, const QString& sql, const QVariantList& params = {}) {
    QStringList out;
    for (const db::Row& r : app.openDirect()->query(sql, params)) {
        QStringList values;
        for (const QVariant& v : r)
            values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

inline qint64 Count(const AppFixture& app, const QString& sql, const QVariantList& params = {}) {
    return app.openDirect()->scalar(sql, params).toLongLong();
}

// Every row of every table of the file, in table and rowid order: equal snapshots mean the
// file holds the same data.
inline QStringList Snapshot(const AppFixture& app) {
    auto db = app.openDirect();
    QStringList out;
    for (const db::Row& t : db->query(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"))) {
        QString name = t[0].toString();
        const QString quoted = QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        for (const db::Row& r : db->query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoted))) {
            QStringList values;
            for (const QVariant& v : r)
                values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            out << t[0].toString() + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return out;
}

// Makes the program's own connection refuse the n-th write statement whose text begins with
// the given word ("INSERT", "DELETE", or "" for any write).
inline void RefuseNthWrite(Session& s, int n, const QString& verb) {
    auto count = std::make_shared<int>(0);
    s.Db->setWriteHook([count, n, verb](const QString& sql) {
        if (!verb.isEmpty() && !sql.trimmed().startsWith(verb, Qt::CaseInsensitive))
            return;
        if (++*count == n)
            throw db::DbError(db::err::General, QStringLiteral("refused"));
    });
}

}  // namespace tulve::test
