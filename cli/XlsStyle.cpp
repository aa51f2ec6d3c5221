#include "cli/XlsStyle.h"

#include "cli/CommandLine.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SignalCleanup.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "xls/LumarXLSStyleFile.h"

namespace lumar::cli {

namespace {

// The file's UTF-8 in the active code page. A file in another encoding, or
// with characters the code page lacks, fails naming the first such line:
// read on, it would put question marks into the workbook.
std::string AnsiText(const std::string& fileName, std::string_view utf8) {
    std::string ansi;
    ansi.reserve(utf8.size());
    size_t start = 0;
    for (int line = 1; start < utf8.size(); ++line) {
        size_t end = utf8.find('\n', start);
        end = end == std::string_view::npos ? utf8.size() : end + 1;
        const std::string_view text = utf8.substr(start, end - start);
        if (!IsValidUtf8(text))
            throw Exception(Format("The style file \"%s\" is not UTF-8 text: line %d is not UTF-8 (save the file "
                                   "as UTF-8)",
                                   fileName.c_str(), line));
        std::string converted = Utf8ToAnsi(text);
        if (AnsiToUtf8(converted) != text)
            throw Exception(Format("The style file \"%s\" cannot be read in code page %d: line %d holds characters "
                                   "that code page %d lacks (choose another with --codepage)",
                                   fileName.c_str(), ActiveCodePage(), line, ActiveCodePage()));
        ansi += converted;
        start = end;
    }
    return ansi;
}

}  // namespace

void ApplyXlsStyle(TLumar& exporter, const std::string& fileName) {
    auto* xls = dynamic_cast<TLumarSpreadsheet*>(&exporter);
    if (!xls) throw TUsageError{"--xls-style applies to the xls and xlsx formats only"};
    // The file is UTF-8; the INI layer reads text in the active code page,
    // converted here in memory.
    TMemoryStream file;
    file.LoadFromFile(fileName);
    std::string_view utf8 = file.View();
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    const std::string ansi = AnsiText(fileName, utf8);
    TMemoryStream text;
    text.WriteBuffer(ansi.data(), static_cast<int64_t>(ansi.size()));
    text.SetPosition(0);
    LoadXLSStyleSections(*xls, TIniFile(text));
}

}  // namespace lumar::cli
