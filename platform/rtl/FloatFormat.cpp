#include "platform/rtl/FloatFormat.h"

#include "platform/rtl/CharSink.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>

namespace lumar {

// The decimal form of a magnitude: 0.D1D2..Dn x 10^Exponent, no trailing
// zeros; Count 0 is zero. Room for the digits of exact decimal values too.
struct TFloatPicture::TDigits {
    static constexpr int kCapacity = 64;
    char Digits[kCapacity];
    int Count = 0;
    int Exponent = 0;
    bool IsZero() const { return Count == 0; }
};

namespace {

constexpr int kPrecision = 15;         // significant digits of the decimal form
constexpr int kMaxFixedExponent = 18;  // 1E18 and beyond: general form

using TDecimal = TFloatPicture::TDigits;

void StripTrailingZeros(TDecimal& d) {
    while (d.Count > 0 && d.Digits[d.Count - 1] == '0') --d.Count;
    if (d.Count == 0) d.Exponent = 0;
}

// Keeps the first `keep` digits, rounding half away from zero on the digit
// after them (`roundUp` says whether that digit and the rest reach one half).
void Truncate(TDecimal& d, int keep, bool roundUp) {
    if (keep < 0) {
        d.Count = 0;
        d.Exponent = 0;
        return;
    }
    d.Count = keep;
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && d.Digits[i] == '9') --i;
        if (i < 0) {   // all nines, or nothing kept: one more power of ten
            d.Digits[0] = '1';
            d.Count = 1;
            ++d.Exponent;
        } else {
            ++d.Digits[i];
            d.Count = i + 1;
        }
    }
    StripTrailingZeros(d);
}

// Parses to_chars' scientific text "d.ddde+XX" into `d`.
void ReadScientific(const char* p, const char* end, TDecimal& d) {
    d.Count = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') d.Digits[d.Count++] = *p;
    int exp = 0;
    std::from_chars(p + 1 + (p[1] == '+'), end, exp);
    d.Exponent = exp + 1;
}

constexpr uint64_t kPow10U64[] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL,
                                  100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL,
                                  10000000000000ULL, 100000000000000ULL, 1000000000000000ULL};

// The fast path below needs a long double with a 64-bit mantissa (the x87
// extended format): powers of ten up to 10^27 are then exact (5^27 < 2^64)
// and a value scaled to 17 digits stays within 0.01 of exact. With a
// narrower long double (64-bit on some targets) its rounding would differ
// near ties, so there the exact path does all the work.
constexpr bool kFastScaleIsExact = std::numeric_limits<long double>::digits >= 64;
constexpr int kMaxExactPow10 = 27;
const long double* Pow10Table() {
    static const auto table = [] {
        static long double t[kMaxExactPow10 + 1];
        t[0] = 1;
        for (int i = 1; i <= kMaxExactPow10; ++i) t[i] = t[i - 1] * 10;
        return t;
    }();
    return table;
}

// The common case without digit strings: scale `a` to 17 digits in long
// double (64-bit mantissa, so the scaled value is within 0.01 of exact) and
// round at digit 15 from the last two digits, giving the 15 significant
// digits as an integer `q` (10^14 <= q < 10^15) and the decimal exponent of
// the form 0.ddd x 10^exponent. Returns false when the value is out of the
// fast range or too close to a tie to decide safely.
bool FastScale(double a, uint64_t& q, int& exponent) {
    if constexpr (!kFastScaleIsExact) return false;
    if (!(a >= 1e-10 && a < 1e26)) return false;
    const long double* p10 = Pow10Table();
    // floor(log10(2^e)) from the binary exponent: k or k - 1 for a in [10^k, 10^(k+1)).
    int k = (std::ilogb(a) * 78913) >> 18;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int scale = 16 - k;
        if (scale > kMaxExactPow10 || -scale > kMaxExactPow10) return false;
        long double y = scale >= 0 ? static_cast<long double>(a) * p10[scale] : static_cast<long double>(a) / p10[-scale];
        if (y < 1e16L) {
            --k;
            continue;
        }
        if (y >= 1e17L) {
            ++k;
            continue;
        }
        auto n = static_cast<uint64_t>(y);
        long double rem = static_cast<long double>(n % 100) + (y - static_cast<long double>(n));
        if (rem > 49.95L && rem < 50.05L) return false;
        q = n / 100 + (rem >= 50 ? 1 : 0);
        exponent = k + 1;
        if (q == kPow10U64[kPrecision]) {   // the carry made it 16 digits
            q = kPow10U64[kPrecision - 1];
            ++exponent;
        }
        return true;
    }
    return false;
}

// The decimal form of an integer below 10^19 with its decimal exponent.
void SetDigits(TDecimal& d, uint64_t digits, int exponent) {
    if (digits == 0) {
        d.Count = 0;
        d.Exponent = 0;
        return;
    }
    auto r = std::to_chars(d.Digits, d.Digits + sizeof d.Digits, digits);
    d.Count = static_cast<int>(r.ptr - d.Digits);
    d.Exponent = exponent;
    StripTrailingZeros(d);
}

bool FastToDecimal(double a, TDecimal& d) {
    uint64_t q;
    int exponent;
    if (!FastScale(a, q, exponent)) return false;
    SetDigits(d, q, exponent);
    return true;
}

constexpr double kPow10Double[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Decimal digits of `v` (below 10^16), one for zero.
int DigitCount(uint64_t v) {
    int digits = 1;
    while (digits <= kPrecision && v >= kPow10U64[digits]) ++digits;
    return digits;
}

// The quickest case, in plain doubles: `a` scaled by 10^decimals clear of a
// rounding tie (RoundsClearOfTie; the scaled double lies within 1.2e-16 of
// the exact product) gives the digits kept as a whole number, with no digit
// string in between. Prices, amounts and quantities with a few decimals all
// land here.
bool ScaledRounded(double a, int decimals, uint64_t& kept) {
    if (decimals < 0 || decimals > 15) return false;
    const double y = a * kPow10Double[decimals];
    if (!RoundsClearOfTie(y)) return false;
    const auto whole = static_cast<uint64_t>(y);   // y is below 10^14
    kept = whole + (y - static_cast<double>(whole) > 0.5 ? 1 : 0);
    return true;
}

bool ScaledToDecimalRounded(double a, int decimals, TDecimal& d) {
    uint64_t kept;
    if (!ScaledRounded(a, decimals, kept)) return false;
    SetDigits(d, kept, DigitCount(kept) - decimals);
    return true;
}

// ToDecimal followed by rounding to `decimals` places, fused for the fast
// range: the rounding happens on the integer, so only the digits kept are
// turned into characters. Same result as the two steps.
bool FastToDecimalRounded(double a, int decimals, TDecimal& d) {
    if (ScaledToDecimalRounded(a, decimals, d)) return true;
    uint64_t q;
    int exponent;
    if (!FastScale(a, q, exponent)) return false;
    const int keep = exponent + decimals;   // significant digits kept of the 15
    if (keep >= kPrecision) {
        SetDigits(d, q, exponent);
    } else if (keep < 0) {
        SetDigits(d, 0, 0);
    } else {
        // Half up on the first dropped digit; a carry may add a digit.
        const uint64_t unit = kPow10U64[kPrecision - keep];
        uint64_t kept = (q + unit / 2) / unit;
        if (kept == kPow10U64[keep]) ++exponent;
        SetDigits(d, kept, exponent);
    }
    return true;
}

// Exact decision at digit 16 from the full decimal expansion of `a` (a
// double has at most 767 significant digits): half goes up.
bool ExactDigit16RoundsUp(double a) {
    char exact[800];
    const auto e = std::to_chars(exact, exact + sizeof exact, a, std::chars_format::scientific, 780);
    int digit = 0;
    for (const char* p = exact; p < e.ptr && *p != 'e'; ++p) {
        if (*p == '.') continue;
        if (digit++ == kPrecision) return *p >= '5';
    }
    return false;
}

// The 15-significant-digit decimal form of a finite magnitude `a`, rounded
// half away from zero on its exact binary value.
void ToDecimal(double a, TDecimal& d) {
    d.Count = 0;
    d.Exponent = 0;
    if (a == 0) return;
    // Whole numbers below 10^15 are their own digits.
    if (a < 1e15 && a == std::floor(a)) {
        auto r = std::to_chars(d.Digits, d.Digits + sizeof d.Digits, static_cast<uint64_t>(a));
        d.Count = static_cast<int>(r.ptr - d.Digits);
        d.Exponent = d.Count;
        StripTrailingZeros(d);
        return;
    }
    if (FastToDecimal(a, d)) return;
    char buf[32];
    // Shortest round-trip digits: when they are 15 or fewer they are the
    // correctly rounded 15-digit form (distinct 15-digit decimals give
    // distinct normal doubles), which is the common case for values read
    // from text. Subnormal doubles carry fewer digits and take the long way.
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    ReadScientific(buf, r.ptr, d);
    if (d.Count <= kPrecision && a >= std::numeric_limits<double>::min()) {
        StripTrailingZeros(d);
        return;
    }
    if (a >= std::numeric_limits<double>::min() && d.Count <= 17) {
        // The shortest digits lie within half a unit in the last place of the
        // exact value: below (D1 + 1) * 1.11 units of digit 17, D1 being the
        // leading digit. Digits 16 and 17 decide the rounding when they are
        // further than that from 50.
        int tail = (d.Digits[kPrecision] - '0') * 10 + (d.Count > kPrecision + 1 ? d.Digits[kPrecision + 1] - '0' : 0);
        int margin = (d.Digits[0] - '0' + 1) * 111 / 100 + 2;
        if (tail < 50 - margin || tail > 50 + margin) {
            Truncate(d, kPrecision, tail > 50);
            return;
        }
    }
    // 17 correctly rounded digits decide the rounding at digit 15 unless
    // digits 16 and 17 read exactly 50; then the exact expansion decides.
    r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 16);
    ReadScientific(buf, r.ptr, d);
    bool roundUp = d.Digits[kPrecision] >= '5';
    if (d.Digits[kPrecision] == '5' && d.Digits[kPrecision + 1] == '0') roundUp = ExactDigit16RoundsUp(a);
    Truncate(d, kPrecision, roundUp);
}

// Exact decimal text split into its parts: "-0012.340" gives Negative,
// Int "0012" and Frac "340".
struct TDecimalText {
    bool Negative = false;
    std::string_view Int, Frac;
    bool IsZero() const {
        for (char c : Int)
            if (c != '0') return false;
        for (char c : Frac)
            if (c != '0') return false;
        return true;
    }
};

bool AllDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool SplitDecimalText(std::string_view s, TDecimalText& t) {
    t.Negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
    const size_t point = s.find('.');
    t.Int = s.substr(0, point);
    t.Frac = point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    return !(t.Int.empty() && t.Frac.empty()) && AllDigits(t.Int) && AllDigits(t.Frac);
}

// The digits of exact decimal text rounded half away from zero to `places`
// significant digits (`scientific`) or to `places` decimal places; false
// when the digits kept would not fit.
bool RoundDecimalText(const TDecimalText& t, bool scientific, int places, TDecimal& d) {
    const size_t total = t.Int.size() + t.Frac.size();
    auto digit = [&](size_t k) { return k < t.Int.size() ? t.Int[k] : t.Frac[k - t.Int.size()]; };
    size_t lead = 0;
    while (lead < total && digit(lead) == '0') ++lead;
    d.Count = 0;
    d.Exponent = 0;
    if (lead == total) return true;
    d.Exponent = static_cast<int>(t.Int.size()) - static_cast<int>(lead);
    const int count = static_cast<int>(total - lead);
    const int keep = scientific ? places : d.Exponent + places;
    if (keep > TDecimal::kCapacity) return false;
    const int n = keep < 0 ? 0 : (count < keep ? count : keep);
    for (int k = 0; k < n; ++k) d.Digits[k] = digit(lead + static_cast<size_t>(k));
    d.Count = n;
    if (count > keep)
        Truncate(d, keep, keep >= 0 && digit(lead + static_cast<size_t>(keep)) >= '5');
    else
        StripTrailingZeros(d);
    return true;
}

// The general form of exact decimal text: the number's own digits without
// leading or trailing zeros, with the locale's decimal separator.
void AppendDecimalText(const TDecimalText& t, std::string& out, char decimalSeparator) {
    std::string_view i = t.Int, f = t.Frac;
    while (!i.empty() && i.front() == '0') i.remove_prefix(1);
    while (!f.empty() && f.back() == '0') f.remove_suffix(1);
    if (i.empty() && f.empty()) {
        out += '0';
        return;
    }
    if (t.Negative) out += '-';
    if (i.empty()) out += '0';
    out += i;
    if (!f.empty()) {
        out += decimalSeparator;
        out += f;
    }
}

// Rounds to `decimals` places after the decimal point.
void RoundToDecimals(TDecimal& d, int decimals) {
    const int keep = d.Exponent + decimals;
    if (d.IsZero() || keep >= d.Count) return;
    if (keep < 0) return Truncate(d, -1, false);
    Truncate(d, keep, d.Digits[keep] >= '5');
}

// Rounds to `precision` significant digits.
void RoundToPrecision(TDecimal& d, int precision) {
    if (d.IsZero() || precision >= d.Count) return;
    Truncate(d, precision, d.Digits[precision] >= '5');
}

void AppendInt(std::string& out, int value, int minDigits) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    for (int n = static_cast<int>(r.ptr - buf); n < minDigits; ++n) out += '0';
    out.append(buf, r.ptr);
}

// General form: plain digits while the decimal exponent lies in -3 .. 15,
// otherwise d.dddE[-]x.
void AppendGeneral(double value, std::string& out, char decimalSeparator) {
    if (std::isnan(value)) {
        out += "NAN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
        return;
    }
    TDecimal d;
    ToDecimal(std::fabs(value), d);
    if (d.IsZero()) {
        out += '0';
        return;
    }
    if (value < 0) out += '-';
    if (d.Exponent > kPrecision || d.Exponent < -3) {
        out += d.Digits[0];
        if (d.Count > 1) {
            out += decimalSeparator;
            out.append(d.Digits + 1, d.Count - 1);
        }
        out += 'E';
        AppendInt(out, d.Exponent - 1, 1);
    } else if (d.Exponent <= 0) {
        out += '0';
        out += decimalSeparator;
        out.append(static_cast<size_t>(-d.Exponent), '0');
        out.append(d.Digits, d.Count);
    } else if (d.Count <= d.Exponent) {
        out.append(d.Digits, d.Count);
        out.append(static_cast<size_t>(d.Exponent - d.Count), '0');
    } else {
        out.append(d.Digits, d.Exponent);
        out += decimalSeparator;
        out.append(d.Digits + d.Exponent, d.Count - d.Exponent);
    }
}

// Writes the digits of one section. The places count down from the
// leftmost integer place to 1 (units), 0 (first decimal), -1, ...; a digit
// written at place 0 brings the decimal separator, and grouping puts the
// thousands separator after the places 4, 7, 10, ...
class TDigitWriter {
public:
    TDigitWriter(const TFloatPicture::TSection& s, const TDecimal& d, TCharSink& out, const TFormatSettings& fs)
        : FSection(s), FDec(d), FOut(out), FDecimalSep(fs.DecimalSeparator),
          FThousandSep(s.Grouping ? fs.ThousandSeparator : '\0') {
        if (s.Scientific) {
            FPlace = s.DecimalIndex;
            FDelta = 0;
        } else {
            FDelta = d.Exponent - s.DecimalIndex;
            FPlace = FDelta > 0 ? d.Exponent : s.DecimalIndex;
        }
    }

    // One '0' or '#' of the picture: the digits (or zeros) that belong at
    // its place; the first placeholder also takes every integer digit the
    // picture has no room for.
    void Placeholder() {
        if (FDelta < 0) {
            ++FDelta;
            if (FPlace <= FSection.FirstDigit)
                Write('0');
            else
                --FPlace;
            return;
        }
        for (; FDelta > 0; --FDelta) Next();
        Next();
    }

private:
    void Next() {
        if (FUsed < FDec.Count)
            Write(FDec.Digits[FUsed++]);
        else if (FPlace <= FSection.LastDigit)
            --FPlace;
        else
            Write('0');
    }

    void Write(char digit) {
        if (FPlace == 0) FOut.Put(FDecimalSep);
        FOut.Put(digit);
        --FPlace;
        if (FThousandSep && FPlace > 1 && FPlace % 3 == 0) FOut.Put(FThousandSep);
    }

    const TFloatPicture::TSection& FSection;
    const TDecimal& FDec;
    TCharSink& FOut;
    const char FDecimalSep;
    const char FThousandSep;
    int FPlace = 0;
    int FDelta = 0;
    int FUsed = 0;
};

// The number 0.D1D2..Dn x 10^exponent (`digits`, none for zero; trailing
// zeros allowed) as a simple section writes it: the integer digits (at least
// FirstDigit of them, grouped when asked), then the decimal separator and
// the fraction digits, trailing zeros dropped down to the -LastDigit places
// always written. Writes what placing the digits placeholder by placeholder
// would write, its length known first and the text written in place.
void AppendSimpleNumber(const TFloatPicture::TSection& s, std::string_view digits, int exponent, std::string& out,
                        const TFormatSettings& fs) {
    const int count = static_cast<int>(digits.size());
    // Digit i counts from the first integer digit: negative ones are padding
    // zeros, those past the digits trailing zeros.
    auto digitAt = [&](int i) { return i >= 0 && i < count ? digits[static_cast<size_t>(i)] : '0'; };
    const int intDigits = count > 0 && exponent > 0 ? exponent : 0;
    const int intPlaces = intDigits > s.FirstDigit ? intDigits : s.FirstDigit;
    const int minPlaces = -s.LastDigit;
    int places = count - exponent > minPlaces ? count - exponent : minPlaces;
    while (places > minPlaces && digitAt(exponent + places - 1) == '0') --places;
    const char group = s.Grouping ? fs.ThousandSeparator : '\0';
    const int separators = group && intPlaces > 0 ? (intPlaces - 1) / 3 : 0;

    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(intPlaces + separators + (places > 0 ? places + 1 : 0)));
    char* p = out.data() + at;
    int untilGroup = (intPlaces - 1) % 3 + 1;   // places until the next separator
    for (int place = intPlaces; place > 0; --place) {
        *p++ = digitAt(intDigits - place);
        if (group && --untilGroup == 0 && place > 1) {
            *p++ = group;
            untilGroup = 3;
        }
    }
    if (places > 0) {
        *p++ = fs.DecimalSeparator;
        for (int k = 0; k < places; ++k) *p++ = digitAt(exponent + k);
    }
}

}  // namespace

std::vector<std::string_view> SplitFloatPicture(std::string_view picture) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i <= picture.size(); ++i) {
        const char c = i < picture.size() ? picture[i] : '\0';
        if (quote) {
            if (c == quote) quote = 0;
            else if (i < picture.size()) continue;
        } else if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (i == picture.size() || (c == ';' && !quote)) {
            if (sections.size() < 3) sections.push_back(picture.substr(start, i - start));
            start = i + 1;
        }
    }
    return sections;
}

TFloatPicture::TFloatPicture(std::string_view picture) : FPicture(picture) {
    for (std::string_view section : SplitFloatPicture(FPicture)) {
        ParseSection(section, static_cast<size_t>(section.data() - FPicture.data()), FSections[FSectionCount]);
        ++FSectionCount;
    }
}

void TFloatPicture::ParseSection(std::string_view sec, size_t offset, TSection& s) {
    s = TSection{};
    s.Empty = sec.empty();
    s.FirstToken = static_cast<uint32_t>(FTokens.size());
    int firstZero = 32767, lastZeroEnd = 0;
    bool decimalSeen = false;
    // Literal text; adjacent characters of the picture share one token.
    auto literal = [&](size_t pos, size_t len) {
        if (len == 0) return;
        const auto at = static_cast<uint32_t>(offset + pos);
        if (FTokens.size() > s.FirstToken) {
            TToken& last = FTokens.back();
            if (last.Kind == TToken::Literal && last.Offset + last.Length == at) {
                last.Length += static_cast<uint32_t>(len);
                return;
            }
        }
        TToken& t = FTokens.emplace_back();
        t.Kind = TToken::Literal;
        t.Offset = at;
        t.Length = static_cast<uint32_t>(len);
    };
    for (size_t i = 0; i < sec.size(); ++i) {
        const char c = sec[i];
        switch (c) {
            case '0':
            case '#':
                if (c == '0') {
                    if (s.DigitCount < firstZero) firstZero = s.DigitCount;
                    lastZeroEnd = s.DigitCount + 1;
                }
                ++s.DigitCount;
                FTokens.emplace_back().Kind = TToken::Digit;
                break;
            case '.':
                if (!decimalSeen) {
                    decimalSeen = true;
                    s.DecimalIndex = s.DigitCount;
                }
                break;
            case ',':
                s.Grouping = true;
                break;
            case '\'':
            case '"': {
                size_t close = sec.find(c, i + 1);
                if (close == std::string_view::npos) close = sec.size();
                literal(i + 1, close - i - 1);
                i = close;
                break;
            }
            case 'E':
            case 'e':
                if (i + 1 < sec.size() && (sec[i + 1] == '+' || sec[i + 1] == '-')) {
                    s.Scientific = true;
                    TToken& t = FTokens.emplace_back();
                    t.Kind = TToken::Exponent;
                    t.Letter = c;
                    t.Sign = sec[i + 1];
                    i += 2;
                    int zeros = 0;
                    while (i < sec.size() && sec[i] == '0') ++zeros, ++i;
                    --i;
                    t.Zeros = static_cast<uint8_t>(zeros > 4 ? 4 : zeros);
                    break;
                }
                literal(i, 1);
                break;
            default:
                literal(i, 1);
                break;
        }
    }
    if (!decimalSeen) s.DecimalIndex = s.DigitCount;
    s.FirstDigit = s.DecimalIndex - firstZero;
    if (s.FirstDigit < 0) s.FirstDigit = 0;
    s.LastDigit = s.DecimalIndex - lastZeroEnd;
    if (s.LastDigit > 0) s.LastDigit = 0;
    s.TokenCount = static_cast<uint32_t>(FTokens.size()) - s.FirstToken;
    // Simple: not scientific, and the digit tokens form one unbroken run.
    int runs = 0;
    bool inRun = false;
    for (uint32_t k = 0; k < s.TokenCount; ++k) {
        bool digit = FTokens[s.FirstToken + k].Kind == TToken::Digit;
        if (digit && !inRun) {
            ++runs;
            s.DigitsBegin = k;
        }
        if (digit) s.DigitsEnd = k + 1;
        inRun = digit;
    }
    s.Simple = !s.Scientific && runs == 1;
}

int TFloatPicture::FindSection(int index) const {
    return index < FSectionCount && !FSections[index].Empty ? index : 0;
}

void TFloatPicture::FormatTo(double value, std::string& out, const TFormatSettings& fs) const {
    if (FSectionCount == 0 || !std::isfinite(value)) return AppendGeneral(value, out, fs.DecimalSeparator);
    int index = FindSection(value > 0 ? 0 : value < 0 ? 1 : 2);
    const TSection* s = &FSections[index];
    if (s->Empty) return AppendGeneral(value, out, fs.DecimalSeparator);

    const double magnitude = std::fabs(value);
    const int decimals = s->DigitCount - s->DecimalIndex;
    uint64_t kept;
    if (s->Simple && ScaledRounded(magnitude, decimals, kept) && kept != 0)
        return WriteSimpleScaled(index, value < 0, kept, decimals, out, fs);
    TDecimal d;
    if (s->Scientific) {
        ToDecimal(magnitude, d);
        RoundToPrecision(d, s->DigitCount < 1 ? 1 : s->DigitCount);
    } else if (!FastToDecimalRounded(magnitude, decimals, d)) {
        ToDecimal(magnitude, d);
        RoundToDecimals(d, decimals);
    }
    if (!s->Scientific && d.Exponent > kMaxFixedExponent) return AppendGeneral(value, out, fs.DecimalSeparator);
    WriteSection(index, value < 0, d, out, fs);
}

bool TFloatPicture::WidthFollowsMagnitude() const {
    if (FSectionCount == 0 || FSections[0].Empty) return false;
    for (int i = 0; i < FSectionCount; ++i) {
        const TSection& s = FSections[i];
        if (s.Empty) continue;   // the first section stands in
        if (!s.Simple || s.Scientific || -s.LastDigit != s.DigitCount - s.DecimalIndex) return false;
    }
    return true;
}

void TFloatPicture::FormatIntegerTo(int64_t value, std::string& out, const TFormatSettings& fs) const {
    // Larger whole numbers keep the double's 15-digit rounding.
    constexpr int64_t kOwnDigits = 999'999'999'999'999;
    if (FSectionCount == 0 || value < -kOwnDigits || value > kOwnDigits)
        return FormatTo(static_cast<double>(value), out, fs);
    const int index = FindSection(value > 0 ? 0 : value < 0 ? 1 : 2);
    const TSection& s = FSections[index];
    // A fixed section has no fewer decimals than a whole number needs, so
    // its digits are never rounded; scientific ones are.
    if (s.Empty || s.Scientific) return FormatTo(static_cast<double>(value), out, fs);
    const auto magnitude = static_cast<uint64_t>(value < 0 ? -value : value);
    if (s.Simple && magnitude != 0) return WriteSimpleScaled(index, value < 0, magnitude, 0, out, fs);
    TDecimal d;
    SetDigits(d, magnitude, DigitCount(magnitude));
    WriteSection(index, value < 0, d, out, fs);
}

void TFloatPicture::FormatDecimalTo(std::string_view text, std::string& out, const TFormatSettings& fs) const {
    TDecimalText t;
    if (!SplitDecimalText(text, t)) {
        out += text;
        return;
    }
    const int index = FindSection(t.IsZero() ? 2 : t.Negative ? 1 : 0);
    const TSection& s = FSections[index];
    if (FSectionCount == 0 || s.Empty) return AppendDecimalText(t, out, fs.DecimalSeparator);
    TDecimal d;
    const int places = s.Scientific ? (s.DigitCount < 1 ? 1 : s.DigitCount) : s.DigitCount - s.DecimalIndex;
    if (!RoundDecimalText(t, s.Scientific, places, d)) {
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return FormatTo(value, out, fs);
    }
    WriteSection(index, t.Negative, d, out, fs);
}

void TFloatPicture::WriteSection(int index, bool negative, const TDigits& d, std::string& out,
                                 const TFormatSettings& fs) const {
    const TSection* s = &FSections[index];
    if (d.IsZero()) {
        // Zero after rounding: the zero section, and no minus sign.
        negative = false;
        const int zeroIndex = FindSection(2);
        if (zeroIndex != index) {
            index = zeroIndex;
            s = &FSections[index];
        }
    }

    if (s->Simple) {
        WriteSimple(index, negative, std::string_view(d.Digits, static_cast<size_t>(d.Count)), d.Exponent, out, fs);
        return;
    }
    if (negative && index == 0) out += '-';
    TCharSink sink(out);
    TDigitWriter writer(*s, d, sink, fs);
    const int exponent = d.IsZero() ? 0 : d.Exponent - s->DecimalIndex;
    for (uint32_t k = 0; k < s->TokenCount; ++k) {
        const TToken& t = FTokens[s->FirstToken + k];
        switch (t.Kind) {
            case TToken::Digit:
                writer.Placeholder();
                break;
            case TToken::Literal:
                sink.Put(std::string_view(FPicture).substr(t.Offset, t.Length));
                break;
            case TToken::Exponent:
                sink.Put(t.Letter);
                if (exponent < 0)
                    sink.Put('-');
                else if (t.Sign == '+')
                    sink.Put('+');
                sink.Flush();
                AppendInt(out, exponent < 0 ? -exponent : exponent, t.Zeros);
                break;
        }
    }
}

void TFloatPicture::WriteSimple(int index, bool negative, std::string_view digits, int exponent, std::string& out,
                                const TFormatSettings& fs) const {
    const TSection& s = FSections[index];
    if (negative && index == 0) out += '-';
    auto literals = [&](uint32_t from, uint32_t to) {
        for (uint32_t k = from; k < to; ++k) {
            const TToken& t = FTokens[s.FirstToken + k];
            out.append(FPicture, t.Offset, t.Length);
        }
    };
    literals(0, s.DigitsBegin);
    AppendSimpleNumber(s, digits, exponent, out, fs);
    literals(s.DigitsEnd, s.TokenCount);
}

void TFloatPicture::WriteSimpleScaled(int index, bool negative, uint64_t kept, int decimals, std::string& out,
                                      const TFormatSettings& fs) const {
    char digits[24];
    const auto count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, kept).ptr - digits);
    WriteSimple(index, negative, std::string_view(digits, static_cast<size_t>(count)), count - decimals, out, fs);
}

std::string TFloatPicture::Format(double value, const TFormatSettings& fs) const {
    std::string out;
    FormatTo(value, out, fs);
    return out;
}

std::string FormatFloat(std::string_view picture, double value) {
    return FormatFloat(picture, value, FormatSettings());
}

std::string FormatFloat(std::string_view picture, double value, const TFormatSettings& fs) {
    return TFloatPicture(picture).Format(value, fs);
}

std::string FloatToStr(double value) { return FloatToStr(value, FormatSettings()); }

std::string FloatToStr(double value, const TFormatSettings& fs) {
    std::string out;
    FloatToStrAppend(value, out, fs);
    return out;
}

void FloatToStrAppend(double value, std::string& out, const TFormatSettings& fs) {
    AppendGeneral(value, out, fs.DecimalSeparator);
}

void DecimalToStrAppend(std::string_view decimal, std::string& out, const TFormatSettings& fs) {
    TDecimalText t;
    if (SplitDecimalText(decimal, t))
        AppendDecimalText(t, out, fs.DecimalSeparator);
    else
        out += decimal;
}

}  // namespace lumar
