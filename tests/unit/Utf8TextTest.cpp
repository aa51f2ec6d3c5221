// The UTF-8 text model: code page 65001 as the active code page, multi-byte
// ANSI code pages refused, case-insensitive comparison, characters and
// display columns, the count of characters a classic code page replaced, and
// what the escaping formats make of UTF-8 text.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/LumarWriter.h"
#include "formats/LumarASCII.h"
#include "formats/rtf/LumarRTFEscape.h"
#include "platform/data/CsvDataSet.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TextMeasure.h"
#include "support/CodePage.h"
#include "support/RunExport.h"

using namespace lumar;
using lumar::test::TCodePage;

namespace {

// Names in six scripts, as UTF-8.
const char* const kLatin = "Zo\xC3\xAB";                                  // Zoë
const char* const kCyrillic = "\xD0\x96\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0";  // Жанна
const char* const kCjk = "\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x99";          // 李小龙
const char* const kEmoji = "\xF0\x9F\x98\x80";                            // 😀

}  // namespace

TEST(Utf8Text, CodePage65001IsUtf8AndMultiByteAnsiCodePagesAreRefused) {
    EXPECT_TRUE(IsCodePageSupported(65001));
    {
        TCodePage utf8(65001);
        EXPECT_EQ(ActiveCodePage(), 65001);
        EXPECT_TRUE(IsUtf8Active());
    }
    EXPECT_FALSE(IsUtf8Active());
    for (int cp : {932, 936, 949, 950}) {
        EXPECT_FALSE(IsCodePageSupported(cp)) << cp;
        try {
            SetActiveCodePage(cp);
            ADD_FAILURE() << cp << " accepted";
        } catch (const EConvertError& e) {
            EXPECT_NE(std::string(e.what()).find("multi-byte"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("65001"), std::string::npos) << e.what();
        }
        EXPECT_EQ(ActiveCodePage(), 1252) << "a refused code page leaves the active one";
    }
}

TEST(Utf8Text, ConversionsKeepEveryScriptAndCountWhatIsReplaced) {
    const std::string all = std::string(kLatin) + kCyrillic + kCjk + kEmoji;
    std::string out;
    {
        TCodePage utf8(65001);
        EXPECT_EQ(Utf8ToAnsiAppend(all, out), 0u);
        EXPECT_EQ(out, all);
        EXPECT_EQ(AnsiToUtf8(all), all);
        // Invalid bytes become U+FFFD, one each, and count.
        out.clear();
        EXPECT_EQ(Utf8ToAnsiAppend("a\xFF\xC3", out), 2u);
        EXPECT_EQ(out, "a\xEF\xBF\xBD\xEF\xBF\xBD");
        EXPECT_EQ(AnsiToUtf16(std::string("\xC3\xAB") + kEmoji), std::u16string(u"\u00EB\U0001F600"));
    }
    // Windows-1252 keeps the Latin name and replaces the 5 + 3 + 1 others.
    out.clear();
    EXPECT_EQ(Utf8ToAnsiAppend(all, out), 9u);
    EXPECT_EQ(out, "Zo\xEB?????????");
}

// ASCII is skipped eight bytes at a time: a character or an invalid
// sequence at any place of a word, and at the end of the text, must come
// out as it does alone, with the same count of replaced characters.
TEST(Utf8Text, SequencesAtEveryPlaceOfAWordConvertAsTheyDoAlone) {
    struct TCase {
        const char* Utf8;
        const char* InUtf8;   // and how many replaced
        size_t ReplacedUtf8;
        const char* In1252;
        size_t Replaced1252;
    };
    const TCase cases[] = {
        {"\xC3\xA9", "\xC3\xA9", 0, "\xE9", 0},                              // é
        {"\xE2\x82\xAC", "\xE2\x82\xAC", 0, "\x80", 0},                     // €
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", 0, "?", 1},              // an emoji
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD", 0, "?", 1},                        // U+FFFD itself
        {"\xFF", "\xEF\xBF\xBD", 1, "?", 1},                                 // never in UTF-8
        {"\x80", "\xEF\xBF\xBD", 1, "?", 1},                                 // a lone continuation
        {"\xC3", "\xEF\xBF\xBD", 1, "?", 1},                                 // a cut sequence
        {"\xC0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD", 2, "??", 2},                // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 3, "???", 3},  // a surrogate
    };
    for (int cp : {kUtf8CodePage, 1252}) {
        TCodePage active(cp);
        for (const TCase& c : cases)
            for (size_t before = 0; before <= 17; ++before)
                for (size_t after : {0, 1, 7, 8, 9}) {
                    const std::string head(before, 'a'), tail(after, 'z');
                    std::string out = "x";
                    const size_t replaced = Utf8ToAnsiAppend(head + c.Utf8 + tail, out);
                    const bool utf8 = cp == kUtf8CodePage;
                    EXPECT_EQ(out, "x" + head + (utf8 ? c.InUtf8 : c.In1252) + tail) << cp << " " << before << " " << after;
                    EXPECT_EQ(replaced, utf8 ? c.ReplacedUtf8 : c.Replaced1252) << cp << " " << before << " " << after;
                }
    }
}

TEST(Utf8Text, CaseIsIgnoredInEveryScriptTheCaseTablesKnow) {
    TCodePage utf8(65001);
    const struct {
        const char *A, *B;
    } same[] = {
        {"\xD0\x96\xD0\xB0\xD0\xBD\xD0\xBD\xD0\xB0", "\xD0\x96\xD0\x90\xD0\x9D\xD0\x9D\xD0\x90"},  // Жанна ЖАННА
        {"\xCE\xB1\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", "\xCE\x91\xCE\x98\xCE\x89\xCE\x9D\xCE\x91"},  // αθήνα ΑΘΉΝΑ
        {"stra\xC3\x9F" "e", "STRA\xC3\x9F" "E"},
        {"Zo\xC3\xAB", "ZO\xC3\x8B"},
    };
    for (const auto& c : same) {
        EXPECT_TRUE(SameText(c.A, c.B)) << c.A;
        EXPECT_EQ(AnsiUpperCase(c.A), AnsiUpperCase(c.B)) << c.A;
        EXPECT_EQ(AnsiLowerCase(c.B), AnsiLowerCase(c.A)) << c.A;
    }
    EXPECT_EQ(AnsiLowerCase("\xD0\x96\xD0\x90"), "\xD0\xB6\xD0\xB0");
    EXPECT_FALSE(SameText(kCjk, "\xE6\x9D\x8E"));
    // Ordering follows the code points, whatever the byte lengths.
    EXPECT_LT(CompareText("z", "\xC3\xA9"), 0);
    EXPECT_GT(CompareText(kEmoji, kCjk), 0);
    EXPECT_LT(CompareText("ab", "ABC"), 0);
}

TEST(Utf8Text, WidthsCountCharactersAndDisplayColumns) {
    TCodePage utf8(65001);
    const struct {
        std::string Text;
        size_t Chars, Columns;
    } cases[] = {
        {"abc", 3, 3},
        {kLatin, 3, 3},
        {kCyrillic, 5, 5},
        {kCjk, 3, 6},                  // wide
        {kEmoji, 1, 2},                // wide
        {"e\xCC\x81", 2, 1},           // e and a combining acute
        {"\xEF\xBC\xA1", 1, 2},        // fullwidth A
        {"\xCB\xBF\xCC\x80", 2, 1},    // U+02FF, the last of the two-byte sequences taken whole, and U+0300
        {"\xC3x\xC3", 3, 3},           // lead bytes without their second byte: one replaced character each
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CharCount(c.Text), c.Chars) << c.Text;
        EXPECT_EQ(DisplayColumns(c.Text), c.Columns) << c.Text;
    }
    EXPECT_EQ(TLumarWriter::PadR(kCjk, '.', 8), std::string(kCjk) + "..");
    EXPECT_EQ(TLumarWriter::PadL(kCyrillic, '.', 6), std::string(".") + kCyrillic);
    EXPECT_EQ(CharPrefixBytes(kCjk, 2), 6u);
    EXPECT_EQ(WholeCharBytes(kCjk, 8), 6u) << "a character is never cut apart";
}

TEST(Utf8Text, PicturesCarryUtf8LiteralsAndNames) {
    TCodePage utf8(65001);
    TFormatSettings fs;
    fs.CurrencyString = "\xE2\x82\xAC";   // €
    fs.LongMonthNames[0] = "\xD1\x8F\xD0\xBD\xD0\xB2\xD0\xB0\xD1\x80\xD1\x8F";   // января
    EXPECT_EQ(FormatFloat("#,##0.00 \"\xE2\x82\xAC\"", 1234.5, fs), "1,234.50 \xE2\x82\xAC");
    EXPECT_EQ(FormatFloat("0.0 \xD1\x80\xD1\x83\xD0\xB1", 2, fs), "2.0 \xD1\x80\xD1\x83\xD0\xB1");   // руб
    EXPECT_EQ(FormatDateTime("d mmmm yyyy", EncodeDate(2024, 1, 5), fs),
              "5 \xD1\x8F\xD0\xBD\xD0\xB2\xD0\xB0\xD1\x80\xD1\x8F 2024");
}

TEST(Utf8Text, RtfWritesUnicodeEscapesWithAFallbackCharacter) {
    {
        TCodePage utf8(65001);
        // U+00EB has a Windows-1252 fallback; U+0416 (-> signed 1046) and
        // U+674E (26446) show '?'; the emoji is a surrogate pair.
        EXPECT_EQ(RTFText("Zo\xC3\xAB"), "Zo\\u235\\'eb");
        EXPECT_EQ(RTFText("\xD0\x96{"), "\\u1046?\\{");
        EXPECT_EQ(RTFText("\xE6\x9D\x8E"), "\\u26446?");
        EXPECT_EQ(RTFText("\xEF\xBC\xA1"), "\\u-223?");
        EXPECT_EQ(RTFText(kEmoji), "\\u-10179?\\u-8704?");
    }
    EXPECT_EQ(RTFText("Zo\xEB"), "Zo\\'eb") << "classic code pages keep \\'hh";
}

TEST(Utf8Text, ReplacedCharactersAreCountedPerColumn) {
    char name[] = "/tmp/lumar-utf8-XXXXXX";
    const int fd = ::mkstemp(name);
    const std::string content = std::string("Latin,Other\n") + kLatin + "," + kCyrillic + "\nplain," + kCjk + "\n";
    ASSERT_EQ(::write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    ::close(fd);
    auto exportCsv = [&](int64_t& latin, int64_t& other) {
        TCsvDataSet ds;
        ds.SetFileName(name);
        ds.Open();
        TLumarASCII e;
        e.SetDataSet(&ds);
        e.SetExportType(etCSV);
        const std::string out = test::ExportToString(e);
        latin = e.Columns().Items(0).ReplacedChars;
        other = e.Columns().Items(1).ReplacedChars;
        EXPECT_EQ(e.ReplacedChars(), latin + other);
        return out;
    };
    int64_t latin = -1, other = -1;
    exportCsv(latin, other);
    EXPECT_EQ(latin, 0);
    EXPECT_EQ(other, 8) << "five Cyrillic and three CJK characters became '?'";
    {
        TCodePage utf8(65001);
        const std::string out = exportCsv(latin, other);
        EXPECT_EQ(latin + other, 0);
        EXPECT_NE(out.find(kCjk), std::string::npos) << out;
    }
    std::filesystem::remove(name);
}
