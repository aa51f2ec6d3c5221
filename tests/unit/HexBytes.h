#pragma once
// Byte images as spaced upper-case hex ("0A 00 00 00"), so that expected
// record bytes read like the format documentation and failures show where
// two images differ.

#include <cstdint>
#include <string>
#include <string_view>

inline std::string Hex(const void* data, size_t size) {
    static const char digits[] = "0123456789ABCDEF";
    std::string r;
    auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
        if (i) r += ' ';
        r += digits[p[i] >> 4];
        r += digits[p[i] & 15];
    }
    return r;
}

inline std::string Hex(std::string_view bytes) { return Hex(bytes.data(), bytes.size()); }
