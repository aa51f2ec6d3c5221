#pragma once
// Wrong usage of a program's command line: an unknown option, a missing
// value, options that exclude each other. The message is meant for the user
// as it stands.

#include <string>

namespace lumar::cli {

struct TUsageError {
    std::string Message;
};

}  // namespace lumar::cli
