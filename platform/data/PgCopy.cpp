#include "platform/data/PgCopy.h"

#include <cstdint>
#include <cstring>

namespace lumar {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Past a "--" comment at `i`: at the line break or the end.
size_t SkipLineComment(std::string_view q, size_t i) {
    const size_t nl = q.find('\n', i);
    return nl == std::string_view::npos ? q.size() : nl;
}

// The first word, past blanks, comments and opening parentheses.
std::string FirstWord(std::string_view q) {
    size_t i = 0;
    while (i < q.size()) {
        if (IsBlank(q[i]) || q[i] == '(')
            ++i;
        else if (q.compare(i, 2, "--") == 0)
            i = SkipLineComment(q, i);
        else
            break;
    }
    std::string word;
    for (; i < q.size() && IsLetter(q[i]); ++i) word += static_cast<char>(q[i] | 0x20);
    return word;
}

int64_t BigEndian(const char* p, int size) {
    uint64_t v = 0;
    for (int i = 0; i < size; ++i) v = v << 8 | static_cast<unsigned char>(p[i]);
    const unsigned shift = static_cast<unsigned>(64 - 8 * size);
    return static_cast<int64_t>(v << shift) >> shift;
}

}  // namespace

bool PgCopyStatement(std::string_view q, std::string& statement) {
    // What is not read here completely is not wrapped: backslash escapes,
    // dollar quotes and (nested) block comments.
    if (q.find('\\') != std::string_view::npos || q.find('$') != std::string_view::npos ||
        q.find("/*") != std::string_view::npos)
        return false;
    const std::string first = FirstWord(q);
    if (first != "select" && first != "with" && first != "values" && first != "table") return false;
    int depth = 0;
    size_t body = std::string_view::npos;   // end of the statement: its first top-level ';'
    for (size_t i = 0; i < q.size();) {
        const char c = q[i];
        if (c == '\'' || c == '"') {
            // A quoted string or name; a doubled quote stands for one.
            size_t j = i + 1;
            for (;; ++j) {
                if (j >= q.size()) return false;
                if (q[j] == c) {
                    if (j + 1 < q.size() && q[j + 1] == c) {
                        ++j;
                        continue;
                    }
                    break;
                }
            }
            if (body != std::string_view::npos) return false;
            i = j + 1;
            continue;
        }
        if (q.compare(i, 2, "--") == 0) {
            i = SkipLineComment(q, i);
            continue;
        }
        if (c == ';') {
            if (depth != 0) return false;
            if (body == std::string_view::npos) body = i;
        } else if (!IsBlank(c)) {
            // Nothing but blanks, comments and semicolons after the end.
            if (body != std::string_view::npos) return false;
            if (c == '(') ++depth;
            if (c == ')' && --depth < 0) return false;
        }
        ++i;
    }
    if (depth != 0) return false;
    // The line break ends a comment that closes the query.
    statement = "COPY (";
    statement += q.substr(0, body);
    statement += "\n) TO STDOUT (FORMAT binary)";
    return true;
}

bool TPgCopyReader::Read(std::string_view m, std::vector<TPgValue>& values, bool& damaged) {
    damaged = true;
    size_t p = 0;
    if (!FHeaderRead) {
        // "PGCOPY\n\377\r\n\0", flags, the length of a header extension.
        static const char kSignature[] = "PGCOPY\n\377\r\n";
        if (m.size() < 19 || std::memcmp(m.data(), kSignature, 11) != 0) return false;
        const int64_t extension = BigEndian(m.data() + 15, 4);
        if (extension < 0 || 19 + static_cast<size_t>(extension) > m.size()) return false;
        p = 19 + static_cast<size_t>(extension);
        FHeaderRead = true;
    }
    if (p + 2 > m.size()) return false;
    const int64_t count = BigEndian(m.data() + p, 2);
    p += 2;
    if (count == -1) {
        damaged = p != m.size();
        return false;
    }
    if (count < 0) return false;
    values.resize(static_cast<size_t>(count));
    for (TPgValue& v : values) {
        if (p + 4 > m.size()) return false;
        const int64_t length = BigEndian(m.data() + p, 4);
        p += 4;
        v = TPgValue{};
        if (length == -1) continue;
        if (length < 0 || p + static_cast<size_t>(length) > m.size()) return false;
        v = TPgValue{m.data() + p, static_cast<int>(length), false};
        p += static_cast<size_t>(length);
    }
    // One row a message.
    damaged = p != m.size();
    return !damaged;
}

}  // namespace lumar
