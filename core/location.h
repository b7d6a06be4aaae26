#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>

namespace tulve {

// The location of a tree node and of every QC finding.
struct QcLocation {
    QString Level;        // "USER", "SURVEY", "STRUCTURE", "EQUIPMENT" or "UNKNOWN"
    QString UserID;
    qint16 Month = 0;     // 0 in Description Edit Mode and at operator level
    qint16 Year = 0;
    QString CmplxID;
    QString StructID;
    QString EquipType;
    QString EquipID;
    QDateTime TimeStamp;  // set only by the inventory QA run

    bool operator==(const QcLocation&) const = default;
};

// The record of a selected tree node.
struct TreeLocation {
    QString NodeKey;
    bool Editing = false;
    QcLocation Loc;

    bool operator==(const TreeLocation&) const = default;
};

// One of the sixteen equipment types.
struct EquipType {
    const char* code;         // "FLA"
    int index;                // 1 to 16
    const char* description;  // display name: "Combustion Flare"
    const char* treeName;     // the name the tree builders pass: "NGEngine"
    const char* nodePrefix;   // node text prefix: "NG Engine"
    const char* suffix;       // module and screen suffix: "JAC" for drilling equipment
    bool inActivityTree;
};

// The sixteen types in the order of their index.
const std::array<EquipType, 16>& EquipTypes();
// The type of a code, or nullptr for anything else (the whole text, letter case included).
const EquipType* FindEquipType(const QString& code);

// Display name of a code; empty for any other text.
QString EquipTypeDescription(const QString& code);
// Code of a tree name (or of "Pressure/Level Controllers"); empty for any other text.
QString EquipTypeCode(const QString& treeName);
// Index 1 to 16 of a code; 0 for any other text.
quint8 EquipTypeIndex(const QString& code);

// Key parts: each value right-aligned in its width with leading blanks; the company number
// cut to its last five characters. A value wider than its part cannot be put into a key.
QString KeyPart(const QString& value, int width);
QString CompanyKeyPart(const QString& company);
QString MonthYearKeyPart(int month, int year);

// Activity-tree keys "KUUUUUMMYYYYCCCCCCCSSTTTEEEEEEEE" cut at the node's level.
QString OperatorNodeKey(const QString& company);
QString SurveyNodeKey(const QString& company, int month, int year);
QString StructureNodeKey(const QString& company, int month, int year, const QString& cmplx, const QString& structNum);
QString EquipmentNodeKey(const QString& company, int month, int year, const QString& cmplx, const QString& structNum,
                         const QString& type, const QString& equipId);
// Description-tree keys: the same without month and year.
QString DescStructureNodeKey(const QString& company, const QString& cmplx, const QString& structNum);
QString DescEquipmentNodeKey(const QString& company, const QString& cmplx, const QString& structNum,
                             const QString& type, const QString& equipId);

// Parses a key of the activity tree. A key of no known length gives Level "UNKNOWN" and the
// message "Invalid Key len N in ParseNodeKey with KEY" through showMessage.
TreeLocation ParseNodeKey(const QString& key, const std::function<void(const QString&)>& showMessage);
// Parses a key of the description tree; an unknown length gives "UNKNOWN" silently.
TreeLocation ParseDescNodeKey(const QString& key, const std::function<void(const QString&)>& showMessage);

}  // namespace tulve
