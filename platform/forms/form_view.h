#pragma once

// Inside the Qt binding: the widgets of one loaded form. Nothing outside platform/forms
// includes this header.

#include "platform/forms/kind_adapter.h"
#include "platform/forms/qt_binding.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

class QKeyEvent;
class QMenuBar;

namespace tulve::forms {

// The widgets of one loaded form and the connections between them and the model. The view
// keeps what belongs to the form as a whole: its window (modality, closing, placing, the
// scale), its menus, the scroll areas' extent, the focus moving between its controls and
// the Tab order. Each control's own widget is built and kept in step by its kind's adapter.
class FormView : public QObject {
public:
    // A form shown in a scroll area of another window (area: the widget the area scrolls)
    // is a plain widget there, not a window of its own.
    FormView(QtHost& host, Form& form, QWidget* ownerWindow, const Control* areaControl = nullptr,
             QWidget* area = nullptr);
    ~FormView() override;

    QWidget* window() const { return window_; }
    QWidget* area() const { return area_; }
    const Control* areaControl() const { return areaControl_; }
    // The widget that a scroll area of this window scrolls; nullptr for any other control.
    QWidget* scrolledBy(const Control& area) const;
    QWidget* widgetOf(const Control& c) const;
    QAction* actionOf(const Control& c) const;
    void setModal(bool modal);
    void applyForm();
    void flushPending();
    // The user asks to close the window (close box, system menu).
    void closeRequested();
    // Esc in a dialog: the cancel button, if the form has one.
    void escapePressed();
    void teardown();
    // The window is being destroyed from outside (with its owner's window).
    void windowGone();
    bool dead() const { return dead_; }

    // ---- for the adapters ----
    QtHost& host() const { return host_; }
    Form& form() const { return form_; }
    const FormScale& scale() const { return host_.scale(); }
    // While set, model changes are being shown on the widgets: the widgets' signals are not
    // passed back to the model.
    bool pushing() const { return pushing_ != 0; }
    struct PushGuard {
        explicit PushGuard(FormView& v) : v_(v) { ++v_.pushing_; }
        ~PushGuard() { --v_.pushing_; }
        PushGuard(const PushGuard&) = delete;
        PushGuard& operator=(const PushGuard&) = delete;
        FormView& v_;
    };
    // Passes the events of obj (the control's widget or a part of it) to the control.
    void watch(QObject* obj, Bound& b);
    // Runs the kind's sync once the current batch of model changes is over.
    void scheduleSync(Bound& b);
    // Fits the control to its geometry (scaled, widened for its caption).
    void pushGeometry(Bound& b);
    // The place of the form's scroll area that holds the control, in the form's twips; none
    // (0, 0) for a control outside one.
    Geometry scrollAreaOrigin(const Control& c) const;
    // Shows the scroll area's form in it and fits what the area scrolls.
    void pushHostedForm(Bound& b);
    // Watches the widget a scroll area scrolls, whose contents decide how far it scrolls.
    void watchScrolled(QWidget* scrolled, Bound& b);
    // Runs a model change that came from the control's widget; while it runs, isFromWidget(b)
    // is true, so that only what the model made of the change goes back to the widget.
    // Returns false when the view or the control went away during the change.
    template <typename F>
    bool fromWidget(Bound& b, F&& change) {
        if (dead_ || pushing_)
            return false;
        QPointer<Control> alive(b.c);
        Bound* before = fromWidget_;
        fromWidget_ = &b;
        std::forward<F>(change)();
        fromWidget_ = before;
        return !dead_ && alive;
    }
    bool isFromWidget(const Bound& b) const { return fromWidget_ == &b; }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    static void deleteAfterItsDialogs(QWidget* window);

    void build();
    void buildControl(Control& c);
    void buildMenus();
    QWidget* containerFor(const Control& c, QPoint& offset) const;
    Bound* bound(const Control& c) const { return byControl_.value(&c); }
    void connectModel(Bound& b);

    void push(Bound& b, Prop p);
    void pushAll(Bound& b);
    void pushColors(Bound& b);
    void pushFont(Bound& b);
    void pushMenu(Bound& b);
    void fitScrollArea(Bound& b);
    // The smallest size of the window (pixels); see the definition.
    QSize leastSize() const;
    // After a change of a control that stands on the window's surface.
    void fitLeastSize(const Bound& b);
    void followWindowSize();
    void sync(Bound& b);

    bool controlEvent(Bound& b, QObject* obj, QEvent* e);
    static bool turnsThePage(QObject* obj, const QKeyEvent& ke);
    void focusOut(Bound& b, Qt::FocusReason reason);
    bool surfaceEvent(QEvent* e);
    void firePaint();
    void applyShownIn();

    QtHost& host_;
    Form& form_;
    bool dead_ = false;
    bool formGone_ = false;
    bool building_ = false;
    int pushing_ = 0;
    Bound* fromWidget_ = nullptr;
    bool paintQueued_ = false;
    bool activeSinceShown_ = false;   // the window has been active since it was last shown
    QPointer<QWidget> window_;
    QPointer<QWidget> content_;
    QPointer<QWidget> area_;                       // set for a form shown in a scroll area
    QPointer<const Control> areaControl_;
    QHash<const QObject*, Bound*> scrolled_;       // what each scroll area scrolls
    QPointer<QMenuBar> menuBar_;
    Geometry applied_;
    bool placed_ = false;
    std::vector<std::unique_ptr<Bound>> bound_;
    QHash<const Control*, Bound*> byControl_;
    QHash<const QObject*, Bound*> watched_;
};

}  // namespace tulve::forms
