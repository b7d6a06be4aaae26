#pragma once

#include "core/session.h"

namespace tulve {

// Positions the shared structure recordsets for the current structure.
//
// Activity Edit Mode: rsPA goes to the month row whose SA_ID_AK is CurrentSAKey and
// CurrentPDKey becomes that row's PD_ID_AK; then, in both modes, rsPD goes to the row of
// CurrentPDKey. True when the rows were found; after false nothing may be read from either
// recordset (a missing month row leaves rsPD and CurrentPDKey where they were). In
// Description Edit Mode rsPA is not moved.
// A database error is shown ("number description") and gives false.
//
// The equipment checks that compare a monthly figure with a structure total use it too and
// then read THRU_OIL, THRU_NG, TOT_FUEL_USE_NG, TOT_FUEL_USE_GAS and TOT_FUEL_USE_DIE from
// the current row of rsPA. Every caller must expect rsPD and rsPA moved.
bool MoveToStructureRecords(Session& s);

// Sets EA_STATUS of every equipment month of the structure month saKey to that month's
// STATUS, fugitive components excepted. Other structures and months are not touched.
// Raises DbError.
void SetEquipStatusFromStructure(OpenInventory& inv, qint32 saKey);

// Keeps the status of every fugitive-component month equal to its structure's status in the
// same month, for every structure and month. Raises DbError.
void SetFUGStatusFromStructure(OpenInventory& inv);

}  // namespace tulve
