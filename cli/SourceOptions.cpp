/*
 * Defines the source options of the command line: which field each option fills, which
 * combinations are allowed, the help text, and the hiding of passwords. The lookups return
 * pointers into the caller's options, so a parser can store values without knowing the fields. The
 * combination check works on the filled structure and must come before a dataset is opened, as the
 * opening code relies on it.
 */
#include "cli/SourceOptions.h"

#include <cstring>
#include <utility>

#include "platform/data/MariaDbConnInfo.h"
#include "platform/data/OdbcConnString.h"
#include "platform/data/PgConnInfo.h"

namespace lumar::cli {

// The pointer lets the caller store the option's value and is valid only as long as o is. nullptr
// means that this is not a source option taking a value.
std::string* SourceOptionField(std::string_view option, TSourceOptions& o) {
    if (option == "--db") return &o.Db;
    if (option == "--csv") return &o.Csv;
    if (option == "--csv-separator") return &o.CsvSeparator;
    if (option == "--pg") return &o.Pg;
    if (option == "--mysql") return &o.Mysql;
    if (option == "--odbc") return &o.Odbc;
    if (option == "--table") return &o.Table;
    if (option == "--query") return &o.Query;
    return nullptr;
}

// The counterpart for options that are switches and take no value.
bool* SourceOptionFlag(std::string_view option, TSourceOptions& o) {
    return option == "--csv-text" ? &o.CsvText : nullptr;
}

char CsvSeparatorChar(const std::string& option) {
    // A zero character stands for no choice, which leaves the separator to be found from the
    // header.
    if (option.empty()) return '\0';
    if (option == "," || option == "comma") return ',';
    if (option == ";" || option == "semicolon") return ';';
    // Tab may come as the real character, as the word, or as a backslash followed by t, which is
    // what a shell passes on from '\t'.
    if (option == "\t" || option == "tab" || option == "\\t") return '\t';
    throw TUsageError{"--csv-separator takes , ; or tab, not \"" + option + "\""};
}

void CheckSourceOptions(const TSourceOptions& o) {
    if (!o.CsvSeparator.empty() && o.Csv.empty()) throw TUsageError{"--csv-separator goes with --csv FILE"};
    if (o.CsvText && o.Csv.empty()) throw TUsageError{"--csv-text goes with --csv FILE"};
    // Called only for its exception: a bad separator is refused here, before a file is opened.
    CsvSeparatorChar(o.CsvSeparator);
    // Pointers to the strings avoid copying them. The order decides which option a message names
    // first.
    const std::pair<const char*, const std::string*> databases[] = {
        {"--db", &o.Db}, {"--pg", &o.Pg}, {"--mysql", &o.Mysql}, {"--odbc", &o.Odbc}};
    const char* database = nullptr;   // the first one given
    bool besideCsv = !o.Table.empty() || !o.Query.empty();
    for (const auto& [option, value] : databases) {
        if (value->empty()) continue;
        besideCsv = true;
        // With --pg and --odbc the message is "give either --pg or --odbc, not both". When --csv
        // is given too, this error is held back so that the loop ends and the CSV message below is
        // reported instead.
        if (database && o.Csv.empty())
            throw TUsageError{std::string("give either ") + database + " or " + option + ", not both"};
        if (!database) database = option;
    }
    // A table or a query conflicts with --csv even when no database is named, because besideCsv
    // starts out true for them.
    if (!o.Csv.empty() && besideCsv)
        throw TUsageError{"--csv cannot be combined with --db, --pg, --mysql, --odbc, --table or --query"};
    if (!o.Table.empty() && !o.Query.empty()) throw TUsageError{"give either --table or --query, not both"};
    // Only a named database needs a table or query. Without one, --table or --query applies to the
    // sample database, and giving neither reads its default table.
    if (database && o.Table.empty() && o.Query.empty())
        throw TUsageError{std::string(database) + " needs --table NAME or --query SQL"};
}

// A raw string, so line breaks, quotes and backslashes appear in the help just as typed here. The
// rules it describes are enforced by CheckSourceOptions and CsvSeparatorChar, so the text has to
// change along with them.
const char* SourceOptionsUsage() {
    return R"(Source (without one, the bundled sample database is read):
  --db FILE          SQLite database, opened read-only
  --pg CONNINFO      PostgreSQL database, read in a read-only transaction:
                     a connection string ("host=db dbname=sales user=me")
                     or URI (postgresql://me@db/sales). Keep the password
                     in PGPASSWORD or ~/.pgpass: one written here is hidden
                     from the process list once the program runs, but
                     shells keep it in their history
  --mysql SETTINGS   MariaDB or MySQL database, read in a read-only
                     transaction on one snapshot: a URL
                     (mysql://me@db:3306/sales) or key=value settings
                     ("host=db user=me database=sales", also port and
                     socket). Keep the password in ~/.my.cnf ([client]
                     password=...); one written here is hidden as for --pg
  --odbc CONNSTR     a database through ODBC (unixODBC): a data source of
                     odbc.ini ("DSN=sales;UID=me") or a driver's connection
                     string ("DRIVER={PostgreSQL Unicode};SERVER=db;..."),
                     read in a transaction that asks to read only; a
                     password (PWD=) is best kept in odbc.ini
  --table NAME       a table (or view) of the database, named exactly as
                     stored; SCHEMA.NAME for a table of a schema (a
                     database, for --mysql)
  --query SQL        a SELECT statement of your own
  --csv FILE         a CSV file with a header row (UTF-8); its separator
                     (comma, semicolon or tab) is found from the header
  --csv-separator S  the separator of the CSV file: , ; or tab
  --csv-text         every CSV column as text; without it a column whose
                     values all are whole numbers, numbers, true/false, ISO
                     dates, times or dates with times gets that type (an
                     empty value is then null)
)";
}

void HideSourcePasswords(int argc, char** argv) {
    // Every argument, not only the one after --pg: a connection string
    // typed without quotes arrives in pieces. Blanking changes only what
    // the process list shows; the program works on its own copy.
    for (int i = 1; i < argc; ++i) {
        // Points into argv itself, because the blanking has to happen in place to show in the
        // process list.
        char* text = argv[i];
        // In the joined form the option name is skipped, so "--pg=host=db" is examined from
        // "host=db" on, just as it would be in a separate argument.
        for (const char* option : {"--pg=", "--mysql=", "--odbc="})
            if (std::strncmp(text, option, std::strlen(option)) == 0) text += std::strlen(option);
        // All three run on each argument, since a loose piece of a connection string does not tell
        // which kind of database it belongs to.
        BlankPgPasswords(text);
        BlankMariaDbPasswords(text);
        BlankOdbcPasswords(text);
    }
}

// The PostgreSQL, MariaDB and ODBC rules are applied in turn, each to the result of the one before
// and with the same conninfo, so the caller need not say which kind of connection it was.
std::string RedactSourcePasswords(std::string_view text, std::string_view conninfo) {
    return RedactOdbcPasswords(RedactMariaDbPasswords(RedactPgPasswords(text, conninfo), conninfo), conninfo);
}

}  // namespace lumar::cli
