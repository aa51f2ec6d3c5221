#pragma once
// Small string utilities used across the library: printf-style formatting,
// case-insensitive comparison in the active code page, trimming.

#include <cstdint>
#include <string>
#include <string_view>

namespace lumar {

// printf-style formatting into a std::string.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Upper/lower case of one character and of a text under the active code page.
char AnsiUpperChar(char c);
char AnsiLowerChar(char c);
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);

// Case-insensitive comparison under the active code page.
bool SameText(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);

std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
// Spaces and tabs trimmed from both ends, without a copy (values read as
// text are trimmed so).
std::string_view TrimBlanks(std::string_view s);

// The value of a hexadecimal digit (either case), -1 for any other character.
int HexDigitValue(char c);

std::string IntToStr(int64_t value);

// Text of the last operating-system error (errno), as the system words it.
std::string SysErrorMessage(int code);

}  // namespace lumar
