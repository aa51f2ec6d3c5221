/*
 * Streams the rows of one query from an ODBC driver into the dataset's fields. Opening connects,
 * prepares, describes the columns, binds and executes; after that Advance steps through the
 * current block and calls FetchBlock when it is used up, and LoadRow hands the current row to the
 * fields. Block mode reads from bound arrays, row mode from Pieces filled by SQLGetData; FRowMode
 * chooses, and FetchBlock can switch to row mode midway when a value did not fit. FBlockStart,
 * FFetched, FPosition and FRow together say where the reader stands, so code that moves the cursor
 * has to keep them in step.
 */
#include "platform/data/OdbcDataSet.h"

#include <cstring>
#include <type_traits>

#include "platform/data/OdbcConnString.h"
#include "platform/data/OdbcLibrary.h"
#include "platform/data/SqlNames.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

// Lengths, FRowStatus and FFetchedNow are declared with plain C types but written by the driver
// through pointers; with another width it would write past or between their elements.
static_assert(std::is_same_v<SQLLEN, long> && std::is_same_v<SQLULEN, unsigned long> &&
                  std::is_same_v<SQLUSMALLINT, unsigned short>,
              "the dataset's header declares the driver manager's types by their C types");

namespace {

// The largest size_t, which no index into a block reaches.
constexpr size_t kBefore = static_cast<size_t>(-1);
// Bytes the bound arrays of a block may take together, and the most rows
// one fetch asks for.
constexpr size_t kBlockBytes = 1 << 20;
constexpr size_t kMostBlockRows = 1024;
// Bytes one piece of a long value is read in.
constexpr size_t kPieceBytes = 64 * 1024;

constexpr const char* kNoColumns = "the query returns no columns: it must read (SELECT ...), not change the database";

bool Succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// UTF-8 as the UTF-16 the wide functions take, with its terminator.
std::vector<SQLWCHAR> Wide(std::string_view utf8) {
    const std::u16string units = Utf8ToUtf16(utf8);
    std::vector<SQLWCHAR> r(units.begin(), units.end());
    // Callers that pass a length along subtract this unit (size() - 1).
    r.push_back(0);
    return r;
}

// UTF-16 code units as UTF-8; a lone surrogate becomes U+FFFD.
void AppendUtf8FromWide(const SQLWCHAR* s, size_t units, std::string& out) {
    for (size_t i = 0; i < units; ++i) {
        char32_t cp = s[i];
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            continue;
        }
        // A high surrogate counts as a pair only if a low one follows within the given units. D83D
        // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600, and the extra ++i skips the low
        // half.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        AppendUtf8(cp, out);
    }
}

std::string Utf8FromWide(const SQLWCHAR* s, size_t units) {
    std::string r;
    AppendUtf8FromWide(s, units, r);
    return r;
}

// The driver manager's and the drivers' names before their words
// ("[unixODBC][Driver Manager]Data source name not found ...").
std::string_view WithoutVendorPrefix(std::string_view text) {
    // Strips one bracketed name a turn; a '[' that never closes ends the loop and stays in the
    // text. The result is a view into the caller's string, which has to outlive it.
    while (!text.empty() && text.front() == '[') {
        const size_t close = text.find(']');
        if (close == std::string_view::npos) break;
        text.remove_prefix(close + 1);
    }
    return text;
}

SQLSMALLINT CType(TOdbcFetch fetch) {
    switch (fetch) {
        case TOdbcFetch::WideText: return SQL_C_WCHAR;
        case TOdbcFetch::Ascii: return SQL_C_CHAR;
        case TOdbcFetch::Double: return SQL_C_DOUBLE;
        case TOdbcFetch::Binary: return SQL_C_BINARY;
    }
    return SQL_C_CHAR;
}

// Bytes of the terminator the driver writes after a value of that kind.
size_t TerminatorBytes(TOdbcFetch fetch) {
    // BlockTruncated and ReadPiece subtract this from a buffer's size to get the room for data,
    // since the lengths a driver reports leave the terminator out.
    switch (fetch) {
        case TOdbcFetch::WideText: return sizeof(SQLWCHAR);
        case TOdbcFetch::Ascii: return 1;
        default: return 0;
    }
}

}  // namespace

const TClassInfo& TOdbcDataSet::StaticClassInfo() {
    static const TClassInfo info("TOdbcDataSet", &TDataSet::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TOdbcDataSet> b(c);
        b.String("ConnectionString", &TOdbcDataSet::ConnectionString, &TOdbcDataSet::SetConnectionString);
        b.String("SQL", &TOdbcDataSet::SQL, &TOdbcDataSet::SetSQL);
    });
    return info;
}

void TOdbcDataSet::THandle::Free() {
    // A handle that was never allocated, or was freed before, is skipped without asking for the
    // library. Type must therefore be set before the handle is allocated.
    if (Handle) LibOdbc().SQLFreeHandle(static_cast<SQLSMALLINT>(Type), Handle);
    Handle = nullptr;
}

TOdbcDataSet::TOdbcDataSet(TComponent* owner) : TStreamingDataSet(owner) {}

TOdbcDataSet::~TOdbcDataSet() {
    // Close has to run here, while this class's overrides are still in place; in the base
    // destructor a virtual call would no longer reach them. An exception leaving a destructor
    // would end the program, so it is dropped.
    try {
        Close();
    } catch (...) {
    }
}

void TOdbcDataSet::SetTableName(const std::string& table) {
    FTableName = table;
    // SetSQL clears FTableName in the same way, so whichever was set last decides what Prepare
    // runs.
    FSQL.clear();
}

void TOdbcDataSet::Fail(const std::string& what) const { throw EDatabaseError(FSource + ": " + what); }

std::string TOdbcDataSet::DiagText(int handleType, void* handle) const {
    // The first record tells most; a driver may break its lines and quote
    // the connection string back.
    const TOdbcLibrary& odbc = LibOdbc();
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    std::vector<SQLWCHAR> text(1024);
    SQLRETURN rc = odbc.SQLGetDiagRecW(static_cast<SQLSMALLINT>(handleType), handle, 1, state, &native, text.data(),
                                       static_cast<SQLSMALLINT>(text.size()), &length);
    if (!Succeeded(rc)) return "the driver gave no reason";
    // The reported length is that of the whole message and may exceed the buffer, so it is cut to
    // the 1023 units that fit beside the terminator; a negative one counts as 0.
    const size_t units = std::min(static_cast<size_t>(std::max<SQLSMALLINT>(length, 0)), text.size() - 1);
    const std::string message = Utf8FromWide(text.data(), units);
    return OneLineMessage(RedactOdbcPasswords(WithoutVendorPrefix(message), FConnectionString));
}

void TOdbcDataSet::Check(short rc, int handleType, void* handle, const char* what) const {
    if (Succeeded(rc)) return;
    // The diagnostics have to be read before another call on the same handle, which would discard
    // them.
    std::string text = DiagText(handleType, handle);
    Fail(what ? std::string(what) + ": " + text : text);
}

// ------------------------------------------------------------ opening

void TOdbcDataSet::InternalOpen() {
    // The order matters: Prepare asks the connected driver for its quote character, DefineFields
    // needs a prepared statement and must refuse one without columns before StartRun executes it,
    // and Bind sizes its arrays from the columns found.
    try {
        Connect();
        Prepare();
        DefineFields();
        Bind();
        StartRun();
    } catch (...) {
        // InternalClose copes with any stage reached: null handles are skipped, and rollback and
        // disconnect depend on FConnected.
        InternalClose();
        throw;
    }
}

void TOdbcDataSet::Connect() {
    // Set first, because the messages of all later failures begin with or contain this name.
    FSource = OdbcSourceName(FConnectionString);
    // The first connection loads the driver manager; a system without it
    // fails here.
    const TOdbcLibrary& odbc = LibOdbc();
    FEnv.Type = SQL_HANDLE_ENV;
    // Without an environment there is no handle to ask for diagnostics, hence the fixed text.
    if (!Succeeded(odbc.SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &FEnv.Handle)))
        throw EDatabaseError("Cannot connect to " + FSource + ": the driver manager has no environment to give");
    // ODBC wants the version declared before a connection is allocated from the environment.
    odbc.SQLSetEnvAttr(FEnv.Handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    FDbc.Type = SQL_HANDLE_DBC;
    // A failed allocation leaves its diagnostics on the parent handle, here the environment;
    // Prepare does the same with the connection when it allocates the statement.
    if (!Succeeded(odbc.SQLAllocHandle(SQL_HANDLE_DBC, FEnv.Handle, &FDbc.Handle)))
        throw EDatabaseError("Cannot connect to " + FSource + ": " + DiagText(SQL_HANDLE_ENV, FEnv.Handle));
    std::vector<SQLWCHAR> text = Wide(OdbcConnectionText(FConnectionString));
    SQLSMALLINT outLength = 0;
    // SQL_DRIVER_NOPROMPT makes an incomplete connection string an error instead of opening a
    // dialog.
    const SQLRETURN rc =
        odbc.SQLDriverConnectW(FDbc.Handle, nullptr, text.data(), static_cast<SQLSMALLINT>(text.size() - 1), nullptr, 0,
                               &outLength, SQL_DRIVER_NOPROMPT);
    // The copy of the text that held the password goes at once.
    std::fill(text.begin(), text.end(), 0);
    if (!Succeeded(rc))
        throw EDatabaseError("Cannot connect to " + FSource + ": " + DiagText(SQL_HANDLE_DBC, FDbc.Handle));
    // Set before the transaction is configured, so that a failure from here on also disconnects.
    FConnected = true;
    BeginTransaction();
}

void TOdbcDataSet::BeginTransaction() {
    // Each of these is a request the driver may not grant: reading only is
    // a hint to it, and a driver without transactions has no isolation to
    // choose. The transaction is rolled back when the dataset closes.
    const TOdbcLibrary& odbc = LibOdbc();
    odbc.SQLSetConnectAttrW(FDbc.Handle, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
    SQLUINTEGER levels = 0;
    if (Succeeded(odbc.SQLGetInfoW(FDbc.Handle, SQL_TXN_ISOLATION_OPTION, &levels, sizeof levels, nullptr))) {
        // Every run of the statement sees the same rows.
        const SQLUINTEGER level = (levels & SQL_TXN_REPEATABLE_READ) ? SQL_TXN_REPEATABLE_READ
                                  : (levels & SQL_TXN_SERIALIZABLE)  ? SQL_TXN_SERIALIZABLE
                                                                     : 0;
        // Repeatable read wins where both levels are offered; with neither, the driver keeps its
        // default.
        if (level)
            odbc.SQLSetConnectAttrW(FDbc.Handle, SQL_ATTR_TXN_ISOLATION, reinterpret_cast<SQLPOINTER>(SQLULEN{level}),
                                    0);
    }
    // This comes last because the isolation level cannot be changed while a transaction is open.
    // From here on the first statement starts one, and it lasts until InternalClose rolls it back.
    odbc.SQLSetConnectAttrW(FDbc.Handle, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
}

void TOdbcDataSet::Prepare() {
    const TOdbcLibrary& odbc = LibOdbc();
    if (!FTableName.empty()) {
        // The driver's quote for identifiers; a blank when it has none.
        SQLWCHAR quote[4] = {};
        SQLSMALLINT length = 0;
        // The standard quote stands in when the driver does not answer or names a character
        // outside ASCII.
        char q = '"';
        if (Succeeded(odbc.SQLGetInfoW(FDbc.Handle, SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &length)) &&
            quote[0] > 0 && quote[0] < 0x80)
            q = static_cast<char>(quote[0]);
        // Built anew at each opening, since FTableName stays set and another driver may quote
        // differently. With '"', sales.orders is read as "sales"."orders".
        FSQL = "SELECT * FROM " + (q == ' ' ? FTableName : QuoteSqlQualifiedName(FTableName, q));
    }
    if (TrimBlanks(FSQL).empty()) Fail("the query holds no SQL statement");
    FStmt.Type = SQL_HANDLE_STMT;
    Check(odbc.SQLAllocHandle(SQL_HANDLE_STMT, FDbc.Handle, &FStmt.Handle), SQL_HANDLE_DBC, FDbc.Handle);
    std::vector<SQLWCHAR> sql = Wide(FSQL);
    Check(odbc.SQLPrepareW(FStmt.Handle, sql.data(), static_cast<SQLINTEGER>(sql.size() - 1)), SQL_HANDLE_STMT,
          FStmt.Handle);
}

void TOdbcDataSet::DefineFields() {
    const TOdbcLibrary& odbc = LibOdbc();
    SQLSMALLINT count = 0;
    Check(odbc.SQLNumResultCols(FStmt.Handle, &count), SQL_HANDLE_STMT, FStmt.Handle);
    // Before it runs: a statement without columns would change the
    // database, or end the transaction.
    if (count <= 0) Fail(kNoColumns);
    FColumns.clear();
    FColumns.reserve(static_cast<size_t>(count));
    // A switch to row mode lasts until the dataset closes; the next opening tries blocks again.
    FRowMode = false;
    for (SQLUSMALLINT i = 1; i <= static_cast<SQLUSMALLINT>(count); ++i) {
        SQLWCHAR name[512] = {};
        SQLSMALLINT nameLength = 0, sqlType = 0, decimals = 0, nullable = 0;
        SQLULEN size = 0;
        Check(odbc.SQLDescribeColW(FStmt.Handle, i, name, sizeof name / sizeof name[0], &nameLength, &sqlType, &size,
                                   &decimals, &nullable),
              SQL_HANDLE_STMT, FStmt.Handle);
        // The call's result is not checked: if it fails, this value stands and the column is taken
        // as signed.
        SQLLEN isUnsigned = SQL_FALSE;
        odbc.SQLColAttributeW(FStmt.Handle, i, SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &isUnsigned);
        const TOdbcColumnType t = OdbcColumnType(sqlType, size, isUnsigned == SQL_TRUE);
        const size_t units =
            std::min(static_cast<size_t>(std::max<SQLSMALLINT>(nameLength, 0)), sizeof name / sizeof name[0] - 1);
        TColumn column{t, nullptr, Utf8FromWide(name, units), {}, {}, {}, false};
        // Unsized concerns the field only, not the binding: a type read as its text with size 36
        // has Size 0 here, yet gets a buffer of 2 * 36 + 1 units.
        const bool unsized = t.DataType == ftString && t.Size == 0;
        TField& f = AddFieldFromUtf8(column.Name, t.DataType, unsized ? kDefaultTextSize : t.Size);
        // As for SQLite's TEXT: the width pass widens the column to its data.
        if (unsized) f.SetDisplayWidth(10);
        if (t.DisplayWidth > 0) f.SetDisplayWidth(t.DisplayWidth);
        column.Field = &f;
        // One column without a buffer puts the whole result in row mode, because its pieces are
        // read with SQLGetData from a cursor that stands on a single row.
        FRowMode = FRowMode || t.BufferBytes == 0;
        FColumns.push_back(std::move(column));
    }
}

void TOdbcDataSet::Bind() {
    const TOdbcLibrary& odbc = LibOdbc();
    SQLHSTMT s = FStmt.Handle;
    // Old bindings point into the arrays replaced below, and in row mode nothing may stay bound.
    odbc.SQLFreeStmt(s, SQL_UNBIND);
    size_t rowBytes = 0;
    for (const TColumn& c : FColumns) rowBytes += c.Type.BufferBytes + sizeof(SQLLEN);
    // A row costs its buffers plus one length per column. A lone 128-byte column takes 136 bytes,
    // which would allow 7710 rows, so the cap of 1024 applies; a lone 16002-byte text column takes
    // 16010 and gets 65 rows. A row larger than the limit still gets a block of one.
    FBlockRows = FRowMode ? 1 : std::max<size_t>(1, std::min(kMostBlockRows, kBlockBytes / rowBytes));
    Check(odbc.SQLSetStmtAttrW(s, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0),
          SQL_HANDLE_STMT, s);
    // A driver may take fewer rows a fetch than asked for, and says so.
    odbc.SQLSetStmtAttrW(s, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(FBlockRows), 0);
    // The arrays are sized from what the driver reports back, never above the request; if it does
    // not answer, one row is assumed.
    SQLULEN granted = 1;
    if (Succeeded(odbc.SQLGetStmtAttrW(s, SQL_ATTR_ROW_ARRAY_SIZE, &granted, 0, nullptr)) && granted >= 1)
        FBlockRows = std::min<size_t>(granted, FBlockRows);
    else
        FBlockRows = 1;
    FRowStatus.assign(FBlockRows, SQL_ROW_SUCCESS);
    // The driver keeps the addresses given here and below and writes to them on each fetch, so
    // FRowStatus, Values and Lengths must not be resized until the next Bind.
    Check(odbc.SQLSetStmtAttrW(s, SQL_ATTR_ROWS_FETCHED_PTR, &FFetchedNow, 0), SQL_HANDLE_STMT, s);
    Check(odbc.SQLSetStmtAttrW(s, SQL_ATTR_ROW_STATUS_PTR, FRowStatus.data(), 0), SQL_HANDLE_STMT, s);
    for (size_t i = 0; i < FColumns.size(); ++i) {
        TColumn& c = FColumns[i];
        c.Values.clear();
        c.Lengths.clear();
        if (FRowMode) continue;
        c.Values.assign(c.Type.BufferBytes * FBlockRows, 0);
        c.Lengths.assign(FBlockRows, 0);
        Check(odbc.SQLBindCol(s, static_cast<SQLUSMALLINT>(i + 1), CType(c.Type.Fetch), c.Values.data(),
                              static_cast<SQLLEN>(c.Type.BufferBytes), c.Lengths.data()),
              SQL_HANDLE_STMT, s);
    }
}

void TOdbcDataSet::InternalClose() {
    // LibOdbc fails on each call when the library could not be loaded. Asking for it only when an
    // environment exists lets a failed opening clean up and report its own error.
    const TOdbcLibrary* odbc = FEnv.Handle ? &LibOdbc() : nullptr;
    FStmt.Free();
    if (FConnected) {
        // Nothing this dataset ran is kept.
        odbc->SQLEndTran(SQL_HANDLE_DBC, FDbc.Handle, SQL_ROLLBACK);
        odbc->SQLDisconnect(FDbc.Handle);
        FConnected = false;
    }
    FDbc.Free();
    FEnv.Free();
    FColumns.clear();
    FRunning = FCursorOnRow = FRowRead = false;
    FFetched = FBlockStart = 0;
    FPosition = kBefore;
    FRow = 0;
}

// ------------------------------------------------------------ moving

void TOdbcDataSet::StartRun() {
    const SQLRETURN rc = LibOdbc().SQLExecute(FStmt.Handle);
    // SQL_NO_DATA is no error here; the first FetchBlock finds out whether there are rows.
    if (rc != SQL_NO_DATA) Check(rc, SQL_HANDLE_STMT, FStmt.Handle);
    FRunning = true;
    FCursorOnRow = FRowRead = false;
    FFetched = 0;
    FBlockStart = 0;
    FPosition = kBefore;
    FRow = 0;
}

void TOdbcDataSet::EndRun() {
    // SQL_CLOSE drops the cursor but keeps the statement prepared and the columns bound, so
    // StartRun can execute again at once. The rows of the last block and FFetched stay too, which
    // Rewind relies on.
    LibOdbc().SQLFreeStmt(FStmt.Handle, SQL_CLOSE);
    FRunning = FCursorOnRow = false;
}

bool TOdbcDataSet::FetchBlock() {
    if (!FRunning) return false;
    // Cleared so that a count left from the previous fetch is not mistaken for this one's.
    FFetchedNow = 0;
    const SQLRETURN rc = LibOdbc().SQLFetch(FStmt.Handle);
    if (rc == SQL_NO_DATA || (Succeeded(rc) && FFetchedNow == 0)) {
        EndRun();
        return false;
    }
    Check(rc, SQL_HANDLE_STMT, FStmt.Handle);
    for (size_t i = 0; i < FFetchedNow; ++i)
        if (FRowStatus[i] == SQL_ROW_ERROR) {
            // FFetched still counts the previous block here. With FBlockStart 0, 1024 rows in that
            // block and i = 5, the row is 1030.
            FRow = FBlockStart + static_cast<int64_t>(FFetched) + static_cast<int64_t>(i) + 1;
            Fail(Format("row %lld: %s", static_cast<long long>(FRow), DiagText(SQL_HANDLE_STMT, FStmt.Handle).c_str()));
        }
    // The previous block now lies behind the cursor, so its rows are added before its count is
    // replaced.
    FBlockStart += static_cast<int64_t>(FFetched);
    FFetched = FFetchedNow;
    FCursorOnRow = true;
    FRowRead = false;
    if (!FRowMode && BlockTruncated()) {
        SwitchToRowMode();
        // This recurses once at most, as FRowMode is now set.
        return FetchBlock();
    }
    return true;
}

bool TOdbcDataSet::BlockTruncated() const {
    for (const TColumn& c : FColumns) {
        // A declared size of 10 gives 21 units, or 42 bytes, and 40 of room; a value reported as
        // 50 bytes was cut. Nulls have a negative length and pass.
        const size_t room = c.Type.BufferBytes - TerminatorBytes(c.Type.Fetch);
        for (size_t row = 0; row < FFetched; ++row) {
            const SQLLEN length = c.Lengths[row];
            if (length == SQL_NO_TOTAL || (length >= 0 && static_cast<size_t>(length) > room)) return true;
        }
    }
    return false;
}

void TOdbcDataSet::SwitchToRowMode() {
    // The rows before this block were handed over already: the statement
    // runs again, one row a fetch, and passes over them.
    const int64_t delivered = FBlockStart;
    // StartRun resets FRow, and Advance has yet to count the row being fetched, so the number is
    // kept and put back.
    const int64_t row = FRow;
    EndRun();
    FRowMode = true;
    Bind();
    StartRun();
    // Each call now moves one row, and none of the values passed over is read.
    for (int64_t i = 0; i < delivered; ++i)
        if (!FetchBlock()) Fail("the rows changed while the query ran again");
    // The next fetch adds FFetched to FBlockStart; with 0 there, its row gets the number right
    // after the delivered ones.
    FBlockStart = delivered;
    FFetched = 0;
    FRow = row;
}

void TOdbcDataSet::Rewind() {
    // Within the first block the rows are at hand (in row mode: the first
    // row, once read or still under the cursor).
    const bool firstBlock = FBlockStart == 0 && (FFetched == 0 ? FRunning : !FRowMode || FRowRead || FCursorOnRow);
    if (firstBlock) {
        FPosition = kBefore;
        FRow = 0;
        return;
    }
    if (FRunning) EndRun();
    StartRun();
}

bool TOdbcDataSet::Advance() {
    // In a block of three rows FPosition goes from kBefore to 0, 1 and 2; the next call fetches.
    // At the end FetchBlock returns false, and FPosition and FRow stay as they were.
    if (FPosition == kBefore ? FFetched > 0 : FPosition + 1 < FFetched) {
        FPosition = FPosition == kBefore ? 0 : FPosition + 1;
    } else {
        if (!FetchBlock()) return false;
        FPosition = 0;
    }
    ++FRow;
    return true;
}

// ------------------------------------------------------------ values

void TOdbcDataSet::LoadRow() {
    if (FRowMode) {
        // Values are read only when a row is loaded, so rows that Advance merely passes cost no
        // SQLGetData.
        ReadRow();
        for (const TColumn& c : FColumns)
            LoadValue(c, c.PieceNull ? nullptr : c.Piece.data(), static_cast<long>(c.Piece.size()));
        return;
    }
    for (const TColumn& c : FColumns) {
        // A null's negative length is passed on too, but LoadValue returns on the null pointer
        // before using it.
        const SQLLEN length = c.Lengths[FPosition];
        LoadValue(c, length == SQL_NULL_DATA ? nullptr : c.Values.data() + FPosition * c.Type.BufferBytes, length);
    }
}

void TOdbcDataSet::ReadRow() {
    // SQLGetData hands a value out once; asked again it answers SQL_NO_DATA, which ReadPiece would
    // take for an empty value. Later loads of the row use the Pieces.
    if (FRowRead) return;
    // Ascending column order matters: many drivers refuse to go back to an earlier column.
    for (size_t i = 0; i < FColumns.size(); ++i) ReadPiece(static_cast<int>(i), FColumns[i]);
    FRowRead = true;
}

void TOdbcDataSet::ReadPiece(int index, TColumn& c) {
    // A value comes in pieces until the driver says it is done; each piece
    // of text ends in a terminator the next one writes over.
    const TOdbcLibrary& odbc = LibOdbc();
    const size_t terminator = TerminatorBytes(c.Type.Fetch);
    c.Piece.clear();
    c.PieceNull = false;
    for (size_t used = 0;;) {
        // Grows by a whole piece each turn; each way out below cuts the string back to the bytes
        // that belong to the value.
        c.Piece.resize(used + kPieceBytes);
        SQLLEN length = 0;
        const SQLRETURN rc = odbc.SQLGetData(FStmt.Handle, static_cast<SQLUSMALLINT>(index + 1), CType(c.Type.Fetch),
                                             c.Piece.data() + used, static_cast<SQLLEN>(kPieceBytes), &length);
        if (rc == SQL_NO_DATA) {
            c.Piece.resize(used);
            return;
        }
        Check(rc, SQL_HANDLE_STMT, FStmt.Handle, Format("row %lld", static_cast<long long>(FRow)).c_str());
        if (length == SQL_NULL_DATA) {
            c.PieceNull = true;
            c.Piece.clear();
            return;
        }
        const size_t room = kPieceBytes - terminator;
        // The length is what was left before this call, or SQL_NO_TOTAL if the driver cannot tell.
        // For a 70000-byte Ascii value the first call reports 70000, more than the room of 65535,
        // and the second 4465, which ends it at 65535 + 4465.
        const bool more = rc == SQL_SUCCESS_WITH_INFO && (length == SQL_NO_TOTAL || static_cast<size_t>(length) > room);
        if (!more) {
            c.Piece.resize(used + static_cast<size_t>(length));
            return;
        }
        // A whole piece came; a text's terminator is not part of it.
        used += room;
    }
}

void TOdbcDataSet::LoadValue(const TColumn& c, const char* data, long length) {
    TField& field = *c.Field;
    // Null is told by the pointer alone; an empty value arrives with a valid pointer and length 0.
    if (!data) {
        field.SetNull();
        return;
    }
    const size_t bytes = static_cast<size_t>(length);
    switch (c.Type.Fetch) {
        case TOdbcFetch::WideText:
            // The conversion appends, so the last value has to go first; the member keeps its
            // capacity from row to row.
            FUtf8.clear();
            AppendUtf8FromWide(reinterpret_cast<const SQLWCHAR*>(data), bytes / sizeof(SQLWCHAR), FUtf8);
            field.SetTextFromUtf8(FUtf8);
            return;
        case TOdbcFetch::Double: {
            double v;
            // The bytes lie in a char buffer, so they are copied rather than read through a cast
            // pointer.
            std::memcpy(&v, data, sizeof v);
            field.SetFloat(v);
            return;
        }
        case TOdbcFetch::Binary: field.SetText(std::string_view(data, bytes)); return;
        case TOdbcFetch::Ascii: break;
    }
    const std::string_view v(data, bytes);
    if (SetValueFromText(field, c.Type.Reader, v)) return;
    // An integer the ordinary reader refuses gets a second try as a large unsigned number before
    // it counts as a misfit.
    if (c.Type.Reader == TValueReader::Integer && SetLargeUnsignedFromText(field, v)) return;
    Misfit(c, v, ExpectedValue(c.Type.Reader));
}

void TOdbcDataSet::Misfit(const TColumn& c, std::string_view value, const char* expected) {
    // A value the field's type cannot hold: the field gets its text, and
    // the export decides whether its format can keep it as text.
    std::string text;
    // The field gets the converted text, while the message is built from the original UTF-8 value.
    const size_t replaced = Utf8ToAnsiAppend(value, text);
    c.Field->SetMisfit(text, ValueDoesNotFitMessage(FSource, c.Name, FRow, value, expected), replaced);
}

}  // namespace lumar
