#pragma once
// The export formats the command line offers: one entry per format, with
// its name, the file extensions that select it and a factory that creates
// its component with the settings that make it that format.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Lumar.h"

namespace lumar::cli {

struct TFormatEntry {
    std::string Name;                      // value of --format
    std::vector<std::string> Extensions;   // lower case, without the dot
    std::unique_ptr<TLumar> (*Create)();
    // The format seeks back to patch what it wrote (a header, a table of
    // fonts, a container's directory), so a pipe gets it through a
    // temporary file.
    bool Seeks = false;
};

const std::vector<TFormatEntry>& FormatTable();
// nullptr when there is none (names compare ignoring case).
const TFormatEntry* FindFormat(std::string_view name);
const TFormatEntry* FindFormatForFile(std::string_view fileName);
// "txt, csv, ..." for messages and help.
std::string FormatNames();

}  // namespace lumar::cli
