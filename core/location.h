#pragma once

#include "core/closed_sets.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace tulve {

// The location of a tree node and of every QC finding.
struct QcLocation {
    tulve::Level Level = tulve::Level::None;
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

// One of the sixteen equipment types: the one table of the types that the core, the main
// window, its dialogs and its Help menu read, so that no list of the types is kept twice.
struct EquipType {
    const char* code;         // "FLA": the type of its rows and findings, and its tables ED_FLA, EA_FLA
    int index;                // 1 to 16
    const char* description;  // display name: "Combustion Flare"
    const char* treeName;     // the name the tree builders pass: "NGEngine"
    const char* nodePrefix;   // node text prefix: "NG Engine"
    const char* suffix;       // module and screen suffix: "JAC" for drilling equipment
    bool inActivityTree;      // false for a type described only (fugitives): no monthly rows
    int dialogOrder;          // place in the new-equipment dialog's list of types, from 1
    int qcOrder;              // place in the walk of the structure QC, from 1
    int helpOrder;            // place in Help > Other Screen, from 1
    int sheetOrder;           // place of its ED_ table among the sheets of the description workbook, from 1
    int qaOrder;              // place among the equipment checkers of the inventory QA run, from 1
    const char* helpCaption;  // its item of Help > Other Screen: "&Flare"
    const char* helpFile;     // its help file: "FLA help.rtf"

    bool descriptionOnly() const { return !inActivityTree; }
    QString codeText() const { return QString::fromLatin1(code); }
    // The Help menu's item of the type's screen: "mnuHO" and the suffix.
    QString helpMenuName() const { return QStringLiteral("mnuHO") + QString::fromLatin1(suffix); }
};

// The sixteen types in the order of their index.
const std::array<EquipType, 16>& EquipTypes();
// The type of a code, or nullptr for anything else (the whole text, letter case included).
const EquipType* FindEquipType(const QString& code);
// True for the code of a type described only (fugitives): it has no monthly rows and no Activity
// Edit Mode. False for any other text.
bool IsDescribedOnly(const QString& code);
// The types in the order of one of the table's order columns (&EquipType::dialogOrder,
// &EquipType::qcOrder, &EquipType::helpOrder, &EquipType::sheetOrder, &EquipType::qaOrder).
std::vector<const EquipType*> EquipTypesBy(int EquipType::*order);
// The types in the order of their screens' suffixes, the order in which the per-type tables are
// visited.
std::vector<const EquipType*> EquipTypesBySuffix();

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

// Parses a key of the activity tree. A key of no known length gives Level::Unknown and the
// message "Invalid Key len N in ParseNodeKey with KEY" through showMessage.
TreeLocation ParseNodeKey(const QString& key, const std::function<void(const QString&)>& showMessage);
// Parses a key of the description tree; an unknown length gives Level::Unknown silently.
TreeLocation ParseDescNodeKey(const QString& key, const std::function<void(const QString&)>& showMessage);

}  // namespace tulve
