#pragma once

// Stored turbine and diesel or gasoline engine values shared by their tests.

#include "tests/equipment/combustion_values.h"

namespace tulve::test {

// A description and a month that pass every check of the turbine ("NGT", natural gas only) or
// the diesel engine ("DIE"), against structure totals of Null (no comparison).
inline void storeValidTurbineOrEngine(EquipmentInventory& inv) {
    if (inv.code == QLatin1String("NGT")) {
        inv.setDescs("MFG = 'Solar', model = 'Centaur 40', Purpose = 'EG', OP_HP = 4000, FUEL_USE_RATE = 9000, "
                     "FUEL_H2S_CONTENT = 4, FUEL_HEAT_VAL = 1020, MAX_HP = 4500, MAX_RATED_FUEL_USE = 10000, "
                     "EXH_OUT_HGT = 60, EXH_OUT_INNER_DIAM = 30, EXH_OUT_EXIT_VEL = 100, EXH_OUT_EXIT_TEMP = 900, "
                     "EXH_OUT_ANGLE = 90, EMISSION_CONTROLS = 'None', OTH_CTRL_DEVICE = 0");
        inv.setMonthly("OP_HR", 700);
        inv.setMonthly("TOT_FUEL_USE", 30000);
    } else {
        inv.setDescs("OP_HP = 400, FUEL_USE_RATE = 7000, FUEL_TYP = 'D', FUEL_SULFUR_CONTENT = 0.5, MAX_HP = 500, "
                     "FUEL_HEAT_VAL = 19000, MAX_RATED_FUEL_USE = 8000, EXH_OUT_HGT = 60, EXH_OUT_INNER_DIAM = 12, "
                     "EXH_OUT_EXIT_VEL = 100, EXH_OUT_EXIT_TEMP = 800, EXH_OUT_ANGLE = 90, OTH_CTRL_DEVICE = 0");
        inv.setMonthly("OP_HR", 700);
        inv.setMonthly("TOT_FUEL_USE", 3000);
    }
}

}  // namespace tulve::test
