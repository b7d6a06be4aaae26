#pragma once

#include "core/closed_sets.h"
#include "platform/forms/views.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>

#include <algorithm>
#include <limits>
#include <vector>

namespace tulve {

// Node key → record key, for one kind of node of the main window's tree. Each entry is kept
// beside its node, by the node's number in the tree, so that a tree of the inventory's size
// needs no second index of its keys: a lookup finds the node by its key, then the node's
// record. Lookups are by exact key and cost the same whatever the size of the inventory; the
// first entry of a node wins, as in a table searched from its start. An entry is made for a
// node that stands in the tree.
class NodeTable {
public:
    void clear() {
        count_ = 0;
        records_.clear();
    }
    // The record of the node numbered node in tree (forms::TreeView::addNodeAt gives it).
    void add(const forms::TreeView& tree, int node, qint64 recordKey) {
        ++count_;
        if (tree_ != &tree)   // a guarded pointer's assignment costs two atomic operations
            tree_ = &tree;
        if (node < 0)
            return;
        const auto at = static_cast<size_t>(node);
        if (records_.size() <= at)
            records_.resize(std::max(at + 1, records_.size() * 2), kNoRecord);
        if (records_[at] == kNoRecord)
            records_[at] = recordKey;
    }
    // The record of the tree's node with the key; a key that is not in the tree is counted
    // and not kept, since no node could be looked up by it.
    void add(const forms::TreeView& tree, const QString& key, qint64 recordKey) {
        add(tree, tree.nodeNumber(key), recordKey);
    }
    // Room for entries of this many nodes, so that a large tree's table does not grow step by step.
    void reserve(int nodes) { records_.reserve(static_cast<size_t>(std::max(nodes, 0))); }
    bool find(const QString& key, qint64& recordKey) const {
        if (!tree_)
            return false;
        const int node = tree_->nodeNumber(key);
        if (node < 0 || static_cast<size_t>(node) >= records_.size() || records_[static_cast<size_t>(node)] == kNoRecord)
            return false;
        recordKey = records_[static_cast<size_t>(node)];
        return true;
    }
    // The number of entries added since the last clear, repeated keys included.
    int count() const { return count_; }

private:
    static constexpr qint64 kNoRecord = std::numeric_limits<qint64>::min();
    int count_ = 0;
    QPointer<const forms::TreeView> tree_;
    std::vector<qint64> records_;   // by node number; kNoRecord for nodes of other kinds
};

// The activity tree's index of structure months: node key, SA_ID_AK and month status.
class TreeIndex {
public:
    struct Row {
        qint64 DbUid = 0;
        QString TreeTag;
        MonthStatus Status = MonthStatus::Active;
    };
    void clear() { rows_.clear(); byTag_.clear(); byUid_.clear(); }
    // A structure month rebuilt again keeps one row, holding what the database holds now.
    void add(qint64 dbUid, const QString& treeTag, MonthStatus status) {
        auto it = byTag_.constFind(treeTag);
        if (it != byTag_.constEnd()) {
            rows_[*it].DbUid = dbUid;
            rows_[*it].Status = status;
            byUid_.insert(dbUid, *it);
            return;
        }
        byTag_.insert(treeTag, static_cast<int>(rows_.size()));
        byUid_.insert(dbUid, static_cast<int>(rows_.size()));
        rows_.push_back({dbUid, treeTag, status});
    }
    Row* findByTag(const QString& treeTag) {
        auto it = byTag_.constFind(treeTag);
        return it == byTag_.constEnd() ? nullptr : &rows_[*it];
    }
    Row* findByUid(qint64 dbUid) {
        auto it = byUid_.constFind(dbUid);
        return it == byUid_.constEnd() ? nullptr : &rows_[*it];
    }
    int count() const { return static_cast<int>(rows_.size()); }

private:
    std::vector<Row> rows_;
    QHash<QString, int> byTag_;
    QHash<qint64, int> byUid_;
};

struct TreeTables {
    NodeTable StructNodeTable;       // activity tree: structure month → SA_ID_AK
    NodeTable EquipNodeTable;        // activity tree: equipment month → EA_ID_AK
    NodeTable DescStructNodeTable;   // description tree: structure → PD_ID_AK
    NodeTable DescEquipNodeTable;    // description tree: equipment → ED_ID_AK
    TreeIndex ActvTreeIndex;
    bool RestoreActvModeLocation = false;
    bool RestoreDescModeLocation = false;
    std::vector<bool> TreeExpandState;
    // The missing parent records a tree rebuild has told of since the database was opened:
    // each is told once, not again by every later rebuild of an action that succeeds.
    QSet<QString> MissingParentsTold;
};

}  // namespace tulve
