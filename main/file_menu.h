#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

namespace tulve {

class MainWindow;

// The File menu of the main window and its Print Screen button: a new database from the
// blank template, opening another database, the description workbook, the annual QA summary,
// printing the window in front, the survey-month, inventory and structure exports and the
// structure import. Each command's handler lives here; the main window only holds the menu.
// The QC command and Exit belong to editing and to the window.
class FileMenu {
public:
    FileMenu(Session& s, MainWindow& w) : s_(s), w_(w) {}
    // Wires the commands to their items of the main window's form.
    void connect(forms::Form& form);

    void mnuFileCreateNewDB_Click();
    void mnuFileSelectDatabase_Click();
    // Asks for the workbook's file and writes the descriptions into it.
    void mnuSExport_Click();
    // The annual QA summary: refuses an inventory without structures or equipment, asks
    // about an incomplete year and for the report's path, then runs the inventory QA.
    void frmInvQCPrint_Click();
    void PrintScrn_Click();
    // The exports: the survey-month and inventory dialogs leave the program in Activity Edit
    // Mode with its tree rebuilt, whether or not an export was made; the structure dialog
    // does its own follow-up.
    void mnuFExport_Click();
    void mnuFExportInventory_Click();
    void mnuEStructS_Click();
    // Switches to Description Edit Mode on the operator, then shows the import dialog.
    void mnuEStructB_Click();

private:
    void afterSurveyOrInventoryExport();

    Session& s_;
    MainWindow& w_;
};

// The first name that does not exist yet: the path itself, else base name & n & "." &
// extension in the same folder for n = 1, 2, 3 ... ("TULVE.mdb", "TULVE1.mdb", ...).
QString UniqueFileName(const QString& path);

}  // namespace tulve
