// TSqliteDataSet: field types from declared column types, typed values and
// their conversions, ISO date texts, the errors for bad input, read-only
// access and going back by running the statement again.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "platform/data/IsoDateTime.h"
#include "platform/data/SqliteDataSet.h"
#include "platform/data/SqliteTypes.h"
#include "platform/rtl/Exceptions.h"
#include "support/DataSetChecks.h"
#include "support/TempDatabase.h"

using namespace lumar;

namespace {

using test::TTempDatabase;

// Row 1 fills every column, row 2 leaves all but three null, and row 3 holds zeros, an empty text
// and other forms of a date or time. OrderDate 2460385.0 is a Julian day number, Paid is stored
// once as the text 'false', and Shipped appears with seconds, without them and as a bare date.
const char* kOrders = R"sql(
CREATE TABLE orders (Id INTEGER, Customer VARCHAR(30), Note TEXT, Qty SMALLINT, Price REAL, Amount CURRENCY,
                     Rate NUMERIC(8,2), OrderDate DATE, OrderTime TIME, Shipped DATETIME, Paid BOOLEAN, Photo BLOB);
INSERT INTO orders VALUES (1, 'Café "Zoë"', 'a, b', 3, 2.5, 7.5, 1.25, '2024-03-15', '13:45:00',
                           '2024-03-15T13:45:30', 1, x'00');
INSERT INTO orders VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '2024-03-16', 'false', NULL);
INSERT INTO orders VALUES (3, 'Ünal', '', 0, 0, 0, 0, 2460385.0, '08:00', '2024-03-17 08:00', 0, NULL);
)sql";

// Expected values come from the same ISO parser the data set tests rely on, so this shows
// agreement only; the absolute day numbers are pinned in the IsoDateTime tests. EXPECT_TRUE is
// used because the ASSERT macros return without a value and so can't stand in a function that
// returns one.
TDateTime Day(int y, int m, int d) {
    TDateTime v = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    EXPECT_TRUE(TryIsoToDateTime(text, v)) << text;
    return v;
}

}  // namespace

// Matching ignores case and the blanks inside "char( 2 )". Only text types carry a length:
// VARCHAR(40) gives Size 40, while NUMERIC(10,2) gives 0. An empty declaration stays ftUnknown. In
// the last group INT, CHAR and DOUB are found inside longer names, and WHATEVER, which matches
// nothing, falls to SQLite's numeric affinity and so to ftBCD.
TEST(SqliteTypes, DeclaredTypesMapToFieldTypesAndSizes) {
    struct Case {
        const char* declared;
        TFieldType type;
        int size;
    } cases[] = {
        {"INTEGER", ftLargeint, 0},      {"int", ftLargeint, 0},          {"BIGINT", ftLargeint, 0},
        {"SMALLINT", ftSmallint, 0},     {"VARCHAR(40)", ftString, 40},   {"char( 2 )", ftString, 2},
        {"TEXT", ftString, 0},           {"REAL", ftFloat, 0},            {"DOUBLE", ftFloat, 0},
        {"FLOAT", ftFloat, 0},           {"NUMERIC(10,2)", ftBCD, 0},     {"DECIMAL", ftBCD, 0},
        {"CURRENCY", ftCurrency, 0},     {"MONEY", ftCurrency, 0},        {"DATE", ftDate, 0},
        {"TIME", ftTime, 0},             {"DATETIME", ftDateTime, 0},     {"TIMESTAMP", ftDateTime, 0},
        {"BOOLEAN", ftBoolean, 0},       {"BLOB", ftBlob, 0},             {"", ftUnknown, 0},
        // SQLite's affinity rules for the rest.
        {"UNSIGNED INTEGER", ftLargeint, 0}, {"NVARCHAR2(12)", ftString, 12}, {"DOUBLE PRECISION", ftFloat, 0},
        {"WHATEVER", ftBCD, 0},
    };
    for (const auto& c : cases) {
        TDeclaredType t = DeclaredFieldType(c.declared);
        EXPECT_EQ(t.DataType, c.type) << c.declared;
        EXPECT_EQ(t.Size, c.size) << c.declared;
    }
}

TEST(IsoDateTime, ParsesDatesTimesAndJulianDaysAndRejectsTheRest) {
    TDateTime v;
    ASSERT_TRUE(TryIsoToDateTime("2024-03-15", v));
    // Day 0 is 1899-12-30, and the fraction is the part of the day gone by.
    EXPECT_EQ(v, 45366);
    ASSERT_TRUE(TryIsoToDateTime("1899-12-30 12:00", v));
    EXPECT_EQ(v, 0.5);
    ASSERT_TRUE(TryIsoToDateTime("1899-12-29T06:00:00Z", v));
    // Before day 0 the fraction still counts away from zero: 1899-12-29 is day -1, and 06:00 adds
    // a quarter to its size, giving -1.25 and not -0.75.
    EXPECT_EQ(v, -1.25);
    ASSERT_TRUE(TryIsoToDateTime("2024-02-29 13:45:30.5", v));
    EXPECT_NEAR(v, 45351 + (13 * 3600 + 45 * 60 + 30.5) / 86400.0, 1e-9);
    ASSERT_TRUE(TryIsoToTime("23:59:59", v));
    EXPECT_NEAR(v, 86399 / 86400.0, 1e-12);
    ASSERT_TRUE(TryJulianDayToDateTime(2460384.5, v));
    // Julian days begin at noon, so a midnight ends in .5: 2460384.5 - 2415018.5 = 45366, the same
    // day as the text above.
    EXPECT_EQ(v, 45366);
    // Among the refusals, "2024-03-15+02:00" has a zone but no time to shift, and "0001-01-01
    // 00:30+01:00" is well formed but lands before year 1 once its hour is taken off. A time alone
    // is no date and time either.
    for (const char* bad : {"", "2024-3-15", "2023-02-29", "2024-13-01", "2024-03-15 24:00", "2024-03-15x",
                            "15/03/2024", "2024-03-15 10:00+2", "2024-03-15 10:00+02:60", "2024-03-15 10:00Z0",
                            "2024-03-15+02:00", "12:60", "0000-01-01", "0001-01-01 00:30+01:00"})
        EXPECT_FALSE(TryIsoToDateTime(bad, v)) << bad;
    EXPECT_FALSE(TryIsoToTime("7:30", v));
    // The last day of year 9999 has a Julian day number near 5.37 million, so 1.7e9 is out of
    // range and must not turn into some date.
    EXPECT_FALSE(TryJulianDayToDateTime(1.7e9, v));
}

// The offset is subtracted, so the day may change either way: 23:30 at -0530 becomes 05:00 on the
// next day, and 01:00 at +03 on 1 March 2024 becomes 22:00 on 29 February. The last case crosses
// day 0, where the fraction changes direction.
TEST(IsoDateTime, TimesWithAZoneAreTheInstantInUtc) {
    // As SQLite's datetime() and time() read them.
    const std::pair<const char*, const char*> cases[] = {
        {"2024-03-15T13:45:00+02:00", "2024-03-15 11:45:00"},
        {"2024-03-15 13:45:00Z", "2024-03-15 13:45:00"},
        {"2024-03-15T23:30:00.5-0530", "2024-03-16 05:00:00.500"},
        {"2024-03-01 01:00+03", "2024-02-29 22:00:00"},
        {"1899-12-30 01:00+02:00", "1899-12-29 23:00:00"},
    };
    for (auto [text, utc] : cases) {
        TDateTime v;
        std::string iso;
        ASSERT_TRUE(TryIsoToDateTime(text, v)) << text;
        ASSERT_TRUE(TryDateTimeToIso(v, TIsoParts::DateTime, iso));
        EXPECT_EQ(iso, utc) << text;
    }
    TDateTime t;
    std::string iso;
    // With no date to borrow from, a bare time wraps within the day: 01:15 less two hours is 45
    // minutes before midnight, 23:15.
    ASSERT_TRUE(TryIsoToTime("01:15:00+02:00", t));
    ASSERT_TRUE(TryDateTimeToIso(t, TIsoParts::Time, iso));
    EXPECT_EQ(iso, "23:15:00");
}

// Milliseconds are written only when they are not zero, which is why "13:45:30" and "09:30:00.250"
// both come back unchanged. Two of the texts lie before day 0 by centuries, so they also cover
// writing negative values with a time part.
TEST(IsoDateTime, ValuesWriteAsIsoTextAndReadBack) {
    for (const char* text : {"2024-02-29 13:45:30", "0001-01-01 00:00:00", "9999-12-31 23:59:59.999",
                             "1899-12-29 06:00:00", "1066-10-14 09:30:00.250"}) {
        TDateTime v;
        std::string iso;
        ASSERT_TRUE(TryIsoToDateTime(text, v)) << text;
        ASSERT_TRUE(TryDateTimeToIso(v, TIsoParts::DateTime, iso));
        EXPECT_EQ(iso, text);
    }
    // Digits beyond milliseconds are read past: the last microsecond of a
    // year stays in that year.
    for (const char* text : {"2024-12-31 23:59:59.999999", "2024-12-31 23:59:59.9995"}) {
        TDateTime v;
        std::string iso;
        ASSERT_TRUE(TryIsoToDateTime(text, v)) << text;
        ASSERT_TRUE(TryDateTimeToIso(v, TIsoParts::DateTime, iso));
        EXPECT_EQ(iso, "2024-12-31 23:59:59.999");
    }
    std::string iso;
    // Each part ignores the other: the date drops the .75, and the time drops the whole days and
    // turns .75 of 24 hours into 18:00.
    ASSERT_TRUE(TryDateTimeToIso(45366.75, TIsoParts::Date, iso));
    EXPECT_EQ(iso, "2024-03-15");
    ASSERT_TRUE(TryDateTimeToIso(45366.75, TIsoParts::Time, iso));
    EXPECT_EQ(iso, "18:00:00");
    // Year 9999 ends at day 2958465, so 3e6 has no four-digit year to write.
    EXPECT_FALSE(TryDateTimeToIso(3e6, TIsoParts::Date, iso));
}

TEST(SqliteDataSet, FieldsTakeDeclaredTypesAndRowsTypedValues) {
    TTempDatabase db(kOrders);
    TSqliteDataSet ds;
    ds.SetDatabaseName(db.Path);
    ds.SetTableName("orders");
    ds.Open();
    const TFieldType types[] = {ftLargeint, ftString, ftString, ftSmallint, ftFloat,  ftCurrency,
                                ftBCD,      ftDate,   ftTime,   ftDateTime, ftBoolean, ftBlob};
    ASSERT_EQ(ds.FieldCount(), 12);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(ds.Fields(i)->DataType(), types[i]) << i;
    EXPECT_EQ(ds.FieldByName("Customer").Size(), 30);
    // A TEXT column declares no length, and its field gets 255, although DeclaredFieldType reports
    // 0 for the same declaration.
    EXPECT_EQ(ds.FieldByName("Note").Size(), 255);

    int64_t n;
    double d;
    TDateTime t;
    // The typed getters return whether the field could give such a value. The && keeps n from
    // being read when nothing was stored in it.
    EXPECT_TRUE(ds.FieldByName("Id").TypedInteger(n) && n == 1);
    EXPECT_EQ(ds.FieldByName("Customer").AsString(), "Caf\xE9 \"Zo\xEB\"");   // Windows-1252
    EXPECT_EQ(ds.FieldByName("Note").AsString(), "a, b");
    EXPECT_TRUE(ds.FieldByName("Amount").TypedNumber(d) && d == 7.5);
    EXPECT_TRUE(ds.FieldByName("OrderDate").TypedDateTime(t) && t == Day(2024, 3, 15));
    EXPECT_TRUE(ds.FieldByName("OrderTime").TypedDateTime(t));
    EXPECT_NEAR(t, (13 * 60 + 45) / 1440.0, 1e-12);
    EXPECT_TRUE(ds.FieldByName("Shipped").TypedDateTime(t));
    EXPECT_NEAR(t, Day(2024, 3, 15) + (13 * 3600 + 45 * 60 + 30) / 86400.0, 1e-9);
    EXPECT_EQ(ds.FieldByName("Paid").AsString(), "True");

    ds.Next();
    EXPECT_TRUE(ds.FieldByName("Customer").IsNull());
    EXPECT_TRUE(ds.FieldByName("OrderDate").IsNull());
    EXPECT_EQ(ds.FieldByName("Paid").AsString(), "False");
    // A date without a time in a DATETIME column means midnight, so it equals the whole day
    // number.
    EXPECT_TRUE(ds.FieldByName("Shipped").TypedDateTime(t) && t == Day(2024, 3, 16));

    ds.Next();
    EXPECT_EQ(ds.FieldByName("Customer").AsString(), "\xDCnal");
    // 2460385.0 - 2415018.5 = 45366.5, noon of 2024-03-15. The DATE field keeps the half day and
    // does not cut it off.
    EXPECT_TRUE(ds.FieldByName("OrderDate").TypedDateTime(t) && t == Day(2024, 3, 15) + 0.5);   // Julian day
    // An empty text is a value and must stay apart from NULL, which row 2 holds in the same
    // column.
    EXPECT_FALSE(ds.FieldByName("Note").IsNull());
    ds.Next();
    EXPECT_TRUE(ds.Eof());
}

// Id holds the largest 64-bit integer, and Price holds 2^53 + 1, which a double would round to
// 9007199254740992. Comparing all digits therefore shows that no integer passed through a double
// on its way, even in columns declared NUMERIC or DECIMAL.
TEST(SqliteDataSet, IntegersStayExactInEveryNumberColumn) {
    TTempDatabase db(R"sql(
        CREATE TABLE t (Id INTEGER, Amount NUMERIC, Price DECIMAL(20,2), Cash CURRENCY);
        INSERT INTO t VALUES (9223372036854775807, 1234567890123456, 9007199254740993, 12.5);
    )sql");
    TSqliteDataSet ds;
    ds.SetDatabaseName(db.Path);
    ds.SetTableName("t");
    ds.Open();
    int64_t n;
    double d;
    EXPECT_TRUE(ds.FieldByName("Id").TypedInteger(n) && n == 9223372036854775807);
    EXPECT_EQ(ds.FieldByName("Id").DisplayWidth(), 11);
    EXPECT_TRUE(ds.FieldByName("Amount").TypedInteger(n) && n == 1234567890123456);
    EXPECT_EQ(ds.FieldByName("Amount").AsString(), "1234567890123456");
    EXPECT_EQ(ds.FieldByName("Price").AsString(), "9007199254740993");
    EXPECT_TRUE(ds.FieldByName("Cash").TypedNumber(d) && d == 12.5);
}

// A text column is read without asking each cell's storage class: NULL
// must still be null, and every other storage class its text (an empty
// blob too, which has no pointer of its own).
TEST(SqliteDataSet, TextColumnsHoldEveryStorageClassAsText) {
    // The TEXT column turns 42 and 4.5 into text on insert but leaves blobs as they are, so Note
    // holds nulls, texts and blobs. The BLOB column converts nothing, so Photo also holds a real
    // integer, 7.
    TTempDatabase db(R"sql(
        CREATE TABLE t (Note TEXT, Photo BLOB);
        INSERT INTO t VALUES (NULL, NULL), ('', x''), (42, x'41'), (4.5, 'text'), (x'', 7), (x'4142', '');
    )sql");
    TSqliteDataSet ds;
    ds.SetDatabaseName(db.Path);
    ds.SetTableName("t");
    ds.Open();
    struct TRow {
        bool NoteNull;
        const char* Note;
        bool PhotoNull;
        const char* Photo;
    };
    const TRow rows[] = {{true, "", true, ""},       {false, "", false, ""},  {false, "42", false, "A"},
                         {false, "4.5", false, "text"}, {false, "", false, "7"}, {false, "AB", false, ""}};
    for (const TRow& r : rows) {
        ASSERT_FALSE(ds.Eof());
        // AsString gives "" for a null as well as for an empty value, so only IsNull tells the
        // first row from the second.
        EXPECT_EQ(ds.Fields(0)->IsNull(), r.NoteNull) << ds.RecNo();
        EXPECT_EQ(ds.Fields(0)->AsString(), r.Note) << ds.RecNo();
        EXPECT_EQ(ds.Fields(1)->IsNull(), r.PhotoNull) << ds.RecNo();
        EXPECT_EQ(ds.Fields(1)->AsString(), r.Photo) << ds.RecNo();
        ds.Next();
    }
    EXPECT_TRUE(ds.Eof());
}

// These columns have no declared type, so the first row decides: Id * 2 is an integer, 2.5 / 2 a
// real, and upper() a text. A column whose first value is NULL shows no storage class and becomes
// a string field. The trailing semicolon must not count as a second statement.
TEST(SqliteDataSet, ExpressionColumnsTakeTheStorageClassOfTheirFirstValue) {
    TTempDatabase db(kOrders);
    TSqliteDataSet ds;
    ds.SetDatabaseName(db.Path);
    ds.SetSQL("SELECT Id * 2 AS Twice, Price / 2 AS Half, upper(Customer) AS Loud, NULL AS Empty FROM orders;");
    ds.Open();
    EXPECT_EQ(ds.Fields(0)->DataType(), ftLargeint);
    EXPECT_EQ(ds.Fields(1)->DataType(), ftFloat);
    EXPECT_EQ(ds.Fields(2)->DataType(), ftString);
    EXPECT_EQ(ds.Fields(3)->DataType(), ftString);
    EXPECT_EQ(ds.Fields(0)->AsString(), "2");
}

TEST(SqliteDataSet, BadInputFailsWithAMessageThatNamesIt) {
    TTempDatabase db(kOrders);
    {
        std::FILE* f = std::fopen((db.Dir + "/notes.txt").c_str(), "w");
        std::fputs("just some text, and more of it, so that it is longer than a header of a database file.......",
                   f);
        std::fclose(f);
    }
    // SQLite can't convert a blob to an integer, so x'0102' stays a blob in the INTEGER column.
    // The message has to show its bytes in escaped form.
    TTempDatabase bad(R"sql(
        CREATE TABLE t (Id INTEGER, Qty INTEGER);
        INSERT INTO t VALUES (1, x'0102');
    )sql");
    // The expected text is only a part of the message, so the cases don't depend on the wording
    // around it. The quoted name holds a quote and a DROP statement; the error must give all of it
    // back as one table name, which shows that none of it ran as SQL.
    struct Case {
        std::string file, sql, expected;
    } cases[] = {
        {db.Dir + "/missing.db", "SELECT 1", "Cannot open database \"" + db.Dir + "/missing.db\": No such file"},
        {db.Dir, "SELECT 1", "it is a directory"},
        {db.Dir + "/notes.txt", "SELECT 1 FROM x", "file is not a database"},
        {db.Path, "SELEC * FROM orders", "syntax error"},
        {db.Path, "SELECT * FROM " + TSqliteDataSet::QuoteIdentifier("nope\"; DROP TABLE orders; --"),
         "no such table: nope\"; DROP TABLE orders; --"},
        {db.Path, "DELETE FROM orders", "the query must only read"},
        {db.Path, "SELECT 1; SELECT 2", "single statement"},
        {db.Path, "", "holds no SQL statement"},
        // A blob in a typed column has no text to keep.
        {bad.Path, "SELECT Qty FROM t", "column \"Qty\", row 1: \"\\x01\\x02\" is not a whole number"},
    };
    for (const auto& c : cases) {
        TSqliteDataSet ds;
        ds.SetDatabaseName(c.file);
        ds.SetSQL(c.sql);
        std::string message = test::OpenAndWalkError(ds);
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.sql << "\n  got: " << message;
        // A failed run must leave the data set closed, not half open on a statement.
        EXPECT_FALSE(ds.Active());
    }
    // Nothing was created or changed.
    EXPECT_FALSE(std::filesystem::exists(db.Dir + "/missing.db"));
    // A fresh data set counts the rows, since the cases above tried a DELETE and a DROP on this
    // table. All three must still be there.
    TSqliteDataSet check;
    check.SetDatabaseName(db.Path);
    check.SetSQL("SELECT count(*) AS n FROM orders");
    check.Open();
    EXPECT_EQ(check.Fields(0)->AsString(), "3");
}

TEST(SqliteDataSet, ValuesThatDoNotFitTheirColumnReachTheFieldAsTheirTextWithTheReason) {
    // SQLite keeps whatever was stored, whatever the declared type.
    TTempDatabase db(R"sql(
        CREATE TABLE t (Id INTEGER, D DATE, Qty INTEGER, Paid BOOLEAN, Price REAL);
        INSERT INTO t VALUES (1, '2024-02-30', 'many', 'maybe', 'cheap');
        INSERT INTO t VALUES (2, '', 2.5, 1, 1.5);
        INSERT INTO t VALUES (3, 1710510300, 'Zoë', 0, 2.5);
    )sql");
    struct Case {
        int row;
        const char* column;
        std::string text;   // in the active code page
        const char* reason;
    } cases[] = {
        {1, "D", "2024-02-30", "column \"D\", row 1: \"2024-02-30\" is not a valid date (YYYY-MM-DD)"},
        {1, "Qty", "many", "column \"Qty\", row 1: \"many\" is not a whole number"},
        {1, "Paid", "maybe", "column \"Paid\", row 1: \"maybe\" is not a boolean"},
        {1, "Price", "cheap", "column \"Price\", row 1: \"cheap\" is not a number"},
        {2, "D", "", "column \"D\", row 2: \"\" is not a valid date"},
        {2, "Qty", "2.5", "column \"Qty\", row 2: \"2.5\" is not a whole number"},
        {3, "D", "1710510300", "row 3: \"1710510300\" is not a Julian day number of the years 1 to 9999"},
        {3, "Qty", "Zo\xEB", "row 3: \"Zoë\" is not a whole number"},
    };
    TSqliteDataSet ds;
    ds.SetDatabaseName(db.Path);
    ds.SetTableName("t");
    ds.Open();
    // The row counter and the data set advance together, so each case is checked while its row is
    // current.
    for (int row = 1; row <= 3; ++row, ds.Next())
        for (const auto& c : cases) {
            if (c.row != row) continue;
            const TField& f = ds.FieldByName(c.column);
            ASSERT_TRUE(f.IsMisfit()) << c.reason;
            EXPECT_EQ(f.AsString(), c.text);
            // rfind with position 0 looks only at the start, so this requires the message to begin
            // with the database path.
            EXPECT_EQ(f.MisfitMessage().rfind(db.Path + ": ", 0), 0u) << f.MisfitMessage();
            EXPECT_NE(f.MisfitMessage().find(c.reason), std::string::npos) << f.MisfitMessage();
            double number;
            // A misfit is a state of its own: it gives no number, yet it is not null, so a stored
            // but unusable value can't pass for an empty cell.
            EXPECT_FALSE(f.TypedNumber(number) || f.IsNull());
        }
    // The values that fit stay typed beside them.
    ds.First();
    ds.Next();
    bool paid = false;
    EXPECT_TRUE(ds.FieldByName("Paid").TypedBoolean(paid) && paid);
    EXPECT_FALSE(ds.FieldByName("Price").IsMisfit());
}

TEST(SqliteDataSet, BookmarksRunTheStatementAgainAndTheEngineWalksItTwice) {
    TTempDatabase db(R"sql(
        CREATE TABLE t (Id INTEGER, Name VARCHAR(5));
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)
        INSERT INTO t SELECT i, 'N' || i FROM n;
    )sql");
    TSqliteDataSet ds;
    ds.SetDatabaseName(db.Path);
    ds.SetTableName("t");
    ds.Open();
    // Seven steps from row 1 reach row 8, whose name is N8. The bookmark is taken there, and one
    // more step moves off it, so GotoBookmark really has to go back.
    for (int i = 0; i < 7; ++i) ds.Next();
    TBookmark b = ds.GetBookmark();
    ds.Next();
    ds.GotoBookmark(b);
    EXPECT_EQ(ds.FieldByName("Name").AsString(), "N8");
    // The check below starts from the first row, so the position left by the bookmark has to be
    // undone.
    ds.First();

    test::ExpectPassesComeBackToTheFirstRow(ds, 45);
}
