#pragma once

#include "core/session.h"
#include "exchange/structure_import.h"
#include "platform/forms/form.h"

#include <functional>
#include <memory>
#include <vector>

namespace tulve {

// frmImportStructure: names another inventory file, lists its structures (several may be
// chosen) and imports the chosen ones. The import file is open only between a successful load
// and the next load, a change of the name or the dialog's end, and is only ever read. The list
// shows the structures of the open file, and Import is enabled, only while one is open. Enter
// in the file-name box loads the list as leaving the box does. The dialog stays open after an
// import; Close (or Esc) ends it and rebuilds the description tree.
class ImportStructureDialog {
public:
    explicit ImportStructureDialog(Session& s);

    forms::Form& form() { return form_; }

    void cmdLoad_Click();
    void cmdBrowse_Click();
    void txtImportFilename_LostFocus();
    void cmdImport_Click();
    void cmdCANCEL_Click();

private:
    forms::ListView& structures() { return form_.list(QStringLiteral("lvwStructures")); }
    forms::Control& fileName() { return form_[QStringLiteral("txtImportFilename")]; }
    // Loads the list, then hands it the focus, whatever the load did.
    void loadThenOfferImport();
    // Closes the import file: the list is emptied and Import disabled.
    void forgetFile();
    void guarded(const std::function<void()>& handler);

    Session& s_;
    forms::Form form_;
    std::unique_ptr<ImportFile> file_;   // ImportDb
    std::vector<ImportStructureRow> rows_;
    QString lastBrowsed_;   // the file dialog's file name: empty until a file was once chosen
    bool loading_ = false;  // the focus moves of a load do not start another
};

}  // namespace tulve
