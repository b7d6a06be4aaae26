#pragma once

#include "platform/forms/control.h"
#include "platform/forms/views.h"
#include "platform/text/recent_by_name.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

namespace tulve::forms {

enum class FormStyle { MainWindow, Dialog, Tool };

// A window of the program as a model: its caption, place, controls and focus. It owns its
// controls; they are looked up by name. A form exists without any widget; the Qt binding
// (QtHost) makes widgets for it only when it is shown on screen.
class Form : public QObject {
    Q_OBJECT
public:
    explicit Form(QString name, FormStyle style = FormStyle::Dialog);
    ~Form() override;

    const QString& name() const { return name_; }
    FormStyle style() const { return style_; }

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    // A window without a title bar has no border either: no caption shown, no close box; its
    // owner places it.
    bool titleBar() const { return titleBar_; }
    void setTitleBar(bool shown);
    // Left and Top are on the screen, or within the scroll area that shows the form.
    const Geometry& geometry() const { return geometry_; }
    void setGeometry(const Geometry& g);
    // The smallest size the user may give the window (twips; 0 for no limit).
    QSize minimumSize() const { return minimumSize_; }
    void setMinimumSize(int widthTwips, int heightTwips);
    // The scroll area of another form that shows this form (Control::setHostedForm), or
    // nullptr for a window of its own.
    Control* shownIn() const { return shownIn_.data(); }
    void setSize(int widthTwips, int heightTwips);
    void move(int leftTwips, int topTwips);

    // Controls: created once, in the order that is also their tab order, each after its
    // container. Raises std::invalid_argument for a duplicate name or an unknown parent.
    // add() of Kind::TreeView, ListView or StatusBar creates the matching view.
    Control& add(Kind kind, const QString& name, const QString& parent = {});
    TreeView& addTree(const QString& name, const QString& parent = {});
    ListView& addList(const QString& name, const QString& parent = {});
    StatusBar& addStatusBar(const QString& name, const QString& parent = {});

    bool has(const QString& name) const;
    // Raises std::out_of_range for an unknown name.
    Control& operator[](const QString& name) const { return control(name); }
    Control& control(const QString& name) const;
    // These also raise std::invalid_argument when the control is of another kind.
    TreeView& tree(const QString& name) const;
    ListView& list(const QString& name) const;
    StatusBar& statusBar(const QString& name) const;
    const std::vector<Control*>& controls() const { return order_; }
    // Direct children of a container ("" for the form), in creation order.
    std::vector<Control*> childrenOf(const QString& parent) const;

    // Focus: moves the focus to a control (LostFocus on the old one, then GotFocus on the
    // new); empty name clears it.
    void setFocus(const QString& name);
    // The focus went to a widget of the window that is no control of this form (a page tab, a
    // widget of the window around a form shown in it): the active control's LostFocus runs and
    // none is active. Another window taking the focus (a message box, another program) is no
    // such move: the control stays active and runs nothing.
    void focusLeft();
    Control* activeControl() const { return active_; }
    QString activeName() const { return active_ ? active_->name() : QString(); }

    // Default (Enter) and cancel (Esc) buttons of a dialog.
    QString defaultButton;
    QString cancelButton;
    // The button that a key pressed in the control presses before the control's KeyPress
    // sees it: Return (13) the default button, Escape (27) the cancel button, when the form
    // has it enabled and visible; none for another key, nor for Return in a box that keeps it.
    // So no box's key filter can keep the keyboard from OK and Cancel.
    Control* buttonForKey(int key, const Control& in) const;

    // Shown state. show() and hide() only record the state and tell the binding; whether a
    // form is shown modally is the WindowHost's business.
    bool isVisible() const { return visible_; }
    void show();
    void hide();
    // Unload: hides the form and fires onUnload; the owner may then destroy it.
    void unload();
    bool loaded() const { return loaded_; }

    // QueryUnload: handlers may set cancel to refuse closing from the window's close box.
    bool queryUnload();
    std::vector<std::function<void(bool& cancel)>> onQueryUnload;
    std::vector<std::function<void()>> onUnload;
    // Activate: the form was shown, or is the active form again after another form of the
    // program; a message box closing over it, or another program giving the focus back, is
    // neither (a host fires it when it shows the form).
    std::vector<std::function<void()>> onActivate;
    std::vector<std::function<void()>> onPaint;
    // Resize: the form's width or height changed (by the user on screen, or in code).
    std::vector<std::function<void()>> onResize;

    // Click on the window's own surface and a key that reaches the window itself (not
    // taken by a control); a KeyPress handler may set the key to 0.
    void click();
    int keyPress(int key);
    std::vector<std::function<void()>> onClick;
    std::vector<std::function<void(int& key)>> onKeyPress;

    // Pops up a menu of this form (a Menu control) as its items are visible and enabled at
    // that moment: at a point of a control (pixels within it) when one is named, else at the
    // mouse position. A disabled menu pops up nothing, as its items could not be reached from
    // the menu bar either. Raises std::out_of_range for an unknown name and
    // std::invalid_argument for a control that is no menu; without a window it only emits
    // the request.
    void popupMenu(const QString& menuName, const QString& atControl = {}, QPoint at = {});

signals:
    void formChanged();      // caption, title bar, geometry, visibility
    void focusRequested(const QString& name);
    void closed();           // after hide() or unload()
    void popupMenuRequested(const QString& menuName, const QString& atControl, QPoint at);

private:
    friend class Control;
    void setShownIn(Control* area);

    QString name_;
    FormStyle style_;
    QString caption_;
    bool titleBar_ = true;
    Geometry geometry_;
    QSize minimumSize_;
    QPointer<Control> shownIn_;
    bool visible_ = false;
    bool loaded_ = true;
    std::vector<std::unique_ptr<Control>> owned_;
    std::vector<Control*> order_;
    QHash<QString, Control*> byName_;
    // The controls of the names asked for lately (literals, a screen's own field table);
    // controls are never removed.
    mutable RecentByName<Control*, 64> recent_;
    Control* active_ = nullptr;
};

// Shows forms on screen, or, in tests, runs a script in their place.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Shows the form modally; returns after the form was hidden or unloaded.
    virtual void showModal(Form& form, Form* owner = nullptr) = 0;
    // Shows the form modeless; returns at once.
    virtual void show(Form& form, Form* owner = nullptr) = 0;
    // Lets pending window events run once.
    virtual void processEvents() = 0;
    // Lets window events (not the user's input) run until the shown form's window has been
    // put on the screen and painted there, or for limitMs at most, so that a display that
    // never shows it cannot hold the program up. Without a window of its own the form has
    // nothing to wait for: pending events run once.
    virtual void waitUntilPainted(const Form& form, int limitMs) {
        (void)form;
        (void)limitMs;
        processEvents();
    }
    // The size of the screen's area that windows may take, in twips, for forms that centre
    // themselves on it or grow within it.
    virtual QSize screenSizeTwips() const { return {1024 * 15, 768 * 15}; }
    // The width in twips that a tree control needs to show one node whole: the node's
    // indentation at this depth (0 for a root), its text in the tree's font, the tree's frame
    // and its vertical scroll bar. Without a window to measure with: 0.
    virtual int treeNodeWidthTwips(const TreeView& tree, int depth, const QString& text) const {
        (void)tree;
        (void)depth;
        (void)text;
        return 0;
    }
};

// A WindowHost without any window: showModal shows the form, fires its Activate and runs
// the script registered for the form's name (a test fills the fields and presses a button
// there); a form still shown after its script (or without one) is hidden again. show()
// shows the form and fires Activate.
class ScriptedHost : public WindowHost {
public:
    void showModal(Form& form, Form* owner = nullptr) override;
    void show(Form& form, Form* owner = nullptr) override;
    void processEvents() override {}
    QSize screenSizeTwips() const override { return screenTwips; }
    int treeNodeWidthTwips(const TreeView& tree, int depth, const QString& text) const override {
        return measureTreeNode ? measureTreeNode(tree, depth, text) : 0;
    }
    std::map<QString, std::function<void(Form&)>> scripts;
    QSize screenTwips{1024 * 15, 768 * 15};
    // Measures tree nodes in place of a window (a test hands it a real host's measure).
    std::function<int(const TreeView&, int depth, const QString& text)> measureTreeNode;
    QStringList shownModal;
    QStringList shownModeless;
};

}  // namespace tulve::forms
