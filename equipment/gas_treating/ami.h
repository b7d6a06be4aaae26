#pragma once

// The amine unit ("AMI"): screen frmAMI, a window without a title bar, with the pages "General
// Info.", "Model Inputs", "Ventilation System", "Control Equipment" and "QC Results";
// description row ED_AMI, monthly row EA_AMI. Its gas is routed (equipment/routing.h) with
// "Routed to System" as a fifth destination, and its processed throughput is compared with the
// structure's natural gas throughput (equipment/structure_total.h).
//
// Beyond its rows: the model-inputs option pair is hidden (the option stored as a Boolean, the
// other bound to no column) and initialising selects "Model inputs", so that a Null loads as it;
// an editable amine type stored as its text and a pick-only disposition list stored as codes;
// "Routed to System", whose rule (before the destination's own) empties and greys the receiver and
// the eight outlet boxes, in the read-only look too. Rules applied by the read-only look change
// Enabled only: a remote destination greys its own list, which the description unlock opens again,
// and the control technology's lock-only twin greys without emptying while editing empties. QC:
// findings removed before the checks, an inactive month taking commented ones too, the findings
// list of the current edit mode; the model-input checks only while the option is set; the
// zero-hours test as the positive rule, and the composition total (written into its box, stored by the save, in the
// locked colour within 99.8 to 100) through `checkHook`; the inactive label hidden on unlock.

#include "equipment/engine.h"

namespace tulve {

// The amine unit's fields, checks and settings.
const EquipmentScreenType& AmineUnitScreenType();

// The amine unit's module with its screen frmAMI (not shown).
std::unique_ptr<EquipmentModule> MakeAmineUnitModule(Session& s);

}  // namespace tulve
