#pragma once

// Pneumatic controllers ("PRE"): screen frmPRE with the pages "General Information" and "QC
// Results"; description row ED_PRE (a group of identical pressure or level controllers: service
// type, make and model from the lookup listPRE, their number, elevation and bleed rate, and
// exhaust values and a receiver that the screen keeps without showing), monthly row EA_PRE
// (hours operated and fuel gas usage rate).
//
// Beyond its rows: the service-type list shows "PC" for Null (a stored text that is no item shows
// none and is kept); the lookup of listPRE is narrowed by the service type (a choice of service
// type, while browsing too, empties make and model and lists its makes; a choice of make lists the
// models; the append needs all three boxes filled); the hidden exhaust boxes load their numbers in
// full precision so that a save stores them unchanged, and the receiver is loaded but never
// stored; the fuel rate's check ("Required value should be greater than 0" while the hours are
// above 0 and the status clear, a blank rate included); a bold editing caption.

#include "equipment/engine.h"

namespace tulve {

// The controllers' fields, checks and settings.
const EquipmentScreenType& PneumaticControllersScreenType();

// The module with its screen frmPRE (not shown): the engine over the table with the
// make-and-model lookup narrowed by the service type, and the fuel usage rate's check.
std::unique_ptr<EquipmentModule> MakePneumaticControllersModule(Session& s);

}  // namespace tulve
