#pragma once

#include "core/session.h"
#include "platform/forms/form.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/settings.h"
#include "platform/ui/shell.h"

#include <QTemporaryDir>

#include <memory>
#include <span>

namespace tulve::bench {

// The path of the blank template the build writes beside the program.
QString TemplatePath();

// True when the equipment modules of the equipment folder are part of this build.
bool EquipmentModulesRegistered();

// The program installed in a folder of its own, with every seam scripted as in the tests:
// message boxes answer with their first button, windows are shown on the given host (form
// models without widgets when none is given). The database file is a copy of the given file
// (the blank template when none is given), written as "tulve.mdb" into the folder, where the
// program looks for it without a setting. The equipment modules that exist are registered,
// so the QC checks their types.
class ProgramCopy {
public:
    explicit ProgramCopy(const QString& database = {}, std::unique_ptr<forms::WindowHost> screen = nullptr);
    virtual ~ProgramCopy() = default;
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    QString programDir() const { return dir_.path(); }
    QString dbFile() const { return dir_.path() + QStringLiteral("/tulve.mdb"); }

    // The messages shown so far, joined for an error report.
    QString shownMessages() const;
    // The one number a query counts on the open database.
    qint64 count(const char* sql, const QVariantList& params = {}) const;

protected:
    forms::WindowHost* screenHost() const { return screen_.get(); }

private:
    QTemporaryDir dir_;   // first: the settings file lives in it
    std::unique_ptr<forms::WindowHost> screen_;

public:
    ui::ScriptedDialogs dialogs;
    ui::Settings settings;
    ui::RecordingShell shell;
    ui::RecordingPrinter printer;
    forms::ScriptedHost host;
    Session s;
};

// The registration every generated inventory has: operator "12345", inventory year 2017.
// Each control of the registration's fields with the text typed into it.
struct TypedText {
    const char* control;
    const char* text;
};
std::span<const TypedText> InventoryRegistration();

// The program's procedures without its windows: the main window is a bare form holding the
// tree, which the tree builders fill as they fill the real one; a node click selects the node
// and loads no panel; the registration is saved from the registration's fields without its
// dialog. Nothing of the windows' layer takes part.
class CoreApp : public ProgramCopy {
public:
    explicit CoreApp(const QString& database = {});
    ~CoreApp() override;

    // Starts the program (Main): the database opened with every shared recordset, the operator
    // registered when there is none, the edit mode chosen; no tree is built until a procedure
    // builds one. Raises std::runtime_error when it did not come up with an open database.
    void start();
    forms::TreeView& tree();

private:
    class Windowless;
    std::unique_ptr<Windowless> windows_;
};

}  // namespace tulve::bench
