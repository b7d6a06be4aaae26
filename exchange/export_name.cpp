/*
 * Turns the text of an export dialog's file-name box into a decision, name and message. Blank text
 * is refused, and unquoted text gets ".mdb" unless it is a folder. Names of the program's own
 * files are refused, and otherwise the result is to ask about an existing file or to copy. The
 * file-system tests come from the ExportNameWorld.
 */
#include "exchange/export_name.h"

#include <QDir>
#include <QFileInfo>

namespace tulve {

ExportNameDecision ExportFileNameRule(const QString& typed, const ExportNameWorld& world) {
    ExportNameDecision d;
    d.name = typed;
    if (typed.trimmed().isEmpty()) {
        d.message = kExportNameMissing;
        return d;
    }
    // Quoted text skips the suffix and folder checks and keeps its quotes in the name.
    const bool quoted = typed.size() >= 2 && typed.startsWith(QLatin1Char('"')) && typed.endsWith(QLatin1Char('"'));
    if (!quoted) {
        // Compared in any case: "a.MDB" stays as it is, while "a.txt" becomes "a.txt.mdb".
        if (!typed.right(4).endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
            d.name += QStringLiteral(".mdb");
        // A name typed as a folder ("/home/op/") has become "/home/op/.mdb".
        if (d.name.contains(QDir::separator() + QStringLiteral(".mdb"))) {
            d.name.clear();
            d.message = kExportNameInvalid;
            return d;
        }
    }
    for (const QString& own : world.reserved) {
        // Empty entries are skipped, so an unset reserved path matches nothing.
        if (!own.isEmpty() && world.sameFile(d.name, own)) {
            d.message = kOwnFileRefused;
            return d;
        }
    }
    d.step = world.exists(d.name) ? ExportNameDecision::Step::AskOverwrite : ExportNameDecision::Step::Copy;
    return d;
}

ExportNameWorld FileSystemExportNameWorld(const QStringList& reserved) {
    ExportNameWorld w;
    // A dangling symlink also counts as existing, so the user is asked before it is replaced.
    w.exists = [](const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); };
    w.reserved = reserved;
    w.sameFile = SameFile;
    return w;
}

}  // namespace tulve
