#pragma once

// The amine unit ("AMI"): screen frmAMI, a window without a title bar, with the pages "General
// Info.", "Model Inputs", "Ventilation System", "Control Equipment" and "QC Results";
// description row ED_AMI, monthly row EA_AMI. Its gas is routed (equipment/routing.h) with
// "Routed to System" as a fifth destination, and its processed throughput is compared with the
// structure's natural gas throughput (equipment/structure_total.h).

#include "equipment/engine.h"

namespace tulve {

// The amine unit's fields, checks and settings.
const EquipmentScreenType& AmineUnitScreenType();

// The amine unit's module with its screen frmAMI (not shown).
std::unique_ptr<EquipmentModule> MakeAmineUnitModule(Session& s);

}  // namespace tulve
