// Editing a panel of the main window (Edit Data, Save, End Edit & Save, Cancel) and the QC
// command. Editing works on the panel of the current location through the frame dispatch;
// a failed save is signalled through CancelFlag and keeps the window in editing.
#include "core/qc_run.h"
#include "core/screen_helpers.h"
#include "core/trees.h"
#include "main/main_window.h"
#include "main/operator_panel.h"

namespace tulve {

void MainWindow::cmdEdit_Click() {
    RunUserAction(s_, [&] {
        form_[QStringLiteral("cmdEditMode")].setEnabled(false);
        SetEditingControls(s_);
        s_.CurrentLocation.Editing = true;
        UnlockFrame();
    });
}

void MainWindow::cmdSaveEdits_Click() {
    RunUserAction(s_, [&] {
        s_.CancelFlag = false;
        SaveFrame();
        if (s_.CancelFlag)
            return;   // the save told the user; the values typed stay for correction
        InitializeFrame();
        LoadFrame();
        cmdEdit_Click();
    });
}

void MainWindow::cmdSaveExit_Click() {
    RunUserAction(s_, [&] {
        s_.CancelFlag = false;
        if (s_.CurrentLocation.Loc.Level == QLatin1String("USER")) {
            s_.CancelFlag = !ValidateUserFrame(s_, form_);
            if (s_.CancelFlag)
                return;
        }
        // The QC checks the values shown, which the save then stores; findings never stop it.
        {
            ScopedFlag saving(s_.SavingOnExit);
            RunQCForLocation(s_, s_.CurrentLocation, true);
        }
        SaveFrame();
        if (s_.CancelFlag)
            return;
        // Show the node again as stored: through the operator node (which unloads an equipment
        // screen), then the edited node, whose panel is reloaded from the database.
        SaveTreeExpansion(s_);
        s_.SavedLocation = s_.CurrentLocation;
        ExpandTreeRoot(s_);
        s_.CurrentLocation = s_.SavedLocation;
        SelectCurrentTreeNode(s_);
        RestoreTreeExpansion(s_);
        SetBrowsingControls(s_);
        LockFrame();
        form_[QStringLiteral("cmdEditMode")].setEnabled(true);
        s_.CurrentLocation.Editing = false;
        if (s_.EditMode == QLatin1String("ACTV"))
            form_[QStringLiteral("mnuENewSurvey")].setVisible(true);
    });
}

void MainWindow::cmdCANCEL_Click() {
    RunUserAction(s_, [&] {
        InitializeFrame();
        LoadFrame();
        SetBrowsingControls(s_);
        LockFrame();
        s_.CurrentLocation.Editing = false;
    });
}

void MainWindow::cmdQC_Click() {
    RunUserAction(s_, [&] {
        if (form_.tree(QStringLiteral("tvwTree")).count() == 0)
            return;
        RunQCForLocation(s_, s_.CurrentLocation, false);
    });
}

void MainWindow::mnuFQC_Click() {
    RunUserAction(s_, [&] {
        RunQCForLocation(s_, s_.CurrentLocation, false);
    });
}

}  // namespace tulve
