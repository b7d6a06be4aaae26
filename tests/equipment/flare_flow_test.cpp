// The flare from its creation to a restart, its records added by the module, and the QC of a
// survey with a thousand flares.
#include "core/qc_run.h"
#include "equipment/flares_vents_tanks/fla.h"
#include "tests/core/inventory_rows.h"
#include "tests/equipment/equipment_fixture.h"

#include <QApplication>
#include <QFile>

namespace tulve {
namespace {

using test::AppFixture;
using test::EquipmentInventory;

QString structureDescNode() {
    return DescStructureNodeKey(QStringLiteral("12345"), QStringLiteral("10001"), QStringLiteral("A"));
}

// The whole life of one flare in one test: it is created through the new-equipment dialog, its
// description and one month are edited and checked, and the database file is then opened again by
// a fresh program. Each step relies on the state the step before it left, so the steps cannot be
// reordered or split into separate tests.
TEST(FlareFlow, AddEditCheckCommentAndFindItAllAfterARestart) {
    EquipmentInventory inv(QStringLiteral("FLA"), 1);
    // Only the structure: the flare is added through the new-equipment dialog.
    inv.app.openDirect()->execute(QStringLiteral("DELETE FROM ED_EQUIP_DESC"));
    // The description node is clicked after a mode switch. The new-equipment menu press below acts
    // on the node that is then current, so the click must come first.
    inv.start();
    inv.switchMode();
    inv.click(structureDescNode());
    // The script runs when the dialog is shown during the menu press, so it must be registered
    // before that press. The ID typed as "fl 9" is read back as "FL-9" below, so the dialog stores
    // it in upper case with the space replaced by a dash.
    inv.app.host.scripts[QStringLiteral("frmNewEquipment")] = [](forms::Form& f) {
        f[QStringLiteral("cmbEquipType")].setText(QStringLiteral("Combustion Flare"));
        f[QStringLiteral("txtEquipID")].setText(QStringLiteral("fl 9"));
        f[QStringLiteral("cmdOK")].click();
    };
    inv.press("mnuENewEquipment");
    ASSERT_NE(inv.module(), nullptr);
    EXPECT_TRUE(inv.screen().isVisible());
    EXPECT_EQ(inv.s.nav.CurrentLocation.Loc.EquipID, QStringLiteral("FL-9"));
    EXPECT_EQ(inv.c("fraFLA").caption(), QStringLiteral("Combustion Flare"));
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
    // scalar takes the first row of ED_FLA. The ASSERT_GT stops the test if no flare row was
    // written. Setting inv.equipment makes the desc() and monthly() helpers below read this flare.
    const int flare = inv.app.openDirect()->scalar(QStringLiteral("SELECT ED_ID_AK FROM ED_FLA")).toInt();
    ASSERT_GT(flare, 0);
    inv.equipment = flare;

    // The description, with one value out of range.
    inv.press("cmdEdit");
    // All values are in range except the efficiency: 100 lies above the 50 to 99.9 range. Saving
    // therefore yields exactly one finding.
    inv.type("txtFLA_ConcH2S", QStringLiteral("40"));
    inv.type("txtFLA_FlareEfficiency", QStringLiteral("100"));
    inv.choose("cmbFLA_FlareSmoke", QStringLiteral("Light"));
    inv.choose("cmbFLA_HasContFlarePilot", QStringLiteral("Yes"));
    inv.type("txtFLA_PilotFuelFeedRate", QStringLiteral("3"));
    inv.type("txtFLA_StackOutletElev", QStringLiteral("150"));
    inv.type("txtFLA_StackInnerDiam", QStringLiteral("10"));
    inv.type("txtFLA_StackExitVel", QStringLiteral("55"));
    inv.type("txtFLA_StackExitT", QStringLiteral("1600"));
    inv.type("txtFLA_StackAngle", QStringLiteral("90"));
    inv.choose("cmbFLA_OtherControlDevice", QStringLiteral("No"));
    inv.press("cmdSaveExit");
    // Saving runs QC on its own, and its message counts the one finding. Even so, every value is
    // stored: the out-of-range 100 included, the smoke choice as its code "L", and the Yes/No
    // lists as -1 and 0.
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed with 1 errors found"});
    EXPECT_EQ(inv.desc("FLA_EFFIC").toDouble(), 100.0);
    EXPECT_EQ(inv.desc("FLA_SMOKE_FLG").toString(), QStringLiteral("L"));
    EXPECT_EQ(inv.desc("CTRL_FLA_PILOT_FLG").toInt(), -1);
    EXPECT_EQ(inv.desc("OTH_CTRL_DEVICE").toInt(), 0);
    EXPECT_FALSE(inv.s.nav.CurrentLocation.Editing);
    // rows() joins each finding as field | description | operator comment. The comment part is
    // still empty here.
    EXPECT_EQ(inv.rows(), QStringList{"Flare Combustion Efficiency | Value not in expected range (50 to 99.9) | "});

    // Run QC on the shown screen: the field with the finding turns light red.
    inv.app.dialogs.clear();
    // Pressing QC again on the locked screen finds the same one error. It paints only the failing
    // box in QCErrorColor, and the box that passed keeps the locked colour.
    inv.press("cmdQC");
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"QC completed with 1 errors found"});
    EXPECT_EQ(inv.c("txtFLA_FlareEfficiency").backColor(), QCErrorColor);
    EXPECT_EQ(inv.c("txtFLA_ConcH2S").backColor(), LockedColor);

    // The operator explains the finding.
    inv.press("cmdEdit");
    // The first finding is selected before the comment button is pressed, and the comment dialog's
    // script is registered before the click. The comment goes to that selected finding.
    inv.results().setSelectedIndex(0);
    inv.app.host.scripts[QStringLiteral("frmQCComment")] = [](forms::Form& f) {
        f[QStringLiteral("txtComments")].setText(QStringLiteral("design value"));
        f[QStringLiteral("cmdOK")].click();
    };
    inv.c("cmdFLA_EditQCComment").click();
    // Cancel ends the edit, yet after the restart the findings list still shows "design value".
    // The comment is therefore written by the comment dialog itself and does not wait for a save.
    inv.press("cmdCancel");

    // The month.
    inv.app.dialogs.clear();
    inv.switchMode();
    inv.click(EquipmentNodeKey(QStringLiteral("12345"), 1, 2017, QStringLiteral("10001"), QStringLiteral("A"),
                               QStringLiteral("FLA"), QStringLiteral("FL-9")));
    inv.press("cmdEdit");
    inv.type("txtFLA_HrsOperated", QStringLiteral("720"));
    // The thousands separator is accepted: "1,250" is stored as 1250. The screen later shows it
    // without the comma.
    inv.type("txtFLA_VolFlared", QStringLiteral("1,250"));
    inv.choose("cmbFLA_PilotIncludedInVolume", QStringLiteral("Yes"));
    inv.type("txtFLA_Comments", QStringLiteral("routine flaring"));
    inv.press("cmdSaveExit");
    // This save's QC finds nothing, and a save with no findings shows no message at all. It still
    // stamps EA_QC_DT on the month.
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();
    EXPECT_EQ(inv.monthly("VOL_FLARED").toDouble(), 1250.0);
    EXPECT_FALSE(inv.equipMonth("EA_QC_DT").isNull());
    EXPECT_TRUE(inv.rows().isEmpty());

    // Restart on the same file: a new program finds everything again.
    ShutDown(inv.s);
    AppFixture again;
    QFile::remove(again.dbFile());
    ASSERT_TRUE(QFile::copy(inv.app.dbFile(), again.dbFile()));
    Main(again.s);
    EXPECT_TRUE(again.dialogs.shown.empty()) << again.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    // The restarted program opens in Activity Edit Mode. So the month node can be clicked at once,
    // while the description needs the mnuSetEditMode menu below.
    EXPECT_EQ(again.s.nav.EditMode, EditMode::Activity);
    forms::Form& main = again.windows.mainForm();
    main.tree(QStringLiteral("tvwTree"))
        .nodeClick(EquipmentNodeKey(QStringLiteral("12345"), 1, 2017, QStringLiteral("10001"), QStringLiteral("A"),
                                    QStringLiteral("FLA"), QStringLiteral("FL-9")));
    EquipmentModule* reloaded = again.windows.mainWindow()->equipmentModule(QStringLiteral("FLA"));
    ASSERT_NE(reloaded, nullptr);
    forms::Form& screen = reloaded->screen();
    EXPECT_EQ(screen[QStringLiteral("txtFLA_HrsOperated")].text(), QStringLiteral("720"));
    EXPECT_EQ(screen[QStringLiteral("txtFLA_VolFlared")].text(), QStringLiteral("1250"));
    EXPECT_EQ(screen[QStringLiteral("cmbFLA_PilotIncludedInVolume")].text(), QStringLiteral("Yes"));
    EXPECT_EQ(screen[QStringLiteral("txtFLA_Comments")].text(), QStringLiteral("routine flaring"));
    EXPECT_EQ(screen[QStringLiteral("txtFLA_FlareEfficiency")].text(), QStringLiteral("100"));
    // On the month the QC date label carries a date after its prefix: the one stamped by the
    // month's save. It is longer than the bare prefix, unlike the description's label, which stays
    // empty.
    EXPECT_TRUE(screen[QStringLiteral("lblFLA_QCDate")].caption().startsWith(QStringLiteral("Date of Last QC: ")));
    EXPECT_GT(screen[QStringLiteral("lblFLA_QCDate")].caption().size(), QStringLiteral("Date of Last QC: ").size());

    // The module is looked up again after the mode change and the description click. That screen
    // then shows the description values and the saved finding with its comment.
    main[QStringLiteral("mnuSetEditMode")].click();
    main.tree(QStringLiteral("tvwTree"))
        .nodeClick(DescEquipmentNodeKey(QStringLiteral("12345"), QStringLiteral("10001"), QStringLiteral("A"),
                                        QStringLiteral("FLA"), QStringLiteral("FL-9")));
    forms::Form& desc = again.windows.mainWindow()->equipmentModule(QStringLiteral("FLA"))->screen();
    EXPECT_EQ(desc[QStringLiteral("cmbFLA_FlareSmoke")].text(), QStringLiteral("Light"));
    EXPECT_EQ(desc[QStringLiteral("cmbFLA_HasContFlarePilot")].text(), QStringLiteral("Yes"));
    EXPECT_EQ(desc[QStringLiteral("txtFLA_PilotFuelFeedRate")].text(), QStringLiteral("3"));
    EXPECT_EQ(desc[QStringLiteral("cmbFLA_OtherControlDevice")].text(), QStringLiteral("No"));
    forms::ListView& list = desc.list(QStringLiteral("lvwFLA_QCResults"));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0).text, QStringLiteral("Flare Combustion Efficiency"));
    EXPECT_EQ(list.item(0).subItems, (QStringList{"Value not in expected range (50 to 99.9)", "design value"}));
}

// AddNew is called on a module made straight from the equipment service, with no screen shown.
// CurrentPDKey is set first because the row it files is looked up under that structure key
// (PD_ID_AK = inv.pd).
TEST(FlareRecords, TheModuleAddsTheRecordsOfANewFlare) {
    EquipmentInventory inv(QStringLiteral("FLA"), 3);
    inv.start();
    inv.app.dialogs.clear();
    std::unique_ptr<EquipmentModule> module = inv.s.services.equipment.create(QStringLiteral("FLA"), inv.s);
    ASSERT_NE(module, nullptr);
    inv.s.nav.CurrentPDKey = inv.pd;
    EXPECT_TRUE(module->AddNew(QStringLiteral("12345"), 0, 0, QStringLiteral("10001"), QStringLiteral("A"),
                               QStringLiteral("F7")));
    auto db = inv.app.openDirect();
    const int ed = db->scalar(QStringLiteral("SELECT ED_ID_AK FROM ED_EQUIP_DESC WHERE ED_TULVE_EQUIP_ID = 'F7' "
                                             "AND ED_EQUIP_TYP = 'FLA' AND PD_ID_AK = ?"),
                              {inv.pd})
                       .toInt();
    ASSERT_GT(ed, 0);
    EXPECT_EQ(inv.s.nav.CurrentEDKey, ed);
    // One ED_FLA row is expected, plus three 2017 month rows of type FLA, each joined to its
    // EA_FLA row.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ED_FLA WHERE ED_ID_AK = ?"), {ed}).toInt(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM EA_EQUIP_ACTV EA JOIN EA_FLA T ON T.EA_ID_AK = EA.EA_ID_AK "
                                        "WHERE EA.ED_ID_AK = ? AND EA.EA_EQUIP_TYP = 'FLA' AND EA.EA_YR = 2017"),
                          {ed})
                  .toInt(),
              3);
    EXPECT_FALSE(module->screen().isVisible());
    EXPECT_TRUE(inv.app.dialogs.shown.empty()) << inv.messages().toStdString();

    // A second AddNew with the same ID "F7" under the same structure returns false. It shows the
    // unique-ID message and calls the callback passed as its last argument.
    bool refocused = false;
    EXPECT_FALSE(module->AddNew(QStringLiteral("12345"), 0, 0, QStringLiteral("10001"), QStringLiteral("A"),
                                QStringLiteral("F7"), [&] { refocused = true; }));
    EXPECT_EQ(inv.app.dialogs.texts(), QStringList{"Please supply a unique Equipment ID"});
    EXPECT_TRUE(refocused);
}

// One month, ten structures with a hundred flares each, every month still unchecked.
void seedThousandFlares(AppFixture& app) {
    // All inserts run in one transaction with a single commit. Keys are set by hand: structures pd
    // 1 to 10 with complexes 10001 to 10010, and flares ed 1 to 1000, each flare's month row using
    // its ed as EA_ID_AK. Each month has OP_HR set but no VOL_FLARED, so that the volume is the
    // field left blank.
    app.seedOperator(QStringLiteral("12345"), 1);
    auto db = app.openDirect();
    db::Transaction tx(*db);
    int ed = 0;
    for (int st = 0; st < 10; ++st) {
        const int pd = st + 1;
        db->execute(QStringLiteral("INSERT INTO PD_PLATFORM_DESC (PD_ID_AK, VESK_CO_NUM, CMPLX_ID_NUM, STRUCT_NUM, Area, "
                                   "Block, Name) VALUES (?, '12345', ?, 'A', 'EI', '100', 'Alpha')"),
                    {pd, QString::number(10001 + st)});
        db->execute(QStringLiteral("INSERT INTO PA_PLATFORM_ACTV (SA_ID_AK, PD_ID_AK, PA_MO, PA_YR, STATUS) "
                                   "VALUES (?, ?, 1, 2017, 'A')"),
                    {pd, pd});
        for (int n = 0; n < 100; ++n) {
            ++ed;
            db->execute(QStringLiteral("INSERT INTO ED_EQUIP_DESC (ED_ID_AK, PD_ID_AK, ED_EQUIP_TYP, ED_TULVE_EQUIP_ID) "
                                       "VALUES (?, ?, 'FLA', ?)"),
                        {ed, pd, QStringLiteral("F%1").arg(n)});
            db->execute(QStringLiteral("INSERT INTO ED_FLA (ED_ID_AK, CTRL_FLA_PILOT_FLG) VALUES (?, 0)"), {ed});
            db->execute(QStringLiteral("INSERT INTO EA_EQUIP_ACTV (EA_ID_AK, ED_ID_AK, EA_EQUIP_TYP, EA_MO, EA_YR, "
                                       "EA_STATUS) VALUES (?, ?, 'FLA', 1, 2017, 'A')"),
                        {ed, ed});
            db->execute(QStringLiteral("INSERT INTO EA_FLA (EA_ID_AK, OP_HR) VALUES (?, 100)"), {ed});
        }
    }
    tx.commit();
}

// How long a survey's QC takes is the benchmark's to measure (BM_SurveyQC); here a thousand
// flares are checked, each once, without a window.
TEST(FlareSurveyQC, AThousandFlaresAreCheckedOutOfSight) {
    AppFixture app;
    seedThousandFlares(app);
    int modulesMade = 0;
    // The factory is wrapped to count the modules the QC run asks for. The 1 to 10 bound below
    // means a module is not made for each flare.
    app.s.services.equipment.add(QStringLiteral("FLA"), [&modulesMade](Session& s) {
        ++modulesMade;
        return MakeFlareModule(s);
    });
    Main(app.s);
    ASSERT_TRUE(app.dialogs.shown.empty()) << app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    forms::Form& main = app.windows.mainForm();
    main.tree(QStringLiteral("tvwTree")).nodeClick(SurveyNodeKey(QStringLiteral("12345"), 1, 2017));

    // QC on the survey node checks every flare of January 2017 in one run.
    main[QStringLiteral("cmdQC")].click();

    auto db = app.openDirect();
    // Every flare lacks its volume; nothing else of the month is wrong with it.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM QC WHERE EquipType = 'FLA' AND FieldID = "
                                        "'Volume Flared, incl. upsets' AND \"Desc\" = 'Required field left blank'"))
                  .toInt(),
              1000);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM QC WHERE EquipType = 'FLA'")).toInt(), 1000);
    // Every month row is stamped, including the ones that got a finding.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM EA_EQUIP_ACTV WHERE EA_QC_DT IS NULL")).toInt(), 0);
    // Checked on form models only: no window was shown or made.
    EXPECT_GE(modulesMade, 1);
    EXPECT_LE(modulesMade, 10);
    EXPECT_FALSE(app.host.shownModeless.contains(QStringLiteral("frmFLA")));
    EXPECT_FALSE(app.host.shownModal.contains(QStringLiteral("frmFLA")));
    // No Qt widget exists at all, and the main window holds no FLA module after the run.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    EXPECT_EQ(app.windows.mainWindow()->equipmentModule(QStringLiteral("FLA")), nullptr);
}

// The disk fills in the middle of a survey QC: SQLite rolls the run's transaction back by
// itself. The run stops there with one message and keeps nothing of its findings or stamps.
TEST(FlareSurveyQC, AFullDiskInTheMiddleOfTheRunKeepsNothingOfItAndShowsOneMessage) {
    AppFixture app;
    seedThousandFlares(app);
    Main(app.s);
    ASSERT_TRUE(app.dialogs.shown.empty()) << app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    forms::Form& main = app.windows.mainForm();
    const QString survey = SurveyNodeKey(QStringLiteral("12345"), 1, 2017);
    main.tree(QStringLiteral("tvwTree")).nodeClick(survey);
    // The location and a data snapshot are taken after the disk is filled and before QC. The
    // checks after the failure compare against them.
    const TreeLocation before = app.s.nav.CurrentLocation;
    test::FillTheDisk(app.s);
    const QStringList data = test::Snapshot(app);

    main[QStringLiteral("cmdQC")].click();

    // A single dialog whose text ends with SQLite's message. The transaction depth of 0 shows no
    // transaction is left open. The location is unchanged, and the wait box is hidden again.
    ASSERT_EQ(app.dialogs.shown.size(), 1u) << app.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(app.dialogs.shown[0].text.endsWith(QStringLiteral("database or disk is full")))
        << app.dialogs.shown[0].text.toStdString();
    EXPECT_EQ(app.s.inv().Db->transactionDepth(), 0);
    EXPECT_EQ(app.s.nav.CurrentLocation, before);
    EXPECT_FALSE(app.windows.waitBox().form().isVisible());
    EXPECT_EQ(test::Snapshot(app), data);
    test::ExpectSoundFile(app);

    // With room again the same run files every finding.
    app.s.inv().Db->scalar(QStringLiteral("PRAGMA max_page_count = 1000000"));
    app.dialogs.clear();
    main[QStringLiteral("cmdQC")].click();
    // Each structure lacks its seven production and usage figures.
    EXPECT_EQ(app.dialogs.texts(), QStringList{QStringLiteral("QC completed with 1070 errors found")});
    EXPECT_EQ(test::Count(app, QStringLiteral("SELECT COUNT(*) FROM QC WHERE EquipType = 'FLA'")), 1000);
    EXPECT_EQ(test::Count(app, QStringLiteral("SELECT COUNT(*) FROM EA_EQUIP_ACTV WHERE EA_QC_DT IS NULL")), 0);
}

}  // namespace
}  // namespace tulve
