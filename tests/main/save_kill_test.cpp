#include "core/startup.h"
#include "tests/main/structure_inventory.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tulve {
namespace {

using test::StructureInventory;

// Every row of every table of a file, the dates of the last QC masked (a run stamps its own
// time); opening the file first rolls back what a killed program left unfinished.
QStringList FileState(const QString& path) {
    auto db = db::Database::open(path);
    QStringList out;
    const auto integrity = db->scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    if (integrity != QLatin1String("ok"))
        out << QStringLiteral("integrity_check: ") + integrity;
    const QRegularExpression stamp(QStringLiteral("\\d{4}-\\d\\d-\\d\\d[T ][0-9:.]+"));
    for (const db::Row& t : db->query(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"))) {
        const QString name = t[0].toString();
        // Table names come from the file's own catalogue of a file this test made.
        for (const db::Row& r : db->query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(name))) {
            QStringList values;
            for (const QVariant& v : r)
                values << (v.isNull() ? QStringLiteral("NULL") : v.toString().replace(stamp, QStringLiteral("<time>")));
            out << name + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return out;
}

// The lines of one state missing from the other, and the other's missing from it.
QStringList differences(const QStringList& state, const QStringList& other) {
    QStringList out;
    for (const QString& line : state)
        if (!other.contains(line))
            out << QStringLiteral("+ ") + line;
    for (const QString& line : other)
        if (!state.contains(line))
            out << QStringLiteral("- ") + line;
    return out;
}

struct ChildRun {
    bool killed = false;
    int exitCode = -1;
    QString output;   // the number of writes of a run not killed
    QString errors;
};

ChildRun RunChild(const QString& database, int killAt, const QString& tempDir) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tempDir);   // what a killed child leaves stays in the test's folder
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(SAVE_KILL_CHILD), {database, QString::number(killAt)});
    child.waitForFinished(60000);
    ChildRun run;
    run.killed = child.exitStatus() == QProcess::CrashExit;
    run.exitCode = child.exitCode();
    run.output = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
    run.errors = QString::fromLocal8Bit(child.readAllStandardError()).trimmed();
    return run;
}

// The program killed (kill -9) at each file write of End Edit & Save on a structure month:
// the file holds the old record with its old findings, or the new record with the findings of
// its checks, never findings about values that were not stored.
TEST(EndEditAndSave, AKillAtAnyWriteOfTheSaveLeavesTheOldStateOrTheWholeNewOne) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString start = work.filePath(QStringLiteral("start.mdb"));
    {
        // The old state: the month saved once, with findings of its own.
        StructureInventory inv;
        inv.start();
        inv.click(StructureInventory::bravoMonth(1));
        inv.c("cmdEdit").click();
        inv.c("txtSTRUCTURE_ProdNG").setText(QStringLiteral("30000"));
        inv.c("cmdSaveExit").click();
        ASSERT_FALSE(inv.s.nav.CurrentLocation.Editing);
        CloseDatabase(inv.s);
        ASSERT_TRUE(QFile::copy(inv.app.dbFile(), start));
    }
    const QStringList oldState = FileState(start);

    const QString whole = work.filePath(QStringLiteral("whole.mdb"));
    ASSERT_TRUE(QFile::copy(start, whole));
    const ChildRun full = RunChild(whole, 0, work.path());
    ASSERT_FALSE(full.killed);
    ASSERT_EQ(full.exitCode, 0) << full.errors.toStdString();
    const int writes = full.output.toInt();
    ASSERT_GT(writes, 2) << full.output.toStdString() << full.errors.toStdString();
    const QStringList newState = FileState(whole);
    ASSERT_NE(newState, oldState);
    EXPECT_TRUE(newState.filter(QStringLiteral("Value not in expected range (0 to 5000000)")).size() == 1)
        << newState.join(QLatin1Char('\n')).toStdString();

    int endedOld = 0, endedNew = 0;
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        const QString file = work.filePath(QStringLiteral("killed%1.mdb").arg(n));
        ASSERT_TRUE(QFile::copy(start, file));
        const ChildRun run = RunChild(file, n, work.path());
        ASSERT_TRUE(run.killed) << run.errors.toStdString();
        const QStringList state = FileState(file);
        if (state == oldState)
            ++endedOld;
        else if (state == newState)
            ++endedNew;
        else
            ADD_FAILURE() << "neither the old nor the new state; apart from the new state:\n"
                          << differences(state, newState).join(QLatin1Char('\n')).toStdString()
                          << "\napart from the old:\n"
                          << differences(state, oldState).join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_GT(endedOld, 0);
}

}  // namespace
}  // namespace tulve
