#include "platform/ui/settings.h"

#include <QSettings>

#include <memory>
#include <utility>

namespace tulve::ui {

namespace {

// A QSettings lives only for one read or write, so every write reaches the file before the
// call returns and another Settings object (or the next start) reads it back.
std::unique_ptr<QSettings> openSettings(const QString& iniFile) {
    if (iniFile.isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           QStringLiteral("TULVE2017"), QStringLiteral("TULVE2017"));
    return std::make_unique<QSettings>(iniFile, QSettings::IniFormat);
}

}  // namespace

Settings::Settings(QString iniFile) : iniFile_(std::move(iniFile)) {}

QString Settings::value(const QString& section, const QString& key, const QString& defaultValue) const {
    auto settings = openSettings(iniFile_);
    settings->beginGroup(section);
    return settings->value(key, defaultValue).toString();
}

void Settings::setValue(const QString& section, const QString& key, const QString& value) {
    auto settings = openSettings(iniFile_);
    settings->beginGroup(section);
    settings->setValue(key, value);
}

}  // namespace tulve::ui
