// Values that do not fit their column's type (SQLite keeps text in a DATE or
// INTEGER column): written as their text where the format holds text, counted
// once per column and row in the component's warnings; StrictTypes, or a
// cell that holds no text (a DBF date field), stops the run with the source's
// message.

#include <gtest/gtest.h>

#include "formats/LumarASCII.h"
#include "formats/LumarDBF.h"
#include "platform/data/SqliteDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "support/RunExport.h"
#include "support/TempDatabase.h"

using namespace lumar;
using namespace lumar::test;

namespace {

const char* kMessy = R"sql(
    CREATE TABLE t (Id INTEGER, D DATE, Qty INTEGER, Paid BOOLEAN, Name TEXT);
    INSERT INTO t VALUES (1, '2024-03-15', 5, 1, 'a');
    INSERT INTO t VALUES (2, '', 'many', 'maybe', 'b');
    INSERT INTO t VALUES (3, 'soon', 7, 0, 'c');
)sql";

class Misfits : public ::testing::Test {
protected:
    Misfits() : FDb(kMessy) {
        FData.SetDatabaseName(FDb.Path);
        FData.SetTableName("t");
        FData.Open();
    }
    // Where the first misfit of a column was found, as the source says it.
    std::string Reason(const char* column, int row, const char* value, const char* expected) const {
        return FDb.Path + ": column \"" + column + "\", row " + std::to_string(row) + ": \"" + value + "\" is not " +
               expected;
    }
    void Attach(TLumarASCII& e, TLumarASCIIType type) {
        e.SetDataSet(&FData);
        e.SetExportType(type);
        e.SetCSVQuoteStrings(false);
        e.Formats().UsePlainData();
    }

    TTempDatabase FDb;
    TSqliteDataSet FData;
};

}  // namespace

TEST_F(Misfits, CsvWritesTheirTextAndWarnsOncePerColumnWithTheCount) {
    TLumarASCII e;
    Attach(e, etCSV);
    // The width pass renders every cell before the data rows do.
    e.SetAutoCalcColWidth(true);
    std::vector<std::string> told;
    e.Warnings().OnWarning = [&](const TColumnWarning& w) { told.push_back(w.Column); };
    for (int run = 0; run < 2; ++run) {
        told.clear();
        EXPECT_EQ(ExportToString(e), "Id,D,Qty,Paid,Name\r\n"
                                     "1,2024-03-15,5,true,a\r\n"
                                     "2,,many,maybe,b\r\n"
                                     "3,soon,7,false,c\r\n");
        const auto& items = e.Warnings().Items();
        ASSERT_EQ(items.size(), 3u) << "run " << run;
        EXPECT_EQ(items[0].Column, "D");
        EXPECT_EQ(items[0].Count, 2);
        EXPECT_EQ(items[0].First, Reason("D", 2, "", "a valid date (YYYY-MM-DD)"));
        EXPECT_EQ(items[1].Column, "Qty");
        EXPECT_EQ(items[1].Count, 1);
        EXPECT_EQ(items[2].Column, "Paid");
        EXPECT_EQ(e.Warnings().Count(TColumnWarningKind::ValueAsText), 4);
        EXPECT_EQ(told, (std::vector<std::string>{"D", "Qty", "Paid"}));
    }
    EXPECT_EQ(ColumnWarningText(e.Warnings().Items()[0]),
              Reason("D", 2, "", "a valid date (YYYY-MM-DD)") + "; written as text (2 values in this column)");
    EXPECT_EQ(ColumnWarningText(e.Warnings().Items()[1]),
              Reason("Qty", 2, "many", "a whole number") + "; written as text (1 value in this column)");
}

TEST_F(Misfits, DifWritesThemAsTextCellsAndTheHostsHandlerSeesTheText) {
    TLumarASCII e;
    Attach(e, etDIF);
    std::vector<std::string> seen;
    e.OnGetExportText = [&](TLumar&, int index, std::string& text) {
        if (index == 2) seen.push_back(text);
    };
    const std::string dif = ExportToString(e);
    EXPECT_NE(dif.find("1,0\r\n\"many\"\r\n"), std::string::npos);
    EXPECT_NE(dif.find("1,0\r\n\"soon\"\r\n"), std::string::npos);
    EXPECT_EQ(dif.find("0,many"), std::string::npos);
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "many", "7"}));
}

TEST_F(Misfits, StrictTypesOrACellThatHoldsNoTextStopsAtTheFirstWithTheSourcesMessage) {
    const std::string first = Reason("D", 2, "", "a valid date (YYYY-MM-DD)");
    TLumarASCII strict;
    Attach(strict, etCSV);
    strict.SetStrictTypes(true);
    EXPECT_THROW(
        try { ExportToString(strict); } catch (const EDatabaseError& e) {
            EXPECT_EQ(std::string(e.what()), first);
            throw;
        },
        EDatabaseError);

    // A DBF date field holds eight digits and nothing else.
    TLumarDBF dbf;
    dbf.SetDataSet(&FData);
    EXPECT_THROW(
        try { ExportToString(dbf); } catch (const EDatabaseError& e) {
            EXPECT_EQ(std::string(e.what()), first);
            throw;
        },
        EDatabaseError);
    // The character fields of a DBF take any text; only the typed ones stop.
    dbf.ExportedFields().Add("Id");
    dbf.ExportedFields().Add("Name");
    EXPECT_NO_THROW(ExportToString(dbf));
    EXPECT_TRUE(dbf.Warnings().Empty());
}
