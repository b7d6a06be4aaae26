// List views (rows with columns, one or several selected) and tree views.
//
// Rows are rebuilt, and tree expansion applied, once per batch of model changes (see
// FormView::scheduleSync): a tree of thousands of nodes is filled one addNode at a time, and
// a click handler may refill the very view whose item it got.
#include "platform/forms/form_view.h"
#include "platform/forms/tree_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace tulve::forms {

namespace {

int mouseButtonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// What lists and trees share: the rows lie in a viewport, a part of the widget, and a key
// that selects a row selects it for the program as a click on it does.
class ItemViewAdapter : public KindAdapter {
public:
    void rebuild(FormView& v, Bound& b) const override {
        b.rebuildPending = false;
        b.expansionPending = false;
        if (!b.w)
            return;
        FormView::PushGuard guard(v);
        fill(v, b);
    }
    bool isPart(const Bound& b, const QObject* obj) const override { return obj != b.w; }
    bool filter(FormView& v, Bound& b, QObject* obj, QEvent* e) const override {
        if (e->type() == QEvent::KeyPress && !isPart(b, obj)) {
            auto* ke = static_cast<QKeyEvent*>(e);
            const Before before = remember(b);
            obj->event(e);
            // The key may have closed the window (Return on a dialog's OK).
            if (!v.dead() && b.w && !v.pushing())
                afterKey(v, b, *ke, before);
            return true;
        }
        return false;
    }
    void setBackColor(QWidget&, QPalette& pal, Color back) const override {
        pal.setColor(QPalette::Base, qColor(back));
    }

protected:
    // Where the keyboard's focus mark and the highlight stood before a key.
    struct Before {
        QPersistentModelIndex current;
        QPersistentModelIndex selected;
    };
    static Before remember(const Bound& b) {
        const auto* view = static_cast<const QAbstractItemView*>(b.w.data());
        return {view->currentIndex(), onlySelected(*view)};
    }
    // The one row highlighted (its first column), invalid when none is.
    static QModelIndex onlySelected(const QAbstractItemView& view) {
        const QModelIndexList rows = view.selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front() : QModelIndex();
    }
    // The keys that move the focus mark, and those that select the row that has it.
    static bool movesTheMark(const QKeyEvent& ke) {
        switch (ke.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: return true;
        default: return false;
        }
    }
    static bool selectsTheMark(const QKeyEvent& ke) { return ke.key() == Qt::Key_Space || ke.key() == Qt::Key_Select; }
    static bool typesALetter(const QKeyEvent& ke) {
        const QString t = ke.text();
        return !t.isEmpty() && t.front().isPrint() && !t.front().isSpace() &&
               !(ke.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    }

    virtual void fill(FormView& v, Bound& b) const = 0;
    // The widget has taken a key: the program learns what it selected.
    virtual void afterKey(FormView& v, Bound& b, const QKeyEvent& ke, const Before& before) const = 0;
};

class ListViewAdapter : public ItemViewAdapter {
public:
    void build(FormView&, Bound& b, QWidget* parent) const override {
        auto* tw = new QTreeWidget(parent);
        tw->setRootIsDecorated(false);
        tw->setUniformRowHeights(true);
        tw->setSelectionMode(QAbstractItemView::SingleSelection);
        tw->setSelectionBehavior(QAbstractItemView::SelectRows);
        tw->setAllColumnsShowFocus(true);
        b.w = tw;
    }

    void push(FormView& v, Bound& b, Prop p) const override {
        switch (p) {
        // Read-only: the rows read and scroll as ever, but none is selected (the selection
        // mode follows the lock).
        case Prop::Locked: pushSelection(b); break;
        case Prop::Selection:
            // What the list itself selected is on screen already.
            if (!v.isFromWidget(b))
                pushSelection(b);
            break;
        case Prop::Items:
        case Prop::Columns:
            b.rebuildPending = true;
            v.scheduleSync(b);
            break;
        default: break;
        }
    }

    void sync(FormView& v, Bound& b) const override {
        if (b.rebuildPending)
            rebuild(v, b);
    }

    void connect(FormView& v, Bound& b) const override {
        auto* tw = static_cast<QTreeWidget*>(b.w.data());
        auto* list = static_cast<ListView*>(b.c);
        FormView* view = &v;
        v.watch(tw->viewport(), b);
        // A click on a row is the row's click, unless it took the highlight away (Ctrl with
        // the row highlighted), which the selection below has told the program already.
        QObject::connect(tw, &QTreeWidget::itemClicked, &v, [view, list, tw](QTreeWidgetItem* item, int) {
            if (view->dead() || view->pushing() || !item || list->multiSelect() || !item->isSelected())
                return;
            list->itemClick(tw->indexOfTopLevelItem(item));
        });
        // The program's selection is the one the list shows, whatever changed it (a click, a
        // key, a click where there is no row): a row the user takes the highlight from is no
        // longer selected.
        QObject::connect(tw, &QTreeWidget::itemSelectionChanged, &v, [view, list, &b, tw] {
            if (view->dead() || view->pushing() || b.rebuildPending)
                return;
            std::vector<int> selected;
            for (int i = 0; i < tw->topLevelItemCount() && i < list->count(); ++i) {
                if (tw->topLevelItem(i)->isSelected())
                    selected.push_back(i);
            }
            view->fromWidget(b, [&] {
                if (list->multiSelect())
                    list->setSelectedIndexes(selected);
                else
                    list->setSelectedIndex(selected.empty() ? -1 : selected.front());
            });
        });
    }

protected:
    void fill(FormView& v, Bound& b) const override {
        auto* tw = static_cast<QTreeWidget*>(b.w.data());
        auto& list = static_cast<ListView&>(*b.c);
        tw->clear();
        tw->setColumnCount(std::max<int>(1, int(list.columns().size())));
        tw->setHeaderLabels(list.columns());
        const auto& widths = list.columnWidths();
        const FormScale& sc = v.scale();
        QList<QTreeWidgetItem*> rows;
        rows.reserve(list.count());
        for (int i = 0; i < list.count(); ++i) {
            const ListView::Item& it = list.item(i);
            QStringList texts{it.text};
            texts.append(it.subItems);
            rows.append(new QTreeWidgetItem(texts));
        }
        tw->addTopLevelItems(rows);
        // Each column is as wide as its heading and its texts need, and never narrower than
        // the form says.
        for (int i = 0; i < tw->columnCount(); ++i) {
            tw->resizeColumnToContents(i);
            const int drawn = size_t(i) < widths.size() ? sc.pxX(widths[size_t(i)]) : 0;
            tw->setColumnWidth(i, std::max(tw->columnWidth(i), drawn));
        }
        pushSelection(b);
    }

    // A key that selects a row (Space or Ctrl+Space on the row with the focus mark, the arrows,
    // Home, End, Page Up, Page Down, a typed letter) clicks it, as the mouse does; a moving key
    // that leaves the mark where it was (Home on the first row, any arrow in a list of one row)
    // selects the row that has it, where no row is highlighted. A list of several selected
    // rows keeps the keys' own rules (Ctrl with an arrow moves the mark alone) and has no
    // row clicks.
    void afterKey(FormView&, Bound& b, const QKeyEvent& ke, const Before& before) const override {
        auto* tw = static_cast<QTreeWidget*>(b.w.data());
        auto* list = static_cast<ListView*>(b.c);
        if (list->locked() || b.rebuildPending)
            return;
        const bool moving = movesTheMark(ke) && !(ke.modifiers() & Qt::AltModifier) &&
                            !(list->multiSelect() && (ke.modifiers() & Qt::ControlModifier));
        const QModelIndex current = tw->currentIndex();
        if (moving && current.isValid() && !tw->selectionModel()->hasSelection())
            tw->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (list->multiSelect() || !(moving || selectsTheMark(ke) || typesALetter(ke)))
            return;
        const QModelIndex selected = onlySelected(*tw);
        // A key that changed nothing (Down on the last row, a letter no row starts with) is no
        // click; Space always is, on the row it leaves highlighted.
        const bool chosen =
            selected.isValid() && (selectsTheMark(ke) || selected != before.selected || current != before.current);
        if (chosen && selected.row() < list->count())
            list->itemClick(selected.row());
    }

private:
    static void pushSelection(Bound& b) {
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
        if (item) {
            if (tw->currentItem() != item || !item->isSelected() || tw->selectedItems().size() != 1)
                tw->setCurrentItem(item);
        } else if (!tw->selectedItems().isEmpty()) {
            // None selected: none highlighted, the focus mark staying where the keyboard left
            // it, so that Space selects its row again.
            tw->clearSelection();
        }
    }
};

// A view over the tree's own node table: no widget item per node.
class TreeViewAdapter : public ItemViewAdapter {
public:
    void build(FormView&, Bound& b, QWidget* parent) const override {
        auto* tv = new QTreeView(parent);
        b.treeModel = new TreeModel(static_cast<TreeView&>(*b.c), tv);
        tv->setModel(b.treeModel);
        tv->setHeaderHidden(true);
        tv->setUniformRowHeights(true);
        // Long node texts are shown whole, with a horizontal scroll bar, not cut short.
        tv->header()->setStretchLastSection(false);
        tv->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        tv->setSelectionMode(QAbstractItemView::SingleSelection);
        b.w = tv;
    }

    void push(FormView& v, Bound& b, Prop p) const override {
        switch (p) {
        case Prop::Selection: pushSelection(b); break;
        case Prop::Nodes:
            b.rebuildPending = true;
            v.scheduleSync(b);
            break;
        case Prop::Expanded:
            b.expansionPending = true;
            v.scheduleSync(b);
            break;
        default: break;
        }
    }

    void sync(FormView& v, Bound& b) const override {
        if (b.rebuildPending) {
            rebuild(v, b);
        } else if (b.expansionPending) {
            FormView::PushGuard guard(v);
            b.expansionPending = false;
            pushExpansion(b);
        }
    }

    void connect(FormView& v, Bound& b) const override {
        auto* tv = static_cast<QTreeView*>(b.w.data());
        auto* tree = static_cast<TreeView*>(b.c);
        FormView* view = &v;
        v.watch(tv->viewport(), b);
        // The user opening or closing a node; closing the node that holds the selected one
        // selects the closed node, as a click on it does, so that the node the commands act on
        // is never hidden. What the program itself opens and closes selects nothing.
        auto expand = [view, tree, &b](const QModelIndex& index, bool on) {
            const QString key = b.treeModel->keyOf(index);
            if (view->dead() || view->pushing() || key.isEmpty())
                return;
            QPointer<Control> alive(tree);
            tree->setExpanded(key, on);
            if (!on && !view->dead() && alive && holds(*tree, key, tree->selectedKey()))
                tree->nodeClick(key);
        };
        QObject::connect(tv, &QTreeView::expanded, &v, [expand](const QModelIndex& index) { expand(index, true); });
        QObject::connect(tv, &QTreeView::collapsed, &v, [expand](const QModelIndex& index) { expand(index, false); });
    }

    // The mouse on the rows is the view's own, not Qt's, which would take the highlight away
    // for a press beside the text column or with Ctrl held: releasing the left button on the
    // row it went down on clicks that row's node (anywhere on the row: its indentation, its
    // text and the space after it), whatever keys are held; a press on an expand mark opens
    // or closes its node; where there is no row nothing happens. No press changes the
    // highlight by itself, and a drag selects nothing.
    bool filter(FormView& v, Bound& b, QObject* obj, QEvent* e) const override {
        if (!isPart(b, obj))
            return ItemViewAdapter::filter(v, b, obj, e);
        // The filter sees the viewport's mouse events before Qt drops them for a disabled
        // tree: such a tree raises no MouseUp, as it takes no click.
        if (!b.w->isEnabled())
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* me = static_cast<QMouseEvent*>(e);
            const QPoint at = me->position().toPoint();
            // A right press names its node on release, through MouseUp; only the left button
            // clicks one.
            b.pressedNode = me->button() == Qt::LeftButton ? nodeAt(b, at) : QString();
            if (b.pressedNode.isEmpty())
                return true;
            const bool mark = onExpandMark(b, b.pressedNode, at);
            // A double click opens or closes the node as its mark does; its first click has
            // selected the node already. The second press on a mark does nothing more.
            if (e->type() == QEvent::MouseButtonPress ? mark : !mark)
                toggle(b, b.pressedNode);
            if (mark || e->type() == QEvent::MouseButtonDblClick)
                b.pressedNode.clear();
            return true;
        }
        case QEvent::MouseMove:
            return static_cast<QMouseEvent*>(e)->buttons() != Qt::NoButton;
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            const QPoint inViewport = me->position().toPoint();
            const QPoint p = static_cast<QWidget*>(obj)->mapTo(b.w, inViewport);
            const QString key = nodeAt(b, inViewport);
            const QString pressed = std::exchange(b.pressedNode, QString());
            auto& tree = static_cast<TreeView&>(*b.c);
            QPointer<Control> alive(b.c);
            tree.mouseUp(mouseButtonCode(me->button()), p.x(), p.y(), key);
            if (!v.dead() && alive && me->button() == Qt::LeftButton && !pressed.isEmpty() && pressed == key)
                tree.nodeClick(key);
            return true;
        }
        default:
            return false;
        }
    }

protected:
    // A key that selects a node (the arrows, a typed letter, Space on the node with the focus
    // mark) clicks it; any other change of the highlight by a key (Ctrl+Space) is undone, so
    // that the node highlighted is always the node the program is on.
    void afterKey(FormView& v, Bound& b, const QKeyEvent& ke, const Before&) const override {
        auto* tv = static_cast<QTreeView*>(b.w.data());
        auto& tree = static_cast<TreeView&>(*b.c);
        if (b.rebuildPending)
            return;
        const QModelIndex selected = onlySelected(*tv);
        const QString key = b.treeModel->keyOf(selected);
        if (!key.isEmpty() && (key != tree.selectedKey() || (selectsTheMark(ke) && selected == tv->currentIndex()))) {
            QPointer<Control> alive(b.c);
            tree.nodeClick(key);
            if (v.dead() || !alive || !b.w)
                return;
        }
        FormView::PushGuard guard(v);
        pushSelection(b);
    }

    void fill(FormView&, Bound& b) const override {
        b.treeModel->reset();
        pushExpansion(b);
        pushSelection(b);
    }

private:
    // The key of the node whose row lies under a point of the viewport: the whole row counts,
    // its indentation and expand mark, its text and the space after it up to the tree's edge.
    // Empty only where there is no row (below the last one).
    static QString nodeAt(const Bound& b, QPoint inViewport) {
        const auto* tv = static_cast<const QTreeView*>(b.w.data());
        // The row is told by the height alone: the node's column starts at the left of the
        // rows, wherever the tree is scrolled sideways, and ends where its widest text does.
        const QPoint inRow(tv->header()->sectionViewportPosition(0), inViewport.y());
        const QModelIndex index = tv->indexAt(inRow);
        return index.isValid() ? b.treeModel->keyOf(index) : QString();
    }

    static void pushExpansion(Bound& b) {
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

    // The highlight and the focus mark on the selected node alone.
    static void pushSelection(Bound& b) {
        if (b.rebuildPending)
            return;
        auto* tv = static_cast<QTreeView*>(b.w.data());
        QItemSelectionModel* sm = tv->selectionModel();
        const QModelIndex index = b.treeModel->indexOf(static_cast<TreeView&>(*b.c).selectedKey());
        if (!index.isValid()) {
            if (tv->currentIndex().isValid() || sm->hasSelection()) {
                sm->clearSelection();
                sm->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            }
            return;
        }
        if (tv->currentIndex() == index && onlySelected(*tv) == index)
            return;
        const bool moved = tv->currentIndex() != index;
        sm->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (moved)
            tv->scrollTo(index);
    }

    // Whether the node inner lies below the node outer.
    static bool holds(const TreeView& tree, const QString& outer, const QString& inner) {
        const int o = tree.nodeNumber(outer);
        const int i = tree.nodeNumber(inner);
        if (o == TreeView::kNone || i == TreeView::kNone)
            return false;
        for (int p = tree.nodeAt(i).parent; p != TreeView::kNone; p = tree.nodeAt(p).parent) {
            if (p == o)
                return true;
        }
        return false;
    }

    // Whether a point of the viewport on the row of the node with the key lies on the node's
    // expand mark: the indentation step just left of its text, on a node that has children.
    static bool onExpandMark(const Bound& b, const QString& key, QPoint inViewport) {
        const auto* tv = static_cast<const QTreeView*>(b.w.data());
        const QModelIndex index = b.treeModel->indexOf(key);
        if (!index.isValid() || !b.treeModel->hasChildren(index))
            return false;
        if (!tv->rootIsDecorated() && !index.parent().isValid())
            return false;
        const QRect text = tv->visualRect(index);
        return inViewport.x() < text.left() && inViewport.x() >= text.left() - tv->indentation();
    }

    // A double click opens or closes a node that has children, as its expand mark does.
    static void toggle(Bound& b, const QString& key) {
        auto* tv = static_cast<QTreeView*>(b.w.data());
        const QModelIndex index = b.treeModel->indexOf(key);
        if (index.isValid() && b.treeModel->hasChildren(index))
            tv->setExpanded(index, !tv->isExpanded(index));
    }
};

}  // namespace

std::unique_ptr<KindAdapter> makeListViewAdapter() { return std::make_unique<ListViewAdapter>(); }
std::unique_ptr<KindAdapter> makeTreeViewAdapter() { return std::make_unique<TreeViewAdapter>(); }

}  // namespace tulve::forms
