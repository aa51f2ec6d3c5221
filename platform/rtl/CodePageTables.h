#pragma once
// Per-code-page tables built when a code page becomes active (internal to
// the platform layer).

#include <array>
#include <cstdint>

namespace lumar {

struct TCaseTable {
    std::array<unsigned char, 256> Upper;
    std::array<unsigned char, 256> Lower;
};

// Case mapping of the active code page (in UTF-8: of ASCII bytes).
const TCaseTable& ActiveCaseTable();

// Upper and lower case of a code point for the scripts the single-byte code
// pages carry (Latin, Greek, Cyrillic); others keep their case.
char32_t UnicodeUpperCase(char32_t c);
char32_t UnicodeLowerCase(char32_t c);

}  // namespace lumar
