#include "cli/SourceOptions.h"

#include <cstring>

#include "platform/data/PgConnInfo.h"

namespace lumar::cli {

std::string* SourceOptionField(std::string_view option, TSourceOptions& o) {
    if (option == "--db") return &o.Db;
    if (option == "--csv") return &o.Csv;
    if (option == "--csv-separator") return &o.CsvSeparator;
    if (option == "--pg") return &o.Pg;
    if (option == "--table") return &o.Table;
    if (option == "--query") return &o.Query;
    return nullptr;
}

bool* SourceOptionFlag(std::string_view option, TSourceOptions& o) {
    return option == "--csv-text" ? &o.CsvText : nullptr;
}

char CsvSeparatorChar(const std::string& option) {
    if (option.empty()) return '\0';
    if (option == "," || option == "comma") return ',';
    if (option == ";" || option == "semicolon") return ';';
    if (option == "\t" || option == "tab" || option == "\\t") return '\t';
    throw TUsageError{"--csv-separator takes , ; or tab, not \"" + option + "\""};
}

void CheckSourceOptions(const TSourceOptions& o) {
    if (!o.CsvSeparator.empty() && o.Csv.empty()) throw TUsageError{"--csv-separator goes with --csv FILE"};
    if (o.CsvText && o.Csv.empty()) throw TUsageError{"--csv-text goes with --csv FILE"};
    CsvSeparatorChar(o.CsvSeparator);
    if (!o.Csv.empty() && (!o.Db.empty() || !o.Pg.empty() || !o.Table.empty() || !o.Query.empty()))
        throw TUsageError{"--csv cannot be combined with --db, --pg, --table or --query"};
    if (!o.Db.empty() && !o.Pg.empty()) throw TUsageError{"give either --db or --pg, not both"};
    if (!o.Table.empty() && !o.Query.empty()) throw TUsageError{"give either --table or --query, not both"};
    if (o.Table.empty() && o.Query.empty()) {
        if (!o.Db.empty()) throw TUsageError{"--db needs --table NAME or --query SQL"};
        if (!o.Pg.empty()) throw TUsageError{"--pg needs --table NAME or --query SQL"};
    }
}

const char* SourceOptionsUsage() {
    return R"(Source (without one, the bundled sample database is read):
  --db FILE          SQLite database, opened read-only
  --pg CONNINFO      PostgreSQL database, read in a read-only transaction:
                     a connection string ("host=db dbname=sales user=me")
                     or URI (postgresql://me@db/sales). Keep the password
                     in PGPASSWORD or ~/.pgpass: one written here is hidden
                     from the process list once the program runs, but
                     shells keep it in their history
  --table NAME       a table (or view) of the database, named exactly as
                     stored; SCHEMA.NAME for a PostgreSQL table of a schema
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
    for (int i = 1; i < argc; ++i) BlankPgPasswords(std::strncmp(argv[i], "--pg=", 5) == 0 ? argv[i] + 5 : argv[i]);
}

}  // namespace lumar::cli
