/*
 * Turns the source options into one open dataset. The options are checked first, then a single
 * source is chosen in a fixed order: a CSV file, a database server, and last SQLite, which reads
 * the sample database when no file was named. Each branch sets up its dataset before opening it.
 */
#include "cli/ExportSource.h"

#include <unistd.h>

#include "cli/ServerSources.h"
#include "platform/data/CsvDataSet.h"
#include "platform/data/SqliteDataSet.h"
#include "platform/rtl/Exceptions.h"

namespace lumar::cli {

std::string SampleDatabasePath() {
    // Beside the program in the build tree: cli/lumar-export and
    // examples/sample.db.
    char self[4096];
    // readlink adds no terminating zero, so the path is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        std::string exe(self, static_cast<size_t>(n));
        std::string dir = exe.substr(0, exe.rfind('/'));
        // Two trailing parts are dropped: /b/cli/lumar-export becomes /b/cli, then /b, giving
        // /b/examples/sample.db.
        std::string candidate = dir.substr(0, dir.rfind('/')) + "/examples/sample.db";
        if (::access(candidate.c_str(), R_OK) == 0) return candidate;
    }
    return LUMAR_SAMPLE_DB;
}

std::unique_ptr<TDataSet> OpenSource(const TSourceOptions& o) {
    CheckSourceOptions(o);
    if (!o.Csv.empty()) {
        auto ds = std::make_unique<TCsvDataSet>();
        ds->SetFileName(o.Csv);
        ds->SetSeparator(CsvSeparatorChar(o.CsvSeparator));
        ds->SetInferTypes(!o.CsvText);
        ds->Open();
        return ds;
    }
    if (std::unique_ptr<TDataSet> server = OpenServerSource(o)) return server;
    auto ds = std::make_unique<TSqliteDataSet>();
    if (o.Db.empty()) {
        ds->SetDatabaseName(SampleDatabasePath());
        // Tested before Open so that an unbuilt sample gets its own message.
        if (::access(ds->DatabaseName().c_str(), R_OK) != 0)
            throw EDatabaseError("The sample database \"" + ds->DatabaseName() +
                                 "\" has not been built; give a source with --db or --csv");
    } else {
        ds->SetDatabaseName(o.Db);
    }
    if (!o.Query.empty())
        ds->SetSQL(o.Query);
    else
        ds->SetTableName(o.Table.empty() ? kSampleTable : o.Table);
    ds->Open();
    return ds;
}

}  // namespace lumar::cli
