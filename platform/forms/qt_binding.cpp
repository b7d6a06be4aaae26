/*
 * Implements QtHost, which keeps one FormView per Form in views_, and FormScale, which converts
 * the forms' twips to pixels scaled to the application font. Every lookup goes through
 * existingView, which treats a dead view, or one without a window, as absent. viewFor and showIn
 * create views on demand and tear down a stale view for the same form before replacing it. show
 * and showModal call form.show() before view->applyForm(), and showModal then runs a local event
 * loop that quits when the form closes or is destroyed. waitUntilPainted pairs a one-shot paint
 * watcher with a timer, so the wait always ends.
 */
#include "platform/forms/qt_binding.h"

#include "platform/forms/form_view.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>

namespace tulve::forms {

namespace {

// Before scaling, 1440 twips are 96 pixels.
constexpr double kTwipsPerPixel = 15.0;

// The font the layouts were drawn for: an 8-point sans serif whose letters a to z and A to Z
// average 5.7 pixels and whose lines are 13 pixels high.
constexpr double kDrawnLetterWidth = 5.7;
constexpr double kDrawnLineHeight = 13.0;
// The 52 letters are measured as one string; its advance divided by 52 is the average letter width
// that forFont compares with 5.7.
const QString kLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");

// Tells once when a window is painted while it is exposed on the screen. The window is
// painted before its controls, in the same pass; a queued reaction comes after that pass.
class FirstExposedPaint : public QObject {
public:
    // The watcher keeps a plain reference to the window, so it must not outlive it; Qt drops the
    // filter when the watcher is destroyed.
    FirstExposedPaint(QWidget& window, std::function<void()> painted) : window_(window), painted_(std::move(painted)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // painted_ is emptied by the exchange, so the callback runs once however many paints
        // follow. Paints while the window is not yet exposed are ignored, and returning false lets
        // every paint proceed.
        if (watched == &window_ && e->type() == QEvent::Paint && painted_) {
            const QWindow* handle = window_.windowHandle();
            if (handle && handle->isExposed())
                std::exchange(painted_, nullptr)();
        }
        return false;
    }

private:
    QWidget& window_;
    std::function<void()> painted_;
};

}  // namespace

FormScale FormScale::forFont(const QFont& font) {
    const QFontMetricsF fm(font);
    FormScale sc;
    // Example: if the 52 letters span 364 pixels, the average is 7.0 and x is 7.0 / 5.7, about
    // 1.23. A smaller font would give less than 1 and is held at 1, so layouts never shrink.
    sc.x = std::max(1.0, fm.horizontalAdvance(kLetters) / kLetters.size() / kDrawnLetterWidth);
    sc.y = std::max(1.0, fm.height() / kDrawnLineHeight);
    return sc;
}

// Example at x = 1.2: 1500 twips give 1500 * 1.2 / 15 = 120 pixels, and twipsX(120) gives back
// 1500; other values may drift by a twip through the two roundings.
int FormScale::pxX(int twips) const { return qRound(twips * x / kTwipsPerPixel); }
int FormScale::pxY(int twips) const { return qRound(twips * y / kTwipsPerPixel); }
int FormScale::twipsX(int px) const { return qRound(px * kTwipsPerPixel / x); }
int FormScale::twipsY(int px) const { return qRound(px * kTwipsPerPixel / y); }

// The scale is taken once, here, so a later change of the application font does not rescale the
// forms.
QtHost::QtHost(QObject* parent) : QObject(parent), scale_(FormScale::forFont(QApplication::font())) {}

void QtHost::setPicture(const QString& name, const QIcon& picture) {
    pictures_.insert(name, picture);
}

QIcon QtHost::picture(const QString& name) const {
    return pictures_.value(name);
}

QtHost::~QtHost() {
    // The map is copied and emptied before any view is deleted, so a call back into the host
    // during a deletion finds no views instead of a map being changed under the loop.
    const auto views = views_;
    views_.clear();
    for (FormView* v : views)
        delete v;
}

FormView* QtHost::existingView(const Form& form) const {
    FormView* v = views_.value(&form);
    return v && !v->dead() && v->window() ? v : nullptr;
}

bool QtHost::isFormWindow(const QWidget* window) const {
    if (!window)
        return false;
    // Views with an area are left out, because their widget sits inside another form's window.
    return std::any_of(views_.cbegin(), views_.cend(),
                       [window](const FormView* v) { return !v->dead() && !v->area() && v->window() == window; });
}

FormView* QtHost::viewFor(Form& form, Form* owner) {
    if (FormView* v = existingView(form))
        return v;
    // A dead or windowless view still in the map is taken out and torn down first, so the map
    // never holds two views for one form.
    if (FormView* stale = views_.take(&form))
        stale->teardown();
    if (Control* in = form.shownIn()) {
        // Shown in a scroll area: built there once the area's window is on screen.
        QWidget* area = scrolledBy(*in);
        // Without the area's widget, there is no view; show and showModal then only call
        // form.show().
        if (!area)
            return nullptr;
        auto* v = new FormView(*this, form, nullptr, in, area);
        views_.insert(&form, v);
        return v;
    }
    // An owner without a live view gives no parent window.
    QWidget* ownerWindow = owner ? widgetFor(*owner) : nullptr;
    auto* v = new FormView(*this, form, ownerWindow);
    views_.insert(&form, v);
    return v;
}

void QtHost::showIn(Form& form, const Control& areaControl, QWidget* area) {
    if (FormView* v = existingView(form); v && v->area() == area && v->areaControl() == &areaControl) {
        v->applyForm();
        return;
    }
    if (FormView* stale = views_.take(&form))
        stale->teardown();
    auto* v = new FormView(*this, form, nullptr, &areaControl, area);
    views_.insert(&form, v);
}

QWidget* QtHost::scrolledBy(const Control& area) const {
    FormView* v = existingView(area.form());
    return v ? v->scrolledBy(area) : nullptr;
}

void QtHost::showModal(Form& form, Form* owner) {
    FormView* view = viewFor(form, owner);
    if (!view) {
        form.show();
        return;
    }
    view->setModal(true);
    QPointer<Form> alive(&form);
    QEventLoop loop;
    connect(&form, &Form::closed, &loop, &QEventLoop::quit);
    connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form.show();
    view->applyForm();
    // Show and applyForm may already have hidden, unloaded or deleted the form, so the loop runs
    // only for a form still alive, visible and loaded.
    if (alive && form.isVisible() && form.loaded())
        loop.exec(QEventLoop::DialogExec);
    if (alive) {
        disconnect(&form, nullptr, &loop, nullptr);
        // Only a window that ended hidden drops its modal state.
        if (FormView* v = existingView(form); v && !v->window()->isVisible())
            v->setModal(false);
    }
}

void QtHost::show(Form& form, Form* owner) {
    FormView* view = viewFor(form, owner);
    if (!view) {
        form.show();
        return;
    }
    view->setModal(false);
    QWidget* w = view->window();
    // Taken before form.show(), so raising applies only to a window that was already on screen.
    const bool wasVisible = w->isVisible();
    form.show();
    view->applyForm();
    if (wasVisible) {   // showing a shown form brings it to the front
        w->raise();
        w->activateWindow();
    }

}

void QtHost::processEvents() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtHost::waitUntilPainted(const Form& form, int limitMs) {
    FormView* view = existingView(form);
    // A form shown in a scroll area has no window of its own to wait for; it and a hidden window
    // get one pass of events.
    QWidget* window = view && !view->area() ? view->window() : nullptr;
    if (!window || !window->isVisible()) {
        processEvents();
        return;
    }
    // Batched changes are applied first, so the awaited paint shows them.
    view->flushPending();
    QEventLoop loop;
    FirstExposedPaint watch(*window,
                            [&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(limitMs);
    // Without this, a window already painted would not paint again, and the wait would end only at
    // the limit.
    window->update();  // a window already on the screen paints once more
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    processEvents();
}

QSize QtHost::screenSizeTwips() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen, 1024 x 768 pixels are used, which at scale 1 are 15360 x 11520 twips.
    const QSize size = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    return {scale_.twipsX(size.width()), scale_.twipsY(size.height())};
}

QWidget* QtHost::widgetFor(const Form& form) const {
    FormView* v = existingView(form);
    if (!v)
        return nullptr;
    // The pending changes are applied first, so the caller sees widgets that match the model;
    // actionFor does not do this.
    v->flushPending();
    return v->window();
}

QWidget* QtHost::widgetFor(const Control& control) const {
    FormView* v = existingView(control.form());
    if (!v)
        return nullptr;
    v->flushPending();
    return v->widgetOf(control);
}

QAction* QtHost::actionFor(const Control& menu) const {
    FormView* v = existingView(menu.form());
    return v ? v->actionOf(menu) : nullptr;
}

}  // namespace tulve::forms
