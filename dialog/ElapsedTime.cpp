/*
 * Turns a count of seconds into text in one pass over the picture from left to right, copying
 * literals and replacing unit letters by numbers.
 */
#include "dialog/ElapsedTime.h"

#include <cctype>

namespace lumar {

std::string FormatElapsedTime(int64_t seconds, std::string_view picture) {
    if (seconds < 0) seconds = 0;
    std::string out;
    for (size_t i = 0; i < picture.size();) {
        if (picture[i] == '\'' || picture[i] == '"') {
            // Quoted text stands as it is.
            const size_t end = picture.find(picture[i], i + 1);
            // A quote with no partner takes the rest of the picture as text; the quotes themselves
            // are dropped.
            out += picture.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1);
            i = end == std::string_view::npos ? picture.size() : end + 1;
            continue;
        }
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(picture[i])));
        int64_t value;
        switch (c) {
            case 'h': value = seconds / 3600; break;
            case 'n': value = seconds / 60 % 60; break;
            case 's': value = seconds % 60; break;
            default: out += picture[i++]; continue;
        }
        // At most two letters are taken at once, in either case: with 90000 seconds "hh:nn" gives
        // 25:00, and "hhh" gives 2525.
        const bool twoDigits = i + 1 < picture.size() && std::tolower(static_cast<unsigned char>(picture[i + 1])) == c;
        i += twoDigits ? 2 : 1;
        const std::string digits = std::to_string(value);
        if (twoDigits && digits.size() < 2) out += '0';
        out += digits;
    }
    return out;
}

}  // namespace lumar
