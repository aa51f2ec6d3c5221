/*
 * Creates the adapter for a source kind and holds two answers common to the kinds: the rows a
 * window covers and whether a field is null.
 */
#include "engine/sources/LumarSource.h"

#include <algorithm>

#include "engine/sources/FieldSources.h"
#include "engine/sources/TextSources.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

int32_t TLumarRowWindow::RowsCovered(int32_t rows) const {
    const int32_t left = std::max(0, rows - SkipRecCount);
    // Of 10 rows with 3 skipped, 7 are left: an ExportRecCount of 5 gives 5, 20 gives 7, and 0
    // gives 7.
    return ExportRecCount < 1 ? left : std::max(0, std::min(ExportRecCount, left));
}

bool TLumarSourceAdapter::IsNull(int32_t p) const {
    const TField* f = Field(p);
    // Without a field the answer is false, never null.
    return f && f->IsNull();
}

std::unique_ptr<TLumarSourceAdapter> MakeSourceAdapter(TLumarSource kind, const TLumarSourceRefs& refs) {
    // No default: the compiler names a kind that has no adapter here.
    switch (kind) {
        case esDataSet: return std::make_unique<TDataSetSource>(refs);
        case esDBGrid: return std::make_unique<TDBGridSource>(refs);
        case esListView: return std::make_unique<TListViewSource>(refs);
        case esStringGrid: return std::make_unique<TStringGridSource>(refs);
    }
    throw Exception(Format("Unknown export source kind %d", static_cast<int>(kind)));
}

}  // namespace lumar
