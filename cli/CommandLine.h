#pragma once
// The command line of lumar-export, parsed into options.

#include <string>
#include <utility>
#include <vector>

namespace lumar::cli {

struct TOptions {
    std::string Db, Table, Query, Csv;
    std::string Format, Output;
    // --set NAME=VALUE in the order given.
    std::vector<std::pair<std::string, std::string>> Settings;
    int CodePage = 1252;
    bool ListProperties = false;
    bool ListFormats = false;
    bool Quiet = false;
    bool Help = false;
};

// Wrong usage: an unknown option, a missing value, options that exclude each
// other. The message is meant for the user as it stands.
struct TUsageError {
    std::string Message;
};

// Throws TUsageError.
TOptions ParseCommandLine(const std::vector<std::string>& args);

const char* UsageText();

}  // namespace lumar::cli
