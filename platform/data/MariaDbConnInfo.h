#pragma once
// The connection settings of a MariaDB or MySQL source, from one text:
//
//   mysql://user:password@host:port/database?socket=/run/mysqld/mysqld.sock
//   host=db port=3306 user=me password=secret database=sales socket=/path
//
// A URI may start with mysql:// or mariadb://; its parts are
// percent-decoded, and "[::1]" gives an IPv6 host. Keyword settings are
// separated by blanks, a value in single quotes may hold blanks (with \'
// and \\ inside); "dbname" and "db" also name the database. A host that
// starts with '/' is the path of the server's socket, and a bare word is a
// database name. What is not given comes from the option files the mysql
// client reads ([client] in ~/.my.cnf, which is where a password is best
// kept), and then from the library's defaults (the local server's socket).
//
// Passwords are found in every form so that messages and the process list
// never show them.

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/ConnText.h"

namespace lumar {

struct TMariaDbSettings {
    std::string Host;       // empty: the local server
    std::string Socket;     // path of the server's Unix socket
    std::string User;       // empty: the option files' or the login name
    std::string Password;
    bool HasPassword = false;   // given, even when empty
    std::string Database;
    unsigned Port = 0;      // 0: the default port
};

// Reads the settings; a text that is neither form, a setting that is not
// known, or a port that is no number throws EDatabaseError with a message
// that names what is wrong and never holds the password.
TMariaDbSettings ParseMariaDbSettings(std::string_view text);

// Where the passwords are written in `text`; empty when there is none.
std::vector<TTextSpan> MariaDbPasswordSpans(std::string_view text);
// `text` with every password of `conninfo` replaced by "********".
std::string RedactMariaDbPasswords(std::string_view text, std::string_view conninfo);
// Overwrites the passwords of `conninfo` in place with '*'.
void BlankMariaDbPasswords(char* conninfo);

}  // namespace lumar
