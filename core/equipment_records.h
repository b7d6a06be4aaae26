#pragma once

#include "core/session.h"
#include "platform/forms/control.h"

#include <functional>

namespace tulve {

// The rows of a piece of equipment: one ED_EQUIP_DESC row, one row of its type's description
// table ED_<T> and, except for fugitive components, one EA_EQUIP_ACTV row with its EA_<T> row
// for every month of the inventory.

// Writes the rows of a new piece of equipment of type typeCode with the equipment ID (already
// normalised by the new-equipment dialog) on the structure CurrentPDKey, through the shared
// rsED and rsEA and the type's own recordsets (rsEAType is not used for a type described only
// and may be null then). One transaction: after any failure nothing is written, the recordsets are requeried,
// the current keys keep their old values and false is returned.
//   - A duplicate equipment ID (3022) shows "Please supply a unique Equipment ID" and then runs
//     onDuplicate (the dialog puts the focus back into its ID box).
//   - Any other error shows its number and description.
//   - A type code outside the sixteen writes nothing and returns false.
// On success CurrentEDKey is the new ED_ID_AK and CurrentEAKey the key of the last month's
// EA_EQUIP_ACTV row (unchanged for fugitive components).
bool AddEquipment(Session& s, db::Recordset& rsEDType, db::Recordset* rsEAType, const QString& typeCode,
                  const QString& equipId, const std::function<void()>& onDuplicate = {});

// Adds the EA_<T> row with EA_ID_AK := eaKey through the type's activity recordset, unless the
// type is described only (fugitives). Raises DbError, so that the operation that adds the month rolls back whole.
void AddTypeActivityRow(db::Recordset* rsEAType, const QString& typeCode, qint32 eaKey);

// Makes the rows of the current piece of equipment current: in Activity Edit Mode the month
// CurrentEAKey in rsEA and the type's activity recordset (CurrentEDKey := its ED_ID_AK), then
// CurrentEDKey in rsED and the type's description recordset; then the structure in rsPD and, in
// Activity Edit Mode (not for a type described only, by at's type code), the structure's month
// of at's month and year in rsPA. A key that is not found gives false without a message of its own; any
// error shows its number and description and gives false.
bool MoveToEquipRecords(Session& s, db::Recordset& rsEDType, db::Recordset* rsEAType, const QcLocation& at);

// Fills the ID combo with the flares ("Flare: " and the ID) or the cold vents ("Vent: " and the
// ID) of the structure rsPD stands on, by the routing combo's text "Flared Remotely" or
// "Vented Remotely"; any other routing leaves the list empty. An entry equal to the text the
// ID combo held before is selected again, for flares as for vents. Afterwards rsED (and in
// Activity Edit Mode rsEA) stand on the current equipment again. Errors show their number and
// description.
void FillRemoteRoutingCombo(Session& s, forms::Control& routing, forms::Control& idCombo);

}  // namespace tulve
