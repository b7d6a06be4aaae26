#include "platform/ui/file_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tulve::ui;

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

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
    const QString path = dir.filePath("gone/QA Summary.pdf");
    const WriteResult r = FileWriter().write(path, writes("x"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.file, path);
    EXPECT_FALSE(r.reason.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
