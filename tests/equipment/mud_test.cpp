// Mud degassing through the main window: its screen, the mud type that keeps a typed text,
// the days of the month with their check, and the QC of an active or inactive month.
#include "tests/equipment/check_cases.h"

#include <vector>

namespace tulve {
namespace {

using test::EquipmentInventory;

// Each EquipmentInventory below is built with this code, so every test here runs on the mud screen
// and its ED_MUD and EA_MUD records.
const QString kMud = QStringLiteral("MUD");
// This one finding covers a blank or all-space mud type, blank days, and days that are not a
// number, since those are stored as Null.
const QString kBlank = QStringLiteral("Required field left blank");

// The layout is checked first while browsing a description, then again after switching mode and
// showing month 1, where the monthly boxes must appear.
TEST(MudScreen, IsItsTableOnTwoPages) {
    EquipmentInventory inv(kMud);
    inv.start();
    inv.showDescription();
    // Every call to screen() or c() below needs the loaded module, so a missing module ends the
    // test here rather than crashing later.
    ASSERT_NE(inv.module(), nullptr);
    forms::Form& f = inv.screen();
    EXPECT_EQ(f.name(), QStringLiteral("frmMUD"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(inv.c("fraMUD").caption(), QStringLiteral("Mud Degassing"));
    EXPECT_FALSE(inv.c("fraMUD").fontBold());
    forms::Control& tabs = inv.c("tabMUD");
    ASSERT_EQ(tabs.tabCount(), 2);
    EXPECT_EQ(tabs.tabCaption(0), QStringLiteral("General Information"));
    EXPECT_EQ(tabs.tabCaption(1), QStringLiteral("QC Results"));

    // The flag marks boxes that belong to a month; the two loops below expect those hidden while
    // browsing a description and shown on month 1.
    struct Row {
        const char* control;
        const char* label;
        const char* labelCaption;
        const char* tag;
        bool monthly;
    };
    const Row rows[] = {
        {"cmbMud_MudType", "lblMud_MudType", "Type of mud :", "Type of Drilling Mud", false},
        {"txtMUD_DaysPerMonth", "lblMUD_DaysPerMonth", "Days per month of drilling with mud: ", "Days per Month", true},
        {"txtMUD_Comments", "lblMUD_Comments", "Comments:", "", true},
    };
    for (const Row& r : rows) {
        // SCOPED_TRACE adds the control's name to any failure inside the loop, so a failed row can
        // be found among the three.
        SCOPED_TRACE(r.control);
        // The tags are also the field names that findings carry, as in "Days per Month" and "Type
        // of Drilling Mud" in the QC tests below.
        EXPECT_EQ(inv.c(r.control).tag(), QString::fromLatin1(r.tag));
        EXPECT_EQ(inv.c(r.control).page(), 0);
        EXPECT_EQ(inv.c(r.label).caption(), QString::fromLatin1(r.labelCaption));
        // Description Edit Mode hides the month's boxes with their labels.
        EXPECT_EQ(inv.c(r.control).visible(), !r.monthly);
        EXPECT_EQ(inv.c(r.label).visible(), !r.monthly);
    }
    // The mud type is a list that also takes typed text.
    EXPECT_EQ(inv.c("cmbMud_MudType").listItems(), (QStringList{"water-based", "oil-based", "synthetic"}));
    // A combo that is not a drop-down list accepts text outside its items, which the "brine" cases
    // in MudTypeLoad and MudCheck rely on.
    EXPECT_FALSE(inv.c("cmbMud_MudType").dropDownList());
    EXPECT_TRUE(inv.c("txtMUD_Comments").multiLine());
    // The status box sits in Frame1, which the second half of this test and the next one expect
    // hidden until Edit Data in a month.
    EXPECT_EQ(inv.c("chkMUD_Status").parentName(), QStringLiteral("Frame1"));
    EXPECT_EQ(inv.c("chkMUD_Status").caption(), QStringLiteral("No Emissions to Report"));
    EXPECT_FALSE(inv.c("chkMUD_Status").visible());
    EXPECT_FALSE(inv.c("lblNoEmissions").visible());
    // The QC results grid is on the second tab, and its three columns match the three fields of
    // each row findings() returns.
    EXPECT_EQ(inv.results().page(), 1);
    EXPECT_EQ(inv.results().columns(), (QStringList{"Field Name", "Error Description", "Operator Comment"}));
    EXPECT_EQ(inv.c("cmdMUD_EditQCComment").caption(), QStringLiteral("Edit QC Comment"));
    EXPECT_EQ(inv.c("lblMUD_QCDate").caption(), QStringLiteral("Date of Last QC: "));
    // Streaming messages() into the failure shows any dialog that was raised while the screen
    // loaded.
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();

    // switchMode comes before showMonth(1), so month 1 is shown in the other mode rather than as a
    // description.
    inv.switchMode();
    inv.showMonth(1);
    for (const Row& r : rows) {
        EXPECT_TRUE(inv.c(r.control).visible()) << r.control;
        EXPECT_TRUE(inv.c(r.label).visible()) << r.label;
    }
    EXPECT_TRUE(inv.c("chkMUD_Status").visible());
    // The status box is visible while Frame1 is hidden, so visible() on a control is read on its
    // own, not through its parent.
    EXPECT_FALSE(inv.c("Frame1").visible());   // only while editing
}

// Edit Data unlocks only the fields of the current mode: the mud type for a description; the days,
// the comments and Frame1 for a month.
TEST(MudScreen, EachModeUnlocksItsOwnFields) {
    EquipmentInventory inv(kMud);
    inv.start();
    inv.showDescription();
    EXPECT_TRUE(inv.c("cmbMud_MudType").locked());
    EXPECT_EQ(inv.c("cmbMud_MudType").backColor(), LockedColor);
    EXPECT_FALSE(inv.c("cmdMUD_EditQCComment").enabled());
    // The grid takes the editable colour only after Edit Data, as checked further below.
    EXPECT_TRUE(inv.results().locked());   // read-only: no selection while browsing

    inv.press("cmdEdit");
    EXPECT_EQ(inv.c("fraMUD").caption(), QStringLiteral("MUD Degassing - EDIT DATA"));
    EXPECT_TRUE(inv.c("fraMUD").fontBold());
    // The fore colour is compared as the raw value 0xC0u, exactly as the control reports it.
    EXPECT_EQ(inv.c("fraMUD").foreColor(), 0xC0u);
    EXPECT_FALSE(inv.c("cmbMud_MudType").locked());
    EXPECT_EQ(inv.c("cmbMud_MudType").backColor(), EditableColor);
    // The days box stays locked because editing a description never writes the month.
    EXPECT_TRUE(inv.c("txtMUD_DaysPerMonth").locked());
    EXPECT_EQ(inv.screen().activeName(), QStringLiteral("cmbMud_MudType"));
    EXPECT_TRUE(inv.c("cmdMUD_EditQCComment").enabled());
    EXPECT_EQ(inv.results().backColor(), EditableColor);
    // Cancel must restore both the plain caption and the normal font weight, otherwise the next
    // mode would show as still editing.
    inv.press("cmdCancel");
    EXPECT_EQ(inv.c("fraMUD").caption(), QStringLiteral("Mud Degassing"));
    EXPECT_FALSE(inv.c("fraMUD").fontBold());

    inv.switchMode();
    inv.showMonth(1);
    inv.press("cmdEdit");
    EXPECT_TRUE(inv.c("Frame1").visible());
    EXPECT_FALSE(inv.c("txtMUD_DaysPerMonth").locked());
    EXPECT_FALSE(inv.c("txtMUD_Comments").locked());
    EXPECT_EQ(inv.c("txtMUD_Comments").backColor(), EditableColor);
    // The mud type is locked in a month's edit, so a month save cannot change Mud_Typ, as
    // ActivityEditModeStoresTheMonth confirms.
    EXPECT_TRUE(inv.c("cmbMud_MudType").locked());
    // Naming no box for this mode, Edit Data starts on the first box the user may type in.
    EXPECT_EQ(inv.screen().activeName(), QStringLiteral("txtMUD_DaysPerMonth"));
}

// stored is the Mud_Typ value placed in the file before start; a default QVariant stands for Null.
// shown is the combo's text after loading and the value expected back in the file after saving.
struct LoadCase {
    const char* name;
    QVariant stored;
    const char* shown;
};

// gtest prints each case by this name instead of dumping the struct's bytes.
void PrintTo(const LoadCase& k, std::ostream* os) {
    *os << k.name;
}

class MudTypeLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(MudTypeLoad, ShowsTheStoredTextAndSavesItUnchanged) {
    const LoadCase& k = GetParam();
    EquipmentInventory inv(kMud);
    // The value is written before start() so that it is already in the file when the module loads
    // the description.
    inv.setDesc("Mud_Typ", k.stored);
    inv.start();
    inv.showDescription();
    EXPECT_EQ(inv.c("cmbMud_MudType").text(), QString::fromLatin1(k.shown));
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
    // Nothing is typed, so the save writes back exactly what the combo shows; for example, Null
    // loads as "water-based" and is then stored as "water-based".
    inv.press("cmdEdit");
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.desc("Mud_Typ").toString(), QString::fromLatin1(k.shown));
}

// The lambda turns each case's name into the test's name suffix, such as NullShowsWaterBased.
INSTANTIATE_TEST_SUITE_P(
    Cases, MudTypeLoad,
    ::testing::Values(LoadCase{"NullShowsWaterBased", QVariant(), "water-based"},
                      LoadCase{"EmptyShowsWaterBased", QStringLiteral(""), "water-based"},
                      LoadCase{"OilBased", QStringLiteral("oil-based"), "oil-based"},
                      LoadCase{"Synthetic", QStringLiteral("synthetic"), "synthetic"},
                      // A text outside the list is kept as it stands, letter case included.
                      LoadCase{"OtherCase", QStringLiteral("Oil-Based"), "Oil-Based"},
                      LoadCase{"TypedText", QStringLiteral("brine"), "brine"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(MudSave, DescriptionEditModeStoresTheTypedMudTypeAndNoMonth) {
    EquipmentInventory inv(kMud);
    // A month value is set so the final check can prove that a description save leaves DAYS_PER_MO
    // at 12.
    inv.setMonthly("DAYS_PER_MO", 12);
    inv.start();
    inv.showDescription();
    inv.press("cmdEdit");
    // Two spaces are stored as typed, not trimmed, even though the check treats them as blank (the
    // MudTypeBlanks case).
    inv.type("cmbMud_MudType", QStringLiteral("  "));
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.desc("Mud_Typ").toString(), QStringLiteral("  "));
    // An empty text is stored as Null, which text() renders as "<null>".
    inv.type("cmbMud_MudType", QString());
    inv.press("cmdSaveEdits");
    EXPECT_EQ(EquipmentInventory::text(inv.desc("Mud_Typ")), QStringLiteral("<null>"));
    inv.type("cmbMud_MudType", QStringLiteral("synthetic"));
    // Save & Exit also ends editing, which the Editing flag checks at the end.
    inv.press("cmdSaveExit");
    EXPECT_EQ(inv.desc("Mud_Typ").toString(), QStringLiteral("synthetic"));
    EXPECT_EQ(inv.monthly("DAYS_PER_MO").toDouble(), 12.0);
    EXPECT_FALSE(inv.s.nav.CurrentLocation.Editing);
}

TEST(MudSave, ActivityEditModeStoresTheMonth) {
    struct Case {
        const char* days;
        QString stored;
    };
    // "1,5" is stored as 15, so the comma does not end the number; "12abc" is not a number and,
    // like "", is stored as Null.
    const Case cases[] = {{"31", "31"}, {"1,5", "15"}, {"12abc", "<null>"}, {"", "<null>"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.days);
        // A fresh inventory for each case keeps one case's saved month from reaching the next.
        EquipmentInventory inv(kMud);
        inv.setDesc("Mud_Typ", QStringLiteral("oil-based"));
        inv.start();
        inv.showMonth(1);
        inv.press("cmdEdit");
        inv.type("txtMUD_DaysPerMonth", QString::fromLatin1(k.days));
        inv.type("txtMUD_Comments", QStringLiteral("rig moved"));
        // Ticking the status box is saved as EA_STATUS "I".
        inv.c("chkMUD_Status").setValue(1);
        inv.press("cmdSaveEdits");
        EXPECT_EQ(EquipmentInventory::text(inv.monthly("DAYS_PER_MO")), k.stored);
        EXPECT_EQ(inv.equipMonth("EA_COMNT_TXT").toString(), QStringLiteral("rig moved"));
        EXPECT_EQ(inv.equipMonth("EA_STATUS").toString(), QStringLiteral("I"));
        EXPECT_EQ(inv.desc("Mud_Typ").toString(), QStringLiteral("oil-based"));
        // Month 2 stays Null: only the month on screen is written.
        EXPECT_EQ(EquipmentInventory::text(inv.monthly("DAYS_PER_MO", 2)), QStringLiteral("<null>"));
    }
}

// A second unit without a comment or days must show empty boxes after the click, not the first
// unit's text left over in them.
TEST(MudSave, AnotherUnitWithoutACommentShowsAnEmptyBox) {
    EquipmentInventory inv(kMud);
    inv.setEquipMonth("EA_COMNT_TXT", QStringLiteral("first unit"));
    inv.setMonthly("DAYS_PER_MO", 20);
    // seedEquipment adds unit M2 without setting a comment or days.
    inv.app.seedEquipment(inv.pd, kMud, QStringLiteral("M2"));
    inv.start();
    inv.showMonth(1);
    EXPECT_EQ(inv.c("txtMUD_Comments").text(), QStringLiteral("first unit"));
    EXPECT_EQ(inv.c("txtMUD_DaysPerMonth").text(), QStringLiteral("20"));
    inv.click(inv.monthNode(1, QStringLiteral("M2")));
    EXPECT_EQ(inv.c("txtMUD_Comments").text(), QString());
    EXPECT_EQ(inv.c("txtMUD_DaysPerMonth").text(), QString());
}

// monthly chooses between showing month 1 and the description before editing.
struct CheckCase {
    const char* name;
    bool monthly;
    const char* control;
    const char* text;
    QString finding;   // empty: none
};

void PrintTo(const CheckCase& k, std::ostream* os) {
    *os << k.name;
}

class MudCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(MudCheck, FilesTheFieldsFindingAndColoursIt) {
    const CheckCase& k = GetParam();
    EquipmentInventory inv(kMud);
    inv.setDesc("Mud_Typ", QStringLiteral("water-based"));
    inv.setMonthly("DAYS_PER_MO", 20);
    inv.start();
    if (k.monthly)
        inv.showMonth(1);
    else
        inv.showDescription();
    // Edit Data comes first, so the boxes are unlocked when CaseRun types the entries.
    inv.press("cmdEdit");
    test::CaseRun run(inv, k.monthly);
    run.enter({{k.control, k.text}});
    inv.press("cmdQC");
    // The box's own finding is compared with k.finding; for the cases with no finding, it is
    // compared with an empty one.
    inv.expectOnlyFinding(inv.c(k.control), k.finding);
    if (k.finding.isEmpty()) {
        EXPECT_EQ(inv.c(k.control).backColor(), EditableColor);
        return;
    }
    // No further entries and an empty setup are passed: correcting the box alone must clear its
    // finding.
    run.expectCorrectionClears(k.control, {}, [](EquipmentInventory&) {});
}

// Both bounds are inclusive whole days: 1 and 31 pass, while 0, 0.5, 31.5 and 32 fall outside.
const QString kDaysRange = QStringLiteral("Value not in expected range (1 to 31)");

INSTANTIATE_TEST_SUITE_P(
    Cases, MudCheck,
    ::testing::Values(CheckCase{"MudTypeChosen", false, "cmbMud_MudType", "synthetic", {}},
                      CheckCase{"MudTypeTyped", false, "cmbMud_MudType", "brine", {}},
                      CheckCase{"MudTypeBlank", false, "cmbMud_MudType", "", kBlank},
                      CheckCase{"MudTypeBlanks", false, "cmbMud_MudType", "   ", kBlank},
                      CheckCase{"Days1", true, "txtMUD_DaysPerMonth", "1", {}},
                      CheckCase{"Days31", true, "txtMUD_DaysPerMonth", "31", {}},
                      CheckCase{"Days0", true, "txtMUD_DaysPerMonth", "0", kDaysRange},
                      CheckCase{"Days0_5", true, "txtMUD_DaysPerMonth", "0.5", kDaysRange},
                      CheckCase{"Days31_5", true, "txtMUD_DaysPerMonth", "31.5", kDaysRange},
                      CheckCase{"Days32", true, "txtMUD_DaysPerMonth", "32", kDaysRange},
                      CheckCase{"DaysBlank", true, "txtMUD_DaysPerMonth", "", kBlank},
                      // Stored as Null, so checked as blank.
                      CheckCase{"DaysNoNumber", true, "txtMUD_DaysPerMonth", "12abc", kBlank}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// A new unit has no days, so the month's QC files the blank finding. Each row reads month, mode,
// tag, error and operator comment.
TEST(MudQC, EachModeChecksItsOwnFieldsAndOnlyTheMonthIsStamped) {
    EquipmentInventory inv(kMud);
    inv.start();
    inv.showMonth(1);
    inv.press("cmdQC");
    // The month's QC stamps EA_QC_DT, and the label then carries the date.
    EXPECT_EQ(inv.findings(), QStringList{"1 | ACTV | Days per Month | Required field left blank | "});
    EXPECT_FALSE(inv.equipMonth("EA_QC_DT").isNull());
    EXPECT_TRUE(inv.c("lblMUD_QCDate").caption().startsWith(QStringLiteral("Date of Last QC: ")));
    // The bare caption "Date of Last QC: " is 17 characters, so anything longer means a date was
    // added.
    EXPECT_GT(inv.c("lblMUD_QCDate").caption().size(), 17);

    // A new unit shows "water-based", so its description passes; nothing is stamped.
    inv.app.dialogs.clear();
    inv.showDescription();
    inv.press("cmdQC");
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed, no errors found"});
    // The month's finding is still the only one, so the passing description QC added none.
    EXPECT_EQ(inv.findings().size(), 1);
    // ED_QC_DT is read straight from the file to show that a description QC leaves it unstamped.
    EXPECT_TRUE(inv.app.openDirect()->scalar(QStringLiteral("SELECT ED_QC_DT FROM ED_EQUIP_DESC")).isNull());
    EXPECT_EQ(inv.c("lblMUD_QCDate").caption(), QStringLiteral("Date of Last QC: "));
}

// Two findings are filed first, one with the operator comment "explained". Skipping QC for the
// inactive month removes both and keeps the old QC date.
TEST(MudQC, AnInactiveMonthIsNotCheckedAndKeepsItsDate) {
    EquipmentInventory inv(kMud);
    inv.setEquipMonth("EA_STATUS", QStringLiteral("I"));
    inv.setEquipMonth("EA_QC_DT", QStringLiteral("2017-02-01 09:30:00"));
    inv.fileFinding(QStringLiteral("ACTV"), QStringLiteral("Days per Month"), kBlank);
    inv.fileFinding(QStringLiteral("ACTV"), QStringLiteral("Other"), kBlank, QStringLiteral("explained"));
    inv.start();
    inv.showMonth(1);
    // The month's "I" status shows the No Emissions label.
    EXPECT_TRUE(inv.c("lblNoEmissions").visible());
    inv.press("cmdQC");
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC skipped for inactive Equipment"});
    EXPECT_EQ(inv.equipMonth("EA_QC_DT").toString(), QStringLiteral("2017-02-01 09:30:00"));
    EXPECT_EQ(inv.findings().size(), 0) << inv.findings().join(QStringLiteral("\n")).toStdString();

    // Shown again in Description Edit Mode, the status box is cleared and the checks run.
    inv.app.dialogs.clear();
    inv.showDescription();
    // The status box is cleared to 0 on the description, so the description's checks run even
    // though the month is inactive.
    EXPECT_EQ(inv.c("chkMUD_Status").value(), 0);
    inv.press("cmdEdit");
    inv.type("cmbMud_MudType", QString());
    inv.press("cmdQC");
    // The description's finding is filed with month 0 and the DESC mode.
    EXPECT_EQ(inv.findings(), QStringList{"0 | DESC | Type of Drilling Mud | Required field left blank | "});
}

// Here the structure's month is inactive while the unit's own status stays 0, and the No Emissions
// label still shows.
TEST(MudQC, AnInactiveStructureMonthShowsNoEmissionsOverAnActiveUnit) {
    EquipmentInventory inv(kMud);
    inv.app.openDirect()->execute(QStringLiteral("UPDATE PA_PLATFORM_ACTV SET STATUS = 'I' WHERE PA_MO = 1"));
    inv.start();
    inv.showMonth(1);
    EXPECT_EQ(inv.c("chkMUD_Status").value(), 0);
    EXPECT_TRUE(inv.c("lblNoEmissions").visible());
}

TEST(MudRecords, MissingRecordsNameTheProcedure) {
    EquipmentInventory inv(kMud);
    const int m2 = inv.app.seedEquipment(inv.pd, kMud, QStringLiteral("M2"));
    // M2's ED_MUD record is removed before start, so its record is missing when its month is
    // clicked at the end.
    inv.app.openDirect()->execute(QStringLiteral("DELETE FROM ED_MUD WHERE ED_ID_AK = ?"), {m2});
    inv.start();
    inv.showDescription();
    inv.press("cmdEdit");
    // The current unit's record is deleted only after Edit Data, so loading succeeds and the save
    // is what finds it missing.
    inv.app.openDirect()->execute(QStringLiteral("DELETE FROM ED_MUD WHERE ED_ID_AK = ?"), {inv.equipment});
    inv.press("cmdSaveEdits");
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"Equipment record not found in SaveMUDFrame"});
    // The failed save keeps the screen in editing, so Cancel is needed before switching mode.
    EXPECT_TRUE(inv.s.nav.CurrentLocation.Editing);
    inv.press("cmdCancel");

    inv.app.dialogs.clear();
    inv.switchMode();
    inv.click(inv.monthNode(1, QStringLiteral("M2")));
    // Only the first dialog is compared; others may follow it.
    EXPECT_EQ(inv.app.dialogs.texts().value(0), QStringLiteral("Equipment record not found in LoadMUDFrame"));
}

TEST(MudRecords, TheNewEquipmentDialogAddsAUnitWithItsMonths) {
    EquipmentInventory inv(kMud, 3);
    inv.start();
    std::unique_ptr<EquipmentModule> mud = inv.s.services.equipment.create(kMud, inv.s);
    ASSERT_NE(mud, nullptr);
    // AddNew runs with CurrentPDKey set to the inventory's pd.
    inv.s.nav.CurrentPDKey = inv.pd;
    EXPECT_TRUE(mud->AddNew(QStringLiteral("12345"), 1, 2017, QStringLiteral("10001"), QStringLiteral("A"),
                            QStringLiteral("M2")));
    auto db = inv.app.openDirect();
    // There are two ED_MUD rows: the inventory's unit and the added M2.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ED_MUD")).toInt(), 2);
    // The EA_MUD rows of M2 are counted through EA_EQUIP_ACTV back to the description that carries
    // M2's id.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM EA_MUD T JOIN EA_EQUIP_ACTV EA ON EA.EA_ID_AK = "
                                        "T.EA_ID_AK JOIN ED_EQUIP_DESC ED ON ED.ED_ID_AK = EA.ED_ID_AK WHERE "
                                        "ED.ED_TULVE_EQUIP_ID = 'M2'"))
                  .toInt(),
              3);
}

}  // namespace
}  // namespace tulve
