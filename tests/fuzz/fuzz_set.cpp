// --set NAME=VALUE over every format: any property path and any value text,
// one setting a line, then an export of a small table into memory, where
// the settings take effect (pictures, widths, captions, styles, options).

#include <cstdint>
#include <string>

#include "cli/FormatTable.h"
#include "cli/PropertySettings.h"
#include "formats/html/LumarHTML.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "support/FuzzInput.h"
#include "support/FuzzSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumar::fuzz::TChoices in(data, size);
    const auto& formats = lumar::cli::FormatTable();
    const auto& format = formats[in.Byte() % formats.size()];
    std::unique_ptr<lumar::TLumar> exporter = format.Create();
    const std::string lines = in.Rest();
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find('\n', start);
        if (end == std::string::npos) end = lines.size();
        std::string_view line(lines.data() + start, end - start);
        start = end + 1;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0) continue;
        try {
            lumar::cli::ApplySetting(*exporter, line.substr(0, eq), line.substr(eq + 1));
        } catch (const lumar::Exception&) {
        }
    }
    // A style sheet in a file of the setting's name would write anywhere:
    // the harness keeps it inside the page.
    if (auto* html = dynamic_cast<lumar::TLumarHTML*>(exporter.get())) html->SetUsingCSS(lumar::usInternal);
    try {
        auto source = lumar::fuzz::SmallTable();
        exporter->SetDataSet(source.get());
        exporter->SetExportSource(lumar::esDataSet);
        lumar::TMemoryStream out;
        exporter->ExportToStream(out);
    } catch (const lumar::Exception&) {
    }
    return 0;
}
