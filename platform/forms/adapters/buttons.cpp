// Command buttons, check boxes and option buttons.
#include "platform/forms/form_view.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace tulve::forms {

namespace {

// Adapts the form model's command buttons, check boxes and option buttons to Qt widgets. Each
// adapter builds its widget, pushes model properties into it, wires clicks back to the model and
// measures the width a caption needs. A click is passed over while the view is dead or pushing, so
// widget changes the view makes itself do not call back into the model. Check boxes and option
// buttons give the click to the model's Value, then push back what the model kept.
int textWidth(const Control& c, const QWidget& w) {
    return QFontMetrics(w.font()).horizontalAdvance(labelText(c.caption()));
}

// What the three kinds share: the caption is the button's text.
class AbstractButtonAdapter : public KindAdapter {
public:
    void push(FormView&, Bound& b, Prop p) const override {
        if (p == Prop::Caption)
            static_cast<QAbstractButton*>(b.w.data())->setText(b.c->caption());
    }
};

class ButtonAdapter : public AbstractButtonAdapter {
public:
    void build(FormView& v, Bound& b, QWidget* parent) const override {
        auto* pb = new QPushButton(parent);
        const Form& form = v.form();
        // hasDefault is false for main windows and for forms that name no default button; then no
        // button is default or auto-default.
        const bool hasDefault = form.style() != FormStyle::MainWindow && !form.defaultButton.isEmpty();
        // Enter presses only the declared default button (or a focused button in a dialog
        // that has one), never a button Qt would pick by itself.
        pb->setAutoDefault(hasDefault);
        pb->setDefault(hasDefault && form.defaultButton == b.c->name());
        b.w = pb;
    }
    void connect(FormView& v, Bound& b) const override {
        FormView* view = &v;
        Control* c = b.c;
        // The click reaches the control only while the view lives and is not pushing properties
        // into its widgets.
        QObject::connect(static_cast<QPushButton*>(b.w.data()), &QPushButton::clicked, &v, [view, c] {
            if (!view->dead() && !view->pushing())
                c->click();
        });
    }
    int captionWidth(const Control& c, const QWidget& w) const override {
        if (c.caption().isEmpty())
            return 0;
        // Text advance plus the style's button margin on each side plus 4 pixels of slack; an
        // empty caption asks for no width.
        return textWidth(c, w) + 2 * w.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &w) + 4;
    }
    void setBackColor(QWidget&, QPalette& pal, Color back) const override {
        pal.setColor(QPalette::Button, qColor(back));
    }
};

// Check boxes (unchecked, checked, grey) and option buttons: a click sets the model's Value,
// and the widget shows what the model made of it.
class ValueButtonAdapter : public AbstractButtonAdapter {
public:
    void push(FormView& v, Bound& b, Prop p) const override {
        if (p == Prop::Value || p == Prop::Checked)
            pushValue(b);
        else
            AbstractButtonAdapter::push(v, b, p);
    }
    void connect(FormView& v, Bound& b) const override {
        FormView* view = &v;
        QObject::connect(static_cast<QAbstractButton*>(b.w.data()), &QAbstractButton::clicked, &v, [this, view, &b] {
            if (view->dead() || view->pushing())
                return;
            // The QPointer records whether the control survives its own setValue, so b is not read
            // again once it or the view is gone.
            QPointer<Control> alive(b.c);
            b.c->setValue(clickedValue(*b.w));
            if (!view->dead() && alive) {
                // Pushing under the guard makes the widget show the model's value, not the state
                // Qt left after the click.
                FormView::PushGuard guard(*view);
                pushValue(b);
            }
        });
    }

protected:
    virtual void pushValue(Bound& b) const = 0;
    virtual int clickedValue(const QWidget& w) const = 0;
};

class CheckBoxAdapter : public ValueButtonAdapter {
public:
    void build(FormView&, Bound& b, QWidget* parent) const override { b.w = new QCheckBox(parent); }
    int captionWidth(const Control& c, const QWidget& w) const override {
        if (c.caption().isEmpty())
            return 0;
        const QStyle* style = w.style();
        return textWidth(c, w) + style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &w) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &w) + 4;
    }

protected:
    void pushValue(Bound& b) const override {
        const int v = b.c->value();
        auto* cb = static_cast<QCheckBox*>(b.w.data());
        // Tristate only while the value is 2: value 2 shows grey, while 0 or 1 leave a two-state
        // box, so a click then only toggles checked and unchecked.
        cb->setTristate(v == 2);
        cb->setCheckState(v == 0 ? Qt::Unchecked : v == 1 ? Qt::Checked : Qt::PartiallyChecked);
    }
    int clickedValue(const QWidget& w) const override {
        const Qt::CheckState state = static_cast<const QCheckBox&>(w).checkState();
        // The reverse of pushValue's mapping, so a state read back gives the value that produced
        // it.
        return state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
    }
};

class OptionButtonAdapter : public ValueButtonAdapter {
public:
    void build(FormView&, Bound& b, QWidget* parent) const override {
        auto* rb = new QRadioButton(parent);
        rb->setAutoExclusive(false);   // the model clears the other option buttons
        b.w = rb;
    }
    int captionWidth(const Control& c, const QWidget& w) const override {
        if (c.caption().isEmpty())
            return 0;
        const QStyle* style = w.style();
        return textWidth(c, w) + style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &w) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &w) + 4;
    }

protected:
    void pushValue(Bound& b) const override { static_cast<QRadioButton*>(b.w.data())->setChecked(b.c->value() != 0); }
    // A click always asks for 1: a click that left the non-exclusive radio unchecked still sends
    // 1, and pushValue shows the model's value again.
    int clickedValue(const QWidget&) const override { return 1; }
};

}  // namespace

// Each call returns a new adapter that the caller owns.
std::unique_ptr<KindAdapter> makeButtonAdapter() { return std::make_unique<ButtonAdapter>(); }
std::unique_ptr<KindAdapter> makeCheckBoxAdapter() { return std::make_unique<CheckBoxAdapter>(); }
std::unique_ptr<KindAdapter> makeOptionButtonAdapter() { return std::make_unique<OptionButtonAdapter>(); }

}  // namespace tulve::forms
