/*
 * Builds the structure export dialog and runs its export. FillList reads ExportStructureList into
 * rows_, whose order matches the list's items, so the selected indexes pick structures straight
 * out of rows_. cmdExport_Click checks the selection, applies the shared file-name rule, then
 * calls ExportStructures with the dialog's steps. After an export that got past the copy, the list
 * is read again and Export is disabled until Browse or a name change enables it.
 */
#include "main/export_structure_dialog.h"

#include <optional>

namespace tulve {

using forms::Kind;

ExportStructureDialog::ExportStructureDialog(Session& s, const ExportSteps& steps, std::function<void()> switchEditMode)
    : ExportDialogFrame(s, QStringLiteral("frmExportStructure"), steps), switchEditMode_(std::move(switchEditMode)) {
    form_.setCaption(QStringLiteral("Export TULVE-2017 Structure Data"));
    form_.setSize(8640, 5160);
    forms::ListView& list = form_.addList(QStringLiteral("lvwStructures"));
    list.setGeometry({240, 240, 8040, 3000});
    list.setColumns({QStringLiteral("VESK Complex ID"), QStringLiteral("VESK Structure ID"), QStringLiteral("Area"),
                     QStringLiteral("Block"), QStringLiteral("Struct Name")},
                    {1500, 1500, 1200, 1200, 2400});
    list.setMultiSelect(true);
    addFileNameControls({240, 3420, 8040, 285}, {240, 3735, 6720, 315}, {7080, 3705, 1200, 375});
    forms::Control& exportButton = form_.add(Kind::Button, QStringLiteral("cmdExport"));
    exportButton.setCaption(QStringLiteral("Export"));
    exportButton.setGeometry({5700, 4380, 1200, 375});
    exportButton.onClick.push_back([this] { guarded([this] { cmdExport_Click(); }); });
    addCloseButton({7080, 4380, 1200, 375});
    form_.defaultButton = QStringLiteral("cmdExport");

    // Browsing, or any change of the name, makes an export possible.
    form_[QStringLiteral("cmdBrowse")].onClick.push_back(
        [this] { form_[QStringLiteral("cmdExport")].setEnabled(true); });
    // Any edit of the name, typed or set by Browse, enables Export.
    form_[QStringLiteral("txtExportFilename")].onChange.push_back(
        [this] { form_[QStringLiteral("cmdExport")].setEnabled(true); });
}

void ExportStructureDialog::Form_Load() {
    FillList();
    // Export starts disabled, after the list is filled.
    form_[QStringLiteral("cmdExport")].setEnabled(false);
    form_.setFocus(QStringLiteral("txtExportFilename"));
}

void ExportStructureDialog::FillList() {
    forms::ListView& list = structures();
    list.clear();
    rows_.clear();
    try {
        // A failed read is shown, and the list stays empty because rows_ was cleared first.
        rows_ = ExportStructureList(s_.inv());
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
    for (const ExportStructure& r : rows_)
        list.addItem(r.cmplxId.toString(), {r.structId.toString(), r.area, r.block, r.name});
}

void ExportStructureDialog::cmdExport_Click() {
    // The hourglass shows while the export works and goes before its last message.
    std::optional<ui::ProgressScope> hourglass;
    hourglass.emplace(s_.services.busyPointer);
    auto say = [&](const QString& text) {
        // The hourglass ends before each message box, so the normal pointer shows while the user
        // reads it.
        hourglass.reset();
        MsgBox(s_, text);
    };
    std::vector<ExportStructure> chosen;
    for (int index : structures().selectedIndexes()) {
        // An index beyond rows_ is skipped.
        if (static_cast<size_t>(index) < rows_.size())
            chosen.push_back(rows_[static_cast<size_t>(index)]);
    }
    if (chosen.empty()) {
        say(QStringLiteral("Please select a Structure."));
        return;
    }
    const QString name = acceptFileName();
    if (name.isEmpty())
        return;
    const ExportResult result = ExportStructures(s_, name, chosen, steps_);
    // On CopyFailed the function returns early: the list is not refilled and Export stays enabled.
    if (result == ExportResult::CopyFailed) {
        say(QStringLiteral("Failed to create export database"));
        return;
    }
    hourglass.reset();
    // Any other result shows no message here, but the list is still refilled.
    if (result == ExportResult::Completed) {
        say(QStringLiteral("Done."));
        // Runs only in Activity mode and only when a callback was given, after "Done." has been
        // shown.
        if (s_.nav.EditMode == EditMode::Activity && switchEditMode_)
            switchEditMode_();
    }
    FillList();
    form_[QStringLiteral("cmdExport")].setEnabled(false);
}

}  // namespace tulve
