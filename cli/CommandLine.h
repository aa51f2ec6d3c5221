#pragma once
// The command line of lumar-export, parsed into options.

#include <string>
#include <utility>
#include <vector>

#include "cli/SourceOptions.h"

namespace lumar::cli {

struct TOptions {
    TSourceOptions Source;
    std::string Format, Output;
    std::string XlsStyle;
    // --options FILE.cfg: an options file of the export dialog.
    std::string OptionsFile;
    // --set NAME=VALUE in the order given.
    std::vector<std::pair<std::string, std::string>> Settings;
    int CodePage = 1252;
    bool ListProperties = false;
    bool ListFormats = false;
    bool Quiet = false;
    bool Help = false;
};

// Throws TUsageError.
TOptions ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace lumar::cli
