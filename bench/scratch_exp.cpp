/*
 * Times tree rebuilds on one or more inventory files. The first argument picks "actv" or "desc",
 * and every later argument is a database file. For each file it starts a BenchApp and optionally
 * overrides the SQLite cache size. It then times five rebuilds of the chosen tree, times single
 * runs of the parts a rebuild is made of, and prints node count, best, mean and per-node cost.
 */
#include "bench/bench_app.h"
#include "bench/inventory.h"
#include "core/startup.h"
#include "core/trees.h"
#include <QApplication>
#include <QSqlQuery>
#include <QElapsedTimer>
#include <cstdio>
using namespace tulve; using namespace tulve::bench;
int main(int argc, char** argv) {
    // Set before QApplication is constructed, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication a(argc, argv);
    // Any word other than "actv" or "desc" leaves the timed loop empty, so only the part timings
    // mean anything.
    const QString what = QString::fromLatin1(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const QString file = QString::fromLatin1(argv[i]);
        BenchApp app(file);
        app.start();
        if (qEnvironmentVariableIsSet("CACHE")) app.s.Db->query(QStringLiteral("PRAGMA cache_size=-") + qEnvironmentVariable("CACHE"));
        std::printf("cache_size %s\n", qPrintable(app.s.Db->scalar("PRAGMA cache_size").toString()));
        // The edit-mode menu item is clicked once, before any timing, so that switch is not
        // measured.
        if (what == "desc") app.click("mnuSetEditMode");
        // best starts far above any real time so the first run replaces it. The mean is sum / 5.
        double best = 1e9, sum = 0; int n = 5;
        for (int k = 0; k < n; ++k) {
            QElapsedTimer t; t.start();
            if (what == "actv") RefreshTree(app.s); else if (what == "desc") RefreshDescTree(app.s);
            double ms = t.nsecsElapsed() / 1e6; best = std::min(best, ms); sum += ms;
        }
        {
            // Times one call of f and prints it in milliseconds. Each part is a single sample, so
            // it is noisier than the best of five above.
            auto T = [&](const char* name, auto f) { QElapsedTimer t; t.start(); f(); std::printf("  %s %.1f ms\n", name, t.nsecsElapsed()/1e6); };
            T("clear", [&]{ app.tree().clear(); });
            T("requery", [&]{ app.s.rs.rsPA->requery(); app.s.rs.rsPD->requery(); for (auto& [k,v]: app.s.rs.rsEA_) v->requery(); for (auto& [k,v]: app.s.rs.rsED_) v->requery(); app.s.rs.rsEA->requery(); app.s.rs.rsED->requery(); });
            // Materializes each activity-tree type's join through Db->query. Types not in the
            // activity tree are skipped.
            T("queries", [&]{ size_t rows = 0; for (const EquipType& type : EquipTypes()) { if (!type.inActivityTree) continue; rows += app.s.Db->query(QStringLiteral("SELECT T.EA_ID_AK, EA.EA_MO, EA.EA_YR, ED.ED_TULVE_EQUIP_ID, PD.VESK_CO_NUM, PD.CMPLX_ID_NUM, PD.STRUCT_NUM, EA.EA_ID_AK, ED.ED_ID_AK, PD.PD_ID_AK FROM EA_%1 T LEFT JOIN EA_EQUIP_ACTV EA ON EA.EA_ID_AK = T.EA_ID_AK LEFT JOIN ED_EQUIP_DESC ED ON ED.ED_ID_AK = EA.ED_ID_AK LEFT JOIN PD_PLATFORM_DESC PD ON PD.PD_ID_AK = ED.PD_ID_AK ORDER BY T.rowid").arg(QString::fromLatin1(type.code))).size(); } });
            // The same joins read row by row with a forward-only QSqlQuery, touching all ten
            // columns. Compared with "queries", the difference is the cost of materializing.
            T("stream", [&]{ size_t rows = 0; for (const EquipType& type : EquipTypes()) { if (!type.inActivityTree) continue; QSqlQuery q(app.s.Db->handle()); q.setForwardOnly(true); q.exec(QStringLiteral("SELECT T.EA_ID_AK, EA.EA_MO, EA.EA_YR, ED.ED_TULVE_EQUIP_ID, PD.VESK_CO_NUM, PD.CMPLX_ID_NUM, PD.STRUCT_NUM, EA.EA_ID_AK, ED.ED_ID_AK, PD.PD_ID_AK FROM EA_%1 T LEFT JOIN EA_EQUIP_ACTV EA ON EA.EA_ID_AK = T.EA_ID_AK LEFT JOIN ED_EQUIP_DESC ED ON ED.ED_ID_AK = EA.ED_ID_AK LEFT JOIN PD_PLATFORM_DESC PD ON PD.PD_ID_AK = ED.PD_ID_AK ORDER BY T.rowid").arg(QString::fromLatin1(type.code))); while (q.next()) { for (int c = 0; c < 10; ++c) (void)q.value(c); ++rows; } } });
            // The same comparison on rowids alone: streamed into a vector here, materialized by
            // Db->query below.
            T("rowids", [&]{ QSqlQuery q(app.s.Db->handle()); q.setForwardOnly(true); q.exec("SELECT rowid FROM EA_EQUIP_ACTV ORDER BY rowid"); std::vector<qint64> v; while (q.next()) v.push_back(q.value(0).toLongLong()); });
            T("rowids-mat", [&]{ app.s.Db->query("SELECT rowid FROM EA_EQUIP_ACTV ORDER BY rowid"); });
            // Runs last, so the tree is filled again when its count is printed.
            T("refresh", [&]{ RefreshTree(app.s); });
        }
        // per-node is best in ms times 1000 over the node count, in µs: 50 ms over 10000 nodes
        // gives 5.00 µs.
        std::printf("%s nodes=%d best=%.1f ms avg=%.1f ms per-node=%.2f us\n", argv[i], app.tree().count(), best, sum / n, best * 1000 / app.tree().count());
    }
}
