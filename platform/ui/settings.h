#pragma once

#include <QString>

namespace tulve::ui {

// The program's per-user settings: application "TULVE2017", group "Options". Stored with
// QSettings in the user's configuration folder; tests pass a file of their own.
class Settings {
public:
    // An empty file name means the user's own settings of the application "TULVE2017".
    explicit Settings(QString iniFile = {});

    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    void setValue(const QString& section, const QString& key, const QString& value);

    // The stored database path: group "Options", key "DBloc".
    QString dbLocation() const { return value(QStringLiteral("Options"), QStringLiteral("DBloc")); }
    void setDbLocation(const QString& path) { setValue(QStringLiteral("Options"), QStringLiteral("DBloc"), path); }

private:
    QString iniFile_;
};

}  // namespace tulve::ui
