/*
 * Turns values and names from outside into pieces of SQL text. String values go in single quotes
 * and names, where needed, in double quotes, with the enclosing quote doubled inside. SqlTableName
 * splits a qualified name at its dots, keeps parts that are already quoted and hands the others to
 * SqlIdentifier. The functions share no state.
 */
#include "formats/SqlText.h"

#include <charconv>

#include "formats/SqlKeywords.h"

namespace lumar {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Tests ASCII only, whatever the locale, so a name with an accented letter ends up quoted.
bool IsPlainIdentifier(std::string_view s) {
    if (s.empty() || !(IsAsciiLetter(s[0]) || s[0] == '_')) return false;
    for (char c : s)
        if (!(IsAsciiLetter(c) || IsDigit(c) || c == '_')) return false;
    return true;
}

void AppendDelimited(std::string& out, std::string_view name) {
    out += '"';
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// Length of a double-quoted identifier at the start of `s` (inner quotes
// doubled), or 0 when `s` does not start with a complete one.
size_t DelimitedLength(std::string_view s) {
    if (s.empty() || s[0] != '"') return 0;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] != '"') continue;
        // Two quotes in a row are one inner quote: in "a""b".c the pair at 2 and 3 is skipped and
        // the quote at 5 ends the name, giving length 6.
        if (i + 1 < s.size() && s[i + 1] == '"') {
            ++i;
            continue;
        }
        return i > 1 ? i + 1 : 0;   // "" names nothing
    }
    return 0;
}

}  // namespace

bool AppendSqlStringLiteral(std::string& out, std::string_view value) {
    if (value.find('\0') != std::string_view::npos) return false;
    out.reserve(out.size() + value.size() + 2);
    out += '\'';
    size_t start = 0;
    for (size_t q = value.find('\''); q != std::string_view::npos; q = value.find('\'', q + 1)) {
        // Each run is copied up to and including its quote, then the second quote is added:
        // O'Brien becomes 'O''Brien'.
        out.append(value.substr(start, q + 1 - start));
        out += '\'';
        start = q + 1;
    }
    out.append(value.substr(start));
    out += '\'';
    return true;
}

std::string SqlFloatLiteral(double value) {
    // The shortest form of a finite double takes at most 24 characters, so the buffer suffices and
    // the error code is not looked at.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

bool IsSqlNumericLiteral(std::string_view s) {
    size_t i = 0, n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < n && IsDigit(s[i])) ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && IsDigit(s[i])) ++i, ++digits;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
    // "-" fail.
    if (digits == 0) return false;
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < n && IsDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == n;
}

std::string SqlIdentifier(std::string_view name) {
    if (IsPlainIdentifier(name) && !IsSqlReservedWord(name)) return std::string(name);
    std::string out;
    AppendDelimited(out, name);
    return out;
}

std::string SqlTableName(std::string_view name) {
    std::string out;
    if (name.empty()) return out;
    size_t i = 0;
    for (;;) {
        std::string_view rest = name.substr(i);
        size_t quoted = DelimitedLength(rest);
        size_t len;
        // A quoted part counts only if a dot or the end follows. Otherwise, as in "a"b, the text
        // up to the next dot is quoted anew, giving """a""b".
        if (quoted && (quoted == rest.size() || rest[quoted] == '.')) {
            len = quoted;
            out.append(rest.substr(0, len));
        } else {
            len = rest.find('.');
            if (len == std::string_view::npos) len = rest.size();
            out += SqlIdentifier(rest.substr(0, len));
        }
        i += len;
        if (i >= name.size()) break;
        out += '.';
        ++i;
    }
    return out;
}

}  // namespace lumar
