#include "formats/html/LumarHTMLFileNames.h"

#include <filesystem>
#include <system_error>

#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

// Position of the extension's dot in `fileName` (the last dot of the file
// name part, never one in a folder name); npos when there is none.
size_t ExtensionDot(const std::string& fileName) {
    size_t dot = fileName.rfind('.');
    size_t slash = fileName.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
    return dot;
}

}  // namespace

std::string ChangeFileExt(const std::string& fileName, const std::string& ext) {
    return fileName.substr(0, ExtensionDot(fileName)) + ext;
}

std::string ExtractFileExt(const std::string& fileName) {
    const size_t dot = ExtensionDot(fileName);
    return dot == std::string::npos ? std::string() : fileName.substr(dot);
}

bool SameFileName(const std::string& a, const std::string& b) {
    if (a == b) return true;
    namespace fs = std::filesystem;
    std::error_code ea, eb;
    const fs::path pa = fs::weakly_canonical(fs::absolute(a, ea), ea);
    const fs::path pb = fs::weakly_canonical(fs::absolute(b, eb), eb);
    return !ea && !eb && pa == pb;
}

std::string PageFileName(const std::string& fileName, int page) {
    size_t dot = ExtensionDot(fileName);
    std::string stem = fileName.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : fileName.substr(dot);
    return stem + Format("%.2d", page) + ext;
}

}  // namespace lumar
