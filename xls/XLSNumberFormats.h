#pragma once
// Number formats of workbook cells from the engine's pictures.
//
// The engine renders dates with the date-time picture language (d, m, y, h,
// n for minutes, s, z for milliseconds, am/pm, ampm, c, t, tt, ddddd,
// quoted literals); a workbook's number formats speak a related but
// different language (m for minutes next to h or s, AM/PM, ".000" for
// milliseconds, double-quoted or backslash-escaped literals). A picture
// copied verbatim would show "h:mm AMPM" as hour, minute, the letter A and
// the month; these functions translate.

#include <string>
#include <string_view>

#include "platform/rtl/Locale.h"

namespace lumar {

// The number format showing what `picture` shows for a date-time value. An
// empty picture stands for the short date and the long time.
std::string DateTimePictureToNumberFormat(std::string_view picture, const TFormatSettings& fs);

// The number format of a float picture: quoted literals become
// double-quoted ones; everything else means the same in both languages.
std::string FloatPictureToNumberFormat(std::string_view picture);

}  // namespace lumar
