#pragma once

#include "core/session.h"

#include <map>
#include <memory>

namespace tulve {

// The equipment screens that check equipment out of sight, one per type, made on first use
// and unloaded when it ends. While one lives, every walk of QCStructureEquipment checks on its
// screens: a survey's QC keeps one for all its structures, so that a type's screen is made
// once per run, not once per structure (each check initialises and loads it afresh).
class QcScreens {
public:
    explicit QcScreens(Session& s);
    ~QcScreens();
    QcScreens(const QcScreens&) = delete;
    QcScreens& operator=(const QcScreens&) = delete;

    // The type's screen; nullptr for a type without a module.
    EquipmentModule* get(const QString& code);

private:
    Session& s_;
    QcScreens* outer_;
    std::map<QString, std::unique_ptr<EquipmentModule>> modules_;
};

// What a QC run ends with: the number of findings of its location (0 when none was taken) and,
// for a run on saving, the closing message it held back (empty otherwise: shown already).
struct QcRunResult {
    int count = 0;
    QString message;
};

// The QC run of a node (the QC button and menu, and silently End Edit & Save): makes the run's
// QcTarget from the given location, the edit mode and whether it runs on saving; dispatches by
// the location's level to the survey or structure QC procedure of Session::qc.panels, or by its
// type code to the QC procedure of the equipment module (the module the main window shows,
// else one created through the registry out of sight; a type without a module is not
// checked), refreshes the findings list, counts the location's findings and tells the user:
// "QC skipped for inactive Structure" / "... Equipment" (not when silent), "QC completed, no
// errors found" (not when silent) or "QC completed with N errors found" (always). An inactive
// location, or one left without findings, loses its own findings of the month and edit mode.
// The operator node is not checked and shows nothing. All the run's writes are one
// transaction, rolled back when the run fails; a failure shows "There is no data to QC"
// (no database open) or "number: description" ("Application Error"). The wait window shows
// while it works. The given location is not changed; the navigation's CurrentLocation is the
// given location afterwards.
// onSaving: End Edit & Save runs the QC inside its own transaction; the checks know it (a
// routing left blank on the shown screen is repaired), and the closing message is handed back
// in the result instead of shown, so that the count is shown only once the findings have been
// committed with the save.
QcRunResult RunQCForLocation(Session& s, const TreeLocation& loc, bool silent, bool onSaving = false);

// After a transaction that held a QC run has been rolled back: the shared findings recordset
// drops the rows that are gone, and the findings list of the location's panel or loaded
// equipment screen shows the database as it is now. Reports nothing (a failure here is logged).
void ShowFindingsAfterRollback(Session& s, const TreeLocation& loc);

// The structure QC's walk over one equipment type of the target's structure: in Description
// Edit Mode every piece (fugitives included), in Activity Edit Mode the active equipment months
// of the target's month that carry no QC date yet (never fugitives; nothing when the structure
// month on rsPA is inactive). Positions the shared recordsets on each piece and runs the type's
// QC procedure, on a copy of the target narrowed to that piece, on a module loaded out of sight
// (the survey's QcScreens when one lives, else one of its own). The current record keys are put
// back afterwards. Reports its own errors.
void QCStructureEquipment(Session& s, const QcTarget& structure, const QString& typeCode);

// The survey QC's walk: runs the structure QC of Session::qc.panels, on a copy of the target
// narrowed to the structure, on every structure whose month (the target's) is active (STATUS
// Null or "A"), with CurrentSAKey set from the activity tree, checking the equipment of all of
// them on one QcScreens. Reports its own errors.
void QCSurveyStructures(Session& s, const QcTarget& survey);

}  // namespace tulve
