// The Office Open XML workbook: the text of its XML parts (escapes, cell
// references, lengths), worksheet names, and what a run that cannot finish
// leaves on disk. What the workbooks hold is read back by spreadsheet
// programs in the interop tests.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Locale.h"
#include "support/CodePage.h"
#include "support/Sources.h"
#include "xlsx/LumarXLSX.h"
#include "xlsx/XLSXPackage.h"
#include "xlsx/XLSXText.h"

using namespace lumar;
using namespace lumar::test;

namespace {

std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string CellText(std::string_view text, int64_t* units = nullptr) {
    std::string out;
    const int64_t n = AppendCellText(out, text);
    if (units) *units = n;
    return out;
}

}  // namespace

TEST(XLSXText, CellTextsAreEscapedSoThatTheyReadBackUnchanged) {
    const struct {
        std::string_view In, Out;
    } cases[] = {
        {"a&b<c>d\"e'", "a&amp;b&lt;c&gt;d\"e'"},
        {"tab\tline\nend", "tab\tline\nend"},
        {"cr\r\n", "cr_x000D_\n"},                 // a parser would make CR a line feed
        {std::string_view("nul\0bell\a", 9), "nul_x0000_bell_x0007_"},
        {"_x0041_ and _x12_", "_x005F_x0041_ and _x12_"},   // only a complete escape is guarded
        {"ends _x00e9_", "ends _x005F_x00e9_"},             // the escape's last byte is the text's
        {"_x0041_", "_x005F_x0041_"},                       // the whole text one escape
        {"ends _x0041", "ends _x0041"},                     // one byte short of an escape
        {"\x80 \xE4", "\xE2\x82\xAC \xC3\xA4"},    // Windows-1252 to UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(CellText(c.In), c.Out) << c.In;
}

TEST(XLSXText, InAUtf8CodePageCharactersCountAsUtf16Units) {
    if (!IsCodePageSupported(65001)) GTEST_SKIP() << "no UTF-8 code page";
    TCodePage utf8(65001);
    int64_t units = 0;
    EXPECT_EQ(CellText("\xE2\x82\xAC\xF0\x9D\x84\x9E", &units), "\xE2\x82\xAC\xF0\x9D\x84\x9E");
    EXPECT_EQ(units, 3);   // the clef is two UTF-16 units
    EXPECT_EQ(CellText("bad \xFF"), "bad \xEF\xBF\xBD");   // never a broken part
}

TEST(XLSXText, CellReferencesAndNumbers) {
    const struct {
        int Col;
        const char* Letters;
    } cols[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
    for (const auto& c : cols) EXPECT_EQ(ColumnLetters(c.Col), c.Letters);
    std::string ref;
    AppendCellRef(ref, 1048575, 16383);
    EXPECT_EQ(ref, "XFD1048576");

    for (double v : {0.1, 1e300, -2.5e-310, 123456789.125, 1.0 / 3}) {
        std::string s;
        AppendNumber(s, v);
        EXPECT_EQ(std::strtod(s.c_str(), nullptr), v) << s;
    }
}

TEST(XLSXPackage, SheetNamesTheFormatForbidsFailSayingWhy) {
    EXPECT_EQ(XLSXSheetName("Orders 2024"), "Orders 2024");
    EXPECT_EQ(XLSXSheetName(""), "Sheet1");
    EXPECT_EQ(XLSXSheetName("Ums\xE4tze \x80"), "Ums\xC3\xA4tze \xE2\x82\xAC");
    EXPECT_EQ(XLSXSheetName(std::string(31, 'x')), std::string(31, 'x'));
    const struct {
        std::string Title;
        const char* Why;
    } bad[] = {
        {"a/b", "it holds one of / \\ : ? * [ ]"},
        {"[x]", "it holds one of / \\ : ? * [ ]"},
        {"tab\there", "it holds a control character"},
        {std::string(32, 'x'), "it is longer than 31 characters"},
        {"'quoted'", "it starts or ends with an apostrophe"},
        {"history", "the name is reserved"},
    };
    for (const auto& c : bad) {
        try {
            XLSXSheetName(c.Title);
            ADD_FAILURE() << c.Title;
        } catch (const EXLSError& e) {
            EXPECT_EQ(e.Message(), "The sheet title \"" + c.Title + "\" cannot name a worksheet: " + c.Why);
        }
    }
}

TEST(LumarXLSX, WhatCannotBeWrittenFailsAndKeepsTheExistingFile) {
    TFormatSettingsGuard settings{TFormatSettings::UsEnglish()};
    TTempDir dir;
    const std::string target = dir.File("keep.xlsx");
    auto expectFailure = [&](TLumarXLSX& x, const std::string& message) {
        std::ofstream(target) << "previous";
        x.SetFileName(target);
        try {
            x.Execute();
            ADD_FAILURE() << "no error, expected: " << message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), message);
        }
        EXPECT_EQ(ReadFile(target), "previous");
        // No temporary file is left beside the target.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    };

    TMemDataSet texts;
    texts.AddFieldDef("Text", ftString, 40000);
    texts.AppendRecord({std::string(32767, 'a')});
    texts.AppendRecord({std::string(32768, 'b')});
    texts.Open();
    TLumarXLSX xlsx;
    xlsx.SetDataSet(&texts);
    expectFailure(xlsx, "Cell R3,C1: String length more than 32767 characters (32768)");

    auto ds = MakeIdNameDataSet(2);
    TLumarXLSX named;
    named.SetDataSet(ds.get());
    named.Options().SetSheetTitle("Q1/Q2");
    expectFailure(named, "The sheet title \"Q1/Q2\" cannot name a worksheet: it holds one of / \\ : ? * [ ]");

    TMemDataSet wide;
    std::vector<TMemValue> row;
    for (int i = 0; i < 16130; ++i) {
        wide.AddFieldDef("c" + std::to_string(i), ftInteger);
        row.emplace_back(i);
    }
    wide.AppendRecord(row);
    wide.Open();
    TLumarXLSX tooWide;
    tooWide.SetDataSet(&wide);
    tooWide.SetStartDataCol(255);
    expectFailure(tooWide,
                  "The export needs 16385 worksheet columns (16130 export columns from column 255 on); a worksheet "
                  "holds 16384");
    tooWide.SetStartDataCol(254);
    tooWide.SetFileName(target);
    EXPECT_NO_THROW(tooWide.Execute());
    EXPECT_EQ(ReadFile(target).substr(0, 2), "PK");
}

TEST(LumarXLSX, AFullDiskFailsWithTheSystemsReason) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    auto ds = MakeIdNameDataSet(3);
    TLumarXLSX xlsx;
    xlsx.SetDataSet(ds.get());
    xlsx.SetFileName("/dev/full");
    try {
        xlsx.Execute();
        FAIL() << "no error";
    } catch (const EWriteError& e) {
        EXPECT_NE(e.Message().find(std::strerror(ENOSPC)), std::string::npos) << e.Message();
    }
}
