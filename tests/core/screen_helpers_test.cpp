/*
 * Checks the helpers that turn typed text into stored values and stored values back into screen
 * text. Each test builds a forms::Form, adds a control of the needed kind, sets its text, mask or
 * selection, calls one helper and compares the result with a table of expected values or with Qt's
 * own conversion of the same input. The two randomized tests use a fixed seed, so each run checks
 * the same 20000-iteration sample. They compare bit patterns and exact strings rather than
 * approximate values, so a difference of one bit or one character fails.
 */
#include "core/screen_helpers.h"
#include "platform/forms/form.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace tulve {
namespace {

using forms::Kind;

// One input text and its expected reading; value is compared only when isNumber is true.
struct NumberCase {
    const char* text;
    bool isNumber;
    double value;
};

// Spaces around the text and thousands commas are accepted ("1,500" reads as 1500). A lone sign,
// dot or exponent marker, a second sign, two dots or a fractional exponent make the text Null.
// Magnitudes out of range clamp instead of failing.
TEST(ScreenHelpers, NumericBoxesStoreTheNumberOrNull) {
    // Worked case: "+.5e+1" is 0.5 times 10, so 5. "1,000e999" still clamps to the largest double
    // after the comma is dropped.
    const NumberCase cases[] = {
        {"12", true, 12},       {"  12  ", true, 12},   {"-3.5", true, -3.5},  {"1e3", true, 1000},
        {"1,500", true, 1500},  {".5", true, 0.5},      {"+7.", true, 7},      {"", false, 0},
        {" ", false, 0},        {"12abc", false, 0},    {"abc", false, 0},     {"$12", false, 0},
        {"1.2.3", false, 0},    {"-", false, 0},        {"1e", false, 0},      {"2.5E-2", true, 0.025},
        {".", false, 0},        {"+.5e+1", true, 5},    {"1e+", false, 0},     {"e5", false, 0},
        {"--1", false, 0},      {"1 2", false, 0},      {"7e2.5", false, 0},   {"\xd9\xa3", false, 0},
        // Below double precision's smallest value a number reads as 0; subnormal ones keep
        // their value.
        {"1e-400", true, 0},    {"-2.5E-400", true, 0}, {"1e-310", true, 1e-310}, {"4.9e-324", true, 4.9e-324},
        // Above it, the largest double of the number's sign.
        {"1e400", true, std::numeric_limits<double>::max()},   {"-1E+400", true, -std::numeric_limits<double>::max()},
        {"1,000e999", true, std::numeric_limits<double>::max()}, {"1e308", true, 1e308},
    };
    forms::Form form(QStringLiteral("frmTest"));
    forms::Control& box = form.add(Kind::TextBox, QStringLiteral("txtValue"));
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        box.setText(QString::fromUtf8(c.text));
        // A Null variant means the text is not a number; anything else must carry the double.
        QVariant v = CtlNumericOrNull(box);
        EXPECT_EQ(!v.isNull(), c.isNumber);
        if (c.isNumber) {
            // Exact equality: "2.5E-2" must give the very double the literal 0.025 gives.
            EXPECT_EQ(v.toDouble(), c.value);
        }
    }
}

// The boxes' numbers are read without Qt's conversion; every one must read to the very double
// QString::toDouble gives, the sign of a zero and the last bit included.
TEST(ScreenHelpers, NumbersReadToTheSameDoubleAsQtReadsThem) {
    // The fixed texts cover a signed zero, 2^53 + 1 (which must round to 2^53), both sides of the
    // smallest normal double, the largest finite double, more digits than a double holds, leading
    // and trailing zeros, and subnormals.
    QStringList texts{QStringLiteral("0.1"), QStringLiteral("-0"), QStringLiteral("-0.0e5"),
                      QStringLiteral("0.30000000000000004"), QStringLiteral("9007199254740993"),
                      QStringLiteral("2.2250738585072011e-308"), QStringLiteral("2.2250738585072012e-308"),
                      QStringLiteral("1.7976931348623157e308"), QStringLiteral("123456789012345678901234567890"),
                      QStringLiteral("0.000000000000000000000000000001"), QStringLiteral("+.5e-3"),
                      QStringLiteral("00012.50000"), QStringLiteral("5e-324"), QStringLiteral("1.5e-323")};
    // The fixed seed makes every run check the same sample.
    std::mt19937_64 random(2017);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::uniform_int_distribution<int> digits(1, 20);
    for (int i = 0; i < 20000; ++i) {
        // Values span about 10^-30 to 10^31 in magnitude, with either sign.
        const double v = mantissa(random) * std::pow(10.0, exponent(random));
        // Each value is written twice. The first form alternates between 'e' and 'f' notation with
        // 1 to 20 digits. The second uses 17 significant digits, enough to name the double
        // exactly.
        texts << QString::number(v, i % 2 ? 'e' : 'f', digits(random)) << QString::number(v, 'g', 17);
    }
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        bool ok = false;
        const double qt = text.toDouble(&ok);
        ASSERT_TRUE(ok);
        const std::optional<double> read = ParseNumber(text);
        ASSERT_TRUE(read.has_value());
        // Comparing the raw 64 bits catches a lost minus sign on zero and one-bit differences,
        // both of which == would let pass.
        EXPECT_EQ(std::bit_cast<quint64>(*read), std::bit_cast<quint64>(qt));
    }
}

// Short decimals are shown without Qt's conversion; every number must show exactly as Qt's
// 15 significant digits show it ("%.15g"): ties, the ends of fixed notation and long
// fractions included.
TEST(ScreenHelpers, NumbersShowAsQtShowsThemToFifteenDigits) {
    // The fixed values include ties such as 0.5 and 99999.5, values on both sides of 1e15 where
    // the notation changes, and decimals such as 4.35 and 1.005 that have no exact binary form.
    std::vector<double> values{0.5,     -0.5,      0.1 + 0.2, 1.0 / 3,  2.5e-3,   1e-4,     0.00015,
                               1.5e-5,  -1.25e-4,  99999.5,   0.125,    1e14 + 0.5, 123456789012345.6,
                               999999999999999.9, 1e15 + 0.5, 1.0000000000000005, 0.1234567890123455,
                               6.02214076e23, -9.87654321e-12, 4.35,  2.675,    1.005};
    std::mt19937_64 random(2017);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    // Exponents from -8 to 18 reach both fixed and exponent notation at 15 digits.
    std::uniform_int_distribution<int> exponent(-8, 18);
    std::uniform_int_distribution<int> hundredths(-10000000, 10000000);
    std::uniform_int_distribution<int> places(1, 6);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
        // Amounts as typed: a few decimal places.
        values.push_back(hundredths(random) / std::pow(10.0, places(random)));
        // Binary fractions, whose decimals end in 5 and round as ties.
        values.push_back(hundredths(random) / std::pow(2.0, places(random) * 3));
    }
    for (const double v : values) {
        SCOPED_TRACE(QString::number(v, 'g', 17).toStdString());
        // A whole number below 1e15 that is not negative zero is shown as an integer. For example,
        // 744.0 gives "744", while -0.0 falls through to 'g' and gives "-0".
        const bool whole = std::abs(v) < 1e15 && v == std::trunc(v) && !(v == 0 && std::signbit(v));
        const QString qt = whole ? QString::number(static_cast<qlonglong>(v)) : QString::number(v, 'g', 15);
        EXPECT_EQ(FormatNumber(v), qt);
    }
}

// Any case of "yes" reads as true, every other non-empty text (including "Y") reads as false, and
// empty text reads as Null.
TEST(ScreenHelpers, YesNoAndTextValues) {
    forms::Form form(QStringLiteral("frmTest"));
    forms::Control& combo = form.add(Kind::ComboBox, QStringLiteral("cmbYesNo"));
    combo.setDropDownList(false);
    const std::pair<const char*, QVariant> yesNo[] = {
        {"YES", true}, {"yEs", true}, {"No", false}, {"Y", false}, {"", QVariant()}};
    for (const auto& [text, expected] : yesNo) {
        combo.setText(QString::fromLatin1(text));
        EXPECT_EQ(CtlIsYes(combo), expected) << text;
    }
    forms::Control& box = form.add(Kind::TextBox, QStringLiteral("txtName"));
    box.setText(QStringLiteral(" "));
    // A single space is kept as text, not trimmed to Null.
    EXPECT_EQ(CtlValueOrNull(box), QVariant(QStringLiteral(" ")));   // only the empty text is Null
    box.setText(QString());
    EXPECT_TRUE(CtlValueOrNull(box).isNull());
}

// On a plain text box, the selection starts at 0 and its length stops at 255 even though the text
// holds 300 characters. On a masked edit, the earlier selection (4, 0) is left as it was.
TEST(ScreenHelpers, SelectAllTakesTheFirst255CharactersOfPlainTextBoxesOnly) {
    forms::Form form(QStringLiteral("frmTest"));
    forms::Control& box = form.add(Kind::TextBox, QStringLiteral("txtLong"));
    box.setText(QString(300, QLatin1Char('x')));
    box.setSelection(3, 0);
    SelectAllText(box);
    EXPECT_EQ(box.selStart(), 0);
    EXPECT_EQ(box.selLength(), 255);

    forms::Control& phone = form.add(Kind::MaskedEdit, QStringLiteral("txtPhone"));
    phone.setMask(QStringLiteral("(###) ### - ####"));
    phone.setSelection(4, 0);
    SelectAllText(phone);
    EXPECT_EQ(phone.selStart(), 4);
    EXPECT_EQ(phone.selLength(), 0);
}

// Only filled digit places count. Before any text is set there are none. "(504) 555 - 1234" fills
// 3 + 3 + 4 = 10 digits while the extension stays blank. "12__" leaves 8.
TEST(ScreenHelpers, DigitCountOfMaskedNumbers) {
    forms::Form form(QStringLiteral("frmTest"));
    forms::Control& phone = form.add(Kind::MaskedEdit, QStringLiteral("txtPhone"));
    phone.setMask(QStringLiteral("(###) ### - #### ext ####"));
    EXPECT_TRUE(HasFewerThan10Digits(phone));
    phone.setText(QStringLiteral("(504) 555 - 1234 ext ____"));
    EXPECT_FALSE(HasFewerThan10Digits(phone));
    phone.setText(QStringLiteral("(504) 555 - 12__ ext ____"));
    EXPECT_TRUE(HasFewerThan10Digits(phone));
}

TEST(ScreenHelpers, NumbersInMessages) {
    EXPECT_EQ(FormatNumber(744), QStringLiteral("744"));
    EXPECT_EQ(FormatNumber(99.9), QStringLiteral("99.9"));
    EXPECT_EQ(FormatNumber(-1000), QStringLiteral("-1000"));
    EXPECT_EQ(FormatNumber(0.5), QStringLiteral("0.5"));
    // Whole numbers have a quicker way to their text; it must be the same text.
    for (double v : {0.0, -0.0, 1.0, 999999999999999.0, -999999999999999.0, 1e15, -1e15, 123456789012345678.0, 1e300,
                     2.5e-7, 4503599627370497.0})
        EXPECT_EQ(FormatNumber(v), QString::number(v, 'g', 15)) << v;
    EXPECT_EQ(FormatNumber(1e15), QStringLiteral("1e+15"));
    // An infinity (a sum of largest values) reads as the largest double, a number again.
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity()), QStringLiteral("1.79769313486232e+308"));
    EXPECT_EQ(FormatNumber(-std::numeric_limits<double>::infinity()), QStringLiteral("-1.79769313486232e+308"));
}

// Numeric variants, whether double or qint64, are shown as FormatNumber shows them, and
// non-numeric text passes through as it is. QCDateText drops the seconds and turns a Null into an
// empty string. StoredNow gives text of the same 19-character form that QCDateText reads.
TEST(ScreenHelpers, StoredValuesAsTheScreensShowThem) {
    EXPECT_EQ(NumberText(QVariant(744.0)), QStringLiteral("744"));
    EXPECT_EQ(NumberText(QVariant(99.9)), QStringLiteral("99.9"));
    EXPECT_EQ(NumberText(QVariant(qint64(-1000))), QStringLiteral("-1000"));
    EXPECT_EQ(NumberText(QVariant(QStringLiteral("abc"))), QStringLiteral("abc"));
    EXPECT_EQ(QCDateText(QVariant(QStringLiteral("2017-03-05 14:07:09"))), QStringLiteral("Mar 05, 2017 14:07"));
    EXPECT_EQ(QCDateText(QVariant()), QString());
    EXPECT_EQ(StoredNow().size(), 19);
}

}  // namespace
}  // namespace tulve
