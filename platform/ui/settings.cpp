#include "platform/ui/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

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

// Empty when the file may be read or written (absent, or a regular file of a sane size),
// else why not.
QString unusableBecause(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink())
        return {};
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

}  // namespace

Settings::Settings(QString iniFile) : iniFile_(iniFile.isEmpty() ? userSettingsFile() : std::move(iniFile)) {}

QString Settings::value(const QString& section, const QString& key, const QString& defaultValue) const {
    if (!unusableBecause(iniFile_).isEmpty())
        return defaultValue;
    auto settings = openSettings(iniFile_);
    settings->beginGroup(section);
    return settings->value(key, defaultValue).toString();
}

bool Settings::setValue(const QString& section, const QString& key, const QString& value, QString* reason) {
    QString why = unusableBecause(iniFile_);
    if (why.isEmpty()) {
        auto settings = openSettings(iniFile_);
        settings->beginGroup(section);
        const QVariant before = settings->value(key);
        settings->setValue(key, value);
        settings->sync();
        if (settings->status() == QSettings::NoError)
            return true;
        why = settings->status() == QSettings::FormatError ? QStringLiteral("it is not a settings file")
                                                           : QStringLiteral("it cannot be written");
        // QSettings keeps what it could not write for the next object on the same file; that
        // value must not outlive the failure.
        if (before.isValid())
            settings->setValue(key, before);
        else
            settings->remove(key);
    }
    if (reason)
        *reason = why;
    return false;
}

}  // namespace tulve::ui
