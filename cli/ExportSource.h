#pragma once
// Opens the dataset that the source options name: a SQLite table or query,
// a CSV file, a database server's table or query (ServerSources.h), or the
// bundled sample database.

#include <memory>

#include "cli/SourceOptions.h"
#include "platform/data/DataSet.h"

namespace lumar::cli {

// The table read from the sample database when no other source is given.
inline constexpr const char* kSampleTable = "order_report";

// The sample database built with the program.
std::string SampleDatabasePath();

// Opens the source; failures raise EDatabaseError (or TUsageError for a
// database without a table or query).
std::unique_ptr<TDataSet> OpenSource(const TSourceOptions& options);

}  // namespace lumar::cli
