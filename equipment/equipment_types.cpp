/*
 * Registers sixteen equipment type codes with the session's equipment registry, each paired with
 * the factory that builds that type's module. The factories are passed by name and not called
 * here, so no module is built at registration time.
 */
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

// Each code is the same three-letter infix that the type's control names carry, as in
// cmbFLA_HasContFlarePilot. The shown list adds each code once. Further types reach the registry
// only by another add call on s.services.equipment.
void RegisterEquipmentModules(Session& s) {
    s.services.equipment.add(QStringLiteral("FLA"), MakeFlareModule);
    s.services.equipment.add(QStringLiteral("FUG"), MakeFugitivesModule);
    s.services.equipment.add(QStringLiteral("MUD"), MakeMudDegassingModule);
    s.services.equipment.add(QStringLiteral("BOI"), MakeBoilerModule);
    s.services.equipment.add(QStringLiteral("DRI"), MakeDrillingModule);
    s.services.equipment.add(QStringLiteral("NGE"), MakeGasEngineModule);
    s.services.equipment.add(QStringLiteral("NGT"), MakeTurbineModule);
    s.services.equipment.add(QStringLiteral("DIE"), MakeDieselEngineModule);
    s.services.equipment.add(QStringLiteral("STO"), MakeStorageTankModule);
    s.services.equipment.add(QStringLiteral("VEN"), MakeColdVentModule);
    s.services.equipment.add(QStringLiteral("PNE"), MakePneumaticPumpModule);
    s.services.equipment.add(QStringLiteral("LOS"), MakeFlashingLossesModule);
    s.services.equipment.add(QStringLiteral("LOA"), MakeLoadingModule);
    s.services.equipment.add(QStringLiteral("PRE"), MakePneumaticControllersModule);
    s.services.equipment.add(QStringLiteral("AMI"), MakeAmineUnitModule);
    s.services.equipment.add(QStringLiteral("GLY"), MakeGlycolDehydratorModule);
}

}  // namespace tulve
