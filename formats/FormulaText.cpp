#include "formats/FormulaText.h"

namespace lumar {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A sign, then digits with grouping and decimal separators, blanks, an
// optional exponent and an optional per cent sign: what number pictures
// write. Anything else (letters, brackets, operators) could be a formula.
bool IsSignedNumber(std::string_view s) {
    size_t i = 1, digits = 0;   // s[0] is the sign
    auto separator = [](char c) { return c == '.' || c == ',' || c == ' ' || c == '\'' || c == '\xA0'; };
    for (; i < s.size() && (IsDigit(s[i]) || separator(s[i])); ++i) digits += IsDigit(s[i]);
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exponent = 0;
        for (; i < s.size() && IsDigit(s[i]); ++i) ++exponent;
        if (exponent == 0) return false;
    }
    if (i < s.size() && s[i] == '%') ++i;
    return i == s.size();
}

}  // namespace

bool StartsLikeAFormula(std::string_view text) {
    if (text.empty()) return false;
    switch (text[0]) {
        case '=':
        case '@':
        case '\t':
        case '\r': return true;
        case '+':
        case '-': return !IsSignedNumber(text);
        default: return false;
    }
}

void EscapeFormula(std::string& text) {
    if (StartsLikeAFormula(text)) text.insert(text.begin(), '\'');
}

}  // namespace lumar
