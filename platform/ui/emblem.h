#pragma once

#include <QIcon>

namespace tulve::ui {

// The program's own emblem, drawn in code: an offshore platform with its flare over the sea,
// on a round blue badge. It is the window icon and the picture of the about box. Needs a
// QGuiApplication.
QIcon ProgramEmblem();

}  // namespace tulve::ui
