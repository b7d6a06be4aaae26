#pragma once

// The diesel or gasoline engine ("DIE"): its horsepower, fuel type, fuel quality and usage, its
// exhaust outlet and the other control device. Each month holds the hours and the fuel used,
// compared with the structure month's total of the engine's fuel. The fuel type also chooses
// the heating value's and the monthly total's bounds. Description row ED_DIE, monthly row EA_DIE.
//
// Beyond its rows: a bold frame caption, italic while editing; a structure-total step that also
// runs on a blank box (read as 0), so it has no `Filled` condition; non-numbers emptied; a bold
// red label.

#include "equipment/engine.h"
#include "equipment/exhaust_outlet.h"

namespace tulve {

// The engine's exhaust outlet and its bounds (no emission-control list).
const ExhaustOutlet& DieselEngineExhaust();
// The engine's fields, checks and settings. The whole module is the engine over this table.
const EquipmentScreenType& DieselEngineScreenType();

// The diesel or gasoline engine's module with its screen frmDIE (not shown).
std::unique_ptr<EquipmentModule> MakeDieselEngineModule(Session& s);

}  // namespace tulve
