#pragma once
// Settings of a format that the command line derives from the source when
// the user has not given them.

#include "cli/CommandLine.h"
#include "engine/Lumar.h"

namespace lumar::cli {

// An SQL script names its table: without --set TableName it is the table
// read (--table, the sample table) or the CSV file's base name. A query has
// no name to take, so it needs TableName (TUsageError otherwise).
void ApplySourceDefaults(TLumar& exporter, const TOptions& options);

}  // namespace lumar::cli
