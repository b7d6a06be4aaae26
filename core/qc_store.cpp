#include "core/qc_store.h"
#include "core/screen_helpers.h"

#include <QStringList>

namespace tulve {

namespace {

const QString kNA = QStringLiteral("NA");

// The findings of the open inventory; without one, error 91, as the store has always raised.
OpenInventory& qcInventory(Session& s) {
    if (!s.inventory)
        throw db::ObjectNotSetError();
    return *s.inventory;
}

db::Recordset& qcRecordset(OpenInventory& inv) {
    if (!inv.rs.rsQC)
        throw db::ObjectNotSetError();
    return *inv.rs.rsQC;
}

// Puts "NA" into the identity fields that the level of the current location does not use and
// searches rsQC for the field's finding; true when found, rsQC then on its row. Raises DbError.
bool seekQCRecord(OpenInventory& inv, const NavigationState& nav, TreeLocation& loc, const QString& fieldId) {
    QcLocation& l = loc.Loc;
    const Level level = nav.CurrentLocation.Loc.Level;
    if (level == Level::Survey) {
        l.CmplxID = kNA;
        l.StructID = kNA;
    }
    if (level != Level::Equipment) {
        l.EquipType = kNA;
        l.EquipID = kNA;
    }
    db::Recordset& rs = qcRecordset(inv);
    rs.findFirst({{QStringLiteral("UserID"), TrimmedText(l.UserID)},
                  {QStringLiteral("Month"), static_cast<int>(l.Month)},
                  {QStringLiteral("Year"), static_cast<int>(l.Year)},
                  {QStringLiteral("CmplxID"), TrimmedText(l.CmplxID)},
                  {QStringLiteral("StructID"), TrimmedText(l.StructID)},
                  {QStringLiteral("Level"), LevelText(l.Level)},
                  {QStringLiteral("EquipType"), NonNullText(l.EquipType)},
                  {QStringLiteral("EquipID"), TrimmedText(l.EquipID)},
                  {QStringLiteral("FieldID"), TrimmedText(fieldId)}});
    return !rs.noMatch();
}

enum class Lookup { Found, NotFound, Failed };

Lookup findFinding(Session& s, TreeLocation& loc, const QString& fieldId) {
    try {
        return seekQCRecord(qcInventory(s), s.nav, loc, fieldId) ? Lookup::Found : Lookup::NotFound;
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
        return Lookup::Failed;
    }
}

// Writes the finding: a new row (Month, Year and Level of the current location, no comment,
// the current edit mode) when none was found, else a different message replaces the found
// row's and drops its comment. A new row that cannot be written is given up. Raises DbError.
void writeQCRecord(OpenInventory& inv, const NavigationState& nav, const QcLocation& l, const QString& fieldId,
                   const QString& message, bool found) {
    db::Recordset& rs = qcRecordset(inv);
    try {
        const QcLocation& cur = nav.CurrentLocation.Loc;
        if (!found) {
            rs.addNew();
            rs.setValue(QStringLiteral("UserID"), TrimmedText(l.UserID));
            rs.setValue(QStringLiteral("Month"), static_cast<int>(cur.Month));
            rs.setValue(QStringLiteral("Year"), static_cast<int>(cur.Year));
            rs.setValue(QStringLiteral("Level"), LevelText(cur.Level));
            rs.setValue(QStringLiteral("CmplxID"), TrimmedText(l.CmplxID));
            rs.setValue(QStringLiteral("StructID"), TrimmedText(l.StructID));
            rs.setValue(QStringLiteral("EquipType"), TrimmedText(l.EquipType));
            rs.setValue(QStringLiteral("EquipID"), TrimmedText(l.EquipID));
            rs.setValue(QStringLiteral("FieldID"), TrimmedText(fieldId));
            rs.setValue(QStringLiteral("Desc"), NonNullText(message));
            rs.setValue(QStringLiteral("Comments"), QStringLiteral(""));
            rs.setValue(QStringLiteral("EditMode"), EditModeText(nav.EditMode));
            rs.update();
            return;
        }
        const QVariant desc = rs.value(QStringLiteral("Desc"));
        if (!desc.isNull() && desc.toString() == message)
            return;   // the same finding again keeps the user's comment
        db::PendingEdit edit(rs);
        edit.setValue(QStringLiteral("Desc"), NonNullText(message));
        edit.setValue(QStringLiteral("Comments"), QStringLiteral(""));
        edit.update();
    } catch (const std::exception&) {
        if (rs.editing())
            rs.cancelUpdate();   // a new row that could not be written
        throw;
    }
}

// Deletes the current row of rsQC and moves to its first row, so that no user of the shared
// recordset meets the deleted row.
void deleteCurrentFinding(OpenInventory& inv) {
    db::Recordset& rs = qcRecordset(inv);
    rs.deleteCurrent();
    rs.restart();
}

// One DELETE on QC with "column = ?" conditions, through rsQC, which drops the rows deleted.
void deleteWhere(OpenInventory& inv, const std::vector<std::pair<const char*, QVariant>>& conditions) {
    db::Recordset& rs = qcRecordset(inv);
    QStringList terms;
    QVariantList params;
    for (const auto& [column, value] : conditions) {
        terms << QString::fromLatin1(column) + QStringLiteral(" = ?");
        params << value;
    }
    rs.deleteWhere(terms.join(QStringLiteral(" AND ")), params);
}

// The conditions of a structure month's findings: its operator, month, year and structure.
std::vector<std::pair<const char*, QVariant>> structureMonthTerms(const QcLocation& l) {
    return {{"UserID", TrimmedText(l.UserID)},
            {"Month", static_cast<int>(l.Month)},
            {"Year", static_cast<int>(l.Year)},
            {"CmplxID", TrimmedText(l.CmplxID)},
            {"StructID", TrimmedText(l.StructID)}};
}

enum class Scope { Uncommented, Mode, AllModes };

// The location-and-below deletes: a structure takes its own findings and its equipment's,
// a piece of equipment its own; any other level deletes nothing.
bool deleteLocAndBelow(Session& s, const TreeLocation& loc, Scope scope) {
    const QcLocation& l = loc.Loc;
    if (l.Level != Level::Structure && l.Level != Level::Equipment)
        return true;
    try {
        std::vector<std::pair<const char*, QVariant>> c = structureMonthTerms(l);
        if (l.Level == Level::Equipment) {
            c.push_back({"EquipType", NonNullText(l.EquipType)});
            c.push_back({"EquipID", TrimmedText(l.EquipID)});
        }
        if (scope == Scope::Uncommented)
            c.push_back({"Comments", QStringLiteral("")});   // a Null comment counts as a comment
        if (scope != Scope::AllModes)
            c.push_back({"EditMode", EditModeText(s.nav.EditMode)});
        deleteWhere(qcInventory(s), c);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
    return true;
}

}  // namespace

bool FindQCRecord(Session& s, TreeLocation& loc, const QString& fieldId) {
    return findFinding(s, loc, fieldId) == Lookup::Found;
}

void AddOrUpdateQCRecord(Session& s, TreeLocation& loc, const QString& fieldId, const QString& message) {
    QcLocation& l = loc.Loc;
    if (l.Level != Level::Equipment) {
        l.EquipType = kNA;
        l.EquipID = kNA;
        if (l.Level != Level::Structure) {
            l.CmplxID = kNA;
            l.StructID = kNA;
        }
    }
    const Lookup found = findFinding(s, loc, fieldId);
    if (found == Lookup::Failed)
        return;   // a failed lookup never adds a second row for the same field
    try {
        writeQCRecord(qcInventory(s), s.nav, l, fieldId, message, found == Lookup::Found);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

void ClearQCRecordIfDesc(Session& s, TreeLocation& loc, const QString& fieldId, const QString& message) {
    if (findFinding(s, loc, fieldId) != Lookup::Found)
        return;
    try {
        OpenInventory& inv = qcInventory(s);
        const QVariant desc = qcRecordset(inv).value(QStringLiteral("Desc"));
        if (!desc.isNull() && desc.toString() == message)
            deleteCurrentFinding(inv);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

void ClearQCRecord(Session& s, TreeLocation& loc, const QString& fieldId) {
    if (findFinding(s, loc, fieldId) != Lookup::Found)
        return;
    try {
        deleteCurrentFinding(qcInventory(s));
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

bool DelQCRecordsForLocAndBelow(Session& s, TreeLocation& loc) {
    return deleteLocAndBelow(s, loc, Scope::Uncommented);
}

bool DelQCRecordsForLocAndBelowInMode(Session& s, TreeLocation& loc) {
    return deleteLocAndBelow(s, loc, Scope::Mode);
}

bool DelAllQCRecordsForLocAndBelow(Session& s, TreeLocation& loc) {
    return deleteLocAndBelow(s, loc, Scope::AllModes);
}

void DelQCRecordsForEquip(OpenInventory& inv, const NavigationState& nav, TreeLocation& loc) {
    const QcLocation& l = loc.Loc;
    std::vector<std::pair<const char*, QVariant>> c = structureMonthTerms(l);
    c.insert(c.end(), {{"Level", LevelText(l.Level)},
                       {"EquipType", NonNullText(l.EquipType)},
                       {"EquipID", TrimmedText(l.EquipID)},
                       {"EditMode", EditModeText(nav.EditMode)}});
    deleteWhere(inv, c);
}

void DelAllQCRecordsForEquip(OpenInventory& inv, TreeLocation& loc) {
    const QcLocation& l = loc.Loc;
    deleteWhere(inv, {{"UserID", TrimmedText(l.UserID)},
                      {"CmplxID", TrimmedText(l.CmplxID)},
                      {"StructID", TrimmedText(l.StructID)},
                      {"Level", LevelText(l.Level)},
                      {"EquipType", NonNullText(l.EquipType)},
                      {"EquipID", TrimmedText(l.EquipID)}});
}

void DelQCRecordsForStructure(OpenInventory& inv, const NavigationState& nav, TreeLocation& loc) {
    const QcLocation& l = loc.Loc;
    std::vector<std::pair<const char*, QVariant>> c = structureMonthTerms(l);
    c.insert(c.end(), {{"Level", LevelText(l.Level)}, {"EditMode", EditModeText(nav.EditMode)}});
    deleteWhere(inv, c);
}

int CountQCErrors(const OpenInventory& inv, const TreeLocation& loc) {
    const QcLocation& l = loc.Loc;
    QString sql = QStringLiteral("SELECT COUNT(*) AS ErrorCount FROM QC WHERE UserID = ? AND Month = ? AND Year = ?");
    QVariantList params{TrimmedText(l.UserID), static_cast<int>(l.Month), static_cast<int>(l.Year)};
    if (l.Level == Level::Structure || l.Level == Level::Equipment) {
        sql += QStringLiteral(" AND CmplxID = ? AND StructID = ?");
        params << TrimmedText(l.CmplxID) << TrimmedText(l.StructID);
        if (l.Level == Level::Equipment) {
            sql += QStringLiteral(" AND EquipType = ? AND EquipID = ?");
            params << TrimmedText(l.EquipType) << TrimmedText(l.EquipID);
        }
    } else if (l.Level != Level::Survey) {
        // No count is defined for the operator or an unknown node.
        throw db::InvalidProcedureCallError();
    }
    const QVariant count = inv.Db->scalar(sql, params);
    return count.isNull() ? 0 : count.toInt();
}

FindingsFilter LocationFindingsFilter(const QcLocation& loc) {
    FindingsFilter filter{};
    filter.UserID = loc.UserID;
    filter.Month = loc.Month;
    filter.Year = loc.Year;
    if (loc.Level == Level::Structure || loc.Level == Level::Equipment) {
        filter.CmplxID = loc.CmplxID;
        filter.StructID = loc.StructID;
    }
    if (loc.Level == Level::Equipment) {
        filter.EquipType = loc.EquipType;
        filter.EquipID = loc.EquipID;
    } else {
        filter.Level = loc.Level;
    }
    return filter;
}

std::vector<Finding> ListFindings(const OpenInventory& inv, const FindingsFilter& filter) {
    QString sql =
        QStringLiteral("SELECT FieldID, \"Desc\", Comments FROM QC WHERE UserID = ? AND Month = ? AND Year = ?");
    QVariantList params{TrimmedText(filter.UserID), filter.Month, filter.Year};
    auto text = [](const auto& value, auto toText) -> std::optional<QString> {
        if (!value)
            return std::nullopt;
        return toText(*value);
    };
    const std::pair<const char*, std::optional<QString>> narrowing[] = {
        {"Level", text(filter.Level, LevelText)},
        {"CmplxID", filter.CmplxID},
        {"StructID", filter.StructID},
        {"EquipType", filter.EquipType},
        {"EquipID", filter.EquipID},
        {"EditMode", text(filter.EditMode, EditModeText)},
    };
    for (const auto& [column, value] : narrowing) {
        if (!value.has_value())
            continue;
        sql += QStringLiteral(" AND ") + QString::fromLatin1(column) + QStringLiteral(" = ?");
        params << TrimmedText(*value);
    }
    std::vector<Finding> findings;
    for (const db::Row& r : inv.Db->query(sql + QStringLiteral(" ORDER BY rowid"), params))
        findings.push_back({r[0].toString(), r[1].toString(), r[2].toString()});
    return findings;
}

std::vector<EquipmentFindingCount> CountEquipmentFindings(const OpenInventory& inv, const QcLocation& l) {
    std::vector<EquipmentFindingCount> counts;
    for (const db::Row& r : inv.Db->query(
             QStringLiteral("SELECT EquipType, EquipID, COUNT(FieldID) AS ErrorCount FROM QC "
                            "WHERE UserID = ? AND Month = ? AND Year = ? AND CmplxID = ? AND StructID = ? "
                            "AND Level = ? GROUP BY EquipType, EquipID ORDER BY EquipType, EquipID"),
             {TrimmedText(l.UserID), l.Month, l.Year, TrimmedText(l.CmplxID), TrimmedText(l.StructID),
              LevelText(Level::Equipment)}))
        counts.push_back({r[0].toString(), r[1].toString(), r[2].toLongLong()});
    return counts;
}

std::vector<StructureFindingCount> CountStructureFindings(const OpenInventory& inv, const QcLocation& l) {
    std::vector<StructureFindingCount> counts;
    for (const db::Row& r :
         inv.Db->query(QStringLiteral(
                         "SELECT QC.CmplxID, QC.StructID, pd.Area, pd.Block, pd.Name, COUNT(QC.FieldID) AS ErrorCount "
                         "FROM QC JOIN PD_PLATFORM_DESC pd ON pd.CMPLX_ID_NUM = QC.CmplxID "
                         "AND pd.STRUCT_NUM = QC.StructID AND pd.VESK_CO_NUM = QC.UserID "
                         "WHERE QC.Level <> ? AND QC.UserID = ? AND QC.Month = ? AND QC.Year = ? "
                         "GROUP BY QC.CmplxID, QC.StructID, pd.Area, pd.Block, pd.Name "
                         "ORDER BY QC.CmplxID, QC.StructID"),
                     {LevelText(Level::Survey), l.UserID.trimmed(), l.Month, l.Year}))
        counts.push_back({r[2].toString(), r[3].toString(), r[4].toString(), r[5].toLongLong()});
    return counts;
}

}  // namespace tulve
