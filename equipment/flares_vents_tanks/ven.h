#pragma once

// The cold vent ("VEN"): screen frmVEN with the pages "General Information", "Control
// Equipment" and "QC Results"; description row ED_VEN, monthly row EA_VEN. A cold vent routes
// no gas itself; it is a receiver that routing types list as "Vent: " and its ID.
//
// Beyond its rows it needs nothing: its mode captions on initialise, the condenser rule
// (closing keeps the values) and the VOC-only other control device are rows, and as a receiver
// of routing it needs no code of its own.

#include "equipment/engine.h"

namespace tulve {

// The cold vent's fields, checks and settings. The whole module is the engine over this table.
const EquipmentScreenType& ColdVentScreenType();

// The cold vent's module with its screen frmVEN (not shown).
std::unique_ptr<EquipmentModule> MakeColdVentModule(Session& s);

}  // namespace tulve
