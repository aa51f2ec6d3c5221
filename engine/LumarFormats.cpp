/*
 * Holds the out-of-line part of the export's format settings: their registration as named
 * properties, the defaults taken from the locale, and the operations that set or copy them all
 * together. ResetFormats and UsePlainData write the fields directly and replace every one, so
 * whichever ran last decides the whole set. Assign passes most texts through the setters, which
 * put the default in place of an empty value.
 */
#include "engine/LumarFormats.h"

#include "platform/rtl/Locale.h"
#include "platform/rtl/Properties.h"

namespace lumar {

const TClassInfo& TLumarFormats::StaticClassInfo() {
    // A function-local static: the table is built on the first call, and later calls return the
    // same object.
    static const TClassInfo info("TLumarFormats", &TPersistent::StaticClassInfo(), [](TClassInfo& c) {
        // No declared defaults: every text is always stored.
        TPropertyBuilder<TLumarFormats> b(c);
        b.String("DateTimeFormat", &TLumarFormats::DateTimeFormat, &TLumarFormats::SetDateTimeFormat, std::nullopt);
        b.String("IntegerFormat", &TLumarFormats::IntegerFormat, &TLumarFormats::SetIntegerFormat, std::nullopt);
        b.String("CurrencyFormat", &TLumarFormats::CurrencyFormat, &TLumarFormats::SetCurrencyFormat, std::nullopt);
        b.String("FloatFormat", &TLumarFormats::FloatFormat, &TLumarFormats::SetFloatFormat, std::nullopt);
        b.String("DateFormat", &TLumarFormats::DateFormat, &TLumarFormats::SetDateFormat, std::nullopt);
        b.String("TimeFormat", &TLumarFormats::TimeFormat, &TLumarFormats::SetTimeFormat, std::nullopt);
        b.String("BooleanTrue", &TLumarFormats::BooleanTrue, &TLumarFormats::SetBooleanTrue, std::nullopt);
        b.String("BooleanFalse", &TLumarFormats::BooleanFalse, &TLumarFormats::SetBooleanFalse, std::nullopt);
        b.String("NullString", &TLumarFormats::NullString, &TLumarFormats::SetNullString, std::nullopt);
        // Unlike the texts, this property declares a default. It has to stay equal to the value
        // ResetFormats sets, or a setting left out as default would read back differently.
        b.Bool("PlainData", &TLumarFormats::PlainData, &TLumarFormats::SetPlainData, false);
    });
    return info;
}

std::string TLumarFormats::DefaultDateFormat() { return FormatSettings().ShortDateFormat; }
std::string TLumarFormats::DefaultTimeFormat() { return FormatSettings().ShortTimeFormat; }
std::string TLumarFormats::DefaultDateTimeFormat() {
    // Joined with one blank: "dd.mm.yyyy" and "hh:nn" give "dd.mm.yyyy hh:nn".
    return FormatSettings().ShortDateFormat + " " + FormatSettings().ShortTimeFormat;
}
std::string TLumarFormats::DefaultCurrencyFormat() {
    // The picture's decimal point is always '.': the formatter writes the
    // locale's separator in its place. A ',' here would mean grouping and
    // turn 12.5 into "0,013" in locales with a decimal comma.
    return "00.00" + FormatSettings().CurrencyString;
}

// The constructor starts from here. The locale's pictures are copied as text, so a later locale
// change reaches this object only through another reset or a setter given an empty value.
void TLumarFormats::ResetFormats() {
    FIntegerFormat = DefaultIntegerFormat();
    FFloatFormat = DefaultFloatFormat();
    FDateFormat = DefaultDateFormat();
    FTimeFormat = DefaultTimeFormat();
    FDateTimeFormat = DefaultDateTimeFormat();
    FCurrencyFormat = DefaultCurrencyFormat();
    FBooleanTrue = DefaultBooleanTrue();
    FBooleanFalse = DefaultBooleanFalse();
    FNullString = DefaultNullString();
    FPlainData = false;
}

void TLumarFormats::UsePlainData() {
    FIntegerFormat = "0";
    // As many places as a double's 15 significant digits can need; the
    // text formats write the exact value through PlainData anyway.
    FFloatFormat = "0.###############";
    // Copies the float picture, so it must come after the line that sets it.
    FCurrencyFormat = FFloatFormat;
    FDateFormat = "yyyy-mm-dd";
    // Minutes are written nn, because mm stands for the month in these pictures.
    FTimeFormat = "hh:nn:ss";
    FDateTimeFormat = "yyyy-mm-dd hh:nn:ss";
    FBooleanTrue = "true";
    FBooleanFalse = "false";
    // NullString is the one text that may be empty; its setter has no default to fall back on.
    FNullString.clear();
    FPlainData = true;
}

// The copy constructor relies on this without calling ResetFormats first, so a field added to the
// class must be copied here too, or copies would miss it.
void TLumarFormats::Assign(const TPersistent& source) {
    auto* f = dynamic_cast<const TLumarFormats*>(&source);
    // A source of another class is left to the base class, and no field here is touched.
    if (!f) {
        TPersistent::Assign(source);
        return;
    }
    if (f == this) return;
    SetIntegerFormat(f->FIntegerFormat);
    SetFloatFormat(f->FFloatFormat);
    SetDateFormat(f->FDateFormat);
    SetTimeFormat(f->FTimeFormat);
    SetDateTimeFormat(f->FDateTimeFormat);
    SetCurrencyFormat(f->FCurrencyFormat);
    SetBooleanTrue(f->FBooleanTrue);
    SetBooleanFalse(f->FBooleanFalse);
    // Copied as it is, so an empty null text stays empty in the copy instead of turning into
    // "null".
    FNullString = f->FNullString;
    FPlainData = f->FPlainData;
}

}  // namespace lumar
