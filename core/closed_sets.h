#pragma once

#include <QString>
#include <QVariant>

namespace tulve {

// The closed sets the program branches on. Inside the program they are compared as these
// enums; they become text only where they are stored: the QC findings' columns, the node
// keys' levels and the month status columns. Each set has its pair of conversions here.

// The edit mode of the whole program. None until start-up has chosen one.
enum class EditMode { None, Description, Activity };
// "DESC", "ACTV"; an empty text (not Null) for None.
QString EditModeText(EditMode mode);
// The mode of a stored text; None for any other text.
EditMode EditModeFromText(const QString& text);

// The level of a tree node and of a QC finding. None for a location no node has set yet;
// Unknown for a node key of no known length; Summary for the summary row of the inventory QA
// run, which belongs to no node.
enum class Level { None, User, Survey, Structure, Equipment, Summary, Unknown };
// "USER", "SURVEY", "STRUCTURE", "EQUIPMENT", "ZSUMMARY", "UNKNOWN"; an empty text (not Null)
// for None.
QString LevelText(Level level);
// The level of a stored text; None for an empty text, Unknown for any other text.
Level LevelFromText(const QString& text);

// The status of a structure's or a piece of equipment's month: "I" is inactive (no emissions
// to report); "A", Null and any other text count as active.
enum class MonthStatus { Active, Inactive };
// "A" or "I".
QString MonthStatusText(MonthStatus status);
MonthStatus MonthStatusFromText(const QString& text);
// The status of a stored value; Null is active.
inline MonthStatus MonthStatusFromValue(const QVariant& value) { return MonthStatusFromText(value.toString()); }

}  // namespace tulve
