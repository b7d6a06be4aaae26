#include "core/compaction.h"

#include "core/own_files.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace tulve {

namespace {

const QString kNoSpace = QStringLiteral("Not enough disk space to compact database!");
const QString kTempNotDeleted = QStringLiteral("Temp file could not be deleted - Check disk.");
const QString kFirstCopyFailed = QStringLiteral("Could not compact exported database. Check available disk space.");
const QString kOriginalNotDeleted = QStringLiteral("Could not compact database.");
const QString kSecondCopyFailed = QStringLiteral("Could not compact exported database. Restoring original file.");
const QString kIsOpenDatabase = QStringLiteral(
    "The export was stopped and nothing was deleted: \"%1\" is the database TULVE has open, and compacting the "
    "export would have deleted it.");

std::uintmax_t volumeFreeBytes(const QString& folder) {
    return std::filesystem::space(std::filesystem::path(QFile::encodeName(folder).toStdString())).free;
}

void compactInto(const QString& from, const QString& to) {
    auto source = db::Database::open(from);
    source->vacuumInto(to);
    source->close();
}

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

}  // namespace

CompactionSteps FileSystemCompactionSteps() {
    CompactionSteps steps;
    steps.freeSpace = volumeFreeBytes;
    steps.exists = [](const QString& path) { return QFileInfo::exists(path); };
    steps.remove = [](const QString& path) { return QFile::remove(path); };
    steps.rename = [](const QString& from, const QString& to) { return QFile::rename(from, to); };
    steps.compact = compactInto;
    return steps;
}

qint64 FileSizeBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(path))
            throw db::NoSuchFileError();
        throw db::PathFileAccessError();
    }
    return f.size();
}

bool CompactDatabase(Session& s, const QString& file, const QString& temp, const CompactionSteps& steps) {
    // Both files are deleted on the way. Asked by identity before anything, measuring the file
    // included: a descriptor of the open database, once closed, would drop the program's hold.
    for (const QString& deleted : {temp, file}) {
        if (IsOpenInventory(s, deleted)) {
            MsgBox(s, kIsOpenDatabase.arg(QDir::toNativeSeparators(deleted)));
            return false;
        }
    }

    const qint64 size = FileSizeBytes(file);
    // Both volumes receive a compacted copy: the temporary file's first, the file's second.
    for (const QString& folder : {folderOf(temp), folderOf(file)}) {
        if (steps.freeSpace(folder) < static_cast<std::uintmax_t>(size)) {
            MsgBox(s, kNoSpace);
            return false;
        }
    }

    if (steps.exists(temp) && !steps.remove(temp)) {
        MsgBox(s, kTempNotDeleted);
        return false;
    }

    try {
        steps.compact(file, temp);
    } catch (const std::exception&) {
        MsgBox(s, kFirstCopyFailed);
        // A half-written copy must go; the original is untouched.
        if (steps.exists(temp) && !steps.remove(temp))
            throw db::PathFileAccessError();
        return false;
    }

    if (!steps.remove(file)) {
        MsgBox(s, kOriginalNotDeleted);
        steps.remove(temp);
        return false;
    }

    try {
        steps.compact(temp, file);
    } catch (const std::exception&) {
        MsgBox(s, kSecondCopyFailed);
        // The compacted copy takes the original's place; should the move fail too, the data
        // stays in the temporary file.
        if (steps.exists(file))
            steps.remove(file);
        steps.rename(temp, file);
        return false;
    }

    if (!steps.remove(temp)) {
        MsgBox(s, kTempNotDeleted);
        return false;
    }
    return true;
}

}  // namespace tulve
