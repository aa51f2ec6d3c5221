#pragma once
// The float-picture language and general float text.
//
// Picture elements: '0' digit placeholder (always written), '#' digit
// placeholder (written when significant), '.' position of the decimal
// separator (first one counts), ',' thousands grouping anywhere in the
// integer part, 'E+' 'E-' 'e+' 'e-' scientific notation, text in single or
// double quotes copied without the quotes, ';' separating up to three
// sections (positive; negative; zero), every other character copied.
// Separators written are the locale's. Values are rounded half away from zero
// on their 15-significant-digit decimal form, as the classic routines do.

#include <string>
#include <string_view>

#include "platform/rtl/Locale.h"

namespace lumar {

// A picture parsed once and applied many times (the per-column fast path).
class TFloatPicture {
public:
    explicit TFloatPicture(std::string_view picture = {});
    // Appends the formatted value to `out`.
    void FormatTo(double value, std::string& out, const TFormatSettings& fs) const;
    std::string Format(double value, const TFormatSettings& fs) const;
    const std::string& Picture() const { return FPicture; }

private:
    std::string FPicture;
    // The parsed form lives below; its layout is FloatFormat.cpp's business.
};

// Formats `value` with `picture`. An empty picture gives FloatToStr's form.
std::string FormatFloat(std::string_view picture, double value);
std::string FormatFloat(std::string_view picture, double value, const TFormatSettings& fs);

// General form with up to 15 significant digits: 3.14159, 1E20, -0.5, 1.5E-7,
// with the locale's decimal separator; no thousands grouping.
std::string FloatToStr(double value);
std::string FloatToStr(double value, const TFormatSettings& fs);
void FloatToStrAppend(double value, std::string& out, const TFormatSettings& fs);

}  // namespace lumar
