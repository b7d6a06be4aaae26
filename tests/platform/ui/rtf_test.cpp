#include "platform/ui/rtf.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace tulve::ui;

namespace {

// One run of equally formatted text as the help window shows it.
struct TextRun {
    // Index of the block holding the run, counted from the document's first block.
    int block;
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Point size as the fragment's format reports it. Where no \fs is in force, the tests expect
    // 12.
    double points = 12;

    // The defaulted comparison lets EXPECT_EQ compare whole vectors of runs. With PrintTo, a
    // mismatch prints each run readably.
    bool operator==(const TextRun&) const = default;
};

void PrintTo(const TextRun& r, std::ostream* os) {
    *os << "{block " << r.block << " \"" << r.text.toStdString() << "\"" << (r.bold ? " bold" : "")
        << (r.italic ? " italic" : "") << (r.underline ? " underline" : "") << " " << r.points << "pt}";
}

// Walks every block and every fragment in it. A fragment is a stretch of text with one character
// format, so neighbouring text with equal formatting comes back as a single run. A weight of at
// least QFont::Bold counts as bold.
std::vector<TextRun> runs(const QTextDocument& doc) {
    std::vector<TextRun> result;
    int n = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next(), ++n) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat fmt = f.charFormat();
            result.push_back({n, f.text(), fmt.fontWeight() >= QFont::Bold, fmt.fontItalic(),
                              fmt.fontUnderline(), fmt.fontPointSize()});
        }
    }
    return result;
}

struct TextCase {
    const char* name;
    const char* rtf;
    const char* plainText;  // UTF-8; blocks joined by "\n"
};

// Prints only the case name, so a failing case is reported by name rather than by its RTF.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class RtfText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfText, GivesThePlainText) {
    QTextDocument doc;
    loadRtf(doc, QByteArray(GetParam().rtf));
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(GetParam().plainText));
}

INSTANTIATE_TEST_SUITE_P(
    Snippets, RtfText,
    ::testing::Values(
        TextCase{"Simple", R"({\rtf1\ansi Hello world})", "Hello world"},
        TextCase{"ParGivesTwoBlocks", R"({\rtf1 First\par Second})", "First\nSecond"},
        TextCase{"BackslashLineEndIsPar", "{\\rtf1 First\\\nSecond}", "First\nSecond"},
        TextCase{"LineEndsInDataAreNotText", "{\\rtf1 one\r\ntwo}", "onetwo"},
        TextCase{"Tab", R"({\rtf1 Name:\tab Value})", "Name:\tValue"},
        TextCase{"DelimiterSpaceIsEaten", R"({\rtf1\b  two})", " two"},
        TextCase{"Escapes", R"({\rtf1 \\ \{braces\}})", "\\ {braces}"},
        TextCase{"HexByteCp1252", R"({\rtf1 caf\'e9 \'93q\'94 \'80})", "café “q” €"},
        TextCase{"Unicode", R"({\rtf1 \u8364? 5})", "€ 5"},
        TextCase{"UnicodeNegative", R"({\rtf1 \u-4064?x})", "\uF020x"},
        TextCase{"UnicodeSkipsHexFallback", R"({\rtf1 \u233\'e9!})", "é!"},
        TextCase{"UcZeroHasNoFallback", R"({\rtf1\uc0 \u233 e})", "ée"},
        TextCase{"UcTwoSkipsTwo", R"({\rtf1\uc2 \u8364 EUx})", "€x"},
        TextCase{"UcIsPerGroup", R"({\rtf1{\uc2 \u8364 EU}\u8364?})", "€€"},
        TextCase{
            "FontAndColourTablesSkipped",
            R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}{\f1 Symbol;}})"
            R"({\colortbl ;\red255\green0\blue0;}{\stylesheet{\s0 Normal;}}\f0\cf1 Text})",
            "Text"},
        TextCase{"IgnorableDestinationsSkipped", R"({\rtf1{\*\generator Msftedit 5.41;}A{\*\unknown {nested} stuff}B})",
                 "AB"},
        TextCase{"InfoPictHeaderFooterSkipped",
                 R"({\rtf1{\info{\title T}{\author X}}{\header Head}{\footer Foot}{\pict\wmetafile8 0a0b}Body})",
                 "Body"},
        TextCase{"FieldShowsItsResult", R"({\rtf1 See {\field{\*\fldinst HYPERLINK "x"}{\fldrslt the guide}}.})",
                 "See the guide."},
        TextCase{"UnknownWordsIgnored", R"({\rtf1\viewkind4\sa200\sl276\slmult1\lang9 Text\~here})", "Texthere"},
        TextCase{"StrayClosingBraces", R"(}}{\rtf1 a}}} b)", "a b"},
        TextCase{"MissingClosingBraces", R"({\rtf1{\b a{\i b)", "ab"}, TextCase{"CutOffControl", R"({\rtf1 a\)", "a"},
        TextCase{"CutOffHex", R"({\rtf1 a\'e)", "a"},
        TextCase{"HugeParameter", R"({\rtf1\fs99999999999999999999 a})", "a"}, TextCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The document had text before, so this shows loadRtf replaces the content rather than appending
// to it.
TEST(Rtf, EmptyInputGivesAnEmptyDocument) {
    QTextDocument doc;
    doc.setPlainText("old text");
    loadRtf(doc, QByteArray());
    EXPECT_TRUE(doc.isEmpty());
}

// \line puts a QChar::LineSeparator inside the block, while \par starts a new one, which makes two
// blocks.
TEST(Rtf, LineBreaksWithinTheParagraph) {
    QTextDocument doc;
    loadRtf(doc, R"({\rtf1 a\line b\par c})");
    ASSERT_EQ(doc.blockCount(), 2);
    EXPECT_EQ(doc.firstBlock().text(), QString("a") + QChar(QChar::LineSeparator) + "b");
    EXPECT_EQ(doc.lastBlock().text(), "c");
}

TEST(Rtf, CharacterFormatsFollowControlWordsAndGroups) {
    QTextDocument doc;
    loadRtf(doc, R"({\rtf1\ansi\fs20 plain \b bold\b0  {\i italic} \ul under\ulnone  )"
                 R"({\fs24\b\i\ul all}\par\fs32 big \plain reset})");
    const std::vector<TextRun> expected = {
        {0, "plain ", false, false, false, 10},
        {0, "bold", true, false, false, 10},
        {0, " ", false, false, false, 10},
        {0, "italic", false, true, false, 10},
        {0, " ", false, false, false, 10},
        {0, "under", false, false, true, 10},
        {0, " ", false, false, false, 10},
        {0, "all", true, true, true, 12},
        {1, "big ", false, false, false, 16},
        {1, "reset", false, false, false, 12},
    };
    EXPECT_EQ(runs(doc), expected);
}

TEST(Rtf, ParameterZeroAndUl0SwitchOff) {
    QTextDocument doc;
    loadRtf(doc, R"({\rtf1\b1\i1\ul1 on\b0\i0\ul0 off})");
    const std::vector<TextRun> expected = {
        {0, "on", true, true, true, 12},
        {0, "off", false, false, false, 12},
    };
    EXPECT_EQ(runs(doc), expected);
}

// \b and \fs40 set inside the skipped font table must end at its closing brace and not reach
// "text".
TEST(Rtf, FormattingInsideASkippedGroupDoesNotLeak) {
    QTextDocument doc;
    loadRtf(doc, R"({\rtf1{\fonttbl\b\fs40{\f0 Arial;}}text})");
    const std::vector<TextRun> expected = {{0, "text", false, false, false, 12}};
    EXPECT_EQ(runs(doc), expected);
}

// The input has 200000 nested groups, each closed again. The text inside them and after them must
// still come through, with the space after \b eaten.
TEST(Rtf, DeepNestingDoesNotCrash) {
    QByteArray rtf = "{\\rtf1 ";
    rtf += QByteArray(200000, '{') + "\\b deep" + QByteArray(200000, '}') + " flat}";
    QTextDocument doc;
    loadRtf(doc, rtf);
    EXPECT_EQ(doc.toPlainText(), "deep flat");
}

TEST(Rtf, FileIsReadAndMissingFileIsAnError) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("User help.rtf");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // \'92 is a code-page byte that must become the typographic apostrophe. The trailing \par
        // leaves an empty last block, which gives the final newline.
        f.write(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard\b User\b0\par Enter your company\'92s name.\par})");
    }
    QTextDocument doc;
    QString error;
    ASSERT_TRUE(loadRtfFile(doc, path, &error)) << error.toStdString();
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8("User\nEnter your company’s name.\n"));

    // A failed load leaves the document's old text in place and fills error. Without an error
    // pointer, it still returns false.
    QTextDocument other;
    other.setPlainText("kept");
    EXPECT_FALSE(loadRtfFile(other, dir.filePath("Missing help.rtf"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(other.toPlainText(), "kept");
    EXPECT_FALSE(loadRtfFile(other, dir.filePath("Missing help.rtf")));
}

}  // namespace
