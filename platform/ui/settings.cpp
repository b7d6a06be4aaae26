#include "platform/ui/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <memory>
#include <utility>

namespace tulve::ui {

namespace {

// The user's own settings file, where QSettings keeps the INI settings of organisation and
// application "TULVE2017" on this system.
QString userSettingsFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/TULVE2017/TULVE2017.ini");
}

const QString kNotASettingsFile = QStringLiteral("it is not a settings file");

// Empty when the file may be read or written (absent, or a regular file of a sane size that is
// none of the program's own), else why not. Looks at the file without opening it.
QString unusableBecause(const QString& file, const Settings::OwnFileCheck& isOwnFile) {
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink())
        return {};
    if (isOwnFile && isOwnFile(file))
        return kNotASettingsFile;
    if (!info.isFile())
        return QStringLiteral("it is not a regular file");
    if (info.size() > Settings::kMaxFileSize)
        return QStringLiteral("it is larger than %1 bytes").arg(Settings::kMaxFileSize);
    return {};
}

// A QSettings lives only for one read or write, so every write reaches the file before the
// call returns and another Settings object (or the next start) reads it back.
std::unique_ptr<QSettings> openSettings(const QString& iniFile) {
    return std::make_unique<QSettings>(iniFile, QSettings::IniFormat);
}

// Empty when the file reads as settings throughout (an absent or empty file does, and one that
// cannot be read is left to QSettings), else why not. QSettings parses a section only when it is
// asked about it, reports a format error only for what that one object parsed, and keeps what it
// parsed for later objects on the same unchanged file, which then report nothing: a database
// holding the lines "[Options]" and "DBloc=..." among its bytes answers that key without an
// error, and once it has been read, not even its other sections fail. So its bytes are parsed
// afresh and whole, as a private copy under a name no object has used.
QString notSettingsBecause(const QString& iniFile) {
    QFile file(iniFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(Settings::kMaxFileSize + 1);
    file.close();
    if (bytes.isEmpty())
        return {};
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/TULVE2017-settings-XXXXXX.ini"));
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return QStringLiteral("it could not be checked");
    QSettings parsed(copy.fileName(), QSettings::IniFormat);
    parsed.allKeys();
    return parsed.status() == QSettings::FormatError ? kNotASettingsFile : QString();
}

// Stores one value and writes the file at once. Empty when it was written, else why not.
QString writeValue(const QString& iniFile, const QString& section, const QString& key, const QString& value) {
    // QSettings would write its own text over whatever the file held.
    if (QString why = notSettingsBecause(iniFile); !why.isEmpty())
        return why;
    auto settings = openSettings(iniFile);
    settings->beginGroup(section);
    const QVariant before = settings->value(key);
    settings->setValue(key, value);
    settings->sync();
    if (settings->status() == QSettings::NoError)
        return {};
    // QSettings keeps what it could not write for the next object on the same file; that
    // value must not outlive the failure.
    if (before.isValid())
        settings->setValue(key, before);
    else
        settings->remove(key);
    return settings->status() == QSettings::FormatError ? kNotASettingsFile : QStringLiteral("it cannot be written");
}

}  // namespace

Settings::Settings(QString iniFile) : iniFile_(iniFile.isEmpty() ? userSettingsFile() : std::move(iniFile)) {}

QString Settings::value(const QString& section, const QString& key, const QString& defaultValue) const {
    if (!unusableBecause(iniFile_, isOwnFile_).isEmpty())
        return defaultValue;
    // What QSettings makes of a file that is no settings file is chance, not a setting.
    if (notSettingsBecause(iniFile_) == kNotASettingsFile)
        return defaultValue;
    auto settings = openSettings(iniFile_);
    settings->beginGroup(section);
    return settings->value(key, defaultValue).toString();
}

bool Settings::setValue(const QString& section, const QString& key, const QString& value, QString* reason) {
    QString why = unusableBecause(iniFile_, isOwnFile_);
    if (why.isEmpty())
        why = writeValue(iniFile_, section, key, value);
    if (why.isEmpty())
        return true;
    if (reason)
        *reason = why;
    return false;
}

}  // namespace tulve::ui
