// Writes the blank database template: applies each SQL file given, in order, to a new
// SQLite file, then moves it into place, so a failed build never leaves half a template.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_template OUTPUT.dbt SCHEMA.sql...\n");
        return 2;
    }
    const std::string target = argv[1];
    const std::string temp = target + ".tmp";
    std::remove(temp.c_str());

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "make_template: cannot create %s: %s\n", temp.c_str(), sqlite3_errmsg(db));
        return 1;
    }
    auto fail = [&](const std::string& what, const char* msg) {
        std::fprintf(stderr, "make_template: %s: %s\n", what.c_str(), msg ? msg : "");
        sqlite3_close(db);
        std::remove(temp.c_str());
        return 1;
    };
    char* errmsg = nullptr;
    if (sqlite3_exec(db, "PRAGMA foreign_keys=ON; BEGIN;", nullptr, nullptr, &errmsg) != SQLITE_OK)
        return fail("begin", errmsg);
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i]);
        if (!in)
            return fail(argv[i], "cannot read");
        std::stringstream sql;
        sql << in.rdbuf();
        if (sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &errmsg) != SQLITE_OK)
            return fail(argv[i], errmsg);
    }
    if (sqlite3_exec(db, "COMMIT;", nullptr, nullptr, &errmsg) != SQLITE_OK)
        return fail("commit", errmsg);
    // One complete file: no journal left beside it.
    if (sqlite3_exec(db, "VACUUM;", nullptr, nullptr, &errmsg) != SQLITE_OK)
        return fail("vacuum", errmsg);
    sqlite3_close(db);
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        std::perror("make_template: rename");
        return 1;
    }
    return 0;
}
