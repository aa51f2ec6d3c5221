#pragma once
// A dataset over a query through ODBC (the unixODBC driver manager and the
// driver a data source names). It connects with a connection string
// (OdbcConnString.h), runs one statement in a transaction that asks the
// driver to read only and to see one snapshot (repeatable read, else
// serializable, where the driver has them; rolled back at the end), and
// fetches the rows in blocks: each column is bound to an array of values
// (column-wise binding), so one call brings many rows and memory does not
// grow with their number. Going back (First, bookmarks) runs the statement
// again, except within the first block. A statement that returns no
// columns is refused before it runs.
//
// Field types come from SQLDescribeCol (OdbcTypes.h). Text is read in
// UTF-16 and converted to the active code page; numbers, dates, times and
// Booleans are read as the driver writes them and parsed here, so that a
// value that does not fit its column's type (text in a SQLite DATE column,
// a zero date) reaches its field as a misfit: its text with the message
// that names the column, row and value (TField::SetMisfit). Floats come as
// doubles, exact. Long text and binary columns are fetched piece by piece,
// one row at a time; so is every column after a driver sent a value longer
// than the size it declared (the statement runs again from where it was).
//
// Some drivers read a whole result before the first row is handed over
// unless their data source says otherwise (psqlODBC: UseDeclareFetch=1).
//
// The password comes from the connection string or the data source
// (odbc.ini) and never appears in a message. The driver manager itself is
// loaded when the first dataset connects (OdbcLibrary.h); where it cannot
// be, opening fails with EDatabaseError naming the library.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/OdbcTypes.h"
#include "platform/data/StreamingDataSet.h"

namespace lumar {

class TOdbcDataSet : public TStreamingDataSet {
    LUMAR_CLASS_INFO()
public:
    explicit TOdbcDataSet(TComponent* owner = nullptr);
    ~TOdbcDataSet() override;

    // "DSN=sales;UID=me" or a driver's connection string; a bare word is a
    // data source name.
    const std::string& ConnectionString() const { return FConnectionString; }
    void SetConnectionString(const std::string& v) { FConnectionString = v; }
    // The statement to run (UTF-8): one statement that returns rows.
    const std::string& SQL() const { return FSQL; }
    void SetSQL(const std::string& v) {
        FSQL = v;
        FTableName.clear();
    }
    // Reads a whole table or view: SELECT * FROM the name quoted as the
    // driver quotes identifiers (once connected); a dot separates the
    // schema ("sales.orders").
    void SetTableName(const std::string& table);

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void Rewind() override;
    bool Advance() override;
    void LoadRow() override;

private:
    struct THandle {
        int Type = 0;
        void* Handle = nullptr;
        THandle() = default;
        THandle(const THandle&) = delete;
        THandle& operator=(const THandle&) = delete;
        ~THandle() { Free(); }
        void Free();
    };

    struct TColumn {
        TOdbcColumnType Type;
        TField* Field;             // owned by the dataset, valid while it is open
        std::string Name;          // UTF-8, for messages
        std::vector<char> Values;  // block mode: the bound array of values ...
        std::vector<long> Lengths; // ... and of their lengths or SQL_NULL_DATA
        std::string Piece;         // row mode: the value of the current row
        bool PieceNull = false;
    };

    void Connect();
    void BeginTransaction();
    void Prepare();
    void DefineFields();
    // Binds the columns to arrays (block mode), or unbinds them and fetches
    // one row at a time (row mode).
    void Bind();
    void StartRun();
    void EndRun();
    // Fetches the next block (one row in row mode); false past the last.
    bool FetchBlock();
    // A bound value of the block longer than its buffer.
    bool BlockTruncated() const;
    // Goes on in row mode from the first row of the current block.
    void SwitchToRowMode();
    // Row mode: reads every column of the current row into its Piece.
    void ReadRow();
    void ReadPiece(int index, TColumn& column);
    void LoadValue(const TColumn& column, const char* data, long length);
    void Misfit(const TColumn& column, std::string_view value, const char* expected);
    // Fails unless `rc` is a success, with the handle's diagnostics.
    void Check(short rc, int handleType, void* handle, const char* what = nullptr) const;
    [[noreturn]] void Fail(const std::string& what) const;
    std::string DiagText(int handleType, void* handle) const;

    std::string FConnectionString;
    std::string FSQL;
    std::string FTableName;
    THandle FEnv, FDbc, FStmt;
    bool FConnected = false;
    std::vector<TColumn> FColumns;
    std::vector<unsigned short> FRowStatus;
    unsigned long FFetchedNow = 0;  // written by the driver on each fetch
    size_t FFetched = 0;            // rows in the current block
    size_t FPosition = 0;           // the current row in the block; kBefore before the first
    int64_t FBlockStart = 0;        // rows before the current block
    size_t FBlockRows = 1;          // rows a fetch asks for
    bool FRowMode = false;
    bool FRunning = false;          // the statement runs and has rows to fetch
    bool FCursorOnRow = false;      // row mode: the cursor stands on the current block's row
    bool FRowRead = false;          // row mode: the Pieces hold the current block's row
    int64_t FRow = 0;               // 1-based number of the current row
    std::string FSource;            // how messages name the database
    std::string FUtf8;              // a text value in UTF-8 on its way to its field
};

}  // namespace lumar
