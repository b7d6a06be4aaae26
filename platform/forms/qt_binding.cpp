#include "platform/forms/qt_binding.h"

#include "platform/forms/tree_model.h"
#include "platform/ui/rtf.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QEventLoop>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QMouseEvent>
#include <QIcon>
#include <QStyle>
#include <QFontMetrics>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace tulve::forms {

namespace {

constexpr double kTwipsPerPixel = 15.0;

// The font the layouts were drawn for: an 8-point sans serif whose letters a to z and A to Z
// average 5.7 pixels and whose lines are 13 pixels high.
constexpr double kDrawnLetterWidth = 5.7;
constexpr double kDrawnLineHeight = 13.0;
const QString kLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");

// The system colours of the program (0x800000nn, nn the index of a system colour) as roles
// of the application palette.
QPalette::ColorRole systemRole(quint32 index) {
    switch (index) {
    case 4: return QPalette::Window;            // menu
    case 5: return QPalette::Base;              // window background
    case 7: return QPalette::WindowText;        // menu text
    case 8: return QPalette::Text;              // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;           // button face
    case 16: return QPalette::Dark;             // button shadow
    case 17: return QPalette::PlaceholderText;  // grey text
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;
    case 21: return QPalette::Shadow;
    case 22: return QPalette::Midlight;
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Window;
    }
}

bool isSystemColor(Color c) { return (c & 0x80000000u) != 0; }

QColor qColor(Color c) {
    if (isSystemColor(c))
        return QApplication::palette().color(systemRole(c & 0xFFFFu));
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A label shows "&&" as "&" and marks its access key with a single "&", which a QLabel
// without a buddy would show as it stands.
QString labelText(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (++i < caption.size())
                shown.append(caption[i]);
        } else {
            shown.append(caption[i]);
        }
    }
    return shown;
}

// The width a control needs to show its caption on one line in its own font; 0 for a
// control whose caption is not drawn inside it.
int captionWidth(const Control& c, const QWidget& w) {
    if (c.caption().isEmpty())
        return 0;
    const QFontMetrics fm(w.font());
    const int text = fm.horizontalAdvance(labelText(c.caption()));
    const QStyle* style = w.style();
    switch (c.kind()) {
    case Kind::Label:
        return text + 2;
    case Kind::CheckBox:
        return text + style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &w) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &w) + 4;
    case Kind::OptionButton:
        return text + style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &w) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &w) + 4;
    case Kind::Button:
        return text + 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &w) + 4;
    case Kind::Frame:
        return text + 16;
    default:
        return 0;
    }
}

int mouseButtonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

struct Bound {
    Control* c = nullptr;
    QPointer<QWidget> w;
    QPointer<QLineEdit> edit;         // text and masked boxes, editable combo boxes
    QPointer<QPlainTextEdit> plain;   // multi-line text boxes
    QPointer<QTextEdit> rich;         // rich-text boxes
    QPointer<QAction> action;         // menus
    QPointer<QMenu> menu;             // menus with items
    std::vector<QPointer<QWidget>> pages;   // tab strips; a scroll area's one page is what it scrolls
    QPoint pageOffset;                      // tab strips: where the pages start
    QPointer<TreeModel> treeModel;          // tree views
    std::vector<QPointer<QLabel>> panels;   // status bars
    bool rebuildPending = false;
    bool expansionPending = false;
    bool syncQueued = false;
    bool keyPressing = false;
    Qt::FocusPolicy focusPolicy = Qt::NoFocus;   // the widget's own, for an input not locked
};

}  // namespace

// The widgets of one loaded form and the connections between them and the model.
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

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    static void deleteAfterItsDialogs(QWidget* window);
    struct PushGuard {
        explicit PushGuard(FormView& v) : v_(v) { ++v_.pushing_; }
        ~PushGuard() { --v_.pushing_; }
        FormView& v_;
    };

    void build();
    void buildControl(Control& c);
    void buildMenus();
    QWidget* containerFor(const Control& c, QPoint& offset) const;
    Bound* bound(const Control& c) const { return byControl_.value(&c); }
    void watch(QObject* obj, Bound& b);
    void connectModel(Bound& b);
    void connectWidget(Bound& b);

    void push(Bound& b, Prop p);
    void pushAll(Bound& b);
    void pushCaption(Bound& b);
    void pushText(Bound& b);
    void pushSelection(Bound& b);
    void pushColors(Bound& b);
    void pushFont(Bound& b);
    void pushGeometry(Bound& b);
    void pushCombo(Bound& b);
    void pushValue(Bound& b);
    void pushMenu(Bound& b);
    void pushTabs(Bound& b);
    void pushPanels(Bound& b);
    void pushHostedForm(Bound& b);
    void pushFocusPolicy(Bound& b);
    void fitScrollArea(Bound& b);
    void pushTreeSelection(Bound& b);
    void pushTreeExpansion(Bound& b);
    void pushListSelection(Bound& b);
    void scheduleSync(Bound& b);
    void sync(Bound& b);
    void rebuild(Bound& b);
    void rebuildTree(Bound& b);
    void rebuildList(Bound& b);

    // From the widgets to the model.
    template <typename F>
    void fromWidget(Bound& b, F&& change);
    void selectionFromWidget(Bound& b);
    bool textKey(Bound& b, QKeyEvent* e);
    bool focusIn(Bound& b, QObject* obj, QEvent* e);
    void focusOut(Bound& b, Qt::FocusReason reason);
    bool surfaceEvent(QEvent* e);
    void firePaint();
    void applyShownIn();

    QtHost& host_;
    Form& form_;
    bool dead_ = false;
    bool formGone_ = false;
    int pushing_ = 0;
    Bound* fromWidget_ = nullptr;
    bool paintQueued_ = false;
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

class FormMainWindow : public QMainWindow {
public:
    FormMainWindow(FormView& view, QWidget* parent)
        : QMainWindow(parent, parent ? Qt::Window : Qt::WindowFlags()), view_(&view) {}
    ~FormMainWindow() override {
        if (view_)
            view_->windowGone();
    }

protected:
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
    connect(&form, &Form::popupMenuRequested, this, [this](const QString& name) {
        if (Bound* b = bound(form_.control(name)); b && b->menu)
            b->menu->popup(QCursor::pos());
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
    const bool mainStatusBar = c.kind() == Kind::StatusBar && form_.style() == FormStyle::MainWindow;

    switch (c.kind()) {
    case Kind::Button: {
        auto* pb = new QPushButton(parent);
        const bool hasDefault = form_.style() != FormStyle::MainWindow && !form_.defaultButton.isEmpty();
        // Enter presses only the declared default button (or a focused button in a dialog
        // that has one), never a button Qt would pick by itself.
        pb->setAutoDefault(hasDefault);
        pb->setDefault(hasDefault && form_.defaultButton == c.name());
        b.w = pb;
        break;
    }
    case Kind::Frame:
        b.w = new QGroupBox(parent);
        break;
    case Kind::TabStrip: {
        auto* tw = new QTabWidget(parent);
        int pages = c.tabCount();
        for (Control* child : form_.childrenOf(c.name()))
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
        break;
    }
    case Kind::TextBox:
        if (c.multiLine()) {
            b.plain = new QPlainTextEdit(parent);
            b.plain->setTabChangesFocus(true);   // Tab leaves the box, as in every other box
            b.w = b.plain;
        } else {
            b.edit = new QLineEdit(parent);
            b.w = b.edit;
        }
        break;
    case Kind::MaskedEdit:
        // The mask is the model's own: typing goes through Control::typeChar, so the line
        // edit only shows the text and the caret.
        b.edit = new QLineEdit(parent);
        b.w = b.edit;
        break;
    case Kind::ComboBox: {
        auto* cb = new QComboBox(parent);
        cb->setEditable(!c.dropDownList());
        cb->setInsertPolicy(QComboBox::NoInsert);
        if (cb->isEditable()) {
            cb->setCompleter(nullptr);
            b.edit = cb->lineEdit();
        }
        b.w = cb;
        break;
    }
    case Kind::CheckBox:
        b.w = new QCheckBox(parent);
        break;
    case Kind::OptionButton: {
        auto* rb = new QRadioButton(parent);
        rb->setAutoExclusive(false);   // the model clears the other option buttons
        b.w = rb;
        break;
    }
    case Kind::Label: {
        auto* l = new QLabel(parent);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        b.w = l;
        break;
    }
    case Kind::ListView: {
        auto* tw = new QTreeWidget(parent);
        tw->setRootIsDecorated(false);
        tw->setUniformRowHeights(true);
        tw->setSelectionMode(QAbstractItemView::SingleSelection);
        tw->setSelectionBehavior(QAbstractItemView::SelectRows);
        tw->setAllColumnsShowFocus(true);
        b.w = tw;
        break;
    }
    case Kind::TreeView: {
        // A view over the tree's own node table: no widget item per node.
        auto* tv = new QTreeView(parent);
        b.treeModel = new TreeModel(static_cast<TreeView&>(c), tv);
        tv->setModel(b.treeModel);
        tv->setHeaderHidden(true);
        tv->setUniformRowHeights(true);
        // Long node texts are shown whole, with a horizontal scroll bar, not cut short.
        tv->header()->setStretchLastSection(false);
        tv->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        tv->setSelectionMode(QAbstractItemView::SingleSelection);
        b.w = tv;
        break;
    }
    case Kind::StatusBar: {
        auto* sb = new QStatusBar(mainStatusBar ? nullptr : parent);
        sb->setSizeGripEnabled(false);
        if (mainStatusBar)
            static_cast<QMainWindow*>(window_.data())->setStatusBar(sb);
        b.w = sb;
        break;
    }
    case Kind::RichText:
        b.rich = new QTextEdit(parent);
        b.rich->setReadOnly(true);
        b.w = b.rich;
        break;
    case Kind::Splitter: {
        Control* ctl = &c;
        b.w = new SplitterBar(parent, [this, ctl](int dx) {
            if (dead_)
                return;
            const FormScale& sc = host_.scale();
            ctl->dragTo(sc.twipsX(sc.pxX(ctl->geometry().left) + dx));
        });
        break;
    }
    case Kind::Picture: {
        auto* l = new QLabel(parent);
        l->setAlignment(Qt::AlignCenter);
        b.w = l;
        break;
    }
    case Kind::ScrollArea: {
        auto* area = new QScrollArea(parent);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(false);
        auto* scrolled = new QWidget;
        scrolled->setObjectName(c.name() + QStringLiteral("_scrolled"));
        area->setWidget(scrolled);
        b.pages.emplace_back(scrolled);
        // The widgets placed in the area are watched for their size and showing, which
        // decide how far the area scrolls.
        scrolled_.insert(scrolled, &b);
        scrolled->installEventFilter(this);
        b.w = area;
        break;
    }
    case Kind::Menu:
        return;
    }
    b.w->setObjectName(c.name());
    b.focusPolicy = b.w->focusPolicy();
    pushAll(b);
    connectModel(b);
    connectWidget(b);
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
    if (b.c->kind() == Kind::TreeView || b.c->kind() == Kind::ListView)
        rebuild(b);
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
    case Prop::Caption: pushCaption(b); break;
    case Prop::Text:
        if (c.kind() == Kind::ComboBox && !b.edit)
            pushCombo(b);
        else
            pushText(b);
        break;
    case Prop::Enabled: b.w->setEnabled(c.enabled()); break;
    case Prop::Visible: b.w->setVisible(c.visible()); break;
    case Prop::Locked:
        if (b.edit)
            b.edit->setReadOnly(c.locked());
        if (b.plain)
            b.plain->setReadOnly(c.locked());
        if (c.kind() == Kind::ListView) {
            // Read-only: the rows read and scroll as ever, but none is selected (the selection
            // mode follows the lock there).
            pushListSelection(b);
        }
        pushFocusPolicy(b);
        break;
    case Prop::BackColor:
    case Prop::ForeColor: pushColors(b); break;
    case Prop::FontItalic:
    case Prop::FontBold: pushFont(b); break;
    case Prop::Tag: break;
    case Prop::ListItems:
    case Prop::ListIndex: pushCombo(b); break;
    case Prop::Value:
    case Prop::Checked: pushValue(b); break;
    case Prop::Geometry: pushGeometry(b); break;
    case Prop::MaxLength:
        if (b.edit && c.kind() == Kind::TextBox)
            b.edit->setMaxLength(c.maxLength() > 0 ? c.maxLength() : 32767);
        break;
    case Prop::SelStart:
    case Prop::SelLength: pushSelection(b); break;
    case Prop::Tab:
    case Prop::TabEnabled:
    case Prop::TabVisible:
    case Prop::TabCaption: pushTabs(b); break;
    case Prop::Nodes:
    case Prop::Items:
    case Prop::Columns:
        b.rebuildPending = true;
        scheduleSync(b);
        break;
    case Prop::Selection:
        if (c.kind() == Kind::TreeView)
            pushTreeSelection(b);
        else if (c.kind() == Kind::ListView)
            pushListSelection(b);
        break;
    case Prop::Expanded:
        b.expansionPending = true;
        scheduleSync(b);
        break;
    case Prop::Panels: pushPanels(b); break;
    case Prop::HostedForm: pushHostedForm(b); break;
    }
}

void FormView::pushCaption(Bound& b) {
    const QString& caption = b.c->caption();
    if (auto* ab = qobject_cast<QAbstractButton*>(b.w.data()))
        ab->setText(caption);
    else if (auto* gb = qobject_cast<QGroupBox*>(b.w.data()))
        gb->setTitle(caption);
    else if (auto* l = qobject_cast<QLabel*>(b.w.data()))
        l->setText(labelText(caption));
    pushGeometry(b);   // a longer caption may need more room
}

void FormView::pushText(Bound& b) {
    const QString& t = b.c->text();
    if (b.edit) {
        if (b.edit->text() != t) {
            const int caret = b.edit->cursorPosition();
            b.edit->setText(t);
            if (fromWidget_ == &b)
                b.edit->setCursorPosition(std::min<int>(caret, int(t.size())));
        }
    } else if (b.rich) {
        ui::loadRtf(*b.rich->document(), t.toLatin1());
        b.rich->moveCursor(QTextCursor::Start);
        return;
    } else if (b.plain) {
        QString shown = b.plain->toPlainText();
        QString wanted = t;
        wanted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        if (shown != wanted) {
            const int caret = b.plain->textCursor().position();
            b.plain->setPlainText(wanted);
            if (fromWidget_ == &b) {
                QTextCursor cur = b.plain->textCursor();
                cur.setPosition(std::min<int>(caret, int(wanted.size())));
                b.plain->setTextCursor(cur);
            }
        }
    }
    pushSelection(b);
}

void FormView::pushSelection(Bound& b) {
    if (fromWidget_ == &b)
        return;
    const int s = b.c->selStart();
    const int l = b.c->selLength();
    if (b.edit) {
        const int n = int(b.edit->text().size());
        const int start = std::min(s, n);
        const int length = std::min(l, n - start);
        const bool has = b.edit->hasSelectedText();
        const int curStart = has ? b.edit->selectionStart() : b.edit->cursorPosition();
        const int curLength = has ? b.edit->selectionLength() : 0;
        if (curStart == start && curLength == length)
            return;
        if (length > 0) {
            b.edit->setSelection(start, length);
        } else {
            b.edit->deselect();
            b.edit->setCursorPosition(start);
        }
    } else if (b.plain) {
        QTextCursor cur = b.plain->textCursor();
        const int n = b.plain->document()->characterCount() - 1;
        const int start = std::min(s, n);
        const int end = std::min(s + l, n);
        if (cur.selectionStart() == start && cur.selectionEnd() == end)
            return;
        cur.setPosition(start);
        cur.setPosition(end, QTextCursor::KeepAnchor);
        b.plain->setTextCursor(cur);
    }
}

void FormView::pushColors(Bound& b) {
    Control& c = *b.c;
    QPalette pal = b.w->palette();
    const QColor back = qColor(c.backColor());
    const QColor fore = qColor(c.foreColor());
    switch (c.kind()) {
    case Kind::TextBox:
    case Kind::MaskedEdit:
    case Kind::ListView:
    case Kind::TreeView:
        pal.setColor(QPalette::Base, back);
        break;
    case Kind::ComboBox:
        pal.setColor(QPalette::Base, back);
        pal.setColor(QPalette::Button, back);
        break;
    case Kind::Button:
        pal.setColor(QPalette::Button, back);
        break;
    default:
        pal.setColor(QPalette::Window, back);
        b.w->setAutoFillBackground(!isSystemColor(c.backColor()));
        break;
    }
    // Disabled controls keep the platform's grey text.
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
    const int left = sc.pxX(g.left);
    const int top = sc.pxY(g.top);
    // Edges are scaled, not sizes, so that controls that met still meet.
    int width = sc.pxX(g.left + g.width) - left;
    const int height = sc.pxY(g.top + g.height) - top;
    // A caption the scaled control still cuts widens it; a label whose words wrap onto the
    // lines it has is left as it is.
    const int needed = captionWidth(*b.c, *b.w);
    if (needed > width) {
        bool wraps = false;
        if (b.c->kind() == Kind::Label) {
            const QRect used = QFontMetrics(b.w->font())
                                   .boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, labelText(b.c->caption()));
            wraps = used.width() <= width && used.height() <= height;
        }
        if (!wraps)
            width = needed;
    }
    b.w->setGeometry(left - offset.x(), top - offset.y(), width, height);
    if (b.c->kind() == Kind::Picture) {
        const QIcon picture = host_.picture(b.c->caption());
        static_cast<QLabel*>(b.w.data())->setPixmap(picture.isNull() ? QPixmap()
                                                                     : picture.pixmap(QSize(width, height)));
    }
}

void FormView::pushCombo(Bound& b) {
    auto* cb = qobject_cast<QComboBox*>(b.w.data());
    if (!cb)
        return;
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
        pushText(b);
}

void FormView::pushValue(Bound& b) {
    const int v = b.c->value();
    if (auto* cb = qobject_cast<QCheckBox*>(b.w.data())) {
        cb->setTristate(v == 2);
        cb->setCheckState(v == 0 ? Qt::Unchecked : v == 1 ? Qt::Checked : Qt::PartiallyChecked);
    } else if (auto* rb = qobject_cast<QRadioButton*>(b.w.data())) {
        rb->setChecked(v != 0);
    }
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

void FormView::pushTabs(Bound& b) {
    auto* tw = qobject_cast<QTabWidget*>(b.w.data());
    if (!tw)
        return;
    Control& c = *b.c;
    for (int i = 0; i < tw->count(); ++i) {
        const bool real = i < c.tabCount();
        tw->setTabText(i, real ? c.tabCaption(i) : QString());
        tw->setTabEnabled(i, real && c.tabEnabled(i));
        tw->setTabVisible(i, real && c.tabVisible(i));
    }
    if (c.tab() < tw->count() && tw->currentIndex() != c.tab())
        tw->setCurrentIndex(c.tab());
}

void FormView::pushPanels(Bound& b) {
    auto* sb = qobject_cast<QStatusBar*>(b.w.data());
    auto* model = dynamic_cast<StatusBar*>(b.c);
    if (!sb || !model)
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

// The Tab key passes over a locked box, which takes the focus only from a click (to select
// and copy its text).
void FormView::pushFocusPolicy(Bound& b) {
    const Kind kind = b.c->kind();
    if (kind != Kind::TextBox && kind != Kind::MaskedEdit && kind != Kind::ComboBox)
        return;
    const Qt::FocusPolicy policy = b.c->locked() ? Qt::ClickFocus : b.focusPolicy;
    b.w->setFocusPolicy(policy);
    if (b.edit && b.edit != b.w)
        b.edit->setFocusPolicy(policy);
}

void FormView::pushHostedForm(Bound& b) {
    if (b.c->kind() != Kind::ScrollArea || b.pages.empty() || !b.pages.front())
        return;
    if (Form* hosted = b.c->hostedForm())
        host_.showIn(*hosted, *b.c, b.pages.front());
    fitScrollArea(b);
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

void FormView::sync(Bound& b) {
    b.syncQueued = false;
    if (b.rebuildPending) {
        rebuild(b);
    } else if (b.expansionPending) {
        PushGuard guard(*this);
        b.expansionPending = false;
        pushTreeExpansion(b);
    }
}

void FormView::flushPending() {
    for (auto& b : bound_) {
        if (b->rebuildPending || b->expansionPending)
            sync(*b);
    }
}

void FormView::rebuild(Bound& b) {
    b.rebuildPending = false;
    b.expansionPending = false;
    if (!b.w)
        return;
    PushGuard guard(*this);
    if (b.c->kind() == Kind::TreeView)
        rebuildTree(b);
    else
        rebuildList(b);
}

void FormView::rebuildTree(Bound& b) {
    b.treeModel->reset();
    pushTreeExpansion(b);
    pushTreeSelection(b);
}

void FormView::pushTreeExpansion(Bound& b) {
    if (b.rebuildPending)
        return;
    auto* tv = static_cast<QTreeView*>(b.w.data());
    const auto& tree = static_cast<const TreeView&>(*b.c);
    for (size_t n = 0; n < tree.nodeTableSize(); ++n) {
        const TreeView::Node& node = tree.nodeAt(static_cast<int>(n));
        if (node.children.empty())   // a leaf, or the empty slot of a removed node
            continue;
        const QModelIndex index = b.treeModel->indexOfNumber(static_cast<int>(n));
        if (tv->isExpanded(index) != node.expanded)
            tv->setExpanded(index, node.expanded);
    }
}

void FormView::pushTreeSelection(Bound& b) {
    if (b.rebuildPending)
        return;
    auto* tv = static_cast<QTreeView*>(b.w.data());
    const QModelIndex index = b.treeModel->indexOf(static_cast<TreeView&>(*b.c).selectedKey());
    if (tv->currentIndex() == index && (!index.isValid() || tv->selectionModel()->isSelected(index)))
        return;
    if (index.isValid()) {
        tv->setCurrentIndex(index);
        tv->scrollTo(index);
    } else {
        tv->clearSelection();
        tv->setCurrentIndex(QModelIndex());
    }
}

void FormView::rebuildList(Bound& b) {
    auto* tw = static_cast<QTreeWidget*>(b.w.data());
    auto& list = static_cast<ListView&>(*b.c);
    tw->clear();
    tw->setColumnCount(std::max<int>(1, int(list.columns().size())));
    tw->setHeaderLabels(list.columns());
    const auto& widths = list.columnWidths();
    const FormScale& sc = host_.scale();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(list.count());
    for (int i = 0; i < list.count(); ++i) {
        const ListView::Item& it = list.item(i);
        QStringList texts{it.text};
        texts.append(it.subItems);
        rows.append(new QTreeWidgetItem(texts));
    }
    tw->addTopLevelItems(rows);
    // Each column is as wide as its heading and its texts need, and never narrower than the
    // form says.
    for (int i = 0; i < tw->columnCount(); ++i) {
        tw->resizeColumnToContents(i);
        const int drawn = size_t(i) < widths.size() ? sc.pxX(widths[size_t(i)]) : 0;
        tw->setColumnWidth(i, std::max(tw->columnWidth(i), drawn));
    }
    pushListSelection(b);
}

void FormView::pushListSelection(Bound& b) {
    if (b.rebuildPending)
        return;
    auto* tw = static_cast<QTreeWidget*>(b.w.data());
    const auto& list = static_cast<ListView&>(*b.c);
    // A locked list reads like any other but takes no selection.
    const auto mode = b.c->locked()       ? QAbstractItemView::NoSelection
                      : list.multiSelect() ? QAbstractItemView::ExtendedSelection
                                           : QAbstractItemView::SingleSelection;
    if (tw->selectionMode() != mode)
        tw->setSelectionMode(mode);
    if (list.multiSelect()) {
        // Every row takes the model's state; the current row (the keyboard's place) stays.
        const QSignalBlocker quiet(tw);
        for (int i = 0; i < tw->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = tw->topLevelItem(i);
            const bool selected = i < list.count() && list.item(i).selected;
            if (item->isSelected() != selected)
                item->setSelected(selected);
        }
        tw->viewport()->update();
        return;
    }
    const int index = b.c->locked() ? -1 : list.selectedIndex();
    QTreeWidgetItem* item = index >= 0 ? tw->topLevelItem(index) : nullptr;
    if (tw->currentItem() == item && (!item || item->isSelected()))
        return;
    if (item) {
        tw->setCurrentItem(item);
    } else {
        tw->clearSelection();
        tw->setCurrentItem(nullptr);
    }
}

// ---- FormView: widgets to model ----

// Runs a model change that came from the widget. The widget already shows the change, so
// only what the model made of it (a cut text, a conformed mask) goes back, and the caret
// stays where the user left it.
template <typename F>
void FormView::fromWidget(Bound& b, F&& change) {
    if (dead_ || pushing_)
        return;
    QPointer<Control> alive(b.c);
    Bound* before = fromWidget_;
    fromWidget_ = &b;
    change();
    fromWidget_ = before;
    if (!dead_ && alive)
        selectionFromWidget(b);
}

void FormView::selectionFromWidget(Bound& b) {
    if (pushing_)
        return;
    if (b.edit) {
        const bool has = b.edit->hasSelectedText();
        b.c->setSelection(has ? b.edit->selectionStart() : b.edit->cursorPosition(),
                          has ? b.edit->selectionLength() : 0);
    } else if (b.plain) {
        const QTextCursor cur = b.plain->textCursor();
        b.c->setSelection(cur.selectionStart(), cur.selectionEnd() - cur.selectionStart());
    }
}

void FormView::connectWidget(Bound& b) {
    Control* c = b.c;
    watch(b.w, b);
    if (b.edit) {
        if (b.edit != b.w)
            watch(b.edit, b);
        connect(b.edit, &QLineEdit::textEdited, this, [this, &b](const QString& t) {
            fromWidget(b, [&] { b.c->setText(t); });
        });
        connect(b.edit, &QLineEdit::cursorPositionChanged, this, [this, &b] {
            if (!dead_)
                selectionFromWidget(b);
        });
        connect(b.edit, &QLineEdit::selectionChanged, this, [this, &b] {
            if (!dead_)
                selectionFromWidget(b);
        });
    }
    if (b.plain) {
        connect(b.plain, &QPlainTextEdit::textChanged, this, [this, &b] {
            if (fromWidget_ == &b)
                return;
            fromWidget(b, [&] { b.c->setText(b.plain->toPlainText()); });
        });
        connect(b.plain, &QPlainTextEdit::cursorPositionChanged, this, [this, &b] {
            if (!dead_)
                selectionFromWidget(b);
        });
        connect(b.plain, &QPlainTextEdit::selectionChanged, this, [this, &b] {
            if (!dead_)
                selectionFromWidget(b);
        });
    }

    switch (c->kind()) {
    case Kind::Button:
        connect(static_cast<QPushButton*>(b.w.data()), &QPushButton::clicked, this, [this, c] {
            if (!dead_ && !pushing_)
                c->click();
        });
        break;
    case Kind::Frame:
    case Kind::Label:
        break;   // clicks arrive through the event filter
    case Kind::TabStrip:
        connect(static_cast<QTabWidget*>(b.w.data()), &QTabWidget::currentChanged, this,
                [this, &b](int i) {
                    if (dead_ || pushing_ || i < 0 || i >= b.c->tabCount())
                        return;
                    QPointer<Control> alive(b.c);
                    b.c->setTab(i);
                    if (!dead_ && alive) {
                        PushGuard guard(*this);
                        pushTabs(b);
                    }
                });
        for (auto& page : b.pages)
            watch(page, b);
        break;
    case Kind::ComboBox:
        connect(static_cast<QComboBox*>(b.w.data()), &QComboBox::activated, this,
                [this, &b](int i) {
                    if (dead_ || pushing_)
                        return;
                    QPointer<Control> alive(b.c);
                    if (b.c->locked()) {
                        PushGuard guard(*this);
                        pushCombo(b);
                        return;
                    }
                    b.c->setListIndex(i);
                    if (!dead_ && alive) {
                        PushGuard guard(*this);
                        pushCombo(b);
                    }
                });
        break;
    case Kind::CheckBox:
    case Kind::OptionButton:
        connect(static_cast<QAbstractButton*>(b.w.data()), &QAbstractButton::clicked, this,
                [this, &b] {
                    if (dead_ || pushing_)
                        return;
                    int v = 1;
                    if (auto* cb = qobject_cast<QCheckBox*>(b.w.data()))
                        v = cb->checkState() == Qt::Checked ? 1
                            : cb->checkState() == Qt::PartiallyChecked ? 2 : 0;
                    QPointer<Control> alive(b.c);
                    b.c->setValue(v);
                    if (!dead_ && alive) {
                        PushGuard guard(*this);
                        pushValue(b);
                    }
                });
        break;
    case Kind::ListView: {
        auto* tw = static_cast<QTreeWidget*>(b.w.data());
        watch(tw->viewport(), b);
        auto activate = [this, &b, tw](QTreeWidgetItem* item) {
            if (dead_ || pushing_ || !item)
                return;
            // A list of several selected rows takes its selection as a whole, below.
            if (static_cast<ListView*>(b.c)->multiSelect())
                return;
            static_cast<ListView*>(b.c)->itemClick(tw->indexOfTopLevelItem(item));
        };
        connect(tw, &QTreeWidget::itemClicked, this,
                [activate](QTreeWidgetItem* item, int) { activate(item); });
        {
            connect(tw, &QTreeWidget::itemSelectionChanged, this, [this, &b, tw] {
                auto* list = static_cast<ListView*>(b.c);
                if (dead_ || pushing_ || b.rebuildPending || !list->multiSelect())
                    return;
                std::vector<int> selected;
                for (int i = 0; i < tw->topLevelItemCount() && i < list->count(); ++i) {
                    if (tw->topLevelItem(i)->isSelected())
                        selected.push_back(i);
                }
                PushGuard guard(*this);
                list->setSelectedIndexes(selected);
            });
        }
        // Moving through the rows with the keyboard clicks them too.
        connect(tw, &QTreeWidget::currentItemChanged, this,
                [&b, activate](QTreeWidgetItem* item, QTreeWidgetItem*) {
                    if (b.keyPressing)
                        activate(item);
                });
        break;
    }
    case Kind::TreeView: {
        auto* tv = static_cast<QTreeView*>(b.w.data());
        watch(tv->viewport(), b);
        auto activate = [this, &b](const QModelIndex& index) {
            if (!dead_ && !pushing_ && index.isValid())
                static_cast<TreeView*>(b.c)->nodeClick(b.treeModel->keyOf(index));
        };
        connect(tv, &QTreeView::clicked, this, activate);
        // Moving through the rows with the keyboard clicks them too.
        connect(tv->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [&b, activate](const QModelIndex& index, const QModelIndex&) {
                    if (b.keyPressing)
                        activate(index);
                });
        auto expand = [this, &b](const QModelIndex& index, bool on) {
            const QString key = b.treeModel->keyOf(index);
            if (!dead_ && !pushing_ && !key.isEmpty())
                static_cast<TreeView*>(b.c)->setExpanded(key, on);
        };
        connect(tv, &QTreeView::expanded, this, [expand](const QModelIndex& index) { expand(index, true); });
        connect(tv, &QTreeView::collapsed, this, [expand](const QModelIndex& index) { expand(index, false); });
        break;
    }
    default:
        break;
    }
}

// A key typed into a text box, a masked box or an editable combo box goes through the
// model's KeyPress and typing rules; Enter and Esc only through KeyPress, then on to the
// dialog's default and cancel buttons. Shortcuts (paste, cut, undo) and editing keys
// stay with the widget, which reports its new text through textEdited.
bool FormView::textKey(Bound& b, QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString t = e->text();
    int ch = 0;
    switch (e->key()) {
    case Qt::Key_Backspace: ch = 8; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: ch = 13; break;
    case Qt::Key_Escape: ch = 27; break;
    default:
        if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() != 127)
            ch = t[0].unicode();
        break;
    }
    if (ch == 0)
        return false;
    if (ch == 27 || (ch == 13 && !b.plain))
        return b.c->keyPress(ch) == 0;
    selectionFromWidget(b);
    b.c->typeChar(QChar(ch));
    return true;
}

bool FormView::focusIn(Bound& b, QObject* obj, QEvent* e) {
    QPointer<Control> alive(b.c);
    if (b.edit || b.plain) {
        // The widget takes the focus first; then the caret goes back where the model has
        // it (Qt would select the whole text on Tab, which only a GotFocus handler may do).
        {
            PushGuard guard(*this);
            obj->event(e);
            pushSelection(b);
        }
        if (!dead_ && alive && form_.activeControl() != b.c)
            form_.setFocus(b.c->name());
        return true;
    }
    if (form_.activeControl() != b.c)
        form_.setFocus(b.c->name());
    return false;
}

// The focus left a control for a widget that is none of this form's controls (a control of
// another window or of the window around this form, a page tab, another window): the control
// has been left, and its LostFocus runs now. Between two controls of this form the next
// one's FocusIn moves the form's focus; a pop-up (a list's drop-down, a menu) leaves nothing.
void FormView::focusOut(Bound& b, Qt::FocusReason reason) {
    if (reason == Qt::PopupFocusReason || form_.activeControl() != b.c)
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
        const auto handlers = form_.onActivate;
        for (const auto& h : handlers)
            h();
        return false;
    }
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
    // The user resized the window: the form's Width and Height follow (its Resize lays the
    // controls out again).
    if (obj == window_ && e->type() == QEvent::Resize && placed_ && window_->isVisible() && !area_) {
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
    if (obj == content_)
        return surfaceEvent(e);
    if (obj == window_)
        return false;
    Bound* b = watched_.value(obj);
    if (!b || !b->w)
        return false;
    Control& c = *b->c;
    const Kind kind = c.kind();
    const bool viewport = (kind == Kind::TreeView || kind == Kind::ListView) && obj != b->w;
    const bool page = kind == Kind::TabStrip && obj != b->w;

    switch (e->type()) {
    case QEvent::FocusIn:
        if (pushing_ || viewport || page)
            return false;
        return focusIn(*b, obj, e);
    case QEvent::FocusOut:
        if (!viewport && !page)
            focusOut(*b, static_cast<QFocusEvent*>(e)->reason());
        return false;
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (b->edit || b->plain)
            return textKey(*b, ke);
        if (kind == Kind::ComboBox) {
            const QString t = ke->text();
            const bool printable = t.size() == 1 && t[0].unicode() >= 32;
            if (printable && c.keyPress(t[0].unicode()) == 0)
                return true;
            const bool navigation = ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab;
            return c.locked() && !navigation;
        }
        if ((kind == Kind::TreeView || kind == Kind::ListView) && !viewport) {
            b->keyPressing = true;
            obj->event(e);
            b->keyPressing = false;
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (kind == Kind::ComboBox && c.locked())
            return true;
        if (kind == Kind::Label || kind == Kind::Frame || page)
            return true;
        if (viewport) {
            // A right click on a tree selects nothing; its MouseUp decides what happens.
            return kind == Kind::TreeView && me->button() == Qt::RightButton;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (kind == Kind::ComboBox && c.locked())
            return true;
        if (kind == Kind::Label || kind == Kind::Frame) {
            if (me->button() == Qt::LeftButton)
                c.click();
            return true;
        }
        if (page)
            return true;
        if (viewport) {
            if (kind == Kind::TreeView) {
                const QPoint p = static_cast<QWidget*>(obj)->mapTo(b->w, me->position().toPoint());
                static_cast<TreeView&>(c).mouseUp(mouseButtonCode(me->button()), p.x(), p.y());
                if (dead_)
                    return true;
            }
        }
        return false;
    }
    case QEvent::Wheel:
        return kind == Kind::ComboBox && c.locked();
    default:
        return false;
    }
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
    const QSize least = form_.minimumSize();
    window_->setMinimumSize(host_.scale().pxX(least.width()), host_.scale().pxY(least.height()));
    const bool shown = form_.isVisible() && form_.loaded();
    if (shown && !window_->isVisible()) {
        window_->show();
        window_->raise();
        window_->activateWindow();
    } else if (!shown && window_->isVisible()) {
        window_->hide();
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
    if (g.width > 0 && g.height > 0)
        window_->resize(sc.pxX(g.width), sc.pxY(g.height));
    window_->move(sc.pxX(g.left), sc.pxY(g.top));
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

// ---- QtHost ----

FormScale FormScale::forFont(const QFont& font) {
    const QFontMetricsF fm(font);
    FormScale sc;
    sc.x = std::max(1.0, fm.horizontalAdvance(kLetters) / kLetters.size() / kDrawnLetterWidth);
    sc.y = std::max(1.0, fm.height() / kDrawnLineHeight);
    return sc;
}

int FormScale::pxX(int twips) const { return qRound(twips * x / kTwipsPerPixel); }
int FormScale::pxY(int twips) const { return qRound(twips * y / kTwipsPerPixel); }
int FormScale::twipsX(int px) const { return qRound(px * kTwipsPerPixel / x); }
int FormScale::twipsY(int px) const { return qRound(px * kTwipsPerPixel / y); }

QtHost::QtHost(QObject* parent) : QObject(parent), scale_(FormScale::forFont(QApplication::font())) {}

void QtHost::setPicture(const QString& name, const QIcon& picture) {
    pictures_.insert(name, picture);
}

QIcon QtHost::picture(const QString& name) const {
    return pictures_.value(name);
}

QtHost::~QtHost() {
    const auto views = views_;
    views_.clear();
    for (FormView* v : views)
        delete v;
}

FormView* QtHost::existingView(const Form& form) const {
    FormView* v = views_.value(&form);
    return v && !v->dead() && v->window() ? v : nullptr;
}

FormView* QtHost::viewFor(Form& form, Form* owner) {
    if (FormView* v = existingView(form))
        return v;
    if (FormView* stale = views_.take(&form))
        stale->teardown();
    if (Control* in = form.shownIn()) {
        // Shown in a scroll area: built there once the area's window is on screen.
        QWidget* area = scrolledBy(*in);
        if (!area)
            return nullptr;
        auto* v = new FormView(*this, form, nullptr, in, area);
        views_.insert(&form, v);
        return v;
    }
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
    if (alive && form.isVisible() && form.loaded())
        loop.exec(QEventLoop::DialogExec);
    if (alive) {
        disconnect(&form, nullptr, &loop, nullptr);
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

QSize QtHost::screenSizeTwips() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize(1024, 768);
    return {scale_.twipsX(size.width()), scale_.twipsY(size.height())};
}

QWidget* QtHost::widgetFor(const Form& form) const {
    FormView* v = existingView(form);
    if (!v)
        return nullptr;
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
