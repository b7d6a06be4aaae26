#pragma once

#include "core/session.h"

namespace tulve {

// The store of QC findings: one row of table QC per finding, identified by the nine columns
// UserID, Month, Year, CmplxID, StructID, Level, EquipType, EquipID, FieldID. Every value
// reaches SQL as a bound parameter. Operations that search or write put "NA" into the
// identity fields of the location that its level does not use (the caller's record changes).

bool FindQCRecord(Session& s, TreeLocation& loc, const QString& fieldId);
void AddOrUpdateQCRecord(Session& s, TreeLocation& loc, const QString& fieldId, const QString& message);
void ClearQCRecordIfDesc(Session& s, TreeLocation& loc, const QString& fieldId, const QString& message);
void ClearQCRecord(Session& s, TreeLocation& loc, const QString& fieldId);

bool DelQCRecordsForLocAndBelow(Session& s, TreeLocation& loc);
bool DelQCRecordsForLocAndBelowInMode(Session& s, TreeLocation& loc);
bool DelAllQCRecordsForLocAndBelow(Session& s, TreeLocation& loc);
// These three raise DbError to their caller.
void DelQCRecordsForEquip(Session& s, TreeLocation& loc);
void DelAllQCRecordsForEquip(Session& s, TreeLocation& loc);
void DelQCRecordsForStructure(Session& s, TreeLocation& loc);

// The number of findings of a location (and below) in the current edit mode.
int CountQCErrors(Session& s, const TreeLocation& loc);

}  // namespace tulve
