#pragma once
// What the engine asks of a source, whatever its kind: one adapter per
// source kind (dataset, data grid, list view, string grid) answers for
// navigation, bookmarks, control disabling, column metadata, cell text and
// the field behind a column. The engine chooses the adapter once per run
// (MakeSourceAdapter) and never asks which kind it reads; a fifth kind is
// one more adapter and one more line in the factory.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/LumarTypes.h"
#include "platform/data/Bookmark.h"

namespace lumar {

class TDataSet;
class TDBGrid;
class TField;
class TListView;
class TStringGrid;
class TStringList;
struct TLumarColumn;

// The four source references a component holds; its source kind says which
// one is read. Adapters keep a reference to the component's own instance,
// so a reference cleared when its component is destroyed is seen at once.
struct TLumarSourceRefs {
    TDataSet* DataSet = nullptr;
    TDBGrid* DBGrid = nullptr;
    TListView* ListView = nullptr;
    TStringGrid* StringGrid = nullptr;
};

// Where a walk over the rows stands and which rows it covers: the run's
// record counter, SkipRecCount and ExportRecCount. A list view's rows are
// counted rather than navigated, so its end test and the row it reads come
// from here; a string grid's end test does too.
struct TLumarRowWindow {
    int32_t Counter = 0;
    int32_t SkipRecCount = 0;
    int32_t ExportRecCount = 0;

    // How many of `rows` rows a walk covers: those after the skipped ones,
    // at most ExportRecCount of them when that is 1 or more.
    int32_t RowsCovered(int32_t rows) const;
};

// How a source column's type is guessed from its text (list views and
// string grids with AutoCalcStrType).
struct TLumarTypeGuess {
    bool Enabled = false;
    std::string_view BooleanTrue;
    std::string_view BooleanFalse;
};

class TLumarSourceAdapter {
public:
    virtual ~TLumarSourceAdapter() = default;
    TLumarSourceAdapter() = default;
    TLumarSourceAdapter(const TLumarSourceAdapter&) = delete;
    TLumarSourceAdapter& operator=(const TLumarSourceAdapter&) = delete;

    // ---- the source object
    // False when an object this kind reads is missing (a data grid needs
    // its data source and that one's dataset as well).
    virtual bool IsAssigned() const = 0;
    virtual bool IsActive() const = 0;
    virtual bool IsEmpty() const = 0;
    // Attached controls stop (start again) following the source. Enabling
    // also works when the source object went away during the run.
    virtual void DisableControls() = 0;
    virtual void EnableControls() = 0;
    // A source whose rows are counted rather than navigated keeps the row
    // window within its rows (the list view); the component's settings keep
    // the narrowed values.
    virtual void NarrowRowWindow(int32_t& skipRecCount, int32_t& exportRecCount) const {}

    // ---- navigation; the record counter is the engine's
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof(const TLumarRowWindow& window) const = 0;
    virtual TBookmark GetBookmark() = 0;
    virtual void GoToBookmark(TBookmark bookmark) = 0;
    // Releasing a bookmark never fails, so guards may do it on unwinding.
    virtual void FreeBookmark(TBookmark bookmark) noexcept = 0;

    // ---- columns, by source position (field, grid column, list column,
    // string-grid column)
    virtual int ColumnCount() const = 0;
    // Position of the column an exported name stands for, -1 when none. A
    // dataset fails with the data-access layer's field-not-found error.
    virtual int32_t FindColumn(const std::string& name, bool onlyVisibleFields) const = 0;
    // Whether position `p` yields a column when no names are exported: a
    // field must exist, be visible with `onlyVisibleFields`, and be no
    // large object when `leaveOutBlobs`.
    virtual bool IsListed(int32_t p, bool onlyVisibleFields, bool leaveOutBlobs) const = 0;
    virtual std::string ColumnName(int32_t p) const = 0;
    virtual std::string ColumnCaption(int32_t p) const = 0;
    // Width in characters.
    virtual int32_t ColumnWidth(int32_t p) const = 0;
    virtual TLumarColType ColumnType(int32_t p, const TLumarTypeGuess& guess) const = 0;
    virtual std::string ColumnSQLType(const TLumarColumn& column) const = 0;
    // Length of a string column at `p` as the source declares it: a
    // field's size, at most 254; 254 for a source without sizes.
    virtual int32_t StringLength(int32_t p) const = 0;
    // Every column name the source offers (the fields editor's "available"
    // list); a closed dataset without fields is opened for it and closed
    // again.
    virtual void ListColumnNames(TStringList& names) const = 0;

    // ---- cells of the row the walk stands on
    virtual const std::string& CellText(int32_t p, const TLumarRowWindow& window) const = 0;
    // The field a column reads; none for list views and string grids.
    virtual TField* Field(int32_t p) const { return nullptr; }
    // A stamp that changes whenever Field may answer otherwise for some
    // position; false when the source cannot tell, and its fields must be
    // looked up again for every row. A source without fields never changes.
    virtual bool FieldsStamp(uint64_t& stamp) const {
        stamp = 0;
        return true;
    }
    bool IsNull(int32_t p) const;
};

// The adapter of `kind` over `refs`, which must outlive it.
std::unique_ptr<TLumarSourceAdapter> MakeSourceAdapter(TLumarSource kind, const TLumarSourceRefs& refs);

}  // namespace lumar
