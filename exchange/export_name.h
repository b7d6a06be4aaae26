#pragma once

#include "core/own_files.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tulve {

// What the export dialogs do with the text of their file-name box before anything is copied.
struct ExportNameDecision {
    enum class Step {
        Refuse,          // show message, focus back to the box; nothing is written
        AskOverwrite,    // a file of that name exists: ask, and replace it only on Yes
        Copy,            // no such file: go on and copy
    };
    Step step = Step::Refuse;
    QString name;          // the text the box shows afterwards (".mdb" may have been appended)
    QString message;       // for Refuse
};

// What the rule needs to know of the file system, passed in so that the rule itself stays a
// pure function of its inputs.
struct ExportNameWorld {
    // True when a file (or anything else) stands at the path.
    std::function<bool(const QString& path)> exists;
    // The files that must never be replaced by an export: the open database, the template and
    // the compaction's temporary file.
    QStringList reserved;
    // Two paths name the same file (the same file on disk, or the same path once resolved).
    std::function<bool(const QString& a, const QString& b)> sameFile;
};

inline const QString kExportNameMissing = QStringLiteral("Please select filename");
inline const QString kExportNameInvalid = QStringLiteral("Please specify a valid filename");
inline const QString kExportOverwriteQuestion = QStringLiteral("FileName already exists.  Do you wish to overwrite?");

// The export file-name rule, in its order: blank text refused; a text in double quotes used as
// it stands; otherwise ".mdb" appended unless the name ends in it (any letter case), and a name
// that then holds a folder separator followed by ".mdb" (typed as a folder) refused with the
// box emptied; a name of one of the program's own files refused; an existing file asked about.
ExportNameDecision ExportFileNameRule(const QString& typed, const ExportNameWorld& world);

// The world of the running program: the real file system and its own files.
ExportNameWorld FileSystemExportNameWorld(const QStringList& reserved);

}  // namespace tulve
