/*
 * Gives the identifiers the generator assigns and provides the generated inventories by size.
 * InventoryCache::get runs the generator as a child process on the first request for a size,
 * unless reuse is set and both files already exist, and keeps the paths for later requests.
 */
#include "bench/inventory.h"

#include "core/locators.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <stdexcept>

namespace tulve::bench {

QString InventoryComplexID(int i) {
    // Four structures share a complex: i = 0..3 give "10001", i = 5 gives "10002".
    return QString::number(10001 + i / 4);
}

QString InventoryStructureID(int i) {
    // i = 5 gives "B"; the letters cycle A to D within each complex.
    return QString(QLatin1Char(static_cast<char>('A' + i % 4)));
}

QString InventoryEquipmentID(const QString& code, int n) {
    // The number is padded to two digits: code "FLA" and n = 3 give "FLA 03" before it is
    // normalized.
    return NormalizedEquipID(code + QStringLiteral(" %1").arg(n, 2, 10, QLatin1Char('0')));
}

QString InventoryFlareID(int n) {
    return InventoryEquipmentID(QStringLiteral("FLA"), n);
}

namespace {

// Runs the generator for an inventory of the given size, with the file before its last month.
void runGenerator(int structures, const InventoryFiles& f) {
    const QString generator = QStringLiteral(TULVE_GENERATOR);
    QProcess process;
    // The child's standard output is forwarded, while its standard error is kept so it can be put
    // into the failure message.
    process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process.start(generator, {QString::number(structures), f.full,
                              QStringLiteral("--before-last-month=") + f.beforeLastMonth});
    // -1 waits without a time limit, since generating a large inventory can take long.
    const bool finished = process.waitForFinished(-1);
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("generating the inventory of " + std::to_string(structures) + " structures with " +
                                 generator.toStdString() + " failed" +
                                 (process.error() == QProcess::FailedToStart ? std::string(" to start") : std::string()) +
                                 (errors.isEmpty() ? std::string() : ": " + errors.toStdString()));
}

}  // namespace

const InventoryFiles& InventoryCache::get(int structures) {
    auto it = files_.find(structures);
    if (it != files_.end())
        return it->second;
    QDir().mkpath(folder_);
    InventoryFiles f;
    f.full = QDir(folder_).filePath(QStringLiteral("inventory-%1.mdb").arg(structures));
    f.beforeLastMonth = QDir(folder_).filePath(QStringLiteral("inventory-%1-before-last-month.mdb").arg(structures));
    // Generation is skipped only with reuse set and both files present; otherwise the files are
    // written again and generationSeconds records the time, including starting the child.
    if (!(reuse_ && QFile::exists(f.full) && QFile::exists(f.beforeLastMonth))) {
        QElapsedTimer timer;
        timer.start();
        runGenerator(structures, f);
        f.generationSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    }
    return files_.emplace(structures, f).first->second;
}

}  // namespace tulve::bench
