// One HTML page as the export writes it into a stream: the document
// around the table, the style sheet, cell lines with their attributes,
// escaping, per-cell parameters, and pages without rows.

#include <gtest/gtest.h>

#include <algorithm>

#include "formats/html/LumarHTML.h"
#include "formats/html/LumarHTMLStyleSheet.h"
#include "platform/data/MemDataSet.h"
#include "support/HTMLPages.h"
#include "support/Sources.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// Two text columns, so that no number or date picture is involved.
std::unique_ptr<TMemDataSet> TextRows(std::vector<std::vector<TMemValue>> rows) {
    // Fields have to be defined before records are appended, and each record gives its values in
    // field order. The data set is opened last and handed to the caller, who must keep it alive
    // while an export uses it.
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("Id", ftString, 10);
    ds->AddFieldDef("Name", ftString, 40);
    for (auto& r : rows) ds->AppendRecord(std::move(r));
    ds->Open();
    return ds;
}

// The data cells of a page, in order.
std::vector<std::string> DataCells(const std::string& page) {
    // A data cell is a line that starts with four spaces and a class beginning with "Tr" (TrRows
    // or TrOdd). Caption cells have the class "ThRows" and are passed over. The whole line is
    // kept, so tests can compare attributes as well as text.
    std::vector<std::string> cells;
    for (const auto& l : CrLfLines(page))
        if (l.rfind("    <td class=\"Tr", 0) == 0) cells.push_back(l);
    return cells;
}

}  // namespace

TEST(HTMLPage, ASmallExportIsThisExactDocument) {
    auto ds = TextRows({{"1", "Ann"}, {"2", "Bob"}});
    TLumarHTML e;
    e.SetDataSet(ds.get());
    // Id is a text column and would be aligned left like Name; this entry overrides it for the one
    // column.
    e.ColumnsAlign().Add("Id=Right");
    e.SetTitle("Staff");
    // Compared byte for byte, line ends included, so a change to spacing or order in the writer
    // has to be made here too. There is no font-size line, since the size is left to the browser
    // by default, and no .TrBC rule, since the border is white.
    const std::string expected =
        "<HTML>\r\n"
        "<HEAD>\r\n"
        "<meta charset=\"windows-1252\">\r\n"
        " <Title>Staff</Title>\r\n"
        "<Style type=\"text/css\">\r\n"
        "  BODY { background: #333399; color: #FFFFFF;\r\n"
        "         font-family: Arial;\r\n"
        "  }\r\n"
        "  A:link { color: #69EF7D }\r\n"
        "  A:visited { color: #FF00FF }\r\n"
        "  A:active { color: #00FF00 }\r\n"
        "  .ThRows { background-color: #FF0000;  color: #FFFFFF;\r\n"
        "            font-weight: bold; text-align: center;\r\n"
        "            font-family: Arial;\r\n"
        "  }\r\n"
        "  .TrRows { background-color: #007AEC;  color: #FFFFFF;\r\n"
        "            font-family: Arial;\r\n"
        "  }\r\n"
        "  .TrOdd  { background-color: #006BCE;  color: #FFFFFF;\r\n"
        "            font-family: Arial;\r\n"
        "  }\r\n"
        "</STYLE>\r\n"
        "</HEAD>\r\n"
        "<BODY>\r\n"
        "<br>\r\n"
        "<Table Border=\"1\" Cellpadding=\"4\" Cellspacing=\"1\">\r\n"
        "  <tr>\r\n"
        "    <td class=\"ThRows\">Id</td>\r\n"
        "    <td class=\"ThRows\">Name</td>\r\n"
        "  </tr>\r\n"
        "  <tr>\r\n"
        "    <td class=\"TrRows\" align=Right>1</td>\r\n"
        "    <td class=\"TrRows\" align=Left>Ann</td>\r\n"
        "  </tr>\r\n"
        "  <tr>\r\n"
        "    <td class=\"TrOdd\" align=Right>2</td>\r\n"
        "    <td class=\"TrOdd\" align=Left>Bob</td>\r\n"
        "  </tr>\r\n"
        "</Table>\r\n"
        "<br>\r\n"
        "</BODY>\r\n"
        "</HTML>\r\n";
    EXPECT_EQ(ExportToText(e), expected);
}

TEST(HTMLPage, StyleSheetFollowsFontDefaultsImageCaptionsAndFrame) {
    THTMLOptions h;
    TTableOptions t;
    h.TextFont().SetSize(11);
    h.SetBackgroundFileName("paper.png");
    TStringList lines;

    // An empty set leaves nothing to the browser, so both family and size are written.
    h.SetDefaultOptions(0);
    t.SetBorderColor(clNavy);
    // The false switches the captions off, which removes the ThRows rule. The lines checked by
    // index follow the opening line of the BODY rule, which is lines[0].
    BuildStyleSheet(h, t, false, lines);
    EXPECT_EQ(lines[1], "         font-family: Arial;");
    EXPECT_EQ(lines[2], "         font-size: 11pt;");
    EXPECT_EQ(lines[3], "background-image: url(paper.png)");
    EXPECT_EQ(lines[4], "  }");
    EXPECT_TRUE(LinesWith({lines.begin(), lines.end()}, "ThRows").empty());
    // The frame rule comes last, and is written because the border colour is not white; clNavy is
    // 0x800000, in web order #000080.
    EXPECT_EQ(lines[lines.Count() - 1], "  .TrBC { background-color: #000080 }");
    // The twelve leading spaces matter: the size line of the BODY rule has nine and does not
    // match, so the two hits belong to TrRows and TrOdd.
    EXPECT_EQ(LinesWith({lines.begin(), lines.end()}, "            font-size: 11pt;").size(), 2u);

    h.SetDefaultOptions(DefaultOption(doFontName) | DefaultOption(doFontSize));
    h.SetBackgroundFileName("");
    t.SetBorderColor(clWhite);
    // The same list is used again and must be replaced, not appended to, or the count at the end
    // would be too high.
    BuildStyleSheet(h, t, true, lines);
    EXPECT_EQ(LinesWith({lines.begin(), lines.end()}, "font-").size(), 1u);   // only ThRows' font-weight
    EXPECT_TRUE(LinesWith({lines.begin(), lines.end()}, "TrBC").empty());
    // Two lines for BODY, three for the links, three for ThRows with its font weight, and two each
    // for TrRows and TrOdd make 12.
    EXPECT_EQ(lines.Count(), 12);
}

TEST(HTMLPage, CellTextsAreEscapedIncludingBooleanAndUnknownValues) {
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("Text", ftString, 40);
    ds->AddFieldDef("Flag", ftBoolean);
    ds->AddFieldDef("Blob", ftBytes, 8);
    // Text is put into the Boolean and bytes columns on purpose: whatever a field holds has to
    // pass through the same escaping.
    ds->AppendRecord({"a<b & \"c\"", "<i>yes</i>", "x&y"});
    ds->AppendRecord({"x\r\ny", true, nullptr});
    ds->AppendRecord({"x\ny\nz", "", "\n\r\n\r"});
    ds->AppendRecord({"", false, "t > s"});
    ds->Open();
    TLumarHTML e;
    e.SetDataSet(ds.get());
    // Names the columns to export, one on each line, in the order in which the cells are compared.
    e.ExportedFields().SetText("Text\nFlag\nBlob");
    auto cells = DataCells(ExportToText(e));
    std::vector<std::string> values;
    // Takes the text after the first '>' and leaves off the five characters of "</td>"; the 6 is
    // those five plus the '>' itself.
    for (const auto& c : cells) values.push_back(c.substr(c.find('>') + 1, c.size() - c.find('>') - 6));
    // CR LF and a single LF each give one break, and the four characters "\n\r\n\r" give two, not
    // four. An empty text becomes "&nbsp" so that the cell is not empty, while a null value is
    // written as "null".
    EXPECT_EQ(values, (std::vector<std::string>{
                          "a&lt;b &amp; &quot;c&quot;", "&lt;i&gt;yes&lt;/i&gt;", "x&amp;y",   //
                          "x<br>y", "True", "null",                                        //
                          "x<br>y<br>z", "&nbsp", "<br><br>",                              //
                          "&nbsp", "False", "t &gt; s"}));
    // The alignment follows the field type, not the content: the Boolean column is centred even
    // with a text in it.
    EXPECT_EQ(cells[1], "    <td class=\"TrRows\" align=Center>&lt;i&gt;yes&lt;/i&gt;</td>");
}

TEST(HTMLPage, ExportTextHandlersSeeEscapedTextAndTheirMarkupPasses) {
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("Name", ftString, 20);
    ds->AddFieldDef("Paid", ftBoolean);
    ds->AppendRecord({"R&D", "<yes>"});
    ds->Open();
    TLumarHTML e;
    e.SetDataSet(ds.get());
    std::vector<std::string> seen;
    // The handler runs after escaping, and what it returns goes into the page unchanged. That is
    // how it can insert an input element, but it also means that a handler adding plain text must
    // escape it itself.
    e.OnGetExportText = [&](TLumar&, int32_t col, std::string& text) {
        seen.push_back(text);
        if (col == 1) text = "<input type=checkbox checked>";
    };
    auto cells = DataCells(ExportToText(e));
    EXPECT_EQ(seen, (std::vector<std::string>{"R&amp;D", "&lt;yes&gt;"}));
    EXPECT_EQ(cells[1], "    <td class=\"TrRows\" align=Center><input type=checkbox checked></td>");
}

TEST(HTMLPage, CellParamsAddOnlyTheDeclarationsThatDiffer) {
    auto ds = TextRows({{"1", "Ann"}, {"2", "Bob"}, {"3", "Cy"}});
    TLumarHTML e;
    e.SetDataSet(ds.get());
    std::vector<std::string> calls;
    e.OnGetCellParams = [&](TLumar&, int32_t recNo, int32_t colNo, const std::string& value, TLumarColAlign& align,
                            TFont& font, TColor& background) {
        // Records the arguments of each call. The list compared below shows one call for each
        // cell, row by row from the left, with both numbers starting at 0.
        calls.push_back(std::to_string(recNo) + ":" + std::to_string(colNo) + ":" + value);
        if (recNo == 0) font.SetStyle(FontStyle(fsBold));
        if (recNo == 1 && colNo == 0) {
            font.SetColor(clRed);
            font.SetStyle(FontStyle(fsBold));
        }
        if (recNo == 1 && colNo == 1) {
            font.SetName("ARIAL");   // same family, other case: no declaration
            background = clYellow;
            align = static_cast<TLumarColAlign>(3);   // none of the three (and within the type)
        }
        if (recNo == 2 && colNo == 0) {
            // Three styles are set, but the expected cell has just italic and underline: when
            // underline and strike-out come together, only underline is declared.
            font.SetName("Courier New");
            font.SetSize(12);
            font.SetStyle(FontStyle(fsItalic) | FontStyle(fsUnderline) | FontStyle(fsStrikeOut));
        }
        // 0xCE6B00 is #006BCE in web order, the colour of TrOdd. Record 2 is an even one and has
        // the class TrRows with #007AEC, so the colours differ and the cell gets a background
        // declaration.
        if (recNo == 2 && colNo == 1) background = 0xCE6B00;   // the row's own background: nothing
    };
    auto cells = DataCells(ExportToText(e));
    EXPECT_EQ(calls, (std::vector<std::string>{"0:0:1", "0:1:Ann", "1:0:2", "1:1:Bob", "2:0:3", "2:1:Cy"}));
    EXPECT_EQ(cells, (std::vector<std::string>{
                         "    <td class=\"TrRows\" align=Left style=\"font-weight: bold\">1</td>",
                         "    <td class=\"TrRows\" align=Left style=\"font-weight: bold\">Ann</td>",
                         "    <td class=\"TrOdd\" align=Left style=\"color: #FF0000; font-weight: bold\">2</td>",
                         "    <td class=\"TrOdd\" align= style=\"background-color: #FFFF00\">Bob</td>",
                         "    <td class=\"TrRows\" align=Left style=\"font-family: Courier New; font-size: 12pt; "
                         "font-style: italic; text-decoration: underline\">3</td>",
                         "    <td class=\"TrRows\" align=Left style=\"background-color: #006BCE\">Cy</td>"}));

    // A bold page font makes a plain cell font "normal".
    e.HTMLOptions().TextFont().SetStyle(FontStyle(fsBold));
    // Replaces the earlier handler. The cell font is now compared with a bold page font, so
    // clearing the style is a difference that has to be written out.
    e.OnGetCellParams = [](TLumar&, int32_t, int32_t, const std::string&, TLumarColAlign&, TFont& font, TColor&) {
        font.SetStyle(0);
    };
    EXPECT_NE(DataCells(ExportToText(e))[0].find("style=\"font-weight: normal\""), std::string::npos);
}

TEST(HTMLPage, WithoutRowsThePageIsStillWholeAndCaptionsAndFrameFollowTheirSettings) {
    auto ds = TextRows({{"1", "Ann"}, {"2", "Bob"}});
    TLumarHTML e;
    e.SetDataSet(ds.get());
    // Skipping five of two records leaves no data rows, while the data set itself is not empty.
    e.SetSkipRecCount(5);
    // A border colour other than white wraps the table in a second one of class TrBC, which shows
    // as a frame around it.
    e.TableOptions().SetBorderColor(clGray);
    e.Footer().SetText("<p>end</p>");
    auto lines = CrLfLines(ExportToText(e));
    // The comparison starts at the BODY line, because the head with its style sheet is checked in
    // other tests.
    auto body = std::find(lines.begin(), lines.end(), "<BODY>");
    // Must be fatal: if the line were missing, body would be the end iterator and the range below
    // empty.
    ASSERT_NE(body, lines.end());
    EXPECT_EQ(lines.front(), "<HTML>");
    EXPECT_EQ(std::vector<std::string>(body, lines.end()),
              (std::vector<std::string>{"<BODY>", "<br>", "<Table cellspacing=0 cellpadding=0 class=\"TrBC\">",
                                        "<tr><td>", "<Table Border=\"1\" Cellpadding=\"4\" Cellspacing=\"1\">",
                                        "  <tr>", "    <td class=\"ThRows\">Id</td>",
                                        "    <td class=\"ThRows\">Name</td>", "  </tr>", "</Table>", "</td></tr>",
                                        "</Table>", "<p>end</p>", "</BODY>", "</HTML>"}));
    // The rule stands once in the head and its use once in the body; the two search texts differ
    // so that neither counts the other.
    EXPECT_EQ(LinesWith(lines, "  .TrBC { background-color: #808080 }").size(), 1u);
    EXPECT_EQ(LinesWith(lines, "class=\"TrBC\"").size(), 1u);

    e.SetAllowCaptions(false);
    lines = CrLfLines(ExportToText(e));
    // Searching for the bare class name covers both places: without captions the caption row and
    // its style rule disappear.
    EXPECT_TRUE(LinesWith(lines, "ThRows").empty());
}

TEST(HTMLPage, AStreamGetsOneDocumentWhateverMaxRecordsSays) {
    auto ds = TextRows({{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {"5", "e"}});
    TLumarHTML e;
    e.SetDataSet(ds.get());
    // In files this would split five rows into three pages and add an index. A stream has no place
    // for further files, so both settings must have no effect.
    e.SetMaxRecords(2);
    e.SetGenerateIndex(true);
    auto lines = CrLfLines(ExportToText(e));
    EXPECT_EQ(LinesWith(lines, "<HTML>").size(), 1u);
    EXPECT_EQ(LinesWith(lines, "</HTML>").size(), 1u);
    EXPECT_EQ(LinesWith(lines, "ThRows\">").size(), 2u);   // one caption row
    // Five rows of two columns. This is a second export from the same component, so it also shows
    // that the first run leaves nothing behind that would shorten the next.
    EXPECT_EQ(DataCells(ExportToText(e)).size(), 10u);
    EXPECT_EQ(lines.back(), "</HTML>");
}
