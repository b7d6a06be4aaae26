/*
 * Holds the single table of the sixteen equipment types, with lookups and sorted views of it, and
 * builds and parses fixed-width tree node keys. A key joins right-aligned, blank-padded parts, so
 * each tree level has its own key length. The parsers pick the level by that length, then cut the
 * parts back out at fixed positions and trim the padding. FindEquipType caches the codes as
 * QStrings; the other lookups go through it or scan the table directly.
 */
#include "core/location.h"

#include <algorithm>

namespace tulve {

const std::array<EquipType, 16>& EquipTypes() {
    // code, index, description, tree name, node prefix, suffix, in the activity tree,
    // dialog order, QC order, Help menu order, workbook sheet order, QA order, Help menu item, help file
    static const std::array<EquipType, 16> types{{
        {"AMI", 1, "Amine Unit", "Amine Unit", "Amine Unit", "AMI", true, 1, 2, 1, 1, 1, "&Amine Unit", "AMI help.rtf"},
        {"BOI", 2, "Boiler, Heater, or Burner", "Boiler, Heater, or Burner", "Boiler, Heater, or Burner", "BOI", true,
         2, 3, 2, 2, 2, "&Boiler, Heater, or Burner", "BOI help.rtf"},
        {"DIE", 3, "Diesel or Gasoline Engine", "Diesel or Gasoline Engine", "Diesel or Gasoline Engine", "DIE", true,
         5, 1, 3, 3, 3, "&Diesel or Gasoline Engine", "DIE help.rtf"},
        {"FLA", 4, "Combustion Flare", "Combustion Flare", "Combustion Flare", "FLA", true, 4, 4, 5, 5, 4, "&Flare",
         "FLA help.rtf"},
        {"FUG", 5, "Fugitives", "Fugitives", "Fugitives", "FUG", false, 7, 5, 6, 6, 16, "F&ugitives", "FUG help.rtf"},
        {"GLY", 6, "Glycol Unit", "Glycol Unit", "Glycol Unit", "GLY", true, 8, 6, 7, 7, 5, "&Glycol Dehydrator",
         "GLY help.rtf"},
        {"DRI", 7, "Drilling Equipment", "Drilling Equipment", "Drilling Equipment", "JAC", true, 6, 7, 4, 4, 6,
         "&Drilling Equipment", "DRI help.rtf"},
        {"LOA", 8, "Loading Operation", "Loading Operation", "Loading Operation", "LOA", true, 9, 8, 8, 8, 10,
         "&Loading Operation", "LOA help.rtf"},
        {"NGE", 9, "Natural Gas Engine", "NGEngine", "NG Engine", "NGE", true, 12, 9, 11, 10, 8, "&Natural Gas Engine",
         "NGE help.rtf"},
        {"NGT", 10, "Natural Gas, Diesel, or Dual-Fuel Turbine", "NGTurbine", "NG Turbine", "NGT", true, 13, 10, 12, 11,
         9, "Natural Gas, Diesel, or Dual-Fuel Turbine", "NGT help.rtf"},
        {"STO", 11, "Storage Tank", "Storage Tank", "Storage Tank", "STO", true, 16, 11, 15, 15, 14, "Storage &Tank",
         "STO help.rtf"},
        {"VEN", 12, "Cold Vent", "Cold Vent", "Cold Vent", "VEN", true, 3, 12, 16, 16, 15, "&Vent", "VEN help.rtf"},
        {"LOS", 13, "Losses from Flashing", "Losses from Flashing", "Losses from Flashing", "LOS", true, 10, 13, 9, 9,
         11, "Losses from Flas&hing", "LOS help.rtf"},
        {"MUD", 14, "Mud Degassing", "Mud Degassing", "Mud Degassing", "MUD", true, 11, 14, 10, 12, 7, "&Mud Degassing",
         "MUD help.rtf"},
        {"PNE", 15, "Pneumatic Pump", "Pneumatic Pump", "Pneumatic Pump", "PNE", true, 14, 15, 13, 13, 12,
         "Pneumatic &Pumps", "PNE help.rtf"},
        {"PRE", 16, "Pneumatic Controllers", "Pneumatic Controllers", "Pneumatic Controllers", "PRE", true, 15, 16, 14,
         14, 13, "Pneumatic &Controllers", "PRE help.rtf"},
    }};
    return types;
}

const EquipType* FindEquipType(const QString& code) {
    // The codes as texts, made once: a QC asks for the type of every piece it checks.
    static const std::array<QString, 16> codes = [] {
        std::array<QString, 16> made;
        for (size_t i = 0; i < made.size(); ++i)
            made[i] = EquipTypes()[i].codeText();
        return made;
    }();
    // The comparison is exact and case-sensitive, so "fla" finds nothing.
    for (size_t i = 0; i < codes.size(); ++i)
        if (code == codes[i])
            return &EquipTypes()[i];
    return nullptr;
}

bool IsDescribedOnly(const QString& code) {
    const EquipType* type = FindEquipType(code);
    // An unknown code gives false, as does any type that has monthly rows.
    return type && type->descriptionOnly();
}

std::vector<const EquipType*> EquipTypesBy(int EquipType::*order) {
    std::vector<const EquipType*> types;
    for (const EquipType& t : EquipTypes())
        types.push_back(&t);
    // This sorts ascending on the chosen column; with &EquipType::qcOrder, DIE (1) comes first,
    // then AMI (2).
    std::sort(types.begin(), types.end(),
              [order](const EquipType* a, const EquipType* b) { return a->*order < b->*order; });
    return types;
}

std::vector<const EquipType*> EquipTypesBySuffix() {
    std::vector<const EquipType*> types;
    for (const EquipType& t : EquipTypes())
        types.push_back(&t);
    std::sort(types.begin(), types.end(),
              [](const EquipType* a, const EquipType* b) { return qstrcmp(a->suffix, b->suffix) < 0; });
    return types;
}

QString EquipTypeDescription(const QString& code) {
    const EquipType* t = FindEquipType(code);
    // An unknown code returns a null QString.
    return t ? QString::fromLatin1(t->description) : QString();
}

QString EquipTypeCode(const QString& treeName) {
    // The alias is checked before the table, because the table's treeName for PRE is "Pneumatic
    // Controllers".
    if (treeName == QLatin1String("Pressure/Level Controllers"))
        return QStringLiteral("PRE");
    for (const EquipType& t : EquipTypes())
        if (treeName == QLatin1String(t.treeName))
            return QString::fromLatin1(t.code);
    return QString();
}

quint8 EquipTypeIndex(const QString& code) {
    const EquipType* t = FindEquipType(code);
    return t ? static_cast<quint8>(t->index) : 0;
}

QString KeyPart(const QString& value, int width) {
    // rightJustified pads on the left and does not cut a longer value: KeyPart("7", 2) gives " 7",
    // while a three-character value keeps all three and shifts every later position.
    return value.rightJustified(width, QLatin1Char(' '));
}

QString CompanyKeyPart(const QString& company) {
    // right(5) keeps the last five characters, and a shorter number is padded: "12" becomes "
    // 12".
    return KeyPart(company.right(5), 5);
}

QString MonthYearKeyPart(int month, int year) {
    // Only the month is padded: month 3 gives " 3" followed by the year's digits, so a four-digit
    // year makes the 6 characters that ParseNodeKey reads at positions 7 to 12.
    return KeyPart(QString::number(month), 2) + QString::number(year);
}

QString OperatorNodeKey(const QString& company) {
    // "K" plus five characters makes 6, the length ParseNodeKey reads as user level.
    return QStringLiteral("K") + CompanyKeyPart(company);
}

QString SurveyNodeKey(const QString& company, int month, int year) {
    return OperatorNodeKey(company) + MonthYearKeyPart(month, year);
}

QString StructureNodeKey(const QString& company, int month, int year, const QString& cmplx, const QString& structNum) {
    // 12 + 7 + 2 = 21 characters, the structure-level length.
    return SurveyNodeKey(company, month, year) + KeyPart(cmplx, 7) + KeyPart(structNum, 2);
}

QString EquipmentNodeKey(const QString& company, int month, int year, const QString& cmplx, const QString& structNum,
                         const QString& type, const QString& equipId) {
    // The type is not padded: a three-letter code gives 21 + 3 + 8 = 32 characters.
    return StructureNodeKey(company, month, year, cmplx, structNum) + type + KeyPart(equipId, 8);
}

QString DescStructureNodeKey(const QString& company, const QString& cmplx, const QString& structNum) {
    // 6 + 7 + 2 = 15 characters; the equipment key below adds 3 + 8 for 26.
    return OperatorNodeKey(company) + KeyPart(cmplx, 7) + KeyPart(structNum, 2);
}

QString DescEquipmentNodeKey(const QString& company, const QString& cmplx, const QString& structNum,
                             const QString& type, const QString& equipId) {
    return DescStructureNodeKey(company, cmplx, structNum) + type + KeyPart(equipId, 8);
}

namespace {

// Characters from..to (1-based, inclusive), blanks trimmed.
QString part(const QString& key, int from, int to) {
    // from is 1-based, so part(key, 13, 19) takes indices 12 to 18, which is 7 characters.
    return key.mid(from - 1, to - from + 1).trimmed();
}

qint16 number(const QString& key, int from, int to, bool& ok) {
    bool good = false;
    int v = part(key, from, to).toInt(&good);
    // ok is only ever set to false, so several calls can share one flag and any single failure
    // shows.
    if (!good)
        ok = false;
    return static_cast<qint16>(v);
}

}  // namespace

TreeLocation ParseNodeKey(const QString& key, const std::function<void(const QString&)>& showMessage) {
    TreeLocation t;
    t.NodeKey = key;
    QcLocation& l = t.Loc;
    const int n = static_cast<int>(key.size());
    // These four lengths match the operator, survey, structure and equipment keys built above.
    if (n != 6 && n != 12 && n != 21 && n != 32) {
        l.Level = Level::Unknown;
        if (showMessage)
            showMessage(QStringLiteral("Invalid Key len ") + QString::number(n) +
                        QStringLiteral(" in ParseNodeKey with ") + key);
        return t;
    }
    if (n == 6) {
        l.Level = Level::User;
        // The first character is not checked; the five after it are taken as the user ID.
        l.UserID = key.right(5).trimmed();
        return t;
    }
    l.UserID = part(key, 2, 6);
    bool ok = true;
    l.Month = number(key, 7, 8, ok);
    l.Year = number(key, 9, 12, ok);
    // A month or year that is not an integer gives Unknown and the message "13 Type mismatch".
    if (!ok) {
        l.Level = Level::Unknown;
        if (showMessage)
            showMessage(QStringLiteral("13 Type mismatch"));
        return t;
    }
    l.Level = Level::Survey;
    // Structure and equipment keys both carry complex and structure; a 32-character key is then
    // raised to Equipment.
    if (n >= 21) {
        l.Level = Level::Structure;
        l.CmplxID = part(key, 13, 19);
        l.StructID = part(key, 20, 21);
    }
    if (n == 32) {
        l.Level = Level::Equipment;
        l.EquipType = part(key, 22, 24);
        l.EquipID = part(key, 25, 32);
    }
    return t;
}

TreeLocation ParseDescNodeKey(const QString& key, const std::function<void(const QString&)>&) {
    TreeLocation t;
    t.NodeKey = key;
    QcLocation& l = t.Loc;
    // The level comes from the length alone, and nothing here is parsed as a number, so Month and
    // Year stay 0.
    switch (key.size()) {
    case 6:
        l.Level = Level::User;
        l.UserID = key.right(5).trimmed();
        break;
    case 15:
    case 26:
        l.Level = key.size() == 15 ? Level::Structure : Level::Equipment;
        l.UserID = part(key, 2, 6);
        l.CmplxID = part(key, 7, 13);
        l.StructID = part(key, 14, 15);
        if (key.size() == 26) {
            l.EquipType = part(key, 16, 18);
            l.EquipID = part(key, 19, 26);
        }
        break;
    default:
        l.Level = Level::Unknown;
        break;
    }
    return t;
}

}  // namespace tulve
