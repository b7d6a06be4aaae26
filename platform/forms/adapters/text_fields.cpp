// Text boxes (one line or several), masked boxes and rich-text boxes.
#include "platform/forms/adapters/text_field.h"

#include "platform/forms/form_view.h"
#include "platform/ui/rtf.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

namespace tulve::forms {

void TextFieldAdapter::push(FormView& v, Bound& b, Prop p) const {
    switch (p) {
    case Prop::Text: pushText(v, b); break;
    case Prop::SelStart:
    case Prop::SelLength: pushSelection(v, b); break;
    case Prop::Locked: pushLocked(b); break;
    default: break;
    }
}

void TextFieldAdapter::pushText(FormView& v, Bound& b) {
    const QString& t = b.c->text();
    if (b.edit) {
        if (b.edit->text() != t) {
            const int caret = b.edit->cursorPosition();
            b.edit->setText(t);
            if (v.isFromWidget(b))
                b.edit->setCursorPosition(std::min<int>(caret, int(t.size())));
        }
    } else if (b.plain) {
        QString shown = b.plain->toPlainText();
        QString wanted = t;
        wanted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (shown != wanted) {
            const int caret = b.plain->textCursor().position();
            b.plain->setPlainText(wanted);
            if (v.isFromWidget(b)) {
                QTextCursor cur = b.plain->textCursor();
                cur.setPosition(std::min<int>(caret, int(wanted.size())));
                b.plain->setTextCursor(cur);
            }
        }
    }
    pushSelection(v, b);
}

void TextFieldAdapter::pushSelection(FormView& v, Bound& b) {
    if (v.isFromWidget(b))
        return;
    const int s = b.c->selStart();
    const int l = b.c->selLength();
    if (b.edit) {
        const int n = int(b.edit->text().size());
        const int start = std::min(s, n);
        const int length = std::min(l, n - start);
        const bool has = b.edit->hasSelectedText();
        const int curStart = has ? b.edit->selectionStart() : b.edit->cursorPosition();
        const int curLength = has ? b.edit->selectionLength() : 0;
        if (curStart == start && curLength == length)
            return;
        if (length > 0) {
            b.edit->setSelection(start, length);
        } else {
            b.edit->deselect();
            b.edit->setCursorPosition(start);
        }
    } else if (b.plain) {
        QTextCursor cur = b.plain->textCursor();
        const int n = b.plain->document()->characterCount() - 1;
        const int start = std::min(s, n);
        const int end = std::min(s + l, n);
        if (cur.selectionStart() == start && cur.selectionEnd() == end)
            return;
        cur.setPosition(start);
        cur.setPosition(end, QTextCursor::KeepAnchor);
        b.plain->setTextCursor(cur);
    }
}

// A locked box is read-only, and the Tab key passes over it: it takes the focus only from a
// click (to select and copy its text).
void TextFieldAdapter::pushLocked(Bound& b) {
    if (b.edit)
        b.edit->setReadOnly(b.c->locked());
    if (b.plain)
        b.plain->setReadOnly(b.c->locked());
    const Qt::FocusPolicy policy = b.c->locked() ? Qt::ClickFocus : b.focusPolicy;
    b.w->setFocusPolicy(policy);
    if (b.edit && b.edit != b.w)
        b.edit->setFocusPolicy(policy);
}

void TextFieldAdapter::selectionFromWidget(FormView& v, Bound& b) {
    if (v.pushing())
        return;
    if (b.edit) {
        const bool has = b.edit->hasSelectedText();
        b.c->setSelection(has ? b.edit->selectionStart() : b.edit->cursorPosition(),
                          has ? b.edit->selectionLength() : 0);
    } else if (b.plain) {
        const QTextCursor cur = b.plain->textCursor();
        b.c->setSelection(cur.selectionStart(), cur.selectionEnd() - cur.selectionStart());
    }
}

// The widget already shows what the user typed, so only what the model made of it (a cut
// text, a conformed mask) goes back, and the caret stays where the user left it.
void TextFieldAdapter::connect(FormView& v, Bound& b) const {
    FormView* view = &v;
    auto selection = [view, &b] {
        if (!view->dead())
            selectionFromWidget(*view, b);
    };
    if (b.edit) {
        if (b.edit != b.w)
            v.watch(b.edit, b);
        QObject::connect(b.edit, &QLineEdit::textEdited, &v, [view, &b](const QString& t) {
            if (view->fromWidget(b, [&] { b.c->setText(t); }))
                selectionFromWidget(*view, b);
        });
        QObject::connect(b.edit, &QLineEdit::cursorPositionChanged, &v, selection);
        QObject::connect(b.edit, &QLineEdit::selectionChanged, &v, selection);
    }
    if (b.plain) {
        QObject::connect(b.plain, &QPlainTextEdit::textChanged, &v, [view, &b] {
            if (view->isFromWidget(b))
                return;
            if (view->fromWidget(b, [&] { b.c->setText(b.plain->toPlainText()); }))
                selectionFromWidget(*view, b);
        });
        QObject::connect(b.plain, &QPlainTextEdit::cursorPositionChanged, &v, selection);
        QObject::connect(b.plain, &QPlainTextEdit::selectionChanged, &v, selection);
    }
}

// The widget takes the focus first; then the caret goes back where the model has it (Qt
// would select the whole text on Tab, which only a GotFocus handler may do).
bool TextFieldAdapter::focusIn(FormView& v, Bound& b, QObject* obj, QEvent* e) const {
    if (!b.edit && !b.plain)
        return KindAdapter::focusIn(v, b, obj, e);
    QPointer<Control> alive(b.c);
    {
        FormView::PushGuard guard(v);
        obj->event(e);
        pushSelection(v, b);
    }
    if (!v.dead() && alive && v.form().activeControl() != b.c)
        v.form().setFocus(b.c->name());
    return true;
}

bool TextFieldAdapter::filter(FormView& v, Bound& b, QObject*, QEvent* e) const {
    if (e->type() == QEvent::KeyPress && (b.edit || b.plain))
        return textKey(v, b, static_cast<QKeyEvent*>(e));
    return false;
}

// A key typed into a text box, a masked box or an editable combo box goes through the
// model's KeyPress and typing rules. Enter and Esc press the form's default and cancel
// buttons before KeyPress sees them (a full ID box drops every other key); without such a
// button, or in a box that keeps Return, they go only through KeyPress and on to the window.
// Shortcuts (paste, cut, undo) and editing keys stay with the widget, which reports its new
// text through textEdited.
bool TextFieldAdapter::textKey(FormView& v, Bound& b, QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString t = e->text();
    int ch = 0;
    switch (e->key()) {
    case Qt::Key_Backspace: ch = 8; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: ch = 13; break;
    case Qt::Key_Escape: ch = 27; break;
    default:
        if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() != 127)
            ch = t[0].unicode();
        break;
    }
    if (ch == 0)
        return false;
    if (ch == 27 || ch == 13) {
        if (Control* button = v.form().buttonForKey(ch, *b.c)) {
            button->click();
            return true;
        }
        if (ch == 27 || !b.plain)
            return b.c->keyPress(ch) == 0;
    }
    selectionFromWidget(v, b);
    b.c->typeChar(QChar(ch));
    return true;
}

void TextFieldAdapter::setBackColor(QWidget&, QPalette& pal, Color back) const {
    pal.setColor(QPalette::Base, qColor(back));
}

namespace {

class TextBoxAdapter : public TextFieldAdapter {
public:
    void build(FormView&, Bound& b, QWidget* parent) const override {
        if (b.c->multiLine()) {
            b.plain = new QPlainTextEdit(parent);
            b.plain->setTabChangesFocus(true);   // Tab leaves the box, as in every other box
            b.w = b.plain;
        } else {
            b.edit = new QLineEdit(parent);
            b.w = b.edit;
        }
    }
    void push(FormView& v, Bound& b, Prop p) const override {
        if (p == Prop::MaxLength) {
            if (b.edit)
                b.edit->setMaxLength(b.c->maxLength() > 0 ? b.c->maxLength() : 32767);
            return;
        }
        TextFieldAdapter::push(v, b, p);
    }
};

// The mask is the model's own: typing goes through Control::typeChar, so the line edit only
// shows the text and the caret.
class MaskedEditAdapter : public TextFieldAdapter {
public:
    void build(FormView&, Bound& b, QWidget* parent) const override {
        b.edit = new QLineEdit(parent);
        b.w = b.edit;
    }
};

// A read-only box showing the RTF source that is its text.
class RichTextAdapter : public KindAdapter {
public:
    void build(FormView&, Bound& b, QWidget* parent) const override {
        b.rich = new QTextEdit(parent);
        b.rich->setReadOnly(true);
        b.w = b.rich;
    }
    void push(FormView&, Bound& b, Prop p) const override {
        if (p != Prop::Text)
            return;
        ui::loadRtf(*b.rich->document(), b.c->text().toLatin1());
        b.rich->moveCursor(QTextCursor::Start);
    }
};

}  // namespace

std::unique_ptr<KindAdapter> makeTextBoxAdapter() { return std::make_unique<TextBoxAdapter>(); }
std::unique_ptr<KindAdapter> makeMaskedEditAdapter() { return std::make_unique<MaskedEditAdapter>(); }
std::unique_ptr<KindAdapter> makeRichTextAdapter() { return std::make_unique<RichTextAdapter>(); }

}  // namespace tulve::forms
