#pragma once
// The export dialog's own column list: the columns of the source as the
// dialog's settings describe them, before any export exists. The fields,
// formats and captions pages are filled from it; it is built by the same
// column procedure as an export's column list, over the dialog component's
// source references and per-column settings, with two differences: large
// objects are listed (the user may choose them), and there is no SQL type
// and no length.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LumarTypes.h"

namespace lumar {

class TLumarDialog;
class TLumarDialogColumns;

struct TLumarDialogColumn {
    TLumarDialogColumns* Columns = nullptr;   // the list that owns the column
    int32_t Number = 0;                       // field, grid column or list column in the source
    std::string Name;                         // key of the per-column settings
    std::string Caption;
    TLumarColType ColType = ectUnknown;
    std::string Format;                       // picture
    int32_t Width = 0;
    TLumarColAlign Align = ecaLeft;

    // The first six types take a picture.
    bool CanBeFormatted() const { return ColType <= ectDateTime; }
    // The picture is the dialog's common picture for the type (ignoring case).
    bool IsDefaultFormat() const;
    // A large object (memo, picture, ...) of a dataset or data-grid source.
    bool IsBlob() const;
};

class TLumarDialogColumns {
public:
    explicit TLumarDialogColumns(TLumarDialog& dialog) : FDialog(dialog) {}
    TLumarDialogColumns(const TLumarDialogColumns&) = delete;
    TLumarDialogColumns& operator=(const TLumarDialogColumns&) = delete;

    TLumarDialog& Dialog() const { return FDialog; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TLumarDialogColumn& Items(int index) const;
    TLumarDialogColumn& operator[](int index) const { return Items(index); }
    void Put(int index, std::unique_ptr<TLumarDialogColumn> column);
    int Add(std::unique_ptr<TLumarDialogColumn> column);
    void Delete(int index);
    void Clear() { FItems.clear(); }

    // Rebuilds the list from the dialog's source and settings. A source
    // column that yields no column (an invisible field with
    // OnlyVisibleFields, a grid column without a field, an exported name
    // that finds nothing) is left out and the list goes on with the next.
    // A dataset fails with the data-access layer's field-not-found error for
    // an exported name it lacks.
    void Fill();

    // IsBlob of the (last) column named `name`, ignoring case; false when
    // there is none.
    bool ColumnIsBlob(std::string_view name) const;

private:
    TLumarDialog& FDialog;
    std::vector<std::unique_ptr<TLumarDialogColumn>> FItems;
};

}  // namespace lumar
