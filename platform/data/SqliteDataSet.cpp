#include "platform/data/SqliteDataSet.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>

#include "platform/data/IsoDateTime.h"
#include "platform/data/SqlNames.h"
#include "platform/data/SqliteTypes.h"
#include "platform/data/TypedValues.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

std::string_view ColumnText(sqlite3_stmt* stmt, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(stmt, i))) : std::string_view();
}

// The text of a column's value object (see LoadText).
std::string_view ValueText(sqlite3_value* value) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(value))) : std::string_view();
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

void TSqliteDataSet::TCloseDatabase::operator()(sqlite3* db) const { sqlite3_close(db); }
void TSqliteDataSet::TFinalizeStatement::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

std::string TSqliteDataSet::QuoteIdentifier(const std::string& name) { return QuoteSqlIdentifier(name); }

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
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(FDatabaseName.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    FDb.reset(db);   // a failed open may still hand out a handle to close
    if (rc != SQLITE_OK)
        throw EDatabaseError(Format("Cannot open database \"%s\": %s", FDatabaseName.c_str(),
                                    db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    sqlite3_busy_timeout(db, 5000);
}

void TSqliteDataSet::Prepare() {
    const char* tail = nullptr;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(FDb.get(), FSQL.c_str(), static_cast<int>(FSQL.size()), &stmt, &tail);
    FStmt.reset(stmt);
    if (rc != SQLITE_OK) Fail(sqlite3_errmsg(FDb.get()));
    if (!FStmt) Fail("the query holds no SQL statement");
    for (const char* p = tail; p && *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';')
            Fail("the query must be a single statement");
    if (!sqlite3_stmt_readonly(FStmt.get())) Fail("the query must only read (SELECT ...), not change the database");
    if (sqlite3_column_count(FStmt.get()) == 0) Fail("the query returns no columns");
}

void TSqliteDataSet::DefineFields() {
    const int count = sqlite3_column_count(FStmt.get());
    // Columns without a declared type take the storage class of their first
    // value; step once to see it.
    bool firstRowRead = false;
    bool haveRow = false;
    FColumns.clear();
    for (int i = 0; i < count; ++i) {
        const char* decl = sqlite3_column_decltype(FStmt.get(), i);
        TDeclaredType t = DeclaredFieldType(decl ? decl : "");
        if (t.DataType == ftUnknown) {
            if (!firstRowRead) {
                haveRow = Advance();
                firstRowRead = true;
            }
            switch (haveRow ? sqlite3_column_type(FStmt.get(), i) : SQLITE_NULL) {
                case SQLITE_INTEGER: t = {ftLargeint}; break;
                case SQLITE_FLOAT: t = {ftFloat}; break;
                case SQLITE_BLOB: t = {ftBlob}; break;
                default: t = {ftString, 0}; break;
            }
        }
        const char* name = sqlite3_column_name(FStmt.get(), i);
        FColumns.push_back({ValueReaderFor(t.DataType), nullptr, name ? name : ""});
        const bool unsized = t.DataType == ftString && t.Size == 0;
        TField& f = AddFieldFromUtf8(FColumns.back().Name, t.DataType, unsized ? kDefaultTextSize : t.Size);
        FColumns.back().Field = &f;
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
    FStmt.reset();
    FDb.reset();
    FColumns.clear();
}

// ------------------------------------------------------------ moving

bool TSqliteDataSet::Advance() {
    int rc = sqlite3_step(FStmt.get());
    if (rc == SQLITE_ROW) {
        ++FRow;
        return true;
    }
    if (rc == SQLITE_DONE) return false;
    Fail(sqlite3_errmsg(FDb.get()));
}

void TSqliteDataSet::Rewind() {
    sqlite3_reset(FStmt.get());
    FRow = 0;
}

// ------------------------------------------------------------ values

void TSqliteDataSet::LoadRow() {
    for (size_t i = 0; i < FColumns.size(); ++i) {
        const TColumn& column = FColumns[i];
        if (column.Reader == TValueReader::Text)
            LoadText(static_cast<int>(i), *column.Field);
        else
            LoadValue(static_cast<int>(i), column.Reader, *column.Field);
    }
}

void TSqliteDataSet::BadValue(int index, const char* expected) const {
    ThrowValueDoesNotFit(FDatabaseName, FColumns[static_cast<size_t>(index)].Name, FRow, ColumnText(FStmt.get(), index),
                         expected);
}

void TSqliteDataSet::Misfit(int index, TField& field, const char* expected) const {
    // SQLite keeps whatever was stored, whatever the declared type: the
    // field gets the value's text, and the export decides whether its
    // format can keep it as text.
    const std::string_view value = ColumnText(FStmt.get(), index);
    std::string text;
    const size_t replaced = Utf8ToAnsiAppend(value, text);
    field.SetMisfit(text, ValueDoesNotFitMessage(FDatabaseName, FColumns[static_cast<size_t>(index)].Name, FRow,
                                                 value, expected),
                    replaced);
}

void TSqliteDataSet::LoadText(int i, TField& field) {
    // SQLite hands every stored value as text (numbers in their SQL form,
    // blobs as their bytes) and no text only for NULL: asking for the text
    // first spares asking for the storage class on every cell. A null
    // pointer from a value that is not NULL (memory ran out) gives empty
    // text, as it always did.
    sqlite3_value* value = sqlite3_column_value(FStmt.get(), i);
    const std::string_view text = ValueText(value);
    if (text.data())
        field.SetTextFromUtf8(text);
    else if (sqlite3_value_type(value) == SQLITE_NULL)
        field.SetNull();
    else
        field.SetTextFromUtf8({});
}

void TSqliteDataSet::LoadValue(int i, TValueReader reader, TField& field) {
    // The column's value object answers the storage class and the number
    // without another trip through the statement per question.
    sqlite3_value* value = sqlite3_column_value(FStmt.get(), i);
    const int storage = sqlite3_value_type(value);
    if (storage == SQLITE_NULL) {
        field.SetNull();
        return;
    }
    if (reader == TValueReader::Blob) {
        const void* p = sqlite3_column_blob(FStmt.get(), i);
        field.SetText(std::string_view(static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(FStmt.get(), i))));
        return;
    }
    if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
        LoadNumber(i, reader, storage, value, field);
        return;
    }
    // Text goes the way every dataset reads text; a blob in a typed column
    // fits none and has no text to keep.
    if (storage != SQLITE_TEXT) BadValue(i, ExpectedValue(reader));
    if (!SetValueFromText(field, reader, ValueText(value))) Misfit(i, field, ExpectedValue(reader));
}

void TSqliteDataSet::LoadNumber(int i, TValueReader reader, int storage, sqlite3_value* value, TField& field) {
    switch (reader) {
        case TValueReader::Integer:
            if (storage == SQLITE_INTEGER) {
                field.SetInteger(sqlite3_value_int64(value));
            } else {
                double d = sqlite3_value_double(value);
                if (d != std::trunc(d) || std::fabs(d) > 9.0e15)
                    Misfit(i, field, ExpectedValue(TValueReader::Integer));
                else
                    field.SetInteger(static_cast<int64_t>(d));
            }
            return;
        case TValueReader::Boolean: field.SetBoolean(sqlite3_value_double(value) != 0); return;
        case TValueReader::Date:
        case TValueReader::Time:
        case TValueReader::DateTime: {
            // Numbers are Julian day numbers, as SQLite's date functions use them.
            TDateTime v;
            if (TryJulianDayToDateTime(sqlite3_value_double(value), v))
                field.SetDateTime(v);
            else
                Misfit(i, field, "a Julian day number of the years 1 to 9999");
            return;
        }
        default:
            // A NUMERIC or DECIMAL column keeps whole numbers as integers,
            // which a double would round beyond 2^53.
            if (storage == SQLITE_INTEGER)
                field.SetInteger(sqlite3_value_int64(value));
            else
                field.SetFloat(sqlite3_value_double(value));
            return;
    }
}

}  // namespace lumar
