// The picture languages: float pictures (sections, digits, grouping,
// exponents, literals) and date-time pictures (every token, quoted text,
// AM/PM), each with values from the input and the locale's separators, and
// their translation into workbook number formats.

#include <cstdint>
#include <string>

#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Locale.h"
#include "support/FuzzInput.h"
#include "xls/XLSNumberFormats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumar::fuzz::TChoices in(data, size);
    lumar::TFormatSettings fs = lumar::fuzz::SeparatorsFrom(in);
    const double number = in.Raw<double>();
    const double stamp = in.Raw<double>();
    const std::string picture = in.Rest();
    try {
        std::string out;
        lumar::TFloatPicture(picture).FormatTo(number, out, fs);
        lumar::FormatFloat(picture, number, fs);
        lumar::FloatPictureToNumberFormat(picture);
    } catch (const lumar::Exception&) {
    }
    try {
        lumar::FormatDateTime(picture, stamp, fs);
        lumar::DateTimePictureToNumberFormat(picture, fs);
    } catch (const lumar::Exception&) {
    }
    return 0;
}
