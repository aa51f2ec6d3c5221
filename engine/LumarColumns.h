#pragma once
// The column model of one export run: which source column each export
// column reads, under which name and caption, with which type, width,
// alignment, picture, SQL type and length.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LumarTypes.h"

namespace lumar {

class TLumar;

struct TLumarColumn {
    int32_t Number = 0;          // source position (field, grid column, list column)
    TLumarColType ColType = ectUnknown;
    std::string Name;            // key of the per-column settings
    std::string Caption;
    int32_t Width = 0;           // characters
    TLumarColAlign Align = ecaLeft;
    std::string Format;          // picture
    std::string SQLType;
    int32_t Length = 0;          // string columns only
    int32_t Tag = 0;             // scratch mark for formats
    // Characters of this column's exported values that the active code page
    // lacked and that became '?' (counted over the rows the run wrote).
    int64_t ReplacedChars = 0;

    bool IsNumeric() const { return IsNumericColType(ColType); }
    bool IsString() const { return IsStringColType(ColType); }
};

class TLumarColumns {
public:
    explicit TLumarColumns(TLumar& owner) : FOwner(owner) {}
    TLumarColumns(const TLumarColumns&) = delete;
    TLumarColumns& operator=(const TLumarColumns&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Inline: every cell of every row asks for its column.
    TLumarColumn& Items(int index) const {
        if (index < 0 || index >= Count()) ThrowIndexOutOfBounds(index);
        return *FItems[static_cast<size_t>(index)];
    }
    TLumarColumn& operator[](int index) const { return Items(index); }
    // Replaces entry `index`, taking ownership.
    void Put(int index, std::unique_ptr<TLumarColumn> column);
    int Add(std::unique_ptr<TLumarColumn> column);
    void Delete(int index);
    void Clear() { FItems.clear(); }

    // Builds the list from the owner's source and settings by the column
    // procedure (TLumarColumnRules). A source column that yields no export
    // column (a BLOB field, an invisible one with OnlyVisibleFields, an
    // exported name that finds nothing) is left out and the list goes on
    // with the next one.
    void Fill();
    // Source position for exported position `i`, or -1 when there is none.
    int32_t SetColumnNumber(int i) const;
    // Each fills one attribute of entry `index` from its Number, the source
    // and the owner's settings; later ones may rely on earlier ones.
    void SetColumnName(int index);
    void SetColumnType(int index);
    void SetColumnCaption(int index);
    void SetColumnWidth(int index);
    void SetColumnFormat(int index);
    void SetColumnAlign(int index);
    void SetColumnSQLType(int index);
    void SetColumnLength(int index);

    // Widens the columns to fit their captions and the rendered data of
    // the rows the run will write (a pass before the data loop).
    void AutoCalcColWidth();
    int IndexOfName(std::string_view name) const;
    void EmptyTags();

private:
    TLumar& FOwner;
    [[noreturn]] static void ThrowIndexOutOfBounds(int index);
    std::vector<std::unique_ptr<TLumarColumn>> FItems;
};

}  // namespace lumar
