#pragma once

#include <QProcess>
#include <QString>

namespace tulve::test {

// What another program finds on a database file now: "held" when a process holds it so that
// no writer gets in, "free" when it could have written, "error ..." when it could not try.
// Run as a process of its own: a lock a process has lost is still counted as its own by
// every connection of that process.
inline QString AnotherProgramFinds(const QString& file) {
    QProcess probe;
    probe.start(QStringLiteral(WRITE_LOCK_PROBE), {file});
    if (!probe.waitForFinished(30000))
        return QStringLiteral("error the probe did not finish");
    return QString::fromLocal8Bit(probe.readAllStandardOutput()).trimmed();
}

}  // namespace tulve::test
