#include "equipment/structure_total.h"

#include "core/qc_store.h"
#include "core/screen_helpers.h"
#include "core/structure_records.h"

#include <cmath>
#include <limits>

namespace tulve {

bool CheckStructureTotal(Session& s, const QcTarget& at, const forms::Control& box, const QString& column,
                         const QString& message, bool blankIsZero) {
    if (at.EditMode != EditMode::Activity)
        return false;
    if (!MoveToStructureRecords(s))
        return false;
    const std::optional<double> number = ParseNumber(box.text());
    if (!number && !blankIsZero)
        return false;
    const QVariant total = column.isEmpty() ? QVariant() : s.inv().rs.rsPA->value(column);
    const float limit = NarrowToSingle(total.isNull() ? 0.0 : total.toDouble());
    const float value = NarrowToSingle(number.value_or(0.0));
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    // A value too large for single precision is above even a limit that is too.
    const bool above = value > limit || value == std::numeric_limits<float>::infinity();
    if (above && std::nearbyint(limit) != 0.0f) {
        AddOrUpdateQCRecord(s, at, box.tag(), message);
        return true;
    }
    ClearQCRecordIfDesc(s, at, box.tag(), message);
    return false;
}

}  // namespace tulve
