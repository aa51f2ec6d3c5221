#pragma once
// Building blocks of SQL script text that carry outside data: string
// literals, numeric literals and identifiers. Whatever a value or a name
// holds, the script keeps the statements it was meant to have.

#include <string>
#include <string_view>

namespace lumar {

// Appends `value` as a string literal: enclosed in single quotes, each
// single quote inside doubled. Returns false (appending nothing) when the
// value holds a NUL character, which script readers take as the end of the
// text.
bool AppendSqlStringLiteral(std::string& out, std::string_view value);

// The shortest decimal text that reads back to the same double, with "."
// and an exponent where that is shorter (0.30000000000000004, 1e+300).
// `value` must be finite.
std::string SqlFloatLiteral(double value);

// True for an unsigned or signed decimal number a script may carry bare:
// digits with an optional sign, fraction and exponent (12, -3.5, 1E20, .5).
bool IsSqlNumericLiteral(std::string_view text);

// A column name as it may stand in a statement: unchanged when it is a plain
// identifier (a letter or underscore, then letters, digits and underscores)
// that no database reserves, otherwise enclosed in double quotes with each
// double quote inside doubled.
std::string SqlIdentifier(std::string_view name);

// A table name, possibly qualified (schema.table): each dot-separated part
// is kept when it is a plain identifier or already enclosed in double
// quotes, and is quoted as SqlIdentifier does otherwise.
std::string SqlTableName(std::string_view name);

}  // namespace lumar
