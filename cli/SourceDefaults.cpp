#include "cli/SourceDefaults.h"

#include "cli/ExportSource.h"
#include "formats/LumarSQL.h"
#include "formats/SqlText.h"
#include "platform/rtl/CodePage.h"

namespace lumar::cli {

namespace {

std::string BaseNameWithoutExtension(const std::string& path) {
    std::string base = path.substr(path.rfind('/') + 1);
    auto dot = base.rfind('.');
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

}  // namespace

void ApplySourceDefaults(TLumar& exporter, const TOptions& o) {
    auto* sql = dynamic_cast<TLumarSQL*>(&exporter);
    if (!sql || !sql->TableName().empty()) return;
    // Names on the command line are UTF-8; the component works in the
    // active code page.
    // A SQLite table's or a file's name is one name, dots and all: quoted
    // when it needs it, so that the script does not read "sch.tbl" as a
    // table in schema sch. A PostgreSQL --table SCHEMA.NAME is qualified.
    const TSourceOptions& source = o.Source;
    if (!source.Csv.empty())
        sql->SetTableName(SqlIdentifier(Utf8ToAnsi(BaseNameWithoutExtension(source.Csv))));
    else if (!source.Query.empty())
        throw TUsageError{"an SQL script of a query needs the table to insert into: --set TableName=NAME"};
    else if (!source.Pg.empty())
        sql->SetTableName(Utf8ToAnsi(source.Table));
    else
        sql->SetTableName(SqlIdentifier(Utf8ToAnsi(source.Table.empty() ? kSampleTable : source.Table)));
}

}  // namespace lumar::cli
