#pragma once
// The format pictures and special texts of an export: how integers, floats,
// currency, dates and times are rendered, which texts count as true and
// false, and what a null value becomes.

#include <string>

#include "platform/rtl/Classes.h"

namespace lumar {

class TLumarFormats : public TPersistent {
    LUMAR_CLASS_INFO()
public:
    TLumarFormats() { ResetFormats(); }
    TLumarFormats(const TLumarFormats& other) : TPersistent(other) { Assign(other); }
    TLumarFormats& operator=(const TLumarFormats& other) {
        Assign(other);
        return *this;
    }

    // Sets every text to its default (the locale-derived ones read the
    // current locale now).
    void ResetFormats();
    // Settings for data that other programs read back: ISO 8601 dates and
    // times with seconds, PlainData numbers and Booleans ("true", "false"),
    // empty nulls, and number pictures without grouping or currency sign
    // (what workbooks show).
    void UsePlainData();

    const std::string& IntegerFormat() const { return FIntegerFormat; }
    const std::string& FloatFormat() const { return FFloatFormat; }
    const std::string& DateFormat() const { return FDateFormat; }
    const std::string& TimeFormat() const { return FTimeFormat; }
    const std::string& DateTimeFormat() const { return FDateTimeFormat; }
    const std::string& CurrencyFormat() const { return FCurrencyFormat; }
    const std::string& BooleanTrue() const { return FBooleanTrue; }
    const std::string& BooleanFalse() const { return FBooleanFalse; }
    const std::string& NullString() const { return FNullString; }
    // Plain data for other programs to read: numbers as the exact digits a
    // source holds (a double as the shortest text that reads back to the
    // same value, with '.'), whatever the number pictures say, and Boolean
    // columns as BooleanTrue and BooleanFalse. Workbooks keep typed cells
    // and show them with the pictures.
    bool PlainData() const { return FPlainData; }
    void SetPlainData(bool v) { FPlainData = v; }

    // An empty value stores the property's default: these texts are never
    // empty.
    void SetIntegerFormat(const std::string& v) { SetOrDefault(FIntegerFormat, v, DefaultIntegerFormat()); }
    void SetFloatFormat(const std::string& v) { SetOrDefault(FFloatFormat, v, DefaultFloatFormat()); }
    void SetDateFormat(const std::string& v) { SetOrDefault(FDateFormat, v, DefaultDateFormat()); }
    void SetTimeFormat(const std::string& v) { SetOrDefault(FTimeFormat, v, DefaultTimeFormat()); }
    void SetDateTimeFormat(const std::string& v) { SetOrDefault(FDateTimeFormat, v, DefaultDateTimeFormat()); }
    void SetCurrencyFormat(const std::string& v) { SetOrDefault(FCurrencyFormat, v, DefaultCurrencyFormat()); }
    void SetBooleanTrue(const std::string& v) { SetOrDefault(FBooleanTrue, v, DefaultBooleanTrue()); }
    void SetBooleanFalse(const std::string& v) { SetOrDefault(FBooleanFalse, v, DefaultBooleanFalse()); }
    // Stored as given, the empty text included.
    void SetNullString(const std::string& v) { FNullString = v; }

    static std::string DefaultIntegerFormat() { return "#,###,##0"; }
    static std::string DefaultFloatFormat() { return "#,###,##0.00"; }
    static std::string DefaultDateFormat();
    static std::string DefaultTimeFormat();
    static std::string DefaultDateTimeFormat();
    // "00.00" and the currency string: the symbol follows the digits
    // whatever the locale's own currency layout.
    static std::string DefaultCurrencyFormat();
    static std::string DefaultBooleanTrue() { return "true"; }
    static std::string DefaultBooleanFalse() { return "false"; }
    static std::string DefaultNullString() { return "null"; }

    void Assign(const TPersistent& source) override;

private:
    static void SetOrDefault(std::string& field, const std::string& value, const std::string& def) {
        if (value == field) return;
        field = value.empty() ? def : value;
    }

    std::string FIntegerFormat, FFloatFormat, FDateFormat, FTimeFormat, FDateTimeFormat, FCurrencyFormat,
        FBooleanTrue, FBooleanFalse, FNullString;
    bool FPlainData = false;
};

}  // namespace lumar
