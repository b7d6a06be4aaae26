/*
 * Checks the tree's node keys. Each builder pads its parts with blanks to fixed widths, and
 * ParseNodeKey or ParseDescNodeKey recovers the level and every part from the key. A key of
 * unknown length parses as Level::Unknown, and ParseNodeKey also reports it through its callback.
 * The last test pins equipment-type lookups by long name, code and index.
 */
#include "core/location.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace tulve {
namespace {

// A key made by one of the builders, and the level and parts it must parse back to; empty strings
// and zeros fill the parts its level lacks.
struct KeyCase {
    const char* name;
    QString key;
    Level level;
    const char* user;
    int month;
    int year;
    const char* cmplx;
    const char* structNum;
    const char* type;
    const char* equip;
};

TEST(NodeKeys, ActivityKeysHaveFixedWidthsAndParseBack) {
    // The seven-character company parses back as its last five characters, the width of the user
    // part.
    const KeyCase cases[] = {
        {"operator", OperatorNodeKey(QStringLiteral("12")), Level::User, "12", 0, 0, "", "", "", ""},
        {"seven-character company", OperatorNodeKey(QStringLiteral("AB12345")), Level::User, "12345", 0, 0, "", "", "",
         ""},
        {"March", SurveyNodeKey(QStringLiteral("12345"), 3, 2017), Level::Survey, "12345", 3, 2017, "", "", "", ""},
        {"October", SurveyNodeKey(QStringLiteral("1"), 10, 2017), Level::Survey, "1", 10, 2017, "", "", "", ""},
        {"structure", StructureNodeKey(QStringLiteral("12345"), 5, 2017, QStringLiteral("10001"), QStringLiteral("A")),
         Level::Structure, "12345", 5, 2017, "10001", "A", "", ""},
        {"longest IDs",
         EquipmentNodeKey(QStringLiteral("12345"), 12, 2017, QStringLiteral("1234567"), QStringLiteral("AB"),
                          QStringLiteral("FLA"), QStringLiteral("ABCDEFGH")),
         Level::Equipment, "12345", 12, 2017, "1234567", "AB", "FLA", "ABCDEFGH"},
        {"short equipment",
         EquipmentNodeKey(QStringLiteral("9"), 1, 2017, QStringLiteral("7"), QStringLiteral("B"), QStringLiteral("NGE"),
                          QStringLiteral("E1")),
         Level::Equipment, "9", 1, 2017, "7", "B", "NGE", "E1"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A parsed location is never in editing state and keeps the key it came from.
        TreeLocation t = ParseNodeKey(c.key, {});
        EXPECT_EQ(t.NodeKey, c.key);
        EXPECT_FALSE(t.Editing);
        EXPECT_EQ(t.Loc.Level, c.level);
        EXPECT_EQ(t.Loc.UserID, QString::fromLatin1(c.user));
        EXPECT_EQ(t.Loc.Month, c.month);
        EXPECT_EQ(t.Loc.Year, c.year);
        EXPECT_EQ(t.Loc.CmplxID, QString::fromLatin1(c.cmplx));
        EXPECT_EQ(t.Loc.StructID, QString::fromLatin1(c.structNum));
        EXPECT_EQ(t.Loc.EquipType, QString::fromLatin1(c.type));
        EXPECT_EQ(t.Loc.EquipID, QString::fromLatin1(c.equip));
        EXPECT_FALSE(c.key.contains(QLatin1String("NA")));
    }
    // Blanks, never zeros.
    EXPECT_EQ(OperatorNodeKey(QStringLiteral("12")), QStringLiteral("K   12"));
    // "K", then the user in five, the month in two and the year in four: "12345", " 3" and "2017"
    // make 12 characters.
    EXPECT_EQ(SurveyNodeKey(QStringLiteral("12345"), 3, 2017), QStringLiteral("K12345 32017"));
    // The complex in seven and the structure in two add "  10001" and " A", for 21 characters.
    EXPECT_EQ(StructureNodeKey(QStringLiteral("12345"), 3, 2017, QStringLiteral("10001"), QStringLiteral("A")),
              QStringLiteral("K12345 32017  10001 A"));
    // The type in three and the equipment ID in eight bring the equipment key to 21 + 3 + 8 = 32.
    EXPECT_EQ(EquipmentNodeKey(QStringLiteral("12345"), 3, 2017, QStringLiteral("10001"), QStringLiteral("A"),
                               QStringLiteral("FLA"), QStringLiteral("F1")).size(),
              32);
}

TEST(NodeKeys, DescriptionKeysCarryNoMonth) {
    const QString structure =
        DescStructureNodeKey(QStringLiteral("12345"), QStringLiteral("10001"), QStringLiteral("A"));
    // The same parts without month and year give 6 + 7 + 2 = 15 characters, and 26 with type and
    // ID.
    EXPECT_EQ(structure, QStringLiteral("K12345  10001 A"));
    TreeLocation s = ParseDescNodeKey(structure, {});
    EXPECT_EQ(s.Loc.Level, Level::Structure);
    EXPECT_EQ(s.Loc.Month, 0);
    EXPECT_EQ(s.Loc.Year, 0);
    EXPECT_EQ(s.Loc.CmplxID, QStringLiteral("10001"));
    const QString equip = DescEquipmentNodeKey(QStringLiteral("12345"), QStringLiteral("10001"), QStringLiteral("A"),
                                               QStringLiteral("NGT"), QStringLiteral("T1"));
    EXPECT_EQ(equip.size(), 26);
    TreeLocation e = ParseDescNodeKey(equip, {});
    EXPECT_EQ(e.Loc.Level, Level::Equipment);
    EXPECT_EQ(e.Loc.EquipType, QStringLiteral("NGT"));
    EXPECT_EQ(e.Loc.EquipID, QStringLiteral("T1"));
}

TEST(NodeKeys, UnknownLengths) {
    QStringList shown;
    // A description structure key is 15 long, a length ParseNodeKey does not accept.
    const QString fifteen = QStringLiteral("K12345  10001 A");
    TreeLocation t = ParseNodeKey(fifteen, [&](const QString& m) { shown << m; });
    EXPECT_EQ(t.Loc.Level, Level::Unknown);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], QStringLiteral("Invalid Key len 15 in ParseNodeKey with K12345  10001 A"));

    shown.clear();
    // ParseDescNodeKey rejects a 12-character survey key without calling its callback.
    TreeLocation d = ParseDescNodeKey(QStringLiteral("K12345 32017"), [&](const QString& m) { shown << m; });
    EXPECT_EQ(d.Loc.Level, Level::Unknown);
    EXPECT_TRUE(shown.isEmpty());

    // The length is right, but the month is not a number: the result is still Unknown, with one
    // message.
    TreeLocation bad = ParseNodeKey(QStringLiteral("K12345 x2017"), [&](const QString& m) { shown << m; });
    EXPECT_EQ(bad.Loc.Level, Level::Unknown);
    EXPECT_EQ(shown.size(), 1);
}

TEST(EquipTypes, Lookups) {
    // "Natural Gas Engine" and the lower-case "combustion flare" give an empty code, while
    // "NGEngine" and "Pressure/Level Controllers" give theirs.
    EXPECT_EQ(EquipTypeCode(QStringLiteral("Natural Gas Engine")), QString());
    EXPECT_EQ(EquipTypeCode(QStringLiteral("NGEngine")), QStringLiteral("NGE"));
    EXPECT_EQ(EquipTypeCode(QStringLiteral("NGTurbine")), QStringLiteral("NGT"));
    EXPECT_EQ(EquipTypeCode(QStringLiteral("Pressure/Level Controllers")), QStringLiteral("PRE"));
    EXPECT_EQ(EquipTypeCode(QStringLiteral("combustion flare")), QString());
    EXPECT_EQ(EquipTypeIndex(QStringLiteral("FUG")), 5);
    // An empty code has index 0.
    EXPECT_EQ(EquipTypeIndex(QString()), 0);
    EXPECT_EQ(EquipTypeIndex(QStringLiteral("PRE")), 16);
    EXPECT_EQ(EquipTypeDescription(QStringLiteral("XYZ")), QString());
    EXPECT_EQ(EquipTypeDescription(QStringLiteral("NGT")), QStringLiteral("Natural Gas, Diesel, or Dual-Fuel Turbine"));
    EXPECT_EQ(QString::fromLatin1(FindEquipType(QStringLiteral("DRI"))->suffix), QStringLiteral("JAC"));
}

}  // namespace
}  // namespace tulve
