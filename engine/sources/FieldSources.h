#pragma once
// Adapters of the two sources whose columns are fields: a dataset, and a
// data grid, whose columns name fields of the dataset behind it. Both
// navigate that dataset; they differ in what a column is.

#include "engine/sources/LumarSource.h"

namespace lumar {

class TCanvas;

// Navigation, bookmarks and control disabling over a dataset, and the
// column metadata that a field supplies.
class TFieldSourceBase : public TLumarSourceAdapter {
public:
    explicit TFieldSourceBase(const TLumarSourceRefs& refs) : FRefs(refs) {}

    bool IsActive() const override;
    bool IsEmpty() const override;
    void DisableControls() override;
    void EnableControls() override;

    void First() override;
    void Next() override;
    bool Eof(const TLumarRowWindow& window) const override;
    TBookmark GetBookmark() override;
    void GoToBookmark(TBookmark bookmark) override;
    void FreeBookmark(TBookmark bookmark) noexcept override;

    bool IsListed(int32_t p, bool onlyVisibleFields, bool leaveOutBlobs) const override;
    std::string ColumnName(int32_t p) const override;
    TLumarColType ColumnType(int32_t p, const TLumarTypeGuess& guess) const override;
    std::string ColumnSQLType(const TLumarColumn& column) const override;
    int32_t StringLength(int32_t p) const override;
    void ListColumnNames(TStringList& names) const override;
    const std::string& CellText(int32_t p, const TLumarRowWindow& window) const override;

protected:
    // The dataset walked: the source itself, or the one behind the grid.
    virtual TDataSet* Data() const = 0;
    // The field of the column at `p` as the column metadata reads it (an
    // index out of range fails the way the source's own lists do).
    virtual TField* ColumnField(int32_t p) const = 0;

    const TLumarSourceRefs& FRefs;
};

class TDataSetSource final : public TFieldSourceBase {
public:
    using TFieldSourceBase::TFieldSourceBase;

    bool IsAssigned() const override;
    int ColumnCount() const override;
    int32_t FindColumn(const std::string& name, bool onlyVisibleFields) const override;
    std::string ColumnCaption(int32_t p) const override;
    int32_t ColumnWidth(int32_t p) const override;
    TField* Field(int32_t p) const override;
    bool FieldsStamp(uint64_t& stamp) const override;

protected:
    TDataSet* Data() const override;
    TField* ColumnField(int32_t p) const override;
};

class TDBGridSource final : public TFieldSourceBase {
public:
    using TFieldSourceBase::TFieldSourceBase;

    bool IsAssigned() const override;
    int ColumnCount() const override;
    int32_t FindColumn(const std::string& name, bool onlyVisibleFields) const override;
    std::string ColumnCaption(int32_t p) const override;
    int32_t ColumnWidth(int32_t p) const override;
    TField* Field(int32_t p) const override;
    // A grid column finds its field by name, in whatever dataset the grid
    // shows: no stamp covers that.
    bool FieldsStamp(uint64_t&) const override { return false; }

protected:
    TDataSet* Data() const override;
    TField* ColumnField(int32_t p) const override;
};

}  // namespace lumar
