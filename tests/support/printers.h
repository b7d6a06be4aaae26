/*
 * Lets Google Test print Qt values and the program's enums as text in failure messages. The enum
 * overloads sit in namespace tulve, next to the enums, where argument-dependent lookup finds them.
 */
#pragma once

#include "core/closed_sets.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

// Readable failure output for Qt values.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']';
}
// Null is shown as the word Null so it differs from an empty string. An int 5 prints as int(5).
inline void PrintTo(const QVariant& v, std::ostream* os) {
    if (v.isNull())
        *os << "Null";
    else
        *os << v.typeName() << '(' << v.toString().toStdString() << ')';
}

namespace tulve {
// Each enum is shown by the core's own text for that value.
inline void PrintTo(EditMode m, std::ostream* os) { *os << "EditMode(" << EditModeText(m).toStdString() << ')'; }
inline void PrintTo(Level l, std::ostream* os) { *os << "Level(" << LevelText(l).toStdString() << ')'; }
inline void PrintTo(MonthStatus m, std::ostream* os) {
    *os << "MonthStatus(" << MonthStatusText(m).toStdString() << ')';
}
}  // namespace tulve
