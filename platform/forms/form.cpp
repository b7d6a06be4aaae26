/*
 * Keeps a window's state as a model (caption, title bar, geometry, minimum size, shown and loaded
 * state, and its named controls) and emits formChanged only when a value really changes. add() is
 * the single way controls come into being: it rejects duplicate names and unknown containers, owns
 * each control, and records it in creation order and in a name index. Focus moves through setFocus
 * and focusLeft, which keep active_ in step with the LostFocus and GotFocus calls. Handler lists
 * are run over copies of themselves. ScriptedHost stands in for a window host and runs a per-form
 * script in place of the user.
 */
#include "platform/forms/form.h"

#include <stdexcept>

namespace tulve::forms {

namespace {

// Calls each handler in turn with the same arguments. They are passed on as lvalues, so a handler
// taking a reference can change what later handlers see.
template <typename Handlers, typename... Args>
void fireAll(const Handlers& handlers, Args&&... args) {
    const Handlers copy = handlers;   // a handler may add handlers or destroy the form
    for (const auto& h : copy)
        h(args...);
}

}  // namespace

Form::Form(QString name, FormStyle style) : name_(std::move(name)), style_(style) {}

Form::~Form() = default;

void Form::setCaption(const QString& caption) {
    if (caption_ == caption)
        return;
    caption_ = caption;
    emit formChanged();
}

void Form::setTitleBar(bool shown) {
    if (titleBar_ == shown)
        return;
    titleBar_ = shown;
    emit formChanged();
}

void Form::setGeometry(const Geometry& g) {
    if (g.left == geometry_.left && g.top == geometry_.top && g.width == geometry_.width
        && g.height == geometry_.height)
        return;
    // Computed before geometry_ is overwritten. A move() that keeps width and height emits
    // formChanged but runs no Resize handler.
    const bool resized = g.width != geometry_.width || g.height != geometry_.height;
    geometry_ = g;
    emit formChanged();
    if (resized) {
        // Copied so that a Resize handler that adds handlers or resizes again does not disturb
        // this loop.
        const auto handlers = onResize;
        for (const auto& h : handlers)
            h();
    }
}

void Form::setMinimumSize(int widthTwips, int heightTwips) {
    const QSize size(widthTwips, heightTwips);
    if (size == minimumSize_)
        return;
    minimumSize_ = size;
    emit formChanged();
}

void Form::setShownIn(Control* area) {
    if (shownIn_ == area)
        return;
    shownIn_ = area;
    emit formChanged();
}

void Form::setSize(int widthTwips, int heightTwips) {
    // Goes through setGeometry, so a size equal to the current one emits nothing and fires no
    // Resize.
    setGeometry({geometry_.left, geometry_.top, widthTwips, heightTwips});
}

void Form::move(int leftTwips, int topTwips) {
    setGeometry({leftTwips, topTwips, geometry_.width, geometry_.height});
}

Control& Form::add(Kind kind, const QString& name, const QString& parent) {
    if (byName_.contains(name))
        throw std::invalid_argument(("duplicate control \"" + name + "\" on " + name_)
                                        .toStdString());
    if (!parent.isEmpty() && !byName_.contains(parent))
        throw std::invalid_argument(("unknown container \"" + parent + "\" of \"" + name
                                     + "\" on " + name_)
                                        .toStdString());
    // Any kind without a view class of its own gets a plain Control. The static_casts in addTree,
    // addList and addStatusBar depend on this switch matching their kinds.
    std::unique_ptr<Control> c;
    switch (kind) {
    case Kind::TreeView: c = std::make_unique<TreeView>(*this, name, parent); break;
    case Kind::ListView: c = std::make_unique<ListView>(*this, name, parent); break;
    case Kind::StatusBar: c = std::make_unique<StatusBar>(*this, name, parent); break;
    default: c = std::make_unique<Control>(*this, kind, name, parent); break;
    }
    Control* raw = c.get();
    // The raw pointer stays valid in order_ and byName_ because owned_ keeps the object, and
    // controls are never removed.
    owned_.push_back(std::move(c));
    order_.push_back(raw);
    byName_.insert(name, raw);
    return *raw;
}

TreeView& Form::addTree(const QString& name, const QString& parent) {
    return static_cast<TreeView&>(add(Kind::TreeView, name, parent));
}

ListView& Form::addList(const QString& name, const QString& parent) {
    return static_cast<ListView&>(add(Kind::ListView, name, parent));
}

StatusBar& Form::addStatusBar(const QString& name, const QString& parent) {
    return static_cast<StatusBar&>(add(Kind::StatusBar, name, parent));
}

bool Form::has(const QString& name) const { return byName_.contains(name); }

Control& Form::control(const QString& name) const {
    // A name asked for lately skips the hash. A hit in the hash is then kept in recent_, so a
    // repeated lookup of the same literal is cheap.
    if (Control* const* recent = recent_.find(name))
        return **recent;
    auto it = byName_.constFind(name);
    if (it == byName_.cend())
        throw std::out_of_range(("control \"" + name + "\" not found on " + name_).toStdString());
    recent_.keep(name, *it);
    return **it;
}

namespace {

template <typename View>
View& viewOf(const Form& form, const QString& name, const char* kind) {
    // An unknown name has already raised std::out_of_range inside control(). Here a null result
    // means only that the control is of another class.
    auto* v = dynamic_cast<View*>(&form.control(name));
    if (!v)
        throw std::invalid_argument(("control \"" + name + "\" on " + form.name() + " is not a ")
                                        .toStdString()
                                    + kind);
    return *v;
}

}  // namespace

TreeView& Form::tree(const QString& name) const { return viewOf<TreeView>(*this, name, "tree view"); }
ListView& Form::list(const QString& name) const { return viewOf<ListView>(*this, name, "list view"); }
StatusBar& Form::statusBar(const QString& name) const {
    return viewOf<StatusBar>(*this, name, "status bar");
}

std::vector<Control*> Form::childrenOf(const QString& parent) const {
    std::vector<Control*> result;
    // A linear scan over order_, so the children come back in tab order. An empty parent yields
    // the form's top-level controls.
    for (Control* c : order_) {
        if (c->parentName() == parent)
            result.push_back(c);
    }
    return result;
}

void Form::setFocus(const QString& name) {
    // An empty name gives a null next, which clears the focus. An unknown name raises before any
    // state changes.
    Control* next = name.isEmpty() ? nullptr : &control(name);
    Control* previous = active_;
    if (next != previous) {
        // The new control is already active while the old one's LostFocus runs.
        active_ = next;
        if (previous)
            previous->lostFocus();
        if (active_ != next)
            return;   // a LostFocus handler moved the focus elsewhere
    }
    // Emitted even when the control is already active, so the binding puts the widget focus back.
    // GotFocus runs only on a real change.
    emit focusRequested(name);
    if (next && next != previous)
        next->gotFocus();
}

void Form::focusLeft() {
    Control* previous = active_;
    if (!previous)
        return;
    active_ = nullptr;
    previous->lostFocus();
}

Control* Form::buttonForKey(int key, const Control& in) const {
    const QString* name = key == 13 && !in.keepsReturn() ? &defaultButton : key == 27 ? &cancelButton : nullptr;
    // has() is checked first, so a button name that names no control yields nullptr instead of
    // control() raising.
    if (!name || name->isEmpty() || !has(*name))
        return nullptr;
    Control& button = control(*name);
    return button.enabled() && button.visible() ? &button : nullptr;
}

void Form::show() {
    // Set even when already visible, so show() after unload() marks the form loaded again.
    loaded_ = true;
    if (visible_)
        return;
    visible_ = true;
    emit formChanged();
}

void Form::hide() {
    if (!visible_)
        return;
    visible_ = false;
    emit formChanged();
    emit closed();
}

void Form::unload() {
    if (!loaded_)
        return;
    // Unload handlers run while the form is still visible and loaded. The closed signal comes
    // after loaded_ is false, which is what makes the view tear its window down.
    fireAll(onUnload);
    visible_ = false;
    loaded_ = false;
    emit formChanged();
    emit closed();
}

bool Form::queryUnload() {
    bool cancel = false;
    const auto copy = onQueryUnload;
    // Every handler sees the same flag, so a later handler can reset an earlier one's cancel. True
    // means closing may go on.
    for (const auto& h : copy)
        h(cancel);
    return !cancel;
}

void Form::click() { fireAll(onClick); }

int Form::keyPress(int key) {
    const auto copy = onKeyPress;
    for (const auto& h : copy) {
        // Once a handler sets the key to 0, the remaining handlers do not run. For example, if the
        // first handler zeroes the key, the second is skipped and 0 is returned.
        if (key == 0)
            break;
        h(key);
    }
    return key;
}

void Form::popupMenu(const QString& menuName, const QString& atControl, QPoint at) {
    Control& menu = control(menuName);
    if (menu.kind() != Kind::Menu)
        throw std::invalid_argument(("control \"" + menuName + "\" on " + name_ + " is not a menu")
                                        .toStdString());
    if (!atControl.isEmpty())
        control(atControl);  // an unknown name raises before anything is shown
    // Checked after the name checks, so a bad name still raises even for a disabled menu.
    if (!menu.enabled())
        return;
    emit popupMenuRequested(menuName, atControl, at);
}

// ---- ScriptedHost ----

void ScriptedHost::showModal(Form& form, Form* /*owner*/) {
    shownModal.append(form.name());
    form.show();
    // Activate fires before the script, so the script sees whatever the Activate handlers set up,
    // such as focus and field values.
    fireAll(form.onActivate);
    auto script = scripts.find(form.name());
    if (script != scripts.end())
        script->second(form);
    // Hiding here makes showModal return like a closed modal window. A script that already hid or
    // unloaded the form is left as it is.
    if (form.isVisible())
        form.hide();
}

void ScriptedHost::show(Form& form, Form* /*owner*/) {
    shownModeless.append(form.name());
    form.show();
    fireAll(form.onActivate);
}

}  // namespace tulve::forms
