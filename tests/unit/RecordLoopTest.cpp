// The record loop's contract: order of steps, skipping and limits, what
// runs after a stop at each point, RecNo in each event, and the counting of
// list views and string grids.

#include <gtest/gtest.h>

#include "engine/Lumar.h"
#include "engine/LumarConvert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "support/RecordingExport.h"
#include "support/Sources.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// The same ten rows behind each of the four source kinds.
struct TAnySource {
    // The grid is built over the dataset, so DataSet has to stay declared first: members are
    // initialised in declaration order and destroyed in reverse.
    std::unique_ptr<TMemDataSet> DataSet = MakeIdNameDataSet(10);
    std::unique_ptr<TGridOver> Grid = std::make_unique<TGridOver>(*DataSet);
    std::unique_ptr<TListView> List = MakeIdNameListView(10);
    std::unique_ptr<TStringGrid> Cells = MakeIdNameStringGrid(10);

    // Assigns all four sources whatever the kind, so that the export has to choose by kind alone.
    // Ownership stays with this struct, which the tests declare before the export so that it
    // outlives it.
    void Attach(TLumar& e, TLumarSource kind) {
        e.SetExportSource(kind);
        e.SetDataSet(DataSet.get());
        e.SetDBGrid(&Grid->Grid);
        e.SetListView(List.get());
        e.SetStringGrid(Cells.get());
    }
};

// Cuts each row at its first bar, so "10|Name10" gives "10". A row without a bar is kept whole,
// because substr then runs to the end.
std::vector<std::string> Ids(const TRecordingExport& e) {
    std::vector<std::string> ids;
    for (const auto& r : e.Rows) ids.push_back(r.substr(0, r.find('|')));
    return ids;
}

// The output is thrown away: the checks read the rows and steps that the export object records.
void RunExport(TRecordingExport& e) {
    TNullStream out;
    e.ExportToStream(out);
}

class RecordLoopBySource : public ::testing::TestWithParam<TLumarSource> {};

}  // namespace

TEST_P(RecordLoopBySource, SkipAndLimitWriteTheRightRowsAndReportRecNo) {
    TAnySource src;
    TRecordingExport e;
    src.Attach(e, GetParam());
    // Of ten rows, three are skipped and five written, which leaves Ids 4 to 8 and never reaches
    // rows 9 and 10.
    e.SetSkipRecCount(3);
    e.SetExportRecCount(5);
    std::vector<int> skipped, exported;
    // The two events count differently. Skipped records are numbered from 1, while exported ones
    // are numbered from 0 and start after the skipped ones, so the row with Id 4 is reported as 0.
    e.OnSkippedRecord = [&](TLumar&, int32_t n) { skipped.push_back(n); };
    e.OnExportedRecord = [&](TLumar&, int32_t n) { exported.push_back(n); };
    RunExport(e);
    EXPECT_EQ(Ids(e), (std::vector<std::string>{"4", "5", "6", "7", "8"}));
    EXPECT_EQ(skipped, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(exported, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(e.Steps.front(), "BeginExport");
    // String grid columns get generated captions; the other three kinds supply the field or column
    // names.
    EXPECT_EQ(e.Steps[1], GetParam() == esStringGrid ? "Captions:ColNo_0ColNo_1" : "Captions:IdName");
    EXPECT_EQ(e.Steps[2], "BeforeExport");
    // Counted from the back, so the check does not depend on how many steps were recorded in
    // between.
    EXPECT_EQ(e.Steps[e.Steps.size() - 2], "AfterExport");
    EXPECT_EQ(e.Steps.back(), "EndExport");
}

TEST_P(RecordLoopBySource, LimitAboveRowCountWritesEveryRowAndNegativeLimitNone) {
    TAnySource src;
    TRecordingExport e;
    src.Attach(e, GetParam());
    e.SetExportRecCount(20);
    RunExport(e);
    EXPECT_EQ(e.Rows.size(), 10u);
    EXPECT_EQ(e.Rows.back(), "10|Name10");

    // A limit of -1 means no rows at all; it is not a way to ask for an unlimited export.
    TRecordingExport none;
    src.Attach(none, GetParam());
    none.SetExportRecCount(-1);
    RunExport(none);
    EXPECT_TRUE(none.Rows.empty());
}

TEST_P(RecordLoopBySource, AbortFromExportedRecordStopsAfterThatRowButClosesTheDocument) {
    TAnySource src;
    TRecordingExport e;
    src.Attach(e, GetParam());
    e.OnExportedRecord = [](TLumar& s, int32_t n) {
        // Numbers start at 0 and the event follows the write, so stopping at n == 2 leaves three
        // rows, not two.
        if (n == 2) s.Abort();
    };
    RunExport(e);
    EXPECT_EQ(e.Rows.size(), 3u);
    // A stop after written rows still runs AfterExport, unlike a stop during skipping, where only
    // EndExport follows.
    EXPECT_EQ(e.Steps[e.Steps.size() - 2], "AfterExport");
    EXPECT_EQ(e.Steps.back(), "EndExport");
    EXPECT_TRUE(e.Aborted());
}

INSTANTIATE_TEST_SUITE_P(AllSources, RecordLoopBySource,
                         ::testing::Values(esDataSet, esDBGrid, esListView, esStringGrid),
                         [](const ::testing::TestParamInfo<TLumarSource>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // suffixes and needs them unique, so the text for each source kind
                             // must keep to that.
                             return LumarSourceAsString(info.param);
                         });

TEST(RecordLoop, StopHandlerThatCancelsTheRequestLetsEveryRowThrough) {
    auto ds = MakeIdNameDataSet(10);
    TRecordingExport e;
    e.SetDataSet(ds.get());
    int asked = 0;
    e.OnExportedRecord = [](TLumar& s, int32_t n) {
        if (n == 2) s.Abort();
    };
    // Setting canContinue to true withdraws the stop request. The loop then runs on through all
    // ten rows and Aborted() is false at the end. The handler is asked once, as n == 2 comes up
    // once.
    e.OnStopExport = [&](TLumar&, bool& canContinue) {
        ++asked;
        canContinue = true;
    };
    RunExport(e);
    EXPECT_EQ(e.Rows.size(), 10u);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(e.Aborted());
}

// EndExport is owed only once the document has got past its captions. A stop in OnBeginExport or
// OnFetchedRecord leaves BeginExport as the sole step, while a stop in OnSkippedRecord still gets
// EndExport, but no AfterExport since the rows were never reached.
TEST(RecordLoop, AbortAtEachStopPointRunsExactlyWhatFollowsIt) {
    struct TCase {
        const char* Where;
        std::vector<std::string> Steps;
    };
    const TCase cases[] = {
        {"OnBeginExport", {"BeginExport"}},
        {"OnFetchedRecord", {"BeginExport"}},
        {"OnSkippedRecord", {"BeginExport", "Captions:IdName", "BeforeExport", "EndExport"}},
    };
    for (const auto& c : cases) {
        auto ds = MakeIdNameDataSet(3);
        TRecordingExport e;
        e.SetDataSet(ds.get());
        // One skipped record is needed for OnSkippedRecord to fire; the other two cases stop
        // before skipping begins.
        e.SetSkipRecCount(1);
        std::string where = c.Where;
        auto abort = [](TLumar& s, int32_t) { s.Abort(); };
        if (where == "OnBeginExport") e.OnBeginExport = [](TLumar& s) { s.Abort(); };
        if (where == "OnFetchedRecord") {
            // Width calculation is turned on for this case alone, to have records fetched ahead of
            // the captions.
            e.SetAutoCalcColWidth(true);
            e.OnFetchedRecord = abort;
        }
        if (where == "OnSkippedRecord") e.OnSkippedRecord = abort;
        RunExport(e);
        EXPECT_EQ(e.Steps, c.Steps) << where;
        // Whichever point the export stops at, the dataset must get its controls back.
        EXPECT_FALSE(ds->ControlsDisabled()) << where;
    }
}

TEST(RecordLoop, CurrentRecordOnlyWritesTheFirstOrTheCurrentRecord) {
    auto ds = MakeIdNameDataSet(10);
    for (int i = 0; i < 4; ++i) ds->Next();   // stands on record 5
    TRecordingExport fromFirst;
    fromFirst.SetDataSet(ds.get());
    // With GoToFirstRecord left at its default, "current" means the first record, although the
    // cursor stands on record 5.
    fromFirst.SetCurrentRecordOnly(true);
    RunExport(fromFirst);
    EXPECT_EQ(fromFirst.Rows, (std::vector<std::string>{"1|Name1"}));

    // The first export may have moved the cursor, so it is put back on record 5 before the second
    // one.
    ds->First();
    for (int i = 0; i < 4; ++i) ds->Next();
    TRecordingExport here;
    here.SetDataSet(ds.get());
    here.SetCurrentRecordOnly(true);
    here.SetGoToFirstRecord(false);
    // Skipping still counts in this mode: starting from record 5 and skipping one writes record 6.
    here.SetSkipRecCount(1);
    RunExport(here);
    EXPECT_EQ(here.Rows, (std::vector<std::string>{"6|Name6"}));
}

TEST(RecordLoop, ListViewSkipBeyondItemsWritesNothingAndIsClampedForGood) {
    auto lv = MakeIdNameListView(5);
    TRecordingExport e;
    e.SetExportSource(esListView);
    e.SetListView(lv.get());
    // Both numbers are cut to the item count of 5, each on its own: the limit becomes 5 and not
    // the 0 items left after the skip. The properties keep the cut values after the export, so a
    // later run with a longer list would use them.
    e.SetSkipRecCount(7);
    e.SetExportRecCount(9);
    RunExport(e);
    EXPECT_TRUE(e.Rows.empty());
    EXPECT_EQ(e.SkipRecCount(), 5);
    EXPECT_EQ(e.ExportRecCount(), 5);
    EXPECT_FALSE(lv->Updating());
}

TEST(RecordLoop, NegativeSkipOnListViewReadsNoItemOutsideTheList) {
    auto lv = MakeIdNameListView(3);
    TRecordingExport e;
    e.SetExportSource(esListView);
    e.SetListView(lv.get());
    // A negative skip acts like 0. Used as a start index, -2 would point before the first item.
    e.SetSkipRecCount(-2);
    RunExport(e);
    EXPECT_EQ(Ids(e), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(RecordLoop, StringGridFromALowerRowWritesEachRowOnce) {
    auto sg = MakeIdNameStringGrid(4);
    // The export starts at grid row 3, which holds Id 3, and runs to the last row, so two of the
    // four rows are written.
    sg->SetRow(3);
    TRecordingExport e;
    e.SetExportSource(esStringGrid);
    e.SetStringGrid(sg.get());
    e.SetGoToFirstRecord(false);
    RunExport(e);
    EXPECT_EQ(Ids(e), (std::vector<std::string>{"3", "4"}));
}

TEST(RecordLoop, SourceErrorsCarryTheSourceKind) {
    TRecordingExport e;
    TNullStream out;
    // Returns text even when nothing is thrown, so a missing error shows up as a plain mismatch.
    // The same export object is reused after each failure.
    auto message = [&] {
        try {
            e.ExportToStream(out);
        } catch (const Exception& ex) {
            return ex.Message();
        }
        return std::string("no error");
    };
    EXPECT_EQ(message(), "Export source (DataSet) is not assigned");

    auto ds = MakeIdNameDataSet(0);
    e.SetDataSet(ds.get());
    EXPECT_EQ(message(), "Export source (DataSet) is empty");
    // The dataset is now both closed and without rows; being closed is reported first.
    ds->Close();
    EXPECT_EQ(message(), "Export source (DataSet) is closed");

    auto lv = MakeIdNameListView(0);
    e.SetExportSource(esListView);
    e.SetListView(lv.get());
    EXPECT_EQ(message(), "Export source (ListView) is empty");

    // The grid itself is set but has no dataset behind it, which counts as not assigned.
    TDBGrid grid;
    e.SetExportSource(esDBGrid);
    e.SetDBGrid(&grid);
    EXPECT_EQ(message(), "Export source (DBGrid) is not assigned");
    // Sources are checked before BeginExport, so none of the five failed runs recorded a step.
    EXPECT_TRUE(e.Steps.empty());
}

TEST(RecordLoop, DestroyedSourceIsForgotten) {
    TRecordingExport e;
    {
        auto ds = MakeIdNameDataSet(2);
        e.SetDataSet(ds.get());
    }
    // The export drops its pointer when the dataset dies, so the next run reports an error instead
    // of reading freed memory.
    EXPECT_EQ(e.DataSet(), nullptr);
    TNullStream out;
    EXPECT_THROW(e.ExportToStream(out), Exception);
}

TEST(RecordLoop, FailureInARowStillClosesTheDocumentAndReenablesControls) {
    auto ds = MakeIdNameDataSet(5);
    TRecordingExport e;
    e.SetDataSet(ds.get());
    e.OnExportedRecord = [](TLumar&, int32_t n) {
        // Thrown after the second row is written. The exception reaches the caller, but only after
        // EndExport has run, the controls are enabled again and the writer is released.
        if (n == 1) throw Exception("handler failed");
    };
    TNullStream out;
    EXPECT_THROW(e.ExportToStream(out), Exception);
    EXPECT_EQ(e.Rows.size(), 2u);
    EXPECT_EQ(e.Steps.back(), "EndExport");
    EXPECT_FALSE(ds->ControlsDisabled());
    EXPECT_FALSE(e.HasWriter());
}
