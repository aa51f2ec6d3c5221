#pragma once
// Number formats of workbook cells from the engine's pictures, shared by
// every workbook export (BIFF8 and Office Open XML): they speak the same
// number-format language, so nothing here knows about records.
//
// The engine renders dates with the date-time picture language (d, m, y, h,
// n for minutes, s, z for milliseconds, am/pm, ampm, c, t, tt, ddddd,
// quoted literals); a workbook's number formats speak a related but
// different language (m for minutes next to h or s, AM/PM, ".000" for
// milliseconds, double-quoted or backslash-escaped literals). A picture
// copied verbatim would show "h:mm AMPM" as hour, minute, the letter A and
// the month. Number pictures differ too: there '%' and letters are plain
// text and a comma anywhere asks for grouping, while a workbook scales by
// 100 for '%', by 1000 for a trailing comma, and reads letters as codes.
// These functions translate, so that a cell shows what the text exports
// write for the same value.

#include <string>
#include <string_view>

#include "engine/LumarTypes.h"
#include "platform/rtl/Locale.h"

namespace lumar {

// The number format of a cell of a column of `type` whose picture is
// `picture`: the translated date-time picture for dates and times, the
// translated float picture for integers, floats and currency, "General"
// for every other type (their pictures format nothing) and for an empty
// number picture.
std::string WorkbookNumberFormat(std::string_view picture, TLumarColType type, const TFormatSettings& fs);

// The number format showing what `picture` shows for a date-time value. An
// empty picture stands for the short date and the long time.
std::string DateTimePictureToNumberFormat(std::string_view picture, const TFormatSettings& fs);

// The number format of a float picture, section by section (at most three:
// positive; negative; zero). Placeholders, the first decimal point, the
// exponent (E+ E- e+ e-) and the characters both languages show as they
// are (blank - + ( ) : $) stay; quoted text and every other character
// become double-quoted text; later decimal points are dropped, as the
// picture drops them; grouping is written as a comma between integer
// placeholders. An empty negative or zero section, which the picture fills
// from the first one, is spelled out; an empty first section gives
// "General".
std::string FloatPictureToNumberFormat(std::string_view picture);

}  // namespace lumar
