#include "core/db_location.h"

#include "core/data_store.h"
#include "core/own_files.h"
#include "core/startup.h"

#include <QDir>

namespace tulve {

namespace {

const QString kPreviousVersionText = QStringLiteral(
    "You are trying to open a previous version of the TULVE database. If you would like to use your previous TULVE "
    "data, you must request your 2014 files from VESK, because the TULVE 2017 program structure is slightly "
    "different. Then you will need to import the data.");

}  // namespace

bool DbHasCurrentSchema(const QString& path) {
    try {
        return DbHasTable(path, QStringLiteral("EA_LOA"));
    } catch (const db::DbError& e) {
        // A file of the earlier program is not an SQLite file at all: refused like an older
        // file without EA_LOA. Other open failures are the restart's to report.
        return e.number() != db::err::NotADatabase;
    }
}

void LocateDatabase(Session& s) {
    try {
        ui::FileDialogSpec dialog;
        dialog.title = QStringLiteral("TULVE-2017 - Locate Database");
        // Both spellings: the file system is case-sensitive, the program's files are not.
        dialog.filters = {QStringLiteral("TULVE Database (*.MDB *.mdb)")};
        dialog.defaultSuffix = QStringLiteral("MDB");
        const QString chosen = s.services.dialogs.openFile(dialog);
        if (chosen.isEmpty())
            return;   // cancelled: nothing changes

        const QString path = QDir::toNativeSeparators(chosen);
        // The path as start-up reads it from the setting.
        const QString opened = DatabasePathFromSetting(path, s.services.programDir);
        // Recognised by the file's identity alone, before anything reads the file.
        if (const QString why = NotADatabaseBecause(s, opened); !why.isEmpty()) {
            MsgBox(s, why, ui::Buttons::Ok, ui::Icon::Exclamation, s.AppTitle);
            return;
        }

        if (!DbHasCurrentSchema(chosen)) {
            MsgBox(s, kPreviousVersionText, ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Data Validation"));
            return;
        }

        // The chosen file is opened before the one in use is given up: a file that cannot be
        // opened leaves the open database and the stored setting as they were. The file open
        // now is held by this program already and needs no trial.
        std::unique_ptr<db::Database> chosenDb;
        if (!(s.inventory && s.inv().Db && SameFile(opened, s.inv().Db->path()))) {
            chosenDb = OpenChosenDatabase(s, opened);
            if (!chosenDb)
                return;
        }

        QString reason;
        if (!s.services.settings.setDbLocation(path, &reason))
            MsgBox(s,
                   QStringLiteral("TULVE-2017 uses \"%1\" until it ends, but could not store the choice for its next "
                                  "start: the settings file \"%2\" cannot be used (%3). The next start opens the "
                                  "database stored there before.")
                       .arg(path, QDir::toNativeSeparators(s.services.settings.fileName()), reason),
                   ui::Buttons::Ok, ui::Icon::Exclamation, s.AppTitle);
        chosenDb.reset();
        // Closing the main window shuts everything down (every window, then the database);
        // Main then starts afresh on the new path (also when the setting could not keep it). The
        // program does not end in between: the restart's own dialogs run while no main
        // window is loaded.
        {
            struct Restarting {
                bool& flag;
                ~Restarting() { flag = false; }
            } restarting{s.restarting};
            s.restarting = true;
            ShutDown(s);
        }
        Main(s, opened);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

}  // namespace tulve
