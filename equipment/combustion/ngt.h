#pragma once

// The natural gas, diesel or dual-fuel turbine ("NGT"): a natural gas column that every turbine
// fills and a diesel column for a turbine that also burns diesel, each with its horsepower, fuel
// usage and fuel quality and each month's hours and fuel used, the latter compared with the
// structure month's natural gas and diesel totals; its exhaust outlet with the emission control
// and the other control device. Description row ED_NGT, monthly row EA_NGT.
//
// Beyond its rows: two columns under bold headings (labels); non-numbers emptied in the
// description checks; optional diesel ranges; structure totals for gas and diesel; an italic
// editing caption; comments of at most 255 characters; "No Emissions to Report" in bold red.

#include "equipment/engine.h"
#include "equipment/exhaust_outlet.h"

namespace tulve {

// The turbine's exhaust outlet and its bounds.
const ExhaustOutlet& TurbineExhaust();
// The turbine's fields, checks and settings. The whole module is the engine over this table.
const EquipmentScreenType& TurbineScreenType();

// The turbine's module with its screen frmNGT (not shown).
std::unique_ptr<EquipmentModule> MakeTurbineModule(Session& s);

}  // namespace tulve
