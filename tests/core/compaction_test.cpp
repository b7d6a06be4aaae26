/*
 * Tests CompactDatabase, which compacts an exported database through a work file in the program
 * folder. Its file operations come as a CompactionSteps set, and the tests start from
 * FileSystemCompactionSteps and replace single functions to fake free space or make one step fail.
 * Each test builds a fresh ExportedCopy, runs the compaction, then checks the dialogs shown, the
 * file's hash or size, whether the work file is left, and that the result is intact. The failure
 * table picks its step by counting compactions, relying on the order: delete leftover, compact,
 * delete original, compact again, delete work file.
 */
#include "core/compaction.h"
#include "tests/support/core_fixture.h"
#include "tests/support/write_lock_probe.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <stdexcept>

namespace tulve {
namespace {

using test::CoreFixture;

// Findings whose EquipID is below this survive the delete in the constructor, so every intact file
// must count exactly this many rows in QC.
constexpr int kKeptFindings = 50;

// A hash of the whole file, used to prove that a file was left byte for byte as it was.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// An exported copy with room to gain: many findings written, most of them deleted again.
struct ExportedCopy {
    CoreFixture app;
    QString file;
    QString temp;
    // A folder puts the copy in a subfolder of the program folder, so the file and the work file
    // lie in different folders and the free-space test can tell their checks apart.
    ExportedCopy(const QString& folder = {}) {
        QString dir = app.programDir();
        if (!folder.isEmpty()) {
            QDir(dir).mkpath(folder);
            dir = app.path(folder);
        }
        file = dir + QStringLiteral("/survey.mdb");
        // The work file always sits in the program folder under this name, wherever the copy lies.
        temp = app.path(QStringLiteral("ZTEMPZ.MDB"));
        QFile::copy(app.dbFile(), file);
        // Owner read and write, so the compaction can rewrite and delete the copy.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        auto db = app.openDirect(file);
        db->begin();
        // 1500 rows of about 400 bytes each, of which all but 50 are deleted, leave free pages for
        // a compaction to reclaim, so a smaller file proves it ran.
        const QString padding(400, QLatin1Char('x'));
        for (int i = 0; i < 1500; ++i)
            db->execute(QStringLiteral("INSERT INTO QC (UserID, Month, Year, Level, CmplxID, StructID, EquipType, "
                                       "EquipID, FieldID, \"Desc\", Comments, EditMode) "
                                       "VALUES ('12345', 1, 2017, 'EQUIPMENT', '10001', 'A', 'FLA', ?, 'Hours', ?, "
                                       "'', 'ACTV')"),
                        {QString::number(i), padding});
        // EquipID holds the texts "0" to "1499"; the cast compares them as numbers, so rows 0 to
        // 49 stay.
        db->execute(QStringLiteral("DELETE FROM QC WHERE CAST(EquipID AS INTEGER) >= ?"), {kKeptFindings});
        db->commit();
    }
    // The file is a sound database holding the findings that were kept.
    void expectIntact(const QString& path) const {
        auto db = app.openDirect(path);
        EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM QC")).toInt(), kKeptFindings);
        // The table EA_LOA shows that the rest of the schema survived, not just QC.
        EXPECT_TRUE(db->hasTable(QStringLiteral("EA_LOA")));
    }
};

TEST(CompactDatabase, SuccessLeavesOneSmallerIntactFile) {
    ExportedCopy copy;
    const qint64 before = QFileInfo(copy.file).size();

    CompactDatabase(copy.app.s, copy.file, copy.temp);

    // A success shows no dialog at all; the streamed texts name any unexpected message in the
    // failure output.
    EXPECT_TRUE(copy.app.dialogs.shown.empty()) << copy.app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_LT(QFileInfo(copy.file).size(), before);
    EXPECT_FALSE(QFile::exists(copy.temp));
    copy.expectIntact(copy.file);
}

TEST(CompactDatabase, ATemporaryFileLeftFromAnEarlierRunIsReplaced) {
    ExportedCopy copy;
    // A stale work file from an interrupted run must be deleted and replaced, not refused.
    QFile left(copy.temp);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("interrupted");
    left.close();

    CompactDatabase(copy.app.s, copy.file, copy.temp);

    EXPECT_TRUE(copy.app.dialogs.shown.empty());
    EXPECT_FALSE(QFile::exists(copy.temp));
    copy.expectIntact(copy.file);
}

TEST(CompactDatabase, FreeSpaceOfBothVolumesIsComparedWithTheFileSize) {
    ExportedCopy copy(QStringLiteral("exports"));
    const QString tempFolder = QFileInfo(copy.temp).absolutePath();
    const QString fileFolder = QFileInfo(copy.file).absolutePath();
    struct Case {
        const char* name;
        // Signed, so -1 reports one byte less than the file's size; the sum is taken in intmax_t
        // before it becomes the unsigned value the step returns.
        int tempVolumeSpare;   // free bytes beyond the file's size
        int fileVolumeSpare;
        bool compacted;
    };
    // Free space equal to the file's size is enough on each volume; for a 1000-byte file, 999 free
    // bytes on either volume refuse the compaction.
    const Case cases[] = {
        {"one byte short where the temporary file goes", -1, 1000000, false},
        {"one byte short where the file lies", 1000000, -1, false},
        {"exactly the file size on both", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same copy serves every case, so the dialogs of the previous case are cleared first.
        copy.app.dialogs.clear();
        const auto size = static_cast<std::intmax_t>(QFileInfo(copy.file).size());
        QStringList asked;
        CompactionSteps steps = FileSystemCompactionSteps();
        steps.freeSpace = [&](const QString& folder) {
            asked << folder;
            return static_cast<std::uintmax_t>(size + (folder == tempFolder ? c.tempVolumeSpare : c.fileVolumeSpare));
        };
        const QByteArray before = fileHash(copy.file);

        CompactDatabase(copy.app.s, copy.file, copy.temp, steps);

        // Only the work file's folder is required when refused, so a check that stops at the first
        // volume found short also passes.
        EXPECT_TRUE(asked.contains(tempFolder));
        if (c.compacted) {
            EXPECT_TRUE(asked.contains(fileFolder));
            EXPECT_TRUE(copy.app.dialogs.shown.empty());
            EXPECT_LT(QFileInfo(copy.file).size(), size);
        } else {
            ASSERT_EQ(copy.app.dialogs.shown.size(), 1u);
            EXPECT_EQ(copy.app.dialogs.shown[0].text, QStringLiteral("Not enough disk space to compact database!"));
            EXPECT_EQ(copy.app.dialogs.shown[0].title, QStringLiteral("TULVE 2017"));
            // A refusal leaves the file byte for byte as it was.
            EXPECT_EQ(fileHash(copy.file), before);
        }
        EXPECT_FALSE(QFile::exists(copy.temp));
        copy.expectIntact(copy.file);
    }
}

// Which step of the compaction is made to fail.
enum class Fail { DeleteLeftover, FirstCopy, DeleteOriginal, SecondCopy, DeleteTemp };

struct StepCase {
    const char* name;
    Fail fail;
    const char* message;
    bool compacted;     // the file at the original path is the compacted copy
    // Whether the work file is expected to exist after the run.
    bool tempRemains;
};

TEST(CompactDatabase, AFailureAtEachStepShowsItsMessageAndNeverLosesTheData) {
    const StepCase cases[] = {
        {"leftover temporary file cannot be deleted", Fail::DeleteLeftover,
         "Temp file could not be deleted - Check disk.", false, true},
        {"first compaction fails halfway", Fail::FirstCopy,
         "Could not compact exported database. Check available disk space.", false, false},
        {"original cannot be deleted", Fail::DeleteOriginal, "Could not compact database.", false, false},
        {"second compaction fails halfway", Fail::SecondCopy,
         "Could not compact exported database. Restoring original file.", true, false},
        {"temporary file cannot be deleted at the end", Fail::DeleteTemp,
         "Temp file could not be deleted - Check disk.", true, true},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExportedCopy copy;
        if (c.fail == Fail::DeleteLeftover) {
            QFile left(copy.temp);
            left.open(QIODevice::WriteOnly);
            left.write("interrupted");
        }
        const QByteArray original = fileHash(copy.file);
        const qint64 originalSize = QFileInfo(copy.file).size();
        const CompactionSteps real = FileSystemCompactionSteps();
        CompactionSteps steps = real;
        // Counts calls to compact; the remove fake reads it to tell the deletion of a leftover
        // work file (before any compaction) from the final cleanup (after the second), since both
        // remove the same path.
        int compactions = 0;
        steps.remove = [&](const QString& path) {
            if (c.fail == Fail::DeleteLeftover && path == copy.temp && compactions == 0)
                return false;
            if (c.fail == Fail::DeleteOriginal && path == copy.file)
                return false;
            if (c.fail == Fail::DeleteTemp && path == copy.temp && compactions == 2)
                return false;
            return real.remove(path);
        };
        steps.compact = [&](const QString& from, const QString& to) {
            ++compactions;
            if ((c.fail == Fail::FirstCopy && compactions == 1) || (c.fail == Fail::SecondCopy && compactions == 2)) {
                // The failing step leaves a target holding only a header text, then throws as a
                // full disk would, so the code must cope with a half-written file.
                QFile partial(to);   // a disk that fills up leaves half a file behind
                partial.open(QIODevice::WriteOnly);
                partial.write("SQLite format 3");
                throw std::runtime_error("disk full");
            }
            real.compact(from, to);
        };

        CompactDatabase(copy.app.s, copy.file, copy.temp, steps);

        // Each failure shows exactly one message, with an OK button and no icon. Whatever fails, a
        // sound file remains at the original path: after the second compaction fails it is the
        // compacted copy, smaller than before, with no work file left.
        ASSERT_EQ(copy.app.dialogs.shown.size(), 1u);
        EXPECT_EQ(copy.app.dialogs.shown[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(copy.app.dialogs.shown[0].title, QStringLiteral("TULVE 2017"));
        EXPECT_EQ(copy.app.dialogs.shown[0].buttons, ui::Buttons::Ok);
        EXPECT_EQ(copy.app.dialogs.shown[0].icon, ui::Icon::None);
        ASSERT_TRUE(QFile::exists(copy.file));
        if (c.compacted)
            EXPECT_LT(QFileInfo(copy.file).size(), originalSize);
        else
            EXPECT_EQ(fileHash(copy.file), original);
        copy.expectIntact(copy.file);
        EXPECT_EQ(QFile::exists(copy.temp), c.tempRemains);
    }
}

// The work file, or the file to compact, is the database the program holds open under whatever
// name: nothing is measured, deleted or written, the user is told, and no success is reported.
TEST(CompactDatabase, TheOpenDatabaseUnderAnyNameIsNeverTouched) {
    struct Case {
        const char* name;
        bool asWorkFile;  // else as the file to compact
        // Gives the open database the name the compaction is handed.
        std::function<QString(const ExportedCopy&)> nameOf;
    };
    const auto hardLink = [](const ExportedCopy& copy) {
        const QString link = copy.app.path(QStringLiteral("ZTEMPZ.MDB"));
        // A hard link shares the file itself, so only the file's identity, not its path text,
        // shows that it is the open database.
        EXPECT_EQ(::link(QFile::encodeName(copy.app.dbFile()).constData(), QFile::encodeName(link).constData()), 0);
        return link;
    };
    const auto symLink = [](const ExportedCopy& copy) {
        const QString link = copy.app.path(QStringLiteral("ZTEMPZ.MDB"));
        EXPECT_TRUE(QFile::link(copy.app.dbFile(), link));
        return link;
    };
    const Case cases[] = {
        {"the work file is the database's own path", true, [](const ExportedCopy& c) { return c.app.dbFile(); }},
        {"the work file is a hard link to it", true, hardLink},
        {"the work file is a symbolic link to it", true, symLink},
        {"the file to compact is a symbolic link to it", false, symLink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportedCopy copy;
        // The program must hold its own database open, since that database is what the compaction
        // has to leave alone.
        copy.app.seedOperator();
        copy.app.openDatabase();
        ASSERT_TRUE(copy.app.s.dbOpen());
        const QString name = c.nameOf(copy);
        // asWorkFile decides which argument gets the other name of the open database; the other
        // keeps the export's usual path.
        const QString file = c.asWorkFile ? copy.file : name;
        const QString temp = c.asWorkFile ? name : copy.temp;
        const QByteArray exported = fileHash(copy.file);

        EXPECT_FALSE(CompactDatabase(copy.app.s, file, temp));

        EXPECT_EQ(copy.app.dialogs.texts(),
                  QStringList{QStringLiteral("The export was stopped and nothing was deleted: \"%1\" is the database "
                                             "TULVE has open, and compacting the export would have deleted it.")
                                  .arg(name)});
        // The lock is still held and the connection still reads the seeded operator, so the
        // database was neither closed nor changed.
        EXPECT_EQ(test::AnotherProgramFinds(copy.app.dbFile()), QStringLiteral("held"));
        EXPECT_TRUE(QFileInfo::exists(name));
        EXPECT_EQ(fileHash(copy.file), exported);
        EXPECT_EQ(copy.app.s.inv().Db->scalar(QStringLiteral("SELECT VESK_CO_NUM FROM CO_COMPANY")).toString(),
                  QStringLiteral("12345"));
        EXPECT_EQ(copy.app.s.inv().Db->scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                  QStringLiteral("ok"));
    }
}

TEST(CompactDatabase, AFileThatCannotBeMeasuredFailsBeforeAnyMessage) {
    CoreFixture app;
    try {
        // This file does not exist, so measuring its size fails.
        CompactDatabase(app.s, app.path(QStringLiteral("gone.mdb")), app.path(QStringLiteral("ZTEMPZ.MDB")));
        FAIL() << "no error raised";
    } catch (const db::DbError& e) {
        // The failure comes out as a DbError numbered 53, before any dialog and before any work
        // file is made.
        EXPECT_EQ(e.number(), 53);
    }
    EXPECT_TRUE(app.dialogs.shown.empty());
    EXPECT_FALSE(QFile::exists(app.path(QStringLiteral("ZTEMPZ.MDB"))));
}

}  // namespace
}  // namespace tulve
