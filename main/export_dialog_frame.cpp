#include "main/export_dialog_frame.h"

#include "exchange/export_name.h"

namespace tulve {

using forms::Kind;

ExportDialogFrame::ExportDialogFrame(Session& s, const QString& formName, const ExportSteps& steps)
    : s_(s), form_(formName, forms::FormStyle::Dialog), steps_(steps) {}

void ExportDialogFrame::addFileNameControls(forms::Geometry label, forms::Geometry box, forms::Geometry browse) {
    forms::Control& l = form_.add(Kind::Label, QStringLiteral("lblExportFileName"));
    l.setCaption(QStringLiteral("Export File Path and Filename:"));
    l.setGeometry(label);
    form_.add(Kind::TextBox, QStringLiteral("txtExportFilename")).setGeometry(box);
    forms::Control& b = form_.add(Kind::Button, QStringLiteral("cmdBrowse"));
    b.setCaption(QStringLiteral("Browse..."));
    b.setGeometry(browse);
    b.onClick.push_back([this] { guarded([this] { cmdBrowse_Click(); }); });
}

void ExportDialogFrame::addCloseButton(forms::Geometry place) {
    forms::Control& c = form_.add(Kind::Button, QStringLiteral("cmdCANCEL"));
    c.setCaption(QStringLiteral("Close"));
    c.setGeometry(place);
    c.onClick.push_back([this] { cmdCANCEL_Click(); });
    form_.cancelButton = QStringLiteral("cmdCANCEL");
}

namespace {

ui::FileDialogSpec databaseFileDialog(const QString& lastChosen) {
    ui::FileDialogSpec request;
    request.title = QStringLiteral("Choose Export Database Filename");
    request.fileName = lastChosen;
    request.filters = {QStringLiteral("*.mdb")};
    request.defaultSuffix = QStringLiteral("mdb");
    return request;
}

// A cancelled dialog gives back the file name it had before.
QString keepChoice(const QString& chosen, QString& lastChosen) {
    if (!chosen.isEmpty())
        lastChosen = chosen;
    return lastChosen;
}

}  // namespace

void ExportDialogFrame::cmdBrowse_Click() {
    // A save dialog: an export names a file that need not exist yet. The export asks its own
    // question about an existing file when it runs, so the dialog asks none.
    ui::FileDialogSpec request = databaseFileDialog(lastBrowsed_);
    request.confirmOverwrite = false;
    form_[QStringLiteral("txtExportFilename")].setText(keepChoice(s_.services.dialogs.saveFile(request), lastBrowsed_));
}

void ExportDialogFrame::cmdCANCEL_Click() {
    form_.unload();
}

void ExportDialogFrame::guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ShowErrorMessage(s_, e);
    }
}

QString ExportDialogFrame::acceptFileName() {
    forms::Control& box = form_[QStringLiteral("txtExportFilename")];
    const ExportNameDecision d = ExportFileNameRule(box.text(), FileSystemExportNameWorld(ProgramOwnFiles(s_)));
    if (box.text() != d.name)
        box.setText(d.name);
    if (d.step == ExportNameDecision::Step::Refuse) {
        MsgBox(s_, d.message);
        form_.setFocus(QStringLiteral("txtExportFilename"));
        return {};
    }
    if (d.step == ExportNameDecision::Step::AskOverwrite) {
        // Yes keeps the file until the new one is complete: the export builds it beside the
        // file and renames it over the file, so an export that fails leaves it as it was.
        if (MsgBox(s_, kExportOverwriteQuestion, ui::Buttons::YesNo) != Answer::Yes)
            return {};
    }
    return d.name;
}

}  // namespace tulve
