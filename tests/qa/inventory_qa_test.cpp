// The QA run as a whole: QCInventory replaced in one pass, in the order the checks run, the
// findings of inactive structure-months removed, the summary row, and errors inside the run.

#include "tests/qa/qa_fixture.h"

#include <gtest/gtest.h>

namespace tulve::test {
namespace {

const QString kBlank = QStringLiteral("Required field left blank");

TEST(QaRun, AnInventoryWithoutFindingsLeavesOnlyTheSummary) {
    QaFixture app;
    const int pd = app.completeStructure();
    const int ed = app.equipment(pd, QStringLiteral("VEN"));
    app.everyMonth(QStringLiteral("VEN"), ed, {{"OP_HR", 720}, {"VOL_VENTED", 3}});
    EXPECT_TRUE(app.run());
    EXPECT_EQ(app.rows(), QStringList{QStringLiteral("ZSUMMARY|99|9999|NA|NA|NA|NA|NA|AA|There are no missing data, "
                                                     "outliers, or inconsistencies in this dataset.")});
    EXPECT_EQ(Rows(app, QStringLiteral("SELECT UserID FROM QCInventory")), QStringList{QStringLiteral("12345")});
}

// The rows stand in the order the checks ran: the operator, the missing equipment, the
// structure-months, the equipment types in the run's order, the fugitive components, the
// summary. Every row carries the run's time stamp.
TEST(QaRun, RowsInTheOrderTheChecksRun) {
    QaFixture app(2);
    app.exec(QStringLiteral("UPDATE CO_COMPANY SET Phone = NULL"));
    const int bare = app.completeStructure(QStringLiteral("10002"), QStringLiteral("B"));   // no equipment
    (void)bare;
    const int pd = app.completeStructure();
    app.exec(QStringLiteral("UPDATE PA_PLATFORM_ACTV SET PROD_OIL = NULL WHERE PD_ID_AK = ? AND PA_MO = 2"), {pd});
    const int fug = app.equipment(pd, QStringLiteral("FUG"), QStringLiteral("F1"));
    app.describe(QStringLiteral("FUG"), fug, {{"STREAM_TYP", "GA"}, {"WGT_PER_VOC", 3}, {"VALVES_QTY", 4}});
    const int vent = app.equipment(pd, QStringLiteral("VEN"), QStringLiteral("V1"));
    app.everyMonth(QStringLiteral("VEN"), vent, {{"OP_HR", 1}});
    const int boiler = app.equipment(pd, QStringLiteral("BOI"), QStringLiteral("B1"));
    app.describe(QStringLiteral("BOI"), boiler, {{"FUEL_TYP", "NG"}, {"MAX_RATED_HI_RATE", 9}, {"HEAT_INPUT_RATE", 8}});
    app.everyMonth(QStringLiteral("BOI"), boiler, {{"OP_HR", 1}});
    app.exec(QStringLiteral("UPDATE EA_BOI SET OP_HR = NULL WHERE EA_ID_AK IN (SELECT EA_ID_AK FROM EA_EQUIP_ACTV "
                            "WHERE ED_ID_AK = ? AND EA_MO = 1)"),
             {boiler});
    app.exec(QStringLiteral("UPDATE ED_FUG SET STREAM_TYP = NULL"));

    EXPECT_TRUE(app.run());
    EXPECT_EQ(
        app.rows(),
        (QStringList{
            QStringLiteral("USER|99|9999|NA|NA|NA|NA|Phone|Phone number of TULVE user|") + kBlank,
            QStringLiteral("STRUCTURE|1|2017|10002|B|NA|NA|NA|STRUCTURE|Equipment records are missing for platform"),
            QStringLiteral("STRUCTURE|2|2017|10002|B|NA|NA|NA|STRUCTURE|Equipment records are missing for platform"),
            QStringLiteral("STRUCTURE|2|2017|10001|A|NA|NA|Prod_Oil|Crude oil production (barrels)|") + kBlank,
            QStringLiteral("EQUIPMENT|1|2017|10001|A|BOI|B1|OP_HR|Hours operated|") + kBlank,
            QStringLiteral("EQUIPMENT|1|2017|10001|A|VEN|V1|Vol_Vented|Volume (Mscf) vented, excluding upsets|") +
                kBlank,
            QStringLiteral("EQUIPMENT|2|2017|10001|A|VEN|V1|Vol_Vented|Volume (Mscf) vented, excluding upsets|") +
                kBlank,
            QStringLiteral("EQUIPMENT|99|9999|10001|A|FUG|F1|StreamType|Stream type (gas, heavy oil, light oil, "
                           "or water/oil)|") +
                kBlank,
            QStringLiteral("ZSUMMARY|99|9999|NA|NA|NA|NA|NA|AA|8 errors found in this dataset."),
        }));
    EXPECT_EQ(Rows(app, QStringLiteral("SELECT DISTINCT TimeStamp FROM QCInventory")),
              QStringList{QStringLiteral("1976-07-04 00:00:00")});
}

// A structure-month with no emissions to report leaves none of its rows; the operator's stay,
// and the summary counts what is left. A Null status counts as active.
TEST(QaRun, InactiveStructureMonthsLeaveNoneOfTheirRows) {
    QaFixture app(3);
    app.exec(QStringLiteral("UPDATE CO_COMPANY SET Contact = NULL"));
    const int pd = app.completeStructure();
    app.equipment(pd, QStringLiteral("VEN"));   // blank: two findings a month
    app.completeStructure(QStringLiteral("10002"), QStringLiteral("B"));   // no equipment
    app.exec(QStringLiteral("UPDATE PA_PLATFORM_ACTV SET PROD_NG = NULL"));
    app.exec(QStringLiteral("UPDATE PA_PLATFORM_ACTV SET STATUS = 'I' WHERE PA_MO = 2"));
    app.exec(QStringLiteral("UPDATE PA_PLATFORM_ACTV SET STATUS = NULL WHERE PA_MO = 3"));
    EXPECT_TRUE(app.run());
    EXPECT_EQ(Rows(app, QStringLiteral("SELECT Level, Month, COUNT(*) FROM QCInventory GROUP BY Level, Month "
                                       "ORDER BY Level, Month")),
              (QStringList{QStringLiteral("EQUIPMENT|1|2"), QStringLiteral("EQUIPMENT|3|2"),
                           QStringLiteral("STRUCTURE|1|3"), QStringLiteral("STRUCTURE|3|3"),
                           QStringLiteral("USER|99|1"), QStringLiteral("ZSUMMARY|99|1")}));
    EXPECT_EQ(app.rows(QStringLiteral("Level = 'ZSUMMARY'")).value(0).section(QLatin1Char('|'), -1),
              QStringLiteral("11 errors found in this dataset."));
}

TEST(QaRun, ASecondRunStartsFromAnEmptyTable) {
    QaFixture app;
    const int pd = app.completeStructure();
    const int ed = app.equipment(pd, QStringLiteral("VEN"));
    EXPECT_TRUE(app.run());
    EXPECT_EQ(app.fieldIds().size(), 2);
    app.everyMonth(QStringLiteral("VEN"), ed, {{"OP_HR", 1}, {"VOL_VENTED", 2}});
    EXPECT_TRUE(app.run());
    EXPECT_EQ(app.fieldIds(), QStringList{});
    EXPECT_EQ(Count(app, QStringLiteral("SELECT COUNT(*) FROM QCInventory")), 1);
}

// A structure whose only equipment are fugitive components has equipment; the findings of a
// blank description come once for every active month, each naming its month; the QC table
// of the field checks stays as it was.
TEST(QaRun, DescriptionsAreCheckedOncePerActiveMonthAndTheQcTableIsUntouched) {
    QaFixture app(3);
    const int pd = app.completeStructure();
    const int fugitivesOnly = app.completeStructure(QStringLiteral("10002"), QStringLiteral("B"));
    const int fug = app.equipment(fugitivesOnly, QStringLiteral("FUG"));
    app.describe(QStringLiteral("FUG"), fug, {{"STREAM_TYP", "GA"}, {"WGT_PER_VOC", 3}, {"VALVES_QTY", 4}});
    const int first = app.equipment(pd, QStringLiteral("PNE"), QStringLiteral("P1"));
    app.describe(QStringLiteral("PNE"), first, {{"MFG", "Acme"}, {"model", "X"}});
    app.everyMonth(QStringLiteral("PNE"), first, {{"OP_HR", 1}});
    const int second = app.equipment(pd, QStringLiteral("PNE"), QStringLiteral("P2"));
    app.describe(QStringLiteral("PNE"), second, {{"model", "X"}});
    app.everyMonth(QStringLiteral("PNE"), second, {{"OP_HR", 1}});
    app.setEquipmentStatus(second, QStringLiteral("I"));
    app.exec(QStringLiteral("UPDATE EA_EQUIP_ACTV SET EA_STATUS = 'A' WHERE ED_ID_AK = ? AND EA_MO <> 2"), {second});
    app.exec(QStringLiteral("INSERT INTO QC (UserID, Month, Year, Level, CmplxID, StructID, EquipType, EquipID, "
                            "FieldID, \"Desc\", Comments, EditMode) VALUES ('12345', 1, 2017, 'EQUIPMENT', '10001', "
                            "'A', 'PNE', 'P2', 'Manufacturer', 'Required field left blank', 'asked', 'ACTV')"));
    const QStringList qcBefore = Rows(app, QStringLiteral("SELECT * FROM QC"));
    EXPECT_TRUE(app.run());
    EXPECT_EQ(app.rows(QStringLiteral("Level <> 'ZSUMMARY'")),
              (QStringList{QStringLiteral("EQUIPMENT|1|2017|10001|A|PNE|P2|Mfg|Manufacturer|") + kBlank,
                           QStringLiteral("EQUIPMENT|3|2017|10001|A|PNE|P2|Mfg|Manufacturer|") + kBlank}));
    EXPECT_EQ(Rows(app, QStringLiteral("SELECT * FROM QC")), qcBefore);
}

// A row whose related row is missing is skipped, never filed under another location.
TEST(QaRun, RowsWhoseRelatedRowIsMissingAreSkipped) {
    QaFixture app;
    const int pd = app.completeStructure();
    const int kept = app.equipment(pd, QStringLiteral("VEN"), QStringLiteral("V1"));
    const int withoutDescription = app.equipment(pd, QStringLiteral("VEN"), QStringLiteral("V2"));
    app.exec(QStringLiteral("DELETE FROM ED_VEN WHERE ED_ID_AK = ?"), {withoutDescription});
    // A monthly row of no equipment month at all.
    app.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    app.exec(QStringLiteral("INSERT INTO EA_VEN (EA_ID_AK) VALUES (999)"));
    app.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    (void)kept;
    EXPECT_TRUE(app.run());
    EXPECT_EQ(Rows(app, QStringLiteral("SELECT DISTINCT EquipID FROM QCInventory WHERE Level = 'EQUIPMENT'")),
              QStringList{QStringLiteral("V1")});
    EXPECT_EQ(app.dialogs.texts(), QStringList{});
}

// An error inside one checker is shown once and ends that checker; the findings it made stay
// and the next checker runs.
TEST(QaRun, AnErrorInOneCheckerIsShownOnceAndTheNextCheckerRuns) {
    QaFixture app(2);
    const int pd = app.completeStructure();
    const int boiler = app.equipment(pd, QStringLiteral("BOI"), QStringLiteral("B1"));
    // An efficiency that is no number cannot be summed.
    app.describe(QStringLiteral("BOI"), boiler, {{"OTH_CTRL_EFFIC_NOX", "abc"}});
    app.equipment(pd, QStringLiteral("DIE"), QStringLiteral("D1"));
    EXPECT_TRUE(app.run());
    EXPECT_EQ(app.dialogs.texts(), QStringList{QStringLiteral("13 Type mismatch")});
    // The boiler's first month up to the rule, then the diesel engine's two months.
    EXPECT_EQ(Rows(app, QStringLiteral("SELECT EquipType, Month, COUNT(*) FROM QCInventory WHERE Level = 'EQUIPMENT' "
                                       "GROUP BY EquipType, Month ORDER BY MIN(rowid)")),
              (QStringList{QStringLiteral("BOI|1|4"), QStringLiteral("DIE|1|6"), QStringLiteral("DIE|2|6")}));
    EXPECT_EQ(app.rows(QStringLiteral("Level = 'ZSUMMARY'")).value(0).section(QLatin1Char('|'), -1),
              QStringLiteral("16 errors found in this dataset."));
}

// A full disk makes SQLite roll the run back: the error is shown once, nothing of the run is
// kept and the previous findings stay.
TEST(QaRun, ARunThatLosesItsTransactionKeepsNothing) {
    QaFixture app;
    const int pd = app.completeStructure();
    app.equipment(pd, QStringLiteral("VEN"));
    EXPECT_TRUE(app.run());
    const QStringList before = app.rows();
    for (int i = 0; i < 40; ++i)
        app.equipment(pd, QStringLiteral("LOS"), QStringLiteral("L") + QString::number(i));
    FillTheDisk(app.s);
    EXPECT_FALSE(app.run());
    ASSERT_EQ(app.dialogs.shown.size(), 1u);
    EXPECT_TRUE(app.dialogs.shown[0].text.endsWith(QStringLiteral("database or disk is full")))
        << app.dialogs.shown[0].text.toStdString();
    app.s.inv().Db->scalar(QStringLiteral("PRAGMA max_page_count = 1000000"));
    EXPECT_EQ(app.rows(), before);
    EXPECT_EQ(app.s.inv().Db->transactionDepth(), 0);
}

}  // namespace
}  // namespace tulve::test
