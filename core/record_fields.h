#pragma once

// The tables of the record screens that are no equipment screen: the operator panel, the
// registration dialog and the structure panel. Each lists its fields in the order of loading
// and of creation, with label, Tag, column, stored form, edit mode and place, so that the
// screens, their checks and anything that reports on the records read one table.

#include "core/record_binding.h"

#include <span>

namespace tulve {

// The operator (the one row of CO_COMPANY) on the panel fraUserInfo of the main window, page 0
// of tabUSER.
std::span<const BoundField> OperatorFields();
// The registration dialog frmNewUser: the company number, then the operator's fields under the
// dialog's own captions (a "*" marks those required) and places.
std::span<const BoundField> RegistrationFields();
// The structure panel fraStructure of the main window: the description (PD_PLATFORM_DESC) and
// the month of activity (PA_PLATFORM_ACTV) of a structure.
std::span<const BoundField> StructureFields();

}  // namespace tulve
