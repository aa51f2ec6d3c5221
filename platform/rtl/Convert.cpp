/*
 * Turns user-entered text into integers, doubles, dates and times, following the separators and
 * pictures of a TFormatSettings. The integer and float parsers check the whole text in one pass,
 * while dates and times are read by small scan functions that share one TScanner and move its
 * position forward. Each public TryStrTo function writes its output only after the full text has
 * been accepted, so a failed call leaves the caller's value as it was. The throwing StrTo
 * functions call their Try counterpart and hand the original text to Fail. Overloads without
 * settings pass FormatSettings().
 */
#include "platform/rtl/Convert.h"

#include <charconv>
#include <string>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {
namespace {

// Line breaks are not blanks: a scanner stops at one, and the AtEnd tests then refuse the text.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Being noreturn, it lets callers return their uninitialised local right after the call. The 40
// extra bytes cover the fixed words, which take at most 38.
[[noreturn]] void Fail(std::string_view text, const char* what) {
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += MessageValue(text);
    message += "' is not a valid ";
    message += what;
    throw EConvertError(std::move(message));
}

// ---------------------------------------------------------------------------
// Integers

// Parses an integer of `bits` bits (32 or 64) into its two's-complement bit
// pattern.
bool ParseInteger(std::string_view s, int bits, uint64_t& pattern) {
    s = TrimBlanks(s);
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Shifting a 64-bit value by 64 is undefined, hence the separate case for 64 bits.
    const uint64_t mask = bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
    uint64_t magnitude = 0;
    if (i < s.size() && (s[i] == '$' || (s[i] == '0' && i + 1 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X')))) {
        i += s[i] == '$' ? 1 : 2;
        // A lone "$" or "0x" has no digits and is refused.
        if (i == s.size()) return false;
        for (; i < s.size(); ++i) {
            const int d = HexDigitValue(s[i]);
            // Comparing before the shift keeps the top four bits free: for 32 bits the magnitude
            // may be at most $0FFFFFFF when another digit arrives. Leading zeros therefore do no
            // harm, however many there are.
            if (d < 0 || magnitude > (mask >> 4)) return false;   // not hex, or more bits than the type has
            magnitude = magnitude << 4 | static_cast<uint64_t>(d);
        }
    } else {
        if (i == s.size()) return false;
        // The negative range reaches one further: for 32 bits the limit is 2147483647, or
        // 2147483648 after a minus.
        const uint64_t limit = (uint64_t{1} << (bits - 1)) - (negative ? 0 : 1);
        for (; i < s.size(); ++i) {
            if (!IsDigit(s[i])) return false;
            const auto d = static_cast<uint64_t>(s[i] - '0');
            // Tests magnitude * 10 + d > limit without computing it, so nothing can wrap. With
            // limit 2147483647 and magnitude 214748364, a 7 gives (limit - 7) / 10 = 214748364 and
            // passes; an 8 gives 214748363 and fails.
            if (magnitude > (limit - d) / 10) return false;   // outside the type's range
            magnitude = magnitude * 10 + d;
        }
    }
    // Unsigned negation yields the two's complement, and the mask cuts it to the type's width:
    // "-1" at 32 bits becomes $FFFFFFFF.
    pattern = (negative ? 0 - magnitude : magnitude) & mask;
    return true;
}

// ---------------------------------------------------------------------------
// Floats

// Checks the text against [sign] digits [sep digits] [e [sign] digits] (at
// least one mantissa digit) and converts it with the exact from_chars.
bool ParseFloat(std::string_view s, char decimalSeparator, double& value) {
    s = TrimBlanks(s);
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const size_t start = i;
    size_t separatorAt = std::string_view::npos;
    int mantissaDigits = 0;
    int magnitude = 0;            // decimal exponent of the first significant digit, roughly
    bool significant = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            ++mantissaDigits;
            if (c != '0') significant = true;
            // Keeps the value equal to 0.ddd times ten to the magnitude: "123.4" gives 3, "0.05"
            // gives -1. Only the out-of-range case below reads it.
            if (separatorAt == std::string_view::npos) {
                if (significant) ++magnitude;
            } else if (!significant) {
                --magnitude;
            }
        } else if (c == decimalSeparator && separatorAt == std::string_view::npos) {
            separatorAt = i;
        } else {
            break;
        }
    }
    // Refuses a bare sign or separator, and also "inf" and "nan", which from_chars would accept.
    if (mantissaDigits == 0) return false;
    int exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        if (i == s.size() || !IsDigit(s[i])) return false;
        // Once the exponent reaches 100000 further digits are consumed but not added, so the int
        // cannot overflow.
        for (; i < s.size() && IsDigit(s[i]); ++i)
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        if (expNegative) exponent = -exponent;
    }
    if (i != s.size()) return false;

    // from_chars wants '.' and no '+'; copy only when the separator differs.
    std::string_view number = s.substr(start);
    // Holds the copy for numbers of up to 128 characters; longer ones go into longText. Both must
    // outlive the from_chars call, since number points into them.
    char buf[128];
    std::string longText;
    if (separatorAt != std::string_view::npos && decimalSeparator != '.') {
        char* dst = buf;
        if (number.size() > sizeof buf) {
            longText.assign(number);
            dst = longText.data();
        } else {
            number.copy(buf, number.size());
        }
        // The position was counted from the start of the trimmed text, but the copy begins after
        // the sign.
        dst[separatorAt - start] = '.';
        number = std::string_view(dst, number.size());
    }
    double result = 0;
    const auto r = std::from_chars(number.data(), number.data() + number.size(), result, std::chars_format::general);
    // from_chars reports both extremes with the same error and leaves result unset, so the sign of
    // magnitude + exponent tells them apart: "1e400" gives 401 and fails, "1e-400" gives -399 and
    // becomes 0.
    if (r.ec == std::errc::result_out_of_range) {
        // Too small for a double is zero; too large does not convert.
        if (!significant || magnitude + exponent > 0) return false;
        result = 0;
    } else if (r.ec != std::errc() || r.ptr != number.data() + number.size()) {
        return false;
    }
    value = negative ? -result : result;
    return true;
}

// ---------------------------------------------------------------------------
// Dates and times: a cursor over the text.

struct TScanner {
    // Pos never passes S.size(), which Symbol relies on when it subtracts the two.
    std::string_view S;
    size_t Pos = 0;

    bool AtEnd() const { return Pos >= S.size(); }
    void Blanks() {
        while (Pos < S.size() && IsBlank(S[Pos])) ++Pos;
    }
    // Blanks, then up to four significant digits (leading zeros do not count).
    bool Number(int& n, int& length) {
        Blanks();
        size_t i = Pos;
        n = 0;
        while (i < S.size() && IsDigit(S[i]) && n < 1000) n = n * 10 + (S[i++] - '0');
        // Leading zeros count in the length though not in the value, so "0024" gives 24 with
        // length 4 and ScanDate takes it as the year 24. Digits beyond the fourth significant one
        // stay unread for the next step to trip over.
        length = static_cast<int>(i - Pos);
        if (length == 0) return false;
        Pos = i;
        return true;
    }
    // Blanks are skipped even when the character does not match, so after a failure Pos stands at
    // the next non-blank. A '\0' separator matches nothing.
    bool Char(char c) {
        Blanks();
        if (c == '\0' || Pos >= S.size() || S[Pos] != c) return false;
        ++Pos;
        return true;
    }
    // Blanks, then `symbol` ignoring case; an empty symbol never matches.
    bool Symbol(std::string_view symbol) {
        Blanks();
        if (symbol.empty() || S.size() - Pos < symbol.size()) return false;
        for (size_t k = 0; k < symbol.size(); ++k)
            if (AnsiUpperChar(S[Pos + k]) != AnsiUpperChar(symbol[k])) return false;
        Pos += symbol.size();
        return true;
    }
};

// Day-month-year order of a picture: its first d, m or y.
char DateOrder(std::string_view picture) {
    // "dd/mm/yyyy" gives D and "yyyy-mm-dd" gives Y; a picture with none of the three letters
    // counts as month first.
    for (char c : picture) {
        const char u = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        if (u == 'D' || u == 'M' || u == 'Y') return u;
    }
    return 'M';
}

bool ScanDate(TScanner& sc, const TFormatSettings& fs, TDateTime& date) {
    int n1, n2, n3, l1, l2, l3;
    if (!(sc.Number(n1, l1) && sc.Char(fs.DateSeparator) && sc.Number(n2, l2))) return false;
    const char order = DateOrder(fs.ShortDateFormat);
    int y, m, d;
    // A second separator commits to a year: "1/2/" fails instead of being read as a day and month.
    if (sc.Char(fs.DateSeparator)) {
        if (!sc.Number(n3, l3)) return false;
        int yearLength;
        switch (order) {
            case 'Y': y = n1, yearLength = l1, m = n2, d = n3; break;
            case 'D': y = n3, yearLength = l3, m = n2, d = n1; break;
            default: y = n3, yearLength = l3, m = n1, d = n2; break;
        }
        // Places a short year in the hundred years starting at base. With current year 2024 and
        // window 50, base is 1974: 80 becomes 1980, while 24 becomes 1924, lies before base and
        // moves to 2024. A window of 0 keeps the current century.
        if (yearLength <= 2) {
            const int window = fs.TwoDigitYearCenturyWindow;
            const int base = CurrentYear() - window;
            y += base / 100 * 100;
            if (window > 0 && y < base) y += 100;
        }
    } else {
        // Without a year, a year-first picture reads as month then day, the same as month-first.
        y = CurrentYear();
        if (order == 'D')
            d = n1, m = n2;
        else
            m = n1, d = n2;
    }
    // Consuming trailing blanks lets callers test AtEnd, and lets TryStrToDateTime look for a
    // blank just before Pos.
    sc.Blanks();
    return TryEncodeDate(y, m, d, date);
}

// 0 for an AM marker, 12 for PM, -1 for none.
int ScanMarker(TScanner& sc, const TFormatSettings& fs) {
    sc.Blanks();
    if (sc.AtEnd() || IsDigit(sc.S[sc.Pos])) return -1;   // the common case: no marker here
    // Longer forms go before "A", which would otherwise match the start of "AM" and leave the "M"
    // unread.
    if (sc.Symbol(fs.TimeAMString) || sc.Symbol("AM") || sc.Symbol("A")) return 0;
    if (sc.Symbol(fs.TimePMString) || sc.Symbol("PM") || sc.Symbol("P")) return 12;
    return -1;
}

bool ScanTime(TScanner& sc, const TFormatSettings& fs, TDateTime& time) {
    int baseHour = ScanMarker(sc, fs);
    int hour, minute = 0, second = 0, millisecond = 0, length;
    if (!sc.Number(hour, length)) return false;
    if (sc.Char(fs.TimeSeparator)) {
        if (!sc.Number(minute, length)) return false;
        if (sc.Char(fs.TimeSeparator)) {
            if (!sc.Number(second, length)) return false;
            if (sc.Char(fs.DecimalSeparator)) {
                // A fraction of a second, truncated to milliseconds.
                size_t i = sc.Pos;
                int scale = 100;
                // The scale runs 100, 10, 1, then 0, so later digits add nothing: "5" gives 500
                // and "1239" gives 123. Digits must follow the separator directly.
                for (; i < sc.S.size() && IsDigit(sc.S[i]); ++i, scale /= 10) millisecond += (sc.S[i] - '0') * scale;
                if (i == sc.Pos) return false;
                sc.Pos = i;
            }
        }
    }
    // A trailing marker is sought only when none came first; in "AM 5 PM" the "PM" stays unread
    // and the caller's AtEnd test fails.
    if (baseHour < 0) baseHour = ScanMarker(sc, fs);
    if (baseHour >= 0) {
        if (hour == 0 || hour > 12) return false;
        // The remainder turns 12 into 0 before the base is added: 12 AM is 0, 12 PM is 12, 1 PM is
        // 13.
        hour = hour % 12 + baseHour;
    }
    sc.Blanks();
    return TryEncodeTime(hour, minute, second, millisecond, time);
}

// The time of day is the fraction's size whatever the sign, so before day zero it is subtracted:
// -2 and 0.25 give -2.25, where adding would give -1.75 and change the day.
TDateTime Combine(TDateTime date, TDateTime time) { return date >= 0 ? date + time : date - time; }

}  // namespace

bool TryStrToInt(std::string_view s, int32_t& value) {
    uint64_t pattern;
    if (!ParseInteger(s, 32, pattern)) return false;
    // The pattern already fits 32 bits; going through uint32_t reinterprets them, so $FFFFFFFF
    // becomes -1.
    value = static_cast<int32_t>(static_cast<uint32_t>(pattern));
    return true;
}

bool TryStrToInt64(std::string_view s, int64_t& value) {
    uint64_t pattern;
    if (!ParseInteger(s, 64, pattern)) return false;
    value = static_cast<int64_t>(pattern);
    return true;
}

int32_t StrToInt(std::string_view s) {
    int32_t v;
    if (!TryStrToInt(s, v)) Fail(s, "integer value");
    return v;
}

int64_t StrToInt64(std::string_view s) {
    int64_t v;
    if (!TryStrToInt64(s, v)) Fail(s, "integer value");
    return v;
}

// The default covers every failure alike: empty text, stray characters and values out of range.
int32_t StrToIntDef(std::string_view s, int32_t def) {
    int32_t v;
    return TryStrToInt(s, v) ? v : def;
}

bool TryStrToFloat(std::string_view s, double& value) { return TryStrToFloat(s, value, FormatSettings()); }

bool TryStrToFloat(std::string_view s, double& value, const TFormatSettings& fs) {
    return ParseFloat(s, fs.DecimalSeparator, value);
}

double StrToFloat(std::string_view s) { return StrToFloat(s, FormatSettings()); }

double StrToFloat(std::string_view s, const TFormatSettings& fs) {
    double v;
    if (!TryStrToFloat(s, v, fs)) Fail(s, "floating point value");
    return v;
}

bool TryStrToDate(std::string_view s, TDateTime& value) { return TryStrToDate(s, value, FormatSettings()); }
bool TryStrToTime(std::string_view s, TDateTime& value) { return TryStrToTime(s, value, FormatSettings()); }
bool TryStrToDateTime(std::string_view s, TDateTime& value) { return TryStrToDateTime(s, value, FormatSettings()); }

bool TryStrToDate(std::string_view s, TDateTime& value, const TFormatSettings& fs) {
    TScanner sc{s};
    TDateTime date;
    if (!ScanDate(sc, fs, date) || !sc.AtEnd()) return false;
    value = date;
    return true;
}

bool TryStrToTime(std::string_view s, TDateTime& value, const TFormatSettings& fs) {
    TScanner sc{s};
    TDateTime time;
    if (!ScanTime(sc, fs, time) || !sc.AtEnd()) return false;
    value = time;
    return true;
}

bool TryStrToDateTime(std::string_view s, TDateTime& value, const TFormatSettings& fs) {
    TScanner sc{s};
    TDateTime date, time;
    // The date reading goes first, so it wins where both separators are the same and the text fits
    // either.
    if (ScanDate(sc, fs, date)) {
        if (sc.AtEnd()) {
            value = date;
            return true;
        }
        // The date scan stops after the blanks that follow it; the time needs
        // at least one of them.
        if (IsBlank(s[sc.Pos - 1]) && ScanTime(sc, fs, time) && sc.AtEnd()) {
            value = Combine(date, time);
            return true;
        }
    }
    // Starts again from the beginning of the text with a new scanner, so a partly matched date
    // does not matter. A lone number such as "5" ends up here and is read as an hour.
    return TryStrToTime(s, value, fs);
}

TDateTime StrToDate(std::string_view s) { return StrToDate(s, FormatSettings()); }
TDateTime StrToTime(std::string_view s) { return StrToTime(s, FormatSettings()); }
TDateTime StrToDateTime(std::string_view s) { return StrToDateTime(s, FormatSettings()); }

TDateTime StrToDate(std::string_view s, const TFormatSettings& fs) {
    TDateTime v;
    if (!TryStrToDate(s, v, fs)) Fail(s, "date");
    return v;
}

TDateTime StrToTime(std::string_view s, const TFormatSettings& fs) {
    TDateTime v;
    if (!TryStrToTime(s, v, fs)) Fail(s, "time");
    return v;
}

TDateTime StrToDateTime(std::string_view s, const TFormatSettings& fs) {
    TDateTime v;
    if (!TryStrToDateTime(s, v, fs)) Fail(s, "date and time");
    return v;
}

}  // namespace lumar
