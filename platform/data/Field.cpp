#include "platform/data/Field.h"

#include <charconv>
#include <cmath>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Locale.h"

namespace lumar {

static int DefaultDisplayWidth(TFieldType type, int size) {
    switch (type) {
        case ftString:
        case ftFixedChar:
        case ftWideString: return size > 0 ? size : 20;
        case ftSmallint: return 6;
        case ftWord: return 5;
        case ftInteger:
        case ftAutoInc: return 11;
        case ftLargeint: return 15;
        case ftBoolean: return 5;
        case ftFloat:
        case ftCurrency:
        case ftBCD:
        case ftFMTBcd: return 10;
        case ftDate: return 10;
        case ftTime: return 10;
        case ftDateTime:
        case ftTimeStamp: return 18;
        default: return 10;
    }
}

TField::TField(TDataSet* dataSet, std::string fieldName, TFieldType dataType, int size, int index)
    : FDataSet(dataSet),
      FFieldName(std::move(fieldName)),
      FDataType(dataType),
      FSize(size),
      FIndex(index),
      FDisplayWidth(DefaultDisplayWidth(dataType, size)) {}

const std::string& TField::AsString() const {
    if (!FTextValid) RenderText();
    return FText;
}

void TField::RenderText() const {
    FText.clear();
    switch (FKind) {
        case kNull:
        case kText:
        case kMisfit: break;
        case kInteger: {
            char buf[24];
            auto r = std::to_chars(buf, buf + sizeof buf, FInt);
            FText.assign(buf, r.ptr);
            break;
        }
        case kFloat: FloatToStrAppend(FFloat, FText, FormatSettings()); break;
        case kDecimal: DecimalToStrAppend(FDecimal, FText, FormatSettings()); break;
        case kBoolean: FText = FInt ? "True" : "False"; break;
        case kDateTime:
            if (FDataType == ftDate)
                FText = DateToStr(FFloat);
            else if (FDataType == ftTime)
                FText = TimeToStr(FFloat);
            else
                FText = DateTimeToStr(FFloat);
            break;
    }
    FTextValid = true;
}

bool TField::TypedNumber(double& value) const {
    if (FKind == kFloat || FKind == kDecimal) {
        value = FFloat;
        return true;
    }
    if (FKind == kInteger) {
        value = static_cast<double>(FInt);
        return true;
    }
    return false;
}

bool TField::TypedInteger(int64_t& value) const {
    if (FKind != kInteger) return false;
    value = FInt;
    return true;
}

bool TField::TypedDecimal(std::string_view& value) const {
    if (FKind != kDecimal) return false;
    value = FDecimal;
    return true;
}

bool TField::TypedDateTime(TDateTime& value) const {
    if (FKind != kDateTime) return false;
    value = FFloat;
    return true;
}

bool TField::TypedBoolean(bool& value) const {
    if (FKind != kBoolean) return false;
    value = FInt != 0;
    return true;
}

bool TField::TypedDateTimeAsText(TDateTime& value) const {
    if (FKind != kDateTime) return false;
    const double day = std::trunc(FFloat);
    // A date's text has no time: nothing more to work out.
    if (FDataType == ftDate) {
        value = day;
        return true;
    }
    const double ms = std::round(std::fabs(FFloat - day) * 86400000.0);
    const double seconds = std::floor(ms / 1000.0) / 86400.0;
    value = FDataType == ftTime ? seconds : day + (FFloat < 0 ? -seconds : seconds);
    return true;
}

void TField::SetNull() {
    FReplaced = 0;
    FKind = kNull;
    FText.clear();
    FTextValid = true;
}

void TField::SetText(std::string_view text) {
    FReplaced = 0;
    FKind = kText;
    FText.assign(text);
    FTextValid = true;
}

std::string& TField::BeginText() {
    FKind = kText;
    FText.clear();
    FTextValid = true;
    FReplaced = 0;
    return FText;
}

void TField::SetTextFromUtf8(std::string_view utf8) { FReplaced = Utf8ToAnsiAppend(utf8, BeginText()); }

void TField::SetMisfit(std::string_view text, std::string message, size_t replaced) {
    FReplaced = replaced;
    FKind = kMisfit;
    FText.assign(text);
    FTextValid = true;
    FMisfitMessage = std::move(message);
}

void TField::SetInteger(int64_t value) {
    FReplaced = 0;
    FKind = kInteger;
    FInt = value;
    FTextValid = false;
}

void TField::SetFloat(double value) {
    FReplaced = 0;
    FKind = kFloat;
    FFloat = value;
    FTextValid = false;
}

void TField::SetDecimal(std::string_view text) {
    FReplaced = 0;
    FKind = kDecimal;
    FDecimal.assign(text);
    FFloat = 0;
    std::from_chars(text.data(), text.data() + text.size(), FFloat);
    FTextValid = false;
}

void TField::SetDateTime(TDateTime value) {
    FReplaced = 0;
    FKind = kDateTime;
    FFloat = value;
    FTextValid = false;
}

void TField::SetBoolean(bool value) {
    FReplaced = 0;
    FKind = kBoolean;
    FInt = value ? 1 : 0;
    FTextValid = false;
}

}  // namespace lumar
