// The dBASE table: its exact header, descriptors and records, the record
// count kept current after every record, and values that do not fit.

#include <gtest/gtest.h>

#include <cstring>

#include "formats/LumarDBF.h"
#include "platform/data/ListView.h"
#include "platform/data/MemDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "support/RunExport.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// Copies the bytes in the machine's order, which is the table's low-byte-first order on a
// little-endian host. Copying also works at offsets that are not aligned. The caller makes sure
// that four bytes follow `at`.
uint32_t LE32(const std::string& s, size_t at) {
    uint32_t v;
    std::memcpy(&v, s.data() + at, 4);
    return v;
}

// A one-field table holding `value`; returns the field's bytes of the only
// record.
std::string FieldBytes(TFieldType type, TMemValue value, int size = 10, const std::string& length = "") {
    TMemDataSet ds;
    ds.AddFieldDef("V", type, size);
    ds.AppendRecord({value});
    ds.Open();
    TLumarDBF e;
    e.SetDataSet(&ds);
    if (!length.empty()) e.ColumnsLength().Add(length);
    std::string dbf = ExportToString(e);
    // Bytes 8 and 9 hold the header length and 10 and 11 the record length, low byte first.
    // Without the casts a byte above 127 would be negative where char is signed and spoil the sum.
    uint16_t headerLength = static_cast<uint8_t>(dbf[8]) | static_cast<uint8_t>(dbf[9]) << 8;
    uint16_t recordLength = static_cast<uint8_t>(dbf[10]) | static_cast<uint8_t>(dbf[11]) << 8;
    // The record length includes the deletion flag, which is skipped here. For one integer field
    // the header has 65 bytes and the record 12, so this takes 11 bytes from offset 66.
    return dbf.substr(headerLength + 1, recordLength - 1u);
}

}  // namespace

TEST(DBFExport, HeaderDescriptorsAndRecords) {
    TMemDataSet ds;
    ds.AddFieldDef("QTY", ftInteger).DisplayLabel = "Quantity";
    ds.AddFieldDef("CUST", ftString, 30).DisplayLabel = "Customer name";
    ds.AppendRecord({5, "Smith"});
    ds.AppendRecord({-12, "O'Hara"});
    ds.AppendRecord({nullptr, nullptr});
    ds.Open();
    TLumarDBF e;
    e.SetDataSet(&ds);
    std::string dbf = ExportToString(e);

    // 32 bytes of header, 32 for each of two descriptors and the terminator make 97; three records
    // of 42 and the end mark bring it to 224.
    ASSERT_EQ(dbf.size(), 224u);
    EXPECT_EQ(dbf[0], '\x03');
    EXPECT_GE(static_cast<uint8_t>(dbf[1]), 124);   // the year of the export, less 1900
    EXPECT_EQ(LE32(dbf, 4), 3u);
    // 0x61 is the 97 bytes before the first record, 0x2A the 42 bytes of a record: 1 for the flag,
    // 11 and 30 for the fields.
    EXPECT_EQ(dbf.substr(8, 6), std::string("\x61\x00\x2A\x00\x00\x00", 6));
    // Zero but for the language-driver mark of Windows-1252 at offset 29.
    EXPECT_EQ(dbf.substr(14, 18), std::string(15, '\0') + std::string("\x03\0\0", 3));
    // The name comes from the display label, in upper case, cut to 10 characters and filled with
    // zeros to 11. The type letter follows, and the width is the byte at offset 16 (0x0B is 11,
    // 0x1E below is 30). The length is passed to the string because the literal contains zero
    // bytes.
    EXPECT_EQ(dbf.substr(32, 32), std::string("QUANTITY\0\0\0N\0\0\0\0\x0B\0", 18) + std::string(14, '\0'));
    EXPECT_EQ(dbf.substr(64, 32), std::string("CUSTOMER N\0C\x0B\0\0\0\x1E\0", 18) + std::string(14, '\0'));
    EXPECT_EQ(dbf[96], '\x0D');
    // Deletion flag, the number right-aligned in 11, the text left in 30.
    auto record = [](const std::string& n, const std::string& c) {
        return " " + std::string(11 - n.size(), ' ') + n + c + std::string(30 - c.size(), ' ');
    };
    EXPECT_EQ(dbf.substr(97, 42), record("5", "Smith"));
    EXPECT_EQ(dbf.substr(139, 42), record("-12", "O'Hara"));
    // A null number is blank; a character field carries the null text.
    EXPECT_EQ(dbf.substr(181, 42), record("", "null"));
    EXPECT_EQ(dbf.back(), '\x1A');
}

TEST(DBFExport, RecordCountIsCurrentAfterEveryRecord) {
    TMemDataSet ds;
    ds.AddFieldDef("N", ftInteger);
    for (int i = 0; i < 5; ++i) ds.AppendRecord({i});
    ds.Open();
    TLumarDBF e;
    e.SetDataSet(&ds);
    TMemoryStream stream;
    std::vector<uint32_t> counts;
    std::vector<int64_t> sizes;
    // Looks into the stream while the run is still going on: by the time this event fires, both
    // the record and the new count must be there.
    e.OnExportedRecord = [&](TLumar&, int32_t) {
        counts.push_back(LE32(stream.DataString(), 4));
        sizes.push_back(stream.Size());
    };
    e.ExportToStream(stream);
    EXPECT_EQ(counts, (std::vector<uint32_t>{1, 2, 3, 4, 5}));
    // The header is 32 bytes, one descriptor and the terminator; the record is the flag and 11
    // digits. The sizes leave no room for an end mark, which therefore comes only after the last
    // record.
    const int64_t header = 32 * 2 + 1, record = 12;
    EXPECT_EQ(sizes, (std::vector<int64_t>{header + record, header + 2 * record, header + 3 * record,
                                           header + 4 * record, header + 5 * record}));
}

TEST(DBFExport, FieldValues) {
    EXPECT_EQ(FieldBytes(ftFloat, 3.5), "         3.5000");
    // Rounding to four decimals leaves zero, but the sign is kept.
    EXPECT_EQ(FieldBytes(ftCurrency, -0.00004), "        -0.0000");
    // Empty text counts as zero in a numeric field; only null leaves it blank.
    EXPECT_EQ(FieldBytes(ftFloat, ""), "         0.0000");
    EXPECT_EQ(FieldBytes(ftFloat, nullptr), std::string(15, ' '));
    // Written as a subtraction because 2147483648 does not fit an int. With its sign the number
    // fills all 11 characters.
    EXPECT_EQ(FieldBytes(ftInteger, -2147483647 - 1), "-2147483648");
    EXPECT_EQ(FieldBytes(ftInteger, " 42 "), "         42");
    EXPECT_EQ(FieldBytes(ftBoolean, true), "T");
    EXPECT_EQ(FieldBytes(ftBoolean, "false"), "F");
    // A text that is neither true nor false leaves the field blank, like null, and raises no
    // error.
    EXPECT_EQ(FieldBytes(ftBoolean, "yes"), " ");
    EXPECT_EQ(FieldBytes(ftBoolean, nullptr), " ");
    EXPECT_EQ(FieldBytes(ftDate, nullptr), std::string(8, ' '));
    EXPECT_EQ(FieldBytes(ftDate, TMemValue::Date(45351)), "20240229");
    EXPECT_EQ(FieldBytes(ftDate, "2/29/2024"), "20240229");   // text read in the locale's format
    // The field holds a date only. A time without a date lies on day 0, which is 1899-12-30, and
    // the time itself is lost.
    EXPECT_EQ(FieldBytes(ftTime, TMemValue::Date(0.521)), "18991230");
    EXPECT_EQ(FieldBytes(ftDateTime, "12:30"), "18991230");
    EXPECT_EQ(FieldBytes(ftString, "abcde", 5), "abcde");
    EXPECT_EQ(FieldBytes(ftString, nullptr, 3), "   ");   // the null text does not fit: no value
    EXPECT_EQ(FieldBytes(ftFixedChar, "unknown"), "unknown   ");   // unknown types get ten
    EXPECT_EQ(FieldBytes(ftLargeint, int64_t{-9223372036854775807 - 1}), "-9223372036854775808");
    EXPECT_EQ(FieldBytes(ftSmallint, -32768), "-32768");
}

TEST(DBFExport, TextLongerThanItsFieldStopsTheRunNamingTheSettingThatWidensIt) {
    struct Case {
        TFieldType Type;
        int Size;
        const char* Setting;
        std::string Value, Message;
    };
    // Text that is too long is an error, never cut. The first two messages suggest the length that
    // would do. The third cannot, since 300 is beyond what a character field holds; its setting
    // "v=8" also shows that the column name matches whatever its case.
    const Case cases[] = {
        {ftString, 5, "", "abcdefghijkl",
         "Column V, row 1: the text has 12 characters, its DBF field holds 5; widen the field with "
         "ColumnsLength (V=12)"},
        {ftFixedChar, 0, "", "unknown types get ten",
         "Column V, row 1: the text has 21 characters, its DBF field holds 10; widen the field with "
         "ColumnsLength (V=21)"},
        {ftString, 5, "v=8", std::string(300, 'x'),
         "Column V, row 1: the text has 300 characters, its DBF field holds 8; a DBF character field holds "
         "at most 254"},
    };
    for (const Case& c : cases) {
        try {
            FieldBytes(c.Type, c.Value, c.Size, c.Setting);
            // Records the failure and lets the loop go on to the other cases, where FAIL() would
            // leave the test.
            ADD_FAILURE() << "no error for " << c.Message;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.what(), c.Message);
        }
    }
    // Widened, the fields take the texts whole.
    EXPECT_EQ(FieldBytes(ftString, "abcdefghijkl", 5, "V=12"), "abcdefghijkl");
    EXPECT_EQ(FieldBytes(ftFixedChar, "unknown types get ten", 0, "V=21"), "unknown types get ten");
}

TEST(DBFExport, LanguageDriverMarkNamesTheCodePage) {
    const std::pair<int, int> marks[] = {{1252, 0x03}, {1250, 0xC8}, {1251, 0xC9}, {1253, 0xCB},
                                         {437, 0x01},  {850, 0x02},  {866, 0x65},  {65001, 0}, {1258, 0}};
    // A code page without a mark of its own, such as 65001 or 1258 here, gives 0.
    for (auto [codePage, mark] : marks) EXPECT_EQ(DBFLanguageDriver(codePage), mark) << codePage;
}

TEST(DBFExport, HandlerTextDecidesTheDate) {
    TMemDataSet ds;
    ds.AddFieldDef("D", ftDate);
    ds.AppendRecord({TMemValue::Date(45351)});
    ds.Open();
    TLumarDBF e;
    e.SetDataSet(&ds);
    // The handler's text replaces the field's value and is then read as a date in the current
    // locale, month first here, so "1/2/2003" is January 2.
    e.OnGetExportText = [](TLumar&, int32_t, std::string& text) { text = "1/2/2003"; };
    EXPECT_EQ(ExportToString(e).substr(32 * 2 + 1 + 1, 8), "20030102");
}

TEST(DBFExport, CharacterFieldLengthsStayWithinOneByte) {
    EXPECT_EQ(FieldBytes(ftString, "x", 0).size(), 254u);   // unknown size: the widest field
    TListView lv;
    lv.AddColumn("A", 40);
    lv.AddColumn("B", 40);
    lv.AddItem("1", {"2"});
    TLumarDBF e;
    e.SetExportSource(esListView);
    e.SetListView(&lv);
    // A length that is too large and one below zero both end at 254.
    e.ColumnsLength().Add("A=300");
    e.ColumnsLength().Add("B=-1");
    std::string dbf = ExportToString(e);
    // A descriptor keeps the length in a single byte, at its offset 16, and the first descriptor
    // starts at 32. In one byte 300 would turn into 44.
    EXPECT_EQ(static_cast<uint8_t>(dbf[32 + 16]), 254);
    EXPECT_EQ(static_cast<uint8_t>(dbf[64 + 16]), 254);
}

TEST(DBFExport, BadValueEndsTheExportAfterTheLastWholeRecord) {
    struct Case {
        TFieldType Type;
        TMemValue Bad;
        std::string Message;
    };
    const Case cases[] = {
        {ftFloat, 1e20, "Value 100000000000000000000.0000 does not fit the 15-character numeric field B"},
        {ftSmallint, 1234567, "Value 1234567 does not fit the 6-character numeric field B"},
        {ftString, std::string(300, 'x'),
         "Column B, row 3: the text has 300 characters, its DBF field holds 254; a DBF character field holds "
         "at most 254"},
        {ftInteger, "12abc", "'12abc' is not a valid numeric value"},
        {ftDate, "2/30/2024", "'2/30/2024' is not a valid date and time"},
    };
    // The bad value sits in the second column of the third record, after a good first column, so
    // part of that record could already have been prepared when the error comes.
    for (const Case& c : cases) {
        TMemDataSet ds;
        ds.AddFieldDef("A", ftString, 3);
        ds.AddFieldDef("B", c.Type);
        ds.AppendRecord({"ok", 1});
        ds.AppendRecord({"ok", 2});
        ds.AppendRecord({"bad", c.Bad});
        ds.AppendRecord({"ok", 4});
        ds.Open();
        TLumarDBF e;
        e.SetDataSet(&ds);
        TFormatSettings fs = FormatSettings();
        // The host uses a comma, yet the number in the first message has a point: the export works
        // with a separator of its own and has to put the host's back even when it fails.
        fs.DecimalSeparator = ',';
        TFormatSettingsGuard guard(fs);
        TMemoryStream stream;
        try {
            e.ExportToStream(stream);
            ADD_FAILURE() << "no error for " << c.Message;
        } catch (const EConvertError& err) {
            EXPECT_EQ(err.what(), c.Message);
        }
        std::string dbf = stream.DataString();
        // Taken from the header because the width of column B differs from case to case.
        uint16_t recordLength = static_cast<uint8_t>(dbf[10]) | static_cast<uint8_t>(dbf[11]) << 8;
        // The failed third record is not counted and leaves no bytes behind, and the fourth is not
        // written either. The file still gets its end mark, so it remains a complete table.
        EXPECT_EQ(LE32(dbf, 4), 2u);
        EXPECT_EQ(dbf.size(), 32u * 3 + 1 + 2u * recordLength + 1) << "two whole records and the end marker";
        EXPECT_EQ(dbf.back(), '\x1A');
        EXPECT_EQ(FormatSettings().DecimalSeparator, ',') << "the host's separator is back";
    }
}

TEST(DBFExport, WithoutRecordsTheTableIsEmpty) {
    TMemDataSet ds;
    ds.AddFieldDef("N", ftInteger);
    ds.AppendRecord({1});
    ds.Open();
    TLumarDBF e;
    e.SetDataSet(&ds);
    // Skips the only record, so the run has nothing to write. The header, one descriptor, the
    // terminator and the end mark still make a table of 66 bytes.
    e.SetSkipRecCount(1);
    std::string dbf = ExportToString(e);
    EXPECT_EQ(dbf.size(), 32u * 2 + 1 + 1);
    EXPECT_EQ(LE32(dbf, 4), 0u);
    EXPECT_EQ(dbf.substr(64), "\x0D\x1A");
}

TEST(DBFExport, TableAfterOtherDataInTheStreamCountsFromItsOwnStart) {
    TMemDataSet ds;
    ds.AddFieldDef("N", ftInteger);
    ds.AppendRecord({1});
    ds.Open();
    TLumarDBF e;
    e.SetDataSet(&ds);
    TMemoryStream stream;
    const std::string before = "caller's data";
    stream.WriteString(before);
    e.ExportToStream(stream);
    std::string all = stream.DataString();
    EXPECT_EQ(all.substr(0, before.size()), before);
    // The count is at offset 4 of the table, here 13 + 4 = 17 in the stream. Were it updated at
    // offset 4 of the stream, it would overwrite the caller's text compared above.
    EXPECT_EQ(LE32(all, before.size() + 4), 1u);
}

TEST(DBFExport, TablesTooWideForTheHeaderAreRefused) {
    TMemDataSet ds;
    // 300 fields of 254 bytes and the deletion flag make a record of 76201 bytes, more than the
    // header's two-byte record length can express.
    for (int i = 0; i < 300; ++i) ds.AddFieldDef("F" + std::to_string(i), ftString, 254);
    ds.AppendRecord({});
    ds.Open();
    TLumarDBF e;
    e.SetDataSet(&ds);
    TMemoryStream stream;
    EXPECT_THROW(
        {
            try {
                e.ExportToStream(stream);
            } catch (const Exception& err) {
                EXPECT_STREQ(err.what(), "The fields add up to a record of 76201 bytes; a DBF record holds at most 65535");
                // Thrown on so that EXPECT_THROW sees it; the inner catch is there only to check
                // the message.
                throw;
            }
        },
        Exception);
    EXPECT_EQ(stream.Size(), 0);
}

TEST(DBFFieldNames, UpperCaseCutUniqueAndNeverEmpty) {
    // Names that are equal after the cut to ten characters get a number, and the base is shortened
    // to make room: "customer number" becomes "CUSTOMER N", which is taken, and so "CUSTOMER_2".
    // An empty name becomes FIELD and its position from 1. In the second list "ID_2" is a column's
    // own name, so the second "ID" goes on to "ID_3"; ABCDEFGHIJ and ABCDEFGHIK share the base
    // ABCDEFGH and so also share its numbers.
    EXPECT_EQ(DBFFieldNames({"Customer name", "customer number", "Id", "", "ID", "id"}),
              (std::vector<std::string>{"CUSTOMER N", "CUSTOMER_2", "ID", "FIELD4", "ID_2", "ID_3"}));
    // A numbered name another column already has as its own is skipped,
    // for every base whose numbered names meet.
    EXPECT_EQ(DBFFieldNames({"ID_2", "id", "ID", "ID", "ABCDEFGH_2", "abcdefghij", "ABCDEFGHIJ", "ABCDEFGHIK",
                             "ABCDEFGHIK"}),
              (std::vector<std::string>{"ID_2", "ID", "ID_3", "ID_4", "ABCDEFGH_2", "ABCDEFGHIJ", "ABCDEFGH_3",
                                        "ABCDEFGHIK", "ABCDEFGH_4"}));
}

TEST(DBFExport, TooManyFieldsAreRefusedBeforeTheyAreNamed) {
    // 2,046 fields fill the header's 65,535 bytes; one more cannot be
    // written, however the fields are named.
    TMemDataSet ds;
    // 2047 descriptors of 32 bytes, the 32 bytes before them and the terminator make 65537. The
    // equal names would all need numbers, yet the error must be about the header's size.
    for (int i = 0; i < 2047; ++i) ds.AddFieldDef("Same", ftInteger);
    // Round brackets make 2047 copies of the value; braces would make a list of two values.
    ds.AppendRecord(std::vector<TMemValue>(2047, TMemValue(1)));
    ds.Open();
    TLumarDBF e;
    e.SetDataSet(&ds);
    TMemoryStream stream;
    try {
        e.ExportToStream(stream);
        FAIL() << "no error";
    } catch (const Exception& err) {
        EXPECT_STREQ(err.what(), "2047 fields need a header of 65537 bytes; a DBF header holds at most 65535");
    }
    // The size is checked before the first byte goes out, so a refused table leaves the stream
    // empty.
    EXPECT_EQ(stream.Size(), 0);
}
