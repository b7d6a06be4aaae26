#include "equipment/equipment_types.h"

#include "equipment/flares_vents_tanks/fla.h"

namespace tulve {

void RegisterEquipmentModules(Session& s) {
    s.equipment.add(QStringLiteral("FLA"), MakeFlareModule);
}

}  // namespace tulve
