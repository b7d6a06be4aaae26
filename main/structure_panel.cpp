// The structure panel: its table of fields (StructureFields) drives building, loading, locking,
// unlocking and saving; the structure QC (structure_qc.cpp) checks the same controls by their
// Tags.
#include "main/structure_panel.h"

#include "core/field_checks.h"
#include "core/locators.h"
#include "core/qc_store.h"
#include "core/record_fields.h"
#include "core/screen_helpers.h"
#include "core/structure_records.h"
#include "main/main_window.h"
#include "platform/errors/errors.h"

#include <iterator>

namespace tulve {

using forms::Geometry;
using forms::Kind;

namespace {

// Height used for the single-line labels of this panel.
constexpr int kRow = 315;
const char* const kTab = "tabSTRUCTURE";
const char* const kActivity = "fraStructureActivity";

// The boxes that select their whole text when they get the focus.
const char* const kSelectAllOnFocus[] = {
    "txtSTRUCTURE_CmplxID", "txtSTRUCTURE_Area", "txtSTRUCTURE_Block", "txtSTRUCTURE_Name",
    "txtSTRUCTURE_LeaseNo", "txtSTRUCTURE_Lat", "txtSTRUCTURE_Lon", "txtSTRUCTURE_DistShore",
    "txtSTRUCTURE_WaterDepth", "txtSTRUCTURE_ProdOil", "txtSTRUCTURE_ProdNG", "txtSTRUCTURE_ThruOil",
    "txtSTRUCTURE_ThruNG", "txtSTRUCTURE_TotalFuelUsageNG", "txtSTRUCTURE_TotalFuelUsageGasoline",
    "txtSTRUCTURE_TotalFuelUsageDiesel", "txtSTRUCTURE_Comments"};

QString name(const char* n) { return QString::fromLatin1(n); }

forms::Form& mainForm(Session& s) { return s.services.windows->mainForm(); }

// Any edit mode other than Activity is treated as Description.
FieldMode currentMode(const Session& s) {
    return s.nav.EditMode == EditMode::Activity ? FieldMode::Activity : FieldMode::Description;
}

void addField(forms::Form& f, const char* control) {
    // The control must be listed in StructureFields; FindField's result is dereferenced without a
    // check.
    AddBoundField(f, *FindField(StructureFields(), name(control)));
}

}  // namespace

void BuildStructurePanel(forms::Form& f) {
    auto add = [&](Kind kind, const char* n, const char* parent, int page, Geometry g,
                   const char* caption = nullptr) -> forms::Control& {
        forms::Control& c = f.add(kind, name(n), name(parent));
        c.setPage(page);
        c.setGeometry(g);
        if (caption)
            c.setCaption(QString::fromUtf8(caption));
        return c;
    };

    // Page 0: the location fields above the activity frame and the (hidden) exemption frame,
    // which take the same place.
    add(Kind::Frame, kActivity, kTab, 0, {120, 2700, 8385, 3060}, "");
    // Uses the same geometry as the activity frame so the two can swap in one place; it starts
    // hidden.
    forms::Control& descriptive = add(Kind::Frame, "fraStructureDescriptive", kTab, 0, {120, 2700, 8385, 3060}, "");
    descriptive.setVisible(false);
    // Labels inside the activity frame take page -1 rather than a tab page number.
    add(Kind::Label, "lblSTRUCTURE_Production", kActivity, -1, {2100, 240, 1300, kRow}, "Production");
    add(Kind::Label, "lblSTRUCTURE_Throughput", kActivity, -1, {3500, 240, 1700, kRow}, "Total Throughput");
    add(Kind::Label, "lblSTRUCTURE_FuelUsage", kActivity, -1, {6700, 240, 1600, kRow}, "Total Fuel Usage");
    add(Kind::Label, "lblSTRUCTURE_CrudeOil", kActivity, -1, {120, 645, 1950, kRow}, "Crude Oil (bbl):");
    add(Kind::Label, "lblSTRUCTURE_NaturalGas", kActivity, -1, {120, 1065, 1950, kRow}, "Natural Gas (MMscf):");

    // The boxes in table order; the status box and the exemption lists come after, in their
    // containers.
    for (const BoundField& field : StructureFields())
        if (field.kind == Kind::TextBox)
            AddBoundField(f, field);

    // Frame1 occupies the same spot as the "No Emissions to Report" label; Unlock shows it in
    // Activity Edit Mode and Lock hides it again.
    forms::Control& frame1 = add(Kind::Frame, "Frame1", kActivity, -1, {5900, 1920, 2400, 700}, "");
    frame1.setVisible(false);
    addField(f, "chkSTRUCTURE_Status");
    forms::Control& notice =
        add(Kind::Label, "lblNoEmissions", kActivity, -1, {5900, 1920, 2400, 500}, "No Emissions to Report");
    notice.setForeColor(0x0000FF);
    notice.setFontBold(true);
    notice.setVisible(false);

    addField(f, "cmbMinorSourceExempt");
    addField(f, "cmbMinorSourceExemptWhat");
    // The handler captures the form by reference, so the form must outlive its controls' handlers.
    f[QStringLiteral("cmbMinorSourceExempt")].onClick.push_back([&f] { cmbMinorSourceExempt_Click(f); });

    // Page 1: the heading of the composition.
    add(Kind::Label, "lbl_SalesGasComp", kTab, 1, {240, 540, 4000, kRow}, "Sales Gas Composition (mole %)");

    // Page 2: the relationships list and its button, which no procedure fills or handles.
    add(Kind::ListView, "lvwSURVEY_Relationships", kTab, 2, {240, 540, 8100, 5220});
    add(Kind::Button, "cmdEditRelationship", kTab, 2, {6600, 5880, 1800, 375}, "Edit Relationship");

    // Page 3: the findings.
    add(Kind::Label, "lblSTRUCTURE_QCResults", kTab, 3, {240, 540, 2000, kRow}, "QC Results");
    // Placeholder caption; LoadStructureQCResults replaces it once the structure's rows are found.
    add(Kind::Label, "lblSTRUCTURE_QCDate", kTab, 3, {4400, 540, 4000, kRow}, "Date of Last QC:  0/0/00");
    forms::ListView& results = f.addList(QStringLiteral("lvwSTRUCTURE_QCResults"), name(kTab));
    results.setPage(3);
    results.setGeometry({240, 900, 8100, 4860});
    // Three columns whose widths add up to 7850, inside the list's 8100 width.
    results.setColumns({QStringLiteral("Error Source"), QStringLiteral("Error Description"),
                        QStringLiteral("Operator Comment")},
                       {2300, 3300, 2250});

    for (const char* n : kSelectAllOnFocus) {
        // As in the other panels, the active control is selected, not the captured name.
        f[name(n)].onGotFocus.push_back([&f] {
            if (forms::Control* active = f.activeControl())
                SelectAllText(*active);
        });
    }
}

void cmbMinorSourceExempt_Click(forms::Form& f) {
    // Any other text, including "Yes", leaves the second list's selection as it is.
    if (f[QStringLiteral("cmbMinorSourceExempt")].text() == QLatin1String("No"))
        f[QStringLiteral("cmbMinorSourceExemptWhat")].setListIndex(0);
}

// Resets the panel for a new node: status cleared, every text box not marked Shown emptied, then
// controls and tabs set for the current edit mode.
void InitializeStructureFrame(Session& s) {
    try {
        forms::Form& f = mainForm(s);
        f[QStringLiteral("chkSTRUCTURE_Status")].setValue(0);
        // Shown boxes keep their text because they are filled by other code, not typed or loaded
        // here.
        for (const BoundField& field : StructureFields())
            if (field.kind == Kind::TextBox && field.entry != Entry::Shown)
                f[field.control].setText(QString());
        const bool desc = s.nav.EditMode != EditMode::Activity;
        forms::Control& addEquip = f[QStringLiteral("cmdSTRUCTURE_AddEquip")];
        addEquip.setVisible(desc);
        addEquip.setEnabled(desc);
        forms::Control& tabs = f[name(kTab)];
        // The composition page (tab 1) is enabled only in Description mode; the relationships page
        // (tab 2) is always disabled.
        tabs.setTabEnabled(1, desc);
        tabs.setTabEnabled(2, false);
        f[name(kActivity)].setVisible(!desc);
        // In Activity mode both frames end up settled: activity visible, descriptive hidden.
        if (!desc)
            f[QStringLiteral("fraStructureDescriptive")].setVisible(false);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

void LoadStructureFrame(Session& s) {
    forms::Form& f = mainForm(s);
    if (!MoveToStructureRecords(s)) {
        MsgBox(s, QStringLiteral("Structure record not found"));
        return;
    }
    try {
        // Selecting in the first exemption list may select the empty item of the second; the
        // table loads the second's own value after it.
        RecordValues values;
        values.load(f, StructureFields(), FieldMode::Description, *s.inv().rs.rsPD);
        // The description row loads first in every mode; in Activity mode the activity row then
        // fills its own fields on top.
        if (currentMode(s) == FieldMode::Activity)
            values.load(f, StructureFields(), FieldMode::Activity, *s.inv().rs.rsPA);
        else
            f[QStringLiteral("lblNoEmissions")].setVisible(false);
        // The findings list and the date label are refreshed only after the fields have loaded
        // without error.
        LoadStructureQCResults(s);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

void LockStructureFrame(Session& s) {
    try {
        forms::Form& f = mainForm(s);
        forms::Control& frame = f[QStringLiteral("fraStructure")];
        frame.setCaption(QStringLiteral("Structure"));
        frame.setFontItalic(false);
        frame.setForeColor(forms::colors::Black);
        for (const BoundField& field : StructureFields())
            if (field.stored != Stored::MonthStatus)
                ShowEditable(f[field.control], false);
        forms::Control& results = f[QStringLiteral("lvwSTRUCTURE_QCResults")];
        results.setEnabled(true);
        // The findings list stays enabled in the locked state so its rows can still be selected.
        results.setBackColor(LockedColor);
        f[QStringLiteral("Frame1")].setVisible(false);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

void UnlockStructureFrame(Session& s) {
    try {
        forms::Form& f = mainForm(s);
        const FieldMode mode = currentMode(s);
        const bool actv = mode == FieldMode::Activity;
        forms::Control& frame = f[QStringLiteral("fraStructure")];
        frame.setCaption(QStringLiteral("Structure - EDIT DATA"));
        frame.setFontItalic(true);
        frame.setForeColor(forms::colors::DarkRed);
        if (actv) {
            f[QStringLiteral("lblNoEmissions")].setVisible(false);
            f[QStringLiteral("Frame1")].setVisible(true);
            // The status box is enabled only in Activity mode, matching the Frame1 that holds it.
            f[QStringLiteral("chkSTRUCTURE_Status")].setEnabled(true);
        }
        f[QStringLiteral("lvwSTRUCTURE_QCResults")].setEnabled(true);
        // The fields of the other mode keep the read-only look.
        for (const BoundField& field : StructureFields())
            if (field.entry == Entry::Typed && field.stored != Stored::MonthStatus)
                ShowEditable(f[field.control], field.mode == mode);
        // In Description mode the findings list takes the editable colour and adding equipment is
        // blocked while the edit is open.
        if (!actv) {
            f[QStringLiteral("lvwSTRUCTURE_QCResults")].setBackColor(EditableColor);
            f[QStringLiteral("cmdSTRUCTURE_AddEquip")].setEnabled(false);
        }
        // The keyboard starts in the first box of the page shown that may be typed in, not
        // on the tab frame.
        FocusForEditing(f, QStringLiteral("tabSTRUCTURE"), {});
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

bool SaveStructureFrame(Session& s) {
    forms::Form& f = mainForm(s);
    if (!MoveToStructureRecords(s)) {
        MsgBox(s, QStringLiteral("Record not found"));
        return false;
    }
    const FieldMode mode = currentMode(s);
    const bool actv = mode == FieldMode::Activity;
    try {
        if (!s.inventory)
            throw db::DatabaseClosedError();
        // The mode picks the recordset: rsPA in Activity mode, rsPD otherwise, which is the same
        // row Load filled the typed fields from.
        db::Recordset* rs = actv ? s.inv().rs.rsPA.get() : s.inv().rs.rsPD.get();
        // The row and the status of the month's equipment are written together or not at all.
        db::Transaction tx(*s.inv().Db);
        db::PendingEdit edit(*rs);
        // A fresh RecordValues remembers nothing, so every field of the mode is written from what
        // the panel shows.
        RecordValues().store(f, StructureFields(), mode, *rs);
        edit.update();
        if (actv) {
            // Runs on every Activity save; the equipment-status update below only runs when the
            // status box is ticked.
            SetFUGStatusFromStructure(s.inv());
            // Clearing the box reactivates nothing: the equipment months keep their status.
            if (f[QStringLiteral("chkSTRUCTURE_Status")].value() == 1)
                SetEquipStatusFromStructure(s.inv(), s.nav.CurrentSAKey);
        }
        // Only reaching commit stores the row and the status changes; any exception above skips
        // it.
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
        return false;
    }
}

void ClearStructureEquipSumQC(Session& s, const QcTarget& at) {
    forms::Form& f = mainForm(s);
    for (const char* n : {"txtSTRUCTURE_TotalFuelUsageDiesel", "txtSTRUCTURE_TotalFuelUsageGasoline",
                          "txtSTRUCTURE_TotalFuelUsageNG"})
        ClearQCRecordIfDesc(s, at, f[name(n)].tag(), QStringLiteral("Value exceeded by equipment sum"));
}

void InstallStructurePanel(MainWindow& w, Session& s) {
    BuildStructurePanel(w.form());
    w.frames().adoptPanel(Level::Structure, std::make_unique<StructurePanel>(s));
    // The QC run gets two callbacks for this level: one that checks a target and one that
    // refreshes the findings list; both capture the session by reference.
    s.qc.panels[Level::Structure] = {[&s](const QcTarget& at, QcValues values) { return QCStructure(s, at, values); },
                                     [&s] { LoadStructureQCResults(s); }};
}

}  // namespace tulve
