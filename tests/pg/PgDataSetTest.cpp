// TPgDataSet against a real PostgreSQL 15 server: field types from the
// result's column types, typed values (exact decimals, UTC timestamps,
// text in the active code page), names that stay names, a transaction that
// cannot write, one-line errors without the password, passwords from the
// usual places, and going back by running the statement again on the same
// snapshot.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "formats/LumarASCII.h"
#include "pg/PgCluster.h"
#include "platform/data/IsoDateTime.h"
#include "platform/data/PgDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "unit/support/DataSetChecks.h"

using namespace lumar;

namespace {

// The first row holds extremes and awkward text, the second NULLs and special numbers. Creating
// the table only when absent and then truncating it leaves exactly these two rows on a reused
// server, and later tests count on that.
const char* kKinds = R"sql(
CREATE TABLE IF NOT EXISTS kinds (
  i2 smallint, i4 integer, i8 bigint, f4 real, f8 double precision, n numeric(8,2), big numeric(30,10),
  m money, b boolean, d date, t time, ts timestamp, tz timestamptz, name varchar(20), code char(3),
  note text, raw bytea, id uuid);
TRUNCATE kinds;
INSERT INTO kinds VALUES
  (-32768, 2147483647, 9223372036854775807, 0.1, 0.1, 1234.56, 12345678901234567890.1234567890,
   -92233720368547758.08, true, '2024-02-29', '13:45:30.25', '2024-03-15 13:45:00', '2024-03-15 01:30:00+02',
   'Zoë ☃', 'ab', E'line1\nline2', '\x00ff41', 'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'),
  (NULL, NULL, NULL, 'NaN', '-Infinity', NULL, -0.0000000001, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL);
)sql";

// Tries the text as a date or date-time first, then as a time alone. Text that neither accepts
// fails the test without stopping it.
TDateTime Iso(const char* text) {
    TDateTime v = 0;
    EXPECT_TRUE(TryIsoToDateTime(text, v) || TryIsoToTime(text, v)) << text;
    return v;
}

// The table is filled once, before the first test of the suite, and shared by all of them, so a
// test must leave its two rows as they are.
class PgDataSet : public testing::Test {
protected:
    static void SetUpTestSuite() { TPgCluster::Get().Exec(kKinds); }
    const TPgCluster& Server() const { return TPgCluster::Get(); }
    void Open(TPgDataSet& ds, const std::string& sql) {
        ds.SetConnectionString(Server().ConnInfo());
        ds.SetSQL(sql);
        ds.Open();
    }
    // Starts from First, so the count does not depend on where the data set stood; afterwards it
    // stands at the end.
    int64_t CountRows(TDataSet& ds) {
        int64_t n = 0;
        for (ds.First(); !ds.Eof(); ds.Next()) ++n;
        return n;
    }
};

}  // namespace

TEST_F(PgDataSet, FieldsTakeTheResultTypesAndRowsTypedValuesInBinaryAndAsText) {
    // Every column of kinds has a type read in binary, by COPY or (a query
    // that is not plain enough to wrap) one result a row; an interval
    // column makes the whole result come as text.
    for (const char* sql : {"SELECT * FROM kinds", "SELECT * FROM kinds /* one result a row */",
                            "SELECT *, interval '1 day' AS span FROM kinds"}) {
        SCOPED_TRACE(sql);
        TPgDataSet ds;
        Open(ds, sql);
        // Expected types in the column order of kinds. The size is compared for strings only:
        // varchar(20) and char(3) keep their declared length, while text and uuid, which declare
        // none, get 255.
        struct Column {
            const char* name;
            TFieldType type;
            int size;
        } columns[] = {
            {"i2", ftSmallint, 0}, {"i4", ftInteger, 0},   {"i8", ftLargeint, 0}, {"f4", ftFloat, 0},
            {"f8", ftFloat, 0},    {"n", ftBCD, 0},        {"big", ftBCD, 0},     {"m", ftCurrency, 0},
            {"b", ftBoolean, 0},   {"d", ftDate, 0},       {"t", ftTime, 0},      {"ts", ftDateTime, 0},
            {"tz", ftDateTime, 0}, {"name", ftString, 20}, {"code", ftString, 3}, {"note", ftString, 255},
            {"raw", ftBlob, 0},    {"id", ftString, 255},
        };
        // The third query adds span as a 19th column, so 18 is a lower bound. It is an ASSERT
        // because the loop below indexes the fields.
        ASSERT_GE(ds.FieldCount(), 18);
        for (int i = 0; i < 18; ++i) {
            EXPECT_EQ(ds.Fields(i)->FieldName(), columns[i].name);
            EXPECT_EQ(ds.Fields(i)->DataType(), columns[i].type) << columns[i].name;
            if (columns[i].type == ftString) {
                EXPECT_EQ(ds.Fields(i)->Size(), columns[i].size) << columns[i].name;
            }
        }

        int64_t n;
        double d;
        TDateTime t;
        std::string_view exact;
        EXPECT_TRUE(ds.FieldByName("i2").TypedInteger(n) && n == -32768);
        // The largest bigint has 19 digits; passing through a double would round it to
        // 9223372036854775808.
        EXPECT_TRUE(ds.FieldByName("i8").TypedInteger(n) && n == INT64_MAX);
        // A real's own digits, not those of the wider double.
        EXPECT_TRUE(ds.FieldByName("f4").TypedNumber(d) && d == 0.1);
        EXPECT_TRUE(ds.FieldByName("f8").TypedNumber(d) && d == 0.1);
        EXPECT_TRUE(ds.FieldByName("n").TypedNumber(d) && d == 1234.56);
        // 1234.56 has few enough digits for a double, so no exact text is offered. The columns big
        // and m below are the opposite case.
        EXPECT_FALSE(ds.FieldByName("n").TypedDecimal(exact));
        // More digits than a double keeps: the exact text, trailing zeros gone.
        EXPECT_TRUE(ds.FieldByName("big").TypedDecimal(exact));
        EXPECT_EQ(exact, "12345678901234567890.123456789");
        EXPECT_TRUE(ds.FieldByName("m").TypedDecimal(exact));
        EXPECT_EQ(exact, "-92233720368547758.08");
        EXPECT_EQ(ds.FieldByName("b").AsString(), "True");
        EXPECT_TRUE(ds.FieldByName("d").TypedDateTime(t) && t == Iso("2024-02-29"));
        EXPECT_TRUE(ds.FieldByName("t").TypedDateTime(t));
        EXPECT_NEAR(t, Iso("13:45:30.25"), 1e-12);
        EXPECT_TRUE(ds.FieldByName("ts").TypedDateTime(t));
        EXPECT_NEAR(t, Iso("2024-03-15 13:45:00"), 1e-9);
        // 01:30 at +02:00 is 23:30 of the day before in UTC.
        EXPECT_TRUE(ds.FieldByName("tz").TypedDateTime(t));
        EXPECT_NEAR(t, Iso("2024-03-14 23:30:00"), 1e-9);
        // Text in Windows-1252: the snowman is not there and becomes '?'.
        EXPECT_EQ(ds.FieldByName("name").AsString(), "Zo\xEB ?");
        // char(3) pads 'ab' with a blank, and the field keeps it.
        EXPECT_EQ(ds.FieldByName("code").AsString(), "ab ");
        EXPECT_EQ(ds.FieldByName("note").AsString(), "line1\nline2");
        // The bytes are 00, FF and 41. The explicit length 3 keeps the leading zero byte from
        // ending the string, and the split literal keeps the A from being read as a further hex
        // digit.
        EXPECT_EQ(ds.FieldByName("raw").AsString(), std::string("\0\xff" "A", 3));
        EXPECT_EQ(ds.FieldByName("id").AsString(), "a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11");

        ds.Next();
        EXPECT_TRUE(ds.FieldByName("i2").IsNull());
        EXPECT_TRUE(ds.FieldByName("tz").IsNull());
        EXPECT_TRUE(ds.FieldByName("raw").IsNull());
        // NaN and -Infinity are values, not NULL, and must arrive as such beside the NULL columns
        // of the same row.
        EXPECT_TRUE(ds.FieldByName("f4").TypedNumber(d) && std::isnan(d));
        EXPECT_TRUE(ds.FieldByName("f8").TypedNumber(d) && d == -INFINITY);
        EXPECT_TRUE(ds.FieldByName("big").TypedNumber(d) && d == -1e-10);
        ds.Next();
        EXPECT_TRUE(ds.Eof());
    }
}

// Each number is read next to the server's own text for it, so that text is the reference for both
// the double and the exact decimal.
TEST_F(PgDataSet, NumericsInBinaryKeepTheValueTheirTextHolds) {
    TPgDataSet ds;
    // PostgreSQL sends a binary numeric as groups of four decimal digits, so the values vary where
    // the groups fall: 10000 is a single group one place up, 0.0001 a single group just after the
    // point, and 12345.678 the groups 1, 2345 and 6780.
    Open(ds, "SELECT n, n::text AS t FROM (VALUES (0::numeric), (0.5), (-0.5), (10000), (12345.678), (0.0001), "
             "(-0.0000000001), (99999999999999999999.99999), (100000000000000000000), (123456789012345678), "
             "(1.10), ('NaN')) v(n)");
    int rows = 0;
    for (ds.First(); !ds.Eof(); ds.Next(), ++rows) {
        const std::string text = ds.FieldByName("t").AsString();
        SCOPED_TRACE(text);
        double d;
        ASSERT_TRUE(ds.FieldByName("n").TypedNumber(d));
        if (text == "NaN") {
            EXPECT_TRUE(std::isnan(d));
            continue;
        }
        // Exact equality is meant: the double must be the one strtod gives for the text, even
        // where a TypedDecimal exists as well.
        EXPECT_EQ(d, std::strtod(text.c_str(), nullptr));
        std::string_view exact;
        if (ds.FieldByName("n").TypedDecimal(exact)) {
            // The server's text keeps the scale as written, the exact text does not, so 1.10 is
            // cut to 1.1 before comparing. Without a point nothing is cut, and
            // 100000000000000000000 keeps its zeros.
            std::string canonical = text;
            if (canonical.find('.') != std::string::npos)
                while (canonical.back() == '0' || canonical.back() == '.') canonical.pop_back();
            EXPECT_EQ(exact, canonical);
        }
    }
    // Makes sure that the loop saw all twelve values, as an empty result would pass every check
    // inside it.
    EXPECT_EQ(rows, 12);
}

TEST_F(PgDataSet, PicturesShowEveryDigitOfExactDecimalsAndTimestampsInUtc) {
    TPgDataSet ds;
    // The condition leaves out the second row, whose big is -0.0000000001.
    Open(ds, "SELECT big, m, tz FROM kinds WHERE big > 0");
    TLumarASCII e;
    e.SetDataSet(&ds);
    e.SetExportType(etCSV);
    e.SetAllowCaptions(false);
    // Ten decimal places bring back the last zero that the exact text drops: 123456789 after the
    // point is shown as 1234567890. Digits taken from a double would already differ further left.
    e.Formats().SetFloatFormat("#,##0.0000000000");
    e.Formats().SetCurrencyFormat("0.00");
    e.Formats().SetDateTimeFormat("yyyy-mm-dd hh:nn:ss");
    TMemoryStream out;
    e.ExportToStream(out);
    const std::string csv = out.DataString();
    for (const char* cell : {"\"12,345,678,901,234,567,890.1234567890\"", "\"-92233720368547758.08\"",
                             "\"2024-03-14 23:30:00\""})
        EXPECT_NE(csv.find(cell), std::string::npos) << cell << " in " << csv;
}

TEST_F(PgDataSet, TableNamesStayNamesAndADotNamesTheSchema) {
    // Inside a quoted SQL name a doubled quote stands for one, so the schema is sales "eu" and the
    // table is Odd "name"; --.
    Server().Exec(R"sql(
        CREATE SCHEMA IF NOT EXISTS "sales ""eu""";
        CREATE TABLE IF NOT EXISTS "sales ""eu"""."Odd ""name""; --" (x integer);
        TRUNCATE "sales ""eu"""."Odd ""name""; --";
        INSERT INTO "sales ""eu"""."Odd ""name""; --" VALUES (7);
    )sql");
    TPgDataSet ds;
    ds.SetConnectionString(Server().ConnInfo());
    // The name is given raw, without SQL quoting. The dot parts schema from table, and the quotes,
    // semicolon and dashes belong to the names.
    ds.SetTableName(R"(sales "eu".Odd "name"; --)");
    ds.Open();
    EXPECT_EQ(ds.Fields(0)->AsString(), "7");
    ds.Close();

    // There is no dot here, so the whole text is one table name. The server's error must quote it
    // in full, which shows that the quote inside did not end the name; the row count then shows
    // that kinds still exists.
    ds.SetTableName(R"(kinds"; DROP TABLE kinds; --)");
    EXPECT_NE(test::OpenAndWalkError(ds).find(R"(relation "kinds"; DROP TABLE kinds; --" does not exist)"),
              std::string::npos);
    EXPECT_EQ(Server().Value("SELECT count(*) FROM kinds"), "2");
}

TEST_F(PgDataSet, TheQueryCannotChangeTheDatabase) {
    // A sequence is a sharper probe than a table, because PostgreSQL does not undo nextval on
    // rollback: a call that got through would stay visible.
    Server().Exec("CREATE SEQUENCE IF NOT EXISTS counter");
    // The cases are stopped at different points. A plain DELETE has no result columns and is
    // refused for that, while RETURNING gives it columns, so there the read-only transaction has
    // to refuse it.
    struct Case {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"DELETE FROM kinds", "the query returns no columns: it must read (SELECT ...), not change the database"},
        {"DELETE FROM kinds RETURNING *", "cannot execute DELETE in a read-only transaction"},
        {"SELECT 1; DELETE FROM kinds", "cannot insert multiple commands into a prepared statement"},
        {"SELECT nextval('counter')", "cannot execute nextval() in a read-only transaction"},
        {"  ", "the query holds no SQL statement"},
    };
    for (const auto& c : cases) {
        TPgDataSet ds;
        ds.SetConnectionString(Server().ConnInfo());
        ds.SetSQL(c.sql);
        std::string message = test::OpenAndWalkError(ds);
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.sql << "\n  got: " << message;
        EXPECT_FALSE(ds.Active());
    }
    EXPECT_EQ(Server().Value("SELECT count(*) FROM kinds"), "2");
    EXPECT_EQ(Server().Value("SELECT last_value FROM counter"), "1");
    // A new sequence has last_value 1 and is_called false. The first nextval leaves last_value at
    // 1 and only sets is_called, so the check above would not notice a single call.
    EXPECT_EQ(Server().Value("SELECT is_called FROM counter"), "f");
}

TEST_F(PgDataSet, FailuresAreOneLineAndNeverShowThePassword) {
    const std::string server = Server().ConnInfoWithoutPassword();
    const std::string secret = "Wr0ng-S3cret";
    // The failures come from the login, the parsing of the connection string, a missing socket,
    // the SQL, a timeout and the conversion of values. The infinity date appears twice, in binary
    // and, because of the interval column, as text, and both must give the same message. In the
    // ides query rows 1 and 2 are NULL and pass, so the error must name row 3.
    struct Case {
        std::string conninfo, sql, expected;
    } cases[] = {
        {server + " password=" + secret, "SELECT 1", "password authentication failed for user \"lumar\""},
        {"postgresql://lumar:" + secret + "@/postgres?host=" + Server().Folder(), "SELECT 1",
         "password authentication failed"},
        {server + " password=" + secret + " nonsense", "SELECT 1", "missing \"=\" after \"nonsense\""},
        {"host=" + Server().Folder() + "/gone user=lumar password=" + secret, "SELECT 1",
         "Cannot connect to PostgreSQL: connection to server on socket"},
        {Server().ConnInfo(), "SELEC 1", "syntax error at or near \"SELEC\""},
        {Server().ConnInfo() + " options='-c statement_timeout=100'", "SELECT pg_sleep(5)",
         "canceling statement due to statement timeout"},
        {Server().ConnInfo(), "SELECT 'infinity'::date AS due",
         "column \"due\", row 1: \"infinity\" is not a valid date (YYYY-MM-DD)"},
        {Server().ConnInfo(), "SELECT 'infinity'::date AS due, interval '1 day' AS span",   // as text
         "column \"due\", row 1: \"infinity\" is not a valid date (YYYY-MM-DD)"},
        {Server().ConnInfo(),
         "SELECT x, CASE WHEN x = 3 THEN '0044-03-15 BC'::date END AS ides FROM generate_series(1, 3) x",
         "column \"ides\", row 3: \"0044-03-15 BC\" is not a valid date"},
        {Server().ConnInfo(), "SELECT '0044-03-15 12:00:00.5+00 BC'::timestamptz AS ides",
         "\"0044-03-15 12:00:00.500000+00 BC\" is not a valid date and time"},
        {Server().ConnInfo(), "SELECT '-infinity'::timestamp AS since", "\"-infinity\" is not a valid date and time"},
    };
    for (const auto& c : cases) {
        TPgDataSet ds;
        ds.SetConnectionString(c.conninfo);
        ds.SetSQL(c.sql);
        std::string message = test::OpenAndWalkError(ds);
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.sql << "\n  got: " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        // Some cases connect with the wrong password and others with the real one, so each message
        // is searched for both.
        EXPECT_EQ(message.find(secret), std::string::npos) << message;
        EXPECT_EQ(message.find(Server().Password()), std::string::npos) << message;
    }
}

TEST_F(PgDataSet, PasswordsComeFromTheUriPgpassAndPgpassword) {
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char dir[] = "/tmp/lumar-pgpass-XXXXXX";
    ASSERT_TRUE(::mkdtemp(dir));
    const std::string pgpass = std::string(dir) + "/pgpass";
    // The fields are host, port, database, user and password, and the host is the socket folder as
    // in the connection string. The temporary stream closes at the end of the statement, so the
    // file is complete before use. libpq ignores a password file that group or others can access,
    // hence the mode 0600.
    std::ofstream(pgpass) << Server().Folder() << ":5432:postgres:lumar:" << Server().Password() << "\n";
    ::chmod(pgpass.c_str(), 0600);

    // Returns the user name on success and the error otherwise, so a failed comparison prints the
    // reason.
    auto opens = [&](const std::string& conninfo) {
        TPgDataSet ds;
        ds.SetConnectionString(conninfo);
        ds.SetSQL("SELECT current_user AS who");
        std::string error = test::OpenAndWalkError(ds);
        return error.empty() ? ds.Fields(0)->AsString() : error;
    };
    // A percent-encoded password in the URI.
    std::string encoded;
    // Every byte is encoded, 'a' as %61, so no character of the password can be taken for a part
    // of the URI. The unsigned type keeps bytes above 7F at two digits, and with the percent sign
    // and the final zero they fill hex exactly.
    for (unsigned char c : Server().Password()) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        encoded += hex;
    }
    EXPECT_EQ(opens("postgresql://lumar:" + encoded + "@/postgres?host=" + Server().Folder()), "lumar");
    ::setenv("PGPASSFILE", pgpass.c_str(), 1);
    EXPECT_EQ(opens(Server().ConnInfoWithoutPassword()), "lumar");
    ::unsetenv("PGPASSFILE");
    ::setenv("PGPASSWORD", Server().Password().c_str(), 1);
    // PGPASSFILE is unset by now, so this login depends on PGPASSWORD and not on the file tried
    // before.
    EXPECT_EQ(opens(Server().ConnInfoWithoutPassword()), "lumar");
    ::unsetenv("PGPASSWORD");
    std::remove(pgpass.c_str());
    ::rmdir(dir);
}

TEST_F(PgDataSet, GoingBackRunsTheStatementAgainOnTheSameSnapshot) {
    // Built anew on each run, so ids and names are known: row i holds id i and name 'N' followed
    // by i.
    Server().Exec(R"sql(
        DROP TABLE IF EXISTS many;
        CREATE TABLE many AS SELECT i AS id, 'N' || i AS name FROM generate_series(1, 50000) i;
    )sql");
    // By COPY and one result a row.
    for (const char* sql : {"SELECT * FROM many ORDER BY id", "SELECT * FROM many /* one a row */ ORDER BY id"}) {
        SCOPED_TRACE(sql);
        TPgDataSet ds;
        Open(ds, sql);
        // Seven steps from row 1 lead to row 8, which the bookmark keeps. One more step goes to
        // row 9, so the jump has to go back, to N8.
        for (int i = 0; i < 7; ++i) ds.Next();
        TBookmark b = ds.GetBookmark();
        ds.Next();
        ds.GotoBookmark(b);
        EXPECT_EQ(ds.FieldByName("name").AsString(), "N8");
        // Stopped early (the rest of the rows cancelled), the transaction goes on.
        ds.First();
        EXPECT_EQ(ds.FieldByName("name").AsString(), "N1");

        // Rows written by others after the first run are not seen by later runs.
        Server().Exec("INSERT INTO many VALUES (50001, 'late')");
        // The table holds 50001 rows at this moment, but the data set's snapshot is older than the
        // insert, so running the statement again still gives 50000.
        EXPECT_EQ(CountRows(ds), 50000);
        // Takes the late row out again, so the second statement of the loop also starts with 50000
        // rows.
        Server().Exec("DELETE FROM many WHERE id = 50001");

        // TXT runs the width pass, DIF its count pass: both come back to row 1.
        test::ExpectPassesComeBackToTheFirstRow(ds, 49995);
    }
}
