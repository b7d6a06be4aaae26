#include "platform/ui/settings.h"

#include <QTemporaryDir>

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

}  // namespace
