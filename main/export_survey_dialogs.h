#pragma once

#include "main/export_dialog_frame.h"

namespace tulve {

// The month list both dialogs show: "Survey", "Last Updated", "Last QC'd", "Last Exported",
// one row per survey month ("04/2017"), only the first column filled.
class SurveyListDialog : public ExportDialogFrame {
public:
    SurveyListDialog(Session& s, const QString& formName, const QString& caption, const QString& listLabel,
                     const ExportSteps& steps);
    // Fills the list and puts the focus into the file-name box.
    void Form_Load();
    // Fills the list afresh, as after each export: no row selected.
    void FillList();

protected:
    forms::ListView& surveys() { return form_.list(QStringLiteral("lvwSurveys")); }
};

// frmExportSurvey: one survey month, chosen in the list, exported as a copy of the database
// trimmed to that month's activity rows and compacted. The list takes one month at a time.
class ExportSurveyDialog : public SurveyListDialog {
public:
    ExportSurveyDialog(Session& s, const ExportSteps& steps);
    void cmdOK_Click();
    // Moves the main window's current location to the survey of that month and selects its
    // node when the tree shows it (no node click, no panel).
    void SetCurLocForExport(const QString& month, const QString& year);
};

// frmExportInventory: the whole inventory as a plain copy; the list only shows the months.
class ExportInventoryDialog : public SurveyListDialog {
public:
    ExportInventoryDialog(Session& s, const ExportSteps& steps);
    void cmdOK_Click();
};

}  // namespace tulve
