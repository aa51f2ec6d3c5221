#pragma once
// The words that SQL databases reserve: a column or table named like one
// (order, select, group) must be quoted in a script, or the statement does
// not parse.

#include <span>
#include <string_view>

namespace lumar {

// True when `name`, compared without regard to letter case, is reserved in
// standard SQL or in SQLite, PostgreSQL or MySQL.
bool IsSqlReservedWord(std::string_view name);

// Every reserved word, in upper case, sorted.
std::span<const std::string_view> SqlReservedWords();

}  // namespace lumar
