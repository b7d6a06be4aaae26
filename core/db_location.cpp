#include "core/db_location.h"

#include "core/data_store.h"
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
        const QString chosen = s.dialogs.openFile(dialog);
        if (chosen.isEmpty())
            return;   // cancelled: nothing changes

        if (!DbHasCurrentSchema(chosen)) {
            MsgBox(s, kPreviousVersionText, ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Data Validation"));
            return;
        }

        s.settings.setDbLocation(QDir::toNativeSeparators(chosen));
        // Closing the main window shuts everything down (every window, then the database);
        // Main then reads the new path back from the setting and starts afresh on it. The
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
        Main(s);
    } catch (const std::exception& e) {
        ShowErrorMessage(s, e);
    }
}

}  // namespace tulve
