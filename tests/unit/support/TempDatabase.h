#pragma once
// A SQLite database file in a fresh temporary folder, filled by SQL, removed
// with the folder when the test ends.

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace lumar::test {

class TTempDatabase {
public:
    explicit TTempDatabase(const char* sql) {
        char dir[] = "/tmp/lumar-sqlite-XXXXXX";
        if (!::mkdtemp(dir)) throw std::runtime_error("cannot create a temporary directory");
        Dir = dir;
        Path = Dir + "/test.db";
        sqlite3* db = nullptr;
        sqlite3_open(Path.c_str(), &db);
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::string msg = err ? err : "?";
            sqlite3_free(err);
            sqlite3_close(db);
            throw std::runtime_error(msg);
        }
        sqlite3_close(db);
    }
    ~TTempDatabase() { std::filesystem::remove_all(Dir); }
    TTempDatabase(const TTempDatabase&) = delete;
    TTempDatabase& operator=(const TTempDatabase&) = delete;

    std::string Dir, Path;
};

}  // namespace lumar::test
