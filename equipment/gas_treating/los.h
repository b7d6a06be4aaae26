#pragma once

// The losses from flashing ("LOS"): screen frmLOS with the pages "General Information",
// "Ventilation System" and "QC Results"; description row ED_LOS, monthly row EA_LOS. The
// flashed gas is routed (equipment/routing.h) with five destinations, "Routed to System"
// among them; the vessel's pressures are checked against the maximum of its type.

#include "equipment/engine.h"

namespace tulve {

// The fields, checks and settings of the losses from flashing.
const EquipmentScreenType& FlashingLossesScreenType();

// The module with its screen frmLOS (not shown).
std::unique_ptr<EquipmentModule> MakeFlashingLossesModule(Session& s);

}  // namespace tulve
