/*
 * Pins down how a string list finds, sets and removes name=value lines and how it splits and joins
 * text, and how comparison and upper-casing treat accented letters given as single bytes.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

using namespace lumar;

TEST(StringList, NameValueLookupIgnoresCaseAndFirstLineWins) {
    TStringList l{"Amount=right", "amount=left", "Plain", "Empty="};
    EXPECT_EQ(l.IndexOfName("AMOUNT"), 0);
    EXPECT_EQ(l.Values("amount"), "right");
    EXPECT_EQ(l.Values("Plain"), "");   // a line without '=' has no name
    EXPECT_EQ(l.IndexOfName("Plain"), -1);
    EXPECT_EQ(l.IndexOfName("Empty"), 3);
    EXPECT_EQ(l.Names(0), "Amount");
    EXPECT_EQ(l.ValueFromIndex(0), "right");
}

TEST(StringList, SetValueReplacesAddsAndDeletes) {
    TStringList l{"a=1"};
    l.SetValue("A", "2");
    l.SetValue("b", "3");
    EXPECT_EQ(l.Text(), "A=2\r\nb=3\r\n");
    // An empty value deletes the line, so only "b=3" is left.
    l.SetValue("a", "");
    EXPECT_EQ(l.Count(), 1);
}

TEST(StringList, TextRoundTripsAnyLineEnd) {
    TStringList l;
    // CRLF, LF and a lone CR each end a line, and the last line counts without one. Text() then
    // writes CRLF after every line.
    l.SetText("one\r\ntwo\nthree\rfour");
    ASSERT_EQ(l.Count(), 4);
    EXPECT_EQ(l[3], "four");
    EXPECT_EQ(l.Text(), "one\r\ntwo\r\nthree\r\nfour\r\n");
    EXPECT_THROW(l[4], EListError);
}

TEST(SysUtils, CaseInsensitiveCompareCoversAccentedLetters) {
    EXPECT_TRUE(SameText("Straße", "STRAßE"));
    EXPECT_TRUE(SameText("\xE9t\xE9", "\xC9T\xC9"));   // été / ÉTÉ in Windows-1252
    EXPECT_FALSE(SameText("abc", "abd"));
    EXPECT_EQ(AnsiUpperCase("a\xFF"), "A\x9F");          // ÿ -> Ÿ
}
