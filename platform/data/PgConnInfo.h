#pragma once
// Passwords inside PostgreSQL connection strings, found so that they can be
// kept out of everything shown: messages and the process list.
//
// A connection string is either "keyword=value" pairs separated by blanks
// (a value in single quotes may hold blanks, with \' and \\ inside) or a URI
// "postgresql://user:password@host/db?password=...". The password is the
// value of the keyword "password", the part after ':' in the URI's user
// information, or the URI parameter "password".

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/ConnText.h"

namespace lumar {

// Where the passwords are written in `conninfo` (inside the quotes of a
// quoted value); empty when there is none.
std::vector<TTextSpan> PgPasswordSpans(std::string_view conninfo);

// `text` with every password of `conninfo`, as written and as it reads
// once unquoted or percent-decoded, replaced by "********".
std::string RedactPgPasswords(std::string_view text, std::string_view conninfo);

// Overwrites the passwords of `conninfo` in place with '*' (an argument
// vector that the process list shows).
void BlankPgPasswords(char* conninfo);

}  // namespace lumar
