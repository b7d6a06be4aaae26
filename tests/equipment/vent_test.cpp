// The cold vent: its screen from its table, its enabling, what it stores, and its checks as a
// table of cases.
#include "tests/equipment/check_cases.h"

namespace tulve {
namespace {

using test::CheckCase;
using test::EquipmentInventory;
using test::kBlankFinding;
using test::rangeFinding;

// A description and a month whose values all lie inside the ranges the check cases probe, so a
// case that changes one field sees only that field's finding: STK_OUT_ELEV 120 is within -30 to
// 300, STK_INNER_DIAM 12 within 4 to 42, STK_EXIT_TEMP 90 within 0 to 200, CONDENSER_TEMP 100
// within 32 to 212.
void storeValidVent(EquipmentInventory& inv) {
    // CTRL_TECH 'CND' loads as the condenser choice, which leaves both condenser boxes enabled;
    // the condenser test below asserts that before it chooses "None".
    inv.setDescs("VENT_TYP = 'L', STK_OUT_ELEV = 120, STK_INNER_DIAM = 12, STK_EXIT_VEL = 60, STK_EXIT_TEMP = 90, "
                 "STK_ANGLE = 90, CTRL_TECH = 'CND', CONDENSER_TEMP = 100, CONDENSER_PRES = 14.7, OTH_CTRL_DEVICE = 0");
    // 700 hours stay under the month's ceiling of 744 that the Hours745 case crosses; VOL_VENTED
    // 100 of 20000 and VOC_MOLE_WGT 44 of 200 sit as far inside theirs.
    inv.setMonthly("OP_HR", 700);
    inv.setMonthly("VOL_VENTED", 100);
    inv.setMonthly("CONC_H2S", 5);
    inv.setMonthly("CONC_VOC", 1000);
    inv.setMonthly("VOC_MOLE_WGT", 44);
}

// Each Tag, page and label is the table's (the registry's lint holds the screen to its table).
struct FieldRow {
    // Name of a control on the vent screen; the screen test looks it up and checks its visibility.
    const char* control;
    // True for the controls of the month (comments, hours, volume, the two concentrations, the
    // molecular weight); the description view must hide exactly these and show every other row.
    bool monthly;
};

// Every field control of the screen, description fields first and month fields last; a control
// added to the screen but not listed here goes unchecked by the visibility loop.
const FieldRow kFieldRows[] = {
    {"cmbVEN_VentType", false},
    {"txtVEN_StackOutletElev", false},
    {"txtVEN_StackInnerDiam", false},
    {"txtVEN_StackExitVel", false},
    {"txtVEN_StackT", false},
    {"txtVEN_StackAngle", false},
    {"cmbVEN_ControlTechnology", false},
    {"txtVEN_CondenserT", false},
    {"txtVEN_CondenserP", false},
    {"cmbVEN_OtherControlDevice", false},
    {"txtVEN_OtherControlDesc", false},
    {"txtVEN_OtherControlEffVOC", false},
    {"txtVEN_Comments", true},
    {"txtVEN_HrsOperated", true},
    {"txtVEN_VolVented", true},
    {"txtVEN_ConcH2S", true},
    {"txtVEN_ConcVOC", true},
    {"txtVEN_VOCMolWeight", true},
};

// Walks the screen through the description view, its edit, and the month's edit in Activity Edit
// Mode, checking captions, tabs, visibility, list items, locking and focus at each stage.
TEST(VentScreen, IsItsTableOnThreePages) {
    EquipmentInventory inv(QStringLiteral("VEN"));
    inv.start();
    inv.showDescription();
    // A null module stops the test here, before screen() and the control lookups below are used.
    ASSERT_NE(inv.module(), nullptr);
    forms::Form& f = inv.screen();
    EXPECT_EQ(f.name(), QStringLiteral("frmVEN"));
    EXPECT_EQ(inv.c("fraVEN").caption(), QStringLiteral("Cold Vent"));
    forms::Control& tabs = inv.c("tabVEN");
    ASSERT_EQ(tabs.tabCount(), 3);
    EXPECT_EQ(tabs.tabCaption(0), QStringLiteral("General Information"));
    EXPECT_EQ(tabs.tabCaption(1), QStringLiteral("Control Equipment"));
    EXPECT_EQ(tabs.tabCaption(2), QStringLiteral("QC Results"));
    // The monthly flag decides the expected visibility: in the description view a month row must
    // be hidden and a description row shown.
    for (const FieldRow& row : kFieldRows) {
        SCOPED_TRACE(row.control);
        forms::Control& c = inv.c(row.control);
        EXPECT_EQ(c.visible(), !row.monthly);   // Description Edit Mode hides the month
    }
    // Both combos hold exactly these items in this order; a stored code with no matching item
    // shows no selection, as the save test checks.
    EXPECT_EQ(inv.c("cmbVEN_VentType").listItems(), (QStringList{"High Pressure", "Low Pressure"}));
    EXPECT_EQ(inv.c("cmbVEN_ControlTechnology").listItems(), (QStringList{"Condenser", "None"}));
    // The other control device of the vent has only a VOC efficiency box; a CO box must not exist
    // on the form at all.
    EXPECT_FALSE(f.has(QStringLiteral("txtVEN_OtherControlEffCO")));
    // The findings list cannot be used while locked.
    EXPECT_TRUE(inv.c("lvwVEN_QCResults").locked());
    EXPECT_EQ(inv.c("lblVEN_QCDate").caption(), QStringLiteral("Date of Last QC: "));

    // Edit renames the frame, puts focus on the first field (the vent type) and unlocks the
    // findings list.
    inv.press("cmdEdit");
    EXPECT_EQ(inv.c("fraVEN").caption(), QStringLiteral("Vent - EDIT DATA"));
    EXPECT_EQ(f.activeName(), QStringLiteral("cmbVEN_VentType"));
    EXPECT_FALSE(inv.c("lvwVEN_QCResults").locked());

    // Activity Edit Mode: the month shows, the control equipment page closes.
    inv.press("cmdCancel");
    inv.switchMode();
    inv.showMonth(1);
    // Tab 1 is Control Equipment: the month cannot reach the condenser fields.
    EXPECT_FALSE(inv.c("tabVEN").tabEnabled(1));
    EXPECT_TRUE(inv.c("txtVEN_HrsOperated").visible());
    inv.press("cmdEdit");
    // In the month's edit focus starts at hours operated, the first month field, while description
    // fields such as the stack angle stay locked.
    EXPECT_EQ(inv.screen().activeName(), QStringLiteral("txtVEN_HrsOperated"));
    EXPECT_TRUE(inv.c("txtVEN_HrsOperated").enabled());
    EXPECT_TRUE(inv.c("txtVEN_StackAngle").locked());
    // No dialog may appear during the whole walk; on failure the recorded message texts are
    // printed.
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
}

// Choosing "None" disables and colours both condenser boxes but leaves their text; saving stores
// CTRL_TECH "NONE" and keeps CONDENSER_TEMP 100 and CONDENSER_PRES 14.7 in the description.
TEST(VentScreen, TheCondenserFollowsTheControlEquipmentAndKeepsItsValues) {
    EquipmentInventory inv(QStringLiteral("VEN"));
    storeValidVent(inv);
    inv.start();
    inv.showDescription();
    inv.press("cmdEdit");
    EXPECT_TRUE(inv.c("txtVEN_CondenserT").enabled());
    inv.choose("cmbVEN_ControlTechnology", QStringLiteral("None"));
    EXPECT_FALSE(inv.c("txtVEN_CondenserT").enabled());
    EXPECT_FALSE(inv.c("txtVEN_CondenserP").enabled());
    EXPECT_EQ(inv.c("txtVEN_CondenserP").backColor(), LockedColor);
    EXPECT_EQ(inv.c("txtVEN_CondenserT").text(), QStringLiteral("100"));
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("CTRL_TECH").toString(), QStringLiteral("NONE"));
    EXPECT_EQ(inv.desc("CONDENSER_TEMP").toDouble(), 100.0);
    EXPECT_EQ(inv.desc("CONDENSER_PRES").toDouble(), 14.7);
}

// A code with no list item survives a save untouched, typed numbers are read with a group
// separator, a chosen item stores its code, and the month stores numbers, Null for text that is no
// number, and the comment.
TEST(VentSave, CodesAndTheMonthAreStored) {
    EquipmentInventory inv(QStringLiteral("VEN"));
    // VENT_TYP 'X' matches neither item, so the combo shows index -1; unless a user chooses an
    // item, the save writes the 'X' back.
    inv.setDesc("VENT_TYP", QStringLiteral("X"));   // no item: shown as none and kept
    inv.start();
    inv.showDescription();
    EXPECT_EQ(inv.c("cmbVEN_VentType").listIndex(), -1);
    inv.press("cmdEdit");
    // "1,200" is read with its group separator and stored as 1200, as the next assertions show.
    inv.type("txtVEN_StackOutletElev", QStringLiteral("1,200"));
    // Save Edits stores while the edit stays open, so the choice below still goes into the same
    // edit and is stored by Save & Exit.
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.desc("VENT_TYP").toString(), QStringLiteral("X"));
    EXPECT_EQ(inv.desc("STK_OUT_ELEV").toDouble(), 1200.0);
    inv.choose("cmbVEN_VentType", QStringLiteral("High Pressure"));
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("VENT_TYP").toString(), QStringLiteral("H"));

    inv.switchMode();
    inv.showMonth(1);
    inv.press("cmdEdit");
    inv.type("txtVEN_VolVented", QStringLiteral("250.5"));
    // "abc" is no number: the save stores Null for CONC_VOC instead of refusing the month.
    inv.type("txtVEN_ConcVOC", QStringLiteral("abc"));
    inv.type("txtVEN_Comments", QStringLiteral("vented during turnaround"));
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.monthly("VOL_VENTED").toDouble(), 250.5);
    EXPECT_TRUE(inv.monthly("CONC_VOC").isNull());
    // The comment goes to the equipment's month row, not to the monthly values that VOL_VENTED and
    // CONC_VOC were read from.
    EXPECT_EQ(inv.equipMonth("EA_COMNT_TXT").toString(), QStringLiteral("vented during turnaround"));
    EXPECT_EQ(inv.equipMonth("EA_STATUS").toString(), QStringLiteral("A"));
}

// Each parameter is one CheckCase from the table below.
class VentCheck : public ::testing::TestWithParam<CheckCase> {};

// RunCheckCase starts every case from storeValidVent for the code "VEN", then types the case's
// values and compares the finding of the named control with the expected one.
TEST_P(VentCheck, FilesTheFieldsFindingAndColoursIt) {
    test::RunCheckCase(QStringLiteral("VEN"), GetParam(), storeValidVent);
}

// Range ends are inclusive: -30 and 300 pass while 300.5 fails, 4 passes and 3.9 fails, 744 passes
// and 745 fails, 99.9 passes and 100 fails, 0.5 passes and 0.4 fails. Blank, lone-space and
// non-numeric entries give the blank finding for required fields, but a blank or non-numeric
// condenser temperature gives none. The text after the expected finding, such as "VENT_TYP = 'X'",
// is description data stored for that case.
INSTANTIATE_TEST_SUITE_P(
    Cases, VentCheck,
    ::testing::Values(
        CheckCase{"VentTypeUnchosen", false, {}, "cmbVEN_VentType", kBlankFinding, "VENT_TYP = 'X'"},
        CheckCase{"ElevationLowest", false, {{"txtVEN_StackOutletElev", "-30"}}, "txtVEN_StackOutletElev", {}},
        CheckCase{"Elevation300", false, {{"txtVEN_StackOutletElev", "300"}}, "txtVEN_StackOutletElev", {}},
        CheckCase{"Elevation300_5", false, {{"txtVEN_StackOutletElev", "300.5"}}, "txtVEN_StackOutletElev",
                  rangeFinding("-30 to 300")},
        CheckCase{"ElevationBlank", false, {{"txtVEN_StackOutletElev", ""}}, "txtVEN_StackOutletElev", kBlankFinding},
        CheckCase{"Angle181", false, {{"txtVEN_StackAngle", "181"}}, "txtVEN_StackAngle", rangeFinding("0 to 180")},
        CheckCase{"InnerDiameter4", false, {{"txtVEN_StackInnerDiam", "4"}}, "txtVEN_StackInnerDiam", {}},
        CheckCase{"InnerDiameter3_9", false, {{"txtVEN_StackInnerDiam", "3.9"}}, "txtVEN_StackInnerDiam",
                  rangeFinding("4 to 42")},
        CheckCase{"InnerDiameterNoNumber", false, {{"txtVEN_StackInnerDiam", "abc"}}, "txtVEN_StackInnerDiam",
                  kBlankFinding},
        CheckCase{"ExitVelocity1101", false, {{"txtVEN_StackExitVel", "1101"}}, "txtVEN_StackExitVel",
                  rangeFinding("0 to 1100")},
        CheckCase{"ExitTemperature201", false, {{"txtVEN_StackT", "201"}}, "txtVEN_StackT", rangeFinding("0 to 200")},
        CheckCase{"ControlUnchosen", false, {}, "cmbVEN_ControlTechnology", kBlankFinding, "CTRL_TECH = 'X'"},
        CheckCase{"CondenserT31", false, {{"txtVEN_CondenserT", "31"}}, "txtVEN_CondenserT", rangeFinding("32 to 212")},
        CheckCase{"CondenserTBlank", false, {{"txtVEN_CondenserT", ""}}, "txtVEN_CondenserT", {}},
        CheckCase{"CondenserTNoNumber", false, {{"txtVEN_CondenserT", "abc"}}, "txtVEN_CondenserT", {}},
        CheckCase{"CondenserTWithoutCondenser", false,
                  {{"cmbVEN_ControlTechnology", "None"}, {"txtVEN_CondenserT", "500"}}, "txtVEN_CondenserT", {}},
        CheckCase{"CondenserP0_5", false, {{"txtVEN_CondenserP", "0.5"}}, "txtVEN_CondenserP", {}},
        CheckCase{"CondenserP0_4", false, {{"txtVEN_CondenserP", "0.4"}}, "txtVEN_CondenserP",
                  rangeFinding("0.5 to 1000")},
        // The condenser's findings go once the control equipment is no condenser; the values stay.
        CheckCase{"CondenserT213ThenNone", false, {{"txtVEN_CondenserT", "213"}}, "txtVEN_CondenserT",
                  rangeFinding("32 to 212"), nullptr, {}, {{"cmbVEN_ControlTechnology", "None"}}},
        CheckCase{"CondenserP1001ThenNone", false, {{"txtVEN_CondenserP", "1001"}}, "txtVEN_CondenserP",
                  rangeFinding("0.5 to 1000"), nullptr, {}, {{"cmbVEN_ControlTechnology", "None"}}},
        CheckCase{"NoneRemovesAnyCondenserFinding", false, {{"cmbVEN_ControlTechnology", "None"}}, "txtVEN_CondenserT",
                  {}, nullptr, kBlankFinding},
        CheckCase{"DeviceWithoutDescription", false, {{"cmbVEN_OtherControlDevice", "Yes"}}, "txtVEN_OtherControlDesc",
                  kBlankFinding},
        CheckCase{"DeviceEfficiency100", false,
                  {{"cmbVEN_OtherControlDevice", "Yes"}, {"txtVEN_OtherControlDesc", "Carbon bed"},
                   {"txtVEN_OtherControlEffVOC", "100"}},
                  "txtVEN_OtherControlEffVOC", rangeFinding("0 to 99.9")},
        CheckCase{"DeviceEfficiency99_9", false,
                  {{"cmbVEN_OtherControlDevice", "Yes"}, {"txtVEN_OtherControlDesc", "Carbon bed"},
                   {"txtVEN_OtherControlEffVOC", "99.9"}},
                  "txtVEN_OtherControlEffVOC", {}},
        CheckCase{"Hours744", true, {{"txtVEN_HrsOperated", "744"}}, "txtVEN_HrsOperated", {}},
        CheckCase{"Hours745", true, {{"txtVEN_HrsOperated", "745"}}, "txtVEN_HrsOperated", rangeFinding("0 to 744")},
        CheckCase{"HoursBlank", true, {{"txtVEN_HrsOperated", " "}}, "txtVEN_HrsOperated", kBlankFinding},
        CheckCase{"Volume20001", true, {{"txtVEN_VolVented", "20001"}}, "txtVEN_VolVented", rangeFinding("0 to 20000")},
        CheckCase{"H2S120000", true, {{"txtVEN_ConcH2S", "120000"}}, "txtVEN_ConcH2S", {}},
        CheckCase{"H2SMinus1", true, {{"txtVEN_ConcH2S", "-1"}}, "txtVEN_ConcH2S", rangeFinding("0 to 120000")},
        CheckCase{"VOC1000001", true, {{"txtVEN_ConcVOC", "1000001"}}, "txtVEN_ConcVOC", rangeFinding("0 to 1000000")},
        CheckCase{"MolWeight200_1", true, {{"txtVEN_VOCMolWeight", "200.1"}}, "txtVEN_VOCMolWeight",
                  rangeFinding("0 to 200")},
        // A month's run leaves the description alone, and the other way round.
        CheckCase{"MonthIgnoresDescription", true, {}, "txtVEN_StackAngle", {}, "STK_ANGLE = 999"}));

// QC on a vent with nothing stored lists the blank findings in the check table's order, not the
// screen's: Stack Orientation comes before Stack Inner Diameter although the angle box follows the
// exit temperature on the screen.
TEST(VentChecks, TheCheckTableInItsOrder) {
    EquipmentInventory inv(QStringLiteral("VEN"));
    inv.start();
    inv.showDescription();
    inv.press("cmdQC");
    // Seven description rows and no month field; the month run below lists the five month fields
    // and no description field.
    EXPECT_EQ(inv.rows(), (QStringList{"Vent Type | Required field left blank | ",
                                       "Stack Outlet Elevation | Required field left blank | ",
                                       "Stack Orientation | Required field left blank | ",
                                       "Stack Inner Diameter | Required field left blank | ",
                                       "Exit Velocity | Required field left blank | ",
                                       "Exit Temperature | Required field left blank | ",
                                       "Installed Control Equipment | Required field left blank | "}));
    // The dialogs recorded during the description run are cleared before the month's run.
    inv.app.dialogs.clear();
    inv.switchMode();
    inv.showMonth(1);
    inv.press("cmdQC");
    EXPECT_EQ(inv.rows(), (QStringList{"Hours Operated, excl upsets | Required field left blank | ",
                                       "Volume Vented, incl upsets | Required field left blank | ",
                                       "Vent Gas H2S Concentration | Required field left blank | ",
                                       "Vent Gas VOC Concentration | Required field left blank | ",
                                       "Avg Molecular Weight of VOCs | Required field left blank | "}));
}

}  // namespace
}  // namespace tulve
