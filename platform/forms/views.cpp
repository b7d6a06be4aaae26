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

TreeView::Node& TreeView::addNode(const QString& parentKey, const QString& key,
                                  const QString& text) {
    // One lookup finds a duplicate and makes the new node's place.
    const qsizetype before = nodes_.size();
    Node& n = nodes_[key];
    if (nodes_.size() == before)
        throw std::invalid_argument(("duplicate node key \"" + key + "\" in " + name())
                                        .toStdString());
    // Looked up after the insert: a QHash may move its nodes when it grows.
    const auto parent = parentKey.isEmpty() || parentKey == key ? nodes_.end() : nodes_.find(parentKey);
    if (!parentKey.isEmpty() && parent == nodes_.end()) {
        nodes_.remove(key);
        throw std::invalid_argument(missing(QStringLiteral("parent node"), parentKey, name()));
    }
    n.key = key;
    n.text = text;
    if (parent == nodes_.end()) {
        insertChild(roots_, rootTexts_, key, text);
    } else {
        // The parent's own key: a large tree keeps no second copy of each parent key.
        n.parentKey = parent->key;
        insertChild(parent->children, parent->childTexts, key, text);
    }
    changed(Prop::Nodes);
    return n;
}

// Sorted siblings: binary search for the place after every sibling of equal text, so that
// equal texts keep the order in which they were added. Texts compare as the original
// control sorted them, without regard to letter case. Input that already comes in order
// (the usual case, rows read in key order) appends without any search.
void TreeView::insertChild(std::vector<QString>& siblings, std::vector<QString>& texts, const QString& key,
                           const QString& text) {
    if (!sorted_ || siblings.empty() ||
        QString::compare(texts.back(), text, Qt::CaseInsensitive) <= 0) {
        siblings.push_back(key);
        texts.push_back(text);
        return;
    }
    // The siblings' texts sit beside their keys: no sibling is looked up to compare it.
    const auto it = std::upper_bound(texts.begin(), texts.end(), text, [](const QString& t, const QString& sibling) {
        return QString::compare(t, sibling, Qt::CaseInsensitive) < 0;
    });
    siblings.insert(siblings.begin() + (it - texts.begin()), key);
    texts.insert(it, text);
}

void TreeView::removeNode(const QString& key) {
    auto found = nodes_.constFind(key);
    if (found == nodes_.cend())
        throw std::out_of_range(missing(QStringLiteral("node"), key, name()));
    const QString parentKey = found->parentKey;
    auto& siblings = parentKey.isEmpty() ? roots_ : nodes_[parentKey].children;
    auto& texts = parentKey.isEmpty() ? rootTexts_ : nodes_[parentKey].childTexts;
    const auto at = std::find(siblings.begin(), siblings.end(), key) - siblings.begin();
    siblings.erase(siblings.begin() + at);
    texts.erase(texts.begin() + at);

    bool selectionGone = false;
    std::vector<QString> pending{key};
    while (!pending.empty()) {
        const QString k = std::move(pending.back());
        pending.pop_back();
        auto it = nodes_.find(k);
        for (const QString& child : it->children)
            pending.push_back(child);
        if (k == selected_)
            selectionGone = true;
        nodes_.erase(it);
    }
    changed(Prop::Nodes);
    if (selectionGone) {
        selected_.clear();
        changed(Prop::Selection);
    }
}

void TreeView::clear() {
    if (nodes_.isEmpty())
        return;
    nodes_.clear();
    roots_.clear();
    rootTexts_.clear();
    changed(Prop::Nodes);
    if (!selected_.isEmpty()) {
        selected_.clear();
        changed(Prop::Selection);
    }
}

const TreeView::Node* TreeView::node(const QString& key) const {
    auto it = nodes_.constFind(key);
    return it == nodes_.cend() ? nullptr : &*it;
}

TreeView::Node* TreeView::node(const QString& key) {
    auto it = nodes_.find(key);
    return it == nodes_.end() ? nullptr : &*it;
}

QStringList TreeView::keysInOrder() const {
    QStringList keys;
    keys.reserve(nodes_.size());
    std::vector<const QString*> pending;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        pending.push_back(&*it);
    while (!pending.empty()) {
        const QString* k = pending.back();
        pending.pop_back();
        keys.append(*k);
        const auto& children = nodes_.constFind(*k)->children;
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(&*it);
    }
    return keys;
}

QString TreeView::fullPath(const QString& key) const {
    const Node* n = node(key);
    if (!n)
        throw std::out_of_range(missing(QStringLiteral("node"), key, name()));
    QStringList texts;
    for (; n; n = n->parentKey.isEmpty() ? nullptr : node(n->parentKey))
        texts.prepend(n->text);
    return texts.join(pathSeparator_);
}

void TreeView::setExpanded(const QString& key, bool expanded) {
    Node* n = node(key);
    if (!n)
        throw std::out_of_range(missing(QStringLiteral("node"), key, name()));
    if (n->expanded == expanded)
        return;
    n->expanded = expanded;
    changed(Prop::Expanded);
}

void TreeView::ensureVisible(const QString& key) {
    const Node* n = node(key);
    if (!n)
        throw std::out_of_range(missing(QStringLiteral("node"), key, name()));
    for (QString p = n->parentKey; !p.isEmpty(); p = node(p)->parentKey)
        setExpanded(p, true);
}

void TreeView::setSelectedKey(const QString& key) {
    if (!key.isEmpty() && !nodes_.contains(key))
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
