#include "bench/bench_app.h"

#include "core/startup.h"

#include <QFile>
#include <QWidget>

#include <stdexcept>

#ifdef TULVE_BENCH_EQUIPMENT
#include "equipment/equipment_types.h"
#endif

namespace tulve::bench {

QString TemplatePath() {
    return QStringLiteral(TULVE_TEMPLATE);
}

bool EquipmentModulesRegistered() {
#ifdef TULVE_BENCH_EQUIPMENT
    return true;
#else
    return false;
#endif
}

BenchApp::BenchApp(const QString& database, OnScreen onScreen)
    : settings(dir_.path() + QStringLiteral("/settings.ini")),
      screen(onScreen == OnScreen::Yes ? std::make_unique<forms::QtHost>() : nullptr),
      s(dialogs, settings, shell, printer, screen ? static_cast<forms::WindowHost&>(*screen) : host, QString()),
      windows(s) {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder for the program");
    s.programDir = dir_.path();
    const QString source = database.isEmpty() ? TemplatePath() : database;
    if (!QFile::copy(TemplatePath(), dir_.path() + QStringLiteral("/wq.dbt")) || !QFile::copy(source, dbFile()))
        throw std::runtime_error("cannot copy " + source.toStdString() + " into the program folder");
    QFile::setPermissions(dbFile(), QFile::ReadOwner | QFile::WriteOwner);
#ifdef TULVE_BENCH_EQUIPMENT
    RegisterEquipmentModules(s);
#endif
}

void BenchApp::scriptRegistration() {
    host.scripts[QStringLiteral("frmNewUser")] = [](forms::Form& f) {
        auto set = [&](const char* name, const char* text) {
            f[QString::fromLatin1(name)].setText(QString::fromLatin1(text));
        };
        set("txtUserID", "12345");
        set("txtUSER_Company", "Gulf Operator");
        set("txtUSER_Address1", "1 Harbour Road");
        set("txtUSER_City", "Marenholt");
        set("txtUSER_State", "LA");
        set("txtUSER_Zip", "70112");
        set("txtUSER_Contact", "Pat Doe");
        set("txtUSER_Email", "pat@example.com");
        f[QStringLiteral("cmdOK")].click();
    };
}

void BenchApp::start() {
    Main(s);
    if (s.ended || !s.dbOpen() || !windows.mainWindow())
        throw std::runtime_error("the program did not start on " + dbFile().toStdString() + ": " +
                                 shownMessages().toStdString());
}

bool BenchApp::drawWindow() {
    if (!screen || !windows.mainWindow())
        return false;
    screen->processEvents();
    QWidget* w = screen->widgetFor(main());
    if (!w || !w->isVisible())
        return false;
    w->grab();
    return true;
}

bool BenchApp::drawTree() {
    if (!screen || !windows.mainWindow())
        return false;
    screen->processEvents();
    QWidget* w = screen->widgetFor(main()[QStringLiteral("tvwTree")]);
    if (!w || !w->isVisible())
        return false;
    w->grab();
    return true;
}

QString BenchApp::shownMessages() const {
    return dialogs.texts().join(QStringLiteral(" | "));
}

}  // namespace tulve::bench
