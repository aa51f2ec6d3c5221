// Generated SQLite files: the input chooses the columns (declared types,
// sizes, names of any bytes) and the rows (integers, doubles, text and
// blobs of any storage class in any column, nulls), which are written to a
// database file with SQLite itself; the file is then read back by the
// SQLite source and exported to a format the input chooses, into memory.

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/FormatTable.h"
#include "platform/data/SqliteDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "support/FuzzInput.h"

namespace {

const char* const kTypes[] = {"INTEGER",  "INT",      "BIGINT",  "SMALLINT", "TINYINT",   "VARCHAR", "CHAR",
                              "TEXT",     "CLOB",     "NVARCHAR", "REAL",    "DOUBLE",    "FLOAT",   "NUMERIC",
                              "DECIMAL",  "CURRENCY", "MONEY",   "DATE",     "TIME",      "DATETIME", "TIMESTAMP",
                              "BOOLEAN",  "BOOL",     "BLOB",    ""};

// Texts that the source reads as dates, times, numbers and booleans, and
// near misses of them.
const char* const kTexts[] = {"2024-03-15", "13:45:00", "2024-03-15 13:45:00", "2024-03-15T13:45:00+02:00",
                              "2024-02-30", "24:00:00", "0000-01-01", "9999-12-31 23:59:59.999Z", "12.5", "-0",
                              "1e308", "nan", "true", "FALSE", "", " 7 ", "2459000.5"};

std::string DeclaredType(lumar::fuzz::TChoices& in) {
    const uint8_t pick = in.Byte();
    if (pick == 255) return in.Text(16);   // anything at all
    std::string type = kTypes[pick % std::size(kTypes)];
    if (pick & 0x80) type += "(" + std::to_string(in.Raw<uint32_t>() % 100000000) + ")";
    return type;
}

void Bind(sqlite3_stmt* stmt, int index, lumar::fuzz::TChoices& in) {
    switch (in.Byte() % 7) {
        case 0: sqlite3_bind_null(stmt, index); break;
        case 1: sqlite3_bind_int64(stmt, index, in.Raw<int64_t>()); break;
        case 2: sqlite3_bind_double(stmt, index, in.Raw<double>()); break;
        case 3: {
            std::string text = in.Text(64);
            sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case 4: {
            std::string blob = in.Text(64);
            sqlite3_bind_blob(stmt, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            std::string text = kTexts[in.Byte() % std::size(kTexts)];
            sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
    }
}

// Writes the table the input describes; false when SQLite refuses it.
bool WriteDatabase(const std::string& path, lumar::fuzz::TChoices& in) {
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // A scratch file: nothing to keep safe on disk.
    sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
    const int columns = 1 + in.Byte() % 6;
    std::string create = "CREATE TABLE t (", insert = "INSERT INTO t VALUES (";
    for (int c = 0; c < columns; ++c) {
        const std::string columnName = in.Text(12);
        const std::string type = DeclaredType(in);
        char* name = sqlite3_mprintf("\"%w\" %s", columnName.c_str(), type.c_str());
        create += std::string(c ? ", " : "") + name;
        sqlite3_free(name);
        insert += c ? ", ?" : "?";
    }
    bool ok = sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* stmt = nullptr;
    ok = ok && sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &stmt, nullptr) == SQLITE_OK;
    const int rows = ok ? 1 + in.Byte() % 8 : 0;
    for (int r = 0; r < rows && ok; ++r) {
        for (int c = 1; c <= columns; ++c) Bind(stmt, c, in);
        ok = sqlite3_step(stmt) == SQLITE_DONE && sqlite3_reset(stmt) == SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path =
        (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/lumar-fuzz-") + std::to_string(::getpid()) + ".db";
    lumar::fuzz::TChoices in(data, size);
    const auto& formats = lumar::cli::FormatTable();
    const auto& format = formats[in.Byte() % formats.size()];
    if (!WriteDatabase(path, in)) return 0;
    try {
        lumar::TSqliteDataSet source;
        source.SetDatabaseName(path);
        source.SetTableName("t");
        source.Open();
        std::unique_ptr<lumar::TLumar> exporter = format.Create();
        exporter->SetDataSet(&source);
        exporter->SetExportSource(lumar::esDataSet);
        lumar::TMemoryStream out;
        exporter->ExportToStream(out);
    } catch (const lumar::Exception&) {
    }
    std::remove(path.c_str());
    return 0;
}
