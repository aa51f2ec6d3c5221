#include "platform/data/PgDataSet.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/data/PgBinary.h"
#include "platform/data/PgConnInfo.h"
#include "platform/data/PgLibrary.h"
#include "platform/data/SqlNames.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

// The prepared statement of the query; named, because a simple query of
// ours would end an unnamed one.
constexpr const char* kStatement = "lumar_rows";

// The session speaks UTF-8 and writes dates, numbers and binary data in
// the forms read here: ISO dates, UTC times (a timestamptz then ends in
// "+00"), floats with every digit. The transaction reads one snapshot and
// cannot write; the savepoint lets a run that is stopped early be undone
// without ending the transaction.
constexpr const char* kSession =
    "SET DateStyle TO ISO, YMD; SET TimeZone TO 'UTC'; SET extra_float_digits TO 3; SET bytea_output TO hex; "
    "SET standard_conforming_strings TO on; BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY; SAVEPOINT lumar_run";
// Money is written in the locale of lc_monetary; in "C" it is "-$1,234.56".
// Servers without money may refuse the setting, which is no loss there.
constexpr const char* kMoneyLocale = "SET lc_monetary TO 'C'";

// Floats and numerics that are no finite number.
bool SetSpecialNumber(std::string_view v, TField& field) {
    if (v == "NaN")
        field.SetFloat(std::numeric_limits<double>::quiet_NaN());
    else if (v == "Infinity")
        field.SetFloat(std::numeric_limits<double>::infinity());
    else if (v == "-Infinity")
        field.SetFloat(-std::numeric_limits<double>::infinity());
    else
        return false;
    return true;
}

// bytea in hex form ("\x0aff") as its bytes.
bool DecodeByteaHex(std::string_view v, std::string& out) {
    if (v.size() < 2 || v[0] != '\\' || v[1] != 'x' || v.size() % 2 != 0) return false;
    out.resize((v.size() - 2) / 2);
    for (size_t i = 2, k = 0; i < v.size(); i += 2, ++k) {
        const int hi = HexDigitValue(v[i]), lo = HexDigitValue(v[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[k] = static_cast<char>(hi * 16 + lo);
    }
    return true;
}

}  // namespace

const TClassInfo& TPgDataSet::StaticClassInfo() {
    static const TClassInfo info("TPgDataSet", &TDataSet::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TPgDataSet> b(c);
        b.String("ConnectionString", &TPgDataSet::ConnectionString, &TPgDataSet::SetConnectionString);
        b.String("SQL", &TPgDataSet::SQL, &TPgDataSet::SetSQL);
    });
    return info;
}

void TPgDataSet::TFinish::operator()(pg_conn* c) const { LibPq().PQfinish(c); }
void TPgDataSet::TClear::operator()(pg_result* r) const { LibPq().PQclear(r); }
void TPgDataSet::TFreeMem::operator()(char* p) const { LibPq().PQfreemem(p); }

TPgDataSet::TPgDataSet(TComponent* owner) : TStreamingDataSet(owner) {}

TPgDataSet::~TPgDataSet() {
    try {
        Close();
    } catch (...) {
    }
}

void TPgDataSet::SetTableName(const std::string& table) { FSQL = "SELECT * FROM " + QuoteSqlQualifiedName(table); }

void TPgDataSet::Fail(const std::string& what) const { throw EDatabaseError(FSource + ": " + what); }

std::string TPgDataSet::ErrorText(const pg_result* result) const {
    // The server's own words without its "ERROR:" prefix; libpq's text for
    // what happened on the client side (a connection that broke).
    const TPgLibrary& pq = LibPq();
    const char* primary = result ? pq.PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string text = primary ? primary : result ? pq.PQresultErrorMessage(result) : pq.PQerrorMessage(FConn.get());
    // libpq may quote parts of the connection string back.
    return OneLineMessage(RedactPgPasswords(text, FConnectionString));
}

void TPgDataSet::Check(const TResult& result, int expectedStatus) const {
    if (LibPq().PQresultStatus(result.get()) != expectedStatus) Fail(ErrorText(result.get()));
}

// ------------------------------------------------------------ opening

void TPgDataSet::InternalOpen() {
    try {
        Connect();
        Prepare();
    } catch (...) {
        InternalClose();
        throw;
    }
}

namespace {

// Seconds a connection may take before it fails, unless the connection
// string (connect_timeout=N) or PGCONNECT_TIMEOUT says otherwise: a server
// that accepts and never answers would otherwise hold the export for ever.
constexpr const char* kDefaultConnectTimeout = "15";

}  // namespace

void TPgDataSet::Connect() {
    // Keywords after the expanded connection string override it: the
    // text always arrives as UTF-8. The timeout before it is a default the
    // string overrides.
    const char* timeout = std::getenv("PGCONNECT_TIMEOUT");
    if (!timeout || !*timeout) timeout = kDefaultConnectTimeout;
    const char* const keys[] = {"connect_timeout", "dbname", "client_encoding", "fallback_application_name", nullptr};
    const char* const values[] = {timeout, FConnectionString.c_str(), "UTF8", "lumar", nullptr};
    // The first connection loads libpq; a system without it fails here.
    const TPgLibrary& pq = LibPq();
    FConn.reset(pq.PQconnectdbParams(keys, values, 1));
    if (!FConn) throw EDatabaseError("Cannot connect to PostgreSQL: out of memory");
    if (pq.PQstatus(FConn.get()) != CONNECTION_OK) {
        std::string reason = ErrorText(nullptr);
        if (reason.find("timeout expired") != std::string::npos)
            reason += Format(" (the server did not answer in time: %s seconds unless connect_timeout=N in the "
                             "connection string says otherwise)",
                             timeout);
        throw EDatabaseError("Cannot connect to PostgreSQL: " + reason);
    }
    FSource = Format("PostgreSQL database \"%s\" on %s", pq.PQdb(FConn.get()), pq.PQhost(FConn.get()));
    FMoneyInC = pq.PQresultStatus(TResult(pq.PQexec(FConn.get(), kMoneyLocale)).get()) == PGRES_COMMAND_OK;
    Command(kSession);
}

void TPgDataSet::Command(const char* sql) { Check(TResult(LibPq().PQexec(FConn.get(), sql)), PGRES_COMMAND_OK); }

void TPgDataSet::Prepare() {
    if (TrimBlanks(FSQL).empty()) Fail("the query holds no SQL statement");
    // Preparing takes one statement only and tells the columns without
    // running anything.
    const TPgLibrary& pq = LibPq();
    Check(TResult(pq.PQprepare(FConn.get(), kStatement, FSQL.c_str(), 0, nullptr)), PGRES_COMMAND_OK);
    TResult description(pq.PQdescribePrepared(FConn.get(), kStatement));
    Check(description, PGRES_COMMAND_OK);
    DefineFields(description.get());
    FCopyStatement.clear();
    if (FBinary) PgCopyStatement(FSQL, FCopyStatement);
}

void TPgDataSet::DefineFields(const pg_result* description) {
    const TPgLibrary& pq = LibPq();
    const int count = pq.PQnfields(description);
    if (count == 0) Fail("the query returns no columns: it must read (SELECT ...), not change the database");
    FColumns.clear();
    FBinary = true;
    for (int i = 0; i < count; ++i) {
        const uint32_t oid = pq.PQftype(description, i);
        const TPgColumnType t = PgColumnType(oid, pq.PQfmod(description, i));
        FColumns.push_back({t.Reader, oid, pq.PQfname(description, i)});
        FBinary = FBinary && PgBinaryReadable(oid) && (oid != pgoid::kMoney || FMoneyInC);
        const bool unsized = t.DataType == ftString && t.Size == 0;
        TField& f = AddFieldFromUtf8(FColumns.back().Name, t.DataType, unsized ? kDefaultTextSize : t.Size);
        // As for SQLite's TEXT: the width pass widens the column to its data.
        if (unsized) f.SetDisplayWidth(10);
        if (t.DisplayWidth > 0) f.SetDisplayWidth(t.DisplayWidth);
    }
}

void TPgDataSet::InternalClose() {
    FRowResult.reset();
    FCopyMessage.reset();
    // Closing the connection ends a run and the transaction with it.
    FConn.reset();
    FColumns.clear();
    FRunning = FHaveRow = FReplayRow = false;
    FRow = 0;
}

// ------------------------------------------------------------ moving

void TPgDataSet::StartRun() {
    const TPgLibrary& pq = LibPq();
    PGconn* c = FConn.get();
    FRow = 0;
    if (!FCopyStatement.empty()) {
        // The first result says that the rows are coming.
        if (!pq.PQsendQueryParams(c, FCopyStatement.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0))
            Fail(ErrorText(nullptr));
        FRunning = true;
        if (pq.PQresultStatus(TResult(pq.PQgetResult(c)).get()) == PGRES_COPY_OUT) {
            FCopyReader.Reset();
            return;
        }
        // A server that does not take this COPY: the rows come the usual
        // way, where a fault of the query itself shows.
        EndRun(false);
        Command("ROLLBACK TO SAVEPOINT lumar_run");
        FCopyStatement.clear();
    }
    if (!pq.PQsendQueryPrepared(c, kStatement, 0, nullptr, nullptr, nullptr, FBinary ? 1 : 0) || !pq.PQsetSingleRowMode(c))
        Fail(ErrorText(nullptr));
    FRunning = true;
}

void TPgDataSet::EndRun(bool check) {
    const TPgLibrary& pq = LibPq();
    TResult last;
    // The first failure tells most (the server's words come before libpq's
    // own "connection closed").
    while (TResult r{pq.PQgetResult(FConn.get())}) {
        if (!last || (pq.PQresultStatus(last.get()) != PGRES_FATAL_ERROR && pq.PQresultStatus(r.get()) == PGRES_FATAL_ERROR))
            last = std::move(r);
    }
    FRunning = false;
    if (check && last && pq.PQresultStatus(last.get()) == PGRES_FATAL_ERROR) Fail(ErrorText(last.get()));
}

void TPgDataSet::StopRun() {
    // Rows keep coming until the server sees the request; a run that ended
    // before it did needs nothing undone.
    const TPgLibrary& pq = LibPq();
    PGconn* c = FConn.get();
    if (PGcancel* cancel = pq.PQgetCancel(c)) {
        char error[256];
        pq.PQcancel(cancel, error, sizeof error);
        pq.PQfreeCancel(cancel);
    }
    if (!FCopyStatement.empty()) {
        char* message;
        while (pq.PQgetCopyData(c, &message, 0) > 0) pq.PQfreemem(message);
    }
    bool failed = false;
    while (TResult r{pq.PQgetResult(c)}) failed = failed || pq.PQresultStatus(r.get()) == PGRES_FATAL_ERROR;
    FRunning = false;
    if (failed) Command("ROLLBACK TO SAVEPOINT lumar_run");
}

void TPgDataSet::Rewind() {
    // Standing on the first row (as after Open): it is the first row again.
    if (FHaveRow && FRow <= 1) {
        FReplayRow = true;
        FRow = 0;
        return;
    }
    FReplayRow = false;
    if (FRunning) StopRun();
    StartRun();
}

bool TPgDataSet::Advance() {
    if (FReplayRow) {
        FReplayRow = false;
        FRow = 1;
        return true;
    }
    FHaveRow = FRunning && (FCopyStatement.empty() ? NextResultRow() : NextCopyRow());
    if (FHaveRow) ++FRow;
    return FHaveRow;
}

bool TPgDataSet::NextResultRow() {
    const TPgLibrary& pq = LibPq();
    FRowResult.reset(pq.PQgetResult(FConn.get()));
    const pg_result* r = FRowResult.get();
    if (pq.PQresultStatus(r) != PGRES_SINGLE_TUPLE) {
        // The end of the rows, or a failure: either way the run is over.
        TResult last = std::move(FRowResult);
        EndRun(false);
        Check(last, PGRES_TUPLES_OK);
        return false;
    }
    FValues.resize(FColumns.size());
    for (size_t i = 0; i < FValues.size(); ++i) {
        const int k = static_cast<int>(i);
        FValues[i] = {pq.PQgetvalue(r, 0, k), pq.PQgetlength(r, 0, k), pq.PQgetisnull(r, 0, k) != 0};
    }
    return true;
}

bool TPgDataSet::NextCopyRow() {
    char* message = nullptr;
    const int size = LibPq().PQgetCopyData(FConn.get(), &message, 0);
    FCopyMessage.reset(message);
    if (size < 0) {
        // -1: the rows are done and the result follows; -2: a failure.
        EndRun(true);
        if (size == -2) Fail(ErrorText(nullptr));
        return false;
    }
    bool damaged;
    const bool row = FCopyReader.Read(std::string_view(message, static_cast<size_t>(size)), FValues, damaged);
    if (damaged || (row && FValues.size() != FColumns.size()))
        Fail("the server sent a row this program cannot read");
    // The trailer: the end message follows.
    return row || NextCopyRow();
}

// ------------------------------------------------------------ values

void TPgDataSet::LoadRow() {
    for (int i = 0; i < FieldCount(); ++i) LoadValue(i, *Fields(i));
}

void TPgDataSet::BadValue(int index, const char* expected) const {
    const TColumn& column = FColumns[static_cast<size_t>(index)];
    const TPgValue& value = FValues[static_cast<size_t>(index)];
    std::string_view v(value.Data, static_cast<size_t>(value.Length));
    ThrowValueDoesNotFit(FSource, column.Name, FRow, FBinary ? PgBinaryValueText(column.TypeOid, v) : std::string(v),
                         expected);
}

void TPgDataSet::LoadValue(int i, TField& field) {
    const TPgValue& value = FValues[static_cast<size_t>(i)];
    if (value.Null) {
        field.SetNull();
        return;
    }
    std::string_view v(value.Data, static_cast<size_t>(value.Length));
    const TColumn& column = FColumns[static_cast<size_t>(i)];
    if (FBinary) {
        if (SetPgBinaryValue(column.TypeOid, v, field)) return;
        // A numeric beyond the range of a double (1e-400) is a value all
        // the same: its text, which the export writes where it can.
        if (column.TypeOid == pgoid::kNumeric) return Misfit(i, field, PgBinaryValueText(column.TypeOid, v));
        BadValue(i, ExpectedValue(column.Reader));
    }
    switch (column.Reader) {
        case TValueReader::Blob:
            if (!DecodeByteaHex(v, field.BeginText())) BadValue(i, "binary data in hex form");
            return;
        case TValueReader::Float:
        case TValueReader::Decimal:
            if (SetSpecialNumber(v, field)) return;
            if (column.TypeOid == pgoid::kNumeric) {
                if (!SetValueFromText(field, column.Reader, v)) Misfit(i, field, std::string(v));
                return;
            }
            if (column.TypeOid == pgoid::kMoney) {
                FScratch.clear();
                for (char c : v)
                    if (c != '$' && c != ',') FScratch += c;
                v = FScratch;
            }
            break;
        case TValueReader::Time:
            // 24:00:00, the end of the day, as its last millisecond.
            if (v == "24:00:00") {
                field.SetDateTime(86399999.0 / 86400000.0);
                return;
            }
            break;
        default: break;
    }
    if (!SetValueFromText(field, column.Reader, v)) BadValue(i, ExpectedValue(column.Reader));
}

void TPgDataSet::Misfit(int index, TField& field, const std::string& text) const {
    const TColumn& column = FColumns[static_cast<size_t>(index)];
    field.SetMisfit(Utf8ToAnsi(text),
                    ValueDoesNotFitMessage(FSource, column.Name, FRow, text, ExpectedValue(column.Reader)));
}

}  // namespace lumar
