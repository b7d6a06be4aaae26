/*
 * Presents a TreeView's node table to Qt's item views without copying it. Each index carries the
 * node's number as its internal id, and every query reads the tree directly. numberOf checks that
 * an index is this model's and still names a live node; index, parent, rowCount, data and flags
 * all rely on it and answer empty otherwise. The invalid index stands for the top level, asked of
 * the tree as kNone.
 */
#include "platform/forms/tree_model.h"

namespace tulve::forms {

TreeModel::TreeModel(const TreeView& tree, QObject* parent) : QAbstractItemModel(parent), tree_(tree) {}

void TreeModel::reset() {
    // Nothing happens between the two calls, because the tree already holds its new nodes; the
    // pair only makes views drop their indexes and ask again.
    beginResetModel();
    endResetModel();
}

int TreeModel::numberOf(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return TreeView::kNone;
    const auto number = static_cast<qsizetype>(index.internalId());
    // A node removed since the index was taken leaves an empty slot, or none at all.
    if (number >= static_cast<qsizetype>(tree_.nodeTableSize()) || tree_.keyView(static_cast<int>(number)).isEmpty())
        return TreeView::kNone;
    return static_cast<int>(number);
}

QModelIndex TreeModel::indexOfNumber(int number) const {
    if (number == TreeView::kNone)
        return {};
    // rowOf puts stale sibling rows right, so the index is correct after a sorted insertion.
    return createIndex(tree_.rowOf(number), 0, static_cast<quintptr>(number));
}

QModelIndex TreeModel::indexOf(const QString& key) const {
    return indexOfNumber(tree_.nodeNumber(key));
}

QString TreeModel::keyOf(const QModelIndex& index) const {
    const int n = numberOf(index);
    return n == TreeView::kNone ? QString() : tree_.keyAt(n);
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    const int p = numberOf(parent);
    // A valid parent that no longer names a node gives no index, rather than falling back to the
    // top level.
    if (p == TreeView::kNone && parent.isValid())
        return {};
    const std::vector<int>& children = tree_.childNumbers(p);
    if (static_cast<size_t>(row) >= children.size())
        return {};
    return createIndex(row, 0, static_cast<quintptr>(children[static_cast<size_t>(row)]));
}

QModelIndex TreeModel::parent(const QModelIndex& child) const {
    const int n = numberOf(child);
    return n == TreeView::kNone ? QModelIndex() : indexOfNumber(tree_.nodeAt(n).parent);
}

int TreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0)
        return 0;
    const int p = numberOf(parent);
    if (p == TreeView::kNone && parent.isValid())
        return 0;
    return static_cast<int>(tree_.childNumbers(p).size());
}

int TreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool TreeModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

QVariant TreeModel::data(const QModelIndex& index, int role) const {
    const int n = numberOf(index);
    if (n == TreeView::kNone)
        return {};
    switch (role) {
    case Qt::DisplayRole: return tree_.textAt(n);
    // A pane too narrow for a node (a small screen) still tells its whole text on hovering.
    case Qt::ToolTipRole:
        return tree_.textAt(n);
    // The key lets widget code map a row back to its node.
    case Qt::UserRole: return tree_.keyAt(n);
    default: return {};
    }
}

Qt::ItemFlags TreeModel::flags(const QModelIndex& index) const {
    const int n = numberOf(index);
    if (n == TreeView::kNone)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A node is marked leaf-only from its children at the time of the call; views read the flags
    // again after a reset.
    if (tree_.nodeAt(n).children.empty())
        f |= Qt::ItemNeverHasChildren;
    return f;
}

}  // namespace tulve::forms
