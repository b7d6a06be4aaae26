// The structure import's transfer: keys, months, owner and year, refusals and hostile files.
#include "exchange/structure_import.h"

#include "core/data_store.h"
#include "core/startup.h"
#include "tests/support/core_fixture.h"
#include "tests/support/write_lock_probe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace tulve {

// A held message as a failing expectation names it.
void PrintTo(const HeldMessage& m, std::ostream* os) {
    *os << (m.kind == HeldMessage::Kind::Error ? "error " + std::to_string(m.number) + " " : std::string("plain "))
        << '"' << m.text.toStdString() << '"';
}

}  // namespace tulve

namespace tulve::test {
namespace {

using ::testing::ElementsAre;

// Every row of the tables the import writes, as text, for comparing a whole file before and after.
QString Dump(db::Database& db) {
    // Builds one text from every row of each table in turn, the table's name on a line of its own,
    // so that two dumps are equal only when the same rows with the same values sit in the same
    // tables.
    QString out;
    // ImportTables() gives the tables the import writes; SYS_CONFIG is added because adding months
    // changes its SYS_MAX_MO, and CO_COMPANY so that a change to the company row also breaks the
    // equality.
    QStringList tables = ImportTables();
    tables << QStringLiteral("SYS_CONFIG") << QStringLiteral("CO_COMPANY");
    for (const QString& table : tables) {
        out += table + QLatin1Char('\n');
        // Ordering by rowid makes the dump of an unchanged table the same on every call; the table
        // name goes in double quotes as an SQL identifier.
        for (const db::Row& row : db.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table))) {
            QStringList cells;
            // A NULL cell becomes <null>, so a value set to NULL and one set to empty text give
            // different dumps; the cells of a row are joined with a bar.
            for (const QVariant& v : row)
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return out;
}

// The files in the folder of a file, itself included.
QStringList FilesBeside(const QString& file) {
    // Hidden and System are asked for too, and only . and .. are left out, so any journal, WAL or
    // shared-memory file that appears beside the file or vanishes changes the list; names come in
    // the QDir's own sort order, so two calls on an unchanged folder give equal lists.
    return QFileInfo(file).dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Imports as the dialog does: the run, then its messages shown.
ImportOutcome ImportAndShow(Session& s, ImportFile& file, const std::vector<StructureChoice>& chosen) {
    // ImportStructures itself shows nothing and only holds its messages in the result, as the
    // result-message cases check; ShowImportResult then puts them on screen, which is what the
    // cases read as the shown messages.
    const ImportResult result = ImportStructures(s, file, chosen);
    ShowImportResult(s, result);
    return result.outcome;
}

// Two SQLite checks that the inventory is whole after an import or a refusal: integrity_check
// answers the single row ok when it finds no damage, and foreign_key_check returns no rows when
// every foreign key points at an existing row.
void ExpectSound(db::Database& db) {
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_TRUE(db.query(QStringLiteral("PRAGMA foreign_key_check")).empty());
}

// An inventory file to import from: another operator's, three structures over `months` months,
// a flare with values on each and fugitive components on the second.
class SourceFile {
public:
    // The file is written through its own CoreFixture, so it is an inventory file apart from the
    // one under test; structures are seeded Alpha, then Bravo, then Charlie, and the expected
    // values elsewhere follow from Alpha and Bravo having keys 1 and 2 in the file.
    explicit SourceFile(int months = 2) {
        f.seedOperator(QStringLiteral("99999"), months);
        for (const auto& [cmplx, num, name] : {std::tuple{"10001", "01", "Alpha"}, std::tuple{"10002", "02", "Bravo"},
                                               std::tuple{"10003", "03", "Charlie"}}) {
            // "EI" and "100" go to seedStructure unchanged for all three; only the complex IDs,
            // structure numbers and names tell the structures apart.
            const int pd = f.seedStructure(QString::fromLatin1(cmplx), QString::fromLatin1(num), months,
                                           QStringLiteral("EI"), QStringLiteral("100"), QString::fromLatin1(name));
            // Each structure gets one flare whose ID is made from the structure number, FLA-01,
            // FLA-02 and FLA-03, which the refusal cases look up by ID.
            const int ed =
                f.seedEquipment(pd, QStringLiteral("FLA"), QStringLiteral("FLA-") + QString::fromLatin1(num), months);
            auto db = f.openDirect();
            // The flare's concentration is derived from the structure's key, so an imported row
            // shows which source structure it came from: Bravo, key 2, gets 2 × 1.5 = 3.0, the
            // value the import must keep under Bravo's new key.
            db->execute(QStringLiteral("UPDATE ED_FLA SET CONC_H2S = ? WHERE ED_ID_AK = ?"), {pd * 1.5, ed});
            // Every per-type monthly flare row of this equipment gets OP_HR = key × 100, reached
            // through its month rows in EA_EQUIP_ACTV; Alpha's months thus read 100.
            db->execute(QStringLiteral("UPDATE EA_FLA SET OP_HR = ? WHERE EA_ID_AK IN "
                                       "(SELECT EA_ID_AK FROM EA_EQUIP_ACTV WHERE ED_ID_AK = ?)"),
                        {pd * 100, ed});
            // Only Bravo gets a second piece, the fugitive component FUG-1, so it is the one
            // structure with two pieces of equipment, which the equipment counts after import rely
            // on.
            if (QString::fromLatin1(num) == QLatin1String("02"))
                f.seedEquipment(pd, QStringLiteral("FUG"), QStringLiteral("FUG-1"), months);
        }
    }
    QString path() const { return f.dbFile(); }
    CoreFixture f;
};

// Every case starts from the inventory seeded here, opens it only when open() is called, and can
// compare it before and after a run through Dump.
class StructureImport : public ::testing::Test {
protected:
    // The inventory: operator 12345 with one structure and a flare of its own.
    void SetUp() override {
        // Seeded before the inventory is opened, so the open finds two months and the structure
        // keyed ownPd already there; imported structures are expected to take keys after it.
        fx.seedOperator(QStringLiteral("12345"), 2);
        ownPd = fx.seedStructure(QStringLiteral("20001"), QStringLiteral("01"), 2);
        fx.seedEquipment(ownPd, QStringLiteral("FLA"), QStringLiteral("OWN-1"), 2);
    }
    // Kept apart from SetUp so a case can first change the inventory file directly, as the
    // fewer-months and holding-table cases do, and have the open read those changes.
    void open() {
        fx.openDatabase();
        ASSERT_TRUE(fx.s.dbOpen());
    }
    // Opens the file, imports the chosen structures and shows the messages; the file handle is
    // released when this returns, before the case looks at anything.
    ImportOutcome importFrom(const QString& path, std::vector<StructureChoice> chosen) {
        auto file = ImportFile::open(path);
        return ImportAndShow(fx.s, *file, chosen);
    }
    // Reads the first value of the query as an integer; the counts of the cases come through here.
    qint64 count(const QString& sql, const QVariantList& params = {}) {
        return fx.s.inv().Db->scalar(sql, params).toLongLong();
    }

    CoreFixture fx;
    int ownPd = 0;
};

TEST_F(StructureImport, ListsTheFilesStructuresInTheirOrderWithNullsAsEmptyText) {
    SourceFile src;
    // Charlie's name is set to NULL in the file; the list must still give all three rows, with
    // Charlie's name as empty text.
    src.f.openDirect()->execute(QStringLiteral("UPDATE PD_PLATFORM_DESC SET Name = NULL WHERE STRUCT_NUM = '03'"));
    auto file = ImportFile::open(src.path());
    // structures() reads the file's list without importing; rows come in the file's order, not
    // sorted by ID.
    const auto rows = file->structures();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].complexId, QStringLiteral("10001"));
    EXPECT_EQ(rows[1].structureId, QStringLiteral("02"));
    EXPECT_EQ(rows[1].name, QStringLiteral("Bravo"));
    EXPECT_EQ(rows[2].name, QString());
}

TEST_F(StructureImport, BringsTheChosenStructuresWithEverythingBelowThemUnderNewKeys) {
    SourceFile src;
    open();
    // The complex and structure IDs of the inventory's own structure joined, taken from columns 2
    // and 3 of its full row, to show below that the first row is still that structure.
    const QString before = [&] {
        auto own = fx.s.inv().Db->query(QStringLiteral("SELECT * FROM PD_PLATFORM_DESC WHERE PD_ID_AK = ?"), {ownPd});
        return own[0][2].toString() + own[0][3].toString();
    }();
    // Taken before the import, to show at the end that the import file was only read.
    const QString sourceBefore = Dump(*src.f.openDirect());

    // Bravo is chosen before Alpha, and keys follow the order chosen: with the inventory's own
    // structure at 1, Bravo gets 2 and Alpha 3.
    ASSERT_EQ(importFrom(src.path(), {{QStringLiteral("10002"), QStringLiteral("02")},
                                      {QStringLiteral("10001"), QStringLiteral("01")}}),
              ImportOutcome::Imported);
    // The streamed text is built only when the expectation fails, so front() is read only when
    // some message was shown.
    EXPECT_TRUE(fx.dialogs.shown.empty()) << fx.dialogs.shown.front().text.toStdString();

    // Keys in the order chosen, above the inventory's own; owner and year the inventory's.
    const auto structures = fx.s.inv().Db->query(QStringLiteral(
        "SELECT PD_ID_AK, CMPLX_ID_NUM, STRUCT_NUM, VESK_CO_NUM, Name FROM PD_PLATFORM_DESC ORDER BY PD_ID_AK"));
    ASSERT_EQ(structures.size(), 3u);
    // The inventory's own structure is still the row with the lowest key.
    EXPECT_EQ(structures[0][1].toString() + structures[0][2].toString(), before);
    EXPECT_EQ(structures[1][0].toInt(), 2);
    EXPECT_EQ(structures[1][4].toString(), QStringLiteral("Bravo"));
    EXPECT_EQ(structures[2][0].toInt(), 3);
    EXPECT_EQ(structures[2][4].toString(), QStringLiteral("Alpha"));
    // VESK_CO_NUM of every row, own and imported, is the inventory's 12345, not the file's 99999.
    for (const db::Row& r : structures)
        EXPECT_EQ(r[3].toString(), QStringLiteral("12345"));

    // The flare of Bravo with its values and both months; its fugitive components came along.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ED_EQUIP_DESC WHERE PD_ID_AK = 2")), 2);
    // 3.0 is Bravo's value in the file (file key 2 × 1.5), now found under the flare of the
    // structure keyed 2.
    EXPECT_DOUBLE_EQ(
        fx.s.inv().Db
            ->scalar(QStringLiteral("SELECT f.CONC_H2S FROM ED_FLA f JOIN ED_EQUIP_DESC e USING (ED_ID_AK) "
                                    "WHERE e.PD_ID_AK = 2"))
            .toDouble(),
        3.0);
    // Alpha, now keyed 3, has two flare months, each with OP_HR 100 from its file key 1 and the
    // year 2017.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM EA_FLA a JOIN EA_EQUIP_ACTV m USING (EA_ID_AK) "
                                   "JOIN ED_EQUIP_DESC e USING (ED_ID_AK) WHERE e.PD_ID_AK = 3 AND a.OP_HR = 100 "
                                   "AND m.EA_YR = 2017")),
              2);
    // Two imported structures × two months = 4 monthly structure rows.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PA_PLATFORM_ACTV WHERE PD_ID_AK IN (2, 3)")), 4);
    // Charlie was not chosen: nothing of it anywhere.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PD_PLATFORM_DESC WHERE STRUCT_NUM = '03'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ED_EQUIP_DESC WHERE ED_TULVE_EQUIP_ID = 'FLA-03'")), 0);
    // Three flares (own, Bravo's, Alpha's) × two months = 6 per-type rows, so nothing of Charlie's
    // flare came in.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM EA_FLA")), 3 * 2);
    // The shared recordsets see the new rows.
    EXPECT_EQ(fx.s.inv().rs.rsPD->recordCount(), 3);
    ExpectSound(*fx.s.inv().Db);
    // The import file is only read.
    EXPECT_EQ(Dump(*src.f.openDirect()), sourceBefore);
}

TEST_F(StructureImport, AFileWithMoreMonthsAddsThemToTheWholeInventoryFirst) {
    // Three months in the file against the inventory's two, so the month is added to the whole
    // inventory before the structure comes in.
    SourceFile src(3);
    open();
    ASSERT_EQ(importFrom(src.path(), {{QStringLiteral("10001"), QStringLiteral("01")}}), ImportOutcome::Imported);
    // The notice is the only message, and the import still succeeds.
    ASSERT_EQ(fx.dialogs.shown.size(), 1u);
    EXPECT_EQ(fx.dialogs.shown[0].text, QStringLiteral("3 months in import file. Adding months to inventory"));
    EXPECT_EQ(fx.s.inv().MaxMonth, 3);
    EXPECT_EQ(count(QStringLiteral("SELECT SYS_MAX_MO FROM SYS_CONFIG")), 3);
    // The inventory's own structure also gained month 3, not only the imported one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PA_PLATFORM_ACTV WHERE PD_ID_AK = ?"), {ownPd}), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PA_PLATFORM_ACTV WHERE PD_ID_AK = 2")), 3);
    // Own flare and Alpha's flare, three months each: 6 month rows, and as many per-type flare
    // rows.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM EA_EQUIP_ACTV")), 6);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM EA_FLA")), 6);
    ExpectSound(*fx.s.inv().Db);
}

TEST_F(StructureImport, AFileWithFewerMonthsGetsRowsForTheMonthsItLacks) {
    SourceFile src(1);
    // The inventory file is given three months directly before it opens, so the file's one month
    // is fewer.
    fx.openDirect()->execute(QStringLiteral("UPDATE SYS_CONFIG SET SYS_MAX_MO = 3"));
    open();
    ASSERT_EQ(importFrom(src.path(), {{QStringLiteral("10002"), QStringLiteral("02")}}), ImportOutcome::Imported);
    // Fewer months in the file bring no notice.
    EXPECT_TRUE(fx.dialogs.shown.empty());
    const auto months = fx.s.inv().Db->query(
        QStringLiteral("SELECT PA_MO, PA_YR, STATUS FROM PA_PLATFORM_ACTV WHERE PD_ID_AK = 2 ORDER BY PA_MO"));
    ASSERT_EQ(months.size(), 3u);
    // Month 1 keeps the file's STATUS A; month 3, which the file lacks, is added with the year
    // 2017 and a NULL STATUS.
    EXPECT_EQ(months[0][2].toString(), QStringLiteral("A"));
    EXPECT_EQ(months[2][0].toInt(), 3);
    EXPECT_EQ(months[2][1].toInt(), 2017);
    EXPECT_TRUE(months[2][2].isNull());
    // The flare and the fugitive components each have months 1 to 3; only the flare has per-type rows.
    const auto equipment = fx.s.inv().Db->query(QStringLiteral(
        "SELECT e.ED_EQUIP_TYP, count(m.EA_ID_AK) FROM ED_EQUIP_DESC e LEFT JOIN EA_EQUIP_ACTV m USING (ED_ID_AK) "
        "WHERE e.PD_ID_AK = 2 GROUP BY e.ED_ID_AK ORDER BY e.ED_ID_AK"));
    // The flare and FUG-1, each with one month row for each of months 1 to 3.
    ASSERT_EQ(equipment.size(), 2u);
    EXPECT_EQ(equipment[0][1].toInt(), 3);
    EXPECT_EQ(equipment[1][0].toString(), QStringLiteral("FUG"));
    EXPECT_EQ(equipment[1][1].toInt(), 3);
    // Three per-type flare rows, one for each month, the two added months included.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM EA_FLA a JOIN EA_EQUIP_ACTV m USING (EA_ID_AK) "
                                   "JOIN ED_EQUIP_DESC e USING (ED_ID_AK) WHERE e.PD_ID_AK = 2")),
              3);
    ExpectSound(*fx.s.inv().Db);
}

TEST_F(StructureImport, IntoAnInventoryWithoutStructuresTheFirstKeysAreOne) {
    // A second inventory with an operator and no structure, used in place of the one from SetUp.
    CoreFixture empty;
    empty.seedOperator(QStringLiteral("12345"), 2);
    empty.openDatabase();
    SourceFile src;
    auto file = ImportFile::open(src.path());
    ASSERT_EQ(ImportAndShow(empty.s, *file, {{QStringLiteral("10003"), QStringLiteral("03")}}),
              ImportOutcome::Imported);
    auto& db = *empty.s.inv().Db;
    // With no rows in any of the four tables, each kind of key starts at 1: structure, structure
    // month, equipment and equipment month.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT min(PD_ID_AK) FROM PD_PLATFORM_DESC")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT min(SA_ID_AK) FROM PA_PLATFORM_ACTV")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT min(ED_ID_AK) FROM ED_EQUIP_DESC")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT min(EA_ID_AK) FROM EA_EQUIP_ACTV")).toInt(), 1);
}

// A refusal or a failure leaves the inventory as it was and shows exactly its messages.
struct RefusalCase {
    // One refusal: how the file is spoiled before the inventory opens, which structures are
    // chosen, the texts that must be shown in that order, and the outcome; in the cases below each
    // Failed outcome comes with a first message that carries an error number, each Refused with
    // plain text.
    const char* name;
    std::function<void(db::Database& source)> spoil;   // what is wrong with the import file
    std::vector<StructureChoice> chosen;
    std::vector<QString> messages;
    ImportOutcome outcome;
};

// Each RefusalCase runs on the inventory that StructureImport seeds.
class ImportRefusal : public StructureImport, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ImportRefusal, ShowsItsMessagesAndChangesNothing) {
    SourceFile src;
    {
        // The spoiling handle is released before the inventory opens and before the file is
        // listed.
        auto db = src.f.openDirect();
        GetParam().spoil(*db);
    }
    open();
    // The inventory and the files beside the import file as they were before the run.
    const QString before = Dump(*fx.s.inv().Db);
    const QStringList besideBefore = FilesBeside(src.path());
    {
        auto file = ImportFile::open(src.path());
        // While the import file is still open, nothing has yet appeared or gone beside it.
        EXPECT_EQ(ImportAndShow(fx.s, *file, GetParam().chosen), GetParam().outcome);
        EXPECT_EQ(FilesBeside(src.path()), besideBefore);
    }
    // Nor once the file is released.
    EXPECT_EQ(FilesBeside(src.path()), besideBefore);
    std::vector<QString> shown;
    for (const auto& m : fx.dialogs.shown)
        shown.push_back(m.text);
    // Exactly these texts, in this order, and no others.
    EXPECT_EQ(shown, GetParam().messages);
    EXPECT_EQ(Dump(*fx.s.inv().Db), before);
    // The month count is still the inventory's two.
    EXPECT_EQ(fx.s.inv().MaxMonth, 2);
    ExpectSound(*fx.s.inv().Db);
}

// The structures most cases choose: Alpha and Bravo of the source file.
const StructureChoice kAlpha{QStringLiteral("10001"), QStringLiteral("01")};
const StructureChoice kBravo{QStringLiteral("10002"), QStringLiteral("02")};
// A spoil that leaves the file as seeded.
const auto kNothing = [](db::Database&) {};
const QString kWrongFormat = QStringLiteral("Specified Import file may be wrong format.");
// The duplicate-key error's whole text, its number 3022 first, as it is shown.
const QString kDuplicateKey = QStringLiteral(
    "3022 The changes you requested to the table were not successful because they would create duplicate values in "
    "the index, primary key, or relationship.  Change the data in the field or fields that contain duplicate data, "
    "remove the index, or redefine the index to permit duplicate entries and try again.");

// Turns a table of the file into one of the same columns without its key's constraint, as a
// file made by other means may have it.
void LoosenTable(db::Database& d, const QString& table) {
    // Foreign keys are off so that dropping the table does not check rows of other tables that
    // refer to it; CREATE TABLE AS copies the columns and rows but none of the key constraints or
    // indexes, and the copy then takes the table's name.
    d.execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
    d.execute(QStringLiteral("CREATE TABLE loose AS SELECT * FROM \"%1\"").arg(table));
    d.execute(QStringLiteral("DROP TABLE \"%1\"").arg(table));
    d.execute(QStringLiteral("ALTER TABLE loose RENAME TO \"%1\"").arg(table));
}

// Gives the flare row of one structure's flare the key of another's, in a per-type table without
// its key's constraint.
std::function<void(db::Database&)> FlareKeyTwice(const char* from, const char* to) {
    // Each flare's key in ED_EQUIP_DESC is found by subquery from its equipment ID, and the ED_FLA
    // row of from gets the key of to; afterwards two ED_FLA rows share one key.
    return [from, to](db::Database& d) {
        LoosenTable(d, QStringLiteral("ED_FLA"));
        // %1 stays in the template and is filled with each ID by arg.
        const QString key = QStringLiteral("(SELECT ED_ID_AK FROM ED_EQUIP_DESC WHERE ED_TULVE_EQUIP_ID = '%1')");
        d.execute(QStringLiteral("UPDATE ED_FLA SET ED_ID_AK = %1 WHERE ED_ID_AK = %2")
                      .arg(key.arg(QLatin1String(to)), key.arg(QLatin1String(from))));
    };
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportRefusal,
    ::testing::Values(
        RefusalCase{"NothingChosen",
                    kNothing,
                    {},
                    {QStringLiteral("No Structures selected for importing.")},
                    ImportOutcome::Refused},
        RefusalCase{"OnlyARowWithoutIds",
                    kNothing,
                    {{QString(), QString()}},
                    {QStringLiteral("No Structures selected for importing.")},
                    ImportOutcome::Refused},
        RefusalCase{"AnotherYear",
                    [](db::Database& d) { d.execute(QStringLiteral("UPDATE SYS_CONFIG SET sys_yr = 2016")); },
                    {kAlpha},
                    {QStringLiteral("Inventory Year of Import File (2016) does not match your database (2017).")},
                    ImportOutcome::Refused},
        RefusalCase{"NoSysConfigRow",
                    [](db::Database& d) { d.execute(QStringLiteral("DELETE FROM SYS_CONFIG")); },
                    {kAlpha},
                    {QStringLiteral("3021 No current record."), kWrongFormat},
                    ImportOutcome::Failed},
        RefusalCase{"AStructureTheInventoryHolds",
                    [](db::Database& d) {
                        // Alpha's IDs become the inventory's own 20001/01; Bravo, chosen with it
                        // and new, does not come in either, since the whole import is cancelled.
                        d.execute(QStringLiteral(
                            "UPDATE PD_PLATFORM_DESC SET CMPLX_ID_NUM = '20001' WHERE STRUCT_NUM = '01'"));
                    },
                    {kBravo, {QStringLiteral("20001"), QStringLiteral("01")}},
                    {QStringLiteral("VESK Structure ID already exists in database - import cancelled.")},
                    ImportOutcome::Refused},
        RefusalCase{"ATableMissing",
                    [](db::Database& d) { d.execute(QStringLiteral("DROP TABLE EA_VEN")); },
                    {kAlpha},
                    {kWrongFormat},
                    ImportOutcome::Refused},
        RefusalCase{
            "AColumnRenamed",
            [](db::Database& d) { d.execute(QStringLiteral("ALTER TABLE ED_FLA RENAME COLUMN CONC_H2S TO H2S")); },
            {kAlpha},
            {kWrongFormat},
            ImportOutcome::Refused},
        RefusalCase{"AViewInPlaceOfATable",
                    [](db::Database& d) {
                        // A view of the same name and columns stands where the table was; the file
                        // is still refused, so a matching column list alone does not let it pass.
                        d.execute(QStringLiteral("ALTER TABLE EA_VEN RENAME TO EA_VEN_OLD"));
                        d.execute(QStringLiteral("CREATE VIEW EA_VEN AS SELECT * FROM EA_VEN_OLD"));
                    },
                    {kAlpha},
                    {kWrongFormat},
                    ImportOutcome::Refused},
        RefusalCase{"TextWhereANumberBelongs",
                    [](db::Database& d) { d.execute(QStringLiteral("UPDATE ED_FLA SET CONC_H2S = 'lots'")); },
                    {kAlpha},
                    {QStringLiteral("3421 Data type conversion error.")},
                    ImportOutcome::Failed},
        RefusalCase{"AKeyTooLarge",
                    [](db::Database& d) {
                        // Foreign keys are off so the per-type row can take a key that no month
                        // row has.
                        d.execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
                        // 5000000000 is greater than 2147483647, the largest 32-bit signed
                        // integer; the expected 6 Overflow shows such a key ends the run rather
                        // than being imported.
                        d.execute(QStringLiteral("UPDATE EA_FLA SET EA_ID_AK = 5000000000 WHERE EA_ID_AK = 1"));
                    },
                    {kAlpha},
                    {QStringLiteral("6 Overflow")},
                    ImportOutcome::Failed},
        RefusalCase{"AMonthOutsideTheYear",
                    [](db::Database& d) {
                        // Month 13 gives the conversion error of a value that cannot be read,
                        // while a month of 1 to 12 beyond the file's months gives the wrong-format
                        // refusal further down.
                        d.execute(QStringLiteral("UPDATE PA_PLATFORM_ACTV SET PA_MO = 13 WHERE SA_ID_AK = 1"));
                    },
                    {kAlpha},
                    {QStringLiteral("3421 Data type conversion error.")},
                    ImportOutcome::Failed},
        RefusalCase{
            "TwoRowsForOneEquipmentMonth",
            [](db::Database& d) {
                // The index named for the month is dropped so that a second row for equipment 1 in
                // month 1, key 900, can go in; the import reports it as a duplicate value.
                d.execute(QStringLiteral("DROP INDEX EA_EQUIP_ACTV_Month"));
                d.execute(
                    QStringLiteral("INSERT INTO EA_EQUIP_ACTV (EA_ID_AK, ED_ID_AK, EA_EQUIP_TYP, EA_MO, EA_YR) "
                                   "VALUES (900, 1, 'FLA', 1, 2017)"));
            },
            {kAlpha},
            {kDuplicateKey},
            ImportOutcome::Failed},
        // A key twice in the file is refused even on structures not chosen: once right after
        // itself, once after a greater key.
        RefusalCase{"AKeyTwiceInARowOnStructuresNotChosen", FlareKeyTwice("FLA-03", "FLA-02"), {kAlpha},
                    {kDuplicateKey}, ImportOutcome::Failed},
        RefusalCase{"AKeyTwiceApartOnStructuresNotChosen", FlareKeyTwice("FLA-03", "FLA-01"), {kBravo},
                    {kDuplicateKey}, ImportOutcome::Failed},
        RefusalCase{"AComplexIdOf16Characters",
                    [](db::Database& d) {
                        // 16 characters where the message states 5 for a complex ID.
                        d.execute(QStringLiteral(
                            "UPDATE PD_PLATFORM_DESC SET CMPLX_ID_NUM = '1000100010001000' WHERE STRUCT_NUM = '01'"));
                    },
                    {{QStringLiteral("1000100010001000"), QStringLiteral("01")}},
                    {QStringLiteral("VESK Complex/Structure ID \"1000100010001000/01\" of the import file is not a valid "
                                    "ID (Complex ID 5 chars, Structure ID 2 chars, no leading or trailing blanks) - "
                                    "import cancelled.")},
                    ImportOutcome::Refused},
        RefusalCase{"ABlankBeforeAnIdTheInventoryHolds",
                    [](db::Database& d) {
                        // Without its blank the ID would equal the inventory's 20001; the
                        // invalid-ID message, not the already-exists one, is what is shown.
                        d.execute(QStringLiteral(
                            "UPDATE PD_PLATFORM_DESC SET CMPLX_ID_NUM = ' 20001' WHERE STRUCT_NUM = '01'"));
                    },
                    {{QStringLiteral(" 20001"), QStringLiteral("01")}},
                    {QStringLiteral("VESK Complex/Structure ID \" 20001/01\" of the import file is not a valid ID "
                                    "(Complex ID 5 chars, Structure ID 2 chars, no leading or trailing blanks) - "
                                    "import cancelled.")},
                    ImportOutcome::Refused},
        RefusalCase{"AStructureTwiceInTheFile",
                    [](db::Database& d) {
                        // Without the structure index a second row 10001/01 under key 900 can go
                        // in; the import names the duplicate in the file.
                        d.execute(QStringLiteral("DROP INDEX PD_PLATFORM_DESC_Structure"));
                        d.execute(QStringLiteral("INSERT INTO PD_PLATFORM_DESC (PD_ID_AK, CMPLX_ID_NUM, STRUCT_NUM) "
                                                 "VALUES (900, '10001', '01')"));
                    },
                    {kAlpha},
                    {QStringLiteral("VESK Complex/Structure ID \"10001/01\" is in the import file more than once - "
                                    "import cancelled.")},
                    ImportOutcome::Refused},
        RefusalCase{"AnEquipmentIdInLowerCase",
                    [](db::Database& d) {
                        // Bravo is chosen first and is valid, yet one bad ID on Alpha cancels
                        // both.
                        d.execute(QStringLiteral(
                            "UPDATE ED_EQUIP_DESC SET ED_TULVE_EQUIP_ID = 'fla-01' WHERE ED_TULVE_EQUIP_ID = 'FLA-01'"));
                    },
                    {kBravo, kAlpha},
                    {QStringLiteral("Equipment ID \"fla-01\" (FLA) on Structure \"10001/01\" of the import file is "
                                    "not a valid ID (8 chars max, upper case, no blanks) - import cancelled.")},
                    ImportOutcome::Refused},
        RefusalCase{"TwoPiecesOfOneTypeWithOneId",
                    [](db::Database& d) {
                        // The second row's type is fla in lower case, yet it is reported as (FLA),
                        // so types are matched without regard to case when pieces on one structure
                        // are compared.
                        d.execute(QStringLiteral("DROP INDEX ED_EQUIP_DESC_Equipment"));
                        d.execute(QStringLiteral("INSERT INTO ED_EQUIP_DESC (ED_ID_AK, PD_ID_AK, ED_EQUIP_TYP, "
                                                 "ED_TULVE_EQUIP_ID) VALUES (900, 2, 'fla', 'FLA-02')"));
                    },
                    {kBravo},
                    {QStringLiteral("Equipment ID \"FLA-02\" (FLA) is on Structure \"10002/02\" of the import file "
                                    "more than once - import cancelled.")},
                    ImportOutcome::Refused},
        RefusalCase{"ANullKey",
                    [](db::Database& d) {
                        // Equipment that belongs to no structure.
                        d.execute(QStringLiteral(
                            "UPDATE ED_EQUIP_DESC SET PD_ID_AK = NULL WHERE ED_TULVE_EQUIP_ID = 'FLA-01'"));
                    },
                    {kAlpha},
                    {kWrongFormat},
                    ImportOutcome::Refused},
        RefusalCase{"ANullKeyInAPerTypeTable",
                    [](db::Database& d) {
                        // Loosened first, as the key's constraint would not take NULL.
                        LoosenTable(d, QStringLiteral("ED_FLA"));
                        d.execute(QStringLiteral("UPDATE ED_FLA SET ED_ID_AK = NULL WHERE ED_ID_AK = 1"));
                    },
                    {kAlpha},
                    {kWrongFormat},
                    ImportOutcome::Refused},
        RefusalCase{"AStructureMonthWithoutItsStructure",
                    [](db::Database& d) {
                        // A structure month with no structure.
                        d.execute(QStringLiteral("UPDATE PA_PLATFORM_ACTV SET PD_ID_AK = NULL WHERE SA_ID_AK = 1"));
                    },
                    {kAlpha},
                    {kWrongFormat},
                    ImportOutcome::Refused},
        RefusalCase{"AStructureMonthOnNoStructureOfTheFile",
                    [](db::Database& d) {
                        // With foreign keys off a structure month can point at key 99, which no
                        // structure of the file has; only Bravo is chosen, and the file is still
                        // refused.
                        d.execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
                        d.execute(QStringLiteral("UPDATE PA_PLATFORM_ACTV SET PD_ID_AK = 99 WHERE SA_ID_AK = 1"));
                    },
                    {kBravo},
                    {kWrongFormat},
                    ImportOutcome::Refused},
        RefusalCase{"AnEquipmentMonthWithoutItsEquipment",
                    [](db::Database& d) {
                        // An equipment month with no equipment.
                        d.execute(QStringLiteral("UPDATE EA_EQUIP_ACTV SET ED_ID_AK = NULL WHERE EA_ID_AK = 1"));
                    },
                    {kAlpha},
                    {kWrongFormat},
                    ImportOutcome::Refused},
        RefusalCase{"AnEquipmentMonthBeyondTheFilesMonths",
                    [](db::Database& d) {
                        // Month 9 is a month of the year but beyond the file's two, which counts
                        // as a wrong format, unlike month 13 above.
                        d.execute(QStringLiteral("UPDATE EA_EQUIP_ACTV SET EA_MO = 9 WHERE EA_ID_AK = 1"));
                    },
                    {kAlpha},
                    {kWrongFormat},
                    ImportOutcome::Refused},
        RefusalCase{"AComplexIdWithATab",
                    [](db::Database& d) {
                        // A tab inside the complex ID; the message shows it as [U+0009], not as
                        // the character itself.
                        d.execute(QStringLiteral(
                            "UPDATE PD_PLATFORM_DESC SET CMPLX_ID_NUM = '100' || char(9) || '1' WHERE STRUCT_NUM = '01'"));
                    },
                    {{QStringLiteral("100\t1"), QStringLiteral("01")}},
                    {QStringLiteral("VESK Complex/Structure ID \"100[U+0009]1/01\" of the import file holds a control "
                                    "character - import cancelled.")},
                    ImportOutcome::Refused},
        RefusalCase{"AStructureIdWithANul",
                    [](db::Database& d) {
                        // char(0) puts a NUL in the stored text; the choice carries it as QChar(0)
                        // and the message as [U+0000].
                        d.execute(QStringLiteral(
                            "UPDATE PD_PLATFORM_DESC SET STRUCT_NUM = 'A' || char(0) WHERE STRUCT_NUM = '01'"));
                    },
                    {{QStringLiteral("10001"), QStringLiteral("A") + QChar(0)}},
                    {QStringLiteral("VESK Complex/Structure ID \"10001/A[U+0000]\" of the import file holds a control "
                                    "character - import cancelled.")},
                    ImportOutcome::Refused},
        RefusalCase{"AnEquipmentIdWithANewline",
                    [](db::Database& d) {
                        // A newline inside an equipment ID, shown as [U+000A] in the message.
                        d.execute(QStringLiteral("UPDATE ED_EQUIP_DESC SET ED_TULVE_EQUIP_ID = 'FLA' || char(10) || "
                                                 "'01' WHERE ED_TULVE_EQUIP_ID = 'FLA-01'"));
                    },
                    {kAlpha},
                    {QStringLiteral("Equipment ID \"FLA[U+000A]01\" (FLA) on Structure \"10001/01\" of the import "
                                    "file holds a control character - import cancelled.")},
                    ImportOutcome::Refused},
        // The control characters beyond the first 32: DEL, and NEL and CSI of the C1 range.
        RefusalCase{"AStructureIdWithADel",
                    [](db::Database& d) {
                        // char(127) is DEL.
                        d.execute(QStringLiteral(
                            "UPDATE PD_PLATFORM_DESC SET STRUCT_NUM = 'A' || char(127) WHERE STRUCT_NUM = '01'"));
                    },
                    {{QStringLiteral("10001"), QStringLiteral("A") + QChar(0x7F)}},
                    {QStringLiteral("VESK Complex/Structure ID \"10001/A[U+007F]\" of the import file holds a control "
                                    "character - import cancelled.")},
                    ImportOutcome::Refused},
        RefusalCase{"AComplexIdWithTheLastControlCharacter",
                    [](db::Database& d) {
                        // char(159) is U+009F, the last code of the C1 range U+0080 to U+009F.
                        d.execute(QStringLiteral(
                            "UPDATE PD_PLATFORM_DESC SET CMPLX_ID_NUM = '1000' || char(159) WHERE STRUCT_NUM = '01'"));
                    },
                    {{QStringLiteral("1000") + QChar(0x9F), QStringLiteral("01")}},
                    {QStringLiteral("VESK Complex/Structure ID \"1000[U+009F]/01\" of the import file holds a control "
                                    "character - import cancelled.")},
                    ImportOutcome::Refused},
        RefusalCase{"AnEquipmentIdWithANel",
                    [](db::Database& d) {
                        // char(133) is U+0085, NEL, stored as valid UTF-8 text.
                        d.execute(QStringLiteral("UPDATE ED_EQUIP_DESC SET ED_TULVE_EQUIP_ID = 'FLA' || char(133) || "
                                                 "'01' WHERE ED_TULVE_EQUIP_ID = 'FLA-01'"));
                    },
                    {kAlpha},
                    {QStringLiteral("Equipment ID \"FLA[U+0085]01\" (FLA) on Structure \"10001/01\" of the import "
                                    "file holds a control character - import cancelled.")},
                    ImportOutcome::Refused},
        RefusalCase{"AnEquipmentIdWithACsi",
                    [](db::Database& d) {
                        // char(155) is U+009B, CSI, here at the start of the ID.
                        d.execute(QStringLiteral("UPDATE ED_EQUIP_DESC SET ED_TULVE_EQUIP_ID = char(155) || 'FLA01' "
                                                 "WHERE ED_TULVE_EQUIP_ID = 'FLA-01'"));
                    },
                    {kAlpha},
                    {QStringLiteral("Equipment ID \"[U+009B]FLA01\" (FLA) on Structure \"10001/01\" of the import "
                                    "file holds a control character - import cancelled.")},
                    ImportOutcome::Refused},
        // Bytes that are no text: lone bytes that are no UTF-8, and the replacement character
        // that stands for text lost before. Named by the bytes the file stores.
        RefusalCase{"AComplexIdWithAByteThatIsNoUtf8",
                    [](db::Database& d) {
                        // CAST of X'9B' stores that single byte as text, which is not valid UTF-8;
                        // the choice holds it as Qt decodes it, the replacement character, while
                        // the message names the stored byte as [0x9B].
                        d.execute(QStringLiteral("UPDATE PD_PLATFORM_DESC SET CMPLX_ID_NUM = '10' || "
                                                 "CAST(X'9B' AS TEXT) || '01' WHERE STRUCT_NUM = '01'"));
                    },
                    {{QStringLiteral("10") + QChar::ReplacementCharacter + QStringLiteral("01"), QStringLiteral("01")}},
                    {QStringLiteral("VESK Complex/Structure ID \"10[0x9B]01/01\" of the import file holds bytes that "
                                    "are not text - import cancelled.")},
                    ImportOutcome::Refused},
        RefusalCase{"AnEquipmentIdWithAByteThatIsNoUtf8",
                    [](db::Database& d) {
                        // The byte 0x85 alone, unlike char(133) above, which stores U+0085 as
                        // valid UTF-8: here the message names [0x85], not [U+0085].
                        d.execute(QStringLiteral("UPDATE ED_EQUIP_DESC SET ED_TULVE_EQUIP_ID = 'V' || CAST(X'85' AS "
                                                 "TEXT) || '-1' WHERE ED_TULVE_EQUIP_ID = 'FLA-01'"));
                    },
                    {kAlpha},
                    {QStringLiteral("Equipment ID \"V[0x85]-1\" (FLA) on Structure \"10001/01\" of the import file "
                                    "holds bytes that are not text - import cancelled.")},
                    ImportOutcome::Refused},
        RefusalCase{"AStructureIdWithTheReplacementCharacter",
                    [](db::Database& d) {
                        // char(65533) is U+FFFD stored as valid UTF-8; it is still refused as not
                        // text, and named [U+FFFD] rather than by a byte.
                        d.execute(QStringLiteral(
                            "UPDATE PD_PLATFORM_DESC SET STRUCT_NUM = 'A' || char(65533) WHERE STRUCT_NUM = '01'"));
                    },
                    {{QStringLiteral("10001"), QStringLiteral("A") + QChar::ReplacementCharacter}},
                    {QStringLiteral("VESK Complex/Structure ID \"10001/A[U+FFFD]\" of the import file holds bytes "
                                    "that are not text - import cancelled.")},
                    ImportOutcome::Refused},
        RefusalCase{"ATypeCodeOfNoType",
                    [](db::Database& d) {
                        // FLX is no known type; the piece is Charlie's, which is not chosen, and
                        // the file is still refused.
                        d.execute(QStringLiteral(
                            "UPDATE ED_EQUIP_DESC SET ED_EQUIP_TYP = 'FLX' WHERE ED_TULVE_EQUIP_ID = 'FLA-03'"));
                    },
                    {kAlpha},
                    {kWrongFormat},
                    ImportOutcome::Refused}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The bytes of every file in a folder, one after another.
QByteArray BytesOfFolder(const QString& folder) {
    // Files that cannot be opened are skipped; the bytes are raw, so free space inside a database
    // file and any journal are searched too.
    QByteArray all;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile f(QDir(folder).filePath(name));
        if (f.open(QIODevice::ReadOnly))
            all += f.readAll();
    }
    return all;
}

// Gives an empty array when the file cannot be opened, so a missing journal reads as empty.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ReadWrite opens the existing file without truncating it, so it stays the same file rather than a
// new one in its place; writing starts at offset 0, and resize cuts any longer old tail, so 10
// bytes written over 20 leave 10.
void WriteInPlace(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));  // the same file, new content
    ASSERT_EQ(f.write(bytes), bytes.size());
    ASSERT_TRUE(f.resize(bytes.size()));
}

// The holding tables are the import's work area: one structure of three imported (another
// operator's file) leaves them empty, and nothing of the two others, nor of rows an earlier
// program left there, is anywhere in the inventory's folder once the file is closed.
TEST_F(StructureImport, LeavesTheHoldingTablesEmptyAndNoTraceOfTheStructuresNotChosen) {
    SourceFile src;
    // A row written directly into a holding table before the inventory opens, as one left by an
    // earlier program; its name must be gone from the folder at the end.
    fx.openDirect()->execute(
        QStringLiteral("INSERT INTO H_PD_PLATFORM_DESC (PD_ID_AK, CMPLX_ID_NUM, STRUCT_NUM, Name) "
                       "VALUES (70, '70007', '07', 'Leftover Lima')"));
    open();
    ASSERT_EQ(importFrom(src.path(), {kBravo}), ImportOutcome::Imported);
    // Each holding table is an import table's name with H_ before it, and each is empty after the
    // run.
    for (const QString& table : ImportTables())
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM \"H_%1\"").arg(table)), 0) << table.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PD_PLATFORM_DESC WHERE Name = 'Bravo'")), 1);
    // The inventory is closed before its folder's bytes are read.
    ASSERT_TRUE(CloseDatabase(fx.s));

    const QByteArray inventory = BytesOfFolder(fx.programDir());
    EXPECT_TRUE(inventory.contains("Bravo"));
    // 10001 and FLA-01 are Alpha's IDs, 10003 and FLA-03 Charlie's; none may remain, not even in
    // freed space of the file.
    for (const char* absent : {"Charlie", "10001", "10003", "FLA-01", "FLA-03", "Leftover Lima"})
        EXPECT_FALSE(inventory.contains(absent)) << absent;
}

// The import file read after its list was loaded: anything but the committed state that was
// listed is refused, nothing is imported, nothing is created beside the file and neither file
// changes. A clean file imports as before.
struct ReadCase {
    // A case of reading the file after its list was loaded; the expected texts are a function of
    // the path because some of them name the file.
    const char* name;
    // Spoils the file at path after its list was loaded; may keep a writer open in `held`.
    std::function<void(const QString& path, std::unique_ptr<db::Database>& held)> spoil;
    ImportOutcome outcome;
    std::function<std::vector<QString>(const QString& path)> messages;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ImportFileRead : public StructureImport, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ImportFileRead, TakesOnlyTheCommittedStateThatWasListed) {
    const ReadCase& c = GetParam();
    SourceFile src;
    open();
    // The file is opened and its list read before the spoil, so each case spoils a file whose list
    // the program already holds.
    auto file = ImportFile::open(src.path());
    ASSERT_EQ(file->structures().size(), 3u);
    std::unique_ptr<db::Database> held;
    c.spoil(src.path(), held);
    // Everything compared below is taken after the spoil, so the comparisons show only what the
    // import itself did.
    const QString before = Dump(*fx.s.inv().Db);
    const QStringList besideBefore = FilesBeside(src.path());
    // The import file's bytes after the spoil; the run must leave them as they are, hot journal or
    // not.
    const QByteArray sourceBefore = FileBytes(src.path());

    EXPECT_EQ(ImportAndShow(fx.s, *file, {kAlpha}), c.outcome);
    std::vector<QString> shown;
    for (const auto& m : fx.dialogs.shown)
        shown.push_back(m.text);
    EXPECT_EQ(shown, c.messages(src.path()));
    EXPECT_EQ(FilesBeside(src.path()), besideBefore);
    EXPECT_EQ(FileBytes(src.path()), sourceBefore);
    // A clean file brings Alpha in once; any other outcome leaves the inventory's dump unchanged.
    if (c.outcome == ImportOutcome::Imported)
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM PD_PLATFORM_DESC WHERE CMPLX_ID_NUM = '10001'")), 1);
    else
        EXPECT_EQ(Dump(*fx.s.inv().Db), before);
    ExpectSound(*fx.s.inv().Db);
    // Releasing the file must not create or remove anything beside it either.
    file.reset();
    EXPECT_EQ(FilesBeside(src.path()), besideBefore);
    // A writer held by a case lets go only here, so its lock lasted through the whole run.
    held.reset();
}

// A spoil that leaves the file as it was listed.
const auto kNoSpoil = [](const QString&, std::unique_ptr<db::Database>&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportFileRead,
    ::testing::Values(
        ReadCase{"Clean", kNoSpoil, ImportOutcome::Imported, [](const QString&) { return std::vector<QString>{}; }},
        // Another inventory written over the listed one, as a program writing the file in place
        // would: the same file, a structure of the same IDs with other equipment.
        ReadCase{"OverwrittenInPlace",
                 [](const QString& path, std::unique_ptr<db::Database>&) {
                     // A copy of the file gets another equipment ID, its bytes are read, the copy
                     // removed, and those bytes written over the original in place: the same path
                     // and file, the same structure IDs, other content.
                     const QString other = path + QStringLiteral(".other");
                     ASSERT_TRUE(QFile::copy(path, other));
                     // The handle to the copy is a temporary and is released at the end of this
                     // statement.
                     db::Database::open(other)->execute(
                         QStringLiteral("UPDATE ED_EQUIP_DESC SET ED_TULVE_EQUIP_ID = 'SECOND' WHERE "
                                        "ED_TULVE_EQUIP_ID = 'FLA-01'"));
                     const QByteArray bytes = FileBytes(other);
                     ASSERT_TRUE(QFile::remove(other));
                     WriteInPlace(path, bytes);
                 },
                 ImportOutcome::Refused, [](const QString&) { return std::vector<QString>{kImportFileChanged}; }},
        // A writer that died in the middle of its write: its uncommitted names and IDs spilled
        // into the file, its journal beside it still hot.
        ReadCase{"HotJournal",
                 [](const QString& path, std::unique_ptr<db::Database>&) {
                     QByteArray spilled;
                     QByteArray journal;
                     {
                         auto writer = db::Database::open(path);
                         // With cache spill on and room for only ten pages, the writer has to
                         // write changed pages into the file before it commits, once the rollback
                         // journal holds their old content.
                         writer->scalar(QStringLiteral("PRAGMA cache_spill=ON"));
                         writer->scalar(QStringLiteral("PRAGMA cache_size=10"));
                         writer->begin();
                         writer->execute(
                             QStringLiteral("UPDATE PD_PLATFORM_DESC SET Name = 'Uncommitted', "
                                            "CMPLX_ID_NUM = '6666' || STRUCT_NUM"));
                         // 200 rows of 1600 hex characters each (800 random bytes at two hex
                         // digits a byte), about 320000 characters in all, to make the cache
                         // spill; the assertion below checks that it did.
                         for (int i = 0; i < 200; ++i)
                             writer->execute(
                                 QStringLiteral("INSERT INTO QC (UserID, Month, Year, Comments) VALUES "
                                                "('99999', 1, 2017, 'Uncommitted ' || hex(randomblob(800)))"));
                         // The file and its journal are copied in the middle of the transaction,
                         // uncommitted pages and all.
                         spilled = FileBytes(path);
                         journal = FileBytes(path + QStringLiteral("-journal"));
                         // Rolling back restores the file; the copies are put back afterwards to
                         // stand for a writer that died at that moment.
                         writer->rollback();
                     }
                     ASSERT_TRUE(spilled.contains("Uncommitted"));
                     ASSERT_FALSE(journal.isEmpty());
                     // The file gets the spilled bytes again and the journal is written beside it,
                     // which leaves the journal hot.
                     WriteInPlace(path, spilled);
                     QFile hot(path + QStringLiteral("-journal"));
                     ASSERT_TRUE(hot.open(QIODevice::WriteOnly));
                     ASSERT_EQ(hot.write(journal), journal.size());
                 },
                 ImportOutcome::Failed,
                 [](const QString& path) {
                     // The first message names the file by its path; the wrong-format message
                     // follows.
                     return std::vector<QString>{
                         QStringLiteral("3146 The file '%1' holds a write that did not finish (a hot journal), which "
                                        "only a program that may write the file can roll back.")
                             .arg(path),
                         kWrongFormat};
                 }},
        // Another program in the middle of a write, holding the file for itself.
        ReadCase{"LockedMidWrite",
                 [](const QString& path, std::unique_ptr<db::Database>& held) {
                     // The writer is kept in held, so its exclusive lock and its open change last
                     // through the import.
                     held = db::Database::open(path);
                     held->execute(QStringLiteral("BEGIN EXCLUSIVE"));
                     held->execute(QStringLiteral("UPDATE PD_PLATFORM_DESC SET Name = 'Uncommitted'"));
                 },
                 ImportOutcome::Failed,
                 [](const QString& path) {
                     return std::vector<QString>{
                         QStringLiteral("3356 Could not use '%1'; file already in use.").arg(path)};
                 }},
        // Turned into WAL mode by another program, which has closed it again.
        ReadCase{"InWalMode",
                 [](const QString& path, std::unique_ptr<db::Database>&) {
                     // WAL mode is recorded in the file's header and stays after the handle
                     // closes.
                     db::Database::open(path)->scalar(QStringLiteral("PRAGMA journal_mode=WAL"));
                 },
                 ImportOutcome::Refused, [](const QString&) { return std::vector<QString>{kWrongFormat}; }}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The same files when the list is loaded: none is opened in a way that creates or removes a
// file beside it, and none is listed.
TEST_F(StructureImport, AFileThatCannotBeReadSafelyIsRefusedWhenItsListLoads) {
    {
        SourceFile src;
        // Opening a WAL file normally creates -wal and -shm files beside it; the list taken after
        // shows the refusal came before any were made.
        db::Database::open(src.path())->scalar(QStringLiteral("PRAGMA journal_mode=WAL"));
        const QStringList before = FilesBeside(src.path());
        // The throw is ImportFileRefused here, not a database error.
        EXPECT_THROW(ImportFile::open(src.path()), ImportFileRefused);
        EXPECT_EQ(FilesBeside(src.path()), before);
    }
    {
        SourceFile src;  // a log beside a file whose header says nothing of it
        QFile log(src.path() + QStringLiteral("-wal"));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write(QByteArray(64, 'x'));
        log.close();
        const QStringList before = FilesBeside(src.path());
        EXPECT_THROW(ImportFile::open(src.path()), ImportFileRefused);
        EXPECT_EQ(FilesBeside(src.path()), before);
    }
    {
        SourceFile src;
        QFile journal(src.path() + QStringLiteral("-journal"));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write(QByteArray(4096, '\x01'));  // non-zero: hot for any reader
        journal.close();
        const QStringList before = FilesBeside(src.path());
        // The failure is a general database error whose text mentions the hot journal, and the
        // journal stays beside the file.
        try {
            ImportFile::open(src.path());
            ADD_FAILURE() << "a file with a hot journal was opened";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), db::err::General);
            EXPECT_TRUE(e.description().contains(QStringLiteral("hot journal"))) << e.description().toStdString();
        }
        EXPECT_EQ(FilesBeside(src.path()), before);
    }
    {
        SourceFile src;
        auto writer = db::Database::open(src.path());
        // Another handle holds an exclusive transaction with an open change; opening for import
        // throws FileLocked.
        writer->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        writer->execute(QStringLiteral("UPDATE PD_PLATFORM_DESC SET Name = 'Uncommitted'"));
        try {
            ImportFile::open(src.path());
            ADD_FAILURE() << "a locked file was opened";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), db::err::FileLocked);
        }
        // The write is rolled back so the file is released.
        writer->execute(QStringLiteral("ROLLBACK"));
    }
}

// The inventory open here given as the import file, by its name or a hard link: SQLite sees it
// is in use, and looking at the file let go of none of the locks the program holds on it.
TEST_F(StructureImport, TheOpenInventoryIsInUseAndKeepsItsHoldWhenNamedAsTheImportFile) {
    open();
    // The open inventory is found held before any attempt.
    ASSERT_EQ(test::AnotherProgramFinds(fx.dbFile()), QStringLiteral("held"));
    // A hard link is a second name for the same file, so comparing paths alone would not show the
    // two are one.
    const QString link = fx.path(QStringLiteral("hard link.mdb"));
    // POSIX link returns 0 on success.
    ASSERT_EQ(::link(QFile::encodeName(fx.dbFile()).constData(), QFile::encodeName(link).constData()), 0);
    for (const QString& name : {fx.dbFile(), link}) {
        SCOPED_TRACE(name.toStdString());
        // Both names must fail with FileLocked while the inventory holds the file.
        try {
            ImportFile::open(name);
            ADD_FAILURE() << "the open inventory was opened as an import file";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), db::err::FileLocked);
        }
        // POSIX record locks belong to the process and the file, and closing any descriptor of
        // that file drops them, so the hold is checked again after each attempt.
        EXPECT_EQ(test::AnotherProgramFinds(fx.dbFile()), QStringLiteral("held"));
    }
    // A write through the inventory's own handle after the attempts still works, and the hold
    // remains.
    fx.s.inv().Db->execute(QStringLiteral("UPDATE CO_COMPANY SET Contact = 'Still Mine'"));
    EXPECT_EQ(test::AnotherProgramFinds(fx.dbFile()), QStringLiteral("held"));
}

// IDs compare as the inventory compares them: ASCII letters without regard to case, every
// other letter as it is, so that a file the program made itself imports.
TEST_F(StructureImport, IdsThatDifferInANonAsciiLetterAreTwoStructures) {
    SourceFile src;
    {
        // Alpha's complex becomes é1000 and Bravo's É1000, both with structure A; bound parameters
        // carry the non-ASCII text.
        auto d = src.f.openDirect();
        d->execute(
            QStringLiteral("UPDATE PD_PLATFORM_DESC SET CMPLX_ID_NUM = ?, STRUCT_NUM = 'A' WHERE Name = 'Alpha'"),
            {QStringLiteral("é1000")});
        d->execute(
            QStringLiteral("UPDATE PD_PLATFORM_DESC SET CMPLX_ID_NUM = ?, STRUCT_NUM = 'A' WHERE Name = 'Bravo'"),
            {QStringLiteral("É1000")});
    }
    open();
    // Folding only ASCII letters, é and É stay different, so both come in as two structures;
    // folding every letter would have made them one and refused the file.
    ASSERT_EQ(importFrom(src.path(), {{QStringLiteral("é1000"), QStringLiteral("A")},
                                      {QStringLiteral("É1000"), QStringLiteral("A")}}),
              ImportOutcome::Imported);
    EXPECT_TRUE(fx.dialogs.shown.empty()) << fx.dialogs.shown.front().text.toStdString();
    const auto rows = fx.s.inv().Db->query(
        QStringLiteral("SELECT CMPLX_ID_NUM, Name FROM PD_PLATFORM_DESC WHERE STRUCT_NUM = 'A' ORDER BY PD_ID_AK"));
    ASSERT_EQ(rows.size(), 2u);
    // Each is stored as given, in its own case.
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("é1000"));
    EXPECT_EQ(rows[1][0].toString(), QStringLiteral("É1000"));
    ExpectSound(*fx.s.inv().Db);
}

TEST_F(StructureImport, ATypeCodeInLowerCaseIsStoredUpperCaseWithItsRowsForTheAddedMonths) {
    SourceFile src(1);
    // A glycol piece with ID GLY-1 on the file's structure key 2, Bravo, with one month.
    const int gly = src.f.seedEquipment(2, QStringLiteral("GLY"), QStringLiteral("GLY-1"), 1);
    {
        auto d = src.f.openDirect();
        // Its type code is lowered both on the piece and on its month rows.
        d->execute(QStringLiteral("UPDATE ED_EQUIP_DESC SET ED_EQUIP_TYP = 'gly' WHERE ED_ID_AK = ?"), {gly});
        d->execute(QStringLiteral("UPDATE EA_EQUIP_ACTV SET EA_EQUIP_TYP = 'gly' WHERE ED_ID_AK = ?"), {gly});
    }
    open();
    // The inventory has two months, so month 2 is added for the piece.
    ASSERT_EQ(importFrom(src.path(), {kBravo}), ImportOutcome::Imported);
    auto& db = *fx.s.inv().Db;
    // group_concat gives plain GLY only when exactly one piece has that ID and its type is stored
    // upper case; two pieces would give GLY,GLY.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(ED_EQUIP_TYP) FROM ED_EQUIP_DESC "
                                       "WHERE ED_TULVE_EQUIP_ID = 'GLY-1'"))
                  .toString(),
              QStringLiteral("GLY"));
    // Month 1 from the file, month 2 added: both with their glycol dehydrator's monthly row.
    const auto months = db.query(QStringLiteral(
        "SELECT m.EA_MO, m.EA_EQUIP_TYP, g.EA_ID_AK IS NOT NULL FROM EA_EQUIP_ACTV m JOIN ED_EQUIP_DESC e "
        "USING (ED_ID_AK) LEFT JOIN EA_GLY g USING (EA_ID_AK) WHERE e.ED_TULVE_EQUIP_ID = 'GLY-1' ORDER BY m.EA_MO"));
    ASSERT_EQ(months.size(), 2u);
    // Each month row has type GLY and a matching EA_GLY row, the added month 2 included.
    for (const db::Row& m : months) {
        EXPECT_EQ(m[1].toString(), QStringLiteral("GLY"));
        EXPECT_TRUE(m[2].toBool()) << "month " << m[0].toInt();
    }
    ExpectSound(db);
}

TEST_F(StructureImport, FilesThatAreNoInventoryAreRefusedAtOpen) {
    // 4096 bytes of x, not a database file.
    const QString garbage = fx.path(QStringLiteral("garbage.mdb"));
    QFile g(garbage);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(QByteArray(4096, 'x'));
    g.close();
    // Either the open or the listing may throw; both are inside EXPECT_THROW.
    EXPECT_THROW(ImportFile::open(garbage)->structures(), db::DbError);

    // A file of zero bytes.
    const QString empty = fx.path(QStringLiteral("empty.mdb"));
    QFile e(empty);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.close();
    EXPECT_THROW(ImportFile::open(empty)->structures(), db::DbError);

    SourceFile src;
    // QFile::resize keeps only the first 2048 bytes, header included.
    QFile::resize(src.path(), 2048);   // truncated inside its tables
    EXPECT_THROW(ImportFile::open(src.path())->structures(), db::DbError);
}

TEST_F(StructureImport, AFailurePartWayKeepsNothingAndShowsOneMessage) {
    // Three months in the file, so the month is added to the inventory before the failure.
    SourceFile src(3);
    open();
    const QString before = Dump(*fx.s.inv().Db);
    // The disk fills while the rows reach the live tables, after the months were added.
    fx.s.inv().Db->setWriteHook([](const QString& sql) {
        if (sql.startsWith(QLatin1String("INSERT INTO \"ED_EQUIP_DESC\"")))
            throw db::DbError(3035, QStringLiteral("database or disk is full"));
    });
    EXPECT_EQ(importFrom(src.path(), {kAlpha}), ImportOutcome::Failed);
    // The hook is cleared before the checks so later writes run normally.
    fx.s.inv().Db->setWriteHook({});
    // The notice of the added month, then the error, and nothing more.
    ASSERT_EQ(fx.dialogs.shown.size(), 2u);
    EXPECT_EQ(fx.dialogs.shown[0].text, QStringLiteral("3 months in import file. Adding months to inventory"));
    EXPECT_EQ(fx.dialogs.shown[1].text, QStringLiteral("3035 database or disk is full"));
    // Nothing of the run stays, the added month included: the month count is back at two and the
    // recordset of structure months counts two rows again.
    EXPECT_EQ(Dump(*fx.s.inv().Db), before);
    EXPECT_EQ(fx.s.inv().MaxMonth, 2);
    EXPECT_EQ(fx.s.inv().rs.rsPA->recordCount(), 2);
}

// The run shows nothing: its result holds each message in order, plain or an error with its
// number, and showing the result puts exactly those boxes on screen.
struct ResultCase {
    // One run read from its result: the file's months, a spoil, the opening words of the inventory
    // write that fails, the expected outcome, the messages held in order, and the texts shown once
    // the result is shown.
    const char* name;
    int fileMonths;
    std::function<void(db::Database& source)> spoil;
    QString failingWrite;  // the start of an inventory write that finds the disk full; empty for none
    ImportOutcome outcome;
    std::vector<HeldMessage> messages;
    std::vector<QString> shown;
};

// Lets gtest print a case by its name.
void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

class ImportResultMessages : public StructureImport, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ImportResultMessages, AreHeldInOrderAndShownAsTheyStand) {
    const ResultCase& c = GetParam();
    SourceFile src(c.fileMonths);
    GetParam().spoil(*src.f.openDirect());
    open();
    const QString before = Dump(*fx.s.inv().Db);
    // The hook matches the start of the SQL, so a case names the write to fail by its opening
    // words.
    if (!c.failingWrite.isEmpty())
        fx.s.inv().Db->setWriteHook([&](const QString& sql) {
            if (sql.startsWith(c.failingWrite))
                throw db::DbError(3035, QStringLiteral("database or disk is full"));
        });
    auto file = ImportFile::open(src.path());
    // The run alone, without showing; nothing may be on screen yet.
    const ImportResult result = ImportStructures(fx.s, *file, {kAlpha});
    fx.s.inv().Db->setWriteHook({});

    EXPECT_TRUE(fx.dialogs.shown.empty()) << fx.dialogs.shown.front().text.toStdString();
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.messages, c.messages);
    // A success leaves the file's month count in the inventory; any other outcome leaves the
    // inventory and its two months as they were.
    if (c.outcome == ImportOutcome::Imported) {
        EXPECT_EQ(fx.s.inv().MaxMonth, c.fileMonths);
    } else {
        EXPECT_EQ(Dump(*fx.s.inv().Db), before);
        EXPECT_EQ(fx.s.inv().MaxMonth, 2);
    }

    // Showing now: each held message becomes one box.
    ShowImportResult(fx.s, result);
    std::vector<QString> shown;
    for (const ui::Message& m : fx.dialogs.shown) {
        shown.push_back(m.text);
        // Every box has the same title, an OK button and no icon, error or not.
        EXPECT_EQ(m.title, QStringLiteral("TULVE 2017"));
        EXPECT_EQ(m.buttons, ui::Buttons::Ok);
        EXPECT_EQ(m.icon, ui::Icon::None);
    }
    // An error is shown as its number, a space and its text, as in 3021 No current record.
    EXPECT_EQ(shown, c.shown);
}

// The texts several cases expect, both held and shown as plain messages.
const QString kMonthNotice = QStringLiteral("3 months in import file. Adding months to inventory");
const QString kYearRefusal =
    QStringLiteral("Inventory Year of Import File (2016) does not match your database (2017).");

// Alpha is chosen in each case; the two failing writes differ, the month's insert naming
// PA_PLATFORM_ACTV unquoted with SA_ID_AK first and the appending insert naming ED_EQUIP_DESC in
// quotes, and in both the month notice is held before the 3035 error.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportResultMessages,
    ::testing::Values(ResultCase{"AnotherYear",
                                 2,
                                 [](db::Database& d) {
                                     // The file's year 2016 against the inventory's 2017: a plain
                                     // refusal, shown as it is held.
                                     d.execute(QStringLiteral("UPDATE SYS_CONFIG SET sys_yr = 2016"));
                                 },
                                 {},
                                 ImportOutcome::Refused,
                                 {HeldMessage::plain(kYearRefusal)},
                                 {kYearRefusal}},
                      ResultCase{"AFileThatCannotBeRead",
                                 2,
                                 [](db::Database& d) { d.execute(QStringLiteral("DELETE FROM SYS_CONFIG")); },
                                 {},
                                 ImportOutcome::Failed,
                                 {{HeldMessage::Kind::Error, QStringLiteral("No current record."), 3021},
                                  HeldMessage::plain(kWrongFormat)},
                                 {QStringLiteral("3021 No current record."), kWrongFormat}},
                      ResultCase{"MoreMonthsInTheFile",
                                 3,
                                 kNothing,
                                 {},
                                 ImportOutcome::Imported,
                                 {HeldMessage::plain(kMonthNotice)},
                                 {kMonthNotice}},
                      // The month's own error comes after the notice, as adding the month gives it.
                      ResultCase{"AMonthThatCannotBeAdded",
                                 3,
                                 kNothing,
                                 QStringLiteral("INSERT INTO PA_PLATFORM_ACTV (SA_ID_AK"),
                                 ImportOutcome::Failed,
                                 {HeldMessage::plain(kMonthNotice),
                                  {HeldMessage::Kind::Error, QStringLiteral("database or disk is full"), 3035}},
                                 {kMonthNotice, QStringLiteral("3035 database or disk is full")}},
                      ResultCase{"TheDiskFullWhileAppending",
                                 3,
                                 kNothing,
                                 QStringLiteral("INSERT INTO \"ED_EQUIP_DESC\""),
                                 ImportOutcome::Failed,
                                 {HeldMessage::plain(kMonthNotice),
                                  {HeldMessage::Kind::Error, QStringLiteral("database or disk is full"), 3035}},
                                 {kMonthNotice, QStringLiteral("3035 database or disk is full")}}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tulve::test
