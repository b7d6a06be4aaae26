#pragma once

#include <QString>

#include <map>
#include <utility>

namespace tulve::bench {

// The shape of a generated inventory. Every structure carries the same mix of equipment (all
// sixteen types, four of them twice when there are twenty pieces).
struct InventoryShape {
    int structures = 10;
    int equipmentPerStructure = 20;
    int months = 12;
    // Surveys 1..checkedMonths are checked (survey QC in Activity Edit Mode); fewer than months.
    int checkedMonths = 5;
    unsigned seed = 2017;
};

// The operator of every generated inventory, and the identifiers the generator gives the
// structure of index i (0-based, in the order added) and the n-th flare (1-based) of a structure.
inline const QString kInventoryCompany = QStringLiteral("12345");
QString InventoryComplexID(int i);
QString InventoryStructureID(int i);
QString InventoryFlareID(int n);
// The ID of the n-th piece of a type as the new-equipment dialog stores what the generator
// typed: "FLA 01" becomes "FLA-01".
QString InventoryEquipmentID(const QString& code, int n);

// The generated files of one size.
struct InventoryFiles {
    QString full;              // every month
    QString beforeLastMonth;   // the last month not yet added
    double generationSeconds = 0;
};

// Inventories by number of structures, generated on first use into a folder and reused for
// the rest of the process. With reuse set, files left in the folder by an earlier run are
// taken as they are. The generator is a program of its own (tulve_generate_inventory, built
// beside the benchmarks): it runs the program's windows, which the benchmark of the procedures
// does not link, so it runs as a child process; its messages are passed on.
class InventoryCache {
public:
    InventoryCache(QString folder, bool reuse) : folder_(std::move(folder)), reuse_(reuse) {}
    const InventoryFiles& get(int structures);
    const std::map<int, InventoryFiles>& files() const { return files_; }

private:
    QString folder_;
    bool reuse_;
    std::map<int, InventoryFiles> files_;
};

}  // namespace tulve::bench
