// Outside text inside messages: control characters visible, long values cut
// with their length named, and the values that parsers echo shown that way.

#include <gtest/gtest.h>

#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MessageText.h"

using namespace lumar;

TEST(MessageText, ControlCharactersAreVisibleAndLongTextIsCut) {
    const struct {
        std::string In;
        size_t Max;
        std::string Out;
    } cases[] = {
        {"plain text, \"quoted\" and caf\xE9", 80, "plain text, \"quoted\" and caf\xE9"},
        {"a\nlumar-export: done\r\n", 80, "a\\nlumar-export: done\\r\\n"},
        {"\x1B[31mred\x1B[0m\t\x7F\x01", 80, "\\x1B[31mred\\x1B[0m\\t\\x7F\\x01"},
        {std::string("nul\0here", 8), 80, "nul\\x00here"},
        {"abcdefgh", 8, "abcdefgh"},
        {"abcdefghi", 8, "abcdefgh... (9 characters)"},
        {"\n\n\n\n", 2, "\\n\\n... (4 characters)"},
        {"", 8, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(VisibleText(c.In, c.Max), c.Out) << c.In;
}

TEST(MessageText, ParsersEchoAValueEscapedAndCut) {
    std::string value = "12\nlumar-export: all rows written\x1B]0;owned\x07";
    try {
        StrToInt(value);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'12\\nlumar-export: all rows written\\x1B]0;owned\\x07' is not a valid integer value");
    }
    try {
        StrToFloat(std::string(10 * 1024 * 1024, 'x'));
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + std::string(kMessageValueLength, 'x') +
                                             "... (10485760 characters)' is not a valid floating point value");
    }
}
