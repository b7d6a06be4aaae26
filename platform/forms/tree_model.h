#pragma once

#include "platform/forms/views.h"

#include <QAbstractItemModel>

namespace tulve::forms {

// The item model of a tree view's widget: a view over the tree's node table, one column, a
// node's number as the index's internal id. Nothing is copied per node, so a widget over a
// large tree costs no more than the rows it draws. The tree tells of its changes by its
// control's properties; the widget's owner resets the model when the nodes have changed.
// Until then a lookup that no longer fits the table finds nothing rather than a wrong node.
class TreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TreeModel(const TreeView& tree, QObject* parent = nullptr);

    // The nodes have changed: every index taken so far is gone.
    void reset();
    // The index of the node with the key; invalid when there is none.
    QModelIndex indexOf(const QString& key) const;
    QModelIndex indexOfNumber(int number) const;
    // The key of the node at the index; empty for an invalid one.
    QString keyOf(const QModelIndex& index) const;
    // The node number at the index, TreeView::kNone for an invalid one.
    int numberOf(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const TreeView& tree_;
};

}  // namespace tulve::forms
