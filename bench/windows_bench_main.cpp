// The benchmark of what the user waits for on the program's windows: start-up to the main
// window shown, the switch of the edit mode, the activity tree drawn in its view, node clicks,
// and the survey and structure QC (which read the fields as the screens show them). It runs
// the program with its windows on the inventories of the benchmark of the procedures
// (tulve_bench), generated once per run.
#include "bench/bench_app.h"
#include "bench/harness.h"
#include "core/startup.h"
#include "core/trees.h"

#include <QApplication>

using namespace tulve;
using namespace tulve::bench;

namespace {

QString structureMonthKey(const Session& s, int structure, int month) {
    return StructureNodeKey(kInventoryCompany, month, s.inv().InvYear, InventoryComplexID(structure),
                            InventoryStructureID(structure));
}

QString flareMonthKey(const Session& s, int structure, int month) {
    return EquipmentNodeKey(kInventoryCompany, month, s.inv().InvYear, InventoryComplexID(structure),
                            InventoryStructureID(structure), QStringLiteral("FLA"), InventoryFlareID(1));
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
    failed(state, app, app.s.nav.EditMode == EditMode::Activity && app.dialogs.shown.empty(), "activity tree");
    state.counters["nodes"] = app.tree().count();
}

// The yardstick of the activity tree: the statements its rebuild runs (the node click on the
// operator that ends it included), recorded once per inventory and replayed by SQLite alone.
const StatementTrace& activityTreeTrace(benchmark::State& state) {
    static std::map<int, StatementTrace> traces;
    return recordOnce<BenchApp>(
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
        if (app.s.nav.EditMode != timedFrom) {
            app.click("mnuSetEditMode");
            app.drawWindow();
        }
        bool drawn = false;
        timed(state, [&] {
            app.click("mnuSetEditMode");
            drawn = app.drawWindow();
        });
        if (failed(state, app, drawn && app.s.nav.EditMode != timedFrom && app.dialogs.shown.empty(),
                   "switching modes"))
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

// ---- The QC of the screens: a fresh copy of the inventory per measurement ----

// The QC button of the node with the key, clicked once the node is selected.
void selectForQC(BenchApp& app, const QString& key) {
    app.tree().nodeClick(key);
    app.dialogs.clear();
}

bool qcCompleted(BenchApp& app) {
    return app.dialogs.shown.size() == 1 && app.dialogs.texts().front().startsWith(QStringLiteral("QC completed"));
}

// The QC of the node with the key node gives; with monthFindings, the findings of the checked
// month are counted afterwards.
void measureQC(benchmark::State& state, const std::function<QString(const Session&)>& node, const char* what,
               bool monthFindings) {
    for (auto _ : state) {
        BenchApp app(inventory(state).full);
        app.start();
        selectForQC(app, node(app.s));
        timed(state, [&] { app.click("cmdQC"); });
        if (failed(state, app, qcCompleted(app), what))
            break;
        if (monthFindings)
            state.counters["findings"] =
                static_cast<double>(app.count("SELECT COUNT(*) FROM QC WHERE Month = ?", {kCheckedMonth}));
    }
}

QString checkedSurvey(const Session& s) {
    return SurveyNodeKey(kInventoryCompany, kCheckedMonth, s.inv().InvYear);
}

void BM_SurveyQC(benchmark::State& state) {
    measureQC(state, checkedSurvey, "survey QC", true);
}

// The yardstick of the survey QC: the statements it runs, recorded once per inventory on a
// copy of its own, replayed by SQLite alone on a fresh copy for every measurement.
const StatementTrace& surveyQCTrace(benchmark::State& state) {
    static std::map<int, StatementTrace> traces;
    return recordOnce<BenchApp>(
        traces, state, "survey QC", [](BenchApp& app) { selectForQC(app, checkedSurvey(app.s)); },
        [](BenchApp& app) { app.click("cmdQC"); }, qcCompleted);
}

void BM_SurveyQCReplay(benchmark::State& state) {
    measureReplay(state, surveyQCTrace(state));
}

void BM_StructureQC(benchmark::State& state) {
    const int i = middle(state);
    measureQC(state, [i](const Session& s) { return structureMonthKey(s, i, kCheckedMonth); }, "structure QC", false);
}

const Operation kOperations[] = {
    {"BM_ShowActivityTree", BM_ShowActivityTree, false, "Build the activity tree into its view, drawn", 2000, false, 5.5},
    {"BM_ActivityTreeReplay", BM_ActivityTreeReplay, false, "Its statements replayed by SQLite alone", 0, false},
    {"BM_SwitchToDescription", BM_SwitchToDescription, false, "Switch to Description Edit Mode, drawn", 0, false},
    {"BM_SwitchToActivity", BM_SwitchToActivity, false, "Switch to Activity Edit Mode, drawn", 0, false},
    {"BM_StartShown", BM_StartShown, true, "Start to the main window drawn", 500, false},
    {"BM_SelectStructureMonth", BM_SelectStructureMonth, false, "Select a structure-month node", 20, true},
    {"BM_SelectEquipmentMonth", BM_SelectEquipmentMonth, false, "Select an equipment-month node", 20, true},
    {"BM_SurveyQC", BM_SurveyQC, true, "QC of one survey month", 5000, false},
    {"BM_SurveyQCReplay", BM_SurveyQCReplay, true, "Its statements replayed by SQLite alone", 0, false},
    {"BM_StructureQC", BM_StructureQC, true, "QC of one structure month", 0, false},
};

// Each operation measured against the same work done by SQLite alone.
const Yardstick kYardsticks[] = {
    {"BM_SurveyQC", "BM_SurveyQCReplay"},
    {"BM_ShowActivityTree", "BM_ActivityTreeReplay"},
};

}  // namespace

int main(int argc, char** argv) {
    return BenchmarkMain(argc, argv, kOperations, kYardsticks, [](int& count, char** arguments) {
        return std::make_unique<QApplication>(count, arguments);
    });
}
