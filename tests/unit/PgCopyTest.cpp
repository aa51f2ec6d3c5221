// Queries run by COPY only when their text cannot reach outside the COPY's
// parentheses; binary COPY messages read back to their values.

#include <gtest/gtest.h>

#include "platform/data/PgCopy.h"

using namespace lumar;

// A query goes into the COPY as it is written, leading spaces included, and is cut at a semicolon
// that is followed by nothing but blanks, comments or more semicolons. Parentheses and semicolons
// inside quotes do not count.
TEST(PgCopy, OnlyQueriesThatStayInsideTheirParenthesesAreWrapped) {
    struct Case {
        const char* query;
        const char* body;   // nullptr: not wrapped
    } cases[] = {
        {"SELECT * FROM \"t\"", "SELECT * FROM \"t\""},
        {"  select a, (b) from t ;  -- done\n ;", "  select a, (b) from t "},
        {"(SELECT 1) UNION (SELECT 2)", "(SELECT 1) UNION (SELECT 2)"},
        {"WITH x AS (SELECT 1) SELECT * FROM x -- no line break", "WITH x AS (SELECT 1) SELECT * FROM x -- no line break"},
        {"VALUES (1), (2)", "VALUES (1), (2)"},
        {"TABLE \"odd ) name\"", "TABLE \"odd ) name\""},
        {"SELECT ')', ';', 'it''s' AS \"a\"\"b\"", "SELECT ')', ';', 'it''s' AS \"a\"\"b\""},
        {"SELECT 1 -- )\n", "SELECT 1 -- )\n"},
        // What would close the COPY's parenthesis, or what is not read here.
        {"SELECT 1) TO '/tmp/x' --", nullptr},
        {"SELECT 1) TO PROGRAM 'rm -rf /'; --", nullptr},
        {"SELECT 1; SELECT 2", nullptr},
        {"SELECT (1", nullptr},
        {"SELECT 'open", nullptr},
        {"SELECT E'\\'') TO ''/tmp/x'' --'", nullptr},
        {"SELECT $$)$$", nullptr},
        {"SELECT /* ) */ 1", nullptr},
        {"SHOW server_version", nullptr},
        {"EXPLAIN SELECT 1", nullptr},
        {"DELETE FROM t RETURNING *", nullptr},
    };
    for (const auto& c : cases) {
        std::string statement;
        const bool wrapped = PgCopyStatement(c.query, statement);
        EXPECT_EQ(wrapped, c.body != nullptr) << c.query;
        // A mismatch is reported above without ending the loop, so a null body has to be kept away
        // from std::string here.
        if (wrapped && c.body) {
            // The line break before the closing parenthesis ends a "--" comment at the end of the
            // body, which would otherwise swallow ") TO STDOUT".
            EXPECT_EQ(statement, std::string("COPY (") + c.body + "\n) TO STDOUT (FORMAT binary)") << c.query;
        }
    }
}

TEST(PgCopy, BinaryMessagesReadBackToTheirValues) {
    using namespace std::string_literals;
    // An 11-byte signature, 4 bytes of flags and a 4-byte extension length. The s suffix keeps the
    // zero bytes, at which a plain literal would end.
    const std::string header = "PGCOPY\n\xff\r\n\0"s + "\0\0\0\0"s + "\0\0\0\x02xx"s;   // with a 2-byte extension
    // Two fields: length 3 with its bytes, then length -1 for null. "abc" is a literal of its own
    // because \x03abc would be read as one hex escape.
    const std::string row = "\0\x02"s + "\0\0\0\x03" "abc"s + "\xff\xff\xff\xff"s;       // "abc", null
    TPgCopyReader reader;
    std::vector<TPgValue> values;
    bool damaged;
    const std::string first = header + row;   // the values point into the message
    ASSERT_TRUE(reader.Read(first, values, damaged));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(std::string(values[0].Data, values[0].Length), "abc");
    EXPECT_TRUE(values[1].Null);
    // The reader remembers that the header has passed, so this message starts with its field
    // count.
    ASSERT_TRUE(reader.Read(row, values, damaged));
    EXPECT_FALSE(reader.Read("\xff\xff"s, values, damaged));   // the trailer
    EXPECT_FALSE(damaged);

    // In turn: a value cut after one of its 3 bytes, a byte left over after the last field, a
    // length of 9 with 3 bytes following, and a negative field count that is not the trailer's -1.
    for (const std::string& bad : {row.substr(0, 7), row + "x"s, "\0\x01\0\0\0\x09" "abc"s, "\x80\0"s}) {
        EXPECT_FALSE(reader.Read(bad, values, damaged));
        EXPECT_TRUE(damaged);
    }
    TPgCopyReader fresh;
    EXPECT_FALSE(fresh.Read(row, values, damaged));   // no header
    EXPECT_TRUE(damaged);
}
