#pragma once
// The options that name the data source, shared by the programs that read
// one (lumar-export, the export dialog's program): a SQLite table or query,
// a CSV file, a PostgreSQL, MariaDB/MySQL or ODBC table or query, or the
// bundled sample database.
// A program hands each option it meets to SourceOptionField, checks the
// whole with CheckSourceOptions and opens the dataset with OpenSource
// (ExportSource.h).

#include <string>
#include <string_view>

#include "cli/UsageError.h"

namespace lumar::cli {

struct TSourceOptions {
    std::string Db;      // --db FILE: SQLite database
    std::string Csv;     // --csv FILE
    std::string CsvSeparator;   // --csv-separator: , ; tab (detected when empty)
    bool CsvText = false;       // --csv-text: every CSV column as text
    std::string Pg;      // --pg CONNINFO: PostgreSQL connection string or URI
    std::string Mysql;   // --mysql SETTINGS: MariaDB/MySQL URL or key=value settings
    std::string Odbc;    // --odbc CONNSTR: ODBC connection string or data source name
    std::string Table;   // --table NAME, with a database
    std::string Query;   // --query SQL, with a database
};

// The member an option with a value fills ("--db" gives &Db), or nullptr
// when `option` names no such option of the source.
std::string* SourceOptionField(std::string_view option, TSourceOptions& o);
// The same for a flag ("--csv-text").
bool* SourceOptionFlag(std::string_view option, TSourceOptions& o);

// The separator --csv-separator names: ',' ';' '\t', or '\0' (detect) when
// it is empty. Throws TUsageError for anything else.
char CsvSeparatorChar(const std::string& option);

// Throws TUsageError for options that do not go together.
void CheckSourceOptions(const TSourceOptions& o);

// The help text of the source options.
const char* SourceOptionsUsage();

// Overwrites the passwords of connection strings (password=..., PWD=...,
// and the password of a postgresql:// or mysql:// URI) in the program's
// argument vector, so that the process list does not show them once the
// program runs. Call it after copying the arguments.
void HideSourcePasswords(int argc, char** argv);

// `text` without the passwords that `conninfo` holds in any of the forms
// above (an argument shown in a message).
std::string RedactSourcePasswords(std::string_view text, std::string_view conninfo);

}  // namespace lumar::cli
