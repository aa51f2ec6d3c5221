// Passwords in PostgreSQL connection strings are found in every form libpq
// takes, so that messages and the process list never show them.

#include <gtest/gtest.h>

#include "platform/data/PgConnInfo.h"

using namespace lumar;

TEST(PgConnInfo, FindsThePasswordOfEveryForm) {
    struct Case {
        const char* conninfo;
        std::vector<std::string> passwords;
    } cases[] = {
        {"host=db password=secret user=me", {"secret"}},
        {"password = 'se cr\\'et' host=db", {"se cr\\'et"}},
        {"host=db\tpassword=a\\ b", {"a\\ b"}},
        {"postgresql://me:p%40ss@db:5432/sales", {"p%40ss"}},
        {"postgres://db/sales?user=me&password=xyz&sslmode=require", {"xyz"}},
        {"postgresql://me:one@db/sales?password=two", {"one", "two"}},
        {"postgresql://me@db/sales", {}},
        {"postgresql://db/a:b@c", {}},   // '@' after the path is no user information
        {"host=db passwordfile=x", {}},
        {"sales", {}},
    };
    for (const auto& c : cases) {
        std::string s = c.conninfo;
        std::vector<std::string> found;
        for (const TTextSpan& span : PgPasswordSpans(s)) found.push_back(s.substr(span.Offset, span.Length));
        EXPECT_EQ(found, c.passwords) << s;
    }
}

TEST(PgConnInfo, MessagesAndArgumentsLoseThePassword) {
    const std::string conninfo = "host=db password='p@ss w\\'d' nonsense";
    // libpq quotes parts of a bad connection string back.
    EXPECT_EQ(RedactPgPasswords("missing \"=\" after \"p@ss w'd\" and \"p@ss w\\'d\"", conninfo),
              "missing \"=\" after \"********\" and \"********\"");
    EXPECT_EQ(RedactPgPasswords("invalid token \"s%20ecret\" or \"s ecret\"", "postgresql://me:s%20ecret@db"),
              "invalid token \"********\" or \"********\"");
    EXPECT_EQ(RedactPgPasswords("nothing to hide", "host=db"), "nothing to hide");

    char argument[] = "postgresql://me:secret@db/sales?password=two";
    BlankPgPasswords(argument);
    EXPECT_STREQ(argument, "postgresql://me:******@db/sales?password=***");
}
