#pragma once

#include "core/equipment_module.h"
#include "core/location.h"
#include "core/tree_tables.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/forms/form.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/progress.h"
#include "platform/ui/settings.h"
#include "platform/ui/shell.h"

#include <QImage>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>

namespace tulve {

class HelpWindow;
class QcRunFindings;
class QcScreens;

// Why the main window takes on the captions and menus of the edit mode in force: the mode
// chosen at start-up, the user's switch to the other mode, or a database without an operator
// opened in Description Edit Mode.
enum class EditModeChange { StartUp, Switch, NoOperator };

// The windows that the core procedures drive. The main-window layer implements it; the
// core knows the windows only as form models, by their control names.
class Windows {
public:
    virtual ~Windows() = default;
    // The main window's model; the first use creates and loads it (its load step builds the
    // tree of the current edit mode).
    virtual forms::Form& mainForm() = 0;
    virtual bool mainLoaded() const = 0;
    // Sets the main window's captions, menus and buttons for the edit mode in force.
    virtual void showEditMode(EditModeChange why) = 0;
    // Shows the main window modeless and gives the tree the keyboard focus.
    virtual void showMain() = 0;
    // Shows the registration dialog modally; false when the registration was cancelled (the
    // user cancelled or closed it, or the operator could not be stored).
    virtual bool showNewUserForm() = 0;
    // Unloads every loaded window, from the last loaded to the first.
    virtual void unloadAll() = 0;
    // The main window's node click (frmMain.tvwTree_NodeClick) on the node with this key.
    virtual void treeNodeClick(const QString& key) = 0;
    // A tree builder has put every node of the main window's tree in place, before it selects
    // the node to show.
    virtual void treeBuilt() {}
    // Structures were added to the inventory or deleted from it: the main window's commands
    // that need a structure follow.
    virtual void structuresChanged() {}
    // The about box: modeless as the splash window at start-up, modal from the Help menu.
    virtual void showSplash() = 0;
    virtual void showAbout() = 0;
    virtual HelpWindow& helpWindow() = 0;
    // The progress display while a long piece of work runs (the wait box and busy pointer).
    virtual ui::Progress& progress() = 0;
    // The new-structure and new-equipment dialogs, shown modally with the main window as owner.
    virtual void showNewStructureForm() {}
    virtual void showNewEquipmentForm() {}
    // The export dialogs (survey month, inventory, structures), shown modally with the main
    // window as owner; each returns when the dialog has closed.
    virtual void showExportSurveyForm() {}
    virtual void showExportInventoryForm() {}
    virtual void showExportStructureForm() {}
    // The structure import dialog, shown modally with the main window as owner.
    virtual void showImportStructureForm() {}
    // The QC-comment dialog for the selected finding of the current location's list, shown
    // modally with the screen that holds the list as owner.
    virtual void showQCCommentForm(forms::Form& owner) { (void)owner; }
    // Unloads the new-equipment dialog if it is loaded.
    virtual void unloadNewEquipmentDialog() = 0;
    // The equipment screen of a type that the main window has loaded, or nullptr.
    virtual EquipmentModule* loadedEquipment(const QString& code) {
        (void)code;
        return nullptr;
    }
    // A picture of a window as it is on screen, for printing; a null image when the window
    // has none (it was never shown).
    virtual QImage grabWindow(const forms::Form& form) {
        (void)form;
        return {};
    }
};

// The shared recordsets of the main tables, opened once per open database.
struct Recordsets {
    std::unique_ptr<db::Recordset> rsSysConfig;
    std::unique_ptr<db::Recordset> rsCompany;
    std::unique_ptr<db::Recordset> rsPD;
    std::unique_ptr<db::Recordset> rsPA;
    std::unique_ptr<db::Recordset> rsED;
    std::unique_ptr<db::Recordset> rsEA;
    std::unique_ptr<db::Recordset> rsQC;
    std::unique_ptr<db::Recordset> rsQCInventory;
    std::map<QString, std::unique_ptr<db::Recordset>> rsEAByType;   // EA_<code> by type code, 15 types
    std::map<QString, std::unique_ptr<db::Recordset>> rsEDByType;   // ED_<code> by type code, 16 types

    void reset();
};

// The answers of a message box (see MsgBox).
using Answer = ui::Answer;

// Which values a panel's QC checks: those its panel shows (the QC of its own node, perhaps not
// saved yet) or those stored (each structure of a survey's QC, loaded for the check).
enum class QcValues { Shown, Stored };

// What the QC run shares with the procedures it calls (see qc_run.h): the panels' procedures,
// and while a run lives its hidden screens and held findings. What a check files under, its
// colours and whether it runs on saving travel in its QcTarget (qc_target.h), not here.
struct QcRunState {
    // The survey and structure panels put their QC procedure and their findings-list loader
    // here by level (Survey, Structure); a level without them is not checked.
    struct Panel {
        std::function<QcOutcome(const QcTarget&, QcValues)> check;   // QCSurvey, QCStructure
        std::function<void()> loadResults;   // LoadSurveyQCResults, LoadStructureQCResults
    };
    std::map<Level, Panel> panels;
    QcScreens* screens = nullptr;      // the screens checking equipment out of sight (qc_run.h)
    QcRunFindings* findings = nullptr;  // the findings the run's checks search and file (qc_store.h)
};

// The seams through which the program reaches the user, the settings, the shell, the printer
// and its windows, and the equipment modules that exist. Set once; tests put scripted ones in.
struct Services {
    Services(ui::Dialogs& dialogs, ui::Settings& settings, ui::Shell& shell, ui::Printer& printer,
             forms::WindowHost& host, QString programDir)
        : dialogs(dialogs), settings(settings), shell(shell), printer(printer), host(host),
          programDir(std::move(programDir)) {}

    ui::Dialogs& dialogs;
    ui::Settings& settings;
    ui::Shell& shell;
    ui::Printer& printer;
    forms::WindowHost& host;
    Windows* windows = nullptr;
    EquipmentRegistry equipment;   // the equipment modules that exist, by type code
    QString programDir;   // the folder of the executable: wq.dbt, help files, tulve.mdb
    // The progress display for a long piece of work: the windows' own, or only the busy
    // pointer when there are no windows.
    ui::Progress& progress() { return windows ? windows->progress() : busyPointer; }
    ui::BusyPointer busyPointer;
};

// The open inventory: one database file, its shared recordsets and what the open sequence
// read from them, and the trees' tables built from it. Made by opening a file and destroyed
// whole by closing it, so that nothing outlives the file it describes.
struct OpenInventory {
    QString DbPath;
    std::unique_ptr<db::Database> Db;
    Recordsets rs;
    qint16 InvYear = 0;
    qint16 MaxMonth = 0;
    qint16 ErrCheckLevel = 0;
    TreeTables trees;
};

// Where the user is: the edit mode, the selected location (see location.h), the keys of its
// records and each screen's last page.
struct NavigationState {
    tulve::EditMode EditMode = tulve::EditMode::None;
    TreeLocation CurrentLocation;
    TreeLocation ActvModeLocation;
    qint32 CurrentPDKey = 0;
    qint32 CurrentSAKey = 0;
    qint32 CurrentEDKey = 0;
    qint32 CurrentEAKey = 0;
    MonthStatus CurStatus = MonthStatus::Active;   // of the structure month of the selected equipment
    // The tab page last shown on each equipment type's screen, per edit mode, by type index.
    std::array<quint8, 19> TabMemoryActv{};
    std::array<quint8, 19> TabMemoryDesc{};
};

// The program while it runs: its services, the open inventory (none while no file is open),
// the navigation, the QC run's state and the user action under way. One Session per running
// program; a test makes its own. The program's own variables keep their names
// (CurrentLocation, EditMode, rsPD). A procedure takes the least of it that it needs: the open
// inventory and the navigation where it reports no error of its own, the session where it does.
struct Session {
    // The session tells the settings which files are its own (own_files.h), so that a settings
    // file that is one of them is never opened; the destructor takes that back.
    Session(ui::Dialogs& dialogs, ui::Settings& settings, ui::Shell& shell, ui::Printer& printer,
            forms::WindowHost& host, QString programDir);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Services services;
    std::unique_ptr<OpenInventory> inventory;
    NavigationState nav;
    ui::Progress& progress() { return services.progress(); }

    // The open inventory; raises DatabaseClosedError when no file is open.
    OpenInventory& inv() {
        if (!inventory)
            throw db::DatabaseClosedError();
        return *inventory;
    }
    const OpenInventory& inv() const {
        if (!inventory)
            throw db::DatabaseClosedError();
        return *inventory;
    }

    QString AppTitle = QStringLiteral("TULVE-2017");
    QString ProgramVersion;
    // The database path the program was last started on (empty until the start): it outlives
    // the inventory, which exists only while that file is open.
    QString startedOn;

    bool dbOpen() const {
        return inventory && inventory->Db && inventory->Db->isOpen() && inventory->rs.rsCompany;
    }

    // ---- QC: the QC run's state.
    QcRunState qc;

    // ---- The run: the user action under way (see RunUserAction) and the program's end.
    int actionDepth = 0;              // user actions running, outermost first (see RunUserAction)
    bool actionErrorShown = false;    // the running action has shown its error
    bool shuttingDown = false;        // guards the nested ShutDown through the main window's unload
    bool ended = false;               // the program has ended (refused registration or exit)
    bool restarting = false;          // the windows close to start afresh on another database
};

// Sets a flag for as long as it lives and gives it back the value it had, also when an error
// leaves the scope; a scope inside another on the same flag leaves it set for the outer one.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = before_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool before_;
};

// The application's own title, shown by message boxes that name none.
inline const QString kApplicationTitle = QStringLiteral("TULVE 2017");

// Shows a message box through the session's dialogs. An empty title shows the application's
// title "TULVE 2017". Returns the button the user chose.
Answer MsgBox(Session& s, const QString& text, ui::Buttons buttons = ui::Buttons::Ok,
              ui::Icon icon = ui::Icon::None, const QString& title = {});

// A user action: a command of a menu, a button or a dialog, or a node click. It stops at its
// first error and shows it once. Inside an action the error handler of any procedure
// (ShowErrorMessage, ReportActionError) shows its error unless the action has shown one
// already, and then ends the whole action by throwing ui::ActionStopped. An action that runs
// inside another (a command that a command starts) ends the outer one too. An error that
// reaches the action itself is shown the same way. Returns false when the action ended in an
// error.
bool RunUserAction(Session& s, const std::function<void()>& body);

// Shows an error through show, as a procedure's own error handler does: outside a user action
// it is shown and the procedure goes on; inside one see RunUserAction.
void ReportActionError(Session& s, const std::function<void()>& show);

// While a modal dialog is up, its commands are actions of their own: an error in its OK ends
// that click, not the command that opened the dialog.
class ModalActionScope {
public:
    explicit ModalActionScope(Session& s)
        : s_(s), depth_(s.actionDepth), shown_(s.actionErrorShown) {
        s.actionDepth = 0;
        s.actionErrorShown = false;
    }
    ~ModalActionScope() {
        s_.actionDepth = depth_;
        s_.actionErrorShown = shown_;
    }
    ModalActionScope(const ModalActionScope&) = delete;
    ModalActionScope& operator=(const ModalActionScope&) = delete;

private:
    Session& s_;
    int depth_;
    bool shown_;
};

// A run of independent steps that reports each step's error once and goes on (the inventory
// QA run's checkers), where every other user action stops at its first error. The run is one
// transaction, begun by the constructor. Each step is an action of its own (see
// RunUserAction): its first error is shown once and ends that step, what it wrote before the
// error stays, and the next step runs. The one exception: once SQLite has rolled the run's
// transaction back by itself (full disk, I/O error), the run is over. No later step runs,
// commit() keeps nothing, and the destructor leaves the database as it was before the run.
class ReportAndGoOn {
public:
    ReportAndGoOn(Session& s, db::Database& db) : s_(s), db_(db), tx_(db) {}
    ReportAndGoOn(const ReportAndGoOn&) = delete;
    ReportAndGoOn& operator=(const ReportAndGoOn&) = delete;

    // Runs one step; false when it ended in an error or did not run because the run is over.
    bool step(const std::function<void()>& body);
    // True once SQLite has rolled the run's transaction back.
    bool over() const { return db_.transactionLost(); }
    // Commits what the steps wrote; false, with nothing kept, when the run is over. A commit
    // that fails raises its error.
    bool commit();

private:
    Session& s_;
    db::Database& db_;
    db::Transaction tx_;
};

// The message of a procedure's own error handler: number, one blank, description, OK, no
// title of its own. Inside a user action it ends the action (see RunUserAction).
void ShowErrorMessage(Session& s, int number, const QString& description);
void ShowErrorMessage(Session& s, const db::DbError& e);
void ShowErrorMessage(Session& s, const std::exception& e);
// The same with a text after the description (" in LoadMUDFrame").
void ShowErrorMessage(Session& s, const std::exception& e, const QString& after);

// A message a procedure hands back instead of showing it, so that its caller shows it later
// exactly as it would have been shown: a plain message box (MsgBox: OK, no icon, the
// application's title) or an error as ShowErrorMessage shows it (its number, one blank, its
// description).
struct HeldMessage {
    enum class Kind { Plain, Error };
    Kind kind = Kind::Plain;
    QString text;    // a plain message's text; an error's description
    int number = 0;  // an error's number

    static HeldMessage plain(const QString& text) { return {Kind::Plain, text, 0}; }
    // The error's number and description as ShowErrorMessage takes them from it.
    static HeldMessage error(const std::exception& e);
    friend bool operator==(const HeldMessage&, const HeldMessage&) = default;
};

// Shows a held message through MsgBox or ShowErrorMessage; inside a user action an error ends
// the action (see RunUserAction).
void ShowHeldMessage(Session& s, const HeldMessage& m);

}  // namespace tulve
