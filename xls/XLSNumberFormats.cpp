#include "xls/XLSNumberFormats.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <vector>

#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool StartsWithNoCase(std::string_view s, size_t at, std::string_view word) {
    if (s.size() - at < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (Lower(s[at + i]) != Lower(word[i])) return false;
    return true;
}

// Number of times s[at] repeats from `at` on, ignoring case.
size_t RunLength(std::string_view s, size_t at) {
    size_t n = 1;
    while (at + n < s.size() && Lower(s[at + n]) == Lower(s[at])) ++n;
    return n;
}

// Characters a number format shows as they are; every other one is escaped.
bool IsPlainLiteral(char c) {
    switch (c) {
        case ' ': case '-': case '.': case ',': case ':': case '/': case '(': case ')': return true;
        default: return false;
    }
}

void AppendQuoted(std::string& out, std::string_view text) {
    if (text.empty()) return;
    out += '"';
    for (char c : text) {
        // A double quote cannot appear inside a quoted literal; it closes
        // the literal, is escaped, and the literal goes on.
        if (c == '"')
            out += "\"\\\"\"";
        else
            out += c;
    }
    out += '"';
}

class TDateTimeTranslator {
public:
    TDateTimeTranslator(const TFormatSettings& fs, std::string& out) : FFs(fs), FOut(out) {}

    void Translate(std::string_view p, int depth = 0) {
        // Nested pictures (c, t, ddddd ...) come from the locale, which
        // could name itself; two levels are all a sane locale needs.
        if (depth > 2) return;
        size_t i = 0;
        while (i < p.size()) {
            char c = Lower(p[i]);
            if (p[i] == '"' || p[i] == '\'') {
                size_t end = p.find(p[i], i + 1);
                if (end == std::string_view::npos) end = p.size();
                AppendQuoted(FOut, p.substr(i + 1, end - i - 1));
                i = end + 1;
                continue;
            }
            if (StartsWithNoCase(p, i, "am/pm")) {
                FOut += "AM/PM";
                i += 5;
                continue;
            }
            if (StartsWithNoCase(p, i, "a/p")) {
                FOut += "A/P";
                i += 3;
                continue;
            }
            if (StartsWithNoCase(p, i, "ampm")) {
                FOut += "AM/PM";
                i += 4;
                continue;
            }
            size_t n = RunLength(p, i);
            switch (c) {
                case 'c':
                    Translate(FFs.ShortDateFormat, depth + 1);
                    FOut += ' ';
                    Translate(FFs.LongTimeFormat, depth + 1);
                    i += 1;
                    FLastWasHour = false;
                    continue;
                case 'd':
                    if (n == 5) {
                        Translate(FFs.ShortDateFormat, depth + 1);
                    } else if (n >= 6) {
                        Translate(FFs.LongDateFormat, depth + 1);
                        n = 6;
                    } else {
                        FOut.append(n, 'd');
                    }
                    break;
                case 'm':
                    // After an hour, m counts minutes in both languages.
                    n = std::min<size_t>(n, FLastWasHour ? 2 : 4);
                    FOut.append(n, 'm');
                    break;
                case 'y':
                    FOut += n <= 2 ? "yy" : "yyyy";
                    n = std::min<size_t>(n, 4);
                    break;
                case 'h':
                    n = std::min<size_t>(n, 2);
                    FOut.append(n, 'h');
                    i += n;
                    FLastWasHour = true;
                    continue;
                case 'n':
                    n = std::min<size_t>(n, 2);
                    FOut.append(n, 'm');
                    break;
                case 's':
                    n = std::min<size_t>(n, 2);
                    FOut.append(n, 's');
                    break;
                case 'z':
                    n = n >= 3 ? 3 : 1;
                    // Fractions of a second follow the seconds after a point.
                    if (FOut.empty() || FOut.back() != '.') FOut += '.';
                    FOut.append(n, '0');
                    break;
                case 't':
                    n = std::min<size_t>(n, 2);
                    Translate(n == 1 ? FFs.ShortTimeFormat : FFs.LongTimeFormat, depth + 1);
                    break;
                default:
                    n = 1;
                    if (IsPlainLiteral(p[i])) {
                        FOut += p[i];
                    } else {
                        FOut += '\\';
                        FOut += p[i];
                    }
                    i += 1;
                    // Separators keep an hour's claim on a following m.
                    if (!(FLastWasHour && (p[i - 1] == ':' || p[i - 1] == ' '))) FLastWasHour = false;
                    continue;
            }
            i += n;
            FLastWasHour = false;
        }
    }

private:
    const TFormatSettings& FFs;
    std::string& FOut;
    bool FLastWasHour = false;
};

}  // namespace

std::string DateTimePictureToNumberFormat(std::string_view picture, const TFormatSettings& fs) {
    std::string out;
    TDateTimeTranslator t(fs, out);
    if (picture.empty()) {
        t.Translate(fs.ShortDateFormat);
        out += ' ';
        t.Translate(fs.LongTimeFormat);
    } else {
        t.Translate(picture);
    }
    return out;
}

namespace {

// One element of a number picture's section.
struct TNumberToken {
    enum TKind { Digit, Decimal, Comma, Exponent, Text } Kind;
    std::string Value;    // the placeholder, the exponent ("E+00") or the text
    bool Quoted = false;  // Text: must be quoted in a number format
};

// Characters a number format shows as they stand outside quotes.
bool IsPlainNumberLiteral(char c) {
    switch (c) {
        case ' ': case '-': case '+': case '(': case ')': case ':': case '$': return true;
        default: return false;
    }
}

std::vector<TNumberToken> TokenizeSection(std::string_view section) {
    std::vector<TNumberToken> tokens;
    auto text = [&tokens](std::string_view t, bool quoted) {
        if (!tokens.empty() && tokens.back().Kind == TNumberToken::Text && tokens.back().Quoted == quoted)
            tokens.back().Value += t;
        else
            tokens.push_back({TNumberToken::Text, std::string(t), quoted});
    };
    bool decimalSeen = false;
    for (size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        switch (c) {
            case '0':
            case '#': tokens.push_back({TNumberToken::Digit, std::string(1, c)}); break;
            case '.':
                // Later decimal points are dropped by the picture routines.
                if (!decimalSeen) tokens.push_back({TNumberToken::Decimal, "."});
                decimalSeen = true;
                break;
            case ',': tokens.push_back({TNumberToken::Comma, ","}); break;
            case '\'':
            case '"': {
                size_t close = section.find(c, i + 1);
                if (close == std::string_view::npos) close = section.size();
                text(section.substr(i + 1, close - i - 1), true);
                i = close;
                break;
            }
            case 'E':
            case 'e':
                if (i + 1 < section.size() && (section[i + 1] == '+' || section[i + 1] == '-')) {
                    size_t zeros = 0;
                    while (i + 2 + zeros < section.size() && section[i + 2 + zeros] == '0') ++zeros;
                    // At least one exponent digit; the picture pads to four.
                    std::string exponent = std::string(section.substr(i, 2)) + std::string(std::clamp<size_t>(zeros, 1, 4), '0');
                    tokens.push_back({TNumberToken::Exponent, exponent});
                    i += 1 + zeros;
                    break;
                }
                text(section.substr(i, 1), true);
                break;
            default: text(section.substr(i, 1), !IsPlainNumberLiteral(c)); break;
        }
    }
    return tokens;
}

// A comma anywhere asks for grouping in a picture; a number format groups
// only for a comma between two integer placeholders (a trailing one divides
// by 1000). Commas already in such places stay; otherwise they go and one
// is put after the first integer placeholder.
void PlaceGroupingComma(std::vector<TNumberToken>& tokens) {
    auto isDigit = [&tokens](size_t k) { return k < tokens.size() && tokens[k].Kind == TNumberToken::Digit; };
    bool anyComma = false, allInPlace = true, scientific = false, beforeDecimal = true;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const TNumberToken& t = tokens[k];
        if (t.Kind == TNumberToken::Decimal) beforeDecimal = false;
        if (t.Kind == TNumberToken::Exponent) scientific = true;
        if (t.Kind != TNumberToken::Comma) continue;
        anyComma = true;
        if (!(beforeDecimal && k > 0 && isDigit(k - 1) && isDigit(k + 1))) allInPlace = false;
    }
    if (!anyComma || (allInPlace && !scientific)) return;
    std::erase_if(tokens, [](const TNumberToken& t) { return t.Kind == TNumberToken::Comma; });
    // Grouping has no meaning for scientific notation; the picture ignores it.
    if (scientific) return;
    size_t first = tokens.size(), count = 0, decimal = tokens.size();
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].Kind == TNumberToken::Decimal) {
            decimal = k;
            break;
        }
        if (tokens[k].Kind != TNumberToken::Digit) continue;
        if (count++ == 0) first = k;
    }
    const TNumberToken comma{TNumberToken::Comma, ","}, hash{TNumberToken::Digit, "#"};
    if (count >= 2) {
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(first) + 1, comma);
    } else if (count == 1) {
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(first), {hash, comma, hash, hash});
    } else if (decimal < tokens.size()) {
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(decimal), {hash, comma, hash, hash, hash});
    }
}

std::string NumberSection(std::string_view section) {
    std::vector<TNumberToken> tokens = TokenizeSection(section);
    PlaceGroupingComma(tokens);
    std::string out;
    for (const TNumberToken& t : tokens) {
        if (t.Kind == TNumberToken::Text && t.Quoted)
            AppendQuoted(out, t.Value);
        else
            out += t.Value;
    }
    return out;
}

}  // namespace

std::string FloatPictureToNumberFormat(std::string_view picture) {
    std::vector<std::string_view> sections = SplitFloatPicture(picture);
    // Empty trailing sections fall back to the first one, as they would in
    // a number format without them.
    while (!sections.empty() && sections.back().empty()) sections.pop_back();
    if (sections.empty() || sections[0].empty()) return "General";
    const std::string first = NumberSection(sections[0]);
    std::string out = first;
    for (size_t k = 1; k < sections.size(); ++k) {
        out += ';';
        // An empty negative section: the first one with a minus sign in
        // front of everything.
        out += sections[k].empty() ? "-" + first : NumberSection(sections[k]);
    }
    return out;
}

std::string WorkbookNumberFormat(std::string_view picture, TLumarColType type, const TFormatSettings& fs) {
    switch (type) {
        case ectDate:
        case ectTime:
        case ectDateTime: return DateTimePictureToNumberFormat(picture, fs);
        case ectInteger:
        case ectFloat:
        case ectCurrency: return FloatPictureToNumberFormat(picture);
        default: return "General";
    }
}

}  // namespace lumar
