#pragma once
// Helpers for HTML export tests: run an export into memory and look at its
// lines, and read files back.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/html/LumarHTML.h"
#include "platform/rtl/Streams.h"

namespace lumar::test {

// The lines of `text`, split at CR LF.
inline std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t p; (p = text.find("\r\n", start)) != std::string::npos; start = p + 2)
        lines.push_back(text.substr(start, p - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

inline std::string ExportToText(TLumarHTML& e) {
    TMemoryStream out;
    e.ExportToStream(out);
    return out.DataString();
}

inline std::string ReadWholeFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lines of `lines` that contain `part`.
inline std::vector<std::string> LinesWith(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> r;
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) r.push_back(l);
    return r;
}

}  // namespace lumar::test
