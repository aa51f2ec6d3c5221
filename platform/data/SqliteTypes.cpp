/*
 * Maps the type text of a SQLite column declaration to a field type and, for strings, a length.
 * The text is upper-cased, split into a name and a size, and looked up first among exact names. A
 * name not found there is searched for known fragments, and whatever is left counts as numeric.
 */
#include "platform/data/SqliteTypes.h"

#include <string>

namespace lumar {

namespace {

// Changes ASCII letters only, so the result does not depend on the locale or the active code page.
std::string Upper(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

// The first number inside parentheses, or 0.
int DeclaredSize(std::string_view s) {
    size_t open = s.find('(');
    if (open == std::string_view::npos) return 0;
    size_t i = open + 1;
    while (i < s.size() && s[i] == ' ') ++i;
    long n = 0;
    bool any = false;
    // The bound on n ends the loop before it can overflow: n is 9999999 at most, which also fits
    // the int returned.
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && n < 1000000) {
        n = n * 10 + (s[i] - '0');
        any = true;
        ++i;
    }
    return any ? static_cast<int>(n) : 0;
}

}  // namespace

TDeclaredType DeclaredFieldType(std::string_view declared) {
    std::string t = Upper(declared);
    // The type name is what comes before the size.
    std::string name = t.substr(0, t.find('('));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    // Read from the full text, since the name has lost its parentheses: "varchar(40)" gives the
    // name VARCHAR and size 40. "DECIMAL(10,2)" gives 10, but only the string cases use the size.
    const int size = DeclaredSize(t);
    auto text = [&](int n) { return TDeclaredType{ftString, n}; };

    if (name.empty()) return {};
    // SQLite keeps every integer in 64 bits, whatever the declared name.
    if (name == "INTEGER" || name == "INT" || name == "MEDIUMINT" || name == "BIGINT" || name == "INT8" ||
        name == "UNSIGNED BIG INT")
        return {ftLargeint};
    if (name == "SMALLINT" || name == "TINYINT" || name == "INT2") return {ftSmallint};
    if (name == "VARCHAR" || name == "CHAR" || name == "CHARACTER" || name == "NVARCHAR" || name == "NCHAR" ||
        name == "VARYING CHARACTER" || name == "NATIVE CHARACTER" || name == "TEXT" || name == "CLOB")
        return text(size);
    if (name == "REAL" || name == "DOUBLE" || name == "DOUBLE PRECISION" || name == "FLOAT") return {ftFloat};
    if (name == "NUMERIC" || name == "DECIMAL") return {ftBCD};
    if (name == "CURRENCY" || name == "MONEY") return {ftCurrency};
    if (name == "DATE") return {ftDate};
    if (name == "TIME") return {ftTime};
    if (name == "DATETIME" || name == "TIMESTAMP") return {ftDateTime};
    if (name == "BOOLEAN" || name == "BOOL") return {ftBoolean};
    if (name == "BLOB") return {ftBlob};

    // SQLite's affinity rules, in their order.
    if (name.find("INT") != std::string::npos) return {ftLargeint};
    // Names containing INT have already returned, so the order decides mixed names: "POINT" became
    // ftLargeint above, while "LONG VARCHAR(80)" ends here as a string of 80.
    if (name.find("CHAR") != std::string::npos || name.find("CLOB") != std::string::npos ||
        name.find("TEXT") != std::string::npos)
        return text(size);
    if (name.find("BLOB") != std::string::npos) return {ftBlob};
    if (name.find("REAL") != std::string::npos || name.find("FLOA") != std::string::npos ||
        name.find("DOUB") != std::string::npos)
        return {ftFloat};
    return {ftBCD};
}

}  // namespace lumar
