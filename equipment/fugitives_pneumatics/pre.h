#pragma once

// Pneumatic controllers ("PRE"): screen frmPRE with the pages "General Information" and "QC
// Results"; description row ED_PRE (a group of identical pressure or level controllers: service
// type, make and model from the lookup listPRE, their number, elevation and bleed rate, and
// exhaust values and a receiver that the screen keeps without showing), monthly row EA_PRE
// (hours operated and fuel gas usage rate).

#include "equipment/engine.h"

namespace tulve {

// The controllers' fields, checks and settings.
const EquipmentScreenType& PneumaticControllersScreenType();

// The module with its screen frmPRE (not shown): the engine over the table with the
// make-and-model lookup narrowed by the service type, and the fuel usage rate's check.
std::unique_ptr<EquipmentModule> MakePneumaticControllersModule(Session& s);

}  // namespace tulve
