#pragma once

// The structure-total check: a monthly quantity of one piece of equipment must not exceed the
// matching total of its structure's record of the same month (PA_PLATFORM_ACTV). The storage
// tank and the loading operation compare their throughput with THRU_OIL; the boiler, the
// drilling equipment and the natural gas engine their fuel use with TOT_FUEL_USE_NG,
// TOT_FUEL_USE_DIE or TOT_FUEL_USE_GAS.
//
// How a type uses it. In its check table, as the step after the box's own range step:
//
//     {.mode = FieldMode::Activity, .control = "txtSTO_Throughput", .rule = Rule::RequiredRange,
//      .min = 0, .max = 5000000, .colourWithNext = true},
//     {.mode = FieldMode::Activity, .control = "txtSTO_Throughput", .rule = Rule::StructureTotal,
//      .when = Condition::Filled("txtSTO_Throughput"), .off = FieldCheck::WhenOff::KeepFinding,
//      .other = "THRU_OIL", .message = "Value exceeds crude oil throughput for structure"},
//
// `other` names the structure month's column, `message` is the finding's text, and the
// finding is filed under the box's Tag; `blankIsZero` compares a box without a number as 0.
// The colourWithNext on the step before makes the box light red when either step raised a
// finding. A type whose comparison depends on more than its table can say calls
// CheckStructureTotal from its checkHook.
//
// The rules, in the order they apply:
// - Only in Activity Edit Mode (the target's); in Description Edit Mode nothing happens (false).
// - MoveToStructureRecords finds the structure's month (CurrentSAKey) and its structure; when
//   either is missing nothing is raised or removed (false), and rsPA and rsPD may have moved.
// - A box that holds no number (blank, or a text such as "12abc", which is stored as Null) is
//   not compared: nothing changes (false). With blankIsZero it is compared as 0 (the diesel or
//   gasoline engine's check runs on a blank box too).
// - limit := the column's value, 0 when Null or when no column is named (a piece whose fuel
//   has no structure total: never raised, and an earlier finding goes); value := the box's
//   number; both narrowed to
//   single precision, so that values differing only beyond it count as equal. A value too
//   large for single precision counts as above any limit.
// - When value > limit and the limit rounded to the nearest whole number (halves to even) is
//   not 0, the message is filed (it replaces any other finding of the box) and true returned.
//   So a Null, zero or nearly zero total (-0.5 to 0.5) switches the check off.
// - Otherwise only a finding with exactly this message is removed (false).
// The box's colour is left to the caller. A database error passes to the caller.

#include "core/session.h"
#include "platform/forms/control.h"

#include <QString>

namespace tulve {

bool CheckStructureTotal(Session& s, const QcTarget& at, const forms::Control& box, const QString& column,
                         const QString& message, bool blankIsZero = false);

}  // namespace tulve
