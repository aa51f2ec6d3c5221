// The RTF export: the document as it is fixed line by line, cell text that
// can never leave its cell, per-cell fonts, colours and backgrounds through
// OnGetCellParams, how a stopped run still closes its document, and the
// published properties.

#include <gtest/gtest.h>

#include <string>

#include "engine/LumarCommon.h"
#include "formats/rtf/LumarRTF.h"
#include "platform/data/MemDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/Streams.h"

using namespace lumar;

namespace {

// The left, right, top and bottom border of one cell, 10 twips wide each. In a row definition this
// text stands before each \cellx, so a table of two columns has it twice.
const std::string kBorders =
    "\\clbrdrl\\brdrs\\brdrw10 \\clbrdrr\\brdrs\\brdrw10 \\clbrdrt\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw10\r\n";

// Name and Amount, both text so that no picture is involved; Amount is
// right-aligned through ColumnsAlign.
std::unique_ptr<TMemDataSet> NameAmount(std::vector<std::vector<TMemValue>> rows) {
    // Records are appended before Open, and the data set comes back open and owned by the caller.
    // The exporter is given a plain pointer to it, so the tests declare the data set first and it
    // outlives the exporter.
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("Name", ftString, 40);
    ds->AddFieldDef("Amount", ftString, 20);
    for (auto& r : rows) ds->AppendRecord(std::move(r));
    ds->Open();
    return ds;
}

// Sets the widths in characters, so that the cell edges can be worked out from 10 and 8 instead of
// the field sizes 40 and 20. Name has no alignment entry and comes out left-aligned.
void Configure(TLumarRTF& e, TDataSet& ds) {
    e.SetDataSet(&ds);
    e.ColumnsWidth().SetText("Name=10\nAmount=8");
    e.ColumnsAlign().SetText("Amount=Right");
}

// Each call exports into a new stream, so the result holds one whole document and nothing from an
// earlier run.
std::string ExportText(TLumarRTF& e) {
    TMemoryStream out;
    e.ExportToStream(out);
    return out.DataString();
}

// Counts occurrences that do not overlap. The search moves on by the length of `what`, which
// therefore must not be empty. Counting "\row" does not pick up "\trowd", where a "t" follows the
// backslash.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
    return n;
}

// The line holding the data row whose first cell is `first`.
std::string RowOf(const std::string& doc, const std::string& first) {
    // `first` has to be given as it stands in the document, escaped and with any font codes inside
    // the braces, as in "\f2\fs24\cf2 Jones". The result leaves out the line break and is empty if
    // there is no such cell.
    size_t p = doc.find("{" + first + "}\\cell");
    if (p == std::string::npos) return "";
    size_t start = doc.rfind("\r\n", p) + 2;
    return doc.substr(start, doc.find("\r\n", p) - start);
}

}  // namespace

// One row definition serves both the caption row and the data rows. Entry 0 of the font table is
// the header font and entry 1 the default font; both are Arial here, and as a font is looked up by
// name, the data rows use \f0 as well. \fs20 is 10 points, as sizes are in half points.
TEST(RTFExport, DefaultDocumentLineByLine) {
    auto ds = NameAmount({{"Smith", "12"}});
    TLumarRTF e;
    Configure(e, *ds);
    // Column widths are counted in the width of an "X" in the header font, in pixels.
    const int w = GetDisplayTextWidth("X", e.Options().HeaderFont());
    // \cellx takes the right edge of a cell, so the edges add up: the left indent of 36, then for
    // each column its characters times w pixels times 15 twips, plus 10. With w = 8 the edges
    // would be 36 + 1200 + 10 = 1246 and 1246 + 960 + 10 = 2216.
    const int edge1 = 36 + 10 * w * 15 + 10, edge2 = edge1 + 8 * w * 15 + 10;
    EXPECT_EQ(ExportText(e),
              "{\\rtf1\\ansi\\deff0\\deftab720\r\n"
              "{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Arial;}}\r\n"
              "{\\colortbl\\red0\\green0\\blue0;}\r\n"
              "\\f0\\fs20\\cf0\r\n"
              "\\paperw11906\r\n"
              "\\paperh16838\r\n"
              "\\par\r\n"
              "\\trowd\\trql\\trgaph0\\trleft36\r\n" +
                  kBorders + "\\cellx" + std::to_string(edge1) + "\r\n" + kBorders + "\\cellx" +
                  std::to_string(edge2) +
                  "\r\n"
                  "\\f0\\fs20\\cf0\r\n"
                  "\\pard\\intbl\\li30\\ri30{\\b Name}\\cell\\pard\\intbl\\li30\\ri30{\\b Amount}\\cell\\row\r\n"
                  "\\f0\\fs20\\cf0\r\n"
                  "\\pard\\intbl\\li30\\ri30\\ql{Smith}\\cell\\pard\\intbl\\li30\\ri30\\qr{12}\\cell\\row\r\n"
                  "\\pard\r\n"
                  "\\par\r\n"
                  "}");
}

// Landscape swaps the two paper sizes and adds \landscape ahead of them. Header lines are each
// followed by \par, with one more \par before the table.
TEST(RTFExport, LandscapeHeaderAndFooterLines) {
    auto ds = NameAmount({{"Smith", "12"}});
    TLumarRTF e;
    Configure(e, *ds);
    e.Options().SetPageOrientation(poLandscape);
    e.Header().SetText("{\\b Sales}\nQ1");
    e.Footer().SetText("End\nPage");
    e.SetAllowCaptions(false);
    std::string doc = ExportText(e);
    EXPECT_NE(doc.find("\\f0\\fs20\\cf0\r\n\\landscape\r\n\\paperw16838\r\n\\paperh11906\r\n"
                       "{\\b Sales}\r\n\\par\r\nQ1\r\n\\par\r\n\\par\r\n\\trowd"),
              std::string::npos)
        << doc;
    // With captions off, the single data row gives the single \row.
    EXPECT_EQ(Count(doc, "\\row"), 1);
    // Footer lines work the other way round from header lines: each has its \par in front, so
    // nothing stands between the last line and the closing brace.
    EXPECT_TRUE(doc.ends_with("\\row\r\n\\pard\r\n\\par\r\n\\par\r\nEnd\r\n\\par\r\nPage\r\n}")) << doc;
}

// Header and footer lines are RTF of the host's; one that would end the
// document early or swallow the table fails the run before anything is
// written.
TEST(RTFExport, UnbalancedHeaderOrFooterLinesFailBeforeWriting) {
    // The footer is written last, yet a bad footer line must stop the run as early as a bad header
    // line, so both parts go through the same checks.
    auto ds = NameAmount({{"Smith", "12"}});
    for (const char* part : {"Header", "Footer"}) {
        TLumarRTF e;
        Configure(e, *ds);
        (std::string(part) == "Header" ? e.Header() : e.Footer()).SetText("fine {\\b line}\nTotal }");
        TMemoryStream out;
        try {
            e.ExportToStream(out);
            ADD_FAILURE() << part;
        } catch (const Exception& x) {
            EXPECT_EQ(x.Message(), std::string(part) +
                                       " line 2 of the RTF export has unbalanced braces: \"Total }\" (write \\{ and "
                                       "\\} for braces as text)");
        }
        EXPECT_EQ(out.Size(), 0) << part;
    }
}

// A line break in a value becomes " \par ", and a CR LF pair counts as one break, while a lone CR
// or LF counts as one each. Bytes above ASCII become \' and two hex digits.
TEST(RTFExport, CellTextStaysInsideItsCell) {
    const struct {
        std::string Value, Cell;
    } cases[] = {
        {"C:\\temp {x}", "C:\\\\temp \\{x\\}"},
        {"a\r\nb", "a \\par b"},
        {"a\nb\rc", "a \\par b \\par c"},
        {"Caf\xe9 na\xefve", "Caf\\'e9 na\\'efve"},
        {"}}}{\\par", "\\}\\}\\}\\{\\\\par"},
    };
    // RowOf stops at the first line break after the first cell, so a raw break left in the value
    // would cut the row short and fail the comparison.
    for (const auto& c : cases) {
        auto ds = NameAmount({{"x", c.Value}});
        TLumarRTF e;
        Configure(e, *ds);
        EXPECT_EQ(RowOf(ExportText(e), "x"), "\\pard\\intbl\\li30\\ri30\\ql{x}\\cell\\pard\\intbl\\li30\\ri30\\qr{" + c.Cell +
                                           "}\\cell\\row");
    }
}

// Null cells and columns the engine leaves unformatted (a GUID field is of
// unknown type) are escaped like all others; OnGetExportText sees the
// escaped text and what it returns is written as it is.
TEST(RTFExport, NullAndUnformattedCellsAreEscapedBeforeTheHostHandler) {
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("Name", ftString, 40);
    ds->AddFieldDef("Id", ftGuid, 38);
    ds->AppendRecord({nullptr, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}"});
    ds->Open();
    TLumarRTF e;
    e.SetDataSet(ds.get());
    // The null string is plain text, not RTF: its braces are escaped on the way to the cell.
    e.Formats().SetNullString("{none}");
    std::vector<std::string> seen;
    // The handler is called once for each of the two cells and not for the captions, which are on
    // by default. What it appends to column 0 keeps its braces and so makes a group inside the
    // cell.
    e.OnGetExportText = [&](TLumar&, int32_t col, std::string& text) {
        seen.push_back(text);
        if (col == 0) text += "{\\i host}";
    };
    std::string doc = ExportText(e);
    EXPECT_EQ(seen, (std::vector<std::string>{"\\{none\\}", "\\{6F9619FF-8B86-D011-B42D-00C04FC964FF\\}"}));
    EXPECT_NE(doc.find("{\\{none\\}{\\i host}}\\cell"), std::string::npos) << doc;
    EXPECT_NE(doc.find("{\\{6F9619FF-8B86-D011-B42D-00C04FC964FF\\}}\\cell"), std::string::npos) << doc;
    EXPECT_TRUE(e.OnGetExportText);   // the handler is back in place
}

// A font or colour first asked for in the middle of the table still has to appear in the tables at
// the start of the document, and one used by several rows gets a single entry.
TEST(RTFExport, CellParamsAddFontsColoursAndBackgroundsOnce) {
    auto ds = NameAmount({{"Smith", "12"}, {"Jones", "7"}, {"Brown", "30"}});
    TLumarRTF e;
    Configure(e, *ds);
    std::vector<std::string> calls;
    e.OnGetCellParams = [&](TLumar&, int32_t recNo, int32_t colNo, const std::string& value, TLumarColAlign& align,
                            TFont& font, TColor& background) {
        calls.push_back(std::to_string(recNo) + ":" + std::to_string(colNo) + ":" + value);
        // Record 0 keeps the document font, so Courier New and red are first needed in the second
        // row, after the tables have been written.
        if (colNo == 0 && recNo > 0) {
            font.SetName("Courier New");
            font.SetSize(12);
            font.SetColor(clRed);
        }
        if (colNo == 1) {
            background = clYellow;
            align = ecaCenter;
        }
    };
    std::string doc = ExportText(e);
    // Records and columns are numbered from 0, and each cell is asked for once, row by row.
    EXPECT_EQ(calls, (std::vector<std::string>{"0:0:Smith", "0:1:12", "1:0:Jones", "1:1:7", "2:0:Brown", "2:1:30"}));
    // Colours are numbered in the order they are first needed: yellow comes with record 0 and gets
    // 1, red comes with record 1 and gets 2. The rows below refer to them as \cbpat1 and \cf2.
    EXPECT_TRUE(doc.starts_with("{\\rtf1\\ansi\\deff0\\deftab720\r\n"
                                "{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Arial;}{\\f2\\fnil Courier New;}}\r\n"
                                "{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue0;\\red255\\green0\\blue0;}\r\n"
                                "\\f0\\fs20\\cf0\r\n"))
        << doc;
    EXPECT_EQ(RowOf(doc, "Smith"),
              "\\pard\\intbl\\li30\\ri30\\ql{Smith}\\cell\\pard\\intbl\\li30\\ri30\\cbpat1\\qc{12}\\cell\\row");
    // Changes last for one cell. The font set for "Jones" is gone in the next cell of the row, and
    // the yellow background of column 1 does not reach column 0 of the following row. \fs24 is 12
    // points.
    EXPECT_EQ(RowOf(doc, "\\f2\\fs24\\cf2 Jones"),
              "\\pard\\intbl\\li30\\ri30\\ql{\\f2\\fs24\\cf2 Jones}\\cell\\pard\\intbl\\li30\\ri30\\cbpat1\\qc{7}\\cell\\row");
    EXPECT_TRUE(doc.ends_with("\\qc{30}\\cell\\row\r\n\\pard\r\n\\par\r\n}")) << doc;
}

// A cell's style is added to the default font's style. Column 1 sets italic, underline and
// strike-out without bold, and still gets \b in front of them. The size of 30 leaves no code in
// either cell.
TEST(RTFExport, SizeAloneIsNoFontChangeAndDefaultStylesCannotBeSwitchedOff) {
    auto ds = NameAmount({{"Smith", "12"}});
    TLumarRTF e;
    Configure(e, *ds);
    e.Options().DefaultFont().SetStyle(FontStyle(fsBold));
    e.OnGetCellParams = [](TLumar&, int32_t, int32_t colNo, const std::string&, TLumarColAlign&, TFont& font,
                           TColor&) {
        font.SetSize(30);
        if (colNo == 1) font.SetStyle(FontStyle(fsItalic) | FontStyle(fsUnderline) | FontStyle(fsStrikeOut));
    };
    EXPECT_EQ(RowOf(ExportText(e), "\\b Smith"),
              "\\pard\\intbl\\li30\\ri30\\ql{\\b Smith}\\cell\\pard\\intbl\\li30\\ri30\\qr{\\b\\i\\ul\\strike 12}\\cell\\row");
}

// The caption row uses the header font and the data rows switch back to the default font, here
// \f1, since the two names now differ. The italic style replaces the header font's bold.
TEST(RTFExport, CaptionCellsFollowTheHeaderFont) {
    auto ds = NameAmount({{"Smith", "12"}});
    TLumarRTF e;
    Configure(e, *ds);
    e.Options().HeaderFont().SetStyle(FontStyle(fsItalic));
    e.Options().HeaderFont().SetName("Times");
    // Caption text is escaped like cell text. Amount has no entry and keeps its field name.
    e.Captions().SetText("Name=Na{me}");
    std::string doc = ExportText(e);
    EXPECT_NE(doc.find("{\\fonttbl{\\f0\\fnil Times;}{\\f1\\fnil Arial;}}"), std::string::npos);
    EXPECT_NE(doc.find("\\f0\\fs20\\cf0\r\n\\pard\\intbl\\li30\\ri30{\\i Na\\{me\\}}\\cell\\pard\\intbl\\li30\\ri30{\\i "
                       "Amount}\\cell\\row\r\n\\f1\\fs20\\cf0\r\n"),
              std::string::npos)
        << doc;
}

// A width below zero counts as zero, and each column still adds its 10 twips: 36 + 0 + 10 = 46,
// then 46 + 0 + 10 = 56. Taken as they are, negative widths would put a cell's right edge to the
// left of its start.
TEST(RTFExport, NegativeWidthsGiveEmptyCellsNotEdgesGoingBack) {
    auto ds = NameAmount({{"Smith", "12"}});
    TLumarRTF e;
    Configure(e, *ds);
    e.ColumnsWidth().SetText("Name=-5\nAmount=0");
    std::string doc = ExportText(e);
    EXPECT_NE(doc.find("\\cellx46\r\n" + kBorders + "\\cellx56\r\n"), std::string::npos) << doc;
}

// Colour entries follow black in the order default font, header font, so navy is 1 and the
// header's grey is 2. The font table has them the other way round, header font first.
TEST(RTFExport, FontColoursAreWrittenWithTheirFonts) {
    auto ds = NameAmount({{"Smith", "12"}});
    TLumarRTF e;
    Configure(e, *ds);
    e.Options().DefaultFont().SetColor(clNavy);
    e.Options().HeaderFont().SetColor(clBtnFace);   // a system colour, as its RGB
    std::string doc = ExportText(e);
    EXPECT_NE(doc.find("{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue128;\\red240\\green240\\blue240;}"),
              std::string::npos)
        << doc;
    // The document, the caption row and the data rows in their colours.
    EXPECT_EQ(Count(doc, "\\f0\\fs20\\cf1\r\n"), 2);
    EXPECT_EQ(Count(doc, "\\f0\\fs20\\cf2\r\n\\pard\\intbl\\li30\\ri30{\\b Name}"), 1);
    EXPECT_NE(doc.find("\\ql{Smith}"), std::string::npos) << "a cell in the document colour names none";
}

TEST(RTFExport, WideTablesAreFittedToThePageWidestColumnsFirst) {
    TMemDataSet ds;
    // No widths are set here, so they come from the field sizes: two columns of 4 characters and
    // ten of 40. With w = 8 a wide column would take 40 * 8 * 15 + 10 = 4810 twips, and ten of
    // them far more than either page offers.
    for (int i = 0; i < 12; ++i) ds.AddFieldDef("C" + std::to_string(i), ftString, i < 2 ? 4 : 40);
    ds.AppendRecord(std::vector<TMemValue>(12, TMemValue("x")));
    ds.Open();
    for (TLumarPageOrientation orientation : {poPortrait, poLandscape}) {
        TLumarRTF e;
        e.SetDataSet(&ds);
        e.Options().SetPageOrientation(orientation);
        std::string doc = ExportText(e);
        std::vector<int> edges;
        // The number starts 6 characters after the backslash, the length of "\cellx", and
        // std::stoi stops at the line break behind it.
        for (size_t p = doc.find("\\cellx"); p != std::string::npos; p = doc.find("\\cellx", p + 1))
            edges.push_back(std::stoi(doc.substr(p + 6)));
        // The checks below index into the edges, so a wrong count has to end the test here.
        ASSERT_EQ(edges.size(), 12u);
        // The last edge lies on the printable width of A4 with the default
        // margins of 1800 twips, less its rounding.
        const int printable = (orientation == poLandscape ? 16838 : 11906) - 2 * 1800;
        // The limit is 11906 - 3600 = 8306 twips in portrait and 16838 - 3600 = 13238 in
        // landscape.
        EXPECT_LE(edges.back(), printable);
        EXPECT_GE(edges.back(), printable - 12);
        // The two narrow columns keep their widths; the others share the rest.
        const int w = GetDisplayTextWidth("X", e.Options().HeaderFont());
        EXPECT_EQ(edges[0], 36 + 4 * w * 15 + 10);
        EXPECT_EQ(edges[1] - edges[0], 4 * w * 15 + 10);
        // Columns that were equally wide stay equally wide after fitting, so each of the ten is
        // compared with the first of them.
        for (size_t k = 3; k < edges.size(); ++k) EXPECT_EQ(edges[k] - edges[k - 1], edges[2] - edges[1]);
    }
}

// However a stop request comes, the document ends with the footer part and
// the closing brace after the last row written, and has the footer once.
TEST(RTFExport, StoppedRunsStillCloseTheDocument) {
    const std::string end = "\\pard\r\n\\par\r\n\\par\r\nBye\r\n}";
    enum TWhen { InBeginExport, AtSecondRow, AtSecondRowCancelled, InWidthPass, InWidthPassCancelled };
    // Rows is the number of data rows the document must still hold: those written before the stop,
    // or all three if the stop is cancelled.
    const struct {
        TWhen When;
        int Rows;
    } cases[] = {{InBeginExport, 0}, {AtSecondRow, 2}, {AtSecondRowCancelled, 3}, {InWidthPass, 0},
                 {InWidthPassCancelled, 3}};
    std::string complete;
    for (const auto& c : cases) {
        auto ds = NameAmount({{"Smith", "12"}, {"Jones", "7"}, {"Brown", "30"}});
        TLumarRTF e;
        Configure(e, *ds);
        e.Footer().SetText("Bye");
        // The stop comes before any row, but the start of the document, the row definition and the
        // footer are still written.
        if (c.When == InBeginExport) e.OnBeginExport = [](TLumar& s) { s.Abort(); };
        if (c.When == AtSecondRow || c.When == AtSecondRowCancelled)
            e.OnExportedRecord = [](TLumar& s, int32_t recNo) {
                // Record 1 is the second one, and it is already in the document when this event
                // comes, so two rows remain.
                if (recNo == 1) s.Abort();
            };
        // The width pass reads the records ahead of the export loop. A stop at its second record
        // therefore leaves no data row at all.
        if (c.When == InWidthPass || c.When == InWidthPassCancelled) {
            e.SetAutoCalcColWidth(true);
            e.OnFetchedRecord = [](TLumar& s, int32_t recNo) {
                if (recNo == 1) s.Abort();
            };
        }
        // Setting `go` to true cancels the stop, and the run goes on to the last record.
        if (c.When == AtSecondRowCancelled || c.When == InWidthPassCancelled)
            e.OnStopExport = [](TLumar&, bool& go) { go = true; };
        std::string doc = ExportText(e);
        // Data rows come with the caption row; a run stopped before the
        // loop has neither, and the row definition is its last part.
        EXPECT_EQ(Count(doc, "\\row"), c.Rows == 0 ? 0 : c.Rows + 1) << c.When;
        ASSERT_TRUE(doc.ends_with(end)) << c.When << doc;
        std::string before = doc.substr(0, doc.size() - end.size());
        // `before` is what precedes the footer part. It ends with a complete row, or, if no row
        // was written, with the row definition, whose \cellx then comes after the last \par.
        EXPECT_TRUE(before.ends_with("\\row\r\n") || (c.Rows == 0 && before.rfind("\\cellx") > before.rfind("\\par")))
            << c.When << doc;
        EXPECT_EQ(Count(doc, "Bye"), 1) << c.When;
        if (c.When == AtSecondRowCancelled) complete = doc;
        // A cancelled stop leaves no trace: the document equals the one kept from
        // AtSecondRowCancelled, which therefore has to come earlier in the list of cases.
        if (c.When == InWidthPassCancelled) {
            EXPECT_EQ(doc, complete);
        }
    }
    // Abort outside a run has nothing to stop and must not throw.
    TLumarRTF idle;
    EXPECT_NO_THROW(idle.Abort());
}

TEST(RTFExport, PublishedPropertiesAndTheirDefaults) {
    TLumarRTF e;
    EXPECT_EQ(GetPropText(e, "Options.DefaultFont.Name"), "Arial");
    EXPECT_EQ(GetPropText(e, "Options.DefaultFont.Size"), "10");
    EXPECT_EQ(GetPropText(e, "Options.HeaderFont.Style"), "[fsBold]");
    EXPECT_EQ(GetPropText(e, "Options.PageOrientation"), "poPortrait");
    EXPECT_TRUE(GetPropInfo(e.Options(), "PageOrientation").IsDefault(e.Options()));
    for (const char* name : {"FileName", "Header", "Footer", "AllowCaptions", "Captions", "Formats", "UserFormats",
                             "Options", "ColumnsWidth", "ColumnsAlign"})
        EXPECT_NE(e.ClassInfo().Find(name), nullptr) << name;
    // AutoCalcColWidth can be set in code but is not published, so it cannot be found by name.
    EXPECT_EQ(e.ClassInfo().Find("AutoCalcColWidth"), nullptr);

    SetPropText(e, "Options.PageOrientation", "poLandscape");
    SetPropText(e, "Options.HeaderFont.Name", "Courier New");
    TLumarRTF copy;
    // Copying the published properties reaches into nested objects: the orientation and the header
    // font's name both arrive through Options.
    AssignPublished(copy, e);
    EXPECT_EQ(copy.Options().PageOrientation(), poLandscape);
    EXPECT_EQ(copy.Options().HeaderFont().Name(), "Courier New");
    // Assigning from an object of an unrelated class throws and leaves the options as they were.
    EXPECT_THROW(copy.Options().Assign(TStringList{}), EConvertError);
    EXPECT_EQ(copy.Options().HeaderFont().Name(), "Courier New");
}
