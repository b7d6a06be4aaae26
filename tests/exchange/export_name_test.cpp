/*
 * Tests ExportFileNameRule, which takes the name typed for an export and a world of three
 * functions and lists (does a path exist, which files are reserved, do two paths name one file)
 * and returns a step (refuse, copy or ask before overwriting), the name the box then shows, and a
 * refusal message. A fake world of four paths drives a table of cases; one more test builds
 * FileSystemExportNameWorld on a real temporary folder, where a symbolic link and a relative name
 * reach the open database.
 */
#include "exchange/export_name.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tulve {
namespace {

using Step = ExportNameDecision::Step;

// A world of a few files: the open database, the template and the temporary file of the
// compaction are reserved; "/data/old.mdb" exists besides them. Paths name the same file
// when they are equal after cleaning ("/data/./tulve.mdb" is "/data/tulve.mdb").
ExportNameWorld fakeWorld() {
    ExportNameWorld w;
    const QStringList files = {"/data/tulve.mdb", "/prog/wq.dbt", "/prog/ZTEMPZ.MDB", "/data/old.mdb"};
    // Paths are cleaned before lookup, so "/data/./tulve.mdb" exists as "/data/tulve.mdb" does.
    w.exists = [files](const QString& p) { return files.contains(QDir::cleanPath(p)); };
    w.reserved = {"/data/tulve.mdb", "/prog/wq.dbt", "/prog/ZTEMPZ.MDB"};
    // Sameness after cleaning is what lets "/data/./tulve" reach kOwnFileRefused in the table.
    w.sameFile = [](const QString& a, const QString& b) { return QDir::cleanPath(a) == QDir::cleanPath(b); };
    return w;
}

struct NameCase {
    const char* label;
    QString typed;
    Step step;
    QString name;      // what the box shows afterwards
    QString message;   // for a refusal
};

// Lets a failure print the case's label instead of the struct's bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.label;
}

class ExportFileNameRuleCases : public ::testing::TestWithParam<NameCase> {};

TEST_P(ExportFileNameRuleCases, DecidesAsTheRuleSays) {
    const NameCase& c = GetParam();
    const ExportNameDecision d = ExportFileNameRule(c.typed, fakeWorld());
    EXPECT_EQ(d.step, c.step);
    EXPECT_EQ(d.name, c.name);
    EXPECT_EQ(d.message, c.message);
}

// The empty message of every case that is not refused.
const QString kNone;

// ".mdb" is appended unless the name already ends in it in any case ("april.Mdb" kept, "april.xls"
// becomes "april.xls.mdb"); blanks alone are missing but stay in the box; a folder is refused and
// emptied. The last argument names each instance after its label, so labels must be unique and
// hold only identifier characters.
INSTANTIATE_TEST_SUITE_P(
    Names, ExportFileNameRuleCases,
    ::testing::Values(
        NameCase{"Empty", "", Step::Refuse, "", kExportNameMissing},
        NameCase{"BlanksOnly", "   ", Step::Refuse, "   ", kExportNameMissing},
        NameCase{"WithoutExtension", "/out/april", Step::Copy, "/out/april.mdb", kNone},
        NameCase{"LowerExtensionKept", "/out/april.mdb", Step::Copy, "/out/april.mdb", kNone},
        NameCase{"CapitalExtensionKept", "/out/APRIL.MDB", Step::Copy, "/out/APRIL.MDB", kNone},
        NameCase{"MixedExtensionKept", "/out/april.Mdb", Step::Copy, "/out/april.Mdb", kNone},
        NameCase{"OtherExtensionGetsMdb", "/out/april.xls", Step::Copy, "/out/april.xls.mdb", kNone},
        NameCase{"LeadingBlankKept", " /out/april", Step::Copy, " /out/april.mdb", kNone},
        NameCase{"FolderRefusedAndEmptied", "/out/", Step::Refuse, "", kExportNameInvalid},
        NameCase{"FolderWithLowerExtensionRefused", "/out/.mdb", Step::Refuse, "", kExportNameInvalid},
        NameCase{"FolderWithCapitalExtensionPasses", "/out/.MDB", Step::Copy, "/out/.MDB", kNone},
        NameCase{"QuotedUsedAsItStands", "\"/out/april\"", Step::Copy, "\"/out/april\"", kNone},
        NameCase{"QuotedFolderPasses", "\"/out/\"", Step::Copy, "\"/out/\"", kNone},
        NameCase{"LoneQuoteIsNotQuoted", "\"", Step::Copy, "\".mdb", kNone},
        NameCase{"ExistingFileAsked", "/data/old", Step::AskOverwrite, "/data/old.mdb", kNone},
        NameCase{"OpenDatabaseRefused", "/data/tulve.mdb", Step::Refuse, "/data/tulve.mdb", kOwnFileRefused},
        NameCase{"OpenDatabaseByAnotherPathRefused", "/data/./tulve", Step::Refuse, "/data/./tulve.mdb",
                 kOwnFileRefused},
        // The template's name never reaches it: the rule makes it another file.
        NameCase{"TemplateNameBecomesAnotherFile", "/prog/wq.dbt", Step::Copy, "/prog/wq.dbt.mdb", kNone},
        NameCase{"TemporaryFileRefused", "/prog/ZTEMPZ.MDB", Step::Refuse, "/prog/ZTEMPZ.MDB", kOwnFileRefused}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

// The real file system: resolving a link or a relative path still finds the open database.
TEST(ExportFileNameRule, TheOpenDatabaseIsRecognisedThroughALinkAndARelativePath) {
    // A real file, a symbolic link to it, and a world whose reserved list holds the real path.
    QTemporaryDir dir;
    const QString live = dir.filePath(QStringLiteral("tulve.mdb"));
    QFile f(live);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    ASSERT_TRUE(QFile::link(live, dir.filePath(QStringLiteral("link.mdb"))));
    const ExportNameWorld world = FileSystemExportNameWorld({live});
    EXPECT_EQ(ExportFileNameRule(dir.filePath(QStringLiteral("link.mdb")), world).message, kOwnFileRefused);
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // Relative names resolve against the current folder, so "tulve" (with ".mdb" appended) is the
    // open database.
    EXPECT_EQ(ExportFileNameRule(QStringLiteral("tulve"), world).message, kOwnFileRefused);
    EXPECT_EQ(ExportFileNameRule(QStringLiteral("other"), world).step, Step::Copy);
    // Only EXPECTs follow setCurrent, so the working folder is always restored before the next
    // test.
    QDir::setCurrent(before);
}

}  // namespace
}  // namespace tulve
