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

// Case mapping of the active code page.
const TCaseTable& ActiveCaseTable();

}  // namespace lumar
