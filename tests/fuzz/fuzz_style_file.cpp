// INI files and the workbook style files read from them: sections, keys,
// colours, enumerations, fonts and aggregates in any shape. The styles are
// then used by a workbook export of a small table.

#include <cstdint>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Streams.h"
#include "support/FuzzInput.h"
#include "support/FuzzSource.h"
#include "xls/LumarXLS.h"
#include "xls/LumarXLSStyleFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumar::fuzz::TMemoryFile file(data, size);
    try {
        const lumar::TIniFile ini(file.Path());
        lumar::TStringList sections;
        ini.ReadSections(sections);
        lumar::TLumarXLS xls;
        lumar::LoadXLSStyleSections(xls, ini);
        auto source = lumar::fuzz::SmallTable();
        xls.SetDataSet(source.get());
        lumar::TMemoryStream out;
        xls.ExportToStream(out);
    } catch (const lumar::Exception&) {
    }
    return 0;
}
