#pragma once

#include <QString>

namespace tulve::ui {

// The program's per-user settings: application "TULVE2017", group "Options". Stored with
// QSettings in an INI file in the user's configuration folder; tests pass a file of their own.
//
// Only a regular file of a sane size is read or written: a settings file that is a pipe, a
// device, a folder or larger than kMaxFileSize reads as holding no settings (so that start-up
// never blocks on it or spends minutes in it), and a write to it fails.
class Settings {
public:
    static constexpr qint64 kMaxFileSize = 1024 * 1024;

    // An empty file name means the user's own settings of the application "TULVE2017".
    explicit Settings(QString iniFile = {});

    // The settings file in use.
    const QString& fileName() const { return iniFile_; }

    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // Stores the value and writes the file at once. Returns false, with the reason in
    // *reason when given, when the file could not be written (the value is then not kept).
    bool setValue(const QString& section, const QString& key, const QString& value, QString* reason = nullptr);

    // The stored database path: group "Options", key "DBloc".
    QString dbLocation() const { return value(QStringLiteral("Options"), QStringLiteral("DBloc")); }
    bool setDbLocation(const QString& path, QString* reason = nullptr) {
        return setValue(QStringLiteral("Options"), QStringLiteral("DBloc"), path, reason);
    }

private:
    QString iniFile_;
};

}  // namespace tulve::ui
