#pragma once

// The storage tank ("STO"): screen frmSTO with the pages "General Info.", "Ventilation
// System", "Control Equipment" and "QC Results"; description row ED_STO, monthly row EA_STO.
// Its vapour is routed (equipment/routing.h) and its throughput compared with the structure's
// crude oil throughput (equipment/structure_total.h).

#include "equipment/engine.h"

namespace tulve {

// The tank's fields, checks and settings.
const EquipmentScreenType& StorageTankScreenType();

// The tank's module with its screen frmSTO (not shown).
std::unique_ptr<EquipmentModule> MakeStorageTankModule(Session& s);

}  // namespace tulve
