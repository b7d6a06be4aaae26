/*
 * Builds the fugitive components screen table once and adds a module that checks the chosen
 * facility size against the total of the component counts. makeFugitives fills in the settings,
 * then the upper fields placed by hand, the eighteen counts on a page grid, a locked comments box,
 * hidden Null columns, the LDAR enabling rule and one check group. The engine runs that group in
 * row order. Its single hook row reaches FugitivesModule::checkHook, which adds or clears the size
 * mismatch finding. FugitivesScreenType hands out the one static table, and every module built by
 * MakeFugitivesModule shares it.
 */
#include "equipment/fugitives_pneumatics/fug.h"

#include "core/field_checks.h"
#include "core/qc_store.h"
#include "core/screen_helpers.h"
#include "equipment/table_rows.h"

#include <cmath>

namespace tulve {

namespace {

using forms::Kind;

const QString kLDAR = QStringLiteral("cmbFUG_IsLDARInPlace");
const QString kMonths = QStringLiteral("txtFUG_MonthsBetweenInspections");
const QString kMethod = QStringLiteral("cmbFUG_MethodOfInspection");
const QString kFacilitySize = QStringLiteral("cmbFUG_FacilitySize");
// The hook name is matched by value: the check row carries it and checkHook answers only rows that
// carry it.
const QString kFacilitySizeCheck = QStringLiteral("FacilitySizeAgainstInventory");
// The message is added and cleared by its exact text, so clearing removes only this finding under
// the size's Tag and leaves the required check's finding in place.
const QString kSizeMismatch = QStringLiteral("Facility Size doesn't match inventory");
// The position in this list gives the stored code, so "Medium (1000-10,000 components)" is stored
// as "M". FacilitySizeMismatch compares the shown text with these exact strings.
const QStringList kSizes{QStringLiteral("Small (<=1000 components)"), QStringLiteral("Medium (1000-10,000 components)"),
                         QStringLiteral("Large (>10,000 components)")};

// The enabling rule and the two conditional detail checks share this condition, so the details
// open and become required on the same answer.
const Condition kLDARInPlace = Condition::Shows(kLDAR, QStringLiteral("Yes"));

// The eighteen component counts in screen order (the left column first): control, column,
// label, Tag.
struct Count {
    const char* control;
    const char* column;
    const char* label;
    const char* tag;
};
const Count kCounts[] = {
    {"txtFUG_Valves", "VALVES_QTY", "Valves:", "No. Valves"},
    {"txtFUG_PumpSeals", "PUMP_SEALS_QTY", "Pump Seals:", "No. Pump Seals"},
    {"txtFUG_Connectors", "Connectors_qty", "Connectors:", "No. Connectors"},
    {"txtFUG_Flanges", "Flanges_qty", "Flanges:", "No. Flanges"},
    {"txtFUG_OpenEndedLines", "Open_Ended_Lines_qty", "Open Ended Lines:", "No. Open Ended Lines"},
    {"txtFUG_CentCompWetSeals", "CENTCOMPWET_SEALS_QTY", "Centrifugal Compressors-# Wet seals:",
     "No. Compressor wet seals"},
    {"txtFUG_CentCompDrySeals", "CENTCOMPDRY_SEALS_QTY", "Centrifugal Compressors-# Dry seals:",
     "No. Compressor dry seals"},
    {"txtFUG_RecipCompSeals", "RECIPCOMP_SEALS_QTY", "Recip. Comp. - # Shaft packing seals:",
     "No. Recip Compressor seals"},
    {"txtFUG_OtherCompSeals", "OTH_COMP_SEALS_QTY", "Other Compressors - # seals:", "No. Other Compressor seals"},
    {"txtFUG_Diaphragms", "Diaphragms_qty", "Diaphragms:", "No. Diaphragms"},
    {"txtFUG_Drains", "Drains_qty", "Drains:", "No. Drains"},
    {"txtFUG_DumpArms", "Dump_Arms_qty", "Dump Arms:", "No. Dump Arms"},
    {"txtFUG_Hatches", "Hatches_qty", "Hatches:", "No. Hatches"},
    {"txtFUG_Instruments", "Instruments_qty", "Instruments:", "No. Instruments"},
    {"txtFUG_Meters", "Meters_qty", "Meters:", "No. Meters"},
    {"txtFUG_PressureReliefValves", "PRES_RELIEF_VALVES_QTY", "Pressure Relief Valves:", "No. Pressure Relief Valves"},
    {"txtFUG_PolishedRods", "POLISHED_RODS_QTY", "Polished Rods:", "No. Polished Rods"},
    {"txtFUG_OtherReliefValves", "OTH_RELIEF_VALVES_QTY", "Other Relief Valves:", "No. Other Relief Valves"},
};
// Count n goes to grid column n / 9 and row n % 9. Diaphragms (n = 9) lands at {1, 0}, the top of
// the right column, so the eighteen counts fill both columns exactly.
constexpr int kCountRows = 9;   // per column

// Columns the screen has no box for: every save writes Null into them.
const char* const kAlwaysNull[] = {"OTH_CTRL_DEVICE",     "OTH_CTRL_DESC",      "OTH_CTRL_EFFIC_CO", "OTH_CTRL_EFFIC_NOX",
                                   "OTH_CTRL_EFFIC_PM10", "OTH_CTRL_EFFIC_SOX", "OTH_CTRL_EFFIC_VOC"};

// The upper block in twips (tab strip coordinates): the left column's rows, the LDAR block on
// the right (each label over its box), the counts' grid under the heading, the comments last.
constexpr int kUpperTop = 480;
constexpr int kUpperRow = 480;
constexpr int kLeftBox = 2220;
constexpr int kRight = 6000;
constexpr int kRightWidth = 2385;
constexpr int kHeadingTop = 2820;
constexpr int kCountsTop = 3120;
constexpr int kCountsRow = 360;
// 3120 + 9 × 360 + 120 = 6480: the comments start 120 twips below the last count row.
constexpr int kCommentsTop = kCountsTop + kCountRows * kCountsRow + 120;

// Row 2 gives {120, 1470, 2040, 450}. The label sits 30 twips below its box's top and ends 180
// twips before the box's left edge.
forms::Geometry upperLabel(int row) {
    return {120, kUpperTop + row * kUpperRow + 30, kLeftBox - 180, 450};
}
// Row 2 gives a box at left 2220 and top 480 + 2 × 480 = 1440. Only the width varies between rows.
forms::Geometry upperBox(int row, int width) {
    return {kLeftBox, kUpperTop + row * kUpperRow, width, 315};
}

EquipmentScreenType makeFugitives() {
    EquipmentScreenType t;
    ScreenSettings& st = t.settings;
    st.code = QStringLiteral("FUG");
    st.frameCaption = QStringLiteral("Fugitives");
    st.editCaption = QStringLiteral("Fugitives - EDIT DATA");
    st.editCaptionBold = true;
    st.pages = {QStringLiteral("&General Information"), QStringLiteral("QC Results")};
    st.resultsPage = 1;
    st.qcDateBlanks = 11;
    st.screenHeight = 8400;
    // This grid's top and row height equal kCountsTop and kCountsRow, and the {column, row} places
    // given to the counts index into its two columns.
    st.pageGrids = {{.page = 0,
                     .columns = {{120, 3600, 3780, 600}, {4560, 3180, 7800, 600}},
                     .top = kCountsTop,
                     .rowHeight = kCountsRow}};

    // In reading order, which is the tab order.
    t.fields = {
        {.bound = {.control = QStringLiteral("cmbFUG_StreamType"), .kind = Kind::ComboBox,
                   .caption = QStringLiteral("Stream Type:"), .tag = QStringLiteral("Stream Type"),
                   .column = QStringLiteral("STREAM_TYP"), .stored = Stored::Code,
                   .items = {QStringLiteral("Light Oil (>=20 APIG)"), QStringLiteral("Heavy Oil (<20 APIG)"),
                             QStringLiteral("Oil/Water/Gas"), QStringLiteral("Oil/Water"), QStringLiteral("Gas"),
                             QStringLiteral("NGL")},
                   .codes = {QStringLiteral("LO"), QStringLiteral("HO"), QStringLiteral("OG"), QStringLiteral("OW"),
                             QStringLiteral("GA"), QStringLiteral("NG")}, .page = 0, .labelAt = upperLabel(0),
                   .boxAt = upperBox(0, 2400)}},
        {.bound = {.control = kFacilitySize, .kind = Kind::ComboBox, .caption = QStringLiteral("Facility Size:"),
                   .tag = QStringLiteral("Facility Size"), .column = QStringLiteral("FACIL_SIZE"),
                   .stored = Stored::Code, .items = kSizes,
                   .codes = {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")}, .page = 0,
                   .labelAt = upperLabel(1), .boxAt = upperBox(1, 3720)}},
        {.bound = {.control = QStringLiteral("txtFUG_WeightPercentVOC"),
                   .caption = QStringLiteral("Avg. VOC Weight Percent of Fugitives:"),
                   .tag = QStringLiteral("VOC Weight %"), .column = QStringLiteral("WGT_PER_VOC"),
                   .stored = Stored::Number, .page = 0, .labelAt = upperLabel(2), .boxAt = upperBox(2, 900)}},
        {.bound = {.control = QStringLiteral("txtFUG_EquipElev"),
                   .caption = QStringLiteral("Avg Equipment Elev. (ft above msl):"),
                   .tag = QStringLiteral("Equipment Elevation"), .column = QStringLiteral("EQUIP_ELEV"),
                   .stored = Stored::Number, .page = 0, .labelAt = upperLabel(3), .boxAt = upperBox(3, 900)}},
        {.bound = {.control = QStringLiteral("cmbFUG_CountType"), .kind = Kind::ComboBox,
                   .caption = QStringLiteral("Actual or Default Counts?"), .tag = QStringLiteral("Count Type"),
                   .column = QStringLiteral("COUNT_TYPE"), .stored = Stored::Text,
                   .items = {QStringLiteral("Actual"), QStringLiteral("Default")}, .page = 0, .labelAt = upperLabel(4),
                   .boxAt = upperBox(4, 1200)}},
        {.bound = {.control = kLDAR, .kind = Kind::ComboBox,
                   .caption = QStringLiteral("Is active Leak Detection and Repair (LDAR) program in place?"),
                   .tag = QStringLiteral("LDAR Program"), .column = QStringLiteral("IS_LDAR_IN_PLACE"),
                   .stored = Stored::YesNoText, .items = {QStringLiteral("Yes"), QStringLiteral("No")}, .page = 0,
                   .labelAt = {kRight, kUpperTop + 30, kRightWidth, 675},
                   .boxAt = {kRight, kUpperTop + 720, 900, 315}}},
        {.bound = {.control = kMonths, .caption = QStringLiteral("Number of months between inspections"),
                   .tag = QStringLiteral("Months Between Inspections"),
                   .column = QStringLiteral("NBR_MONTHS_BETWEEN_INSPECTIONS"), .stored = Stored::Number, .page = 0,
                   .labelAt = {kRight, kUpperTop + 1110, kRightWidth, 450},
                   .boxAt = {kRight, kUpperTop + 1560, 585, 315}}, .maxLength = 3},
        {.bound = {.control = kMethod, .kind = Kind::ComboBox, .caption = QStringLiteral("Method of inspection"),
                   .tag = QStringLiteral("Method of Inspection"), .column = QStringLiteral("INSPECTION_METHOD"),
                   .stored = Stored::Text,
                   .items = {QStringLiteral("Optical Instrument"), QStringLiteral("Vapor Analyzer"),
                             QStringLiteral("Visual Inspection")}, .page = 0,
                   .labelAt = {kRight, kUpperTop + 1950, kRightWidth, 285},
                   .boxAt = {kRight, kUpperTop + 2250, 2100, 315}}},
    };
    // n follows the position in kCounts, so the screen order of the counts is also their tab order
    // after the upper fields.
    int n = 0;
    for (const Count& c : kCounts) {
        t.fields.push_back(
            rows::DescriptionNumber(c.control, c.tag, c.label, c.column, {n / kCountRows, n % kCountRows}));
        ++n;
    }
    // The comments box belongs to no column: it is neither loaded nor saved, so it stays locked
    // while editing too; nothing typed there could be kept.
    t.fields.push_back({.bound = {.control = QStringLiteral("txtFUG_Comments"), .caption = QStringLiteral("Comments:"),
                                  .stored = Stored::Text, .multiLine = true, .page = 0,
                                  .labelAt = {120, kCommentsTop + 30, 1200, 285},
                                  .boxAt = {1380, kCommentsTop, 6920, 660}},
                        .maxLength = 255, .lockedAlways = true});
    // Each hidden box is named after its column, for example txtFUG_OTH_CTRL_DEVICE. Its
    // ConstantNull converter is what puts Null into the column on every save.
    for (const char* column : kAlwaysNull)
        t.fields.push_back(rows::HiddenBox(QStringLiteral("txtFUG_") + QString::fromLatin1(column), column,
                                           converters::ConstantNull()));
    // The heading at 2820 sits 300 twips above the first count row at 3120.
    t.labels = {{.name = QStringLiteral("lblFUG_Inventory"),
                 .caption = QStringLiteral("Equipment Inventory (number of components)"),
                 .at = {120, kHeadingTop, 5000, 285},
                 .bold = true}};

    // "Yes" opens the months and the method; any other answer, also one a load sets, empties
    // and locks them.
    t.rules = {{.name = QStringLiteral("SetFUGLDARFields"), .controls = {kMonths, kMethod}, .when = kLDARInPlace,
                .changes = EnablingRule::Changes::Locked, .off = EnablingRule::WhenOff::Empty,
                .onChoice = EnablingRule::OnChoice::Always}};

    // Rows run in the order given. The size's Required row comes before the hook row, so the hook
    // can leave the colour as that row set it.
    CheckGroup fields{QStringLiteral("CheckFUGFields")};
    fields.rows = {
        {.control = kMonths, .rule = Rule::EmptyNonNumeric},
        {.control = QStringLiteral("cmbFUG_StreamType"), .rule = Rule::Required},
        {.control = kFacilitySize, .rule = Rule::Required},
        {.control = QStringLiteral("txtFUG_WeightPercentVOC"), .rule = Rule::RequiredRange, .min = 0, .max = 100},
        {.control = QStringLiteral("txtFUG_EquipElev"), .rule = Rule::RequiredRange, .min = 10, .max = 350},
        {.control = QStringLiteral("cmbFUG_CountType"), .rule = Rule::Required},
        {.control = kLDAR, .rule = Rule::Required},
    };
    // Each count must be present and at least 0, so a blank or negative count gets a finding under
    // its Tag.
    for (const Count& c : kCounts)
        fields.rows.push_back({.control = QString::fromLatin1(c.control), .rule = Rule::RequiredMinimum, .min = 0});
    // The hook row follows all count rows and runs after the required check on the size.
    fields.rows.push_back({.control = kFacilitySize, .rule = Rule::Hook, .hook = kFacilitySizeCheck});
    // Months and method are required only while LDAR shows "Yes". With any other answer each
    // clears its own message, so a finding raised under "Yes" goes away once the answer changes.
    for (const QString& detail : {kMonths, kMethod})
        fields.rows.push_back(
            {.control = detail, .rule = Rule::Required, .when = kLDARInPlace, .off = FieldCheck::WhenOff::ClearOwnMessage});
    t.checks = {std::move(fields)};
    return t;
}

class FugitivesModule : public EquipmentScreen {
public:
    // Each module is built over the single static table from FugitivesScreenType.
    explicit FugitivesModule(Session& s) : EquipmentScreen(s, FugitivesScreenType()) {}

protected:
    // The facility size against the total of the counts: a size chosen whose range the total
    // leaves files the mismatch under the size's Tag and colours the list; otherwise only that
    // finding goes and the colour stays as the required check left it.
    bool checkHook(const FieldCheck& row, const QcTarget& at) override {
        // Any other hook name returns false without touching the QC records or colours.
        if (row.hook != kFacilitySizeCheck)
            return false;
        forms::Control& size = control(kFacilitySize);
        // Example: "Small (<=1000 components)" with counts adding up to 1200 gives a mismatch.
        // With 800 it gives none, and any earlier mismatch record is cleared.
        const bool mismatch = FacilitySizeMismatch(size.text(), inventoryTotal());
        if (mismatch) {
            // Add-or-update keeps one record per Tag and message when the check runs again.
            AddOrUpdateQCRecord(s_, at, size.tag(), kSizeMismatch);
            SetQCBackColor(at, true, size);
        } else {
            ClearQCRecordIfDesc(s_, at, size.tag(), kSizeMismatch);
        }
        return mismatch;
    }

private:
    // The sum of the counts as stored: a box without a number adds 0. Held in single precision;
    // a total too large for it is infinite, above every limit.
    float inventoryTotal() const {
        QStringList boxes;
        for (const Count& c : kCounts)
            boxes << QString::fromLatin1(c.control);
        return NarrowToSingle(sumOfBoxes(boxes));
    }

    // The bounds overlap: a total of exactly 1000 fits Small and Medium, and 10000 fits Medium and
    // Large. Medium with 999 or 10001 is a mismatch, and Large with 9999 is one.
    static bool FacilitySizeMismatch(const QString& size, float total) {
        if (size == kSizes[0])
            return total > 1000;
        if (size == kSizes[1])
            return total < 1000 || total > 10000;
        if (size == kSizes[2])
            return total < 10000;
        return false;   // no size chosen: the required check speaks for it
    }
};

}  // namespace

// The table is built on the first call and the same object is returned afterwards.
const EquipmentScreenType& FugitivesScreenType() {
    static const EquipmentScreenType type = makeFugitives();
    return type;
}

std::unique_ptr<EquipmentModule> MakeFugitivesModule(Session& s) {
    return std::make_unique<FugitivesModule>(s);
}

}  // namespace tulve
