#pragma once

// The losses from flashing ("LOS"): screen frmLOS with the pages "General Information",
// "Ventilation System" and "QC Results"; description row ED_LOS, monthly row EA_LOS. The
// flashed gas is routed (equipment/routing.h) with five destinations, "Routed to System"
// among them; the vessel's pressures are checked against the maximum of its type.
//
// Beyond its rows: a window without a title bar; the routing component with five destinations,
// whose enabling acts on a choice while browsing too but in Description Edit Mode only, locks
// (never disables) the five outlet boxes, opens them while nothing is chosen (the check still
// tests them for a local destination only) and empties the receiver it closes; the outlet's
// findings stay while the destination is not local. The vessel's pressures are one range step per
// vessel type, each keeping its finding when another type is shown; an editable vessel-type list;
// the receiver reached by the Tab key after the findings' button and the status last (`tabAfter`).

#include "equipment/engine.h"

namespace tulve {

// The fields, checks and settings of the losses from flashing.
const EquipmentScreenType& FlashingLossesScreenType();

// The module with its screen frmLOS (not shown).
std::unique_ptr<EquipmentModule> MakeFlashingLossesModule(Session& s);

}  // namespace tulve
