#pragma once

// The rows of the make-and-model lookup tables of the pneumatic devices: listPNE (Mfr, Model)
// and listPRE (ServiceType, Mfr, Model). The screens' lists read and grow them through these.
// Table and column names come from those fixed lists only (any other name raises
// std::invalid_argument); values are bound. The columns are NOCASE, so a search compares
// without regard to letter case. Database errors raise DbError.

#include "core/session.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace tulve {

// Column and value pairs, all of which a row must match (or which a new row holds).
using LookupRow = std::vector<std::pair<QString, QVariant>>;

// The values of one column of the rows that match `where`, in the table's own order.
std::vector<QVariant> LookupValues(const OpenInventory& inv, const QString& table, const QString& column,
                                   const LookupRow& where);
// True when a row of the table matches every pair of `row`.
bool LookupRowExists(const OpenInventory& inv, const QString& table, const LookupRow& row);
// Appends a row holding the pairs' values in their columns.
void AppendLookupRow(OpenInventory& inv, const QString& table, const LookupRow& row);

}  // namespace tulve
