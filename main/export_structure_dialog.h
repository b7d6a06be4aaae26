#pragma once

#include "main/export_dialog_frame.h"

#include <functional>
#include <vector>

namespace tulve {

// frmExportStructure: the structures chosen in the list (several at once) exported as a copy
// of the database holding exactly them and everything below them, compacted. Export is
// enabled by Browse or by any change of the file name, and disabled again after each export.
class ExportStructureDialog : public ExportDialogFrame {
public:
    // switchEditMode runs the main window's mode button (Activity to Description Edit Mode).
    ExportStructureDialog(Session& s, const ExportSteps& steps, std::function<void()> switchEditMode);

    // Fills the list and starts with Export disabled.
    void Form_Load();
    void FillList();
    void cmdExport_Click();

private:
    forms::ListView& structures() { return form_.list(QStringLiteral("lvwStructures")); }

    std::function<void()> switchEditMode_;
    std::vector<ExportStructure> rows_;   // the list's rows, as read
};

}  // namespace tulve
