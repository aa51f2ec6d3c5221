// A host program built against the installed library: fills a memory
// dataset and writes it as plain-data CSV to standard output.

#include <cstdio>

#include "formats/LumarASCII.h"
#include "platform/data/MemDataSet.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

using namespace lumar;

// Defines the fields, adds the records and opens the dataset before the export reads it. The CSV
// is collected in memory and written out in one piece, and errors go to standard error, so
// standard output carries nothing but the data.
int main() {
    try {
        TMemDataSet orders;
        orders.AddFieldDef("Id", ftInteger);
        orders.AddFieldDef("Customer", ftString, 30);
        orders.AddFieldDef("Amount", ftFloat);
        orders.AddFieldDef("Ordered", ftDate);
        orders.AppendRecord({1, "Smith, John", 125.5, TMemValue::Date(EncodeDate(2024, 3, 15))});
        orders.AppendRecord({2, nullptr, 0.1, TMemValue::Date(EncodeDate(2024, 4, 1))});
        orders.Open();

        TLumarASCII csv;
        csv.SetDataSet(&orders);
        csv.SetExportType(etCSV);
        csv.Formats().UsePlainData();
        TMemoryStream out;
        csv.ExportToStream(out);
        // The length comes from the stream, as its memory is a block of bytes and not a terminated
        // string.
        std::fwrite(out.Memory(), 1, static_cast<size_t>(out.Size()), stdout);
        return 0;
    } catch (const Exception& e) {
        std::fprintf(stderr, "lumar-host: %s\n", e.Message().c_str());
        return 1;
    }
}
