#include "engine/LumarColumns.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Lumar.h"
#include "engine/LumarColumnRules.h"
#include "engine/LumarConsts.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TextMeasure.h"

namespace lumar {

void TLumarColumns::ThrowIndexOutOfBounds(int index) {
    throw EListError(Format("List index out of bounds (%d)", index));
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

namespace {

// The values of a number column that decide its widest text: the largest
// and smallest magnitude of each sign, and whether a zero came.
class TValueRange {
public:
    void Add(double v) {
        if (v > 0) {
            Widen(FPositive, v);
        } else if (v < 0) {
            Widen(FNegative, v);
        } else {
            FZero = true;
        }
    }
    std::vector<double> Candidates() const {
        std::vector<double> values;
        for (const TBounds& b : {FPositive, FNegative})
            if (b.Seen) values.insert(values.end(), {b.Low, b.High});
        if (FZero) values.push_back(0);
        return values;
    }

private:
    struct TBounds {
        bool Seen = false;
        double Low = 0, High = 0;
    };
    static void Widen(TBounds& b, double v) {
        if (!b.Seen || v < b.Low) b.Low = v;
        if (!b.Seen || v > b.High) b.High = v;
        b.Seen = true;
    }
    TBounds FPositive, FNegative;
    bool FZero = false;
};

}  // namespace

void TLumarColumns::AutoCalcColWidth() {
    TLumar& o = FOwner;
    // A width found is held to the cap of a width given: one huge cell is
    // written whole, but does not pad every other row to its width.
    auto widest = [](int32_t width, std::string_view text) {
        return std::min<int64_t>(std::max<int64_t>(width, static_cast<int64_t>(DisplayColumns(text))), kMaxTextWidth);
    };
    for (auto& c : FItems) c->Width = static_cast<int32_t>(widest(c->Width, c->Caption));
    auto widen = [this, &widest](int i, std::string_view text) {
        TLumarColumn& c = *FItems[static_cast<size_t>(i)];
        c.Width = static_cast<int32_t>(widest(c.Width, text));
    };
    // Where the rendered rows can be kept for the data loop, every cell is
    // rendered and measured once, and the source walked once.
    if (o.MeasureKeepingRows([&widen](int i, std::string_view text) { widen(i, text); })) return;
    // Number columns whose picture's width follows the magnitude are
    // measured once after the walk, from the range of their values; every
    // other cell is rendered as the data rows will render it.
    std::vector<char> byRange(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i) byRange[static_cast<size_t>(i)] = o.MeasuresByRange(i);
    std::vector<TValueRange> ranges(static_cast<size_t>(Count()));
    // Date columns whose picture fixes their widest text need their typed
    // cells rendered only until one of them is that wide.
    std::vector<int> mostDate(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i) mostDate[static_cast<size_t>(i)] = o.MostDateColumns(i);
    std::string cell;   // reused for every cell
    o.PrePass(
        [&] {
            for (int i = 0; i < Count(); ++i) {
                double value;
                if (byRange[static_cast<size_t>(i)] && o.RangeValue(i, value)) {
                    ranges[static_cast<size_t>(i)].Add(value);
                    continue;
                }
                const int most = mostDate[static_cast<size_t>(i)];
                if (most >= 0 && FItems[static_cast<size_t>(i)]->Width >= most && o.HoldsTypedDate(i)) continue;
                cell.clear();
                o.AppendColDataSt(i, true, cell);
                widen(i, cell);
            }
        },
        [&o] {
            if (o.OnFetchedRecord) o.OnFetchedRecord(o, o.RecordCounter());
        },
        TLumar::TAfterStop::GoBack);
    for (int i = 0; i < Count(); ++i) {
        for (double value : ranges[static_cast<size_t>(i)].Candidates()) {
            cell.clear();
            o.AppendNumberCell(i, value, cell);
            widen(i, cell);
        }
    }
}

}  // namespace lumar
