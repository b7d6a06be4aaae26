#include "equipment/equipment_types.h"

#include "equipment/flares_vents_tanks/fla.h"
#include "equipment/fugitives_pneumatics/fug.h"
#include "equipment/fugitives_pneumatics/mud.h"

namespace tulve {

void RegisterEquipmentModules(Session& s) {
    s.equipment.add(QStringLiteral("FLA"), MakeFlareModule);
    s.equipment.add(QStringLiteral("FUG"), MakeFugitivesModule);
    s.equipment.add(QStringLiteral("MUD"), MakeMudDegassingModule);
}

}  // namespace tulve
