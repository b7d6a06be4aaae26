/*
 * Builds and drives the survey frame of the main form. BuildSurveyPanel lays out a heading, a date
 * label and a three-column findings list on tabSurvey. InstallSurveyPanel registers a SurveyPanel
 * for Level::Survey and hooks the survey QC and the results reload into the session's QC run. The
 * lock, unlock, load and initialize procedures look their controls up by name on the main window's
 * form, so those controls must exist before they run.
 */
#include "main/survey_panel.h"

#include "core/field_checks.h"
#include "core/qc_run.h"
#include "core/qc_store.h"
#include "main/main_window.h"

namespace tulve {

namespace {

// The frame procedures reach frmMain through the session's window service instead of taking a form
// argument.
forms::Form& mainForm(Session& s) { return s.services.windows->mainForm(); }

}  // namespace

void BuildSurveyPanel(forms::Form& f) {
    const QString tab = QStringLiteral("tabSurvey");
    forms::Control& heading = f.add(forms::Kind::Label, QStringLiteral("lblSURVEY_QCResults"), tab);
    heading.setPage(0);
    heading.setCaption(QStringLiteral("QC Results"));
    heading.setGeometry({240, 540, 2000, 315});
    forms::Control& date = f.add(forms::Kind::Label, QStringLiteral("lblSURVEY_QCDate"), tab);
    date.setPage(0);
    date.setGeometry({4400, 540, 4000, 315});
    forms::ListView& results = f.addList(QStringLiteral("lvwSURVEY_QCResults"), tab);
    results.setPage(0);
    results.setGeometry({240, 900, 8100, 4860});
    // The column widths add up to 7850, which fits inside the list's width of 8100.
    results.setColumns(
        {QStringLiteral("Error Source"), QStringLiteral("Error Description"), QStringLiteral("Comments")},
        {2300, 3300, 2250});
}

void InitializeSurveyFrame(Session& s) {
    try {
        // Any exception from the lookup or the setters is shown to the user and not passed on to
        // the frame's caller.
        forms::Control& edit = mainForm(s)[QStringLiteral("cmdEdit")];
        edit.setEnabled(false);
        edit.setVisible(false);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

void LoadSurveyFrame(Session& s) {
    try {
        LoadSurveyQCResults(s);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

void LockSurveyFrame(Session& s) {
    forms::Form& f = mainForm(s);
    forms::Control& frame = f[QStringLiteral("fraSurvey")];
    frame.setCaption(QStringLiteral("Survey"));
    frame.setFontItalic(false);
    frame.setForeColor(forms::colors::Black);
    f[QStringLiteral("cmdSURVEY_EditQCComment")].setEnabled(false);
    // Read-only while browsing: the lists scroll and read as ever, but take no selection.
    for (const char* name : {"lvwSURVEY_QCResults", "lvwSURVEY_Relationships"}) {
        f[QString::fromLatin1(name)].setLocked(true);
        f[QString::fromLatin1(name)].setBackColor(LockedColor);
    }
}

void UnlockSurveyFrame(Session& s) {
    forms::Form& f = mainForm(s);
    forms::Control& frame = f[QStringLiteral("fraSurvey")];
    frame.setCaption(QStringLiteral("Survey - EDIT DATA"));
    frame.setFontItalic(true);
    frame.setForeColor(forms::colors::DarkRed);
    f[QStringLiteral("cmdSURVEY_EditQCComment")].setEnabled(true);
    forms::Control& results = f[QStringLiteral("lvwSURVEY_QCResults")];
    results.setLocked(false);
    results.setBackColor(EditableColor);
    // The relationships list stays locked, but its selection still decides whether
    // cmdEditRelationship is enabled.
    const forms::ListView& relationships = f.list(QStringLiteral("lvwSURVEY_Relationships"));
    const int selected = relationships.selectedIndex();
    // This is enabled only when a row is selected and it is not the placeholder row; with no
    // selection, selectedIndex gives -1 and the button stays disabled.
    f[QStringLiteral("cmdEditRelationship")].setEnabled(
        selected >= 0 && relationships.item(selected).text != QLatin1String("No structures yet"));
}

void LoadSurveyQCResults(Session& s) {
    forms::Form& f = mainForm(s);
    forms::ListView& list = f.list(QStringLiteral("lvwSURVEY_QCResults"));
    try {
        // Clearing first keeps a reload from doubling the rows; rows added before an error stay in
        // the list.
        list.clear();
        const QcLocation& loc = s.nav.CurrentLocation.Loc;
        const QString key = s.nav.CurrentLocation.NodeKey;
        // This is a copy with the level forced to Survey, so the filter matches the survey's own
        // findings, while the structure counts below use the unchanged location.
        QcLocation survey = loc;
        survey.Level = Level::Survey;
        for (const Finding& finding : ListFindings(s.inv(), LocationFindingsFilter(survey)))
            list.addItem(finding.FieldID, {finding.Desc, finding.Comments}, key);
        // Structure and equipment findings of the month, counted under their structure.
        for (const StructureFindingCount& c : CountStructureFindings(s.inv(), loc)) {
            // Structures with a zero count are skipped, so only structures that have findings get
            // a line.
            if (c.count <= 0)
                continue;
            // For example, area North, block B2, structure P-1 with a count of 3 gives "Structure:
            // North, B2, P-1", "3 errors found", "n/a".
            list.addItem(QStringLiteral("Structure: ") + c.Area + QStringLiteral(", ") + c.Block +
                             QStringLiteral(", ") + c.Name,
                         {QString::number(c.count) + QStringLiteral(" errors found"), QStringLiteral("n/a")}, key);
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

QcOutcome QCSurvey(Session& s, const QcTarget& at) {
    try {
        // The outcome is Checked only when the structure QC returns without throwing; any
        // exception is shown and turned into Failed.
        QCSurveyStructures(s, at);
        return QcOutcome::Checked;
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
        return QcOutcome::Failed;
    }
}

void InstallSurveyPanel(MainWindow& w, Session& s) {
    BuildSurveyPanel(w.form());
    w.frames().adoptPanel(Level::Survey, std::make_unique<SurveyPanel>(s));
    // Both callbacks capture the session by reference, so it must outlive this registration; the
    // QcValues argument is ignored.
    s.qc.panels[Level::Survey] = {[&s](const QcTarget& at, QcValues) { return QCSurvey(s, at); },
                                  [&s] { LoadSurveyQCResults(s); }};
}

}  // namespace tulve
