#pragma once

#include "core/session.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace tulve {

// The file operations a compaction is made of. FileSystemCompactionSteps() gives the real
// ones; a test replaces single members to make one step fail.
struct CompactionSteps {
    // Free bytes of the whole volume that holds the folder (not only the part available to
    // the current user). Raises std::exception when the volume cannot be asked.
    std::function<std::uintmax_t(const QString& folder)> freeSpace;
    std::function<bool(const QString& path)> exists;
    // Each returns false when the file could not be deleted or moved.
    std::function<bool(const QString& path)> remove;
    std::function<bool(const QString& from, const QString& to)> rename;
    // Writes a compacted copy of the database file `from` as the new file `to`. Raises
    // std::exception on failure.
    std::function<void(const QString& from, const QString& to)> compact;
};

CompactionSteps FileSystemCompactionSteps();

// The length in bytes of a file, measured by opening it for reading. Raises db::DbError for
// a missing (53) or unreadable (75) file.
qint64 FileSizeBytes(const QString& path);

// Compacts the closed database file `file` through the temporary file `temp` (the export
// commands pass "ZTEMPZ.MDB" in the program folder): refused before anything is measured or
// deleted when either file is the open database (by the file's identity: the same path, a hard
// or a symbolic link), and when a volume holding either file has fewer free bytes than the
// file is long; a temporary file left from an earlier run is deleted first; the file is
// compacted into the temporary file, the original deleted, and the temporary file compacted
// back into the original's place and deleted. Every outcome but success is reported by a
// message box (OK, no title of its own), and the data is never lost: when the last copy
// fails, the compacted temporary file is moved into the original's place.
// Raises only what fails before any message (the file cannot be measured or the volume
// asked) and a temporary file that cannot be deleted after a failed first compaction.
// Returns true when the file was compacted and the temporary file is gone, false after any
// message, so that a caller never reports success after one.
bool CompactDatabase(Session& s, const QString& file, const QString& temp,
                     const CompactionSteps& steps = FileSystemCompactionSteps());

}  // namespace tulve
