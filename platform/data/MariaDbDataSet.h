#pragma once
// A dataset over a MariaDB or MySQL query (libmariadb). It connects with the
// settings of MariaDbConnInfo.h, runs one statement in a read-only
// transaction on one consistent snapshot, and streams the rows as the
// server sends them, so memory does not grow with the number of rows; going
// back (First, bookmarks) runs the statement again on the same snapshot.
// A statement that returns no columns (an UPDATE, a CREATE) is refused
// before it runs: some statements would end the transaction and write.
//
// Field types come from the result's columns (MariaDbTypes.h). The session
// speaks utf8mb4, which is converted to the active code page, and gives
// TIMESTAMP values in UTC. BIGINT UNSIGNED values beyond 64-bit signed
// ones, and DECIMAL values with more than 15 significant digits, keep every
// digit (exact decimals). A value the field's type cannot hold (a zero date
// '0000-00-00', a TIME beyond 24 hours or below zero, 2 in a TINYINT(1))
// reaches its field as a misfit: its text with the message that names the
// column, row and value (TField::SetMisfit); the export writes the text or
// stops with the message.
//
// The password comes from the settings or from the option files the mysql
// client reads (~/.my.cnf), and never appears in a message. The server may
// not ask for a file of this machine (LOAD DATA LOCAL is turned off).
//
// libmariadb itself is loaded when the first dataset connects
// (MariaDbLibrary.h); where it cannot be, opening fails with EDatabaseError
// naming the library.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/StreamingDataSet.h"
#include "platform/data/TypedValues.h"

struct st_mysql;
struct st_mysql_res;

namespace lumar {

class TMariaDbDataSet : public TStreamingDataSet {
    LUMAR_CLASS_INFO()
public:
    explicit TMariaDbDataSet(TComponent* owner = nullptr);
    ~TMariaDbDataSet() override;

    // "mysql://user@host:port/database" or "host=db user=me database=sales"
    // (MariaDbConnInfo.h); a bare word is a database on the local server.
    const std::string& ConnectionString() const { return FConnectionString; }
    void SetConnectionString(const std::string& v) { FConnectionString = v; }
    // The statement to run (UTF-8): one statement that returns rows.
    const std::string& SQL() const { return FSQL; }
    void SetSQL(const std::string& v) { FSQL = v; }
    // Reads a whole table or view: SELECT * FROM the name quoted as an
    // identifier; a dot separates the database ("sales.orders").
    void SetTableName(const std::string& table);

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void Rewind() override;
    bool Advance() override;
    void LoadRow() override;

private:
    struct TClose {
        void operator()(st_mysql* c) const;
    };
    struct TFree {
        void operator()(st_mysql_res* r) const;
    };

    struct TColumn {
        TValueReader Reader;
        bool Bits;          // BIT(n): big-endian bytes
        TField* Field;      // owned by the dataset, valid while it is open
        std::string Name;   // UTF-8, for messages
    };

    void Connect();
    // Refuses a statement that returns no columns, before it runs.
    void CheckStatement();
    void DefineFields();
    // Starts a run of the statement; ends a run, reading what is left of it.
    void StartRun();
    void EndRun();
    void Command(const char* sql);
    void LoadValue(const TColumn& column, std::string_view value);
    void LoadBits(const TColumn& column, std::string_view value);
    void Misfit(const TColumn& column, std::string_view value, const char* expected);
    [[noreturn]] void Fail(const std::string& what) const;
    // The connection's last error on one line, without the password.
    std::string ErrorText() const;

    std::string FConnectionString;
    std::string FSQL;
    std::unique_ptr<st_mysql, TClose> FConn;
    std::unique_ptr<st_mysql_res, TFree> FResult;   // while a run sends rows
    char** FRowData = nullptr;          // the current row's values ...
    unsigned long* FLengths = nullptr;  // ... and their lengths
    std::vector<TColumn> FColumns;
    std::string FSource;                // how messages name the database
    bool FHaveRow = false;              // FRowData holds a row
    bool FReplayRow = false;            // the next Advance gives the current row again
    int64_t FRow = 0;                   // 1-based number of the current row
};

}  // namespace lumar
