#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

namespace tulve::ui {

// What became of writing one file: the file, and why it could not be written (empty when
// it was).
struct WriteResult {
    QString file;
    QString reason;
    bool ok() const { return reason.isEmpty(); }
};

// Writes whole files. The content goes to a temporary file beside the target, which takes
// the target's place only when it is complete: a failed write leaves an existing file as it
// was and no half-written one behind.
class FileWriter {
public:
    virtual ~FileWriter() = default;
    // `fill` writes the content to the device and returns false to give up; the reason is
    // then the device's error, or `fill`'s own when it sets one through the second argument.
    using Fill = std::function<bool(QIODevice& out, QString& reason)>;
    virtual WriteResult write(const QString& path, const Fill& fill);

    // For a library that writes a file by its name: `fill` writes the whole content to the
    // temporary path it is given (an empty file beside the target, which it may replace) and
    // returns false, with its reason, to give up. The temporary file is renamed onto the
    // target only after `fill` succeeded, and removed otherwise.
    using FillFile = std::function<bool(const QString& temporaryPath, QString& reason)>;
    virtual WriteResult writeFile(const QString& path, const FillFile& fill);
};

}  // namespace tulve::ui
