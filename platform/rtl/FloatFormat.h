#pragma once
// The float-picture language and general float text.
//
// Picture elements: '0' digit placeholder (always written), '#' digit
// placeholder (written when significant), '.' position of the decimal
// separator (the first one counts, later ones are dropped), ',' anywhere in a
// section switches on thousands grouping (the comma itself is not written),
// 'E+' 'E-' 'e+' 'e-' scientific notation with as many exponent digits as
// zeros follow (at most 4 are padded), text in single or double quotes copied
// without the quotes, ';' separating up to three sections (positive;
// negative; zero), every other character copied.
//
// Sections: a negative value uses the second section without a minus sign of
// its own, or, when that section is missing or empty, the first one with a
// minus sign in front of everything. A value that is zero, or that rounds to
// zero under its section, uses the third section (or the first) and never
// carries a minus sign. An empty picture or an empty chosen section gives the
// general form (FloatToStr).
//
// Values are rounded half away from zero on their 15-significant-digit
// decimal form, as the classic routines do: 2.675 with "0.00" is 2.68.
// Values of 1E18 and beyond (outside scientific sections), NaN and the
// infinities give the general form ("NAN", "INF", "-INF"). Separators written
// are the locale's; a ThousandSeparator of '\0' writes no grouping character.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Locale.h"

namespace lumar {

// A picture parsed once and applied many times (the per-column fast path).
class TFloatPicture {
public:
    explicit TFloatPicture(std::string_view picture = {});
    // Appends the formatted value to `out`; allocates nothing but what
    // appending to `out` needs.
    void FormatTo(double value, std::string& out, const TFormatSettings& fs) const;
    std::string Format(double value, const TFormatSettings& fs) const;
    // What FormatTo(double(value)) appends, for a whole number: below 10^15
    // its digits go to the picture as they are, without scaling a double.
    void FormatIntegerTo(int64_t value, std::string& out, const TFormatSettings& fs) const;
    // Formats a number given as exact decimal text (an optional sign, digits,
    // optional '.' and digits: "-12345678901234567890.1234567890"), for
    // values with more digits than a double keeps: every digit the picture
    // shows is the number's own, rounded half away from zero on the exact
    // value, and large values stay in plain digits. An empty picture or
    // section writes the text itself with the locale's decimal separator.
    // Values with more than 64 digits up to the last place shown take the
    // double's way.
    void FormatDecimalTo(std::string_view decimal, std::string& out, const TFormatSettings& fs) const;
    const std::string& Picture() const { return FPicture; }
    // Whether the width of what FormatTo writes for values below 10^15 in
    // magnitude depends only on the value's section and its rounded
    // magnitude, growing with it: every section the picture can use is a
    // fixed-point one with its placeholders in one run and only '0' after
    // the decimal point. The widest text of many such values is then that
    // of the largest and smallest magnitude of each sign (and zero).
    bool WidthFollowsMagnitude() const;

    // Decimal digits of one value, rounded for a section.
    struct TDigits;

    // Parsed form: one token per placeholder, literal text run or exponent.
    struct TToken {
        enum TKind : uint8_t { Digit, Literal, Exponent } Kind = Literal;
        char Letter = 0;      // Exponent: 'E' or 'e'
        char Sign = 0;        // Exponent: '+' (always signed) or '-' (sign only when negative)
        uint8_t Zeros = 0;    // Exponent: minimum number of exponent digits
        uint32_t Offset = 0;  // Literal: text in FPicture
        uint32_t Length = 0;
    };
    struct TSection {
        bool Empty = true;
        uint32_t FirstToken = 0, TokenCount = 0;
        int DigitCount = 0;     // placeholders
        int DecimalIndex = 0;   // placeholders before the decimal separator
        int FirstDigit = 0;     // integer places always written
        int LastDigit = 0;      // minus the decimal places always written
        bool Grouping = false;
        bool Scientific = false;
        // Literals only before and after one run of placeholders: the
        // number is written in one go instead of placeholder by placeholder.
        bool Simple = false;
        uint32_t DigitsBegin = 0, DigitsEnd = 0;   // the run of placeholders (tokens)
    };

private:
    void ParseSection(std::string_view section, size_t offset, TSection& s);
    int FindSection(int index) const;
    // Writes the rounded digits `d` with section `index` (the zero section
    // when they are zero).
    void WriteSection(int index, bool negative, const TDigits& d, std::string& out, const TFormatSettings& fs) const;
    // Writes the digits 0.D1D2..Dn x 10^`exponent` with the simple section
    // `index` (the caller has chosen it: the zero section for zero).
    void WriteSimple(int index, bool negative, std::string_view digits, int exponent, std::string& out,
                     const TFormatSettings& fs) const;
    // What WriteSection writes for the magnitude `kept` / 10^`decimals`
    // (kept above zero) with the simple section `index`, from the integer's
    // own digits, without rounding them to a digit string first.
    void WriteSimpleScaled(int index, bool negative, uint64_t kept, int decimals, std::string& out,
                           const TFormatSettings& fs) const;

    std::string FPicture;
    std::vector<TToken> FTokens;
    std::array<TSection, 3> FSections{};
    int FSectionCount = 0;
};

// Whether `scaled` (a magnitude times a power of ten) is below 10^14 and
// further than 1e-14 of itself from a half. A double's 15-significant-digit
// form lies within 5e-15 (relative) of it, so such a value rounds to the
// same whole number as its 15-digit form, scaled alike, does.
inline bool RoundsClearOfTie(double scaled) {
    if (!(scaled < 1e14)) return false;
    const double fraction = scaled - static_cast<double>(static_cast<int64_t>(scaled));   // exact below 2^53
    return (fraction - 0.5 > scaled * 1e-14) || (0.5 - fraction > scaled * 1e-14);
}

// The sections of a picture as the routines read them: split at ';'
// outside quotes (a quote left open runs to the end), at most three.
std::vector<std::string_view> SplitFloatPicture(std::string_view picture);

// Formats `value` with `picture`. An empty picture gives FloatToStr's form.
std::string FormatFloat(std::string_view picture, double value);
std::string FormatFloat(std::string_view picture, double value, const TFormatSettings& fs);

// General form with up to 15 significant digits: 3.14159, 1E20, -0.5, 1.5E-7,
// 0.0001, 1E-5, 1E15 (plain digits from 0.0001 to 15 integer digits), with the locale's
// decimal separator; no thousands grouping. Negative zero gives 0.
std::string FloatToStr(double value);
std::string FloatToStr(double value, const TFormatSettings& fs);
void FloatToStrAppend(double value, std::string& out, const TFormatSettings& fs);
// General form of exact decimal text (see FormatDecimalTo): its own digits,
// without leading or trailing zeros, with the locale's decimal separator.
void DecimalToStrAppend(std::string_view decimal, std::string& out, const TFormatSettings& fs);

}  // namespace lumar
