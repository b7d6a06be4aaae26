#include "platform/ui/file_writer.h"

#include <QSaveFile>

namespace tulve::ui {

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

}  // namespace tulve::ui
