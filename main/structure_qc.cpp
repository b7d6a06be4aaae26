// The structure QC: the panel's fields as shown, the sales-gas total, then the structure's
// equipment type by type; and the panel's findings list.
#include "core/field_checks.h"
#include "core/qc_run.h"
#include "core/qc_store.h"
#include "core/screen_helpers.h"
#include "core/structure_records.h"
#include "main/structure_panel.h"

#include <QDateTime>
#include <QLocale>

namespace tulve {

namespace {

// The main window's form, on which every check here reads the structure controls.
forms::Form& mainForm(Session& s) { return s.services.windows->mainForm(); }

// One overload reads the session's current edit mode, the other the mode of the QC target; a run
// from a survey can judge a target whose mode is read from the target.
bool activityMode(const Session& s) { return s.nav.EditMode == EditMode::Activity; }
bool activityMode(const QcTarget& at) { return at.EditMode == EditMode::Activity; }

// A numeric field and the bounds handed to CheckFieldRequiredAndRange.
struct RangeCheck {
    const char* control;
    double min;
    double max;
};

const char* const kRequiredTexts[] = {"txtSTRUCTURE_Area", "txtSTRUCTURE_Block", "txtSTRUCTURE_Name",
                                      "txtSTRUCTURE_LeaseNo"};
// Description-mode fields checked for presence and range; for example a longitude of -90 lies
// between -98 and -81.
const RangeCheck kDescRanges[] = {
    {"txtSTRUCTURE_Lon", -98, -81},
    {"txtSTRUCTURE_Lat", 23, 31},
    {"txtSTRUCTURE_DistShore", 0, 500},
};
// Activity-mode fields; these checks only run when the target is in Activity mode.
const RangeCheck kActvRanges[] = {
    {"txtSTRUCTURE_ProdOil", 0, 5000000},
    {"txtSTRUCTURE_ProdNG", 0, 20000},
    {"txtSTRUCTURE_ThruOil", 0, 5000000},
    {"txtSTRUCTURE_ThruNG", 0, 20000},
    {"txtSTRUCTURE_TotalFuelUsageNG", 0, 1000000000000.0},
    {"txtSTRUCTURE_TotalFuelUsageGasoline", 0, 10000},
    {"txtSTRUCTURE_TotalFuelUsageDiesel", 0, 10000000},
};

// The fourteen sales-gas component boxes whose numbers are summed into the total.
const char* const kComposition[] = {
    "txtSTRUCTURE_SalesGasH2SContent", "txtSTRUCTURE_SalesGasO2Content",  "txtSTRUCTURE_SalesGasCO2Content",
    "txtSTRUCTURE_SalesGasN2Content",  "txtSTRUCTURE_SalesGasC1Content",  "txtSTRUCTURE_SalesGasC2Content",
    "txtSTRUCTURE_SalesGasC3Content",  "txtSTRUCTURE_SalesGasiC4Content", "txtSTRUCTURE_SalesGasnC4Content",
    "txtSTRUCTURE_SalesGasiC5Content", "txtSTRUCTURE_SalesGasnC5Content", "txtSTRUCTURE_SalesGasC6Content",
    "txtSTRUCTURE_SalesGasC7Content",  "txtSTRUCTURE_SalesGasC8Content"};

const QString kNoEquipment = QStringLiteral("Equipment records are missing for platform");

// A required number field without a range: a text that is no number is stored as Null, so it
// counts as blank.
bool checkRequiredNumber(Session& s, const QcTarget& at, forms::Control& c) {
    // A text such as "abc" does not parse, so it is reported exactly like an empty box.
    const bool blank = !ParseNumber(c.text());
    if (blank)
        AddOrUpdateQCRecord(s, at, c.tag(), kRequiredFieldLeftBlank);
    else
        ClearQCRecordIfDesc(s, at, c.tag(), kRequiredFieldLeftBlank);
    // The box is coloured from the same result that decided the finding, so the colour and the
    // stored finding agree.
    SetQCBackColor(at, blank, c);
    return blank;
}

}  // namespace

void CheckStructureFields(Session& s, const QcTarget& at) {
    try {
        forms::Form& f = mainForm(s);
        // Description checks end with the return below, so the activity ranges and the equipment
        // finding are only reached in Activity mode.
        if (!activityMode(at)) {
            for (const char* n : kRequiredTexts)
                CheckFieldRequired(s, at, f[QString::fromLatin1(n)]);
            for (const RangeCheck& r : kDescRanges)
                CheckFieldRequiredAndRange(s, at, f[QString::fromLatin1(r.control)], r.min, r.max);
            checkRequiredNumber(s, at, f[QStringLiteral("txtSTRUCTURE_WaterDepth")]);
            forms::Control& what = f[QStringLiteral("cmbMinorSourceExemptWhat")];
            // The kind of exemption is required only when the exemption is "Yes"; otherwise the
            // box is only coloured as passing.
            if (f[QStringLiteral("cmbMinorSourceExempt")].text() == QLatin1String("Yes"))
                CheckFieldRequired(s, at, what);
            else
                SetQCBackColor(at, false, what);
            return;
        }
        for (const RangeCheck& r : kActvRanges)
            CheckFieldRequiredAndRange(s, at, f[QString::fromLatin1(r.control)], r.min, r.max);
        // A "Platform" finding is added when the month is not ticked as no-emissions and the
        // structure has no equipment; for example status 0 with a count of 0 adds it, while status
        // 1 or any equipment clears it.
        if (f[QStringLiteral("chkSTRUCTURE_Status")].value() == 1 || CountStructureEquipment(s.inv(), at.Loc))
            ClearQCRecordIfDesc(s, at, QStringLiteral("Platform"), kNoEquipment);
        else
            AddOrUpdateQCRecord(s, at, QStringLiteral("Platform"), kNoEquipment);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

void CheckStructureSalesGas(Session& s, const QcTarget& at) {
    try {
        forms::Form& f = mainForm(s);
        // What a save stores: a box that holds no number is Null, adds 0 and counts as blank.
        bool anyNumber = false;
        double sum = 0;
        for (const char* n : kComposition) {
            if (const std::optional<double> v = ParseNumber(f[QString::fromLatin1(n)].text())) {
                anyNumber = true;
                sum += *v;
            }
        }
        // With no number in any component box, or in Activity mode, the total is left as it was
        // and not judged.
        if (!anyNumber || activityMode(at))
            return;
        forms::Control& total = f[QStringLiteral("txtSTRUCTURE_SalesGasTotal")];
        // Example: components 95, 3 and 1.9 give 99.9, which is written into the total box before
        // it is checked.
        total.setText(FormatNumber(sum));
        // The total is judged as it is shown and stored.
        const double shown = ParseNumber(total.text()).value_or(sum);
        CheckFieldRequiredAndRange(s, at, total, 99.8, 100);
        if (shown >= 99.8 && shown <= 100)
            total.setBackColor(LockedColor);   // never typed in, so never the editable look
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

QcOutcome QCStructure(Session& s, const QcTarget& at, QcValues values) {
    try {
        // At a structure node the values shown (perhaps not saved yet) are checked; from a
        // survey each structure is loaded from the database first, onto the panel as its node
        // would show it (the run shows its own node again when it ends).
        if (values == QcValues::Stored) {
            // Moving the current location to the target lets Initialize and Load position and fill
            // the panel as that node would.
            s.nav.CurrentLocation.Loc = at.Loc;
            InitializeStructureFrame(s);
            LoadStructureFrame(s);
        }
        forms::Form& f = mainForm(s);
        // A ticked status makes this an inactive month: its findings at and below the location are
        // deleted and no checks run.
        if (f[QStringLiteral("chkSTRUCTURE_Status")].value() == 1) {
            DelQCRecordsForLocAndBelow(s, at);
            return QcOutcome::Inactive;
        }
        CheckStructureFields(s, at);
        CheckStructureSalesGas(s, at);
        // The fuel-sum findings are cleared here, before the equipment checks run.
        if (activityMode(at))
            ClearStructureEquipSumQC(s, at);
        // Equipment types are checked in their qcOrder, one QC pass per type.
        for (const EquipType* t : EquipTypesBy(&EquipType::qcOrder))
            QCStructureEquipment(s, at, t->codeText());
        // The date of last QC goes to PA_QC_DT or PD_QC_DT depending on the target's mode; if the
        // rows are not found no date is stamped, yet the outcome is still Checked.
        if (MoveToStructureRecords(s)) {
            const bool actv = activityMode(at);
            db::Recordset& rs = actv ? *s.inv().rs.rsPA : *s.inv().rs.rsPD;
            db::PendingEdit edit(rs);
            edit.setValue(actv ? QStringLiteral("PA_QC_DT") : QStringLiteral("PD_QC_DT"), StoredNow());
            edit.update();
        }
        return QcOutcome::Checked;
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
        return QcOutcome::Failed;
    }
}

void LoadStructureQCResults(Session& s) {
    forms::Form& f = mainForm(s);
    forms::ListView& list = f.list(QStringLiteral("lvwSTRUCTURE_QCResults"));
    try {
        // Clearing first means a failure part-way leaves a partial list, never stale rows from
        // another node.
        list.clear();
        const QcLocation& loc = s.nav.CurrentLocation.Loc;
        const QString key = s.nav.CurrentLocation.NodeKey;
        // A copy set to the Structure level, so the filter lists the structure's own findings
        // while the equipment counts below use the location as it stands.
        QcLocation structure = loc;
        structure.Level = Level::Structure;
        for (const Finding& finding : ListFindings(s.inv(), LocationFindingsFilter(structure)))
            list.addItem(finding.FieldID, {finding.Desc, finding.Comments}, key);
        for (const EquipmentFindingCount& c : CountEquipmentFindings(s.inv(), loc)) {
            // Equipment with no findings gets no line; for example a count of 3 shows "3 errors
            // found" with "n/a" as its comment.
            if (c.count > 0)
                list.addItem(EquipTypeDescription(c.EquipType) + QStringLiteral(": ") + c.EquipID,
                             {QString::number(c.count) + QStringLiteral(" errors found"), QStringLiteral("n/a")}, key);
        }
        // When the rows are not found, the date label keeps its previous caption.
        if (MoveToStructureRecords(s)) {
            const QVariant stamp = activityMode(s) ? s.inv().rs.rsPA->value(QStringLiteral("PA_QC_DT"))
                                                   : s.inv().rs.rsPD->value(QStringLiteral("PD_QC_DT"));
            f[QStringLiteral("lblSTRUCTURE_QCDate")].setCaption(QStringLiteral("Date of Last QC: ") +
                                                                QCDateText(stamp));
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

}  // namespace tulve
