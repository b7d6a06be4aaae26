// Fugitive components through the main window: a screen of Description Edit Mode only, its
// stored codes and texts, the leak detection details that follow their answer, and the checks
// with the facility size against the total of the counts.
#include "core/qc_run.h"
#include "tests/equipment/check_cases.h"

#include <vector>

namespace tulve {
namespace {

using test::EquipmentInventory;

// Equipment type code passed to every EquipmentInventory and to RunCheckCase in this file, so each
// test opens a fugitives entry.
const QString kFug = QStringLiteral("FUG");
// Refers to the shared blank finding, so the blank findings expected here match what the shared
// check cases compare against.
const QString& kBlank = test::kBlankFinding;
// Finding filed under the "Facility Size" tag when the chosen size doesn't fit the total of the
// eighteen counts.
const QString kMismatch = QStringLiteral("Facility Size doesn't match inventory");
// The three size captions are in list order, so their item indexes 0, 1 and 2 match the stored
// codes S, M and L in the load cases. The size cases show the bounds: a total of 1000 passes both
// small and medium, and 10000 passes both medium and large.
const QString kSmall = QStringLiteral("Small (<=1000 components)");
const QString kMedium = QStringLiteral("Medium (1000-10,000 components)");
const QString kLarge = QStringLiteral("Large (>10,000 components)");

// The eighteen counts in screen and check order, with their columns.
const std::pair<const char*, const char*> kCounts[] = {
    {"txtFUG_Valves", "VALVES_QTY"},
    {"txtFUG_PumpSeals", "PUMP_SEALS_QTY"},
    {"txtFUG_Connectors", "Connectors_qty"},
    {"txtFUG_Flanges", "Flanges_qty"},
    {"txtFUG_OpenEndedLines", "Open_Ended_Lines_qty"},
    {"txtFUG_CentCompWetSeals", "CENTCOMPWET_SEALS_QTY"},
    {"txtFUG_CentCompDrySeals", "CENTCOMPDRY_SEALS_QTY"},
    {"txtFUG_RecipCompSeals", "RECIPCOMP_SEALS_QTY"},
    {"txtFUG_OtherCompSeals", "OTH_COMP_SEALS_QTY"},
    {"txtFUG_Diaphragms", "Diaphragms_qty"},
    {"txtFUG_Drains", "Drains_qty"},
    {"txtFUG_DumpArms", "Dump_Arms_qty"},
    {"txtFUG_Hatches", "Hatches_qty"},
    {"txtFUG_Instruments", "Instruments_qty"},
    {"txtFUG_Meters", "Meters_qty"},
    {"txtFUG_PressureReliefValves", "PRES_RELIEF_VALVES_QTY"},
    {"txtFUG_PolishedRods", "POLISHED_RODS_QTY"},
    {"txtFUG_OtherReliefValves", "OTH_RELIEF_VALVES_QTY"},
};

// A description that passes every check: gas, small, no LDAR programme, ten of each kind.
void storeValidFugitives(EquipmentInventory& inv) {
    // Codes are stored, not captions: 'GA' shows as "Gas" and 'S' as the small item. WGT_PER_VOC
    // 50 lies inside 0 to 100 and EQUIP_ELEV 100 inside 10 to 350. With 'No' for LDAR, the months
    // and method may stay blank without a finding.
    inv.setDescs("STREAM_TYP = 'GA', FACIL_SIZE = 'S', WGT_PER_VOC = 50, EQUIP_ELEV = 100, COUNT_TYPE = 'Actual', "
                 "IS_LDAR_IN_PLACE = 'No'");
    // Ten of each count gives 18 x 10 = 180, which is under 1000 and so consistent with the small
    // size. Only the column half of each pair is used here.
    for (const auto& [control, column] : kCounts)
        inv.setDesc(column, 10);
}

// The fugitives entry shown in Description Edit Mode; editing when asked.
void showFugitives(EquipmentInventory& inv, bool edit = false) {
    // Most tests browse the stored values; passing true presses Edit so typing and choosing reach
    // the controls.
    inv.start();
    inv.showDescription();
    if (edit)
        inv.press("cmdEdit");
}

// Checks the description screen against the expected captions, tags, labels, list items, tab order
// and layout, all while browsing.
TEST(FugitivesScreen, IsItsTableOnTwoPagesInReadingOrder) {
    EquipmentInventory inv(kFug);
    showFugitives(inv);
    // Stops here if no module was loaded, since every later line reads its screen.
    ASSERT_NE(inv.module(), nullptr);
    forms::Form& f = inv.screen();
    EXPECT_EQ(f.name(), QStringLiteral("frmFUG"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(inv.c("fraFUG").caption(), QStringLiteral("Fugitives"));
    forms::Control& tabs = inv.c("tabFUG");
    // Stops before tabCaption(1) is read when the strip doesn't have exactly two pages.
    ASSERT_EQ(tabs.tabCount(), 2);
    EXPECT_EQ(tabs.tabCaption(0), QStringLiteral("&General Information"));
    EXPECT_EQ(tabs.tabCaption(1), QStringLiteral("QC Results"));

    // One expected input: the control name, the caption of its paired label, and the tag that QC
    // findings are filed under.
    struct Row {
        const char* control;
        const char* label;
        const char* tag;
    };
    // Listed in reading order, which is also the expected tab order. Comments has an empty tag, so
    // no finding can name it.
    std::vector<Row> rows = {
        {"cmbFUG_StreamType", "Stream Type:", "Stream Type"},
        {"cmbFUG_FacilitySize", "Facility Size:", "Facility Size"},
        {"txtFUG_WeightPercentVOC", "Avg. VOC Weight Percent of Fugitives:", "VOC Weight %"},
        {"txtFUG_EquipElev", "Avg Equipment Elev. (ft above msl):", "Equipment Elevation"},
        {"cmbFUG_CountType", "Actual or Default Counts?", "Count Type"},
        {"cmbFUG_IsLDARInPlace", "Is active Leak Detection and Repair (LDAR) program in place?", "LDAR Program"},
        {"txtFUG_MonthsBetweenInspections", "Number of months between inspections", "Months Between Inspections"},
        {"cmbFUG_MethodOfInspection", "Method of inspection", "Method of Inspection"},
        {"txtFUG_Valves", "Valves:", "No. Valves"},
        {"txtFUG_PumpSeals", "Pump Seals:", "No. Pump Seals"},
        {"txtFUG_Connectors", "Connectors:", "No. Connectors"},
        {"txtFUG_Flanges", "Flanges:", "No. Flanges"},
        {"txtFUG_OpenEndedLines", "Open Ended Lines:", "No. Open Ended Lines"},
        {"txtFUG_CentCompWetSeals", "Centrifugal Compressors-# Wet seals:", "No. Compressor wet seals"},
        {"txtFUG_CentCompDrySeals", "Centrifugal Compressors-# Dry seals:", "No. Compressor dry seals"},
        {"txtFUG_RecipCompSeals", "Recip. Comp. - # Shaft packing seals:", "No. Recip Compressor seals"},
        {"txtFUG_OtherCompSeals", "Other Compressors - # seals:", "No. Other Compressor seals"},
        {"txtFUG_Diaphragms", "Diaphragms:", "No. Diaphragms"},
        {"txtFUG_Drains", "Drains:", "No. Drains"},
        {"txtFUG_DumpArms", "Dump Arms:", "No. Dump Arms"},
        {"txtFUG_Hatches", "Hatches:", "No. Hatches"},
        {"txtFUG_Instruments", "Instruments:", "No. Instruments"},
        {"txtFUG_Meters", "Meters:", "No. Meters"},
        {"txtFUG_PressureReliefValves", "Pressure Relief Valves:", "No. Pressure Relief Valves"},
        {"txtFUG_PolishedRods", "Polished Rods:", "No. Polished Rods"},
        {"txtFUG_OtherReliefValves", "Other Relief Valves:", "No. Other Relief Valves"},
        {"txtFUG_Comments", "Comments:", ""},
    };
    QStringList expectedOrder;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.control);
        forms::Control& c = inv.c(r.control);
        // Builds the expected order from the rows as they are checked, so the order and the row
        // table can't drift apart.
        expectedOrder << c.name();
        EXPECT_EQ(c.tag(), QString::fromLatin1(r.tag));
        EXPECT_EQ(c.page(), 0);
        EXPECT_TRUE(c.visible());
        // The label name comes from the control name: "lbl" plus everything after the three-letter
        // prefix. For example, "txtFUG_Valves" becomes "lblFUG_Valves" and "cmbFUG_StreamType"
        // becomes "lblFUG_StreamType".
        EXPECT_EQ(f[QStringLiteral("lbl") + c.name().mid(3)].caption(), QString::fromLatin1(r.label));
        // Every combo must be a pick-only list, so no value outside its items can be typed in.
        if (c.kind() == forms::Kind::ComboBox) {
            EXPECT_TRUE(c.dropDownList());   // pick only
        }
    }
    // The tab order is the reading order: the inputs in the order they were made.
    QStringList order;
    // The screen's controls are walked in creation order. Only visible text and combo boxes count,
    // so labels, frames and buttons don't affect the order.
    for (const forms::Control* c : f.controls())
        if (c->visible() && (c->kind() == forms::Kind::TextBox || c->kind() == forms::Kind::ComboBox))
            order << c->name();
    // List equality checks both membership and order, so an extra visible input anywhere on the
    // screen also fails.
    EXPECT_EQ(order, expectedOrder);

    // The item order matters: the load cases map LO, HO, OG, OW, GA and NG to indexes 0 to 5.
    EXPECT_EQ(inv.c("cmbFUG_StreamType").listItems(), (QStringList{"Light Oil (>=20 APIG)", "Heavy Oil (<20 APIG)",
                                                                     "Oil/Water/Gas", "Oil/Water", "Gas", "NGL"}));
    EXPECT_EQ(inv.c("cmbFUG_FacilitySize").listItems(), (QStringList{kSmall, kMedium, kLarge}));
    EXPECT_EQ(inv.c("cmbFUG_CountType").listItems(), (QStringList{"Actual", "Default"}));
    EXPECT_EQ(inv.c("cmbFUG_IsLDARInPlace").listItems(), (QStringList{"Yes", "No"}));
    EXPECT_EQ(inv.c("cmbFUG_MethodOfInspection").listItems(),
              (QStringList{"Optical Instrument", "Vapor Analyzer", "Visual Inspection"}));
    // The three-character limit is what cuts "1234" to "123" in the editing test.
    EXPECT_EQ(inv.c("txtFUG_MonthsBetweenInspections").maxLength(), 3);
    EXPECT_EQ(inv.c("txtFUG_Comments").maxLength(), 255);
    EXPECT_TRUE(inv.c("txtFUG_Comments").multiLine());
    EXPECT_EQ(inv.c("lblFUG_Inventory").caption(), QStringLiteral("Equipment Inventory (number of components)"));

    // No month: no status box, no label for an inactive month.
    EXPECT_FALSE(f.has(QStringLiteral("Frame1")));
    // No status controls exist on this screen, unlike screens that carry an active month.
    EXPECT_FALSE(f.has(QStringLiteral("lblNoEmissions")));
    EXPECT_FALSE(f.has(QStringLiteral("chkFUG_Status")));
    // The results grid sits on the second page, index 1.
    EXPECT_EQ(inv.results().page(), 1);
    EXPECT_EQ(inv.results().columns(), (QStringList{"Field Name", "Error Description", "Operator Comment"}));
    EXPECT_EQ(inv.c("cmdFUG_EditQCComment").caption(), QStringLiteral("Edit QC Comment"));
    EXPECT_EQ(inv.c("lblFUG_QCDate").caption(), QStringLiteral("Date of Last QC: "));
    // Loading shows no dialog. On failure, the collected messages are printed.
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();

    // Every input lies inside the tab strip, under its tabs, and covers no other input or label.
    const forms::Geometry strip = tabs.geometry();
    // Collects the visible controls placed directly on the first page of the tab strip; controls
    // on the second page are not checked.
    std::vector<const forms::Control*> onPage;
    for (const forms::Control* c : f.controls())
        if (c->parentName() == tabs.name() && c->page() == 0 && c->visible())
            onPage.push_back(c);
    // Two rectangles overlap when each starts before the other ends on both axes. The comparison
    // is strict, so edges that only touch don't overlap. For example, left 0 width 100 against
    // left 100 gives 100 < 100, which is false, so there is no overlap.
    auto overlap = [](const forms::Geometry& a, const forms::Geometry& b) {
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
               b.top < a.top + a.height;
    };
    for (const forms::Control* a : onPage) {
        const forms::Geometry g = a->geometry();
        // Positions are compared with the strip's own width and height, so they are taken relative
        // to the strip. A top of 360 or more keeps a control below the tabs.
        EXPECT_GE(g.top, 360) << a->name().toStdString();
        EXPECT_LE(g.left + g.width, strip.width) << a->name().toStdString();
        EXPECT_LE(g.top + g.height, strip.height) << a->name().toStdString();
        // A label is skipped only as the first of a pair. It is still compared as the second, so
        // an input covering a label fails while two labels may overlap each other.
        if (a->kind() == forms::Kind::Label)
            continue;
        for (const forms::Control* b : onPage) {
            if (a != b) {
                // Each pair is tested in both orders, and a failure names both controls.
                EXPECT_FALSE(overlap(g, b->geometry())) << a->name().toStdString() << " / " << b->name().toStdString();
            }
        }
    }
}

// With LDAR "Yes" stored, the inspection details could be opened, yet browsing still locks every
// input.
TEST(FugitivesScreen, LocksAndUnlocksEveryInputAndEditStartsOnTheFirstBox) {
    EquipmentInventory inv(kFug);
    storeValidFugitives(inv);
    inv.setDesc("IS_LDAR_IN_PLACE", QStringLiteral("Yes"));
    showFugitives(inv);
    // Every count is locked and shows the locked colour while browsing.
    for (const auto& [control, column] : kCounts) {
        EXPECT_TRUE(inv.c(control).locked()) << control;
        EXPECT_EQ(inv.c(control).backColor(), LockedColor) << control;
    }
    EXPECT_TRUE(inv.c("txtFUG_MonthsBetweenInspections").locked());
    EXPECT_TRUE(inv.c("txtFUG_Comments").locked());
    // The QC comment button is disabled until editing starts.
    EXPECT_FALSE(inv.c("cmdFUG_EditQCComment").enabled());
    EXPECT_TRUE(inv.results().locked());   // read-only: no selection while browsing
    EXPECT_EQ(inv.results().backColor(), LockedColor);

    // Edit marks the frame through its caption, bold font and fore colour.
    inv.press("cmdEdit");
    EXPECT_EQ(inv.c("fraFUG").caption(), QStringLiteral("Fugitives - EDIT DATA"));
    EXPECT_TRUE(inv.c("fraFUG").fontBold());
    EXPECT_EQ(inv.c("fraFUG").foreColor(), 0xC0u);
    // A sample of the inputs: the first combo, a number box, a count, and both LDAR details, which
    // the stored "Yes" opens.
    for (const char* name : {"cmbFUG_StreamType", "txtFUG_EquipElev", "txtFUG_Meters",
                             "txtFUG_MonthsBetweenInspections", "cmbFUG_MethodOfInspection"}) {
        EXPECT_FALSE(inv.c(name).locked()) << name;
        EXPECT_EQ(inv.c(name).backColor(), EditableColor) << name;
    }
    // The file has no column for the comments: the box stays locked while editing too, so
    // nothing is typed there that a save would throw away.
    EXPECT_TRUE(inv.c("txtFUG_Comments").locked());
    EXPECT_EQ(inv.c("txtFUG_Comments").backColor(), LockedColor);
    // Editing enables the QC comment button and gives the results grid the editable colour.
    EXPECT_TRUE(inv.c("cmdFUG_EditQCComment").enabled());
    EXPECT_EQ(inv.results().backColor(), EditableColor);
    // Naming no box, Edit Data starts on the first box the user may type in.
    EXPECT_EQ(inv.screen().activeName(), QStringLiteral("cmbFUG_StreamType"));

    // Cancel brings back the plain caption and font, and locks the details again.
    inv.press("cmdCancel");
    EXPECT_EQ(inv.c("fraFUG").caption(), QStringLiteral("Fugitives"));
    EXPECT_FALSE(inv.c("fraFUG").fontBold());
    EXPECT_TRUE(inv.c("txtFUG_MonthsBetweenInspections").locked());
}

TEST(FugitivesScreen, HasNoActivityEditModeAndRemembersItsPage) {
    EquipmentInventory inv(kFug);
    // Seeds a second fugitives equipment, "F2", so there is another description node to click.
    inv.app.seedEquipment(inv.pd, kFug, QStringLiteral("F2"));
    showFugitives(inv);
    // Fugitives refuses Activity Edit Mode with a message, and the navigation mode stays
    // Description.
    inv.switchMode();
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"No Activity Edit Mode for Fugitives."});
    EXPECT_EQ(inv.s.nav.EditMode, EditMode::Description);

    // Choosing page 1 and then opening another fugitives entry keeps page 1 on the new screen.
    inv.c("tabFUG").setTab(1);
    inv.click(inv.descriptionNode(QStringLiteral("F2")));
    EXPECT_EQ(inv.c("tabFUG").tab(), 1);
    // Only the description page memory records the choice; the activity memory stays 0 because the
    // mode never changed.
    EXPECT_EQ(inv.s.nav.TabMemoryDesc[5], 1);
    EXPECT_EQ(inv.s.nav.TabMemoryActv[5], 0);
}

// One load case: the column stored, the control that shows it, the text expected, and the list
// index. -1 means a combo with no item chosen.
struct LoadCase {
    const char* name;
    const char* column;
    QVariant stored;
    const char* control;
    const char* shown;
    int listIndex;   // -2 for a box
};

// Lets gtest print the case name instead of the raw bytes of the struct when a case fails.
void PrintTo(const LoadCase& k, std::ostream* os) {
    *os << k.name;
}

class FugitivesLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(FugitivesLoad, ShowsTheStoredValueAndASaveKeepsIt) {
    const LoadCase& k = GetParam();
    EquipmentInventory inv(kFug);
    // Only the named column is set, so each case loads one value.
    inv.setDesc(k.column, k.stored);
    showFugitives(inv);
    forms::Control& c = inv.c(k.control);
    EXPECT_EQ(c.text(), QString::fromLatin1(k.shown));
    // For text boxes there is no list index to compare.
    if (k.listIndex != -2) {
        EXPECT_EQ(c.listIndex(), k.listIndex);
    }
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
    // Saved unchanged, the stored value stays, also one that no item shows.
    inv.press("cmdEdit");
    inv.press("cmdSaveEdits");
    // Both sides go through EquipmentInventory::text, so Nulls, numbers and strings compare as
    // text. For example, FACIL_SIZE "X" shows nothing on screen yet is still "X" after the save.
    EXPECT_EQ(EquipmentInventory::text(inv.desc(k.column)), EquipmentInventory::text(k.stored));
}

// Codes map to captions. The match is case sensitive, so "s" and "actual" show no item, just like
// "X" and a Null. 1200.0 shows as "1200" and 12.5 as "12.5". The name lambda makes each case name
// the test suffix, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, FugitivesLoad,
    ::testing::Values(
        LoadCase{"SizeSmall", "FACIL_SIZE", "S", "cmbFUG_FacilitySize", "Small (<=1000 components)", 0},
        LoadCase{"SizeMedium", "FACIL_SIZE", "M", "cmbFUG_FacilitySize", "Medium (1000-10,000 components)", 1},
        LoadCase{"SizeLarge", "FACIL_SIZE", "L", "cmbFUG_FacilitySize", "Large (>10,000 components)", 2},
        LoadCase{"SizeOutsideTheList", "FACIL_SIZE", "X", "cmbFUG_FacilitySize", "", -1},
        LoadCase{"SizeInLowerCase", "FACIL_SIZE", "s", "cmbFUG_FacilitySize", "", -1},
        LoadCase{"SizeNull", "FACIL_SIZE", QVariant(), "cmbFUG_FacilitySize", "", -1},
        LoadCase{"StreamLightOil", "STREAM_TYP", "LO", "cmbFUG_StreamType", "Light Oil (>=20 APIG)", 0},
        LoadCase{"StreamHeavyOil", "STREAM_TYP", "HO", "cmbFUG_StreamType", "Heavy Oil (<20 APIG)", 1},
        LoadCase{"StreamOilWaterGas", "STREAM_TYP", "OG", "cmbFUG_StreamType", "Oil/Water/Gas", 2},
        LoadCase{"StreamOilWater", "STREAM_TYP", "OW", "cmbFUG_StreamType", "Oil/Water", 3},
        LoadCase{"StreamGas", "STREAM_TYP", "GA", "cmbFUG_StreamType", "Gas", 4},
        LoadCase{"StreamNGL", "STREAM_TYP", "NG", "cmbFUG_StreamType", "NGL", 5},
        LoadCase{"StreamOutsideTheList", "STREAM_TYP", "XX", "cmbFUG_StreamType", "", -1},
        LoadCase{"CountTypeActual", "COUNT_TYPE", "Actual", "cmbFUG_CountType", "Actual", 0},
        LoadCase{"CountTypeDefault", "COUNT_TYPE", "Default", "cmbFUG_CountType", "Default", 1},
        LoadCase{"CountTypeOutsideTheList", "COUNT_TYPE", "actual", "cmbFUG_CountType", "", -1},
        LoadCase{"LDARYes", "IS_LDAR_IN_PLACE", "Yes", "cmbFUG_IsLDARInPlace", "Yes", 0},
        LoadCase{"LDARNo", "IS_LDAR_IN_PLACE", "No", "cmbFUG_IsLDARInPlace", "No", 1},
        LoadCase{"LDAROutsideTheList", "IS_LDAR_IN_PLACE", "Y", "cmbFUG_IsLDARInPlace", "", -1},
        LoadCase{"Valves", "VALVES_QTY", 1200.0, "txtFUG_Valves", "1200", -2},
        LoadCase{"OtherReliefValves", "OTH_RELIEF_VALVES_QTY", 3, "txtFUG_OtherReliefValves", "3", -2},
        LoadCase{"MixedCaseColumn", "Open_Ended_Lines_qty", 7, "txtFUG_OpenEndedLines", "7", -2},
        LoadCase{"WeightPercent", "WGT_PER_VOC", 12.5, "txtFUG_WeightPercentVOC", "12.5", -2},
        LoadCase{"Elevation", "EQUIP_ELEV", 85, "txtFUG_EquipElev", "85", -2},
        LoadCase{"NullCount", "Meters_qty", QVariant(), "txtFUG_Meters", "", -2}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// The months and method load with their stored values whichever answer is stored.
TEST(FugitivesLoad, TheInspectionDetailsLoadWithTheirAnswer) {
    for (const char* answer : {"Yes", "No"}) {
        SCOPED_TRACE(answer);
        EquipmentInventory inv(kFug);
        inv.setDescs("NBR_MONTHS_BETWEEN_INSPECTIONS = 6, INSPECTION_METHOD = 'Vapor Analyzer'");
        inv.setDesc("IS_LDAR_IN_PLACE", QString::fromLatin1(answer));
        showFugitives(inv);
        EXPECT_EQ(inv.c("txtFUG_MonthsBetweenInspections").text(), QStringLiteral("6"));
        EXPECT_EQ(inv.c("cmbFUG_MethodOfInspection").text(), QStringLiteral("Vapor Analyzer"));
    }
}

TEST(FugitivesLoad, AnAnswerTheLoadSetsOpensOrClosesTheDetails) {
    // Out of sight, as the QC of a structure loads it: no lock follows the load.
    struct Case {
        QVariant answer;
        bool open;
    };
    // "Yes" must leave both details unlocked with the editable colour, and "No" must lock them
    // with the locked colour.
    for (const Case& k : {Case{QStringLiteral("Yes"), true}, Case{QStringLiteral("No"), false}}) {
        SCOPED_TRACE(k.answer.toString().toStdString());
        EquipmentInventory inv(kFug);
        inv.setDesc("IS_LDAR_IN_PLACE", k.answer);
        inv.start();
        inv.switchMode();
        // The module is made directly through the equipment service and owned by the unique_ptr,
        // not by the window. CurrentEDKey is set first, so Load has this equipment's key.
        std::unique_ptr<EquipmentModule> fug = inv.s.services.equipment.create(kFug, inv.s);
        inv.s.nav.CurrentEDKey = inv.equipment;
        fug->Initialize();
        fug->Load();
        forms::Form& f = fug->screen();
        for (const char* name : {"txtFUG_MonthsBetweenInspections", "cmbFUG_MethodOfInspection"}) {
            // Locked exactly when the answer isn't "Yes", with the colour following the lock.
            EXPECT_EQ(f[QString::fromLatin1(name)].locked(), !k.open) << name;
            EXPECT_EQ(f[QString::fromLatin1(name)].backColor(), k.open ? EditableColor : LockedColor) << name;
        }
        EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
    }
}

TEST(FugitivesEditing, TheLDARAnswerOpensOrEmptiesAndLocksTheDetails) {
    EquipmentInventory inv(kFug);
    storeValidFugitives(inv);
    // Details are stored even though storeValidFugitives answers "No" to LDAR.
    inv.setDescs("NBR_MONTHS_BETWEEN_INSPECTIONS = 6, INSPECTION_METHOD = 'Vapor Analyzer'");
    showFugitives(inv);
    // Browsing still shows the stored 6 despite the "No".
    EXPECT_EQ(inv.c("txtFUG_MonthsBetweenInspections").text(), QStringLiteral("6"));

    // "No" stored: starting the edit empties and locks the details.
    inv.press("cmdEdit");
    forms::Control& months = inv.c("txtFUG_MonthsBetweenInspections");
    forms::Control& method = inv.c("cmbFUG_MethodOfInspection");
    // Starting the edit with "No" clears the box text and leaves the method with no item (index
    // -1).
    EXPECT_EQ(months.text(), QString());
    EXPECT_EQ(method.listIndex(), -1);
    EXPECT_TRUE(months.locked());
    EXPECT_TRUE(method.locked());
    EXPECT_EQ(months.backColor(), LockedColor);

    inv.choose("cmbFUG_IsLDARInPlace", QStringLiteral("Yes"));
    EXPECT_FALSE(months.locked());
    EXPECT_FALSE(method.locked());
    EXPECT_EQ(method.backColor(), EditableColor);
    // The fourth character is dropped by the three-character limit, and the save stores the number
    // 123.
    inv.type("txtFUG_MonthsBetweenInspections", QStringLiteral("1234"));
    EXPECT_EQ(months.text(), QStringLiteral("123"));   // three characters at most
    inv.choose("cmbFUG_MethodOfInspection", QStringLiteral("Visual Inspection"));
    // cmdSaveEdits saves and keeps the screen in editing, which is why the LDAR answer can be
    // changed again below.
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.desc("IS_LDAR_IN_PLACE").toString(), QStringLiteral("Yes"));
    EXPECT_EQ(inv.desc("NBR_MONTHS_BETWEEN_INSPECTIONS").toDouble(), 123.0);
    EXPECT_EQ(inv.desc("INSPECTION_METHOD").toString(), QStringLiteral("Visual Inspection"));

    // Answering "No" again empties and locks them; the save stores Null for both.
    inv.choose("cmbFUG_IsLDARInPlace", QStringLiteral("No"));
    // Answering "No" empties both details right away, not at save.
    EXPECT_EQ(months.text(), QString());
    EXPECT_EQ(method.text(), QString());
    EXPECT_TRUE(months.locked());
    EXPECT_EQ(method.backColor(), LockedColor);
    // Save and exit writes Null for both emptied details.
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("IS_LDAR_IN_PLACE").toString(), QStringLiteral("No"));
    EXPECT_EQ(EquipmentInventory::text(inv.desc("NBR_MONTHS_BETWEEN_INSPECTIONS")), QStringLiteral("<null>"));
    EXPECT_EQ(EquipmentInventory::text(inv.desc("INSPECTION_METHOD")), QStringLiteral("<null>"));
}

// Unlike FACIL_SIZE "X", which a save keeps, this method is lost. The stored "No" empties the
// details when the edit starts, so the save writes Null.
TEST(FugitivesEditing, AStoredMethodNoItemShowsIsEmptiedWithoutAnLDARProgramme) {
    EquipmentInventory inv(kFug);
    inv.setDescs("IS_LDAR_IN_PLACE = 'No', INSPECTION_METHOD = 'Sniffer dog'");
    showFugitives(inv);
    inv.press("cmdEdit");
    inv.press("cmdSaveEdits");
    EXPECT_EQ(EquipmentInventory::text(inv.desc("INSPECTION_METHOD")), QStringLiteral("<null>"));
}

TEST(FugitivesSave, WritesEveryDescriptionColumnAndNullsTheControlDevice) {
    EquipmentInventory inv(kFug);
    // The seven control-device columns start non-null; the save must write Null into every one of
    // them.
    inv.setDescs("OTH_CTRL_DEVICE = -1, OTH_CTRL_DESC = 'flare', OTH_CTRL_EFFIC_CO = 1, OTH_CTRL_EFFIC_NOX = 2, "
                 "OTH_CTRL_EFFIC_PM10 = 3, OTH_CTRL_EFFIC_SOX = 4, OTH_CTRL_EFFIC_VOC = 5");
    showFugitives(inv, true);
    inv.choose("cmbFUG_StreamType", QStringLiteral("NGL"));
    inv.choose("cmbFUG_FacilitySize", kMedium);
    inv.type("txtFUG_WeightPercentVOC", QStringLiteral("12.5"));
    // The thousands separator is accepted and stored as 1200.
    inv.type("txtFUG_EquipElev", QStringLiteral("1,200"));
    inv.choose("cmbFUG_CountType", QStringLiteral("Default"));
    inv.choose("cmbFUG_IsLDARInPlace", QStringLiteral("Yes"));
    inv.type("txtFUG_MonthsBetweenInspections", QStringLiteral("6"));
    inv.choose("cmbFUG_MethodOfInspection", QStringLiteral("Optical Instrument"));
    // The counts are typed as 1 to 18 in kCounts order, so each stored value shows its position.
    int n = 1;
    for (const auto& [control, column] : kCounts)
        inv.type(control, QString::number(n++));
    // Meters is the fifteenth count. "12abc" is no number, so its column stores Null where 15
    // would be.
    inv.type("txtFUG_Meters", QStringLiteral("12abc"));
    inv.press("cmdSaveEdits");
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();

    // SELECT * returns the row in table column order. That gives 34 values: the key, eight
    // description values, eighteen counts, then the seven control-device columns.
    const auto row = inv.app.openDirect()->query(QStringLiteral("SELECT * FROM ED_FUG")).front();
    QStringList stored;
    for (const QVariant& v : row)
        stored << EquipmentInventory::text(v);
    EXPECT_EQ(stored, (QStringList{QString::number(inv.equipment), "NG", "M", "12.5", "1200", "Default", "Yes", "6",
                                   "Optical Instrument", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                                   "13", "14", "<null>", "16", "17", "18", "<null>", "<null>", "<null>", "<null>",
                                   "<null>", "<null>", "<null>"}));
    EXPECT_EQ(inv.app.openDirect()->scalar(QStringLiteral("SELECT COUNT(*) FROM ED_EQUIP_DESC WHERE ED_QC_DT IS NULL")),
              1);
}

// FACIL_SIZE "X" loads with no item shown yet is written back as "X", while "GA" matches its item.
// The three text-valued lists had nothing stored and nothing chosen, so they stay Null.
TEST(FugitivesSave, ListsLeftUnchosenKeepTheirCodesAndStoreNullForTexts) {
    EquipmentInventory inv(kFug);
    inv.setDescs("FACIL_SIZE = 'X', STREAM_TYP = 'GA'");
    showFugitives(inv, true);
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.desc("FACIL_SIZE").toString(), QStringLiteral("X"));
    EXPECT_EQ(inv.desc("STREAM_TYP").toString(), QStringLiteral("GA"));
    for (const char* column : {"COUNT_TYPE", "IS_LDAR_IN_PLACE", "INSPECTION_METHOD"})
        EXPECT_EQ(EquipmentInventory::text(inv.desc(column)), QStringLiteral("<null>")) << column;
}

TEST(FugitivesSave, AMissingRecordIsReportedAndKeepsEditing) {
    EquipmentInventory inv(kFug);
    showFugitives(inv, true);
    // The row is deleted behind the open screen, so the save finds no record to update.
    inv.app.openDirect()->execute(QStringLiteral("DELETE FROM ED_FUG"));
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"Equipment record not found"});
    // The message is shown and the screen stays in editing.
    EXPECT_TRUE(inv.s.nav.CurrentLocation.Editing);
}

using test::CheckCase;

// Each case comes from the shared check table and runs on top of the valid description from
// storeValidFugitives.
class FugitivesCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(FugitivesCheck, FilesTheFieldsFindingAndColoursIt) {
    test::RunCheckCase(kFug, GetParam(), storeValidFugitives);
}

// Builds the out-of-range finding for the given bounds text.
QString range(const char* bounds) {
    return test::rangeFinding(bounds);
}
const QString kUnder0 = QStringLiteral("Value under minimum of 0");

// Bounds are inclusive: VOC 0 and 100 pass while 100.5 and -0.1 fail, and elevation 10 and 350
// pass while 9 and 350.5 fail. Text that is no number, or only a space, is judged blank rather
// than out of range. A count of -1 gives kUnder0, while 0 passes.
INSTANTIATE_TEST_SUITE_P(
    Fields, FugitivesCheck,
    ::testing::Values(
        CheckCase{"StreamUnchosen", false, {{"cmbFUG_StreamType", ""}}, "cmbFUG_StreamType", kBlank},
        CheckCase{"Voc0", false, {{"txtFUG_WeightPercentVOC", "0"}}, "txtFUG_WeightPercentVOC", {}},
        CheckCase{"Voc100", false, {{"txtFUG_WeightPercentVOC", "100"}}, "txtFUG_WeightPercentVOC", {}},
        CheckCase{"Voc100_5", false, {{"txtFUG_WeightPercentVOC", "100.5"}}, "txtFUG_WeightPercentVOC", range("0 to 100")},
        CheckCase{"VocNegative", false, {{"txtFUG_WeightPercentVOC", "-0.1"}}, "txtFUG_WeightPercentVOC", range("0 to 100")},
        CheckCase{"VocBlank", false, {{"txtFUG_WeightPercentVOC", ""}}, "txtFUG_WeightPercentVOC", kBlank},
        CheckCase{"VocNoNumber", false, {{"txtFUG_WeightPercentVOC", "abc"}}, "txtFUG_WeightPercentVOC", kBlank},
        CheckCase{"Elevation10", false, {{"txtFUG_EquipElev", "10"}}, "txtFUG_EquipElev", {}},
        CheckCase{"Elevation350", false, {{"txtFUG_EquipElev", "350"}}, "txtFUG_EquipElev", {}},
        CheckCase{"Elevation9", false, {{"txtFUG_EquipElev", "9"}}, "txtFUG_EquipElev", range("10 to 350")},
        CheckCase{"Elevation350_5", false, {{"txtFUG_EquipElev", "350.5"}}, "txtFUG_EquipElev", range("10 to 350")},
        CheckCase{"ElevationBlank", false, {{"txtFUG_EquipElev", " "}}, "txtFUG_EquipElev", kBlank},
        CheckCase{"CountTypeUnchosen", false, {{"cmbFUG_CountType", ""}}, "cmbFUG_CountType", kBlank},
        CheckCase{"LDARUnchosen", false, {{"cmbFUG_IsLDARInPlace", ""}}, "cmbFUG_IsLDARInPlace", kBlank},
        CheckCase{"Count0", false, {{"txtFUG_Hatches", "0"}}, "txtFUG_Hatches", {}},
        CheckCase{"CountMinus1", false, {{"txtFUG_Hatches", "-1"}}, "txtFUG_Hatches", kUnder0},
        CheckCase{"CountBlank", false, {{"txtFUG_OtherReliefValves", ""}}, "txtFUG_OtherReliefValves", kBlank},
        // Stored as Null, so judged as blank.
        CheckCase{"CountNoNumber", false, {{"txtFUG_Valves", "abc"}}, "txtFUG_Valves", kBlank},
        CheckCase{"CountNumberAndText", false, {{"txtFUG_Valves", "12abc"}}, "txtFUG_Valves", kBlank},
        CheckCase{"MonthsWithoutLDAR", false, {{"cmbFUG_IsLDARInPlace", "No"}}, "txtFUG_MonthsBetweenInspections", {}},
        CheckCase{"MonthsBlankWithLDAR", false,
                  {{"cmbFUG_IsLDARInPlace", "Yes"}, {"cmbFUG_MethodOfInspection", "Vapor Analyzer"}},
                  "txtFUG_MonthsBetweenInspections", kBlank, nullptr, {}, {{"cmbFUG_IsLDARInPlace", "No"}}},
        CheckCase{"MonthsNoNumberWithLDAR", false,
                  {{"cmbFUG_IsLDARInPlace", "Yes"}, {"cmbFUG_MethodOfInspection", "Vapor Analyzer"},
                   {"txtFUG_MonthsBetweenInspections", "abc"}},
                  "txtFUG_MonthsBetweenInspections", kBlank},
        CheckCase{"MethodUnchosenWithLDAR", false,
                  {{"cmbFUG_IsLDARInPlace", "Yes"}, {"txtFUG_MonthsBetweenInspections", "12"}},
                  "cmbFUG_MethodOfInspection", kBlank, nullptr, {}, {{"cmbFUG_IsLDARInPlace", "No"}}},
        CheckCase{"DetailsWithLDAR", false,
                  {{"cmbFUG_IsLDARInPlace", "Yes"}, {"txtFUG_MonthsBetweenInspections", "0"},
                   {"cmbFUG_MethodOfInspection", "Optical Instrument"}},
                  "txtFUG_MonthsBetweenInspections", {}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The facility size against the total of the counts: the valves carry the total, every other
// count is 0.
struct SizeCase {
    // Each case chooses a size and types the valves, which alone carry the total.
    const char* name;
    QString size;   // empty: none chosen
    const char* valves;
    QString finding;   // of "Facility Size"; empty: none
};

void PrintTo(const SizeCase& k, std::ostream* os) {
    *os << k.name;
}

class FugitivesFacilitySize : public ::testing::TestWithParam<SizeCase> {};

// All counts are first set to 0, so the typed valves value is the whole total.
TEST_P(FugitivesFacilitySize, MatchesTheTotalOfTheCounts) {
    const SizeCase& k = GetParam();
    EquipmentInventory inv(kFug);
    storeValidFugitives(inv);
    for (const auto& [control, column] : kCounts)
        inv.setDesc(column, 0);
    showFugitives(inv, true);
    inv.choose("cmbFUG_FacilitySize", k.size);
    inv.type("txtFUG_Valves", QString::fromLatin1(k.valves));
    inv.press("cmdQC");
    EXPECT_EQ(inv.finding(QStringLiteral("Facility Size")), k.finding);
    // Exactly one finding when one is expected and none otherwise, so a stray finding on any other
    // field also fails.
    EXPECT_EQ(inv.findings().size(), k.finding.isEmpty() ? 0 : 1) << inv.findings().join('\n').toStdString();
    // Only a finding turns the size combo to the QC error colour; otherwise it keeps the editable
    // colour.
    EXPECT_EQ(inv.c("cmbFUG_FacilitySize").backColor(), k.finding.isEmpty() ? EditableColor : QCErrorColor);
}

// "1,500" is read as 1500 and so fails small. 1E+39 fails small but passes large, which has no
// upper bound. Medium accepts both 1000 and 10000. With no size chosen, the size is reported as
// blank rather than as a mismatch.
INSTANTIATE_TEST_SUITE_P(
    Cases, FugitivesFacilitySize,
    ::testing::Values(SizeCase{"Small0", kSmall, "0", {}},
                      SizeCase{"Small1000", kSmall, "1000", {}},
                      SizeCase{"Small1001", kSmall, "1001", kMismatch},
                      SizeCase{"Small1000_5", kSmall, "1000.5", kMismatch},
                      SizeCase{"SmallThousands", kSmall, "1,500", kMismatch},
                      SizeCase{"SmallTooLargeForSinglePrecision", kSmall, "1E+39", kMismatch},
                      SizeCase{"Medium999", kMedium, "999", kMismatch},
                      SizeCase{"Medium1000", kMedium, "1000", {}},
                      SizeCase{"Medium10000", kMedium, "10000", {}},
                      SizeCase{"Medium10001", kMedium, "10001", kMismatch},
                      SizeCase{"Large9999", kLarge, "9999", kMismatch},
                      SizeCase{"Large10000", kLarge, "10000", {}},
                      SizeCase{"LargeTooLargeForSinglePrecision", kLarge, "1E+39", {}},
                      SizeCase{"NoneChosenAnyTotal", "", "50000", kBlank}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(FugitivesChecks, TheTotalAddsEveryCountAndNothingForATextThatIsNoNumber) {
    EquipmentInventory inv(kFug);
    storeValidFugitives(inv);   // 18 x 10 = 180, small
    showFugitives(inv, true);
    // The other seventeen counts stay at 10: 170 + 830 = 1000, the top of small.
    inv.type("txtFUG_Valves", QStringLiteral("830"));   // 1000 in all
    inv.press("cmdQC");
    EXPECT_EQ(inv.finding(QStringLiteral("Facility Size")), QString());
    inv.type("txtFUG_Valves", QStringLiteral("831"));   // 1001
    inv.press("cmdQC");
    EXPECT_EQ(inv.finding(QStringLiteral("Facility Size")), kMismatch);
    inv.type("txtFUG_Meters", QStringLiteral("12abc"));   // stored as Null, adds 0: 991
    inv.press("cmdQC");
    EXPECT_EQ(inv.finding(QStringLiteral("Facility Size")), QString());
    // Meters gets its own blank finding even though the total now leaves it out.
    EXPECT_EQ(inv.finding(QStringLiteral("No. Meters")), kBlank);
    // Drains goes from 10 to 20, taking 991 up to 1001.
    inv.type("txtFUG_Drains", QStringLiteral("20"));   // 1001
    inv.press("cmdQC");
    EXPECT_EQ(inv.finding(QStringLiteral("Facility Size")), kMismatch);
}

TEST(FugitivesChecks, AnEmptyEntryFilesEveryRequiredFindingInTheCheckOrder) {
    EquipmentInventory inv(kFug);
    // With LDAR "Yes", the months and method become required, making 5 + 18 + 2 = 25 findings,
    // which matches the dialog count.
    inv.setDesc("IS_LDAR_IN_PLACE", QStringLiteral("Yes"));
    showFugitives(inv);
    // QC runs while browsing, without pressing Edit.
    inv.press("cmdQC");
    QStringList expected;
    for (const char* tag : {"Stream Type", "Facility Size", "VOC Weight %", "Equipment Elevation", "Count Type"})
        expected << QString::fromLatin1(tag) + QStringLiteral(" | Required field left blank | ");
    for (const auto& [control, column] : kCounts)
        expected << inv.c(control).tag() + QStringLiteral(" | Required field left blank | ");
    expected << QStringLiteral("Months Between Inspections | Required field left blank | ")
             << QStringLiteral("Method of Inspection | Required field left blank | ");
    // Each row reads "tag | error | comment", and the rows come in check order: the five
    // description fields, the counts in kCounts order, then the two details.
    EXPECT_EQ(inv.rows(), expected);
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed with 25 errors found"});
    // Browsing: the fields with findings turn light red.
    EXPECT_EQ(inv.c("txtFUG_Valves").backColor(), QCErrorColor);
    // The LDAR answer has no finding, so it keeps the locked colour instead of the error colour.
    EXPECT_EQ(inv.c("cmbFUG_IsLDARInPlace").backColor(), LockedColor);
}

TEST(FugitivesChecks, FindingsFollowTheValuesAcrossRuns) {
    EquipmentInventory inv(kFug);
    storeValidFugitives(inv);
    // Clearing the size makes the first run report it as blank.
    inv.setDesc("FACIL_SIZE", QVariant());
    showFugitives(inv, true);
    inv.press("cmdQC");
    EXPECT_EQ(inv.finding(QStringLiteral("Facility Size")), kBlank);

    // A size chosen after the blank: the mismatch replaces it under the same Tag, and the
    // operator's comment on the old finding goes with it.
    inv.app.openDirect()->execute(QStringLiteral("UPDATE QC SET Comments = 'checking' WHERE FieldID = 'Facility Size'"));
    // Large against a total of 180 gives a mismatch, and the comment "checking" must not follow
    // it.
    inv.choose("cmbFUG_FacilitySize", kLarge);
    inv.press("cmdQC");
    // A finding row reads "0 | DESC | tag | error | comment"; the empty last part shows the old
    // comment is gone.
    EXPECT_EQ(inv.findings(), QStringList{"0 | DESC | Facility Size | " + kMismatch + " | "});

    // The same mismatch again keeps a comment; a matching size removes the finding.
    inv.app.openDirect()->execute(QStringLiteral("UPDATE QC SET Comments = 'new platform' WHERE FieldID = 'Facility Size'"));
    // The same mismatch on the next run keeps the new comment.
    inv.press("cmdQC");
    EXPECT_EQ(inv.findings(), QStringList{"0 | DESC | Facility Size | " + kMismatch + " | new platform"});
    // Small fits 180, so the finding is removed.
    inv.choose("cmbFUG_FacilitySize", kSmall);
    inv.press("cmdQC");
    EXPECT_TRUE(inv.findings().isEmpty());

    // LDAR "Yes" with blank details gives two findings; "No" removes them.
    inv.choose("cmbFUG_IsLDARInPlace", QStringLiteral("Yes"));
    // The two findings are the months and the method, both blank.
    inv.press("cmdQC");
    EXPECT_EQ(inv.findings().size(), 2);
    inv.choose("cmbFUG_IsLDARInPlace", QStringLiteral("No"));
    inv.press("cmdQC");
    EXPECT_TRUE(inv.findings().isEmpty());
}

TEST(FugitivesQC, IsNeverInactiveAndStampsNoDate) {
    EquipmentInventory inv(kFug);
    storeValidFugitives(inv);
    // The activity is marked inactive and a QC date is stored beforehand, so the run must neither
    // skip the entry nor stamp a new date.
    inv.app.openDirect()->execute(QStringLiteral("UPDATE EA_EQUIP_ACTV SET EA_STATUS = 'I'"));
    inv.app.openDirect()->execute(QStringLiteral("UPDATE ED_EQUIP_DESC SET ED_QC_DT = '2017-04-03 08:15:00'"));
    showFugitives(inv);
    // The stored QC date is shown, formatted, on the label.
    EXPECT_EQ(inv.c("lblFUG_QCDate").caption(), QStringLiteral("Date of Last QC: Apr 03, 2017 08:15"));
    inv.press("cmdEdit");
    // Emptying the valves leaves exactly one finding.
    inv.type("txtFUG_Valves", QString());
    inv.press("cmdQC");
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed with 1 errors found"});
    EXPECT_EQ(inv.app.openDirect()->scalar(QStringLiteral("SELECT ED_QC_DT FROM ED_EQUIP_DESC")).toString(),
              QStringLiteral("2017-04-03 08:15:00"));
    // No activity row receives a QC date from this run.
    EXPECT_EQ(inv.app.openDirect()->scalar(QStringLiteral("SELECT COUNT(*) FROM EA_EQUIP_ACTV WHERE EA_QC_DT IS NOT NULL")),
              0);
}

TEST(FugitivesQC, TheStructureQCChecksFugitivesInDescriptionEditModeOnly) {
    EquipmentInventory inv(kFug);
    inv.start();
    const QString structure = DescStructureNodeKey(QStringLiteral("12345"), QStringLiteral("10001"), QStringLiteral("A"));
    // The structure node is clicked in the starting mode, where its QC files no fugitives
    // findings.
    inv.click(StructureNodeKey(QStringLiteral("12345"), 1, 2017, QStringLiteral("10001"), QStringLiteral("A")));
    inv.press("cmdQC");
    EXPECT_TRUE(inv.findings().isEmpty());

    inv.switchMode();
    inv.click(structure);
    inv.press("cmdQC");
    // After switching modes, the description structure QC checks fugitives without opening its
    // screen in the window.
    EXPECT_EQ(inv.window().equipmentModule(kFug), nullptr);
    // On failure, the findings are listed so a changed count can be traced.
    EXPECT_EQ(inv.findings().size(), 24) << inv.findings().join('\n').toStdString();
    EXPECT_TRUE(inv.findings().contains(QStringLiteral("0 | DESC | No. Valves | Required field left blank | ")));
}

}  // namespace
}  // namespace tulve
