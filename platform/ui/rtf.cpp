/*
 * Reads RTF into a QTextDocument, keeping only paragraphs, line breaks, tabs, and bold, italic,
 * underline and size. Reader walks the bytes once. Braces push and pop a GroupState, control words
 * change that state or emit text, and plain bytes are decoded as Windows-1252. Characters gather
 * in a buffer while their style stays the same, and each run is inserted as one piece when the
 * style changes, at a paragraph, or at the end. loadRtf clears the document and runs the reader
 * with undo switched off; loadRtfFile reads the whole file before it touches the document.
 */
#include "platform/ui/rtf.h"

#include <QFile>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <array>
#include <vector>

namespace tulve::ui {

namespace {

constexpr int kDefaultHalfPoints = 24;  // 12 pt, the size RTF assumes without \fs

// Characters of Windows-1252 at 0x80..0x9F; the rest of the code page equals Latin-1.
// Undefined positions keep their byte value, as Windows does.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Byte 0x93 reads entry 0x93 − 0x80 = 19 of the table. Bytes below 0x80 and from 0xA0 up keep
// their value as a Latin-1 code point.
QChar fromCp1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kCp1252High[byte - 0x80]);
    return QChar(byte);
}

struct CharStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = kDefaultHalfPoints;

    // text() uses this comparison to decide whether the buffered run must be flushed before a new
    // character is added.
    bool operator==(const CharStyle&) const = default;

    QTextCharFormat format() const {
        QTextCharFormat f;
        f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(italic);
        f.setFontUnderline(underline);
        // The size is kept in half-points, so \fs21 gives 10.5 pt.
        f.setFontPointSize(halfPoints / 2.0);
        return f;
    }
};

// The state that a group carries and that its closing brace restores.
struct GroupState {
    CharStyle style;
    int unicodeSkip = 1;   // \ucN: fallback characters that follow each \uN
    bool skipped = false;  // inside a destination whose content is not shown
};

// Holds a reference to the bytes, so they must outlive run(). The cursor advances through the
// document as text is inserted.
class Reader {
public:
    Reader(const QByteArray& data, QTextDocument& document) : data_(data), cursor_(&document) {}

    void run() {
        while (pos_ < data_.size()) {
            const char c = data_[pos_++];
            switch (c) {
            case '{':
                stack_.push_back(state_);
                pendingSkip_ = 0;
                break;
            case '}':
                // A stray closing brace has nothing to restore and is dropped.
                if (!stack_.empty()) {
                    state_ = stack_.back();
                    stack_.pop_back();
                }
                pendingSkip_ = 0;
                break;
            case '\\':
                controlSequence();
                break;
            // A literal tab byte is kept as text, unlike the other control characters below 0x20.
            case '\t':
                text(QLatin1Char('\t'));
                break;
            default:
                // Line ends and other control characters in the data are not text.
                if (static_cast<unsigned char>(c) >= 0x20)
                    text(fromCp1252(static_cast<unsigned char>(c)));
                break;
            }
        }
        // Text still buffered at the end of the data is written here; without this call the last
        // run would be lost.
        flush();
    }

private:
    void controlSequence() {
        // A backslash that is the last byte of the data is ignored.
        if (pos_ >= data_.size())
            return;
        const char c = data_[pos_];
        // Letters start a control word, which reads its own name. Any other character is a
        // one-character control symbol, consumed by the increment below.
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++pos_;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            text(QChar(QLatin1Char(c)));
            break;
        case '\'':
            hexByte();
            break;
        case '*':
            // Marks the current group as skipped; the closing brace restores the state from before
            // the group.
            state_.skipped = true;
            break;
        case '\r':
        case '\n':
            // A backslash before a line end is another spelling of \par.
            if (!consumeFallback())
                paragraph();
            break;
        default:
            consumeFallback();  // other control symbols (\~, \-, \_ ...) are ignored
            break;
        }
    }

    void controlWord() {
        const qsizetype start = pos_;
        while (pos_ < data_.size() && isLetter(data_[pos_]))
            ++pos_;
        const QByteArray word = data_.mid(start, pos_ - start);

        bool hasParam = false;
        bool negative = false;
        long long param = 0;
        // A minus counts only when a digit follows. In \b-x the minus is left in place and is
        // later read as text.
        if (pos_ < data_.size() && data_[pos_] == '-' && pos_ + 1 < data_.size() && isDigit(data_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        while (pos_ < data_.size() && isDigit(data_[pos_])) {
            hasParam = true;
            if (param < 100000000000LL)  // keeps absurd parameters from overflowing
                param = param * 10 + (data_[pos_] - '0');
            ++pos_;
        }
        if (negative)
            param = -param;
        // One space after a control word is its delimiter and belongs to it; a second space is
        // text.
        if (pos_ < data_.size() && data_[pos_] == ' ')
            ++pos_;

        if (isSkippedDestination(word)) {
            state_.skipped = true;
            return;
        }
        if (state_.skipped || consumeFallback())
            return;

        // A toggle word is on without a parameter or with a non-zero one: \b and \b1 set bold, \b0
        // clears it.
        const bool on = !hasParam || param != 0;
        CharStyle& style = state_.style;
        if (word == "par") {
            paragraph();
        } else if (word == "line") {
            text(QChar(QChar::LineSeparator));
        } else if (word == "tab") {
            text(QLatin1Char('\t'));
        } else if (word == "b") {
            style.bold = on;
        } else if (word == "i") {
            style.italic = on;
        } else if (word == "ul") {
            style.underline = on;
        } else if (word == "ulnone") {
            style.underline = false;
        } else if (word == "fs") {
            // With no parameter, zero, a negative one or one above 32767, the size goes back to
            // the default, not to the group's previous size.
            style.halfPoints = hasParam && param > 0 && param <= 32767 ? int(param) : kDefaultHalfPoints;
        } else if (word == "plain") {
            // \plain resets only the character style; unicodeSkip and skipped stay as they are.
            style = CharStyle();
        } else if (word == "uc") {
            if (hasParam && param >= 0 && param <= 32767)
                state_.unicodeSkip = int(param);
        } else if (word == "u") {
            if (hasParam) {
                // The parameter is a signed 16-bit value; code points above 32767 come negative.
                const long long unit = param < 0 ? param + 65536 : param;
                if (unit >= 0 && unit <= 0xFFFF)
                    text(QChar(char16_t(unit)));
                pendingSkip_ = state_.unicodeSkip;
            }
        }
        // \pard resets paragraph formatting, of which nothing is kept; every other word is
        // ignored.
    }

    // Reads the two hex digits of \'hh. A missing or bad digit stops it without emitting anything:
    // digits already read are dropped, and the rest is read as text.
    void hexByte() {
        int value = 0;
        for (int n = 0; n < 2; ++n) {
            if (pos_ >= data_.size())
                return;
            const int digit = hexDigit(data_[pos_]);
            if (digit < 0)
                return;
            value = value * 16 + digit;
            ++pos_;
        }
        text(fromCp1252(static_cast<unsigned char>(value)));
    }

    // True when the token just read is one of the fallback characters after \uN (and so
    // is dropped).
    bool consumeFallback() {
        if (pendingSkip_ <= 0)
            return false;
        --pendingSkip_;
        return true;
    }

    void text(QChar ch) {
        if (state_.skipped || consumeFallback())
            return;
        // A style change flushes the run so far with its own style before the new character starts
        // a new run.
        if (!buffer_.isEmpty() && !(bufferStyle_ == state_.style))
            flush();
        if (buffer_.isEmpty())
            bufferStyle_ = state_.style;
        buffer_.append(ch);
    }

    // Paragraph breaks inside skipped groups are dropped. Elsewhere the buffered text is flushed
    // first, so it lands in the paragraph it was read in.
    void paragraph() {
        if (state_.skipped)
            return;
        flush();
        cursor_.insertBlock();
    }

    void flush() {
        if (buffer_.isEmpty())
            return;
        cursor_.insertText(buffer_, bufferStyle_.format());
        buffer_.clear();
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static int hexDigit(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Names must match exactly. A destination not in this list shows its text unless \* precedes
    // it.
    static bool isSkippedDestination(const QByteArray& word) {
        static const std::array<const char*, 13> words = {
            "fonttbl", "colortbl", "stylesheet", "info", "pict",
            "header", "headerl", "headerr", "headerf",
            "footer", "footerl", "footerr", "footerf",
        };
        for (const char* w : words)
            if (word == w)
                return true;
        return false;
    }

    const QByteArray& data_;
    qsizetype pos_ = 0;
    QTextCursor cursor_;
    GroupState state_;
    std::vector<GroupState> stack_;
    int pendingSkip_ = 0;
    QString buffer_;
    CharStyle bufferStyle_;
};

}  // namespace

void loadRtf(QTextDocument& document, const QByteArray& rtf) {
    // Undo is switched off so the load is not recorded as an undoable edit, then restored to its
    // earlier setting.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    Reader(rtf, document).run();
    document.setUndoRedoEnabled(undo);
}

// error may be null. On failure the document is left as it was, since loadRtf runs only after the
// whole file has been read.
bool loadRtfFile(QTextDocument& document, const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray data = file.readAll();
    // A read error after a successful open is reported too, instead of loading part of the file.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    loadRtf(document, data);
    return true;
}

}  // namespace tulve::ui
