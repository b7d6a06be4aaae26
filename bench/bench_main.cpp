// The benchmark of the program's procedures on large inventories: what the user starts from a
// menu or a dialog, called directly on a program without windows (nothing of the windows' layer
// is linked), on inventories of 10, 100 and 500 structures, each generated once per run (see
// inventory.h). Operations that write run on a fresh copy of the inventory for every
// measurement; only the operation itself is timed. What the user waits for on the windows is
// measured by tulve_bench_windows.
#include "bench/harness.h"
#include "core/deletion.h"
#include "core/startup.h"
#include "core/survey_months.h"
#include "core/trees.h"
#include "exchange/exports.h"
#include "exchange/structure_import.h"
#include "exchange/workbook.h"
#include "qa/inventory_qa.h"
#include "qa/summary_report.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

#include <map>
#include <random>
#include <vector>

using namespace tulve;
using namespace tulve::bench;

namespace {

// ---- Operations that only read: one copy of the inventory per benchmark ----

void BM_OpenDatabase(benchmark::State& state) {
    CoreApp app(inventory(state).full);
    const QString path = app.dbFile();
    for (auto _ : state) {
        bool opened = false;
        timed(state, [&] { opened = OpenDatabaseAndTables(app.s, path); });
        if (failed(state, app, opened && app.dialogs.shown.empty(), "opening failed"))
            break;
        CloseDatabase(app.s);
    }
}

// The trees' models as their builders make them: every node, sorted, the root selected.
void BM_BuildActivityTree(benchmark::State& state) {
    CoreApp app(inventory(state).full);
    app.start();
    for (auto _ : state)
        timed(state, [&] { RefreshTree(app.s); });
    failed(state, app, app.s.nav.EditMode == EditMode::Activity && app.dialogs.shown.empty(), "activity tree");
    state.counters["nodes"] = app.tree().count();
}

// The yardstick of the activity tree's model: the statements its rebuild runs, recorded once
// per inventory on the program without windows and replayed by SQLite alone.
void BM_ActivityTreeModelReplay(benchmark::State& state) {
    static std::map<int, StatementTrace> traces;
    const StatementTrace& trace = recordOnce<CoreApp>(
        traces, state, "activity tree", [](CoreApp&) {}, [](CoreApp& app) { RefreshTree(app.s); },
        [](CoreApp& app) { return app.dialogs.shown.empty(); });
    measureReplay(state, trace, Copy::Shared);   // the trace only reads
}

void BM_BuildDescriptionTree(benchmark::State& state) {
    CoreApp app(inventory(state).full);
    app.start();
    for (auto _ : state)
        timed(state, [&] { RefreshDescTree(app.s); });
    failed(state, app, app.dialogs.shown.empty(), "description tree");
    state.counters["nodes"] = app.tree().count();
}

// The trees and the QC walk locate rows once per row, so a search must be served by an index
// and never scan from the first row: a thousand searches of equipment months, each for a
// piece and month picked at random, on the shared recordset of all equipment months.
void BM_FindEquipmentMonths(benchmark::State& state) {
    CoreApp app(inventory(state).full);
    app.start();
    std::vector<std::pair<qint64, qint64>> months;
    app.s.inv().Db->forEachRow(
        QStringLiteral("SELECT ED_ID_AK, EA_MO FROM EA_EQUIP_ACTV"), {},
        [&](const db::Row& row) { months.emplace_back(row.at(0).toLongLong(), row.at(1).toLongLong()); });
    std::mt19937 random(2017);
    std::uniform_int_distribution<size_t> pick(0, months.size() - 1);
    db::Recordset& rsEA = *app.s.inv().rs.rsEA;
    for (auto _ : state) {
        bool found = true;
        timed(state, [&] {
            for (int i = 0; i < 1000 && found; ++i) {
                const auto& [ed, month] = months[pick(random)];
                rsEA.findFirst({{QStringLiteral("ED_ID_AK"), ed},
                                {QStringLiteral("EA_MO"), month},
                                {QStringLiteral("EA_YR"), app.s.inv().InvYear}});
                found = !rsEA.noMatch() && rsEA.value(QStringLiteral("ED_ID_AK")).toLongLong() == ed;
            }
        });
        if (failed(state, app, found, "finding an equipment month"))
            break;
    }
    state.counters["rows"] = static_cast<double>(months.size());
}

// The description workbook as the File menu writes it once its file is chosen, to "Done.";
// each measurement writes the workbook afresh over the one before.
void BM_DescriptionWorkbook(benchmark::State& state) {
    CoreApp app(inventory(state).full);
    app.start();
    const QString workbook = app.programDir() + QStringLiteral("/Descriptions.xlsx");
    for (auto _ : state) {
        app.dialogs.clear();
        timed(state, [&] {
            ui::FileWriter files;
            DumpDatabaseToExcel(app.s, workbook, files);
        });
        if (failed(state, app, app.dialogs.texts() == QStringList{QStringLiteral("Done.")}, "the workbook"))
            break;
    }
}

// ---- Operations that write: a fresh copy of the inventory per measurement ----

// The twelfth month as Edit > New Survey adds it: the month's records, then the activity tree
// rebuilt with the new month in it. (The command's closing message and the panel of the new
// month's node belong to the windows.)
void BM_AddTwelfthSurvey(benchmark::State& state) {
    for (auto _ : state) {
        CoreApp app(inventory(state).beforeLastMonth);
        app.start();
        app.dialogs.clear();
        timed(state, [&] {
            if (AddSurveyMonthRecords(app.s))
                RefreshTree(app.s);
        });
        if (failed(state, app, app.s.inv().MaxMonth == 12 && app.dialogs.shown.empty(), "adding the survey"))
            break;
    }
}

// A structure deleted from the description tree, its confirmation answered OK; the tree is
// rebuilt without it.
void BM_DeleteStructure(benchmark::State& state) {
    for (auto _ : state) {
        CoreApp app(inventory(state).full);
        app.start();
        RefreshDescTree(app.s);
        const int i = middle(state);
        TreeLocation structure = ParseDescNodeKey(
            DescStructureNodeKey(kInventoryCompany, InventoryComplexID(i), InventoryStructureID(i)),
            [&](const QString& text) { MsgBox(app.s, text); });
        app.dialogs.clear();
        timed(state, [&] { DeleteCurrentRecord(app.s, structure); });
        if (failed(state, app, app.count("SELECT COUNT(*) FROM PD_PLATFORM_DESC") == state.range(0) - 1,
                   "deleting the structure"))
            break;
    }
}

// The exports as their dialogs' action buttons run them, each into a new file: the copy, its
// trim and its compaction. Each copy is checked afterwards: sound, and holding the rows it
// should (check gets the live database and the copy).
using ExportCheck = std::function<bool(db::Database& live, db::Database& copy)>;

qint64 rows(db::Database& db, const char* sql, const QVariantList& params = {}) {
    return db.scalar(QString::fromLatin1(sql), params).toLongLong();
}

// The export into a file, made ready (its choices taken) before it is timed.
using ReadyExport = std::function<std::function<ExportResult()>(CoreApp& app, const QString& file)>;

void measureExport(benchmark::State& state, const ReadyExport& ready, const ExportCheck& check) {
    for (auto _ : state) {
        CoreApp app(inventory(state).full);
        app.start();
        const QString file = app.programDir() + QStringLiteral("/export.mdb");
        const auto run = ready(app, file);
        app.dialogs.clear();
        ExportResult result = ExportResult::CopyFailed;
        timed(state, [&] { result = run(); });
        if (failed(state, app, result == ExportResult::Completed && app.dialogs.shown.empty(), "exporting"))
            break;
        auto copy = db::Database::open(file);
        const bool sound = copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok") &&
                           copy->query(QStringLiteral("PRAGMA foreign_key_check")).empty();
        if (failed(state, app, sound && check(*app.s.inv().Db, *copy), "checking the export"))
            break;
        state.counters["MB"] = static_cast<double>(QFileInfo(file).size()) / 1e6;
    }
}

void BM_ExportSurvey(benchmark::State& state) {
    measureExport(
        state,
        [](CoreApp& app, const QString& file) {
            return [&app, file] { return ExportSurveyMonth(app.s, file, kCheckedMonth, app.s.inv().InvYear); };
        },
        [](db::Database& live, db::Database& copy) {
            const char* month = "SELECT COUNT(*) FROM EA_EQUIP_ACTV WHERE EA_MO = ?";
            const char* structureMonth = "SELECT COUNT(*) FROM PA_PLATFORM_ACTV WHERE PA_MO = ?";
            return rows(copy, "SELECT COUNT(*) FROM EA_EQUIP_ACTV") == rows(live, month, {kCheckedMonth}) &&
                   rows(copy, month, {kCheckedMonth}) == rows(live, month, {kCheckedMonth}) &&
                   rows(copy, "SELECT COUNT(*) FROM PA_PLATFORM_ACTV") == rows(live, structureMonth, {kCheckedMonth}) &&
                   rows(copy, "SELECT COUNT(*) FROM ED_EQUIP_DESC") == rows(live, "SELECT COUNT(*) FROM ED_EQUIP_DESC") &&
                   rows(copy, "SELECT COUNT(*) FROM QC") == rows(live, "SELECT COUNT(*) FROM QC");
        });
}

void BM_ExportInventory(benchmark::State& state) {
    measureExport(
        state, [](CoreApp& app, const QString& file) { return [&app, file] { return ExportInventory(app.s, file); }; },
        [](db::Database& live, db::Database& copy) {
            for (const char* sql :
                 {"SELECT COUNT(*) FROM EA_EQUIP_ACTV", "SELECT COUNT(*) FROM QC", "SELECT COUNT(*) FROM PA_PLATFORM_ACTV"}) {
                if (rows(copy, sql) != rows(live, sql))
                    return false;
            }
            return true;
        });
}

// The structure in the middle of the export dialog's list (the structures in table order).
void BM_ExportStructure(benchmark::State& state) {
    const size_t i = static_cast<size_t>(middle(state));
    measureExport(
        state,
        [i](CoreApp& app, const QString& file) {
            const ExportStructure chosen = ExportStructureList(app.s.inv()).at(i);
            return [&app, file, chosen] { return ExportStructures(app.s, file, {chosen}); };
        },
        [](db::Database& live, db::Database& copy) {
            const QVariant pd = copy.scalar(QStringLiteral("SELECT PD_ID_AK FROM PD_PLATFORM_DESC"));
            const char* equipment = "SELECT COUNT(*) FROM ED_EQUIP_DESC WHERE PD_ID_AK = ?";
            return rows(copy, "SELECT COUNT(*) FROM PD_PLATFORM_DESC") == 1 &&
                   rows(copy, "SELECT COUNT(*) FROM ED_EQUIP_DESC") == rows(live, equipment, {pd}) &&
                   rows(copy, "SELECT COUNT(*) FROM EA_EQUIP_ACTV") ==
                       rows(live,
                            "SELECT COUNT(*) FROM EA_EQUIP_ACTV E JOIN ED_EQUIP_DESC D USING (ED_ID_AK) "
                            "WHERE D.PD_ID_AK = ?",
                            {pd});
        });
}

// The inventory QA run of the whole year as File > "&Export Annual Inventory QA Summary Form"
// runs it once its file is chosen (every month is added, so no question comes first), without
// its summary report, which BM_QaReport measures: the run and its yardstick do the same work.
void runInventoryQA(CoreApp& app) {
    app.dialogs.clear();
    RunUserAction(app.s, [&] { qa::RunInventoryChecks(app.s); });
}

bool inventoryQADone(CoreApp& app) {
    return app.dialogs.shown.empty() && app.count("SELECT COUNT(*) FROM QCInventory WHERE Level = 'ZSUMMARY'") == 1;
}

void BM_InventoryQA(benchmark::State& state) {
    for (auto _ : state) {
        CoreApp app(inventory(state).full);
        app.start();
        timed(state, [&] { runInventoryQA(app); });
        if (failed(state, app, inventoryQADone(app), "inventory QA"))
            break;
        state.counters["findings"] = static_cast<double>(app.count("SELECT COUNT(*) FROM QCInventory"));
    }
}

// The yardstick of the QA run: its statements (the same tables read once, the same findings
// inserted), recorded once per inventory and replayed by SQLite alone on a fresh copy.
const StatementTrace& inventoryQATrace(benchmark::State& state) {
    static std::map<int, StatementTrace> traces;
    return recordOnce<CoreApp>(traces, state, "inventory QA", [](CoreApp&) {}, runInventoryQA, inventoryQADone);
}

void BM_InventoryQAReplay(benchmark::State& state) {
    measureReplay(state, inventoryQATrace(state));
}

// The annual QA summary report of a QCInventory as large as the inventory's own findings: the
// findings the survey QC filed for the checked months, spread over all twelve months (month m
// takes the findings of checked month (m - 1) mod 5 + 1), the field's ID standing for its
// description, and the summary row. Only the report is timed.
constexpr int kChecked = InventoryShape{}.checkedMonths;

void FillQCInventoryFromSurveyQC(CoreApp& app) {
    db::Database& db = *app.s.inv().Db;
    db::Transaction t(db);
    db.execute(QStringLiteral("DELETE FROM QCInventory"));
    for (int month = 1; month <= 12; ++month)
        db.execute(QStringLiteral("INSERT INTO QCInventory (UserID, Month, Year, CmplxID, StructID, Level, EquipType, "
                                  "EquipID, FieldID, TimeStamp, FieldDesc, \"Desc\") "
                                  "SELECT UserID, ?, Year, CmplxID, StructID, Level, EquipType, EquipID, FieldID, "
                                  "'1976-07-04 00:00:00', FieldID, \"Desc\" FROM QC WHERE Month = ? ORDER BY rowid"),
                   {month, (month - 1) % kChecked + 1});
    const qint64 n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM QCInventory")).toLongLong();
    db.execute(QStringLiteral("INSERT INTO QCInventory (UserID, Month, Year, CmplxID, StructID, Level, EquipType, "
                              "EquipID, FieldID, TimeStamp, FieldDesc, \"Desc\") VALUES (?, 99, 9999, 'NA', 'NA', "
                              "'ZSUMMARY', 'NA', 'NA', 'NA', '1976-07-04 00:00:00', 'AA', ?)"),
               {kInventoryCompany, QString::number(n) + QStringLiteral(" errors found in this dataset.")});
    t.commit();
}

void BM_QaReport(benchmark::State& state) {
    CoreApp app(inventory(state).full);
    app.start();
    FillQCInventoryFromSurveyQC(app);
    const QString pdf = app.programDir() + QStringLiteral("/summary.pdf");
    for (auto _ : state) {
        app.shell.opened.clear();
        timed(state, [&] { WriteInventoryQaReport(app.s, pdf); });
        if (failed(state, app, app.shell.opened == QStringList{pdf}, "the QA report"))
            break;
    }
    state.counters["findings"] = static_cast<double>(app.count("SELECT COUNT(*) FROM QCInventory") - 1);
    // The pages, as poppler's pdfinfo reads them.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (info.waitForFinished(60000)) {
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
        if (m.hasMatch())
            state.counters["pages"] = m.captured(1).toDouble();
    }
}

// Every structure of the inventory imported into a freshly registered one of the same year:
// the import file opened, its list read, the transfer with the months the file adds.
void BM_ImportStructures(benchmark::State& state) {
    for (auto _ : state) {
        CoreApp app;
        app.start();   // registers the operator
        app.dialogs.clear();
        ImportResult result;
        timed(state, [&] {
            auto file = ImportFile::open(inventory(state).full);
            std::vector<StructureChoice> chosen;
            for (const ImportStructureRow& row : file->structures())
                chosen.push_back({row.complexId, row.structureId});
            result = ImportStructures(app.s, *file, chosen);
        });
        ShowImportResult(app.s, result);
        if (failed(state, app,
                   result.outcome == ImportOutcome::Imported &&
                       app.count("SELECT COUNT(*) FROM PD_PLATFORM_DESC") == state.range(0),
                   "importing the structures"))
            break;
        state.counters["rows"] = static_cast<double>(app.count("SELECT COUNT(*) FROM EA_EQUIP_ACTV"));
    }
}

const Operation kOperations[] = {
    {"BM_OpenDatabase", BM_OpenDatabase, false, "Open the database", 2000, false},
    {"BM_BuildActivityTree", BM_BuildActivityTree, false, "Build the activity tree", 2000, false, 5.5},
    {"BM_ActivityTreeModelReplay", BM_ActivityTreeModelReplay, false, "Its statements replayed by SQLite alone", 0,
     false},
    {"BM_BuildDescriptionTree", BM_BuildDescriptionTree, false, "Build the description tree", 2000, false},
    {"BM_FindEquipmentMonths", BM_FindEquipmentMonths, false, "Find 1000 equipment months at random", 1000, false},
    {"BM_DescriptionWorkbook", BM_DescriptionWorkbook, false, "Write the description workbook", 5000, false},
    {"BM_AddTwelfthSurvey", BM_AddTwelfthSurvey, true, "Add the twelfth monthly survey", 3000, false, 5.5},
    {"BM_DeleteStructure", BM_DeleteStructure, true, "Delete a structure", 0, false},
    {"BM_ExportSurvey", BM_ExportSurvey, true, "Export a survey month", 2000, false},
    {"BM_ExportInventory", BM_ExportInventory, true, "Export the inventory", 2000, false},
    {"BM_ExportStructure", BM_ExportStructure, true, "Export one structure", 2000, false},
    {"BM_InventoryQA", BM_InventoryQA, true, "Inventory QA run of the year", 3000, false, 5.5},
    {"BM_InventoryQAReplay", BM_InventoryQAReplay, true, "Its statements replayed by SQLite alone", 0, false, 5.5},
    {"BM_QaReport", BM_QaReport, true, "QA summary report", 5000, false},
    {"BM_ImportStructures", BM_ImportStructures, true, "Import every structure into a new inventory", 0, false},
};

// Each operation measured against the same work done by SQLite alone.
const Yardstick kYardsticks[] = {
    {"BM_BuildActivityTree", "BM_ActivityTreeModelReplay"},
    {"BM_InventoryQA", "BM_InventoryQAReplay"},
};

}  // namespace

int main(int argc, char** argv) {
    return BenchmarkMain(argc, argv, kOperations, kYardsticks, [](int& count, char** arguments) {
        return std::make_unique<QGuiApplication>(count, arguments);
    });
}
