/*
 * Builds SQLite fixture files and reads values back through short-lived connections of their own,
 * so the checks never share a handle with the code under test. Each helper runs inside
 * withConnection, which opens a uniquely named QSQLITE connection, hands it to the callback and
 * then removes it. LogLines sends Qt's message output into its lines through one global pointer
 * while it lives, and puts the previous handler back when it goes.
 */
#include "db_test_support.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace tulve::db::test {

const QStringList kSchema = {
    QStringLiteral("CREATE TABLE STRUCT ("
                   " PD_ID_AK INTEGER PRIMARY KEY,"
                   " CMPLX_ID TEXT COLLATE NOCASE,"
                   " STRUCT_ID TEXT COLLATE NOCASE,"
                   " NAME TEXT,"
                   " AREA TEXT DEFAULT 'GOM',"
                   " DEPTH REAL)"),
    QStringLiteral("CREATE UNIQUE INDEX STRUCT_NK ON STRUCT (CMPLX_ID, STRUCT_ID)"),
    QStringLiteral("CREATE TABLE MONTH ("
                   " SA_ID_AK INTEGER PRIMARY KEY,"
                   " PD_ID_AK INTEGER NOT NULL REFERENCES STRUCT (PD_ID_AK) ON DELETE CASCADE,"
                   " PA_MO INTEGER,"
                   " STATUS TEXT)"),
    QStringLiteral("CREATE TABLE FINDING (UserID TEXT COLLATE NOCASE, FieldID TEXT, Descr TEXT)"),
};

const QStringList kSeed = {
    QStringLiteral("INSERT INTO STRUCT (PD_ID_AK, CMPLX_ID, STRUCT_ID, NAME, DEPTH) VALUES"
                   " (1, '10001', 'A1', 'Alpha', 10.5),"
                   " (2, '10001', 'B2', 'Bravo', 20),"
                   " (5, '10002', 'A1', 'Charlie', NULL),"
                   " (7, '10003', 'c3', NULL, 70)"),
    QStringLiteral("INSERT INTO MONTH (SA_ID_AK, PD_ID_AK, PA_MO, STATUS) VALUES"
                   " (11, 1, 1, 'A'), (12, 1, 2, 'I')"),
};

namespace {

int connectionSerial = 0;

template <typename F>
void withConnection(const QString& path, F&& f) {
    // The counter gives each connection its own name, so addDatabase never replaces a connection
    // still registered under the same name.
    const QString name = QStringLiteral("db_test_raw_%1").arg(++connectionSerial);
    {
        // The handle lives in an inner block so that it is destroyed before removeDatabase runs;
        // Qt warns when a connection is removed while a handle to it is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // A failed open is only recorded. The callback still runs, and its queries then fail and
        // report too.
        if (!db.open())
            ADD_FAILURE() << db.lastError().text().toStdString();
        f(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

void createFile(const QString& path, const QStringList& statements) {
    withConnection(path, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        // One query object runs each statement in turn. A failing statement is reported with its
        // SQL, and the rest still run.
        for (const QString& sql : statements)
            if (!q.exec(sql))
                ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
    });
}

QVariant readFromFile(const QString& path, const QString& sql, const QVariantList& params) {
    QVariant result;
    withConnection(path, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        q.prepare(sql);
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, params.at(i));
        // Only the first column of the first row is kept. A query that returns no rows leaves the
        // result as an invalid QVariant.
        if (!q.exec())
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        else if (q.next())
            result = q.value(0);
    });
    return result;
}

namespace {
// Only a capture-less lambda converts to QtMessageHandler, so the handler reaches its LogLines
// through this pointer; that is why one LogLines may live at a time.
LogLines* capturing = nullptr;
}

LogLines::LogLines() {
    capturing = this;
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        capturing->lines << message;
    });
}

LogLines::~LogLines() {
    qInstallMessageHandler(previous_);
    capturing = nullptr;
}

}  // namespace tulve::db::test
