#include "platform/ui/settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
