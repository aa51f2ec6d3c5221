#pragma once
// Names of the files a multi-page HTML export writes beside its target:
// numbered pages and the derived style-sheet file.

#include <string>

namespace lumar {

// `fileName` with its extension replaced by `ext` (".css"), or with `ext`
// appended when it has none.
std::string ChangeFileExt(const std::string& fileName, const std::string& ext);

// The extension of `fileName` with its dot (".css"); empty when it has none.
std::string ExtractFileExt(const std::string& fileName);

// Whether two names reach the same file: the same path once "." and ".."
// and links are resolved, for files that do not exist yet too.
bool SameFileName(const std::string& a, const std::string& b);

// The name of page `page` (1-based): the page number, at least two digits,
// inserted before the extension; /out/sales.htm gives /out/sales01.htm
// for page 1 and /out/sales12.htm for page 12.
std::string PageFileName(const std::string& fileName, int page);

}  // namespace lumar
