#pragma once

#include "core/session.h"

namespace tulve {

// Deletes the structure or the piece of equipment of loc (the selected node of the description
// tree, Level Structure or Equipment; any other level does nothing) after the user has
// confirmed with OK. The row is the one the location names (complex, structure, type and
// equipment ID), never a key left over from elsewhere. Everything that depends on it goes
// with it by the file's relations: a structure's months, equipment, their per-type rows and
// months; a piece of equipment's per-type row and months. Every QC finding of the structure
// (and of all its equipment) or of the piece of equipment goes too, in every month and both
// edit modes.
//
// One transaction: after any failure nothing is deleted and the error is shown as number and
// description. On success the shared recordsets are requeried and the description tree is
// rebuilt with its operator node selected.
void DeleteCurrentRecord(Session& s, TreeLocation& loc);

}  // namespace tulve
