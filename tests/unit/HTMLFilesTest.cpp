// The files of an HTML export on disk: numbered pages beside FileName, the
// index page, the external style-sheet file, links that find their files,
// and the errors of folders and files that cannot be written.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "formats/html/LumarHTML.h"
#include "formats/html/LumarHTMLFileNames.h"
#include "formats/html/LumarHTMLText.h"
#include "platform/rtl/Exceptions.h"
#include "support/HTMLPages.h"
#include "support/Sources.h"

using namespace lumar;
using namespace lumar::test;
namespace fs = std::filesystem;

namespace {

// Names of the Id cells on a page ("1", "2", ...).
std::vector<std::string> IdsOn(const std::string& page) {
    // Keeps the lines with a right-aligned cell and cuts out the text between the first '>' and
    // the last "</td>", so a line ending in "align=Right>4</td>" gives "4". Caption cells carry no
    // align attribute and drop out. A second right-aligned column would add its cells to the
    // result as well.
    std::vector<std::string> ids;
    for (const auto& l : CrLfLines(page))
        if (l.find("align=Right>") != std::string::npos)
            ids.push_back(l.substr(l.find('>') + 1, l.rfind("</td>") - l.find('>') - 1));
    return ids;
}

// The size test must come before the compare: "<HTML>\r\n" alone is 8 characters and passes the
// first check, and size() - 9 would then wrap round to a huge unsigned offset, on which compare
// throws.
bool IsWholeDocument(const std::string& page) {
    return page.rfind("<HTML>\r\n", 0) == 0 && page.size() >= 9 && page.compare(page.size() - 9, 9, "</HTML>\r\n") == 0;
}

// Gives each test an empty folder, a seven-row data set and an export aimed at t.html in that
// folder. Tests change the settings they need and then call Execute.
class HTMLFiles : public ::testing::Test {
protected:
    // The process id keeps test programs that run at the same time out of each other's folders.
    // Dir must stay declared before Target, whose initializer uses it.
    fs::path Dir = fs::temp_directory_path() / ("lumar-html-" + std::to_string(::getpid()));
    fs::path Target = Dir / "t.html";
    // Owns the data set; the export is handed just the raw pointer. Since members are destroyed in
    // reverse order, declaring Rows before E means the export goes first and does not outlive its
    // data.
    std::unique_ptr<TMemDataSet> Rows;
    TLumarHTML E;

    void SetUp() override {
        // Clears whatever a broken-off run with the same process id may have left, so that the
        // checks for absent files start from an empty folder.
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        Use(7);
    }
    void TearDown() override { fs::remove_all(Dir); }
    void Use(int rows) {
        Rows = MakeIdNameDataSet(rows);
        E.SetDataSet(Rows.get());
        E.SetFileName(Target.string());
        // Integer cells as text, whatever the number pictures do.
        E.UserFormats().SetText("Id=0");
        // Column 0 is replaced by the count of rows written so far plus one, as the current row is
        // not counted yet. The count runs on across pages, so with three rows a page the second
        // page starts at "4".
        E.OnGetExportText = [](TLumar& l, int32_t col, std::string& text) {
            if (col == 0) text = std::to_string(l.DataRowsWritten() + 1);
        };
    }
    std::string Page(int n) const { return ReadWholeFile(PageFileName(Target.string(), n)); }
};

}  // namespace

TEST(HTMLFileNames, PagesNumberTheFileNamePartBeforeItsExtension) {
    // The number has at least two digits: page 9 gives "09" and page 100 gives "100". Names with a
    // dot in the folder, or with several dots, check that the number goes before the last dot of
    // the file name itself.
    struct {
        const char* Name;
        int Page;
        const char* Expected;
    } cases[] = {
        {"/out/sales.htm", 1, "/out/sales01.htm"},   {"/out/sales.htm", 12, "/out/sales12.htm"},
        {"/my.data/list.htm", 1, "/my.data/list01.htm"}, {"/my.data/list", 3, "/my.data/list03"},
        {"a.b.html", 100, "a.b100.html"},             {"report", 9, "report09"},
    };
    for (const auto& c : cases) EXPECT_EQ(PageFileName(c.Name, c.Page), c.Expected) << c.Name;
    EXPECT_EQ(ChangeFileExt("/my.data/t01.htm", ".css"), "/my.data/t01.css");
    // The dot in "my.data" belongs to the folder, so this name has no extension to replace and
    // ".css" is appended.
    EXPECT_EQ(ChangeFileExt("/my.data/t01", ".css"), "/my.data/t01.css");
}

TEST_F(HTMLFiles, PagesHoldMaxRecordsRowsEachAndAreWholeDocuments) {
    std::ofstream(Target) << "old index";
    // Seven rows at three a page make pages of 3, 3 and 1, so the last page is partly filled and a
    // fourth must not appear.
    E.SetMaxRecords(3);
    E.Execute();
    EXPECT_EQ(IdsOn(Page(1)), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(IdsOn(Page(2)), (std::vector<std::string>{"4", "5", "6"}));
    EXPECT_EQ(IdsOn(Page(3)), (std::vector<std::string>{"7"}));
    EXPECT_FALSE(fs::exists(PageFileName(Target.string(), 4)));
    for (int p = 1; p <= 3; ++p) {
        EXPECT_TRUE(IsWholeDocument(Page(p))) << p;
        // The caption row is repeated on each page, one line for each of the two columns. The
        // quote and bracket in the search text leave out the ".ThRows" rule of the style sheet.
        EXPECT_EQ(LinesWith(CrLfLines(Page(p)), "ThRows\">").size(), 2u) << p;
    }
    // Without an index nothing goes into FileName: a file there stays as it
    // was, and none is made.
    EXPECT_EQ(ReadWholeFile(Target.string()), "old index");
    // The first run showed that an existing file is left alone; removing it and exporting again
    // shows that a missing one is not created.
    fs::remove(Target);
    E.Execute();
    EXPECT_FALSE(fs::exists(Target));
    // Rows alternate by record number across pages: record 4 is an odd one.
    EXPECT_NE(Page(2).find("<td class=\"TrOdd\" align=Right>4</td>"), std::string::npos);
}

TEST_F(HTMLFiles, TheIndexLinksEveryPageWithTwoDigitNumbersAndMore) {
    // Twelve rows at one a page give twelve pages, enough to cross from padded numbers ("09") to
    // real two-digit ones ("10").
    Use(12);
    E.SetMaxRecords(1);
    E.SetGenerateIndex(true);
    E.Execute();
    auto lines = CrLfLines(ReadWholeFile(Target));
    // Has to stop the test here, because the iterator range and back() below are undefined on an
    // empty vector.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"<HTML>", "<HEAD>", "<meta charset=\"windows-1252\">",
                                        "<Style type=\"text/css\">"}));
    auto links = LinesWith(lines, "<a href=");
    // Fatal for the same reason: links[p - 1] relies on twelve entries. Links stand in page order,
    // so page 1 is links[0].
    ASSERT_EQ(links.size(), 12u);
    for (int p : {1, 9, 10, 12}) {
        // The link is relative to the index page, which Target names with its
        // full path; the text is the page's name as the export was given it.
        std::string page = PageFileName(Target.string(), p);
        EXPECT_EQ(links[p - 1], "<a href=\"" + fs::path(page).filename().string() + "\">" + page + "</a>");
        EXPECT_TRUE(fs::exists(page));
    }
    EXPECT_EQ(LinesWith(lines, "<LI>").size(), 12u);
    EXPECT_EQ(lines.back(), "</HTML>");
}

TEST_F(HTMLFiles, AnExternalStyleSheetIsNamedAfterTheFirstPageAndLinkedByAll) {
    E.SetMaxRecords(3);
    E.SetGenerateIndex(true);
    E.SetUsingCSS(usExternal);
    E.Execute();
    // The sheet takes its name from page 1, t01.html, and not from t.html, which is the index in
    // this run.
    const std::string css = (Dir / "t01.css").string();
    EXPECT_EQ(E.CSSFileName(), css);
    const std::string link = " <link rel=\"stylesheet\" type=\"text/css\" href=\"t01.css\">";
    for (int p = 1; p <= 3; ++p) {
        auto lines = CrLfLines(Page(p));
        EXPECT_EQ(LinesWith(lines, "<link").size(), 1u);
        EXPECT_EQ(LinesWith(lines, "<link").front(), link);
        // With an external sheet the pages carry the link instead of the rules, so no inline style
        // block may be left.
        EXPECT_TRUE(LinesWith(lines, "<Style").empty());
    }
    EXPECT_EQ(LinesWith(CrLfLines(ReadWholeFile(Target)), "<link").front(), link);
    auto sheet = CrLfLines(ReadWholeFile(css));
    ASSERT_FALSE(sheet.empty());
    // The sheet file holds the bare rules: it starts with the BODY rule and ends with a closing
    // brace, without the Style tags that surround the rules inside a page.
    EXPECT_EQ(sheet.front(), "  BODY { background: #333399; color: #FFFFFF;");
    EXPECT_EQ(sheet.back(), "  }");

    // The name stays for later exports.
    E.SetMaxRecords(0);
    E.Execute();
    EXPECT_EQ(E.CSSFileName(), css);
}

TEST_F(HTMLFiles, LinksOfARelativeFileNameInAFolderFindTheirFiles) {
    fs::path saved = fs::current_path();
    // The current folder belongs to the whole process. It must be put back before TearDown deletes
    // Dir and before another test resolves a relative name, hence the catch-all below, which
    // restores it and rethrows so that the failure is still reported.
    fs::current_path(Dir);
    fs::create_directories("site");
    E.SetFileName("site/t.html");
    E.SetMaxRecords(4);
    E.SetGenerateIndex(true);
    E.SetUsingCSS(usExternal);
    try {
        E.Execute();
    } catch (...) {
        fs::current_path(saved);
        throw;
    }
    fs::current_path(saved);
    // The property keeps the folder as it was given, while the links drop it: the pages lie in
    // "site" themselves, and a browser would look up "site/t01.css" from there as
    // site/site/t01.css.
    EXPECT_EQ(E.CSSFileName(), "site/t01.css");
    auto index = CrLfLines(ReadWholeFile(Dir / "site/t.html"));
    EXPECT_EQ(LinesWith(index, "<a href=").front(), "<a href=\"t01.html\">site/t01.html</a>");
    EXPECT_EQ(LinesWith(index, "<link").front(), " <link rel=\"stylesheet\" type=\"text/css\" href=\"t01.css\">");
    EXPECT_EQ(LinesWith(CrLfLines(ReadWholeFile(Dir / "site/t02.html")), "<link").front(),
              " <link rel=\"stylesheet\" type=\"text/css\" href=\"t01.css\">");
    EXPECT_TRUE(fs::exists(Dir / "site/t01.css"));
}

TEST(HTMLLinks, TargetsAreReachedFromThePagesFolderWhateverWasAbsolute) {
    const std::string here = fs::current_path().string();
    // A relative name is resolved against the current folder before the two are compared, so an
    // absolute page can link a relative target and the reverse. In the link '%', '#' and '?'
    // become %25, %23 and %3F, since a browser would read them as URL syntax, and '&', quotes and
    // angle brackets become entities. A space stays as it is.
    struct {
        std::string Page, Target, Href;
    } cases[] = {
        {"/out/site/t.html", "/out/site/t01.html", "t01.html"},
        {"/out/site/t.html", "/out/css/a b.css", "../css/a b.css"},
        {"/out/t.html", "site/t01.css", fs::path(here + "/site/t01.css").lexically_relative("/out").string()},
        {"t.html", here + "/t01.html", "t01.html"},
        {"site/t.html", "site/t01.html", "t01.html"},
        {"/out/100%#1?.html", "/out/100%#2?.html", "100%25%232%3F.html"},
        {"/out/t.html", "/out/a&b\"<c>.css", "a&amp;b&quot;&lt;c&gt;.css"},
    };
    for (const auto& c : cases) EXPECT_EQ(HTMLHref(c.Page, c.Target), c.Href) << c.Page << " -> " << c.Target;
}

TEST(HTMLLinks, PagesNameTheCharacterSetOfTheirCodePage) {
    const std::pair<int, const char*> cases[] = {
        {1252, "windows-1252"}, {1250, "windows-1250"}, {874, "windows-874"}, {28592, "iso-8859-2"},
        {28605, "iso-8859-15"}, {65001, "utf-8"},         {20866, "KOI8-R"},   {437, ""},
    };
    // Code page 437 stands for one without a charset name here: the answer is an empty string, not
    // an error.
    for (const auto& [codePage, name] : cases) EXPECT_EQ(HTMLCharsetName(codePage), name) << codePage;
}

TEST_F(HTMLFiles, AMissingFolderFailsWithTheFileCreationError) {
    E.SetFileName((Dir / "nowhere" / "t.html").string());
    try {
        E.Execute();
        // Reached when Execute returns normally; FAIL records the failure and leaves the test. An
        // exception of another type passes the handler and is reported by the test framework.
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message(),
                  "Cannot create file \"" + (Dir / "nowhere" / "t.html").string() + "\". No such file or directory");
    }
    EXPECT_FALSE(fs::exists(Dir / "nowhere"));
}

TEST_F(HTMLFiles, AStyleSheetFileThatCannotBeWrittenFailsAndKeepsTheTarget) {
    std::ofstream(Target) << "precious";
    E.SetUsingCSS(usExternal);
    // The target's folder exists and the sheet's does not, so the sheet is what fails. The old
    // content of the target, checked at the end, shows that the failure comes before the target is
    // overwritten.
    E.SetCSSFileName((Dir / "nowhere" / "s.css").string());
    try {
        E.Execute();
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_NE(e.Message().find("nowhere/s.css"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(ReadWholeFile(Target), "precious");
}

TEST_F(HTMLFiles, AFailedRunKeepsItsPagesAndIndexesThePagesOpenedSoFar) {
    std::ofstream(Target) << "old index";
    E.SetMaxRecords(3);
    E.SetGenerateIndex(true);
    // Record numbers start at 0, and the event comes after the row is written: throwing at 4 stops
    // the run with the fifth row already on page 2, which therefore holds "4" and "5".
    E.OnExportedRecord = [](TLumar&, int32_t recNo) {
        if (recNo == 4) throw Exception("stop here");
    };
    EXPECT_THROW(E.Execute(), Exception);
    EXPECT_TRUE(IsWholeDocument(Page(1)));
    EXPECT_EQ(IdsOn(Page(2)), (std::vector<std::string>{"4", "5"}));
    // The index is written even though the run failed, and replaces the old one. It links the two
    // pages that were opened, the unfinished one included.
    EXPECT_EQ(LinesWith(CrLfLines(ReadWholeFile(Target)), "<a href=").size(), 2u);
    EXPECT_FALSE(fs::exists(PageFileName(Target.string(), 3)));

    // Asked to keep no partial output, the failed run leaves every file as
    // it was: the index, and the pages of an earlier run.
    fs::remove(PageFileName(Target.string(), 2));
    std::ofstream(Target) << "old index";
    std::ofstream(PageFileName(Target.string(), 1)) << "old page";
    E.SetKeepPartialFile(false);
    EXPECT_THROW(E.Execute(), Exception);
    EXPECT_EQ(ReadWholeFile(Target), "old index");
    EXPECT_EQ(ReadWholeFile(PageFileName(Target.string(), 1)), "old page");
    EXPECT_FALSE(fs::exists(PageFileName(Target.string(), 2)));
}
