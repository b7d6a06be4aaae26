#include "equipment/equipment_types.h"

#include "equipment/combustion/boi.h"
#include "equipment/combustion/die.h"
#include "equipment/combustion/dri.h"
#include "equipment/combustion/nge.h"
#include "equipment/combustion/ngt.h"
#include "equipment/flares_vents_tanks/fla.h"
#include "equipment/flares_vents_tanks/loa.h"
#include "equipment/fugitives_pneumatics/fug.h"
#include "equipment/gas_treating/gly.h"
#include "equipment/gas_treating/los.h"
#include "equipment/gas_treating/ami.h"
#include "equipment/fugitives_pneumatics/mud.h"
#include "equipment/fugitives_pneumatics/pne.h"
#include "equipment/fugitives_pneumatics/pre.h"
#include "equipment/flares_vents_tanks/sto.h"
#include "equipment/flares_vents_tanks/ven.h"

namespace tulve {

void RegisterEquipmentModules(Session& s) {
    s.equipment.add(QStringLiteral("FLA"), MakeFlareModule);
    s.equipment.add(QStringLiteral("FUG"), MakeFugitivesModule);
    s.equipment.add(QStringLiteral("MUD"), MakeMudDegassingModule);
    s.equipment.add(QStringLiteral("BOI"), MakeBoilerModule);
    s.equipment.add(QStringLiteral("DRI"), MakeDrillingModule);
    s.equipment.add(QStringLiteral("NGE"), MakeGasEngineModule);
    s.equipment.add(QStringLiteral("NGT"), MakeTurbineModule);
    s.equipment.add(QStringLiteral("DIE"), MakeDieselEngineModule);
    s.equipment.add(QStringLiteral("STO"), MakeStorageTankModule);
    s.equipment.add(QStringLiteral("VEN"), MakeColdVentModule);
    s.equipment.add(QStringLiteral("PNE"), MakePneumaticPumpModule);
    s.equipment.add(QStringLiteral("LOS"), MakeFlashingLossesModule);
    s.equipment.add(QStringLiteral("LOA"), MakeLoadingModule);
    s.equipment.add(QStringLiteral("PRE"), MakePneumaticControllersModule);
    s.equipment.add(QStringLiteral("AMI"), MakeAmineUnitModule);
    s.equipment.add(QStringLiteral("GLY"), MakeGlycolDehydratorModule);
}

}  // namespace tulve
