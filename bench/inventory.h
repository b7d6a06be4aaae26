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

// Writes an inventory through the program's own procedures, as a user would build it: the
// operator registers (inventory year 2017, month 1), structures and equipment are added, the
// monthly surveys up to shape.months are added one after the other. Values are then written
// into the columns the structure panel and the screens of the built types save (structure
// descriptions and months; the descriptions and months of flares, cold vents, storage tanks
// and the other types built; tanks route their vapour to the structure's first flare or vent
// now and then), with a small share of blanks and values out of range so that the checks find
// what a real inventory shows. Other equipment types keep the empty rows the program made for
// them. The first shape.checkedMonths surveys are then
// checked as a user checks them (the survey node's QC), so the file holds their findings and
// their QC dates; the later months are unchecked.
//
// fullPath receives the whole inventory; beforeLastMonthPath (when given) the same inventory
// before its last month was added. Existing files are replaced. Raises std::runtime_error
// when a step of the program reports anything.
void GenerateInventory(const InventoryShape& shape, const QString& fullPath, const QString& beforeLastMonthPath = {});

// The generated files of one size.
struct InventoryFiles {
    QString full;              // every month
    QString beforeLastMonth;   // the last month not yet added
    double generationSeconds = 0;
};

// Inventories by number of structures, generated on first use into a folder and reused for
// the rest of the process. With reuse set, files left in the folder by an earlier run are
// taken as they are.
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
