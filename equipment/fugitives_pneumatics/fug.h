#pragma once

// Fugitive components ("FUG"): screen frmFUG with the pages "General Information" and
// "QC Results"; description row ED_FUG only. Fugitives are described, never recorded by month:
// no activity table, no status box, no monthly comment, no date of the last QC, and the
// screen is shown in Description Edit Mode only.
//
// Beyond its rows: a taller screen with the upper block placed by hand and the counts on a page
// grid; the LDAR rule that empties and locks the details on any answer but "Yes", also when a load
// sets the answer; hidden constant-Null fields for the other-control columns.

#include "equipment/engine.h"

namespace tulve {

// The fugitives' fields, checks and settings.
const EquipmentScreenType& FugitivesScreenType();

// The module with its screen frmFUG (not shown): the engine over the table, plus the check of
// the facility size against the total of the eighteen component counts.
std::unique_ptr<EquipmentModule> MakeFugitivesModule(Session& s);

}  // namespace tulve
