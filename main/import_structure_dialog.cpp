#include "main/import_structure_dialog.h"

#include "core/own_files.h"
#include "core/trees.h"
#include "exchange/export_name.h"
#include "platform/errors/errors.h"
#include "platform/errors/go_on.h"

#include <QFileInfo>

#include <optional>

namespace tulve {

using forms::Kind;

ImportStructureDialog::ImportStructureDialog(Session& s)
    : s_(s), form_(QStringLiteral("frmImportStructure"), forms::FormStyle::Dialog) {
    form_.setCaption(QStringLiteral("Import TULVE-2017 Structure Data"));
    form_.setSize(8640, 5400);

    // In tab order.
    forms::Control& load = form_.add(Kind::Button, QStringLiteral("cmdLoad"));
    load.setCaption(QStringLiteral("Load List"));
    load.setGeometry({240, 4800, 1200, 375});
    load.setEnabled(false);
    load.setVisible(false);
    load.onClick.push_back([this] { guarded([this] { cmdLoad_Click(); }); });

    forms::Control& browse = form_.add(Kind::Button, QStringLiteral("cmdBrowse"));
    browse.setCaption(QStringLiteral("Select File"));
    browse.setGeometry({7080, 525, 1320, 375});
    browse.onClick.push_back([this] { guarded([this] { cmdBrowse_Click(); }); });
    form_.defaultButton = QStringLiteral("cmdBrowse");

    forms::Control& box = form_.add(Kind::TextBox, QStringLiteral("txtImportFilename"));
    box.setGeometry({240, 555, 6720, 315});
    box.onLostFocus.push_back([this] { guarded([this] { txtImportFilename_LostFocus(); }); });
    // Enter loads the list of the name typed; it presses no button, not even the default one.
    box.setKeepsReturn(true);
    box.onKeyPress.push_back([this](int& key) {
        if (key != 13)
            return;
        key = 0;
        guarded([this] { txtImportFilename_LostFocus(); });
    });
    // The list belongs to the file named: another name forgets it until that one is loaded.
    box.onChange.push_back([this] {
        if (!loading_)
            forgetFile();
    });

    forms::Control& close = form_.add(Kind::Button, QStringLiteral("cmdCANCEL"));
    close.setCaption(QStringLiteral("Close"));
    close.setGeometry({7080, 4800, 1320, 375});
    close.onClick.push_back([this] { cmdCANCEL_Click(); });
    form_.cancelButton = QStringLiteral("cmdCANCEL");

    forms::Control& label = form_.add(Kind::Label, QStringLiteral("lblExportFileName"));
    label.setCaption(QStringLiteral("Import File Path and Filename:"));
    label.setGeometry({240, 240, 6720, 285});

    forms::ListView& list = form_.addList(QStringLiteral("lvwStructures"));
    list.setGeometry({240, 1080, 8160, 3480});
    list.setColumns({QStringLiteral("VESK Complex ID"), QStringLiteral("VESK Structure ID"), QStringLiteral("Area"),
                     QStringLiteral("Block"), QStringLiteral("Struct Name")},
                    {1500, 1500, 1200, 1200, 2400});
    list.setMultiSelect(true);

    forms::Control& import = form_.add(Kind::Button, QStringLiteral("cmdImport"));
    import.setCaption(QStringLiteral("Import Selected Structures"));
    import.setGeometry({4200, 4800, 2760, 375});
    import.setEnabled(false);
    import.onClick.push_back([this] { guarded([this] { cmdImport_Click(); }); });

    form_.setFocus(QStringLiteral("cmdBrowse"));
}

void ImportStructureDialog::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

void ImportStructureDialog::forgetFile() {
    file_.reset();
    rows_.clear();
    structures().clear();
    form_[QStringLiteral("cmdImport")].setEnabled(false);
}

void ImportStructureDialog::cmdLoad_Click() {
    const ScopedFlag loading(loading_);

    forgetFile();
    // The same name rule as the exports: ".mdb" completed, a folder refused; the file must exist.
    ExportNameWorld world;
    world.exists = [](const QString&) { return false; };
    world.sameFile = [](const QString&, const QString&) { return false; };
    const ExportNameDecision d = ExportFileNameRule(fileName().text(), world);
    if (fileName().text() != d.name)
        fileName().setText(d.name);
    if (d.step == ExportNameDecision::Step::Refuse) {
        MsgBox(s_, d.message);
        if (d.message != kExportNameMissing)
            form_.setFocus(QStringLiteral("txtImportFilename"));
        return;
    }
    const QString path = d.name;
    if (!QFileInfo(path).isFile())
        return;   // no such file: nothing to say, the list keeps what it showed
    // The inventory open here, under any of its names, is in use as it is for any other
    // program; it is not opened a second time.
    if (IsOpenInventory(s_, path)) {
        ShowErrorMessage(s_, db::FileInUseError(path));
        MsgBox(s_, QStringLiteral("Failed to open Import database"));
        return;
    }
    try {
        file_ = ImportFile::open(path);
    } catch (const ImportFileRefused&) {
        MsgBox(s_, kImportWrongFormat);
        return;
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
        MsgBox(s_, QStringLiteral("Failed to open Import database"));
        return;
    }
    // The file stays open without a list of its own; Import then has nothing to import.
    form_[QStringLiteral("cmdImport")].setEnabled(true);
    try {
        rows_ = file_->structures();
    } catch (const db::DbError&) {
        MsgBox(s_, QStringLiteral("Invalid Import file!"));
        return;
    }
    for (const ImportStructureRow& r : rows_)
        structures().addItem(r.complexId, {r.structureId, r.area, r.block, r.name});
    form_.setFocus(QStringLiteral("lvwStructures"));
}

void ImportStructureDialog::loadThenOfferImport() {
    const ScopedFlag loading(loading_);
    guarded([this] { cmdLoad_Click(); });
    form_.setFocus(QStringLiteral("lvwStructures"));
}

void ImportStructureDialog::cmdBrowse_Click() {
    ui::FileDialogSpec request;
    request.title = QStringLiteral("Import TULVE-2017 Structure Data");
    request.fileName = lastBrowsed_;
    request.filters = {QStringLiteral("*.mdb")};
    request.defaultSuffix = QStringLiteral("mdb");
    const QString chosen = s_.services.dialogs.openFile(request);
    if (chosen.isEmpty()) {
        // Cancelled: the box takes the name chosen before (none at first), and nothing is
        // listed until a file is loaded again.
        fileName().setText(lastBrowsed_);
        forgetFile();
        form_.setFocus(QStringLiteral("lvwStructures"));
        return;
    }
    lastBrowsed_ = chosen;
    fileName().setText(chosen);
    loadThenOfferImport();
}

void ImportStructureDialog::txtImportFilename_LostFocus() {
    if (loading_)
        return;
    loadThenOfferImport();
}

void ImportStructureDialog::cmdImport_Click() {
    std::optional<ui::ProgressScope> hourglass;
    hourglass.emplace(s_.services.busyPointer);
    std::vector<StructureChoice> chosen;
    for (int index : structures().selectedIndexes())
        if (static_cast<size_t>(index) < rows_.size())
            chosen.push_back(
                {rows_[static_cast<size_t>(index)].complexId, rows_[static_cast<size_t>(index)].structureId});
    // Rows are listed only while their file is open.
    ImportFile* file = file_.get();
    if (!file) {
        hourglass.reset();
        MsgBox(s_, QStringLiteral("No Structures selected for importing."));
        return;
    }
    const ImportResult result = ImportStructures(s_, *file, chosen);
    ShowImportResult(s_, result);
    if (result.outcome != ImportOutcome::Imported)
        return;
    s_.services.windows->structuresChanged();
    RefreshTree(s_);
    RefreshDescTree(s_);
    hourglass.reset();
    MsgBox(s_, QStringLiteral("Done."));
}

void ImportStructureDialog::cmdCANCEL_Click() {
    file_.reset();
    form_.unload();
    // The import wrote through the open connection, which never closed: the description tree
    // is rebuilt so that it shows what the inventory now holds.
    db::GoOnAfterError("Rebuilding the description tree after the import dialog", [this] {
        if (!s_.dbOpen())
            return;
        s_.nav.EditMode = EditMode::Description;
        RefreshDescTree(s_);
    });
}

}  // namespace tulve
