// TMariaDbDataSet against a real MariaDB server: field types from the
// result's columns (every integer width, BIGINT UNSIGNED and BIT exact,
// DECIMAL exact, dates and times, TINYINT(1) and BIT(1) as Booleans, utf8mb4
// text, blobs), values the types cannot hold as misfits, statements that
// would change the database refused before they run, names that stay names,
// and going back by running the statement again on the same snapshot.

#include <gtest/gtest.h>

#include <cmath>

#include "mariadb/MariaDbServer.h"
#include "platform/data/IsoDateTime.h"
#include "platform/data/MariaDbDataSet.h"
#include "platform/rtl/CodePage.h"
#include "unit/support/DataSetChecks.h"

using namespace lumar;

namespace {

// The table is dropped and built anew, so a repeated run starts from the same four rows: extreme
// values, mostly NULLs, values the field types cannot hold, and small values beside more odd
// dates. The empty sql_mode makes the server accept what strict mode would refuse, such as the
// zero dates and the month 00. The session time zone matters for the TIMESTAMP column, which the
// server converts to UTC when storing.
const char* kHostile = R"sql(
SET SESSION sql_mode = '';
SET SESSION time_zone = '+02:00';
DROP TABLE IF EXISTS hostile;
CREATE TABLE hostile (
  flag BOOL, tiny TINYINT, small SMALLINT UNSIGNED, medium MEDIUMINT, whole INT UNSIGNED, big BIGINT,
  ubig BIGINT UNSIGNED, exact DECIMAL(30,10), f FLOAT, d DOUBLE, day DATE, at TIME(6), stamp DATETIME(6),
  moment TIMESTAMP NULL, yr YEAR, b1 BIT(1), b5 BIT(5), b64 BIT(64), e ENUM('red','green'), s SET('x','y'),
  j JSON, raw BLOB, bin BINARY(3), name VARCHAR(20), note TEXT
) CHARACTER SET utf8mb4;
INSERT INTO hostile VALUES
  (1, -128, 65535, -8388608, 4294967295, -9223372036854775808, 18446744073709551615,
   12345678901234567890.1234567890, 0.1, 0.1, '2024-02-29', '13:45:30.250000', '2024-03-15 13:45:00.123456',
   '2024-03-15 01:30:00', 2024, b'1', b'10101', b'1111111111111111111111111111111111111111111111111111111111111111',
   'green', 'x,y', '{"a": [1, 2]}', x'00FF41', 'ab', 'Zoë 🎉', 'line1\nline2'),
  (NULL, NULL, NULL, NULL, NULL, NULL, NULL, -0.0000000001, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, '', NULL, NULL, NULL, NULL, NULL),
  (2, 0, 0, 0, 0, 0, 9223372036854775807, 0, -1.5, 1e300, '0000-00-00', '838:59:59', '0000-00-00 00:00:00',
   NULL, 0, b'0', b'0', b'0', 'red', 'y', 'null', '', x'000000', '', ''),
  (0, 1, 1, 1, 1, 1, 1, 1, 1, 1, '2024-00-15', '-01:00:00', '2024-03-15 24:00:00', NULL, 1901, b'0', b'1', b'1',
   'red', 'x', '1', 'x', 'abc', 'x', 'x');
)sql";

// Parses an expected value as a date-time or, failing that, as a bare time. Text that is neither
// fails the test and names itself, but the test carries on.
TDateTime Iso(const char* text) {
    TDateTime v = 0;
    EXPECT_TRUE(TryIsoToDateTime(text, v) || TryIsoToTime(text, v)) << text;
    return v;
}

class MariaDbDataSet : public testing::Test {
protected:
    // Runs once before the first test of the suite, so the tests share the hostile table and must
    // not change it. Other tables are made by the tests that need them.
    static void SetUpTestSuite() { TMariaDbServer::Get().Exec(kHostile); }
    const TMariaDbServer& Server() const { return TMariaDbServer::Get(); }
    void Open(TMariaDbDataSet& ds, const std::string& sql) {
        ds.SetConnectionString(Server().Settings());
        ds.SetSQL(sql);
        ds.Open();
    }
    // Starts from First, so the count covers all the rows wherever the dataset stood, and leaves
    // it at the end.
    int64_t CountRows(TDataSet& ds) {
        int64_t n = 0;
        for (ds.First(); !ds.Eof(); ds.Next()) ++n;
        return n;
    }
};

}  // namespace

TEST_F(MariaDbDataSet, FieldsTakeTheColumnTypesAndRowsTypedValues) {
    // The expected texts are UTF-8 literals. A single-byte code page has no place for the emoji in
    // the name column.
    SetActiveCodePage(kUtf8CodePage);
    TMariaDbDataSet ds;
    Open(ds, "SELECT * FROM hostile");
    // In the order of CREATE TABLE, since the loop below compares by position. Unsigned columns
    // take the next wider type when their range needs it: SMALLINT UNSIGNED reaches 65535, too
    // much for a signed 16-bit field, and INT UNSIGNED reaches 4294967295. Sizes count for strings
    // alone: 5 is the length of green, 3 that of x,y.
    struct Column {
        const char* name;
        TFieldType type;
        int size;
    } columns[] = {
        {"flag", ftBoolean, 0},  {"tiny", ftSmallint, 0},  {"small", ftInteger, 0},  {"medium", ftInteger, 0},
        {"whole", ftLargeint, 0}, {"big", ftLargeint, 0},  {"ubig", ftLargeint, 0},  {"exact", ftBCD, 0},
        {"f", ftFloat, 0},       {"d", ftFloat, 0},        {"day", ftDate, 0},       {"at", ftTime, 0},
        {"stamp", ftDateTime, 0}, {"moment", ftDateTime, 0}, {"yr", ftSmallint, 0}, {"b1", ftBoolean, 0},
        {"b5", ftLargeint, 0},   {"b64", ftLargeint, 0},   {"e", ftString, 5},       {"s", ftString, 3},
        {"j", ftString, 255},    {"raw", ftBlob, 0},       {"bin", ftBlob, 0},       {"name", ftString, 20},
        {"note", ftString, 255},
    };
    // Ends the test on a wrong count, before the loops index 25 fields.
    ASSERT_EQ(ds.FieldCount(), 25);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(ds.Fields(i)->FieldName(), columns[i].name);
        EXPECT_EQ(ds.Fields(i)->DataType(), columns[i].type) << columns[i].name;
        if (columns[i].type == ftString) {
            EXPECT_EQ(ds.Fields(i)->Size(), columns[i].size) << columns[i].name;
        }
    }

    int64_t n;
    double d;
    bool b;
    TDateTime t;
    std::string_view exact;
    // A failed read gives -42, which no check expects, so it shows as a mismatch instead of
    // passing on the value left in n by an earlier read.
    auto integer = [&](const char* name) { return ds.FieldByName(name).TypedInteger(n) ? n : -42; };
    EXPECT_TRUE(ds.FieldByName("flag").TypedBoolean(b) && b);
    EXPECT_EQ(integer("tiny"), -128);
    EXPECT_EQ(integer("small"), 65535);
    EXPECT_EQ(integer("medium"), -8388608);
    EXPECT_EQ(integer("whole"), 4294967295);
    EXPECT_EQ(integer("big"), INT64_MIN);
    // Beyond the signed range: every digit, never through a double.
    EXPECT_FALSE(ds.FieldByName("ubig").TypedInteger(n));
    EXPECT_TRUE(ds.FieldByName("ubig").TypedDecimal(exact));
    EXPECT_EQ(exact, "18446744073709551615");
    EXPECT_TRUE(ds.FieldByName("exact").TypedDecimal(exact));
    // The column has ten decimals and the value ends in 0. That trailing zero is dropped, the
    // other digits are kept.
    EXPECT_EQ(exact, "12345678901234567890.123456789");
    // A FLOAT's own digits, not those of the wider double.
    EXPECT_TRUE(ds.FieldByName("f").TypedNumber(d) && d == 0.1);
    EXPECT_TRUE(ds.FieldByName("d").TypedNumber(d) && d == 0.1);
    EXPECT_TRUE(ds.FieldByName("day").TypedDateTime(t) && t == Iso("2024-02-29"));
    EXPECT_TRUE(ds.FieldByName("at").TypedDateTime(t));
    // Times are fractions of a day, so 1e-12 is about 0.09 microseconds, tight enough to notice a
    // lost microsecond.
    EXPECT_NEAR(t, Iso("13:45:30.25"), 1e-12);
    EXPECT_TRUE(ds.FieldByName("stamp").TypedDateTime(t));
    // With the day number in front, a double has fewer bits left for the time, hence the wider
    // tolerance of 1e-10 days, about 9 microseconds.
    EXPECT_NEAR(t, Iso("2024-03-15 13:45:00.123456"), 1e-10);
    // Stored at +02:00, read in UTC.
    EXPECT_TRUE(ds.FieldByName("moment").TypedDateTime(t));
    // 01:30 at two hours ahead of UTC is 23:30 on the day before.
    EXPECT_NEAR(t, Iso("2024-03-14 23:30:00"), 1e-9);
    EXPECT_EQ(integer("yr"), 2024);
    EXPECT_TRUE(ds.FieldByName("b1").TypedBoolean(b) && b);
    // Binary 10101 is 16 + 4 + 1.
    EXPECT_EQ(integer("b5"), 21);
    EXPECT_TRUE(ds.FieldByName("b64").TypedDecimal(exact));
    // 64 one bits are 2^64 - 1, the same number as in ubig, and likewise too large for a signed
    // integer.
    EXPECT_EQ(exact, "18446744073709551615");
    EXPECT_EQ(ds.FieldByName("e").AsString(), "green");
    EXPECT_EQ(ds.FieldByName("s").AsString(), "x,y");
    EXPECT_EQ(ds.FieldByName("j").AsString(), "{\"a\": [1, 2]}");
    // The length is given because the first byte is zero and would end a C string. The literal is
    // split because the A would otherwise be read as another digit of the hex escape.
    EXPECT_EQ(ds.FieldByName("raw").AsString(), std::string("\0\xff" "A", 3));
    // BINARY(3) pads the two letters with a zero byte, which belongs to the value.
    EXPECT_EQ(ds.FieldByName("bin").AsString(), std::string("ab\0", 3));
    EXPECT_EQ(ds.FieldByName("name").AsString(), "Zoë 🎉");
    EXPECT_EQ(ds.FieldByName("note").AsString(), "line1\nline2");
    // A number beyond the signed range is no misfit as long as its decimal text is exact, so ubig
    // and b64 pass here too.
    for (int i = 0; i < 25; ++i) EXPECT_FALSE(ds.Fields(i)->IsMisfit()) << ds.Fields(i)->FieldName();

    ds.Next();
    for (const char* name : {"flag", "ubig", "day", "moment", "b64", "raw", "name"})
        EXPECT_TRUE(ds.FieldByName(name).IsNull()) << name;
    EXPECT_TRUE(ds.FieldByName("exact").TypedNumber(d) && d == -1e-10);
    // A SET with no members is an empty string, distinct from NULL.
    EXPECT_EQ(ds.FieldByName("s").AsString(), "");
    EXPECT_FALSE(ds.FieldByName("s").IsNull());

    // What the types cannot hold: its text, with the column, row and value.
    ds.Next();
    // The same unsigned column as in row 1, now at the largest value that still fits a signed
    // integer.
    EXPECT_TRUE(ds.FieldByName("ubig").TypedInteger(n) && n == INT64_MAX);
    EXPECT_TRUE(ds.FieldByName("d").TypedNumber(d) && d == 1e300);
    // For each column, the text the field falls back to and the end of its message. BOOL is a
    // TINYINT(1) and can therefore hold a 2, and TIME runs to 838 hours, far past one day. The
    // texts of at and stamp carry six decimals because the columns are declared with them.
    struct Misfit {
        const char* name;
        const char* text;
        const char* expected;
    } misfits[] = {
        {"flag", "2", "a boolean (0 or 1, true or false)"},
        {"day", "0000-00-00", "a valid date (YYYY-MM-DD)"},
        {"at", "838:59:59.000000", "a valid time (HH:MM:SS)"},
        {"stamp", "0000-00-00 00:00:00.000000", "a valid date and time (YYYY-MM-DD HH:MM:SS)"},
    };
    for (const Misfit& m : misfits) {
        const TField& f = ds.FieldByName(m.name);
        EXPECT_TRUE(f.IsMisfit()) << m.name;
        EXPECT_EQ(f.AsString(), m.text);
        // Rows are counted from 1 in the message, so the third record is row 3.
        EXPECT_EQ(f.MisfitMessage(), "MariaDB database \"lumar\" on " + Server().Folder() + "/mysqld.sock: column \"" +
                                         m.name + "\", row 3: \"" + m.text + "\" is not " + m.expected);
    }
    ds.Next();
    // A month of 00 is no date, and a negative time is no time of day.
    for (const char* name : {"day", "at"}) EXPECT_TRUE(ds.FieldByName(name).IsMisfit()) << name;
    EXPECT_EQ(ds.FieldByName("at").AsString(), "-01:00:00.000000");
    EXPECT_EQ(integer("yr"), 1901);
    ds.Next();
    EXPECT_TRUE(ds.Eof());
}

TEST_F(MariaDbDataSet, TheQueryCannotChangeTheDatabase) {
    // Empties the table before filling it, so the count of 2 at the end holds on a server that has
    // run this test before.
    Server().Exec("CREATE TABLE IF NOT EXISTS keep (x INT); DELETE FROM keep; INSERT INTO keep VALUES (1), (2);");
    const char* noColumns = "the query returns no columns: it must read (SELECT ...), not change the database";
    const char* readOnly = "Cannot execute statement in a READ ONLY transaction";
    struct Case {
        const char* sql;
        // A case passes when the message contains any one of these. DELETE with RETURNING does
        // produce columns, so there the read-only transaction has to refuse it. The two statements
        // in one string fail as a syntax error, so the DROP behind the semicolon is not reached.
        std::vector<const char*> expected;   // one of them
    } cases[] = {
        // DROP and CREATE would end the read-only transaction and run.
        {"DROP TABLE keep", {noColumns}},
        {"CREATE TABLE made AS SELECT 1 AS x", {noColumns, readOnly}},
        {"DELETE FROM keep", {noColumns, readOnly}},
        {"DELETE FROM keep RETURNING x", {readOnly}},
        {"SELECT 1; DROP TABLE keep", {"You have an error in your SQL syntax"}},
        {"  ", {"the query holds no SQL statement"}},
    };
    for (const auto& c : cases) {
        TMariaDbDataSet ds;
        ds.SetConnectionString(Server().Settings());
        ds.SetSQL(c.sql);
        const std::string message = test::OpenAndWalkError(ds);
        bool found = false;
        for (const char* e : c.expected) found = found || message.find(e) != std::string::npos;
        EXPECT_TRUE(found) << c.sql << "\n  got: " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        // A refused statement must not leave the dataset open.
        EXPECT_FALSE(ds.Active());
    }
    TMariaDbDataSet ds;
    // The proof after all the cases: both rows of keep are still there, and the table made was not
    // created.
    Open(ds, "SELECT count(*) AS n, (SELECT count(*) FROM information_schema.tables WHERE table_name = 'made') AS made "
             "FROM keep");
    EXPECT_EQ(ds.FieldByName("n").AsString(), "2");
    EXPECT_EQ(ds.FieldByName("made").AsString(), "0");
}

TEST_F(MariaDbDataSet, TableNamesStayNamesAndADotNamesTheDatabase) {
    // Inside backquotes a doubled backquote stands for one, so the database is called sales `eu`
    // "x" and the table Odd `name`; --. The DELETE leaves exactly one row on repeated runs.
    Server().Exec("CREATE DATABASE IF NOT EXISTS `sales ``eu`` \"x\"`; "
                  "CREATE TABLE IF NOT EXISTS `sales ``eu`` \"x\"`.`Odd ``name``; --` (x INT); "
                  "DELETE FROM `sales ``eu`` \"x\"`.`Odd ``name``; --`; "
                  "INSERT INTO `sales ``eu`` \"x\"`.`Odd ``name``; --` VALUES (7);");
    TMariaDbDataSet ds;
    ds.SetConnectionString(Server().Settings());
    // The same names as they are, without SQL quoting: the part before the dot is the database,
    // and the rest is the table, semicolon and dashes included.
    ds.SetTableName("sales `eu` \"x\".Odd `name`; --");
    ds.Open();
    EXPECT_EQ(ds.Fields(0)->AsString(), "7");
    ds.Close();

    ds.SetTableName("keep`; DROP TABLE keep; --");
    // The server repeats the whole text as one table name in the default database, which shows
    // that the backquote did not end the name.
    EXPECT_NE(test::OpenAndWalkError(ds).find("Table 'lumar.keep`; DROP TABLE keep; --' doesn't exist"),
              std::string::npos);
    ds.SetTableName("keep");
    ds.Open();
    // The two rows were put in by TheQueryCannotChangeTheDatabase, earlier in this file. Finding
    // them also shows that the DROP inside the name above did not run.
    EXPECT_EQ(CountRows(ds), 2);
}

TEST_F(MariaDbDataSet, GoingBackRunsTheStatementAgainOnTheSameSnapshot) {
    // seq_1_to_50000 is a virtual table of MariaDB's sequence engine. InnoDB is named because the
    // snapshot depends on a transactional engine, and the key with ORDER BY gives each run the
    // same row order, so a position found by running again means the same row.
    Server().Exec("DROP TABLE IF EXISTS many; CREATE TABLE many (id INT PRIMARY KEY, name VARCHAR(10)) ENGINE=InnoDB; "
                  "INSERT INTO many SELECT seq, CONCAT('N', seq) FROM seq_1_to_50000;");
    TMariaDbDataSet ds;
    Open(ds, "SELECT * FROM many ORDER BY id");
    // Open stands on row 1, so seven steps lead to row 8, the N8 expected after the bookmark.
    for (int i = 0; i < 7; ++i) ds.Next();
    TBookmark b = ds.GetBookmark();
    ds.Next();
    ds.GotoBookmark(b);
    EXPECT_EQ(ds.FieldByName("name").AsString(), "N8");
    // Stopped early (the rest of the rows read past), the transaction goes on.
    ds.First();
    EXPECT_EQ(ds.FieldByName("name").AsString(), "N1");

    // Rows written by others after the snapshot are not seen by later runs.
    Server().Exec("INSERT INTO many VALUES (50001, 'late')");
    // First starts the statement again after the insert. A count of 50001 would mean that the run
    // had left the old snapshot, and that the passes of one export could see different rows.
    EXPECT_EQ(CountRows(ds), 50000);

    // TXT runs the width pass, DIF its count pass: both come back to row 1.
    test::ExpectPassesComeBackToTheFirstRow(ds, 49995);
    Server().Exec("DELETE FROM many WHERE id = 50001");
}
