/*
 * Checks the two-way mapping between the closed sets EditMode, Level and MonthStatus and the texts
 * stored for them. Each test walks a table of value and text pairs through both directions, then
 * probes texts outside the table to show where unknown input falls. Matching is exact and
 * case-sensitive, so lower-case or spelled-out texts land on the fallback value.
 */
#include "core/closed_sets.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace tulve {
namespace {

// Each value's stored text, both ways; a text of no value reads as the set's fallback.
TEST(ClosedSets, EditModeTexts) {
    // One table drives both directions; the None row with an empty text also shows that "" reads
    // back as None, the same value unknown texts fall to.
    const std::pair<EditMode, const char*> cases[] = {
        {EditMode::Description, "DESC"},
        {EditMode::Activity, "ACTV"},
        {EditMode::None, ""},
    };
    for (const auto& [mode, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(EditModeText(mode), QString::fromLatin1(text));
        EXPECT_EQ(EditModeFromText(QString::fromLatin1(text)), mode);
    }
    EXPECT_FALSE(EditModeText(EditMode::None).isNull());   // stored as an empty text, never Null
    // Case and spelling both count: only the exact four-letter code reads as Activity.
    EXPECT_EQ(EditModeFromText(QStringLiteral("actv")), EditMode::None);
    EXPECT_EQ(EditModeFromText(QStringLiteral("ACTIVITY")), EditMode::None);
}

TEST(ClosedSets, LevelTexts) {
    // Summary is stored as "ZSUMMARY", and None takes the empty text, so the fallback for unknown
    // texts here is Unknown rather than None.
    const std::pair<Level, const char*> cases[] = {
        {Level::User, "USER"},           {Level::Survey, "SURVEY"},   {Level::Structure, "STRUCTURE"},
        {Level::Equipment, "EQUIPMENT"}, {Level::Unknown, "UNKNOWN"}, {Level::None, ""},
        {Level::Summary, "ZSUMMARY"},
    };
    for (const auto& [level, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LevelText(level), QString::fromLatin1(text));
        EXPECT_EQ(LevelFromText(QString::fromLatin1(text)), level);
    }
    EXPECT_FALSE(LevelText(Level::None).isNull());
    EXPECT_EQ(LevelFromText(QStringLiteral("Structure")), Level::Unknown);
    EXPECT_EQ(LevelFromText(QStringLiteral("NA")), Level::Unknown);
}

TEST(ClosedSets, MonthStatusTexts) {
    EXPECT_EQ(MonthStatusText(MonthStatus::Active), QStringLiteral("A"));
    EXPECT_EQ(MonthStatusText(MonthStatus::Inactive), QStringLiteral("I"));
    // MonthStatus is read from a QVariant, so a Null value is one of the cases, besides texts in
    // other cases and unknown letters.
    const std::pair<QVariant, MonthStatus> stored[] = {
        {QStringLiteral("I"), MonthStatus::Inactive},
        {QStringLiteral("A"), MonthStatus::Active},
        {QVariant(), MonthStatus::Active},                    // Null counts as active
        {QStringLiteral("i"), MonthStatus::Active},           // only "I" is inactive
        {QStringLiteral("X"), MonthStatus::Active},
    };
    for (const auto& [value, status] : stored) {
        // A Null variant converts to an empty text, so its trace line is blank.
        SCOPED_TRACE(value.toString().toStdString());
        EXPECT_EQ(MonthStatusFromValue(value), status);
    }
}

}  // namespace
}  // namespace tulve
