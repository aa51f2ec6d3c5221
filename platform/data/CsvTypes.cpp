#include "platform/data/CsvTypes.h"

#include <charconv>
#include <string>

#include "platform/data/IsoDateTime.h"
#include "platform/data/TypedValues.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

bool IsDigitAt(std::string_view s, size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; }

// A code, not a number: "007" and "+1" keep their form as text.
bool IsPlainInteger(std::string_view s) {
    int64_t v;
    if (!ParseInt64(s, v) || s != TrimBlanks(s) || s.front() == '+') return false;
    size_t first = s.front() == '-' ? 1 : 0;
    return !(s.size() > first + 1 && s[first] == '0');
}

// The significant digits of a number's text, without sign, point, leading
// or trailing zeros and exponent.
std::string SignificantDigits(std::string_view s) {
    std::string digits;
    for (char c : s) {
        if (c == 'e' || c == 'E') break;
        if (c < '0' || c > '9' || (digits.empty() && c == '0')) continue;
        digits.push_back(c);
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return digits;
}

// A number whose text has digits a double does not keep would lose them:
// such a column stays text. Up to 15 digits always survive; longer texts
// survive when they are the double's own shortest text.
bool IsPlainNumber(std::string_view s) {
    double v;
    if (!ParseDouble(s, v) || s != TrimBlanks(s) || s.front() == '+') return false;
    std::string digits = SignificantDigits(s);
    if (digits.size() > 15) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        if (SignificantDigits(std::string_view(buf, static_cast<size_t>(r.ptr - buf))) != digits) return false;
    }
    // "0012.5" is a code as well.
    size_t first = s.front() == '-' ? 1 : 0;
    return !(s.size() > first + 1 && s[first] == '0' && IsDigitAt(s, first + 1));
}

}  // namespace

void TCsvColumnType::Add(std::string_view value) {
    if (value.empty() || FFits == 0) return;
    FAnyValue = true;
    unsigned fits = 0;
    if (IsPlainInteger(value)) fits |= kInteger | kFloat;
    else if (IsPlainNumber(value)) fits |= kFloat;
    if (SameText(value, "true") || SameText(value, "false")) fits |= kBoolean;
    TDateTime t;
    const bool dashed = value.size() >= 10 && value[4] == '-';
    if (dashed && value.size() == 10 && TryIsoToDateTime(value, t)) fits |= kDate | kDateTime;
    else if (dashed && TryIsoToDateTime(value, t)) fits |= kDateTime;
    else if (!dashed && value.find(':') != std::string_view::npos && TryIsoToTime(value, t)) fits |= kTime;
    FFits &= fits;
}

TFieldType TCsvColumnType::FieldType() const {
    if (!FAnyValue) return ftString;
    if (FFits & kInteger) return ftLargeint;
    if (FFits & kFloat) return ftFloat;
    if (FFits & kBoolean) return ftBoolean;
    if (FFits & kDate) return ftDate;
    if (FFits & kTime) return ftTime;
    if (FFits & kDateTime) return ftDateTime;
    return ftString;
}

}  // namespace lumar
