#pragma once

// Reading what the program stored, through a connection of the test's own.

#include "platform/db/database.h"
#include "tests/support/core_fixture.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace tulve::test {

// The rows of a query, each as its values joined by "|" (Null as "NULL").
inline QStringList Rows(const CoreFixture& app, const QString& sql, const QVariantList& params = {}) {
    QStringList out;
    for (const db::Row& r : app.openDirect()->query(sql, params)) {
        QStringList values;
        for (const QVariant& v : r)
            values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

inline qint64 Count(const CoreFixture& app, const QString& sql, const QVariantList& params = {}) {
    return app.openDirect()->scalar(sql, params).toLongLong();
}

// Every row of every table of the file, in table and rowid order: equal snapshots mean the
// file holds the same data.
inline QStringList Snapshot(const CoreFixture& app) {
    auto db = app.openDirect();
    QStringList out;
    for (const db::Row& t : db->query(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"))) {
        QString name = t[0].toString();
        const QString quoted =
            QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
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
// What a file must be after any failure: whole, with every relation intact and one row per
// structure month and per equipment month.
inline void ExpectSoundFile(const CoreFixture& app) {
    EXPECT_EQ(Rows(app, QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(Rows(app, QStringLiteral("PRAGMA foreign_key_check")), QStringList{});
    EXPECT_EQ(Rows(app, QStringLiteral("SELECT PD_ID_AK, PA_MO, PA_YR FROM PA_PLATFORM_ACTV "
                                       "GROUP BY PD_ID_AK, PA_MO, PA_YR HAVING COUNT(*) > 1")),
              QStringList{});
    EXPECT_EQ(Rows(app, QStringLiteral("SELECT ED_ID_AK, EA_MO, EA_YR FROM EA_EQUIP_ACTV "
                                       "GROUP BY ED_ID_AK, EA_MO, EA_YR HAVING COUNT(*) > 1")),
              QStringList{});
}

// Fills the disk under the program's open database: the file cannot grow by one page, so
// the next write that needs a page fails with SQLite's own full-disk error, after which
// SQLite rolls the transaction back by itself.
inline void FillTheDisk(Session& s) {
    s.inv().Db->execute(QStringLiteral("VACUUM"));   // no free pages left inside the file either
    const int pages = s.inv().Db->scalar(QStringLiteral("PRAGMA page_count")).toInt();
    s.inv().Db->scalar(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
}

inline void RefuseNthWrite(Session& s, int n, const QString& verb) {
    auto count = std::make_shared<int>(0);
    s.inv().Db->setWriteHook([count, n, verb](const QString& sql) {
        if (!verb.isEmpty() && !sql.trimmed().startsWith(verb, Qt::CaseInsensitive))
            return;
        if (++*count == n)
            throw db::DbError(db::err::General, QStringLiteral("refused"));
    });
}

}  // namespace tulve::test
