/*
 * Keeps a control's state and raises its events. Each setter returns early when the value is
 * unchanged; otherwise it stores the value and emits propertyChanged through changed(). Event
 * handlers run afterwards through fire() or a local copy of the handler list. setText,
 * setListIndex, setListItems and typeChar keep the text, the selection and a combo box's list
 * index consistent with each other, and they notify every property they touched before any Change
 * or Click handler runs, so a handler reads a model and view that agree.
 */
#include "platform/forms/control.h"

#include "platform/forms/form.h"

#include <algorithm>
#include <stdexcept>

namespace tulve::forms {

namespace {

// In a mask, only this character is a digit placeholder; every other mask character is a literal
// that typing skips over.
constexpr QChar kMaskDigit = QLatin1Char('#');
// Character codes as typeChar receives them after KeyPress; the text adapter maps the Backspace
// and Return keys to these values.
constexpr int kBackspace = 8;
constexpr int kEnter = 13;

// Kinds that keep the window colours declared as the field defaults; every other kind is switched
// to the button colours in the constructor.
bool isInputKind(Kind k) {
    return k == Kind::TextBox || k == Kind::MaskedEdit || k == Kind::ComboBox
           || k == Kind::ListView || k == Kind::TreeView;
}

}  // namespace

Control::Control(Form& form, Kind kind, QString name, QString parent)
    : form_(form), kind_(kind), name_(std::move(name)), parent_(std::move(parent)) {
    if (!isInputKind(kind_)) {
        backColor_ = colors::SystemButtonFace;
        foreColor_ = colors::SystemButtonText;
    }
}

void Control::fire(const std::vector<std::function<void()>>& handlers) {
    // A copy, so that a handler may add handlers or destroy this control's form.
    const auto copy = handlers;
    for (const auto& h : copy)
        h();
}

void Control::setCaption(const QString& caption) {
    if (caption_ == caption)
        return;
    caption_ = caption;
    changed(Prop::Caption);
}

// A drop-down list cannot hold free text: indexOf gives -1 for text not in the list, so such text,
// like empty text, clears the selection and the text through setListIndex.
void Control::setText(const QString& text) {
    if (kind_ == Kind::ComboBox && dropDownList_) {
        setListIndex(text.isEmpty() ? -1 : static_cast<int>(items_.indexOf(text)));
        return;
    }
    // Masked text is never compared early, because the same visible text may still need
    // conforming. The check at the next step also lets text longer than maxLength through, so it
    // gets cut.
    const bool masked = kind_ == Kind::MaskedEdit && !mask_.isEmpty();
    // The text it has already (a screen emptied for the next record mostly is): nothing changes.
    if (!masked && (maxLength_ <= 0 || text.size() <= maxLength_) && text == text_)
        return;
    QString t;
    if (masked)
        t = conformToMask(text);
    else
        t = maxLength_ > 0 ? text.left(maxLength_) : text;
    if (t == text_)
        return;
    text_ = t;
    // The caret goes to the start. SelStart and SelLength are announced only if they were not
    // already both zero.
    const bool selectionMoved = selStart_ != 0 || selLength_ != 0;
    selStart_ = 0;
    selLength_ = 0;
    int oldIndex = listIndex_;
    // A free-text combo box tracks its list: the index becomes that of the item exactly equal to
    // the new text, or -1.
    if (kind_ == Kind::ComboBox)
        listIndex_ = static_cast<int>(items_.indexOf(text_));
    // The view hears Text before SelStart and SelLength, so it places the caret in the new text.
    // Change runs last, after every signal.
    changed(Prop::Text);
    if (selectionMoved) {
        changed(Prop::SelStart);
        changed(Prop::SelLength);
    }
    if (oldIndex != listIndex_)
        changed(Prop::ListIndex);
    fire(onChange);
}

Form* Control::hostedForm() const {
    return static_cast<Form*>(hostedForm_.data());
}

// A form is shown in at most one control. Taking it from another control first clears that
// control, which releases the form, and then the form is pointed at this control.
void Control::setHostedForm(Form* form) {
    Form* before = hostedForm();
    if (before == form)
        return;
    // The previous form is released only while it still names this control as its host.
    if (before && before->shownIn() == this)
        before->setShownIn(nullptr);
    hostedForm_ = form;
    if (form) {
        if (Control* other = form->shownIn(); other && other != this)
            other->setHostedForm(nullptr);
        form->setShownIn(this);
    }
    changed(Prop::HostedForm);
}

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    changed(Prop::Enabled);
}

void Control::setVisible(bool visible) {
    if (visible_ == visible)
        return;
    visible_ = visible;
    changed(Prop::Visible);
}

void Control::setLocked(bool locked) {
    if (locked_ == locked)
        return;
    locked_ = locked;
    changed(Prop::Locked);
}

void Control::setBackColor(Color c) {
    if (backColor_ == c)
        return;
    backColor_ = c;
    changed(Prop::BackColor);
}

void Control::setForeColor(Color c) {
    if (foreColor_ == c)
        return;
    foreColor_ = c;
    changed(Prop::ForeColor);
}

void Control::setFontItalic(bool italic) {
    if (fontItalic_ == italic)
        return;
    fontItalic_ = italic;
    changed(Prop::FontItalic);
}

void Control::setFontBold(bool bold) {
    if (fontBold_ == bold)
        return;
    fontBold_ = bold;
    changed(Prop::FontBold);
}

void Control::setTag(const QString& tag) {
    if (tag_ == tag)
        return;
    tag_ = tag;
    changed(Prop::Tag);
}

void Control::setGeometry(const Geometry& g) {
    if (g.left == geometry_.left && g.top == geometry_.top && g.width == geometry_.width
        && g.height == geometry_.height)
        return;
    geometry_ = g;
    changed(Prop::Geometry);
}

// Change fires only when the left edge actually moves. The Geometry signal goes out first, so the
// bar is already in its new place when handlers run.
void Control::dragTo(int leftTwips) {
    if (leftTwips == geometry_.left)
        return;
    Geometry g = geometry_;
    g.left = leftTwips;
    setGeometry(g);
    fire(onChange);
}

// A negative length is stored as 0, which means no limit.
void Control::setMaxLength(int n) {
    n = std::max(0, n);
    if (maxLength_ == n)
        return;
    maxLength_ = n;
    changed(Prop::MaxLength);
}

// The selection is clamped to the text and fires no event. With text "abc", (5, 2) becomes (3, 0)
// and (1, 10) becomes (1, 2).
void Control::setSelection(int start, int length) {
    const int size = static_cast<int>(text_.size());
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    const bool startChanged = start != selStart_;
    const bool lengthChanged = length != selLength_;
    selStart_ = start;
    selLength_ = length;
    if (startChanged)
        changed(Prop::SelStart);
    if (lengthChanged)
        changed(Prop::SelLength);
}

// Existing text is reshaped to the new mask. A changed text resets the caret and is announced as
// Text only; Change does not fire.
void Control::setMask(const QString& mask, QChar promptChar) {
    const QString before = text_;
    mask_ = mask;
    promptChar_ = promptChar;
    text_ = conformToMask(text_);
    if (text_ != before) {
        selStart_ = 0;
        selLength_ = 0;
        changed(Prop::Text);
    }
}

QString Control::emptyMaskText() const {
    QString t = mask_;
    for (QChar& c : t) {
        if (c == kMaskDigit)
            c = promptChar_;
    }
    return t;
}

// A text that already has the mask's layout (literals in place, digits or prompts in the
// placeholders) is kept; any other text gives its digits to the placeholders in order.
QString Control::conformToMask(const QString& text) const {
    if (mask_.isEmpty())
        return text;
    if (text.size() == mask_.size()) {
        bool fits = true;
        for (qsizetype i = 0; i < mask_.size() && fits; ++i) {
            if (mask_[i] == kMaskDigit)
                fits = text[i].isDigit() || text[i] == promptChar_;
            else
                fits = text[i] == mask_[i];
        }
        if (fits)
            return text;
    }
    QString result = emptyMaskText();
    qsizetype slot = 0;
    for (QChar c : text) {
        if (!c.isDigit())
            continue;
        while (slot < mask_.size() && mask_[slot] != kMaskDigit)
            ++slot;
        if (slot >= mask_.size())
            break;
        result[slot++] = c;
    }
    return result;
}

// Only property signals are emitted here. Neither Change nor Click fires, even when the text is
// cleared.
void Control::setListItems(const QStringList& items) {
    items_ = items;
    changed(Prop::ListItems);
    if (listIndex_ != -1) {
        listIndex_ = -1;
        changed(Prop::ListIndex);
    }
    if (!text_.isEmpty()) {
        text_.clear();
        selStart_ = selLength_ = 0;
        changed(Prop::Text);
    }
}

void Control::addItem(const QString& item) {
    items_.append(item);
    changed(Prop::ListItems);
}

void Control::clearItems() { setListItems({}); }

// An out-of-range index throws before anything changes. Index -1 empties the text. Text that
// follows the new item is announced as Text but does not fire Change; Click fires instead.
void Control::setListIndex(int index) {
    if (index < -1 || index >= listCount())
        throw std::out_of_range("ListIndex " + std::to_string(index) + " outside the list of "
                                + name_.toStdString());
    if (index == listIndex_)
        return;
    listIndex_ = index;
    const QString t = index >= 0 ? items_.at(index) : QString();
    changed(Prop::ListIndex);
    if (t != text_) {
        text_ = t;
        selStart_ = selLength_ = 0;
        changed(Prop::Text);
    }
    fire(onClick);
}

// Check boxes accept 0 to 2; every other kind, option buttons included, accepts 0 or 1.
void Control::setValue(int v) {
    const int maxValue = kind_ == Kind::CheckBox ? 2 : 1;
    if (v < 0 || v > maxValue)
        throw std::invalid_argument("Value " + std::to_string(v) + " not valid for "
                                    + name_.toStdString());
    if (v == value_)
        return;
    value_ = v;
    changed(Prop::Value);
    if (kind_ == Kind::OptionButton && v == 1) {
        // Siblings are cleared by setting value_ directly, so each gets a Value signal but only
        // this button's Click fires.
        for (Control* other : form_.childrenOf(parent_)) {
            if (other != this && other->kind_ == Kind::OptionButton && other->value_ != 0) {
                other->value_ = 0;
                other->changed(Prop::Value);
            }
        }
    }
    fire(onClick);
}

void Control::setChecked(bool on) {
    if (checked_ == on)
        return;
    checked_ = on;
    changed(Prop::Checked);
}

void Control::setTab(int index) {
    if (index < 0 || index >= tabCount())
        throw std::out_of_range("Tab " + std::to_string(index) + " outside the tabs of "
                                + name_.toStdString());
    if (index == tab_)
        return;
    const int previous = tab_;
    tab_ = index;
    changed(Prop::Tab);
    // The handler list is copied, as in fire(), so a handler may change the list; each handler
    // receives the tab that was current before the change.
    const auto copy = onTabClick;
    for (const auto& h : copy)
        h(previous);
}

// Replacing the tabs enables and shows every tab and returns to tab 0 without running onTabClick.
void Control::setTabs(const QStringList& captions) {
    tabCaptions_ = captions;
    tabEnabled_.assign(static_cast<size_t>(captions.size()), true);
    tabVisible_.assign(static_cast<size_t>(captions.size()), true);
    changed(Prop::TabCaption);
    if (tab_ != 0) {
        tab_ = 0;
        changed(Prop::Tab);
    }
}

QString Control::tabCaption(int index) const {
    if (index < 0 || index >= tabCount())
        throw std::out_of_range("no tab " + std::to_string(index) + " in " + name_.toStdString());
    return tabCaptions_.at(index);
}

void Control::setTabCaption(int index, const QString& caption) {
    if (tabCaption(index) == caption)
        return;
    tabCaptions_[index] = caption;
    changed(Prop::TabCaption);
}

bool Control::tabEnabled(int index) const {
    // Called only for its range check: an invalid index throws out_of_range here, before the
    // vector is indexed.
    tabCaption(index);
    return tabEnabled_[static_cast<size_t>(index)];
}

void Control::setTabEnabled(int index, bool on) {
    if (tabEnabled(index) == on)
        return;
    tabEnabled_[static_cast<size_t>(index)] = on;
    changed(Prop::TabEnabled);
}

bool Control::tabVisible(int index) const {
    tabCaption(index);
    return tabVisible_[static_cast<size_t>(index)];
}

void Control::setTabVisible(int index, bool on) {
    if (tabVisible(index) == on)
        return;
    tabVisible_[static_cast<size_t>(index)] = on;
    changed(Prop::TabVisible);
}

void Control::click() { fire(onClick); }
void Control::gotFocus() { fire(onGotFocus); }
void Control::lostFocus() { fire(onLostFocus); }

// Each handler may rewrite the key by reference. Once one sets it to 0, the remaining handlers are
// skipped; a key that starts as 0 reaches no handler.
int Control::keyPress(int key) {
    const auto copy = onKeyPress;
    for (const auto& h : copy) {
        if (key == 0)
            break;
        h(key);
    }
    return key;
}

bool Control::typeChar(QChar c) {
    // KeyPress runs even in a locked or disabled box, and whatever key the handlers leave is the
    // one typed.
    const int key = keyPress(c.unicode());
    if (key == 0 || locked_ || !enabled_)
        return false;
    const bool editable = kind_ == Kind::TextBox || kind_ == Kind::MaskedEdit
                          || (kind_ == Kind::ComboBox && !dropDownList_);
    if (!editable)
        return false;

    QString t = text_;
    int caret = selStart_;
    // Typing in a mask overwrites placeholders and never shifts text. With "12-__" and the caret
    // at 2, '3' skips the '-', gives "12-3_" and moves the caret to 4, the next placeholder.
    if (kind_ == Kind::MaskedEdit && !mask_.isEmpty()) {
        // Clearing the selected placeholders comes first, for a digit as for Backspace.
        for (int i = selStart_; i < selStart_ + selLength_; ++i) {
            if (mask_[i] == kMaskDigit)
                t[i] = promptChar_;
        }
        const int n = static_cast<int>(mask_.size());
        if (key == kBackspace) {
            // Backspace with no selection clears the nearest placeholder before the caret. In
            // "12-3_" with the caret at 3, it skips the '-', clears position 1 and leaves the
            // caret at 1.
            if (selLength_ == 0) {
                int p = selStart_ - 1;
                while (p >= 0 && mask_[p] != kMaskDigit)
                    --p;
                if (p < 0)
                    return false;
                t[p] = promptChar_;
                caret = p;
            }
        } else {
            const QChar typed(key);
            if (!typed.isDigit())
                return false;
            int p = selStart_;
            while (p < n && mask_[p] != kMaskDigit)
                ++p;
            if (p >= n)
                return false;
            t[p] = typed;
            caret = p + 1;
            while (caret < n && mask_[caret] != kMaskDigit)
                ++caret;
        }
    } else if (key == kBackspace) {
        if (selLength_ > 0) {
            t.remove(selStart_, selLength_);
        } else if (selStart_ > 0) {
            t.remove(selStart_ - 1, 1);
            caret = selStart_ - 1;
        } else {
            return false;
        }
    } else {
        QString insert;
        // Enter inserts a line break only in a multi-line box; any other control character is
        // refused.
        if (key == kEnter && multiLine_)
            insert = QStringLiteral("\n");
        else if (key >= 32 && key != 127)
            insert = QString(QChar(key));
        else
            return false;
        // The selected text is replaced, so it does not count toward the limit. With maxLength 5,
        // text "abcde" and 2 characters selected, one typed character gives 4 and is accepted.
        if (maxLength_ > 0 && t.size() - selLength_ + insert.size() > maxLength_)
            return false;
        t.replace(selStart_, selLength_, insert);
        caret = selStart_ + static_cast<int>(insert.size());
    }

    // The flags are taken before the new state is stored. Change fires only if the text differs;
    // retyping the same digit over itself moves only the caret.
    const bool textChanged = t != text_;
    const bool startChanged = caret != selStart_;
    const bool lengthChanged = selLength_ != 0;
    const int oldIndex = listIndex_;
    text_ = t;
    selStart_ = caret;
    selLength_ = 0;
    if (kind_ == Kind::ComboBox)
        listIndex_ = static_cast<int>(items_.indexOf(text_));
    if (textChanged)
        changed(Prop::Text);
    if (startChanged)
        changed(Prop::SelStart);
    if (lengthChanged)
        changed(Prop::SelLength);
    if (oldIndex != listIndex_)
        changed(Prop::ListIndex);
    if (textChanged)
        fire(onChange);
    return true;
}

}  // namespace tulve::forms
