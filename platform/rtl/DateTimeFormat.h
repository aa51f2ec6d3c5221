#pragma once
// The date-time-picture language and the standard date and time texts.
//
// Picture elements: c (short date + long time, the time left out at
// midnight), d dd ddd dddd ddddd (short date) dddddd (long date), m mm mmm
// mmmm (month; minutes right after h or hh), yy yyyy, h hh, n nn, s ss,
// z zzz, t (short time) tt (long time), am/pm a/p ampm (12-hour clock and the
// marker; AMPM takes the locale's texts), '/' the locale's date separator,
// ':' the locale's time separator, text in single or double quotes copied
// without the quotes, every other character copied. Letters match ignoring
// case.

#include <string>
#include <string_view>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Locale.h"

namespace lumar {

// A picture parsed once and applied many times.
class TDateTimePicture {
public:
    explicit TDateTimePicture(std::string_view picture = {});
    void FormatTo(TDateTime value, std::string& out, const TFormatSettings& fs) const;
    std::string Format(TDateTime value, const TFormatSettings& fs) const;
    const std::string& Picture() const { return FPicture; }

private:
    std::string FPicture;
    // The parsed form lives below; its layout is DateTimeFormat.cpp's business.
};

// Formats `value` with `picture`; an empty picture acts as "c".
std::string FormatDateTime(std::string_view picture, TDateTime value);
std::string FormatDateTime(std::string_view picture, TDateTime value, const TFormatSettings& fs);

// ShortDateFormat; LongTimeFormat; both (the time left out at midnight).
std::string DateToStr(TDateTime value);
std::string TimeToStr(TDateTime value);
std::string DateTimeToStr(TDateTime value);
std::string DateToStr(TDateTime value, const TFormatSettings& fs);
std::string TimeToStr(TDateTime value, const TFormatSettings& fs);
std::string DateTimeToStr(TDateTime value, const TFormatSettings& fs);

}  // namespace lumar
