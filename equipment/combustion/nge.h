#pragma once

// The natural gas engine ("NGE"): its make and model, rated and operating horsepower, burn
// type and stroke cycle, fuel heating value, H2S content and fuel usage, its exhaust outlet
// with its emission control and the other control device. Each month holds the hours and
// the fuel used, which is compared with the structure month's natural gas use. Description
// row ED_NGE, monthly row EA_NGE.
//
// Beyond its rows: the exhaust-outlet check without orientation, the stroke list's Tag "Engine
// Stroke" and a structure-total step.

#include "equipment/engine.h"
#include "equipment/exhaust_outlet.h"

namespace tulve {

// The engine's exhaust outlet and its bounds (no orientation is checked).
const ExhaustOutlet& GasEngineExhaust();
// The engine's fields, checks and settings. The whole module is the engine over this table.
const EquipmentScreenType& GasEngineScreenType();

// The natural gas engine's module with its screen frmNGE (not shown).
std::unique_ptr<EquipmentModule> MakeGasEngineModule(Session& s);

}  // namespace tulve
