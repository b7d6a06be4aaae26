#pragma once

// The storage tank ("STO"): screen frmSTO with the pages "General Info.", "Ventilation
// System", "Control Equipment" and "QC Results"; description row ED_STO, monthly row EA_STO.
// Its vapour is routed (equipment/routing.h) and its throughput compared with the structure's
// crude oil throughput (equipment/structure_total.h).
//
// Beyond its rows: the routing component (destination codes; the receiver list filled by a load
// step after the destination is shown and refilled around the destination's rule; the receiver
// converter; the boxes opened per destination; the routing check with its repair at End Edit &
// Save through `checkHook`). Shape and orientation open the shell sizes through `AllOf`/`AnyOf`
// rules in Description Edit Mode only, and `storeNullWhen` stores the sizes a shape does not use
// as Null. The liquid height against the shell is two `Greater` steps chosen by the shape; the
// throughput is a range step and a structure-total step sharing one colour. The flash-tank list
// stores an empty text for Null.

#include "equipment/engine.h"

namespace tulve {

// The tank's fields, checks and settings.
const EquipmentScreenType& StorageTankScreenType();

// The tank's module with its screen frmSTO (not shown).
std::unique_ptr<EquipmentModule> MakeStorageTankModule(Session& s);

}  // namespace tulve
