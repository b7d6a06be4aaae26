// Writes a generated inventory to a file: tulve_generate_inventory STRUCTURES FILE [MONTHS]
#include "bench/inventory.h"

#include <QApplication>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    tulve::bench::InventorySpec spec;
    bool ok = args.size() == 3 || args.size() == 4;
    if (ok)
        spec.structures = args[1].toInt(&ok);
    if (ok && args.size() == 4)
        spec.months = args[3].toInt(&ok);
    if (!ok || spec.structures < 1) {
        std::fprintf(stderr, "usage: %s STRUCTURES FILE [MONTHS]\n", argv[0]);
        return 2;
    }
    spec.checkedMonths = std::min(spec.checkedMonths, spec.months - 1);
    try {
        tulve::bench::GenerateInventory(spec, args[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
