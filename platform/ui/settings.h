#pragma once

#include <QString>

#include <functional>
#include <utility>

namespace tulve::ui {

// The program's per-user settings: application "TULVE2017", group "Options". Stored with
// QSettings in an INI file in the user's configuration folder; tests pass a file of their own.
//
// Only a regular file of a sane size is read or written: a settings file that is a pipe, a
// device, a folder or larger than kMaxFileSize reads as holding no settings (so that start-up
// never blocks on it or spends minutes in it), and a write to it fails. A file that does not
// read as settings (another program's file, say a database) holds none either, and a write
// leaves it byte for byte as it is. A settings file reached through a symbolic link is read and
// written where the link leads.
class Settings {
public:
    static constexpr qint64 kMaxFileSize = 1024 * 1024;

    // Whether a file is one the program keeps for itself (its open database above all). Such
    // a settings file is never opened, only looked at by its identity: closing any descriptor
    // of the open database would drop every lock the program holds on it. It holds no
    // settings, and a write to it fails as for any file that is no settings file.
    using OwnFileCheck = std::function<bool(const QString& file)>;

    // An empty file name means the user's own settings of the application "TULVE2017".
    explicit Settings(QString iniFile = {});

    // The settings file in use.
    const QString& fileName() const { return iniFile_; }

    // Installed by the program's session, which knows its own files; none by default.
    void setOwnFileCheck(OwnFileCheck check) { isOwnFile_ = std::move(check); }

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
    OwnFileCheck isOwnFile_;
};

}  // namespace tulve::ui
