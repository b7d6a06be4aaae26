#include "platform/forms/views.h"

#include <algorithm>
#include <stdexcept>

namespace tulve::forms {

namespace {

std::string missing(const QString& what, const QString& key, const QString& in) {
    return (what + QStringLiteral(" \"") + key + QStringLiteral("\" not found in ") + in)
        .toStdString();
}

}  // namespace

// ---- TreeView ----

TreeView::TreeView(Form& form, QString name, QString parent)
    : Control(form, Kind::TreeView, std::move(name), std::move(parent)) {}

void TreeView::reserve(int nodes) {
    nodes_.reserve(static_cast<size_t>(nodes));
    index_.reserve(nodes);
}

int TreeView::numberOf(const QString& key) const {
    const auto it = index_.constFind(key);
    if (it == index_.cend())
        throw std::out_of_range(missing(QStringLiteral("node"), key, name()));
    return *it;
}

TreeView::Node& TreeView::addNode(const QString& parentKey, const QString& key,
                                  const QString& text) {
    int parent = kNone;
    if (!parentKey.isEmpty() && parentKey != key) {
        parent = nodeNumber(parentKey);
        // A duplicate key is told before a missing parent (addNodeAt tells it).
        if (parent == kNone && !index_.contains(key))
            throw std::invalid_argument(missing(QStringLiteral("parent node"), parentKey, name()));
    }
    return nodes_[static_cast<size_t>(addNodeAt(parent, key, text))];
}

int TreeView::addNodeAt(int parent, const QString& key, const QString& text) {
    if (parent != kNone &&
        (parent < 0 || static_cast<size_t>(parent) >= nodes_.size() || nodes_[static_cast<size_t>(parent)].key.isEmpty()))
        throw std::invalid_argument("no parent node numbered " + std::to_string(parent) + " in " +
                                    name().toStdString());
    // One lookup finds a duplicate and makes the new node's place in the index.
    const qsizetype before = index_.size();
    int& slot = index_[key];
    if (index_.size() == before)
        throw std::invalid_argument(("duplicate node key \"" + key + "\" in " + name())
                                        .toStdString());
    int number;
    if (free_.empty()) {
        number = static_cast<int>(nodes_.size());
        nodes_.emplace_back();
    } else {
        number = free_.back();
        free_.pop_back();
    }
    slot = number;
    Node& n = nodes_[static_cast<size_t>(number)];
    n.key = key;   // shares its characters with the index's copy
    n.text = text;
    n.parent = parent;
    n.expanded = false;
    n.children.clear();
    insertChild(parent, number);
    changed(Prop::Nodes);
    return number;
}

// Sorted siblings: binary search for the place after every sibling of equal text, so that
// equal texts keep the order in which they were added. Texts compare as the original
// control sorted them, without regard to letter case. Input that already comes in order
// (the usual case, rows read in key order) appends without any search.
void TreeView::insertChild(int parent, int child) {
    std::vector<int>& siblings = siblingsOf(parent);
    const QString& text = nodes_[static_cast<size_t>(child)].text;
    auto textOf = [this](int n) -> const QString& { return nodes_[static_cast<size_t>(n)].text; };
    if (!sorted_ || siblings.empty() ||
        QString::compare(textOf(siblings.back()), text, Qt::CaseInsensitive) <= 0) {
        nodes_[static_cast<size_t>(child)].row = static_cast<int>(siblings.size());
        siblings.push_back(child);
        return;
    }
    const auto it = std::upper_bound(siblings.begin(), siblings.end(), text, [&](const QString& t, int sibling) {
        return QString::compare(t, textOf(sibling), Qt::CaseInsensitive) < 0;
    });
    siblings.insert(it, child);   // the later siblings' rows are put right when next asked
}

int TreeView::rowOf(int number) const {
    const Node& n = nodeAt(number);
    const std::vector<int>& siblings = childNumbers(n.parent);
    if (static_cast<size_t>(n.row) < siblings.size() && siblings[static_cast<size_t>(n.row)] == number)
        return n.row;
    for (size_t i = 0; i < siblings.size(); ++i)
        nodeAt(siblings[i]).row = static_cast<int>(i);
    return n.row;
}

void TreeView::removeNode(const QString& key) {
    const int number = numberOf(key);
    std::vector<int>& siblings = siblingsOf(nodes_[static_cast<size_t>(number)].parent);
    siblings.erase(siblings.begin() + rowOf(number));

    bool selectionGone = false;
    std::vector<int> pending{number};
    while (!pending.empty()) {
        Node& n = nodes_[static_cast<size_t>(pending.back())];
        free_.push_back(pending.back());
        pending.pop_back();
        pending.insert(pending.end(), n.children.begin(), n.children.end());
        if (n.key == selected_)
            selectionGone = true;
        index_.remove(n.key);
        n = Node{};
    }
    changed(Prop::Nodes);
    if (selectionGone) {
        selected_.clear();
        changed(Prop::Selection);
    }
}

void TreeView::clear() {
    if (index_.isEmpty())
        return;
    nodes_.clear();
    index_.clear();
    roots_.clear();
    free_.clear();
    changed(Prop::Nodes);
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
        keys.push_back(nodeAt(r).key);
    return keys;
}

std::vector<QString> TreeView::children(const QString& key) const {
    std::vector<QString> keys;
    for (int c : nodeAt(numberOf(key)).children)
        keys.push_back(nodeAt(c).key);
    return keys;
}

QString TreeView::parentKey(const QString& key) const {
    const int p = nodeAt(numberOf(key)).parent;
    return p == kNone ? QString() : nodeAt(p).key;
}

QStringList TreeView::keysInOrder() const {
    QStringList keys;
    keys.reserve(index_.size());
    std::vector<int> pending(roots_.rbegin(), roots_.rend());
    while (!pending.empty()) {
        const Node& n = nodeAt(pending.back());
        pending.pop_back();
        keys.append(n.key);
        pending.insert(pending.end(), n.children.rbegin(), n.children.rend());
    }
    return keys;
}

QString TreeView::fullPath(const QString& key) const {
    QStringList texts;
    for (int n = numberOf(key); n != kNone; n = nodeAt(n).parent)
        texts.prepend(nodeAt(n).text);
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
    for (int p = nodeAt(numberOf(key)).parent; p != kNone; p = nodeAt(p).parent) {
        Node& n = nodes_[static_cast<size_t>(p)];
        if (!n.expanded) {
            n.expanded = true;
            changed(Prop::Expanded);
        }
    }
}

void TreeView::setSelectedKey(const QString& key) {
    if (!key.isEmpty() && !index_.contains(key))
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
    setSelectedKey(key);
    const auto copy = onNodeClick;
    for (const auto& h : copy)
        h(key);
}

void TreeView::mouseUp(int button, int x, int y) {
    const auto copy = onMouseUp;
    for (const auto& h : copy)
        h(button, x, y);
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
    const bool hadSelection = selectedIndex() >= 0;
    items_.clear();
    changed(Prop::Items);
    if (hadSelection)
        changed(Prop::Selection);
}

int ListView::addItem(const QString& text, const QStringList& subItems, const QVariant& tag) {
    items_.push_back(Item{text, subItems, tag, false});
    changed(Prop::Items);
    return count() - 1;
}

void ListView::setSubItem(int index, int sub, const QString& text) {
    if (index < 0 || index >= count() || sub < 1)
        throw std::out_of_range("no sub-item " + std::to_string(sub) + " of row "
                                + std::to_string(index) + " in " + name().toStdString());
    QStringList& subs = items_[static_cast<size_t>(index)].subItems;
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
    if (index < -1 || index >= count())
        throw std::out_of_range("no row " + std::to_string(index) + " in "
                                + name().toStdString());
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
    if (*it == text)
        return;
    *it = text;
    changed(Prop::Panels);
}

}  // namespace tulve::forms
