/*
 * Runs the benchmark process. BenchmarkMain takes out the harness's own options, makes the Qt
 * application and the inventory cache, registers each operation at the three sizes and runs Google
 * Benchmark through a reporter that keeps every figure. Measurements time themselves (timed), and
 * failures become skipped benchmarks, through failed() or an exception. The cache is a file-scope
 * pointer that exists only from BenchmarkMain's setup to its end, so inventory() may be called
 * only from benchmarks run there. After the run the reporter prints a Markdown table of the
 * figures against each operation's targets, then each operation's ratio to its SQLite-only replay.
 */
#include "bench/harness.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace tulve::bench {

namespace {

// Set by BenchmarkMain before any benchmark is registered and reset after the run; inventory()
// relies on it being set.
std::unique_ptr<InventoryCache> gCache;

}  // namespace

const InventoryFiles& inventory(benchmark::State& state) {
    // range(0) is the size given by Arg() from kSizes, so every benchmark at one size shares the
    // same cached files.
    return gCache->get(static_cast<int>(state.range(0)));
}

// Returns true when the caller must stop measuring; the skip message joins `what` with every
// dialog text shown, for example "saving: first | second".
bool failed(benchmark::State& state, const ProgramCopy& app, bool ok, const char* what) {
    if (ok)
        return false;
    const std::string text = std::string(what) + ": " + app.shownMessages().toStdString();
    state.SkipWithError(text.c_str());
    return true;
}

void measureReplay(benchmark::State& state, const StatementTrace& trace, Copy copies) {
    // The shared copy is made once, before the loop, so all iterations read the same file.
    std::optional<ProgramCopy> shared;
    if (copies == Copy::Shared)
        shared.emplace(inventory(state).full);
    for (auto _ : state) {
        std::optional<ProgramCopy> fresh;
        // A fresh copy is made inside the loop but outside timed(), so copying the file is never
        // part of the measured time.
        if (copies == Copy::Fresh)
            fresh.emplace(inventory(state).full);
        const ProgramCopy& copy = copies == Copy::Fresh ? *fresh : *shared;
        qint64 rows = 0;
        try {
            timed(state, [&] { rows = ReplayStatements(copy.dbFile(), trace); });
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            // Breaking ends the iterations once a replay has failed, so no later figure mixes in
            // with the error.
            break;
        }
        // Set on every iteration, so the counters keep the last iteration's values.
        state.counters["statements"] = static_cast<double>(trace.size());
        state.counters["rows"] = static_cast<double>(rows);
    }
}

namespace {

// Keeps the time per iteration of every run for the summary, and prints as the console does.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter(std::span<const Operation> operations, std::span<const Yardstick> yardsticks)
        : ConsoleReporter(OO_Tabular), operations_(operations), yardsticks_(yardsticks) {}

    // With repetitions (--benchmark_repetitions) the figure is their median, as the run
    // reports it, whether or not the single runs are shown.
    void ReportRuns(const std::vector<Run>& runs) override {
        // A run with an error is left out of the figures, so the summary shows "–" for it.
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median)
                continue;
            // The adjusted time is in the run's unit; dividing by the unit's multiplier gives
            // seconds and 1e3 turns them into milliseconds, e.g. 12 in kMillisecond (multiplier
            // 1e3) gives 12 ms.
            const double ms = run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // args is the text of the size argument, e.g. "500"; a later run with the same name
            // and size overwrites an earlier figure.
            figures_[run.run_name.function_name][std::stoi(run.run_name.args)] = ms;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // A Markdown table: the figures per size, the growth from M to L and the targets.
    void printSummary() const {
        std::printf("\n| operation | S (10) | M (100) | L (500) | L/M | target |\n|---|---:|---:|---:|---:|---|\n");
        bool allMet = true;
        for (const Operation& op : operations_) {
            auto it = figures_.find(op.function);
            if (it == figures_.end())
                continue;
            const auto& bySize = it->second;
            std::string row = std::string("| ") + op.title;
            bool met = true;
            for (int size : kSizes) {
                auto f = bySize.find(size);
                row += " | " + (f == bySize.end() ? std::string("–") : format(f->second));
                // Only sizes the target covers count: every size, or L alone. A figure equal to
                // the target misses it, e.g. target 200 ms at L alone: S at 250 ms still meets it,
                // L at 200 ms misses.
                if (f != bySize.end() && op.targetMs > 0 && (op.everySize || size == kSizes[2]) && f->second >= op.targetMs)
                    met = false;
            }
            auto m = bySize.find(kSizes[1]);
            auto l = bySize.find(kSizes[2]);
            // Growth needs both M and L and a positive M, e.g. M 40 ms and L 220 ms give 5.50, met
            // against a limit of 6.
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
            // For example "L < 200 ms, L/M ≤ 6"; with no time target only the growth bound is
            // printed.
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
        // A yardstick is printed only when both its operation and its replay were measured, and a
        // size is left out when either figure is missing or the replay figure is not positive.
        for (const Yardstick& y : yardsticks_) {
            auto op = figures_.find(y.operation);
            auto raw = figures_.find(y.replay);
            if (op == figures_.end() || raw == figures_.end())
                continue;
            std::string line = std::string(titleOf(y.operation)) + " / its statements on SQLite alone:";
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

    const char* titleOf(const char* function) const {
        // Falls back to the function name when no operation carries it.
        for (const Operation& op : operations_)
            if (std::strcmp(op.function, function) == 0)
                return op.title;
        return function;
    }

    static std::string format(double ms) {
        // 1500 prints as "1.50 s", 42.4 as "42 ms", 3.14 as "3.14 ms".
        char text[32];
        if (ms >= 1000)
            std::snprintf(text, sizeof text, "%.2f s", ms / 1000);
        else if (ms >= 10)
            std::snprintf(text, sizeof text, "%.0f ms", ms);
        else
            std::snprintf(text, sizeof text, "%.2f ms", ms);
        return text;
    }

    std::span<const Operation> operations_;
    std::span<const Yardstick> yardsticks_;
    std::map<std::string, std::map<int, double>> figures_;
};

// Operations that write start every measurement on a fresh copy and a freshly started
// program, which costs more than most operations: they run a fixed number of times.
constexpr int kWritingIterations = 8;

void registerBenchmarks(std::span<const Operation> operations) {
    for (const Operation& op : operations) {
        auto* b = benchmark::RegisterBenchmark(op.function, op.run);
        for (int size : kSizes)
            b->Arg(size);
        // Manual time makes the figure the wall-clock time passed to SetIterationTime, not the
        // loop's own time.
        b->UseManualTime()->Unit(benchmark::kMillisecond);
        if (op.writes)
            b->Iterations(kWritingIterations);
    }
}

// Takes this program's own options out of the argument list: --data=<folder> for the
// generated inventories, --reuse to take inventories left there by an earlier run.
void takeOwnOptions(int& argc, char** argv, QString& folder, bool& reuse) {
    // Index 0, the program name, always stays; every argument that is not the harness's own moves
    // down, e.g. "prog --data=x --benchmark_filter=y" becomes "prog --benchmark_filter=y" with
    // argc 2.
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
    // Only this exact text is dropped; every other message goes on to the handler that was
    // installed before.
    if (text == QLatin1String("This plugin does not support raise()"))
        return;
    gQtMessages(type, context, text);
}

}  // namespace

int BenchmarkMain(int argc, char** argv, std::span<const Operation> operations, std::span<const Yardstick> yardsticks,
                  const std::function<std::unique_ptr<QCoreApplication>(int&, char**)>& makeApplication) {
    // Installed first, so messages from making the application are filtered too.
    gQtMessages = qInstallMessageHandler(quietOffscreen);
    // Must come before the application is made, since the platform is chosen when it is made; a
    // platform set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QString folder = QStringLiteral(TULVE_BENCH_DATA_DIR);
    bool reuse = false;
    // The own options leave argv before both the application and Google Benchmark parse it, so
    // neither reports them as unknown.
    takeOwnOptions(argc, argv, folder, reuse);
    const std::unique_ptr<QCoreApplication> application = makeApplication(argc, argv);
    gCache = std::make_unique<InventoryCache>(folder, reuse);

    // Registration must come before Initialize, which applies filters and the other options to the
    // registered benchmarks.
    registerBenchmarks(operations);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf("Equipment modules %s.\n", EquipmentModulesRegistered() ? "registered" : "not built: equipment is not checked");
    SummaryReporter reporter(operations, yardsticks);
    // An exception thrown by a benchmark (a failed recording or generation) ends the whole run
    // with status 1 and no summary.
    try {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    reporter.printSummary();
    // generationSeconds stays 0 for reused files, so only inventories generated in this run are
    // reported.
    for (const auto& [structures, files] : gCache->files())
        if (files.generationSeconds > 0)
            std::printf("Generated the inventory of %d structures in %.1f s.\n", structures, files.generationSeconds);
    benchmark::Shutdown();
    // Reset after Shutdown, which ends the last use of the cache.
    gCache.reset();
    return 0;
}

}  // namespace tulve::bench
