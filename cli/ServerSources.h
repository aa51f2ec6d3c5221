#pragma once
// Opens the dataset of a database server that the source options name: a
// PostgreSQL (--pg), MariaDB/MySQL (--mysql) or ODBC (--odbc) table or
// query.

#include <memory>

#include "cli/SourceOptions.h"
#include "platform/data/DataSet.h"

namespace lumar::cli {

// The open dataset, or nullptr when the options name no server. Failures
// raise EDatabaseError.
std::unique_ptr<TDataSet> OpenServerSource(const TSourceOptions& options);

}  // namespace lumar::cli
