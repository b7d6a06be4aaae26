#pragma once

#include <QApplication>

#include <exception>
#include <functional>

namespace tulve::ui {

// The application object of the program. An error that a command lets through to the event
// loop is handed to onError (the program shows its number and description) instead of ending
// the program: no error ends it.
class SafeApplication : public QApplication {
public:
    SafeApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;

    // Called with the error; without a handler the error is passed over.
    std::function<void(const std::exception&)> onError;
};

}  // namespace tulve::ui
