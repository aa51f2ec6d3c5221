// Cell rendering of TLumar: raw text from the source adapter, null values,
// pictures by column type, and the host's last word through OnGetExportText.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Lumar.h"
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
    const TField* f = ColumnField(FColumns->Items(index));
    return f && f->IsMisfit();
}

void TLumar::AcceptMisfit(int index, const TField& field) {
    if (FStrictTypes || !CanHoldText(index)) throw EDatabaseError(field.MisfitMessage());
    if (!FWritingDataRow) return;
    if (FMisfitCounted.size() <= static_cast<size_t>(index)) FMisfitCounted.resize(static_cast<size_t>(index) + 1, -1);
    int64_t& counted = FMisfitCounted[static_cast<size_t>(index)];
    if (counted == FDataRowsWritten) return;
    counted = FDataRowsWritten;
    FWarnings.Add(TColumnWarningKind::ValueAsText, FColumns->Items(index).Name, field.MisfitMessage());
}

bool TLumar::ColIsNull(int index) { return Source().IsNull(FColumns->Items(index).Number); }

const TFloatPicture& TLumar::FloatPicture(const std::string& picture) {
    for (const auto& p : FFloatPictures)
        if (p->Picture() == picture) return *p;
    FFloatPictures.push_back(std::make_unique<TFloatPicture>(picture));
    return *FFloatPictures.back();
}

const TDateTimePicture& TLumar::DateTimePicture(const std::string& picture) {
    for (const auto& p : FDateTimePictures)
        if (p->Picture() == picture) return *p;
    FDateTimePictures.push_back(std::make_unique<TDateTimePicture>(picture));
    return *FDateTimePictures.back();
}

namespace {

// The shortest text that reads back to the same double.
void AppendShortest(double value, std::string& text) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    text.append(buf, r.ptr);
}

}  // namespace

bool TLumar::RenderPlain(const TLumarColumn& column, std::string& text) {
    TField* field = ColumnField(column);
    switch (column.ColType) {
        case ectInteger:
        case ectFloat:
        case ectCurrency: {
            int64_t integer;
            double number;
            std::string_view decimal;
            text.clear();
            if (field && field->TypedInteger(integer))
                text = std::to_string(integer);
            else if (field && field->TypedDecimal(decimal))
                text = decimal;
            else if (field && field->TypedNumber(number))
                AppendShortest(number, text);
            else if (TryStrToInt64(RawCellText(column), integer))
                text = std::to_string(integer);
            else
                AppendShortest(StrToFloat(RawCellText(column)), text);
            return true;
        }
        case ectBoolean: {
            const std::string& raw = RawCellText(column);
            bool value = SameText(raw, "true") || SameText(raw, FFormats.BooleanTrue()) || raw == "1";
            text = value ? FFormats.BooleanTrue() : FFormats.BooleanFalse();
            return true;
        }
        default: return false;
    }
}

void TLumar::RenderFormatted(const TLumarColumn& column, std::string& text) {
    if (FFormats.PlainData() && RenderPlain(column, text)) return;
    const TFormatSettings& fs = FormatSettings();
    TField* field = ColumnField(column);
    switch (column.ColType) {
        case ectInteger: {
            // Integers are read as 64-bit values (databases keep them so);
            // the picture takes them exactly up to 2^53, the largest whole
            // number a double holds, and larger ones are written as plain
            // digits rather than rounded. Text that is no integer counts 0.
            constexpr int64_t kExact = int64_t{1} << 53;
            int64_t value = 0;
            if (!(field && field->TypedInteger(value)) && !TryStrToInt64(RawCellText(column), value)) value = 0;
            text.clear();
            if (value >= -kExact && value <= kExact)
                FloatPicture(column.Format).FormatTo(static_cast<double>(value), text, fs);
            else
                text = std::to_string(value);
            text = NormalString(text);
            break;
        }
        case ectFloat:
        case ectCurrency: {
            text.clear();
            // A number with more digits than a double keeps reaches the
            // picture as its exact text.
            std::string_view decimal;
            if (field && field->TypedDecimal(decimal)) {
                FloatPicture(column.Format).FormatDecimalTo(decimal, text, fs);
                text = NormalString(text);
                break;
            }
            double value;
            if (!(field && field->TypedNumber(value))) value = StrToFloat(RawCellText(column));
            FloatPicture(column.Format).FormatTo(value, text, fs);
            text = NormalString(text);
            break;
        }
        case ectDate:
        case ectTime:
        case ectDateTime: {
            TDateTime value;
            if (!(field && field->TypedDateTimeAsText(value))) value = StrToDateTime(RawCellText(column));
            text.clear();
            DateTimePicture(column.Format).FormatTo(value, text, fs);
            text = NormalString(text);
            break;
        }
        case ectString: text = NormalString(RawCellText(column)); break;
        case ectBoolean:
        case ectUnknown: text = RawCellText(column); break;
    }
}

std::string TLumar::GetColDataSt(int index, bool needFormat) {
    const TLumarColumn& column = FColumns->Items(index);
    std::string text;
    const TField* field = ColumnField(column);
    if (ColIsNull(index)) {
        text = FFormats.NullString();
    } else if (field && field->IsMisfit()) {
        // Its text, escaped where the engine escapes the column's formatted
        // values (the formats escape Booleans and unformatted values).
        AcceptMisfit(index, *field);
        const bool escaped = needFormat && column.ColType != ectBoolean && column.ColType != ectUnknown;
        text = escaped ? NormalString(field->AsString()) : field->AsString();
    } else {
        // Formatting reads the raw text only where it needs it: a typed
        // number or date goes to its picture without a text round trip.
        if (needFormat)
            RenderFormatted(column, text);
        else
            text = RawCellText(column);
    }
    if (OnGetExportText) OnGetExportText(*this, index, text);
    return text;
}

std::string TLumar::GetColData(int index, bool needFormat) { return GetColDataSt(index, needFormat); }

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
    for (int i = 0; i < FColumns->Count(); ++i) row += GetColData(i, needFormat);
    FRowSizeHint = row.size() + 16;
    return row;
}

}  // namespace lumar
