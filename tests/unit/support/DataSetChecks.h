#pragma once
// Checks that every dataset over a database must pass: the message of a
// failure anywhere from opening to the last row, and an export whose extra
// passes over the rows (the TXT width pass, the DIF count pass) come back
// to where they started.

#include <gtest/gtest.h>

#include <string>

#include "formats/LumarASCII.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

namespace lumar::test {

// Opens the dataset and walks every row; the EDatabaseError's message, or
// empty when there was none.
inline std::string OpenAndWalkError(TDataSet& ds) {
    try {
        ds.Open();
        for (ds.First(); !ds.Eof(); ds.Next()) {
        }
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return "";
}

// Exports TXT and DIF skipping `skip` rows of a dataset whose field "Name"
// holds "N<row>" in rows 1..skip+5: both write the last five rows.
inline void ExpectPassesComeBackToTheFirstRow(TDataSet& ds, int skip) {
    for (TLumarASCIIType kind : {etTXT, etDIF}) {
        TLumarASCII e;
        e.SetDataSet(&ds);
        e.SetExportType(kind);
        e.SetSkipRecCount(skip);
        TMemoryStream out;
        e.ExportToStream(out);
        EXPECT_EQ(e.DataRowsWritten(), 5);
        std::string text = out.DataString();
        EXPECT_NE(text.find("N" + std::to_string(skip + 1)), std::string::npos);
        EXPECT_EQ(text.find("N" + std::to_string(skip)), std::string::npos);
    }
}

}  // namespace lumar::test
