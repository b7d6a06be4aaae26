// TULVE-2017: records, checks and exports one inventory year of offshore structures and
// their equipment.
#include "core/small_windows.h"
#include "core/startup.h"
#include "equipment/equipment_types.h"
#include "main/app_windows.h"
#include "platform/forms/qt_binding.h"
#include "platform/ui/emblem.h"
#include "platform/ui/qt_seams.h"
#include "platform/ui/safe_application.h"
#include "platform/ui/settings.h"
#include "platform/ui/shell.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    tulve::ui::SafeApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TULVE 2017"));
    // The program ends when its windows are unloaded, not when the last one hides: locating
    // another database closes the main window and opens a new one.
    app.setQuitOnLastWindowClosed(false);

    tulve::ui::QtDialogs dialogs;
    tulve::ui::Settings settings;
    tulve::ui::DesktopShell shell;
    tulve::ui::QtPrinter printer;
    tulve::forms::QtHost host;
    // The program's own emblem: the icon of its windows and the about box's picture.
    const QIcon emblem = tulve::ui::ProgramEmblem();
    QApplication::setWindowIcon(emblem);
    host.setPicture(tulve::kEmblemPicture, emblem);
    tulve::Session session(dialogs, settings, shell, printer, host, QCoreApplication::applicationDirPath());
    tulve::AppWindows windows(session);
    tulve::RegisterEquipmentModules(session);
    // Every command shows its errors; one that escapes all the same is shown here, and the
    // program goes on.
    app.onError = [&session](const std::exception& e) { tulve::ShowErrorMessage(session, e); };

    windows.onProgramEnded = [&] { QTimer::singleShot(0, &app, [] { QCoreApplication::quit(); }); };
    windows.grabber = [&host](const tulve::forms::Form& form) {
        QWidget* widget = host.widgetFor(form);
        return widget ? widget->grab().toImage() : QImage();
    };

    tulve::Main(session);
    if (!windows.mainLoaded())
        return 0;   // the operator refused to register: the program has ended
    return app.exec();
}
