#pragma once

// The loading operation ("LOA"): screen frmLOA, window "Loading", with the pages "General
// Information", "Ventilation System", "Control Equipment" and "QC Results"; description row
// ED_LOA, monthly row EA_LOA. Its vapour is routed (equipment/routing.h, without the repair at
// End Edit & Save) and its volume loaded compared with the structure's crude oil throughput
// (equipment/structure_total.h). Its description fields are checked in both edit modes, and its
// last-QC label belongs to Activity Edit Mode.

#include "equipment/engine.h"

namespace tulve {

// The loading operation's fields, checks and settings.
const EquipmentScreenType& LoadingScreenType();

// The loading operation's module with its screen frmLOA (not shown).
std::unique_ptr<EquipmentModule> MakeLoadingModule(Session& s);

}  // namespace tulve
