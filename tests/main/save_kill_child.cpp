// The child process of the save-kill test: starts the program on a given database, edits the
// first month of structure 10002-B and ends the edit with End Edit & Save, killing itself
// (SIGKILL, as kill -9 would) just before the n-th write to any file of the database.
//
//   save_kill_child DATABASE KILL_AT
//
// KILL_AT 0 kills nothing. A run that was not killed prints the number of file writes the
// save made and ends with 0.

#include "core/startup.h"
#include "main/main_window.h"
#include "tests/support/app_fixture.h"

#include <QApplication>

#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// A file system layer over SQLite's own that counts the writes (xWrite, xTruncate and xSync of
// the database and its journal) while counting is on, and kills the process before the one
// chosen.
struct Counter {
    bool on = false;
    int writes = 0;
    int killAt = 0;
} gCounter;

sqlite3_vfs* gBase = nullptr;

struct CountingFile {
    sqlite3_file base;
    sqlite3_file* real;   // follows this struct in the same allocation
};

sqlite3_file* realOf(sqlite3_file* f) {
    return reinterpret_cast<CountingFile*>(f)->real;
}

void beforeWrite() {
    if (!gCounter.on)
        return;
    ++gCounter.writes;
    if (gCounter.writes == gCounter.killAt)
        std::raise(SIGKILL);
}

int xClose(sqlite3_file* f) {
    return realOf(f)->pMethods->xClose(realOf(f));
}
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    return realOf(f)->pMethods->xRead(realOf(f), buf, n, off);
}
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    beforeWrite();
    return realOf(f)->pMethods->xWrite(realOf(f), buf, n, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    beforeWrite();
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    beforeWrite();
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int xLock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xLock(realOf(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}

// Version 1 methods only: SQLite then uses no shared memory or memory mapping through this
// layer, which the program's rollback journal does not need.
const sqlite3_io_methods kMethods = {
    1, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock,
    xFileControl, xSectorSize, xDeviceCharacteristics,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<CountingFile*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->base.pMethods = nullptr;
    const int rc = gBase->xOpen(gBase, name, file->real, flags, outFlags);
    if (file->real->pMethods)
        file->base.pMethods = &kMethods;
    return rc;
}
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    beforeWrite();
    return gBase->xDelete(gBase, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return gBase->xAccess(gBase, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return gBase->xFullPathname(gBase, name, n, out);
}
int xRandomness(sqlite3_vfs*, int n, char* out) {
    return gBase->xRandomness(gBase, n, out);
}
int xSleep(sqlite3_vfs*, int micro) {
    return gBase->xSleep(gBase, micro);
}
int xCurrentTime(sqlite3_vfs*, double* out) {
    return gBase->xCurrentTime(gBase, out);
}
int xGetLastError(sqlite3_vfs*, int n, char* out) {
    return gBase->xGetLastError(gBase, n, out);
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return gBase->xCurrentTimeInt64(gBase, out);
}

sqlite3_vfs gVfs;

void registerCountingVfs() {
    gBase = sqlite3_vfs_find(nullptr);
    std::memset(&gVfs, 0, sizeof gVfs);
    gVfs.iVersion = 2;
    gVfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + gBase->szOsFile;
    gVfs.mxPathname = gBase->mxPathname;
    gVfs.zName = "counting";
    gVfs.xOpen = xOpen;
    gVfs.xDelete = xDelete;
    gVfs.xAccess = xAccess;
    gVfs.xFullPathname = xFullPathname;
    gVfs.xRandomness = xRandomness;
    gVfs.xSleep = xSleep;
    gVfs.xCurrentTime = xCurrentTime;
    gVfs.xGetLastError = xGetLastError;
    gVfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    sqlite3_vfs_register(&gVfs, 1);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATABASE KILL_AT\n", argv[0]);
        return 2;
    }
    registerCountingVfs();
    gCounter.killAt = std::atoi(argv[2]);

    using namespace tulve;
    test::AppFixture app;
    app.settings.setDbLocation(QString::fromLocal8Bit(argv[1]));
    Main(app.s);
    forms::Form& f = app.windows.mainForm();
    f.tree(QStringLiteral("tvwTree"))
        .nodeClick(StructureNodeKey(QStringLiteral("12345"), 1, 2017, QStringLiteral("10002"), QStringLiteral("B")));
    f[QStringLiteral("cmdEdit")].click();
    f[QStringLiteral("txtSTRUCTURE_ProdOil")].setText(QStringLiteral("7000000"));   // out of range
    f[QStringLiteral("txtSTRUCTURE_ProdNG")].setText(QStringLiteral("10"));         // in range again
    f[QStringLiteral("txtSTRUCTURE_ThruOil")].setText(QStringLiteral("5"));
    app.dialogs.clear();

    gCounter.on = true;
    f[QStringLiteral("cmdSaveExit")].click();
    gCounter.on = false;

    if (app.s.nav.CurrentLocation.Editing) {
        std::fprintf(stderr, "End Edit & Save failed: %s\n",
                     qPrintable(app.dialogs.texts().join(QStringLiteral(" | "))));
        return 1;
    }
    std::printf("%d\n", gCounter.writes);
    return 0;
}
