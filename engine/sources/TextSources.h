#pragma once
// Adapters of the two sources that hold text only: a list view (items with
// sub-items) and a string grid (a matrix of cells). Neither has fields, so
// neither has null values; their column types are strings unless guessed
// from the text, and their rows are counted by the engine's record counter.

#include "engine/sources/LumarSource.h"

namespace lumar {

// SQL types and lengths of columns without fields.
class TTextSourceBase : public TLumarSourceAdapter {
public:
    explicit TTextSourceBase(const TLumarSourceRefs& refs) : FRefs(refs) {}

    bool IsActive() const override { return true; }
    void FreeBookmark(TBookmark) noexcept override {}
    bool IsListed(int32_t, bool, bool) const override { return true; }
    std::string ColumnSQLType(const TLumarColumn& column) const override;
    int32_t StringLength(int32_t) const override;

protected:
    const TLumarSourceRefs& FRefs;
};

// Rows are items, read by counting: the row of a walk is item counter +
// SkipRecCount. Item 0 stands for the column types.
class TListViewSource final : public TTextSourceBase {
public:
    using TTextSourceBase::TTextSourceBase;

    bool IsAssigned() const override;
    bool IsEmpty() const override;
    void DisableControls() override;
    void EnableControls() override;
    void NarrowRowWindow(int32_t& skipRecCount, int32_t& exportRecCount) const override;

    void First() override;
    void Next() override {}
    bool Eof(const TLumarRowWindow& window) const override;
    TBookmark GetBookmark() override;
    void GoToBookmark(TBookmark bookmark) override;

    int ColumnCount() const override;
    int32_t FindColumn(const std::string& name, bool onlyVisibleFields) const override;
    std::string ColumnName(int32_t p) const override;
    std::string ColumnCaption(int32_t p) const override;
    int32_t ColumnWidth(int32_t p) const override;
    TLumarColType ColumnType(int32_t p, const TLumarTypeGuess& guess) const override;
    void ListColumnNames(TStringList& names) const override;
    const std::string& CellText(int32_t p, const TLumarRowWindow& window) const override;
};

// Rows are the grid's rows below the fixed ones; the row read is the
// grid's current row, and columns are named by their numbers. The current
// row on which the export starts stands for the column types.
class TStringGridSource final : public TTextSourceBase {
public:
    using TTextSourceBase::TTextSourceBase;

    bool IsAssigned() const override;
    bool IsEmpty() const override;
    void DisableControls() override {}
    void EnableControls() override {}

    void First() override;
    void Next() override;
    bool Eof(const TLumarRowWindow& window) const override;
    TBookmark GetBookmark() override;
    void GoToBookmark(TBookmark bookmark) override;

    int ColumnCount() const override;
    int32_t FindColumn(const std::string& name, bool onlyVisibleFields) const override;
    std::string ColumnName(int32_t p) const override;
    std::string ColumnCaption(int32_t p) const override;
    int32_t ColumnWidth(int32_t p) const override;
    TLumarColType ColumnType(int32_t p, const TLumarTypeGuess& guess) const override;
    void ListColumnNames(TStringList& names) const override;
    const std::string& CellText(int32_t p, const TLumarRowWindow& window) const override;

private:
    // The walk tried to move below the last row: a walk that started below
    // the first data row reaches the last row before its count runs out,
    // and must not write that row twice.
    bool FPastEnd = false;
};

}  // namespace lumar
