// The benchmark of large inventories: the user's operations on inventories of 10, 100 and 500
// structures, each generated once per run (see inventory.h). Operations that write run on a
// fresh copy of the inventory for every measurement; only the operation itself is timed.
#include "bench/bench_app.h"
#include "bench/inventory.h"
#include "bench/replay.h"
#include "core/startup.h"
#include "core/trees.h"
#include "exchange/structure_import.h"
#include "qa/inventory_qa.h"
#include "qa/summary_report.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tulve;
using namespace tulve::bench;

namespace {

std::unique_ptr<InventoryCache> gCache;

constexpr int kSizes[] = {10, 100, 500};
// The survey the QC measurements check: the first one the generator left unchecked.
constexpr int kCheckedMonth = InventoryShape{}.checkedMonths + 1;

const InventoryFiles& inventory(benchmark::State& state) {
    return gCache->get(static_cast<int>(state.range(0)));
}

// Runs the operation and reports its wall-clock time as the iteration's time.
template <typename F>
void timed(benchmark::State& state, F&& operation) {
    QElapsedTimer timer;
    timer.start();
    operation();
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
}

// Whether a replay takes a fresh copy of the inventory for every measurement.
enum class Copy { Fresh, Shared };

// Replays a recorded trace on a copy of the inventory (the program is not started): a fresh
// copy for every measurement, or for a trace that only reads, one copy for all of them.
void measureReplay(benchmark::State& state, const StatementTrace& trace, Copy copies = Copy::Fresh) {
    std::optional<BenchApp> shared;
    if (copies == Copy::Shared)
        shared.emplace(inventory(state).full);
    for (auto _ : state) {
        std::optional<BenchApp> fresh;
        if (copies == Copy::Fresh)
            fresh.emplace(inventory(state).full);
        const BenchApp& copy = copies == Copy::Fresh ? *fresh : *shared;
        qint64 rows = 0;
        try {
            timed(state, [&] { rows = ReplayStatements(copy.dbFile(), trace); });
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        state.counters["statements"] = static_cast<double>(trace.size());
        state.counters["rows"] = static_cast<double>(rows);
    }
}

// A trace recorded once per inventory: the program started on a copy of its own, made ready by
// `prepare`, the operation recorded, and the recording refused unless `done` finds that the
// operation ended as the user would see it end.
const StatementTrace& recordOnce(std::map<int, StatementTrace>& traces, benchmark::State& state, const char* what,
                                 const std::function<void(BenchApp&)>& prepare,
                                 const std::function<void(BenchApp&)>& operation,
                                 const std::function<bool(BenchApp&)>& done) {
    const int size = static_cast<int>(state.range(0));
    auto it = traces.find(size);
    if (it != traces.end())
        return it->second;
    BenchApp app(inventory(state).full);
    app.start();
    prepare(app);
    StatementTrace trace = RecordStatements(*app.s.Db, [&] { operation(app); });
    if (!done(app))
        throw std::runtime_error(std::string("recording the ") + what + " failed: " + app.shownMessages().toStdString());
    return traces.emplace(size, std::move(trace)).first->second;
}

// Structures in the middle of the inventory, so that neither end of a table is favoured.
int middle(benchmark::State& state) {
    return static_cast<int>(state.range(0)) / 2;
}

QString structureMonthKey(const Session& s, int structure, int month) {
    return StructureNodeKey(kInventoryCompany, month, s.InvYear, InventoryComplexID(structure),
                            InventoryStructureID(structure));
}

QString flareMonthKey(const Session& s, int structure, int month) {
    return EquipmentNodeKey(kInventoryCompany, month, s.InvYear, InventoryComplexID(structure),
                            InventoryStructureID(structure), QStringLiteral("FLA"), InventoryFlareID(1));
}

qint64 count(BenchApp& app, const char* sql, const QVariantList& params = {}) {
    return app.s.Db->scalar(QString::fromLatin1(sql), params).toLongLong();
}

// A run that went wrong is reported as an error of the benchmark, never measured.
bool failed(benchmark::State& state, BenchApp& app, bool ok, const char* what) {
    if (ok)
        return false;
    const std::string text = std::string(what) + ": " + app.shownMessages().toStdString();
    state.SkipWithError(text.c_str());
    return true;
}

// ---- Operations that only read: one copy of the inventory per benchmark ----

void BM_OpenDatabase(benchmark::State& state) {
    BenchApp app(inventory(state).full);
    app.s.DbPath = app.dbFile();
    for (auto _ : state) {
        bool opened = false;
        timed(state, [&] { opened = OpenDatabaseAndTables(app.s); });
        if (failed(state, app, opened && app.dialogs.shown.empty(), "opening failed"))
            break;
        CloseDatabase(app.s);
    }
}

void BM_BuildActivityTree(benchmark::State& state) {
    BenchApp app(inventory(state).full);
    app.start();
    for (auto _ : state)
        timed(state, [&] { RefreshTree(app.s); });
    failed(state, app, app.s.EditMode == EditMode::Activity && app.dialogs.shown.empty(), "activity tree");
    state.counters["nodes"] = app.tree().count();
}

void BM_BuildDescriptionTree(benchmark::State& state) {
    BenchApp app(inventory(state).full);
    app.start();
    app.click("mnuSetEditMode");
    for (auto _ : state)
        timed(state, [&] { RefreshDescTree(app.s); });
    failed(state, app, app.s.EditMode == EditMode::Description && app.dialogs.shown.empty(), "description tree");
    state.counters["nodes"] = app.tree().count();
}

// ---- What the user waits for: the real windows (offscreen), drawn ----

// The activity tree rebuilt and drawn in its view, as after adding a month or an export.
void BM_ShowActivityTree(benchmark::State& state) {
    BenchApp app(inventory(state).full, OnScreen::Yes);
    app.start();
    app.drawWindow();
    for (auto _ : state) {
        bool drawn = false;
        timed(state, [&] {
            RefreshTree(app.s);
            drawn = app.drawTree();
        });
        if (failed(state, app, drawn, "drawing the tree"))
            break;
    }
    failed(state, app, app.s.EditMode == EditMode::Activity && app.dialogs.shown.empty(), "activity tree");
    state.counters["nodes"] = app.tree().count();
}

// The yardstick of the activity tree: the statements its rebuild runs (the node click on the
// operator that ends it included), recorded once per inventory and replayed by SQLite alone.
const StatementTrace& activityTreeTrace(benchmark::State& state) {
    static std::map<int, StatementTrace> traces;
    return recordOnce(
        traces, state, "activity tree", [](BenchApp&) {}, [](BenchApp& app) { RefreshTree(app.s); },
        [](BenchApp& app) { return app.dialogs.shown.empty(); });
}

void BM_ActivityTreeReplay(benchmark::State& state) {
    measureReplay(state, activityTreeTrace(state), Copy::Shared);   // the trace only reads
}

// One switch of the edit mode from the Edit menu, timed until the window is drawn in the new
// mode; the switch back is not timed.
void switchMode(benchmark::State& state, EditMode timedFrom) {
    BenchApp app(inventory(state).full, OnScreen::Yes);
    app.start();
    app.drawWindow();
    for (auto _ : state) {
        if (app.s.EditMode != timedFrom) {
            app.click("mnuSetEditMode");
            app.drawWindow();
        }
        bool drawn = false;
        timed(state, [&] {
            app.click("mnuSetEditMode");
            drawn = app.drawWindow();
        });
        if (failed(state, app, drawn && app.s.EditMode != timedFrom && app.dialogs.shown.empty(), "switching modes"))
            break;
    }
}

void BM_SwitchToDescription(benchmark::State& state) {
    switchMode(state, EditMode::Activity);
}

void BM_SwitchToActivity(benchmark::State& state) {
    switchMode(state, EditMode::Description);
}

// From the program's start (settings read, database opened) to its main window shown and
// drawn with the tree of its edit mode.
void BM_StartShown(benchmark::State& state) {
    for (auto _ : state) {
        BenchApp app(inventory(state).full, OnScreen::Yes);
        bool drawn = false;
        timed(state, [&] {
            Main(app.s);
            drawn = app.drawWindow();
        });
        if (failed(state, app, drawn && !app.s.ended && app.s.dbOpen() && app.dialogs.shown.empty(), "start-up"))
            break;
    }
}

// Clicks on two nodes of the same kind in turn, so that every click changes the selection.
void selectInTurn(benchmark::State& state, BenchApp& app, const QString& a, const QString& b) {
    forms::TreeView& tree = app.tree();
    tree.nodeClick(a);   // the first click of a kind may load its screen: not measured
    tree.nodeClick(b);
    bool first = true;
    for (auto _ : state) {
        const QString& key = first ? a : b;
        first = !first;
        timed(state, [&] { tree.nodeClick(key); });
    }
    failed(state, app, app.dialogs.shown.empty(), "selecting");
}

void BM_SelectStructureMonth(benchmark::State& state) {
    BenchApp app(inventory(state).full);
    app.start();
    const int i = middle(state);
    selectInTurn(state, app, structureMonthKey(app.s, i, 6), structureMonthKey(app.s, i + 1, 7));
}

void BM_SelectEquipmentMonth(benchmark::State& state) {
    BenchApp app(inventory(state).full);
    app.start();
    const int i = middle(state);
    selectInTurn(state, app, flareMonthKey(app.s, i, 6), flareMonthKey(app.s, i + 1, 7));
}

// The trees and the QC walk locate rows once per row, so a search must be served by an index
// and never scan from the first row: a thousand searches of equipment months, each for a
// piece and month picked at random, on the shared recordset of all equipment months.
void BM_FindEquipmentMonths(benchmark::State& state) {
    BenchApp app(inventory(state).full);
    app.start();
    std::vector<std::pair<qint64, qint64>> months;
    app.s.Db->forEachRow(QStringLiteral("SELECT ED_ID_AK, EA_MO FROM EA_EQUIP_ACTV"), {}, [&](const db::Row& row) {
        months.emplace_back(row.at(0).toLongLong(), row.at(1).toLongLong());
    });
    std::mt19937 random(2017);
    std::uniform_int_distribution<size_t> pick(0, months.size() - 1);
    db::Recordset& rsEA = *app.s.rs.rsEA;
    for (auto _ : state) {
        bool found = true;
        timed(state, [&] {
            for (int i = 0; i < 1000 && found; ++i) {
                const auto& [ed, month] = months[pick(random)];
                rsEA.findFirst({{QStringLiteral("ED_ID_AK"), ed},
                                {QStringLiteral("EA_MO"), month},
                                {QStringLiteral("EA_YR"), app.s.InvYear}});
                found = !rsEA.noMatch() && rsEA.value(QStringLiteral("ED_ID_AK")).toLongLong() == ed;
            }
        });
        if (failed(state, app, found, "finding an equipment month"))
            break;
    }
    state.counters["rows"] = static_cast<double>(months.size());
}

// The File menu's description workbook, from its file dialog to "Done."; each measurement
// writes the workbook afresh over the one before.
void BM_DescriptionWorkbook(benchmark::State& state) {
    BenchApp app(inventory(state).full);
    app.start();
    const QString workbook = app.programDir() + QStringLiteral("/Descriptions.xlsx");
    for (auto _ : state) {
        app.dialogs.clear();
        app.dialogs.choosePath(workbook);
        timed(state, [&] { app.click("mnuSExport"); });
        if (failed(state, app, app.dialogs.texts() == QStringList{QStringLiteral("Done.")}, "the workbook"))
            break;
    }
}

// ---- Operations that write: a fresh copy of the inventory per measurement ----

void BM_SurveyQC(benchmark::State& state) {
    for (auto _ : state) {
        BenchApp app(inventory(state).full);
        app.start();
        app.tree().nodeClick(SurveyNodeKey(kInventoryCompany, kCheckedMonth, app.s.InvYear));
        app.dialogs.clear();
        timed(state, [&] { app.click("cmdQC"); });
        if (failed(state, app,
                   app.dialogs.shown.size() == 1 && app.dialogs.texts().front().startsWith(QStringLiteral("QC completed")),
                   "survey QC"))
            break;
        state.counters["findings"] =
            static_cast<double>(count(app, "SELECT COUNT(*) FROM QC WHERE Month = ?", {kCheckedMonth}));
    }
}

// The yardstick of the survey QC: the statements it runs, recorded once per inventory on a
// copy of its own, replayed by SQLite alone on a fresh copy for every measurement.
const StatementTrace& surveyQCTrace(benchmark::State& state) {
    static std::map<int, StatementTrace> traces;
    return recordOnce(
        traces, state, "survey QC",
        [](BenchApp& app) {
            app.tree().nodeClick(SurveyNodeKey(kInventoryCompany, kCheckedMonth, app.s.InvYear));
            app.dialogs.clear();
        },
        [](BenchApp& app) { app.click("cmdQC"); },
        [](BenchApp& app) {
            return app.dialogs.shown.size() == 1 &&
                   app.dialogs.texts().front().startsWith(QStringLiteral("QC completed"));
        });
}


void BM_SurveyQCReplay(benchmark::State& state) {
    measureReplay(state, surveyQCTrace(state));
}

void BM_StructureQC(benchmark::State& state) {
    for (auto _ : state) {
        BenchApp app(inventory(state).full);
        app.start();
        app.tree().nodeClick(structureMonthKey(app.s, middle(state), kCheckedMonth));
        app.dialogs.clear();
        timed(state, [&] { app.click("cmdQC"); });
        if (failed(state, app,
                   app.dialogs.shown.size() == 1 && app.dialogs.texts().front().startsWith(QStringLiteral("QC completed")),
                   "structure QC"))
            break;
    }
}

void BM_AddTwelfthSurvey(benchmark::State& state) {
    for (auto _ : state) {
        BenchApp app(inventory(state).beforeLastMonth);
        app.start();
        app.dialogs.clear();
        timed(state, [&] { app.click("mnuENewSurvey"); });
        if (failed(state, app,
                   app.s.MaxMonth == 12 && app.dialogs.texts() == QStringList{QStringLiteral(
                                                                       "Survey Month added to Activity Database")},
                   "adding the survey"))
            break;
    }
}

void BM_DeleteStructure(benchmark::State& state) {
    for (auto _ : state) {
        BenchApp app(inventory(state).full);
        app.start();
        app.click("mnuSetEditMode");
        const int i = middle(state);
        app.tree().nodeClick(DescStructureNodeKey(kInventoryCompany, InventoryComplexID(i), InventoryStructureID(i)));
        app.dialogs.clear();
        timed(state, [&] { app.click("mnuEDelete"); });   // the confirmation is answered OK
        if (failed(state, app, count(app, "SELECT COUNT(*) FROM PD_PLATFORM_DESC") == state.range(0) - 1,
                   "deleting the structure"))
            break;
    }
}

// The exports, each started from its File menu entry with the dialog scripted; only the
// dialog's action button is timed (the copy, its trim and its compaction), not the tree's
// rebuild when the dialog closes. Each copy is checked afterwards: sound, and holding the
// rows it should (check gets the live database and the copy).
using ExportCheck = std::function<bool(db::Database& live, db::Database& copy)>;

qint64 rows(db::Database& db, const char* sql, const QVariantList& params = {}) {
    return db.scalar(QString::fromLatin1(sql), params).toLongLong();
}

void exportThroughDialog(benchmark::State& state, const char* menu, const QString& dialog, const char* button,
                         const std::function<void(forms::Form&)>& choose, const QString& success,
                         const ExportCheck& check) {
    for (auto _ : state) {
        BenchApp app(inventory(state).full);
        app.start();
        const QString file = app.programDir() + QStringLiteral("/export.mdb");
        app.host.scripts[dialog] = [&](forms::Form& f) {
            choose(f);
            f[QStringLiteral("txtExportFilename")].setText(file);
            app.dialogs.clear();
            timed(state, [&] { f[QString::fromLatin1(button)].click(); });
            f[QStringLiteral("cmdCANCEL")].click();
        };
        app.click(menu);
        if (failed(state, app, app.dialogs.texts() == QStringList{success}, "exporting"))
            break;
        auto copy = db::Database::open(file);
        const bool sound = copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok") &&
                           copy->query(QStringLiteral("PRAGMA foreign_key_check")).empty();
        if (failed(state, app, sound && check(*app.s.Db, *copy), "checking the export"))
            break;
        state.counters["MB"] = static_cast<double>(QFileInfo(file).size()) / 1e6;
    }
}

void BM_ExportSurvey(benchmark::State& state) {
    exportThroughDialog(
        state, "mnuFExport", QStringLiteral("frmExportSurvey"), "cmdOK",
        [](forms::Form& f) { f.list(QStringLiteral("lvwSurveys")).setSelectedIndex(kCheckedMonth - 1); },
        QStringLiteral("Completed exporting Survey: %1/2017").arg(kCheckedMonth, 2, 10, QLatin1Char('0')),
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
    exportThroughDialog(state, "mnuFExportInventory", QStringLiteral("frmExportInventory"), "cmdOK",
                        [](forms::Form&) {}, QStringLiteral("Completed exporting TULVE inventory."),
                        [](db::Database& live, db::Database& copy) {
                            for (const char* sql : {"SELECT COUNT(*) FROM EA_EQUIP_ACTV", "SELECT COUNT(*) FROM QC",
                                                    "SELECT COUNT(*) FROM PA_PLATFORM_ACTV"}) {
                                if (rows(copy, sql) != rows(live, sql))
                                    return false;
                            }
                            return true;
                        });
}

void BM_ExportStructure(benchmark::State& state) {
    const int i = middle(state);
    exportThroughDialog(
        state, "mnuEStructS", QStringLiteral("frmExportStructure"), "cmdExport",
        [i](forms::Form& f) { f.list(QStringLiteral("lvwStructures")).setSelectedIndex(i); },
        QStringLiteral("Done."), [](db::Database& live, db::Database& copy) {
            const QVariant pd = copy.scalar(QStringLiteral("SELECT PD_ID_AK FROM PD_PLATFORM_DESC"));
            const char* equipment = "SELECT COUNT(*) FROM ED_EQUIP_DESC WHERE PD_ID_AK = ?";
            return rows(copy, "SELECT COUNT(*) FROM PD_PLATFORM_DESC") == 1 &&
                   rows(copy, "SELECT COUNT(*) FROM ED_EQUIP_DESC") == rows(live, equipment, {pd}) &&
                   rows(copy, "SELECT COUNT(*) FROM EA_EQUIP_ACTV") ==
                       rows(live, "SELECT COUNT(*) FROM EA_EQUIP_ACTV E JOIN ED_EQUIP_DESC D USING (ED_ID_AK) "
                                  "WHERE D.PD_ID_AK = ?", {pd});
        });
}

// The inventory QA run of the whole year, started as File > "&Export Annual Inventory QA
// Summary Form" starts it (every month is added, so no question comes first).
void runInventoryQA(BenchApp& app) {
    app.dialogs.clear();
    app.dialogs.choosePath(app.programDir() + QStringLiteral("/summary.pdf"));
    app.click("frmInvQCPrint");
}

bool inventoryQADone(BenchApp& app) {
    return app.dialogs.shown.empty() && count(app, "SELECT COUNT(*) FROM QCInventory WHERE Level = 'ZSUMMARY'") == 1;
}

void BM_InventoryQA(benchmark::State& state) {
    for (auto _ : state) {
        BenchApp app(inventory(state).full);
        app.start();
        timed(state, [&] { runInventoryQA(app); });
        if (failed(state, app, inventoryQADone(app), "inventory QA"))
            break;
        state.counters["findings"] = static_cast<double>(count(app, "SELECT COUNT(*) FROM QCInventory"));
    }
}

// The yardstick of the QA run: its statements (the same tables read once, the same findings
// inserted), recorded once per inventory and replayed by SQLite alone on a fresh copy.
const StatementTrace& inventoryQATrace(benchmark::State& state) {
    static std::map<int, StatementTrace> traces;
    return recordOnce(traces, state, "inventory QA", [](BenchApp&) {}, runInventoryQA, inventoryQADone);
}

void BM_InventoryQAReplay(benchmark::State& state) {
    measureReplay(state, inventoryQATrace(state));
}

// The annual QA summary report of a QCInventory as large as the inventory's own findings: the
// findings the survey QC filed for the checked months, spread over all twelve months (month m
// takes the findings of checked month (m - 1) mod 5 + 1), the field's ID standing for its
// description, and the summary row. Only the report is timed.
constexpr int kChecked = InventoryShape{}.checkedMonths;

void FillQCInventoryFromSurveyQC(BenchApp& app) {
    db::Database& db = *app.s.Db;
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
    BenchApp app(inventory(state).full);
    app.start();
    FillQCInventoryFromSurveyQC(app);
    const QString pdf = app.programDir() + QStringLiteral("/summary.pdf");
    for (auto _ : state) {
        app.shell.opened.clear();
        timed(state, [&] { WriteInventoryQaReport(app.s, pdf); });
        if (failed(state, app, app.shell.opened == QStringList{pdf}, "the QA report"))
            break;
    }
    state.counters["findings"] = static_cast<double>(count(app, "SELECT COUNT(*) FROM QCInventory") - 1);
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
        BenchApp app;
        app.scriptRegistration();
        app.start();
        app.dialogs.clear();
        ImportOutcome outcome = ImportOutcome::Failed;
        timed(state, [&] {
            auto file = ImportFile::open(inventory(state).full);
            std::vector<StructureChoice> chosen;
            for (const ImportStructureRow& row : file->structures())
                chosen.push_back({row.complexId, row.structureId});
            outcome = ImportStructures(app.s, *file, chosen);
        });
        if (failed(state, app,
                   outcome == ImportOutcome::Imported &&
                       count(app, "SELECT COUNT(*) FROM PD_PLATFORM_DESC") == state.range(0),
                   "importing the structures"))
            break;
        state.counters["rows"] = static_cast<double>(count(app, "SELECT COUNT(*) FROM EA_EQUIP_ACTV"));
    }
}

// ---- Registration and the summary of the figures ----

struct Operation {
    const char* function;
    const char* title;
    double targetMs;      // at L (every size for selections); 0 when only growth is bounded
    bool everySize;
    double maxGrowth = 6;   // L/M for an inventory five times as large
};

const Operation kOperations[] = {
    {"BM_OpenDatabase", "Open the database", 2000, false},
    {"BM_BuildActivityTree", "Build the activity tree", 2000, false, 5.5},
    {"BM_BuildDescriptionTree", "Build the description tree", 2000, false},
    {"BM_ShowActivityTree", "Build the activity tree into its view, drawn", 2000, false, 5.5},
    {"BM_ActivityTreeReplay", "Its statements replayed by SQLite alone", 0, false},
    {"BM_SwitchToDescription", "Switch to Description Edit Mode, drawn", 0, false},
    {"BM_SwitchToActivity", "Switch to Activity Edit Mode, drawn", 0, false},
    {"BM_StartShown", "Start to the main window drawn", 500, false},
    {"BM_SelectStructureMonth", "Select a structure-month node", 20, true},
    {"BM_SelectEquipmentMonth", "Select an equipment-month node", 20, true},
    {"BM_FindEquipmentMonths", "Find 1000 equipment months at random", 1000, false},
    {"BM_DescriptionWorkbook", "Write the description workbook", 5000, false},
    {"BM_SurveyQC", "QC of one survey month", 5000, false},
    {"BM_SurveyQCReplay", "Its statements replayed by SQLite alone", 0, false},
    {"BM_StructureQC", "QC of one structure month", 0, false},
    {"BM_AddTwelfthSurvey", "Add the twelfth monthly survey", 3000, false, 5.5},
    {"BM_DeleteStructure", "Delete a structure", 0, false},
    {"BM_ExportSurvey", "Export a survey month", 2000, false},
    {"BM_ExportInventory", "Export the inventory", 2000, false},
    {"BM_ExportStructure", "Export one structure", 2000, false},
    {"BM_InventoryQA", "Inventory QA run of the year", 3000, false, 5.5},
    {"BM_InventoryQAReplay", "Its statements replayed by SQLite alone", 0, false, 5.5},
    {"BM_QaReport", "QA summary report", 5000, false},
    {"BM_ImportStructures", "Import every structure into a new inventory", 0, false},
};

// Each operation measured against the same work done by SQLite alone.
const std::pair<const char*, const char*> kYardsticks[] = {
    {"BM_SurveyQC", "BM_SurveyQCReplay"},
    {"BM_ShowActivityTree", "BM_ActivityTreeReplay"},
    {"BM_InventoryQA", "BM_InventoryQAReplay"},
};

// Keeps the time per iteration of every run for the summary, and prints as the console does.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const double ms = run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            figures_[run.run_name.function_name][std::stoi(run.run_name.args)] = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // A Markdown table: the figures per size, the growth from M to L and the targets.
    void printSummary() const {
        std::printf("\n| operation | S (10) | M (100) | L (500) | L/M | target |\n|---|---:|---:|---:|---:|---|\n");
        bool allMet = true;
        for (const Operation& op : kOperations) {
            auto it = figures_.find(op.function);
            if (it == figures_.end())
                continue;
            const auto& bySize = it->second;
            std::string row = std::string("| ") + op.title;
            bool met = true;
            for (int size : kSizes) {
                auto f = bySize.find(size);
                row += " | " + (f == bySize.end() ? std::string("–") : format(f->second));
                if (f != bySize.end() && op.targetMs > 0 && (op.everySize || size == kSizes[2]) && f->second >= op.targetMs)
                    met = false;
            }
            auto m = bySize.find(kSizes[1]);
            auto l = bySize.find(kSizes[2]);
            if (m != bySize.end() && l != bySize.end() && m->second > 0) {
                const double growth = l->second / m->second;
                char text[32];
                std::snprintf(text, sizeof text, "%.2f", growth);
                row += std::string(" | ") + text;
                if (growth > op.maxGrowth)
                    met = false;
            } else {
                row += " | –";
            }
            std::string target = op.targetMs > 0 ? std::string(op.everySize ? "< " : "L < ") + format(op.targetMs) + ", "
                                                 : std::string();
            char growth[32];
            std::snprintf(growth, sizeof growth, "L/M ≤ %g", op.maxGrowth);
            target += growth;
            row += " | " + target + (met ? "" : " (missed)") + " |\n";
            std::fputs(row.c_str(), stdout);
            allMet = allMet && met;
        }
        std::printf("\n%s\n", allMet ? "Every measured figure meets its target." : "Some figures miss their target.");
        printYardstick();
    }

private:
    // Each operation as a multiple of the same statements run by SQLite alone.
    void printYardstick() const {
        for (const auto& [operation, yardstick] : kYardsticks) {
            auto op = figures_.find(operation);
            auto raw = figures_.find(yardstick);
            if (op == figures_.end() || raw == figures_.end())
                continue;
            std::string line = std::string(titleOf(operation)) + " / its statements on SQLite alone:";
            for (int size : kSizes) {
                auto a = op->second.find(size);
                auto b = raw->second.find(size);
                if (a == op->second.end() || b == raw->second.end() || b->second <= 0)
                    continue;
                char text[48];
                std::snprintf(text, sizeof text, " %d structures %.2fx;", size, a->second / b->second);
                line += text;
            }
            std::printf("%s (aim: within 2x)\n", line.c_str());
        }
    }

    static const char* titleOf(const char* function) {
        for (const Operation& op : kOperations)
            if (std::strcmp(op.function, function) == 0)
                return op.title;
        return function;
    }

    static std::string format(double ms) {
        char text[32];
        if (ms >= 1000)
            std::snprintf(text, sizeof text, "%.2f s", ms / 1000);
        else if (ms >= 10)
            std::snprintf(text, sizeof text, "%.0f ms", ms);
        else
            std::snprintf(text, sizeof text, "%.2f ms", ms);
        return text;
    }

    std::map<std::string, std::map<int, double>> figures_;
};

// Operations that write start every measurement on a fresh copy and a freshly started
// program, which costs more than most operations: they run a fixed number of times.
constexpr int kWritingIterations = 8;

void registerBenchmarks() {
    using Function = void (*)(benchmark::State&);
    const struct {
        const char* name;
        Function function;
        bool writes;
    } functions[] = {
        {"BM_OpenDatabase", BM_OpenDatabase, false},
        {"BM_BuildActivityTree", BM_BuildActivityTree, false},
        {"BM_BuildDescriptionTree", BM_BuildDescriptionTree, false},
        {"BM_ShowActivityTree", BM_ShowActivityTree, false},
        {"BM_ActivityTreeReplay", BM_ActivityTreeReplay, false},
        {"BM_SwitchToDescription", BM_SwitchToDescription, false},
        {"BM_SwitchToActivity", BM_SwitchToActivity, false},
        {"BM_StartShown", BM_StartShown, true},
        {"BM_SelectStructureMonth", BM_SelectStructureMonth, false},
        {"BM_SelectEquipmentMonth", BM_SelectEquipmentMonth, false},
        {"BM_FindEquipmentMonths", BM_FindEquipmentMonths, false},
        {"BM_DescriptionWorkbook", BM_DescriptionWorkbook, false},
        {"BM_SurveyQC", BM_SurveyQC, true},
        {"BM_SurveyQCReplay", BM_SurveyQCReplay, true},
        {"BM_StructureQC", BM_StructureQC, true},
        {"BM_AddTwelfthSurvey", BM_AddTwelfthSurvey, true},
        {"BM_DeleteStructure", BM_DeleteStructure, true},
        {"BM_ExportSurvey", BM_ExportSurvey, true},
        {"BM_ExportInventory", BM_ExportInventory, true},
        {"BM_ExportStructure", BM_ExportStructure, true},
        {"BM_InventoryQA", BM_InventoryQA, true},
        {"BM_InventoryQAReplay", BM_InventoryQAReplay, true},
        {"BM_QaReport", BM_QaReport, true},
        {"BM_ImportStructures", BM_ImportStructures, true},
    };
    for (const auto& f : functions) {
        auto* b = benchmark::RegisterBenchmark(f.name, f.function);
        for (int size : kSizes)
            b->Arg(size);
        b->UseManualTime()->Unit(benchmark::kMillisecond);
        if (f.writes)
            b->Iterations(kWritingIterations);
    }
}

// Takes this program's own options out of the argument list: --data=<folder> for the
// generated inventories, --reuse to take inventories left there by an earlier run.
void takeOwnOptions(int& argc, char** argv, QString& folder, bool& reuse) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--data=", 7) == 0)
            folder = QString::fromLocal8Bit(argv[i] + 7);
        else if (std::strcmp(argv[i], "--reuse") == 0)
            reuse = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

// The offscreen platform says for every window raised that it cannot raise it; the windows
// are drawn all the same, and the figures stay readable without it.
QtMessageHandler gQtMessages = nullptr;

void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text == QLatin1String("This plugin does not support raise()"))
        return;
    gQtMessages(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
    gQtMessages = qInstallMessageHandler(quietOffscreen);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QString folder = QStringLiteral(TULVE_BENCH_DATA_DIR);
    bool reuse = false;
    takeOwnOptions(argc, argv, folder, reuse);
    QApplication application(argc, argv);
    gCache = std::make_unique<InventoryCache>(folder, reuse);

    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf("Equipment modules %s.\n", EquipmentModulesRegistered() ? "registered" : "not built: equipment is not checked");
    SummaryReporter reporter;
    try {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    reporter.printSummary();
    for (const auto& [structures, files] : gCache->files())
        if (files.generationSeconds > 0)
            std::printf("Generated the inventory of %d structures in %.1f s.\n", structures, files.generationSeconds);
    benchmark::Shutdown();
    return 0;
}
