#pragma once

// Stored flare values shared by the flare's tests.

#include "tests/equipment/equipment_fixture.h"

namespace tulve::test {

// A flare description that passes every check.
inline void storeValidFlareDescription(EquipmentInventory& inv) {
    inv.setDescs("CONC_H2S = 10, FLA_EFFIC = 98, FLA_SMOKE_FLG = 'N', CTRL_FLA_PILOT_FLG = -1, PILOT_FUEL_FEED_RATE = 2.5, "
                 "STK_OUT_ELEV = 120, STK_INNER_DIAM = 12, STK_EXIT_VEL = 60, STK_EXIT_TEMP = 1500, STK_ANGLE = 90, "
                 "OTH_CTRL_DEVICE = 0");
}

}  // namespace tulve::test
