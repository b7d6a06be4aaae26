#pragma once

#include <QFileIconProvider>
#include <QMimeDatabase>

class QWidget;

namespace tulve::ui {

// The icons and kinds of the files a file list shows, told from their names alone. Qt's own
// guess reads the first bytes of a file whose name says nothing (an inventory kept without
// ".mdb", say) through a descriptor it then closes, and closing any descriptor of a file drops
// every lock this process holds on it: merely listing the folder of the open inventory would
// leave it free for another program to write.
class IconsByName : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QMimeType byName(const QFileInfo& info) const;
    QMimeDatabase mimes_;
};

// Gives every list of files inside widget (a file dialog's, or a file-name box's completer,
// such as the print dialog's) the icons and kinds told by name. Such a list reads a folder's
// files only once events run, so this is in time whenever it runs before then: the program's
// application object does it for every widget as it is first polished, before it is shown.
void ListFilesByName(QWidget& widget);

}  // namespace tulve::ui
