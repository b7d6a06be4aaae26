#include "main/editing.h"

#include "core/qc_lists.h"
#include "core/qc_run.h"
#include "core/screen_helpers.h"
#include "core/trees.h"
#include "main/operator_panel.h"

#include <optional>

namespace tulve {

void Editing::connect() {
    auto on = [this](const char* name, std::function<void()> handler) {
        form_[QString::fromLatin1(name)].onClick.push_back(std::move(handler));
    };
    on("cmdEdit", [this] { cmdEdit_Click(); });
    on("cmdSaveEdits", [this] { cmdSaveEdits_Click(); });
    on("cmdSaveExit", [this] { cmdSaveExit_Click(); });
    on("cmdCancel", [this] { cmdCANCEL_Click(); });
    on("cmdQC", [this] { cmdQC_Click(); });
    on("mnuFQC", [this] { mnuFQC_Click(); });
    on("cmdSTRUCTURE_EditQCComment", [this] { cmdSTRUCTURE_EditQCComment_Click(); });
    on("cmdSURVEY_EditQCComment", [this] { cmdSURVEY_EditQCComment_Click(); });
}

void Editing::cmdEdit_Click() {
    RunUserAction(s_, [&] {
        form_[QStringLiteral("cmdEditMode")].setEnabled(false);
        SetEditingControls(s_);
        s_.nav.CurrentLocation.Editing = true;
        frames_.UnlockFrame();
    });
}

void Editing::cmdSaveEdits_Click() {
    RunUserAction(s_, [&] {
        if (!frames_.SaveFrame())
            return;   // the save told the user; the values typed stay for correction
        frames_.InitializeFrame();
        frames_.LoadFrame();
        cmdEdit_Click();
    });
}

void Editing::cmdSaveExit_Click() {
    RunUserAction(s_, [&] {
        if (s_.nav.CurrentLocation.Loc.Level == Level::User && !ValidateUserFrame(s_, form_))
            return;
        if (!checkAndSave())
            return;   // the failure told the user; the values typed stay for correction
        // Show the node again as stored: through the operator node (which unloads an equipment
        // screen), then the edited node, whose panel is reloaded from the database.
        SaveTreeExpansion(s_);
        const TreeLocation edited = s_.nav.CurrentLocation;
        ExpandTreeRoot(s_);
        s_.nav.CurrentLocation = edited;
        SelectCurrentTreeNode(s_);
        RestoreTreeExpansion(s_);
        SetBrowsingControls(s_);
        frames_.LockFrame();
        form_[QStringLiteral("cmdEditMode")].setEnabled(true);
        s_.nav.CurrentLocation.Editing = false;
        if (s_.nav.EditMode == EditMode::Activity)
            form_[QStringLiteral("mnuENewSurvey")].setVisible(true);
    });
}

bool Editing::checkAndSave() {
    // The QC checks the values shown, which the save then stores; findings never stop it. Both
    // are one transaction: a save that fails keeps no findings about values it never stored,
    // and the count of findings is shown only once they are stored with the values.
    if (!s_.dbOpen()) {
        // No transaction to hold them: the QC and the save report the missing database.
        const QcRunResult qc = RunQCForLocation(s_, s_.nav.CurrentLocation, true, true);
        if (!qc.message.isEmpty())
            MsgBox(s_, qc.message);
        return frames_.SaveFrame();
    }
    // A structure's save marks the month's status in the tree index at once; it is put back
    // if the transaction does not commit after all.
    TreeIndex::Row* indexRow = s_.inv().trees.ActvTreeIndex.findByUid(s_.nav.CurrentSAKey);
    const std::optional<MonthStatus> indexStatus =
        indexRow ? std::optional<MonthStatus>(indexRow->Status) : std::nullopt;
    struct UndoUnlessCommitted {
        Session& s;
        TreeIndex::Row* row;
        std::optional<MonthStatus> status;
        bool committed = false;
        ~UndoUnlessCommitted() {
            if (committed)
                return;
            if (row && status)
                row->Status = *status;
            ShowFindingsAfterRollback(s, s.nav.CurrentLocation);
        }
    } undo{s_, indexRow, indexStatus};
    QString qcMessage;
    {
        db::Transaction tx(*s_.inv().Db);
        qcMessage = RunQCForLocation(s_, s_.nav.CurrentLocation, true, true).message;
        if (!frames_.SaveFrame())
            return false;
        tx.commit();
    }
    undo.committed = true;
    if (!qcMessage.isEmpty())
        MsgBox(s_, qcMessage);
    return true;
}

void Editing::cmdCANCEL_Click() {
    RunUserAction(s_, [&] {
        frames_.InitializeFrame();
        frames_.LoadFrame();
        SetBrowsingControls(s_);
        frames_.LockFrame();
        s_.nav.CurrentLocation.Editing = false;
    });
}

void Editing::cmdQC_Click() {
    RunUserAction(s_, [&] {
        if (form_.tree(QStringLiteral("tvwTree")).count() == 0)
            return;
        RunQCForLocation(s_, s_.nav.CurrentLocation, false);
    });
}

void Editing::mnuFQC_Click() {
    RunUserAction(s_, [&] {
        RunQCForLocation(s_, s_.nav.CurrentLocation, false);
    });
}

void Editing::cmdSTRUCTURE_EditQCComment_Click() {
    RunUserAction(s_, [this] { EditSelectedQCComment(s_, form_); });
}

void Editing::cmdSURVEY_EditQCComment_Click() {
    RunUserAction(s_, [this] { EditSelectedQCComment(s_, form_); });
}

}  // namespace tulve
