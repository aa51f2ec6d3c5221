/*
 * Fills record structs with known values, lets SaveTo write them into a buffer and compares the
 * bytes, as hex text, with images written out by hand. Tables of cases carry a name, so that a
 * mismatch tells which record it came from. Further tests cover the texts inside records
 * (character counts, one-byte and two-byte forms, the refusal of long ones), the bit sets used for
 * flags, and the conversion of palette colours to text and back. The tests share no state and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "HexBytes.h"
#include "platform/rtl/Exceptions.h"
#include "xls/LumarBIFF.h"

using namespace lumar;

namespace {

// Hex text of exactly the bytes SaveTo reports as written; the rest of the buffer is uninitialised
// and must stay out of the comparison. Bytes are separated by single spaces, so n bytes give 3n -
// 1 characters, and a record without data gives an empty string.
template <class R>
std::string Image(const R& record) {
    uint8_t buf[BIFF_MAX_RECORD_DATA];
    uint16_t len = record.SaveTo(buf);
    return Hex(buf, len);
}

}  // namespace

TEST(BIFFRecords, FixedLayoutsMatchTheirByteImages) {
    TBIFF_BOF_8 sheetBof;
    sheetBof.DataType = BOF_WORKSHEET;
    TBIFF_CATCHWORD footer{BIFF_FOOTER, "Page"};
    TBIFF_NUMBER_3 number;
    // The double 1.5 is 0x3FF8000000000000, so its little-endian image is six zero bytes followed
    // by F8 3F.
    number.Row = 1; number.Col = 2; number.XF = 16; number.Value = 1.5;
    TBIFF_LABELSST label;
    // The values have a different byte in each position, so a swapped order would show: 0x102
    // becomes 02 01 and 0x01020304 becomes 04 03 02 01.
    label.Row = 3; label.Col = 0x102; label.SSTIndex = 0x01020304;
    TBIFF_BOOLERR boolean;
    boolean.Row = 2; boolean.Value = 1;
    TBIFF_COLINFO colinfo;
    // Widths count 1/256 of a character: 12 * 256 is 0x0C00, which appears as 00 0C after the two
    // column numbers.
    colinfo.FirstCol = colinfo.LastCol = 4; colinfo.Width = 12 * 256;
    // The row bounds take four bytes each and the column bounds two. The upper bounds lie one past
    // the last used row and column, so 11 and 3 stand for rows 0 to 10 and columns 0 to 2.
    TBIFF_DIMENSIONS_8 dims{0, 11, 0, 3};

    struct Case { const char* name; std::string actual; const char* expected; };
    const Case cases[] = {
        {"BOF globals", Image(TBIFF_BOF_8{}), "00 06 05 00 BB 0D CC 07 00 00 00 00 06 02 00 00"},
        {"BOF worksheet", Image(sheetBof), "00 06 10 00 BB 0D CC 07 00 00 00 00 06 02 00 00"},
        {"CODEPAGE", Image(TBIFF_CODEPAGE{}), "E4 04"},
        {"COUNTRY", Image(TBIFF_COUNTRY{}), "01 00 01 00"},
        {"WINDOW1", Image(TBIFF_WINDOW_1{}), "78 00 78 00 0C 5D 68 3D 38 00 00 00 00 00 01 00 58 02"},
        {"WINDOW2", Image(TBIFF_WINDOW_2_8{}), "B6 06 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"SELECTION", Image(TBIFF_SELECTION{}), "03 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00"},
        {"DEFAULTROWHEIGHT", Image(TBIFF_DEFAULTROWHEIGHT{}), "00 00 FF 00"},
        {"DELTA", Image(TBIFF_DELTA{}), "FC A9 F1 D2 4D 62 50 3F"},
        {"GUTS", Image(TBIFF_GUTS{}), "00 00 00 00 00 00 00 00"},
        {"empty HEADER", Image(TBIFF_CATCHWORD{BIFF_HEADER, ""}), ""},
        {"FOOTER", Image(footer), "04 00 00 50 61 67 65"},
        {"NUMBER", Image(number), "01 00 02 00 10 00 00 00 00 00 00 00 F8 3F"},
        {"LABELSST", Image(label), "03 00 02 01 0F 00 04 03 02 01"},
        {"BOOLERR", Image(boolean), "02 00 00 00 0F 00 01 00"},
        {"BLANK", Image(TBIFF_BLANK{}), "00 00 00 00 0F 00"},
        {"COLINFO", Image(colinfo), "04 00 04 00 00 0C 0F 00 00 00 00"},
        {"DIMENSIONS", Image(dims), "00 00 00 00 0B 00 00 00 00 00 03 00 00 00"},
        {"SST counts", Image(TBIFF_SST{7, 5}), "07 00 00 00 05 00 00 00"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;

    std::string writeAccess = Image(TBIFF_WRITEACCESS{});
    // Four bytes make 4 * 3 - 1 = 11 characters. The character at position 11 is the space before
    // the fifth byte, so the padding is read from position 12: 108 spaces, which fill the record
    // up to 112 bytes.
    EXPECT_EQ(writeAccess.substr(0, 11), "01 00 00 58");
    EXPECT_EQ(writeAccess.size(), 112u * 3 - 1);
    EXPECT_EQ(writeAccess.substr(12), Hex(std::string(108, ' ')));
}

TEST(BIFFRecords, FontNamesAreWideAndCountedInCharacters) {
    TBIFF_FONT font;
    font.Weight = TBIFF_FONT::WeightBold;
    font.CharSet = 1;
    font.Name = "Arial";
    // 16 bytes come before the characters, and five characters of two bytes each add 10.
    EXPECT_EQ(font.DataSize(), 26);
    EXPECT_EQ(Image(font), "C8 00 00 00 08 00 BC 02 00 00 00 00 01 00 05 01 41 00 72 00 69 00 61 00 6C 00");

    // Characters of the workbook's code page map to their Unicode units.
    TBIFF_BOUNDSHEET_8 sheet;
    sheet.StreamPos = 0x1234;
    sheet.Name = "\x80 1";   // euro sign in Windows-1252
    // 8 bytes before the name plus three characters of two bytes. The count byte in the image is
    // 03, the number of characters and not of bytes.
    EXPECT_EQ(sheet.DataSize(), 14);
    EXPECT_EQ(Image(sheet), "34 12 00 00 00 00 03 01 AC 20 20 00 31 00");

    TBIFF_FORMAT format{164, "0.00"};
    // Two bytes for the index, two for the count, one option byte and then one byte for each of
    // the four characters.
    EXPECT_EQ(format.DataSize(), 9);
    EXPECT_EQ(Image(format), "A4 00 04 00 00 30 2E 30 30");
}

// The one-byte string form holds code points up to U+00FF only: Latin-1
// letters stay one byte each, a euro sign moves the whole text to two bytes.
TEST(BIFFRecords, EightBitTextsTakeTheTwoByteFormWhenACharacterNeedsIt) {
    struct Case { const char* name; std::string actual; uint16_t size; const char* expected; };
    // Three characters in the one-byte form: 5 + 3 = 8 bytes with option byte 00. The euro text
    // below has two characters, but at two bytes each it takes 5 + 4 = 9 with option byte 01.
    TBIFF_FORMAT latin{165, "0 \xE4"};   // 0 ä
    TBIFF_FORMAT euro{166, "0\x80"};     // 0€
    TBIFF_CATCHWORD header{BIFF_HEADER, "\x80"};
    const Case cases[] = {
        {"Latin-1 format", Image(latin), latin.DataSize(), "A5 00 03 00 00 30 20 E4"},
        {"euro format", Image(euro), euro.DataSize(), "A6 00 02 00 01 30 00 AC 20"},
        {"euro header", Image(header), header.DataSize(), "01 00 01 AC 20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
        // Ties DataSize to what SaveTo really wrote: 8 bytes must show as 23 characters. A size
        // that ignored the two-byte form would fail here even if the image were right.
        EXPECT_EQ(c.size * 3 - 1, static_cast<int>(c.actual.size()));
    }
}

TEST(BIFFRecords, AggregateFormulaReadsItsColumnOverTheDataRows) {
    TBIFF_AGGREGATE sum;
    sum.Row = 11; sum.Col = 2; sum.XF = 15;
    // The range appears in the formula as 03 00 0A 00, both ends included, and the column it reads
    // is the record's own Col. The 0D 00 before it counts the 13 formula bytes that follow.
    sum.FirstRow = 3; sum.LastRow = 10;
    sum.Function = FUNC_SUM;
    EXPECT_EQ(Image(sum),
              "0B 00 02 00 0F 00 00 00 00 00 00 00 00 00 02 00 00 00 00 00 0D 00 "
              "25 03 00 0A 00 02 C0 02 C0 42 01 04 00");
}

TEST(BIFFRecords, DefaultCellFormatsAreTheSixteenStandardOnes) {
    // The tail starts with a space because it is appended directly to the last byte of the part
    // that varies.
    const char* tail = " 00 00 00 00 00 00 00 00 C0 20";
    const char* style0 = "00 00 00 00 F5 FF 20 00 00 ";
    std::vector<std::string> expected;
    expected.push_back(std::string(style0) + "00" + tail);
    for (int i = 1; i <= 2; ++i) expected.push_back(std::string("01 00 00 00 F5 FF 20 00 00 F4") + tail);
    for (int i = 3; i <= 4; ++i) expected.push_back(std::string("02 00 00 00 F5 FF 20 00 00 F4") + tail);
    for (int i = 5; i <= 14; ++i) expected.push_back(std::string(style0) + "F4" + tail);
    // Entry 15, the 0F 00 that cell records above carry when no XF is set, is the one entry with
    // 01 00 where the others have F5 FF.
    expected.push_back(std::string("01 00 00 00 01 00 20 00 00 00") + tail);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Image(XF_8_DEFAULT[i]), expected[static_cast<size_t>(i)]) << "XF " << i;
}

TEST(BIFFRecords, TextsLongerThanTheirCountFieldAreRefused) {
    // One character more than the limit of 255. The header and the format have two-byte counts in
    // the images above, yet they must refuse this length too.
    std::string longText(256, 'x');
    TBIFF_FONT font;
    font.Name = longText;
    TBIFF_FORMAT format{164, longText};
    TBIFF_CATCHWORD header{BIFF_HEADER, longText};
    TBIFF_BOUNDSHEET_8 sheet;
    sheet.Name = longText;
    uint8_t buf[BIFF_MAX_RECORD_DATA];
    EXPECT_THROW(font.SaveTo(buf), EBIFFError);
    EXPECT_THROW(format.SaveTo(buf), EBIFFError);
    EXPECT_THROW(sheet.SaveTo(buf), EBIFFError);
    try {
        header.SaveTo(buf);
        FAIL() << "no error";
    } catch (const EBIFFError& e) {
        // The message has to tell which text was too long and what the limit is, as the user sees
        // no record names.
        EXPECT_NE(e.Message().find("Page header"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("255"), std::string::npos) << e.Message();
    }
    // The longest name still accepted, which proves that the limit itself is included.
    font.Name.resize(255);
    EXPECT_EQ(font.SaveTo(buf), 16 + 2 * 255);
}

TEST(BIFFRecords, WordBitsSetAndClearSingleBits) {
    TWordBits bits{b0, b15};
    EXPECT_EQ(bits.Word(), 0x8001);
    // Both calls return the object, so they chain: 0x8001 with bit 3 becomes 0x8009, and without
    // bit 0 it becomes 0x8008.
    bits.Include(b3).Exclude(b0);
    EXPECT_EQ(bits.Word(), 0x8008);
    EXPECT_TRUE(bits.Contains(b3));
    EXPECT_FALSE(bits.Contains(b0));
    EXPECT_EQ(TBIFF_WINDOW_2_8{}.Flags.Word(), 0x06B6);
}

TEST(XLSColors, TextFormsFollowThePalette) {
    // Indexed by the numeric value of TxlsColor, so the order matters. A hex text holds blue,
    // green and red from left to right: $000066FF is red 0xFF, green 0x66 and blue 0.
    const char* texts[XLS_COLOR_COUNT] = {
        "clBlack", "$00003399", "$00003333", "$00003300", "$00663300", "clNavy", "$00993333", "$00333333",
        "clMaroon", "$000066FF", "clOlive", "clGreen", "clTeal", "clBlue", "$00996666", "clGray",
        "clRed", "$000099FF", "$0000CC99", "$00669933", "$00CCCC33", "$00FF6633", "clPurple", "$00969696",
        "clFuchsia", "$0000CCFF", "clYellow", "clLime", "clAqua", "$00FFCC00", "$00663399", "clSilver",
        "$00CC99FF", "$0099CCFF", "$0099FFFF", "$00CCFFCC", "$00FFFFCC", "$00FFCC99", "$00FF99CC", "clWhite",
    };
    std::set<int> indexes;
    for (int i = 0; i < XLS_COLOR_COUNT; ++i) {
        auto c = static_cast<TxlsColor>(i);
        EXPECT_EQ(XLSClr2Str(c), texts[i]) << "colour " << i;
        EXPECT_EQ(Str2XLSClr(texts[i]), c) << texts[i];
        // The set drops duplicates, so two colours with the same index would leave it smaller than
        // the palette.
        indexes.insert(COLOR_INDEX[i]);
    }
    EXPECT_EQ(indexes.size(), static_cast<size_t>(XLS_COLOR_COUNT)) << "colour indexes must be distinct";
}

TEST(XLSColors, TextOutsideThePaletteGivesTheNearestColourAndNonsenseFails) {
    const std::pair<const char*, TxlsColor> cases[] = {
        {"$00123456", clrOliveGreen},   // red 0x56, green 0x34, blue 0x12
        {"clBtnFace", clrWhite},        // the system colour's RGB, 240 240 240
        {"clWindowText", clrBlack},
        {"255", clrRed},                // a decimal value is a value like any other
        {"CLRED", clrRed},
        {"clrLavender", clrLavender},   // the member names of the palette
        {" CLRTEAL ", clrTeal},
        {"#FF0000", clrRed},            // web colours are red first
        {"#3366ff", clrLightBlue},
        {"#f00", clrRed},
        {"#FE0101", clrRed},
        {"#996633", clrDarkYellow},     // red first: not $00996633
    };
    for (const auto& [text, colour] : cases) EXPECT_EQ(Str2XLSClr(text), colour) << text;
    // Prefixes without a value, five hex digits, digits that are not hex and unknown words raise
    // an error instead of falling back to some colour.
    for (const char* text : {"reddish", "#12345", "#GGGGGG", "clr", "$"}) EXPECT_THROW(Str2XLSClr(text), EConvertError) << text;
    // The palette has 40 entries, 0 to 39, so 40 is the first value outside it.
    EXPECT_THROW(XLSClr2Str(static_cast<TxlsColor>(40)), EConvertError);
}
