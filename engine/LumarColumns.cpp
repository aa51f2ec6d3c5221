#include "engine/LumarColumns.h"

#include <algorithm>

#include "engine/Lumar.h"
#include "engine/LumarColumnRules.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TextMeasure.h"

namespace lumar {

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
    const TLumarColumnRules rules = FOwner.ColumnRules();
    const int count = rules.PositionCount();
    for (int i = 0; i < count; ++i) {
        const int32_t number = rules.Number(i);
        if (number == -1) continue;   // no column here; the later ones still count
        auto column = std::make_unique<TLumarColumn>();
        column->Number = number;
        rules.Describe(Items(Add(std::move(column))));
    }
}

int32_t TLumarColumns::SetColumnNumber(int i) const { return FOwner.ColumnRules().Number(i); }
void TLumarColumns::SetColumnName(int index) { FOwner.ColumnRules().SetName(Items(index)); }
void TLumarColumns::SetColumnType(int index) { FOwner.ColumnRules().SetType(Items(index)); }
void TLumarColumns::SetColumnCaption(int index) { FOwner.ColumnRules().SetCaption(Items(index)); }
void TLumarColumns::SetColumnWidth(int index) { FOwner.ColumnRules().SetWidth(Items(index)); }
void TLumarColumns::SetColumnFormat(int index) { FOwner.ColumnRules().SetFormat(Items(index)); }
void TLumarColumns::SetColumnAlign(int index) { FOwner.ColumnRules().SetAlign(Items(index)); }
void TLumarColumns::SetColumnSQLType(int index) { FOwner.ColumnRules().SetSQLType(Items(index)); }
void TLumarColumns::SetColumnLength(int index) { FOwner.ColumnRules().SetLength(Items(index)); }

void TLumarColumns::AutoCalcColWidth() {
    TLumar& o = FOwner;
    for (auto& c : FItems) c->Width = std::max(c->Width, static_cast<int32_t>(DisplayColumns(c->Caption)));
    std::string cell;   // reused for every cell
    o.PrePass(
        [this, &o, &cell] {
            for (int i = 0; i < Count(); ++i) {
                cell.clear();
                o.AppendColDataSt(i, true, cell);
                const auto len = static_cast<int32_t>(DisplayColumns(cell));
                TLumarColumn& c = *FItems[static_cast<size_t>(i)];
                if (len > c.Width) c.Width = len;
            }
        },
        [&o] {
            if (o.OnFetchedRecord) o.OnFetchedRecord(o, o.RecordCounter());
        },
        TLumar::TAfterStop::GoBack);
}

}  // namespace lumar
