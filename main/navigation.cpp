// Tree navigation and the edit modes of the main window.
#include "core/data_store.h"
#include "core/trees.h"
#include "main/navigation.h"
#include "platform/errors/go_on.h"

#include <optional>

namespace tulve {

namespace {

// Runs one step of a node click; a failing step is passed over and the next one runs (the
// end of the action after its error was shown included).
template <typename F>
void step(F&& f) {
    // Every step reports under the same description, so an error message does not say which step
    // of the click failed.
    db::GoOnAfterError("A step of the node click", std::forward<F>(f));
}

}  // namespace

// Each call appends handlers, so calling it twice would run each handler twice per event.
void Navigation::connect() {
    form_.tree(QStringLiteral("tvwTree")).onNodeClick.push_back([this](const QString& key) { tvwTree_NodeClick(key); });
    form_[QStringLiteral("mnuSetEditMode")].onClick.push_back([this] { mnuSetEditMode_Click(); });
    form_[QStringLiteral("cmdEditMode")].onClick.push_back([this] { cmdEditMode_Click(); });
}

// The edit mode at the time of the click picks which of the two trees' keys is parsed and which
// node ids are updated.
void Navigation::tvwTree_NodeClick(const QString& key) {
    // One action: the panel's procedures show their first error only. The activity tree's
    // steps go on after it, so the panel is still shown and locked.
    RunUserAction(s_, [&] {
        if (s_.nav.EditMode == EditMode::Activity)
            tvwTree_ActvNodeClick(key);
        else
            tvwTree_DescNodeClick(key);
    });
}

// A Survey node in description mode matches no branch, so only the closing activity block could
// apply, and it does not run then.
void Navigation::setMenusForLevel(bool activity) {
    const Level level = s_.nav.CurrentLocation.Loc.Level;
    auto set = [&](const char* name, bool enabled) { form_[QString::fromLatin1(name)].setEnabled(enabled); };
    auto show = [&](const char* name, bool visible) { form_[QString::fromLatin1(name)].setVisible(visible); };
    if (level == Level::User) {
        show("cmdQC", false);
        set("mnuFQC", false);
        set("mnuENewSurvey", activity);
        set("mnuENewStructure", !activity);
        set("mnuENewEquipment", false);
        if (!activity) {
            set("mnuEDelete", false);
            show("mnuEditBar", false);
        }
    } else if (level == Level::Survey && activity) {
        show("cmdQC", true);
        set("mnuFQC", true);
        set("mnuENewStructure", true);
        set("mnuENewEquipment", false);
    } else if (level == Level::Structure) {
        show("cmdQC", true);
        set("mnuFQC", true);
        set("mnuENewStructure", true);
        set("mnuENewEquipment", true);
        set("cmdSTRUCTURE_AddEquip", true);
        show("cmdSTRUCTURE_AddEquip", true);
        if (!activity) {
            set("mnuEDelete", true);
            show("mnuEditBar", true);
        }
    } else if (level == Level::Equipment) {
        show("cmdQC", true);
        set("mnuFQC", true);
        set("mnuENewStructure", !activity);
        set("mnuENewEquipment", true);
        // An inactive month hides and disables Edit Data; any other status shows and enables it.
        if (activity) {
            const bool inactive = s_.nav.CurStatus == MonthStatus::Inactive;
            set("cmdEdit", !inactive);
            show("cmdEdit", !inactive);
        } else {
            set("mnuEDelete", true);
            show("mnuEditBar", true);
        }
    }
    // In activity mode Delete always ends disabled and its bar hidden, whatever the level's branch
    // set.
    if (activity) {
        set("mnuEDelete", false);
        show("mnuEditBar", false);
    }
}

void Navigation::tvwTree_ActvNodeClick(const QString& key) {
    forms::TreeView& tree = form_.tree(QStringLiteral("tvwTree"));
    // The previous location is copied before parsing, so its equipment type can be compared once
    // the new frame is shown.
    const TreeLocation previous = s_.nav.CurrentLocation;
    step([&] {
        s_.nav.CurrentLocation = ParseNodeKey(key, [this](const QString& text) { MsgBox(s_, text); });
    });
    step([&] {
        qint64 record = 0;
        const QString selected = tree.selectedKey();
        // Key length tells the node kind: 21 characters take a structure record, 32 an equipment
        // record, and the status comes from the index row tagged with the first 21 characters.
        // These read the tree's selected key, not the clicked one.
        if (selected.size() == 21 && s_.inv().trees.StructNodeTable.find(selected, record))
            s_.nav.CurrentSAKey = static_cast<qint32>(record);
        if (selected.size() == 32) {
            if (s_.inv().trees.EquipNodeTable.find(selected, record))
                s_.nav.CurrentEAKey = static_cast<qint32>(record);
            if (TreeIndex::Row* row = s_.inv().trees.ActvTreeIndex.findByTag(selected.left(21)))
                s_.nav.CurStatus = row->Status;
        }
    });
    // Edit Data is enabled and shown before setMenusForLevel, which may hide it again for an
    // inactive month.
    step([&] {
        form_[QStringLiteral("cmdEdit")].setEnabled(true);
        form_[QStringLiteral("cmdEdit")].setVisible(true);
        setMenusForLevel(true);
    });
    // The frame steps run in this order: initialize, load, lock, position, then show.
    step([&] { frames_.InitializeFrame(); });
    step([&] { frames_.LoadFrame(); });
    step([&] { frames_.LockFrame(); });
    step([&] { frames_.PositionCurrentForm(); });
    step([&] { frames_.ShowFrame(); });
    // The previous equipment form is unloaded only after the new frame is shown, and only when the
    // equipment type changed.
    step([&] {
        if (previous.Loc.EquipType != s_.nav.CurrentLocation.Loc.EquipType)
            frames_.UnloadLastForm(previous);
    });
    step([&] { updateStatusBar(); });
    // The tree takes the focus unless the first root is the selected node; an empty tree also
    // takes it.
    step([&] {
        if (tree.roots().empty() || tree.roots().front() != tree.selectedKey())
            form_.setFocus(QStringLiteral("tvwTree"));
    });
}

// Unlike the activity click these calls are not wrapped in steps, so the first exception skips
// everything after it.
void Navigation::tvwTree_DescNodeClick(const QString& key) {
    forms::TreeView& tree = form_.tree(QStringLiteral("tvwTree"));
    const TreeLocation previous = s_.nav.CurrentLocation;
    s_.nav.CurrentLocation = ParseDescNodeKey(key, [this](const QString& text) { MsgBox(s_, text); });
    qint64 record = 0;
    const QString selected = tree.selectedKey();
    // Description keys are 15 characters for a structure node and 26 for an equipment node.
    if (selected.size() == 15 && s_.inv().trees.DescStructNodeTable.find(selected, record))
        s_.nav.CurrentPDKey = static_cast<qint32>(record);
    if (selected.size() == 26 && s_.inv().trees.DescEquipNodeTable.find(selected, record))
        s_.nav.CurrentEDKey = static_cast<qint32>(record);
    setMenusForLevel(false);
    frames_.InitializeFrame();
    frames_.LoadFrame();
    frames_.LockFrame();
    frames_.PositionCurrentForm();
    frames_.ShowFrame();
    if (previous.Loc.EquipType != s_.nav.CurrentLocation.Loc.EquipType)
        frames_.UnloadLastForm(previous);
    updateStatusBar();
    if (tree.roots().empty() || tree.roots().front() != tree.selectedKey())
        form_.setFocus(QStringLiteral("tvwTree"));
}

void Navigation::updateStatusBar() {
    forms::TreeView& tree = form_.tree(QStringLiteral("tvwTree"));
    // With nothing selected the panel text is emptied; otherwise it shows the selected node's full
    // path.
    form_.statusBar(QStringLiteral("sbrStatusBar"))
        .setPanelText(QStringLiteral("SB1"), tree.selectedKey().isEmpty() ? QString() : tree.fullPath(tree.selectedKey()));
}

// Returns true, after telling the user, when the current equipment type has no activity mode.
bool Navigation::refuseDescribedOnly() {
    const QString& code = s_.nav.CurrentLocation.Loc.EquipType;
    if (!IsDescribedOnly(code))
        return false;
    MsgBox(s_, QStringLiteral("No Activity Edit Mode for %1.").arg(EquipTypeDescription(code)));
    return true;
}

void Navigation::mnuSetEditMode_Click() {
    // The switch rebuilds the tree and shows another panel: while one is edited, what was
    // typed would be dropped unsaved (the menu item and the button are disabled then too).
    if (s_.nav.CurrentLocation.Editing)
        return;
    RunUserAction(s_, [&] {
        if (refuseDescribedOnly())
            return;
        // Leaving activity mode beeps; in both directions the current mode's tree is rebuilt
        // before the switch.
        const bool toActivity = s_.nav.EditMode != EditMode::Activity;
        if (!toActivity)
            s_.services.dialogs.beep();
        if (toActivity)
            RefreshDescTree(s_);
        else
            RefreshTree(s_);
        // The hourglass shows while the new mode's tree is built, and goes on every way out.
        std::optional<ui::ProgressScope> hourglass;
        if (toActivity) {
            // Without a platform description the mode stays as it was, and the tree rebuilt above
            // stays shown.
            if (PDRsIsEmpty(s_.inv())) {
                MsgBox(s_, QStringLiteral("Must add Platform Description first."));
                return;
            }
            hourglass.emplace(s_.services.busyPointer);
            // These flags tell the tree rebuild which mode's saved location to restore.
            s_.inv().trees.RestoreActvModeLocation = true;
            s_.inv().trees.RestoreDescModeLocation = false;
            s_.nav.EditMode = EditMode::Activity;
            applyEditMode(EditModeChange::Switch);
            RefreshTree(s_);
        } else {
            // The activity location is saved before leaving, so a later return can restore it.
            s_.nav.ActvModeLocation = s_.nav.CurrentLocation;
            hourglass.emplace(s_.services.busyPointer);
            s_.inv().trees.RestoreActvModeLocation = false;
            s_.inv().trees.RestoreDescModeLocation = true;
            s_.nav.EditMode = EditMode::Description;
            applyEditMode(EditModeChange::Switch);
            RefreshDescTree(s_);
        }
    });
}

void Navigation::cmdEditMode_Click() {
    forms::Control& button = form_[QStringLiteral("cmdEditMode")];
    // While its caption is still "Program Mode" the button does nothing, as it does while a panel
    // is edited.
    if (button.caption() == QLatin1String("Program Mode") || s_.nav.CurrentLocation.Editing)
        return;
    if (refuseDescribedOnly())
        return;
    mnuSetEditMode_Click();
    // After the switch the caption names the other mode: in Activity mode it reads "Edit
    // Description Data".
    button.setCaption(s_.nav.EditMode == EditMode::Activity ? QStringLiteral("Edit Description Data")
                                                           : QStringLiteral("Edit Activity Data"));
}

void Navigation::showStructureCommands() {
    // Without a database every command that needs one stays shown and disabled.
    if (!s_.dbOpen())
        return;
    // The export and QA summary items show only when at least one platform description record
    // exists.
    const bool any = !PDRsIsEmpty(s_.inv());
    for (const char* name : {"mnuFExportInventory", "mnuFExport", "frmInvQCPrint"})
        form_[QString::fromLatin1(name)].setVisible(any);
}

void Navigation::applyEditMode(EditModeChange why) {
    const bool activity = s_.nav.EditMode == EditMode::Activity;
    auto show = [&](const char* name, bool visible) { form_[QString::fromLatin1(name)].setVisible(visible); };
    form_[QStringLiteral("mnuSetEditMode")].setCaption(activity ? QStringLiteral("Change to Description Edit Mode")
                                                                : QStringLiteral("Change to Activity Edit Mode"));
    // Only a database without an operator puts ProgramVersion in the caption.
    if (why == EditModeChange::NoOperator)
        form_.setCaption(QStringLiteral("VESK Marenholt (TULVE) ") + s_.ProgramVersion +
                         QStringLiteral(" (Description Edit Mode)"));
    else
        form_.setCaption(activity ? QStringLiteral("VESK Marenholt (TULVE-2017) - Activity Edit Mode")
                                  : QStringLiteral("VESK Marenholt (TULVE-2017) - Description Edit Mode"));
    // Only a switch into activity mode re-enables New Survey; start-up leaves its enabled state
    // unchanged.
    if (activity && why == EditModeChange::Switch)
        form_[QStringLiteral("mnuENewSurvey")].setEnabled(true);
    show("mnuENewSurvey", activity);
    show("mnuENewStructure", !activity);
    if (!activity && why == EditModeChange::StartUp)
        form_[QStringLiteral("mnuENewStructure")].setEnabled(true);
    // Equipment needs a structure: start-up in this mode and a database without an operator
    // have none, so only the switch shows New Equipment.
    show("mnuENewEquipment", !activity && why == EditModeChange::Switch);
    // A database without an operator stops here, leaving Delete, its bar, New Structure's panel
    // button and the mode button's caption untouched.
    if (why == EditModeChange::NoOperator) {
        showStructureCommands();
        return;
    }
    showStructureCommands();
    for (const char* name : {"mnuEDelete", "mnuEditBar", "cmdUSER_AddStructure"})
        show(name, !activity);
    // The mode button names the mode it would switch to, the opposite of the current one.
    form_[QStringLiteral("cmdEditMode")].setCaption(activity ? QStringLiteral("Edit Description Data")
                                                             : QStringLiteral("Edit Activity Data"));
}

}  // namespace tulve
