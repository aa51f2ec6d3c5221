#pragma once
// The date-time-picture language and the standard date and time texts.
//
// Picture elements: c (short date + long time, the time left out when hours,
// minutes and seconds are all 0), d dd (day) ddd dddd (day name) ddddd
// (short date) dddddd (long date), m mm (month) mmm mmmm (month name; m and
// mm after h or hh with no other letter between, quoted text aside, are
// minutes), y yy
// (two-digit year) yyy yyyy (four-digit year), h hh, n nn, s ss, z zz zzz
// (milliseconds, at least that many digits), t (short time) tt (long time),
// am/pm a/p (the marker as written in the picture, in the picture's case)
// ampm (the locale's TimeAMString/TimePMString), '/' the locale's date
// separator, ':' the locale's time separator, text in single or double quotes
// copied without the quotes, every other character copied.
//
// Letters match ignoring case; a run of one letter counts only while the
// very same character repeats ("Dd" is two single d's). Hours use the
// 12-hour clock when an am/pm, a/p or ampm marker follows them (before the
// next h) or came earlier. c, ddddd, dddddd, t and tt expand the locale's
// pictures one level deep: inside those, they write nothing.
//
// Values outside 1 January 0001 .. 31 December 9999 (and NaN) throw
// EConvertError "'<value>' is not a valid date and time".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    // The most display columns a value's text takes under this picture:
    // known for pictures of numeric year, month and day elements,
    // separators and text; -1 where names or times make it depend on the
    // value.
    int MostColumns(const TFormatSettings& fs) const;

    // One element of the parsed picture.
    struct TToken {
        uint8_t Kind = 0;      // DateTimeFormat.cpp's element kinds
        uint8_t Count = 0;     // digits to write at least
        bool TwelveHour = false;
        uint32_t Offset = 0;   // literal text or am/pm marker in the picture
        uint32_t Length = 0;
    };

private:
    std::string FPicture;
    std::vector<TToken> FTokens;
    // Only numeric year, month and day, separators and text ("m/d/yyyy"):
    // a value needs no more than its date decoded.
    bool FDateOnly = false;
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
