#include "dialog/LumarDialogColumns.h"

#include "dialog/LumarDialog.h"
#include "engine/Lumar.h"
#include "platform/data/DBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

const TField* SourceField(const TLumarDialog& d, int32_t number) {
    switch (d.ExportSource()) {
        case esDataSet:
            return d.DataSet() && number >= 0 && number < d.DataSet()->FieldCount() ? d.DataSet()->Fields(number)
                                                                                   : nullptr;
        case esDBGrid:
            return d.DBGrid() && number >= 0 && number < d.DBGrid()->ColumnCount() ? d.DBGrid()->Columns(number).Field()
                                                                                   : nullptr;
        default: return nullptr;
    }
}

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
    const TField* field = Columns ? SourceField(Columns->Dialog(), Number) : nullptr;
    return field && field->IsBlob();
}

TLumarDialogColumn& TLumarDialogColumns::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
    return *FItems[static_cast<size_t>(index)];
}

void TLumarDialogColumns::Put(int index, std::unique_ptr<TLumarDialogColumn> column) {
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
    for (int i = Count() - 1; i >= 0; --i)
        if (SameText(FItems[static_cast<size_t>(i)]->Name, name)) return FItems[static_cast<size_t>(i)]->IsBlob();
    return false;
}

// Interim, until the column procedure stands on its own: the export's
// column list does the work on a scratch export with the dialog's
// settings. Without exported names the scratch export is given every field
// name of a dataset or data grid, so that large objects are listed too.
void TLumarDialogColumns::Fill() {
    Clear();
    const TLumarDialog& d = FDialog;
    TLumar scratch;
    scratch.SetExportSource(d.ExportSource());
    scratch.SetDataSet(d.DataSet());
    scratch.SetDBGrid(d.DBGrid());
    scratch.SetListView(d.ListView());
    scratch.SetStringGrid(d.StringGrid());
    scratch.SetExportedFields(d.ExportedFields());
    scratch.SetOnlyVisibleFields(d.OnlyVisibleFields());
    scratch.SetAutoCalcStrType(d.AutoCalcStrType());
    scratch.SetFormats(d.Formats());
    scratch.SetCaptions(d.Captions());
    scratch.SetUserFormats(d.UserFormats());
    scratch.SetColumnsWidth(d.ColumnsWidth());
    scratch.SetColumnsAlign(d.ColumnsAlign());
    if (d.ExportedFields().Empty()) {
        TStringList names;
        if (d.ExportSource() == esDataSet && d.DataSet())
            for (int i = 0; i < d.DataSet()->FieldCount(); ++i) names.Add(d.DataSet()->Fields(i)->FieldName());
        if (d.ExportSource() == esDBGrid && d.DBGrid())
            for (int i = 0; i < d.DBGrid()->ColumnCount(); ++i)
                if (const TField* f = d.DBGrid()->Columns(i).Field()) names.Add(f->FieldName());
        scratch.SetExportedFields(names);
    }
    scratch.Columns().Fill();
    for (int i = 0; i < scratch.Columns().Count(); ++i) {
        const TLumarColumn& c = scratch.Columns()[i];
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
