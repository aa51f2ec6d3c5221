// TLumarASCII: CSV quoting and separators, TXT layout and padding, the DIF
// and SYLK record layouts line by line, the DIF count pass and how stopped
// DIF and SYLK runs end their file.

#include <gtest/gtest.h>

#include <functional>

#include "formats/LumarASCII.h"
#include "formats/LumarClipboard.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/Streams.h"
#include "support/Sources.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// ID (integer) and Name (string) with the given rows.
std::unique_ptr<TMemDataSet> IdName(std::vector<std::vector<TMemValue>> rows) {
    // The rows are moved into the data set, which is returned open. An export takes only a raw
    // pointer to it, so the caller keeps it alive until the last run.
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("ID", ftInteger);
    ds->AddFieldDef("Name", ftString, 20);
    for (auto& r : rows) ds->AppendRecord(std::move(r));
    ds->Open();
    return ds;
}

std::string Output(TLumarASCII& e) {
    // A new stream for each run, so the same export can be run again after a setting changes and
    // its result compared alone.
    TMemoryStream out;
    e.ExportToStream(out);
    return out.DataString();
}

// The integer picture's rendering of a value, whatever the locale.
std::string Int(double v) { return FormatFloat(TLumarFormats::DefaultIntegerFormat(), v); }

// Every line gets CR LF, the last one too, so an empty string at the end of the list stands for a
// blank line at the end of the output.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string r;
    for (const auto& l : lines) r += l + "\r\n";
    return r;
}

}  // namespace

TEST(LumarASCII, DefaultsAreRegisteredAndTheListSeparatorIsTheLocales) {
    TFormatSettings fs = FormatSettings();
    fs.ListSeparator = ';';
    // Set up before the export object is made, so the semicolon is in force whenever the object
    // takes up its default separator.
    TFormatSettingsGuard guard(fs);
    TLumarASCII e;
    EXPECT_EQ(e.CSVComma(), ';');
    EXPECT_EQ(GetPropText(e, "ExportType"), "etTXT");
    EXPECT_EQ(GetPropText(e, "CSVQuoteStrings"), "True");
    EXPECT_EQ(GetPropText(e, "TXTSpacing"), "1");
    EXPECT_TRUE(e.AutoCalcColWidth());
    const TClassInfo& ci = TLumarASCII::StaticClassInfo();
    EXPECT_TRUE(ci.Find("AutoCalcColWidth")->IsDefault(e));
    // The registered default is a fixed comma, even while the object itself reports the locale's
    // semicolon.
    EXPECT_EQ(*ci.Find("CSVComma")->Default, ",");
    for (const char* name : {"Header", "Footer", "Captions", "Formats", "UserFormats", "ColumnsAlign", "ColumnsWidth",
                             "FileName", "AllowCaptions"})
        EXPECT_NE(ci.Find(name), nullptr) << name;
}

TEST(LumarASCII, CsvQuotesCaptionsAndValuesAndPutsTheSeparatorBetweenFields) {
    // With quoting on, the number is quoted like the text. Int gives the expected digits with the
    // default integer picture, so the test does not depend on the locale's separators.
    auto ds = IdName({{1234, "Smith"}});
    struct Case {
        bool quote;
        std::string expected;
    } cases[] = {
        {true, Lines({"\"ID\",\"Name\"", "\"" + Int(1234) + "\",\"Smith\""})},
        {false, Lines({"ID,Name", Int(1234) + ",Smith"})},
    };
    for (const auto& c : cases) {
        TLumarASCII e;
        e.SetDataSet(ds.get());
        e.SetExportType(etCSV);
        e.SetCSVComma(',');
        e.SetCSVQuoteStrings(c.quote);
        EXPECT_EQ(Output(e), c.expected) << "quote=" << c.quote;
    }
}

TEST(LumarASCII, CsvDoublesInnerQuotesAndLeavesEmptyNullAndBooleanUnquoted) {
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("Name", ftString, 30);
    ds->AddFieldDef("Paid", ftBoolean);
    ds->AppendRecord({"He said \"hi\"", true});
    ds->AppendRecord({"", nullptr});
    ds->AppendRecord({nullptr, false});
    ds->Open();
    TLumarASCII e;
    e.SetDataSet(ds.get());
    e.SetExportType(etCSV);
    e.SetCSVComma(';');
    e.SetAllowCaptions(false);
    // Quotes inside a value are doubled within the outer pair. An empty string leaves nothing
    // between the separators while a null writes its null text, so a reader can tell the two
    // apart.
    EXPECT_EQ(Output(e), Lines({"\"He said \"\"hi\"\"\";True", ";null", "null;False"}));
}

TEST(LumarASCII, CsvRowOfOneEmptyValueIsNoBlankLine) {
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("Name", ftString, 30);
    ds->AppendRecord({""});
    ds->AppendRecord({"a"});
    ds->Open();
    TLumarASCII e;
    e.SetDataSet(ds.get());
    e.SetExportType(etCSV);
    for (bool quote : {true, false}) {
        e.SetCSVQuoteStrings(quote);
        // A single empty field would otherwise leave a blank line, which a reader can take for no
        // record at all. The pair of quotes is therefore written even when quoting is off.
        EXPECT_EQ(Output(e), Lines({quote ? "\"Name\"" : "Name", "\"\"", quote ? "\"a\"" : "a"}));
    }
}

TEST(LumarASCII, TxtPadsByAlignmentAddsSpacingAndFramesTheRows) {
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("A", ftString, 2);
    ds->AddFieldDef("B", ftString, 2);
    ds->AddFieldDef("C", ftString, 2);
    ds->AppendRecord({"ab", "42", "x"});
    ds->Open();
    TLumarASCII e;
    e.SetDataSet(ds.get());
    // Widths and alignments are matched by field name, and A, which has no alignment, goes to the
    // left. Spacing adds one blank after each column. The x in C has 3 blanks to share out in its
    // width of 4: one goes before it and two after it, and the spacing makes the third at the end.
    e.ColumnsWidth().SetText("A=5\nB=8\nC=4");
    e.ColumnsAlign().SetText("B=Right\nC=center");
    e.SetTitle("Orders");
    e.Header().SetText("Made today");
    EXPECT_EQ(Output(e), Lines({"Orders", std::string(80, '-'), "", "Made today", "",
                             "A     " "       B " " C   ",
                             "ab    " "      42 " " x   ",
                             ""}));

    // Spacing 0, no captions, and a footer after the empty line.
    e.SetTitle("");
    e.Header().Clear();
    e.Footer().SetText("End\nof list");
    e.SetTXTSpacing(0);
    e.SetAllowCaptions(false);
    // Without spacing the columns touch: 3 blanks fill up A and 6 lead B, which puts 9 between ab
    // and 42. The footer's lone LF comes out as CR LF.
    EXPECT_EQ(Output(e), Lines({"ab         42 x  ", "", "End", "of list"}));
}

TEST(LumarASCII, WidthsAndSpacingsBeyondWhatReadersTakeAreRefusedByName) {
    auto ds = IdName({{1, "Smith"}});
    struct TCase {
        std::function<void(TLumarASCII&, TLumarClipboard&)> Set;
        bool Clipboard;
        const char* Message;   // empty: the run goes through
    } cases[] = {
        {[](TLumarASCII& a, TLumarClipboard&) { a.SetTXTSpacing(2000000000); }, false,
         "TXTSpacing: 2000000000 blanks are more than the 32767 characters a reader of text takes"},
        {[](TLumarASCII& a, TLumarClipboard&) { a.ColumnsWidth().Add("Name=2000000000"); }, false,
         "ColumnsWidth: the width 2000000000 of column Name is more than the 32767 characters a reader of text takes"},
        {[](TLumarASCII&, TLumarClipboard& c) { c.SetExportType(etFixed), c.SetSpacing(32768); }, true,
         "Spacing: 32768 blanks are more than the 32767 characters a reader of text takes"},
        {[](TLumarASCII&, TLumarClipboard& c) { c.ColumnsWidth().Add("ID=40000"); }, true,
         "ColumnsWidth: the width 40000 of column ID is more than the 32767 characters a reader of text takes"},
        // At the limit, and spacings the run does not use.
        {[](TLumarASCII& a, TLumarClipboard&) { a.SetTXTSpacing(32767), a.ColumnsWidth().Add("ID=32767"); }, false, ""},
        {[](TLumarASCII& a, TLumarClipboard&) { a.SetExportType(etCSV), a.SetTXTSpacing(2000000000); }, false, ""},
    };
    for (const TCase& c : cases) {
        TLumarASCII ascii;
        TLumarClipboard clip;
        // Set outside the try block, so a refusal has to come from the run and not from a setter.
        c.Set(ascii, clip);
        // Both exports are configured, but only the chosen one gets the data set and runs.
        TLumar& e = c.Clipboard ? static_cast<TLumar&>(clip) : ascii;
        e.SetDataSet(ds.get());
        TMemoryStream out;
        try {
            e.ExportToStream(out);
            // Reached only when nothing was thrown, so a case that expects a message fails here.
            EXPECT_STREQ(c.Message, "");
        } catch (const EPropertyError& err) {
            EXPECT_STREQ(err.what(), c.Message);
        }
    }
}

TEST(LumarASCII, EscapeFormulasPutsAnApostropheBeforeWhatASpreadsheetWouldRun) {
    auto ds = std::make_unique<TMemDataSet>();
    // The values cover both sides of the rule. -2+3 begins with a minus and is no number, so it
    // gets the apostrophe, while -12.5 is a number and stays as it is. In a=b the equals sign is
    // not the first character, so nothing is added. The field name is itself a formula, to check
    // the caption row.
    ds->AddFieldDef("=Cap", ftString, 40);
    ds->AddFieldDef("Paid", ftBoolean);
    ds->AppendRecord({"=HYPERLINK(\"x\")", true});
    ds->AppendRecord({"-2+3", nullptr});
    ds->AppendRecord({"-12.5", false});
    ds->AppendRecord({"@SUM(A1)", false});
    ds->AppendRecord({"\tx", true});
    ds->AppendRecord({nullptr, false});
    ds->AppendRecord({"a=b", true});
    ds->Open();
    TLumarASCII e;
    e.SetDataSet(ds.get());
    e.SetExportType(etCSV);
    e.SetCSVComma(',');
    // The null text is escaped like a value, although it is written without quotes.
    e.Formats().SetNullString("=0");
    // Off by default: the data as it is.
    EXPECT_EQ(Output(e), Lines({"\"=Cap\",\"Paid\"", "\"=HYPERLINK(\"\"x\"\")\",True", "\"-2+3\",=0",
                                "\"-12.5\",False", "\"@SUM(A1)\",False", "\"\tx\",True", "=0,False",
                                "\"a=b\",True"}));
    e.SetEscapeFormulas(true);
    // The apostrophe goes inside the quotes, as the first character of the value a reader gets.
    const std::string csv = Lines({"\"'=Cap\",\"Paid\"", "\"'=HYPERLINK(\"\"x\"\")\",True", "\"'-2+3\",'=0",
                                   "\"-12.5\",False", "\"'@SUM(A1)\",False", "\"'\tx\",True", "'=0,False",
                                   "\"a=b\",True"});
    EXPECT_EQ(Output(e), csv);
    e.SetCSVQuoteStrings(false);
    EXPECT_EQ(Output(e), Lines({"'=Cap,Paid", "'=HYPERLINK(\"x\"),True", "'-2+3,'=0", "-12.5,False",
                                "'@SUM(A1),False", "'\tx,True", "'=0,False", "a=b,True"}));

    // The other kinds, captions included; a DIF null stays an empty cell.
    e.SetExportType(etDIF);
    std::string dif = Output(e);
    // The second record has its null in the boolean column, which gives the empty cell. The null
    // of the sixth record is in the text column and keeps its null text, with the apostrophe.
    for (const char* cell : {"1,0\r\n\"'=Cap\"", "1,0\r\n\"'=HYPERLINK(\"x\")\"", "1,0\r\n\"'-2+3\"\r\n1,0\r\n\"\"",
                             "1,0\r\n\"-12.5\"", "1,0\r\n\"'=0\"\r\n0,False"})
        EXPECT_NE(dif.find(cell), std::string::npos) << cell << "\n" << dif;
    e.SetExportType(etSYLK);
    std::string sylk = Output(e);
    // The captions take row 1, so record n stands in row n + 1: the null of record 2 is in Y3, and
    // -12.5 from record 3 is in Y4.
    for (const char* cell : {"C;X1;Y1;K\"'=Cap\"", "C;X1;Y2;K\"'=HYPERLINK(\"x\")\"", "C;X2;Y3;K\"'=0\"", "C;X1;Y4;K\"-12.5\""})
        EXPECT_NE(sylk.find(cell), std::string::npos) << cell << "\n" << sylk;
    e.SetExportType(etTXT);
    std::string txt = Output(e);
    // Without title and header the caption row is the very start of the text.
    EXPECT_EQ(txt.find("'=Cap"), 0u) << txt;
    EXPECT_NE(txt.find("\r\n'=HYPERLINK(\"x\")"), std::string::npos) << txt;
}

TEST(LumarASCII, TxtWidthPassGrowsColumnsToTheLongestValueAndNeverCuts) {
    auto ds = IdName({{1, "Al"}, {2, "Bartholomew"}});
    TLumarASCII e;
    e.SetDataSet(ds.get());
    // Name starts narrower than its longest value. The pass raises it from 3 to the 11 characters
    // of Bartholomew, so Al is followed by 9 blanks of padding and 1 of spacing.
    e.ColumnsWidth().SetText("ID=1\nName=3");
    e.SetAllowCaptions(false);
    std::string out = Output(e);
    EXPECT_NE(out.find("Al          \r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Bartholomew \r\n"), std::string::npos) << out;

    // Without the pass a longer value is written whole.
    e.SetAutoCalcColWidth(false);
    out = Output(e);
    EXPECT_NE(out.find("Bartholomew \r\n"), std::string::npos) << out;
    // The width is 3 again, plus one blank of spacing, so the run before did not write its wider
    // value back into ColumnsWidth.
    EXPECT_NE(out.find("Al  \r\n"), std::string::npos) << out;
}

TEST(LumarASCII, ExportTypeDrivesTheWidthPassSetting) {
    auto ds = IdName({{1, "Smith"}});
    TLumarASCII e;
    e.SetDataSet(ds.get());
    e.SetExportType(etCSV);
    EXPECT_TRUE(e.AutoCalcColWidth());   // switched off by the run, not the setter
    // The run is needed only for its effect on the setting; the text is dropped.
    Output(e);
    EXPECT_FALSE(e.AutoCalcColWidth());
    e.SetExportType(etTXT);
    EXPECT_TRUE(e.AutoCalcColWidth());
}

TEST(LumarASCII, DifWritesTheHeaderCountAndTuplesLineByLine) {
    auto ds = IdName({{1, "Smith"}});
    TLumarASCII e;
    e.SetDataSet(ds.get());
    e.SetExportType(etDIF);
    EXPECT_EQ(Output(e), Lines({"TABLE", "0,1", "\"\"", "VECTORS", "0,2", "\"\"", "TUPLES", "0,1", "\"\"", "DATA", "0,0",
                             "\"\"", "-1,0", "BOT", "1,0", "\"ID\"", "1,0", "\"Name\"", "-1,0", "BOT", "0," + Int(1),
                             "V", "1,0", "\"Smith\"", "-1,0", "EOD"}));
}

TEST(LumarASCII, SylkWritesOneQuotedCellPerRecordNumberedBelowTheCaptions) {
    auto ds = IdName({{1, "Smith"}});
    TLumarASCII e;
    e.SetDataSet(ds.get());
    e.SetExportType(etSYLK);
    // Numbers are written as quoted text here, unlike in DIF. X is the column and Y the row, both
    // counted from 1.
    EXPECT_EQ(Output(e), Lines({"ID;PVASCIIEXPORT", "C;X1;Y1;K\"ID\"", "C;X2;Y1;K\"Name\"", "C;X1;Y2;K\"" + Int(1) + "\"",
                             "C;X2;Y2;K\"Smith\"", "E"}));
    e.SetAllowCaptions(false);
    EXPECT_EQ(Output(e), Lines({"ID;PVASCIIEXPORT", "C;X1;Y1;K\"" + Int(1) + "\"", "C;X2;Y1;K\"Smith\"", "E"}));
}

TEST(LumarASCII, SylkAndDifKeepEachCellOnItsLineAndSylkEscapesSemicolons) {
    auto ds = IdName({{1, "a;b \"q\"\r\nnext"}});
    TLumarASCII e;
    e.SetDataSet(ds.get());
    e.SetAllowCaptions(false);
    e.SetExportType(etSYLK);
    // A semicolon separates the fields of a SYLK record, so one inside a value is doubled; DIF
    // leaves it single. In both, the CR LF pair becomes one blank and inner quotes stay as they
    // are.
    EXPECT_NE(Output(e).find("C;X2;Y1;K\"a;;b \"q\" next\"\r\nE\r\n"), std::string::npos);
    e.SetExportType(etDIF);
    EXPECT_NE(Output(e).find("1,0\r\n\"a;b \"q\" next\"\r\n-1,0\r\nEOD\r\n"), std::string::npos);
}

TEST(LumarASCII, DifNullIsAnEmptyStringCellOutsideTextColumns) {
    // The first row has a null in both kinds of column, the second has values, so one output shows
    // both treatments.
    auto ds = IdName({{nullptr, nullptr}, {2, "x"}});
    TLumarASCII e;
    e.SetDataSet(ds.get());
    e.SetExportType(etDIF);
    e.SetAllowCaptions(false);
    std::string out = Output(e);
    // A text column keeps the null text, as it keeps any text.
    EXPECT_NE(out.find(Lines({"BOT", "1,0", "\"\"", "1,0", "\"null\"", "-1,0", "BOT", "0," + Int(2), "V"})),
              std::string::npos);
    // A text the host's handler puts in place of the null is a value.
    e.OnGetExportText = [](TLumar& s, int32_t col, std::string& text) {
        // Replaces only the null in column 0. The text 0 then counts as a number and is written as
        // 0,0 with V instead of as an empty string cell.
        if (col == 0 && s.ColIsNull(0)) text = "0";
    };
    EXPECT_NE(Output(e).find(Lines({"BOT", "0,0", "V"})), std::string::npos);
}

TEST(LumarASCII, SylkStoppedBeforeItsRowsStillEndsWithItsEndRecord) {
    auto ds = IdName({{1, "Smith"}});
    TLumarASCII e;
    e.SetDataSet(ds.get());
    e.SetExportType(etSYLK);
    // The stop comes before the captions, so the file holds its first and last records and no
    // cell.
    e.OnBeginExport = [](TLumar& s) { s.Abort(); };
    EXPECT_EQ(Output(e), Lines({"ID;PVASCIIEXPORT", "E"}));
}

TEST(LumarASCII, TxtKeepsAValueWithLineBreaksOnItsRow) {
    auto ds = IdName({{1, "two\r\nlines\nand\rmore"}, {2, "x"}});
    TLumarASCII e;
    e.SetDataSet(ds.get());
    e.SetAllowCaptions(false);
    e.ColumnsWidth().SetText("ID=2\nName=4");
    e.SetAutoCalcColWidth(false);
    // CR LF, a lone LF and a lone CR give one blank each. The joined text is longer than the width
    // of 4 and is written whole, followed by the spacing, while x is padded to 4. The integer
    // column goes to the right although no alignment is set.
    EXPECT_EQ(Output(e), Lines({" " + Int(1) + " two lines and more ", " " + Int(2) + " x    ", ""}));
}

TEST(LumarASCII, DifCountPassHonoursSkipAndReportsFetchedRowsBeforeTheData) {
    auto ds = MakeIdNameDataSet(5);
    TLumarASCII e;
    e.SetDataSet(ds.get());
    e.SetExportType(etDIF);
    // Leaves three of the five rows, and the count pass has to arrive at the same three.
    e.SetSkipRecCount(2);
    std::vector<std::string> events;
    e.OnFetchedRecord = [&](TLumar&, int32_t n) { events.push_back("fetched " + std::to_string(n)); };
    e.OnExportedRecord = [&](TLumar&, int32_t n) { events.push_back("exported " + std::to_string(n)); };
    std::string out = Output(e);
    EXPECT_EQ(e.DIFTupleCount(), 3);
    EXPECT_NE(out.find("TUPLES\r\n0,3\r\n"), std::string::npos);
    // All fetched events come before the first exported one, because the header holds the tuple
    // count and is written ahead of the data. Fetched rows are numbered from 1, exported rows from
    // 0.
    EXPECT_EQ(events, (std::vector<std::string>{"fetched 1", "fetched 2", "fetched 3", "exported 0", "exported 1",
                                                "exported 2"}));
    EXPECT_NE(out.find("\"Name3\""), std::string::npos);
    EXPECT_EQ(out.find("\"Name2\""), std::string::npos);
}

TEST(LumarASCII, StoppedDifRunsEndWithTheEndLinesExactlyOnce) {
    auto count = [](const std::string& s, const std::string& what) {
        size_t n = 0;
        for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
        return n;
    };
    auto ds = MakeIdNameDataSet(5);
    {
        // Stopped during the count: an empty table, closed.
        TLumarASCII e;
        e.SetDataSet(ds.get());
        e.SetExportType(etDIF);
        e.OnFetchedRecord = [](TLumar& s, int32_t n) {
            // Rows have been fetched by now, yet the header has to say 0 tuples, since none of
            // them follows.
            if (n == 2) s.Abort();
        };
        std::string out = Output(e);
        EXPECT_EQ(out.substr(out.find("TUPLES")), Lines({"TUPLES", "0,0", "\"\"", "DATA", "0,0", "\"\"", "-1,0", "EOD"}));
    }
    {
        // Stopped in the data loop, and a stop that the handler cancels.
        for (bool cancel : {false, true}) {
            TLumarASCII e;
            e.SetDataSet(ds.get());
            e.SetExportType(etDIF);
            e.OnExportedRecord = [](TLumar& s, int32_t n) {
                if (n == 1) s.Abort();
            };
            // Setting go to true lets the run continue after the stop was asked for.
            e.OnStopExport = [cancel](TLumar&, bool& go) { go = cancel; };
            std::string out = Output(e);
            EXPECT_EQ(count(out, "EOD"), 1u);
            // One BOT belongs to the captions. The stop after row number 1 leaves two data rows
            // and so 3 in all; the cancelled stop gives all five and so 6.
            EXPECT_EQ(count(out, "BOT"), cancel ? 6u : 3u);
            // The last two lines are 11 bytes long: 4 and 3 characters, each with CR LF.
            EXPECT_EQ(out.substr(out.size() - 11), Lines({"-1,0", "EOD"}));
        }
    }
}

TEST(LumarASCII, RowsAreNotCutAfter65536) {
    // Four rows more than 65536, so a limit at that number would show in the count. The text
    // itself is not checked.
    auto ds = MakeIdNameDataSet(65540);
    TLumarASCII e;
    e.SetDataSet(ds.get());
    e.SetExportType(etCSV);
    e.SetAllowCaptions(false);
    TNullStream out;
    e.ExportToStream(out);
    EXPECT_EQ(e.DataRowsWritten(), 65540);
}

TEST(LumarASCII, IntegersBeyond32BitsAreWrittenWhole) {
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("Big", ftLargeint);
    // The first value needs more than 32 bits, the second is -2^60, and the third arrives as text
    // in a large integer column.
    ds->AppendRecord({int64_t{5000000000}});
    ds->AppendRecord({int64_t{-1} << 60});
    ds->AppendRecord({"12345678901"});
    ds->Open();
    TLumarASCII e;
    e.SetDataSet(ds.get());
    e.SetExportType(etCSV);
    e.SetCSVQuoteStrings(false);
    e.SetAllowCaptions(false);
    // A picture with a plain 0 gives the bare digits, so no thousand separator gets into the
    // comparison.
    e.UserFormats().SetText("Big=0");
    EXPECT_EQ(Output(e), Lines({"5000000000", "-1152921504606846976", "12345678901"}));
}
