/*
 * Builds the field tables for the operator panel, the registration dialog and the structure panel
 * as vectors of BoundField. The anonymous-namespace builders fill each record's control, caption,
 * tag, column, stored form and parent. operatorRecord gives the ten operator fields that both
 * OperatorFields and RegistrationFields start from, and stacked places those fields in one column.
 * structureRecord places every structure field with fixed twip coordinates instead. Each public
 * function builds its vector once, in a function-local static, and returns a span over it, so the
 * span stays valid until program exit.
 */
#include "core/record_fields.h"

#include "core/operator_masks.h"

#include <vector>

namespace tulve {

using forms::Geometry;
using forms::Kind;

namespace {

// An operator's field: a text box, or a masked box for the phone and fax numbers. The texts
// are stored trimmed; `length` is the column's.
BoundField operatorField(const char* control, const char* caption, const char* tag, const char* column, int length,
                         const QString& mask = {}) {
    // An empty mask gives a plain TextBox and any other mask a MaskedEdit, so only the phone and
    // fax fields become masked. No parent, page or places are set here: callers add them
    // afterwards.
    return {.control = QString::fromLatin1(control), .kind = mask.isEmpty() ? Kind::TextBox : Kind::MaskedEdit,
            .caption = QString::fromLatin1(caption), .tag = QString::fromLatin1(tag),
            .column = QString::fromLatin1(column), .stored = Stored::TrimmedText, .length = length, .mask = mask};
}

// One field under the other on a page: the label left of its box, 420 twips a row.
std::vector<BoundField> stacked(std::vector<BoundField> fields, const std::vector<int>& widths, int top,
                                Geometry label, int boxLeft) {
    // widths must hold at least fields.size() entries, one per field by index. Only the label's
    // left, width and height are used; its top follows the row. For example, top 1320 puts the
    // first box at 1320 and its label at 1365, and the second box at 1740.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i].labelAt = {label.left, top + 45, label.width, label.height};
        fields[i].boxAt = {boxLeft, top, widths[i], 315};
        top += 420;
    }
    return fields;
}

// The order of these ten fields is fixed, and RegistrationFields replaces their captions by index
// from its own ten-entry table. Inserting or reordering a field here would put the wrong dialog
// caption on a field.
std::vector<BoundField> operatorRecord() {
    return {
        operatorField("txtUSER_Company", "Company Name:", "Company Name", "CO_NAME", 50),
        operatorField("txtUSER_Address1", "Address 1:", "Address 1", "ADDR1", 50),
        operatorField("txtUSER_Address2", "Address 2:", "Address 2", "ADDR2", 50),
        operatorField("txtUSER_City", "City:", "City", "City", 50),
        operatorField("txtUSER_State", "State:", "State", "State", 50),
        operatorField("txtUSER_Zip", "Zip Code:", "Zip Code", "Zip", 15),
        operatorField("txtUSER_Contact", "Contact Name:", "Contact Name", "Contact", 50),
        operatorField("txtUSER_Phone", "Phone:", "Phone", "Phone", 0, kPhoneMask),
        operatorField("txtUSER_Fax", "     Fax:", "Fax", "Fax", 0, kFaxMask),
        operatorField("txtUSER_Email", "   Email:", "Email", "Email", 0),
    };
}

// Structure panel places. Places on a tab page count from the top of the tab strip, its tabs
// included.
constexpr int kRow = 315;
// X positions, in twips, of the two label/box column pairs on page 0 of the structure tab strip.
constexpr int kLeftLabel = 240, kLeftBox = 2550, kRightLabel = 4200, kRightBox = 6650;
// Tops of the five page-0 rows, 420 apart. These are counted from the top of the tab strip, so the
// first row sits below the tabs.
constexpr int kPage0[] = {540, 960, 1380, 1800, 2220};
// Tops of the seven rows of the sales-gas page. The gas helpers index this table with a row that
// must lie in 0 to 6.
constexpr int kGasRows[] = {960, 1380, 1800, 2220, 2640, 3060, 3480};

// Each label is placed 45 below its box's top on the same row height, which is the same offset
// stacked uses. Box width defaults to 1500 unless the caller narrows or widens it.
constexpr Geometry left(int top, int width = 1500) { return {kLeftBox, top, width, kRow}; }
constexpr Geometry leftLabel(int top) { return {kLeftLabel, top + 45, 2250, kRow}; }
constexpr Geometry right(int top) { return {kRightBox, top, 1450, kRow}; }
constexpr Geometry rightLabel(int top) { return {kRightLabel, top + 45, 2400, kRow}; }
constexpr Geometry gasLeft(int row) { return {2300, kGasRows[row], 1200, kRow}; }
constexpr Geometry gasLeftLabel(int row) { return {240, kGasRows[row] + 45, 2000, kRow}; }
constexpr Geometry gasRight(int row) { return {6250, kGasRows[row], 1200, kRow}; }
constexpr Geometry gasRightLabel(int row) { return {4200, kGasRows[row] + 45, 2000, kRow}; }

// The parent names written into the fields. kTab is the tab strip that holds pages 0 and 1, and
// kActivity is the frame of monthly values.
const QString kTab = QStringLiteral("tabSTRUCTURE");
const QString kActivity = QStringLiteral("fraStructureActivity");

// A text box of the structure's description on page 0.
BoundField location(const char* control, const char* caption, const char* tag, const char* column, Stored stored,
                    Geometry labelAt, Geometry boxAt) {
    // Fields built here are left at BoundField's default kind and edit mode. The stored form is
    // chosen per call, so IDs and names stay text while coordinates and depths are numbers.
    return {.control = QString::fromLatin1(control), .caption = QString::fromLatin1(caption),
            .tag = QString::fromLatin1(tag), .column = QString::fromLatin1(column), .stored = stored,
            .parent = kTab, .page = 0, .labelAt = labelAt, .boxAt = boxAt};
}

// A number of the structure's month in the activity frame; no caption: it sits under the
// grid's headings.
BoundField monthly(const char* control, const char* caption, const char* tag, const char* column, Geometry labelAt,
                   Geometry boxAt) {
    // A null caption gives a null QString rather than an empty one. The captionless boxes are also
    // given empty label places ({}). No page is set because the parent is a frame, not the tab
    // strip.
    return {.control = QString::fromLatin1(control), .caption = caption ? QString::fromLatin1(caption) : QString(),
            .tag = QString::fromLatin1(tag), .mode = FieldMode::Activity, .column = QString::fromLatin1(column),
            .stored = Stored::Number, .parent = kActivity, .labelAt = labelAt, .boxAt = boxAt};
}

// A mole fraction of the sales gas on page 1.
BoundField gas(const char* control, const char* caption, const char* tag, const char* column, Geometry labelAt,
               Geometry boxAt) {
    // Gas fields are numbers on page 1 of the tab strip. This differs from location, which always
    // puts its fields on page 0.
    return {.control = QString::fromLatin1(control), .caption = QString::fromUtf8(caption),
            .tag = QString::fromLatin1(tag), .column = QString::fromLatin1(column), .stored = Stored::Number,
            .parent = kTab, .page = 1, .labelAt = labelAt, .boxAt = boxAt};
}

// The vector's order runs: page-0 description, month status, monthly grid, comments, gas
// composition, computed total, then the two exemption lists.
std::vector<BoundField> structureRecord() {
    // The first two entries must stay the two ID fields, because they are made read-only by index
    // after the list is built.
    std::vector<BoundField> fields{
        location("txtSTRUCTURE_CmplxID", "VESK Cmplx. ID:", "", "CMPLX_ID_NUM", Stored::Text, leftLabel(kPage0[0]),
                 left(kPage0[0], 1000)),
        location("txtSTRUCTURE_StructID", "VESK Struct. ID:", "", "STRUCT_NUM", Stored::Text, rightLabel(kPage0[0]),
                 {kRightBox, kPage0[0], 600, kRow}),
        location("txtSTRUCTURE_Area", "Area:", "Area", "Area", Stored::Text, leftLabel(kPage0[1]),
                 left(kPage0[1], 1000)),
        location("txtSTRUCTURE_Block", "Block:", "Block", "Block", Stored::Text, rightLabel(kPage0[1]),
                 right(kPage0[1])),
        location("txtSTRUCTURE_Name", "Structure Name:", "Structure Name", "Name", Stored::Text,
                 leftLabel(kPage0[2]), left(kPage0[2], 1600)),
        location("txtSTRUCTURE_LeaseNo", "Lease Number:", "Lease No.", "LEASE_NUM", Stored::Text,
                 rightLabel(kPage0[2]), right(kPage0[2])),
        location("txtSTRUCTURE_Lat", "Latitude (dec. degrees):", "Latitude", "LATITUDE", Stored::Number,
                 leftLabel(kPage0[3]), left(kPage0[3])),
        location("txtSTRUCTURE_Lon", "Longitude (dec. degrees):", "Longitude", "LONGITUDE", Stored::Number,
                 rightLabel(kPage0[3]), right(kPage0[3])),
        location("txtSTRUCTURE_DistShore", "Distance To Shore (mi):", "Distance to Shore", "DIST_TO_SHORE",
                 Stored::Number, leftLabel(kPage0[4]), left(kPage0[4])),
        location("txtSTRUCTURE_WaterDepth", "Water Depth (ft):", "Water Depth (ft)", "WATER_DEPTH_FT",
                 Stored::Number, rightLabel(kPage0[4]), right(kPage0[4])),

        // The month's status first: loading it shows or hides the notice of an inactive month.
        {.control = QStringLiteral("chkSTRUCTURE_Status"), .kind = Kind::CheckBox,
         .caption = QStringLiteral("No Emissions to Report"), .mode = FieldMode::Activity,
         .column = QStringLiteral("STATUS"), .stored = Stored::MonthStatus, .parent = QStringLiteral("Frame1"),
         .boxAt = {90, 240, 2280, kRow}},
        // The monthly grid: "Production" and "Total Throughput" over crude oil and natural
        // gas, "Total Fuel Usage" beside them.
        monthly("txtSTRUCTURE_ProdOil", nullptr, "Crude Oil Production", "PROD_OIL", {}, {2100, 600, 1300, kRow}),
        monthly("txtSTRUCTURE_ThruOil", nullptr, "Crude Oil Throughput", "THRU_OIL", {}, {3500, 600, 1300, kRow}),
        monthly("txtSTRUCTURE_TotalFuelUsageNG", "Natural Gas (Mscf):", "Usage: Natural Gas", "TOT_FUEL_USE_NG",
                {4900, 645, 1750, kRow}, {6700, 600, 1500, kRow}),
        monthly("txtSTRUCTURE_ProdNG", nullptr, "Natural Gas Production", "PROD_NG", {}, {2100, 1020, 1300, kRow}),
        monthly("txtSTRUCTURE_ThruNG", nullptr, "Natural Gas Throughput", "THRU_NG", {}, {3500, 1020, 1300, kRow}),
        monthly("txtSTRUCTURE_TotalFuelUsageGasoline", "Gasoline (gal):", "Usage: Gasoline", "TOT_FUEL_USE_GAS",
                {4900, 1065, 1750, kRow}, {6700, 1020, 1500, kRow}),
        monthly("txtSTRUCTURE_TotalFuelUsageDiesel", "Diesel (gal):", "Usage: Diesel", "TOT_FUEL_USE_DIE",
                {4900, 1485, 1750, kRow}, {6700, 1440, 1500, kRow}),
        {.control = QStringLiteral("txtSTRUCTURE_Comments"), .caption = QStringLiteral("Comments:"),
         .tag = QStringLiteral("Comments"), .mode = FieldMode::Activity, .column = QStringLiteral("COMNT_TXT"),
         .converter = &converters::EmptyBoxForNull(), .multiLine = true, .parent = kActivity,
         .labelAt = {120, 1965, 1950, kRow}, .boxAt = {2100, 1920, 3700, 900}},

        // Sales-gas composition, mole %.
        gas("txtSTRUCTURE_SalesGasH2SContent", "H2S:", "Separator Oil H2S Content", "SalesGasH2SContent",
            gasLeftLabel(0), gasLeft(0)),
        gas("txtSTRUCTURE_SalesGasCO2Content", "CO2:", "Separator Oil CO2 Content", "SalesGasCO2Content",
            gasLeftLabel(1), gasLeft(1)),
        gas("txtSTRUCTURE_SalesGasO2Content", "O2:", "Separator Oil O2 Content", "SalesGasO2Content",
            gasLeftLabel(2), gasLeft(2)),
        gas("txtSTRUCTURE_SalesGasN2Content", "N2:", "Separator Oil N2 Content", "SalesGasN2Content",
            gasLeftLabel(3), gasLeft(3)),
        gas("txtSTRUCTURE_SalesGasC1Content", "Methane:", "Separator Oil Methane Content", "SalesGasC1Content",
            gasLeftLabel(4), gasLeft(4)),
        gas("txtSTRUCTURE_SalesGasC2Content", "Ethane", "Separator Oil Ethane Content", "SalesGasC2Content",
            gasLeftLabel(5), gasLeft(5)),
        gas("txtSTRUCTURE_SalesGasC3Content", "C3 Hydrocarbons:", "Separator Oil C3 Content", "SalesGasC3Content",
            gasLeftLabel(6), gasLeft(6)),
        gas("txtSTRUCTURE_SalesGasiC4Content", "i-C4 Hydrocarbons:", "Separator Oil i-C4 Content",
            "SalesGasiC4Content", gasRightLabel(0), gasRight(0)),
        gas("txtSTRUCTURE_SalesGasnC4Content", "n-C4 Hydrocarbons:", "Separator Oil n-C4 Content",
            "SalesGasnC4Content", gasRightLabel(1), gasRight(1)),
        gas("txtSTRUCTURE_SalesGasiC5Content", "i-C5 Hydrocarbons:", "Separator Oil i-C5 Content",
            "SalesGasiC5Content", gasRightLabel(2), gasRight(2)),
        gas("txtSTRUCTURE_SalesGasnC5Content", "n-C5 Hydrocarbons:", "Separator Oil n-C5 Content",
            "SalesGasnC5Content", gasRightLabel(3), gasRight(3)),
        gas("txtSTRUCTURE_SalesGasC6Content", "C6 Hydrocarbons:", "Separator Oil C6 Content", "SalesGasC6Content",
            gasRightLabel(4), gasRight(4)),
        gas("txtSTRUCTURE_SalesGasC7Content", "C7 Hydrocarbons:", "Separator Oil C7 Content", "SalesGasC7Content",
            gasRightLabel(5), gasRight(5)),
        gas("txtSTRUCTURE_SalesGasC8Content", "C8+ Hydrocarbons:", "Separator Oil C8 Content",
            "SalesGasC8PlusContent", gasRightLabel(6), gasRight(6)),
    };
    // Never typed in: the sales-gas check of End Edit & Save writes the sum into it.
    BoundField total = gas("txtSTRUCTURE_SalesGasTotal", "Sales Gas Total:", "Sales Gas Composition Total",
                           "SALES_GAS_TOTAL", {4200, 4065, 2000, kRow}, {6250, 4020, 1200, kRow});
    // The total is built with gas() and then changed, since gas() sets no entry mode. It is
    // appended after the fourteen composition fields, so it stays the last gas field.
    total.entry = Entry::Computed;
    // Appending at the end leaves indices 0 and 1 pointing at the complex and structure IDs, which
    // the next statement relies on.
    fields.push_back(total);
    // The keys are shown, never changed.
    fields[0].entry = fields[1].entry = Entry::Shown;

    // The exemption, in the frame that takes the activity frame's place in Description Edit
    // Mode; its lists are loaded after the boxes, the first before the second (choosing "No"
    // in the first empties the second).
    const QString exempt = QStringLiteral("fraStructureDescriptive");
    // Stored as a list position, so the order of items is part of the stored value. Swapping "No"
    // and "Yes" would make existing rows read as the other answer.
    fields.push_back({.control = QStringLiteral("cmbMinorSourceExempt"), .kind = Kind::ComboBox,
                      .caption = QStringLiteral("Minor Source Exempt from Reporting:"),
                      .column = QStringLiteral("MINOR_SOURCE_EXEMPT"), .stored = Stored::ListPosition,
                      .items = {QStringLiteral("No"), QStringLiteral("Yes")}, .nullPosition = 0, .parent = exempt,
                      .labelAt = {120, 345, 3000, kRow}, .boxAt = {3200, 300, 1000, kRow}});
    // This list has a tag but no caption or label place. It sits on the same row as the first list
    // (top 300), to its right at x 4400, and its first item is an empty string.
    fields.push_back({.control = QStringLiteral("cmbMinorSourceExemptWhat"), .kind = Kind::ComboBox,
                      .tag = QStringLiteral("Minor Source Exempt from Reporting"),
                      .column = QStringLiteral("MINOR_SOURCE_EXEMPT_WHAT"), .stored = Stored::ListPosition,
                      .items = {QString(), QStringLiteral("Caisson"), QStringLiteral("Living Quarters"),
                                QStringLiteral("Wellhead Protector"), QStringLiteral("Other (describe in coments)")},
                      .parent = exempt, .boxAt = {4400, 300, 2600, kRow}});
    // The structure table holds 36 fields in total.
    return fields;
}

}  // namespace

// Built on the first call only; later calls return the same span over the static vector.
std::span<const BoundField> OperatorFields() {
    // The ten widths match operatorRecord's ten fields index by index. Rows start at 1320, labels
    // sit at x 360 with width 1800, and boxes sit at x 2280.
    static const std::vector<BoundField> fields = [] {
        std::vector<BoundField> f =
            stacked(operatorRecord(), {4800, 4800, 4800, 3000, 1500, 1500, 4800, 3000, 2200, 4800}, 1320,
                    {360, 0, 1800, 285}, 2280);
        // Parent and page are set after stacking because operatorRecord leaves them unset, so they
        // are not shared with the registration dialog.
        for (BoundField& field : f) {
            field.parent = QStringLiteral("tabUSER");
            field.page = 0;
        }
        return f;
    }();
    return fields;
}

// Like the operator table, but with the dialog's captions and places, and with the company number
// added in front.
std::span<const BoundField> RegistrationFields() {
    static const std::vector<BoundField> fields = [] {
        // Ten captions, index-aligned with operatorRecord's fields. The padded " Fax:" and "
        // Email:" keep the spacing of the operator captions.
        static const char* const kCaptions[] = {"Company Name*:", "Address 1*:",     "Address 2:", "City*:",
                                                "State*:",        "Zip Code*:",      "Contact Name*:",
                                                "Phone*:",        "     Fax:",       "   Email*:"};
        // A fresh copy per call of operatorRecord, so rewriting captions here leaves
        // OperatorFields untouched.
        std::vector<BoundField> record = operatorRecord();
        for (std::size_t i = 0; i < record.size(); ++i)
            record[i].caption = QString::fromLatin1(kCaptions[i]);
        // The company number comes first and has no parent, page, tag or length. Its kind is left
        // at BoundField's default.
        std::vector<BoundField> f{{.control = QStringLiteral("txtUserID"),
                                   .caption = QStringLiteral("VESK Company No*:"),
                                   .column = QStringLiteral("VESK_CO_NUM"),
                                   .stored = Stored::TrimmedText}};
        // The operator fields follow the company number, so the dialog loads and lays it out
        // first.
        for (BoundField& field : record)
            f.push_back(std::move(field));
        // Eleven widths: 1000 for the company number, then one per operator field. Rows start at
        // 960, so Company Name lands at 1380 and Email, the eleventh row, at 960 + 10 × 420 =
        // 5160.
        return stacked(std::move(f), {1000, 4200, 4200, 4200, 2800, 1400, 1400, 4200, 3000, 2200, 4200}, 960,
                       {240, 0, 1900, 285}, 2220);
    }();
    return fields;
}

// The structure table is built once on first use; structureRecord places its fields itself, so no
// stacking is needed.
std::span<const BoundField> StructureFields() {
    static const std::vector<BoundField> fields = structureRecord();
    return fields;
}

}  // namespace tulve
