#include "platform/data/SqliteDataSet.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/data/IsoDateTime.h"
#include "platform/data/SqliteTypes.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

std::string_view ColumnText(sqlite3_stmt* stmt, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(stmt, i))) : std::string_view();
}

std::string_view TrimView(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool ParseInt64(std::string_view s, int64_t& v) {
    s = TrimView(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseDouble(std::string_view s, double& v) {
    s = TrimView(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

bool ParseBoolean(std::string_view s, bool& v) {
    std::string t = AnsiLowerCase(TrimView(s));
    if (t == "1" || t == "true" || t == "t" || t == "yes" || t == "y") {
        v = true;
        return true;
    }
    if (t == "0" || t == "false" || t == "f" || t == "no" || t == "n") {
        v = false;
        return true;
    }
    return false;
}

}  // namespace

const TClassInfo& TSqliteDataSet::StaticClassInfo() {
    static const TClassInfo info("TSqliteDataSet", &TDataSet::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TSqliteDataSet> b(c);
        b.String("DatabaseName", &TSqliteDataSet::DatabaseName, &TSqliteDataSet::SetDatabaseName);
        b.String("SQL", &TSqliteDataSet::SQL, &TSqliteDataSet::SetSQL);
    });
    return info;
}

TSqliteDataSet::TSqliteDataSet(TComponent* owner) : TStreamingDataSet(owner) {}

TSqliteDataSet::~TSqliteDataSet() {
    try {
        Close();
    } catch (...) {
    }
    InternalClose();
}

std::string TSqliteDataSet::QuoteIdentifier(const std::string& name) {
    std::string r = "\"";
    for (char c : name) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

void TSqliteDataSet::Fail(const std::string& what) const {
    throw EDatabaseError(FDatabaseName + ": " + what);
}

// ------------------------------------------------------------ opening

void TSqliteDataSet::InternalOpen() {
    try {
        OpenDatabase();
        Prepare();
        DefineFields();
    } catch (...) {
        InternalClose();
        throw;
    }
}

void TSqliteDataSet::OpenDatabase() {
    // SQLite would report a missing file only as "unable to open database
    // file"; the system's own words say why.
    struct stat st {};
    if (::stat(FDatabaseName.c_str(), &st) != 0)
        throw EDatabaseError(Format("Cannot open database \"%s\": %s", FDatabaseName.c_str(),
                                    SysErrorMessage(errno).c_str()));
    if (S_ISDIR(st.st_mode))
        throw EDatabaseError(Format("Cannot open database \"%s\": it is a directory", FDatabaseName.c_str()));
    // An export only reads: the database is opened read-only, so that no
    // statement can change it. The connection serves one thread, so it
    // needs no locking of its own.
    int rc = sqlite3_open_v2(FDatabaseName.c_str(), &FDb, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        throw EDatabaseError(Format("Cannot open database \"%s\": %s", FDatabaseName.c_str(),
                                    FDb ? sqlite3_errmsg(FDb) : sqlite3_errstr(rc)));
    sqlite3_busy_timeout(FDb, 5000);
}

void TSqliteDataSet::Prepare() {
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(FDb, FSQL.c_str(), static_cast<int>(FSQL.size()), &FStmt, &tail);
    if (rc != SQLITE_OK) Fail(sqlite3_errmsg(FDb));
    if (!FStmt) Fail("the query holds no SQL statement");
    for (const char* p = tail; p && *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';')
            Fail("the query must be a single statement");
    if (!sqlite3_stmt_readonly(FStmt)) Fail("the query must only read (SELECT ...), not change the database");
    if (sqlite3_column_count(FStmt) == 0) Fail("the query returns no columns");
}

void TSqliteDataSet::DefineFields() {
    const int count = sqlite3_column_count(FStmt);
    // Columns without a declared type take the storage class of their first
    // value; step once to see it.
    bool firstRowRead = false;
    bool haveRow = false;
    FColumns.clear();
    for (int i = 0; i < count; ++i) {
        const char* decl = sqlite3_column_decltype(FStmt, i);
        TDeclaredType t = DeclaredFieldType(decl ? decl : "");
        if (t.DataType == ftUnknown) {
            if (!firstRowRead) {
                haveRow = Advance();
                firstRowRead = true;
            }
            switch (haveRow ? sqlite3_column_type(FStmt, i) : SQLITE_NULL) {
                case SQLITE_INTEGER: t = {ftLargeint}; break;
                case SQLITE_FLOAT: t = {ftFloat}; break;
                case SQLITE_BLOB: t = {ftBlob}; break;
                default: t = {ftString, 0}; break;
            }
        }
        TReader reader;
        switch (t.DataType) {
            case ftSmallint:
            case ftInteger:
            case ftLargeint: reader = TReader::Integer; break;
            case ftFloat:
            case ftBCD:
            case ftCurrency: reader = TReader::Float; break;
            case ftBoolean: reader = TReader::Boolean; break;
            case ftDate: reader = TReader::Date; break;
            case ftTime: reader = TReader::Time; break;
            case ftDateTime: reader = TReader::DateTime; break;
            case ftBlob: reader = TReader::Blob; break;
            default: reader = TReader::Text; break;
        }
        const char* name = sqlite3_column_name(FStmt, i);
        FColumns.push_back({reader, name ? name : ""});
        const bool unsized = t.DataType == ftString && t.Size == 0;
        TField& f = AddField(Utf8ToAnsi(FColumns.back().Name), t.DataType, unsized ? kDefaultTextSize : t.Size);
        // A text column without a declared size would otherwise ask for 255
        // characters on screen; the width pass widens it to its data.
        if (unsized) f.SetDisplayWidth(10);
        // Integer columns hold 64-bit values but mostly small numbers: they
        // are shown as wide as a 32-bit integer field.
        if (t.DataType == ftLargeint) f.SetDisplayWidth(kIntegerDisplayWidth);
    }
    Rewind();
}

void TSqliteDataSet::InternalClose() {
    if (FStmt) sqlite3_finalize(FStmt);
    FStmt = nullptr;
    if (FDb) sqlite3_close(FDb);
    FDb = nullptr;
    FColumns.clear();
}

// ------------------------------------------------------------ moving

bool TSqliteDataSet::Advance() {
    int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW) {
        ++FRow;
        return true;
    }
    if (rc == SQLITE_DONE) return false;
    Fail(sqlite3_errmsg(FDb));
}

void TSqliteDataSet::Rewind() {
    sqlite3_reset(FStmt);
    FRow = 0;
}

// ------------------------------------------------------------ values

void TSqliteDataSet::LoadRow() {
    for (int i = 0; i < FieldCount(); ++i) LoadValue(i, *Fields(i));
}

void TSqliteDataSet::BadValue(int index, const char* expected) const {
    std::string value(ColumnText(FStmt, index));
    throw EDatabaseError(Format("%s: column \"%s\", row %lld: \"%s\" is not %s", FDatabaseName.c_str(),
                                MessageValue(FColumns[static_cast<size_t>(index)].Name).c_str(),
                                static_cast<long long>(FRow), MessageValue(value).c_str(), expected));
}

void TSqliteDataSet::LoadValue(int i, TField& field) {
    const int storage = sqlite3_column_type(FStmt, i);
    if (storage == SQLITE_NULL) {
        field.SetNull();
        return;
    }
    switch (FColumns[static_cast<size_t>(i)].Reader) {
        case TReader::Text:
            Utf8ToAnsiAppend(ColumnText(FStmt, i), field.BeginText());
            return;
        case TReader::Blob: {
            const void* p = sqlite3_column_blob(FStmt, i);
            field.SetText(std::string_view(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(FStmt, i))));
            return;
        }
        case TReader::Integer: {
            int64_t v;
            if (storage == SQLITE_INTEGER) {
                field.SetInteger(sqlite3_column_int64(FStmt, i));
            } else if (storage == SQLITE_FLOAT) {
                double d = sqlite3_column_double(FStmt, i);
                if (d != std::trunc(d) || std::fabs(d) > 9.0e15) BadValue(i, "a whole number");
                field.SetInteger(static_cast<int64_t>(d));
            } else if (storage == SQLITE_TEXT && ParseInt64(ColumnText(FStmt, i), v)) {
                field.SetInteger(v);
            } else {
                BadValue(i, "a whole number");
            }
            return;
        }
        case TReader::Float: {
            double d;
            // A NUMERIC or DECIMAL column keeps whole numbers as integers,
            // which a double would round beyond 2^53.
            if (storage == SQLITE_INTEGER)
                field.SetInteger(sqlite3_column_int64(FStmt, i));
            else if (storage == SQLITE_FLOAT)
                field.SetFloat(sqlite3_column_double(FStmt, i));
            else if (storage == SQLITE_TEXT && ParseDouble(ColumnText(FStmt, i), d))
                field.SetFloat(d);
            else
                BadValue(i, "a number");
            return;
        }
        case TReader::Boolean: {
            bool b;
            if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
                field.SetBoolean(sqlite3_column_double(FStmt, i) != 0);
            else if (storage == SQLITE_TEXT && ParseBoolean(ColumnText(FStmt, i), b))
                field.SetBoolean(b);
            else
                BadValue(i, "a boolean (0 or 1, true or false)");
            return;
        }
        case TReader::Date:
        case TReader::Time:
        case TReader::DateTime: {
            const TReader reader = FColumns[static_cast<size_t>(i)].Reader;
            TDateTime v;
            bool ok;
            if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
                ok = TryJulianDayToDateTime(sqlite3_column_double(FStmt, i), v);
                if (!ok) BadValue(i, "a Julian day number of the years 1 to 9999");
            } else {
                std::string_view text = TrimView(ColumnText(FStmt, i));
                ok = storage == SQLITE_TEXT &&
                     (TryIsoToDateTime(text, v) || (reader == TReader::Time && TryIsoToTime(text, v)));
                if (!ok)
                    BadValue(i, reader == TReader::Time   ? "a valid time (HH:MM:SS)"
                                : reader == TReader::Date ? "a valid date (YYYY-MM-DD)"
                                                          : "a valid date and time (YYYY-MM-DD HH:MM:SS)");
            }
            field.SetDateTime(v);
            return;
        }
    }
}

}  // namespace lumar
