#pragma once

// The glycol dehydrator ("GLY"): screen frmGLY with the pages "General Information",
// "Ventilation System", "Control Equipment" and "QC Results"; description row ED_GLY, monthly
// row EA_GLY. Its vented or flared gas is routed (equipment/routing.h) with four destinations,
// its processed throughput compared with the structure's natural gas throughput
// (equipment/structure_total.h), and it carries the other control device
// (equipment/other_control.h).

#include "equipment/engine.h"

namespace tulve {

// The fields, checks and settings of the glycol dehydrator.
const EquipmentScreenType& GlycolDehydratorScreenType();

// The module with its screen frmGLY (not shown).
std::unique_ptr<EquipmentModule> MakeGlycolDehydratorModule(Session& s);

}  // namespace tulve
