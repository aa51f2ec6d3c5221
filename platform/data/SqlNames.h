#pragma once
// Names of tables and columns as SQL statements that a dataset runs take
// them: quoted as identifiers, so that a name stays a name whatever it holds.

#include <string>
#include <string_view>

namespace lumar {

// "name" with each double quote inside doubled.
inline std::string QuoteSqlIdentifier(std::string_view name) {
    std::string r = "\"";
    for (char c : name) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

// A name whose dots separate a schema from the table ("sales.orders"):
// each part quoted as an identifier.
inline std::string QuoteSqlQualifiedName(std::string_view name) {
    std::string r;
    for (size_t start = 0;;) {
        const size_t dot = name.find('.', start);
        if (dot == std::string_view::npos) return r + QuoteSqlIdentifier(name.substr(start));
        r += QuoteSqlIdentifier(name.substr(start, dot - start));
        r += '.';
        start = dot + 1;
    }
}

}  // namespace lumar
