#include "exchange/exports.h"

#include "exchange/structure_import.h"

#include "platform/errors/go_on.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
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

std::unique_ptr<db::Database> CopyDatabaseForExport(Session& s, const QString& path, const ExportSteps& steps) {
    try {
        if (!s.inventory)
            throw db::DatabaseClosedError();
        steps.copy(*s.inv().Db, path);
        auto copy = db::Database::open(path);
        // Trimmed rows are overwritten in the file, not only unlinked, so that they cannot be
        // read back from a copy whose compaction fails.
        copy->scalar(QStringLiteral("PRAGMA secure_delete=ON"));
        // The import's work area is no inventory data.
        db::Transaction tx(*copy);
        ClearHoldingTables(*copy);
        tx.commit();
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

namespace {

// An identifier read from the file, quoted for SQL text (never a value: values are bound).
QString quoted(QString identifier) {
    return QLatin1Char('"') + identifier.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// A relation of a table to the table it hangs on: child.from = parent.to.
struct Relation {
    QString parent, from, to;
};

}  // namespace

void WriteEmptyCopyOfSchema(db::Database& live, const QString& target) {
    QStringList schema;
    live.forEachRow(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE sql IS NOT NULL AND type IN ('table', "
                                   "'index') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"),
                    {}, [&](const db::Row& r) { schema << r[0].toString(); });
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw db::PathFileAccessError();
    file.close();
    try {
        auto copy = db::Database::open(target);
        // What a reader of the header sees, as in the live file; set before the first table.
        for (const char* setting : {"page_size", "auto_vacuum", "user_version", "application_id"}) {
            const qint64 value = live.scalar(QStringLiteral("PRAGMA main.%1").arg(QLatin1String(setting))).toLongLong();
            copy->execute(QStringLiteral("PRAGMA %1 = %2").arg(QLatin1String(setting)).arg(value));
        }
        db::Transaction tx(*copy);
        for (const QString& statement : schema)
            copy->execute(statement);
        tx.commit();
        copy->close();
    } catch (...) {
        QFile::remove(target);
        throw;
    }
}

bool CopyStructuresInto(Session& s, const QString& path, const std::vector<ExportStructure>& chosen,
                        const ExportSteps& steps) {
    db::Database& live = *s.inv().Db;
    bool attached = false;
    try {
        // The tables and how each hangs on another, in the file's own order.
        QStringList tables;
        live.forEachRow(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                       "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"),
                        {}, [&](const db::Row& r) { tables << r[0].toString(); });
        std::map<QString, std::vector<Relation>> relations;
        for (const QString& t : tables)
            for (const db::Row& r :
                 live.query(QStringLiteral(
                                "SELECT \"table\", \"from\", \"to\" FROM pragma_foreign_key_list(?) ORDER BY id, seq"),
                            {t}))
                // A relation that names no column refers to the parent's key, its rowid here.
                relations[t].push_back(
                    {r[0].toString(), r[1].toString(), r[2].isNull() ? QStringLiteral("rowid") : r[2].toString()});
        const QString root = QStringLiteral("PD_PLATFORM_DESC");
        std::map<QString, bool> hangs{{root, true}};
        std::function<bool(const QString&)> hangsOnStructure = [&](const QString& t) {
            if (auto known = hangs.find(t); known != hangs.end())
                return known->second;
            hangs[t] = false;  // a cycle of relations hangs on no structure
            bool result = false;
            for (const Relation& rel : relations[t])
                result = result || hangsOnStructure(rel.parent);
            return hangs[t] = result;
        };

        live.execute(QStringLiteral("ATTACH DATABASE ? AS xport"), {path});
        attached = true;
        db::Transaction tx(live);
        live.execute(QStringLiteral("CREATE TEMP TABLE ExportKeep (CMPLX_ID_NUM TEXT, STRUCT_NUM TEXT)"));
        for (const ExportStructure& st : chosen) {
            if (st.cmplxId.isNull() || st.structId.isNull())
                continue;   // a structure without its IDs cannot be named, so it is not kept
            live.execute(QStringLiteral("INSERT INTO temp.ExportKeep VALUES (?, ?)"),
                         {st.cmplxId.toString(), st.structId.toString()});
        }
        // A table that hangs on structures is filled after the tables it hangs on, from the
        // rows kept there, through the index of its relation; its rows keep their order.
        std::set<QString> copied;
        auto copyTable = [&](const QString& t) {
            if (steps.copyingTable)
                steps.copyingTable(t);
            const QString target = QStringLiteral("INSERT INTO xport.%1 ").arg(quoted(t));
            if (IsHoldingTable(t)) {
                // The import's work area is no inventory data: it leaves empty.
            } else if (t == root) {
                live.execute(target +
                             QStringLiteral("SELECT * FROM main.PD_PLATFORM_DESC P WHERE EXISTS (SELECT 1 FROM "
                                            "temp.ExportKeep K WHERE P.CMPLX_ID_NUM = K.CMPLX_ID_NUM AND "
                                            "P.STRUCT_NUM = K.STRUCT_NUM) ORDER BY P.rowid"));
            } else if (!hangsOnStructure(t)) {
                live.execute(target + QStringLiteral("SELECT * FROM main.%1").arg(quoted(t)));
            } else {
                QString sql;
                QStringList others;
                for (const Relation& rel : relations[t]) {
                    if (!hangsOnStructure(rel.parent))
                        continue;
                    const QString match = QStringLiteral("C.%1 = K.%2").arg(quoted(rel.from), quoted(rel.to));
                    if (sql.isEmpty())
                        sql = target + QStringLiteral("SELECT C.* FROM xport.%1 K CROSS JOIN main.%2 C ON %3")
                                           .arg(quoted(rel.parent), quoted(t), match);
                    else
                        others << QStringLiteral("EXISTS (SELECT 1 FROM xport.%1 K WHERE %2)")
                                      .arg(quoted(rel.parent), match);
                }
                for (const QString& other : others)
                    sql += QStringLiteral(" AND ") + other;
                live.execute(sql + QStringLiteral(" ORDER BY C.rowid"));
            }
            copied.insert(t);
        };
        for (bool progress = true; progress && copied.size() < static_cast<size_t>(tables.size());) {
            progress = false;
            for (const QString& t : tables) {
                if (copied.count(t))
                    continue;
                const auto& rels = relations[t];
                const bool ready = t == root || !hangsOnStructure(t) ||
                                   std::all_of(rels.begin(), rels.end(), [&](const Relation& rel) {
                                       return !hangsOnStructure(rel.parent) || copied.count(rel.parent);
                                   });
                if (ready) {
                    copyTable(t);
                    progress = true;
                }
            }
        }
        live.execute(QStringLiteral("DROP TABLE temp.ExportKeep"));
        tx.commit();
        live.execute(QStringLiteral("DETACH DATABASE xport"));
        return true;
    } catch (const std::exception& e) {
        if (attached)
            db::GoOnAfterError("Detaching the structure export",
                               [&] { live.execute(QStringLiteral("DETACH DATABASE xport")); });
        showStepError(s, e);
        return false;
    }
}

bool CompactExportCopy(Session& s, std::unique_ptr<db::Database> copy, const QString& path, const ExportSteps& steps) {
    try {
        if (copy)
            copy->close();
        copy.reset();
        return CompactDatabase(s, path, CompactionTempFile(s), steps.compaction);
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
    return publish(s, work, path) ? ExportResult::Completed : ExportResult::RenameFailed;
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
    return publish(s, work, path) ? ExportResult::Completed : ExportResult::RenameFailed;
}

ExportResult ExportStructures(Session& s, const QString& path, const std::vector<ExportStructure>& chosen,
                              const ExportSteps& steps) {
    // Built, not trimmed: the file is made with the live database's schema and receives only
    // what it keeps, so that the work grows with the chosen structures and no row of another
    // one is ever written into it.
    const QString work = workFileBeside(path);
    try {
        if (!s.inventory)
            throw db::DatabaseClosedError();
        s.inv().Db->requireFileUnchanged();
        steps.schema(*s.inv().Db, work);
    } catch (const std::exception& e) {
        showStepError(s, e);
        QFile::remove(work);
        return ExportResult::CopyFailed;
    }
    if (!CopyStructuresInto(s, work, chosen, steps)) {
        QFile::remove(work);
        return ExportResult::StructureCopyFailed;
    }
    if (!CompactExportCopy(s, nullptr, work, steps)) {
        QFile::remove(work);
        return ExportResult::CompactionFailed;
    }
    return publish(s, work, path) ? ExportResult::Completed : ExportResult::RenameFailed;
}

}  // namespace tulve
