#pragma once

#include "bench/inventory.h"

namespace tulve::bench {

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

}  // namespace tulve::bench
