#pragma once
// Keeps an export from writing over what it reads: an output file that is
// the database, the CSV file or the style file of the same run would be
// replaced by the export, and the user's data lost.

#include "cli/CommandLine.h"

namespace lumar::cli {

// Throws TUsageError when the output file is one of the run's input files
// (the same file, whatever the path or link that names it), or a journal of
// the database being read.
void RefuseOutputThatIsAnInput(const TOptions& options);

}  // namespace lumar::cli
