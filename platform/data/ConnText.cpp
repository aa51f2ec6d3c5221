/*
 * Finds the passwords in a connection text and masks them. PasswordSpans locates them, through
 * KeywordSettings for "key=value" text or UriPasswordSpans for a URI, and returns offsets into
 * that text. RedactSpans uses the spans to mask the same passwords in another text, while
 * BlankSpans overwrites them in place. Spans therefore fit only the exact text they were computed
 * from.
 */
#include "platform/data/ConnText.h"

#include <cstring>

#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

constexpr std::string_view kMask = "********";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Drops each escaping backslash and keeps the character after it, so a\'b becomes a'b. A lone
// backslash at the very end is kept.
std::string Unescaped(std::string_view s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) ++i;
        r += s[i];
    }
    return r;
}

// A closing brace written twice, as inside an ODBC value in braces.
std::string BracesUndoubled(std::string_view s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        r += s[i];
        if (s[i] == '}' && i + 1 < s.size() && s[i + 1] == '}') ++i;
    }
    return r;
}

void ReplaceAll(std::string& text, const std::string& secret) {
    // An empty secret would match at every position and the loop would never end. The search
    // resumes behind the inserted mask, so a secret made of asterisks does not match it again.
    if (secret.empty()) return;
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + kMask.size()))
        text.replace(at, secret.size(), kMask);
}

}  // namespace

// Returns key, raw value span and unescaped value. For host=db password='a\'b' the second span is
// offset 18, length 4, quotes excluded, and the value is a'b. `stray` receives the first word that
// has no '='.
std::vector<TKeywordSetting> KeywordSettings(std::string_view s, std::string* stray) {
    std::vector<TKeywordSetting> settings;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        const size_t keyStart = i;
        while (i < s.size() && s[i] != '=' && !IsBlank(s[i])) ++i;
        std::string_view key = s.substr(keyStart, i - keyStart);
        while (i < s.size() && IsBlank(s[i])) ++i;
        if (i >= s.size() || s[i] != '=') {
            // Not a pair; go on with the next word.
            if (stray && stray->empty() && !key.empty()) *stray = key;
            if (i == keyStart) ++i;
            continue;
        }
        // Blanks after '=' are skipped, so an empty value needs quotes: in "a= b=1" the value of a
        // is "b=1".
        ++i;
        while (i < s.size() && IsBlank(s[i])) ++i;
        size_t valueStart = i, valueEnd;
        if (i < s.size() && s[i] == '\'') {
            valueStart = ++i;
            while (i < s.size() && s[i] != '\'') i += s[i] == '\\' && i + 1 < s.size() ? 2 : 1;
            // A quote that is never closed makes the value run to the end of the text.
            valueEnd = i < s.size() ? i : s.size();
            if (i < s.size()) ++i;
        } else {
            while (i < s.size() && !IsBlank(s[i])) i += s[i] == '\\' && i + 1 < s.size() ? 2 : 1;
            valueEnd = i < s.size() ? i : s.size();
        }
        std::string_view value = s.substr(valueStart, valueEnd - valueStart);
        settings.push_back({key, {valueStart, valueEnd - valueStart}, Unescaped(value)});
    }
    return settings;
}

std::string PercentDecoded(std::string_view s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        int hi, lo;
        // Both digits must be present and valid: "%41" gives 4 * 16 + 1 = 65, 'A', while "%4" and
        // "%zz" stay as they are.
        if (s[i] == '%' && i + 2 < s.size() && (hi = HexDigitValue(s[i + 1])) >= 0 &&
            (lo = HexDigitValue(s[i + 2])) >= 0) {
            r += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            r += s[i];
        }
    }
    return r;
}

void UriPasswordSpans(std::string_view s, std::string_view parameter, std::vector<TTextSpan>& spans) {
    const size_t scheme = s.find("://");
    if (scheme == std::string_view::npos) return;
    const size_t start = scheme + 3;
    // User information runs to the first '@' that comes before any '/'.
    size_t end = start;
    while (end < s.size() && s[end] != '@' && s[end] != '/') ++end;
    if (end < s.size() && s[end] == '@') {
        const size_t colon = s.substr(start, end - start).find(':');
        if (colon != std::string_view::npos) spans.push_back({start + colon + 1, end - start - colon - 1});
    }
    // Parameters: "?name=value&name=value".
    size_t q = s.find('?', start);
    while (q != std::string_view::npos) {
        const size_t from = q + 1;
        size_t to = s.find('&', from);
        if (to == std::string_view::npos) to = s.size();
        std::string_view param = s.substr(from, to - from);
        const size_t eq = param.find('=');
        // The name is decoded before the comparison, so "pass%77ord" matches "password" too.
        if (eq != std::string_view::npos && PercentDecoded(param.substr(0, eq)) == parameter)
            spans.push_back({from + eq + 1, param.size() - eq - 1});
        // `to` stands on the '&', which takes the role of the '?' in the next pass.
        q = to < s.size() ? to : std::string_view::npos;
    }
}

std::vector<TTextSpan> PasswordSpans(std::string_view conninfo, bool uri) {
    std::vector<TTextSpan> spans;
    if (uri) {
        UriPasswordSpans(conninfo, "password", spans);
        return spans;
    }
    for (const TKeywordSetting& setting : KeywordSettings(conninfo))
        if (setting.Key == "password" && setting.Value.Length > 0) spans.push_back(setting.Value);
    return spans;
}

std::string RedactSpans(std::string_view text, std::string_view conninfo, const std::vector<TTextSpan>& spans) {
    std::string r(text);
    for (const TTextSpan& span : spans) {
        // Spans index `conninfo`, not `text`, which may quote the password in any of the spellings
        // below.
        std::string_view raw = conninfo.substr(span.Offset, span.Length);
        // The longer forms first, so that a shorter one does not cut them.
        std::string forms[] = {std::string(raw), PercentDecoded(raw), Unescaped(raw), BracesUndoubled(raw)};
        for (const std::string& secret : forms) ReplaceAll(r, secret);
    }
    return r;
}

void BlankSpans(char* text, const std::vector<TTextSpan>& spans) {
    // Each byte is replaced by one asterisk, so the text keeps its length and the remaining
    // offsets stay valid.
    for (const TTextSpan& span : spans) std::memset(text + span.Offset, '*', span.Length);
}

}  // namespace lumar
