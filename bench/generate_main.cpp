// Writes a generated inventory to a file:
// tulve_generate_inventory STRUCTURES FILE [MONTHS] [--before-last-month=FILE]
#include "bench/generator.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    // Uses the offscreen platform unless the caller chose one, so generating needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList args = QApplication::arguments();
    // The same inventory before its last month was added, for the benchmark's adding of it.
    const QString option = QStringLiteral("--before-last-month=");
    QString beforeLastMonth;
    // Removes every --before-last-month= option from the arguments (the last one wins), so the
    // positional count below is checked without them.
    for (auto it = args.begin() + 1; it != args.end();) {
        if (it->startsWith(option)) {
            beforeLastMonth = it->mid(option.size());
            it = args.erase(it);
        } else {
            ++it;
        }
    }
    tulve::bench::InventoryShape shape;
    // args holds the program name, STRUCTURES and FILE, and optionally MONTHS; any other count or
    // a non-numeric value prints the usage and returns 2.
    bool ok = args.size() == 3 || args.size() == 4;
    if (ok)
        shape.structures = args[1].toInt(&ok);
    if (ok && args.size() == 4)
        shape.months = args[3].toInt(&ok);
    if (!ok || shape.structures < 1) {
        std::fprintf(stderr, "usage: %s STRUCTURES FILE [MONTHS] [--before-last-month=FILE]\n", argv[0]);
        return 2;
    }
    // Keeps the last month unchecked, as GenerateInventory requires: with 3 months at most 2 are
    // checked.
    shape.checkedMonths = std::min(shape.checkedMonths, shape.months - 1);
    try {
        tulve::bench::GenerateInventory(shape, args[2], beforeLastMonth);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
