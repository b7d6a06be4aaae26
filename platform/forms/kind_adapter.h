#pragma once

// Inside the Qt binding: how each kind of control is shown. Nothing outside
// platform/forms includes this header.

#include "platform/forms/control.h"

#include <QColor>
#include <QPalette>
#include <QPoint>
#include <QPointer>

#include <memory>
#include <vector>

class QAction;
class QEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace tulve::forms {

class FormView;
class TreeModel;

// The widgets of one control and what the binding remembers about them. Which members a
// control uses depends on its kind; the others stay empty.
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
    // Tree views: the node whose row the left button went down on, to be clicked when it is
    // released there; empty when that press clicks nothing (no row, an expand mark).
    QString pressedNode;
    Qt::FocusPolicy focusPolicy = Qt::NoFocus;   // the widget's own, for an input not locked
};

// How the controls of one kind are shown: the widget made for them, the properties the kind
// shows in its own way, and the widget's signals and events passed on to the model. The form
// (FormView) keeps what every kind shares: Enabled, Visible, geometry, font, the fore colour,
// the focus moving between controls, and the window itself. Adapters hold no state; what
// they remember of a control lives in its Bound.
class KindAdapter {
public:
    virtual ~KindAdapter() = default;

    // Makes the control's widget (b.w and the parts the kind keeps) inside parent.
    virtual void build(FormView& v, Bound& b, QWidget* parent) const = 0;
    // Shows a property that the form does not show itself. For Caption the form fits the
    // control's geometry afterwards.
    virtual void push(FormView& v, Bound& b, Prop p) const;
    // Passes the widget's signals on to the model. The form already watches b.w's events.
    virtual void connect(FormView& v, Bound& b) const;
    // Rebuilds rows or nodes from the model (after building and once per batch of changes).
    virtual void rebuild(FormView& v, Bound& b) const;
    // Applies the changes batched since the last events ran (see FormView::scheduleSync).
    virtual void sync(FormView& v, Bound& b) const;

    // A part of the control's widget that is not the control itself (a list's viewport, a
    // tab strip's page): the focus entering or leaving it is not the control's.
    virtual bool isPart(const Bound& b, const QObject* obj) const;
    // The focus entered the control. Returns true when the event was handled here.
    virtual bool focusIn(FormView& v, Bound& b, QObject* obj, QEvent* e) const;
    // Any other event of the widget or of a part of it; returns true when it was taken.
    virtual bool filter(FormView& v, Bound& b, QObject* obj, QEvent* e) const;

    // The width the control needs to show its caption on one line in its own font; 0 for a
    // control whose caption is not drawn inside it.
    virtual int captionWidth(const Control& c, const QWidget& w) const;
    // Whether a caption wider than the control still shows whole at this size (a label whose
    // words wrap onto the lines it has).
    virtual bool captionFits(const Control& c, const QWidget& w, int width, int height) const;
    // The control was given its size in pixels.
    virtual void resized(FormView& v, Bound& b, int width, int height) const;
    // Sets the back colour in the widget's palette (the palette is applied afterwards).
    virtual void setBackColor(QWidget& w, QPalette& pal, Color back) const;
};

// The adapter of a kind; one for each kind but Menu, whose items the form builds itself.
const KindAdapter& adapterFor(Kind kind);

// The makers of the adapters, one per kind.
std::unique_ptr<KindAdapter> makeButtonAdapter();
std::unique_ptr<KindAdapter> makeCheckBoxAdapter();
std::unique_ptr<KindAdapter> makeOptionButtonAdapter();
std::unique_ptr<KindAdapter> makeTextBoxAdapter();
std::unique_ptr<KindAdapter> makeMaskedEditAdapter();
std::unique_ptr<KindAdapter> makeRichTextAdapter();
std::unique_ptr<KindAdapter> makeComboBoxAdapter();
std::unique_ptr<KindAdapter> makeListViewAdapter();
std::unique_ptr<KindAdapter> makeTreeViewAdapter();
std::unique_ptr<KindAdapter> makeFrameAdapter();
std::unique_ptr<KindAdapter> makeTabStripAdapter();
std::unique_ptr<KindAdapter> makeScrollAreaAdapter();
std::unique_ptr<KindAdapter> makeLabelAdapter();
std::unique_ptr<KindAdapter> makePictureAdapter();
std::unique_ptr<KindAdapter> makeStatusBarAdapter();
std::unique_ptr<KindAdapter> makeSplitterAdapter();

// The model's colours: an RGB value, or a system colour (0x800000nn) taken from the
// application palette.
bool isSystemColor(Color c);
QColor qColor(Color c);
// The mouse events of a control that takes its clicks itself (a label, a frame): releasing
// the left button over it is its Click, and no press reaches the widget or what lies under
// it. Returns true for the events taken.
bool takeClick(Control& c, QEvent* e);
// A caption as a label shows it: "&&" as "&", a single "&" (the access key mark) dropped.
QString labelText(const QString& caption);

}  // namespace tulve::forms
