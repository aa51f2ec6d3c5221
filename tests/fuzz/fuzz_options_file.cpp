// Options files of the export dialog as lumar-export --options reads them:
// any sections, keys and values, byte-order marks and line ends. The export
// the file describes then runs over a small table into memory, where its
// formats, captions, widths and type options take effect.

#include <cstdint>

#include "cli/OptionsFile.h"
#include "formats/html/LumarHTML.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "support/FuzzInput.h"
#include "support/FuzzSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumar::fuzz::TMemoryFile file(data, size);
    auto source = lumar::fuzz::SmallTable();
    try {
        auto run = lumar::cli::LoadOptionsExport(file.Path(), *source, "unused.out");
        lumar::TLumar& exporter = *run->Export;
        // A style sheet file would be written beside the page: the harness
        // keeps it inside.
        if (auto* html = dynamic_cast<lumar::TLumarHTML*>(&exporter)) html->SetUsingCSS(lumar::usInternal);
        exporter.SetDataSet(source.get());
        exporter.SetExportSource(lumar::esDataSet);
        lumar::TMemoryStream out;
        exporter.ExportToStream(out);
    } catch (const lumar::Exception&) {
    }
    return 0;
}
