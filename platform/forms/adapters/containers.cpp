// Controls that hold other controls: frames, tab strips and scroll areas.
#include "platform/forms/form_view.h"

#include <QFontMetrics>
#include <QEvent>
#include <QGroupBox>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace tulve::forms {

namespace {

// A frame takes its clicks itself, as a label does.
class FrameAdapter : public KindAdapter {
public:
    void build(FormView&, Bound& b, QWidget* parent) const override { b.w = new QGroupBox(parent); }
    void push(FormView&, Bound& b, Prop p) const override {
        if (p == Prop::Caption)
            static_cast<QGroupBox*>(b.w.data())->setTitle(b.c->caption());
    }
    bool filter(FormView&, Bound& b, QObject*, QEvent* e) const override { return takeClick(*b.c, e); }
    int captionWidth(const Control& c, const QWidget& w) const override {
        if (c.caption().isEmpty())
            return 0;
        return QFontMetrics(w.font()).horizontalAdvance(labelText(c.caption())) + 16;
    }
};

// The pages of a tab strip are widgets of their own, one per tab (and one for each page a
// control names beyond the tabs), that the controls on them are placed in.
class TabStripAdapter : public KindAdapter {
public:
    void build(FormView& v, Bound& b, QWidget* parent) const override {
        auto* tw = new QTabWidget(parent);
        const Control& c = *b.c;
        int pages = c.tabCount();
        for (Control* child : v.form().childrenOf(c.name()))
            pages = std::max(pages, child->page() + 1);
        for (int i = 0; i < std::max(pages, 1); ++i) {
            auto* page = new QWidget(tw);
            tw->addTab(page, i < c.tabCount() ? c.tabCaption(i) : QString());
            b.pages.emplace_back(page);
        }
        b.pageOffset = QPoint(0, tw->tabBar()->sizeHint().height());
        // A click on a page tab takes the focus, as a click on any control does, so that
        // the box left by it has been left.
        tw->tabBar()->setFocusPolicy(Qt::StrongFocus);
        b.w = tw;
    }
    void push(FormView&, Bound& b, Prop p) const override {
        switch (p) {
        case Prop::Tab:
        case Prop::TabEnabled:
        case Prop::TabVisible:
        case Prop::TabCaption: pushTabs(b); break;
        default: break;
        }
    }
    void connect(FormView& v, Bound& b) const override {
        FormView* view = &v;
        QObject::connect(static_cast<QTabWidget*>(b.w.data()), &QTabWidget::currentChanged, &v,
                         [view, &b](int i) {
                             if (view->dead() || view->pushing() || i < 0 || i >= b.c->tabCount())
                                 return;
                             QPointer<Control> alive(b.c);
                             b.c->setTab(i);
                             if (!view->dead() && alive) {
                                 FormView::PushGuard guard(*view);
                                 pushTabs(b);
                             }
                         });
        for (auto& page : b.pages)
            v.watch(page, b);
    }
    bool isPart(const Bound& b, const QObject* obj) const override { return obj != b.w; }
    // A click on a page is nobody's: it neither focuses the strip nor reaches the window.
    bool filter(FormView&, Bound& b, QObject* obj, QEvent* e) const override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return isPart(b, obj);
        default:
            return false;
        }
    }

private:
    static void pushTabs(Bound& b) {
        auto* tw = static_cast<QTabWidget*>(b.w.data());
        const Control& c = *b.c;
        for (int i = 0; i < tw->count(); ++i) {
            const bool real = i < c.tabCount();
            tw->setTabText(i, real ? c.tabCaption(i) : QString());
            tw->setTabEnabled(i, real && c.tabEnabled(i));
            tw->setTabVisible(i, real && c.tabVisible(i));
        }
        if (c.tab() < tw->count() && tw->currentIndex() != c.tab())
            tw->setCurrentIndex(c.tab());
    }
};

// A scroll area scrolls one widget, its only page, that holds the controls placed in the
// area and the form shown there. The form keeps that widget as large as what it holds.
class ScrollAreaAdapter : public KindAdapter {
public:
    void build(FormView& v, Bound& b, QWidget* parent) const override {
        auto* area = new QScrollArea(parent);
        area->setFrameShape(QFrame::NoFrame);
        // The area shows no focus of its own: Tab goes straight to the controls inside it,
        // and the window scrolls the one it reaches into view (form_view.cpp, tabTarget).
        area->setFocusPolicy(Qt::NoFocus);
        area->setWidgetResizable(false);
        auto* scrolled = new QWidget;
        scrolled->setObjectName(b.c->name() + QStringLiteral("_scrolled"));
        area->setWidget(scrolled);
        b.pages.emplace_back(scrolled);
        v.watchScrolled(scrolled, b);
        b.w = area;
    }
    void push(FormView& v, Bound& b, Prop p) const override {
        if (p == Prop::HostedForm)
            v.pushHostedForm(b);
    }
};

}  // namespace

std::unique_ptr<KindAdapter> makeFrameAdapter() { return std::make_unique<FrameAdapter>(); }
std::unique_ptr<KindAdapter> makeTabStripAdapter() { return std::make_unique<TabStripAdapter>(); }
std::unique_ptr<KindAdapter> makeScrollAreaAdapter() { return std::make_unique<ScrollAreaAdapter>(); }

}  // namespace tulve::forms
