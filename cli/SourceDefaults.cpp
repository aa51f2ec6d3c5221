#include "cli/SourceDefaults.h"

#include "cli/ExportSource.h"
#include "formats/LumarSQL.h"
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
    const TSourceOptions& source = o.Source;
    if (!source.Csv.empty())
        sql->SetTableName(Utf8ToAnsi(BaseNameWithoutExtension(source.Csv)));
    else if (!source.Query.empty())
        throw TUsageError{"an SQL script of a query needs the table to insert into: --set TableName=NAME"};
    else
        sql->SetTableName(Utf8ToAnsi(source.Table.empty() ? kSampleTable : source.Table));
}

}  // namespace lumar::cli
