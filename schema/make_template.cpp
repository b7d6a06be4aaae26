// Writes the blank database template: applies each SQL file given, in order, to a new
// SQLite file, creates the holding tables that the files name in temp.HoldingTables from their
// live tables' definitions, then moves the file into place, so a failed build never leaves half
// a template.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every row of a statement without parameters, each as its columns' texts (Null as "").
bool rows(sqlite3* db, const std::string& sql, std::vector<std::vector<std::string>>& out, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const unsigned char* text = sqlite3_column_text(stmt, i);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        out.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// A name as an SQL string literal.
std::string literal(const std::string& name) {
    std::string q = "'";
    for (char c : name)
        q += c == '\'' ? std::string("''") : std::string(1, c);
    return q + "'";
}

// A name as an SQL identifier.
std::string quoted(const std::string& name) {
    std::string q = "\"";
    for (char c : name)
        q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// The statement that creates H_<live> with the live table's columns in their order, each with
// its declared type, collation (unless the default) and default value, and the live table's
// primary key; relations, other constraints and indexes stay behind.
bool holdingTableSql(sqlite3* db, const std::string& live, std::string& sql, std::string& error) {
    std::vector<std::vector<std::string>> columns;
    // cid, name, type, notnull, dflt_value, pk
    if (!rows(db, "SELECT name, type, dflt_value, pk FROM pragma_table_info(" + literal(live) + ") ORDER BY cid",
              columns, error))
        return false;
    if (columns.empty()) {
        error = "no live table " + live;
        return false;
    }
    std::vector<std::string> keyColumns(columns.size());
    std::size_t keys = 0;
    for (const auto& c : columns)
        if (c[3] != "0") {
            keyColumns[std::stoul(c[3]) - 1] = c[0];
            ++keys;
        }
    keyColumns.resize(keys);
    sql = "CREATE TABLE " + quoted("H_" + live) + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto& c = columns[i];
        const char* collation = nullptr;
        if (sqlite3_table_column_metadata(db, "main", live.c_str(), c[0].c_str(), nullptr, &collation, nullptr,
                                          nullptr, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return false;
        }
        sql += (i ? ", " : "") + quoted(c[0]);
        if (!c[1].empty())
            sql += " " + c[1];
        if (collation && sqlite3_stricmp(collation, "BINARY") != 0)
            sql += std::string(" COLLATE ") + collation;
        if (!c[2].empty())
            sql += " DEFAULT " + c[2];
        // A single INTEGER key stays the rowid, so the holding table keeps the live table's order.
        if (keys == 1 && keyColumns[0] == c[0])
            sql += " PRIMARY KEY";
    }
    if (keys > 1) {
        sql += ", PRIMARY KEY (";
        for (std::size_t k = 0; k < keys; ++k)
            sql += (k ? ", " : "") + quoted(keyColumns[k]);
        sql += ")";
    }
    sql += ")";
    return true;
}

}  // namespace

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
    std::vector<std::vector<std::string>> holding;
    std::string error;
    if (!rows(db, "SELECT name FROM temp.sqlite_master WHERE type = 'table' AND name = 'HoldingTables'", holding,
              error))
        return fail("holding tables", error.c_str());
    if (!holding.empty()) {
        holding.clear();
        if (!rows(db, "SELECT LiveTable FROM temp.HoldingTables ORDER BY rowid", holding, error))
            return fail("holding tables", error.c_str());
        for (const auto& row : holding) {
            std::string create;
            if (!holdingTableSql(db, row[0], create, error))
                return fail("holding table of " + row[0], error.c_str());
            if (sqlite3_exec(db, create.c_str(), nullptr, nullptr, &errmsg) != SQLITE_OK)
                return fail("holding table of " + row[0], errmsg);
        }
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
