/*
 * Runs one export: rows are read from a data set, list view, grid or string grid through a source
 * adapter, and the result goes to a writer. ExportToStream creates the writer and calls DoExport,
 * which checks the source, fills the columns, may run a width pass, writes captions and rows, and
 * closes with EndExport before the writer finishes. WalkRows is the row loop shared by the passes
 * that read the source; WriteKeptRows replaces it when the width pass has kept its rendered rows.
 * FCounter counts moves since the last positioning and FAborted carries a stop request between the
 * steps, so the order of resetting and testing them matters.
 */
#include "engine/Lumar.h"

#include <algorithm>

#include "engine/LumarCommon.h"
#include "engine/LumarConsts.h"
#include "engine/LumarConvert.h"
#include "engine/RenderedRows.h"
#include "platform/data/DBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/data/ListView.h"
#include "platform/data/StringGrid.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {
const std::vector<std::string> kSourceNames = {"esDataSet", "esListView", "esDBGrid", "esStringGrid"};
}

// Published properties of TLumar itself.
const TClassInfo& TLumar::StaticClassInfo() {
    // Built on the first call and kept from then on. The value after the setter is the property's
    // default.
    static const TClassInfo info("TLumar", &TComponent::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TLumar> b(c);
        b.Enum("ExportSource", "TLumarSource", kSourceNames, &TLumar::ExportSource, &TLumar::SetExportSource,
               esDataSet);
        b.Strings("ExportedFields", [](auto& l) -> auto& { return l.ExportedFields(); });
        b.Bool("CurrentRecordOnly", &TLumar::CurrentRecordOnly, &TLumar::SetCurrentRecordOnly, false);
        b.Bool("GoToFirstRecord", &TLumar::GoToFirstRecord, &TLumar::SetGoToFirstRecord, true);
        b.Int("ExportRecCount", &TLumar::ExportRecCount, &TLumar::SetExportRecCount, 0);
        b.Int("SkipRecCount", &TLumar::SkipRecCount, &TLumar::SetSkipRecCount, 0);
        b.Bool("OnlyVisibleFields", &TLumar::OnlyVisibleFields, &TLumar::SetOnlyVisibleFields, false);
        b.Bool("AutoCalcStrType", &TLumar::AutoCalcStrType, &TLumar::SetAutoCalcStrType, false);
        b.String("_Version", &TLumar::Version, &TLumar::SetVersion, std::string("2.25"));
        b.Bool("StrictTypes", &TLumar::StrictTypes, &TLumar::SetStrictTypes, false);
    });
    return info;
}

// Every property TLumar declares, published or not; descendants publish
// the ones they use from here.
const TClassInfo& TLumar::DeclaredClassInfo() {
    static const TClassInfo info("TLumar", &TLumar::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TLumar> b(c);
        b.Strings("Header", [](auto& l) -> auto& { return l.Header(); });
        b.Strings("Footer", [](auto& l) -> auto& { return l.Footer(); });
        b.Strings("Captions", [](auto& l) -> auto& { return l.Captions(); });
        b.Bool("AllowCaptions", &TLumar::AllowCaptions, &TLumar::SetAllowCaptions, true);
        b.Object("Formats", "TLumarFormats", [](auto& l) -> auto& { return l.Formats(); });
        b.Strings("UserFormats", [](auto& l) -> auto& { return l.UserFormats(); });
        b.Strings("ColumnsWidth", [](auto& l) -> auto& { return l.ColumnsWidth(); });
        b.Strings("ColumnsAlign", [](auto& l) -> auto& { return l.ColumnsAlign(); });
        b.Strings("ColumnsLength", [](auto& l) -> auto& { return l.ColumnsLength(); });
        b.Bool("AutoCalcColWidth", &TLumar::AutoCalcColWidth, &TLumar::SetAutoCalcColWidth, false);
        b.String("Title", &TLumar::Title, &TLumar::SetTitle);
    });
    return info;
}

// A descendant calls this to publish one property declared above, if it likes with a default of
// its own. A name that is not found throws EPropertyError.
void TLumar::PublishDeclared(TClassInfo& info, std::string_view name, std::optional<std::string> defaultText) {
    const TPropInfo* p = DeclaredClassInfo().Find(name);
    if (!p) throw EPropertyError(Format("TLumar declares no property \"%s\"", std::string(name).c_str()));
    // The declaration is shared by every class that publishes from it, so the default is changed
    // in a copy.
    TPropInfo copy = *p;
    if (defaultText) copy.Default = std::move(defaultText);
    info.Add(std::move(copy));
}

TLumar::TLumar(TComponent* owner) : TComponent(owner), FColumns(std::make_unique<TLumarColumns>(*this)) {}

TLumar::~TLumar() = default;

// Swaps a source reference together with its free notification: the old component is deregistered
// before the new one is registered. Setting the same value again does nothing, and nullptr only
// detaches.
template <class T>
void TLumar::SetReference(T*& reference, T* value) {
    if (reference == value) return;
    if (reference) RemoveFreeNotification(reference);
    reference = value;
    if (reference) FreeNotification(reference);
}

void TLumar::SetDataSet(TDataSet* v) { SetReference(FSourceRefs.DataSet, v); }
void TLumar::SetListView(TListView* v) { SetReference(FSourceRefs.ListView, v); }
void TLumar::SetDBGrid(TDBGrid* v) { SetReference(FSourceRefs.DBGrid, v); }
void TLumar::SetStringGrid(TStringGrid* v) { SetReference(FSourceRefs.StringGrid, v); }

// Clears the reference to a component that is being removed, so that no later run reads a pointer
// to a destroyed source.
void TLumar::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    // The adapter reads the references in place, so it sees them cleared.
    TLumarSourceRefs& r = FSourceRefs;
    if (component == r.DataSet) r.DataSet = nullptr;
    if (component == r.ListView) r.ListView = nullptr;
    if (component == r.DBGrid) r.DBGrid = nullptr;
    if (component == r.StringGrid) r.StringGrid = nullptr;
}

TLumarWriter& TLumar::GetWriter() const {
    if (!FWriter) throw Exception("No export is running: the writer exists only during an export");
    return *FWriter;
}

// ------------------------------------------------------------ source access

TLumarSourceAdapter& TLumar::MakeSource() const {
    // The new adapter replaces any earlier one, so references to the old adapter are dead after
    // this call. FSourceKind notes the kind it was built for.
    FSource = MakeSourceAdapter(FExportSource, FSourceRefs);
    FSourceKind = FExportSource;
    return *FSource;
}

TLumarColumnRules TLumar::ColumnRules() const {
    const TLumarColumnSettings settings{FExportedFields, FOnlyVisibleFields, FAutoCalcStrType, FFormats,
                                        FCaptions,      FUserFormats,       FColumnsWidth,    FColumnsAlign,
                                        FColumnsLength};
    return TLumarColumnRules(Source(), settings);
}

void TLumar::CheckExportSource() const {
    CheckLumarSource(FExportSource, FSourceRefs.DataSet, FSourceRefs.DBGrid, FSourceRefs.ListView,
                     FSourceRefs.StringGrid);
}

bool TLumar::IsActive() const { return Source().IsActive(); }
bool TLumar::IsEmpty() const { return Source().IsEmpty(); }
void TLumar::DisableControls() { Source().DisableControls(); }
void TLumar::EnableControls() { Source().EnableControls(); }

// The counter restarts with the cursor, because the record limit in WalkRows is compared with it.
void TLumar::First() {
    FCounter = 0;
    Source().First();
}

void TLumar::Next() {
    ++FCounter;
    Source().Next();
}

bool TLumar::Eof() { return Source().Eof(RowWindow()); }
TBookmark TLumar::GetBookmark() { return Source().GetBookmark(); }

// The bookmark may stand on any row; the counter restarts at 0 all the same and so counts moves
// from there, not the row's position in the source.
void TLumar::GoToBookmark(TBookmark bookmark) {
    FCounter = 0;
    Source().GoToBookmark(bookmark);
}

void TLumar::FreeBookmark(TBookmark bookmark) noexcept { Source().FreeBookmark(bookmark); }

// With 3 rows left and a count of 5, Next runs three times; from a counter of 0 the handler gets
// 1, 2 and 3. A count of zero or less moves nothing. Callers set FCounter back to 0 afterwards, so
// that skipped rows do not use up the record limit.
void TLumar::Skip(int32_t count) {
    // Skipping ends with the rows: a count beyond them costs nothing more.
    for (int32_t i = 0; i < count && !Eof(); ++i) {
        Next();
        if (OnSkippedRecord) OnSkippedRecord(*this, FCounter);
    }
}

// Starts at the row under the cursor and calls row, then Next, then moved for each. It returns
// Finished at the end of the rows, at the record limit or when row returns false, and Stopped only
// when an abort is confirmed by CanContinue.
TLumar::TWalkEnd TLumar::WalkRows(const std::function<bool()>& row, const std::function<void()>& moved) {
    // The cells of a row look up their fields once per row, not once per
    // question; outside a walk they ask the adapter.
    struct TRowFieldsScope {
        bool& Valid;
        bool& PicturesStayPut;
        ~TRowFieldsScope() { Valid = PicturesStayPut = false; }
    } scope{FRowFieldsValid, FPicturesStayPut};
    // A source's fields and a column's picture change only when host code
    // changes them; where none runs while the rows are walked, they are
    // looked up once for the whole walk. Where it may, the fields are
    // looked up again when the source's stamp says they changed, and the
    // pictures are compared cell by cell.
    const bool noHostCode = RunsNoHostCodePerRow();
    if (noHostCode) {
        // Pictures remembered from an earlier walk may have changed since, so they are forgotten
        // before they are declared stable.
        FColumnFloatPictures.assign(FColumnFloatPictures.size(), nullptr);
        FColumnDateTimePictures.assign(FColumnDateTimePictures.size(), nullptr);
        FPicturesStayPut = true;
    }
    bool firstRow = true;
    for (;;) {
        // The end is tested before the abort: a stop requested during the last row still counts as
        // Finished.
        if (Eof()) return TWalkEnd::Finished;
        // The limit counts from FCounter, which callers set to 0 first. With a limit of 3, rows
        // run at counters 0, 1 and 2, and the walk ends at 3; a limit of 0 means no limit.
        if (FExportRecCount != 0 && FCounter >= FExportRecCount) return TWalkEnd::Finished;
        if (FAborted && !CanContinue()) return TWalkEnd::Stopped;
        if (!FRowFieldsValid) {
            // The first row is looked up whatever the stamp says, as the columns may have been
            // refilled since the last walk.
            if (firstRow || !FieldsStayPut())
                LookUpRowFields();
            else
                FRowFieldsValid = true;
            firstRow = false;
        }
        // Returning before Next leaves the cursor on this row, which is how an export of the
        // current record alone ends.
        if (!row()) return TWalkEnd::Finished;
        // Host code between the rows (a handler of the move) asks the
        // adapter.
        if (!noHostCode) FRowFieldsValid = false;
        Next();
        if (moved) moved();
    }
}

// Fills one field slot per column, in column order. A source that gives no stamp leaves
// FFieldsSource null, so FieldsStayPut answers false and the fields are looked up again for each
// row.
void TLumar::LookUpRowFields() {
    const int count = FColumns->Count();
    FRowFields.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) FRowFields[static_cast<size_t>(i)] = ColumnField(FColumns->Items(i));
    FRowFieldsValid = true;
    FFieldsSource = &Source();
    if (!FFieldsSource->FieldsStamp(FFieldsStamp)) FFieldsSource = nullptr;
}

// The adapter is compared as well as the stamp, since stamps of two different adapters say nothing
// about each other.
bool TLumar::FieldsStayPut() const {
    const TLumarSourceAdapter& source = Source();
    uint64_t stamp = 0;
    return FFieldsSource == &source && source.FieldsStamp(stamp) && stamp == FFieldsStamp;
}

namespace {

// Remembers where the source stands and releases the bookmark when it goes
// out of scope, also when a step fails; GoBack returns there.
class TBookmarkGuard {
public:
    explicit TBookmarkGuard(TLumar& owner) : FOwner(owner), FBookmark(owner.GetBookmark()) {}
    ~TBookmarkGuard() { FOwner.FreeBookmark(FBookmark); }
    // A copy would release the same bookmark a second time.
    TBookmarkGuard(const TBookmarkGuard&) = delete;
    TBookmarkGuard& operator=(const TBookmarkGuard&) = delete;

    void GoBack() { FOwner.GoToBookmark(FBookmark); }

private:
    TLumar& FOwner;
    TBookmark FBookmark;
};

}  // namespace

// Walks the rows that an export would write, without writing them, and returns to the starting row
// so that the writing pass finds the source as it was. With a skip of 2 and a limit of 3, row runs
// for the third to fifth row. Both callbacks may be empty.
TLumar::TWalkEnd TLumar::PrePass(const std::function<void()>& row, const std::function<void()>& fetched,
                                 TAfterStop afterStop) {
    TBookmarkGuard start(*this);
    First();
    Skip(FSkipRecCount);
    FCounter = 0;
    const TWalkEnd end = WalkRows(
        [&row] {
            if (row) row();
            return true;
        },
        fetched);
    // After a stop the cursor goes back only if the caller asked for it. When a step throws, the
    // guard releases the bookmark but the cursor is not moved back.
    if (end == TWalkEnd::Finished || afterStop == TAfterStop::GoBack) start.GoBack();
    return end;
}

// Renders each cell once, measures it and keeps the text for writing. False means that nothing was
// measured and the cursor has not moved, so the caller must measure in another way; true means the
// measuring walk has run, even if its rows could not be kept.
bool TLumar::MeasureKeepingRows(const std::function<void(int, std::string_view)>& measure) {
    if (!KeepsRenderedRows()) return false;
    std::unique_ptr<TRenderedRows> rows;
    try {
        rows = std::make_unique<TRenderedRows>(FColumns->Count());
    } catch (const EFCreateError&) {
        // No scratch file: the two walks, as without one.
        return false;
    }
    TBookmarkGuard start(*this);
    First();
    Skip(FSkipRecCount);
    FCounter = 0;
    const int count = FColumns->Count();
    std::string cell;   // reused for every cell
    const TWalkEnd end = WalkRows([&] {
        for (int i = 0; i < count; ++i) {
            cell.clear();
            AppendColDataSt(i, true, cell);
            measure(i, cell);
            rows->AddCell(cell);
        }
        // The fields answer for the row under the cursor, so their counts are noted before the
        // walk moves on.
        NoteKeptCounts(*rows);
        rows->EndRow();
        return true;
    });
    // Only a complete set of rows is handed over, and the source then stays past them. After a
    // stop or a failed FinishKeeping the kept rows are dropped and the cursor goes back, so that
    // the source can be read again.
    if (end == TWalkEnd::Finished && rows->FinishKeeping())
        FKeptRows = std::move(rows);
    else
        start.GoBack();
    return true;
}

void TLumar::NoteKeptCounts(TRenderedRows& rows) {
    // What CountReplacedChars and AcceptMisfit count when the row is written.
    for (int i = 0; i < FColumns->Count(); ++i) {
        const TField* f = CellField(i);
        if (!f) continue;
        const bool misfit = !f->IsNull() && f->IsMisfit();
        // Only cells with something to count get a note: 3 replaced characters in column 2 give a
        // note with 2 and 3, while a clean cell gives none.
        if (f->ReplacedChars() == 0 && !misfit) continue;
        rows.AddNote({i, static_cast<int64_t>(f->ReplacedChars()), misfit, f->MisfitMessage()});
    }
}

// Adds a kept row's notes to the totals when that row is written, not when it was measured, so a
// run stopped halfway counts only the rows it wrote.
void TLumar::CountKeptRow(const TRenderedRows& rows) {
    for (const TRenderedRows::TNote& note : rows.Notes()) {
        FColumns->Items(note.Column).ReplacedChars += note.ReplacedChars;
        if (note.Misfit) CountMisfit(note.Column, note.MisfitMessage);
    }
}

void TLumar::WriteKeptRows() {
    FCounter = 0;
    // The abort is tested before NextRow, so a stopped run fetches no further row. Skip and limit
    // need no test here, because the width pass kept only rows inside them.
    while (!(FAborted && !CanContinue()) && FKeptRows->NextRow()) {
        FWritingDataRow = true;
        WriteDataRow();
        CountKeptRow(*FKeptRows);
        FWritingDataRow = false;
        ++FDataRowsWritten;
        ++FCounter;
    }
}

// Reads the fields of the current row, so it has to run after the row is written and before the
// cursor moves. Columns without a field add nothing.
void TLumar::CountReplacedChars() {
    const int count = FColumns->Count();
    for (int i = 0; i < count; ++i) {
        const TField* f = CellField(i);
        if (f && f->ReplacedChars() != 0) FColumns->Items(i).ReplacedChars += static_cast<int64_t>(f->ReplacedChars());
    }
}

int64_t TLumar::ReplacedChars() const {
    int64_t n = 0;
    for (int i = 0; i < FColumns->Count(); ++i) n += FColumns->Items(i).ReplacedChars;
    return n;
}

// The handler is offered the present state and may overrule it either way: on an aborted run the
// answer starts as false, and a handler that sets it to true clears FAborted and lets the walk go
// on. Without a handler an abort stands.
bool TLumar::CanContinue() {
    bool answer = !FAborted;
    if (OnStopExport) OnStopExport(*this, answer);
    FAborted = !answer;
    return answer;
}

void TLumar::GetCellParams(int32_t recNo, int32_t colNo, const std::string& value, TLumarColAlign& align,
                           TFont& font, TColor& background) {
    if (OnGetCellParams) OnGetCellParams(*this, recNo, colNo, value, align, font, background);
}

// ------------------------------------------------------------- the run

void TLumar::ExportToStream(TStream& stream) {
    // The writer exists from here until this call returns or throws, which is the span in which
    // GetWriter succeeds.
    FWriter = CreateWriter(stream);
    // Declared before the try block, so the writer is destroyed only after Finish has run on
    // either path.
    struct TReleaseWriter {
        std::unique_ptr<TLumarWriter>& Writer;
        ~TReleaseWriter() { Writer.reset(); }
    } release{FWriter};
    try {
        DoExport();
    } catch (...) {
        // The failure that ended the run is what the caller hears about;
        // the writer still closes what the run left open.
        try {
            FWriter->Finish();
        } catch (...) {
        }
        // Rethrows the failure of the run, not one that Finish raised above. On the normal path a
        // failure of Finish does reach the caller.
        throw;
    }
    FWriter->Finish();
}

// FAborted is cleared before the handler runs, so an abort requested in OnBeginExport is kept and
// DoExport sees it.
void TLumar::BeginExport() {
    FColumns->Clear();
    FColumns->Fill();
    FAborted = false;
    Source().NarrowRowWindow(FSkipRecCount, FExportRecCount);
    if (OnBeginExport) OnBeginExport(*this);
}

void TLumar::RequireColumns() const {
    if (FColumns->Count() == 0)
        throw Exception(Format(LEM_NoColumnToExport, LumarSourceAsString(FExportSource).c_str()));
}

void TLumar::EndExport() {
    if (OnEndExport) OnEndExport(*this);
}

void TLumar::DoExport() {
    FCounter = 0;
    FDataRowsWritten = 0;
    FWarnings.Clear();
    FMisfitCounted.clear();
    // A failure inside WriteDataRow leaves this flag set, so every run clears it first.
    FWritingDataRow = false;
    FSource.reset();   // each run starts with a fresh adapter
    // Kept rows go with their scratch file when the run ends, however.
    struct TDropKeptRows {
        std::unique_ptr<TRenderedRows>& Rows;
        ~TDropKeptRows() { Rows.reset(); }
    } dropKeptRows{FKeptRows};
    FKeptRows.reset();
    // Compares the exact class of the object: a class derived further from the appending one does
    // not match.
    FAppendCells = typeid(*this) == AppendingClass();
    CheckExportSource();
    const std::string source = LumarSourceAsString(FExportSource);
    // These checks come before the controls are disabled, so a refused source leaves nothing to
    // undo.
    if (!IsActive()) throw Exception(Format(LEM_ExportSourceNotActive, source.c_str()));
    if (IsEmpty()) throw Exception(Format(LEM_ExportSourceEmpty, source.c_str()));

    DisableControls();
    // Attached controls follow the cursor again whatever happens below.
    struct TEnableGuard {
        TLumar& Self;
        ~TEnableGuard() { Self.EnableControls(); }
    } enableGuard{*this};

    BeginExport();
    // A run aborted here or in the width pass returns without EndExport; ExportToStream still
    // finishes the writer.
    if (FAborted) return;
    if (FAutoCalcColWidth) FColumns->AutoCalcColWidth();
    if (FAborted) return;

    // From here on EndExport closes the document, also after a failure.
    try {
        // A lambda, so that an early return on an abort leaves only the body and still reaches
        // EndExport below.
        auto body = [this] {
            if (FAllowCaptions) {
                WriteCaptionRow();
                if (FAborted) return;
            }
            if (FKeptRows) {
                // The width pass kept the rendered rows: the source stands
                // past them already.
                BeforeExport();
                if (FAborted) return;
                WriteKeptRows();
                AfterExport();
                return;
            }
            // Without this the export starts at the row where the cursor stands, and the skip
            // counts from there.
            if (FGoToFirstRecord) First();
            BeforeExport();
            if (FAborted) return;
            Skip(FSkipRecCount);
            if (FAborted) return;
            // Skip has advanced the counter; the record limit must count from the first row
            // exported.
            FCounter = 0;
            WalkRows([this] {
                FWritingDataRow = true;
                WriteDataRow();
                FWritingDataRow = false;
                CountReplacedChars();
                ++FDataRowsWritten;
                // Called before the move, so the counter is 0 for the first exported row while
                // FDataRowsWritten is already 1.
                if (OnExportedRecord) OnExportedRecord(*this, FCounter);
                return !FCurrentRecordOnly;
            });
            AfterExport();
        };
        body();
    } catch (...) {
        // The failure that ended the run is what the caller hears about.
        try {
            EndExport();
        } catch (...) {
        }
        throw;
    }
    EndExport();
}

}  // namespace lumar
