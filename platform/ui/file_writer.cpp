#include "platform/ui/file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace tulve::ui {

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Makes a new empty file beside `target` under a name no other file has, with the
// permissions a new file gets; returns its path, or an empty one with the reason.
QString createTemporaryBeside(const QString& target, QString& reason) {
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = info.absoluteDir().filePath(
            info.fileName() + QStringLiteral(".") +
            QString::number(QRandomGenerator::global()->generate(), 36));
        const int fd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
        if (errno != EEXIST) {
            reason = systemReason(errno);
            return {};
        }
    }
    reason = systemReason(EEXIST);
    return {};
}

}  // namespace

WriteResult FileWriter::write(const QString& path, const Fill& fill) {
    WriteResult result{path, {}};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.reason = file.errorString();
        return result;
    }
    QString reason;
    if (!fill(file, reason)) {
        file.cancelWriting();
        result.reason = !reason.isEmpty() ? reason : file.errorString();
        if (result.reason.isEmpty())
            result.reason = QStringLiteral("Unknown error");
        return result;
    }
    if (!file.commit())
        result.reason = file.errorString();
    return result;
}

WriteResult FileWriter::writeFile(const QString& path, const FillFile& fill) {
    WriteResult result{path, {}};
    // As with the other entry: a link is followed, so the file it names is replaced and the
    // link stays; an existing file that may not be written is not replaced either.
    const QFileInfo existing(path);
    const QString target = existing.isSymLink() ? existing.symLinkTarget() : path;
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && !targetInfo.isWritable()) {
        result.reason = QStringLiteral("Existing file %1 is not writable").arg(QDir::toNativeSeparators(target));
        return result;
    }
    const QString temporary = createTemporaryBeside(target, result.reason);
    if (temporary.isEmpty())
        return result;

    QString reason;
    const bool filled = fill(temporary, reason);
    if (!filled) {
        QFile::remove(temporary);
        result.reason = !reason.isEmpty() ? reason : QStringLiteral("Unknown error");
        return result;
    }
    if (targetInfo.exists())
        QFile::setPermissions(temporary, targetInfo.permissions());
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(target).toStdString(), error);
    if (error) {
        QFile::remove(temporary);
        result.reason = QString::fromLocal8Bit(error.message());
    }
    return result;
}

}  // namespace tulve::ui
