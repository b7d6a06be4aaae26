// The flare's checks: each rule, its bounds and its conditions, run by "Run QC" on the values
// shown while editing; then the QC's lifecycle (dates, inactive months, screens out of sight).
#include "core/qc_run.h"
#include "tests/equipment/check_cases.h"
#include "tests/equipment/flare_values.h"

#include <QDateTime>
#include <QLocale>

#include <vector>

namespace tulve {
namespace {

using test::EquipmentInventory;

// Stored values that pass every check in both modes.
void storeValidFlare(EquipmentInventory& inv) {
    // Monthly values sit inside the bounds the cases test: 700 hours is under the 744 ceiling and
    // 100 is under the 20000 volume ceiling. A case that overrides one field is therefore left
    // with only that field's finding.
    test::storeValidFlareDescription(inv);
    inv.setMonthly("OP_HR", 700);
    inv.setMonthly("VOL_FLARED", 100);
    // The pilot-in-volume question is answered, so its blank finding appears only in the cases
    // that empty the combo.
    inv.setMonthly("PILOT_INCLUDED_IN_VOLUME", QStringLiteral("Yes"));
}

// Builds the expected out-of-range message from a bounds text such as "0 to 744". Cases compare
// against it rather than spelling the message out, so the wording lives in one place.
QString range(const char* bounds) {
    return test::rangeFinding(bounds);
}

using test::CheckCase;

// Parameterised over CheckCase; each row of the table below becomes one test whose name is the
// case's first field.
class FlareCheck : public ::testing::TestWithParam<CheckCase> {};

// Runs each case for equipment type "FLA" and hands over storeValidFlare, so every case starts
// from stored values that pass and only its own edits can raise a finding.
TEST_P(FlareCheck, FilesTheFieldsFindingAndColoursIt) {
    test::RunCheckCase(QStringLiteral("FLA"), GetParam(), storeValidFlare);
}

// Shared blank-field finding. In the table, an empty {} expectation means the field must end with
// no finding at all.
const QString& kBlank = test::kBlankFinding;

INSTANTIATE_TEST_SUITE_P(
    Cases, FlareCheck,
    ::testing::Values(
        // Monthly fields, Activity Edit Mode.
        CheckCase{"Hours744", true, {{"txtFLA_HrsOperated", "744"}}, "txtFLA_HrsOperated", {}},
        CheckCase{"Hours0", true, {{"txtFLA_HrsOperated", "0"}}, "txtFLA_HrsOperated", {}},
        CheckCase{"Hours744_5", true, {{"txtFLA_HrsOperated", "744.5"}}, "txtFLA_HrsOperated", range("0 to 744")},
        CheckCase{"HoursMinus1", true, {{"txtFLA_HrsOperated", "-1"}}, "txtFLA_HrsOperated", range("0 to 744")},
        CheckCase{"HoursThousands", true, {{"txtFLA_HrsOperated", "1,500"}}, "txtFLA_HrsOperated", range("0 to 744")},
        CheckCase{"HoursBlank", true, {{"txtFLA_HrsOperated", " "}}, "txtFLA_HrsOperated", kBlank},
        CheckCase{"HoursNoNumber", true, {{"txtFLA_HrsOperated", "12abc"}}, "txtFLA_HrsOperated", kBlank},
        // A number too small for double precision is 0, never blank.
        CheckCase{"HoursBelowDoublePrecision", true, {{"txtFLA_HrsOperated", "1e-400"}}, "txtFLA_HrsOperated", {}},
        CheckCase{"HoursSubnormal", true, {{"txtFLA_HrsOperated", "-1e-310"}}, "txtFLA_HrsOperated", range("0 to 744")},
        CheckCase{"Volume20000", true, {{"txtFLA_VolFlared", "20000"}}, "txtFLA_VolFlared", {}},
        CheckCase{"Volume20001", true, {{"txtFLA_VolFlared", "20001"}}, "txtFLA_VolFlared", range("0 to 20000")},
        CheckCase{"PilotInVolumeUnanswered", true, {{"cmbFLA_PilotIncludedInVolume", ""}},
                  "cmbFLA_PilotIncludedInVolume", kBlank},
        CheckCase{"PilotInVolumeWithoutPilot", true, {{"cmbFLA_PilotIncludedInVolume", ""}},
                  "cmbFLA_PilotIncludedInVolume", {}, "CTRL_FLA_PILOT_FLG = 0"},
        CheckCase{"PilotInVolumePilotUnanswered", true, {{"cmbFLA_PilotIncludedInVolume", ""}},
                  "cmbFLA_PilotIncludedInVolume", {}, "CTRL_FLA_PILOT_FLG = NULL"},
        // Description fields, Description Edit Mode.
        CheckCase{"Efficiency50", false, {{"txtFLA_FlareEfficiency", "50"}}, "txtFLA_FlareEfficiency", {}},
        CheckCase{"Efficiency99_9", false, {{"txtFLA_FlareEfficiency", "99.9"}}, "txtFLA_FlareEfficiency", {}},
        CheckCase{"Efficiency100", false, {{"txtFLA_FlareEfficiency", "100"}}, "txtFLA_FlareEfficiency",
                  range("50 to 99.9")},
        CheckCase{"Efficiency49_9", false, {{"txtFLA_FlareEfficiency", "49.9"}}, "txtFLA_FlareEfficiency",
                  range("50 to 99.9")},
        CheckCase{"EfficiencyNoNumber", false, {{"txtFLA_FlareEfficiency", "abc"}}, "txtFLA_FlareEfficiency", kBlank},
        CheckCase{"H2S120000", false, {{"txtFLA_ConcH2S", "120000"}}, "txtFLA_ConcH2S", {}},
        CheckCase{"H2S120001", false, {{"txtFLA_ConcH2S", "120001"}}, "txtFLA_ConcH2S", range("0 to 120000")},
        CheckCase{"H2SBlank", false, {{"txtFLA_ConcH2S", ""}}, "txtFLA_ConcH2S", kBlank},
        CheckCase{"SmokeUnchosen", false, {{"cmbFLA_FlareSmoke", ""}}, "cmbFLA_FlareSmoke", kBlank},
        // Leaving the pilot unanswered empties the feed rate, which the correction fills again.
        CheckCase{"PilotUnchosen", false, {{"cmbFLA_HasContFlarePilot", ""}}, "cmbFLA_HasContFlarePilot", kBlank,
                  nullptr, {}, {{"cmbFLA_HasContFlarePilot", "Yes"}, {"txtFLA_PilotFuelFeedRate", "2.5"}}},
        CheckCase{"FeedRateBlankWithPilot", false, {{"txtFLA_PilotFuelFeedRate", ""}}, "txtFLA_PilotFuelFeedRate",
                  kBlank},
        CheckCase{"FeedRate100", false, {{"txtFLA_PilotFuelFeedRate", "100"}}, "txtFLA_PilotFuelFeedRate", {}},
        CheckCase{"FeedRate101", false, {{"txtFLA_PilotFuelFeedRate", "101"}}, "txtFLA_PilotFuelFeedRate",
                  range("0 to 100")},
        CheckCase{"FeedRateWithoutPilot", false, {{"cmbFLA_HasContFlarePilot", "No"}}, "txtFLA_PilotFuelFeedRate", {}},
        CheckCase{"FeedRate101ThenNoPilot", false, {{"txtFLA_PilotFuelFeedRate", "101"}}, "txtFLA_PilotFuelFeedRate",
                  range("0 to 100"), nullptr, {}, {{"cmbFLA_HasContFlarePilot", "No"}}},
        CheckCase{"NoPilotRemovesAnEarlierFinding", false, {{"cmbFLA_HasContFlarePilot", "No"}},
                  "txtFLA_PilotFuelFeedRate", {}, nullptr, kBlank},
        CheckCase{"StackElevationLowest", false, {{"txtFLA_StackOutletElev", "-1000"}}, "txtFLA_StackOutletElev", {}},
        CheckCase{"StackElevation350", false, {{"txtFLA_StackOutletElev", "350"}}, "txtFLA_StackOutletElev", {}},
        CheckCase{"StackElevation351", false, {{"txtFLA_StackOutletElev", "351"}}, "txtFLA_StackOutletElev",
                  range("-1000 to 350")},
        CheckCase{"InnerDiameter4", false, {{"txtFLA_StackInnerDiam", "4"}}, "txtFLA_StackInnerDiam", {}},
        CheckCase{"InnerDiameter3_9", false, {{"txtFLA_StackInnerDiam", "3.9"}}, "txtFLA_StackInnerDiam",
                  range("4 to 42")},
        CheckCase{"InnerDiameter42_1", false, {{"txtFLA_StackInnerDiam", "42.1"}}, "txtFLA_StackInnerDiam",
                  range("4 to 42")},
        CheckCase{"ExitVelocity1101", false, {{"txtFLA_StackExitVel", "1101"}}, "txtFLA_StackExitVel",
                  range("0 to 1100")},
        CheckCase{"Temperature1099", false, {{"txtFLA_StackExitT", "1099"}}, "txtFLA_StackExitT", range("1100 to 2000")},
        CheckCase{"Temperature1100", false, {{"txtFLA_StackExitT", "1100"}}, "txtFLA_StackExitT", {}},
        CheckCase{"Temperature2000", false, {{"txtFLA_StackExitT", "2000"}}, "txtFLA_StackExitT", {}},
        CheckCase{"Angle181", false, {{"txtFLA_StackAngle", "181"}}, "txtFLA_StackAngle", range("0 to 180")},
        // The other control device.
        CheckCase{"DeviceWithoutDescription", false, {{"cmbFLA_OtherControlDevice", "Yes"}}, "txtFLA_OtherControlDesc",
                  kBlank},
        CheckCase{"DeviceEfficiencies99_9And0", false,
                  {{"cmbFLA_OtherControlDevice", "Yes"}, {"txtFLA_OtherControlDesc", "Scrubber"},
                   {"txtFLA_OtherControlEffVOC", "99.9"}, {"txtFLA_OtherControlEffCO", "0"}},
                  "txtFLA_OtherControlEffVOC", {}},
        CheckCase{"DeviceEfficiency100", false,
                  {{"cmbFLA_OtherControlDevice", "Yes"}, {"txtFLA_OtherControlDesc", "Scrubber"},
                   {"txtFLA_OtherControlEffNOx", "100"}},
                  "txtFLA_OtherControlEffNOx", range("0 to 99.9")},
        CheckCase{"DeviceEfficiency100ThenNoDevice", false,
                  {{"cmbFLA_OtherControlDevice", "Yes"}, {"txtFLA_OtherControlDesc", "Scrubber"},
                   {"txtFLA_OtherControlEffNOx", "100"}},
                  "txtFLA_OtherControlEffNOx", range("0 to 99.9"), nullptr, {}, {{"cmbFLA_OtherControlDevice", "No"}}},
        CheckCase{"DeviceEfficiencyNegative", false,
                  {{"cmbFLA_OtherControlDevice", "Yes"}, {"txtFLA_OtherControlDesc", "Scrubber"},
                   {"txtFLA_OtherControlEffSOx", "-0.5"}},
                  "txtFLA_OtherControlEffSOx", range("0 to 99.9")},
        CheckCase{"DeviceEfficiencyBlankIsNotTested", false,
                  {{"cmbFLA_OtherControlDevice", "Yes"}, {"txtFLA_OtherControlDesc", "Scrubber"},
                   {"txtFLA_OtherControlEffPM10", ""}},
                  "txtFLA_OtherControlEffPM10", {}},
        CheckCase{"NoDeviceNoChecks", false, {{"txtFLA_OtherControlEffCO", "150"}}, "txtFLA_OtherControlEffCO", {}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Uses a fresh inventory with nothing stored, so every required field is empty.
TEST(FlareChecks, TheCheckTableInItsOrderAndTags) {
    // An empty description: every description check fires, in the table's order.
    EquipmentInventory inv(QStringLiteral("FLA"));
    inv.start();
    inv.showDescription();
    // QC is run while browsing, without pressing cmdEdit first.
    inv.press("cmdQC");
    // The count in the message must match the nine rows below. The expected list has no Pilot Feed
    // Rate row because the pilot question itself is blank.
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed with 9 errors found"});
    EXPECT_EQ(inv.rows(), (QStringList{"Flare Combustion Efficiency | Required field left blank | ",
                                       "Flare Gas H2S Concentration | Required field left blank | ",
                                       "Smoking Condition | Required field left blank | ",
                                       "Continuous pilot? y/n | Required field left blank | ",
                                       "Stack Outlet Elevation | Required field left blank | ",
                                       "Stack Inner Diameter | Required field left blank | ",
                                       "Avg. Exit Velocity | Required field left blank | ",
                                       "Avg. Combustion Temperature | Required field left blank | ",
                                       "Stack Orientation | Required field left blank | "}));
    // Browsing: the fields with findings turn light red, the others keep the locked colour.
    EXPECT_EQ(inv.c("txtFLA_ConcH2S").backColor(), QCErrorColor);
    // A combo with a finding is coloured the same way as a text box.
    EXPECT_EQ(inv.c("cmbFLA_FlareSmoke").backColor(), QCErrorColor);
    // The feed rate has no finding here, so it keeps LockedColor.
    EXPECT_EQ(inv.c("txtFLA_PilotFuelFeedRate").backColor(), LockedColor);

    // The month: hours and volume.
    inv.app.dialogs.clear();
    // Goes back to Activity Edit Mode for month 1, which also has no stored values in this test.
    inv.switchMode();
    inv.showMonth(1);
    inv.press("cmdQC");
    // Only hours and volume are listed. As in the PilotInVolumePilotUnanswered case, an unanswered
    // pilot flag leaves Pilot Included in Volume without a finding.
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed with 2 errors found"});
    EXPECT_EQ(inv.rows(), (QStringList{"Hours Operated, excl. upsets | Required field left blank | ",
                                       "Volume Flared, incl. upsets | Required field left blank | "}));
}

TEST(FlareChecks, FindingsFollowTheirConditionsAcrossRuns) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    // Values are stored before start() so the screen loads a record that passes.
    storeValidFlare(inv);
    inv.start();
    inv.showDescription();
    inv.press("cmdEdit");

    // An efficiency out of range, then emptied: its finding and colour stay.
    inv.choose("cmbFLA_OtherControlDevice", QStringLiteral("Yes"));
    inv.type("txtFLA_OtherControlEffCO", QStringLiteral("150"));
    inv.press("cmdQC");
    EXPECT_EQ(inv.finding(QStringLiteral("CO Control Efficiency")), range("0 to 99.9"));
    EXPECT_EQ(inv.finding(QStringLiteral("Other Control Device Descript.")), QStringLiteral("Required field left blank"));
    // A blank efficiency is not tested (see DeviceEfficiencyBlankIsNotTested). The second run
    // therefore keeps the earlier out-of-range finding and its colour instead of clearing them.
    inv.type("txtFLA_OtherControlEffCO", QString());
    inv.press("cmdQC");
    EXPECT_EQ(inv.finding(QStringLiteral("CO Control Efficiency")), range("0 to 99.9"));
    EXPECT_EQ(inv.c("txtFLA_OtherControlEffCO").backColor(), QCErrorColor);

    // The device set to "No": the group's findings go, the texts stay on screen and stored.
    inv.type("txtFLA_OtherControlEffCO", QStringLiteral("150"));
    // With the device set to "No", the same 150 no longer raises any finding.
    inv.choose("cmbFLA_OtherControlDevice", QStringLiteral("No"));
    inv.press("cmdQC");
    EXPECT_EQ(inv.finding(QStringLiteral("CO Control Efficiency")), QString());
    EXPECT_EQ(inv.finding(QStringLiteral("Other Control Device Descript.")), QString());
    EXPECT_EQ(inv.c("txtFLA_OtherControlEffCO").text(), QStringLiteral("150"));

    // A blank feed rate with a pilot is required; "No" empties the box and removes the finding.
    inv.type("txtFLA_PilotFuelFeedRate", QString());
    inv.press("cmdQC");
    EXPECT_EQ(inv.finding(QStringLiteral("Pilot Feed Rate")), QStringLiteral("Required field left blank"));
    inv.choose("cmbFLA_HasContFlarePilot", QStringLiteral("No"));
    // Save and exit runs QC on the typed values (see
    // EndEditAndSaveChecksTheValuesTypedThenStoresThem), and with the pilot at "No" that run drops
    // the feed-rate finding.
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.finding(QStringLiteral("Pilot Feed Rate")), QString());
    // The CO efficiency typed while the device was "Yes" is still saved after the device turned
    // "No".
    EXPECT_EQ(inv.desc("OTH_CTRL_EFFIC_CO").toDouble(), 150.0);

    // A month's QC neither adds nor removes description findings.
    inv.app.openDirect()->execute(QStringLiteral(
        "INSERT INTO QC (UserID, Month, Year, Level, CmplxID, StructID, EquipType, EquipID, FieldID, \"Desc\", "
        "Comments, EditMode) VALUES ('12345', 0, 0, 'EQUIPMENT', '10001', 'A', 'FLA', 'F1', 'Stack Orientation', "
        "'Required field left blank', '', 'DESC')"));
    // The DESC row filed directly above, with month 0, must come through the month's run
    // untouched.
    inv.switchMode();
    inv.showMonth(1);
    inv.press("cmdEdit");
    // 800 is above 744, so the month run files exactly one new finding.
    inv.type("txtFLA_HrsOperated", QStringLiteral("800"));
    inv.press("cmdQC");
    // The earlier CO and feed-rate findings are already gone. Only the inserted DESC row and the
    // month's ACTV row remain, with the ACTV row carrying month 1.
    EXPECT_EQ(inv.findings(), (QStringList{"0 | DESC | Stack Orientation | Required field left blank | ",
                                           "1 | ACTV | Hours Operated, excl. upsets | " + range("0 to 744") + " | "}));
}

TEST(FlareChecks, ThePilotInVolumeFindingGoesWhenThePilotIsNo) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    storeValidFlare(inv);
    // Clearing the answer makes month 1 report Pilot Included in Volume as blank.
    inv.setMonthly("PILOT_INCLUDED_IN_VOLUME", QVariant());
    inv.start();
    inv.showMonth(1);
    inv.press("cmdQC");
    EXPECT_EQ(inv.finding(QStringLiteral("Pilot Included in Volume")), QStringLiteral("Required field left blank"));

    inv.showDescription();
    inv.press("cmdEdit");
    // Answering "No" for the continuous pilot is what later removes the month's finding.
    inv.choose("cmbFLA_HasContFlarePilot", QStringLiteral("No"));
    inv.press("cmdSaveExit");
    inv.switchMode();
    inv.showMonth(1);
    inv.press("cmdEdit");
    // With no pilot, the month's combo is disabled even in editing.
    EXPECT_FALSE(inv.c("cmbFLA_PilotIncludedInVolume").enabled());
    inv.press("cmdQC");
    EXPECT_EQ(inv.finding(QStringLiteral("Pilot Included in Volume")), QString());
    // After the finding is removed, the combo shows LockedColor, not QCErrorColor.
    EXPECT_EQ(inv.c("cmbFLA_PilotIncludedInVolume").backColor(), LockedColor);
}

TEST(FlareQC, ActivityEditModeStampsTheMonthAndShowsTheDateInEnglish) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    storeValidFlare(inv);
    inv.setEquipMonth("EA_QC_DT", QStringLiteral("2017-03-05 14:07:00"));
    // Captures the default locale so it can be restored after the QC run.
    const QLocale before;
    // German is the default locale here, so a month name taken from it would differ. The caption
    // must still read "Mar".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    inv.start();
    inv.showMonth(1);
    // The caption format drops the seconds of the stored stamp.
    EXPECT_EQ(inv.c("lblFLA_QCDate").caption(), QStringLiteral("Date of Last QC: Mar 05, 2017 14:07"));

    // Starts one second early because the stored stamp keeps whole seconds only. For example, a
    // clock at 10:00:00.700 stamps 10:00:00, which would fail EXPECT_GE without the one-second
    // margin.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    inv.press("cmdQC");
    // Restored before any ASSERT can return early, so no later test runs under the German locale.
    QLocale::setDefault(before);
    const QDateTime stamped =
        QDateTime::fromString(inv.equipMonth("EA_QC_DT").toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // On failure, prints the stored text that did not parse as "yyyy-MM-dd HH:mm:ss".
    ASSERT_TRUE(stamped.isValid()) << inv.equipMonth("EA_QC_DT").toString().toStdString();
    EXPECT_GE(stamped, started);
    // The expected caption is built with the English locale from the same stamp.
    EXPECT_EQ(inv.c("lblFLA_QCDate").caption(),
              QStringLiteral("Date of Last QC: ") +
                  QLocale(QLocale::English).toString(stamped, QStringLiteral("MMM dd, yyyy HH:mm")));
    // Only the month being shown is stamped; month 2 stays Null.
    EXPECT_EQ(EquipmentInventory::text(inv.equipMonth("EA_QC_DT", 2)), QStringLiteral("<null>"));
}

TEST(FlareQC, DescriptionEditModeStampsNothing) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    storeValidFlare(inv);
    inv.start();
    inv.showDescription();
    inv.press("cmdQC");
    EXPECT_EQ(EquipmentInventory::text(inv.app.openDirect()->scalar(QStringLiteral("SELECT ED_QC_DT FROM ED_EQUIP_DESC"))),
              QStringLiteral("<null>"));
    EXPECT_EQ(EquipmentInventory::text(inv.equipMonth("EA_QC_DT")), QStringLiteral("<null>"));
    // With EA_QC_DT still Null, the caption keeps only its prefix.
    EXPECT_EQ(inv.c("lblFLA_QCDate").caption(), QStringLiteral("Date of Last QC: "));
}

TEST(FlareQC, AMonthWithNoEmissionsIsNotChecked) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    // Status "I" marks the month that the run below must skip.
    inv.setEquipMonth("EA_STATUS", QStringLiteral("I"));
    // An earlier stamp is stored so the test can check that the skip leaves it as it was.
    inv.setEquipMonth("EA_QC_DT", QStringLiteral("2017-02-01 09:30:00"));
    auto db = inv.app.openDirect();
    // The placeholders are, in order, Month, Year, FieldID, Comments and EditMode.
    const QString insert = QStringLiteral(
        "INSERT INTO QC (UserID, Month, Year, Level, CmplxID, StructID, EquipType, EquipID, FieldID, \"Desc\", "
        "Comments, EditMode) VALUES ('12345', ?, ?, 'EQUIPMENT', '10001', 'A', 'FLA', 'F1', ?, "
        "'Required field left blank', ?, ?)");
    // A month finding for month 1 of 2017, which the skipped run removes.
    db->execute(insert, {1, 2017, QStringLiteral("Volume Flared, incl. upsets"), QStringLiteral(""), QStringLiteral("ACTV")});
    // A description finding with month and year 0, which the skipped run keeps.
    db->execute(insert, {0, 0, QStringLiteral("Stack Orientation"), QStringLiteral(""), QStringLiteral("DESC")});
    inv.start();
    inv.showMonth(1);
    inv.press("cmdQC");
    // Inactive equipment gets its own message instead of an error count.
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC skipped for inactive Equipment"});
    EXPECT_EQ(inv.findings(), QStringList{"0 | DESC | Stack Orientation | Required field left blank | "});
    EXPECT_EQ(inv.equipMonth("EA_QC_DT").toString(), QStringLiteral("2017-02-01 09:30:00"));
    // The findings list on screen is left empty.
    EXPECT_TRUE(inv.rows().isEmpty());
}

TEST(FlareQC, EndEditAndSaveChecksTheValuesTypedThenStoresThem) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    storeValidFlare(inv);
    inv.start();
    inv.showMonth(1);
    inv.press("cmdEdit");
    inv.type("txtFLA_HrsOperated", QStringLiteral("800"));
    // Save and exit runs QC before storing, and a finding does not stop the save.
    inv.press("cmdSaveExit");
    // The message keeps "errors" even for a count of 1.
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed with 1 errors found"});
    EXPECT_EQ(inv.monthly("OP_HR").toDouble(), 800.0);
    // Editing has ended after the save.
    EXPECT_FALSE(inv.s.nav.CurrentLocation.Editing);
    EXPECT_EQ(inv.rows(), QStringList{"Hours Operated, excl. upsets | " + range("0 to 744") + " | "});
    EXPECT_EQ(inv.c("txtFLA_HrsOperated").text(), QStringLiteral("800"));
    // After save and exit, the box holds the typed 800 and shows LockedColor, while the list still
    // carries its finding.
    EXPECT_EQ(inv.c("txtFLA_HrsOperated").backColor(), LockedColor);
}

TEST(FlareQC, TheStructureQCChecksFlaresOutOfSight) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    // Nothing is stored, so the flare's description is empty.
    inv.start();
    // Switches to Description Edit Mode so that the structure's description node can be clicked.
    inv.switchMode();
    inv.click(DescStructureNodeKey(QStringLiteral("12345"), QStringLiteral("10001"), QStringLiteral("A")));
    inv.press("cmdQC");
    // The flare's module is never loaded.
    EXPECT_EQ(inv.window().equipmentModule(QStringLiteral("FLA")), nullptr);
    // Its screen is never shown either, yet its checks still run.
    EXPECT_FALSE(inv.app.host.shownModeless.contains(QStringLiteral("frmFLA")));
    const QStringList findings = inv.findings();
    // The count matches the nine blank description checks of the empty-description test. On
    // failure, every finding is printed.
    EXPECT_EQ(findings.size(), 9) << findings.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(findings.contains(QStringLiteral("0 | DESC | Stack Orientation | Required field left blank | ")));
}

TEST(FlareQC, ARecordThatIsMissingFilesNothing) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    inv.start();
    inv.app.dialogs.clear();
    // Creates the module through the equipment service rather than through the tree.
    std::unique_ptr<EquipmentModule> flare = inv.s.services.equipment.create(QStringLiteral("FLA"), inv.s);
    ASSERT_NE(flare, nullptr);
    TreeLocation loc;
    // The location points to F9 in month 1 of 2017.
    loc.Loc = {Level::Equipment, QStringLiteral("12345"), 1, 2017, QStringLiteral("10001"),
               QStringLiteral("A"), QStringLiteral("FLA"), QStringLiteral("F9"), {}};
    // The "Equipment record not found" expectation below shows that no stored record has this key.
    inv.s.nav.CurrentEAKey = 9999;
    // QC reports Failed instead of filing findings.
    EXPECT_EQ(flare->QC(QcTarget::Of(loc, inv.s.nav.EditMode)), QcOutcome::Failed);
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"Equipment record not found"});
    EXPECT_TRUE(inv.findings().isEmpty());
    // The screen stays hidden after the failed run.
    EXPECT_FALSE(flare->screen().isVisible());
}

TEST(FlareScreen, RemembersItsPagePerEditMode) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    // A second flare, F2, is seeded so the page can be remembered across two records.
    inv.app.seedEquipment(inv.pd, QStringLiteral("FLA"), QStringLiteral("F2"));
    inv.start();
    inv.showDescription();
    EXPECT_EQ(inv.c("tabFLA").tab(), 0);
    // Page 2 is chosen while F2's description is shown.
    inv.c("tabFLA").setTab(2);
    // Through the structure, which unloads the flare's screen: a new screen opens on page 2.
    inv.click(DescStructureNodeKey(QStringLiteral("12345"), QStringLiteral("10001"), QStringLiteral("A")));
    // Clicking the structure unloads the flare's module.
    EXPECT_EQ(inv.module(), nullptr);
    inv.click(inv.descriptionNode(QStringLiteral("F2")));
    // The new screen reopens on page 2, taken from TabMemoryDesc.
    EXPECT_EQ(inv.c("tabFLA").tab(), 2);
    // The memory slot is found through EquipTypeIndex for "FLA".
    EXPECT_EQ(inv.s.nav.TabMemoryDesc[EquipTypeIndex(QStringLiteral("FLA"))], 2);

    inv.switchMode();   // Activity Edit Mode keeps its own page
    inv.click(inv.monthNode(1, QStringLiteral("F2")));
    // Activity Edit Mode starts from its own memory, which is still 0.
    EXPECT_EQ(inv.c("tabFLA").tab(), 0);
    inv.c("tabFLA").setTab(2);
    // Ending on page 0 leaves the activity memory at 0 and the description memory at 2.
    inv.c("tabFLA").setTab(0);
    inv.switchMode();
    inv.showDescription();
    // Returning to the description restores its page 2.
    EXPECT_EQ(inv.c("tabFLA").tab(), 2);
    // Only the flare's entries were written.
    for (int i = 0; i < 19; ++i) {
        // Every other slot in both memories must stay 0.
        if (i != EquipTypeIndex(QStringLiteral("FLA"))) {
            EXPECT_EQ(inv.s.nav.TabMemoryDesc[i], 0) << i;
            EXPECT_EQ(inv.s.nav.TabMemoryActv[i], 0) << i;
        }
    }
}

TEST(FlareScreen, EditQCCommentNeedsASelectedFinding) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    inv.start();
    inv.showMonth(1);
    // With no stored values, month 1 gets two findings: hours, then volume.
    inv.press("cmdQC");
    ASSERT_EQ(inv.results().count(), 2);
    inv.app.dialogs.clear();
    inv.press("cmdEdit");
    // Without a selected row, clicking shows a message and no modal form.
    inv.c("cmdFLA_EditQCComment").click();
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"Please select an error record to edit."});
    EXPECT_TRUE(inv.app.host.shownModal.isEmpty());

    inv.app.dialogs.clear();
    // Index 1 selects the second row, the volume finding.
    inv.results().setSelectedIndex(1);
    QString shownField;
    // The scripted modal form records the field name it shows, types a comment and confirms.
    inv.app.host.scripts[QStringLiteral("frmQCComment")] = [&](forms::Form& f) {
        shownField = f[QStringLiteral("txtFieldName")].text();
        f[QStringLiteral("txtComments")].setText(QStringLiteral("meter offline"));
        f[QStringLiteral("cmdOK")].click();
    };
    inv.c("cmdFLA_EditQCComment").click();
    EXPECT_EQ(inv.app.host.shownModal, QStringList{"frmQCComment"});
    EXPECT_EQ(shownField, QStringLiteral("Volume Flared, incl. upsets"));
    // The comment appears in the row's last column.
    EXPECT_EQ(inv.rows().value(1), QStringLiteral("Volume Flared, incl. upsets | Required field left blank | meter offline"));
    EXPECT_TRUE(inv.findings().contains(
        QStringLiteral("1 | ACTV | Volume Flared, incl. upsets | Required field left blank | meter offline")));
    // On failure, all messages are printed.
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
}

TEST(FlareScreen, AnotherFlareWhoseRecordIsMissingShowsNoFindings) {
    EquipmentInventory inv(QStringLiteral("FLA"));
    const int f2 = inv.app.seedEquipment(inv.pd, QStringLiteral("FLA"), QStringLiteral("F2"));
    // Removes F2's description row while its tree nodes remain.
    inv.app.openDirect()->execute(QStringLiteral("DELETE FROM ED_FLA WHERE ED_ID_AK = ?"), {f2});
    inv.start();
    inv.showMonth(1);
    // Files F1's two findings so the test can see them cleared.
    inv.press("cmdQC");
    ASSERT_EQ(inv.results().count(), 2);
    inv.app.dialogs.clear();
    inv.click(inv.monthNode(1, QStringLiteral("F2")));
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"Equipment record not found"});
    // The findings list is emptied rather than keeping F1's rows.
    EXPECT_EQ(inv.results().count(), 0);
    // The hours box is emptied as well.
    EXPECT_EQ(inv.c("txtFLA_HrsOperated").text(), QString());
}

// A number beyond double precision's smallest value is stored as what a double holds of it
// (0), a subnormal one as itself; neither is Null.
TEST(FlareSave, NumbersBelowDoublePrecisionAreStoredAsTheyRead) {
    struct Case {
        const char* typed;
        double stored;
    };
    // "1e-400" and "-1E-999" are below the smallest double and read as 0; -0.0 compares equal to
    // 0.0. 2.5e-310 is a subnormal and is kept as is.
    for (const Case& k : {Case{"1e-400", 0.0}, Case{"-1E-999", 0.0}, Case{"2.5e-310", 2.5e-310}}) {
        // Labels any failure with the typed text.
        SCOPED_TRACE(k.typed);
        // A fresh inventory per case keeps an earlier case's stored volume from carrying over.
        EquipmentInventory inv(QStringLiteral("FLA"));
        storeValidFlare(inv);
        inv.start();
        inv.showMonth(1);
        inv.press("cmdEdit");
        inv.type("txtFLA_VolFlared", QString::fromLatin1(k.typed));
        inv.press("cmdSaveExit");
        const QVariant v = inv.monthly("VOL_FLARED");
        // A tiny number is stored, never Null.
        ASSERT_FALSE(v.isNull());
        EXPECT_EQ(v.toDouble(), k.stored);
        // Both 0 and 2.5e-310 lie within 0 to 20000, so no finding is filed.
        EXPECT_EQ(inv.finding(QStringLiteral("Volume Flared, incl. upsets")), QString());
    }
}

}  // namespace
}  // namespace tulve
