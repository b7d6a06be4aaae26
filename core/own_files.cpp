/*
 * Tells whether a path names one of the program's own files: the open database and its journal,
 * the blank template, or the compaction work file. Callers use this to refuse such a path.
 * SameFile compares device and inode when both paths can be stat'ed. Otherwise it compares the
 * paths after resolvedPath has followed their links. Each other function builds its own-file paths
 * from the session's program folder and open database, then compares with SameFile.
 */
#include "core/own_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace tulve {

namespace {

// The path a name leads to once its links are followed: the canonical path of an existing
// file; for a missing one, its folder's canonical path with its own name (a dangling link is
// followed to the name it points at).
QString resolvedPath(const QString& path) {
    QString p = QFileInfo(path).absoluteFilePath();
    // Forty hops bound the walk, so a cycle of links ends instead of looping.
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(p);
        if (info.exists())
            return info.canonicalFilePath();
        if (!info.isSymLink())
            break;
        p = info.symLinkTarget();
    }
    const QFileInfo info(p);
    // When the folder also does not exist, canonicalFilePath is empty and the cleaned absolute
    // path is used; "/x/y/../f" with no "/x" gives "/x/f".
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : QDir(folder).filePath(info.fileName());
}

QString templateFile(const Session& s) {
    return QDir(s.services.programDir).filePath(QStringLiteral("wq.dbt"));
}

}  // namespace

QString CompactionTempFile(const Session& s) {
    return QDir::toNativeSeparators(QDir(s.services.programDir).filePath(QStringLiteral("ZTEMPZ.MDB")));
}

QStringList ProgramOwnFiles(const Session& s) {
    QStringList files;
    // The journal is named after the database. Both entries are skipped when no database is open.
    if (s.inventory && !s.inventory->DbPath.isEmpty())
        files << s.inventory->DbPath << s.inventory->DbPath + QStringLiteral("-journal");
    files << templateFile(s) << CompactionTempFile(s);
    return files;
}

QString NotADatabaseBecause(const Session& s, const QString& path) {
    const QString named = QDir::toNativeSeparators(path);
    if (SameFile(path, CompactionTempFile(s)))
        return QStringLiteral(
                   "\"%1\" is the work file through which TULVE compacts its exports (ZTEMPZ.MDB in the "
                   "program folder), and the next survey or structure export deletes it. TULVE cannot use "
                   "it as its database. To keep what it holds, copy it under another name and open the "
                   "copy.")
            .arg(named);
    if (SameFile(path, templateFile(s)))
        return QStringLiteral(
                   "\"%1\" is the blank template from which TULVE makes every new database (wq.dbt in the "
                   "program folder). TULVE cannot use it as its database.")
            .arg(named);
    return {};
}

bool SameFile(const QString& a, const QString& b) {
    struct stat sa = {};
    struct stat sb = {};
    // Device and inode match across hard links and differently spelled paths; if either stat
    // fails, the path comparison decides.
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return resolvedPath(a) == resolvedPath(b);
}

bool IsOpenInventory(const Session& s, const QString& path) {
    // An empty path, or a session without an open database, never matches.
    return !path.isEmpty() && s.inventory && !s.inventory->DbPath.isEmpty() && SameFile(path, s.inventory->DbPath);
}

bool IsProgramOwnFile(const Session& s, const QString& path) {
    if (path.isEmpty())
        return false;
    for (const QString& own : ProgramOwnFiles(s))
        if (SameFile(path, own))
            return true;
    return false;
}

}  // namespace tulve
