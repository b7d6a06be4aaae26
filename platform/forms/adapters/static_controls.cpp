// Controls that show something and take no typing: labels, pictures, status bars and the
// bar that splits a window.
#include "platform/forms/form_view.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStatusBar>

#include <functional>

namespace tulve::forms {

namespace {

// A label takes its clicks itself: a click on it is its Click, never a click on what lies
// under it.
class LabelAdapter : public KindAdapter {
public:
    void build(FormView&, Bound& b, QWidget* parent) const override {
        auto* l = new QLabel(parent);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        b.w = l;
    }
    void push(FormView&, Bound& b, Prop p) const override {
        if (p == Prop::Caption)
            static_cast<QLabel*>(b.w.data())->setText(labelText(b.c->caption()));
    }
    bool filter(FormView&, Bound& b, QObject*, QEvent* e) const override { return takeClick(*b.c, e); }
    int captionWidth(const Control& c, const QWidget& w) const override {
        if (c.caption().isEmpty())
            return 0;
        return QFontMetrics(w.font()).horizontalAdvance(labelText(c.caption())) + 2;
    }
    // A label whose words wrap onto the lines it has is left as it is.
    bool captionFits(const Control& c, const QWidget& w, int width, int height) const override {
        const QRect used = QFontMetrics(w.font())
                               .boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, labelText(c.caption()));
        return used.width() <= width && used.height() <= height;
    }
};

// A picture of the program's own, drawn at the control's size.
class PictureAdapter : public KindAdapter {
public:
    void build(FormView&, Bound& b, QWidget* parent) const override {
        auto* l = new QLabel(parent);
        l->setAlignment(Qt::AlignCenter);
        b.w = l;
    }
    void push(FormView&, Bound& b, Prop p) const override {
        if (p == Prop::Caption)
            static_cast<QLabel*>(b.w.data())->setText(labelText(b.c->caption()));
    }
    void resized(FormView& v, Bound& b, int width, int height) const override {
        const QIcon picture = v.host().picture(b.c->caption());
        static_cast<QLabel*>(b.w.data())->setPixmap(picture.isNull() ? QPixmap()
                                                                     : picture.pixmap(QSize(width, height)));
    }
};

// A main window's status bar is the window's own; on any other form it is a control like
// any other.
class StatusBarAdapter : public KindAdapter {
public:
    void build(FormView& v, Bound& b, QWidget* parent) const override {
        const bool mainStatusBar = v.form().style() == FormStyle::MainWindow;
        auto* sb = new QStatusBar(mainStatusBar ? nullptr : parent);
        sb->setSizeGripEnabled(false);
        if (mainStatusBar)
            static_cast<QMainWindow*>(v.window())->setStatusBar(sb);
        b.w = sb;
    }
    void push(FormView&, Bound& b, Prop p) const override {
        if (p != Prop::Panels)
            return;
        auto* sb = static_cast<QStatusBar*>(b.w.data());
        auto* model = dynamic_cast<StatusBar*>(b.c);
        if (!model)
            return;
        const QStringList keys = model->panelKeys();
        while (b.panels.size() < size_t(keys.size())) {
            auto* l = new QLabel(sb);
            sb->addWidget(l, 1);
            b.panels.emplace_back(l);
        }
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (QLabel* l = b.panels[size_t(i)])
                l->setText(model->panelText(keys[i]));
        }
    }
};

// The bar of a Splitter control: the user drags it sideways; the model learns each new
// place through Control::dragTo.
class SplitterBar : public QWidget {
public:
    SplitterBar(QWidget* parent, std::function<void(int dx)> dragged)
        : QWidget(parent), dragged_(std::move(dragged)) {
        setCursor(Qt::SplitHCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            from_ = e->globalPosition().toPoint().x();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton))
            return;
        const int at = e->globalPosition().toPoint().x();
        if (at != from_) {
            const int dx = at - from_;
            from_ = at;
            dragged_(dx);
        }
    }

private:
    std::function<void(int dx)> dragged_;
    int from_ = 0;
};

class SplitterAdapter : public KindAdapter {
public:
    void build(FormView& v, Bound& b, QWidget* parent) const override {
        FormView* view = &v;
        Control* ctl = b.c;
        b.w = new SplitterBar(parent, [view, ctl](int dx) {
            if (view->dead())
                return;
            const FormScale& sc = view->scale();
            ctl->dragTo(sc.twipsX(sc.pxX(ctl->geometry().left) + dx));
        });
    }
};

}  // namespace

std::unique_ptr<KindAdapter> makeLabelAdapter() { return std::make_unique<LabelAdapter>(); }
std::unique_ptr<KindAdapter> makePictureAdapter() { return std::make_unique<PictureAdapter>(); }
std::unique_ptr<KindAdapter> makeStatusBarAdapter() { return std::make_unique<StatusBarAdapter>(); }
std::unique_ptr<KindAdapter> makeSplitterAdapter() { return std::make_unique<SplitterAdapter>(); }

}  // namespace tulve::forms
