#pragma once

#include "core/session.h"
#include "main/app_windows.h"
#include "main/main_window.h"
#include "platform/forms/form.h"
#include "platform/forms/qt_binding.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/settings.h"
#include "platform/ui/shell.h"

#include <QTemporaryDir>

#include <memory>

namespace tulve::bench {

// The path of the blank template the build writes beside the program.
QString TemplatePath();

// The program running on a folder of its own, with every seam scripted as in the tests:
// message boxes answer with their first button, the windows are form models without widgets.
// The database file is a copy of the given file (the blank template when none is given),
// written as "tulve.mdb" into the folder, where the program looks for it without a setting.
// The equipment modules that exist are registered, so the QC checks their types.
// OnScreen::Yes shows the windows as the user sees them: real widgets (offscreen), drawn.
enum class OnScreen { No, Yes };

class BenchApp {
public:
    explicit BenchApp(const QString& database = {}, OnScreen onScreen = OnScreen::No);

    QString programDir() const { return dir_.path(); }
    QString dbFile() const { return dir_.path() + QStringLiteral("/tulve.mdb"); }

    // Starts the program (Main). Raises std::runtime_error when it did not come up with an
    // open database. Messages shown on the way are kept in dialogs.shown.
    void start();
    // Answers the registration dialog with a complete registration of operator "12345".
    void scriptRegistration();

    forms::Form& main() { return windows.mainForm(); }
    MainWindow& window() { return *windows.mainWindow(); }
    forms::TreeView& tree() { return main().tree(QStringLiteral("tvwTree")); }
    void click(const char* control) { main()[QString::fromLatin1(control)].click(); }
    // On screen: lets the pending changes reach the widgets and draws the main window as it
    // stands, or only its tree; returns false when there is no window to draw.
    bool drawWindow();
    bool drawTree();

    // The messages shown so far, joined for an error report.
    QString shownMessages() const;

private:
    QTemporaryDir dir_;   // first: the settings file lives in it

public:
    ui::ScriptedDialogs dialogs;
    ui::Settings settings;
    ui::RecordingShell shell;
    ui::RecordingPrinter printer;
    forms::ScriptedHost host;
    std::unique_ptr<forms::QtHost> screen;   // the windows' host on screen, else none
    Session s;
    AppWindows windows;
};

// True when the equipment modules of the equipment folder are part of this build.
bool EquipmentModulesRegistered();

}  // namespace tulve::bench
