// Another program on a database file: tries to take the write lock a writer would take
// (BEGIN IMMEDIATE) without waiting, and gives it back at once; nothing is written.
// Prints and exits with: "free" 0 when the lock was had, "held" 1 when another process holds
// the file, "error <text>" 2 otherwise.
#include <sqlite3.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::puts("error usage: write_lock_probe <database file>");
        return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::printf("error %s\n", db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return 2;
    }
    sqlite3_busy_timeout(db, 0);
    const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    int result = 2;
    if (rc == SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        std::puts("free");
        result = 0;
    } else if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
        std::puts("held");
        result = 1;
    } else {
        std::printf("error %s\n", sqlite3_errmsg(db));
    }
    sqlite3_close(db);
    return result;
}
