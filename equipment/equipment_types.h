#pragma once

#include "core/session.h"

namespace tulve {

// Puts the module of every equipment type that has one into the session's registry, so that
// the main window's frame operations, the QC runs and the new-equipment dialog reach it.
void RegisterEquipmentModules(Session& s);

}  // namespace tulve
