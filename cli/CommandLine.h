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
    int CodePage = 0;   // 0: the locale's character set (UTF-8 on most systems)
    bool ListProperties = false;
    bool ListFormats = false;
    bool Quiet = false;
    bool Plain = false;   // --plain: values as plain data
    bool Strict = false;  // --strict: a value that does not fit its column stops the run
    bool Help = false;
    bool Version = false;
};

// The code page the run works in: --codepage, or the locale's character set.
int ChosenCodePage(const TOptions& o);

// Throws TUsageError.
TOptions ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace lumar::cli
