// The flare's screen through the main window: built from its table, loaded, locked, unlocked
// and saved in both edit modes, with its enabling rules.
#include "tests/equipment/flare_values.h"

#include "platform/forms/qt_binding.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QStyleOptionComboBox>

namespace tulve {
namespace {

using test::EquipmentInventory;

// "Yes" is index 0 and "No" is index 1. The load cases below use these indexes.
const QStringList kYesNo{"Yes", "No"};

// Each Tag, page and label is the table's (the registry's lint holds the screen to its table).
struct FieldRow {
    // The Tag of one input on the flare screen, and whether it belongs to the month. Month fields
    // and their labels are hidden in Description Edit Mode.
    const char* control;
    bool monthly;
};

// 21 inputs: ten description boxes, four month fields, and the other-control list with its six
// boxes.
const FieldRow kFieldRows[] = {
    {"txtFLA_ConcH2S", false},
    {"txtFLA_FlareEfficiency", false},
    {"cmbFLA_FlareSmoke", false},
    {"cmbFLA_HasContFlarePilot", false},
    {"txtFLA_PilotFuelFeedRate", false},
    {"txtFLA_StackOutletElev", false},
    {"txtFLA_StackInnerDiam", false},
    {"txtFLA_StackExitVel", false},
    {"txtFLA_StackExitT", false},
    {"txtFLA_StackAngle", false},
    {"txtFLA_HrsOperated", true},
    {"txtFLA_VolFlared", true},
    {"cmbFLA_PilotIncludedInVolume", true},
    {"txtFLA_Comments", true},
    {"cmbFLA_OtherControlDevice", false},
    {"txtFLA_OtherControlDesc", false},
    {"txtFLA_OtherControlEffCO", false},
    {"txtFLA_OtherControlEffNOx", false},
    {"txtFLA_OtherControlEffPM10", false},
    {"txtFLA_OtherControlEffSOx", false},
    {"txtFLA_OtherControlEffVOC", false},
};

// Drops the three-letter prefix and puts "lbl" in its place, so "cmbFLA_FlareSmoke" gives
// "lblFLA_FlareSmoke".
QString labelOf(const char* control) {
    return QStringLiteral("lbl") + QString::fromLatin1(control).mid(3);
}

// The screen shown in Description Edit Mode with no stored values. It checks its placement, pages
// and lists, that each field sits on the tab control, and that month fields are hidden.
TEST(FlareScreen, IsItsTableOnThreePages) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    inv.start();
    inv.showDescription();
    ASSERT_NE(inv.module(), nullptr);
    forms::Form& f = inv.screen();
    EXPECT_EQ(f.name(), QStringLiteral("frmFLA"));
    EXPECT_TRUE(f.isVisible());
    // It is shown modeless exactly once, not once per load.
    EXPECT_EQ(inv.app.host.shownModeless.count(QStringLiteral("frmFLA")), 1);
    // In the main window's panel area, at its top left corner.
    EXPECT_EQ(f.shownIn(), &inv.main()[QStringLiteral("scrPanels")]);
    EXPECT_EQ(f.geometry().left, 0);
    EXPECT_EQ(f.geometry().top, 0);
    EXPECT_EQ(inv.c("fraFLA").caption(), QStringLiteral("Combustion Flare"));
    forms::Control& tabs = inv.c("tabFLA");
    ASSERT_EQ(tabs.tabCount(), 3);
    EXPECT_EQ(tabs.tabCaption(0), QStringLiteral("General Information"));
    EXPECT_EQ(tabs.tabCaption(1), QStringLiteral("Control Equipment"));
    EXPECT_EQ(tabs.tabCaption(2), QStringLiteral("QC Results"));

    for (const FieldRow& row : kFieldRows) {
        SCOPED_TRACE(row.control);
        forms::Control& c = inv.c(row.control);
        EXPECT_EQ(c.parentName(), QStringLiteral("tabFLA"));
        // Description Edit Mode hides the month's fields with their labels.
        EXPECT_EQ(c.visible(), !row.monthly);
        EXPECT_EQ(f[labelOf(row.control)].visible(), !row.monthly);
        // Every box lies on its page: under the tabs, inside the tab strip.
        const forms::Geometry g = c.geometry();
        EXPECT_GE(g.left, 0);
        // A top of 360 or more puts each box below the tab captions. The right and bottom checks
        // keep it within the tab control's own size.
        EXPECT_GE(g.top, 360);
        EXPECT_LE(g.left + g.width, tabs.geometry().width);
        EXPECT_LE(g.top + g.height, tabs.geometry().height);
    }
    EXPECT_EQ(inv.c("cmbFLA_FlareSmoke").listItems(), (QStringList{"None", "Light", "Medium", "Heavy"}));
    EXPECT_EQ(inv.c("cmbFLA_HasContFlarePilot").listItems(), kYesNo);
    EXPECT_EQ(inv.c("cmbFLA_OtherControlDevice").listItems(), kYesNo);
    EXPECT_EQ(inv.c("cmbFLA_PilotIncludedInVolume").listItems(), kYesNo);
    // A pick-only list: no text outside its four items can be typed.
    EXPECT_TRUE(inv.c("cmbFLA_FlareSmoke").dropDownList());

    // The status box sits on Frame1, which is hidden here. The no-emissions label is hidden too,
    // because nothing has set the month inactive.
    EXPECT_EQ(inv.c("chkFLA_Status").parentName(), QStringLiteral("Frame1"));
    EXPECT_EQ(inv.c("chkFLA_Status").caption(), QStringLiteral("No Emissions to Report"));
    EXPECT_EQ(inv.c("lblNoEmissions").caption(), QStringLiteral("No Emissions to Report"));
    EXPECT_FALSE(inv.c("lblNoEmissions").visible());
    EXPECT_FALSE(inv.c("Frame1").visible());
    EXPECT_EQ(inv.results().columns(), (QStringList{"Field Name", "Error Description", "Operator Comment"}));
    // Page 2 is the third tab, "QC Results", together with the comment button and the QC date
    // label.
    EXPECT_EQ(inv.results().page(), 2);
    EXPECT_EQ(inv.c("cmdFLA_EditQCComment").caption(), QStringLiteral("Edit QC Comment"));
    EXPECT_EQ(inv.c("cmdFLA_EditQCComment").page(), 2);
    EXPECT_EQ(inv.c("lblFLA_QCDate").page(), 2);
    // ED_QC_DT is never written: the label shows no date.
    EXPECT_EQ(inv.c("lblFLA_QCDate").caption(), QStringLiteral("Date of Last QC: "));
    // The Control Equipment page is open in Description Edit Mode; the Activity test below finds
    // it closed.
    EXPECT_TRUE(tabs.tabEnabled(1));
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
}

// In Activity Edit Mode all 21 fields and their labels are shown, the description ones included.
// The Control Equipment page (tab 1) is disabled while the other two stay open.
TEST(FlareScreen, ActivityEditModeShowsTheMonthAndClosesTheControlEquipmentPage) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    inv.start();
    inv.showMonth(1);
    for (const FieldRow& row : kFieldRows) {
        SCOPED_TRACE(row.control);
        EXPECT_TRUE(inv.c(row.control).visible());
        EXPECT_TRUE(inv.screen()[labelOf(row.control)].visible());
    }
    EXPECT_TRUE(inv.c("chkFLA_Status").visible());
    EXPECT_FALSE(inv.c("Frame1").visible());   // only while editing
    EXPECT_FALSE(inv.c("tabFLA").tabEnabled(1));
    EXPECT_TRUE(inv.c("tabFLA").tabEnabled(0));
    EXPECT_TRUE(inv.c("tabFLA").tabEnabled(2));
}

// One stored value and what the screen must show for it. listIndex is the expected list position,
// with -1 meaning nothing chosen.
struct LoadCase {
    const char* name;
    bool monthly;             // the column is of the month (EA_FLA or EA_EQUIP_ACTV)
    const char* column;
    QVariant stored;
    const char* control;
    const char* text;
    int listIndex;            // for lists; -2 for boxes
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const LoadCase& k, std::ostream* os) {
    *os << k.name;
}

class FlareLoad : public ::testing::TestWithParam<LoadCase> {};

// The column decides where the value is stored. A month column starting with "EA_" goes to the
// equipment month row (EA_EQUIP_ACTV); other month columns go to EA_FLA; the rest go to the
// description. For example, EA_COMNT_TXT goes to the month row and OP_HR to EA_FLA.
TEST_P(FlareLoad, ShowsTheStoredValue) {
    const LoadCase& k = GetParam();
    EquipmentInventory inv(QStringLiteral("FLA"));
    const bool equipMonth = QLatin1String(k.column).startsWith(QLatin1String("EA_"));
    if (!k.monthly)
        inv.setDesc(k.column, k.stored);
    else if (equipMonth)
        inv.setEquipMonth(k.column, k.stored);
    else
        inv.setMonthly(k.column, k.stored);
    inv.start();
    if (k.monthly)
        inv.showMonth(1);
    else
        inv.showDescription();
    forms::Control& c = inv.c(k.control);
    EXPECT_EQ(c.text(), QString::fromLatin1(k.text));
    // -2 marks a text box, which has no list position to check.
    if (k.listIndex != -2) {
        EXPECT_EQ(c.listIndex(), k.listIndex);
    }
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
}

// Codes match exactly and by case: "m" or "yes" chooses nothing (text "", index -1), as does a
// code outside the list or a Null. Numbers show without a trailing ".0", so 1500.0 reads "1500".
// The names double as the test names, so each must stay unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlareLoad,
    ::testing::Values(
        LoadCase{"SmokeNone", false, "FLA_SMOKE_FLG", "N", "cmbFLA_FlareSmoke", "None", 0},
        LoadCase{"SmokeLight", false, "FLA_SMOKE_FLG", "L", "cmbFLA_FlareSmoke", "Light", 1},
        LoadCase{"SmokeMedium", false, "FLA_SMOKE_FLG", "M", "cmbFLA_FlareSmoke", "Medium", 2},
        LoadCase{"SmokeHeavy", false, "FLA_SMOKE_FLG", "H", "cmbFLA_FlareSmoke", "Heavy", 3},
        LoadCase{"SmokeCodeOutsideTheList", false, "FLA_SMOKE_FLG", "X", "cmbFLA_FlareSmoke", "", -1},
        LoadCase{"SmokeCodeInOtherCase", false, "FLA_SMOKE_FLG", "m", "cmbFLA_FlareSmoke", "", -1},
        LoadCase{"SmokeNull", false, "FLA_SMOKE_FLG", QVariant(), "cmbFLA_FlareSmoke", "", -1},
        LoadCase{"PilotTrue", false, "CTRL_FLA_PILOT_FLG", -1, "cmbFLA_HasContFlarePilot", "Yes", 0},
        LoadCase{"PilotFalse", false, "CTRL_FLA_PILOT_FLG", 0, "cmbFLA_HasContFlarePilot", "No", 1},
        LoadCase{"PilotNull", false, "CTRL_FLA_PILOT_FLG", QVariant(), "cmbFLA_HasContFlarePilot", "", -1},
        LoadCase{"DeviceTrue", false, "OTH_CTRL_DEVICE", -1, "cmbFLA_OtherControlDevice", "Yes", 0},
        LoadCase{"Decimal", false, "FLA_EFFIC", 99.9, "txtFLA_FlareEfficiency", "99.9", -2},
        LoadCase{"Whole", false, "STK_EXIT_TEMP", 1500.0, "txtFLA_StackExitT", "1500", -2},
        LoadCase{"Negative", false, "STK_OUT_ELEV", -1000, "txtFLA_StackOutletElev", "-1000", -2},
        LoadCase{"NullNumber", false, "CONC_H2S", QVariant(), "txtFLA_ConcH2S", "", -2},
        LoadCase{"DeviceText", false, "OTH_CTRL_DESC", "Vapour recovery", "txtFLA_OtherControlDesc", "Vapour recovery", -2},
        LoadCase{"Hours", true, "OP_HR", 744.0, "txtFLA_HrsOperated", "744", -2},
        LoadCase{"PilotInVolumeYes", true, "PILOT_INCLUDED_IN_VOLUME", "Yes", "cmbFLA_PilotIncludedInVolume", "Yes", 0},
        LoadCase{"PilotInVolumeNo", true, "PILOT_INCLUDED_IN_VOLUME", "No", "cmbFLA_PilotIncludedInVolume", "No", 1},
        LoadCase{"PilotInVolumeOtherCase", true, "PILOT_INCLUDED_IN_VOLUME", "yes", "cmbFLA_PilotIncludedInVolume", "", -1},
        LoadCase{"PilotInVolumeNull", true, "PILOT_INCLUDED_IN_VOLUME", QVariant(), "cmbFLA_PilotIncludedInVolume", "", -1},
        LoadCase{"Comment", true, "EA_COMNT_TXT", "flare tip replaced", "txtFLA_Comments", "flare tip replaced", -2}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// Only a status of "I" ticks the box and shows the no-emissions label. "A", Null and the unknown
// "X" all leave it unticked and hidden.
TEST(FlareLoad, TheMonthsStatusShowsAsTheBoxAndTheLabel) {
    struct Case {
        QVariant status;
        int box;
        bool label;
    };
    const Case cases[] = {{"I", 1, true}, {"A", 0, false}, {QVariant(), 0, false}, {"X", 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(EquipmentInventory::text(k.status).toStdString());
        EquipmentInventory inv(QStringLiteral("FLA"));
        inv.setEquipMonth("EA_STATUS", k.status);
        inv.start();
        inv.showMonth(1);
        EXPECT_EQ(inv.c("chkFLA_Status").value(), k.box);
        EXPECT_EQ(inv.c("lblNoEmissions").visible(), k.label);
    }
}

// With the structure inactive in month 2, the label shows even though the flare's box is unticked,
// and the Edit button is hidden. Going back to month 1 hides the label again, so it is set afresh
// on each load.
TEST(FlareLoad, AnInactiveStructureMonthShowsNoEmissionsAndNoEditData) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    inv.app.setStructureStatus(inv.pd, 2, QStringLiteral("I"));
    inv.start();
    inv.showMonth(2);
    EXPECT_EQ(inv.c("chkFLA_Status").value(), 0);
    EXPECT_TRUE(inv.c("lblNoEmissions").visible());
    EXPECT_FALSE(inv.main()[QStringLiteral("cmdEdit")].visible());
    inv.showMonth(1);
    EXPECT_FALSE(inv.c("lblNoEmissions").visible());
}

// The controls an edit unlocks, by mode; every other input stays locked.
const char* const kDescriptionInputs[] = {
    "txtFLA_ConcH2S",          "txtFLA_FlareEfficiency",     "cmbFLA_FlareSmoke",          "cmbFLA_HasContFlarePilot",
    "txtFLA_PilotFuelFeedRate", "txtFLA_StackOutletElev",    "txtFLA_StackInnerDiam",      "txtFLA_StackExitVel",
    "txtFLA_StackExitT",       "txtFLA_StackAngle",          "cmbFLA_OtherControlDevice",  "txtFLA_OtherControlDesc",
    "txtFLA_OtherControlEffCO", "txtFLA_OtherControlEffNOx", "txtFLA_OtherControlEffPM10", "txtFLA_OtherControlEffSOx",
    "txtFLA_OtherControlEffVOC"};
// The 17 description inputs and these 4 month inputs make up the 21 of kFieldRows.
const char* const kMonthInputs[] = {"txtFLA_HrsOperated", "txtFLA_VolFlared", "cmbFLA_PilotIncludedInVolume",
                                    "txtFLA_Comments"};

// The browsing state of the screen: normal caption and colour, and all 21 inputs locked in
// LockedColor. The comment button is disabled and Frame1 is hidden.
void expectLocked(EquipmentInventory& inv) {
    EXPECT_EQ(inv.c("fraFLA").caption(), QStringLiteral("Combustion Flare"));
    EXPECT_EQ(inv.c("fraFLA").foreColor(), 0u);
    for (const char* name : kDescriptionInputs) {
        EXPECT_TRUE(inv.c(name).locked()) << name;
        EXPECT_EQ(inv.c(name).backColor(), LockedColor) << name;
    }
    for (const char* name : kMonthInputs) {
        EXPECT_TRUE(inv.c(name).locked()) << name;
        EXPECT_EQ(inv.c(name).backColor(), LockedColor) << name;
    }
    // The flare's findings list stays enabled and only turns grey.
    EXPECT_TRUE(inv.results().enabled());
    EXPECT_EQ(inv.results().backColor(), LockedColor);
    EXPECT_FALSE(inv.c("cmdFLA_EditQCComment").enabled());
    EXPECT_FALSE(inv.c("Frame1").visible());
}

TEST(FlareEditing, DescriptionEditModeUnlocksTheDescriptionOnly) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    test::storeValidFlareDescription(inv);
    inv.start();
    inv.showDescription();
    expectLocked(inv);

    inv.press("cmdEdit");
    // Editing changes the caption and paints it in 0xC0.
    EXPECT_EQ(inv.c("fraFLA").caption(), QStringLiteral("Flare - EDIT DATA"));
    EXPECT_EQ(inv.c("fraFLA").foreColor(), 0xC0u);
    for (const char* name : kDescriptionInputs) {
        EXPECT_FALSE(inv.c(name).locked()) << name;
        // All description inputs are unlocked. The other-control boxes keep the locked colour
        // because the stored device is "No".
        EXPECT_EQ(inv.c(name).backColor(), name == QLatin1String("txtFLA_OtherControlDesc") ||
                                                   QLatin1String(name).startsWith(QLatin1String("txtFLA_OtherControlEff"))
                                               ? LockedColor   // the device is "No"
                                               : EditableColor)
            << name;
    }
    for (const char* name : kMonthInputs)
        EXPECT_TRUE(inv.c(name).locked()) << name;
    EXPECT_TRUE(inv.c("cmdFLA_EditQCComment").enabled());
    EXPECT_EQ(inv.results().backColor(), EditableColor);
    EXPECT_FALSE(inv.c("Frame1").visible());
    // The focus goes to the first description box. The stored CONC_H2S reads "10", so the whole
    // text is a selection of length 2.
    EXPECT_EQ(inv.screen().activeName(), QStringLiteral("txtFLA_ConcH2S"));
    // Entering a box selects its whole text, so typing replaces it.
    EXPECT_EQ(inv.c("txtFLA_ConcH2S").selStart(), 0);
    EXPECT_EQ(inv.c("txtFLA_ConcH2S").selLength(), 2);

    inv.press("cmdCancel");
    expectLocked(inv);
    EXPECT_FALSE(inv.s.nav.CurrentLocation.Editing);
}

TEST(FlareEditing, ActivityEditModeUnlocksTheMonthOnly) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    test::storeValidFlareDescription(inv);
    // The stored device is set to "Yes", so the other-control colour rule below has something to
    // show while the description is locked.
    inv.setDesc("OTH_CTRL_DEVICE", -1);
    inv.start();
    inv.showMonth(1);
    expectLocked(inv);

    inv.press("cmdEdit");
    EXPECT_EQ(inv.c("fraFLA").caption(), QStringLiteral("Flare - EDIT DATA"));
    // Frame1, with the status box, is shown only while the month is being edited.
    EXPECT_TRUE(inv.c("Frame1").visible());
    for (const char* name : kMonthInputs) {
        EXPECT_FALSE(inv.c(name).locked()) << name;
        EXPECT_TRUE(inv.c(name).enabled()) << name;
        EXPECT_EQ(inv.c(name).backColor(), EditableColor) << name;
    }
    for (const char* name : kDescriptionInputs)
        EXPECT_TRUE(inv.c(name).locked()) << name;
    // The other-control rule runs in either mode: the device is "Yes", so its boxes take the
    // editable colour, locked on their closed page.
    EXPECT_EQ(inv.c("txtFLA_OtherControlDesc").backColor(), EditableColor);
    EXPECT_TRUE(inv.c("txtFLA_OtherControlDesc").enabled());
    EXPECT_EQ(inv.screen().activeName(), QStringLiteral("txtFLA_HrsOperated"));
}

// The pilot list governs two fields. In Description Edit Mode it governs the feed rate box; in
// Activity Edit Mode it governs the pilot-in-volume question.
TEST(FlareEditing, ThePilotDecidesTheFeedRateAndThePilotInVolumeQuestion) {
    // Description Edit Mode: the feed rate follows the pilot; "No" empties it while editing.
    {
        EquipmentInventory inv(QStringLiteral("FLA"));
        test::storeValidFlareDescription(inv);
        inv.start();
        inv.showDescription();
        // Shown only: a choice changes nothing.
        inv.choose("cmbFLA_HasContFlarePilot", QStringLiteral("No"));
        EXPECT_EQ(inv.c("txtFLA_PilotFuelFeedRate").text(), QStringLiteral("2.5"));
        EXPECT_TRUE(inv.c("txtFLA_PilotFuelFeedRate").enabled());
        inv.press("cmdCancel");

        inv.press("cmdEdit");
        EXPECT_TRUE(inv.c("txtFLA_PilotFuelFeedRate").enabled());
        EXPECT_EQ(inv.c("txtFLA_PilotFuelFeedRate").backColor(), EditableColor);
        inv.choose("cmbFLA_HasContFlarePilot", QStringLiteral("No"));
        // Choosing "No" while editing empties the feed rate and disables it. Choosing "Yes" opens
        // it again, still empty. Saving with "No" then stores Null for the rate and 0 for the
        // flag.
        EXPECT_EQ(inv.c("txtFLA_PilotFuelFeedRate").text(), QString());
        EXPECT_FALSE(inv.c("txtFLA_PilotFuelFeedRate").enabled());
        EXPECT_EQ(inv.c("txtFLA_PilotFuelFeedRate").backColor(), LockedColor);
        inv.choose("cmbFLA_HasContFlarePilot", QStringLiteral("Yes"));
        EXPECT_TRUE(inv.c("txtFLA_PilotFuelFeedRate").enabled());
        EXPECT_EQ(inv.c("txtFLA_PilotFuelFeedRate").backColor(), EditableColor);
        inv.choose("cmbFLA_HasContFlarePilot", QStringLiteral("No"));
        inv.press("cmdSaveExit");
        EXPECT_EQ(EquipmentInventory::text(inv.desc("PILOT_FUEL_FEED_RATE")), QStringLiteral("<null>"));
        EXPECT_EQ(inv.desc("CTRL_FLA_PILOT_FLG").toInt(), 0);
    }
    // A stored "No" only greys the box; its value is kept and saved again.
    {
        EquipmentInventory inv(QStringLiteral("FLA"));
        test::storeValidFlareDescription(inv);
        inv.setDesc("CTRL_FLA_PILOT_FLG", 0);
        inv.start();
        inv.showDescription();
        inv.press("cmdEdit");
        EXPECT_EQ(inv.c("txtFLA_PilotFuelFeedRate").text(), QStringLiteral("2.5"));
        // A "No" loaded from the database disables the box but leaves it unlocked and keeps its
        // text, so the next save writes 2.5 again.
        EXPECT_FALSE(inv.c("txtFLA_PilotFuelFeedRate").enabled());
        EXPECT_FALSE(inv.c("txtFLA_PilotFuelFeedRate").locked());
        EXPECT_EQ(inv.c("txtFLA_PilotFuelFeedRate").backColor(), LockedColor);
        inv.press("cmdSaveEdits");
        EXPECT_EQ(inv.desc("PILOT_FUEL_FEED_RATE").toDouble(), 2.5);
    }
    // Activity Edit Mode: the pilot-in-volume question is open only with a pilot; its choice stays.
    struct Case {
        QVariant pilot;
        bool open;
    };
    // Only a stored -1 opens the question; 0 and Null leave it disabled, locked and in the locked
    // colour. Either way the stored "Yes" is shown and written back.
    for (const Case& k : {Case{-1, true}, Case{0, false}, Case{QVariant(), false}}) {
        SCOPED_TRACE(EquipmentInventory::text(k.pilot).toStdString());
        EquipmentInventory inv(QStringLiteral("FLA"));
        inv.setDesc("CTRL_FLA_PILOT_FLG", k.pilot);
        inv.setMonthly("PILOT_INCLUDED_IN_VOLUME", QStringLiteral("Yes"));
        inv.start();
        inv.showMonth(1);
        inv.press("cmdEdit");
        forms::Control& question = inv.c("cmbFLA_PilotIncludedInVolume");
        EXPECT_EQ(question.enabled(), k.open);
        EXPECT_EQ(question.locked(), !k.open);
        EXPECT_EQ(question.backColor(), k.open ? EditableColor : LockedColor);
        EXPECT_EQ(question.text(), QStringLiteral("Yes"));
        inv.press("cmdSaveExit");
        EXPECT_EQ(inv.monthly("PILOT_INCLUDED_IN_VOLUME").toString(), QStringLiteral("Yes"));
    }
}

TEST(FlareEditing, TheOtherControlDeviceEnablesItsBoxesAndKeepsTheirTexts) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    test::storeValidFlareDescription(inv);
    inv.setDesc("OTH_CTRL_DESC", QStringLiteral("Steam assist"));
    inv.setDesc("OTH_CTRL_EFFIC_VOC", 95);
    inv.start();
    inv.showDescription();
    const char* const boxes[] = {"txtFLA_OtherControlDesc", "txtFLA_OtherControlEffCO", "txtFLA_OtherControlEffNOx",
                                 "txtFLA_OtherControlEffPM10", "txtFLA_OtherControlEffSOx", "txtFLA_OtherControlEffVOC"};
    // Before Edit the screen only shows values, so the choice here leaves the boxes in the locked
    // colour.
    inv.choose("cmbFLA_OtherControlDevice", QStringLiteral("Yes"));   // shown only: nothing follows
    for (const char* box : boxes)
        EXPECT_EQ(inv.c(box).backColor(), LockedColor) << box;
    inv.press("cmdCancel");

    inv.press("cmdEdit");
    for (const char* box : boxes) {
        EXPECT_FALSE(inv.c(box).enabled()) << box;
        EXPECT_EQ(inv.c(box).backColor(), LockedColor) << box;
    }
    inv.choose("cmbFLA_OtherControlDevice", QStringLiteral("Yes"));
    for (const char* box : boxes) {
        EXPECT_TRUE(inv.c(box).enabled()) << box;
        EXPECT_EQ(inv.c(box).backColor(), EditableColor) << box;
    }
    // Choosing "No" again disables the six boxes but keeps their texts. The save stores 0 for the
    // device alongside the kept description and efficiency.
    inv.choose("cmbFLA_OtherControlDevice", QStringLiteral("No"));
    for (const char* box : boxes)
        EXPECT_FALSE(inv.c(box).enabled()) << box;
    EXPECT_EQ(inv.c("txtFLA_OtherControlDesc").text(), QStringLiteral("Steam assist"));
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("OTH_CTRL_DEVICE").toInt(), 0);
    EXPECT_EQ(inv.desc("OTH_CTRL_DESC").toString(), QStringLiteral("Steam assist"));
    EXPECT_EQ(inv.desc("OTH_CTRL_EFFIC_VOC").toDouble(), 95.0);
}

// How typed texts are parsed on save: "1,500" becomes 1500, " 98.5 " is trimmed to 98.5, and
// "1.5e3" becomes 1500. Unreadable "abc" and the emptied angle both become Null, the latter
// overwriting the stored 45. The month's OP_HR, comment and status are left as they were.
TEST(FlareSave, DescriptionEditModeWritesEveryDescriptionFieldAndNoMonth) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    inv.setMonthly("OP_HR", 100);
    inv.setDesc("STK_ANGLE", 45);
    inv.start();
    inv.showDescription();
    inv.press("cmdEdit");
    inv.type("txtFLA_ConcH2S", QStringLiteral("1,500"));
    inv.type("txtFLA_FlareEfficiency", QStringLiteral(" 98.5 "));
    inv.choose("cmbFLA_FlareSmoke", QStringLiteral("Medium"));
    inv.choose("cmbFLA_HasContFlarePilot", QStringLiteral("Yes"));
    inv.type("txtFLA_PilotFuelFeedRate", QStringLiteral("2.5"));
    inv.type("txtFLA_StackOutletElev", QStringLiteral("-20"));
    inv.type("txtFLA_StackInnerDiam", QStringLiteral("abc"));
    inv.type("txtFLA_StackExitVel", QStringLiteral("60"));
    inv.type("txtFLA_StackExitT", QStringLiteral("1.5e3"));
    inv.type("txtFLA_StackAngle", QString());
    inv.choose("cmbFLA_OtherControlDevice", QStringLiteral("Yes"));
    inv.type("txtFLA_OtherControlDesc", QStringLiteral("Steam assist"));
    inv.type("txtFLA_OtherControlEffCO", QStringLiteral("10"));
    inv.type("txtFLA_OtherControlEffNOx", QStringLiteral("20"));
    inv.type("txtFLA_OtherControlEffPM10", QStringLiteral("30"));
    inv.type("txtFLA_OtherControlEffSOx", QStringLiteral("40"));
    inv.type("txtFLA_OtherControlEffVOC", QStringLiteral("99.9"));
    inv.press("cmdSaveExit");

    const std::pair<const char*, const char*> expected[] = {
        {"CONC_H2S", "1500"},           {"FLA_EFFIC", "98.5"},         {"FLA_SMOKE_FLG", "M"},
        {"CTRL_FLA_PILOT_FLG", "-1"},   {"PILOT_FUEL_FEED_RATE", "2.5"}, {"STK_OUT_ELEV", "-20"},
        {"STK_INNER_DIAM", "<null>"},   {"STK_EXIT_VEL", "60"},        {"STK_EXIT_TEMP", "1500"},
        {"STK_ANGLE", "<null>"},        {"OTH_CTRL_DEVICE", "-1"},     {"OTH_CTRL_DESC", "Steam assist"},
        {"OTH_CTRL_EFFIC_CO", "10"},    {"OTH_CTRL_EFFIC_NOX", "20"},  {"OTH_CTRL_EFFIC_PM10", "30"},
        {"OTH_CTRL_EFFIC_SOX", "40"},   {"OTH_CTRL_EFFIC_VOC", "99.9"},
    };
    for (const auto& [column, value] : expected)
        EXPECT_EQ(EquipmentInventory::text(inv.desc(column)), QString::fromLatin1(value)) << column;
    EXPECT_EQ(inv.monthly("OP_HR").toDouble(), 100.0);
    EXPECT_EQ(EquipmentInventory::text(inv.equipMonth("EA_COMNT_TXT")), QStringLiteral("<null>"));
    EXPECT_EQ(inv.equipMonth("EA_STATUS").toString(), QStringLiteral("A"));

    // The screen shows the record as stored, locked: a text stored as Null is gone.
    EXPECT_FALSE(inv.s.nav.CurrentLocation.Editing);
    // After the save the screen is reloaded from the record. "abc", stored as Null, comes back
    // empty, and numbers show in their stored form.
    EXPECT_EQ(inv.c("txtFLA_StackInnerDiam").text(), QString());
    EXPECT_EQ(inv.c("txtFLA_ConcH2S").text(), QStringLiteral("1500"));
    EXPECT_EQ(inv.c("txtFLA_StackExitT").text(), QStringLiteral("1500"));
    expectLocked(inv);
}

// With nothing chosen (a stored "X" or Null), the save writes back the stored code unchanged. QC
// still reports the smoke condition as a required field left blank, "X" included.
TEST(FlareSave, ASmokeConditionLeftUnchosenKeepsTheStoredCode) {
    for (const QVariant& code : {QVariant("X"), QVariant()}) {
        SCOPED_TRACE(EquipmentInventory::text(code).toStdString());
        EquipmentInventory inv(QStringLiteral("FLA"));
        inv.setDesc("FLA_SMOKE_FLG", code);
        inv.start();
        inv.showDescription();
        EXPECT_EQ(inv.c("cmbFLA_FlareSmoke").listIndex(), -1);
        inv.press("cmdEdit");
        inv.type("txtFLA_ConcH2S", QStringLiteral("5"));
        inv.press("cmdSaveExit");
        EXPECT_EQ(EquipmentInventory::text(inv.desc("FLA_SMOKE_FLG")), EquipmentInventory::text(code));
        EXPECT_EQ(inv.desc("CONC_H2S").toDouble(), 5.0);
        EXPECT_EQ(inv.finding(QStringLiteral("Smoking Condition")), QStringLiteral("Required field left blank"));
    }
}

TEST(FlareSave, ActivityEditModeWritesTheMonthAndNoDescription) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    test::storeValidFlareDescription(inv);
    // The third argument puts OP_HR into month 2, which serves as the month the save must not
    // touch.
    inv.setMonthly("OP_HR", 100, 2);
    inv.start();
    inv.showMonth(1);
    inv.press("cmdEdit");
    inv.type("txtFLA_HrsOperated", QStringLiteral("700"));
    inv.type("txtFLA_VolFlared", QStringLiteral("12,000.5"));
    inv.choose("cmbFLA_PilotIncludedInVolume", QStringLiteral("No"));
    inv.type("txtFLA_Comments", QStringLiteral("tip replaced"));
    // Ticking the status box is stored as EA_STATUS "I". Unticking it later stores "A".
    inv.c("chkFLA_Status").setValue(1);
    // cmdSaveEdits writes and reloads but stays in editing, unlike cmdSaveExit. The label shows
    // from the reloaded status.
    inv.press("cmdSaveEdits");   // Save: the screen is reloaded and stays in editing
    EXPECT_TRUE(inv.s.nav.CurrentLocation.Editing);
    EXPECT_TRUE(inv.c("lblNoEmissions").visible());

    EXPECT_EQ(inv.monthly("OP_HR").toDouble(), 700.0);
    EXPECT_EQ(inv.monthly("VOL_FLARED").toDouble(), 12000.5);
    EXPECT_EQ(inv.monthly("PILOT_INCLUDED_IN_VOLUME").toString(), QStringLiteral("No"));
    EXPECT_EQ(inv.equipMonth("EA_COMNT_TXT").toString(), QStringLiteral("tip replaced"));
    EXPECT_EQ(inv.equipMonth("EA_STATUS").toString(), QStringLiteral("I"));
    EXPECT_EQ(inv.monthly("OP_HR", 2).toDouble(), 100.0);                  // another month
    EXPECT_EQ(inv.desc("CONC_H2S").toDouble(), 10.0);                      // the description
    EXPECT_EQ(EquipmentInventory::text(inv.equipMonth("EA_STATUS", 2)), QStringLiteral("A"));

    // Unticked and emptied: "A", the label hidden, Null for the empty boxes.
    inv.c("chkFLA_Status").setValue(0);
    inv.type("txtFLA_Comments", QString());
    inv.type("txtFLA_VolFlared", QString());
    inv.press("cmdSaveExit");
    // Emptied boxes are stored as Null, and the status returns to "A".
    EXPECT_EQ(inv.equipMonth("EA_STATUS").toString(), QStringLiteral("A"));
    EXPECT_EQ(EquipmentInventory::text(inv.equipMonth("EA_COMNT_TXT")), QStringLiteral("<null>"));
    EXPECT_EQ(EquipmentInventory::text(inv.monthly("VOL_FLARED")), QStringLiteral("<null>"));
    EXPECT_FALSE(inv.c("lblNoEmissions").visible());
}

TEST(FlareSave, AMissingRecordIsReportedAndKeepsEditing) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    inv.start();
    inv.showMonth(1);
    inv.press("cmdEdit");
    inv.type("txtFLA_HrsOperated", QStringLiteral("10"));
    // The month's EA_FLA row is deleted behind the module's back. Its recordset is then requeried
    // so it no longer holds that row.
    inv.app.openDirect()->execute(QStringLiteral("DELETE FROM EA_FLA"));
    inv.s.inv().rs.rsEAByType[QStringLiteral("FLA")]->requery();
    inv.press("cmdSaveEdits");
    // The save reports the missing record in a dialog titled "TULVE 2017". It stays in editing,
    // keeps the typed 10, and writes nothing to the month row.
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"Equipment record not found"});
    EXPECT_EQ(inv.app.dialogs.shown[0].title, QStringLiteral("TULVE 2017"));
    EXPECT_TRUE(inv.s.nav.CurrentLocation.Editing);
    EXPECT_EQ(inv.c("txtFLA_HrsOperated").text(), QStringLiteral("10"));
    EXPECT_EQ(EquipmentInventory::text(inv.equipMonth("EA_COMNT_TXT")), QStringLiteral("<null>"));

    // Cancel reloads: the record is still missing, so nothing is filled.
    inv.app.dialogs.clear();
    inv.press("cmdCancel");
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"Equipment record not found"});
    EXPECT_EQ(inv.c("txtFLA_HrsOperated").text(), QString());
    EXPECT_FALSE(inv.s.nav.CurrentLocation.Editing);
}

TEST(FlareSave, AFailedWriteRollsBackTheMonthAndKeepsEditing) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    inv.start();
    inv.showMonth(1);
    inv.press("cmdEdit");
    inv.type("txtFLA_HrsOperated", QStringLiteral("10"));
    inv.type("txtFLA_Comments", QStringLiteral("first row written"));
    // The hook throws on any write whose SQL names EA_FLA. It is removed right after the press so
    // later writes on this connection are not hit.
    inv.s.inv().Db->setWriteHook([](const QString& sql) {
        if (sql.contains(QLatin1String("EA_FLA")))
            throw db::DbError(3146, QStringLiteral("ODBC--call failed."));
    });
    inv.press("cmdSaveEdits");
    inv.s.inv().Db->setWriteHook({});
    // The failure shows as its number followed by its text.
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"3146 ODBC--call failed."});
    EXPECT_TRUE(inv.s.nav.CurrentLocation.Editing);
    // One transaction: the month's comment written before the failure is gone too.
    EXPECT_EQ(EquipmentInventory::text(inv.equipMonth("EA_COMNT_TXT")), QStringLiteral("<null>"));
    EXPECT_EQ(EquipmentInventory::text(inv.monthly("OP_HR")), QStringLiteral("<null>"));
}

// The colour a user sees in a box's field: a pixel of the drawn widget between the text and
// the edge (for a list, left of its arrow).
QColor fieldColour(QWidget& w) {
    // grab() draws the widget as it would appear on screen. The 3-pixel inset leaves out the
    // frame. The pixel is taken 2 pixels inside the field's right edge, at mid-height.
    const QImage image = w.grab().toImage();
    QRect field = w.rect().adjusted(3, 3, -3, -3);
    if (auto* list = qobject_cast<QComboBox*>(&w)) {
        // For a combo box the style's edit-field rect replaces the inset, which leaves out the
        // arrow. The option takes the widget's state and editable flag so the style computes the
        // same rect it draws.
        QStyleOptionComboBox opt;
        opt.initFrom(list);
        opt.editable = list->isEditable();
        field = list->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list);
    }
    return image.pixelColor(field.right() - 2, field.center().y());
}

// A locked pick-only list is drawn in the locked colour, as the locked box beside it; an open
// one is not, and a list that opens or locks again follows at once.
TEST(FlareScreen, LockedListsAreDrawnInTheLockedColourOfLockedBoxes) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    test::storeValidFlareDescription(inv);
    inv.setMonthly("PILOT_INCLUDED_IN_VOLUME", QStringLiteral("Yes"));
    inv.start();
    inv.showMonth(1);
    // The host binds the form models to real Qt widgets. processEvents lets them lay out and paint
    // before any pixel is read.
    forms::QtHost host;
    host.show(inv.main());
    host.processEvents();
    auto widget = [&](const char* name) {
        QWidget* w = host.widgetFor(inv.c(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    };
    auto list = [&](const char* name) {
        auto* w = qobject_cast<QComboBox*>(widget(name));
        EXPECT_TRUE(w && !w->isEditable()) << name;   // a pick-only list
        return w;
    };
    // The reference colour is the Button colour of the pilot list, which is locked in every state
    // below.
    const QColor locked = list("cmbFLA_HasContFlarePilot")->palette().color(QPalette::Button);
    struct State {
        const char* what;
        const char* press;
        bool questionOpen;
    };
    // Each state presses its button, if any, on top of the state before it: browsing, then Edit,
    // then Save and Exit. The pilot is "Yes", so the question opens only while the month is being
    // edited.
    for (const State& k : {State{"browsing", nullptr, false}, State{"editing the month", "cmdEdit", true},
                           State{"after saving", "cmdSaveExit", false}}) {
        SCOPED_TRACE(k.what);
        if (k.press)
            inv.press(k.press);
        host.processEvents();
        QComboBox* pilot = list("cmbFLA_HasContFlarePilot");
        QComboBox* question = list("cmbFLA_PilotIncludedInVolume");
        ASSERT_TRUE(pilot && question);
        ASSERT_TRUE(question->isVisible());
        EXPECT_EQ(pilot->currentText(), QStringLiteral("Yes"));
        EXPECT_EQ(question->currentText(), QStringLiteral("Yes"));
        EXPECT_EQ(inv.c("cmbFLA_PilotIncludedInVolume").locked(), !k.questionOpen);
        // The description's box and list are locked in every state.
        EXPECT_EQ(fieldColour(*widget("txtFLA_ConcH2S")), locked);
        EXPECT_EQ(fieldColour(*pilot), locked);
        if (k.questionOpen)
            EXPECT_NE(fieldColour(*question), locked);
        else
            EXPECT_EQ(fieldColour(*question), locked);
    }
}

}  // namespace
}  // namespace tulve
