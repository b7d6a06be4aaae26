#include "platform/ui/files_by_name.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QWidget>

namespace tulve::ui {

QIcon IconsByName::icon(const QFileInfo& info) const {
    if (info.isDir())
        return QFileIconProvider::icon(info.isRoot() ? Drive : Folder);
    const QMimeType mime = byName(info);
    for (const QString& name : {mime.iconName(), mime.genericIconName()})
        if (QIcon themed = QIcon::fromTheme(name); !themed.isNull())
            return themed;
    return QFileIconProvider::icon(File);
}

QString IconsByName::type(const QFileInfo& info) const {
    if (info.isDir())
        return info.isRoot() ? QStringLiteral("Drive") : QStringLiteral("Folder");
    const QMimeType mime = byName(info);
    return mime.isDefault() ? QStringLiteral("File") : mime.comment();
}

QMimeType IconsByName::byName(const QFileInfo& info) const {
    return mimes_.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
}

void ListFilesByName(QWidget& widget) {
    // One provider serves every list for the whole run: a model keeps a pointer to it.
    static IconsByName icons;
    // A window is searched whole; any other widget for the lists it owns itself, which a
    // window polished before it was made could not have found.
    const auto scope = widget.isWindow() ? Qt::FindChildrenRecursively : Qt::FindDirectChildrenOnly;
    for (QFileSystemModel* model : widget.findChildren<QFileSystemModel*>(Qt::FindChildOptions(scope))) {
        if (model->iconProvider() == &icons)
            continue;
        // A file dialog refreshes the icons of its side bar with it.
        if (auto* dialog = qobject_cast<QFileDialog*>(model->parent()))
            dialog->setIconProvider(&icons);
        else
            model->setIconProvider(&icons);
    }
}

}  // namespace tulve::ui
