#pragma once

#include "platform/forms/form.h"

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QPointer>

class QAction;
class QFont;
class QWidget;

namespace tulve::forms {

class FormView;

// The forms' positions and sizes were drawn in twips for a narrower system font than the
// program's own. On screen every twip is scaled by how much wider and taller the program's
// font is than that font (never made smaller), so each form keeps its layout and its
// captions fit: x by the average width of the letters, y by the line height.
struct FormScale {
    double x = 1.0;
    double y = 1.0;

    static FormScale forFont(const QFont& font);
    int pxX(int twips) const;
    int pxY(int twips) const;
    int twipsX(int px) const;
    int twipsY(int px) const;
};

// Shows forms as Qt widgets and keeps widgets and model in step, both ways.
//
// The first showing of a form builds its window: a QMainWindow (with a menu bar from its
// Menu controls and a status bar from its StatusBar control) for FormStyle::MainWindow, a
// QDialog for the other styles, every control at its geometry (twips / 15 = pixels, scaled
// to the program's font, see FormScale; a caption that would still be cut widens its
// control). The
// window lives while the form is loaded: hiding the form hides it, showing it again shows
// the same widgets; unloading or destroying the form deletes them, and the next showing
// builds them afresh from the model. A window shown with an owner is a child window of the
// owner's window and is deleted with it. A form shown in a scroll area of another window
// (Control::setHostedForm) is no window: it is a widget inside that area, at its Left and Top
// there, built when the area is and deleted with it.
//
// Model changes reach the widgets at once, except the rows of tree and list views, which
// are rebuilt once per batch of changes when events run (processEvents(), the event loop,
// or widgetFor(), which brings the form's widgets up to date first). User actions go to
// the model's setters and events, so a user's change fires the same events as the same
// change made in code.
//
// One QtHost serves the whole program. Create it after the QApplication and destroy it
// before; it deletes the windows it still holds when it is destroyed.
class QtHost : public QObject, public WindowHost {
    Q_OBJECT
public:
    explicit QtHost(QObject* parent = nullptr);
    ~QtHost() override;

    // Shows the form as an application-modal window and runs a local event loop until the
    // form is hidden, unloaded or destroyed.
    void showModal(Form& form, Form* owner = nullptr) override;
    // Shows the form modeless (building its window once) and returns at once.
    void show(Form& form, Form* owner = nullptr) override;
    // Lets pending window events run once (user input excluded).
    void processEvents() override;
    // A window manager maps a new window and has it exposed some time after it is shown; one
    // pass of events is not enough for that. This runs the events (user input excluded) until
    // the window's first paint while it is exposed, then once more so that what was painted
    // reaches the display.
    void waitUntilPainted(const Form& form, int limitMs) override;
    // The primary screen's area that windows may take (without the desktop's own panels), in
    // the scaled twips of the forms, so that a form centred or widened by its own arithmetic
    // stays on screen.
    QSize screenSizeTwips() const override;
    // Measured on the tree's widget when it has one, else in the application's font and style
    // (a tree is built before its window is first shown).
    int treeNodeWidthTwips(const TreeView& tree, int depth, const QString& text) const override;
    // The scale of every form this host shows (taken from the application's font when the
    // host is made).
    const FormScale& scale() const { return scale_; }
    // The program's own pictures, by the name a Picture control carries as its caption.
    void setPicture(const QString& name, const QIcon& picture);
    QIcon picture(const QString& name) const;

    // The form's window, nullptr while it has none (never shown, or unloaded since).
    QWidget* widgetFor(const Form& form) const;
    // The widget of a control (for a menu with items, its QMenu); nullptr without one.
    QWidget* widgetFor(const Control& control) const;
    // The action of a Menu control; nullptr without one.
    QAction* actionFor(const Control& menu) const;

private:
    friend class FormView;
    FormView* viewFor(Form& form, Form* owner);
    // Builds (or keeps) the form's widget inside the widget that a scroll area scrolls.
    void showIn(Form& form, const Control& areaControl, QWidget* area);
    QWidget* scrolledBy(const Control& area) const;
    FormView* existingView(const Form& form) const;
    // Whether the widget is the window of a form this host shows (not a message box, a file
    // dialog or another program's window).
    bool isFormWindow(const QWidget* window) const;

    QHash<const Form*, FormView*> views_;
    // The window of the form that was active last; message boxes and other programs' windows
    // in between leave it.
    QPointer<QWidget> lastActiveForm_;
    FormScale scale_;
    QHash<QString, QIcon> pictures_;
};

}  // namespace tulve::forms
