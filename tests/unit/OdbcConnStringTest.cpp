// ODBC connection strings: the password (PWD or Password, any case, also in
// braces holding ';' and '}}') found so that messages and the process list
// never show it; the data source or driver named for messages; a bare word
// taken as a data source name.

#include <gtest/gtest.h>

#include "platform/data/OdbcConnString.h"

using namespace lumar;

TEST(OdbcConnString, FindsThePasswordOfEveryForm) {
    struct Case {
        const char* text;
        std::vector<std::string> passwords;
    } cases[] = {
        {"DSN=sales;UID=me;PWD=secret", {"secret"}},
        {"DSN=sales;pwd=secret;", {"secret"}},
        {"Driver={PostgreSQL Unicode};Server=db;Password={a;b}}c=d};Port=5432", {"a;b}}c=d"}},
        {" PWD = x y ;DSN=s", {"x y "}},
        {"DSN=sales;UID=me", {}},
        {"DSN=sales;PWDFILE=x", {}},
        {"sales", {}},
    };
    for (const Case& c : cases) {
        const std::string s = c.text;
        std::vector<std::string> found;
        for (const TTextSpan& span : OdbcPasswordSpans(s)) found.push_back(s.substr(span.Offset, span.Length));
        EXPECT_EQ(found, c.passwords) << s;
    }
    // As written and as the driver reads it.
    EXPECT_EQ(RedactOdbcPasswords("bad a;b}c=d or a;b}}c=d", "DSN=x;PWD={a;b}}c=d}"), "bad ******** or ********");
    char argument[] = "DSN=x;PWD={s;t};UID=me";
    BlankOdbcPasswords(argument);
    EXPECT_STREQ(argument, "DSN=x;PWD={***};UID=me");
}

TEST(OdbcConnString, NamesTheSourceAndTakesABareDataSourceName) {
    EXPECT_EQ(OdbcSourceName("DSN=sales;UID=me"), "ODBC data source \"sales\"");
    EXPECT_EQ(OdbcSourceName("dsn={my sales};PWD=x"), "ODBC data source \"my sales\"");
    EXPECT_EQ(OdbcSourceName("Driver={SQLite3};Database=/tmp/x.db"), "ODBC driver \"SQLite3\"");
    EXPECT_EQ(OdbcSourceName("Server=db"), "ODBC");
    EXPECT_EQ(OdbcSourceName(" sales "), "ODBC data source \"sales\"");
    EXPECT_EQ(OdbcConnectionText(" sales "), "DSN=sales");
    EXPECT_EQ(OdbcConnectionText("DSN=sales;UID=me"), "DSN=sales;UID=me");
}
