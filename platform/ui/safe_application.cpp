/*
 * Catches every exception that escapes event delivery and passes it to onError. ActionStopped is
 * the exception, and it is dropped in silence. Before delivery, ListFilesByName is applied to each
 * widget as its Polish event arrives.
 */
#include "platform/ui/safe_application.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/files_by_name.h"

#include <QWidget>

#include <stdexcept>

namespace tulve::ui {

SafeApplication::SafeApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setAttribute(Qt::AA_DontUseNativeDialogs);
}

bool SafeApplication::notify(QObject* receiver, QEvent* event) {
    try {
        if (event->type() == QEvent::Polish && receiver->isWidgetType())
            ListFilesByName(*static_cast<QWidget*>(receiver));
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
    // Reached only after an exception. The event counts as not handled, and the event loop goes
    // on.
    return false;
}

}  // namespace tulve::ui
