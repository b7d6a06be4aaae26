/*
 * Sets a wait cursor once per begin and end pair, and only under a QGuiApplication; on_ keeps a
 * repeated begin from stacking overrides.
 */
#include "platform/ui/progress.h"

#include <QCursor>
#include <QGuiApplication>

namespace tulve::ui {

void BusyPointer::begin() {
    if (on_ || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    on_ = true;
}

void BusyPointer::end() {
    if (on_)
        QGuiApplication::restoreOverrideCursor();
    on_ = false;
}

}  // namespace tulve::ui
