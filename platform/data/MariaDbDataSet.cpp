#include "platform/data/MariaDbDataSet.h"

#include "platform/data/MariaDbConnInfo.h"
#include "platform/data/MariaDbLibrary.h"
#include "platform/data/MariaDbTypes.h"
#include "platform/data/SqlNames.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

// The server's error for a statement the prepared-statement protocol does
// not take; such a statement is checked by running it.
constexpr unsigned kUnsupportedInPrepare = 1295;

// Sessions read every value in UTF-8 (utf8mb4 holds every character,
// emoji too) and TIMESTAMP values in UTC. The transaction sees one
// snapshot from its start, so that every run of the statement reads the
// same rows, and cannot write.
constexpr const char* kCharacterSet = "utf8mb4";
constexpr const char* kSession[] = {
    "SET SESSION time_zone = '+00:00'",
    "SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ",
    "START TRANSACTION WITH CONSISTENT SNAPSHOT, READ ONLY",
};

constexpr const char* kNoColumns = "the query returns no columns: it must read (SELECT ...), not change the database";

// A whole number of 64 bits that a signed integer may not hold: exact
// decimal text beyond the signed range.
void SetUnsigned(TField& field, uint64_t value) {
    if (value <= static_cast<uint64_t>(INT64_MAX))
        field.SetInteger(static_cast<int64_t>(value));
    else
        field.SetDecimal(std::to_string(value));
}

}  // namespace

const TClassInfo& TMariaDbDataSet::StaticClassInfo() {
    static const TClassInfo info("TMariaDbDataSet", &TDataSet::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TMariaDbDataSet> b(c);
        b.String("ConnectionString", &TMariaDbDataSet::ConnectionString, &TMariaDbDataSet::SetConnectionString);
        b.String("SQL", &TMariaDbDataSet::SQL, &TMariaDbDataSet::SetSQL);
    });
    return info;
}

void TMariaDbDataSet::TClose::operator()(st_mysql* c) const { LibMariaDb().mysql_close(c); }
void TMariaDbDataSet::TFree::operator()(st_mysql_res* r) const { LibMariaDb().mysql_free_result(r); }

TMariaDbDataSet::TMariaDbDataSet(TComponent* owner) : TStreamingDataSet(owner) {}

TMariaDbDataSet::~TMariaDbDataSet() {
    try {
        Close();
    } catch (...) {
    }
}

void TMariaDbDataSet::SetTableName(const std::string& table) {
    FSQL = "SELECT * FROM " + QuoteSqlQualifiedName(table, '`');
}

void TMariaDbDataSet::Fail(const std::string& what) const { throw EDatabaseError(FSource + ": " + what); }

std::string TMariaDbDataSet::ErrorText() const {
    // The library may quote parts of the settings back.
    return OneLineMessage(RedactMariaDbPasswords(LibMariaDb().mysql_error(FConn.get()), FConnectionString));
}

// ------------------------------------------------------------ opening

void TMariaDbDataSet::InternalOpen() {
    try {
        Connect();
        CheckStatement();
        StartRun();
        DefineFields();
    } catch (...) {
        InternalClose();
        throw;
    }
}

void TMariaDbDataSet::Connect() {
    const TMariaDbSettings s = ParseMariaDbSettings(FConnectionString);
    // The first connection loads libmariadb; a system without it fails here.
    const TMariaDbLibrary& my = LibMariaDb();
    FConn.reset(my.mysql_init(nullptr));
    if (!FConn) throw EDatabaseError("Cannot connect to MariaDB: out of memory");
    MYSQL* c = FConn.get();
    // What the settings leave out comes from [client] of the option files,
    // as for the mysql client.
    my.mysql_options(c, MYSQL_READ_DEFAULT_GROUP, "client");
    my.mysql_options(c, MYSQL_SET_CHARSET_NAME, kCharacterSet);
    // A server answers a query with a request for a file of ours only when
    // this is on; an export sends no file.
    const unsigned int off = 0;
    my.mysql_options(c, MYSQL_OPT_LOCAL_INFILE, &off);
    auto given = [](const std::string& v) { return v.empty() ? nullptr : v.c_str(); };
    if (!my.mysql_real_connect(c, given(s.Host), given(s.User), s.HasPassword ? s.Password.c_str() : nullptr,
                               given(s.Database), s.Port, given(s.Socket), 0))
        throw EDatabaseError("Cannot connect to MariaDB: " + ErrorText());
    const char* version = my.mysql_get_server_info(c);
    const bool mysql = version && std::string_view(version).find("MariaDB") == std::string_view::npos;
    const std::string where = !s.Socket.empty() ? s.Socket : !s.Host.empty() ? s.Host : "localhost";
    FSource = Format("%s database \"%s\" on %s", mysql ? "MySQL" : "MariaDB", s.Database.c_str(), where.c_str());
    // An option file may name another character set; the session speaks ours.
    if (my.mysql_set_character_set(c, kCharacterSet) != 0) Fail(ErrorText());
    for (const char* sql : kSession) Command(sql);
}

void TMariaDbDataSet::Command(const char* sql) {
    if (LibMariaDb().mysql_real_query(FConn.get(), sql, std::string_view(sql).size()) != 0) Fail(ErrorText());
}

void TMariaDbDataSet::CheckStatement() {
    if (TrimBlanks(FSQL).empty()) Fail("the query holds no SQL statement");
    // Preparing takes one statement only and tells whether it returns
    // columns without running it: a statement that does not would end the
    // read-only transaction (CREATE, DROP, ...) or try to write.
    const TMariaDbLibrary& my = LibMariaDb();
    struct TCloseStatement {
        void operator()(MYSQL_STMT* s) const { LibMariaDb().mysql_stmt_close(s); }
    };
    std::unique_ptr<MYSQL_STMT, TCloseStatement> statement(my.mysql_stmt_init(FConn.get()));
    if (!statement) Fail("out of memory");
    if (my.mysql_stmt_prepare(statement.get(), FSQL.data(), FSQL.size()) != 0) {
        if (my.mysql_stmt_errno(statement.get()) == kUnsupportedInPrepare) return;
        Fail(OneLineMessage(my.mysql_stmt_error(statement.get())));
    }
    if (my.mysql_stmt_field_count(statement.get()) == 0) Fail(kNoColumns);
}

void TMariaDbDataSet::DefineFields() {
    const TMariaDbLibrary& my = LibMariaDb();
    const unsigned count = my.mysql_num_fields(FResult.get());
    const MYSQL_FIELD* fields = my.mysql_fetch_fields(FResult.get());
    MY_CHARSET_INFO charset{};
    my.mysql_get_character_set_info(FConn.get(), &charset);
    FColumns.clear();
    FColumns.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        const MYSQL_FIELD& f = fields[i];
        const TMariaDbColumnType t = MariaDbColumnType({static_cast<int>(f.type), f.flags, f.length, f.decimals,
                                                        f.charsetnr, charset.mbmaxlen > 0 ? charset.mbmaxlen : 1u});
        const std::string name(f.name, f.name_length);
        const bool unsized = t.DataType == ftString && t.Size == 0;
        TField& field = AddFieldFromUtf8(name, t.DataType, unsized ? kDefaultTextSize : t.Size);
        // As for SQLite's TEXT: the width pass widens the column to its data.
        if (unsized) field.SetDisplayWidth(10);
        if (t.DisplayWidth > 0) field.SetDisplayWidth(t.DisplayWidth);
        FColumns.push_back({t.Reader, t.Bits, &field, name});
    }
}

void TMariaDbDataSet::InternalClose() {
    // A run that still sends rows would be read to its end first; cancelling
    // the connection makes that end at once.
    if (FResult) LibMariaDb().mariadb_cancel(FConn.get());
    FResult.reset();
    // Closing the connection ends the transaction.
    FConn.reset();
    FColumns.clear();
    FRowData = nullptr;
    FLengths = nullptr;
    FHaveRow = FReplayRow = false;
    FRow = 0;
}

// ------------------------------------------------------------ moving

void TMariaDbDataSet::StartRun() {
    const TMariaDbLibrary& my = LibMariaDb();
    FRow = 0;
    FHaveRow = false;
    if (my.mysql_real_query(FConn.get(), FSQL.data(), FSQL.size()) != 0) Fail(ErrorText());
    // Rows come as the server sends them, one at a time.
    FResult.reset(my.mysql_use_result(FConn.get()));
    if (!FResult) Fail(my.mysql_field_count(FConn.get()) == 0 ? std::string(kNoColumns) : ErrorText());
}

void TMariaDbDataSet::EndRun() {
    // Freeing the result reads the rows the server still sends, after
    // which the connection takes the next statement.
    FResult.reset();
    FRowData = nullptr;
    FLengths = nullptr;
    FHaveRow = false;
}

void TMariaDbDataSet::Rewind() {
    FReplayRow = false;
    // A run that has sent nothing yet (as after Open) is at its start.
    if (FResult && FRow == 0) return;
    // Standing on the first row: it is the first row again.
    if (FHaveRow && FRow == 1) {
        FReplayRow = true;
        FRow = 0;
        return;
    }
    if (FResult) EndRun();
    StartRun();
}

bool TMariaDbDataSet::Advance() {
    if (FReplayRow) {
        FReplayRow = false;
        FRow = 1;
        return true;
    }
    if (!FResult) return FHaveRow = false;
    const TMariaDbLibrary& my = LibMariaDb();
    MYSQL_ROW row = my.mysql_fetch_row(FResult.get());
    if (!row) {
        // The end of the rows, or a failure: either way the run is over.
        const bool failed = my.mysql_errno(FConn.get()) != 0;
        const std::string error = failed ? ErrorText() : std::string();
        EndRun();
        if (failed) Fail(error);
        return false;
    }
    FRowData = row;
    FLengths = my.mysql_fetch_lengths(FResult.get());
    FHaveRow = true;
    ++FRow;
    return true;
}

// ------------------------------------------------------------ values

void TMariaDbDataSet::LoadRow() {
    for (size_t i = 0; i < FColumns.size(); ++i) {
        const TColumn& column = FColumns[i];
        const char* data = FRowData[i];
        if (!data)
            column.Field->SetNull();
        else
            LoadValue(column, std::string_view(data, FLengths[i]));
    }
}

void TMariaDbDataSet::LoadValue(const TColumn& column, std::string_view v) {
    TField& field = *column.Field;
    if (column.Bits) return LoadBits(column, v);
    if (SetValueFromText(field, column.Reader, v)) return;
    // BIGINT UNSIGNED beyond the signed range stays exact.
    if (column.Reader == TValueReader::Integer && SetLargeUnsignedFromText(field, v)) return;
    Misfit(column, v, ExpectedValue(column.Reader));
}

void TMariaDbDataSet::LoadBits(const TColumn& column, std::string_view v) {
    // BIT(n) comes as its bits in big-endian bytes, at most eight.
    uint64_t bits = 0;
    for (unsigned char b : v) bits = bits << 8 | b;
    if (column.Reader == TValueReader::Boolean)
        column.Field->SetBoolean(bits != 0);
    else
        SetUnsigned(*column.Field, bits);
}

void TMariaDbDataSet::Misfit(const TColumn& column, std::string_view value, const char* expected) {
    // A value the field's type cannot hold (a zero date, a TIME of 838
    // hours): the field gets its text, and the export decides whether its
    // format can keep it as text.
    std::string text;
    const size_t replaced = Utf8ToAnsiAppend(value, text);
    column.Field->SetMisfit(text, ValueDoesNotFitMessage(FSource, column.Name, FRow, value, expected), replaced);
}

}  // namespace lumar
