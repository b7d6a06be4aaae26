#include "platform/forms/form_view.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace tulve::forms {

namespace {

// Closing from the close box asks the form (QueryUnload) instead of closing the widget.
class FormDialog : public QDialog {
public:
    FormDialog(FormView& view, QWidget* parent) : QDialog(parent), view_(&view) {}
    ~FormDialog() override {
        if (view_)
            view_->windowGone();
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (view_)
            view_->closeRequested();
    }
    void reject() override {
        if (view_)
            view_->escapePressed();
    }

private:
    QPointer<FormView> view_;
};

// A form shown in a scroll area of another window: when that window goes, so does the form's
// widget, and the form's view learns it.
class FormPanel : public QWidget {
public:
    FormPanel(FormView& view, QWidget* parent) : QWidget(parent), view_(&view) {}
    ~FormPanel() override {
        if (view_)
            view_->windowGone();
    }

private:
    QPointer<FormView> view_;
};

// The widgets of a window in Tab order, what a scroll area holds taking the area's place:
// Qt orders widgets as they were made, which puts a screen shown in the area later after every
// other control of the window.
void appendInTabOrder(QWidget* w, std::vector<QWidget*>& order,
                      const QHash<const QWidget*, std::vector<QWidget*>>& held) {
    order.push_back(w);
    if (auto it = held.constFind(w); it != held.cend()) {
        for (QWidget* inside : *it)
            appendInTabOrder(inside, order, held);
    }
}

// The control that Tab (next) or Shift+Tab moves to from the window's focus widget, in that
// order; nullptr for a window without a scroll area, where Qt's own order holds.
QWidget* tabTarget(QWidget* window, bool next) {
    const QList<QScrollArea*> areas = window->findChildren<QScrollArea*>();
    if (areas.isEmpty())
        return nullptr;
    // Each widget inside an area goes with the innermost area that holds it.
    auto areaOf = [&areas](const QWidget* w) -> const QWidget* {
        const QWidget* inner = nullptr;
        for (const QScrollArea* a : areas) {
            if (a->widget() && (a->widget() == w || a->widget()->isAncestorOf(w)) && (!inner || inner->isAncestorOf(a)))
                inner = a;
        }
        return inner;
    };
    QHash<const QWidget*, std::vector<QWidget*>> held;
    std::vector<QWidget*> outside;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (const QWidget* area = areaOf(w))
            held[area].push_back(w);
        else
            outside.push_back(w);
    }
    std::vector<QWidget*> order;
    for (QWidget* w : outside)
        appendInTabOrder(w, order, held);
    QWidget* current = window->focusWidget();
    const auto at = std::find(order.begin(), order.end(), current);
    const long n = static_cast<long>(order.size());
    const long from = at == order.end() ? (next ? -1 : n) : static_cast<long>(at - order.begin());
    for (long step = 1; step <= n; ++step) {
        QWidget* w = order[static_cast<size_t>(((from + (next ? step : -step)) % n + n) % n)];
        if (w != current && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
            w->isVisibleTo(window) && w->isEnabled())
            return w;
    }
    return nullptr;
}

// A control that Tab reaches below the fold of a scroll area is scrolled into view, whole
// where it fits (Qt's own scrolling brings only a box's caret into view).
void showInScrollAreas(QWidget* w) {
    constexpr int margin = 4;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(p);
        QWidget* inner = area ? area->widget() : nullptr;
        if (!inner || !inner->isAncestorOf(w))
            continue;
        const QRect visible(-inner->pos(), area->viewport()->size());
        const QRect at(w->mapTo(inner, QPoint(0, 0)), w->size());
        if (visible.contains(at))
            continue;
        auto scroll = [margin](QScrollBar* bar, int from, int to, int seenFrom, int seen) {
            if (to - from + 2 * margin > seen || from - margin < seenFrom)
                bar->setValue(from - margin);
            else if (to + margin > seenFrom + seen)
                bar->setValue(to + margin - seen);
        };
        scroll(area->horizontalScrollBar(), at.left(), at.right() + 1, visible.left(), visible.width());
        scroll(area->verticalScrollBar(), at.top(), at.bottom() + 1, visible.top(), visible.height());
    }
}

// The bar of a Splitter control: the user drags it sideways; the model learns each new
// place through Control::dragTo.

class FormMainWindow : public QMainWindow {
public:
    FormMainWindow(FormView& view, QWidget* parent)
        : QMainWindow(parent, parent ? Qt::Window : Qt::WindowFlags()), view_(&view) {}
    ~FormMainWindow() override {
        if (view_)
            view_->windowGone();
    }

protected:
    // Tab goes from the control before the panel area into the panel or screen it shows, and
    // from the last control there on to the control after the area.
    bool focusNextPrevChild(bool next) override {
        if (QWidget* w = tabTarget(this, next)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            showInScrollAreas(w);
            return true;
        }
        return QMainWindow::focusNextPrevChild(next);
    }
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (view_)
            view_->closeRequested();
    }

private:
    QPointer<FormView> view_;
};

}  // namespace

// ---- FormView: building ----

FormView::FormView(QtHost& host, Form& form, QWidget* ownerWindow, const Control* areaControl, QWidget* area)
    : host_(host), form_(form), area_(area), areaControl_(areaControl) {
    if (area) {
        auto* panel = new FormPanel(*this, area);
        content_ = panel;
        window_ = panel;
    } else if (form.style() == FormStyle::MainWindow) {
        auto* mw = new FormMainWindow(*this, ownerWindow);
        content_ = new QWidget(mw);
        mw->setCentralWidget(content_);
        window_ = mw;
    } else {
        auto* dlg = new FormDialog(*this, ownerWindow);
        content_ = dlg;
        window_ = dlg;
    }
    window_->installEventFilter(this);
    if (content_ != window_)
        content_->installEventFilter(this);

    connect(&form, &Form::formChanged, this, [this] { applyForm(); });
    connect(&form, &Form::closed, this, [this] {
        if (!form_.loaded())
            teardown();
    });
    connect(&form, &Form::focusRequested, this, [this](const QString& name) {
        if (name.isEmpty()) {
            if (QWidget* f = window_ ? window_->focusWidget() : nullptr)
                f->clearFocus();
            return;
        }
        if (Bound* b = bound(form_.control(name)); b && b->w)
            b->w->setFocus(Qt::OtherFocusReason);
    });
    connect(&form, &Form::popupMenuRequested, this, [this](const QString& name, const QString& atControl, QPoint at) {
        Bound* b = bound(form_.control(name));
        if (!b || !b->menu)
            return;
        Bound* anchor = atControl.isEmpty() ? nullptr : bound(form_.control(atControl));
        b->menu->popup(anchor && anchor->w ? anchor->w->mapToGlobal(at) : QCursor::pos());
    });
    connect(&form, &QObject::destroyed, this, [this] {
        formGone_ = true;
        teardown();
    });

    build();
    applyForm();
    // The control the form gave the focus before it had widgets takes it now (a dialog
    // shown after its load chose its first box).
    if (Control* active = form_.activeControl()) {
        if (Bound* b = bound(*active); b && b->w)
            b->w->setFocus(Qt::OtherFocusReason);
    }
}

FormView::~FormView() {
    dead_ = true;
    delete window_.data();
}

void FormView::build() {
    PushGuard guard(*this);
    building_ = true;  // the least size is fitted once, when the window is applied
    for (Control* c : form_.controls()) {
        if (c->kind() != Kind::Menu)
            buildControl(*c);
    }
    buildMenus();

    // Tab order: the controls' TabIndex, creation order among equals.
    std::vector<Bound*> focusable;
    for (auto& b : bound_) {
        if (b->w && b->w->focusPolicy() != Qt::NoFocus)
            focusable.push_back(b.get());
    }
    const bool ordered = std::any_of(focusable.begin(), focusable.end(),
                                     [](Bound* b) { return b->c->tabIndex() != 0; });
    if (ordered) {
        std::stable_sort(focusable.begin(), focusable.end(), [](Bound* a, Bound* b) {
            return a->c->tabIndex() < b->c->tabIndex();
        });
        for (size_t i = 1; i < focusable.size(); ++i)
            QWidget::setTabOrder(focusable[i - 1]->w, focusable[i]->w);
    }
    building_ = false;
}

QWidget* FormView::containerFor(const Control& c, QPoint& offset) const {
    offset = {};
    if (c.parentName().isEmpty())
        return content_;
    Bound* p = form_.has(c.parentName()) ? bound(form_.control(c.parentName())) : nullptr;
    if (!p || !p->w)
        return content_;
    if (!p->pages.empty()) {
        const size_t page = c.page() >= 0 && size_t(c.page()) < p->pages.size() ? size_t(c.page()) : 0;
        offset = p->pageOffset;
        return p->pages[page];
    }
    return p->w;
}

void FormView::watch(QObject* obj, Bound& b) {
    watched_.insert(obj, &b);
    obj->installEventFilter(this);
}

void FormView::buildControl(Control& c) {
    auto owned = std::make_unique<Bound>();
    Bound& b = *owned;
    b.c = &c;
    bound_.push_back(std::move(owned));
    byControl_.insert(&c, &b);

    QPoint offset;
    QWidget* parent = containerFor(c, offset);
    const KindAdapter& adapter = adapterFor(c.kind());
    adapter.build(*this, b, parent);
    b.w->setObjectName(c.name());
    b.focusPolicy = b.w->focusPolicy();
    pushAll(b);
    connectModel(b);
    watch(b.w, b);
    adapter.connect(*this, b);
}

void FormView::buildMenus() {
    for (Control* c : form_.controls()) {
        if (c->kind() != Kind::Menu)
            continue;
        auto owned = std::make_unique<Bound>();
        Bound& b = *owned;
        b.c = c;
        bound_.push_back(std::move(owned));
        byControl_.insert(c, &b);

        const bool hasItems = !form_.childrenOf(c->name()).empty();
        Bound* parent = c->parentName().isEmpty() ? nullptr : bound(form_.control(c->parentName()));
        if (!parent) {
            if (form_.style() == FormStyle::MainWindow && !menuBar_)
                menuBar_ = static_cast<QMainWindow*>(window_.data())->menuBar();
            b.menu = new QMenu(window_);
            if (menuBar_)
                menuBar_->addMenu(b.menu);
            b.action = b.menu->menuAction();
        } else if (parent->menu) {
            if (hasItems) {
                b.menu = parent->menu->addMenu(QString());
                b.action = b.menu->menuAction();
            } else {
                b.action = parent->menu->addAction(QString());
                b.action->setSeparator(c->isSeparator());
                if (!c->shortcut().isEmpty())
                    b.action->setShortcut(QKeySequence::fromString(c->shortcut()));
                // Shortcuts work in this window even for items of a pop-up-only menu.
                window_->addAction(b.action);
            }
        } else {
            continue;
        }
        b.action->setObjectName(c->name());
        {
            PushGuard guard(*this);
            pushMenu(b);
        }
        connectModel(b);
        Control* ctl = c;
        if (b.menu) {
            // A menu's Click runs as it opens, so that it can set up its items.
            connect(b.menu, &QMenu::aboutToShow, this, [this, ctl] {
                if (!dead_)
                    ctl->click();
            });
        } else {
            connect(b.action, &QAction::triggered, this, [this, &b] {
                if (dead_ || pushing_)
                    return;
                QPointer<Control> guard(b.c);
                b.c->click();
                if (!dead_ && guard) {
                    PushGuard g(*this);
                    pushMenu(b);   // a checkable item shows the model's Checked, not Qt's toggle
                }
            });
        }
    }
}

// ---- FormView: model to widgets ----

void FormView::connectModel(Bound& b) {
    connect(b.c, &Control::propertyChanged, this, [this, &b](Prop p) {
        if (dead_)
            return;
        PushGuard guard(*this);
        push(b, p);
    });
}

void FormView::pushAll(Bound& b) {
    for (Prop p : {Prop::Caption, Prop::Enabled, Prop::Visible, Prop::Locked, Prop::BackColor,
                   Prop::MaxLength, Prop::ListItems, Prop::Text, Prop::Value, Prop::TabCaption,
                   Prop::Tab, Prop::Panels, Prop::Geometry, Prop::HostedForm})
        push(b, p);
    // Every widget states its own bold and italic, so a frame's italic caption (the look of a
    // panel being edited) does not pass to the controls inside it.
    pushFont(b);
    adapterFor(b.c->kind()).rebuild(*this, b);
}

void FormView::push(Bound& b, Prop p) {
    if (b.c->kind() == Kind::Menu) {
        pushMenu(b);
        return;
    }
    if (!b.w)
        return;
    Control& c = *b.c;
    switch (p) {
    case Prop::Enabled: b.w->setEnabled(c.enabled()); break;
    case Prop::Visible:
        b.w->setVisible(c.visible());
        fitLeastSize(b);
        break;
    case Prop::BackColor:
    case Prop::ForeColor: pushColors(b); break;
    case Prop::FontItalic:
    case Prop::FontBold: pushFont(b); break;
    case Prop::Geometry: pushGeometry(b); break;
    case Prop::Tag: break;
    case Prop::Caption:
        adapterFor(c.kind()).push(*this, b, p);
        pushGeometry(b);   // a longer caption may need more room
        break;
    default:
        adapterFor(c.kind()).push(*this, b, p);
        break;
    }
}

void FormView::pushColors(Bound& b) {
    Control& c = *b.c;
    QPalette pal = b.w->palette();
    adapterFor(c.kind()).setBackColor(*b.w, pal, c.backColor());
    // Disabled controls keep the platform's grey text.
    const QColor fore = qColor(c.foreColor());
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Text, fore);
        pal.setColor(group, QPalette::WindowText, fore);
        pal.setColor(group, QPalette::ButtonText, fore);
    }
    b.w->setPalette(pal);
}

void FormView::pushFont(Bound& b) {
    QFont f = b.w->font();
    f.setItalic(b.c->fontItalic());
    f.setBold(b.c->fontBold());
    b.w->setFont(f);
    pushGeometry(b);   // a bold or italic caption may need more room
}

void FormView::pushGeometry(Bound& b) {
    if (b.c->kind() == Kind::StatusBar && form_.style() == FormStyle::MainWindow)
        return;
    QPoint offset;
    containerFor(*b.c, offset);
    const Geometry& g = b.c->geometry();
    const FormScale& sc = host_.scale();
    // Edges are scaled, not sizes, so that controls that met still meet. What a scroll area
    // holds is scaled from the area's own place, so that a control as large as the area is
    // exactly as large on screen, and no rounding makes it scroll.
    const Geometry origin = scrollAreaOrigin(*b.c);
    const int left = sc.pxX(origin.left + g.left) - sc.pxX(origin.left);
    const int top = sc.pxY(origin.top + g.top) - sc.pxY(origin.top);
    int width = sc.pxX(origin.left + g.left + g.width) - sc.pxX(origin.left) - left;
    const int height = sc.pxY(origin.top + g.top + g.height) - sc.pxY(origin.top) - top;
    // A caption the scaled control still cuts widens it, unless it shows whole all the same.
    const KindAdapter& adapter = adapterFor(b.c->kind());
    const int needed = adapter.captionWidth(*b.c, *b.w);
    if (needed > width && !adapter.captionFits(*b.c, *b.w, width, height))
        width = needed;
    b.w->setGeometry(left - offset.x(), top - offset.y(), width, height);
    adapter.resized(*this, b, width, height);
    fitLeastSize(b);
}

// A window of the form's own may not be made smaller than the form's minimum size. A dialog's
// controls keep their places whatever its size, so it may not be made smaller than the box
// around its shown controls as laid out (scaled, widened for their captions) either, with
// margins right and below as wide as the layout leaves left and above: every control and
// button stays whole. The main window lays its controls out again when it is resized and
// gives its own minimum.
QSize FormView::leastSize() const {
    const FormScale& sc = host_.scale();
    const QSize own(sc.pxX(form_.minimumSize().width()), sc.pxY(form_.minimumSize().height()));
    if (form_.style() == FormStyle::MainWindow || area_)
        return own;
    QRect controls;
    for (const auto& b : bound_) {
        if (b->w && b->w->parentWidget() == content_ && !b->w->isHidden())
            controls |= b->w->geometry();
    }
    if (controls.isEmpty())
        return own;
    const QSize laidOut(controls.right() + 1 + std::max(0, controls.left()),
                        controls.bottom() + 1 + std::max(0, controls.top()));
    return own.expandedTo(laidOut);
}

void FormView::fitLeastSize(const Bound& b) {
    if (window_ && !building_ && !area_ && form_.style() != FormStyle::MainWindow && b.w &&
        b.w->parentWidget() == content_)
        window_->setMinimumSize(leastSize());
}

void FormView::pushMenu(Bound& b) {
    if (!b.action)
        return;
    Control& c = *b.c;
    if (b.menu)
        b.menu->setTitle(c.caption());
    else if (!c.isSeparator())
        b.action->setText(c.caption());
    b.action->setEnabled(c.enabled());
    b.action->setVisible(c.visible());
    if (!b.menu && !c.isSeparator()) {
        if (c.checked())
            b.action->setCheckable(true);
        b.action->setChecked(c.checked());
    }
}


void FormView::pushHostedForm(Bound& b) {
    if (b.c->kind() != Kind::ScrollArea || b.pages.empty() || !b.pages.front())
        return;
    if (Form* hosted = b.c->hostedForm())
        host_.showIn(*hosted, *b.c, b.pages.front());
    fitScrollArea(b);
}

Geometry FormView::scrollAreaOrigin(const Control& c) const {
    if (c.parentName().isEmpty() || !form_.has(c.parentName()))
        return {};
    const Control& parent = form_.control(c.parentName());
    if (parent.kind() != Kind::ScrollArea || !parent.parentName().isEmpty())
        return {};
    return parent.geometry();
}

// What a scroll area scrolls is as large as the visible controls and form inside it.
void FormView::fitScrollArea(Bound& b) {
    QWidget* scrolled = b.pages.empty() ? nullptr : b.pages.front().data();
    if (!scrolled)
        return;
    const QRect used = scrolled->childrenRect();
    const QSize size(std::max(1, used.right() + 1), std::max(1, used.bottom() + 1));
    if (scrolled->size() != size)
        scrolled->resize(size);
}

QWidget* FormView::scrolledBy(const Control& area) const {
    Bound* b = bound(area);
    return b && b->c->kind() == Kind::ScrollArea && !b->pages.empty() ? b->pages.front().data() : nullptr;
}

// Rows are rebuilt, and tree expansion applied, once per batch of model changes: a tree of
// thousands of nodes is filled one addNode at a time, and a click handler may refill the
// very view whose item it got.
void FormView::scheduleSync(Bound& b) {
    if (b.syncQueued)
        return;
    b.syncQueued = true;
    QMetaObject::invokeMethod(this, [this, &b] {
        if (!dead_)
            sync(b);
    }, Qt::QueuedConnection);
}

void FormView::watchScrolled(QWidget* scrolled, Bound& b) {
    scrolled_.insert(scrolled, &b);
    scrolled->installEventFilter(this);
}

void FormView::sync(Bound& b) {
    b.syncQueued = false;
    adapterFor(b.c->kind()).sync(*this, b);
}

void FormView::flushPending() {
    for (auto& b : bound_) {
        if (b->rebuildPending || b->expansionPending)
            sync(*b);
    }
}

// ---- FormView: widgets to model ----

// The focus left a control for a widget that is none of this form's controls (a control of
// the window around this form or of another form's window, a page tab, a button of the main
// window): the control has been left, and its LostFocus runs now. Between two controls of
// this form the next one's FocusIn moves the form's focus. A pop-up (a list's drop-down, a
// menu) leaves nothing, and neither does a window that is no form of the program taking the
// focus (a message box, a file dialog, another program): the control is still the form's
// active one, and has the focus again when the window is active again, with no LostFocus or
// GotFocus. So a message that a handler shows never runs the handler of the control that had
// just taken the focus, and a text half typed is not acted on while the user looks elsewhere.
void FormView::focusOut(Bound& b, Qt::FocusReason reason) {
    if (reason == Qt::PopupFocusReason || form_.activeControl() != b.c)
        return;
    // The window that took the focus is already the active one when its focus moves.
    if (reason == Qt::ActiveWindowFocusReason && !host_.isFormWindow(QApplication::activeWindow()))
        return;
    QWidget* now = QApplication::focusWidget();
    if (Bound* next = now ? watched_.value(now) : nullptr;
        next && (now == next->w.data() || now == next->edit.data() || now == next->plain.data()))
        return;
    form_.focusLeft();
}

bool FormView::eventFilter(QObject* obj, QEvent* e) {
    if (dead_)
        return false;
    if (Bound* area = scrolled_.value(obj)) {
        if (e->type() == QEvent::ChildAdded) {
            if (QObject* child = static_cast<QChildEvent*>(e)->child(); child->isWidgetType())
                child->installEventFilter(this);
        } else if (e->type() == QEvent::ChildRemoved) {
            fitScrollArea(*area);
        }
        return false;
    }
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (obj->isWidgetType()) {
            if (Bound* area = scrolled_.value(static_cast<QWidget*>(obj)->parentWidget()))
                fitScrollArea(*area);
        }
        break;
    default:
        break;
    }
    if (obj == window_ && e->type() == QEvent::WindowActivate) {
        // Activate: the form shown, or active again after another form of the program. A
        // message box or another program's window in between is no form: closing it gives
        // the window back to the control that had the focus, and the form's Activate does
        // not run (it would move the focus away from where the code put it).
        const bool activated = !activeSinceShown_ || host_.lastActiveForm_ != window_;
        activeSinceShown_ = true;
        host_.lastActiveForm_ = window_.data();
        if (activated) {
            const auto handlers = form_.onActivate;
            for (const auto& h : handlers)
                h();
        }
        return false;
    }
    if (obj == window_ && e->type() == QEvent::Hide && !static_cast<QWidget*>(obj)->isVisible())
        activeSinceShown_ = false;
    // The user moved the window: the form's Left and Top follow, so that windows placed
    // relative to it (an equipment screen over the main window) go where it is now.
    if (obj == window_ && e->type() == QEvent::Move && placed_ && window_->isVisible() && !area_) {
        Geometry g = form_.geometry();
        const QPoint at = window_->pos();
        const FormScale& sc = host_.scale();
        if (sc.pxX(g.left) != at.x() || sc.pxY(g.top) != at.y()) {
            g.left = sc.twipsX(at.x());
            g.top = sc.twipsY(at.y());
            applied_ = g;
            form_.setGeometry(g);
        }
    }
    if (obj == window_ && e->type() == QEvent::Resize)
        followWindowSize();
    if (obj == content_)
        return surfaceEvent(e);
    if (obj == window_)
        return false;
    Bound* b = watched_.value(obj);
    if (!b || !b->w)
        return false;
    return controlEvent(*b, obj, e);
}

// An event of a control's widget or of a part of it: the focus entering or leaving the
// control is the form's to follow; everything else is the kind's.
bool FormView::controlEvent(Bound& b, QObject* obj, QEvent* e) {
    const KindAdapter& adapter = adapterFor(b.c->kind());
    const bool part = adapter.isPart(b, obj);
    switch (e->type()) {
    case QEvent::FocusIn:
        if (pushing_ || part)
            return false;
        return adapter.focusIn(*this, b, obj, e);
    case QEvent::KeyPress:
        if (turnsThePage(obj, *static_cast<QKeyEvent*>(e)))
            return true;
        return adapter.filter(*this, b, obj, e);
    case QEvent::FocusOut:
        if (!part)
            focusOut(b, static_cast<QFocusEvent*>(e)->reason());
        return false;
    default:
        return adapter.filter(*this, b, obj, e);
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab turn the pages of the tab strip that holds the control, from
// any control on it: a drop-down list would take the key as a letter to look for, and a list
// as a move. A page that cannot be chosen (disabled or hidden) is passed over.
bool FormView::turnsThePage(QObject* obj, const QKeyEvent& ke) {
    if (!(ke.modifiers() & Qt::ControlModifier) || (ke.key() != Qt::Key_Tab && ke.key() != Qt::Key_Backtab))
        return false;
    const bool back = ke.key() == Qt::Key_Backtab || (ke.modifiers() & Qt::ShiftModifier);
    QTabWidget* tabs = nullptr;
    for (QObject* o = obj ? obj->parent() : nullptr; o && !tabs; o = o->parent())
        tabs = qobject_cast<QTabWidget*>(o);
    if (!tabs || !tabs->isEnabled() || tabs->count() < 2)
        return false;
    const int count = tabs->count();
    for (int step = 1, page = tabs->currentIndex(); step < count; ++step) {
        page = (page + (back ? count - 1 : 1)) % count;
        if (tabs->isTabEnabled(page) && tabs->isTabVisible(page)) {
            tabs->setCurrentIndex(page);
            break;
        }
    }
    return true;
}

// Events of the window's surface: its paint, a click on it and a key that no control took.
bool FormView::surfaceEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::Paint:
        if (!form_.onPaint.empty() && !paintQueued_) {
            // Paint handlers move and show windows, which must not happen inside a paint.
            paintQueued_ = true;
            QMetaObject::invokeMethod(this, [this] { firePaint(); }, Qt::QueuedConnection);
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && e->spontaneous()) {
            form_.click();
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(e);
        const QString t = ke->text();
        if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() != 127
            && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return form_.keyPress(t[0].unicode()) == 0 || dead_;
        return false;
    }
    default:
        return false;
    }
}

void FormView::firePaint() {
    paintQueued_ = false;
    if (dead_)
        return;
    const auto handlers = form_.onPaint;
    for (const auto& h : handlers)
        h();
}

// ---- FormView: the window ----

void FormView::applyForm() {
    if (dead_ || !window_)
        return;
    if (area_) {
        applyShownIn();
        return;
    }
    window_->setWindowTitle(form_.caption());
    // Changing a window's flags hides it; the end of this function shows it again.
    if (window_->windowFlags().testFlag(Qt::FramelessWindowHint) == form_.titleBar())
        window_->setWindowFlag(Qt::FramelessWindowHint, !form_.titleBar());
    const Geometry& g = form_.geometry();
    const bool changed = !placed_ || g.left != applied_.left || g.top != applied_.top
                         || g.width != applied_.width || g.height != applied_.height;
    if (changed) {
        const FormScale& sc = host_.scale();
        if (g.width > 0 && g.height > 0)
            window_->resize(sc.pxX(g.width), sc.pxY(g.height));
        if (g.left != 0 || g.top != 0) {
            window_->move(sc.pxX(g.left), sc.pxY(g.top));
        } else if (!placed_) {
            // A form that never placed itself appears in the middle of the screen.
            QWidget* ref = window_->parentWidget();
            QScreen* screen = ref ? ref->screen() : QGuiApplication::primaryScreen();
            if (screen) {
                const QSize size = window_->size();
                window_->move(screen->availableGeometry().center()
                              - QPoint(size.width() / 2, size.height() / 2));
            }
        }
        applied_ = g;
        placed_ = true;
    }
    window_->setMinimumSize(leastSize());
    const bool shown = form_.isVisible() && form_.loaded();
    if (shown && !window_->isVisible()) {
        window_->show();
        window_->raise();
        window_->activateWindow();
    } else if (!shown && window_->isVisible()) {
        window_->hide();
    }
    followWindowSize();
}

// The user resized the window, or it keeps a larger size than the form's (its least size):
// the form's Width and Height follow (its Resize lays the controls out again).
void FormView::followWindowSize() {
    if (!placed_ || !window_ || !window_->isVisible() || area_)
        return;
    Geometry g = form_.geometry();
    const QSize size = window_->size();
    const FormScale& sc = host_.scale();
    if (sc.pxX(g.width) != size.width() || sc.pxY(g.height) != size.height()) {
        g.width = sc.twipsX(size.width());
        g.height = sc.twipsY(size.height());
        applied_ = g;
        form_.setGeometry(g);
    }
}

// A form shown in a scroll area stands at its Left and Top within the area; moved to another
// area, or to none, it leaves this one (its next showing builds it where it now belongs).
void FormView::applyShownIn() {
    if (!areaControl_ || form_.shownIn() != areaControl_.data() || !area_) {
        teardown();
        return;
    }
    const Geometry& g = form_.geometry();
    const FormScale& sc = host_.scale();
    // Scaled from the area's own place, as the area's controls are (pushGeometry).
    const Geometry origin = areaControl_->parentName().isEmpty() ? areaControl_->geometry() : Geometry{};
    const int left = sc.pxX(origin.left + g.left) - sc.pxX(origin.left);
    const int top = sc.pxY(origin.top + g.top) - sc.pxY(origin.top);
    if (g.width > 0 && g.height > 0)
        window_->resize(sc.pxX(origin.left + g.left + g.width) - sc.pxX(origin.left) - left,
                        sc.pxY(origin.top + g.top + g.height) - sc.pxY(origin.top) - top);
    window_->move(left, top);
    placed_ = true;
    const bool shown = form_.isVisible() && form_.loaded();
    if (shown && !window_->isVisible()) {
        window_->show();
        window_->raise();
    } else if (!shown && window_->isVisible()) {
        window_->hide();
    }
}

void FormView::setModal(bool modal) {
    if (!window_ || area_)
        return;
    const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
    if (window_->windowModality() == wanted)
        return;
    const bool visible = window_->isVisible();
    if (visible)
        window_->hide();   // modality changes only take effect on a hidden window
    window_->setWindowModality(wanted);
    if (visible)
        window_->show();
}

void FormView::closeRequested() {
    if (dead_)
        return;
    QPointer<FormView> self(this);
    if (form_.queryUnload() && self && !dead_)
        form_.unload();
}

void FormView::escapePressed() {
    if (dead_ || form_.cancelButton.isEmpty() || !form_.has(form_.cancelButton))
        return;
    Control& cancel = form_.control(form_.cancelButton);
    if (cancel.enabled() && cancel.visible())
        cancel.click();
}

void FormView::teardown() {
    if (dead_)
        return;
    dead_ = true;
    if (!formGone_) {
        disconnect(&form_, nullptr, this, nullptr);
        for (auto& b : bound_)
            disconnect(b->c, nullptr, this, nullptr);
    }
    if (host_.views_.value(&form_) == this)
        host_.views_.remove(&form_);
    if (QWidget* window = window_.data()) {
        // The window leaves this view, whose end would delete it at once.
        window_ = nullptr;
        content_ = nullptr;
        window->hide();
        deleteAfterItsDialogs(window);
    }
    deleteLater();
}

void FormView::deleteAfterItsDialogs(QWidget* window) {
    // A message box or dialog that this window owns and that is still open (the form was
    // unloaded from under it) would be deleted along with the window; the window goes once the
    // last of them has closed.
    QList<QDialog*> open;
    for (QDialog* d : window->findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        if (d->isVisible())
            open << d;
    if (open.isEmpty()) {
        window->deleteLater();
        return;
    }
    auto remaining = std::make_shared<qsizetype>(open.size());
    for (QDialog* d : open)
        connect(d, &QObject::destroyed, window, [window, remaining] {
            if (--*remaining == 0)
                window->deleteLater();
        });
}

void FormView::windowGone() {
    if (dead_)
        return;
    window_ = nullptr;
    content_ = nullptr;
    teardown();
}

QWidget* FormView::widgetOf(const Control& c) const {
    Bound* b = bound(c);
    if (!b)
        return nullptr;
    if (b->menu)
        return b->menu;
    return b->w;
}

QAction* FormView::actionOf(const Control& c) const {
    Bound* b = bound(c);
    return b ? b->action.data() : nullptr;
}
}  // namespace tulve::forms
