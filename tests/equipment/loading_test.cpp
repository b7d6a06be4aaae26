// The loading operation: its screen in both edit modes (the last-QC label of Activity Edit Mode,
// the findings list), what it stores, its checks as tables of cases (description fields checked
// in both modes, the volume loaded against the structure's crude oil throughput) and the routing
// of its vapour without a repair.
#include "core/screen_helpers.h"
#include "tests/equipment/check_cases.h"

namespace tulve {
namespace {

using test::CheckCase;
using test::EquipmentInventory;
using test::kBlankFinding;
using test::rangeFinding;
using test::TotalCase;

// The finding text for a volume loaded above the structure month's crude oil throughput. It is
// handed to RunTotalCase as the text to look for, and it is also the expected finding in the cases
// that should exceed the total.
const QString kExceeds = QStringLiteral("Value exceeds crude oil throughput for structure");

// A loading operation vented locally, and a month, that pass every check; the structure's
// month has a crude oil throughput of 1000.
void storeValidLoading(EquipmentInventory& inv) {
    // setDescs takes one comma-separated list of column assignments. Each value sits inside the
    // range its check uses below: elevation 50 within 10 to 350, Reid VP 5 within 0.1 to 20,
    // weight percent 50 within 0 to 100, molecular weight 60 within 16 to 254. A case that changes
    // one field then sees only that field's finding.
    inv.setDescs("EQUIP_ELEV = 50, TANK_PAINT_COLOR = 'WN', TANK_PAINT_COND = 'G', REID_VP = 5, "
                 "TANK_VAPWGT_PVOC = 50, TANK_VOC_MOLEWGT = 60");
    // The shared local-vent routing is set after the tank fields. It is what leaves EMIS_DEST as
    // 'VL', which the month save later reads back unchanged, since no other line here stores a
    // destination.
    inv.setDescs(test::kValidLocalVent);
    // 500 against the throughput of 1000 stored below passes the volume check (500 ≤ 1000). The
    // total cases replace both numbers with their own.
    inv.setMonthly("VOL_LOADED", 500);
    // 80 lies inside the bulk liquid temperature range of 0 to 120 that the Month cases test.
    inv.setMonthly("TANK_BULK_LIQ_TEMP", 80);
    // The throughput is stored on the structure's month, not on the equipment. The volume check
    // reads it from there.
    inv.setStructureMonth("THRU_OIL", 1000);
}

// ---- the screen ----

// Each Tag, page and label is the table's (the registry's lint holds the screen to its table).
struct FieldRow {
    // The control's object name, looked up on the open screen through inv.c.
    const char* control;
    // True only for the three Activity Edit Mode fields: volume loaded, bulk liquid temperature
    // and comments. The description test expects exactly these rows to be hidden in Description
    // Edit Mode.
    bool monthly;
};

// Every data control on the four pages. The description test walks this table to require that each
// shown field starts locked and uses the locked colour until Edit is pressed.
const FieldRow kFieldRows[] = {
    {"txtLOA_EquipElev", false},
    {"cmbLOA_TankPaintColor", false},
    {"cmbLOA_TankPaintCondition", false},
    {"txtLOA_ReidVP", false},
    {"txtLOA_TankVaporWeightPercentVOC", false},
    {"txtLOA_TankVOCMolWeight", false},
    {"txtLOA_VolLoaded", true},
    {"txtLOA_TankBulkLiqT", true},
    {"txtLOA_Comments", true},
    {"cmbLOA_GasesVentOrFlare", false},
    {"cmbLOA_VentedToID", false},
    {"txtLOA_ExhaustOutletHgt", false},
    {"txtLOA_ExhaustOutletInnerDiam", false},
    {"txtLOA_ExhaustOutletExitVel", false},
    {"txtLOA_ExhaustOutletExitT", false},
    {"txtLOA_ExhaustOutletAngle", false},
    {"txtLOA_FlareFeedRate", false},
    {"txtLOA_FlareCombustionT", false},
    {"txtLOA_FlareEfficiency", false},
    {"cmbLOA_ControlTechnology", false},
    {"txtLOA_CondenserT", false},
    {"txtLOA_CondenserP", false},
    {"cmbLOA_OtherControlDevice", false},
    {"txtLOA_OtherControlDesc", false},
    {"txtLOA_OtherControlEffVOC", false},
};

// In Description Edit Mode all four pages are reachable and every field is read-only until Edit.
// Edit then unlocks the description fields and the findings list, and moves the focus to the first
// field.
TEST(LoadingScreen, DescriptionEditModeShowsTheDescriptionOnFourPages) {
    EquipmentInventory inv(QStringLiteral("LOA"));
    storeValidLoading(inv);
    // A stored paint colour code other than the valid one checks how codes map to list text: 'AD'
    // must show as "Aluminum/Diffuse".
    inv.setDesc("TANK_PAINT_COLOR", QStringLiteral("AD"));
    // start must come before showDescription, since showing a mode opens the screen on the started
    // inventory.
    inv.start();
    inv.showDescription();
    // An assert here rather than an expect: screen() below returns a reference, and the test must
    // stop before using a screen that was never loaded.
    ASSERT_NE(inv.module(), nullptr);
    forms::Form& f = inv.screen();
    EXPECT_EQ(f.name(), QStringLiteral("frmLOA"));
    EXPECT_EQ(f.caption(), QStringLiteral("Loading"));
    EXPECT_EQ(inv.c("fraLOA").caption(), QStringLiteral("Loading Operations"));
    forms::Control& tabs = inv.c("tabLOA");
    // Asserted so that tabCaption and tabEnabled below never ask for a page that does not exist.
    ASSERT_EQ(tabs.tabCount(), 4);
    EXPECT_EQ(tabs.tabCaption(0), QStringLiteral("General Information"));
    EXPECT_EQ(tabs.tabCaption(1), QStringLiteral("Ventilation System"));
    EXPECT_EQ(tabs.tabCaption(2), QStringLiteral("Control Equipment"));
    EXPECT_EQ(tabs.tabCaption(3), QStringLiteral("QC Results"));
    // All four pages are enabled here. In Activity Edit Mode pages 1 and 2 are disabled.
    for (int page = 0; page < 4; ++page)
        EXPECT_TRUE(tabs.tabEnabled(page)) << page;
    for (const FieldRow& row : kFieldRows) {
        // SCOPED_TRACE attaches the control name to any failure inside this loop body.
        SCOPED_TRACE(row.control);
        forms::Control& c = inv.c(row.control);
        // Monthly rows are hidden and all other rows are shown, so VolLoaded, TankBulkLiqT and
        // Comments must be invisible here.
        EXPECT_EQ(c.visible(), !row.monthly);
        EXPECT_TRUE(c.locked());
        EXPECT_EQ(c.backColor(), LockedColor);
    }
    // Six colours. The codes seen in this file map onto them both ways: 'AD' is shown as
    // Aluminum/Diffuse, and choosing White/NA stores 'WN'.
    EXPECT_EQ(inv.c("cmbLOA_TankPaintColor").listItems(),
              (QStringList{"Aluminum/Specular", "Aluminum/Diffuse", "Grey/Light", "Grey/Med", "Red/Primer", "White/NA"}));
    EXPECT_EQ(inv.c("cmbLOA_TankPaintColor").text(), QStringLiteral("Aluminum/Diffuse"));
    EXPECT_EQ(inv.c("cmbLOA_TankPaintCondition").listItems(), (QStringList{"Good", "Poor"}));
    EXPECT_EQ(inv.c("cmbLOA_GasesVentOrFlare").listItems(),
              (QStringList{"Vented Locally", "Flared Locally", "Vented Remotely", "Flared Remotely"}));
    EXPECT_EQ(inv.c("cmbLOA_ControlTechnology").listItems(),
              (QStringList{"Vapor Recovery and/or Condenser (VR/C)", "None"}));
    // The note beside the receiver list states where its entries come from.
    EXPECT_EQ(inv.c("lblLOA_VentedToIDNote").caption(), QStringLiteral("(selected from current structure)"));
    // The receiver is picked from the structure's flares and vents, never typed.
    EXPECT_TRUE(inv.c("cmbLOA_VentedToID").dropDownList());
    // The screen has a VOC efficiency box for the other control device but no CO one.
    EXPECT_FALSE(f.has(QStringLiteral("txtLOA_OtherControlEffCO")));
    // The status box and the no-emissions label belong to the month. The month save test shows the
    // label appearing once the status is set.
    EXPECT_FALSE(inv.c("chkLOA_Status").visible());
    EXPECT_FALSE(inv.c("lblNoEmissions").visible());
    // The last-QC label belongs to Activity Edit Mode.
    EXPECT_FALSE(inv.c("lblLOA_QCDate").visible());
    // Locked together with the disabled comment button, so a finding's comment cannot be changed
    // before Edit.
    EXPECT_TRUE(inv.c("lvwLOA_QCResults").locked());
    EXPECT_FALSE(inv.c("cmdLOA_EditQCComment").enabled());

    // Edit appends " - EDIT DATA" to the frame caption and gives focus to the elevation box, the
    // first field of the first page.
    inv.press("cmdEdit");
    EXPECT_EQ(inv.c("fraLOA").caption(), QStringLiteral("Loading Operations - EDIT DATA"));
    EXPECT_EQ(f.activeName(), QStringLiteral("txtLOA_EquipElev"));
    EXPECT_FALSE(inv.c("lvwLOA_QCResults").locked());
    // Once unlocked in this mode, the list takes the editable colour. In Activity Edit Mode it
    // stays in the locked colour.
    EXPECT_EQ(inv.c("lvwLOA_QCResults").backColor(), EditableColor);
    EXPECT_TRUE(inv.c("cmdLOA_EditQCComment").enabled());
    EXPECT_FALSE(inv.c("txtLOA_EquipElev").locked());
    EXPECT_EQ(inv.c("txtLOA_EquipElev").backColor(), EditableColor);
    // The outlet height opens because the stored routing is vented locally.
    EXPECT_FALSE(inv.c("txtLOA_ExhaustOutletHgt").locked());
    // Even while editing the description, the QC date label stays hidden.
    EXPECT_FALSE(inv.c("lblLOA_QCDate").visible());
    // No dialog may appear while the screen is shown or edited. Any messages are streamed into the
    // failure text.
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
}

// In Activity Edit Mode only the general and QC pages are reachable. Edit unlocks just the three
// monthly fields, and the QC date label follows the stored stamp.
TEST(LoadingScreen, ActivityEditModeShowsTheMonthWithTheDescriptionLocked) {
    EquipmentInventory inv(QStringLiteral("LOA"));
    storeValidLoading(inv);
    // The stamp is stored as text so that the locked label can be compared with it character for
    // character.
    inv.setEquipMonth("EA_QC_DT", QStringLiteral("2017-03-05 14:07:00"));
    inv.start();
    inv.showMonth(1);
    forms::Form& f = inv.screen();
    forms::Control& tabs = inv.c("tabLOA");
    // Pages 1 and 2 (ventilation and control) are disabled because their fields belong to the
    // description.
    EXPECT_TRUE(tabs.tabEnabled(0));
    EXPECT_FALSE(tabs.tabEnabled(1));
    EXPECT_FALSE(tabs.tabEnabled(2));
    EXPECT_TRUE(tabs.tabEnabled(3));
    EXPECT_EQ(inv.c("txtLOA_VolLoaded").text(), QStringLiteral("500"));
    EXPECT_TRUE(inv.c("txtLOA_TankBulkLiqT").visible());
    // Description fields stay visible in this mode, unlike the monthly fields in Description Edit
    // Mode.
    EXPECT_TRUE(inv.c("txtLOA_EquipElev").visible());
    // Read-only, the label carries the stamp as it is stored.
    EXPECT_TRUE(inv.c("lblLOA_QCDate").visible());
    EXPECT_EQ(inv.c("lblLOA_QCDate").caption(), QStringLiteral("Date of Last QC: 2017-03-05 14:07:00"));
    EXPECT_TRUE(inv.c("lvwLOA_QCResults").locked());

    inv.press("cmdEdit");
    // Edit in this mode focuses the volume loaded, the first monthly field.
    EXPECT_EQ(f.activeName(), QStringLiteral("txtLOA_VolLoaded"));
    EXPECT_TRUE(inv.c("Frame1").visible());
    // The three monthly fields unlock and take the editable colour, while the elevation below
    // stays locked.
    for (const char* monthly : {"txtLOA_VolLoaded", "txtLOA_TankBulkLiqT", "txtLOA_Comments"}) {
        EXPECT_FALSE(inv.c(monthly).locked()) << monthly;
        EXPECT_EQ(inv.c(monthly).backColor(), EditableColor) << monthly;
    }
    EXPECT_TRUE(inv.c("txtLOA_EquipElev").locked());
    EXPECT_EQ(inv.c("txtLOA_EquipElev").backColor(), LockedColor);
    // The findings list can be used but keeps its locked colour.
    EXPECT_FALSE(inv.c("lvwLOA_QCResults").locked());
    EXPECT_EQ(inv.c("lvwLOA_QCResults").backColor(), LockedColor);

    // A QC run lists its findings with the date in the load's format; locking again shows the
    // stamp as stored.
    inv.type("txtLOA_VolLoaded", QStringLiteral(""));
    inv.press("cmdQC");
    // The QC run writes a new stamp. It is asserted non-null so that both captions below are built
    // from a real value.
    const QVariant stamp = inv.equipMonth("EA_QC_DT");
    ASSERT_FALSE(stamp.isNull());
    // While editing, the label formats the stamp with QCDateText. After Cancel it shows the stored
    // value's own text, so the two captions can differ for the same stamp.
    EXPECT_EQ(inv.c("lblLOA_QCDate").caption(), QStringLiteral("Date of Last QC: ") + QCDateText(stamp));
    // Cancel discards the typed blank, but the filed finding is still listed below.
    inv.press("cmdCancel");
    EXPECT_EQ(inv.c("lblLOA_QCDate").caption(), QStringLiteral("Date of Last QC: ") + stamp.toString());
    // Each row is field label, finding text and a third column. The third column is empty here,
    // which leaves the trailing " | ".
    EXPECT_EQ(inv.rows(), QStringList{"Volume Loaded | Required field left blank | "});
}

// With a Null stamp and no description stored at all, the label holds only its prefix, with no
// placeholder text for the missing date.
TEST(LoadingScreen, WithoutAStampTheLockedLabelEndsAfterItsPrefix) {
    EquipmentInventory inv(QStringLiteral("LOA"));
    inv.setEquipMonth("EA_QC_DT", QVariant());
    inv.start();
    inv.showMonth(1);
    EXPECT_EQ(inv.c("lblLOA_QCDate").caption(), QStringLiteral("Date of Last QC: "));
}

// Each of the three lists opens or closes its dependent boxes. A closed box is disabled and
// coloured locked but keeps its text, and that text is saved.
TEST(LoadingScreen, TheListsOpenTheirBoxesAndClosedBoxesKeepTheirValues) {
    EquipmentInventory inv(QStringLiteral("LOA"));
    storeValidLoading(inv);
    // These values go into boxes that start closed, so their survival can be checked after the
    // boxes are reopened and closed again.
    inv.setDescs("OTH_CTRL_DESC = 'Vapour combustor', OTH_CTRL_EFFIC_VOC = 95, CONDENSER_TEMP = 100");
    inv.start();
    inv.showDescription();
    inv.press("cmdEdit");
    struct Open {
        const char* box;
        bool open;
    };
    // The helper checks that enabled and colour agree for each box: open means EditableColor,
    // closed means LockedColor. The box name is streamed into any failure.
    auto expectOpen = [&inv](std::initializer_list<Open> boxes) {
        for (const Open& b : boxes) {
            EXPECT_EQ(inv.c(b.box).enabled(), b.open) << b.box;
            EXPECT_EQ(inv.c(b.box).backColor(), b.open ? EditableColor : LockedColor) << b.box;
        }
    };
    // Vented locally, no vapour recovery, no other device.
    expectOpen({{"cmbLOA_VentedToID", false}, {"txtLOA_ExhaustOutletExitT", true}, {"txtLOA_FlareFeedRate", false},
                {"txtLOA_CondenserT", false}, {"txtLOA_OtherControlDesc", false}, {"txtLOA_OtherControlEffVOC", false}});
    // Flared locally opens the outlet height and the flare fields but closes the exit temperature.
    // VR/C opens both condenser fields, and Yes opens the device description and efficiency.
    inv.choose("cmbLOA_GasesVentOrFlare", QStringLiteral("Flared Locally"));
    inv.choose("cmbLOA_ControlTechnology", QStringLiteral("Vapor Recovery and/or Condenser (VR/C)"));
    inv.choose("cmbLOA_OtherControlDevice", QStringLiteral("Yes"));
    expectOpen({{"txtLOA_ExhaustOutletHgt", true}, {"txtLOA_ExhaustOutletExitT", false}, {"txtLOA_FlareFeedRate", true},
                {"txtLOA_FlareEfficiency", true}, {"txtLOA_CondenserT", true}, {"txtLOA_CondenserP", true},
                {"txtLOA_OtherControlDesc", true}, {"txtLOA_OtherControlEffVOC", true}});
    // Vented remotely opens the receiver list and closes the outlet and flare fields. None closes
    // the condenser fields, and No closes the device fields.
    inv.choose("cmbLOA_GasesVentOrFlare", QStringLiteral("Vented Remotely"));
    inv.choose("cmbLOA_ControlTechnology", QStringLiteral("None"));
    inv.choose("cmbLOA_OtherControlDevice", QStringLiteral("No"));
    expectOpen({{"cmbLOA_VentedToID", true}, {"txtLOA_ExhaustOutletHgt", false}, {"txtLOA_FlareFeedRate", false},
                {"txtLOA_CondenserT", false}, {"txtLOA_OtherControlDesc", false}});
    // Closing the boxes did not clear them: the stored 50, 100 and description text are still
    // shown.
    EXPECT_EQ(inv.c("txtLOA_ExhaustOutletHgt").text(), QStringLiteral("50"));
    EXPECT_EQ(inv.c("txtLOA_CondenserT").text(), QStringLiteral("100"));
    EXPECT_EQ(inv.c("txtLOA_OtherControlDesc").text(), QStringLiteral("Vapour combustor"));
    // The save writes the closed boxes' values as they stand. It stores No as 0 and None as the
    // code "NONE".
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.desc("EXH_OUT_HGT").toDouble(), 50.0);
    EXPECT_EQ(inv.desc("CONDENSER_TEMP").toDouble(), 100.0);
    EXPECT_EQ(inv.desc("OTH_CTRL_DESC").toString(), QStringLiteral("Vapour combustor"));
    EXPECT_EQ(inv.desc("OTH_CTRL_DEVICE").toInt(), 0);
    EXPECT_EQ(inv.desc("CTRL_TECH").toString(), QStringLiteral("NONE"));
}

// ---- what it stores ----

TEST(LoadingSave, TheDescriptionKeepsUnshownCodesAndStoresNumbersAsNumbers) {
    EquipmentInventory inv(QStringLiteral("LOA"));
    // Codes that no list entry matches ('RS', 'XX') and a Null device leave their lists at index
    // -1. 'P' matches and shows as Poor.
    inv.setDescs("EMIS_DEST = 'RS', TANK_PAINT_COLOR = 'XX', TANK_PAINT_COND = 'P', OTH_CTRL_DEVICE = NULL");
    inv.setMonthly("VOL_LOADED", 7);
    inv.start();
    inv.showDescription();
    EXPECT_EQ(inv.c("cmbLOA_GasesVentOrFlare").listIndex(), -1);
    EXPECT_EQ(inv.c("cmbLOA_TankPaintColor").listIndex(), -1);
    EXPECT_EQ(inv.c("cmbLOA_TankPaintCondition").text(), QStringLiteral("Poor"));
    EXPECT_EQ(inv.c("cmbLOA_OtherControlDevice").listIndex(), -1);
    inv.press("cmdEdit");
    // "12abc" is not a number, so it is stored as Null. "1,500" is read with its group separator
    // as 1500, and "12.5" as 12.5.
    inv.type("txtLOA_EquipElev", QStringLiteral("12abc"));
    inv.type("txtLOA_ReidVP", QStringLiteral("12.5"));
    inv.type("txtLOA_TankVOCMolWeight", QStringLiteral("1,500"));
    inv.press("cmdSaveEdits");
    // The untouched lists keep the codes they could not show: 'RS', 'XX' and the Null device pass
    // through the save unchanged instead of being cleared.
    EXPECT_EQ(inv.desc("EMIS_DEST").toString(), QStringLiteral("RS"));
    EXPECT_EQ(inv.desc("TANK_PAINT_COLOR").toString(), QStringLiteral("XX"));
    EXPECT_EQ(inv.desc("TANK_PAINT_COND").toString(), QStringLiteral("P"));
    EXPECT_TRUE(inv.desc("OTH_CTRL_DEVICE").isNull());
    EXPECT_TRUE(inv.desc("EQUIP_ELEV").isNull());
    EXPECT_EQ(inv.desc("REID_VP").toDouble(), 12.5);
    EXPECT_EQ(inv.desc("TANK_VOC_MOLEWGT").toDouble(), 1500.0);
    // No remote routing was chosen, so no receiver is written.
    EXPECT_TRUE(inv.desc("SENT_TO_ID").isNull());

    // Choosing from each list replaces the stored code: White/NA gives 'WN', Good gives 'G',
    // Flared Locally gives 'FL', the VR/C entry gives 'VR/C' and No gives 0.
    inv.choose("cmbLOA_TankPaintColor", QStringLiteral("White/NA"));
    inv.choose("cmbLOA_TankPaintCondition", QStringLiteral("Good"));
    inv.choose("cmbLOA_GasesVentOrFlare", QStringLiteral("Flared Locally"));
    inv.choose("cmbLOA_ControlTechnology", QStringLiteral("Vapor Recovery and/or Condenser (VR/C)"));
    inv.choose("cmbLOA_OtherControlDevice", QStringLiteral("No"));
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.desc("TANK_PAINT_COLOR").toString(), QStringLiteral("WN"));
    EXPECT_EQ(inv.desc("TANK_PAINT_COND").toString(), QStringLiteral("G"));
    EXPECT_EQ(inv.desc("EMIS_DEST").toString(), QStringLiteral("FL"));
    EXPECT_EQ(inv.desc("CTRL_TECH").toString(), QStringLiteral("VR/C"));
    EXPECT_EQ(inv.desc("OTH_CTRL_DEVICE").toInt(), 0);
    EXPECT_EQ(inv.monthly("VOL_LOADED").toDouble(), 7.0);   // the month is not touched
}

// The month save writes the two monthly values, the comment and the status to the month records
// and leaves the description as storeValidLoading left it.
TEST(LoadingSave, TheMonthStoresItsValuesAndStatusOnly) {
    EquipmentInventory inv(QStringLiteral("LOA"));
    storeValidLoading(inv);
    inv.start();
    inv.showMonth(1);
    inv.press("cmdEdit");
    inv.type("txtLOA_VolLoaded", QStringLiteral("750.5"));
    // A blank box stores Null, not 0.
    inv.type("txtLOA_TankBulkLiqT", QStringLiteral(""));
    inv.type("txtLOA_Comments", QStringLiteral("Shuttle tanker"));
    // A status of 1 is stored as 'I' and makes the no-emissions label appear.
    inv.c("chkLOA_Status").setValue(1);
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.monthly("VOL_LOADED").toDouble(), 750.5);
    EXPECT_TRUE(inv.monthly("TANK_BULK_LIQ_TEMP").isNull());
    EXPECT_EQ(inv.equipMonth("EA_COMNT_TXT").toString(), QStringLiteral("Shuttle tanker"));
    EXPECT_EQ(inv.equipMonth("EA_STATUS").toString(), QStringLiteral("I"));
    EXPECT_TRUE(inv.c("lblNoEmissions").visible());
    // The description's elevation and routing are read back unchanged after the month save.
    EXPECT_EQ(inv.desc("EQUIP_ELEV").toDouble(), 50.0);
    EXPECT_EQ(inv.desc("EMIS_DEST").toString(), QStringLiteral("VL"));
}

// ---- the checks ----

class LoadingCheck : public ::testing::TestWithParam<CheckCase> {};

// Each case starts from storeValidLoading, so the case's own values are the only cause of a
// finding. RunCheckCase then checks the finding filed for the named control and that control's
// colour.
TEST_P(LoadingCheck, FilesTheFieldsFindingAndColoursIt) {
    test::RunCheckCase(QStringLiteral("LOA"), GetParam(), storeValidLoading);
}

// Switches the routing to flared locally. The flare fields are then checked and the exit
// temperature is not, as the FlaredLocally cases show.
const char* const kFlaredLocally = "EMIS_DEST = 'FL'";
const char* const kVaporRecovery = "CTRL_TECH = 'VR/C', CONDENSER_TEMP = 100, CONDENSER_PRES = 14.7";

// Each case gives a name, false (the description is edited), the values typed, the control whose
// finding is read, the expected finding ({} for none) and, optionally, description columns stored
// first. The pairs fix inclusive bounds: elevation 10 and 350 pass while 9.9 and 350.1 give "10 to
// 350", and efficiency 100 fails "50 to 99.9". Later entries are typed after the first check, so
// findings filed under flaring or vapour recovery are shown going once the routing or control
// changes.
INSTANTIATE_TEST_SUITE_P(
    Description, LoadingCheck,
    ::testing::Values(
        CheckCase{"Elevation10", false, {{"txtLOA_EquipElev", "10"}}, "txtLOA_EquipElev", {}},
        CheckCase{"Elevation350", false, {{"txtLOA_EquipElev", "350"}}, "txtLOA_EquipElev", {}},
        CheckCase{"Elevation9_9", false, {{"txtLOA_EquipElev", "9.9"}}, "txtLOA_EquipElev", rangeFinding("10 to 350")},
        CheckCase{"Elevation350_1", false, {{"txtLOA_EquipElev", "350.1"}}, "txtLOA_EquipElev",
                  rangeFinding("10 to 350")},
        CheckCase{"ElevationBlank", false, {{"txtLOA_EquipElev", ""}}, "txtLOA_EquipElev", kBlankFinding},
        CheckCase{"PaintColorUnchosen", false, {}, "cmbLOA_TankPaintColor", kBlankFinding, "TANK_PAINT_COLOR = 'XX'"},
        CheckCase{"PaintConditionUnchosen", false, {}, "cmbLOA_TankPaintCondition", kBlankFinding,
                  "TANK_PAINT_COND = NULL"},
        CheckCase{"ReidVP0_1", false, {{"txtLOA_ReidVP", "0.1"}}, "txtLOA_ReidVP", {}},
        CheckCase{"ReidVP0_05", false, {{"txtLOA_ReidVP", "0.05"}}, "txtLOA_ReidVP", rangeFinding("0.1 to 20")},
        CheckCase{"ReidVP20_5", false, {{"txtLOA_ReidVP", "20.5"}}, "txtLOA_ReidVP", rangeFinding("0.1 to 20")},
        // A text that is no number is stored as Null: it is as blank as an empty box.
        CheckCase{"ReidVPNoNumber", false, {{"txtLOA_ReidVP", "abc"}}, "txtLOA_ReidVP", kBlankFinding},
        CheckCase{"VapourWeight100", false, {{"txtLOA_TankVaporWeightPercentVOC", "100"}},
                  "txtLOA_TankVaporWeightPercentVOC", {}},
        CheckCase{"VapourWeight100_1", false, {{"txtLOA_TankVaporWeightPercentVOC", "100.1"}},
                  "txtLOA_TankVaporWeightPercentVOC", rangeFinding("0 to 100")},
        CheckCase{"MolWeight16", false, {{"txtLOA_TankVOCMolWeight", "16"}}, "txtLOA_TankVOCMolWeight", {}},
        CheckCase{"MolWeight254", false, {{"txtLOA_TankVOCMolWeight", "254"}}, "txtLOA_TankVOCMolWeight", {}},
        CheckCase{"MolWeight15", false, {{"txtLOA_TankVOCMolWeight", "15"}}, "txtLOA_TankVOCMolWeight",
                  rangeFinding("16 to 254")},
        CheckCase{"MolWeight254_5", false, {{"txtLOA_TankVOCMolWeight", "254.5"}}, "txtLOA_TankVOCMolWeight",
                  rangeFinding("16 to 254")},
        // The routing, with the loading operation's ranges.
        CheckCase{"DestinationRoutedToSystem", false, {}, "cmbLOA_GasesVentOrFlare", kBlankFinding, "EMIS_DEST = 'RS'"},
        CheckCase{"RemoteWithoutReceiver", false, {{"cmbLOA_GasesVentOrFlare", "Flared Remotely"}}, "cmbLOA_VentedToID",
                  kBlankFinding},
        CheckCase{"RemoteSkipsOutlet", false, {{"cmbLOA_GasesVentOrFlare", "Vented Remotely"}}, "cmbLOA_VentedToID",
                  kBlankFinding, "EXH_OUT_HGT = 999", {},
                  {{"cmbLOA_GasesVentOrFlare", "Vented Locally"}, {"txtLOA_ExhaustOutletHgt", "40"}}},
        CheckCase{"OutletHeightLowest", false, {{"txtLOA_ExhaustOutletHgt", "-30"}}, "txtLOA_ExhaustOutletHgt", {}},
        CheckCase{"OutletHeight100_5", false, {{"txtLOA_ExhaustOutletHgt", "100.5"}}, "txtLOA_ExhaustOutletHgt",
                  rangeFinding("-30 to 100")},
        CheckCase{"OutletDiameter24", false, {{"txtLOA_ExhaustOutletInnerDiam", "24"}}, "txtLOA_ExhaustOutletInnerDiam",
                  {}},
        CheckCase{"OutletDiameter24_5", false, {{"txtLOA_ExhaustOutletInnerDiam", "24.5"}},
                  "txtLOA_ExhaustOutletInnerDiam", rangeFinding("2 to 24")},
        CheckCase{"ExitVelocity5", false, {{"txtLOA_ExhaustOutletExitVel", "5"}}, "txtLOA_ExhaustOutletExitVel", {}},
        CheckCase{"ExitVelocity4_9", false, {{"txtLOA_ExhaustOutletExitVel", "4.9"}}, "txtLOA_ExhaustOutletExitVel",
                  rangeFinding("5 to 1100")},
        CheckCase{"ExitTemperature69", false, {{"txtLOA_ExhaustOutletExitT", "69"}}, "txtLOA_ExhaustOutletExitT",
                  rangeFinding("70 to 2000")},
        CheckCase{"ExitTemperature2000", false, {{"txtLOA_ExhaustOutletExitT", "2000"}}, "txtLOA_ExhaustOutletExitT",
                  {}},
        CheckCase{"OrientationBlank", false, {{"txtLOA_ExhaustOutletAngle", ""}}, "txtLOA_ExhaustOutletAngle",
                  kBlankFinding},
        CheckCase{"FlaredLocallySkipsExitTemperature", false, {{"txtLOA_ExhaustOutletExitT", "5000"}},
                  "txtLOA_ExhaustOutletExitT", {}, kFlaredLocally},
        CheckCase{"FeedRate20000", false, {{"txtLOA_FlareFeedRate", "20000"}}, "txtLOA_FlareFeedRate", {},
                  kFlaredLocally},
        CheckCase{"FeedRate20001", false, {{"txtLOA_FlareFeedRate", "20001"}}, "txtLOA_FlareFeedRate",
                  rangeFinding("0 to 20000"), kFlaredLocally},
        CheckCase{"CombustionTemperature1399", false, {{"txtLOA_FlareCombustionT", "1399"}}, "txtLOA_FlareCombustionT",
                  rangeFinding("1400 to 2000"), kFlaredLocally},
        CheckCase{"CombustionEfficiency100", false, {{"txtLOA_FlareEfficiency", "100"}}, "txtLOA_FlareEfficiency",
                  rangeFinding("50 to 99.9"), kFlaredLocally},
        CheckCase{"ControlUnchosen", false, {}, "cmbLOA_ControlTechnology", kBlankFinding, "CTRL_TECH = 'X'"},
        CheckCase{"CondenserTemperatureBlank", false, {{"txtLOA_CondenserT", ""}}, "txtLOA_CondenserT", kBlankFinding,
                  kVaporRecovery},
        CheckCase{"CondenserTemperature212_5", false, {{"txtLOA_CondenserT", "212.5"}}, "txtLOA_CondenserT",
                  rangeFinding("32 to 212"), kVaporRecovery},
        CheckCase{"CondenserPressure0_4", false, {{"txtLOA_CondenserP", "0.4"}}, "txtLOA_CondenserP",
                  rangeFinding("0.5 to 1000"), kVaporRecovery},
        CheckCase{"CondenserPressure1000", false, {{"txtLOA_CondenserP", "1000"}}, "txtLOA_CondenserP", {},
                  kVaporRecovery},
        CheckCase{"NoVaporRecoveryLeavesCondenserUntested", false, {{"txtLOA_CondenserT", "9999"}},
                  "txtLOA_CondenserT", {}},
        // Findings whose condition goes: no vapour recovery, another destination.
        CheckCase{"CondenserTemperature212_5ThenNone", false, {{"txtLOA_CondenserT", "212.5"}}, "txtLOA_CondenserT",
                  rangeFinding("32 to 212"), kVaporRecovery, {}, {{"cmbLOA_ControlTechnology", "None"}}},
        CheckCase{"CondenserPressureBlankThenNone", false, {{"txtLOA_CondenserP", ""}}, "txtLOA_CondenserP",
                  kBlankFinding, kVaporRecovery, {}, {{"cmbLOA_ControlTechnology", "None"}}},
        CheckCase{"FeedRate20001ThenVented", false, {{"txtLOA_FlareFeedRate", "20001"}}, "txtLOA_FlareFeedRate",
                  rangeFinding("0 to 20000"), kFlaredLocally, {}, {{"cmbLOA_GasesVentOrFlare", "Vented Locally"}}},
        // The other control device.
        CheckCase{"DeviceWithoutDescription", false, {{"cmbLOA_OtherControlDevice", "Yes"}}, "txtLOA_OtherControlDesc",
                  kBlankFinding},
        CheckCase{"DeviceEfficiency100", false,
                  {{"cmbLOA_OtherControlDevice", "Yes"}, {"txtLOA_OtherControlDesc", "Vapour combustor"},
                   {"txtLOA_OtherControlEffVOC", "100"}},
                  "txtLOA_OtherControlEffVOC", rangeFinding("0 to 99.9")},
        CheckCase{"DeviceWithoutEfficiency", false,
                  {{"cmbLOA_OtherControlDevice", "Yes"}, {"txtLOA_OtherControlDesc", "Vapour combustor"}},
                  "txtLOA_OtherControlEffVOC", {}}));

// The bool is true in every case here, so the month is edited. The volume and bulk temperature are
// checked with their own ranges, and the description's tank fields are still checked from their
// stored values. The routing and the other control device are not checked in this mode, even with
// an outlet height of 999 or a Null control.
INSTANTIATE_TEST_SUITE_P(
    Month, LoadingCheck,
    ::testing::Values(
        CheckCase{"VolumeBlank", true, {{"txtLOA_VolLoaded", ""}}, "txtLOA_VolLoaded", kBlankFinding},
        CheckCase{"VolumeNoNumber", true, {{"txtLOA_VolLoaded", "12abc"}}, "txtLOA_VolLoaded", kBlankFinding},
        CheckCase{"VolumeNegative", true, {{"txtLOA_VolLoaded", "-1"}}, "txtLOA_VolLoaded",
                  rangeFinding("0 to 5000000")},
        CheckCase{"BulkTemperature0", true, {{"txtLOA_TankBulkLiqT", "0"}}, "txtLOA_TankBulkLiqT", {}},
        CheckCase{"BulkTemperature120", true, {{"txtLOA_TankBulkLiqT", "120"}}, "txtLOA_TankBulkLiqT", {}},
        CheckCase{"BulkTemperature121", true, {{"txtLOA_TankBulkLiqT", "121"}}, "txtLOA_TankBulkLiqT",
                  rangeFinding("0 to 120")},
        CheckCase{"BulkTemperatureBlank", true, {{"txtLOA_TankBulkLiqT", ""}}, "txtLOA_TankBulkLiqT", kBlankFinding},
        // The description's own fields are checked while a month is edited too.
        CheckCase{"ElevationInTheMonth", true, {}, "txtLOA_EquipElev", rangeFinding("10 to 350"), "EQUIP_ELEV = 9.9"},
        CheckCase{"PaintColorInTheMonth", true, {}, "cmbLOA_TankPaintColor", kBlankFinding, "TANK_PAINT_COLOR = NULL"},
        CheckCase{"PaintConditionInTheMonth", true, {}, "cmbLOA_TankPaintCondition", kBlankFinding,
                  "TANK_PAINT_COND = 'X'"},
        CheckCase{"ReidVPInTheMonth", true, {}, "txtLOA_ReidVP", kBlankFinding, "REID_VP = NULL"},
        CheckCase{"VapourWeightInTheMonth", true, {}, "txtLOA_TankVaporWeightPercentVOC", rangeFinding("0 to 100"),
                  "TANK_VAPWGT_PVOC = 101"},
        CheckCase{"MolWeightInTheMonth", true, {}, "txtLOA_TankVOCMolWeight", rangeFinding("16 to 254"),
                  "TANK_VOC_MOLEWGT = 300"},
        // The routing and the other control device are checked in Description Edit Mode only.
        CheckCase{"MonthSkipsRouting", true, {}, "txtLOA_ExhaustOutletHgt", {}, "EXH_OUT_HGT = 999, CTRL_TECH = NULL"},
        CheckCase{"MonthSkipsOtherControl", true, {}, "txtLOA_OtherControlDesc", {}, "OTH_CTRL_DEVICE = -1"}));

// A QC run in Description Edit Mode reports no errors although the volume is Null and the bulk
// temperature of 500 is above 120. A Volume Loaded finding filed under ACTV before start is left
// in place, not cleared.
TEST(LoadingChecks, DescriptionEditModeLeavesTheMonthsFieldsAlone) {
    EquipmentInventory inv(QStringLiteral("LOA"));
    storeValidLoading(inv);
    inv.setMonthly("VOL_LOADED", QVariant());
    inv.setMonthly("TANK_BULK_LIQ_TEMP", 500);
    inv.fileFinding(QStringLiteral("ACTV"), QStringLiteral("Volume Loaded"), kBlankFinding);
    inv.start();
    inv.showDescription();
    inv.press("cmdQC");
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed, no errors found"});
    EXPECT_EQ(inv.findings(), QStringList{"1 | ACTV | Volume Loaded | Required field left blank | "});
}

// With no other control device and no vapour recovery in the valid setup, out-of-range stored
// values (efficiency 100, condenser 999) are not checked. Findings already filed for those four
// fields, blank or with other text, are all removed by the QC run.
TEST(LoadingChecks, WithoutTheDeviceOrVapourRecoveryTheirFindingsGo) {
    EquipmentInventory inv(QStringLiteral("LOA"));
    storeValidLoading(inv);
    inv.setDescs("OTH_CTRL_DESC = 'Vapour combustor', OTH_CTRL_EFFIC_VOC = 100, CONDENSER_TEMP = 999");
    for (const char* field : {"Other Control Equipment Descript.", "Condenser Pressure"})
        inv.fileFinding(QStringLiteral("DESC"), QString::fromLatin1(field), kBlankFinding);
    for (const char* field : {"VOC Control Efficiency", "Condenser Temperature"})
        inv.fileFinding(QStringLiteral("DESC"), QString::fromLatin1(field), QStringLiteral("an earlier finding"));
    inv.start();
    inv.showDescription();
    inv.press("cmdQC");
    EXPECT_TRUE(inv.findings().isEmpty()) << inv.findings().join(QStringLiteral("\n")).toStdString();
}

// The order of the checks: every required field of both procedures at once.
TEST(LoadingChecks, TheFindingsInTheirOrder) {
    // Only the device, the control and the destination are stored, so every required field is
    // blank. The rows follow the pages: tank fields, then outlet fields, then condenser, then
    // device description. Flare fields and the receiver are absent because the routing is vented
    // locally, the VOC efficiency is absent because it may stay blank, and the volume is absent
    // because this is Description Edit Mode. A device value of -1 is what makes the description
    // required.
    EquipmentInventory inv(QStringLiteral("LOA"));
    inv.setDescs("OTH_CTRL_DEVICE = -1, CTRL_TECH = 'VR/C', EMIS_DEST = 'VL'");
    inv.start();
    inv.showDescription();
    inv.press("cmdQC");
    EXPECT_EQ(inv.rows(), (QStringList{"Average Elevation | Required field left blank | ",
                                       "Storage Tank Paint Color | Required field left blank | ",
                                       "Storage Tank Paint Condition | Required field left blank | ",
                                       "Product Reid Vapor Pressure | Required field left blank | ",
                                       "Avg. % by Weight VOCs | Required field left blank | ",
                                       "Avg. Molecular Weight of VOCs | Required field left blank | ",
                                       "Ventilation Outlet Height | Required field left blank | ",
                                       "Ventilation Outlet Inner Diameter | Required field left blank | ",
                                       "Ventilation Exit Velocity | Required field left blank | ",
                                       "Ventilation Exit Temperature | Required field left blank | ",
                                       "Ventilation Outlet Orientation | Required field left blank | ",
                                       "Condenser Temperature | Required field left blank | ",
                                       "Condenser Pressure | Required field left blank | ",
                                       "Other Control Equipment Descript. | Required field left blank | "}));
}

// The volume loaded against the structure month's crude oil throughput.
class LoadingVolume : public ::testing::TestWithParam<TotalCase> {};

// The spec names the equipment, the throughput column, the volume control, the field label of the
// finding and the exceed text. Each TotalCase supplies the stored throughput, the volume typed and
// the expected finding.
TEST_P(LoadingVolume, AgainstTheStructuresCrudeOilThroughput) {
    test::RunTotalCase({QStringLiteral("LOA"), "THRU_OIL", "txtLOA_VolLoaded", QStringLiteral("Volume Loaded"), kExceeds},
                       GetParam(), storeValidLoading);
}

// 999.9 and 1000 pass while 1000.5 fails, so only a volume strictly above the total is reported. A
// Null total, or a total of 0.4, raises nothing against 1200. With a total of 6000000, 5000001
// gets the range finding; with a total of 1000 the same volume gets the exceed finding, so that
// finding wins when both apply.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadingVolume,
    ::testing::Values(TotalCase{"JustBelow", 1000.0, "999.9", {}}, TotalCase{"At", 1000.0, "1000", {}},
                      TotalCase{"JustAbove", 1000.0, "1000.5", kExceeds},
                      TotalCase{"NullTotal", QVariant(), "1200", {}},
                      TotalCase{"TotalRoundsToZero", 0.4, "1200", {}},
                      TotalCase{"RangeTopWithinTotal", 6000000.0, "5000000", {}},
                      TotalCase{"AboveRangeWithinTotal", 6000000.0, "5000001", rangeFinding("0 to 5000000")},
                      TotalCase{"AboveRangeAndTotal", 1000.0, "5000001", kExceeds}));

// ---- routing ----

TEST(LoadingRouting, ARemoteDestinationWithoutReceiverIsStoredAndReported) {
    // Each destination runs on a fresh inventory, so the first pass leaves nothing stored for the
    // second.
    for (const char* destination : {"Flared Remotely", "Vented Remotely"}) {
        SCOPED_TRACE(destination);
        EquipmentInventory inv(QStringLiteral("LOA"));   // no flare, no vent on the structure
        storeValidLoading(inv);
        inv.start();
        inv.showDescription();
        inv.press("cmdEdit");
        inv.choose("cmbLOA_GasesVentOrFlare", QString::fromLatin1(destination));
        // The structure has no flare or vent, so the receiver list offers nothing to pick.
        EXPECT_TRUE(inv.c("cmbLOA_VentedToID").listItems().isEmpty());
        // Save and exit runs QC first: one finding is reported, yet the record is still written.
        inv.press("cmdSaveExit");
        // No repair: the remote code is stored without a receiver, and the finding stays.
        EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed with 1 errors found"});
        // The first letter decides the stored code: Flared Remotely gives 'FR' and Vented Remotely
        // gives 'VR'.
        EXPECT_EQ(inv.desc("EMIS_DEST").toString(),
                  QString::fromLatin1(destination).startsWith(QLatin1String("F")) ? QStringLiteral("FR")
                                                                                  : QStringLiteral("VR"));
        EXPECT_TRUE(inv.desc("SENT_TO_ID").isNull());
        // The single finding is the blank receiver, filed under DESC with the field label shown.
        EXPECT_EQ(inv.findings(), QStringList{"0 | DESC | Low Pressure Vent/Flare ID | Required field left blank | "});
    }
}

// The list offers only equipment of the same structure and of the kind the destination names.
// Flared remotely lists F1 but neither the vent V1 nor the other structure's flare F9.
TEST(LoadingRouting, TheReceiverIsOneOfTheStructuresFlaresOrVents) {
    EquipmentInventory inv(QStringLiteral("LOA"));
    storeValidLoading(inv);
    inv.app.seedEquipment(inv.pd, QStringLiteral("FLA"), QStringLiteral("F1"), 2);
    inv.app.seedEquipment(inv.pd, QStringLiteral("VEN"), QStringLiteral("V1"), 2);
    // A second structure with its own flare, which the list must leave out.
    const int other = inv.app.seedStructure(QStringLiteral("10001"), QStringLiteral("B"), 2);
    inv.app.seedEquipment(other, QStringLiteral("FLA"), QStringLiteral("F9"), 2);
    inv.start();
    inv.showDescription();
    inv.press("cmdEdit");
    inv.choose("cmbLOA_GasesVentOrFlare", QStringLiteral("Flared Remotely"));
    EXPECT_EQ(inv.c("cmbLOA_VentedToID").listItems(), QStringList{"Flare: F1"});
    inv.choose("cmbLOA_VentedToID", QStringLiteral("Flare: F1"));
    inv.press("cmdSaveExit");
    // With no findings, save and exit shows no QC dialog at all.
    EXPECT_TRUE(inv.app.dialogs.texts().isEmpty()) << inv.messages().toStdString();
    EXPECT_TRUE(inv.findings().isEmpty()) << inv.findings().join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(inv.desc("EMIS_DEST").toString(), QStringLiteral("FR"));
    // The receiver is stored as its equipment code followed by its ID: "FLA" and "F1" give
    // "FLAF1".
    EXPECT_EQ(inv.desc("SENT_TO_ID").toString(), QStringLiteral("FLAF1"));
    EXPECT_EQ(inv.c("cmbLOA_VentedToID").text(), QStringLiteral("Flare: F1"));

    // Read in Activity Edit Mode too, where the receiver's page cannot be reached.
    inv.switchMode();
    inv.showMonth(1);
    EXPECT_EQ(inv.c("cmbLOA_VentedToID").text(), QStringLiteral("Flare: F1"));
    inv.press("cmdEdit");
    EXPECT_EQ(inv.c("cmbLOA_VentedToID").text(), QStringLiteral("Flare: F1"));
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("SENT_TO_ID").toString(), QStringLiteral("FLAF1"));

    // A vent of the structure, stored as VEN and its ID.
    inv.switchMode();
    inv.showDescription();
    inv.press("cmdEdit");
    // Switching to vented remotely rebuilds the list from vents only, so V1 replaces F1 and is
    // stored as "VENV1".
    inv.choose("cmbLOA_GasesVentOrFlare", QStringLiteral("Vented Remotely"));
    EXPECT_EQ(inv.c("cmbLOA_VentedToID").listItems(), QStringList{"Vent: V1"});
    inv.choose("cmbLOA_VentedToID", QStringLiteral("Vent: V1"));
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("SENT_TO_ID").toString(), QStringLiteral("VENV1"));
}

// A stored receiver that the structure no longer offers (its flare renamed, or never there)
// is shown as no choice and kept by a save without changes.
TEST(LoadingRouting, AStoredReceiverTheListDoesNotOfferIsKept) {
    EquipmentInventory inv(QStringLiteral("LOA"));
    storeValidLoading(inv);
    inv.app.seedEquipment(inv.pd, QStringLiteral("FLA"), QStringLiteral("F1"), 2);
    // 'FLAF-OLD' matches no entry, since the only flare stored is FLAF1.
    inv.setDescs("EMIS_DEST = 'FR', SENT_TO_ID = 'FLAF-OLD'");
    inv.start();
    inv.showDescription();
    // An unmatched stored ID leaves the list at index -1 instead of picking the nearest entry.
    EXPECT_EQ(inv.c("cmbLOA_VentedToID").listIndex(), -1);
    inv.press("cmdEdit");
    // Neither save without a choice overwrites the unmatched ID, and the save and exit keeps the
    // remote flare code with it.
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.desc("SENT_TO_ID").toString(), QStringLiteral("FLAF-OLD"));
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("EMIS_DEST").toString(), QStringLiteral("FR"));
    EXPECT_EQ(inv.desc("SENT_TO_ID").toString(), QStringLiteral("FLAF-OLD"));

    // A receiver chosen replaces it.
    inv.press("cmdEdit");
    // Picking a real entry overwrites the unmatched ID with that flare's stored form.
    inv.choose("cmbLOA_VentedToID", QStringLiteral("Flare: F1"));
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("SENT_TO_ID").toString(), QStringLiteral("FLAF1"));
}

}  // namespace
}  // namespace tulve
