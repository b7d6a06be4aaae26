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

// What lists and trees share: the rows lie in a viewport, a part of the widget, and moving
// through the rows with the keyboard clicks them as the mouse does.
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
    bool filter(FormView&, Bound& b, QObject* obj, QEvent* e) const override {
        if (e->type() == QEvent::KeyPress && !isPart(b, obj)) {
            b.keyPressing = true;
            obj->event(e);
            b.keyPressing = false;
            return true;
        }
        return false;
    }
    void setBackColor(QWidget&, QPalette& pal, Color back) const override {
        pal.setColor(QPalette::Base, qColor(back));
    }

protected:
    virtual void fill(FormView& v, Bound& b) const = 0;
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
        case Prop::Locked:
        case Prop::Selection: pushSelection(b); break;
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
        auto activate = [view, list, tw](QTreeWidgetItem* item) {
            if (view->dead() || view->pushing() || !item)
                return;
            // A list of several selected rows takes its selection as a whole, below.
            if (list->multiSelect())
                return;
            list->itemClick(tw->indexOfTopLevelItem(item));
        };
        QObject::connect(tw, &QTreeWidget::itemClicked, &v, [activate](QTreeWidgetItem* item, int) { activate(item); });
        QObject::connect(tw, &QTreeWidget::itemSelectionChanged, &v, [view, list, &b, tw] {
            if (view->dead() || view->pushing() || b.rebuildPending || !list->multiSelect())
                return;
            std::vector<int> selected;
            for (int i = 0; i < tw->topLevelItemCount() && i < list->count(); ++i) {
                if (tw->topLevelItem(i)->isSelected())
                    selected.push_back(i);
            }
            FormView::PushGuard guard(*view);
            list->setSelectedIndexes(selected);
        });
        // Moving through the rows with the keyboard clicks them too.
        QObject::connect(tw, &QTreeWidget::currentItemChanged, &v,
                         [&b, activate](QTreeWidgetItem* item, QTreeWidgetItem*) {
                             if (b.keyPressing)
                                 activate(item);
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
        if (tw->currentItem() == item && (!item || item->isSelected()))
            return;
        if (item) {
            tw->setCurrentItem(item);
        } else {
            tw->clearSelection();
            tw->setCurrentItem(nullptr);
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
        auto activate = [view, tree, &b](const QModelIndex& index) {
            if (!view->dead() && !view->pushing() && index.isValid())
                tree->nodeClick(b.treeModel->keyOf(index));
        };
        QObject::connect(tv, &QTreeView::clicked, &v, activate);
        // Moving through the rows with the keyboard clicks them too.
        QObject::connect(tv->selectionModel(), &QItemSelectionModel::currentChanged, &v,
                         [&b, activate](const QModelIndex& index, const QModelIndex&) {
                             if (b.keyPressing)
                                 activate(index);
                         });
        auto expand = [view, tree, &b](const QModelIndex& index, bool on) {
            const QString key = b.treeModel->keyOf(index);
            if (!view->dead() && !view->pushing() && !key.isEmpty())
                tree->setExpanded(key, on);
        };
        QObject::connect(tv, &QTreeView::expanded, &v, [expand](const QModelIndex& index) { expand(index, true); });
        QObject::connect(tv, &QTreeView::collapsed, &v, [expand](const QModelIndex& index) { expand(index, false); });
    }

    bool filter(FormView& v, Bound& b, QObject* obj, QEvent* e) const override {
        if (!isPart(b, obj))
            return ItemViewAdapter::filter(v, b, obj, e);
        // The filter sees the viewport's mouse events before Qt drops them for a disabled
        // tree: such a tree raises no MouseUp, as it takes no click.
        if (!b.w->isEnabled())
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // A right click on a tree selects nothing here; its MouseUp decides what happens.
            return static_cast<QMouseEvent*>(e)->button() == Qt::RightButton;
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            const QPoint inViewport = me->position().toPoint();
            const QPoint p = static_cast<QWidget*>(obj)->mapTo(b.w, inViewport);
            static_cast<TreeView&>(*b.c).mouseUp(mouseButtonCode(me->button()), p.x(), p.y(), nodeAt(b, inViewport));
            return v.dead();
        }
        default:
            return false;
        }
    }

protected:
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

    static void pushSelection(Bound& b) {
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
};

}  // namespace

std::unique_ptr<KindAdapter> makeListViewAdapter() { return std::make_unique<ListViewAdapter>(); }
std::unique_ptr<KindAdapter> makeTreeViewAdapter() { return std::make_unique<TreeViewAdapter>(); }

}  // namespace tulve::forms
