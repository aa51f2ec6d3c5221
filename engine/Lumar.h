#pragma once
// TLumar, the base component of every export: common settings, the column
// list, the source operations (through the adapter of the source kind,
// engine/sources), the record loop with its events and cooperative abort,
// and cell rendering.
//
// A format derives from TLumar (usually through TLumarText or
// TLumarFormatText, engine/LumarText.h) and overrides the steps of a run,
// which DoExport calls in this order:
//
//   BeginExport            columns are rebuilt by the inherited call;
//                          write the document's opening after it
//   (width pass)           when AutoCalcColWidth: Columns().AutoCalcColWidth()
//   WriteCaptionRow        when AllowCaptions
//   BeforeExport           the source stands on its first row
//   WriteDataRow           once per data row (GetDataRow / GetColData render it)
//   AfterExport            not after a stop before the data loop
//   EndExport              write the closing, then call the inherited one;
//                          runs whenever BeginExport completed without a stop,
//                          also after a failure
//
// An override of BeginExport calls the inherited one first; an override of
// EndExport calls it last. The other steps do nothing in the base.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/LumarColumnRules.h"
#include "engine/LumarColumns.h"
#include "engine/LumarFormats.h"
#include "engine/LumarTypes.h"
#include "engine/LumarWriter.h"
#include "engine/sources/LumarSource.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/ColumnWarnings.h"
#include "platform/rtl/Strings.h"

namespace lumar {

class TDateTimePicture;
class TFloatPicture;
class TRenderedRows;
struct TPropInfo;

class TLumar : public TComponent {
    LUMAR_CLASS_INFO()

public:
    explicit TLumar(TComponent* owner = nullptr);
    ~TLumar() override;

    // ---- published settings
    TLumarSource ExportSource() const { return FExportSource; }
    void SetExportSource(TLumarSource v) { FExportSource = v; }
    TDataSet* DataSet() const { return FSourceRefs.DataSet; }
    void SetDataSet(TDataSet* v);
    TListView* ListView() const { return FSourceRefs.ListView; }
    void SetListView(TListView* v);
    TDBGrid* DBGrid() const { return FSourceRefs.DBGrid; }
    void SetDBGrid(TDBGrid* v);
    TStringGrid* StringGrid() const { return FSourceRefs.StringGrid; }
    void SetStringGrid(TStringGrid* v);
    TStringList& ExportedFields() { return FExportedFields; }
    const TStringList& ExportedFields() const { return FExportedFields; }
    void SetExportedFields(const TStringList& v) { FExportedFields.Assign(v); }
    bool CurrentRecordOnly() const { return FCurrentRecordOnly; }
    void SetCurrentRecordOnly(bool v) { FCurrentRecordOnly = v; }
    bool GoToFirstRecord() const { return FGoToFirstRecord; }
    void SetGoToFirstRecord(bool v) { FGoToFirstRecord = v; }
    int32_t ExportRecCount() const { return FExportRecCount; }
    void SetExportRecCount(int32_t v) { FExportRecCount = v; }
    int32_t SkipRecCount() const { return FSkipRecCount; }
    void SetSkipRecCount(int32_t v) { FSkipRecCount = v; }
    bool OnlyVisibleFields() const { return FOnlyVisibleFields; }
    void SetOnlyVisibleFields(bool v) { FOnlyVisibleFields = v; }
    bool AutoCalcStrType() const { return FAutoCalcStrType; }
    void SetAutoCalcStrType(bool v) { FAutoCalcStrType = v; }
    const std::string& Version() const { return FVersion; }
    void SetVersion(const std::string& v) { FVersion = v; }
    // A value that does not read as its column's type (a misfit: text in a
    // DATE column, which SQLite allows) stops the run with the source's
    // message when StrictTypes is set. Otherwise it is written as its text
    // where the format can hold text in that cell, and counted in
    // Warnings(); where the format cannot (a DBF date field), the run stops
    // all the same.
    bool StrictTypes() const { return FStrictTypes; }
    void SetStrictTypes(bool v) { FStrictTypes = v; }

    // ---- declared here, published by the formats that use them
    TStringList& Header() { return FHeader; }
    const TStringList& Header() const { return FHeader; }
    void SetHeader(const TStringList& v) { FHeader.Assign(v); }
    TStringList& Footer() { return FFooter; }
    const TStringList& Footer() const { return FFooter; }
    void SetFooter(const TStringList& v) { FFooter.Assign(v); }
    TStringList& Captions() { return FCaptions; }
    const TStringList& Captions() const { return FCaptions; }
    void SetCaptions(const TStringList& v) { FCaptions.Assign(v); }
    bool AllowCaptions() const { return FAllowCaptions; }
    void SetAllowCaptions(bool v) { FAllowCaptions = v; }
    TLumarFormats& Formats() { return FFormats; }
    const TLumarFormats& Formats() const { return FFormats; }
    void SetFormats(const TLumarFormats& v) { FFormats.Assign(v); }
    TStringList& UserFormats() { return FUserFormats; }
    const TStringList& UserFormats() const { return FUserFormats; }
    void SetUserFormats(const TStringList& v) { FUserFormats.Assign(v); }
    TStringList& ColumnsWidth() { return FColumnsWidth; }
    const TStringList& ColumnsWidth() const { return FColumnsWidth; }
    void SetColumnsWidth(const TStringList& v) { FColumnsWidth.Assign(v); }
    TStringList& ColumnsAlign() { return FColumnsAlign; }
    const TStringList& ColumnsAlign() const { return FColumnsAlign; }
    void SetColumnsAlign(const TStringList& v) { FColumnsAlign.Assign(v); }
    TStringList& ColumnsLength() { return FColumnsLength; }
    const TStringList& ColumnsLength() const { return FColumnsLength; }
    void SetColumnsLength(const TStringList& v) { FColumnsLength.Assign(v); }
    bool AutoCalcColWidth() const { return FAutoCalcColWidth; }
    void SetAutoCalcColWidth(bool v) { FAutoCalcColWidth = v; }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& v) { FTitle = v; }

    // ---- events (empty when unset)
    TNotifyEvent OnBeginExport;
    TNotifyEvent OnEndExport;
    TExportedRecordEvent OnSkippedRecord;
    TExportedRecordEvent OnExportedRecord;
    TExportedRecordEvent OnFetchedRecord;
    TLumarStopEvent OnStopExport;
    TGetExportTextEvent OnGetExportText;
    TGetCellParamsEvent OnGetCellParams;

    // ---- running an export
    // Runs the export to the format's destination. The base does nothing.
    virtual void Execute() {}
    // Runs the export into a stream that stays the caller's; it is left
    // positioned after the last byte written.
    void ExportToStream(TStream& stream);
    // Requests a stop; the loop asks OnStopExport before honouring it.
    virtual void Abort() { FAborted = true; }
    bool Aborted() const { return FAborted; }

    TLumarColumns& Columns() { return *FColumns; }
    const TLumarColumns& Columns() const { return *FColumns; }
    // The writer of the current run; fails outside a run.
    TLumarWriter& GetWriter() const;
    bool HasWriter() const { return FWriter != nullptr; }
    // Record counter of the run (see the record events).
    int32_t RecordCounter() const { return FCounter; }
    // Data rows written by the current (or last) run.
    int64_t DataRowsWritten() const { return FDataRowsWritten; }
    // Characters of the written rows that the active code page lacked and
    // that became '?', over all columns of the current (or last) run; each
    // column's share is its TLumarColumn::ReplacedChars.
    int64_t ReplacedChars() const;
    // Values the current (or last) run wrote in another form than their
    // column declares (misfits written as text), counted per column; its
    // OnWarning tells of each column's first. Cleared when a run starts.
    TColumnWarnings& Warnings() { return FWarnings; }
    const TColumnWarnings& Warnings() const { return FWarnings; }

    // ---- source operations, answered by the adapter of the source kind
    bool IsActive() const;
    bool IsEmpty() const;
    void DisableControls();
    void EnableControls();
    void First();
    void Next();
    // End test of the source (named Eof because EOF is a C library macro).
    virtual bool Eof();
    TBookmark GetBookmark();
    void GoToBookmark(TBookmark bookmark);
    void FreeBookmark(TBookmark bookmark) noexcept;
    // `count` times: Next, then OnSkippedRecord with the counter.
    void Skip(int32_t count);
    void CheckExportSource() const;
    // Asks whether to go on after a stop request.
    bool CanContinue();

    // ---- row walks: the data loop and the passes before it
    enum class TWalkEnd { Finished, Stopped };
    // Walks the rows from where the source stands. Before each row the walk
    // ends at the end of the source, after ExportRecCount rows, or when a
    // stop request is confirmed (CanContinue; the result is then Stopped).
    // `row` handles the row and says whether to go on; the walk then moves
    // on (Next) and calls `moved`.
    TWalkEnd WalkRows(const std::function<bool()>& row, const std::function<void()>& moved = {});
    // What a pass before the data loop does when a stop request ends it.
    enum class TAfterStop { GoBack, StayThere };
    // A pass over the rows the data loop will write (the width pass, the
    // DIF count): remembers where the source stands, goes to the first row
    // whatever GoToFirstRecord says, skips SkipRecCount rows
    // (OnSkippedRecord), walks the rest calling `row` for each and
    // `fetched` after moving past it (RecordCounter() is then the number
    // of rows walked), and goes back. The bookmark is released in any case,
    // also when a step fails.
    TWalkEnd PrePass(const std::function<void()>& row, const std::function<void()>& fetched, TAfterStop afterStop);
    // The width pass when the rows may be kept (KeepsRenderedRows): walks
    // the rows the data loop will write, as PrePass does, renders every
    // cell, hands it to `measure` and keeps it, so that the data loop writes
    // the kept rows and reads the source no more; the source then stays
    // where this walk ended, as it would after the data loop. When the
    // scratch file cannot be written, the rows are measured all the same,
    // the source goes back and the data loop reads it again. False when the
    // rows may not be kept or no scratch file can be made: nothing was
    // walked.
    bool MeasureKeepingRows(const std::function<void(int, std::string_view)>& measure);

    // The source adapter of the current source kind.
    TLumarSourceAdapter& Source() const {
        // Inline: every row and many cells ask for it.
        if (FSource && FSourceKind == FExportSource) return *FSource;
        return MakeSource();
    }
    // The column procedure over this component's source and settings.
    TLumarColumnRules ColumnRules() const;

    // ---- cell rendering
    //
    // Two paths give the same bytes. The string hooks (GetDataRow,
    // GetColData, NormalString) return a fresh string per row and cell; a
    // descendant may override any of them. The appending path renders the
    // cells of a row into one reused buffer (AppendColData,
    // AppendNormalString), with no string per cell; a format takes it only
    // when this object is exactly of the class that wrote its appending
    // overrides (AppendingClass), so that a host's override of a string
    // hook is always honoured. OnGetExportText and OnGetCellParams keep their
    // meaning on both paths.
    virtual std::string GetCaptionRow();
    virtual std::string GetDataRow(bool needFormat);
    virtual std::string GetColCaption(int index);
    // The cell as a string: what AppendColData appends.
    virtual std::string GetColData(int index, bool needFormat);
    virtual bool ColIsNull(int index);
    virtual TSpecialCharacters GetSpecialCharacters() const { return {}; }
    virtual std::string NormalString(const std::string& s) { return s; }
    // The rendering routine itself (non-virtual): the engine's text of a
    // cell, after OnGetExportText.
    std::string GetColDataSt(int index, bool needFormat);
    void AppendColDataSt(int index, bool needFormat, std::string& out);
    // A format's whole cell (the engine's text and the format's
    // decoration) appended to `out`. The base appends AppendColDataSt.
    virtual void AppendColData(int index, bool needFormat, std::string& out) {
        AppendColDataSt(index, needFormat, out);
    }
    // NormalString(s) appended to `out`; a format that overrides
    // NormalString overrides this too, to escape without a copy.
    virtual void AppendNormalString(std::string_view s, std::string& out) { out += NormalString(std::string(s)); }
    // Raises OnGetCellParams when assigned.
    virtual void GetCellParams(int32_t recNo, int32_t colNo, const std::string& value, TLumarColAlign& align,
                               TFont& font, TColor& background);

    // ---- the width pass's shortcuts
    // Whether this run's cells are its own pictures' text: rendered through
    // the appending path, without the host's OnGetExportText, not as plain
    // data. The shortcuts below hold only then.
    bool RendersOwnPictures() const;
    // Whether the width pass may measure column `index` by the range of its
    // values (TFloatPicture::WidthFollowsMagnitude) instead of rendering
    // each cell: a number column of this run's own rendering, without the
    // host's OnGetExportText, under such a picture.
    bool MeasuresByRange(int index);
    // The value of cell `index` on the current row when its text is the
    // picture's of that value below 10^15 (no null, no misfit, no text or
    // exact decimal to parse).
    bool RangeValue(int index, double& value) const;
    // The text a cell of column `index` holding `value` renders as,
    // appended to `out`.
    void AppendNumberCell(int index, double value, std::string& out);
    // The most display columns a date cell of column `index` renders to
    // (TDateTimePicture::MostColumns) when the column is of this run's own
    // rendering, without the host's OnGetExportText; -1 otherwise. Once the
    // column is that wide, the width pass renders its typed cells no more.
    int MostDateColumns(int index);
    // Whether cell `index` on the current row holds a typed date, time or
    // date-time (no null, no misfit, no text to parse).
    bool HoldsTypedDate(int index) const;
    // Whether no host code runs while the rows are walked: the run appends
    // (no descendant's override), and no handler that runs per row, cell
    // or warning is assigned.
    bool RunsNoHostCodePerRow() const;
    // Whether the width pass may keep the rendered rows for the data loop:
    // the format's data rows are nothing but its cells (DataRowsAreCellsOnly),
    // both walks cover the same rows (GoToFirstRecord, not CurrentRecordOnly),
    // and no host code runs per row, so none can tell that the source is not
    // walked a second time.
    bool KeepsRenderedRows() const;

    // Publishes, in a descendant's class information, a property that TLumar
    // declares but does not publish; `defaultText` changes its default.
    static void PublishDeclared(TClassInfo& info, std::string_view name,
                                std::optional<std::string> defaultText = std::nullopt);

protected:
    // The class whose appending overrides (AppendColData,
    // AppendNormalString, the format's row builder) give what its string
    // hooks give. A format overrides it with its own class; a descendant
    // that does not is rendered through the string hooks.
    virtual const std::type_info& AppendingClass() const { return typeid(TLumar); }
    // Whether the current run renders through the appending path.
    bool AppendsCells() const { return FAppendCells; }
    // Cell `index` appended to `out`: AppendColData when the run appends,
    // otherwise the string of GetColData.
    void AppendCell(int index, bool needFormat, std::string& out) {
        if (FAppendCells)
            AppendColData(index, needFormat, out);
        else
            out += GetColData(index, needFormat);
    }
    // The cells of the current row appended to `row`.
    void AppendCells(bool needFormat, std::string& row);
    // NormalString(s) appended to `out`, through AppendNormalString when
    // the run appends.
    void AppendNormal(std::string_view s, std::string& out);
    // The data row (what GetDataRow returns) appended to `row`; a format
    // that puts more around the cells overrides this, not GetDataRow.
    virtual void AppendDataRow(bool needFormat, std::string& row) { AppendCells(needFormat, row); }
    // The data row to write: built in the reused row buffer when the run
    // appends, otherwise GetDataRow's string. Valid until the next call.
    const std::string& DataRow(bool needFormat);

    // ---- the steps of a run (see the top of this file for their order)
    virtual TLumarWriterClass GetWriterClass() const { return &CreateWriterOf<TLumarWriter>; }
    // Creates the writer of a run over `stream`: an instance of
    // GetWriterClass. A format whose writer needs more than the stream (the
    // workbook writer reads its component) overrides this.
    virtual std::unique_ptr<TLumarWriter> CreateWriter(TStream& stream) { return GetWriterClass()(stream); }
    virtual void BeginExport();
    // For formats whose rows cannot be empty: stops the run, before the
    // format writes anything, when every field of the source is left out.
    void RequireColumns() const;
    virtual void BeforeExport() {}
    virtual void AfterExport() {}
    virtual void EndExport();
    virtual void WriteCaptionRow() {}
    virtual void WriteDataRow() {}
    // Whether the format's WriteDataRow takes each cell's text once, in
    // column order, from AppendColDataSt with needFormat set, and reads
    // nothing else of the row, so that a width pass may keep the rendered
    // cells for it (KeepsRenderedRows). BeforeExport and AfterExport then
    // run with the source past the rows written.
    virtual bool DataRowsAreCellsOnly() const { return false; }

    void Notification(TComponent* component, TOperation operation) override;

    // The record loop; ExportToStream runs it with the writer in place.
    void DoExport();

    // The field a column reads on a dataset or data-grid source (none for
    // list views, string grids and grid columns without a field). Formats
    // use it to take typed values without a round trip through text.
    TField* ColumnField(const TLumarColumn& column) const;
    // The field behind column `index` on the current row: while rows are
    // walked, looked up again only when the source's fields changed (see
    // WalkRows); through the adapter otherwise.
    TField* CellField(int index) const {
        // Inline: every cell asks.
        if (FRowFieldsValid) return FRowFields[static_cast<size_t>(index)];
        return ColumnField(FColumns->Items(index));
    }
    // Adds the loaded values' replaced characters to each column's count.
    void CountReplacedChars();
    // Whether column `index` holds a misfit on this row (see StrictTypes).
    bool ColIsMisfit(int index) const;
    // Whether a cell of column `index` can hold text, whatever the column's
    // type; a format whose cells of some types take only their type's
    // values (a DBF date field) says no for those columns.
    virtual bool CanHoldText(int index) const { return true; }

private:
    // Points a source reference at `value`, keeping the free notifications
    // in line (defined where the source classes are complete).
    template <class T>
    void SetReference(T*& reference, T* value);
    TLumarRowWindow RowWindow() const { return {FCounter, FSkipRecCount, FExportRecCount}; }
    const std::string& RawCellText(const TLumarColumn& column) const;
    // Looks up the fields of the row about to be walked, and notes the
    // source's fields stamp.
    void LookUpRowFields();
    // Whether the fields looked up last still stand: the same adapter, whose
    // stamp has not changed.
    bool FieldsStayPut() const;
    // The engine's text of cell `index` (before OnGetExportText) appended
    // to `out`.
    void RenderCell(int index, bool needFormat, std::string& out);
    // Appends the formatted cell of `column` to `out`.
    void RenderFormatted(int index, const TLumarColumn& column, TField* field, std::string& out);
    // The plain-data form of numbers and Booleans (Formats.PlainData),
    // appended; false for the other column types, which keep their
    // pictures.
    bool RenderPlain(const TLumarColumn& column, TField* field, std::string& out);
    const TFloatPicture& FloatPicture(int index, const std::string& picture);
    const TDateTimePicture& DateTimePicture(int index, const std::string& picture);
    // A misfit in column `index` is about to be written: stops the run
    // (StrictTypes, or a cell that cannot hold text) or counts it, once per
    // data row.
    void AcceptMisfit(int index, const TField& field);
    // Counts a misfit of column `index` in the data row being written.
    void CountMisfit(int index, std::string_view message);
    // What the kept row about to be written counts (see TRenderedRows).
    void NoteKeptCounts(TRenderedRows& rows);
    void CountKeptRow(const TRenderedRows& rows);
    // The data loop over the rows the width pass kept.
    void WriteKeptRows();
    static const TClassInfo& DeclaredClassInfo();

    TLumarSource FExportSource = esDataSet;
    TLumarSourceRefs FSourceRefs;
    TStringList FExportedFields;
    bool FCurrentRecordOnly = false;
    bool FGoToFirstRecord = true;
    int32_t FExportRecCount = 0;
    int32_t FSkipRecCount = 0;
    bool FOnlyVisibleFields = false;
    bool FAutoCalcStrType = false;
    std::string FVersion = "2.25";
    bool FStrictTypes = false;

    TStringList FHeader, FFooter, FCaptions, FUserFormats, FColumnsWidth, FColumnsAlign, FColumnsLength;
    bool FAllowCaptions = true;
    TLumarFormats FFormats;
    bool FAutoCalcColWidth = false;
    std::string FTitle;

    std::unique_ptr<TLumarColumns> FColumns;
    std::unique_ptr<TLumarWriter> FWriter;
    int32_t FCounter = 0;
    int64_t FDataRowsWritten = 0;
    bool FAborted = false;
    TColumnWarnings FWarnings;
    // Misfits are counted while data rows are written, not in the passes
    // before (the width pass renders the same cells); per column, the data
    // row last counted, since a format may render a cell twice.
    bool FWritingDataRow = false;
    std::vector<int64_t> FMisfitCounted;
    // The adapter of FSourceKind over FSourceRefs; made again when the kind
    // changes and at the start of every run.
    mutable std::unique_ptr<TLumarSourceAdapter> FSource;
    TLumarSourceAdapter& MakeSource() const;
    mutable TLumarSource FSourceKind = esDataSet;
    // Parsed pictures, reused while a column's picture stays the same, and
    // each column's last one.
    std::vector<std::unique_ptr<TFloatPicture>> FFloatPictures;
    std::vector<std::unique_ptr<TDateTimePicture>> FDateTimePictures;
    std::vector<const TFloatPicture*> FColumnFloatPictures;
    std::vector<const TDateTimePicture*> FColumnDateTimePictures;
    // While a walk runs no host code, each column's last picture is its
    // picture (see WalkRows).
    bool FPicturesStayPut = false;
    size_t FRowSizeHint = 0;   // GetDataRow's starting capacity
    std::string FRowBuffer;    // DataRow's row
    bool FAppendCells = false;
    // The fields of the row being walked (valid while FRowFieldsValid).
    std::vector<TField*> FRowFields;
    bool FRowFieldsValid = false;
    const TLumarSourceAdapter* FFieldsSource = nullptr;   // where they were looked up
    uint64_t FFieldsStamp = 0;                            // and its stamp then
    std::string FCellScratch;   // a picture's output before NormalString
    // The rows the width pass rendered and kept for the data loop; none
    // when the loop reads the source.
    std::unique_ptr<TRenderedRows> FKeptRows;
};

}  // namespace lumar
