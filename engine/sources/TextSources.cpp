/*
 * Answers an export's questions from controls that hold only text. The list view is read by
 * arithmetic: counter plus skip count picks the item, and Next does nothing. The string grid is
 * read by moving: First and Next set its current row, and CellText reads that row. Both end tests
 * compare the engine's counter with RowsCovered, so the counter must advance together with Next.
 */
#include "engine/sources/TextSources.h"

#include <algorithm>

#include "engine/LumarColumns.h"
#include "engine/LumarCommon.h"
#include "engine/LumarConvert.h"
#include "engine/sources/ColumnSizes.h"
#include "platform/data/ListView.h"
#include "platform/data/StringGrid.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

const std::string kNoText;

// The text of column `p` of a list item: its caption for column 0, else
// its sub-item p - 1; a missing sub-item is empty.
const std::string& ItemText(const TListItem& item, int32_t p) {
    if (p == 0) return item.Caption;
    const int sub = p - 1;
    // An item may have fewer sub-items than the list has columns: with one sub-item, column 1
    // reads SubItems[0] and column 2 gives the empty text.
    return sub >= 0 && sub < item.SubItems.Count() ? item.SubItems[sub] : kNoText;
}

TLumarColType Guessed(const std::string& text, const TLumarTypeGuess& guess) {
    return CalcStringType(text, guess.BooleanTrue, guess.BooleanFalse);
}

}  // namespace

// -------------------------------------------------------- TTextSourceBase

std::string TTextSourceBase::ColumnSQLType(const TLumarColumn& column) const { return LumarType2SQLType(column); }

int32_t TTextSourceBase::StringLength(int32_t) const { return kMaxStringLength; }

// -------------------------------------------------------- TListViewSource

bool TListViewSource::IsAssigned() const { return FRefs.ListView != nullptr; }
bool TListViewSource::IsEmpty() const { return !FRefs.ListView || FRefs.ListView->ItemCount() == 0; }
void TListViewSource::DisableControls() { FRefs.ListView->BeginUpdate(); }

void TListViewSource::EnableControls() {
    if (FRefs.ListView) FRefs.ListView->EndUpdate();
}

void TListViewSource::NarrowRowWindow(int32_t& skipRecCount, int32_t& exportRecCount) const {
    const int32_t items = FRefs.ListView->ItemCount();
    // With 10 items a skip of 15 becomes 10, which leaves no rows to cover. A negative skip passes
    // through unchanged.
    skipRecCount = std::min(skipRecCount, items);
    // Zero or less means no limit and must stay so; with 10 items, 50 becomes 10.
    if (exportRecCount > 0) exportRecCount = std::min(exportRecCount, items);
}

// Moves only the focus. The item read follows the counter, so a new walk also needs the counter
// back at its start.
void TListViewSource::First() { FRefs.ListView->SetFocusedIndex(0); }

bool TListViewSource::Eof(const TLumarRowWindow& window) const {
    // Rows are addressed by counting; the end also comes when the addressed
    // item would lie past the last one (a negative skip).
    const int32_t items = FRefs.ListView->ItemCount();
    // The sum is made in 64 bits because two large 32-bit counts could overflow.
    const int64_t item = static_cast<int64_t>(window.Counter) + std::max(0, window.SkipRecCount);
    // With 10 items and a skip of -2, RowsCovered gives 12; the second test ends the walk at
    // counter 10, where item 10 would be read.
    return window.Counter >= window.RowsCovered(items) || item >= items;
}

// The bookmark is a plain item index, so there is nothing to release. A negative index, as with no
// selection, becomes item 0.
TBookmark TListViewSource::GetBookmark() { return std::max(0, FRefs.ListView->SelectedIndex()); }
void TListViewSource::GoToBookmark(TBookmark bookmark) { FRefs.ListView->SetFocusedIndex(static_cast<int>(bookmark)); }
int TListViewSource::ColumnCount() const { return FRefs.ListView->ColumnCount(); }

int32_t TListViewSource::FindColumn(const std::string& name, bool) const {
    // The last column with that caption counts.
    int32_t result = -1;
    // There is no break, so a later match replaces an earlier one: if columns 0 and 2 share the
    // caption, the result is 2.
    for (int c = 0; c < FRefs.ListView->ColumnCount(); ++c)
        if (SameText(FRefs.ListView->Columns(c).Caption, name)) result = c;
    return result;
}

std::string TListViewSource::ColumnName(int32_t p) const { return FRefs.ListView->Columns(p).Caption; }
std::string TListViewSource::ColumnCaption(int32_t p) const { return FRefs.ListView->Columns(p).Caption; }

int32_t TListViewSource::ColumnWidth(int32_t p) const {
    // The same rule as PixelsToChars, but measured through the control: a width of 100 at 7 pixels
    // a character gives 14.
    const int x = GetTextWidth(FRefs.ListView, "X");
    return FRefs.ListView->Columns(p).Width / (x > 0 ? x : 8);
}

TLumarColType TListViewSource::ColumnType(int32_t p, const TLumarTypeGuess& guess) const {
    // The count is tested first because the guess reads item 0, whatever the skip count is.
    if (!guess.Enabled || FRefs.ListView->ItemCount() == 0) return ectString;
    return Guessed(ItemText(FRefs.ListView->Items(0), p), guess);
}

void TListViewSource::ListColumnNames(TStringList& names) const {
    for (int i = 0; i < FRefs.ListView->ColumnCount(); ++i) names.Add(FRefs.ListView->Columns(i).Caption);
}

const std::string& TListViewSource::CellText(int32_t p, const TLumarRowWindow& window) const {
    // A negative skip count addresses from the first item.
    const int64_t k = static_cast<int64_t>(window.Counter) + std::max(0, window.SkipRecCount);
    const TListView* lv = FRefs.ListView;
    // The range is checked on the 64-bit value, before the cast to int below. Counter 4 with a
    // skip of 3 reads item 7, or gives empty text in a list of 7.
    if (!lv || k < 0 || k >= lv->ItemCount()) return kNoText;
    return ItemText(lv->Items(static_cast<int>(k)), p);
}

// ------------------------------------------------------ TStringGridSource

bool TStringGridSource::IsAssigned() const { return FRefs.StringGrid != nullptr; }

bool TStringGridSource::IsEmpty() const {
    // Fixed rows are not data: a grid of one row that is fixed has nothing to export.
    return !FRefs.StringGrid || FRefs.StringGrid->RowCount() == FRefs.StringGrid->FixedRows();
}

void TStringGridSource::First() {
    TStringGrid* g = FRefs.StringGrid;
    // Left set from an earlier walk, the flag would end this one before its first row.
    FPastEnd = false;
    // With 5 rows and 1 fixed this is row 1. When all rows are fixed, the last row is taken, so
    // the index stays within the grid.
    g->SetRow(std::min(g->FixedRows(), g->RowCount() - 1));
}

// On the last row the grid stays where it is and only the flag records the step, since the row
// number alone could not show the end.
void TStringGridSource::Next() {
    TStringGrid* g = FRefs.StringGrid;
    if (g->Row() < g->RowCount() - 1)
        g->SetRow(g->Row() + 1);
    else
        FPastEnd = true;
}

bool TStringGridSource::Eof(const TLumarRowWindow& window) const {
    const TStringGrid* g = FRefs.StringGrid;
    // With 5 rows and 1 fixed the count allows 4 records. A walk begun at row 3 writes rows 3 and
    // 4, and then the flag ends it at counter 2.
    return window.Counter >= window.RowsCovered(g->RowCount() - g->FixedRows()) || FPastEnd;
}

TBookmark TStringGridSource::GetBookmark() { return FRefs.StringGrid->Row(); }

void TStringGridSource::GoToBookmark(TBookmark bookmark) {
    // A finished walk may have left the flag set; going back to a row makes that row readable
    // again.
    FPastEnd = false;
    FRefs.StringGrid->SetRow(static_cast<int>(bookmark));
}

int TStringGridSource::ColumnCount() const { return FRefs.StringGrid->ColCount(); }

int32_t TStringGridSource::FindColumn(const std::string& name, bool) const {
    int32_t n;
    // The reverse of ColumnName: "2" gives column 2, and text that is no number gives -1.
    return TryStrToInt(name, n) ? n : -1;
}

std::string TStringGridSource::ColumnName(int32_t p) const { return std::to_string(p); }
// The prefix belongs to the caption only; FindColumn could not parse it in a name.
std::string TStringGridSource::ColumnCaption(int32_t p) const { return "ColNo_" + std::to_string(p); }

int32_t TStringGridSource::ColumnWidth(int32_t p) const {
    return PixelsToChars(FRefs.StringGrid->ColWidths(p), FRefs.StringGrid->Canvas());
}

TLumarColType TStringGridSource::ColumnType(int32_t p, const TLumarTypeGuess& guess) const {
    if (!guess.Enabled) return ectString;
    // The sample is the row current at the time of the call, so types asked for after the walk has
    // moved may come out differently.
    return Guessed(FRefs.StringGrid->Cells(p, FRefs.StringGrid->Row()), guess);
}

void TStringGridSource::ListColumnNames(TStringList& names) const {
    for (int i = 0; i < FRefs.StringGrid->ColCount(); ++i) names.Add(std::to_string(i));
}

const std::string& TStringGridSource::CellText(int32_t p, const TLumarRowWindow&) const {
    const TStringGrid* g = FRefs.StringGrid;
    // The window is not needed, because First and Next have already placed the grid on the row to
    // read.
    return g ? g->Cells(p, g->Row()) : kNoText;
}

}  // namespace lumar
