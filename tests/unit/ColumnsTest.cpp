// The column model: which source columns become export columns, and the
// names, captions, types, widths, pictures, alignments and lengths they get.

#include <gtest/gtest.h>

#include "engine/Lumar.h"
#include "engine/LumarCommon.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Locale.h"
#include "support/Sources.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// Builds the columns the way a run does, without running.
class TColumnProbe : public TLumar {
public:
    // Clears before it fills, so the tests can change a setting and call this again on the same
    // probe. The reference is to the component's own list: a later Build() changes what an earlier
    // reference shows.
    TLumarColumns& Build() {
        Columns().Clear();
        Columns().Fill();
        return Columns();
    }
};

std::vector<std::string> Names(const TLumarColumns& cols) {
    std::vector<std::string> names;
    for (int i = 0; i < cols.Count(); ++i) names.push_back(cols[i].Name);
    return names;
}

// The memo sits second on purpose: it yields no column, so field 2 (Price) becomes column 1 and
// field 3 (Code) becomes column 2 in the checks below. Code is declared with 300 characters to go
// past the 254 limit on Length. The probes are given a raw pointer, so the caller has to keep the
// returned dataset alive.
std::unique_ptr<TMemDataSet> IdNotesPrice(bool idVisible = true) {
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("ID", ftInteger).Visible = idVisible;
    ds->AddFieldDef("Notes", ftMemo);
    ds->AddFieldDef("Price", ftFloat);
    ds->AddFieldDef("Code", ftString, 300);
    ds->AppendRecord({1, "long text", 2.5, "A"});
    ds->Open();
    return ds;
}

}  // namespace

TEST(Columns, FieldsWithoutAColumnAreSkippedNotTheEndOfTheList) {
    auto ds = IdNotesPrice(false);
    TColumnProbe e;
    e.SetDataSet(ds.get());
    EXPECT_EQ(Names(e.Build()), (std::vector<std::string>{"ID", "Price", "Code"}));   // the memo is left out
    // Until this is set a hidden field still gets its column, which is why ID is in the first list
    // although it was made invisible.
    e.SetOnlyVisibleFields(true);
    EXPECT_EQ(Names(e.Build()), (std::vector<std::string>{"Price", "Code"}));
}

TEST(Columns, DatasetColumnsTakeTypeSqlTypeLengthAndAlignmentFromTheField) {
    auto ds = IdNotesPrice();
    TColumnProbe e;
    e.SetDataSet(ds.get());
    auto& cols = e.Build();
    ASSERT_EQ(cols.Count(), 3);
    EXPECT_EQ(cols[0].ColType, ectInteger);
    EXPECT_EQ(cols[0].Align, ecaRight);
    EXPECT_EQ(cols[0].Format, "#,###,##0");
    EXPECT_EQ(cols[0].Length, 0);
    EXPECT_EQ(cols[1].SQLType, "DOUBLE PRECISION");
    EXPECT_EQ(cols[1].Format, "#,###,##0.00");
    EXPECT_EQ(cols[2].SQLType, "CHAR(300)");
    // The declared 300 stays in the SQL type and the width; Length alone is capped at 254.
    EXPECT_EQ(cols[2].Length, 254);
    EXPECT_EQ(cols[2].Width, 300);
}

TEST(Columns, ExportedFieldsChooseAndOrderColumns) {
    auto ds = IdNotesPrice();
    TColumnProbe e;
    e.SetDataSet(ds.get());
    // The list sets the order, and names match whatever their case: "price" finds the field, and
    // the column then carries the field's own spelling.
    e.ExportedFields().SetText("price\nID");
    EXPECT_EQ(Names(e.Build()), (std::vector<std::string>{"Price", "ID"}));
    // Appended to the two valid names, so one unknown name fails the whole build even when the
    // others are found.
    e.ExportedFields().Add("Nope");
    try {
        e.Build();
        FAIL() << "unknown field accepted";
    } catch (const EDatabaseError& ex) {
        EXPECT_EQ(ex.Message(), "Field 'Nope' not found");
    }
}

TEST(Columns, StringGridExportedFieldsAreColumnNumbers) {
    auto sg = MakeIdNameStringGrid(2);
    // Numbers count from 0, so the grid needs three columns for the "2" below to exist.
    sg->SetColCount(3);
    TColumnProbe e;
    e.SetExportSource(esStringGrid);
    e.SetStringGrid(sg.get());
    // An entry that is not a number is dropped without an error, unlike an unknown field name of a
    // dataset. That leaves two columns, 2 and then 0.
    e.ExportedFields().SetText("2\nabc\n0");
    auto& cols = e.Build();
    ASSERT_EQ(cols.Count(), 2);
    EXPECT_EQ(cols[0].Number, 2);
    EXPECT_EQ(cols[0].Name, "2");
    EXPECT_EQ(cols[0].Caption, "ColNo_2");
    EXPECT_EQ(cols[1].Caption, "ColNo_0");
    // Integer division: 64 / 7 is 9, the same 9 that the SQL type below shows.
    EXPECT_EQ(cols[1].Width, 64 / 7);   // 64 pixels, X is 7 pixels in the grid font
    EXPECT_EQ(cols[1].Length, 254);
    EXPECT_EQ(cols[1].SQLType, "CHAR(9)");
}

TEST(Columns, ListViewNamesAreCaptionsAndTheLastMatchWins) {
    TListView lv;
    lv.AddColumn("Price", 80);
    lv.AddColumn("Price", 160);
    lv.AddItem("1", {"2"});
    TColumnProbe e;
    e.SetExportSource(esListView);
    e.SetListView(&lv);
    // Both captions match, as case is ignored. The different pixel widths tell which column was
    // taken: the first would give 80 / 8 = 10, the second gives 20.
    e.ExportedFields().Add("price");
    auto& cols = e.Build();
    ASSERT_EQ(cols.Count(), 1);
    EXPECT_EQ(cols[0].Number, 1);
    EXPECT_EQ(cols[0].Width, 20);   // 160 pixels at 8 pixels a character
}

TEST(Columns, PerColumnSettingsOverrideTheSource) {
    auto ds = IdNotesPrice();
    TColumnProbe e;
    e.SetDataSet(ds.get());
    // Both lines match the Price column. Here the first one wins, whereas among equal list view
    // captions it is the last.
    e.Captions().SetText("price=Unit price\nPRICE=ignored");
    // A width that is not a number counts as 0 and raises no error; the check on column 0 below
    // relies on it.
    e.ColumnsWidth().SetText("Price=15\nID=abc");
    e.UserFormats().SetText("Price=0.000\nCode=###");
    struct TCase {
        const char* Align;
        TLumarColAlign Expected;
    };
    // A single letter is enough and case does not matter. A text that names no alignment, or an
    // empty one, gives left.
    for (auto c : {TCase{"right", ecaRight}, TCase{"Center", ecaCenter}, TCase{"c", ecaCenter},
                   TCase{"x", ecaLeft}, TCase{"", ecaLeft}}) {
        // SetText replaces the whole list, so each round sees one entry only; the columns must be
        // built again for it to take effect.
        e.ColumnsAlign().SetText(std::string("Price=") + c.Align);
        auto& cols = e.Build();
        EXPECT_EQ(cols[1].Align, c.Expected) << c.Align;
        EXPECT_EQ(cols[1].Caption, "Unit price");
        EXPECT_EQ(cols[1].Width, 15);
        EXPECT_EQ(cols[0].Width, 0);
        EXPECT_EQ(cols[1].Format, "0.000");
        EXPECT_EQ(cols[2].Format, "###");
    }
}

TEST(Columns, ColumnsLengthAppliesToEverySource) {
    TListView lv;
    lv.AddColumn("Name", 80);
    lv.AddItem("x");
    TColumnProbe e;
    e.SetExportSource(esListView);
    e.SetListView(&lv);
    e.ColumnsLength().Add("Name=12");
    EXPECT_EQ(e.Build()[0].Length, 12);
    // An unreadable length falls back to 254, not to 0 as an unreadable width does.
    e.ColumnsLength().SetText("Name=abc");
    EXPECT_EQ(e.Build()[0].Length, 254);

    auto ds = IdNotesPrice();
    TColumnProbe d;
    d.SetDataSet(ds.get());
    EXPECT_EQ(d.Build()[2].Length, 254);
    // A declared size is no promise about the data: the setting widens it.
    d.ColumnsLength().Add("Code=300");
    EXPECT_EQ(d.Build()[2].Length, 300);
}

TEST(Columns, DataGridReadsItsColumnsFieldsAndPixelWidths) {
    auto ds = IdNotesPrice();
    TGridOver g(*ds);
    g.Grid.Columns(0).SetWidth(70);
    // Grid positions count the memo's column, export columns do not: grid column 2 is Price, which
    // comes out as column 1.
    g.Grid.Columns(2).SetTitleCaption("Cost");
    // A grid column whose field the dataset lacks is left out quietly, so the names below end with
    // Code.
    g.Grid.AddColumn("Missing");
    TColumnProbe e;
    e.SetExportSource(esDBGrid);
    e.SetDBGrid(&g.Grid);
    auto& cols = e.Build();
    EXPECT_EQ(Names(cols), (std::vector<std::string>{"ID", "Price", "Code"}));
    // 70 pixels at 7 pixels a character.
    EXPECT_EQ(cols[0].Width, 10);
    EXPECT_EQ(cols[1].Caption, "Cost");
}

TEST(Columns, WidthPassWidensToCaptionsAndDataAndReturnsToTheStart) {
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("A", ftString, 4).DisplayLabel = "A rather long caption";   // 21 characters
    ds->AddFieldDef("B", ftString, 4);
    ds->AppendRecord({"x", "twelve chars"});
    ds->AppendRecord({"y", "z"});
    ds->Open();
    // Leaves the cursor on the second record. The pass still has to measure the first one, which
    // holds the 12-character text, and then come back here: RecNo counts from 0, so 1 is the
    // second record.
    ds->Next();
    TColumnProbe e;
    e.SetDataSet(ds.get());
    std::vector<int> fetched;
    e.OnFetchedRecord = [&](TLumar&, int32_t n) { fetched.push_back(n); };
    auto& cols = e.Build();
    cols.AutoCalcColWidth();
    EXPECT_EQ(cols[0].Width, 21);
    EXPECT_EQ(cols[1].Width, 12);
    EXPECT_EQ(fetched, (std::vector<int>{1, 2}));
    EXPECT_EQ(ds->RecNo(), 1);
}

TEST(Columns, WidthPassMeasuresOnlyTheRowsTheRunWrites) {
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("B", ftString, 4);
    ds->AppendRecord({"a skipped row that is long"});
    ds->AppendRecord({"short"});
    ds->AppendRecord({"a row past the limit"});
    ds->Open();
    TColumnProbe e;
    e.SetDataSet(ds.get());
    // Skip one, write one: only "short" counts, hence width 5. Measuring the skipped row would
    // give 26, the row past the limit 20.
    e.SetSkipRecCount(1);
    e.SetExportRecCount(1);
    std::vector<int> skipped, fetched;
    e.OnSkippedRecord = [&](TLumar&, int32_t n) { skipped.push_back(n); };
    e.OnFetchedRecord = [&](TLumar&, int32_t n) { fetched.push_back(n); };
    auto& cols = e.Build();
    cols.AutoCalcColWidth();
    EXPECT_EQ(cols[0].Width, 5);
    EXPECT_EQ(skipped, (std::vector<int>{1}));
    // The fetched count starts at 1 after the skipped rows; it is not the position in the dataset.
    EXPECT_EQ(fetched, (std::vector<int>{1}));
    EXPECT_EQ(ds->RecNo(), 0);
}

// The dialog's column list runs the same rules over its own settings, and
// lists large-object fields so that they can be chosen.
TEST(Columns, RulesServeAColumnListOutsideTheComponent) {
    auto ds = IdNotesPrice();
    const TLumarSourceRefs refs{ds.get(), nullptr, nullptr, nullptr};
    auto source = MakeSourceAdapter(esDataSet, refs);
    TStringList none, captions;
    captions.Add("Notes=Remarks");
    TLumarFormats formats;
    const TLumarColumnSettings settings{none, false, false, formats, captions, none, none, none, none};
    TLumarColumnRules rules(*source, settings);
    std::vector<std::string> listed;
    // Walks positions, not columns: Number() turns a position into a source column number, or -1
    // where that position gives no column. Describe() then fills in the name and caption for the
    // number already stored in the column, so the number has to be set first.
    for (int i = 0; i < rules.PositionCount(); ++i) {
        TLumarColumn column;
        column.Number = rules.Number(i, TBlobFields::Listed);
        ASSERT_NE(column.Number, -1);
        rules.Describe(column);
        listed.push_back(column.Name + ":" + column.Caption);
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"ID:ID", "Notes:Remarks", "Price:Price", "Code:Code"}));
    EXPECT_EQ(rules.Number(1), -1);   // an export leaves the memo out
}

TEST(Columns, GetLumarColumnsSplitsAvailableAndExportedNames) {
    auto ds = IdNotesPrice();
    // The names must be found on a closed dataset, and the call must leave it closed.
    ds->Close();
    TStringList fields{"Price", "nope", "id"}, available, exported;
    GetLumarColumns(esDataSet, ds.get(), nullptr, nullptr, nullptr, fields, available, exported);
    // Exported names keep the caller's order and spelling, "id" included, and "nope" lands in
    // neither list. What remains is available in field order, with the memo among it.
    EXPECT_EQ(exported.Text(), "Price\r\nid\r\n");
    EXPECT_EQ(available.Text(), "Notes\r\nCode\r\n");
    EXPECT_FALSE(ds->Active());
    EXPECT_THROW(GetLumarColumns(esListView, nullptr, nullptr, nullptr, nullptr, fields, available, exported),
                 Exception);
}

TEST(Columns, CalcStringTypeGuessesFromText) {
    // The cases hold month/day dates, AM/PM times and decimal points, so the result depends on
    // this locale.
    TFormatSettingsGuard locale(TFormatSettings::UsEnglish());
    struct TCase {
        const char* Text;
        TLumarColType Expected;
    };
    const TCase cases[] = {
        {"", ectString},          {"12", ectInteger},        {"-7", ectInteger},
        {"1.5", ectFloat},        {"1e3", ectFloat},         {"TRUE", ectBoolean},
        {"false", ectBoolean},    {"3/5/2024", ectDate},     {"13:45", ectTime},
        {"3/5/2024 1:00 PM", ectDateTime},                   {"hello", ectString},
        {"99999999999", ectFloat},
    };
    // "TRUE" matches the "true" passed here whatever its case. 99999999999 does not fit 32 bits
    // and so is taken for a float, not an integer.
    for (const auto& c : cases) EXPECT_EQ(CalcStringType(c.Text, "true", "false"), c.Expected) << c.Text;
}
