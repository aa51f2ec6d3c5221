#include "xls/XLSNumberFormats.h"

#include <algorithm>
#include <cctype>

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

std::string FloatPictureToNumberFormat(std::string_view picture) {
    std::string out;
    size_t i = 0;
    while (i < picture.size()) {
        char c = picture[i];
        if (c == '\'' || c == '"') {
            size_t end = picture.find(c, i + 1);
            if (end == std::string_view::npos) end = picture.size();
            AppendQuoted(out, picture.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace lumar
