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
    if (!o.Csv.empty())
        sql->SetTableName(Utf8ToAnsi(BaseNameWithoutExtension(o.Csv)));
    else if (!o.Query.empty())
        throw TUsageError{"an SQL script of a query needs the table to insert into: --set TableName=NAME"};
    else
        sql->SetTableName(Utf8ToAnsi(o.Table.empty() ? kSampleTable : o.Table));
}

}  // namespace lumar::cli
