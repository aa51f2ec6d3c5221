#include "platform/rtl/FloatFormat.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace lumar {
namespace {

constexpr int kPrecision = 15;         // significant digits of the decimal form
constexpr int kMaxFixedExponent = 18;  // 1E18 and beyond: general form

// The decimal form of a magnitude: 0.D1D2..Dn x 10^Exponent, no trailing
// zeros; Count 0 is zero.
struct TDecimal {
    char Digits[24];
    int Count = 0;
    int Exponent = 0;
    bool IsZero() const { return Count == 0; }
};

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

// The 15-significant-digit decimal form of a finite magnitude `a`, rounded
// half away from zero on its exact binary value.
void ToDecimal(double a, TDecimal& d) {
    d.Count = 0;
    d.Exponent = 0;
    if (a == 0) return;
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
    // 17 correctly rounded digits decide the rounding at digit 15 unless
    // digits 16 and 17 read exactly 50; then the exact expansion decides.
    r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 16);
    ReadScientific(buf, r.ptr, d);
    bool roundUp = d.Digits[kPrecision] >= '5';
    if (d.Digits[kPrecision] == '5' && d.Digits[kPrecision + 1] == '0') {
        // A double's exact decimal expansion has at most 767 significant
        // digits; with all of them, digit 16 alone decides (half goes up).
        char exact[800];
        const auto e = std::to_chars(exact, exact + sizeof exact, a, std::chars_format::scientific, 780);
        int digit = 0;
        for (const char* p = exact; p < e.ptr && *p != 'e'; ++p) {
            if (*p == '.') continue;
            if (digit++ == kPrecision) {
                roundUp = *p >= '5';
                break;
            }
        }
    }
    Truncate(d, kPrecision, roundUp);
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
    TDigitWriter(const TFloatPicture::TSection& s, const TDecimal& d, std::string& out, const TFormatSettings& fs)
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
        if (FPlace == 0) FOut += FDecimalSep;
        FOut += digit;
        --FPlace;
        if (FThousandSep && FPlace > 1 && FPlace % 3 == 0) FOut += FThousandSep;
    }

    const TFloatPicture::TSection& FSection;
    const TDecimal& FDec;
    std::string& FOut;
    const char FDecimalSep;
    const char FThousandSep;
    int FPlace = 0;
    int FDelta = 0;
    int FUsed = 0;
};

}  // namespace

TFloatPicture::TFloatPicture(std::string_view picture) : FPicture(picture) {
    // Split into sections at ';' outside quotes; a quote left open runs to
    // the end of the picture.
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i <= FPicture.size(); ++i) {
        const char c = i < FPicture.size() ? FPicture[i] : '\0';
        if (quote) {
            if (c == quote) quote = 0;
            else if (i < FPicture.size()) continue;
        } else if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (i == FPicture.size() || (c == ';' && !quote)) {
            if (FSectionCount < 3) {
                ParseSection(std::string_view(FPicture).substr(start, i - start), start, FSections[FSectionCount]);
                ++FSectionCount;
            }
            start = i + 1;
        }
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
}

int TFloatPicture::FindSection(int index) const {
    return index < FSectionCount && !FSections[index].Empty ? index : 0;
}

void TFloatPicture::FormatTo(double value, std::string& out, const TFormatSettings& fs) const {
    if (FSectionCount == 0 || !std::isfinite(value)) return AppendGeneral(value, out, fs.DecimalSeparator);
    int index = FindSection(value > 0 ? 0 : value < 0 ? 1 : 2);
    const TSection* s = &FSections[index];
    if (s->Empty) return AppendGeneral(value, out, fs.DecimalSeparator);

    TDecimal d;
    ToDecimal(std::fabs(value), d);
    if (s->Scientific)
        RoundToPrecision(d, s->DigitCount < 1 ? 1 : s->DigitCount);
    else
        RoundToDecimals(d, s->DigitCount - s->DecimalIndex);
    if (!s->Scientific && d.Exponent > kMaxFixedExponent) return AppendGeneral(value, out, fs.DecimalSeparator);
    bool negative = value < 0;
    if (d.IsZero()) {
        // Zero after rounding: the zero section, and no minus sign.
        negative = false;
        const int zeroIndex = FindSection(2);
        if (zeroIndex != index) {
            index = zeroIndex;
            s = &FSections[index];
        }
    }

    if (negative && index == 0) out += '-';
    TDigitWriter writer(*s, d, out, fs);
    const int exponent = d.IsZero() ? 0 : d.Exponent - s->DecimalIndex;
    for (uint32_t k = 0; k < s->TokenCount; ++k) {
        const TToken& t = FTokens[s->FirstToken + k];
        switch (t.Kind) {
            case TToken::Digit:
                writer.Placeholder();
                break;
            case TToken::Literal:
                out.append(FPicture, t.Offset, t.Length);
                break;
            case TToken::Exponent:
                out += t.Letter;
                if (exponent < 0)
                    out += '-';
                else if (t.Sign == '+')
                    out += '+';
                AppendInt(out, exponent < 0 ? -exponent : exponent, t.Zeros);
                break;
        }
    }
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

}  // namespace lumar
