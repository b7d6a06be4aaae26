// The benchmark of large inventories: the user's operations on inventories of 10, 100 and 500
// structures, each generated once per run (see inventory.h). Operations that write run on a
// fresh copy of the inventory for every measurement; only the operation itself is timed.
#include "bench/bench_app.h"
#include "bench/inventory.h"
#include "bench/replay.h"
#include "core/startup.h"
#include "core/trees.h"
#include "exchange/structure_import.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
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
    const int size = static_cast<int>(state.range(0));
    auto it = traces.find(size);
    if (it != traces.end())
        return it->second;
    BenchApp app(inventory(state).full);
    app.start();
    app.tree().nodeClick(SurveyNodeKey(kInventoryCompany, kCheckedMonth, app.s.InvYear));
    app.dialogs.clear();
    StatementTrace trace = RecordStatements(*app.s.Db, [&] { app.click("cmdQC"); });
    if (app.dialogs.shown.size() != 1 || !app.dialogs.texts().front().startsWith(QStringLiteral("QC completed")))
        throw std::runtime_error("recording the survey QC failed: " + app.shownMessages().toStdString());
    return traces.emplace(size, std::move(trace)).first->second;
}

void BM_SurveyQCReplay(benchmark::State& state) {
    const StatementTrace& trace = surveyQCTrace(state);
    for (auto _ : state) {
        BenchApp copy(inventory(state).full);   // a fresh copy; the program is not started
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
};

const Operation kOperations[] = {
    {"BM_OpenDatabase", "Open the database", 2000, false},
    {"BM_BuildActivityTree", "Build the activity tree", 2000, false},
    {"BM_BuildDescriptionTree", "Build the description tree", 2000, false},
    {"BM_SelectStructureMonth", "Select a structure-month node", 20, true},
    {"BM_SelectEquipmentMonth", "Select an equipment-month node", 20, true},
    {"BM_SurveyQC", "QC of one survey month", 5000, false},
    {"BM_SurveyQCReplay", "Its statements replayed by SQLite alone", 0, false},
    {"BM_StructureQC", "QC of one structure month", 0, false},
    {"BM_AddTwelfthSurvey", "Add the twelfth monthly survey", 3000, false},
    {"BM_DeleteStructure", "Delete a structure", 0, false},
    {"BM_ImportStructures", "Import every structure into a new inventory", 0, false},
};

constexpr double kMaxGrowth = 6;   // L/M for an inventory five times as large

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
                if (growth > kMaxGrowth)
                    met = false;
            } else {
                row += " | –";
            }
            std::string target = op.targetMs > 0 ? std::string(op.everySize ? "< " : "L < ") + format(op.targetMs) + ", "
                                                 : std::string();
            target += "L/M ≤ 6";
            row += " | " + target + (met ? "" : " (missed)") + " |\n";
            std::fputs(row.c_str(), stdout);
            allMet = allMet && met;
        }
        std::printf("\n%s\n", allMet ? "Every measured figure meets its target." : "Some figures miss their target.");
        printYardstick();
    }

private:
    // The survey QC as a multiple of the same statements run by SQLite alone.
    void printYardstick() const {
        auto qc = figures_.find("BM_SurveyQC");
        auto raw = figures_.find("BM_SurveyQCReplay");
        if (qc == figures_.end() || raw == figures_.end())
            return;
        std::string line = "Survey QC / its statements on SQLite alone:";
        for (int size : kSizes) {
            auto a = qc->second.find(size);
            auto b = raw->second.find(size);
            if (a == qc->second.end() || b == raw->second.end() || b->second <= 0)
                continue;
            char text[48];
            std::snprintf(text, sizeof text, " %d structures %.2fx;", size, a->second / b->second);
            line += text;
        }
        std::printf("%s (aim: within 2x)\n", line.c_str());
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
        {"BM_SelectStructureMonth", BM_SelectStructureMonth, false},
        {"BM_SelectEquipmentMonth", BM_SelectEquipmentMonth, false},
        {"BM_SurveyQC", BM_SurveyQC, true},
        {"BM_SurveyQCReplay", BM_SurveyQCReplay, true},
        {"BM_StructureQC", BM_StructureQC, true},
        {"BM_AddTwelfthSurvey", BM_AddTwelfthSurvey, true},
        {"BM_DeleteStructure", BM_DeleteStructure, true},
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

}  // namespace

int main(int argc, char** argv) {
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
