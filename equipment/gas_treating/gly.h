#pragma once

// The glycol dehydrator ("GLY"): screen frmGLY with the pages "General Information",
// "Ventilation System", "Control Equipment" and "QC Results"; description row ED_GLY, monthly
// row EA_GLY. Its vented or flared gas is routed (equipment/routing.h) with four destinations,
// its processed throughput compared with the structure's natural gas throughput
// (equipment/structure_total.h), and it carries the other control device
// (equipment/other_control.h).
//
// Beyond its rows: a window without a title bar; the routing component with four destinations
// and the tank's boxes under its own Tags, ranges and check order, the receiver before the
// destination in the keyboard order (`tabAfter`); the condenser and the other control device
// enable, the flash tank and stripping gas lock their boxes; a pick-only flash-gas list stored as
// codes; the condensers optional, a blank one taking the normal colour (`blankResetsColour`); the
// findings list of both modes, kept in the locked colour while a month is edited; no focus on a
// description's Edit Data.

#include "equipment/engine.h"

namespace tulve {

// The fields, checks and settings of the glycol dehydrator.
const EquipmentScreenType& GlycolDehydratorScreenType();

// The module with its screen frmGLY (not shown).
std::unique_ptr<EquipmentModule> MakeGlycolDehydratorModule(Session& s);

}  // namespace tulve
