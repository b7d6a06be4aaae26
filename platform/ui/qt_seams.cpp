#include "platform/ui/qt_seams.h"

#include "platform/ui/files_by_name.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <stdexcept>

namespace tulve::ui {

namespace {

// The buttons of each set, in the order the user sees them; the first is the default.
std::vector<QMessageBox::StandardButton> standardButtons(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok: return {QMessageBox::Ok};
    case Buttons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case Buttons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    case Buttons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case Buttons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case Buttons::AbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    }
    return {QMessageBox::Ok};
}

Answer toAnswer(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ignore: return Answer::Ignore;
    default: return Answer::Cancel;
    }
}

// The answer a box gives when the user closes it without pressing a button (Escape or the
// window's close button): Cancel where the set has one, otherwise what Qt treats as the
// escape button of the set.
Answer closedAnswer(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    default: return Answer::Cancel;
    }
}

QMessageBox::Icon toQtIcon(Icon icon) {
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// The window that owns a dialog shown now: the active window, unless it is hidden. A window
// being unloaded is hidden at once and deleted a moment later, while the window system may
// still report it active; a dialog it owned would go with it while still open.
QWidget* ownerWindow() {
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

// Runs a file dialog of Qt's own, whose reading of the folder is known (a native one reads
// the files it lists in this process as it sees fit), telling the files apart by their names.
// Gives the path chosen; empty when cancelled.
QString runDialog(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ListFilesByName(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

QString runFileDialog(const FileDialogSpec& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(ownerWindow(), request.title, request.folder);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!request.filters.isEmpty())
        dialog.setNameFilters(request.filters);
    QString suffix = request.defaultSuffix;
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    return runDialog(dialog);
}

// Qt's print dialog tries the file it is to print into when OK is pressed, before it asks
// about replacing it: it opens the file for writing and closes it again, and closing any
// descriptor of a file drops every lock this process holds on it. So OK first puts the file to
// the program's check; the dialog's own checks, and its closing, follow only for a file the
// check took. A refused file leaves the dialog open for another choice.
void checkOutputFirst(QPrintDialog& dialog, const Printer::OutputCheck& acceptOutput) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!acceptOutput || !buttons || !fileName)
        return;
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, fileName, acceptOutput] {
        // The box is enabled exactly while the dialog prints into a file.
        const QString file = fileName->text();
        if (fileName->isEnabled() && !file.isEmpty() && !acceptOutput(file))
            return;
        if (!QMetaObject::invokeMethod(&dialog, "_q_checkFields"))
            dialog.accept();
    });
}

}  // namespace

Answer QtDialogs::message(const Message& m) {
    QMessageBox box(ownerWindow());
    // The program's texts are plain: a "<" in a message must not turn it into markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(m.text);
    box.setWindowTitle(m.title);
    box.setIcon(toQtIcon(m.icon));
    const auto buttons = standardButtons(m.buttons);
    QMessageBox::StandardButtons set;
    for (auto b : buttons)
        set |= b;
    box.setStandardButtons(set);
    box.setDefaultButton(buttons.front());
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked)
        return closedAnswer(m.buttons);
    return toAnswer(box.standardButton(clicked));
}

QString QtDialogs::openFile(const FileDialogSpec& request) {
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

QString QtDialogs::saveFile(const FileDialogSpec& request) {
    return runFileDialog(request, QFileDialog::AcceptSave);
}

QString QtDialogs::browseFolder(const QString& title, const QString& folder) {
    QFileDialog dialog(ownerWindow(), title, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return runDialog(dialog);
}

void QtDialogs::beep() {
    QApplication::beep();
}

bool QtPrinter::printImage(const QImage& image, const QString& documentName, const OutputCheck& acceptOutput) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    QPrintDialog dialog(&printer, ownerWindow());
    checkOutputFirst(dialog, acceptOutput);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return PrintImageOn(printer, image, acceptOutput);
}

bool PrintImageOn(QPrinter& printer, const QImage& image, const Printer::OutputCheck& acceptOutput) {
    // Printing into a file opens it for writing at once, whatever it held: a file the program
    // may not write is refused first, whatever the print dialog asked about replacing it.
    const QString file = printer.outputFileName();
    if (!file.isEmpty() && acceptOutput && !acceptOutput(file))
        return false;

    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error(
            QStringLiteral("Could not start printing on the printer \"%1\".").arg(printer.printerName()).toStdString());
    // Fit the picture to the printable area, keeping its proportions.
    const QRect page = painter.viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), image);
    painter.end();
    return true;
}

}  // namespace tulve::ui
