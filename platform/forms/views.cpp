/*
 * Holds the data of three controls: a TreeView with its own node store, a ListView of rows and a
 * StatusBar of keyed panels. Their setters report the property they touched through changed(),
 * most of them only when a value actually changes, and bad keys or indexes throw std::out_of_range
 * or std::invalid_argument. The tree keeps nodes in a vector addressed by number, reusing freed
 * numbers, with every key packed into one character store and the texts in a separate table.
 * KeyIndex finds nodes by key through open addressing with linear probing. compact reclaims the
 * key store once removed keys dominate it, and batches defer the Nodes notice until the last open
 * batch closes.
 */
#include "platform/forms/views.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace tulve::forms {

namespace {

// Compares texts as QString::compare without regard to case does, in fewer steps where
// they are plain ASCII up to their first difference, as node texts nearly always are.
int compareNoCase(const QString& a, const QString& b) {
    // Example: "apple" against "Banana" lowers 'B' to 'b' and returns -1 at the first character
    // without calling QString::compare.
    const qsizetype n = std::min(a.size(), b.size());
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = x[i].unicode();
        char16_t d = y[i].unicode();
        if (c == d)
            continue;
        // The fallback happens only at the first differing character; equal non-ASCII characters
        // before it are skipped as plain matches.
        if (c >= 0x80 || d >= 0x80)
            return QString::compare(a, b, Qt::CaseInsensitive);
        if (c >= u'A' && c <= u'Z')
            c += u'a' - u'A';
        if (d >= u'A' && d <= u'Z')
            d += u'a' - u'A';
        if (c != d)
            return c < d ? -1 : 1;
    }
    // With equal prefixes the shorter text sorts first: "Ab" against "abc" gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string missing(const QString& what, const QString& key, const QString& in) {
    return (what + QStringLiteral(" \"") + key + QStringLiteral("\" not found in ") + in)
        .toStdString();
}

}  // namespace

// ---- TreeView ----

TreeView::TreeView(Form& form, QString name, QString parent)
    : Control(form, Kind::TreeView, std::move(name), std::move(parent)) {}

void TreeView::nodesChanged() {
    // While a batch is open, the change is only recorded.
    if (batches_ > 0)
        nodesChangedInBatch_ = true;
    else
        changed(Prop::Nodes);
}

void TreeView::Batch::close() {
    if (!tree_)
        return;
    TreeView& tree = *tree_;
    // tree_ is cleared first, so closing a second time does nothing, and only the close that
    // brings the count to zero reports.
    tree_ = nullptr;
    if (--tree.batches_ == 0)
        tell(tree);
}

void TreeView::Batch::tell() {
    // Reports mid-batch without closing it; the flag is cleared, so the close reports again only
    // if more nodes change.
    if (tree_)
        tell(*tree_);
}

void TreeView::Batch::tell(TreeView& tree) {
    if (tree.nodesChangedInBatch_) {
        tree.nodesChangedInBatch_ = false;
        tree.changed(Prop::Nodes);
    }
}

// ---- TreeView::KeyIndex ----

// A multiply-and-rotate hash over the key's characters, four at a time: a tree's keys are made
// by the program from its own records, so a keyed hash that resists chosen collisions buys
// nothing here, and this one costs a fraction of it. The last step mixes every bit of the sum
// into the low bits, which choose the slot.
quint32 TreeView::keyHash(QStringView key) {
    constexpr quint64 kMultiplier = 0x9E3779B97F4A7C15ull;
    const char16_t* chars = key.utf16();
    const size_t size = static_cast<size_t>(key.size());
    // Seeding with the length keeps apart keys whose tail packs to the same value: "\0a" and "a"
    // both leave rest 0x61.
    quint64 h = size * kMultiplier;
    size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        quint64 word;
        // The four UTF-16 units are copied as one 64-bit word, which avoids an unaligned read.
        std::memcpy(&word, chars + i, sizeof word);
        h = std::rotl((h ^ word) * kMultiplier, 29);
    }
    quint64 rest = 0;
    // Up to three remaining units, 16 bits each, fit in the low 48 bits of rest.
    for (; i < size; ++i)
        rest = (rest << 16) | chars[i];
    h = (h ^ rest) * kMultiplier;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return static_cast<quint32>(h);
}

size_t TreeView::KeyIndex::slotOf(const TreeView& tree, QStringView key, quint32 hash) const {
    // The slot count is a power of two, so the mask wraps the probe.
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        // Returns the slot holding the key or the first empty one where it would go. The stored
        // hash is compared before the key text, and grow keeps at least half the slots empty, so
        // the probe always stops.
        if (slot.node == kNone || (slot.hash == hash && tree.keyView(slot.node) == key))
            return i;
    }
}

int TreeView::KeyIndex::find(const TreeView& tree, QStringView key) const {
    if (count_ == 0)
        return kNone;
    return slots_[slotOf(tree, key, keyHash(key))].node;
}

void TreeView::KeyIndex::prefetch(quint32 hash) const {
    if (!slots_.empty())
        __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
}

void TreeView::KeyIndex::grow() {
    // Example: 31 keys in 64 slots stay, since 32 * 2 is 64; the 32nd key (33 * 2 = 66) doubles
    // the table to 128, so it is never more than half full.
    if (static_cast<size_t>(count_ + 1) * 2 > slots_.size())
        rehash(std::max<size_t>(64, slots_.size() * 2));
}

void TreeView::KeyIndex::insertAt(size_t slot, quint32 hash, int node) {
    slots_[slot] = {hash, node};
    ++count_;
}

// Linear probing without tombstones: the slots after the freed one that would be found
// through it move back into it.
void TreeView::KeyIndex::remove(const TreeView& tree, QStringView key) {
    if (count_ == 0)
        return;
    const size_t mask = slots_.size() - 1;
    size_t hole = slotOf(tree, key, keyHash(key));
    if (slots_[hole].node == kNone)
        return;
    --count_;
    // Walks the cluster after the hole up to its first empty slot, pulling back each entry that
    // would otherwise be cut off from its home.
    for (size_t next = (hole + 1) & mask; slots_[next].node != kNone; next = (next + 1) & mask) {
        const size_t home = slots_[next].hash & mask;
        // The entry stays where it is when its home lies after the hole, up to its own slot.
        const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (!stays) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    // The last hole left is the one emptied.
    slots_[hole] = Slot{};
}

void TreeView::KeyIndex::clear() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    count_ = 0;
}

void TreeView::KeyIndex::reserve(int keys) {
    size_t size = 64;
    // The smallest power of two, at least 64, that is at least twice the keys: 100 keys give 256.
    // The table never shrinks here.
    while (size < static_cast<size_t>(std::max(keys, 0)) * 2)
        size *= 2;
    if (size > slots_.size())
        rehash(size);
}

void TreeView::KeyIndex::rehash(size_t size) {
    std::vector<Slot> old(size);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    // Entries go back in by their stored hash, so no key is read again.
    for (const Slot& slot : old) {
        if (slot.node == kNone)
            continue;
        size_t i = slot.hash & mask;
        while (slots_[i].node != kNone)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

// ---- TreeView ----

void TreeView::reserve(int nodes) {
    nodes_.reserve(static_cast<size_t>(nodes));
    index_.reserve(nodes);
    // Room for keys as long as those of the tree so far, or as the program's deepest.
    const size_t live = keys_.size() - unusedKeyChars_;
    // The average live key length plus one, or 32 with no keys: 10 nodes with 95 live characters
    // give 10, so reserving for 100 nodes adds room for 90 * 10 characters.
    const size_t keyLength = index_.count() > 0 ? live / static_cast<size_t>(index_.count()) + 1 : 32;
    keys_.reserve(keys_.size() + (static_cast<size_t>(std::max(nodes - index_.count(), 0))) * keyLength);
}

void TreeView::storeKey(Node& node, QStringView key) {
    // A key viewed in the store itself (a node's key given back to the tree) is taken aside
    // first: the store may move as it grows.
    const auto at = reinterpret_cast<quintptr>(key.data());
    const auto begin = reinterpret_cast<quintptr>(keys_.data());
    QString aside;
    if (!keys_.empty() && at >= begin && at < begin + keys_.size() * sizeof(QChar)) {
        aside = key.toString();
        key = aside;
    }
    // keyAt is an offset in characters, not a pointer, so it stays valid when the store
    // reallocates.
    node.keyAt = static_cast<quint32>(keys_.size());
    node.keySize = static_cast<quint32>(key.size());
    keys_.insert(keys_.end(), key.data(), key.data() + key.size());
}

// Once the keys of removed nodes fill most of the key store, the store keeps only the keys of
// the nodes left, and the texts only those that nodes left show, renumbered.
void TreeView::compact() {
    // Example: a store of 10000 characters compacts at 5001 unused, not at 5000; below 4097 unused
    // it never compacts.
    if (unusedKeyChars_ <= 4096 || unusedKeyChars_ * 2 <= keys_.size())
        return;
    std::vector<QChar> keys;
    keys.reserve(keys_.size() - unusedKeyChars_);
    // A text shared by several nodes is moved once and keeps one new number; texts that no live
    // node shows are dropped.
    std::vector<int> renumbered(texts_.size(), kNone);
    std::vector<QString> texts;
    for (Node& n : nodes_) {
        if (n.keySize == 0)
            continue;
        const quint32 from = n.keyAt;
        n.keyAt = static_cast<quint32>(keys.size());
        keys.insert(keys.end(), keys_.begin() + from, keys_.begin() + from + n.keySize);
        int& to = renumbered[static_cast<size_t>(n.text)];
        if (to == kNone) {
            to = static_cast<int>(texts.size());
            texts.push_back(std::move(texts_[static_cast<size_t>(n.text)]));
        }
        n.text = to;
    }
    keys_.swap(keys);
    texts_.swap(texts);
    unusedKeyChars_ = 0;
}

int TreeView::numberOf(const QString& key) const {
    const int number = nodeNumber(key);
    if (number == kNone)
        throw std::out_of_range(missing(QStringLiteral("node"), key, name()));
    return number;
}

TreeView::Node& TreeView::addNode(const QString& parentKey, const QString& key,
                                  const QString& text) {
    int parent = kNone;
    // An empty parent key, or one equal to the node's own key, makes a root.
    if (!parentKey.isEmpty() && parentKey != key) {
        parent = nodeNumber(parentKey);
        // A duplicate key is told before a missing parent (addNodeAt tells it).
        if (parent == kNone && !contains(key))
            throw std::invalid_argument(missing(QStringLiteral("parent node"), parentKey, name()));
    }
    // The hash is computed once and serves both the duplicate check and the new slot.
    return nodes_[static_cast<size_t>(addNodeAt(parent, key, addText(text), keyHash(key)))];
}

int TreeView::addText(const QString& text) {
    texts_.push_back(text);
    return static_cast<int>(texts_.size() - 1);
}

int TreeView::addNodeAt(int parent, QStringView key, int text, quint32 hash) {
    if (parent != kNone &&
        (parent < 0 || static_cast<size_t>(parent) >= nodes_.size() || nodes_[static_cast<size_t>(parent)].keySize == 0))
        throw std::invalid_argument("no parent node numbered " + std::to_string(parent) + " in " +
                                    name().toStdString());
    if (text < 0 || static_cast<size_t>(text) >= texts_.size())
        throw std::invalid_argument("no text numbered " + std::to_string(text) + " in " + name().toStdString());
    // One lookup finds a duplicate and makes the new node's place in the index.
    index_.grow();
    const size_t slot = index_.slotOf(*this, key, hash);
    if (index_.nodeIn(slot) != kNone)
        throw std::invalid_argument(("duplicate node key \"" + key.toString() + "\" in " + name())
                                        .toStdString());
    // The most recently freed number is reused. The reference is taken only after emplace_back,
    // which may move the vector.
    const int number = free_.empty() ? static_cast<int>(nodes_.size()) : free_.back();
    if (free_.empty())
        nodes_.emplace_back();
    else
        free_.pop_back();
    Node& n = nodes_[static_cast<size_t>(number)];
    storeKey(n, key);
    index_.insertAt(slot, hash, number);
    n.text = text;
    n.parent = parent;
    n.expanded = false;
    n.children.clear();
    // insertChild sets the row on the appending path; after a sorted insertion rowOf sets it
    // later.
    insertChild(parent, number);
    nodesChanged();
    return number;
}

// Sorted siblings: binary search for the place after every sibling of equal text, so that
// equal texts keep the order in which they were added. Texts compare as the original
// control sorted them, without regard to letter case. Input that already comes in order
// (the usual case, rows read in key order) appends without any search.
void TreeView::insertChild(int parent, int child) {
    std::vector<int>& siblings = siblingsOf(parent);
    const QString& text = textAt(child);
    auto textOf = [this](int n) -> const QString& { return textAt(n); };
    // Example: siblings "a" and "B" and a new "b": "B" does not sort after "b" without regard to
    // case, so "b" is appended and keeps its place in the order added.
    if (!sorted_ || siblings.empty() ||
        compareNoCase(textOf(siblings.back()), text) <= 0) {
        nodes_[static_cast<size_t>(child)].row = static_cast<int>(siblings.size());
        siblings.push_back(child);
        return;
    }
    // upper_bound finds the first sibling that sorts after the text, so the node goes after all
    // equal texts.
    const auto it = std::upper_bound(siblings.begin(), siblings.end(), text, [&](const QString& t, int sibling) {
        return compareNoCase(t, textOf(sibling)) < 0;
    });
    siblings.insert(it, child);   // the later siblings' rows are put right when next asked
}

int TreeView::rowOf(int number) const {
    const Node& n = nodeAt(number);
    const std::vector<int>& siblings = childNumbers(n.parent);
    // A cached row that still points at this node is trusted; otherwise all siblings are
    // renumbered once, and later asks are direct.
    if (static_cast<size_t>(n.row) < siblings.size() && siblings[static_cast<size_t>(n.row)] == number)
        return n.row;
    for (size_t i = 0; i < siblings.size(); ++i)
        nodeAt(siblings[i]).row = static_cast<int>(i);
    return n.row;
}

void TreeView::removeNode(const QString& key) {
    const int number = numberOf(key);
    std::vector<int>& siblings = siblingsOf(nodes_[static_cast<size_t>(number)].parent);
    // The node leaves its parent's list first; its descendants then go with it, through an
    // explicit stack instead of recursion.
    siblings.erase(siblings.begin() + rowOf(number));

    bool selectionGone = false;
    std::vector<int> pending{number};
    while (!pending.empty()) {
        const int gone = pending.back();
        Node& n = nodes_[static_cast<size_t>(gone)];
        free_.push_back(gone);
        pending.pop_back();
        // The children are read before the node is cleared below.
        pending.insert(pending.end(), n.children.begin(), n.children.end());
        // The selection is compared by key while the key still exists.
        if (keyView(gone) == selected_)
            selectionGone = true;
        // Removed from the index before the node is cleared, since probing reads stored keys
        // through keyView.
        index_.remove(*this, keyView(gone));
        unusedKeyChars_ += n.keySize;
        n = Node{};
    }
    // Runs only after every removal, since it moves keys and renumbers texts.
    compact();
    nodesChanged();
    if (selectionGone) {
        selected_.clear();
        changed(Prop::Selection);
    }
}

void TreeView::clear() {
    // Clearing an empty tree sends no notice.
    if (index_.count() == 0)
        return;
    nodes_.clear();
    keys_.clear();
    texts_.clear();
    unusedKeyChars_ = 0;
    index_.clear();
    roots_.clear();
    free_.clear();
    nodesChanged();
    if (!selected_.isEmpty()) {
        selected_.clear();
        changed(Prop::Selection);
    }
}

const TreeView::Node* TreeView::node(const QString& key) const {
    const int n = nodeNumber(key);
    return n == kNone ? nullptr : &nodes_[static_cast<size_t>(n)];
}

TreeView::Node* TreeView::node(const QString& key) {
    const int n = nodeNumber(key);
    return n == kNone ? nullptr : &nodes_[static_cast<size_t>(n)];
}

std::vector<QString> TreeView::roots() const {
    std::vector<QString> keys;
    keys.reserve(roots_.size());
    for (int r : roots_)
        keys.push_back(keyAt(r));
    return keys;
}

std::vector<QString> TreeView::children(const QString& key) const {
    std::vector<QString> keys;
    // numberOf throws std::out_of_range for an unknown key.
    for (int c : nodeAt(numberOf(key)).children)
        keys.push_back(keyAt(c));
    return keys;
}

QString TreeView::parentKey(const QString& key) const {
    const int p = nodeAt(numberOf(key)).parent;
    return p == kNone ? QString() : keyAt(p);
}

QStringList TreeView::keysInOrder() const {
    QStringList keys;
    keys.reserve(index_.count());
    // Roots and children are pushed in reverse, so the stack pops them in order: roots A and B,
    // with C under A, give A, C, B.
    std::vector<int> pending(roots_.rbegin(), roots_.rend());
    while (!pending.empty()) {
        const int number = pending.back();
        const Node& n = nodeAt(number);
        pending.pop_back();
        keys.append(keyAt(number));
        pending.insert(pending.end(), n.children.rbegin(), n.children.rend());
    }
    return keys;
}

QString TreeView::fullPath(const QString& key) const {
    QStringList texts;
    // Walks up from the node, putting each ancestor's text in front, root first.
    for (int n = numberOf(key); n != kNone; n = nodeAt(n).parent)
        texts.prepend(textAt(n));
    return texts.join(pathSeparator_);
}

void TreeView::setExpanded(const QString& key, bool expanded) {
    Node& n = nodes_[static_cast<size_t>(numberOf(key))];
    if (n.expanded == expanded)
        return;
    n.expanded = expanded;
    changed(Prop::Expanded);
}

void TreeView::ensureVisible(const QString& key) {
    // Each closed ancestor opens with its own Expanded notice; the node itself is left as it is.
    for (int p = nodeAt(numberOf(key)).parent; p != kNone; p = nodeAt(p).parent) {
        Node& n = nodes_[static_cast<size_t>(p)];
        if (!n.expanded) {
            n.expanded = true;
            changed(Prop::Expanded);
        }
    }
}

void TreeView::setSelectedKey(const QString& key) {
    // An empty key clears the selection.
    if (!key.isEmpty() && !contains(key))
        throw std::out_of_range(missing(QStringLiteral("node"), key, name()));
    if (key == selected_)
        return;
    // A selected node is always on view: its ancestors open, as the tree control does when an
    // item becomes the selected one.
    if (!key.isEmpty())
        ensureVisible(key);
    selected_ = key;
    changed(Prop::Selection);
}

void TreeView::nodeClick(const QString& key) {
    if (!enabled())
        return;
    setSelectedKey(key);
    // The handlers are copied, so one that adds or removes handlers does not disturb this loop.
    const auto copy = onNodeClick;
    for (const auto& h : copy)
        h(key);
}

void TreeView::mouseUp(int button, int x, int y, const QString& key) {
    if (!enabled())
        return;
    const auto copy = onMouseUp;
    for (const auto& h : copy)
        h(button, x, y, key);
}

// ---- ListView ----

ListView::ListView(Form& form, QString name, QString parent)
    : Control(form, Kind::ListView, std::move(name), std::move(parent)) {}

void ListView::setColumns(const QStringList& headers, const std::vector<int>& widthsTwips) {
    columns_ = headers;
    widths_ = widthsTwips;
    changed(Prop::Columns);
}

void ListView::clear() {
    if (items_.empty())
        return;
    // A Selection notice follows only if a row was selected.
    const bool hadSelection = selectedIndex() >= 0;
    items_.clear();
    changed(Prop::Items);
    if (hadSelection)
        changed(Prop::Selection);
}

int ListView::addItem(const QString& text, const QStringList& subItems, const QVariant& tag) {
    items_.push_back(Item{text, subItems, tag, false});
    changed(Prop::Items);
    // New rows are appended unselected, so the index is the last row.
    return count() - 1;
}

void ListView::setSubItem(int index, int sub, const QString& text) {
    if (index < 0 || index >= count() || sub < 1)
        throw std::out_of_range("no sub-item " + std::to_string(sub) + " of row "
                                + std::to_string(index) + " in " + name().toStdString());
    QStringList& subs = items_[static_cast<size_t>(index)].subItems;
    // Sub-item 1 is the first entry of subItems; setting sub-item 3 on a row with none first adds
    // three empty entries.
    while (subs.size() < sub)
        subs.append(QString());
    if (subs[sub - 1] == text)
        return;
    subs[sub - 1] = text;
    changed(Prop::Items);
}

int ListView::selectedIndex() const {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].selected)
            return static_cast<int>(i);
    }
    return -1;
}

void ListView::setSelectedIndex(int index) {
    // -1 clears the selection.
    if (index < -1 || index >= count())
        throw std::out_of_range("no row " + std::to_string(index) + " in "
                                + name().toStdString());
    // selectedIndex gives the first selected row, so with rows 2 and 5 selected, asking for 2
    // returns here and row 5 stays selected.
    if (index == selectedIndex())
        return;
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i].selected = static_cast<int>(i) == index;
    changed(Prop::Selection);
}

void ListView::setMultiSelect(bool on) {
    if (on == multiSelect_)
        return;
    multiSelect_ = on;
    const std::vector<int> selected = selectedIndexes();
    // Switching off keeps only the lowest selected row.
    if (!on && selected.size() > 1)
        setSelectedIndexes({selected.front()});
    // The widget takes its selection mode with the selection.
    changed(Prop::Selection);
}

std::vector<int> ListView::selectedIndexes() const {
    std::vector<int> selected;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].selected)
            selected.push_back(static_cast<int>(i));
    }
    return selected;
}

void ListView::setSelectedIndexes(const std::vector<int>& indexes) {
    std::vector<bool> wanted(items_.size(), false);
    for (int index : indexes) {
        if (index < 0 || index >= count())
            throw std::out_of_range("no row " + std::to_string(index) + " in " + name().toStdString());
        wanted[static_cast<size_t>(index)] = true;
        if (!multiSelect_)
            break;
    }
    bool changedAny = false;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].selected != wanted[i]) {
            items_[i].selected = wanted[i];
            changedAny = true;
        }
    }
    if (changedAny)
        changed(Prop::Selection);
}

void ListView::itemClick(int index) {
    // A locked list is read-only: it is read and scrolled, but a click selects nothing.
    if (locked())
        return;
    // A bad index throws here, before any handler runs.
    setSelectedIndex(index);
    const auto copy = onItemClick;
    for (const auto& h : copy)
        h(index);
}

// ---- StatusBar ----

StatusBar::StatusBar(Form& form, QString name, QString parent)
    : Control(form, Kind::StatusBar, std::move(name), std::move(parent)) {}

void StatusBar::addPanel(const QString& key) {
    if (keys_.contains(key))
        throw std::invalid_argument(("duplicate panel key \"" + key + "\" in " + name())
                                        .toStdString());
    // The order of keys_ is the panel order, and each new panel starts with empty text.
    keys_.append(key);
    texts_.insert(key, QString());
    changed(Prop::Panels);
}

QString StatusBar::panelText(const QString& key) const {
    auto it = texts_.constFind(key);
    if (it == texts_.cend())
        throw std::out_of_range(missing(QStringLiteral("panel"), key, name()));
    return *it;
}

void StatusBar::setPanelText(const QString& key, const QString& text) {
    auto it = texts_.find(key);
    if (it == texts_.end())
        throw std::out_of_range(missing(QStringLiteral("panel"), key, name()));
    // An unchanged text sends no notice.
    if (*it == text)
        return;
    *it = text;
    changed(Prop::Panels);
}

}  // namespace tulve::forms
