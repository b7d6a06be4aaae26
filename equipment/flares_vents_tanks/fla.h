#pragma once

// The combustion flare ("FLA"): screen frmFLA with the pages "General Information",
// "Control Equipment" and "QC Results"; description row ED_FLA, monthly row EA_FLA.

#include "equipment/engine.h"

namespace tulve {

// The flare's fields, checks and settings. The whole module is the engine over this table.
const EquipmentScreenType& FlareScreenType();

// The flare's module with its screen frmFLA (not shown).
std::unique_ptr<EquipmentModule> MakeFlareModule(Session& s);

}  // namespace tulve
