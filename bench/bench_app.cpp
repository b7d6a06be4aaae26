/*
 * Runs the program for the benchmarks: the constructor gives ProgramCopy a Qt host only for
 * OnScreen::Yes, start runs Main on the session, scriptRegistration must come before start so its
 * script answers the registration form, and draw lets pending events reach the widgets before
 * grabbing one.
 */
#include "bench/bench_app.h"

#include "core/startup.h"

#include <QWidget>

#include <stdexcept>

namespace tulve::bench {

BenchApp::BenchApp(const QString& database, OnScreen onScreen)
    : ProgramCopy(database, onScreen == OnScreen::Yes ? std::make_unique<forms::QtHost>() : nullptr),
      screen(static_cast<forms::QtHost*>(screenHost())),
      windows(s) {}

void BenchApp::scriptRegistration() {
    host.scripts[QStringLiteral("frmNewUser")] = [](forms::Form& f) {
        for (const TypedText& typed : InventoryRegistration())
            f[QString::fromLatin1(typed.control)].setText(QString::fromLatin1(typed.text));
        f[QStringLiteral("cmdOK")].click();
    };
}

void BenchApp::start() {
    Main(s);
    if (s.ended || !s.dbOpen() || !windows.mainWindow())
        throw std::runtime_error("the program did not start on " + dbFile().toStdString() + ": " +
                                 shownMessages().toStdString());
}

bool BenchApp::draw(const std::function<QWidget*()>& widget) {
    if (!screen || !windows.mainWindow())
        return false;
    screen->processEvents();
    QWidget* w = widget();
    if (!w || !w->isVisible())
        return false;
    // The image is discarded; grabbing makes the widget paint.
    w->grab();
    return true;
}

bool BenchApp::drawWindow() {
    return draw([this] { return screen->widgetFor(main()); });
}

bool BenchApp::drawTree() {
    return draw([this] { return screen->widgetFor(main()[QStringLiteral("tvwTree")]); });
}

}  // namespace tulve::bench
