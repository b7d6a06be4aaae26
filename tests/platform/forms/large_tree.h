#pragma once

// A tree of the size and shape of a large operator's activity tree (an operator, twelve
// months, 500 structures a month, twenty pieces of equipment under each), added in scrambled
// order into a sorted tree, with texts that differ only in letter case or not at all, then
// subtrees removed and keys added again. Its digest sums up what the tree shows: every key,
// text and full path in display order.

#include "platform/forms/views.h"

#include <QCryptographicHash>

#include <cstdint>
#include <vector>

namespace tulve::forms::test {

// A fixed sequence of numbers, the same on every platform and library.
class Scramble {
public:
    explicit Scramble(std::uint32_t seed) : state_(seed) {}
    std::uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    std::vector<int> order(int n) {
        std::vector<int> v(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            v[static_cast<size_t>(i)] = i;
        for (int i = n - 1; i > 0; --i)
            std::swap(v[static_cast<size_t>(i)], v[next() % static_cast<std::uint32_t>(i + 1)]);
        return v;
    }

private:
    std::uint32_t state_;
};

inline constexpr int kLargeMonths = 12;
inline constexpr int kLargeStructures = 500;
inline constexpr int kLargeEquipment = 20;

inline QString largeMonthKey(int m) { return QStringLiteral("K12345 %1").arg(m, 2, 10, QLatin1Char('0')); }
inline QString largeStructureKey(int m, int s) { return largeMonthKey(m) + QStringLiteral(" S%1").arg(s, 4, 10, QLatin1Char('0')); }

inline void BuildLargeTree(TreeView& tree) {
    static const char* const areas[] = {"EI", "ei", "SS", "VR", "WC", "Ss"};
    static const char* const types[] = {"Combustion Flare", "cold vent", "NG Engine", "Storage Tank", "Fugitives"};
    Scramble scramble(2017);
    tree.setSorted(true);
    tree.addNode({}, QStringLiteral("K12345"), QStringLiteral("Operator: 12345"));
    for (int m : scramble.order(kLargeMonths))
        tree.addNode(QStringLiteral("K12345"), largeMonthKey(m), QStringLiteral("Survey %1, 2017").arg(m + 1));
    for (int m = 0; m < kLargeMonths; ++m) {
        for (int s : scramble.order(kLargeStructures)) {
            // Every seventh structure shares its text with another: equal texts keep their order.
            const int shown = s % 7 == 0 ? s / 7 : s;
            tree.addNode(largeMonthKey(m), largeStructureKey(m, s),
                         QStringLiteral("%1, %2, Platform %3")
                             .arg(QLatin1String(areas[shown % 6]))
                             .arg(shown % 97)
                             .arg(shown));
            for (int e : scramble.order(kLargeEquipment))
                tree.addNode(largeStructureKey(m, s), largeStructureKey(m, s) + QStringLiteral(" E%1").arg(e),
                             QStringLiteral("%1: %2%3")
                                 .arg(QLatin1String(types[e % 5]))
                                 .arg(e % 2 ? QStringLiteral("f") : QStringLiteral("F"))
                                 .arg(e / 2));
        }
    }
    // Removed subtrees leave slots that later nodes take; new nodes land before, among and
    // after their siblings.
    for (int i = 0; i < 200; ++i) {
        const int m = static_cast<int>(scramble.next() % kLargeMonths);
        const int s = static_cast<int>(scramble.next() % kLargeStructures);
        if (tree.contains(largeStructureKey(m, s)))
            tree.removeNode(largeStructureKey(m, s));
    }
    for (int i = 0; i < 300; ++i) {
        const int m = static_cast<int>(scramble.next() % kLargeMonths);
        const int s = static_cast<int>(scramble.next() % kLargeStructures);
        const QString parent = largeStructureKey(m, s);
        if (!tree.contains(parent))
            tree.addNode(largeMonthKey(m), parent, QStringLiteral("aa, %1, Again").arg(i % 13));
        else
            tree.addNode(parent, parent + QStringLiteral(" N%1").arg(i), QStringLiteral("Fugitives: F%1").arg(i % 3));
    }
}

inline QByteArray TreeDigest(const TreeView& tree) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const QStringList keys = tree.keysInOrder();
    hash.addData(QByteArray::number(tree.count()));
    for (const QString& key : keys) {
        const QString line = key + QLatin1Char('\t') + tree.textOf(key) + QLatin1Char('\t') + tree.fullPath(key) + QLatin1Char('\n');
        hash.addData(line.toUtf8());
    }
    return hash.result().toHex();
}

}  // namespace tulve::forms::test
