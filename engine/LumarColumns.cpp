#include "engine/LumarColumns.h"

#include <algorithm>

#include "engine/Lumar.h"
#include "engine/LumarCommon.h"
#include "engine/LumarConsts.h"
#include "engine/LumarConvert.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {
constexpr int32_t kMaxStringLength = 254;

// Characters a pixel width holds, measured with the letter X.
int32_t PixelsToChars(int pixels, const TCanvas& canvas) {
    int x = canvas.TextWidth("X");
    if (x <= 0) x = 8;   // a canvas that measures nothing: count 8 pixels a character
    return pixels / x;
}
}  // namespace

TLumarColumn& TLumarColumns::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
    return *FItems[static_cast<size_t>(index)];
}

void TLumarColumns::Put(int index, std::unique_ptr<TLumarColumn> column) {
    Items(index);
    FItems[static_cast<size_t>(index)] = std::move(column);
}

int TLumarColumns::Add(std::unique_ptr<TLumarColumn> column) {
    FItems.push_back(std::move(column));
    return Count() - 1;
}

void TLumarColumns::Delete(int index) {
    Items(index);
    FItems.erase(FItems.begin() + index);
}

int TLumarColumns::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(FItems[static_cast<size_t>(i)]->Name, name)) return i;
    return -1;
}

void TLumarColumns::EmptyTags() {
    for (auto& c : FItems) c->Tag = 0;
}

void TLumarColumns::Fill() {
    const TLumar& o = FOwner;
    int count = 0;
    if (o.FExportedFields.Count() > 0) {
        count = o.FExportedFields.Count();
    } else {
        switch (o.FExportSource) {
            case esDataSet: count = o.FDataSet->FieldCount(); break;
            case esDBGrid: count = o.FDBGrid->ColumnCount(); break;
            case esListView: count = o.FListView->ColumnCount(); break;
            case esStringGrid: count = o.FStringGrid->ColCount(); break;
        }
    }
    for (int i = 0; i < count; ++i) {
        int32_t number = SetColumnNumber(i);
        if (number == -1) continue;   // no column here; the later ones still count
        auto column = std::make_unique<TLumarColumn>();
        column->Number = number;
        int index = Add(std::move(column));
        SetColumnName(index);
        SetColumnType(index);
        SetColumnCaption(index);
        SetColumnWidth(index);
        SetColumnFormat(index);
        SetColumnAlign(index);
        SetColumnSQLType(index);
        SetColumnLength(index);
    }
}

int32_t TLumarColumns::SetColumnNumber(int i) const {
    const TLumar& o = FOwner;
    auto usable = [&o](const TField* f) { return f && !f->IsBlob() && (!o.FOnlyVisibleFields || f->Visible()); };
    if (o.FExportedFields.Count() > 0) {
        const std::string& name = o.FExportedFields[i];
        switch (o.FExportSource) {
            case esDataSet: {
                const TField& f = o.FDataSet->FieldByName(name);
                if (o.FOnlyVisibleFields && !f.Visible()) return -1;
                return f.Index();
            }
            case esDBGrid: {
                int32_t result = -1;
                for (int c = 0; c < o.FDBGrid->ColumnCount(); ++c) {
                    const TField* f = o.FDBGrid->Columns(c).Field();
                    if (f && SameText(f->FieldName(), name) && (!o.FOnlyVisibleFields || f->Visible())) result = c;
                }
                return result;
            }
            case esListView: {
                int32_t result = -1;
                for (int c = 0; c < o.FListView->ColumnCount(); ++c)
                    if (SameText(o.FListView->Columns(c).Caption, name)) result = c;
                return result;
            }
            case esStringGrid: {
                int32_t n;
                return TryStrToInt(name, n) ? n : -1;
            }
        }
        return -1;
    }
    switch (o.FExportSource) {
        case esDataSet: return usable(o.FDataSet->Fields(i)) ? i : -1;
        case esDBGrid: return usable(o.FDBGrid->Columns(i).Field()) ? i : -1;
        default: return i;
    }
}

void TLumarColumns::SetColumnName(int index) {
    const TLumar& o = FOwner;
    TLumarColumn& c = Items(index);
    switch (o.FExportSource) {
        case esDataSet: c.Name = o.FDataSet->Fields(c.Number)->FieldName(); break;
        case esDBGrid: {
            const TField* f = o.FDBGrid->Columns(c.Number).Field();
            c.Name = f ? f->FieldName() : std::string();
            break;
        }
        case esListView: c.Name = o.FListView->Columns(c.Number).Caption; break;
        case esStringGrid: c.Name = std::to_string(c.Number); break;
    }
}

void TLumarColumns::SetColumnType(int index) {
    const TLumar& o = FOwner;
    TLumarColumn& c = Items(index);
    const TLumarFormats& fm = o.FFormats;
    switch (o.FExportSource) {
        case esDataSet: c.ColType = DataType2LumarColType(o.FDataSet->Fields(c.Number)); break;
        case esDBGrid: c.ColType = DataType2LumarColType(o.FDBGrid->Columns(c.Number).Field()); break;
        case esListView: {
            c.ColType = ectString;
            if (!o.FAutoCalcStrType || o.FListView->ItemCount() == 0) break;
            const TListItem& item = o.FListView->Items(0);
            std::string text;
            if (c.Number == 0)
                text = item.Caption;
            else if (c.Number - 1 < item.SubItems.Count())
                text = item.SubItems[c.Number - 1];
            c.ColType = CalcStringType(text, fm.BooleanTrue(), fm.BooleanFalse());
            break;
        }
        case esStringGrid:
            c.ColType = ectString;
            if (o.FAutoCalcStrType)
                c.ColType = CalcStringType(o.FStringGrid->Cells(c.Number, o.FStringGrid->Row()), fm.BooleanTrue(),
                                           fm.BooleanFalse());
            break;
    }
}

void TLumarColumns::SetColumnCaption(int index) {
    const TLumar& o = FOwner;
    TLumarColumn& c = Items(index);
    int line = o.FCaptions.IndexOfName(c.Name);
    if (line >= 0) {
        c.Caption = o.FCaptions.ValueFromIndex(line);
        return;
    }
    switch (o.FExportSource) {
        case esDataSet: c.Caption = o.FDataSet->Fields(c.Number)->DisplayName(); break;
        case esDBGrid: c.Caption = o.FDBGrid->Columns(c.Number).TitleCaption(); break;
        case esListView: c.Caption = o.FListView->Columns(c.Number).Caption; break;
        case esStringGrid: c.Caption = "ColNo_" + std::to_string(c.Number); break;
    }
}

void TLumarColumns::SetColumnWidth(int index) {
    TLumar& o = FOwner;
    TLumarColumn& c = Items(index);
    int line = o.FColumnsWidth.IndexOfName(c.Name);
    if (line >= 0) {
        int32_t w;
        c.Width = TryStrToInt(o.FColumnsWidth.ValueFromIndex(line), w) ? w : 0;
        if (c.Width > kMaxTextWidth)
            throw EPropertyError(Format(LEM_ColumnWidthTooLarge, c.Width, MessageValue(c.Name).c_str(), kMaxTextWidth));
        return;
    }
    switch (o.FExportSource) {
        case esDataSet: c.Width = o.FDataSet->Fields(c.Number)->DisplayWidth(); break;
        case esDBGrid: c.Width = PixelsToChars(o.FDBGrid->Columns(c.Number).Width(), o.FDBGrid->Canvas()); break;
        case esListView: {
            int x = GetTextWidth(o.FListView, "X");
            c.Width = o.FListView->Columns(c.Number).Width / (x > 0 ? x : 8);
            break;
        }
        case esStringGrid: c.Width = PixelsToChars(o.FStringGrid->ColWidths(c.Number), o.FStringGrid->Canvas()); break;
    }
    // A declared size is the source's word, not a setting: a huge one is
    // only padding, and is cut to what a reader takes.
    c.Width = std::min(c.Width, kMaxTextWidth);
}

void TLumarColumns::SetColumnFormat(int index) {
    const TLumar& o = FOwner;
    TLumarColumn& c = Items(index);
    const TLumarFormats& fm = o.FFormats;
    switch (c.ColType) {
        case ectInteger: c.Format = fm.IntegerFormat(); break;
        case ectFloat: c.Format = fm.FloatFormat(); break;
        case ectCurrency: c.Format = fm.CurrencyFormat(); break;
        case ectDate: c.Format = fm.DateFormat(); break;
        case ectTime: c.Format = fm.TimeFormat(); break;
        case ectDateTime: c.Format = fm.DateTimeFormat(); break;
        default: c.Format.clear(); break;
    }
    int line = o.FUserFormats.IndexOfName(c.Name);
    if (line >= 0) c.Format = o.FUserFormats.ValueFromIndex(line);
}

void TLumarColumns::SetColumnAlign(int index) {
    const TLumar& o = FOwner;
    TLumarColumn& c = Items(index);
    int line = o.FColumnsAlign.IndexOfName(c.Name);
    if (line >= 0) {
        std::string value = o.FColumnsAlign.ValueFromIndex(line);
        char first = value.empty() ? ' ' : AnsiUpperChar(value[0]);
        c.Align = first == 'C' ? ecaCenter : first == 'R' ? ecaRight : ecaLeft;
        return;
    }
    c.Align = c.IsNumeric() ? ecaRight : c.ColType == ectBoolean ? ecaCenter : ecaLeft;
}

void TLumarColumns::SetColumnSQLType(int index) {
    const TLumar& o = FOwner;
    TLumarColumn& c = Items(index);
    switch (o.FExportSource) {
        case esDataSet: c.SQLType = DataType2SQLType(o.FDataSet->Fields(c.Number)); break;
        case esDBGrid: c.SQLType = DataType2SQLType(o.FDBGrid->Columns(c.Number).Field()); break;
        case esListView:
        case esStringGrid: c.SQLType = LumarType2SQLType(c); break;
    }
}

void TLumarColumns::SetColumnLength(int index) {
    const TLumar& o = FOwner;
    TLumarColumn& c = Items(index);
    c.Length = 0;
    if (!c.IsString()) return;
    // ColumnsLength holds for every source: a declared size is no promise
    // about the data (SQLite does not enforce it), so the host must be able
    // to widen a field.
    int line = o.FColumnsLength.IndexOfName(c.Name);
    if (line >= 0) {
        int32_t n;
        c.Length = TryStrToInt(o.FColumnsLength.ValueFromIndex(line), n) ? n : kMaxStringLength;
        return;
    }
    switch (o.FExportSource) {
        case esDataSet: c.Length = std::min(o.FDataSet->Fields(c.Number)->Size(), kMaxStringLength); break;
        case esDBGrid: {
            const TField* f = o.FDBGrid->Columns(c.Number).Field();
            c.Length = f ? std::min(f->Size(), kMaxStringLength) : kMaxStringLength;
            break;
        }
        case esListView:
        case esStringGrid: c.Length = kMaxStringLength; break;
    }
}

void TLumarColumns::AutoCalcColWidth() {
    TLumar& o = FOwner;
    for (auto& c : FItems)
        if (static_cast<int32_t>(c->Caption.size()) > c->Width) c->Width = static_cast<int32_t>(c->Caption.size());
    TBookmark bookmark = o.GetBookmark();
    try {
        o.First();
        o.Skip(o.FSkipRecCount);
        o.FCounter = 0;
        for (;;) {
            if (o.Eof()) break;
            if (o.FExportRecCount != 0 && o.FCounter >= o.FExportRecCount) break;
            if (o.FAborted && !o.CanContinue()) break;
            for (int i = 0; i < Count(); ++i) {
                auto len = static_cast<int32_t>(o.GetColDataSt(i, true).size());
                TLumarColumn& c = *FItems[static_cast<size_t>(i)];
                if (len > c.Width) c.Width = len;
            }
            o.Next();
            if (o.OnFetchedRecord) o.OnFetchedRecord(o, o.FCounter);
        }
    } catch (...) {
        o.FreeBookmark(bookmark);
        throw;
    }
    o.GoToBookmark(bookmark);
    o.FreeBookmark(bookmark);
}

}  // namespace lumar
