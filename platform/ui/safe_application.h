#pragma once

#include <QApplication>

#include <exception>
#include <functional>

namespace tulve::ui {

// The application object of the program. An error that a command lets through to the event
// loop is handed to onError (the program shows its number and description) instead of ending
// the program: no error ends it.
//
// It also keeps the program's hold on its open inventory whatever dialog runs: every file list
// of the process, in the program's own file dialogs and in those Qt's dialogs open for it (the
// print dialog's file browser and its file-name box), tells files apart by their names alone
// (ListFilesByName, applied as each widget is first polished), and no platform dialog, which
// would read the files it lists as it sees fit, runs in the process.
class SafeApplication : public QApplication {
public:
    SafeApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Called with the error; without a handler the error is passed over.
    std::function<void(const std::exception&)> onError;
};

}  // namespace tulve::ui
