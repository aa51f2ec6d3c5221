// Cell rendering of TLumar: raw text from the source adapter, null values,
// pictures by column type, and the host's last word through OnGetExportText.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/Lumar.h"
#include "engine/RenderedRows.h"
#include "platform/data/Field.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

TField* TLumar::ColumnField(const TLumarColumn& column) const { return Source().Field(column.Number); }

const std::string& TLumar::RawCellText(const TLumarColumn& column) const {
    return Source().CellText(column.Number, RowWindow());
}

bool TLumar::ColIsMisfit(int index) const {
    const TField* f = CellField(index);
    return f && f->IsMisfit();
}

void TLumar::AcceptMisfit(int index, const TField& field) {
    if (FStrictTypes || !CanHoldText(index)) throw EDatabaseError(field.MisfitMessage());
    if (FWritingDataRow) CountMisfit(index, field.MisfitMessage());
}

void TLumar::CountMisfit(int index, std::string_view message) {
    if (FMisfitCounted.size() <= static_cast<size_t>(index)) FMisfitCounted.resize(static_cast<size_t>(index) + 1, -1);
    int64_t& counted = FMisfitCounted[static_cast<size_t>(index)];
    if (counted == FDataRowsWritten) return;
    counted = FDataRowsWritten;
    FWarnings.Add(TColumnWarningKind::ValueAsText, FColumns->Items(index).Name, message);
}

bool TLumar::ColIsNull(int index) {
    const TField* f = CellField(index);
    return f && f->IsNull();
}

namespace {

template <class TWord>
TWord LoadWord(const char* p) {
    TWord w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Pictures are short and compared once per cell where host code may change
// them: a word at a time (the last word overlapping the one before), with
// no library call.
bool SamePicture(const std::string& a, const std::string& b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char *x = a.data(), *y = b.data();
    if (n >= 8) {
        for (size_t k = 0; k + 8 < n; k += 8)
            if (LoadWord<uint64_t>(x + k) != LoadWord<uint64_t>(y + k)) return false;
        return LoadWord<uint64_t>(x + n - 8) == LoadWord<uint64_t>(y + n - 8);
    }
    if (n >= 4)
        return LoadWord<uint32_t>(x) == LoadWord<uint32_t>(y) &&
               LoadWord<uint32_t>(x + n - 4) == LoadWord<uint32_t>(y + n - 4);
    for (size_t k = 0; k < n; ++k)
        if (x[k] != y[k]) return false;
    return true;
}

// The parsed picture for `picture`: column `index`'s last one when it still
// is that picture, otherwise one of `parsed` (made when new), remembered
// for the column.
// While `stayPut`, a column's picture stays the one found for it last.
template <class TPicture>
const TPicture& PictureFor(int index, const std::string& picture, std::vector<std::unique_ptr<TPicture>>& parsed,
                           std::vector<const TPicture*>& byColumn, bool stayPut) {
    const auto i = static_cast<size_t>(index);
    if (i < byColumn.size() && byColumn[i] && (stayPut || SamePicture(byColumn[i]->Picture(), picture)))
        return *byColumn[i];
    const TPicture* found = nullptr;
    for (const auto& p : parsed)
        if (p->Picture() == picture) found = p.get();
    if (!found) {
        parsed.push_back(std::make_unique<TPicture>(picture));
        found = parsed.back().get();
    }
    if (byColumn.size() <= i) byColumn.resize(i + 1, nullptr);
    byColumn[i] = found;
    return *found;
}

}  // namespace

const TFloatPicture& TLumar::FloatPicture(int index, const std::string& picture) {
    return PictureFor(index, picture, FFloatPictures, FColumnFloatPictures, FPicturesStayPut);
}

const TDateTimePicture& TLumar::DateTimePicture(int index, const std::string& picture) {
    return PictureFor(index, picture, FDateTimePictures, FColumnDateTimePictures, FPicturesStayPut);
}

namespace {

// The shortest text that reads back to the same double.
void AppendShortest(double value, std::string& text) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    text.append(buf, r.ptr);
}

void AppendInt64(int64_t value, std::string& text) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    text.append(buf, r.ptr);
}

}  // namespace

bool TLumar::RenderPlain(const TLumarColumn& column, TField* field, std::string& out) {
    switch (column.ColType) {
        case ectInteger:
        case ectFloat:
        case ectCurrency: {
            int64_t integer;
            double number;
            std::string_view decimal;
            if (field && field->TypedInteger(integer))
                AppendInt64(integer, out);
            else if (field && field->TypedDecimal(decimal))
                out += decimal;
            else if (field && field->TypedNumber(number))
                AppendShortest(number, out);
            else if (TryStrToInt64(RawCellText(column), integer))
                AppendInt64(integer, out);
            else
                AppendShortest(StrToFloat(RawCellText(column)), out);
            return true;
        }
        case ectBoolean: {
            const std::string& raw = RawCellText(column);
            bool value = SameText(raw, "true") || SameText(raw, FFormats.BooleanTrue()) || raw == "1";
            out += value ? FFormats.BooleanTrue() : FFormats.BooleanFalse();
            return true;
        }
        default: return false;
    }
}

void TLumar::AppendNormal(std::string_view s, std::string& out) {
    if (FAppendCells)
        AppendNormalString(s, out);
    else
        out += NormalString(std::string(s));
}

void TLumar::RenderFormatted(int index, const TLumarColumn& column, TField* field, std::string& out) {
    if (FFormats.PlainData() && RenderPlain(column, field, out)) return;
    const TFormatSettings& fs = FormatSettings();
    // Pictures write into the scratch text, which then goes through
    // NormalString.
    std::string& text = FCellScratch;
    text.clear();
    switch (column.ColType) {
        case ectInteger: {
            // Integers are read as 64-bit values (databases keep them so);
            // the picture takes them exactly up to 2^53, the largest whole
            // number a double holds, and larger ones are written as plain
            // digits rather than rounded; so are whole numbers beyond the
            // 64-bit signed range (an unsigned column's), which the source
            // hands over as exact text. Text that is no integer counts 0.
            constexpr int64_t kExact = int64_t{1} << 53;
            std::string_view beyond;
            if (field && field->TypedDecimal(beyond)) {
                text += beyond;
                break;
            }
            int64_t value = 0;
            if (!(field && field->TypedInteger(value)) && !TryStrToInt64(RawCellText(column), value)) value = 0;
            if (value >= -kExact && value <= kExact)
                FloatPicture(index, column.Format).FormatIntegerTo(value, text, fs);
            else
                AppendInt64(value, text);
            break;
        }
        case ectFloat:
        case ectCurrency: {
            // A number with more digits than a double keeps reaches the
            // picture as its exact text.
            std::string_view decimal;
            if (field && field->TypedDecimal(decimal)) {
                FloatPicture(index, column.Format).FormatDecimalTo(decimal, text, fs);
                break;
            }
            double value;
            if (!(field && field->TypedNumber(value))) value = StrToFloat(RawCellText(column));
            FloatPicture(index, column.Format).FormatTo(value, text, fs);
            break;
        }
        case ectDate:
        case ectTime:
        case ectDateTime: {
            TDateTime value;
            if (!(field && field->TypedDateTimeAsText(value))) value = StrToDateTime(RawCellText(column));
            DateTimePicture(index, column.Format).FormatTo(value, text, fs);
            break;
        }
        case ectString: AppendNormal(RawCellText(column), out); return;
        case ectBoolean:
        case ectUnknown: out += RawCellText(column); return;
    }
    AppendNormal(text, out);
}

bool TLumar::RendersOwnPictures() const {
    return FAppendCells && !OnGetExportText && !FFormats.PlainData();
}

bool TLumar::MeasuresByRange(int index) {
    const TLumarColumn& column = FColumns->Items(index);
    if (!RendersOwnPictures()) return false;
    if (column.ColType != ectInteger && column.ColType != ectFloat && column.ColType != ectCurrency) return false;
    return FloatPicture(index, column.Format).WidthFollowsMagnitude();
}

bool TLumar::RangeValue(int index, double& value) const {
    constexpr double kLimit = 1e15;
    const TField* field = CellField(index);
    if (!field || field->IsNull() || field->IsMisfit()) return false;
    int64_t integer;
    std::string_view decimal;
    if (FColumns->Items(index).ColType == ectInteger) {
        if (!field->TypedInteger(integer) || integer <= -kLimit || integer >= kLimit) return false;
        value = static_cast<double>(integer);
        return true;
    }
    if (field->TypedDecimal(decimal) || !field->TypedNumber(value)) return false;
    return value > -kLimit && value < kLimit;
}

int TLumar::MostDateColumns(int index) {
    const TLumarColumn& column = FColumns->Items(index);
    if (!RendersOwnPictures()) return -1;
    if (column.ColType != ectDate && column.ColType != ectTime && column.ColType != ectDateTime) return -1;
    return DateTimePicture(index, column.Format).MostColumns(FormatSettings());
}

bool TLumar::HoldsTypedDate(int index) const {
    const TField* field = CellField(index);
    TDateTime value;
    return field && !field->IsNull() && !field->IsMisfit() && field->TypedDateTimeAsText(value);
}

bool TLumar::RunsNoHostCodePerRow() const {
    return FAppendCells && !OnFetchedRecord && !OnExportedRecord && !OnSkippedRecord && !OnStopExport &&
           !OnGetExportText && !OnGetCellParams && !FWarnings.OnWarning;
}

bool TLumar::KeepsRenderedRows() const {
    return RunsNoHostCodePerRow() && DataRowsAreCellsOnly() && FGoToFirstRecord && !FCurrentRecordOnly;
}

void TLumar::AppendNumberCell(int index, double value, std::string& out) {
    FCellScratch.clear();
    FloatPicture(index, FColumns->Items(index).Format).FormatTo(value, FCellScratch, FormatSettings());
    AppendNormal(FCellScratch, out);
}

void TLumar::RenderCell(int index, bool needFormat, std::string& out) {
    const TLumarColumn& column = FColumns->Items(index);
    TField* field = CellField(index);
    // The string path asks ColIsNull, which a descendant may override.
    if (FAppendCells ? field && field->IsNull() : ColIsNull(index)) {
        out += FFormats.NullString();
    } else if (field && field->IsMisfit()) {
        // Its text, escaped where the engine escapes the column's formatted
        // values (the formats escape Booleans and unformatted values).
        AcceptMisfit(index, *field);
        const bool escaped = needFormat && column.ColType != ectBoolean && column.ColType != ectUnknown;
        if (escaped)
            AppendNormal(field->AsString(), out);
        else
            out += field->AsString();
    } else if (needFormat) {
        // Formatting reads the raw text only where it needs it: a typed
        // number or date goes to its picture without a text round trip.
        RenderFormatted(index, column, field, out);
    } else {
        out += RawCellText(column);
    }
}

void TLumar::AppendColDataSt(int index, bool needFormat, std::string& out) {
    if (FKeptRows && FWritingDataRow) {
        // The width pass rendered the row already.
        out += FKeptRows->Cell(index);
        return;
    }
    if (!OnGetExportText) return RenderCell(index, needFormat, out);
    // The host's handler has the last word on the cell's text.
    std::string text;
    RenderCell(index, needFormat, text);
    OnGetExportText(*this, index, text);
    out += text;
}

std::string TLumar::GetColDataSt(int index, bool needFormat) {
    std::string text;
    AppendColDataSt(index, needFormat, text);
    return text;
}

std::string TLumar::GetColData(int index, bool needFormat) {
    std::string text;
    AppendColData(index, needFormat, text);
    return text;
}

void TLumar::AppendCells(bool needFormat, std::string& row) {
    const int count = FColumns->Count();
    for (int i = 0; i < count; ++i) AppendCell(i, needFormat, row);
}

std::string TLumar::GetColCaption(int index) { return NormalString(FColumns->Items(index).Caption); }

std::string TLumar::GetCaptionRow() {
    std::string row;
    for (int i = 0; i < FColumns->Count(); ++i) row += GetColCaption(i);
    return row;
}

std::string TLumar::GetDataRow(bool needFormat) {
    std::string row;
    // Rows of one export are much alike: start with room for the last one.
    row.reserve(FRowSizeHint);
    AppendDataRow(needFormat, row);
    FRowSizeHint = row.size() + 16;
    return row;
}

const std::string& TLumar::DataRow(bool needFormat) {
    if (FAppendCells) {
        FRowBuffer.clear();
        AppendDataRow(needFormat, FRowBuffer);
    } else {
        FRowBuffer = GetDataRow(needFormat);
    }
    return FRowBuffer;
}

}  // namespace lumar
