/*
 * Converts the program's closed enums to their stored text and back. Edit modes and levels use
 * small pair tables scanned linearly: text lookup returns the first matching value's text, and
 * value lookup returns a caller-given fallback when no text matches. Month status is decided by a
 * single comparison with "I".
 */
#include "core/closed_sets.h"

#include <array>
#include <utility>

namespace tulve {

namespace {

// None has no entry, so its text is empty and any unlisted text reads back as None.
const std::array<std::pair<EditMode, const char*>, 2> kEditModes{{
    {EditMode::Description, "DESC"},
    {EditMode::Activity, "ACTV"},
}};

// Unknown has an entry, so it round-trips as "UNKNOWN". None has none and comes out empty.
const std::array<std::pair<Level, const char*>, 6> kLevels{{
    {Level::User, "USER"},
    {Level::Survey, "SURVEY"},
    {Level::Structure, "STRUCTURE"},
    {Level::Equipment, "EQUIPMENT"},
    {Level::Summary, "ZSUMMARY"},
    {Level::Unknown, "UNKNOWN"},
}};

template <typename E, size_t N>
QString textOf(const std::array<std::pair<E, const char*>, N>& table, E value) {
    for (const auto& [v, text] : table)
        if (v == value)
            return QString::fromLatin1(text);
    return QStringLiteral("");   // empty but never Null: SQL matches a Null with nothing
}

template <typename E, size_t N>
E valueOf(const std::array<std::pair<E, const char*>, N>& table, const QString& text, E otherwise) {
    // The match is exact and case-sensitive: "desc" falls through to otherwise.
    for (const auto& [v, t] : table)
        if (text == QLatin1String(t))
            return v;
    return otherwise;
}

}  // namespace

QString EditModeText(EditMode mode) { return textOf(kEditModes, mode); }

EditMode EditModeFromText(const QString& text) { return valueOf(kEditModes, text, EditMode::None); }

QString LevelText(Level level) { return textOf(kLevels, level); }

Level LevelFromText(const QString& text) {
    // Empty text is tested before the table, so "" gives None while "FOO" gives Unknown.
    return text.isEmpty() ? Level::None : valueOf(kLevels, text, Level::Unknown);
}

QString MonthStatusText(MonthStatus status) {
    return status == MonthStatus::Inactive ? QStringLiteral("I") : QStringLiteral("A");
}

MonthStatus MonthStatusFromText(const QString& text) {
    // Only an exact "I" is inactive; "i", "A", an empty text and Null all read as active.
    return text == QLatin1String("I") ? MonthStatus::Inactive : MonthStatus::Active;
}

}  // namespace tulve
