#include "platform/ui/settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

using namespace tulve::ui;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString iniFile() const { return dir.filePath("TULVE2017.ini"); }
    QTemporaryDir dir;
};

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A database (another program's file) whose bytes hold the very lines of a setting.
void writeDatabase(const QString& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TABLE notes (text TEXT);"
                           "INSERT INTO notes VALUES (char(10) || '[Options]' || char(10) || 'DBloc=/data/stolen.mdb' "
                           "|| char(10));",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(SettingsTest, MissingValueGivesTheDefault) {
    Settings settings(iniFile());
    EXPECT_EQ(settings.dbLocation(), QString());
    EXPECT_EQ(settings.value("Options", "DBloc", "none"), "none");
}

TEST_F(SettingsTest, DbLocationIsOptionsDBlocAndSurvivesANewInstance) {
    Settings(iniFile()).setDbLocation("/home/ann/My Data/tulve.mdb");

    Settings reread(iniFile());
    EXPECT_EQ(reread.dbLocation(), "/home/ann/My Data/tulve.mdb");
    EXPECT_EQ(reread.value("Options", "DBloc"), "/home/ann/My Data/tulve.mdb");
    // Another section does not see it.
    EXPECT_EQ(reread.value("Other", "DBloc"), QString());
}

TEST_F(SettingsTest, AnyTextRoundTripsExactly) {
    const QStringList values = {
        QString::fromUtf8("/home/jürgen/Données 2017/tulve.mdb"),
        "C:\\TULVE 2017\\tulve.mdb",
        "  leading and trailing blanks  ",
        "one, two; three = four",
        "\"quoted\" #hash",
        "@Variant(not a variant)",
        QString::fromUtf8("€ 東京"),
        "",
    };
    for (const QString& v : values) {
        Settings(iniFile()).setValue("Options", "Value", v);
        EXPECT_EQ(Settings(iniFile()).value("Options", "Value", "default"), v) << v.toStdString();
    }
}

// Only a regular file of a sane size is read: a pipe would block the start until someone
// wrote into it, and a file of megabytes would take minutes to parse. Such a file reads as
// holding no settings, and a write to it fails with the reason.
TEST_F(SettingsTest, APipeOrAHugeFileHoldsNoSettingsAndCannotBeWritten) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"pipe", [](const QString& file) { ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0); },
         "it is not a regular file"},
        {"huge",
         [](const QString& file) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("[Options]\nDBloc=");
             f.write(QByteArray(5 * 1024 * 1024, 'x'));
             f.write("\n");
         },
         "it is larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(iniFile());
        c.make(iniFile());
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(Settings(iniFile()).dbLocation(), QString());
        QString reason;
        EXPECT_FALSE(Settings(iniFile()).setDbLocation("/data/tulve.mdb", &reason));
        EXPECT_EQ(reason, QString::fromLatin1(c.reason));
        EXPECT_LT(timer.elapsed(), 2000);
    }
}

// A file that does not read as settings holds none, not even lines of a setting found among
// its bytes, and storing a value leaves it byte for byte as it was, also through a symbolic
// link.
TEST_F(SettingsTest, AFileThatIsNoSettingsFileHoldsNoneAndIsNeverWritten) {
    struct Case {
        const char* name;
        std::function<void(const QString& file)> make;
        bool link;  // the settings file is a symbolic link to the file made
    };
    const Case cases[] = {
        {"a database", writeDatabase, false},
        {"a symbolic link to a database", writeDatabase, true},
        {"a letter", [](const QString& file) { writeFile(file, "Dear VESK,\nDBloc=/data/stolen.mdb\n"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(iniFile());
        const QString made = c.link ? dir.filePath("other.db") : iniFile();
        QFile::remove(made);
        c.make(made);
        if (c.link) {
            ASSERT_TRUE(QFile::link(made, iniFile()));
        }
        const QByteArray before = fileBytes(made);

        EXPECT_EQ(Settings(iniFile()).value("Options", "DBloc", "none"), "none");
        QString reason;
        EXPECT_FALSE(Settings(iniFile()).setDbLocation("/data/tulve.mdb", &reason));
        EXPECT_EQ(reason, QStringLiteral("it is not a settings file"));
        EXPECT_EQ(fileBytes(made), before);
        EXPECT_EQ(QFileInfo(iniFile()).isSymLink(), c.link);
    }
}

// A settings file reached through a symbolic link is read and written where the link leads;
// the link stays.
TEST_F(SettingsTest, ASettingsFileBehindASymbolicLinkIsReadAndWritten) {
    const QString real = dir.filePath("real.ini");
    writeFile(real, "[Options]\nDBloc=/data/first.mdb\nProductPage=https://example.com/tulve\n");
    ASSERT_TRUE(QFile::link(real, iniFile()));

    EXPECT_EQ(Settings(iniFile()).dbLocation(), "/data/first.mdb");
    EXPECT_TRUE(Settings(iniFile()).setDbLocation("/data/second.mdb"));

    EXPECT_TRUE(QFileInfo(iniFile()).isSymLink());
    EXPECT_EQ(Settings(real).dbLocation(), "/data/second.mdb");
    EXPECT_EQ(Settings(real).value("Options", "ProductPage"), "https://example.com/tulve");
}

// Without room for the private copy that checks it, a settings file is still read but never
// written.
TEST_F(SettingsTest, AFileThatCannotBeCheckedIsReadButNotWritten) {
    writeFile(iniFile(), "[Options]\nDBloc=/data/first.mdb\n");
    const QString notAFolder = dir.filePath("tmp");
    writeFile(notAFolder, "a file where the temporary folder should be");
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(notAFolder));
    const QString read = Settings(iniFile()).dbLocation();
    QString reason;
    const bool written = Settings(iniFile()).setDbLocation("/data/second.mdb", &reason);
    if (tmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);

    EXPECT_EQ(read, "/data/first.mdb");
    EXPECT_FALSE(written);
    EXPECT_EQ(reason, QStringLiteral("it could not be checked"));
    EXPECT_EQ(Settings(iniFile()).dbLocation(), "/data/first.mdb");
}

// A file that cannot be written (here its folder cannot be made, a file stands in its place):
// the write fails with the reason, and the value is not kept, not even for this run.
TEST_F(SettingsTest, AFileThatCannotBeWrittenSaysWhyAndKeepsNothing) {
    QFile blocker(dir.filePath("config"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString file = dir.filePath("config/TULVE2017/TULVE2017.ini");
    QString reason;
    EXPECT_FALSE(Settings(file).setDbLocation("/data/second.mdb", &reason));
    EXPECT_EQ(reason, QStringLiteral("it cannot be written"));
    EXPECT_EQ(Settings(file).dbLocation(), QString());
}

}  // namespace
