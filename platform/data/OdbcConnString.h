#pragma once
// ODBC connection strings: "DSN=sales;UID=me;PWD=secret" or a driver's own
// settings ("DRIVER={PostgreSQL Unicode};SERVER=db;DATABASE=sales"). Pairs
// are separated by ';'; a value in braces may hold ';' and '=', with '}}'
// for a '}'. Keywords count without regard to case. A text without '=' is
// the name of a data source.
//
// The password (PWD, or Password for the drivers that take that word) is
// found so that messages and the process list never show it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/ConnText.h"

namespace lumar {

// The connection string the driver manager gets: `text`, or "DSN=<text>"
// for a bare data source name.
std::string OdbcConnectionText(std::string_view text);

// How messages name the source: data source "sales", driver "SQLite3", or
// "ODBC" when the text names neither.
std::string OdbcSourceName(std::string_view text);

// Where the passwords are written in `text`; empty when there is none.
std::vector<TTextSpan> OdbcPasswordSpans(std::string_view text);
// `text` with every password of `conninfo` replaced by "********".
std::string RedactOdbcPasswords(std::string_view text, std::string_view conninfo);
// Overwrites the passwords of `conninfo` in place with '*'.
void BlankOdbcPasswords(char* conninfo);

}  // namespace lumar
