#include "main/file_menu.h"

#include "core/db_location.h"
#include "core/location.h"
#include "core/own_files.h"
#include "core/trees.h"
#include "exchange/workbook.h"
#include "main/main_window.h"
#include "platform/errors/errors.h"
#include "platform/errors/go_on.h"
#include "qa/inventory_qa.h"
#include "qa/summary_report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace tulve {

namespace {

// Copies the template to a new file; an existing file is never overwritten. The copy is
// made writable: an installed template may be read-only.
void copyTemplate(const QString& templatePath, const QString& target) {
    if (!QFileInfo(templatePath).isFile())
        throw db::NoSuchFileError();
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        throw db::PathNotFoundError();
    if (!QFile::copy(templatePath, target))
        throw db::PathFileAccessError();
    QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner |
                                      QFile::ReadUser | QFile::WriteUser);
}

}  // namespace

QString UniqueFileName(const QString& path) {
    if (!QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QDir folder = info.dir();
    const QString base = info.completeBaseName();
    const QString extension = info.suffix();
    for (qint32 n = 1; n < std::numeric_limits<qint32>::max(); ++n) {
        const QString candidate =
            QDir::toNativeSeparators(folder.filePath(base + QString::number(n) + QLatin1Char('.') + extension));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    throw db::OverflowError();
}

void FileMenu::connect(forms::Form& form) {
    auto on = [&form](const char* name, std::function<void()> handler) {
        form[QString::fromLatin1(name)].onClick.push_back(std::move(handler));
    };
    on("mnuFileCreateNewDB", [this] { mnuFileCreateNewDB_Click(); });
    on("mnuFileSelectDatabase", [this] { mnuFileSelectDatabase_Click(); });
    on("mnuSExport", [this] { mnuSExport_Click(); });
    on("frmInvQCPrint", [this] { frmInvQCPrint_Click(); });
    on("PrintScrn", [this] { PrintScrn_Click(); });
    on("mnuFExport", [this] { mnuFExport_Click(); });
    on("mnuFExportInventory", [this] { mnuFExportInventory_Click(); });
    on("mnuEStructS", [this] { mnuEStructS_Click(); });
    on("mnuEStructB", [this] { mnuEStructB_Click(); });
}

void FileMenu::mnuFileCreateNewDB_Click() {
    try {
        QString folder =
            s_.services.dialogs.browseFolder(QStringLiteral("Select a Folder for the new TULVE database..."), {});
        if (folder.isEmpty())
            return;   // no folder chosen: nothing to say
        folder = QDir::toNativeSeparators(folder);
        if (!folder.endsWith(QDir::separator()))
            folder += QDir::separator();
        const QString target = UniqueFileName(folder + QStringLiteral("TULVE.mdb"));
        copyTemplate(QDir(s_.services.programDir).filePath(QStringLiteral("wq.dbt")), target);
        // The new file is neither opened nor stored in the settings.
        MsgBox(s_, QStringLiteral("New database successfully created:\n") + target, ui::Buttons::Ok,
               ui::Icon::Information);
    } catch (const db::DbError& e) {
        QString text;
        if (e.number() == db::err::NoSuchFile)
            text = QStringLiteral("Database template not found in ") + QDir::toNativeSeparators(s_.services.programDir);
        else if (e.number() == db::err::PathFileAccess)
            text = QStringLiteral(
                "There was an error creating the new database.\n\nMake sure you have permission to create files in "
                "the selected directory.\nYou must select another directory to create a new database.");
        else
            text = QString::number(e.number()) + QStringLiteral(": ") + e.description();
        MsgBox(s_, text, ui::Buttons::Ok, ui::Icon::Critical);
    } catch (const std::exception& e) {
        MsgBox(s_, QString::number(db::err::General) + QStringLiteral(": ") + QString::fromUtf8(e.what()),
               ui::Buttons::Ok, ui::Icon::Critical);
    }
}

void FileMenu::mnuFileSelectDatabase_Click() {
    LocateDatabase(s_);
}

void FileMenu::mnuSExport_Click() {
    // The workbook is written by the program itself, so no spreadsheet program is needed and
    // none is asked for.
    ui::FileDialogSpec dialog;
    dialog.title = QStringLiteral("Save to Excel File");
    dialog.defaultSuffix = QStringLiteral(".xlsx");
    dialog.filters = {QStringLiteral("Excel File (*.xlsx)")};
    const QString XlFileName = s_.services.dialogs.saveFile(dialog);
    if (XlFileName.isEmpty())
        return;   // cancelled: nothing is written, nothing said
    try {
        ui::FileWriter files;
        DumpDatabaseToExcel(s_, XlFileName, files);
    } catch (const db::DbError& e) {
        ShowErrorMessage(s_, e);
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

void FileMenu::mnuFExport_Click() {
    RunUserAction(s_, [&] {
        s_.services.windows->showExportSurveyForm();
        afterSurveyOrInventoryExport();
    });
}

void FileMenu::mnuFExportInventory_Click() {
    RunUserAction(s_, [&] {
        s_.services.windows->showExportInventoryForm();
        afterSurveyOrInventoryExport();
    });
}

void FileMenu::mnuEStructS_Click() {
    RunUserAction(s_, [&] { s_.services.windows->showExportStructureForm(); });
}

void FileMenu::mnuEStructB_Click() {
    RunUserAction(s_, [&] {
        // The import works on descriptions: it starts from the operator in Description Edit Mode.
        if (s_.nav.EditMode == EditMode::Activity)
            w_.navigation().mnuSetEditMode_Click();
        forms::TreeView& tree = w_.form().tree(QStringLiteral("tvwTree"));
        if (!tree.roots().empty()) {
            const QString root = tree.roots().front();
            tree.setExpanded(root, false);
            tree.nodeClick(root);
        }
        s_.services.windows->showImportStructureForm();
    });
}

void FileMenu::afterSurveyOrInventoryExport() {
    // The copy was taken from the open connection, so the live database never closed: there is
    // nothing to reopen, and no failure can leave the program without it. What stays is the
    // return to Activity Edit Mode with its looks and its tree rebuilt.
    s_.nav.EditMode = EditMode::Activity;
    w_.navigation().applyEditMode(EditModeChange::Switch);
    RefreshTree(s_);
}

void FileMenu::frmInvQCPrint_Click() {
    RunUserAction(s_, [this] {
        const int structures = qa::GetStructureCount(s_.inv());
        if (structures == 0) {
            MsgBox(s_, QStringLiteral("You must create a platform and enter equipment first."), ui::Buttons::Ok,
                   ui::Icon::Exclamation, QStringLiteral("Data Entry Error"));
            return;
        }
        // With two structures or more the run goes on without equipment: it reports the
        // structures that have none.
        if (structures == 1 && qa::GetEquipmentCount(s_.inv()) == 0) {
            MsgBox(s_, QStringLiteral("You must enter equipment first."), ui::Buttons::Ok, ui::Icon::Exclamation,
                   QStringLiteral("Data Entry Error"));
            return;
        }
        if (s_.inv().MaxMonth < 12 &&
            MsgBox(s_,
                   QStringLiteral("You have completed fewer than 12 surveys\nAre you sure you want to run the QA "
                                  "Summary now?"),
                   ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Incomplete Inventory")) != ui::Answer::Yes) {
            MsgBox(s_, QStringLiteral("Inventory QC terminated."));
            return;
        }
        ui::FileDialogSpec dialog;
        dialog.title = QStringLiteral("Save Annual Inventory Summary as...");
        dialog.filters = {QStringLiteral("PDF (*.pdf)")};
        const QString path = s_.services.dialogs.saveFile(dialog);
        if (path.isEmpty()) {
            MsgBox(s_, QStringLiteral("No file name given, cancelling export."));
            return;
        }
        if (!AcceptQaReportName(s_, path))
            return;
        qa::RunQCInventory(s_, path);
    });
}

void FileMenu::PrintScrn_Click() {
    try {
        forms::Form* window = &w_.form();
        const QcLocation& loc = s_.nav.CurrentLocation.Loc;
        if (loc.Level == Level::Equipment) {
            if (!FindEquipType(loc.EquipType))
                return;   // no screen belongs to such a code: nothing to print
            if (EquipmentModule* m = w_.frames().equipmentModule(loc.EquipType))
                window = &m->screen();
        }
        if (!s_.services.windows)
            return;
        const QImage picture = s_.services.windows->grabWindow(*window);
        if (picture.isNull())
            return;
        // A failure of the printer itself is passed over without a message; any other error of
        // the command is reported below.
        // Printing into one of the program's own files would write over it (the open inventory
        // under any of its names): refused before anything is written.
        const ui::Printer::OutputCheck acceptOutput = [this](const QString& file) {
            if (!IsProgramOwnFile(s_, file))
                return true;
            MsgBox(s_, kOwnFilePrintRefused);
            return false;
        };
        db::GoOnAfterError("Printing the window",
                           [&] { s_.services.printer.printImage(picture, window->caption(), acceptOutput); });
    } catch (const db::DbError& e) {
        MsgBox(s_, e.description(), ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Printing Error"));
    } catch (const std::exception& e) {
        MsgBox(s_, QString::fromUtf8(e.what()), ui::Buttons::Ok, ui::Icon::Exclamation,
               QStringLiteral("Printing Error"));
    }
}

}  // namespace tulve
