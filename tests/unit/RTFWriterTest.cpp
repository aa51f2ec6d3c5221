// The RTF writer: the exact text of the document start, table entries added
// after the tables were written (put in place, once, with the rest of the
// document intact whatever stream and offset it lives in), lookups, and the
// escaping of plain text.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "formats/rtf/LumarRTFEscape.h"
#include "formats/rtf/LumarRTFList.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

using namespace lumar;

namespace {

const std::string kStart =
    "{\\rtf1\\ansi\\deff0\\deftab720\r\n"
    "{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Arial;}}\r\n"
    "{\\colortbl\\red0\\green0\\blue0;}\r\n";

// The order matters: the tables stand in the document in the order they are written, and entries
// added before their table is written go out with it. The two fonts take numbers 0 and 1 and black
// takes colour 0, on which the numbers expected below build.
void WriteStart(TLRTFWriter& w) {
    w.WriteBOF();
    w.WriteHeader();
    w.AddFont(std::make_unique<TRTFFontTableItem>(0, "nil", "Arial"));
    w.AddFont(std::make_unique<TRTFFontTableItem>(1, "nil", "Arial"));
    w.WriteFontTable();
    w.AddColor(std::make_unique<TRTFColorTableItem>(clBlack));
    w.WriteColorTable();
}

TFont Font(const std::string& name, int size) {
    TFont f;
    f.SetName(name);
    f.SetSize(size);
    return f;
}

// Reads from the start of the stream, including what was there before the document, and leaves the
// position at the end.
std::string ReadAll(TStream& s) {
    std::string data(static_cast<size_t>(s.Size()), '\0');
    s.SetPosition(0);
    s.ReadBuffer(data.data(), static_cast<int64_t>(data.size()));
    return data;
}

}  // namespace

TEST(RTFWriter, DocumentStartAndSizesMatchTheWrittenBytes) {
    TMemoryStream out;
    TLRTFWriter w(out);
    WriteStart(w);
    EXPECT_EQ(out.DataString(), kStart);
    // The sizes locate the tables' closing braces in what was written.
    EXPECT_EQ(w.Header().GetSize(), 28);
    // Each size is one less than the bytes of its line, line break included: 28, 45 and 31 for
    // lines of 29, 46 and 32 bytes. The font table's brace is thus at 28 + 45 - 1 = 72 and the
    // colour table's at 28 + 45 + 31 = 104. Later entries are put in front of these braces, so a
    // wrong size would damage the document.
    EXPECT_EQ(out.DataString()[w.Header().GetSize() + w.FontTable().GetSize() - 1], '}');
    EXPECT_EQ(out.DataString()[w.Header().GetSize() + w.FontTable().GetSize() + w.ColorTable().GetSize()], '}');
    EXPECT_EQ(kStart.size(), static_cast<size_t>(w.Header().GetSize() + 1 + w.FontTable().GetSize() + 1 +
                                                 w.ColorTable().GetSize() + 1));
}

TEST(RTFWriter, NamesACodePageOtherThanWindows1252) {
    // The active code page is shared by the whole process. The destructor puts 1252 back however
    // the test ends, so that later tests do not get \ansicpg.
    struct TRestore {
        ~TRestore() { SetActiveCodePage(1252); }
    } restore;
    SetActiveCodePage(1251);
    TMemoryStream out;
    TLRTFWriter w(out);
    w.WriteBOF();
    w.WriteHeader();
    // The size has to grow with the 12 characters of \ansicpg1251, or the positions worked out
    // from it would be off.
    EXPECT_EQ(static_cast<size_t>(w.Header().GetSize() + 1), out.View().size());
    EXPECT_EQ(out.DataString(), "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deftab720\r\n");
}

TEST(RTFWriter, FontsAndColoursAddedLaterArePutInPlaceOnce) {
    TMemoryStream out;
    TLRTFWriter w(out);
    WriteStart(w);
    w.WriteLn("body");
    // The font is new, so it takes the next number, 2, while the text already written stays where
    // it is until the entry is put in place.
    EXPECT_EQ(w.SetFont(Font("Courier New", 12), false), "\\f2\\fs24");
    EXPECT_EQ(w.GetColorText(clRed, false), "\\cf1");
    EXPECT_EQ(w.GetColorText(clRed, true), "\\cbpat1");
    // Names are compared without regard to case, and the size is not part of an entry, so this
    // finds font 2 again.
    EXPECT_EQ(w.SetFont(Font("courier NEW", 8), false), "\\f2\\fs16");
    EXPECT_EQ(w.GetFontText(Font("ARIAL", 8)), "\\f0");
    w.WriteLn("more");
    w.WriteEOF();
    EXPECT_EQ(out.DataString(),
              "{\\rtf1\\ansi\\deff0\\deftab720\r\n"
              "{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Arial;}{\\f2\\fnil Courier New;}}\r\n"
              "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"
              "body\r\nmore\r\n}");
    EXPECT_EQ(w.FontTable().Count(), 3);
    EXPECT_EQ(w.ColorTable().Count(), 2);
}

// The document may follow other bytes of the caller's stream and its body
// may be longer than the chunk the move works in; file streams are read back
// through their write buffer.
TEST(RTFWriter, PutsEntriesInPlaceInAnyStreamAtAnyOffsetWithTheBodyIntact) {
    const std::string prefix = "caller's bytes|";
    std::string body;
    // Over 3,000,000 bytes of numbered rows, so that a piece lost, doubled or moved shows up in
    // the comparison.
    for (int i = 0; body.size() < 3'000'000; ++i) body += "row " + std::to_string(i) + "\\cell\r\n";
    const std::string expected = prefix +
                                 "{\\rtf1\\ansi\\deff0\\deftab720\r\n"
                                 "{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Arial;}{\\f2\\fnil Mono;}}\r\n"
                                 "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red1\\green2\\blue3;}\r\n" +
                                 body + "}";

    char path[] = "/tmp/rtfwriterXXXXXX";
    // mkstemp creates the file under a unique name; its descriptor is closed because TFileStream
    // opens the file itself.
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    TMemoryStream memory;
    TFileStream file(path, fmCreate);
    for (TStream* out : {static_cast<TStream*>(&memory), static_cast<TStream*>(&file)}) {
        // Written before the writer exists, so the document starts at the stream's current
        // position and not at 0.
        out->WriteString(prefix);
        TLRTFWriter w(*out);
        WriteStart(w);
        w.Write(body.substr(0, body.size() / 2));
        w.GetColorText(clBlue, true);   // before the font: still in table order
        w.SetFont(Font("Mono", 9), false);
        w.Write(body.substr(body.size() / 2));
        // The lowest byte is red, so 0x030201 becomes \red1\green2\blue3.
        w.GetColorText(0x030201, false);
        w.WriteEOF();
        // After entries are put in place the position must be back at the end, or the next write
        // would overwrite the body.
        EXPECT_EQ(out->Position(), static_cast<int64_t>(expected.size()));
        EXPECT_EQ(ReadAll(*out), expected);
    }
    std::remove(path);
}

TEST(RTFWriter, EntriesAddedBeforeTheirTableIsWrittenAreWrittenWithIt) {
    TMemoryStream out;
    TLRTFWriter w(out);
    w.WriteBOF();
    w.WriteHeader();
    // The font is added although no table has been written yet, and it goes out with the table.
    EXPECT_EQ(w.SetFont(Font("Arial", 10), false), "\\f0\\fs20");   // an empty table numbers from 0
    w.WriteFontTable();
    w.WriteColorTable();
    // The entry is already in the written table, so neither flush may add it again.
    w.FlushTables();
    w.FlushTables();
    EXPECT_EQ(out.DataString(), "{\\rtf1\\ansi\\deff0\\deftab720\r\n{\\fonttbl{\\f0\\fnil Arial;}}\r\n{\\colortbl}\r\n");
}

TEST(RTFWriter, ColoursAreComparedAsRGB) {
    TMemoryStream out;
    TLRTFWriter w(out);
    WriteStart(w);
    // clWindowText is black: no new entry. A system colour found once is
    // found again rather than added per cell.
    EXPECT_EQ(w.GetColorText(clWindowText, false), "\\cf0");
    EXPECT_EQ(w.GetColorText(clBtnFace, true), "\\cbpat1");
    EXPECT_EQ(w.GetColorText(clBtnFace, true), "\\cbpat1");
    EXPECT_EQ(w.ColorTable().Count(), 2);
    // The table holds the RGB value and not the system colour, which is why the second lookup
    // finds it.
    EXPECT_EQ(w.ColorTable().Colors(1).GetColor(), ColorToRGB(clBtnFace));
}

TEST(RTFWriter, FontNamesCannotEndTheTable) {
    TRTFFontTableItem item(3, "nil", "Odd}Name\\x");
    // The brace and the backslash in the name are escaped, which makes the entry 24 characters
    // instead of 22. GetSize must count the escaped form, as positions in the document depend on
    // it.
    EXPECT_EQ(item.GetAsText(), "{\\f3\\fnil Odd\\}Name\\\\x;}");
    EXPECT_EQ(item.GetSize(), static_cast<int>(item.GetAsText().size()));
}

TEST(RTFWriter, AlignmentKeywords) {
    TMemoryStream out;
    TLRTFWriter w(out);
    EXPECT_EQ(w.AlignToStr(ecaLeft), "\\ql");
    EXPECT_EQ(w.AlignToStr(ecaCenter), "\\qc");
    EXPECT_EQ(w.AlignToStr(ecaRight), "\\qr");
    // A value outside the enumeration gives no keyword at all.
    EXPECT_EQ(w.AlignToStr(static_cast<TLumarColAlign>(3)), "");
}

TEST(RTFWriter, InsertMovesTheTailAndRefusesPositionsOutsideTheStream) {
    TMemoryStream out;
    TLRTFWriter w(out);
    w.Write("abcdef");
    // "cdef" moves two places to the right to make room, and the position ends up behind the last
    // byte, ready for the next write.
    w.Insert(2, "XY", 2);
    EXPECT_EQ(out.DataString(), "abXYcdef");
    EXPECT_EQ(out.Position(), 8);
    // A position equal to the stream's size is allowed and appends.
    w.Insert(8, "!", 1);
    EXPECT_EQ(out.DataString(), "abXYcdef!");
    // The stream holds 9 bytes, so 10 is past its end. Both refusals leave the contents unchanged.
    EXPECT_THROW(w.Insert(10, "Z", 1), EStreamError);
    EXPECT_THROW(w.Insert(-1, "Z", 1), EStreamError);
    EXPECT_EQ(out.DataString(), "abXYcdef!");
}

TEST(RTFWriter, TablesIndexChecksAndCopies) {
    TRTFFontTable fonts;
    // An empty table gives -1; otherwise the next number is one above the entry's own number and
    // not the count, so the single font 7 gives 8.
    EXPECT_EQ(fonts.GetNextNumber(), -1);
    fonts.Add(std::make_unique<TRTFFontTableItem>(4, "nil", "A"));
    fonts.SetFontItems(0, TRTFFontTableItem(7, "swiss", "B"));
    EXPECT_EQ(fonts.FontItems(0).GetAsText(), "{\\f7\\fswiss B;}");
    EXPECT_EQ(fonts.GetNextNumber(), 8);
    EXPECT_THROW(fonts.FontItems(1), EListError);
    TRTFColorTable colors;
    EXPECT_EQ(colors.GetNextNumber(), -1);
    colors.Add(std::make_unique<TRTFColorTableItem>(1, 2, 3));
    EXPECT_EQ(colors.GetColorIndex(0x030201), 0);
    EXPECT_THROW(colors.Colors(-1), EListError);
}

// Line breaks pass through unchanged here, unlike in exported cells, where they become \par. A tab
// is outside the printable range and becomes \'09.
TEST(RTFText, EscapesWhatRTFGivesAMeaningAndHexesBytesOutsidePrintableASCII) {
    const struct {
        std::string In, Out;
    } cases[] = {
        {"plain text 1,234.50", "plain text 1,234.50"},
        {"C:\\temp {x}", "C:\\\\temp \\{x\\}"},
        {"Caf\xe9 \xc0\xfc\x80\xff", "Caf\\'e9 \\'c0\\'fc\\'80\\'ff"},
        {"tab\there\x01\x7f", "tab\\'09here\\'01\\'7f"},
        {"keeps\r\nbreaks\n", "keeps\r\nbreaks\n"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RTFText(c.In), c.Out) << c.In;
}

// Braces escaped with a backslash do not count. In "\\}" the first backslash escapes the second,
// so the brace is a real one with nothing to close, and "}{" fails although it has one of each,
// because it closes before it opens.
TEST(RTFText, BalancedRTFClosesWhatItOpensAndNoMore) {
    for (const char* ok : {"", "plain", "{\\b Sales} {\\i Q1}", "\\{ not a group", "a \\} b \\\\", "{{}{}}"})
        EXPECT_TRUE(IsBalancedRTF(ok)) << ok;
    for (const char* bad : {"Total }", "{\\b open", "}{", "\\\\}", "{\\}"}) EXPECT_FALSE(IsBalancedRTF(bad)) << bad;
}
