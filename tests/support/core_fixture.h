#pragma once

#include "core/session.h"
#include "tests/support/printers.h"
#include "platform/db/database.h"
#include "platform/forms/form.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/settings.h"
#include "platform/ui/shell.h"

#include <QTemporaryDir>

#include <memory>

namespace tulve::test {

// A connection to a database file for a test: the program's own while it has that file open
// (it holds the file for itself, so no second connection could read it), else one of its own.
class DirectDb {
public:
    explicit DirectDb(std::unique_ptr<db::Database> own) : own_(std::move(own)), db_(own_.get()) {}
    explicit DirectDb(db::Database& borrowed) : db_(&borrowed) {}
    db::Database* operator->() const { return db_; }
    db::Database& operator*() const { return *db_; }
    // Closes a connection of its own; a borrowed one stays the program's.
    void reset() {
        own_.reset();
        db_ = nullptr;
    }

private:
    std::unique_ptr<db::Database> own_;
    db::Database* db_;
};

// A temporary program folder holding the real template and a database copied from it, with
// the core's seams scripted: message boxes, file dialogs, settings, shell, printer and the
// window host. No main window and no equipment module: the session's windows are unset and
// its registry is empty, so what runs here runs on the core alone.
class CoreFixture {
public:
    // shownBy: the window host of the session when it is not the scripted host (a test of the
    // real widgets passes a QtHost, which must outlive the fixture).
    explicit CoreFixture(forms::WindowHost* shownBy = nullptr);

    QString programDir() const { return dir_.path(); }
    QString dbFile() const { return dir_.path() + QStringLiteral("/tulve.mdb"); }
    QString path(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }

    // Opens the fixture's database with every shared recordset, as the program's start does
    // before it shows a window.
    void openDatabase();

    // A direct connection to a database file, for seeding and for checking what the program
    // stored (see DirectDb).
    DirectDb openDirect(const QString& file = {}) const;
    // Seeds the operator and SYS_CONFIG directly (as a registered inventory).
    void seedOperator(const QString& company = QStringLiteral("12345"), int months = 1);
    // Seeds one structure with a month row per month 1..months; returns its PD_ID_AK.
    int seedStructure(const QString& cmplx, const QString& structNum, int months = 1,
                      const QString& area = QStringLiteral("EI"), const QString& block = QStringLiteral("100"),
                      const QString& name = QStringLiteral("Alpha"));

    // Seeds one piece of equipment on a structure: its description rows and, except for
    // fugitive components, one monthly row (with its per-type row) per month 1..months.
    // Returns its ED_ID_AK.
    int seedEquipment(int pdKey, const QString& type, const QString& equipId, int months = 1,
                      const QString& status = QStringLiteral("A"));
    // Sets a structure month's status ("A", "I" or Null for an empty text).
    void setStructureStatus(int pdKey, int month, const QString& status);

private:
    QTemporaryDir dir_;   // first: the settings file lives in it

public:
    ui::ScriptedDialogs dialogs;
    ui::Settings settings;
    ui::RecordingShell shell;
    ui::RecordingPrinter printer;
    forms::ScriptedHost host;
    Session s;
};

}  // namespace tulve::test
