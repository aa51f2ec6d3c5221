#include "cli/XlsStyle.h"

#include "cli/CommandLine.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Streams.h"
#include "xls/LumarXLSStyleFile.h"

namespace lumar::cli {

void ApplyXlsStyle(TLumar& exporter, const std::string& fileName) {
    auto* xls = dynamic_cast<TLumarXLS*>(&exporter);
    if (!xls) throw TUsageError{"--xls-style applies to the xls format only"};
    // The file is UTF-8; the INI layer reads text in the active code page.
    TMemoryStream file;
    file.LoadFromFile(fileName);
    std::string_view utf8 = file.View();
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
    const std::string ansi = Utf8ToAnsi(utf8);
    TMemoryStream text;
    text.WriteBuffer(ansi.data(), static_cast<int64_t>(ansi.size()));
    text.SetPosition(0);
    LoadXLSStyleSections(*xls, TIniFile(text));
}

}  // namespace lumar::cli
