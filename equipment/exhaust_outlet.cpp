/*
 * Builds the five exhaust-outlet boxes that a combustion type shows, and the check group that
 * validates them, both from one ExhaustOutlet. A fixed table of Box entries supplies each box's
 * name stem, tag, caption and stored column. boxName joins the stem with the type's infix so that
 * fields and checks name the same controls. Fields go one per row down a single grid column, and
 * checks follow the same box order.
 */
#include "equipment/exhaust_outlet.h"

namespace tulve {

namespace {

// One row of the fixed box table. A null name means the control's stem comes from the
// ExhaustOutlet rather than from this table.
struct Box {
    const char* name;   // after "txt" and the infix
    const char* tag;
    const char* caption;
    const char* column;
};

const Box kHeight{"ExhaustOutletHgt", "Exhaust Outlet Height", "Outlet Height (ft above msl):", "EXH_OUT_HGT"};
const Box kInnerDiameter{"ExhaustOutletInnerDiam", "Exhaust Outlet Inner Diameter", "Outlet Inner Diameter (in):",
                         "EXH_OUT_INNER_DIAM"};
const Box kExitVelocity{"ExhaustOutletExitVel", "Exhaust Exit Velocity", "Exit Velocity (ft/s):", "EXH_OUT_EXIT_VEL"};
// The null name makes boxName use ExhaustOutlet::temperatureBox, so a type can give its
// temperature box a stem of its own.
const Box kExitTemperature{nullptr, "Exhaust Exit Temperature", "Exit Temperature (\u00B0F):", "EXH_OUT_EXIT_TEMP"};
const Box kOrientation{"ExhaustOutletAngle", "Exhaust Outlet Orientation", "Outlet Orientation (degrees):",
                       "EXH_OUT_ANGLE"};

// Builds "txt" + infix + "_" + stem. With suffix BOI and kHeight this gives
// txtBOI_ExhaustOutletHgt.
QString boxName(const ExhaustOutlet& e, const Box& b) {
    return QStringLiteral("txt") + e.suffix + QLatin1Char('_') +
           (b.name ? QString::fromLatin1(b.name) : e.temperatureBox);
}

}  // namespace

std::vector<ScreenField> ExhaustOutletFields(const ExhaustOutlet& e) {
    std::vector<ScreenField> fields;
    int row = e.firstRow;
    // row++ places the boxes on consecutive rows. With firstRow 3 they land on rows 3 to 7 of
    // e.column, all on e.page, each stored as a number.
    for (const Box* b : {&kHeight, &kInnerDiameter, &kExitVelocity, &kExitTemperature, &kOrientation})
        fields.push_back({.bound = {.control = boxName(e, *b), .caption = QString::fromUtf8(b->caption),
                                    .tag = QString::fromLatin1(b->tag), .column = QString::fromLatin1(b->column),
                                    .stored = Stored::Number, .page = e.page}, .place = {e.column, row++}});
    return fields;
}

CheckGroup ExhaustOutletChecks(const ExhaustOutlet& e) {
    // The group name joins the infix into Check<T>ExhaustFields. Suffix BOI gives
    // CheckBOIExhaustFields.
    CheckGroup checks{QStringLiteral("Check") + e.suffix + QStringLiteral("ExhaustFields")};
    // Appends a RequiredRange row whose min and max are copied from the type's Bounds for that
    // box.
    auto required = [&](const Box& b, const Bounds& bounds) {
        checks.rows.push_back(
            {.control = boxName(e, b), .rule = Rule::RequiredRange, .min = bounds.min, .max = bounds.max});
    };
    required(kHeight, e.height);
    required(kInnerDiameter, e.innerDiameter);
    required(kExitVelocity, e.exitVelocity);
    required(kExitTemperature, e.exitTemperature);
    // The orientation field is still built by ExhaustOutletFields. Only its check is left out when
    // no bounds are given.
    if (e.orientation)
        required(kOrientation, *e.orientation);
    // An empty name adds no row. Otherwise a plain Required row for the list goes after all the
    // box rows.
    if (!e.emissionControls.isEmpty())
        checks.rows.push_back({.control = e.emissionControls, .rule = Rule::Required});
    return checks;
}

}  // namespace tulve
