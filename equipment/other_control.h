#pragma once

// The other-control-device group that several equipment screens carry: a Yes/No list, a
// description box and one efficiency box per pollutant (CO, NOx, PM10, SOx, VOC, or VOC
// alone), all description fields of ED_<T>. "Yes" enables the boxes, anything else greys
// them (their texts stay); the rule is applied whenever editing starts, in either mode, and
// on a choice in the list while editing. The checks run in Description Edit Mode only: with
// "Yes" the description is required and a filled efficiency must lie in 0 to 99.9; with any
// other answer the group's findings are removed. The list itself is not checked.

#include "equipment/engine.h"

namespace tulve {

struct OtherControlGroup {
    QString suffix;                    // the control names' infix: "FLA"
    bool vocOnly = false;              // the cold vent, storage tank and loading operation
    // Tags and labels; the defaults are the flare's, which most types share.
    QString deviceTag = QStringLiteral("Other Control Device?");
    QString descriptionTag = QStringLiteral("Other Control Device Descript.");
    QString efficiencyTag = QStringLiteral("%1 Control Efficiency");       // %1: "CO", "NOx" ...
    QString deviceLabel = QStringLiteral("Other Control Device (Y/N):");
    QString descriptionLabel = QStringLiteral("Description:");
    QString efficiencyLabel = QStringLiteral("%1 Efficiency (%):");
    // Where the group sits: its page and grid column, the row of the list (the boxes follow
    // one row each) and the width of the description box.
    int page = 0;
    int column = 0;
    int firstRow = 0;
    int descriptionWidth = 0;
    bool descriptionMultiLine = false;   // spanning two rows, the efficiencies under it
    int descriptionMaxLength = 0;   // 0: no limit
    // The efficiencies on the screen in the order of the checks (SOx, NOx, CO, VOC, PM10)
    // rather than CO, NOx, PM10, SOx, VOC.
    bool efficienciesInCheckOrder = false;
};

// The group's fields: the list, the description, then the efficiencies CO, NOx, PM10, SOx, VOC
// (or in the order of the checks).
std::vector<ScreenField> OtherControlFields(const OtherControlGroup& g);
// Set<T>OtherControlFields: "Yes" opens the description and the efficiencies, in either mode's
// unlock and on a choice while editing.
EnablingRule OtherControlRule(const OtherControlGroup& g);
// Check<T>OtherControl: the description, then SOx, NOx, CO, VOC, PM10.
CheckGroup OtherControlChecks(const OtherControlGroup& g);

}  // namespace tulve
