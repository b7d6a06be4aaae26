#pragma once

#include "core/session.h"

#include <memory>
#include <optional>
#include <vector>

namespace tulve {

// The store of QC findings: one row of table QC per finding, identified by the nine columns
// UserID, Month, Year, CmplxID, StructID, Level, EquipType, EquipID, FieldID. Text values are
// compared and stored without surrounding blanks (Level and EquipType as they are). Every value
// reaches SQL as a bound parameter. A finding takes its whole identity from the target's
// location (the edit mode from the target too): the identity fields its level does not use are
// searched and stored as "NA". The caller's target is never changed.
//
// FindQCRecord, AddOrUpdateQCRecord, the two clears and the three location-and-below deletes
// report a database error themselves ("number description", OK, the application's title).

// True when the finding exists; rsQC is then on its row. False after an error.
bool FindQCRecord(Session& s, const QcTarget& at, const QString& fieldId);
// Adds the finding (no comment, the target's edit mode), or replaces a different message and
// drops the comment; the same message keeps the row as it is. When the lookup fails with an
// error nothing is written.
void AddOrUpdateQCRecord(Session& s, const QcTarget& at, const QString& fieldId, const QString& message);
// Deletes the field's finding when its message equals the given one (commented or not).
void ClearQCRecordIfDesc(Session& s, const QcTarget& at, const QString& fieldId, const QString& message);
// Deletes the field's finding whatever its message.
void ClearQCRecord(Session& s, const QcTarget& at, const QString& fieldId);

// The findings of a structure (with all its equipment) or of one piece of equipment, for the
// location's month: uncommented ones of the target's edit mode; ...InMode: commented ones too;
// All...: of both edit modes. Nothing at any other level.
void DelQCRecordsForLocAndBelow(Session& s, const QcTarget& at);
void DelQCRecordsForLocAndBelowInMode(Session& s, const QcTarget& at);
void DelAllQCRecordsForLocAndBelow(Session& s, const QcLocation& loc);
// These three raise DbError to their caller.
// One piece of equipment, its month, the target's edit mode, commented findings included.
void DelQCRecordsForEquip(OpenInventory& inv, const QcTarget& at);
// One piece of equipment, every month and edit mode (the equipment is being deleted).
void DelAllQCRecordsForEquip(OpenInventory& inv, const QcLocation& loc);
// The structure's own findings (Level::Structure), its month, the target's edit mode.
void DelQCRecordsForStructure(OpenInventory& inv, const QcTarget& at);

// The findings of a QC run's location, held while its checks run. They are read with one query
// when the checks start (every finding of a survey's month, of a structure and its equipment in
// its month, or of one piece in its month), so that a check finds a field's finding without
// asking the database; the findings the checks file are written together (flush), in the order
// they were filed. While one lives, FindQCRecord, AddOrUpdateQCRecord, the two clears and the
// three location-and-below deletes go through it. A finding outside the location, and every
// delete, writes the held new findings first, so the table, its row numbers and the shared
// recordset end as one write per finding leaves them. Only findings that are members of rsQC
// are held, as only those are ever found. Raises DbError.
class QcRunFindings {
public:
    QcRunFindings(Session& s, const QcLocation& location);
    // Forgets what is not written yet: only a run that failed, and is rolled back, leaves any.
    ~QcRunFindings();
    QcRunFindings(const QcRunFindings&) = delete;
    QcRunFindings& operator=(const QcRunFindings&) = delete;

    // Writes the findings filed and not written yet.
    void flush();

    struct Held;
    Held& held() { return *held_; }

private:
    Session& s_;
    QcRunFindings* outer_;
    std::unique_ptr<Held> held_;
};

// The number of findings of the location's month in both edit modes: every finding of the
// operator's month for a survey, the structure's and its equipment's for a structure, the
// equipment's own for equipment. Raises DbError for any other level (a survey location of
// the run is never the operator).
int CountQCErrors(const OpenInventory& inv, const QcLocation& loc);

// The findings lists of the survey and structure panels and of the equipment screens read
// the store through these. They raise DbError.

// One finding as a findings list shows it.
struct Finding {
    QString FieldID;
    QString Desc;
    QString Comments;
};
// Which findings a list shows: those of the operator's month and year, narrowed by each
// column that is given (compared as stored: texts without surrounding blanks).
struct FindingsFilter {
    QString UserID;
    int Month = 0;
    int Year = 0;
    std::optional<tulve::Level> Level;
    std::optional<QString> CmplxID, StructID, EquipType, EquipID;
    std::optional<tulve::EditMode> EditMode;
};
// The filter of a location's own findings list, in its month and year: a survey's findings
// of level Survey; a structure's of level Structure; a piece of equipment's of any level,
// narrowed by its type and ID. Any other level narrows by the level alone.
FindingsFilter LocationFindingsFilter(const QcLocation& loc);
// The findings that match, in the order they were filed.
std::vector<Finding> ListFindings(const OpenInventory& inv, const FindingsFilter& filter);

// The number of findings per piece of equipment of a structure in its month (level
// Equipment, both edit modes), by type code and equipment ID ascending.
struct EquipmentFindingCount {
    QString EquipType;
    QString EquipID;
    qint64 count = 0;
};
std::vector<EquipmentFindingCount> CountEquipmentFindings(const OpenInventory& inv, const QcLocation& structure);

// The number of structure and equipment findings per structure of the operator's month, with
// the structure's area, block and name, by complex and structure ID ascending. Findings of a
// structure the operator no longer has are not counted.
struct StructureFindingCount {
    QString Area;
    QString Block;
    QString Name;
    qint64 count = 0;
};
std::vector<StructureFindingCount> CountStructureFindings(const OpenInventory& inv, const QcLocation& survey);

}  // namespace tulve
