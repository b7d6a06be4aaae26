#include "platform/ui/shell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

#include <stdexcept>

namespace tulve::ui {

bool isWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    return scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0
        || scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

bool DesktopShell::openUrl(const QString& address) {
    if (!isWebAddress(address))
        return false;
    return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

bool DesktopShell::openFile(const QString& path) {
    if (path.isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool RecordingShell::openUrl(const QString& address) {
    if (!isWebAddress(address))
        return false;
    opened << address;
    return true;
}

bool RecordingShell::openFile(const QString& path) {
    opened << path;
    return true;
}

bool QtPrinter::printImage(const QImage& image, const QString& documentName) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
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

bool RecordingPrinter::printImage(const QImage& image, const QString& documentName) {
    printed.push_back(documentName);
    images.push_back(image);
    return true;
}

}  // namespace tulve::ui
