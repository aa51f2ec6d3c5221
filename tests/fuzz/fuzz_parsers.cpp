// The text parsers: integers, floats, dates and times in the locale's form
// and in ISO 8601, colour names of the desktop and of workbooks, and SQL
// names, over any text.

#include <cstdint>
#include <string>

#include "formats/SqlText.h"
#include "platform/data/IsoDateTime.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Graphics.h"
#include "platform/rtl/Locale.h"
#include "support/FuzzInput.h"
#include "xls/XLSColors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumar::fuzz::TChoices in(data, size);
    lumar::TFormatSettings fs = lumar::fuzz::SeparatorsFrom(in);
    fs.ShortDateFormat = in.Text(16);
    fs.ShortTimeFormat = in.Text(16);
    const std::string text = in.Rest();

    int32_t i32;
    int64_t i64;
    double d;
    lumar::TDateTime t;
    lumar::TryStrToInt(text, i32);
    lumar::TryStrToInt64(text, i64);
    lumar::TryStrToFloat(text, d, fs);
    lumar::TryStrToDate(text, t, fs);
    lumar::TryStrToTime(text, t, fs);
    lumar::TryStrToDateTime(text, t, fs);
    lumar::TryIsoToDateTime(text, t);
    lumar::TryIsoToTime(text, t);
    lumar::IsSqlNumericLiteral(text);
    lumar::SqlTableName(text);
    lumar::SqlIdentifier(text);
    try {
        lumar::StringToColor(text);
    } catch (const lumar::Exception&) {
    }
    try {
        lumar::Str2XLSClr(text);
    } catch (const lumar::Exception&) {
    }
    return 0;
}
