#pragma once
// A dataset over a SQLite query: opens the database read-only, runs one
// SELECT statement and streams its rows. Memory does not grow with the
// number of rows; going back (First, bookmarks) runs the statement again.
//
// Field types come from the declared column types: INTEGER, INT, BIGINT,
// SMALLINT; VARCHAR(n) and CHAR(n) (size n); TEXT (size 255 unless one is
// declared); REAL, DOUBLE, FLOAT; NUMERIC, DECIMAL; CURRENCY, MONEY; DATE;
// TIME; DATETIME, TIMESTAMP; BOOLEAN; BLOB. Other declared types follow
// SQLite's own affinity rules; a column without a declared type (an
// expression) takes its type from the storage class of its first value.
//
// Integers are 64-bit values, as SQLite keeps them; whole numbers in
// NUMERIC and DECIMAL columns stay integers rather than becoming doubles.
// Dates and times are read from ISO 8601 text ("2024-03-15", "13:45:00",
// "2024-03-15 13:45:00", also with 'T') or from numbers, which are Julian
// day numbers as SQLite's date functions use them; a time with a UTC
// offset or 'Z' is the instant it names, given in UTC as SQLite's date
// functions give it. Booleans are 0/1 or the words true/false, yes/no,
// t/f, y/n. NUMERIC and CURRENCY text with more digits than a double keeps
// stays exact (the rules of TypedValues.h). SQLite does not enforce declared
// types: a value that does not fit its column's type (an empty string in a
// DATE column, text in an INTEGER column) reaches its field as a misfit, its
// text with the message that names the column, row and value
// (TField::SetMisfit); the export writes the text or stops with the message.
// A blob in a typed column has no text and fails at once with EDatabaseError.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/StreamingDataSet.h"
#include "platform/data/TypedValues.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace lumar {

class TSqliteDataSet : public TStreamingDataSet {
    LUMAR_CLASS_INFO()
public:
    explicit TSqliteDataSet(TComponent* owner = nullptr);

    // Path of the database file.
    const std::string& DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const std::string& v) { FDatabaseName = v; }
    // The statement to run (UTF-8): exactly one statement that reads and
    // returns columns.
    const std::string& SQL() const { return FSQL; }
    void SetSQL(const std::string& v) { FSQL = v; }
    // Reads a whole table: SELECT * FROM the name quoted as an identifier.
    void SetTableName(const std::string& table) { FSQL = "SELECT * FROM " + QuoteIdentifier(table); }

    // "name" with inner double quotes doubled.
    static std::string QuoteIdentifier(const std::string& name);

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void Rewind() override;
    bool Advance() override;
    void LoadRow() override;

private:
    // What each cell of a column needs, kept flat so that loading a row
    // neither looks fields up nor asks which reader a column takes.
    struct TColumn {
        TValueReader Reader;
        TField* Field;      // owned by the dataset, valid while it is open
        std::string Name;   // UTF-8, for messages
    };

    void OpenDatabase();
    void Prepare();
    void DefineFields();
    // A column read as text: SQLite gives any stored value as text, and no
    // text at all only for NULL.
    void LoadText(int index, TField& field);
    // A column whose value goes by its storage class (numbers, dates,
    // booleans, blobs).
    void LoadValue(int index, TValueReader reader, TField& field);
    // A value SQLite stores as a number (INTEGER or REAL), `value` being
    // the column's value on the current row.
    void LoadNumber(int index, TValueReader reader, int storage, sqlite3_value* value, TField& field);
    [[noreturn]] void BadValue(int index, const char* expected) const;
    // Hands the value's text to `field` as a misfit (see the top).
    void Misfit(int index, TField& field, const char* expected) const;
    [[noreturn]] void Fail(const std::string& what) const;

    struct TCloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct TFinalizeStatement {
        void operator()(sqlite3_stmt* stmt) const;
    };

    std::string FDatabaseName;
    std::string FSQL;
    // While the dataset is open; the statement goes first.
    std::unique_ptr<sqlite3, TCloseDatabase> FDb;
    std::unique_ptr<sqlite3_stmt, TFinalizeStatement> FStmt;
    std::vector<TColumn> FColumns;
    int64_t FRow = 0;   // 1-based number of the row the statement stands on
};

}  // namespace lumar
