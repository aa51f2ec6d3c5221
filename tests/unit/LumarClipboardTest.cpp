// TLumarClipboard: separated and fixed rows, the header and footer blocks,
// and what reaches the clipboard after a completed, a stopped and a failed
// run.

#include <gtest/gtest.h>

#include "formats/LumarClipboard.h"
#include "platform/rtl/Clipboard.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Properties.h"
#include "support/Sources.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// Installs an in-memory clipboard for one test and restores the previous
// backend afterwards.
struct TTestClipboard {
    // SetBackend hands back the backend it replaces, so the swap happens while this member is
    // initialised. The destructor puts the old one back even when an exception leaves the test.
    std::unique_ptr<TClipboardBackend> Saved = Clipboard().SetBackend(std::make_unique<TMemoryClipboard>());
    ~TTestClipboard() { Clipboard().SetBackend(std::move(Saved)); }
    std::string Text() const { return Clipboard().AsText(); }
};

// Expected text of an integer cell, made with the default integer format so that the tests don't
// spell out how that format looks.
std::string Int(double v) { return FormatFloat(TLumarFormats::DefaultIntegerFormat(), v); }

}  // namespace

TEST(LumarClipboard, SeparatedRowsEndEveryFieldWithTheSeparator) {
    TTestClipboard clip;
    auto ds = MakeIdNameDataSet(1);
    TLumarClipboard e;
    e.SetDataSet(ds.get());
    e.SetSeparator(';');
    e.Execute();
    EXPECT_EQ(clip.Text(), "Id;Name;\r\n" + Int(1) + ";Name1;\r\n");
    EXPECT_EQ(GetPropText(e, "ClipboardViewer"), "Clipbrd.exe");
    EXPECT_EQ(GetPropText(e, "Spacing"), "2");
}

TEST(LumarClipboard, EscapeFormulasKeepsPastedCellsText) {
    TTestClipboard clip;
    auto ds = MakeIdNameDataSet(1);
    TLumarClipboard e;
    e.SetDataSet(ds.get());
    e.SetSeparator('\t');
    // The first equals sign ends the field name, so the caption is "=Name", a text that a
    // spreadsheet would take for a formula.
    e.Captions().Add("Name==Name");
    e.Execute();
    EXPECT_EQ(clip.Text(), "Id\t=Name\t\r\n" + Int(1) + "\tName1\t\r\n");
    e.SetEscapeFormulas(true);
    e.Execute();
    // The apostrophe goes before the one text that starts with an equals sign; the other fields
    // stay as they were.
    EXPECT_EQ(clip.Text(), "Id\t'=Name\t\r\n" + Int(1) + "\tName1\t\r\n");
}

TEST(LumarClipboard, FixedRowsPadLeftToTheWidthWithSpacingBetweenFields) {
    TTestClipboard clip;
    auto ds = MakeIdNameDataSet(1);
    TLumarClipboard e;
    e.SetDataSet(ds.get());
    EXPECT_FALSE(e.AutoCalcColWidth());
    e.SetExportType(etFixed);
    // Choosing fixed rows switched the column width calculation on.
    EXPECT_TRUE(e.AutoCalcColWidth());
    e.ColumnsWidth().SetText("Id=8\nName=7");
    e.ColumnsAlign().SetText("Name=Left");   // fixed rows ignore alignment
    e.SetAllowCaptions(false);
    e.Execute();
    // Name1 is padded to 7 with two spaces, and the default spacing of 2 comes before it, which
    // makes four. With spacing 0 below, the padding's two remain.
    EXPECT_EQ(clip.Text(), std::string(8 - Int(1).size(), ' ') + Int(1) + "    Name1\r\n");
    e.SetSpacing(0);
    e.Execute();
    EXPECT_EQ(clip.Text(), std::string(8 - Int(1).size(), ' ') + Int(1) + "  Name1\r\n");
}

TEST(LumarClipboard, HeaderAndFooterBlocksAreFollowedByAnEmptyLine) {
    TTestClipboard clip;
    auto ds = MakeIdNameDataSet(1);
    TLumarClipboard e;
    e.SetDataSet(ds.get());
    e.SetSeparator(',');
    e.SetTitle("Title");
    e.Header().SetText("First\nSecond");
    e.Footer().SetText("Bye");
    e.UserFormats().SetText("Id=0");
    e.Execute();
    // The title counts as part of the header block, so the empty line comes after "Second" and not
    // after the title. Captions and data follow each other without a gap.
    EXPECT_EQ(clip.Text(), "Title\r\nFirst\r\nSecond\r\n\r\nId,Name,\r\n" + FormatFloat("0", 1) +
                               ",Name1,\r\nBye\r\n\r\n");
}

TEST(LumarClipboard, StoppedRunStillCopiesWhatItWroteAndFailedRunCopiesNothing) {
    TTestClipboard clip;
    auto ds = MakeIdNameDataSet(5);
    TLumarClipboard e;
    e.SetDataSet(ds.get());
    e.SetAllowCaptions(false);
    // Record numbers start at 0 and the event comes after the row is written, so stopping at 1
    // leaves two of the five rows.
    e.OnExportedRecord = [](TLumar& s, int32_t n) {
        if (n == 1) s.Abort();
    };
    e.Execute();
    EXPECT_EQ(clip.Text(), Int(1) + ",Name1,\r\n" + Int(2) + ",Name2,\r\n");

    // A known text, so that a failed run which cleared or replaced the clipboard would be noticed.
    // The handler below throws when two rows have already been produced.
    Clipboard().SetAsText("before");
    e.OnExportedRecord = [](TLumar&, int32_t n) {
        if (n == 1) throw Exception("handler failed");
    };
    EXPECT_THROW(e.Execute(), Exception);
    EXPECT_EQ(clip.Text(), "before");
}
