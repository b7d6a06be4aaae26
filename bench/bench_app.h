#pragma once

#include "bench/program.h"
#include "main/app_windows.h"
#include "main/main_window.h"
#include "platform/forms/qt_binding.h"

#include <functional>

namespace tulve::bench {

// The program running with its windows on a folder of its own (see ProgramCopy): the windows
// are form models without widgets, or with OnScreen::Yes as the user sees them: real widgets
// (offscreen), drawn.
enum class OnScreen { No, Yes };

class BenchApp : public ProgramCopy {
public:
    explicit BenchApp(const QString& database = {}, OnScreen onScreen = OnScreen::No);

    // Starts the program (Main). Raises std::runtime_error when it did not come up with an
    // open database. Messages shown on the way are kept in dialogs.shown.
    void start();
    // Answers the registration dialog with the registration of every generated inventory.
    void scriptRegistration();

    forms::Form& main() { return windows.mainForm(); }
    MainWindow& window() { return *windows.mainWindow(); }
    forms::TreeView& tree() { return main().tree(QStringLiteral("tvwTree")); }
    void click(const char* control) { main()[QString::fromLatin1(control)].click(); }
    // On screen: lets the pending changes reach the widgets and draws the main window as it
    // stands, or only its tree; returns false when there is no window to draw.
    bool drawWindow();
    bool drawTree();

    forms::QtHost* const screen;   // the windows' host on screen, else none
    AppWindows windows;

private:
    // Draws the widget (a window's or a control's) once the main window exists.
    bool draw(const std::function<QWidget*()>& widget);
};

}  // namespace tulve::bench
