#pragma once

#include "platform/forms/control.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace tulve::forms {

// A tree view: nodes with unique text keys, in parent-child order. A sorted tree keeps the
// children of every node in ascending order of their text, compared without regard to
// letter case (equal texts keep the order in which they were added); the order is taken
// when a node is added. Adding, removing and looking up a node by key costs no more than its
// depth and the number of its siblings. Operations on a key that is not in the tree raise
// std::out_of_range.
//
// The nodes live in one table: a contiguous array addressed by node number, parents and
// children held as numbers, each key and text stored once, and one index from key to
// number. The keys are written one after the other into one store rather than each into an
// allocation of its own, and a text that many nodes show (a piece of equipment's, in every
// month) is held once for all of them, so that a large tree stays compact enough to be built,
// walked and let go at the speed of its rows.
class TreeView : public Control {
    Q_OBJECT
public:
    TreeView(Form& form, QString name, QString parent);

    static constexpr int kNone = -1;

    struct Node {
        int parent = kNone;         // node number of the parent, kNone for a root
        mutable int row = 0;        // where it last stood among its siblings: see rowOf()
        std::vector<int> children;  // node numbers, in display order
        bool expanded = false;

    private:
        friend class TreeView;
        quint32 keyAt = 0;     // where the key begins in the tree's key store
        quint32 keySize = 0;   // 0 for a free slot of a removed node
        int text = 0;          // its text's number in the tree's texts
    };

    bool sorted() const { return sorted_; }
    void setSorted(bool on) { sorted_ = on; }
    // Separator of fullPath(); "\" as the original control joined node texts.
    QString pathSeparator() const { return pathSeparator_; }
    void setPathSeparator(const QString& sep) { pathSeparator_ = sep; }

    // Adds a node under parentKey (empty for a root). Raises std::invalid_argument for a
    // duplicate key or an unknown parent. The reference holds until the next addNode.
    Node& addNode(const QString& parentKey, const QString& key, const QString& text);
    // Keeps a text for nodes to come and returns its number, which addNodeAt() takes in place
    // of the text itself: the text is then held once however many nodes show it. The number
    // holds until the tree is cleared or a node is removed.
    int addText(const QString& text);
    // The same under the node numbered parent (kNone for a root), for a builder that knows
    // its parents' numbers; returns the new node's number. Raises std::invalid_argument for a
    // duplicate key or a parent number that is no node.
    int addNodeAt(int parent, const QString& key, const QString& text) {
        return addNodeAt(parent, key, addText(text), keyHash(key));
    }
    // The same with the number of a text that addText() kept and the key's keyHash(), for a
    // builder that shows one text in many nodes and has hashed the key already to fetch its
    // place ahead (prefetchKey()).
    int addNodeAt(int parent, QStringView key, int text, quint32 hash);
    void removeNode(const QString& key);   // with its subtree
    void clear();

    // While a batch is open, the changes of the nodes are told once, when the last batch
    // closes, rather than once per node: a view that follows the tree hears of a rebuild of a
    // hundred thousand nodes as one change. close() ends the batch before its end of scope.
    class Batch {
    public:
        explicit Batch(TreeView& tree) : tree_(&tree) { ++tree.batches_; }
        ~Batch() { close(); }
        void close();
        // Tells a change held so far now, the batch staying open: before the tree may be
        // drawn in the middle of the batch (a message shown while it is being built).
        void tell();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        static void tell(TreeView& tree);
        TreeView* tree_;   // null once closed
    };
    // Room for this many nodes, so that building a large tree does not grow it step by step.
    void reserve(int nodes);

    // The hash by which the index finds a key.
    static quint32 keyHash(QStringView key);
    // Starts reading the place of the key with this hash in the index from memory, for a
    // builder that knows its next few keys: their reads then overlap rather than wait one
    // after the other.
    void prefetchKey(quint32 hash) const { index_.prefetch(hash); }

    bool contains(const QString& key) const { return nodeNumber(key) != kNone; }
    const Node* node(const QString& key) const;
    Node* node(const QString& key);
    int count() const { return index_.count(); }
    std::vector<QString> roots() const;
    // The keys of a node's children in display order, and of its parent (empty for a root);
    // an unknown key raises std::out_of_range.
    std::vector<QString> children(const QString& key) const;
    QString parentKey(const QString& key) const;
    // All keys in display order (depth first, siblings in order).
    QStringList keysInOrder() const;

    // The node table itself, for a view that shows it: node numbers are indexes into
    // nodeAt(); a removed node's slot stays, empty, until a new node takes it.
    int nodeNumber(const QString& key) const { return index_.find(*this, key); }
    const Node& nodeAt(int number) const { return nodes_[static_cast<size_t>(number)]; }
    // The key of a node number, empty for the slot of a removed node. The view holds until the
    // tree next changes.
    QStringView keyView(int number) const {
        const Node& n = nodeAt(number);
        return QStringView(keys_.data() + n.keyAt, n.keySize);
    }
    QString keyAt(int number) const { return keyView(number).toString(); }
    // The text of a node number, and of the node with a key (an unknown key raises
    // std::out_of_range).
    const QString& textAt(int number) const { return texts_[static_cast<size_t>(nodeAt(number).text)]; }
    const QString& textOf(const QString& key) const { return textAt(numberOf(key)); }
    size_t nodeTableSize() const { return nodes_.size(); }
    const std::vector<int>& rootNumbers() const { return roots_; }
    // The place of a node number among its parent's children (or among the roots). Kept as
    // a hint that is checked, and renumbered for all siblings only when a sorted insert or
    // a removal has moved it, so that adding many children in any order stays cheap.
    int rowOf(int number) const;
    // The children of a node number, or the roots for kNone.
    const std::vector<int>& childNumbers(int number) const {
        return number == kNone ? roots_ : nodeAt(number).children;
    }

    // The node texts from the root down to the node, joined by pathSeparator().
    QString fullPath(const QString& key) const;

    void setExpanded(const QString& key, bool expanded);
    void ensureVisible(const QString& key);   // expands every ancestor

    // The selected node's key, empty when none. Selecting opens the node's ancestors, so the
    // selected node is on view. Selecting in code fires no NodeClick, as the original control
    // did; the user's click fires nodeClick() after selecting.
    const QString& selectedKey() const { return selected_; }
    void setSelectedKey(const QString& key);
    // A node click as the user makes it: selects the node, then fires onNodeClick.
    void nodeClick(const QString& key);
    // Mouse button released over the tree (1 left, 2 right, 4 middle), at x, y in pixels of
    // the tree, on the row of the node with the key given (anywhere on it: its indentation,
    // its expand mark, its text or the space after it); empty where there is no row.
    void mouseUp(int button, int x, int y, const QString& key);
    // A disabled tree takes neither, as on screen, where it gets no mouse event: while a
    // panel is edited no click may select another node or act on one.

    std::vector<std::function<void(const QString& key)>> onNodeClick;
    std::vector<std::function<void(int button, int x, int y, const QString& key)>> onMouseUp;

private:
    int numberOf(const QString& key) const;   // raises std::out_of_range for an unknown key
    void nodesChanged();
    void insertChild(int parent, int child);
    std::vector<int>& siblingsOf(int parent) { return parent == kNone ? roots_ : nodes_[static_cast<size_t>(parent)].children; }

    // Key to node number: open addressing over a power-of-two table (at most half full) of
    // slots that hold a key's hash beside its node's number, so that a probe compares a key,
    // which lives in the node table, only when the hashes agree. A tree of the inventory's
    // size is indexed in a table of a few megabytes that is filled without an allocation
    // per key.
    class KeyIndex {
    public:
        int find(const TreeView& tree, QStringView key) const;
        // The slot where the key with the hash stands, or where it would go.
        size_t slotOf(const TreeView& tree, QStringView key, quint32 hash) const;
        // The node in a slot, kNone for a free one.
        int nodeIn(size_t slot) const { return slots_[slot].node; }
        // Puts the node numbered node into the free slot that slotOf() gave for its key; a slot
        // is good until the index next changes.
        void insertAt(size_t slot, quint32 hash, int node);
        // Makes room for one more key; slots given before may move.
        void grow();
        void remove(const TreeView& tree, QStringView key);
        void prefetch(quint32 hash) const;
        void clear();
        void reserve(int keys);
        int count() const { return count_; }

    private:
        struct Slot {
            quint32 hash = 0;
            int node = kNone;   // kNone: a free slot
        };
        void rehash(size_t size);
        std::vector<Slot> slots_;
        int count_ = 0;
    };

    // Writes the key at the end of the key store.
    void storeKey(Node& node, QStringView key);
    void compact();

    std::vector<Node> nodes_;
    std::vector<QChar> keys_;   // every node's key, one after the other
    size_t unusedKeyChars_ = 0;   // of removed nodes, still in keys_
    std::vector<QString> texts_;   // by text number; those of removed nodes go with their keys
    KeyIndex index_;
    std::vector<int> roots_;
    std::vector<int> free_;   // slots of removed nodes
    QString selected_;
    bool sorted_ = false;
    int batches_ = 0;                  // open batches
    bool nodesChangedInBatch_ = false;
    QString pathSeparator_ = QStringLiteral("\\");
};

// A list view in report layout: column headers and rows of texts (the item's text and its
// sub-items), each row selectable. Used for every QC list.
class ListView : public Control {
    Q_OBJECT
public:
    ListView(Form& form, QString name, QString parent);

    struct Item {
        QString text;
        QStringList subItems;   // sub-item 1 is subItems[0]
        QVariant tag;
        bool selected = false;
    };

    void setColumns(const QStringList& headers, const std::vector<int>& widthsTwips = {});
    const QStringList& columns() const { return columns_; }
    const std::vector<int>& columnWidths() const { return widths_; }

    void clear();
    int addItem(const QString& text, const QStringList& subItems = {}, const QVariant& tag = {});
    int count() const { return static_cast<int>(items_.size()); }
    const Item& item(int index) const { return items_.at(static_cast<size_t>(index)); }
    void setSubItem(int index, int sub, const QString& text);
    // The selected row, -1 when none. Selecting one row clears the others. A row outside
    // the list raises std::out_of_range.
    int selectedIndex() const;
    void setSelectedIndex(int index);
    // As the user clicks a row: selects it, fires onItemClick; nothing while Locked.
    void itemClick(int index);

    // A list may let the user select several rows at once (Ctrl and Shift with a click or
    // the arrow keys, Ctrl+Space); off by default. Turning it off keeps the first selected
    // row only. setSelectedIndex() still selects one row alone in either mode.
    bool multiSelect() const { return multiSelect_; }
    void setMultiSelect(bool on);
    // The selected rows in list order.
    std::vector<int> selectedIndexes() const;
    // Selects exactly these rows (one at most when multi-selection is off: the first).
    // A row outside the list raises std::out_of_range.
    void setSelectedIndexes(const std::vector<int>& indexes);
    void clearSelection() { setSelectedIndexes({}); }

    std::vector<std::function<void(int index)>> onItemClick;

private:
    QStringList columns_;
    std::vector<int> widths_;
    std::vector<Item> items_;
    bool multiSelect_ = false;
};

// A status bar of keyed text panels. An unknown key raises std::out_of_range.
class StatusBar : public Control {
    Q_OBJECT
public:
    StatusBar(Form& form, QString name, QString parent);
    void addPanel(const QString& key);
    QString panelText(const QString& key) const;
    void setPanelText(const QString& key, const QString& text);
    QStringList panelKeys() const { return keys_; }

private:
    QStringList keys_;
    QHash<QString, QString> texts_;
};

}  // namespace tulve::forms
