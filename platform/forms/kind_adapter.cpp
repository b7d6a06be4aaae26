/*
 * Provides the helpers that all adapters share and the default behaviour of KindAdapter's hooks.
 * adapterFor builds one adapter per kind, once, in a static table indexed by the kind's value.
 * qColor turns a model colour with the top bit set into an application palette role, and any other
 * value into an RGB triple. The base hooks do nothing or answer false, so an adapter overrides
 * only what its kind shows in its own way. Of the base hooks, only focusIn and setBackColor act:
 * focusIn moves the form's focus to the control, and setBackColor sets the widget's back colour.
 */
#include "platform/forms/kind_adapter.h"

#include "platform/forms/form_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <array>

namespace tulve::forms {

namespace {

// The system colours of the program (0x800000nn, nn the index of a system colour) as roles
// of the application palette.
QPalette::ColorRole systemRole(quint32 index) {
    // An index with no case here, such as 6 or anything above 24, takes the Window role instead of
    // failing.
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

constexpr size_t kKinds = size_t(Kind::ScrollArea) + 1;

}  // namespace

bool isSystemColor(Color c) { return (c & 0x80000000u) != 0; }

QColor qColor(Color c) {
    if (isSystemColor(c))
        return QApplication::palette().color(systemRole(c & 0xFFFFu));
    // Red sits in the low byte: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QString labelText(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The character after an ampersand is kept as it is, so "A&&B" shows "A&B" and "&File"
        // shows "File"; an ampersand at the very end has nothing after it and is dropped.
        if (caption[i] == QLatin1Char('&')) {
            if (++i < caption.size())
                shown.append(caption[i]);
        } else {
            shown.append(caption[i]);
        }
    }
    return shown;
}

bool takeClick(Control& c, QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseButtonRelease:
        // A right or middle release is taken too, but only the left one clicks.
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            c.click();
        return true;
    default:
        return false;
    }
}

const KindAdapter& adapterFor(Kind kind) {
    // The lambda fills the table once, on the first call, and the adapters then live until the
    // program exits.
    static const std::array<std::unique_ptr<KindAdapter>, kKinds> adapters = [] {
        std::array<std::unique_ptr<KindAdapter>, kKinds> a;
        a[size_t(Kind::Button)] = makeButtonAdapter();
        a[size_t(Kind::Frame)] = makeFrameAdapter();
        a[size_t(Kind::TabStrip)] = makeTabStripAdapter();
        a[size_t(Kind::TextBox)] = makeTextBoxAdapter();
        a[size_t(Kind::MaskedEdit)] = makeMaskedEditAdapter();
        a[size_t(Kind::ComboBox)] = makeComboBoxAdapter();
        a[size_t(Kind::CheckBox)] = makeCheckBoxAdapter();
        a[size_t(Kind::OptionButton)] = makeOptionButtonAdapter();
        a[size_t(Kind::Label)] = makeLabelAdapter();
        a[size_t(Kind::ListView)] = makeListViewAdapter();
        a[size_t(Kind::TreeView)] = makeTreeViewAdapter();
        a[size_t(Kind::StatusBar)] = makeStatusBarAdapter();
        a[size_t(Kind::RichText)] = makeRichTextAdapter();
        a[size_t(Kind::Splitter)] = makeSplitterAdapter();
        a[size_t(Kind::Picture)] = makePictureAdapter();
        a[size_t(Kind::ScrollArea)] = makeScrollAreaAdapter();
        return a;
    }();
    // Menu has no maker, so its slot stays null and asking for it trips the assertion.
    const KindAdapter* adapter = adapters[size_t(kind)].get();
    Q_ASSERT(adapter);   // menus are the form's own
    return *adapter;
}

void KindAdapter::push(FormView&, Bound&, Prop) const {}

void KindAdapter::connect(FormView&, Bound&) const {}

void KindAdapter::rebuild(FormView&, Bound&) const {}

void KindAdapter::sync(FormView&, Bound&) const {}

bool KindAdapter::isPart(const Bound&, const QObject*) const { return false; }

bool KindAdapter::focusIn(FormView& v, Bound& b, QObject*, QEvent*) const {
    // setFocus is asked for only when the model has another control active, and returning false
    // lets the widget handle the focus event as usual.
    if (v.form().activeControl() != b.c)
        v.form().setFocus(b.c->name());
    return false;
}

bool KindAdapter::filter(FormView&, Bound&, QObject*, QEvent*) const { return false; }

int KindAdapter::captionWidth(const Control&, const QWidget&) const { return 0; }

bool KindAdapter::captionFits(const Control&, const QWidget&, int, int) const { return false; }

void KindAdapter::resized(FormView&, Bound&, int, int) const {}

void KindAdapter::setBackColor(QWidget& w, QPalette& pal, Color back) const {
    // An RGB back colour fills the widget's background; for a system colour the widget paints no
    // background of its own, so what lies under it shows through.
    pal.setColor(QPalette::Window, qColor(back));
    w.setAutoFillBackground(!isSystemColor(back));
}

}  // namespace tulve::forms
