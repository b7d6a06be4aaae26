#pragma once

// The loading operation ("LOA"): screen frmLOA, window "Loading", with the pages "General
// Information", "Ventilation System", "Control Equipment" and "QC Results"; description row
// ED_LOA, monthly row EA_LOA. Its vapour is routed (equipment/routing.h, without the repair at
// End Edit & Save) and its volume loaded compared with the structure's crude oil throughput
// (equipment/structure_total.h). Its description fields are checked in both edit modes, and its
// last-QC label belongs to Activity Edit Mode.
//
// Beyond its rows: the routing component without the repair, the receiver checked first, the
// tank's boxes with its own Tags and ranges, its receiver list pick-only; the routing, condenser
// and other-control rules run at the unlock of both modes (their boxes sit on pages that Activity
// Edit Mode disables). Its description steps run in both modes, the last-QC label is hidden in
// Description Edit Mode and rewritten in Activity Edit Mode with the stamp as stored, and the
// findings list keeps the locked colour while a month is edited. The paint and control-equipment
// code lists are the tank's (tank_codes.h).

#include "equipment/engine.h"

namespace tulve {

// The loading operation's fields, checks and settings.
const EquipmentScreenType& LoadingScreenType();

// The loading operation's module with its screen frmLOA (not shown).
std::unique_ptr<EquipmentModule> MakeLoadingModule(Session& s);

}  // namespace tulve
