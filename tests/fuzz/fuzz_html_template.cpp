// HTML template files: colours and fonts read from an INI file in any
// shape, then used by an export of a small table.

#include <cstdint>

#include "formats/html/LumarHTML.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "support/FuzzInput.h"
#include "support/FuzzSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumar::fuzz::TMemoryFile file(data, size);
    try {
        lumar::TLumarHTML html;
        html.LoadTemplateFromFile(file.Path());
        auto source = lumar::fuzz::SmallTable();
        html.SetDataSet(source.get());
        lumar::TMemoryStream out;
        html.ExportToStream(out);
    } catch (const lumar::Exception&) {
    }
    return 0;
}
