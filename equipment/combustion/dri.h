#pragma once

// Drilling equipment ("DRI"; its screen frmJAC and its procedures carry the suffix JAC): the
// exhaust outlet and the other control device describe it; each month holds the hours, the
// diesel, gasoline and natural gas used, each compared with the structure month's total, and
// the name of the mobile drilling rig. Description row ED_DRI, monthly row EA_DRI.
//
// Beyond its rows: the unlock opens both modes' inputs; the rig name is a monthly text; three
// fuel uses, each with its own structure-total step; the shared exhaust-outlet check.

#include "equipment/engine.h"
#include "equipment/exhaust_outlet.h"

namespace tulve {

// The drilling equipment's exhaust outlet and its bounds.
const ExhaustOutlet& DrillingExhaust();
// The drilling equipment's fields, checks and settings. The whole module is the engine over
// this table.
const EquipmentScreenType& DrillingScreenType();

// The drilling equipment's module with its screen frmJAC (not shown).
std::unique_ptr<EquipmentModule> MakeDrillingModule(Session& s);

}  // namespace tulve
