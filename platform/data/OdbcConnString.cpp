/*
 * Reads ODBC connection strings far enough to name the source in messages and to find the
 * passwords. OdbcPairs parses for both, keeping each value twice: unescaped for naming, and as a
 * span of the original text for masking. Spans are positions, so they fit only the text they were
 * taken from.
 */
#include "platform/data/OdbcConnString.h"

#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

struct TOdbcPair {
    std::string_view Key;  // blanks around it removed
    TTextSpan Value;       // as written, inside its braces
    std::string Text;      // the value read: braces gone, '}}' as '}'
};

std::vector<TOdbcPair> OdbcPairs(std::string_view s) {
    std::vector<TOdbcPair> pairs;
    size_t i = 0;
    while (i < s.size()) {
        const size_t keyStart = i;
        while (i < s.size() && s[i] != '=' && s[i] != ';') ++i;
        std::string_view key = TrimBlanks(s.substr(keyStart, i - keyStart));
        if (i >= s.size() || s[i] == ';') {
            ++i;  // a word without a value: nothing to read
            continue;
        }
        ++i;
        while (i < s.size() && s[i] == ' ') ++i;
        TOdbcPair pair{key, {}, {}};
        if (i < s.size() && s[i] == '{') {
            // The span leaves out the outer braces but keeps doubled ones: {a}}b} gives the Text
            // a}b and a Value of length 4. Without a closing brace the value runs to the end of
            // the string, any ';' included.
            const size_t start = ++i;
            while (i < s.size()) {
                if (s[i] == '}') {
                    if (i + 1 < s.size() && s[i + 1] == '}') {
                        pair.Text += '}';
                        i += 2;
                        continue;
                    }
                    break;
                }
                pair.Text += s[i++];
            }
            pair.Value = {start, i - start};
            while (i < s.size() && s[i] != ';') ++i;
        } else {
            const size_t start = i;
            while (i < s.size() && s[i] != ';') ++i;
            pair.Value = {start, i - start};
            pair.Text = s.substr(start, i - start);
        }
        ++i;
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

// Setting bit 0x20 folds ASCII letters to lower case: 'P' (0x50) and 'p' (0x70) both become 0x70.
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

}  // namespace

std::string OdbcConnectionText(std::string_view text) {
    if (text.find('=') == std::string_view::npos) return "DSN=" + std::string(TrimBlanks(text));
    return std::string(text);
}

std::string OdbcSourceName(std::string_view text) {
    const std::string conninfo = OdbcConnectionText(text);
    std::string dsn, driver;
    // A later DSN or FILEDSN replaces an earlier one, and either wins over a driver wherever it
    // stands: "DRIVER=x;DSN=sales" is named by sales.
    for (const TOdbcPair& pair : OdbcPairs(conninfo)) {
        if (SameWord(pair.Key, "DSN") || SameWord(pair.Key, "FILEDSN")) dsn = pair.Text;
        if (SameWord(pair.Key, "DRIVER")) driver = pair.Text;
    }
    if (!dsn.empty()) return "ODBC data source \"" + dsn + "\"";
    if (!driver.empty()) return "ODBC driver \"" + driver + "\"";
    return "ODBC";
}

std::vector<TTextSpan> OdbcPasswordSpans(std::string_view text) {
    std::vector<TTextSpan> spans;
    // Collects every match, since a string may hold both keywords; an empty "PWD=" gives no span.
    for (const TOdbcPair& pair : OdbcPairs(text))
        if ((SameWord(pair.Key, "PWD") || SameWord(pair.Key, "Password")) && pair.Value.Length > 0)
            spans.push_back(pair.Value);
    return spans;
}

std::string RedactOdbcPasswords(std::string_view text, std::string_view conninfo) {
    return RedactSpans(text, conninfo, OdbcPasswordSpans(conninfo));
}

// The spans are computed before the buffer is overwritten; conninfo must end in a null character,
// as its length is taken from that.
void BlankOdbcPasswords(char* conninfo) { BlankSpans(conninfo, OdbcPasswordSpans(conninfo)); }

}  // namespace lumar
