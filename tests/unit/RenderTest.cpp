// Cell rendering: raw text by source, nulls, pictures by column type,
// NormalString, conversion errors and OnGetExportText.

#include <gtest/gtest.h>

#include "engine/Lumar.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "platform/rtl/Streams.h"
#include "support/Sources.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// Brackets every text that passes NormalString and keeps each row's cells.
class TProbe : public TLumar {
public:
    // Rows pile up over several runs of the same probe, so a test that exports twice has to clear
    // them in between.
    std::vector<std::vector<std::string>> Rows;
    // Handed to GetColData: true renders by the column's picture, false gives the raw text.
    bool NeedFormat = true;
    // The brackets make the path visible: a cell without them did not pass through here.
    std::string NormalString(const std::string& s) override { return "[" + s + "]"; }

protected:
    // The row is stored only when all its cells are rendered. If GetColData throws, the unfinished
    // row is lost and the earlier ones stay.
    void WriteDataRow() override {
        std::vector<std::string> row;
        for (int i = 0; i < Columns().Count(); ++i) row.push_back(GetColData(i, NeedFormat));
        Rows.push_back(row);
    }
};

void RunProbe(TProbe& e) {
    TNullStream out;
    e.ExportToStream(out);
}

class Render : public ::testing::Test {
protected:
    // The expected separators and date orders hold only under these settings, so they are in force
    // for the whole of each test.
    TFormatSettingsGuard Locale{TFormatSettings::UsEnglish()};
};

}  // namespace

TEST_F(Render, TypedColumnsUseTheirPicturesAndNormalString) {
    TMemDataSet ds;
    ds.AddFieldDef("I", ftInteger);
    ds.AddFieldDef("F", ftFloat);
    ds.AddFieldDef("C", ftCurrency);
    ds.AddFieldDef("D", ftDate);
    ds.AddFieldDef("B", ftBoolean);
    ds.AddFieldDef("S", ftString, 10);
    // The 0.75 is a time of 18:00, which the date column must leave out of its text.
    ds.AppendRecord({1234567, 3.14159, 12.5, TMemValue::Date(EncodeDate(2024, 3, 5) + 0.75), true, "x"});
    ds.AppendRecord({nullptr, "2.5", "7", "12/31/2023", "False", nullptr});
    ds.Open();
    TProbe e;
    e.SetDataSet(&ds);
    RunProbe(e);
    ASSERT_EQ(e.Rows.size(), 2u);
    // Booleans come out without brackets, since they do not go through NormalString.
    EXPECT_EQ(e.Rows[0], (std::vector<std::string>{"[1,234,567]", "[3.14]", "[12.50$]", "[3/5/2024]", "True", "[x]"}));
    // Nulls become NullString without NormalString, in any column type; text
    // values are parsed before they are formatted.
    EXPECT_EQ(e.Rows[1], (std::vector<std::string>{"null", "[2.50]", "[07.00$]", "[12/31/2023]", "False", "null"}));

    // Raw text skips both picture and NormalString: "7" stays "7" where the formatted run gave
    // "[07.00$]".
    e.NeedFormat = false;
    e.Rows.clear();
    RunProbe(e);
    EXPECT_EQ(e.Rows[1], (std::vector<std::string>{"null", "2.5", "7", "12/31/2023", "False", "null"}));
}

TEST_F(Render, TypedAndTextValuesRenderAlike) {
    // A dataset may hand the engine a typed value or its plain text; the
    // output must not depend on which.
    TMemDataSet ds;
    ds.AddFieldDef("F", ftFloat);
    ds.AddFieldDef("T", ftTime);
    ds.AddFieldDef("DT", ftDateTime);
    // The double nearest to 2.675 lies slightly below it, so rounding to two places could differ
    // between a typed value and parsed text.
    const double f = 2.675;
    // The 600 milliseconds are there on purpose. The text in the second record has whole seconds
    // only, so the typed value has to drop them too for the rows to match.
    const TDateTime t = EncodeTime(13, 45, 30, 600), dt = EncodeDate(2024, 1, 2) + t;
    ds.AppendRecord({f, TMemValue::Date(t), TMemValue::Date(dt)});
    ds.AppendRecord({"2.675", "1:45:30 PM", "1/2/2024 1:45:30 PM"});
    ds.Open();
    TProbe e;
    e.SetDataSet(&ds);
    e.UserFormats().SetText("F=0.00\nT=hh:nn:ss.zzz\nDT=yyyy-mm-dd hh:nn:ss.zzz");
    RunProbe(e);
    ASSERT_EQ(e.Rows.size(), 2u);
    EXPECT_EQ(e.Rows[0], e.Rows[1]);
    EXPECT_EQ(e.Rows[0][1], "[13:45:30.000]");
}

TEST_F(Render, IntegerTextThatDoesNotParseIsZeroButFloatTextFails) {
    TListView lv;
    lv.AddColumn("N", 80);
    lv.AddColumn("F", 80);
    lv.AddItem("12", {"1.5"});
    lv.AddItem("abc", {"2"});
    // The integer here is too large for 32 bits, but its result is not checked, because the float
    // in the same row ends the export.
    lv.AddItem("99999999999", {"abc"});
    TProbe e;
    e.SetExportSource(esListView);
    e.SetListView(&lv);
    // List view cells are plain text. With this on, the first column is rendered as integer and
    // the second as float, although later cells do not parse as such.
    e.SetAutoCalcStrType(true);
    try {
        RunProbe(e);
        FAIL() << "unparsable float accepted";
    } catch (const EConvertError& ex) {
        EXPECT_EQ(ex.Message(), "'abc' is not a valid floating point value");
    }
    // The third row failed in its second cell and was never added.
    ASSERT_EQ(e.Rows.size(), 2u);
    EXPECT_EQ(e.Rows[0], (std::vector<std::string>{"[12]", "[1.50]"}));
    EXPECT_EQ(e.Rows[1][0], "[0]");
}

TEST_F(Render, GetExportTextHasTheLastWordOnEveryCellButNotOnCaptions) {
    auto ds = MakeIdNameDataSet(2);
    // Leaves a null in the second row, to show that the handler is asked about nulls as well.
    ds->SetValue(1, 1, nullptr);
    ds->Close();
    ds->Open();
    TProbe e;
    e.SetDataSet(ds.get());
    std::vector<int> cols;
    e.OnGetExportText = [&](TLumar&, int32_t col, std::string& text) {
        cols.push_back(col);
        text = "X";
    };
    RunProbe(e);
    // "X" has no brackets, so the handler runs after NormalString and its text is final.
    EXPECT_EQ(e.Rows, (std::vector<std::vector<std::string>>{{"X", "X"}, {"X", "X"}}));
    EXPECT_EQ(cols, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(e.GetColCaption(1), "[Name]");
}

TEST_F(Render, EmptyPictureFallsBackToGeneralForms) {
    TMemDataSet ds;
    ds.AddFieldDef("F", ftFloat);
    ds.AddFieldDef("D", ftDateTime);
    ds.AppendRecord({1234.5, TMemValue::Date(EncodeDate(2024, 3, 5) + 0.5)});
    ds.Open();
    TProbe e;
    e.SetDataSet(&ds);
    // An empty picture is a setting of its own: the number loses its thousand separator and fixed
    // decimals, and the date shows both date and time.
    e.UserFormats().SetText("F=\nD=");
    RunProbe(e);
    EXPECT_EQ(e.Rows[0], (std::vector<std::string>{"[1234.5]", "[3/5/2024 12:00:00 PM]"}));
}
