#pragma once
// Names of tables and columns as SQL statements that a dataset runs take
// them: quoted as identifiers, so that a name stays a name whatever it holds.

#include <string>
#include <string_view>

namespace lumar {

// "name" with each double quote inside doubled; another quote character
// (MySQL's backtick) the same way.
inline std::string QuoteSqlIdentifier(std::string_view name, char quote = '"') {
    std::string r(1, quote);
    for (char c : name) {
        if (c == quote) r += quote;
        r += c;
    }
    return r + quote;
}

// A name whose dots separate a schema from the table ("sales.orders"):
// each part quoted as an identifier.
inline std::string QuoteSqlQualifiedName(std::string_view name, char quote = '"') {
    std::string r;
    for (size_t start = 0;;) {
        const size_t dot = name.find('.', start);
        if (dot == std::string_view::npos) return r + QuoteSqlIdentifier(name.substr(start), quote);
        r += QuoteSqlIdentifier(name.substr(start, dot - start), quote);
        r += '.';
        start = dot + 1;
    }
}

}  // namespace lumar
