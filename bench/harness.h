#pragma once

// What both benchmarks share: the inventories by size, the timing of one operation, the
// yardsticks (an operation's statements replayed by SQLite alone), and the run with its
// summary of every operation's figures against its targets.

#include "bench/inventory.h"
#include "bench/program.h"
#include "bench/replay.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

namespace tulve::bench {

// The sizes measured: S, M and L.
constexpr int kSizes[] = {10, 100, 500};
// The survey the QC measurements check: the first one the generator left unchecked.
constexpr int kCheckedMonth = InventoryShape{}.checkedMonths + 1;

// The inventory of the size a benchmark runs at, generated on first use (see InventoryCache).
const InventoryFiles& inventory(benchmark::State& state);

// Structures in the middle of the inventory, so that neither end of a table is favoured.
inline int middle(benchmark::State& state) {
    return static_cast<int>(state.range(0)) / 2;
}

// Runs the operation and reports its wall-clock time as the iteration's time.
template <typename F>
void timed(benchmark::State& state, F&& operation) {
    QElapsedTimer timer;
    timer.start();
    operation();
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
}

// A run that went wrong is reported as an error of the benchmark, never measured.
bool failed(benchmark::State& state, const ProgramCopy& app, bool ok, const char* what);

// Whether a replay takes a fresh copy of the inventory for every measurement.
enum class Copy { Fresh, Shared };

// Replays a recorded trace on a copy of the inventory (the program is not started): a fresh
// copy for every measurement, or for a trace that only reads, one copy for all of them.
void measureReplay(benchmark::State& state, const StatementTrace& trace, Copy copies = Copy::Fresh);

// A trace recorded once per inventory: the program started on a copy of its own, made ready by
// `prepare`, the operation recorded, and the recording refused unless `done` finds that the
// operation ended as the user would see it end. App is the program with its windows or
// without them.
template <typename App>
const StatementTrace& recordOnce(std::map<int, StatementTrace>& traces, benchmark::State& state, const char* what,
                                 const std::function<void(App&)>& prepare, const std::function<void(App&)>& operation,
                                 const std::function<bool(App&)>& done) {
    const int size = static_cast<int>(state.range(0));
    auto it = traces.find(size);
    if (it != traces.end())
        return it->second;
    App app(inventory(state).full);
    app.start();
    prepare(app);
    StatementTrace trace = RecordStatements(*app.s.inv().Db, [&] { operation(app); });
    if (!done(app))
        throw std::runtime_error(std::string("recording the ") + what + " failed: " + app.shownMessages().toStdString());
    return traces.emplace(size, std::move(trace)).first->second;
}

// An operation of a benchmark: its function, run at every size, and what the summary says of
// it.
struct Operation {
    const char* function;
    void (*run)(benchmark::State&);
    bool writes;          // starts every measurement on a fresh copy: a fixed number of runs
    const char* title;
    double targetMs;      // at L (every size for selections); 0 when only growth is bounded
    bool everySize;
    double maxGrowth = 6;   // L/M for an inventory five times as large
};

// An operation and its yardstick, both among the operations.
struct Yardstick {
    const char* operation;
    const char* replay;
};

// The benchmark's main(): takes its own options (--data=<folder> for the generated
// inventories, --reuse to take inventories left there by an earlier run), makes the
// application object (offscreen unless a platform is set), registers the operations at every
// size, runs those Google Benchmark's arguments select and prints the summary.
int BenchmarkMain(int argc, char** argv, std::span<const Operation> operations, std::span<const Yardstick> yardsticks,
                  const std::function<std::unique_ptr<QCoreApplication>(int&, char**)>& makeApplication);

}  // namespace tulve::bench
