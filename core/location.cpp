#include "core/location.h"

namespace tulve {

const std::array<EquipType, 16>& EquipTypes() {
    static const std::array<EquipType, 16> types{{
        {"AMI", 1, "Amine Unit", "Amine Unit", "Amine Unit", "AMI", true},
        {"BOI", 2, "Boiler, Heater, or Burner", "Boiler, Heater, or Burner", "Boiler, Heater, or Burner", "BOI", true},
        {"DIE", 3, "Diesel or Gasoline Engine", "Diesel or Gasoline Engine", "Diesel or Gasoline Engine", "DIE", true},
        {"FLA", 4, "Combustion Flare", "Combustion Flare", "Combustion Flare", "FLA", true},
        {"FUG", 5, "Fugitives", "Fugitives", "Fugitives", "FUG", false},
        {"GLY", 6, "Glycol Unit", "Glycol Unit", "Glycol Unit", "GLY", true},
        {"DRI", 7, "Drilling Equipment", "Drilling Equipment", "Drilling Equipment", "JAC", true},
        {"LOA", 8, "Loading Operation", "Loading Operation", "Loading Operation", "LOA", true},
        {"NGE", 9, "Natural Gas Engine", "NGEngine", "NG Engine", "NGE", true},
        {"NGT", 10, "Natural Gas, Diesel, or Dual-Fuel Turbine", "NGTurbine", "NG Turbine", "NGT", true},
        {"STO", 11, "Storage Tank", "Storage Tank", "Storage Tank", "STO", true},
        {"VEN", 12, "Cold Vent", "Cold Vent", "Cold Vent", "VEN", true},
        {"LOS", 13, "Losses from Flashing", "Losses from Flashing", "Losses from Flashing", "LOS", true},
        {"MUD", 14, "Mud Degassing", "Mud Degassing", "Mud Degassing", "MUD", true},
        {"PNE", 15, "Pneumatic Pump", "Pneumatic Pump", "Pneumatic Pump", "PNE", true},
        {"PRE", 16, "Pneumatic Controllers", "Pneumatic Controllers", "Pneumatic Controllers", "PRE", true},
    }};
    return types;
}

const EquipType* FindEquipType(const QString& code) {
    for (const EquipType& t : EquipTypes())
        if (code == QLatin1String(t.code))
            return &t;
    return nullptr;
}

QString EquipTypeDescription(const QString& code) {
    const EquipType* t = FindEquipType(code);
    return t ? QString::fromLatin1(t->description) : QString();
}

QString EquipTypeCode(const QString& treeName) {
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
    return value.rightJustified(width, QLatin1Char(' '));
}

QString CompanyKeyPart(const QString& company) {
    return KeyPart(company.right(5), 5);
}

QString MonthYearKeyPart(int month, int year) {
    return KeyPart(QString::number(month), 2) + QString::number(year);
}

QString OperatorNodeKey(const QString& company) {
    return QStringLiteral("K") + CompanyKeyPart(company);
}

QString SurveyNodeKey(const QString& company, int month, int year) {
    return OperatorNodeKey(company) + MonthYearKeyPart(month, year);
}

QString StructureNodeKey(const QString& company, int month, int year, const QString& cmplx, const QString& structNum) {
    return SurveyNodeKey(company, month, year) + KeyPart(cmplx, 7) + KeyPart(structNum, 2);
}

QString EquipmentNodeKey(const QString& company, int month, int year, const QString& cmplx, const QString& structNum,
                         const QString& type, const QString& equipId) {
    return StructureNodeKey(company, month, year, cmplx, structNum) + type + KeyPart(equipId, 8);
}

QString DescStructureNodeKey(const QString& company, const QString& cmplx, const QString& structNum) {
    return OperatorNodeKey(company) + KeyPart(cmplx, 7) + KeyPart(structNum, 2);
}

QString DescEquipmentNodeKey(const QString& company, const QString& cmplx, const QString& structNum,
                             const QString& type, const QString& equipId) {
    return DescStructureNodeKey(company, cmplx, structNum) + type + KeyPart(equipId, 8);
}

namespace {

// Characters from..to (1-based, inclusive), blanks trimmed.
QString part(const QString& key, int from, int to) {
    return key.mid(from - 1, to - from + 1).trimmed();
}

qint16 number(const QString& key, int from, int to, bool& ok) {
    bool good = false;
    int v = part(key, from, to).toInt(&good);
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
    if (n != 6 && n != 12 && n != 21 && n != 32) {
        l.Level = QStringLiteral("UNKNOWN");
        if (showMessage)
            showMessage(QStringLiteral("Invalid Key len ") + QString::number(n) + QStringLiteral(" in ParseNodeKey with ") + key);
        return t;
    }
    if (n == 6) {
        l.Level = QStringLiteral("USER");
        l.UserID = key.right(5).trimmed();
        return t;
    }
    l.UserID = part(key, 2, 6);
    bool ok = true;
    l.Month = number(key, 7, 8, ok);
    l.Year = number(key, 9, 12, ok);
    if (!ok) {
        l.Level = QStringLiteral("UNKNOWN");
        if (showMessage)
            showMessage(QStringLiteral("13 Type mismatch"));
        return t;
    }
    l.Level = QStringLiteral("SURVEY");
    if (n >= 21) {
        l.Level = QStringLiteral("STRUCTURE");
        l.CmplxID = part(key, 13, 19);
        l.StructID = part(key, 20, 21);
    }
    if (n == 32) {
        l.Level = QStringLiteral("EQUIPMENT");
        l.EquipType = part(key, 22, 24);
        l.EquipID = part(key, 25, 32);
    }
    return t;
}

TreeLocation ParseDescNodeKey(const QString& key, const std::function<void(const QString&)>&) {
    TreeLocation t;
    t.NodeKey = key;
    QcLocation& l = t.Loc;
    switch (key.size()) {
    case 6:
        l.Level = QStringLiteral("USER");
        l.UserID = key.right(5).trimmed();
        break;
    case 15:
    case 26:
        l.Level = key.size() == 15 ? QStringLiteral("STRUCTURE") : QStringLiteral("EQUIPMENT");
        l.UserID = part(key, 2, 6);
        l.CmplxID = part(key, 7, 13);
        l.StructID = part(key, 14, 15);
        if (key.size() == 26) {
            l.EquipType = part(key, 16, 18);
            l.EquipID = part(key, 19, 26);
        }
        break;
    default:
        l.Level = QStringLiteral("UNKNOWN");
        break;
    }
    return t;
}

}  // namespace tulve
