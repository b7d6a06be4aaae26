/*
 * Tests FileWriter's two entries. write hands the fill a QIODevice to write into, and writeFile
 * hands it a temporary path for a library that opens files by name. Each test checks the
 * WriteResult: ok(), the target in file, and a reason on failure. It then checks what the folder
 * holds: the new content after success, or the old bytes and no leftover temporary after failure.
 * The contents and writes helpers are shared by all the tests.
 */
#include "platform/ui/file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tulve::ui;

namespace {

// Gives "<missing>" when the file cannot be opened, so a file that is absent never matches
// expected content, not even empty content.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The fill succeeds only when every byte was written. It leaves the reason untouched, so a success
// carries no reason.
FileWriter::Fill writes(const QByteArray& bytes) {
    return [bytes](QIODevice& out, QString&) { return out.write(bytes) == bytes.size(); };
}

TEST(FileWriter, WritesTheWholeFileAndReplacesAnOldOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath("QA Summary.pdf");
    FileWriter w;
    EXPECT_TRUE(w.write(path, writes("first")).ok());
    const WriteResult r = w.write(path, writes("second"));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.file, path);
    EXPECT_EQ(contents(path), "second");
}

TEST(FileWriter, AContentThatGivesUpLeavesTheOldFileAndNamesItsReason) {
    QTemporaryDir dir;
    const QString path = dir.filePath("export.mdb");
    FileWriter w;
    ASSERT_TRUE(w.write(path, writes("old")).ok());
    // The fill writes "half" and then gives up. Those partial bytes must never reach the target,
    // and its reason must arrive unchanged in r.reason.
    const WriteResult r = w.write(path, [](QIODevice& out, QString& reason) {
        out.write("half");
        reason = QStringLiteral("no structures to export");
        return false;
    });
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.file, path);
    EXPECT_EQ(r.reason, "no structures to export");
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"export.mdb"});   // no temporary left
}

TEST(FileWriter, AFolderThatDoesNotExistNamesTheFileAndAReason) {
    QTemporaryDir dir;
    // Because the "gone" folder does not exist, the write must fail. It must still name the
    // target, give a non-empty reason and create nothing at the path.
    const QString path = dir.filePath("gone/QA Summary.pdf");
    const WriteResult r = FileWriter().write(path, writes("x"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.file, path);
    EXPECT_FALSE(r.reason.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}



// The entry for a library that writes a file by its name.
FileWriter::FillFile writesFile(const QByteArray& bytes) {
    // Opens the temporary path itself, as a library would. It returns false when opening fails or
    // the write comes up short.
    return [bytes](const QString& temporaryPath, QString&) {
        QFile f(temporaryPath);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
}

TEST(FileWriterByName, WritesBesideTheTargetAndReplacesAnOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Descriptions.xlsx");
    FileWriter w;
    QString seenTemporary;
    ASSERT_TRUE(w.writeFile(path, writesFile("first")).ok());
    const WriteResult r = w.writeFile(path, [&](const QString& temporaryPath, QString& reason) {
        seenTemporary = temporaryPath;
        return writesFile("second")(temporaryPath, reason);
    });
    EXPECT_TRUE(r.ok()) << r.reason.toStdString();
    EXPECT_EQ(r.file, path);
    // The temporary must lie in the target's folder under another name. The final entry list shows
    // it is gone once the file is replaced.
    EXPECT_EQ(QFileInfo(seenTemporary).absolutePath(), QFileInfo(path).absolutePath());
    EXPECT_NE(seenTemporary, path);
    EXPECT_EQ(contents(path), "second");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Descriptions.xlsx"});
}

TEST(FileWriterByName, AFailingLibraryWriteLeavesTheOldFileByteForByteAndNamesFileAndReason) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Descriptions.xlsx");
    const QByteArray old("PK\x03\x04 an old workbook\n", 22);
    ASSERT_TRUE(FileWriter().write(path, writes(old)).ok());
    const WriteResult r = FileWriter().writeFile(path, [](const QString& temporaryPath, QString& reason) {
        QFile f(temporaryPath);
        // Leaves half a workbook in the temporary and fails; the target must still hold the old
        // bytes exactly.
        f.open(QIODevice::WriteOnly);
        f.write("half a workbook");
        reason = QStringLiteral("Error creating output xlsx file. Usually a permissions error.");
        return false;
    });
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.file, path);
    EXPECT_EQ(r.reason, "Error creating output xlsx file. Usually a permissions error.");
    EXPECT_EQ(contents(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Descriptions.xlsx"});   // no temporary left
}

TEST(FileWriterByName, ATargetThatCannotBeReplacedNamesTheReasonAndLeavesNoTemporary) {
    struct Case {
        const char* name;
        const char* target;      // relative to a fresh folder
        const char* makeFolder;  // a folder to make first, or nullptr
    };
    // The target cannot be taken in two ways: its folder is missing, or a folder stands at its
    // name (mkpath of a path inside it makes one). Both must fail with the target named and a
    // reason given.
    for (const Case& c : {Case{"missing folder", "gone/Descriptions.xlsx", nullptr},
                          Case{"a folder in its place", "Descriptions.xlsx", "Descriptions.xlsx/inner"}}) {
        QTemporaryDir dir;
        if (c.makeFolder) {
            ASSERT_TRUE(QDir(dir.path()).mkpath(c.makeFolder));
        }
        const QString path = dir.filePath(c.target);
        const WriteResult r = FileWriter().writeFile(path, writesFile("x"));
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_EQ(r.file, path) << c.name;
        EXPECT_FALSE(r.reason.isEmpty()) << c.name;
        EXPECT_FALSE(QFileInfo(path).isFile()) << c.name;
        // entryList(QDir::Files) lists files only, so the folder standing at the target's name in
        // the second case does not count; an empty list means no temporary survived.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{}) << c.name;
    }
}
}  // namespace
