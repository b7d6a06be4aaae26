#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tulve::ui {

// Opens documents and web pages with the desktop's default handler. Web addresses are
// opened only when they use http or https; anything else is refused (returns false).
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool openUrl(const QString& address) = 0;
    virtual bool openFile(const QString& path) = 0;
};

class DesktopShell : public Shell {
public:
    bool openUrl(const QString& address) override;
    bool openFile(const QString& path) override;
};

// True when the address is an absolute http or https URL.
bool isWebAddress(const QString& address);

class RecordingShell : public Shell {
public:
    bool openUrl(const QString& address) override;
    bool openFile(const QString& path) override;
    QStringList opened;
    // False plays a desktop where no program can show a file: openFile fails.
    bool opensFiles = true;
};

// Prints a picture of a window, through the system's print dialog.
class Printer {
public:
    // Says whether the file the print dialog chose to print into may be written; a check that
    // refuses it has said why.
    using OutputCheck = std::function<bool(const QString& file)>;

    virtual ~Printer() = default;
    // Returns false when the user cancelled the print dialog or acceptOutput refused the file
    // chosen: nothing is printed then. Raises std::runtime_error when printing fails.
    virtual bool printImage(const QImage& image, const QString& documentName, const OutputCheck& acceptOutput) = 0;
};

class RecordingPrinter : public Printer {
public:
    bool printImage(const QImage& image, const QString& documentName, const OutputCheck& acceptOutput) override;
    // The file the print dialog answers with, as when the user prints into a file; empty: a printer.
    QString outputFile;
    std::vector<QString> printed;  // document names, in order
    std::vector<QImage> images;
};

}  // namespace tulve::ui
