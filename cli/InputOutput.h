#pragma once
// Keeps an export from writing over what it reads: an output file that is
// the database, the CSV file or the style file of the same run would be
// replaced by the export, and the user's data lost.

#include <string>

#include "cli/CommandLine.h"

namespace lumar::cli {

// Throws TUsageError when the output file is one of the run's input files
// (the same file, whatever the path or link that names it), or a journal of
// the database being read.
void RefuseOutputThatIsAnInput(const TOptions& options);

// The same for another file the run writes, such as an HTML export's style
// sheet; `what` names it in the message ("the style sheet").
void RefuseWritingAnInput(const TOptions& options, const std::string& file, const std::string& what);

}  // namespace lumar::cli
