#pragma once
// The text of connection strings, shared by the sources that take one:
// blank-separated keyword=value settings, URIs with user information and
// parameters, and the passwords inside them, found so that they can be kept
// out of everything shown (messages and the process list).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lumar {

struct TTextSpan {
    size_t Offset = 0;
    size_t Length = 0;
};

// One "keyword=value" of a keyword string.
struct TKeywordSetting {
    std::string_view Key;
    TTextSpan Value;     // the value as written (inside its quotes)
    std::string Text;    // the value read: quotes gone, \' and \\ resolved
};

// Reads "keyword=value" pairs separated by blanks; blanks may stand around
// '=', and a value in single quotes may hold blanks, with \' and \\ inside.
// A word that is no pair is skipped and, when `stray` is given, the first
// such word is put there.
std::vector<TKeywordSetting> KeywordSettings(std::string_view s, std::string* stray = nullptr);

// "%40" and the like as the bytes they stand for.
std::string PercentDecoded(std::string_view s);

// Where the passwords of a URI "scheme://user:password@host/path?a=b&..."
// are written: the part after ':' in the user information, and the value
// of each parameter named `parameter`.
void UriPasswordSpans(std::string_view uri, std::string_view parameter, std::vector<TTextSpan>& spans);

// The passwords of a connection string that is a URI (UriPasswordSpans,
// parameter "password") or keyword settings (the values of "password").
std::vector<TTextSpan> PasswordSpans(std::string_view conninfo, bool uri);

// `text` with every password of `conninfo` (at `spans`), as written and as
// it reads once unquoted, unescaped or percent-decoded, replaced by
// "********".
std::string RedactSpans(std::string_view text, std::string_view conninfo, const std::vector<TTextSpan>& spans);

// Overwrites `spans` of `text` in place with '*' (an argument vector that
// the process list shows).
void BlankSpans(char* text, const std::vector<TTextSpan>& spans);

}  // namespace lumar
