#pragma once
// Lengths of active-code-page text as people count them: characters, and the
// columns a character takes in fixed-width text. In a classic code page both
// are the byte count; in UTF-8 a character is one sequence, East Asian wide
// and fullwidth characters (and emoji) take two columns and combining marks
// none, as terminals and fixed-width viewers show them.

#include <cstddef>
#include <string_view>

namespace lumar {

// Characters in the text.
size_t CharCount(std::string_view s);
// Columns the text takes in fixed-width output.
size_t DisplayColumns(std::string_view s);
// Columns one code point takes (0, 1 or 2).
int CodePointColumns(char32_t cp);
// Bytes of the longest start of `s` that holds at most `chars` characters.
size_t CharPrefixBytes(std::string_view s, size_t chars);
// UTF-16 units of the text (what workbooks count as its characters): one
// per character, two for a character beyond U+FFFF.
size_t Utf16Units(std::string_view s);
// Bytes of the longest start of `s` that holds at most `units` UTF-16 units.
size_t Utf16PrefixBytes(std::string_view s, size_t units);
// Bytes of the longest start of `s` that fits in `maxBytes` without cutting
// a character apart.
size_t WholeCharBytes(std::string_view s, size_t maxBytes);
// Bytes a field needs to hold `chars` characters of any script (four per
// character in UTF-8, one in a classic code page).
size_t BytesForChars(size_t chars);

}  // namespace lumar
