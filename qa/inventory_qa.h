#pragma once

// The inventory QA run: checks the operator, every structure-month and every active equipment
// month of the year (and the fugitive components' descriptions) and replaces QCInventory with
// its findings and a summary row. It reads each table itself, once, never through the shared
// recordsets or the screens, and never touches the QC table of the field checks.

#include <QString>

namespace tulve {

struct OpenInventory;
struct Session;

namespace qa {

// The number of structures (rows of PD_PLATFORM_DESC) and of pieces of equipment of every type
// (rows of ED_EQUIP_DESC). Raise the data layer's error.
int GetStructureCount(const OpenInventory& inv);
int GetEquipmentCount(const OpenInventory& inv);

// The run's checks, behind its own wait window, as one transaction: empties QCInventory, runs
// the checkers in their fixed order, removes the findings of inactive structure-months and
// appends the summary row. An error inside one step is shown once and ends that step; the
// run goes on with the next. An error after which SQLite rolled the transaction back ends the
// run: nothing of it is kept and the previous findings stay. Returns true when the run's
// findings were kept.
bool RunInventoryChecks(Session& s);
// The whole run: its checks, then, when their findings were kept, the summary report written
// to reportPath (see WriteInventoryQaReport). True when the report was written.
bool RunQCInventory(Session& s, const QString& reportPath);

}  // namespace qa
}  // namespace tulve
