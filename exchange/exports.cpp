#include "exchange/exports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

namespace tulve {

namespace {

// "number description", as every failure of an export step is shown. Shown directly, not as
// the end of a user action: the dialog still has its own closing message to give.
void showStepError(Session& s, const std::exception& e) {
    if (auto* dbe = dynamic_cast<const db::DbError*>(&e))
        MsgBox(s, QString::number(dbe->number()) + QLatin1Char(' ') + dbe->description());
    else
        MsgBox(s, QString::number(db::err::General) + QLatin1Char(' ') + QString::fromUtf8(e.what()));
}

// A name beside target that no file has yet. An export is built under it and takes the
// target's name only when it is complete, so that neither a failure nor a kill ever leaves a
// wrong file (untrimmed, half-written) under the name the user chose.
QString workFileBeside(const QString& target) {
    const QFileInfo info(target);
    for (;;) {
        const QString candidate = info.absoluteDir().filePath(
            info.fileName() + QLatin1Char('.') + QString::number(QRandomGenerator::global()->generate(), 36));
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
}

// Gives the finished work file the target's name; a failure is shown and removes it.
bool publish(Session& s, const QString& work, const QString& target) {
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(work).toStdString(), QFile::encodeName(target).toStdString(), error);
    if (!error)
        return true;
    QFile::remove(work);
    showStepError(s, db::DbError(db::err::PathFileAccess,
                                 QStringLiteral("The export file %1 could not be written: %2")
                                     .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(error.message()))));
    return false;
}

}  // namespace

QString ExportTempFile(const Session& s) {
    return CompactionTempFile(s);
}

QStringList ReservedExportFiles(const Session& s) {
    return ProgramOwnFiles(s);
}

std::unique_ptr<db::Database> CopyDatabaseForExport(Session& s, const QString& path, const ExportSteps& steps) {
    try {
        if (!s.inventory)
            throw db::DatabaseClosedError();
        steps.copy(*s.inv().Db, path);
        auto copy = db::Database::open(path);
        // Trimmed rows are overwritten in the file, not only unlinked, so that they cannot be
        // read back from a copy whose compaction fails.
        copy->scalar(QStringLiteral("PRAGMA secure_delete=ON"));
        if (steps.opened)
            steps.opened(*copy);
        return copy;
    } catch (const std::exception& e) {
        showStepError(s, e);
        return nullptr;
    }
}

bool TrimExportToMonth(Session& s, db::Database& copy, qint16 month, qint16 year) {
    try {
        db::Transaction tx(copy);
        copy.execute(QStringLiteral("DELETE FROM EA_EQUIP_ACTV WHERE NOT (EA_MO = ? AND EA_YR = ?)"),
                     {int(month), int(year)});
        copy.execute(QStringLiteral("DELETE FROM PA_PLATFORM_ACTV WHERE NOT (PA_MO = ? AND PA_YR = ?)"),
                     {int(month), int(year)});
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        showStepError(s, e);
        return false;
    }
}

std::vector<ExportStructure> ExportStructureList(const OpenInventory& inv) {
    std::vector<ExportStructure> list;
    inv.Db->forEachRow(
        QStringLiteral("SELECT CMPLX_ID_NUM, STRUCT_NUM, Area, Block, Name FROM PD_PLATFORM_DESC ORDER BY rowid"), {},
        [&](const db::Row& r) { list.push_back({r[0], r[1], r[2].toString(), r[3].toString(), r[4].toString()}); });
    return list;
}

bool TrimExportToStructures(Session& s, db::Database& copy, const std::vector<ExportStructure>& chosen) {
    try {
        db::Transaction tx(copy);
        copy.execute(QStringLiteral("CREATE TEMP TABLE ExportKeep (CMPLX_ID_NUM TEXT, STRUCT_NUM TEXT)"));
        for (const ExportStructure& st : chosen) {
            if (st.cmplxId.isNull() || st.structId.isNull())
                continue;   // a structure without its IDs cannot be named, so it is not kept
            copy.execute(QStringLiteral("INSERT INTO temp.ExportKeep VALUES (?, ?)"),
                         {st.cmplxId.toString(), st.structId.toString()});
        }
        // One statement; the relations remove each structure's months and equipment with it.
        copy.execute(
            QStringLiteral("DELETE FROM main.PD_PLATFORM_DESC WHERE NOT EXISTS (SELECT 1 FROM temp.ExportKeep K "
                           "WHERE PD_PLATFORM_DESC.CMPLX_ID_NUM = K.CMPLX_ID_NUM AND "
                           "PD_PLATFORM_DESC.STRUCT_NUM = K.STRUCT_NUM)"));
        copy.execute(QStringLiteral("DROP TABLE temp.ExportKeep"));
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        showStepError(s, e);
        return false;
    }
}

bool CompactExportCopy(Session& s, std::unique_ptr<db::Database> copy, const QString& path, const ExportSteps& steps) {
    try {
        if (copy)
            copy->close();
        copy.reset();
        return CompactDatabase(s, path, ExportTempFile(s), steps.compaction);
    } catch (const std::exception& e) {
        showStepError(s, e);
        return false;
    }
}

QStringList SurveyListTexts(qint16 maxMonth, qint16 year) {
    QStringList texts;
    for (int m = 1; m <= maxMonth; ++m)
        texts << QStringLiteral("%1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(year);
    return texts;
}

namespace {

// A copy trimmed by trim: made under a work name beside path, trimmed, compacted, then named
// path. A step that fails has shown its error; the work file is removed, so that nothing is
// left under path.
ExportResult exportTrimmed(Session& s, const QString& path, const ExportSteps& steps,
                           const std::function<void()>& copied, const std::function<bool(db::Database&)>& trim) {
    const QString work = workFileBeside(path);
    auto copy = CopyDatabaseForExport(s, work, steps);
    if (!copy) {
        QFile::remove(work);
        return ExportResult::CopyFailed;
    }
    if (copied)
        copied();
    if (!trim(*copy)) {
        copy->close();
        copy.reset();
        QFile::remove(work);
        return ExportResult::TrimFailed;
    }
    if (!CompactExportCopy(s, std::move(copy), work, steps)) {
        QFile::remove(work);
        return ExportResult::CompactionFailed;
    }
    return publish(s, work, path) ? ExportResult::Completed : ExportResult::CompactionFailed;
}

}  // namespace

ExportResult ExportSurveyMonth(Session& s, const QString& path, qint16 month, qint16 year, const ExportSteps& steps,
                               const std::function<void()>& copied) {
    return exportTrimmed(s, path, steps, copied,
                         [&](db::Database& copy) { return TrimExportToMonth(s, copy, month, year); });
}

ExportResult ExportInventory(Session& s, const QString& path, const ExportSteps& steps) {
    const QString work = workFileBeside(path);
    auto copy = CopyDatabaseForExport(s, work, steps);
    if (!copy) {
        QFile::remove(work);
        return ExportResult::CopyFailed;
    }
    copy->close();
    copy.reset();
    return publish(s, work, path) ? ExportResult::Completed : ExportResult::CopyFailed;
}

ExportResult ExportStructures(Session& s, const QString& path, const std::vector<ExportStructure>& chosen,
                              const ExportSteps& steps) {
    return exportTrimmed(s, path, steps, {},
                         [&](db::Database& copy) { return TrimExportToStructures(s, copy, chosen); });
}

}  // namespace tulve
