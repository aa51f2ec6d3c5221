/*
 * Builds the dialog's column list from the chosen source and answers questions about its columns.
 * Fill drops the old columns, lets the engine's column rules number and describe the source
 * positions, and keeps the results. Add and Put give a column a pointer back to its list, through
 * which it reaches the dialog; IsDefaultFormat and IsBlob therefore judge by the dialog's settings
 * at the time of the call, not by those of the last Fill.
 */
#include "dialog/LumarDialogColumns.h"

#include "dialog/LumarDialog.h"
#include "engine/LumarColumnRules.h"
#include "engine/sources/LumarSource.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

// The dialog's source references in the form the engine's adapters take.
TLumarSourceRefs SourceRefs(const TLumarDialog& d) { return {d.DataSet(), d.DBGrid(), d.ListView(), d.StringGrid()}; }

}  // namespace

bool TLumarDialogColumn::IsDefaultFormat() const {
    if (!Columns || !CanBeFormatted()) return false;
    const TLumarFormats& f = Columns->Dialog().Formats();
    const std::string* common = nullptr;
    switch (ColType) {
        case ectInteger: common = &f.IntegerFormat(); break;
        case ectFloat: common = &f.FloatFormat(); break;
        case ectCurrency: common = &f.CurrencyFormat(); break;
        case ectDate: common = &f.DateFormat(); break;
        case ectTime: common = &f.TimeFormat(); break;
        case ectDateTime: common = &f.DateTimeFormat(); break;
        default: return false;
    }
    return SameText(Format, *common);
}

bool TLumarDialogColumn::IsBlob() const {
    if (!Columns) return false;
    const TLumarDialog& d = Columns->Dialog();
    // Number is looked up in the source the dialog points to now, so after a change of source Fill
    // has to run before the answer fits the column again.
    const TField* field = MakeSourceAdapter(d.ExportSource(), SourceRefs(d))->Field(Number);
    return field && field->IsBlob();
}

// Columns are held by pointer, so a returned reference survives growth of the list, but not the
// replacement or deletion of that column or a new Fill.
TLumarDialogColumn& TLumarDialogColumns::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
    return *FItems[static_cast<size_t>(index)];
}

void TLumarDialogColumns::Put(int index, std::unique_ptr<TLumarDialogColumn> column) {
    // Called for its range check alone, which throws before anything is changed.
    Items(index);
    column->Columns = this;
    FItems[static_cast<size_t>(index)] = std::move(column);
}

int TLumarDialogColumns::Add(std::unique_ptr<TLumarDialogColumn> column) {
    column->Columns = this;
    FItems.push_back(std::move(column));
    return Count() - 1;
}

void TLumarDialogColumns::Delete(int index) {
    Items(index);
    FItems.erase(FItems.begin() + index);
}

bool TLumarDialogColumns::ColumnIsBlob(std::string_view name) const {
    // Searching backwards makes the last duplicate win: among "Id", "Name", "ID", a search for
    // "id" asks the column at index 2.
    for (int i = Count() - 1; i >= 0; --i)
        if (SameText(FItems[static_cast<size_t>(i)]->Name, name)) return FItems[static_cast<size_t>(i)]->IsBlob();
    return false;
}

// The export's column procedure over the dialog's source and settings.
// The dialog sets no lengths, and the SQL type and length the procedure
// also works out are not kept.
void TLumarDialogColumns::Fill() {
    // If a later step throws, the list stays empty or partly filled; the old columns do not come
    // back.
    Clear();
    const TLumarDialog& d = FDialog;
    const TLumarSourceRefs refs = SourceRefs(d);
    const std::unique_ptr<TLumarSourceAdapter> source = MakeSourceAdapter(d.ExportSource(), refs);
    const TStringList noLengths;
    const TLumarColumnSettings settings{d.ExportedFields(), d.OnlyVisibleFields(), d.AutoCalcStrType(),
                                        d.Formats(),        d.Captions(),          d.UserFormats(),
                                        d.ColumnsWidth(),   d.ColumnsAlign(),      noLengths};
    const TLumarColumnRules rules(*source, settings);
    for (int i = 0; i < rules.PositionCount(); ++i) {
        TLumarColumn c;
        c.Number = rules.Number(i, TBlobFields::Listed);
        // List index and source position can part here: if position 1 of three yields -1, position
        // 2 becomes Items(1), and Number still tells where it came from.
        if (c.Number == -1) continue;   // no column here; the later ones still count
        rules.Describe(c);
        auto column = std::make_unique<TLumarDialogColumn>();
        column->Number = c.Number;
        column->Name = c.Name;
        column->Caption = c.Caption;
        column->ColType = c.ColType;
        column->Format = c.Format;
        column->Width = c.Width;
        column->Align = c.Align;
        Add(std::move(column));
    }
}

}  // namespace lumar
