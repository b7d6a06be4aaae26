// Combo boxes: a pick-only list (a drop-down list) or a box with free text and a list.
#include "platform/forms/adapters/text_field.h"

#include "platform/forms/form_view.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace tulve::forms {

namespace {

// A pick-only list. Locked, it looks like a locked box beside it: its field is flat in the
// control's back colour, as a combo box with free text draws it, where the style would draw
// an open list's button face whatever the colour.
class PickList : public QComboBox {
public:
    using QComboBox::QComboBox;

    // Repaints only when the state changes; push calls this on every Locked push.
    void setFlat(bool flat) {
        if (flat_ == flat)
            return;
        flat_ = flat;
        update();
    }

protected:
    // Draws in two passes: the frame and field as for a box with free text, so the field takes the
    // palette's Base colour, then the selected item's text over it.
    void paintEvent(QPaintEvent* e) override {
        if (!flat_) {
            QComboBox::paintEvent(e);
            return;
        }
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        opt.editable = true;   // the field, in the palette's Base
        painter.drawComplexControl(QStyle::CC_ComboBox, opt);
        opt.editable = false;  // and the item's text in it
        painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
    }

private:
    // Set only through setFlat, which the adapter calls with the control's locked state.
    bool flat_ = false;
};

class ComboBoxAdapter : public TextFieldAdapter {
public:
    // A drop-down list gets a PickList with no line edit and leaves b.edit empty. A box with free
    // text gets its line edit as b.edit and no completer. NoInsert keeps Return in the field from
    // adding its text to the list.
    void build(FormView&, Bound& b, QWidget* parent) const override {
        auto* cb = b.c->dropDownList() ? new PickList(parent) : new QComboBox(parent);
        cb->setEditable(!b.c->dropDownList());
        cb->setInsertPolicy(QComboBox::NoInsert);
        if (cb->isEditable()) {
            cb->setCompleter(nullptr);
            b.edit = cb->lineEdit();
        }
        b.w = cb;
    }

    void push(FormView& v, Bound& b, Prop p) const override {
        switch (p) {
        // With a line edit the text goes to the field; a pick-only list shows its text only
        // through the selected item.
        case Prop::Text:
            if (b.edit)
                pushText(v, b);
            else
                pushList(v, b);
            break;
        case Prop::ListItems:
        case Prop::ListIndex: pushList(v, b); break;
        case Prop::Locked:
            TextFieldAdapter::push(v, b, p);
            // The cast fails for a box with free text, so only a pick-only list turns flat.
            if (auto* list = dynamic_cast<PickList*>(b.w.data()))
                list->setFlat(b.c->locked());
            break;
        default: TextFieldAdapter::push(v, b, p); break;
        }
    }

    void connect(FormView& v, Bound& b) const override {
        TextFieldAdapter::connect(v, b);
        FormView* view = &v;
        // activated comes only from a user's pick, not from setCurrentIndex, so program changes do
        // not loop back here.
        QObject::connect(static_cast<QComboBox*>(b.w.data()), &QComboBox::activated, &v, [view, &b](int i) {
            if (view->dead() || view->pushing())
                return;
            // A locked list keeps its item whatever the user picks.
            if (!b.c->locked()) {
                // setListIndex can run program code; the checks after it stop the push once the
                // control or view is gone.
                QPointer<Control> alive(b.c);
                b.c->setListIndex(i);
                if (view->dead() || !alive)
                    return;
            }
            // Pushing the list back returns a locked list to its own item. It also shows what the
            // program chose. Under the guard, the pushing() check above ignores the signals this
            // raises.
            FormView::PushGuard guard(*view);
            pushList(*view, b);
        });
    }

    bool filter(FormView& v, Bound& b, QObject* obj, QEvent* e) const override {
        Control& c = *b.c;
        switch (e->type()) {
        case QEvent::KeyPress: {
            if (b.edit)
                return TextFieldAdapter::filter(v, b, obj, e);
            auto* ke = static_cast<QKeyEvent*>(e);
            const QString t = ke->text();
            // One character at or above code 32, so control characters such as Return or Escape
            // are excluded.
            const bool printable = t.size() == 1 && t[0].unicode() >= 32;
            // A zero from keyPress drops the key before the list sees it.
            if (printable && c.keyPress(t[0].unicode()) == 0)
                return true;
            const bool navigation = ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab;
            // A locked list takes no key except Tab and Backtab, so the focus can still leave it.
            return c.locked() && !navigation;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
            // Locked, the list neither opens nor scrolls its items by mouse or wheel.
            return c.locked();
        default:
            return false;
        }
    }

    // Both roles take the colour: the field of a box with free text draws in Base, and an open
    // list's face draws in Button.
    void setBackColor(QWidget&, QPalette& pal, Color back) const override {
        const QColor color = qColor(back);
        pal.setColor(QPalette::Base, color);
        pal.setColor(QPalette::Button, color);
    }

private:
    // Items are compared one by one and replaced only when they differ. For example, ["a","b"]
    // against the same two keeps the list as it is, with no clear and no reset of the current
    // index.
    static void pushList(FormView& v, Bound& b) {
        auto* cb = static_cast<QComboBox*>(b.w.data());
        const QStringList& items = b.c->listItems();
        bool same = cb->count() == items.size();
        for (int i = 0; same && i < cb->count(); ++i)
            same = cb->itemText(i) == items[i];
        if (!same) {
            cb->clear();
            cb->addItems(items);
        }
        if (cb->currentIndex() != b.c->listIndex())
            cb->setCurrentIndex(b.c->listIndex());
        if (b.edit)
            pushText(v, b);
    }
};

}  // namespace

std::unique_ptr<KindAdapter> makeComboBoxAdapter() { return std::make_unique<ComboBoxAdapter>(); }

}  // namespace tulve::forms
