// The LaTeX document: its exact start and end, the options that change
// them, escaping, and a complete document however a run stops.

#include <gtest/gtest.h>

#include "formats/LumarLaTeX.h"
#include "platform/data/MemDataSet.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "support/RunExport.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// Gives an opened data set with one string column and a row for each value. The caller owns it and
// has to keep it alive while an export uses it.
std::unique_ptr<TMemDataSet> Names(const std::vector<std::string>& values) {
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("Name", ftString, 20);
    for (const auto& v : values) ds->AppendRecord({v});
    ds->Open();
    return ds;
}

struct LaTeXExport : ::testing::Test {
    // Declared before Export, so it is destroyed after the object that was given its pointer.
    std::unique_ptr<TMemDataSet> Data = Names({"Smith", "Jones", "Brown"});
    TLumarLaTeX Export;
    LaTeXExport() {
        Export.SetDataSet(Data.get());
        // Pinned, because without a code page the options take the machine's active one and the
        // inputenc line would change with it.
        Export.Options().SetCodePage(1252);
    }
    // Options and handlers stay on Export between runs, so a test can run it again after changing
    // a single setting.
    std::string Run() { return ExportToString(Export); }
};

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

}  // namespace

TEST_F(LaTeXExport, DefaultDocument) {
    // Takes only the first of the three rows, which keeps the whole document short enough to
    // compare.
    Export.SetExportRecCount(1);
    Export.Header().Add("Header line");
    Export.Footer().Add("Footer line");
    EXPECT_EQ(Run(),
              "\\documentclass[a4paper]{article}\r\n"
              "\\usepackage[cp1252]{inputenc}\r\n"
              "\\usepackage[english]{babel}\r\n"
              "\\usepackage{longtable}\r\n"
              "\\begin{document}\r\n"
              "\r\n"
              "Header line\r\n"
              "\\par\\bigskip\r\n"
              "\\begin{longtable}{|l|}\r\n"
              "\\hline\r\n"
              "Name\r\n"
              "\\\\\r\n"
              "\\hline\r\n"
              "\\endhead\r\n"
              "Smith\r\n"
              "\\\\\r\n"
              "\\hline\r\n"
              "\\end{longtable}\r\n"
              "\r\n"
              "Footer line\r\n"
              "\\end{document}\r\n");
}

TEST_F(LaTeXExport, DocumentStartFollowsTheOptions) {
    Export.Preambula().Add("\\usepackage[T1]{fontenc}");
    Export.Preambula().Add("\\usepackage{textcomp}");
    Export.Options().SetLanguages("russian,english");
    Export.Options().SetDocumentParams("");
    Export.Options().SetDocumentStyle(dsBook);
    // Empty parameters drop the square brackets after \documentclass. The preamble lines follow
    // the longtable package, and \Rus appears because russian is among the languages; the default
    // document, with english alone, has no such line.
    EXPECT_TRUE(Run().starts_with("\\documentclass{book}\r\n"
                                  "\\usepackage[cp1252]{inputenc}\r\n"
                                  "\\usepackage[russian,english]{babel}\r\n"
                                  "\\usepackage{longtable}\r\n"
                                  "\\usepackage[T1]{fontenc}\r\n"
                                  "\\usepackage{textcomp}\r\n"
                                  "\r\n"
                                  "\\begin{document}\r\n"
                                  "\\Rus\r\n"
                                  "\r\n"
                                  "\\par\\bigskip\r\n"));

    // An empty language list keeps the babel line, with nothing between its brackets.
    Export.Options().SetLanguages("");
    EXPECT_NE(Run().find("\\usepackage[]{babel}\r\n\\usepackage{longtable}\r\n\\usepackage[T1]"),
              std::string::npos);

    // LaTeX 2.09 has no packages and no preamble; the table's comes as a
    // style option.
    Export.Options().SetLaTeXVersion(LaTeX209);
    // The document parameters are still empty, so longtable is the only style option here; below,
    // 11pt goes before it with a comma.
    EXPECT_TRUE(Run().starts_with("\\documentstyle[longtable]{book}\r\n\\begin{document}\r\n\r\n"));
    Export.Options().SetDocumentParams("11pt");
    EXPECT_TRUE(Run().starts_with("\\documentstyle[11pt,longtable]{book}\r\n"));
}

TEST_F(LaTeXExport, NumericColumnsAreRightAligned) {
    TMemDataSet ds;
    ds.AddFieldDef("S", ftString, 5);
    ds.AddFieldDef("I", ftInteger);
    ds.AddFieldDef("D", ftDate);
    ds.AddFieldDef("C", ftCurrency);
    ds.AppendRecord({"a", 1, TMemValue::Date(45000), 2.0});
    ds.Open();
    Export.SetDataSet(&ds);
    // Integer and currency columns get r, string and date columns get l, which makes |l|r|l|r| for
    // these four.
    EXPECT_NE(Run().find("\\begin{longtable}{|l|r|l|r|}\r\n\\hline\r\nS & I & D & C\r\n\\\\\r\n\\hline\r\n"),
              std::string::npos);
}

TEST_F(LaTeXExport, EveryPageStartsWithTheRuleAndTheCaptionRow) {
    // What stands above \endhead repeats on each page: with captions the
    // caption row, without them the top rule alone.
    EXPECT_NE(Run().find("\\hline\r\nName\r\n\\\\\r\n\\hline\r\n\\endhead\r\nSmith\r\n"), std::string::npos);
    Export.SetAllowCaptions(false);
    EXPECT_NE(Run().find("\\begin{longtable}{|l|}\r\n\\hline\r\n\\endhead\r\nSmith\r\n"), std::string::npos);
}

TEST_F(LaTeXExport, WithoutRecordsTheTableStillHasItsCaptionsAndEnd) {
    // Skipping three rows leaves none of the three.
    Export.SetSkipRecCount(3);
    EXPECT_TRUE(Run().ends_with("\\begin{longtable}{|l|}\r\n\\hline\r\nName\r\n\\\\\r\n\\hline\r\n\\endhead\r\n"
                                "\\end{longtable}\r\n\r\n\\end{document}\r\n"));
}

TEST(LaTeXEscaping, SpecialCharactersPrintAsTheyRead) {
    TLumarLaTeX e;
    struct Case {
        std::string In, Out;
    };
    // The backslash case shows that a replacement is not escaped again: the braces of
    // \textbackslash{} stay bare, while braces in the input become \{ and \}. Control characters
    // turn into one blank each, so a CR LF pair gives two. Bytes from 0x80 up pass unchanged, to
    // be read in the document's code page.
    const Case cases[] = {
        {"50% & more", "50\\% \\& more"},
        {"a_b\\c", "a\\_b\\textbackslash{}c"},
        {"#$%&_{}", "\\#\\$\\%\\&\\_\\{\\}"},
        {"x^2 ~y", "x\\textasciicircum{}2 \\textasciitilde{}y"},
        {"<a|b>", "$<$a\\textbar{}b$>$"},
        {"l1\r\nl2\tx\x01y\x7Fz", "l1  l2 x y z"},
        {"caf\xE9 \x80", "caf\xE9 \x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(e.NormalString(c.In), c.Out) << c.In;
    // The ten are fewer than the characters replaced above, where <, > and | are changed as well,
    // so this set is not the full list of what NormalString alters.
    EXPECT_EQ(e.GetSpecialCharacters().count(), 10u);
}

TEST_F(LaTeXExport, ValuesTheEngineLeavesRawAreEscapedToo) {
    TMemDataSet ds;
    ds.AddFieldDef("U", ftFixedChar, 30);   // an unknown type
    ds.AddFieldDef("N", ftString, 5);
    ds.AppendRecord({"\\input{x}", nullptr});
    ds.Open();
    Export.SetDataSet(&ds);
    // The null text is a setting and not data, yet it goes through the same escaping and prints as
    // n\_a.
    Export.Formats().SetNullString("n_a");
    EXPECT_NE(Run().find("\\textbackslash{}input\\{x\\} & n\\_a\r\n"), std::string::npos);
}

TEST_F(LaTeXExport, StopBeforeTheRowsStillEndsTheDocument) {
    Export.OnBeginExport = [](TLumar& e) { e.Abort(); };
    std::string doc = Run();
    // A stop this early leaves out the caption row and \endhead, and the blank line that otherwise
    // stands before \end{document}.
    EXPECT_TRUE(doc.ends_with("\\begin{longtable}{|l|}\r\n\\hline\r\n\\end{longtable}\r\n\\end{document}\r\n")) << doc;

    Export.OnBeginExport = nullptr;
    // The width pass fetches the records before rows are written, so stopping in OnFetchedRecord
    // ends the run with no row in the document.
    Export.SetAutoCalcColWidth(true);
    Export.OnFetchedRecord = [](TLumar& e, int32_t) { e.Abort(); };
    doc = Run();
    EXPECT_TRUE(doc.ends_with("\\hline\r\n\\end{longtable}\r\n\\end{document}\r\n")) << doc;
    EXPECT_EQ(doc.find("Smith"), std::string::npos);
}

// A memory stream that takes no more than `limit` bytes.
class TFullStream : public TMemoryStream {
public:
    explicit TFullStream(int64_t limit) : FLimit(limit) {}
    // A block that does not fit is refused whole with a count of 0, so the stream holds complete
    // blocks only.
    int64_t Write(const void* buffer, int64_t count) override {
        return Size() + count > FLimit ? 0 : TMemoryStream::Write(buffer, count);
    }

private:
    int64_t FLimit;
};

TEST_F(LaTeXExport, AFailureWhileEndingAStoppedDocumentReachesTheCaller) {
    Export.OnBeginExport = [](TLumar& e) { e.Abort(); };
    const auto opening = static_cast<int64_t>(Run().find("\\end{tabular}"));
    TFullStream out(opening);
    EXPECT_THROW(Export.ExportToStream(out), EWriteError);
}

TEST_F(LaTeXExport, CancelledStopLeavesNoDocumentEndBetweenRows) {
    Export.OnExportedRecord = [](TLumar& e, int32_t recNo) {
        if (recNo == 0) e.Abort();
    };
    // Setting canContinue cancels the stop asked for after the first row, so the remaining rows
    // follow and the table is closed once, at the end.
    Export.OnStopExport = [](TLumar&, bool& canContinue) { canContinue = true; };
    std::string doc = Run();
    EXPECT_EQ(Count(doc, "\\end{document}"), 1);
    EXPECT_EQ(Count(doc, "\\end{longtable}"), 1);
    // This also fails when Brown is missing, since npos is greater than any position found.
    EXPECT_TRUE(doc.find("Brown") < doc.find("\\end{longtable}"));

    Export.OnStopExport = nullptr;   // a confirmed stop after the first row
    doc = Run();
    // A stop after a row lets that row finish with its rule, and the blank line before
    // \end{document} is kept.
    EXPECT_TRUE(doc.ends_with("Smith\r\n\\\\\r\n\\hline\r\n\\end{longtable}\r\n\r\n\\end{document}\r\n")) << doc;
}

TEST(LaTeXOptions, CodePageBelowOneMeansTheActiveOneAndAssignCopiesAll) {
    TLaTeXOptions o;
    EXPECT_EQ(o.CodePage(), ActiveCodePage());
    o.SetCodePage(1251);
    EXPECT_EQ(o.CodePage(), 1251);
    o.SetCodePage(0);
    EXPECT_EQ(o.CodePage(), ActiveCodePage());
    o.SetCodePage(-5);
    EXPECT_EQ(o.CodePage(), ActiveCodePage());

    TLaTeXOptions src;
    src.SetLaTeXVersion(LaTeX209);
    src.SetDocumentStyle(dsBook);
    src.SetDocumentParams("12pt");
    src.SetCodePage(1250);
    src.SetLanguages("german");
    o.Assign(src);
    EXPECT_EQ(o.LaTeXVersion(), LaTeX209);
    EXPECT_EQ(o.DocumentStyle(), dsBook);
    EXPECT_EQ(o.DocumentParams(), "12pt");
    EXPECT_EQ(o.CodePage(), 1250);
    EXPECT_EQ(o.Languages(), "german");
    TStringList other;
    // Only options can be assigned to options; an object of another class is refused with an
    // error.
    EXPECT_THROW(o.Assign(other), EConvertError);
    // A number without a style gives an empty text and no error.
    EXPECT_EQ(TLumarLaTeX::StyleToStr(static_cast<TLaTeXDocStyle>(7)), "");
}
