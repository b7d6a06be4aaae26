/*
 * Both shells refuse any address that isWebAddress rejects. The desktop shell hands addresses and
 * files to QDesktopServices, while the recording shell and printer only collect what they would
 * have opened or printed.
 */
#include "platform/ui/shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace tulve::ui {

bool isWebAddress(const QString& address) {
    // StrictMode makes QUrl reject malformed input rather than repair it. A relative URL fails the
    // check below, and so does one without a host, such as a mailto: address.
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
    // Unlike openUrl, this records any path, even an empty one, as long as opensFiles is set.
    if (!opensFiles)
        return false;
    opened << path;
    return true;
}

bool RecordingPrinter::printImage(const QImage& image, const QString& documentName, const OutputCheck& acceptOutput) {
    if (!outputFile.isEmpty() && acceptOutput && !acceptOutput(outputFile))
        return false;
    printed.push_back(documentName);
    images.push_back(image);
    return true;
}

}  // namespace tulve::ui
