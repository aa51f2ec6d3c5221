#pragma once
// Values that datasets read as text (from SQL databases and files) handed
// to their fields as typed values: whole numbers, numbers, booleans, and
// dates and times in ISO 8601 text. Every dataset that reads text shares
// these rules and the one message for a value that does not fit its column.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/Field.h"

namespace lumar {

// Size given to a string field whose column declares none (TEXT, CLOB).
inline constexpr int kDefaultTextSize = 255;
// Display width of 64-bit integer fields (every SQLite integer, bigint
// elsewhere): that of a 32-bit integer field, which most values fit.
inline constexpr int kIntegerDisplayWidth = 11;

// How a column's values are handed to its field.
enum class TValueReader : uint8_t { Integer, Float, Decimal, Text, Boolean, Date, Time, DateTime, Blob };

// The reader for a field type: integer types as whole numbers, ftFloat as
// doubles, ftBCD and ftCurrency as exact decimals, ftBoolean, ftDate,
// ftTime, ftDateTime, ftBlob; everything else as text.
TValueReader ValueReaderFor(TFieldType type);

// Plain decimal text (blanks around it and a '+' allowed; see TrimBlanks).
bool ParseInt64(std::string_view s, int64_t& value);
// A finite number in decimal or scientific notation.
bool ParseDouble(std::string_view s, double& value);
// 0/1, true/false, t/f, yes/no, y/n (case does not matter).
bool ParseBoolean(std::string_view s, bool& value);

// A number given as text into `field`. Plain decimal text with more
// significant digits than a double keeps (15) goes in as exact decimal
// text, so that no digit is lost; other numbers go in as doubles. False
// when the text is no finite number.
bool SetNumberFromText(TField& field, std::string_view text);

// A whole number beyond the signed 64-bit range that an unsigned 64-bit
// column holds (plain digits up to 18446744073709551615) into `field` as
// exact decimal text, never through a double; false for anything else.
bool SetLargeUnsignedFromText(TField& field, std::string_view text);

// Hands `text` (UTF-8) to `field` as a value of the kind `reader` reads;
// false when the text is no such value. Text is converted to the active
// code page; a blob takes the bytes as they are.
bool SetValueFromText(TField& field, TValueReader reader, std::string_view text);

// What a column read by `reader` holds, for messages ("a whole number").
const char* ExpectedValue(TValueReader reader);

// <source>: column "<column>", row <row>: "<value>" is not <expected>.
std::string ValueDoesNotFitMessage(std::string_view source, std::string_view column, int64_t row,
                                   std::string_view value, std::string_view expected);

// Throws EDatabaseError with ValueDoesNotFitMessage.
[[noreturn]] void ThrowValueDoesNotFit(std::string_view source, std::string_view column, int64_t row,
                                       std::string_view value, std::string_view expected);

}  // namespace lumar
