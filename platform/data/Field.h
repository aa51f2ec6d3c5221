#pragma once
// A field of a dataset: metadata (name, label, type, size, width,
// visibility) and the value it holds on the dataset's current record.
//
// A dataset hands the field its value either as text or as a typed value
// (number, date-time, boolean); the plain text form is then derived on
// demand, once per record. Typed values let the engine skip a
// text round trip when it formats numbers and dates.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/FieldTypes.h"
#include "platform/rtl/DateUtils.h"

namespace lumar {

class TDataSet;

class TField {
public:
    TField(TDataSet* dataSet, std::string fieldName, TFieldType dataType, int size, int index);

    TDataSet* DataSet() const { return FDataSet; }
    const std::string& FieldName() const { return FFieldName; }
    TFieldType DataType() const { return FDataType; }
    // Declared size: maximum length in characters of a string field.
    int Size() const { return FSize; }
    int Index() const { return FIndex; }

    const std::string& DisplayLabel() const { return FDisplayLabel; }
    void SetDisplayLabel(std::string label) { FDisplayLabel = std::move(label); }
    // The label when one is set, otherwise the field name.
    const std::string& DisplayName() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
    // Width in characters for display; defaults by type (a string field's
    // size, 10 for a date, ...).
    int DisplayWidth() const { return FDisplayWidth; }
    void SetDisplayWidth(int width) { FDisplayWidth = width; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible) { FVisible = visible; }
    bool IsBlob() const { return IsBlobFieldType(FDataType); }

    // Value on the current record.
    bool IsNull() const { return FKind == kNull; }
    // Plain text form of the value: the text as stored for strings; decimal
    // digits for integers; the general float form for numbers; the locale's
    // short date, long time or both for dates and times; True or False for
    // booleans. Empty for null.
    const std::string& AsString() const;
    // The numeric value when the dataset supplied one (not text).
    bool TypedNumber(double& value) const;
    bool TypedInteger(int64_t& value) const;
    // The exact decimal text of a number with more digits than a double
    // keeps ("-12345678901234567890.123", '.' as the decimal point), when
    // the dataset supplied one; TypedNumber gives the nearest double.
    bool TypedDecimal(std::string_view& value) const;
    // The date-time value when the dataset supplied one (not text).
    bool TypedDateTime(TDateTime& value) const;
    // The Boolean value when the dataset supplied one (not text).
    bool TypedBoolean(bool& value) const;
    // The typed date-time cut the way its plain text cuts it (a date field's
    // text has no time, time texts stop at whole seconds), so that a value
    // renders the same whether the dataset delivered it typed or as text.
    bool TypedDateTimeAsText(TDateTime& value) const;
    // The value is text that does not read as the field's type (text in a
    // date field: SQLite does not enforce declared types). AsString gives
    // the text; the typed getters give nothing.
    bool IsMisfit() const { return FKind == kMisfit; }
    // Why the value does not fit, in the words an export that cannot keep
    // it as text stops with ("orders.db: column "shipped", row 4: "" is not
    // a valid date (YYYY-MM-DD)").
    const std::string& MisfitMessage() const { return FMisfitMessage; }

    // Set by datasets when they load a record.
    void SetNull();
    void SetText(std::string_view text);
    // Replaces the value with text built by the caller in the field's own
    // buffer (avoids a copy): clear, append, done.
    std::string& BeginText();
    // Replaces the value with UTF-8 text converted to the active code page,
    // remembering how many characters the code page lacked.
    void SetTextFromUtf8(std::string_view utf8);
    // Characters of the current value that the active code page lacked and
    // that became '?' (or U+FFFD for invalid UTF-8) when it was loaded.
    size_t ReplacedChars() const { return FReplaced; }
    // Characters of the field's name that the active code page lacked (set
    // by datasets whose names come as UTF-8).
    size_t NameReplacedChars() const { return FNameReplaced; }
    void SetNameReplacedChars(size_t n) { FNameReplaced = n; }
    void SetInteger(int64_t value);
    void SetFloat(double value);
    // A number as exact decimal text: an optional '-', digits, and '.' with
    // more digits; no leading or trailing zeros beyond one before the point.
    void SetDecimal(std::string_view text);
    void SetDateTime(TDateTime value);
    void SetBoolean(bool value);
    // A value that does not fit the field's type: its text and why.
    void SetMisfit(std::string_view text, std::string message, size_t replaced = 0);

private:
    enum TValueKind : uint8_t { kNull, kText, kInteger, kFloat, kDecimal, kDateTime, kBoolean, kMisfit };
    void RenderText() const;

    TDataSet* FDataSet;
    std::string FFieldName;
    std::string FDisplayLabel;
    TFieldType FDataType;
    int FSize;
    int FIndex;
    int FDisplayWidth;
    bool FVisible = true;

    TValueKind FKind = kNull;
    int64_t FInt = 0;
    double FFloat = 0;
    std::string FDecimal;   // kDecimal: the exact text
    std::string FMisfitMessage;   // kMisfit: why the text does not fit
    mutable bool FTextValid = true;
    mutable std::string FText;
    size_t FReplaced = 0;
    size_t FNameReplaced = 0;
};

}  // namespace lumar
