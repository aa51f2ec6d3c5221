// The CSV reader over any bytes: header row, quoted fields, every kind of
// line end, a byte-order mark, rows of the wrong length, bytes that are no
// UTF-8. The file is read twice (the width pass, then the rows) through a
// fixed-width text export.

#include <cstdint>

#include "formats/LumarASCII.h"
#include "platform/data/CsvDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumar::fuzz::TMemoryFile file(data, size);
    try {
        lumar::TCsvDataSet source;
        source.SetFileName(file.Path());
        source.Open();
        lumar::TLumarASCII e;
        e.SetExportType(lumar::etTXT);
        e.SetDataSet(&source);
        lumar::TMemoryStream out;
        e.ExportToStream(out);
    } catch (const lumar::Exception&) {
        // Bad input ends with a message; anything else is a fault.
    }
    return 0;
}
