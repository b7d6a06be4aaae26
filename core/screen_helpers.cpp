#include "core/screen_helpers.h"

#include "platform/forms/form.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace tulve {

namespace {

bool asciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Whether a text of ASCII characters only is a number: a sign, digits with at most one point
// (at least one digit in all), and an exponent with digits.
bool isAsciiNumber(const QString& t) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && asciiDigit(t[i]))
            ++i;
        return i - from;
    };
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    qsizetype count = digits();
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        count += digits();
    }
    if (count == 0)
        return false;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == n;
}

bool isAscii(const QString& t) {
    for (QChar c : t)
        if (c.unicode() > 0x7f)
            return false;
    return true;
}

// The value of an ASCII number (see isAsciiNumber) that double precision holds, read without
// Qt's locale machinery: the checks read every box of every piece they check. Correctly
// rounded, as QString::toDouble is; nothing for a number out of double's range.
std::optional<double> asciiNumberValue(const QString& t) {
    std::array<char, 64> text;
    const QChar* from = t.constData();
    qsizetype n = t.size();
    if (n > 0 && from[0] == QLatin1Char('+')) {
        ++from;   // from_chars reads no plus sign
        --n;
    }
    if (n == 0 || n > static_cast<qsizetype>(text.size()))
        return std::nullopt;
    for (qsizetype i = 0; i < n; ++i)
        text[static_cast<size_t>(i)] = static_cast<char>(from[i].unicode());
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + n, value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + n)
        return std::nullopt;
    return value;
}

// The value as a decimal of up to six places and 15 digits when one reads back as exactly the
// value: "12.5" for 12.5. Such a decimal is the value rounded to 15 significant digits (no
// other decimal of 15 digits lies as near), so it is what "%.15g" shows, trailing zeros
// dropped; the fewest places are tried first. Below 0.0001 "%.15g" shows an exponent: nothing
// is given there, nor for a value that needs more places or digits.
std::optional<QString> fewDecimalsText(double value) {
    static constexpr double kTens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    const double magnitude = std::abs(value);
    if (!(magnitude >= 1e-4 && magnitude < 1e9))
        return std::nullopt;
    for (int places = 1; places <= 6; ++places) {
        // The division of two whole doubles is rounded once, as reading the decimal is.
        const double scaled = std::nearbyint(magnitude * kTens[places]);
        if (scaled / kTens[places] != magnitude)
            continue;
        auto whole = static_cast<quint64>(scaled);
        std::array<char16_t, 24> reversed;
        int count = 0;
        do {
            reversed[static_cast<size_t>(count++)] = static_cast<char16_t>(u'0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        while (count <= places)
            reversed[static_cast<size_t>(count++)] = u'0';   // "0.05"
        QString text(count + 1 + (value < 0 ? 1 : 0), Qt::Uninitialized);
        QChar* out = text.data();
        if (value < 0)
            *out++ = QLatin1Char('-');
        for (int i = count - 1; i >= 0; --i) {
            *out++ = QChar(reversed[static_cast<size_t>(i)]);
            if (i == places)
                *out++ = QLatin1Char('.');
        }
        return text;
    }
    return std::nullopt;
}

// The value in fixed notation when its shortest text that reads back as the value has at most
// 15 significant digits and its decimal exponent lies between -4 and 14: then that text is the
// value rounded to 15 significant digits, trailing zeros dropped, which is what "%.15g" shows
// in fixed notation. Any other value gives nothing.
std::optional<QString> shortFixedText(double value) {
    std::array<char, 32> text;
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value,
                                            std::chars_format::scientific);
    if (error != std::errc())
        return std::nullopt;
    // [-]d[.ddd]e(+|-)xx
    const char* p = text.data();
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::array<char, 17> digits;
    size_t count = 0;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.')
            continue;
        if (count == 15)
            return std::nullopt;
        digits[count++] = *p;
    }
    int exponent = 0;
    if (p == end || std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent).ec != std::errc())
        return std::nullopt;
    if (exponent < -4 || exponent > 14)
        return std::nullopt;
    std::array<char, 40> out;
    size_t n = 0;
    if (negative)
        out[n++] = '-';
    if (exponent < 0) {
        out[n++] = '0';
        out[n++] = '.';
        for (int i = -1; i > exponent; --i)
            out[n++] = '0';
        for (size_t i = 0; i < count; ++i)
            out[n++] = digits[i];
    } else {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        for (size_t i = 0; i < whole; ++i)
            out[n++] = i < count ? digits[i] : '0';
        if (count > whole) {
            out[n++] = '.';
            for (size_t i = whole; i < count; ++i)
                out[n++] = digits[i];
        }
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(n));
}

}  // namespace

std::optional<double> ParseNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return std::nullopt;
    // Boxes hold plain ASCII almost always; the pattern is kept for any other text.
    const bool ascii = isAscii(t);
    if (ascii ? !isAsciiNumber(t) : !number.match(t).hasMatch())
        return std::nullopt;
    if (ascii)
        if (const std::optional<double> v = asciiNumberValue(t))
            return v;
    bool ok = false;
    const double v = t.toDouble(&ok);   // QString::toDouble always reads "." as the decimal point
    if (ok)
        return v;
    // The text is a number that double precision cannot hold, and still a number: never Null.
    // One too small for it ("1e-400") reads as 0, as any reading in double precision gives;
    // one too large ("1e400") as the largest double of its sign, which the file can store and
    // a box can show again (an infinity could be neither). The checks judge that value, so it
    // is out of every range and above every total.
    if (std::isinf(v))
        return std::copysign(std::numeric_limits<double>::max(), v);
    return 0.0;
}

float NarrowToSingle(double value) {
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

QString NonNullText(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

QString TrimmedText(const QString& text) {
    return NonNullText(text.trimmed());
}

QString FormatNumber(double value) {
    // An infinity (a sum of such largest values) is shown as the largest double of its sign,
    // so that the box reads back as a number.
    if (std::isinf(value))
        value = std::copysign(std::numeric_limits<double>::max(), value);
    // Whole numbers below 10^15 read the same either way; they are most of what is shown, and
    // the integer form is much quicker to make.
    if (std::abs(value) < 1e15 && value == std::trunc(value) && !(value == 0 && std::signbit(value)))
        return QString::number(static_cast<qlonglong>(value));
    // Most other values are short decimals ("12.5"): made here, or by the standard library,
    // much quicker than by Qt.
    if (std::optional<QString> text = fewDecimalsText(value))
        return *std::move(text);
    if (value != 0)
        if (std::optional<QString> text = shortFixedText(value))
            return *std::move(text);
    return QString::number(value, 'g', 15);
}

QString NumberText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return FormatNumber(v.toDouble());
    default:
        return v.toString();
    }
}

namespace {
const QString kStoredDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}  // namespace

QString QCDateText(const QVariant& stamp) {
    if (stamp.isNull())
        return {};
    QDateTime when = QDateTime::fromString(stamp.toString(), kStoredDateTime);
    if (!when.isValid())
        when = stamp.toDateTime();
    if (!when.isValid())
        return stamp.toString();
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(when, QStringLiteral("MMM dd, yyyy HH:mm"));
}

QString StoredNow() {
    // A check stamps many records within one second: the local time's text is made once per
    // second, which spares the time zone and format work per stamp.
    static qint64 second = -1;
    static QString text;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (now != second) {
        text = QDateTime::fromSecsSinceEpoch(now).toString(kStoredDateTime);
        second = now;
    }
    return text;
}

void SelectAllText(forms::Control& c) {
    if (c.kind() != forms::Kind::TextBox)
        return;
    c.setSelection(0, qMin(255, static_cast<int>(c.text().size())));
}

QVariant CtlIsYes(const forms::Control& c) {
    if (c.text().isEmpty())
        return QVariant();
    return c.text().toUpper() == QLatin1String("YES");
}

QVariant CtlValueOrNull(const forms::Control& c) {
    if (c.text().isEmpty())
        return QVariant();
    return c.text();
}

QVariant CtlNumericOrNull(const forms::Control& c) {
    auto v = ParseNumber(c.text());
    if (!v)
        return QVariant();
    return *v;
}

bool HasFewerThan10Digits(const forms::Control& c) {
    int digits = 0;
    for (QChar ch : c.text())
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            ++digits;
    return digits < 10;
}

namespace {

// The page of `strip` that holds a control (through its frames), or -1 when it is not on the
// strip; false when the control or a container of it is hidden.
bool pageOf(const forms::Form& form, const forms::Control& c, const QString& strip, int& page) {
    page = -1;
    const forms::Control* at = &c;
    while (true) {
        if (!at->visible())
            return false;
        if (at->parentName().isEmpty())
            return true;
        if (at->parentName() == strip)
            page = at->page();
        at = &form.control(at->parentName());
    }
}

bool typable(const forms::Control& c) {
    const forms::Kind k = c.kind();
    return (k == forms::Kind::TextBox || k == forms::Kind::MaskedEdit || k == forms::Kind::ComboBox) && c.enabled() &&
           !c.locked();
}

}  // namespace

void FocusForEditing(forms::Form& form, const QString& tabStrip, const QString& named) {
    const int shown = form.control(tabStrip).tab();
    auto onShownPage = [&](const forms::Control& c) {
        int page = -1;
        return pageOf(form, c, tabStrip, page) && page == shown;
    };
    if (!named.isEmpty() && form.has(named) && typable(form[named]) && onShownPage(form[named])) {
        form.setFocus(named);
        return;
    }
    std::vector<forms::Control*> order = form.controls();
    std::stable_sort(order.begin(), order.end(),
                     [](const forms::Control* a, const forms::Control* b) { return a->tabIndex() < b->tabIndex(); });
    for (forms::Control* c : order) {
        if (typable(*c) && onShownPage(*c)) {
            form.setFocus(c->name());
            return;
        }
    }
    form.setFocus(tabStrip);
}

void SetEditingControls(Session& s) {
    forms::Form& f = s.services.windows->mainForm();
    f[QStringLiteral("mnuFile")].setEnabled(false);
    f[QStringLiteral("mnuEdit")].setEnabled(false);
    f[QStringLiteral("tvwTree")].setEnabled(false);
    f[QStringLiteral("cmdEdit")].setVisible(false);
    f[QStringLiteral("cmdSaveEdits")].setVisible(true);
    f[QStringLiteral("cmdSaveExit")].setVisible(true);
    f[QStringLiteral("cmdCancel")].setVisible(true);
}

void SetBrowsingControls(Session& s) {
    forms::Form& f = s.services.windows->mainForm();
    f[QStringLiteral("mnuFile")].setEnabled(true);
    f[QStringLiteral("mnuEdit")].setEnabled(true);
    f[QStringLiteral("tvwTree")].setEnabled(true);
    f[QStringLiteral("cmdEditMode")].setEnabled(true);
    f[QStringLiteral("cmdEdit")].setVisible(true);
    f[QStringLiteral("cmdSaveEdits")].setVisible(false);
    f[QStringLiteral("cmdSaveExit")].setVisible(false);
    f[QStringLiteral("cmdCancel")].setVisible(false);
    if (s.nav.EditMode == EditMode::Activity)
        f[QStringLiteral("mnuENewSurvey")].setVisible(true);
    else
        f[QStringLiteral("mnuENewStructure")].setVisible(true);
}

}  // namespace tulve
