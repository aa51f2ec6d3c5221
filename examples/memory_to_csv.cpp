// A minimal host program: fills a memory dataset, points a CSV export at it
// and writes the file named on the command line (memory.csv by default).

#include <cstdio>
#include <string>

#include "formats/LumarASCII.h"
#include "platform/data/MemDataSet.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"

using namespace lumar;

// The dataset is complete and open before the export runs. An exception from any step ends the
// program with code 1.
int main(int argc, char** argv) {
    const std::string fileName = argc > 1 ? argv[1] : "memory.csv";
    try {
        TMemDataSet orders;
        orders.AddFieldDef("Id", ftInteger);
        orders.AddFieldDef("Customer", ftString, 30);
        orders.AddFieldDef("Amount", ftCurrency);
        orders.AddFieldDef("Ordered", ftDate);
        orders.AppendRecord({1, "Smith, John", 125.5, TMemValue::Date(EncodeDate(2024, 3, 15))});
        // Quotes inside a value are doubled in the file: this one is written as "O'Brien
        // ""Paddy""".
        orders.AppendRecord({2, "O'Brien \"Paddy\"", 17.0, TMemValue::Date(EncodeDate(2024, 3, 16))});
        orders.AppendRecord({3, nullptr, 1999.99, TMemValue::Date(EncodeDate(2024, 4, 1))});
        orders.Open();

        TLumarASCII csv;
        csv.SetDataSet(&orders);
        csv.SetExportType(etCSV);
        // The export starts with the system's list separator, so the comma is set to get the same
        // file everywhere.
        csv.SetCSVComma(',');
        // With this picture 15 March 2024 comes out as 2024-03-15.
        csv.Formats().SetDateFormat("yyyy-mm-dd");
        // The column name stands before the equals sign, its caption after it.
        csv.Captions().Add("Amount=Amount (USD)");
        csv.SetFileName(fileName);
        csv.Execute();
        std::printf("wrote %s\n", fileName.c_str());
        return 0;
    } catch (const Exception& e) {
        std::fprintf(stderr, "memory_to_csv: %s\n", e.Message().c_str());
        return 1;
    }
}
