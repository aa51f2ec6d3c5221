#include "cli/XlsStyle.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "cli/CommandLine.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Streams.h"
#include "xls/LumarXLSStyleFile.h"

namespace lumar::cli {

namespace {

// The INI layer reads 8-bit text in the active code page from a file: the
// file's UTF-8 is converted into a private temporary copy, read and removed.
std::string AnsiCopy(const std::string& fileName) {
    TMemoryStream text;
    text.LoadFromFile(fileName);
    std::string_view utf8 = text.View();
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    const std::string ansi = Utf8ToAnsi(utf8);

    const char* dir = std::getenv("TMPDIR");
    std::string name = std::string(dir && *dir ? dir : "/tmp") + "/lumar-xls-style-XXXXXX";
    int fd = ::mkstemp(name.data());
    if (fd < 0) throw EFCreateError("Cannot create a temporary copy of the style file \"" + fileName + "\"");
    ::close(fd);
    try {
        TFileStream copy(name, fmCreate);
        copy.WriteBuffer(ansi.data(), static_cast<int64_t>(ansi.size()));
        copy.Close();
    } catch (...) {
        std::remove(name.c_str());
        throw;
    }
    return name;
}

}  // namespace

void ApplyXlsStyle(TLumar& exporter, const std::string& fileName) {
    auto* xls = dynamic_cast<TLumarXLS*>(&exporter);
    if (!xls) throw TUsageError{"--xls-style applies to the xls format only"};
    const std::string copy = AnsiCopy(fileName);
    struct TRemove {
        const std::string& Name;
        ~TRemove() { std::remove(Name.c_str()); }
    } remove{copy};
    LoadXLSStyleSections(*xls, TIniFile(copy));
}

}  // namespace lumar::cli
