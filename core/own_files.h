#pragma once

#include "core/session.h"

#include <QString>
#include <QStringList>

namespace tulve {

// The files the program keeps for itself: the open database with its journal, the blank
// template, and the temporary file through which an export is compacted. No export, workbook
// or report may be written over one of them.
QStringList ProgramOwnFiles(const Session& s);

// The temporary file of the compaction, in the program folder.
QString CompactionTempFile(const Session& s);

// True when both paths name the same file: the same file on disk when both exist (so a link
// or a second path to it counts), else the same path once links and "." or ".." are resolved.
bool SameFile(const QString& a, const QString& b);

// True when path names one of the program's own files.
bool IsProgramOwnFile(const Session& s, const QString& path);

// Why the file at path can never be taken as the program's database: it is the compaction's
// work file, which the next export that compacts deletes, or the blank template every new
// database is copied from (compared by the file's identity, so any name or link of them
// counts). Empty for any other file. Only a stat: no descriptor of the file is opened.
QString NotADatabaseBecause(const Session& s, const QString& path);

// True when path names the database the program has open, under any name it has. Only the
// file's identity is looked at: no descriptor of it is opened, since closing one would drop
// every lock the program holds on the file.
bool IsOpenInventory(const Session& s, const QString& path);

// The refusal of such a name, shown by every command that writes a file the user names.
inline const QString kOwnFileRefused =
    QStringLiteral("This file is used by TULVE itself and cannot be an export file. Please choose another filename.");

// The same refusal of a file that Print Screen was asked to print into.
inline const QString kOwnFilePrintRefused =
    QStringLiteral("This file is used by TULVE itself and cannot be printed into. Please choose another filename.");

}  // namespace tulve
