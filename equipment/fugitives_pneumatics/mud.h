#pragma once

// Mud degassing ("MUD"): screen frmMUD with the pages "General Information" and "QC Results";
// description row ED_MUD (the type of drilling mud), monthly row EA_MUD (days of drilling
// with mud).
//
// Beyond its rows: an editable mud-type list showing "water-based" for Null (its default item), a
// bold editing caption and messages that name their procedure.

#include "equipment/engine.h"

namespace tulve {

// The mud degassing unit's fields, checks and settings. The whole module is the engine over
// this table.
const EquipmentScreenType& MudDegassingScreenType();

// The module with its screen frmMUD (not shown).
std::unique_ptr<EquipmentModule> MakeMudDegassingModule(Session& s);

}  // namespace tulve
