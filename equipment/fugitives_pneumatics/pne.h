#pragma once

// Pneumatic pumps ("PNE"): screen frmPNE with the pages "General Information", "Ventilation
// System" and "QC Results"; description row ED_PNE (make and model from the lookup listPNE,
// where the exhaust goes and the exhaust outlet), monthly row EA_PNE (hours operated and fuel
// gas usage rate).

#include "equipment/engine.h"

namespace tulve {

// The pump's fields, checks and settings.
const EquipmentScreenType& PneumaticPumpScreenType();

// The module with its screen frmPNE (not shown): the engine over the table with the shared
// routing (five destinations, the repair at End Edit & Save) and the make-and-model lookup.
std::unique_ptr<EquipmentModule> MakePneumaticPumpModule(Session& s);

}  // namespace tulve
