#pragma once

// The keyboard order of an equipment screen as the real widgets have it: shows the screen
// through the Qt binding (inside the main window when the screen stands in its panel area), walks the focus chain from the first control named and returns the
// named controls in the order the Tab key reaches them. The screen is unloaded afterwards.

#include "platform/forms/qt_binding.h"

#include <QStringList>
#include <QWidget>

#include <map>

namespace tulve::test {

inline QStringList FocusOrder(forms::Form& screen, const QStringList& controls) {
    forms::QtHost host;
    if (forms::Control* area = screen.shownIn())
        host.show(area->form());
    host.show(screen);
    std::map<QWidget*, QString> names;
    for (const QString& n : controls)
        names[host.widgetFor(screen[n])] = n;
    QStringList order;
    QWidget* w = host.widgetFor(screen[controls.front()]);
    for (int i = 0; i < 500 && order.size() < controls.size(); ++i, w = w->nextInFocusChain())
        if (names.count(w) && !order.contains(names[w]))
            order << names[w];
    screen.unload();
    return order;
}

}  // namespace tulve::test
