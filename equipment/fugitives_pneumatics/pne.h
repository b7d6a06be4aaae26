#pragma once

// Pneumatic pumps ("PNE"): screen frmPNE with the pages "General Information", "Ventilation
// System" and "QC Results"; description row ED_PNE (make and model from the lookup listPNE,
// where the exhaust goes and the exhaust outlet), monthly row EA_PNE (hours operated and fuel
// gas usage rate).
//
// Beyond its rows: the shared make-and-model lookup (make_model.h: the editable make and model
// lists filled from listPNE in rowid order, one item per run of equal values; a choice of make
// lists its models; losing the focus appends a new pair once, after its notice). The routing
// opens the outlet for any destination but a remote one or "Routed to System", none included, the
// boxes locked rather than disabled, a closed receiver emptied, the choice acting while browsing
// in Description Edit Mode only; no destination required, the receiver checked in both modes; the
// repair at End Edit & Save only in Description Edit Mode, since a month's save stores no
// description. The fuel rate is required and positive while the hours are and the status is clear,
// sharing one colour; the model's Tag keeps its trailing blank; a bold editing caption.

#include "equipment/engine.h"

namespace tulve {

// The pump's fields, checks and settings.
const EquipmentScreenType& PneumaticPumpScreenType();

// The module with its screen frmPNE (not shown): the engine over the table with the shared
// routing (five destinations, the repair at End Edit & Save) and the make-and-model lookup.
std::unique_ptr<EquipmentModule> MakePneumaticPumpModule(Session& s);

}  // namespace tulve
