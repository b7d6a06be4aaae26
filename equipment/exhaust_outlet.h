#pragma once

// The exhaust outlet that combustion equipment describes: its height, inner diameter, exit
// velocity, exit temperature and orientation, description fields of ED_<T> on the type's
// exhaust page. Every type checks the same boxes in the same order, each required within
// bounds of its own; a type may leave the orientation unchecked (the box is still loaded and
// saved), and may require its emission-control list with them. The checks run in Description
// Edit Mode only.

#include "equipment/engine.h"

#include <optional>

namespace tulve {

// Inclusive bounds of a checked box.
struct Bounds {
    double min = 0;
    double max = 0;
};

struct ExhaustOutlet {
    QString suffix;   // the control names' infix: "BOI"
    // The exit temperature box after "txt" and the infix (the boiler's is "ExhaustOutletT").
    QString temperatureBox = QStringLiteral("ExhaustOutletExitT");
    Bounds height;
    Bounds innerDiameter;
    Bounds exitVelocity;
    Bounds exitTemperature;
    std::optional<Bounds> orientation;   // none: no check reads the orientation
    // The emission-control list required after the boxes; none when empty. The list itself is
    // a field of the type's table (its items and stored form differ by type).
    QString emissionControls{};
    // Where the boxes sit, one row each: the page, the grid column and the first row.
    int page = 1;
    int column = 0;
    int firstRow = 0;
};

// The five boxes in screen order: height, inner diameter, exit velocity, exit temperature,
// orientation.
std::vector<ScreenField> ExhaustOutletFields(const ExhaustOutlet& e);
// Check<T>ExhaustFields: the boxes in screen order (the orientation only when it has bounds),
// then the emission-control list.
CheckGroup ExhaustOutletChecks(const ExhaustOutlet& e);

}  // namespace tulve
