// The SQL script export: statement layout, commit placement, values by
// column type, and names and values that must not change the statements.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

#include "formats/LumarDBF.h"
#include "formats/LumarSQL.h"
#include "formats/SqlKeywords.h"
#include "formats/SqlText.h"
#include "platform/data/MemDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "support/RunExport.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// Each row must give its values in field order, ID and then NAME. The dataset is returned open,
// and the caller must keep it alive while an export uses it.
std::unique_ptr<TMemDataSet> IdNames(const std::vector<std::vector<TMemValue>>& rows) {
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("ID", ftInteger);
    ds->AddFieldDef("NAME", ftString, 30);
    for (const auto& r : rows) ds->AppendRecord(r);
    ds->Open();
    return ds;
}

// The VALUES(...) part of the only INSERT statement of an export of one
// field of type `type` holding `value`.
std::string ValuesOf(TFieldType type, TMemValue value, const std::function<void(TLumarSQL&)>& setup = {}) {
    // The dataset is declared before the export so that it is destroyed after it.
    TMemDataSet ds;
    ds.AddFieldDef("V", type, 10);
    ds.AppendRecord({value});
    ds.Open();
    TLumarSQL e;
    e.SetDataSet(&ds);
    e.SetTableName("T");
    // Runs after the defaults above, so a test can override any of them.
    if (setup) setup(e);
    std::string script = ExportToString(e);
    // A script without VALUES makes substr throw std::out_of_range, which fails the calling test.
    // The text ends at the first line break after VALUES, so a value that holds a line break would
    // be cut short and needs the whole script instead.
    auto start = script.find("VALUES");
    return script.substr(start, script.find("\r\n", start) - start);
}

}  // namespace

TEST(SQLExport, ScriptHasCreateTableInsertsCommitsHeaderAndFooter) {
    auto ds = IdNames({{1, "Smith"}, {2, "O'Hara"}, {3, nullptr}});
    TLumarSQL e;
    e.SetDataSet(ds.get());
    e.SetTableName("T");
    e.SetCreateTable(true);
    // Three rows with a commit after every second one give one commit after row 2. The second
    // COMMIT in the expected text comes from CommitAfterScript and stands before the footer,
    // without a blank line after it.
    e.SetCommitRecCount(2);
    e.SetCommitAfterScript(true);
    e.Header().Add("-- start");
    e.Footer().Add("-- end");
    const std::string insert = "INSERT INTO T\r\n  (ID,NAME)\r\nVALUES";
    EXPECT_EQ(ExportToString(e),
              "-- start\r\n"
              "CREATE TABLE T(\r\n  ID  INTEGER,\r\n  NAME  CHAR(30));\r\n\r\n" +
                  insert + "(1,'Smith');\r\n\r\n" +
                  insert + "(2,'O''Hara');\r\n\r\n"
                  "COMMIT WORK;\r\n\r\n" +
                  insert + "(3,null);\r\n\r\n"
                  "COMMIT WORK;\r\n"
                  "-- end\r\n");
}

TEST(SQLExport, CommitsFollowEveryNthRowOnlyAndNeverWhenTheStatementIsEmpty) {
    auto ds = IdNames({{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}});
    TLumarSQL e;
    e.SetDataSet(ds.get());
    e.SetTableName("T");
    e.SetCommitRecCount(2);
    std::string script = ExportToString(e);
    int commits = 0;
    // Searching on from p + 1 moves past the match just found; searching from p would find it
    // again without end.
    for (auto p = script.find("COMMIT"); p != std::string::npos; p = script.find("COMMIT", p + 1)) ++commits;
    EXPECT_EQ(commits, 2);
    EXPECT_NE(script.find("(2,'b');\r\n\r\nCOMMIT WORK;\r\n\r\nINSERT"), std::string::npos);
    EXPECT_NE(script.find("(4,'d');\r\n\r\nCOMMIT WORK;\r\n\r\nINSERT"), std::string::npos);
    // Five is not a multiple of two and no commit after the script was asked for, so the last row
    // stays uncommitted.
    EXPECT_TRUE(script.ends_with("(5,'e');\r\n\r\n"));

    // Both ways of committing are now on, and an empty statement has to silence the two of them.
    e.SetCommitStatement("");
    e.SetCommitAfterScript(true);
    EXPECT_EQ(ExportToString(e).find("COMMIT"), std::string::npos);
}

TEST(SQLExport, StatementTermEndsInsertsButNotCreateTable) {
    auto ds = IdNames({{1, "a"}});
    TLumarSQL e;
    e.SetDataSet(ds.get());
    e.SetTableName("T");
    e.SetCreateTable(true);
    // The terminator replaces the semicolon after INSERT only; CREATE TABLE keeps its own.
    e.SetStatementTerm('/');
    std::string script = ExportToString(e);
    EXPECT_NE(script.find("CHAR(30));"), std::string::npos);
    EXPECT_TRUE(script.ends_with("VALUES(1,'a')/\r\n\r\n"));
}

TEST(SQLExport, EmptyTableNameSkipsCreateTableButWritesInserts) {
    auto ds = IdNames({{1, "a"}});
    TLumarSQL e;
    e.SetDataSet(ds.get());
    e.SetCreateTable(true);
    // CREATE TABLE is dropped although it was asked for, while the INSERT keeps its layout with
    // nothing where the name would stand.
    EXPECT_EQ(ExportToString(e), "INSERT INTO \r\n  (ID,NAME)\r\nVALUES(1,'a');\r\n\r\n");
}

TEST(SQLExport, ValuesByColumnType) {
    struct Case {
        TFieldType Type;
        TMemValue Value;
        std::string Expected;
    };
    // Dates are day counts with the time as a fraction: 45366 is 2024-03-15, and 0.5729166 of a
    // day is 13:45. Milliseconds are written only when there are some, as with the added quarter
    // second. Empty text is false in a boolean column but a quoted '' in a number column. Text
    // that looks like a number stays bare in an ftFixedChar column. The smallest 64-bit integer is
    // spelled as a subtraction because its digits without the sign do not fit the type.
    const Case cases[] = {
        {ftString, nullptr, "VALUES(null);"},
        {ftString, "", "VALUES('');"},
        {ftString, "O'Hara", "VALUES('O''Hara');"},
        {ftBoolean, true, "VALUES(true);"},
        {ftBoolean, false, "VALUES(false);"},
        {ftBoolean, " TRUE ", "VALUES(true);"},
        {ftBoolean, "0", "VALUES(false);"},
        {ftBoolean, "", "VALUES(false);"},
        {ftInteger, -42, "VALUES(-42);"},
        {ftFloat, 2.5, "VALUES(2.5);"},
        {ftCurrency, 1e20, "VALUES(1e+20);"},
        // The shortest text that reads back to the same double.
        {ftFloat, 0.1 + 0.2, "VALUES(0.30000000000000004);"},
        {ftFloat, 1.7976931348623157e308, "VALUES(1.7976931348623157e+308);"},
        {ftFloat, std::nan(""), "VALUES(null);"},
        {ftFloat, -HUGE_VAL, "VALUES(null);"},
        // Whole numbers in number columns are exact beyond 2^53.
        {ftBCD, int64_t{9007199254740993}, "VALUES(9007199254740993);"},
        {ftLargeint, int64_t{-9223372036854775807 - 1}, "VALUES(-9223372036854775808);"},
        // Dates and times in ISO 8601, whatever the locale's pictures.
        {ftDate, TMemValue::Date(45366), "VALUES('2024-03-15');"},
        {ftTime, TMemValue::Date(0.5729166666666666), "VALUES('13:45:00');"},
        {ftDateTime, TMemValue::Date(45366.5729166666666), "VALUES('2024-03-15 13:45:00');"},
        {ftDateTime, TMemValue::Date(45366.25 + 0.25 / 86400), "VALUES('2024-03-15 06:00:00.250');"},
        {ftDate, "3/15/2024", "VALUES('2024-03-15');"},   // text in the locale's form
        {ftDate, "soon", "VALUES('soon');"},
        // Text where a number belongs would be read as SQL: it is quoted.
        {ftInteger, "1); DROP TABLE T; --", "VALUES('1); DROP TABLE T; --');"},
        {ftFloat, "", "VALUES('');"},
        {ftFixedChar, "12", "VALUES(12);"},
        {ftFixedChar, "ab'c", "VALUES('ab''c');"},
    };
    for (const Case& c : cases) EXPECT_EQ(ValuesOf(c.Type, c.Value), c.Expected) << c.Expected;
}

TEST(SQLExport, LineEndsStayInsideTheLiteral) {
    TMemDataSet ds;
    ds.AddFieldDef("V", ftString, 10);
    ds.AppendRecord({"a\r\nb"});
    ds.Open();
    TLumarSQL e;
    e.SetDataSet(&ds);
    e.SetTableName("T");
    // Compared against the end of the whole script, since ValuesOf stops at the first line break,
    // here inside the literal.
    EXPECT_TRUE(ExportToString(e).ends_with("VALUES('a\r\nb');\r\n\r\n"));
}

TEST(SQLExport, NullTextAndHandlerTexts) {
    auto upperNull = [](TLumarSQL& e) { e.Formats().SetNullString("NULL"); };
    EXPECT_EQ(ValuesOf(ftInteger, nullptr, upperNull), "VALUES(NULL);");
    // An empty null text would leave a hole in the statement.
    auto emptyNull = [](TLumarSQL& e) { e.Formats().SetNullString(""); };
    // An empty null text falls back to NULL in capitals.
    EXPECT_EQ(ValuesOf(ftInteger, nullptr, emptyNull), "VALUES(NULL);");
    // Infinity has no SQL literal and takes the same path as a null, so the fallback has to cover
    // it too.
    EXPECT_EQ(ValuesOf(ftFloat, HUGE_VAL, emptyNull), "VALUES(NULL);");
    // A text the host's handler puts in place of a null is a value.
    auto replace = [](TLumarSQL& e) { e.OnGetExportText = [](TLumar&, int32_t, std::string& t) { t = "it's"; }; };
    // The replacement is quoted and its apostrophe doubled, just like text from the field.
    EXPECT_EQ(ValuesOf(ftString, nullptr, replace), "VALUES('it''s');");
}

TEST(SQLExport, NumbersUseAPointWhateverTheHostSeparatorAndKeepIt) {
    TFormatSettings fs = FormatSettings();
    // With a comma as separator, 1234.5 written in the host's form would read as two values, 1234
    // and 5, inside the VALUES list.
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    TFormatSettingsGuard guard(fs);
    EXPECT_EQ(ValuesOf(ftFloat, 1234.5), "VALUES(1234.5);");
    // The export must leave the host's own setting as it found it.
    EXPECT_EQ(FormatSettings().DecimalSeparator, ',');
}

TEST(SQLExport, NulCharacterEndsTheExportWithAClearError) {
    TMemDataSet ds;
    ds.AddFieldDef("NOTE", ftString, 10);
    // The length of 3 is needed: built from the literal alone, the string would end at the NUL and
    // hold just "a".
    ds.AppendRecord({std::string("a\0b", 3)});
    ds.Open();
    TLumarSQL e;
    e.SetDataSet(&ds);
    try {
        ExportToString(e);
        // Reached only when the export accepts the NUL character.
        FAIL() << "no error";
    } catch (const EConvertError& err) {
        EXPECT_STREQ(err.what(), "Column NOTE holds a NUL character, which an SQL script cannot carry");
    }
}

TEST(SQLExport, ColumnAndTableNamesThatAreNotPlainIdentifiersAreQuoted) {
    TMemDataSet ds;
    ds.AddFieldDef("Customer name", ftString, 10);
    // Carries a quote, a bracket and a semicolon. Inside a quoted name the quote is doubled, so
    // the rest remains part of the column name instead of ending the statement.
    ds.AddFieldDef("x\") VALUES(1); --", ftInteger);
    ds.AddFieldDef("_ok1", ftInteger);
    ds.AppendRecord({"a", 1, 2});
    ds.Open();
    TLumarSQL e;
    e.SetDataSet(&ds);
    // The dot splits schema from table and each part is judged alone: main stays bare and only "my
    // table" gets quotes.
    e.SetTableName("main.my table");
    e.SetCreateTable(true);
    EXPECT_EQ(ExportToString(e),
              "CREATE TABLE main.\"my table\"(\r\n"
              "  \"Customer name\"  CHAR(10),\r\n"
              "  \"x\"\") VALUES(1); --\"  INTEGER,\r\n"
              "  _ok1  INTEGER);\r\n\r\n"
              "INSERT INTO main.\"my table\"\r\n"
              "  (\"Customer name\",\"x\"\") VALUES(1); --\",_ok1)\r\n"
              "VALUES('a',1,2);\r\n\r\n");
}

TEST(SqlText, TableNamesKeepQualifiersAndQuotedParts) {
    EXPECT_EQ(SqlTableName("people"), "people");
    EXPECT_EQ(SqlTableName("s.people"), "s.people");
    // A part that is already quoted is kept as it is, doubled quotes included, while the bare part
    // after the dot is quoted because of its space.
    EXPECT_EQ(SqlTableName("\"My \"\"T\"\"\".x y"), "\"My \"\"T\"\"\".\"x y\"");
    EXPECT_EQ(SqlTableName("t; DROP TABLE x"), "\"t; DROP TABLE x\"");
    // A quote that is never closed does not start a quoted part. It counts as an ordinary
    // character, so it is doubled and the whole text is quoted.
    EXPECT_EQ(SqlTableName("\"open"), "\"\"\"open\"");
    // Empty stays empty and does not become a pair of quotes.
    EXPECT_EQ(SqlTableName(""), "");
}

TEST(SqlText, ReservedWordsAreQuotedAndThenRunInSqlite) {
    EXPECT_EQ(SqlIdentifier("order"), "\"order\"");
    // Reserved words match in any letter case, and the name keeps its own spelling.
    EXPECT_EQ(SqlIdentifier("Select"), "\"Select\"");
    EXPECT_EQ(SqlTableName("main.group"), "main.\"group\"");
    // Only whole words count: "orders" contains "order" but needs no quotes.
    EXPECT_EQ(SqlIdentifier("orders"), "orders");
    EXPECT_EQ(SqlIdentifier("Name"), "Name");
    auto words = SqlReservedWords();
    EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
    // Looks at neighbours only, so it finds every duplicate just because the list is sorted.
    EXPECT_TRUE(std::adjacent_find(words.begin(), words.end()) == words.end());
    // Every reserved word, as a table and as its column, in statements of the
    // shape the script writes. SQLite itself rejects some of them bare.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    auto runs = [db](const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; };
    // The control case: it shows that SQLite does refuse bare reserved words, without which the
    // successes below would prove little about the quoting.
    EXPECT_FALSE(runs("CREATE TABLE order(select INTEGER)"));
    for (std::string_view word : words) {
        // The word serves as table and as column, since the two names go through different
        // functions.
        std::string w(word), table = SqlTableName(w), column = SqlIdentifier(w);
        EXPECT_TRUE(runs("CREATE TABLE " + table + "(\r\n  " + column + "  INTEGER);")) << w;
        EXPECT_TRUE(runs("INSERT INTO " + table + "\r\n  (" + column + ")\r\nVALUES(1);")) << w;
        // Dropping the table leaves the database empty for the next word.
        EXPECT_TRUE(runs("DROP TABLE " + table)) << w;
    }
    sqlite3_close(db);
}

TEST(SqlText, NumericLiterals) {
    // A sign is allowed, and digits may be missing on one side of the point but not on both.
    for (const char* yes : {"0", "-12", "+3", "1.5", ".5", "5.", "1E20", "1.5e-7"}) EXPECT_TRUE(IsSqlNumericLiteral(yes)) << yes;
    // An exponent needs digits after it, with or without a sign. Spaces, hexadecimal, NaN and a
    // trailing semicolon are refused; text refused here must not go bare into a statement.
    for (const char* no : {"", "-", ".", "1,5", "1E", "0x10", " 1", "1 ", "NaN", "INF", "1e+", "1;"})
        EXPECT_FALSE(IsSqlNumericLiteral(no)) << no;
}

TEST(SQLExport, WithoutAColumnScriptsAndTablesStopBeforeWriting) {
    // The only field is a large object, which is left out: an INSERT
    // without columns runs in no database and a table needs a field.
    TMemDataSet ds;
    ds.AddFieldDef("NOTES", ftMemo);
    ds.AppendRecord({"text"});
    ds.Open();
    TLumarSQL sql;
    sql.SetTableName("T");
    TLumarDBF dbf;
    // The element type is spelled out because the two pointers have different types, from which
    // the compiler could not deduce a common list.
    for (TLumar* e : std::initializer_list<TLumar*>{&sql, &dbf}) {
        e->SetDataSet(&ds);
        TMemoryStream out;
        try {
            e->ExportToStream(out);
            // Unlike FAIL, this does not return from the test, so the second format is still tried
            // when the first one raises no error.
            ADD_FAILURE() << "no error";
        } catch (const Exception& ex) {
            // rfind with position 0 tests for a prefix, so the message may go on with more detail.
            EXPECT_EQ(ex.Message().rfind("Export source (DataSet) has no column to export", 0), 0u) << ex.Message();
        }
        // The check must come before the first write; an error raised later would leave a partial
        // file behind.
        EXPECT_EQ(out.Size(), 0) << "nothing written";
    }
}
