#pragma once

#include "core/equipment_module.h"
#include "core/session.h"

namespace tulve {

class MainWindow;

// The structure panel fraStructure of frmMain: a structure's description (Description Edit
// Mode) or its month of activity (Activity Edit Mode) on the rows that MoveToStructureRecords
// positions. The procedures work on the main window's form (Session::windows->mainForm()).

// Adds the panel's fields, labels, frames and lists to frmMain; tabSTRUCTURE and the two
// buttons cmdSTRUCTURE_AddEquip and cmdSTRUCTURE_EditQCComment must exist already.
void BuildStructurePanel(forms::Form& f);

void InitializeStructureFrame(Session& s);
// Fills the panel from rsPD (and rsPA in Activity Edit Mode), then its QC list. A structure
// whose records are not found shows "Structure record not found" and stays empty.
void LoadStructureFrame(Session& s);
void LockStructureFrame(Session& s);
void UnlockStructureFrame(Session& s);
// Writes the mode's record back in one transaction; in Activity Edit Mode a ticked "No
// Emissions to Report" also marks the month's equipment inactive. True when stored; a failure
// is shown ("Record not found", or "number description"), rolled back, and the answer is false.
bool SaveStructureFrame(Session& s);
// Deletes the target's "Value exceeded by equipment sum" findings on the three fuel-usage
// fields. A QC store error is reported by the store.
void ClearStructureEquipSumQC(Session& s, const QcTarget& at);
// Selecting "No" in cmbMinorSourceExempt selects the empty item of cmbMinorSourceExemptWhat.
void cmbMinorSourceExempt_Click(forms::Form& f);

// The structure QC. QCStructure checks the target's structure in the target's edit mode:
// its fields (as the panel shows them, or first loaded from the database when the stored
// values are asked for), the sales-gas total, then its equipment type by type, and stamps the
// date of its last QC (Checked). An inactive month ("No Emissions to Report") loses its
// uncommented findings instead (Inactive). Errors are shown and end the check (Failed).
QcOutcome QCStructure(Session& s, const QcTarget& at, QcValues values);
void CheckStructureFields(Session& s, const QcTarget& at);
void CheckStructureSalesGas(Session& s, const QcTarget& at);
// Fills lvwSTRUCTURE_QCResults (the structure's findings, then one line per piece of
// equipment with its count) and the "Date of Last QC: " label for CurrentLocation.
void LoadStructureQCResults(Session& s);

// The panel as the frame dispatch drives it.
class StructurePanel : public Frame {
public:
    explicit StructurePanel(Session& s) : s_(s) {}
    void Initialize() override { InitializeStructureFrame(s_); }
    void Load() override { LoadStructureFrame(s_); }
    void Lock() override { LockStructureFrame(s_); }
    void Unlock() override { UnlockStructureFrame(s_); }
    bool Save() override { return SaveStructureFrame(s_); }

private:
    Session& s_;
};

// Builds the panel on the main window, registers it there for level Structure and puts the
// structure QC into the QC run.
void InstallStructurePanel(MainWindow& w, Session& s);

}  // namespace tulve
