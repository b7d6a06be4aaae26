#include "platform/ui/safe_application.h"

#include "platform/ui/dialogs.h"

#include <stdexcept>

namespace tulve::ui {

bool SafeApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const ActionStopped&) {
        // The action's error has been shown already.
    } catch (const std::exception& e) {
        if (onError)
            onError(e);
    } catch (...) {
        if (onError)
            onError(std::runtime_error("Unexpected error"));
    }
    return false;
}

}  // namespace tulve::ui
