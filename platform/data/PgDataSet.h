#pragma once
// A dataset over a PostgreSQL query (libpq; also the servers that speak
// PostgreSQL's protocol). It connects with a connection string or URI, runs
// one statement in a read-only transaction and streams the rows one at a
// time, so memory does not grow with the number of rows; going back (First,
// bookmarks) runs the statement again. The transaction is REPEATABLE READ,
// so every run sees the same rows.
//
// Field types come from the result's column types (see PgTypes.h). Rows
// come in the binary format when every column has a type read that way
// (PgBinary.h: the common ones), which costs the server and us the least,
// and then by COPY when the query allows it (PgCopy.h); otherwise as text,
// one result a row. The session asks for UTF-8 text, which is converted to
// the active code page, and for ISO dates in UTC: a timestamptz becomes the
// UTC date and time of its instant (the offset is applied, not shown). numeric and money values
// with more than 15 significant digits keep every digit (exact decimals);
// NaN and infinite numbers are floats. A value that does not fit its field
// (a date before year 1 or after 9999, 'infinity') fails with EDatabaseError
// naming the column, the row and the value.
//
// The password comes from the connection string, PGPASSWORD or ~/.pgpass
// (libpq's rules) and never appears in a message.
//
// libpq itself is loaded when the first dataset connects (PgLibrary.h);
// where it cannot be, opening fails with EDatabaseError naming the library.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/PgCopy.h"
#include "platform/data/PgTypes.h"
#include "platform/data/StreamingDataSet.h"

struct pg_conn;
struct pg_result;

namespace lumar {

class TPgDataSet : public TStreamingDataSet {
    LUMAR_CLASS_INFO()
public:
    explicit TPgDataSet(TComponent* owner = nullptr);
    ~TPgDataSet() override;

    // A libpq connection string ("host=db dbname=sales user=me") or URI
    // ("postgresql://me@db/sales"); a bare word is a database name.
    const std::string& ConnectionString() const { return FConnectionString; }
    void SetConnectionString(const std::string& v) { FConnectionString = v; }
    // The statement to run (UTF-8): one statement that returns rows.
    const std::string& SQL() const { return FSQL; }
    void SetSQL(const std::string& v) { FSQL = v; }
    // Reads a whole table or view: SELECT * FROM the name quoted as an
    // identifier, exactly as stored (case counts); a dot separates the
    // schema ("sales.orders").
    void SetTableName(const std::string& table);

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void Rewind() override;
    bool Advance() override;
    void LoadRow() override;

private:
    struct TFinish {
        void operator()(pg_conn* c) const;
    };
    struct TClear {
        void operator()(pg_result* r) const;
    };
    struct TFreeMem {
        void operator()(char* p) const;
    };
    using TConnection = std::unique_ptr<pg_conn, TFinish>;
    using TResult = std::unique_ptr<pg_result, TClear>;
    using TCopyMessage = std::unique_ptr<char, TFreeMem>;

    struct TColumn {
        TValueReader Reader;
        uint32_t TypeOid;
        std::string Name;   // UTF-8, for messages
    };

    void Connect();
    void Prepare();
    void DefineFields(const pg_result* description);
    // Starts a run of the statement.
    void StartRun();
    // The next row of the run into FValues; false past the last one.
    bool NextResultRow();
    bool NextCopyRow();
    // Ends the run: reads what is left of its results, the last one
    // checked when `check`.
    void EndRun(bool check);
    // Ends a run that still sends rows: cancels it and undoes the failed
    // statement, so that the transaction goes on.
    void StopRun();
    void LoadValue(int index, TField& field);
    // Runs a statement of our own that returns no rows.
    void Command(const char* sql);
    // Fails with the result's message unless it has the status expected.
    void Check(const TResult& result, int expectedStatus) const;
    [[noreturn]] void BadValue(int index, const char* expected) const;
    // A value of the column's type that no field value holds (a numeric
    // beyond a double's range): the field gets its text (UTF-8 `text`) as
    // a value that does not fit.
    void Misfit(int index, TField& field, const std::string& text) const;
    [[noreturn]] void Fail(const std::string& what) const;
    // The one-line message of a failed result or of the connection.
    std::string ErrorText(const pg_result* result) const;

    std::string FConnectionString;
    std::string FSQL;
    TConnection FConn;
    std::string FCopyStatement;        // empty: rows come one result a row
    TResult FRowResult;                // the current row's result ...
    TCopyMessage FCopyMessage;         // ... or COPY message
    TPgCopyReader FCopyReader;
    std::vector<TPgValue> FValues;     // the current row's values
    std::vector<TColumn> FColumns;
    std::string FSource;               // how messages name the database
    std::string FScratch;              // money text without its symbols
    bool FMoneyInC = false;            // lc_monetary is "C": money in hundredths
    bool FBinary = false;              // rows come in the binary format
    bool FRunning = false;             // a run is sending rows
    bool FHaveRow = false;             // FValues hold a row
    bool FReplayRow = false;           // the next Advance gives the current row again
    int64_t FRow = 0;                  // 1-based number of the current row
};

}  // namespace lumar
