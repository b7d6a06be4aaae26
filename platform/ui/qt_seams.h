#pragma once

#include "platform/ui/dialogs.h"
#include "platform/ui/shell.h"

class QPrinter;

namespace tulve::ui {

// The seams' implementations that need widgets: the program links them, the core does not.

// Shows real Qt dialogs, owned by the active window.
class QtDialogs : public Dialogs {
public:
    Answer message(const Message& m) override;
    QString openFile(const FileDialogSpec& request) override;
    QString saveFile(const FileDialogSpec& request) override;
    QString browseFolder(const QString& title, const QString& folder) override;
    void beep() override;
};

// Prints through the system's print dialog, owned by the active window.
class QtPrinter : public Printer {
public:
    bool printImage(const QImage& image, const QString& documentName, const OutputCheck& acceptOutput) override;
};

// Prints image on a printer the print dialog has set up: into its output file, when it has
// one, only once acceptOutput took that file. Returns false when it was refused; raises
// std::runtime_error when printing fails.
bool PrintImageOn(QPrinter& printer, const QImage& image, const Printer::OutputCheck& acceptOutput);

}  // namespace tulve::ui
