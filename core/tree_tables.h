#pragma once

#include <QSet>

#include "core/closed_sets.h"

#include <QHash>
#include <QString>

#include <vector>

namespace tulve {

// Node key → record key, for one kind of node. Lookups are by exact key and cost the same
// whatever the size of the inventory; the first entry of a key wins, as in a table searched
// from its start.
class NodeTable {
public:
    void clear() { count_ = 0; firstOf_.clear(); }
    void add(const QString& key, qint64 recordKey) {
        ++count_;
        // One lookup; an earlier entry of the key keeps its record.
        const qsizetype before = firstOf_.size();
        qint64& first = firstOf_[key];
        if (firstOf_.size() != before)
            first = recordKey;
    }
    // Room for this many entries, so that a large tree's table does not grow step by step.
    void reserve(int count) {
        firstOf_.reserve(count);
    }
    bool find(const QString& key, qint64& recordKey) const {
        auto it = firstOf_.constFind(key);
        if (it == firstOf_.constEnd())
            return false;
        recordKey = *it;
        return true;
    }
    // The number of entries added since the last clear, repeated keys included.
    int count() const { return count_; }

private:
    int count_ = 0;
    QHash<QString, qint64> firstOf_;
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
