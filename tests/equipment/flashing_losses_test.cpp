// The losses from flashing: the checks as tables of cases (the vessel's pressures against the
// maximum of its type, the outlet only for a local destination), the findings the checks leave
// alone, the screen with its five-way routing and keyboard order, what it stores, and the
// repair of a remote destination without a receiver at End Edit & Save.
#include "tests/equipment/check_cases.h"
#include "tests/equipment/focus_order.h"

namespace tulve {
namespace {

using test::CheckCase;
using test::EquipmentInventory;
using test::kBlankFinding;
using test::rangeFinding;

// The screen's code, which every inventory in this file is built with and which RunCheckCase and
// ExpectBlankRemoteRoutedLocally receive.
const QString kLos = QStringLiteral("LOS");

// A separator vented locally, and a month, that pass every check.
void storeValidSource(EquipmentInventory& inv) {
    // Each stored value sits inside the range that the check tables test: API gravity 30 within 1
    // to 75, outlet height 50 within 30 to 100, diameter 4 within 2 to 36, exit velocity 10 within
    // 0 to 1100, exit temperature 100 within 32 to 200 and angle 90 within 0 to 180. EMIS_DEST
    // 'VL' is a local vent, so the outlet checks apply and no receiver is needed.
    inv.setDescs("VESSEL_TYP = 'Separator', API_SPGRAV = 30, EMIS_DEST = 'VL', EXH_OUT_HGT = 50, "
                 "EXH_OUT_INNER_DIAM = 4, EXH_OUT_EXIT_VEL = 10, EXH_OUT_EXIT_TEMP = 100, EXH_OUT_ANGLE = 90");
    // The month also fits: throughput 1000 within 0 to 30000, both temperatures 100 within 32 to
    // 250, and both pressures 50 under a separator's maximum of 1500. A case that changes the
    // vessel type may therefore also have to retype the pressure it does not test.
    inv.setMonthly("THRUPUT", 1000);
    inv.setMonthly("DS_OP_PRES", 50);
    inv.setMonthly("DS_OP_TEMP", 100);
    inv.setMonthly("US_OP_PRES", 50);
    inv.setMonthly("US_OP_TEMP", 100);
    inv.setMonthly("SCF_PER_BBL", 20);
}

// Each CheckCase of the two suites below runs once through this fixture, under the suite name
// joined to the case's own name.
class LossesCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(LossesCheck, FilesTheFieldsFindingAndColoursIt) {
    // The baseline passes every check. The expected finding, or {} for none, can therefore come
    // only from the case's typed texts or its stored override.
    test::RunCheckCase(kLos, GetParam(), storeValidSource);
}

// Stored overrides for the baseline's local vent. A local flare still gets the outlet checks,
// while routing to a system gets none of them.
const char* const kFlaredLocally = "EMIS_DEST = 'FL'";
const char* const kRoutedToSystem = "EMIS_DEST = 'RS'";

// These cases are not monthly, so they type into the description's controls. Ranges are probed at
// and just past each edge. API gravity 1 and 75 pass but 0.5 and 75.5 fail, so both bounds are
// inclusive. The unknown code 'ZZ' is reported as a blank destination. For a remote destination, a
// stored height of 999 is never checked, and only the missing receiver is reported.
INSTANTIATE_TEST_SUITE_P(
    Description, LossesCheck,
    ::testing::Values(
        CheckCase{"VesselTypeBlank", false, {}, "cmbLOS_VesselType", kBlankFinding, "VESSEL_TYP = NULL"},
        CheckCase{"VesselTypeTypedByHand", false, {{"cmbLOS_VesselType", "Gun barrel"}}, "cmbLOS_VesselType", {}},
        CheckCase{"APIGravity0_5", false, {{"txtLOS_APISpGrav", "0.5"}}, "txtLOS_APISpGrav", rangeFinding("1 to 75")},
        CheckCase{"APIGravity1", false, {{"txtLOS_APISpGrav", "1"}}, "txtLOS_APISpGrav", {}},
        CheckCase{"APIGravity75", false, {{"txtLOS_APISpGrav", "75"}}, "txtLOS_APISpGrav", {}},
        CheckCase{"APIGravity75_5", false, {{"txtLOS_APISpGrav", "75.5"}}, "txtLOS_APISpGrav", rangeFinding("1 to 75")},
        CheckCase{"APIGravityBlank", false, {{"txtLOS_APISpGrav", " "}}, "txtLOS_APISpGrav", kBlankFinding},
        // A text that is no number is stored as Null: as blank as an empty box.
        CheckCase{"APIGravityNoNumber", false, {{"txtLOS_APISpGrav", "heavy"}}, "txtLOS_APISpGrav", kBlankFinding},
        CheckCase{"DestinationUnknownCode", false, {}, "cmbLOS_GasesVentOrFlare", kBlankFinding, "EMIS_DEST = 'ZZ'"},
        // The outlet of a local vent or flare.
        CheckCase{"OutletHeight29_9", false, {{"txtLOS_ExhaustOutletHgt", "29.9"}}, "txtLOS_ExhaustOutletHgt",
                  rangeFinding("30 to 100")},
        CheckCase{"OutletHeight30", false, {{"txtLOS_ExhaustOutletHgt", "30"}}, "txtLOS_ExhaustOutletHgt", {}},
        CheckCase{"OutletHeight100", false, {{"txtLOS_ExhaustOutletHgt", "100"}}, "txtLOS_ExhaustOutletHgt", {}},
        CheckCase{"OutletHeight100_1", false, {{"txtLOS_ExhaustOutletHgt", "100.1"}}, "txtLOS_ExhaustOutletHgt",
                  rangeFinding("30 to 100")},
        CheckCase{"OutletHeightBlank", false, {{"txtLOS_ExhaustOutletHgt", ""}}, "txtLOS_ExhaustOutletHgt",
                  kBlankFinding},
        CheckCase{"OutletDiameter1_9", false, {{"txtLOS_ExhaustOutletInnerDiam", "1.9"}},
                  "txtLOS_ExhaustOutletInnerDiam", rangeFinding("2 to 36")},
        CheckCase{"OutletDiameter36", false, {{"txtLOS_ExhaustOutletInnerDiam", "36"}}, "txtLOS_ExhaustOutletInnerDiam",
                  {}},
        CheckCase{"ExitVelocity1100", false, {{"txtLOS_ExhaustOutletExitVel", "1100"}}, "txtLOS_ExhaustOutletExitVel",
                  {}},
        CheckCase{"ExitVelocity1101", false, {{"txtLOS_ExhaustOutletExitVel", "1101"}}, "txtLOS_ExhaustOutletExitVel",
                  rangeFinding("0 to 1100")},
        CheckCase{"ExitTemperature31", false, {{"txtLOS_ExhaustOutletExitT", "31"}}, "txtLOS_ExhaustOutletExitT",
                  rangeFinding("32 to 200")},
        CheckCase{"ExitTemperature200", false, {{"txtLOS_ExhaustOutletExitT", "200"}}, "txtLOS_ExhaustOutletExitT", {}},
        CheckCase{"FlaredLocallyExitTemperature201", false, {{"txtLOS_ExhaustOutletExitT", "201"}},
                  "txtLOS_ExhaustOutletExitT", rangeFinding("32 to 200"), kFlaredLocally},
        CheckCase{"Orientation181", false, {{"txtLOS_ExhaustOutletAngle", "181"}}, "txtLOS_ExhaustOutletAngle",
                  rangeFinding("0 to 180")},
        CheckCase{"RoutedToSystemChecksNoOutlet", false, {{"txtLOS_ExhaustOutletHgt", "999"}},
                  "txtLOS_ExhaustOutletHgt", {}, kRoutedToSystem},
        CheckCase{"RemoteWithoutReceiver", false, {{"cmbLOS_GasesVentOrFlare", "Flared Remotely"}},
                  "cmbLOS_VentedToID", kBlankFinding},
        // The outlet out of range is not tested: the receiver's is the only finding.
        CheckCase{"RemoteSkipsOutlet", false, {{"cmbLOS_GasesVentOrFlare", "Vented Remotely"}}, "cmbLOS_VentedToID",
                  kBlankFinding, "EXH_OUT_HGT = 999", {},
                  {{"cmbLOS_GasesVentOrFlare", "Vented Locally"}, {"txtLOS_ExhaustOutletHgt", "40"}}},
        CheckCase{"DescriptionIgnoresMonth", false, {}, "txtLOS_Throughput", {}, nullptr}));

// Vessel types whose pressure maxima the Month suite probes: 0.25 for a storage tank, 100 for a
// heater treater and 40 for a surge tank. The baseline separator and 'Other' both get 1500.
const char* const kStorageTank = "VESSEL_TYP = 'Storage Tank'";
const char* const kHeaterTreater = "VESSEL_TYP = 'Heater Treater'";
const char* const kSurgeTank = "VESSEL_TYP = 'Surge Tank'";

// These cases are monthly, but the pressure maximum comes from the stored VESSEL_TYP. The tank
// cases also type an upstream pressure of 0 or 40 so that it fits that tank's maximum instead of
// the baseline's 50. With no vessel type, or with the lowercase 'separator' that matches no list
// item, both pressures go unchecked, even at 99999 or blank. The flash per barrel is never
// checked, and a month check ignores Null description fields.
INSTANTIATE_TEST_SUITE_P(
    Month, LossesCheck,
    ::testing::Values(
        CheckCase{"Throughput30000", true, {{"txtLOS_Throughput", "30000"}}, "txtLOS_Throughput", {}},
        CheckCase{"Throughput30000_5", true, {{"txtLOS_Throughput", "30000.5"}}, "txtLOS_Throughput",
                  rangeFinding("0 to 30000")},
        CheckCase{"ThroughputNegative", true, {{"txtLOS_Throughput", "-1"}}, "txtLOS_Throughput",
                  rangeFinding("0 to 30000")},
        CheckCase{"ThroughputBlank", true, {{"txtLOS_Throughput", ""}}, "txtLOS_Throughput", kBlankFinding},
        CheckCase{"VesselTemperature31", true, {{"txtLOS_DSOpTemperature", "31"}}, "txtLOS_DSOpTemperature",
                  rangeFinding("32 to 250")},
        CheckCase{"VesselTemperature250", true, {{"txtLOS_DSOpTemperature", "250"}}, "txtLOS_DSOpTemperature", {}},
        CheckCase{"UpstreamTemperature251", true, {{"txtLOS_USOpTemperature", "251"}}, "txtLOS_USOpTemperature",
                  rangeFinding("32 to 250")},
        CheckCase{"UpstreamTemperatureBlank", true, {{"txtLOS_USOpTemperature", ""}}, "txtLOS_USOpTemperature",
                  kBlankFinding},
        // The vessel's pressures against the maximum of its type.
        CheckCase{"StorageTank0_25", true, {{"txtLOS_DSOpPressure", "0.25"}, {"txtLOS_USOpPressure", "0"}}, "txtLOS_DSOpPressure", {}, kStorageTank},
        CheckCase{"StorageTank0_3", true, {{"txtLOS_DSOpPressure", "0.3"}, {"txtLOS_USOpPressure", "0"}}, "txtLOS_DSOpPressure",
                  rangeFinding("0 to 0.25"), kStorageTank, {}, {{"txtLOS_DSOpPressure", "0.25"}}},
        CheckCase{"HeaterTreaterUpstream100", true, {{"txtLOS_USOpPressure", "100"}}, "txtLOS_USOpPressure", {},
                  kHeaterTreater},
        CheckCase{"HeaterTreaterUpstream100_5", true, {{"txtLOS_USOpPressure", "100.5"}}, "txtLOS_USOpPressure",
                  rangeFinding("0 to 100"), kHeaterTreater},
        CheckCase{"SurgeTank40", true, {{"txtLOS_DSOpPressure", "40"}, {"txtLOS_USOpPressure", "40"}}, "txtLOS_DSOpPressure", {}, kSurgeTank},
        CheckCase{"SurgeTank50", true, {{"txtLOS_DSOpPressure", "50"}, {"txtLOS_USOpPressure", "40"}}, "txtLOS_DSOpPressure", rangeFinding("0 to 40"),
                  kSurgeTank, {}, {{"txtLOS_DSOpPressure", "40"}}},
        CheckCase{"Separator1500", true, {{"txtLOS_USOpPressure", "1500"}}, "txtLOS_USOpPressure", {}},
        CheckCase{"Separator1501", true, {{"txtLOS_USOpPressure", "1501"}}, "txtLOS_USOpPressure",
                  rangeFinding("0 to 1500")},
        CheckCase{"OtherNegative", true, {{"txtLOS_DSOpPressure", "-0.1"}}, "txtLOS_DSOpPressure",
                  rangeFinding("0 to 1500"), "VESSEL_TYP = 'Other'"},
        CheckCase{"PressureBlank", true, {{"txtLOS_DSOpPressure", ""}}, "txtLOS_DSOpPressure", kBlankFinding},
        CheckCase{"NoVesselTypeSkipsPressures", true, {{"txtLOS_DSOpPressure", ""}, {"txtLOS_USOpPressure", "99999"}},
                  "txtLOS_DSOpPressure", {}, "VESSEL_TYP = NULL"},
        CheckCase{"TypedVesselSkipsPressures", true, {{"txtLOS_DSOpPressure", "99999"}}, "txtLOS_DSOpPressure", {},
                  "VESSEL_TYP = 'separator'"},
        CheckCase{"FlashPerBarrelNeverChecked", true, {{"txtLOS_SCFperBarrel", "plenty"}}, "txtLOS_SCFperBarrel", {}},
        CheckCase{"MonthIgnoresDescription", true, {}, "txtLOS_APISpGrav", {}, "API_SPGRAV = NULL, EMIS_DEST = NULL"}));

TEST(LossesChecks, TheCheckTableInItsOrder) {
    EquipmentInventory inv(kLos);
    // Only the vessel type and a local flare are stored, so every other field is Null and files a
    // blank finding. The vessel type itself passes, and because the flare is local no receiver is
    // required. The rows therefore list the checks in the order they run.
    inv.setDescs("VESSEL_TYP = 'Separator', EMIS_DEST = 'FL'");
    inv.start();
    inv.showDescription();
    inv.press("cmdQC");
    EXPECT_EQ(inv.rows(), (QStringList{"API gravity | Required field left blank | ",
                                       "Outlet Height | Required field left blank | ",
                                       "Outlet Diameter | Required field left blank | ",
                                       "Exhaust Exit Velocity | Required field left blank | ",
                                       "Exhaust Exit Temperature | Required field left blank | ",
                                       "Exhaust Outlet Orientation | Required field left blank | "}));
    // Empties the recorded dialogs from the description run, so that what follows is seen on its
    // own.
    inv.app.dialogs.clear();
    inv.switchMode();
    inv.showMonth(1);
    inv.press("cmdQC");
    // No month values were stored, so all five checked fields are blank. The pressures are
    // reported because the vessel type is 'Separator'. Temperatures come before pressures here,
    // and the flash per barrel has no row.
    EXPECT_EQ(inv.rows(), (QStringList{"Oil/Condensate Throughput | Required field left blank | ",
                                              "Op temp of Vessel | Required field left blank | ",
                                              "Op Temp upstream of Vessel | Required field left blank | ",
                                              "Op pressure of Vessel | Required field left blank | ",
                                              "Op Press upstream of Vessel | Required field left blank | "}));
}

// Findings that a check leaves alone, and one it removes, whatever they say.
TEST(LossesChecks, WhatARunLeavesOfEarlierFindings) {
    // fieldId is the caption under which a finding is filed and read back, not a control name.
    // stays says whether the finding filed before the run is still there after QC.
    struct Case {
        const char* name;
        bool monthly;
        const char* stored;
        const char* fieldId;
        QString message;
        bool stays;
    };
    const Case cases[] = {
        // The range check clears only its own message: a heater treater's limit survives a
        // change to a separator on which the value fits.
        {"OtherLimitsMessage", true, nullptr, "Op pressure of Vessel", rangeFinding("0 to 100"), true},
        {"OwnMessage", true, nullptr, "Op pressure of Vessel", rangeFinding("0 to 1500"), false},
        {"PressuresSkipped", true, "VESSEL_TYP = NULL", "Op Press upstream of Vessel", rangeFinding("0 to 40"), true},
        {"OutletOfARemoteDestination", false, "EMIS_DEST = 'VR', SENT_TO_ID = 'VENV1'", "Outlet Height", kBlankFinding,
         true},
        {"OutletRoutedToSystem", false, kRoutedToSystem, "Exhaust Exit Temperature", rangeFinding("32 to 200"), true},
        {"ReceiverRoutedToSystem", false, kRoutedToSystem, "Low Pressure Vent/Flare ID", kBlankFinding, false},
        {"ReceiverOfALocalDestination", false, nullptr, "Low Pressure Vent/Flare ID", kBlankFinding, false},
    };
    // A fresh inventory per case keeps one case's filed finding or stored override out of the
    // next.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EquipmentInventory inv(kLos);
        storeValidSource(inv);
        // Gives the receiver stored as 'VENV1' an existing vent V1 to refer to.
        inv.app.seedEquipment(inv.pd, QStringLiteral("VEN"), QStringLiteral("V1"), 2);
        if (k.stored)
            inv.setDescs(k.stored);
        // The stored 120 and the 120 typed below fit a separator's 1500 but not a heater treater's
        // 100. That is why the '0 to 100' message is not the range check's own and survives, while
        // the '0 to 1500' message is cleared.
        if (k.monthly)
            inv.setMonthly("DS_OP_PRES", 120);
        // Monthly cases file under ACTV and description cases under DESC, matching the group each
        // mode's check works on.
        inv.fileFinding(k.monthly ? QStringLiteral("ACTV") : QStringLiteral("DESC"), QString::fromLatin1(k.fieldId),
                        k.message, QStringLiteral("checked"));
        inv.start();
        inv.show(k.monthly);
        if (k.monthly)
            inv.type("txtLOS_DSOpPressure", QStringLiteral("120"));
        inv.press("cmdQC");
        // An empty QString means the run removed the finding.
        EXPECT_EQ(inv.finding(QString::fromLatin1(k.fieldId)), k.stays ? k.message : QString());
    }
}

// ---- the screen ----

TEST(LossesScreen, PagesCaptionsTagsAndLooks) {
    EquipmentInventory inv(kLos);
    storeValidSource(inv);
    inv.start();
    inv.showDescription();
    // Form and control checks below read the description page of a screen that is not in edit mode
    // yet.
    forms::Form& f = inv.screen();
    EXPECT_EQ(f.caption(), QStringLiteral("Losses from Flashing"));
    EXPECT_FALSE(f.titleBar());
    forms::Control& frame = inv.c("fraLOS");
    EXPECT_EQ(frame.caption(), QStringLiteral("Losses from Flashing"));
    EXPECT_TRUE(frame.fontBold());
    EXPECT_EQ(inv.c("tabLOS").tabCount(), 3);
    EXPECT_EQ(inv.c("tabLOS").tabCaption(0), QStringLiteral("General Information"));
    EXPECT_EQ(inv.c("tabLOS").tabCaption(1), QStringLiteral("Ventilation System"));
    EXPECT_EQ(inv.c("tabLOS").tabCaption(2), QStringLiteral("QC Results"));
    const std::pair<const char*, const char*> labels[] = {
        {"lblLOS_VesselType", "Type of Vessel:"},
        {"lblLOS_APISpGrav", "API gravity of stored oil:"},
        {"lblLOS_DSOpPressure", "Operating Pressure of Vessel  (psig):"},
        {"lblLOS_DSOpTemperature", "Operating Temperature of Vessel (F):"},
        {"lblLOS_Throughput", "Oil/Condensate Throughput (bbls):"},
        {"lblLOS_USOpPressure", "Op Press upstream of Vessel  (psig):"},
        {"lblLOS_USOpTemperature", "Op Temp upstream of Vessel (F):"},
        {"lblLOS_SCFperBarrel", "SCF of flash per bbl of oil:"},
        {"lblLOS_Comments", "Comments;"},
        {"lblLOS_GasesVentOrFlare", "Emissions Destination"},
        {"lblLOS_VentedToID", "Remote Vent/Flare ID:"},
        {"lblLOS_ExhaustOutletHgt", "Outlet Height (ft above msl):"},
        {"lblLOS_ExhaustOutletInnerDiam", "Outlet Inner Diameter (in):"},
        {"lblLOS_ExhaustOutletExitVel", "Exit Velocity (ft/s):"},
        {"lblLOS_ExhaustOutletExitT", "Exit Temperature (\u00B0F):"},
        {"lblLOS_ExhaustOutletAngle", "Outlet Orientation (degrees):"},
    };
    for (const auto& [name, caption] : labels)
        EXPECT_EQ(inv.c(name).caption(), QString::fromUtf8(caption)) << name;
    EXPECT_EQ(inv.c("txtLOS_SCFperBarrel").tag(), QStringLiteral("SCF per bbl Flash"));
    EXPECT_EQ(inv.c("txtLOS_Comments").maxLength(), 255);
    // The status box's text colour is compared as a raw value.
    EXPECT_EQ(inv.c("chkLOS_Status").foreColor(), 0x000040u);
    EXPECT_FALSE(inv.c("cmbLOS_VesselType").dropDownList());
    EXPECT_EQ(inv.c("cmbLOS_VesselType").listItems(),
              (QStringList{"Separator", "Heater Treater", "Surge Tank", "Storage Tank", "Other"}));
    EXPECT_TRUE(inv.c("cmbLOS_GasesVentOrFlare").dropDownList());
    EXPECT_EQ(inv.c("cmbLOS_GasesVentOrFlare").listItems(),
              (QStringList{"Vented Locally", "Flared Locally", "Vented Remotely", "Flared Remotely", "Routed to System"}));
    // In description mode the monthly throughput and the comments are hidden, and the description
    // inputs are locked with the locked colour.
    EXPECT_FALSE(inv.c("txtLOS_Throughput").visible());
    EXPECT_FALSE(inv.c("txtLOS_Comments").visible());
    EXPECT_TRUE(inv.c("txtLOS_APISpGrav").locked());
    EXPECT_EQ(inv.c("txtLOS_ExhaustOutletHgt").backColor(), LockedColor);

    // Edit marks the frame caption, italic and dark red, and puts focus on the vessel type. Frame1
    // stays hidden in description mode. Cancel undoes the caption and the italic.
    inv.press("cmdEdit");
    EXPECT_EQ(frame.caption(), QStringLiteral("Losses from Flashing - EDIT DATA"));
    EXPECT_TRUE(frame.fontItalic());
    EXPECT_EQ(frame.foreColor(), forms::colors::DarkRed);
    EXPECT_EQ(f.activeName(), QStringLiteral("cmbLOS_VesselType"));
    EXPECT_FALSE(inv.c("Frame1").visible());
    inv.press("cmdCancel");
    EXPECT_EQ(frame.caption(), QStringLiteral("Losses from Flashing"));
    EXPECT_FALSE(frame.fontItalic());

    // Activity Edit Mode: the routing page cannot be chosen and stays locked; the vessel type
    // and API gravity are shown read-only.
    inv.switchMode();
    inv.showMonth(1);
    // Tab 1 is 'Ventilation System' and tab 2 is 'QC Results', following the captions checked
    // above.
    EXPECT_FALSE(inv.c("tabLOS").tabEnabled(1));
    EXPECT_TRUE(inv.c("tabLOS").tabEnabled(2));
    // The vessel type stored in the description is loaded into the month view, where it is only
    // shown.
    EXPECT_EQ(inv.c("cmbLOS_VesselType").text(), QStringLiteral("Separator"));
    inv.press("cmdEdit");
    // In the month, edit focuses the vessel pressure instead of the vessel type, shows Frame1, and
    // leaves only monthly inputs such as the throughput unlocked.
    EXPECT_EQ(inv.screen().activeName(), QStringLiteral("txtLOS_DSOpPressure"));
    EXPECT_TRUE(inv.c("Frame1").visible());
    EXPECT_TRUE(inv.c("cmbLOS_VesselType").locked());
    EXPECT_TRUE(inv.c("cmbLOS_GasesVentOrFlare").locked());
    EXPECT_TRUE(inv.c("txtLOS_ExhaustOutletHgt").locked());
    EXPECT_EQ(inv.c("txtLOS_ExhaustOutletHgt").backColor(), LockedColor);
    EXPECT_FALSE(inv.c("txtLOS_Throughput").locked());
    // On failure, streams the recorded dialog texts into the message.
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
}

TEST(LossesScreen, TheTabKeyReachesTheReceiverAfterTheButtonAndTheStatusLast) {
    EquipmentInventory inv(kLos);
    inv.start();
    inv.showMonth(1);
    // The expected Tab order: the destination and the outlet follow the comments, then the QC
    // comment button, then the receiver, and the status check box comes last.
    const QStringList inputs{"cmbLOS_VesselType",       "txtLOS_APISpGrav",           "txtLOS_DSOpPressure",
                             "txtLOS_DSOpTemperature",  "txtLOS_Throughput",          "txtLOS_USOpPressure",
                             "txtLOS_USOpTemperature",  "txtLOS_SCFperBarrel",        "txtLOS_Comments",
                             "cmbLOS_GasesVentOrFlare", "txtLOS_ExhaustOutletHgt",    "txtLOS_ExhaustOutletInnerDiam",
                             "txtLOS_ExhaustOutletExitVel", "txtLOS_ExhaustOutletExitT", "txtLOS_ExhaustOutletAngle",
                             "cmdLOS_EditQCComment",    "cmbLOS_VentedToID",          "chkLOS_Status"};
    // FocusOrder reports the order in which the screen visits these controls, and it must equal
    // the list itself.
    EXPECT_EQ(test::FocusOrder(inv.screen(), inputs), inputs);
}

// The routing while a description is edited: what a destination opens, closes and empties.
TEST(LossesRouting, TheDestinationOpensReceiverOrOutlet) {
    // chosen holds the destination items picked one after another. receivers is the receiver list
    // expected afterwards.
    struct Case {
        std::vector<const char*> chosen;   // in turn; "" is no choice
        bool receiverOpen;
        QStringList receivers;
        bool outletOpen;
    };
    // The last case shows that a remote choice made after 'Routed to System' reopens the receiver
    // and leaves the outlet closed.
    const Case cases[] = {
        {{}, false, {}, true},   // nothing chosen yet: as a local destination
        {{"Vented Locally"}, false, {}, true},
        {{"Flared Locally"}, false, {}, true},
        {{"Vented Remotely"}, true, {"Vent: V1"}, false},
        {{"Flared Remotely"}, true, {"Flare: F1"}, false},
        {{"Routed to System"}, false, {}, false},
        {{"Routed to System", "Vented Remotely"}, true, {"Vent: V1"}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.chosen.empty() ? "none" : k.chosen.back());
        EquipmentInventory inv(kLos);
        storeValidSource(inv);
        // A Null destination starts the combo with no item chosen, as in the first case.
        inv.setDescs("EMIS_DEST = NULL");
        // One vent V1 and one flare F1 are seeded, so each remote destination lists only its own
        // kind, e.g. 'Vent: V1' for Vented Remotely and 'Flare: F1' for Flared Remotely.
        inv.app.seedEquipment(inv.pd, QStringLiteral("VEN"), QStringLiteral("V1"), 2);
        inv.app.seedEquipment(inv.pd, QStringLiteral("FLA"), QStringLiteral("F1"), 2);
        inv.start();
        inv.showDescription();
        inv.press("cmdEdit");
        for (const char* item : k.chosen)
            inv.choose("cmbLOS_GasesVentOrFlare", QString::fromLatin1(item));
        forms::Control& receiver = inv.c("cmbLOS_VentedToID");
        EXPECT_EQ(receiver.enabled(), k.receiverOpen);
        EXPECT_EQ(receiver.locked(), !k.receiverOpen);
        EXPECT_EQ(receiver.backColor(), k.receiverOpen ? EditableColor : LockedColor);
        EXPECT_EQ(receiver.listItems(), k.receivers);
        // The receiver list is filled but nothing in it is preselected, so the user has to pick
        // one.
        EXPECT_EQ(receiver.listIndex(), -1);
        for (const char* box : {"txtLOS_ExhaustOutletHgt", "txtLOS_ExhaustOutletInnerDiam", "txtLOS_ExhaustOutletExitVel",
                                "txtLOS_ExhaustOutletExitT", "txtLOS_ExhaustOutletAngle"}) {
            forms::Control& c = inv.c(box);
            EXPECT_TRUE(c.enabled()) << box;   // locked, never disabled
            EXPECT_EQ(c.locked(), !k.outletOpen) << box;
            EXPECT_EQ(c.backColor(), k.outletOpen ? EditableColor : LockedColor) << box;
        }
        // Closing the outlet locks it but keeps the baseline height of 50 on screen.
        EXPECT_EQ(inv.c("txtLOS_ExhaustOutletHgt").text(), QStringLiteral("50"));   // closed, kept
    }
}

TEST(LossesRouting, ALocalOrSystemDestinationDropsTheChosenReceiverAndStoresNone) {
    // Each pass first stores a remote flare with receiver F1, then switches to a destination that
    // needs no receiver.
    for (const char* then : {"Flared Locally", "Routed to System"}) {
        SCOPED_TRACE(then);
        EquipmentInventory inv(kLos);
        storeValidSource(inv);
        inv.app.seedEquipment(inv.pd, QStringLiteral("FLA"), QStringLiteral("F1"), 2);
        inv.start();
        inv.showDescription();
        inv.press("cmdEdit");
        inv.choose("cmbLOS_GasesVentOrFlare", QStringLiteral("Flared Remotely"));
        inv.choose("cmbLOS_VentedToID", QStringLiteral("Flare: F1"));
        // Save Edits stores the destination and the receiver but stays in edit mode. The receiver
        // is stored as the equipment code and ID joined together ('FLA' and 'F1' give 'FLAF1'),
        // not as the caption shown.
        inv.press("cmdSaveEdits");
        EXPECT_EQ(inv.desc("EMIS_DEST").toString(), QStringLiteral("FR"));
        EXPECT_EQ(inv.desc("SENT_TO_ID").toString(), QStringLiteral("FLAF1"));
        EXPECT_EQ(inv.c("cmbLOS_VentedToID").text(), QStringLiteral("Flare: F1"));   // reloaded, still editing
        // Choosing a local or system destination empties the receiver box at once. Save & Exit
        // then stores SENT_TO_ID as Null, while the outlet height of 50 is kept.
        inv.choose("cmbLOS_GasesVentOrFlare", QString::fromLatin1(then));
        EXPECT_EQ(inv.c("cmbLOS_VentedToID").text(), QString());
        inv.press("cmdSaveExit");
        EXPECT_TRUE(inv.desc("SENT_TO_ID").isNull());
        EXPECT_EQ(inv.desc("EXH_OUT_HGT").toDouble(), 50.0);
    }
}

TEST(LossesRouting, EndEditAndSaveRoutesABlankRemoteDestinationLocally) {
    // The override stores a height of 500, outside 30 to 100. Once the blank remote destination is
    // routed locally, the outlet check files exactly the one DESC row given as the last argument.
    test::ExpectBlankRemoteRoutedLocally(
        kLos,
        [](EquipmentInventory& inv) {
            storeValidSource(inv);
            inv.setDescs("EXH_OUT_HGT = 500");
        },
        "0 | DESC | Outlet Height | " + rangeFinding("30 to 100") + " | ");
}

// ---- what is stored ----

TEST(LossesRecords, DestinationVesselTypeAndNumbersAsStored) {
    // A nullptr in stored leaves the baseline as it is. typed holds texts entered before saving,
    // and vesselStored nullptr expects a Null VESSEL_TYP.
    struct Case {
        const char* name;
        const char* stored;          // before the start
        const char* destination;     // shown after loading
        const char* vessel;
        std::vector<std::pair<const char*, const char*>> typed;
        const char* emisDest;        // stored after a description save; nullptr: Null
        const char* vesselStored;
    };
    // A code that matches no item, such as 'QQ', shows an empty destination yet is stored back
    // unchanged. An emptied vessel type is stored as Null, while one typed by hand is stored as
    // typed.
    const Case cases[] = {
        {"NewSourceChoosesNothing", "VESSEL_TYP = NULL, EMIS_DEST = NULL", "", "", {}, nullptr, nullptr},
        {"RoutedToSystemSurvives", "EMIS_DEST = 'RS'", "Routed to System", "Separator", {}, "RS", "Separator"},
        {"UnknownCodeSurvives", "EMIS_DEST = 'QQ'", "", "Separator", {}, "QQ", "Separator"},
        // An editable list shows a stored text that is no item, so saving unchanged keeps it.
        {"TypedVesselKept", "VESSEL_TYP = 'Gun barrel'", "Vented Locally", "Gun barrel", {}, "VL", "Gun barrel"},
        {"VesselTypedByHand", nullptr, "Vented Locally", "Separator", {{"cmbLOS_VesselType", "Free water knockout"}},
         "VL", "Free water knockout"},
        {"VesselEmptied", nullptr, "Vented Locally", "Separator", {{"cmbLOS_VesselType", ""}}, "VL", nullptr},
        {"DestinationChosen", nullptr, "Vented Locally", "Separator", {{"cmbLOS_GasesVentOrFlare", "Routed to System"}},
         "RS", "Separator"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EquipmentInventory inv(kLos);
        storeValidSource(inv);
        if (k.stored)
            inv.setDescs(k.stored);
        inv.start();
        inv.showDescription();
        // Checks the loaded view before any edit, so these lines test loading and the save below
        // tests storing.
        EXPECT_EQ(inv.c("cmbLOS_GasesVentOrFlare").text(), QString::fromLatin1(k.destination));
        EXPECT_EQ(inv.c("cmbLOS_VesselType").text(), QString::fromLatin1(k.vessel));
        inv.press("cmdEdit");
        for (const auto& [name, text] : k.typed)
            inv.enter(name, QString::fromLatin1(text));
        inv.press("cmdSaveEdits");
        // EquipmentInventory::text renders a Null value as '<null>', so a Null and an empty text
        // can be told apart.
        EXPECT_EQ(EquipmentInventory::text(inv.desc("EMIS_DEST")),
                  k.emisDest ? QString::fromLatin1(k.emisDest) : QStringLiteral("<null>"));
        EXPECT_EQ(EquipmentInventory::text(inv.desc("VESSEL_TYP")),
                  k.vesselStored ? QString::fromLatin1(k.vesselStored) : QStringLiteral("<null>"));
    }
}

TEST(LossesRecords, EachModeSavesItsOwnRowsAndNumbersOrNull) {
    EquipmentInventory inv(kLos);
    storeValidSource(inv);
    inv.start();
    inv.showDescription();
    inv.press("cmdEdit");
    // Text that is not a number and an empty box are both stored as Null, while 120.5 is stored as
    // typed.
    inv.type("txtLOS_APISpGrav", QStringLiteral("about 30"));
    inv.type("txtLOS_ExhaustOutletAngle", QStringLiteral(""));
    inv.type("txtLOS_ExhaustOutletExitT", QStringLiteral("120.5"));
    inv.press("cmdSaveExit");
    inv.app.dialogs.clear();
    EXPECT_TRUE(inv.desc("API_SPGRAV").isNull());
    EXPECT_TRUE(inv.desc("EXH_OUT_ANGLE").isNull());
    EXPECT_EQ(inv.desc("EXH_OUT_EXIT_TEMP").toDouble(), 120.5);
    // A description save writes only description rows and leaves the month's throughput at 1000.
    EXPECT_EQ(inv.monthly("THRUPUT").toDouble(), 1000.0);   // untouched

    inv.switchMode();
    inv.showMonth(1);
    inv.press("cmdEdit");
    const std::pair<const char*, const char*> typed[] = {
        {"txtLOS_USOpPressure", "60"}, {"txtLOS_USOpTemperature", "90"}, {"txtLOS_DSOpPressure", "40"},
        {"txtLOS_DSOpTemperature", "80"}, {"txtLOS_Throughput", "x"}, {"txtLOS_SCFperBarrel", "12.25"},
        {"txtLOS_Comments", "Flash gas metered"}};
    for (const auto& [box, text] : typed)
        inv.type(box, QString::fromLatin1(text));
    // A checked status box, value 1, is stored as EA_STATUS 'I'.
    inv.c("chkLOS_Status").setValue(1);
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.monthly("US_OP_PRES").toDouble(), 60.0);
    EXPECT_EQ(inv.monthly("US_OP_TEMP").toDouble(), 90.0);
    EXPECT_EQ(inv.monthly("DS_OP_PRES").toDouble(), 40.0);
    EXPECT_EQ(inv.monthly("DS_OP_TEMP").toDouble(), 80.0);
    EXPECT_TRUE(inv.monthly("THRUPUT").isNull());
    EXPECT_EQ(inv.monthly("SCF_PER_BBL").toDouble(), 12.25);
    EXPECT_EQ(inv.equipMonth("EA_COMNT_TXT").toString(), QStringLiteral("Flash gas metered"));
    EXPECT_EQ(inv.equipMonth("EA_STATUS").toString(), QStringLiteral("I"));
    // A month save leaves the description's exit temperature, 120.5, as the description save
    // stored it.
    EXPECT_EQ(inv.desc("EXH_OUT_EXIT_TEMP").toDouble(), 120.5);   // untouched
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
}

TEST(LossesRecords, AMissingRecordIsNamedWithItsProcedure) {
    EquipmentInventory inv(kLos);
    inv.start();
    inv.showDescription();
    inv.press("cmdEdit");
    // Deletes the description row through a direct connection while the screen is editing, so the
    // save finds no record to write.
    inv.app.openDirect()->execute(QStringLiteral("DELETE FROM ED_LOS WHERE ED_ID_AK = ?"), {inv.equipment});
    inv.press("cmdSaveEdits");
    // The failed save names SaveLOSFrame and leaves the screen in edit mode. Cancel then reloads
    // and fails too, so its dialog naming LoadLOSFrame is the second one recorded.
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"Equipment record not found in SaveLOSFrame"});
    EXPECT_TRUE(inv.s.nav.CurrentLocation.Editing);
    inv.press("cmdCancel");
    EXPECT_EQ(inv.app.dialogs.texts().value(1), QStringLiteral("Equipment record not found in LoadLOSFrame"));
}

}  // namespace
}  // namespace tulve
