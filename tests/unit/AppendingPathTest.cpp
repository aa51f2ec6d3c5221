// The two rendering paths: a format's own class renders each row into one
// reused buffer (the appending path); a descendant, which may override the
// string hooks, is rendered through GetDataRow, GetColData and NormalString.
// Both must write the same bytes, with and without the host's handlers, in
// every kind of cell (nulls, misfits, escapes, formulas, line breaks) and in
// both code page families; and a host's override must be honoured.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "formats/LumarASCII.h"
#include "formats/LumarDBF.h"
#include "formats/LumarSQL.h"
#include "formats/LumarXML.h"
#include "formats/html/LumarHTML.h"
#include "formats/rtf/LumarRTF.h"
#include "platform/data/SqliteDataSet.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Graphics.h"
#include "platform/rtl/Locale.h"
#include "support/CodePage.h"
#include "support/RunExport.h"
#include "support/TempDatabase.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// Every awkward cell the formats escape or decorate differently: quotes,
// markup, RTF groups, a formula, line breaks, non-ASCII letters, nulls in
// every type, a large integer, a date that is no date (SQLite keeps it).
const char* kCells = R"sql(
    CREATE TABLE t (Id INTEGER, Name TEXT, Price REAL, Amount CURRENCY, D DATE, Paid BOOLEAN, Note VARCHAR(40));
    INSERT INTO t VALUES (1, 'Mia "Mimi" Costa', 1.375, 2.675, '2024-03-15', 1, 'a & b < c > d');
    INSERT INTO t VALUES (-20, 'Zoë Müller', -0.5, 1234567.891, '1999-12-31', 0, '=SUM(A1:A2)');
    INSERT INTO t VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL);
    INSERT INTO t VALUES (9007199254740993, 'line one' || char(13) || char(10) || 'line two', 0, 0, 'soon', 1,
                          '{\rtf} back\slash');
    INSERT INTO t VALUES (1000000000000000, '', 1e20, -0.004, '2000-02-29', 0, '-5');
)sql";

// Forces the string path: a descendant that overrides a string hook (and
// only forwards it).
template <class F>
class TStringHooks : public F {
public:
    std::string GetColData(int index, bool needFormat) override { return F::GetColData(index, needFormat); }
};

// The host's settings a case runs with.
struct THostSettings {
    const char* Name;
    std::function<void(TLumar&)> Apply;
};

const std::vector<THostSettings>& HostSettings() {
    static const std::vector<THostSettings> settings = {
        {"defaults", [](TLumar&) {}},
        {"export text handler",
         [](TLumar& e) {
             e.OnGetExportText = [](TLumar&, int col, std::string& text) {
                 if (col == 1 || col == 6) text = "<" + text + "&>";
             };
         }},
        {"cell params handler",
         [](TLumar& e) {
             e.OnGetCellParams = [](TLumar&, int32_t recNo, int32_t col, const std::string&, TLumarColAlign& align,
                                    TFont& font, TColor& background) {
                 if (col == 1) font.SetStyle(font.Style() | FontStyle(fsBold));
                 if (recNo % 2 == 1) background = clYellow;
                 if (col == 2) align = ecaCenter;
             };
         }},
        {"plain data", [](TLumar& e) { e.Formats().UsePlainData(); }},
        {"null text and pictures",
         [](TLumar& e) {
             e.Formats().SetNullString("(none)");
             e.Formats().SetFloatFormat("0.000;(0.000);zero");
             e.Formats().SetIntegerFormat("#,##0 'pcs'");
         }},
    };
    return settings;
}

// The formats, each configured as a kind it writes.
struct TFormatCase {
    const char* Name;
    std::function<std::unique_ptr<TLumar>(bool stringPath)> Make;
    // A DBF date or numeric field holds only its type's values: such a
    // format reads the rows without the date that is no date and the number
    // too wide for its field.
    bool HoldsText = true;
};

template <class F>
std::unique_ptr<TLumar> Make(bool stringPath, const std::function<void(F&)>& configure = {}) {
    std::unique_ptr<F> e = stringPath ? std::make_unique<TStringHooks<F>>() : std::make_unique<F>();
    if (configure) configure(*e);
    return e;
}

std::function<void(TLumarASCII&)> Ascii(TLumarASCIIType type, bool quote = true, bool formulas = false) {
    return [=](TLumarASCII& e) {
        e.SetExportType(type);
        e.SetCSVQuoteStrings(quote);
        e.SetEscapeFormulas(formulas);
    };
}

const std::vector<TFormatCase>& FormatCases() {
    static const std::vector<TFormatCase> cases = {
        {"csv", [](bool s) { return Make<TLumarASCII>(s, Ascii(etCSV)); }},
        {"csv unquoted, formulas escaped", [](bool s) { return Make<TLumarASCII>(s, Ascii(etCSV, false, true)); }},
        {"csv formulas escaped", [](bool s) { return Make<TLumarASCII>(s, Ascii(etCSV, true, true)); }},
        {"txt", [](bool s) { return Make<TLumarASCII>(s, Ascii(etTXT)); }},
        {"txt formulas escaped", [](bool s) { return Make<TLumarASCII>(s, Ascii(etTXT, true, true)); }},
        {"dif", [](bool s) { return Make<TLumarASCII>(s, Ascii(etDIF)); }},
        {"sylk", [](bool s) { return Make<TLumarASCII>(s, Ascii(etSYLK)); }},
        {"sql", [](bool s) { return Make<TLumarSQL>(s); }},
        {"xml", [](bool s) { return Make<TLumarXML>(s); }},
        {"html", [](bool s) { return Make<TLumarHTML>(s); }},
        {"rtf", [](bool s) { return Make<TLumarRTF>(s); }},
        {"dbf", [](bool s) { return Make<TLumarDBF>(s); }, false},
    };
    return cases;
}

// The bytes a run writes, or its error.
std::string BytesOrError(TLumar& e) {
    try {
        return ExportToString(e);
    } catch (const Exception& x) {
        return std::string("error: ") + x.what();
    }
}

// Opens table t of `db`.
void OpenTable(TSqliteDataSet& data, const TTempDatabase& db) {
    data.SetDatabaseName(db.Path);
    data.SetTableName("t");
    data.Open();
}

// Sets `e` to write the rows of `data` as CSV, without a caption row.
void WriteRowsAsCsv(TLumarASCII& e, TSqliteDataSet& data) {
    e.SetExportType(etCSV);
    e.SetAllowCaptions(false);
    e.SetDataSet(&data);
}

class AppendingPath : public ::testing::TestWithParam<int> {
protected:
    AppendingPath() : FDb(kCells) {
        FData.SetDatabaseName(FDb.Path);
        FData.SetTableName("t");
        FTyped.SetDatabaseName(FDb.Path);
        FTyped.SetSQL("SELECT * FROM t WHERE D IS NOT 'soon' AND Price IS NOT 1e20");
    }
    TFormatSettingsGuard FLocale{TFormatSettings::UsEnglish()};
    TTempDatabase FDb;
    TSqliteDataSet FData, FTyped;
};

}  // namespace

TEST_P(AppendingPath, WritesWhatTheStringHooksWrite) {
    TCodePage codePage(GetParam());
    FData.Open();
    FTyped.Open();
    for (const TFormatCase& format : FormatCases()) {
        for (const THostSettings& host : HostSettings()) {
            std::string bytes[2];
            for (bool stringPath : {false, true}) {
                std::unique_ptr<TLumar> e = format.Make(stringPath);
                e->SetDataSet(format.HoldsText ? &FData : &FTyped);
                host.Apply(*e);
                bytes[stringPath] = BytesOrError(*e);
            }
            EXPECT_EQ(bytes[0], bytes[1]) << format.Name << ", " << host.Name << ", code page " << GetParam();
            EXPECT_GT(bytes[0].size(), 100u) << format.Name << ", " << host.Name << ": " << bytes[0];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CodePages, AppendingPath, ::testing::Values(1252, 65001));

TEST(AppendingPathHooks, AHostsOverrideOfAStringHookIsHonoured) {
    TFormatSettingsGuard locale{TFormatSettings::UsEnglish()};
    TTempDatabase db(kCells);
    TSqliteDataSet data;
    OpenTable(data, db);

    struct TOwnCells : TLumarASCII {
        std::string GetColData(int index, bool) override { return index == 0 ? "x" : ";y"; }
    } cells;
    WriteRowsAsCsv(cells, data);
    std::string rows;
    for (int r = 0; r < 5; ++r) rows += "x;y;y;y;y;y;y\r\n";
    EXPECT_EQ(ExportToString(cells), rows);

    struct TOwnEscapes : TLumarXML {
        std::string NormalString(const std::string& s) override { return "[" + s + "]"; }
    } escapes;
    escapes.SetDataSet(&data);
    const std::string xml = ExportToString(escapes);
    EXPECT_NE(xml.find("Price=\"[1.38]\""), std::string::npos) << xml;
}

// DBF writes a float cell as "%15.4f" of its double where that is what the
// cell's 15-digit text, read back, gives. Doubles at and near four-decimal
// ties, with sixteen or seventeen significant digits, at the edge of the
// shortcut's range and beyond it must come out as the text path writes them.
TEST(AppendingPathHooks, DbfFloatFieldsFromTheDoubleMatchTheTextPath) {
    TFormatSettingsGuard locale{TFormatSettings::UsEnglish()};
    TTempDatabase db(R"sql(
        CREATE TABLE t (Price REAL);
        INSERT INTO t VALUES (0.00005), (-0.00005), (1.00005), (2.67495), (1.23455), (0.12344999999999999),
                             (0.30000000000000004), (1.0000499999999999), (123456.78905), (999999999.99995),
                             (9999999999.99994), (1e-20), (-0.0), (0), (5000000000.00005), (1234567890.12345),
                             (-987654.32105), (NULL), (-99999999.99995);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
        INSERT INTO t SELECT (i * 2654435761 % 10000000000) / 100000.0 + 0.00005 * (1 - 2 * (i % 2)) FROM n;
    )sql");
    TSqliteDataSet data;
    OpenTable(data, db);
    std::string bytes[2];
    for (bool stringPath : {false, true}) {
        std::unique_ptr<TLumar> e = Make<TLumarDBF>(stringPath);
        e->SetDataSet(&data);
        bytes[stringPath] = BytesOrError(*e);
    }
    EXPECT_EQ(bytes[0], bytes[1]);
    EXPECT_GT(bytes[0].size(), 3000u * 15) << bytes[0];
}

// TXT's width pass stops rendering a date column's typed cells once the
// column is as wide as its picture's widest date; a null or a text that is
// no date still widens it when it comes later.
TEST(AppendingPathHooks, TxtDateWidthsCountWhatComesAfterTheWidestDate) {
    TFormatSettingsGuard locale{TFormatSettings::UsEnglish()};
    TTempDatabase db(R"sql(
        CREATE TABLE t (D DATE);
        INSERT INTO t VALUES ('2024-12-31'), ('2024-01-01'), (NULL), ('not a date, and wider than one');
    )sql");
    TSqliteDataSet data;
    OpenTable(data, db);
    for (const char* null : {"", "(no date given at all)"}) {
        std::string bytes[2];
        for (bool stringPath : {false, true}) {
            std::unique_ptr<TLumar> e = Make<TLumarASCII>(stringPath, Ascii(etTXT));
            e->SetDataSet(&data);
            e->Formats().SetNullString(null);
            bytes[stringPath] = BytesOrError(*e);
        }
        EXPECT_EQ(bytes[0], bytes[1]) << null;
        // As wide as the text that is no date.
        EXPECT_NE(bytes[0].find("12/31/2024" + std::string(20, ' ')), std::string::npos) << bytes[0];
    }
}

// Where no host code runs during a walk, a column's picture is looked up
// once per walk; a picture changed between runs, or by a handler during the
// run, must still be the one used.
TEST(AppendingPathHooks, APictureChangedBetweenRunsOrDuringOneIsUsed) {
    TFormatSettingsGuard locale{TFormatSettings::UsEnglish()};
    TTempDatabase db("CREATE TABLE t (Price REAL, D DATE); INSERT INTO t VALUES (1.5, '2024-03-05'), (2.25, '2024-12-31');");
    TSqliteDataSet data;
    OpenTable(data, db);
    TLumarASCII e;
    WriteRowsAsCsv(e, data);
    EXPECT_EQ(ExportToString(e), "\"1.50\",\"3/5/2024\"\r\n\"2.25\",\"12/31/2024\"\r\n");
    e.Formats().SetFloatFormat("0.000");
    e.Formats().SetDateFormat("yyyy-mm-dd");
    EXPECT_EQ(ExportToString(e), "\"1.500\",\"2024-03-05\"\r\n\"2.250\",\"2024-12-31\"\r\n");
    e.OnExportedRecord = [](TLumar& x, int32_t) {
        x.Columns().Items(0).Format = "0.0";
        x.Columns().Items(1).Format = "d/m";
    };
    EXPECT_EQ(ExportToString(e), "\"1.500\",\"2024-03-05\"\r\n\"2.3\",\"31/12\"\r\n");
}

// Pictures are compared a word at a time: one changed to another of the
// same length, differing in one character anywhere, is still seen.
TEST(AppendingPathHooks, APictureChangedInOneCharacterIsUsed) {
    TFormatSettingsGuard locale{TFormatSettings::UsEnglish()};
    TTempDatabase db("CREATE TABLE t (Price REAL); INSERT INTO t VALUES (1.5), (2.25);");
    TSqliteDataSet data;
    OpenTable(data, db);
    const struct {
        const char *First, *Then, *Expected;
    } cases[] = {
        {"0.0a", "0.0b", "\"1.5a\"\r\n\"2.3b\"\r\n"},
        {"'x'0.00", "'y'0.00", "\"x1.50\"\r\n\"y2.25\"\r\n"},
        {"0.00 'EUR'", "0.00 'USD'", "\"1.50 EUR\"\r\n\"2.25 USD\"\r\n"},
        {"'abcdefgh'0.00 ", "'abcdefgX'0.00 ", "\"abcdefgh1.50 \"\r\n\"abcdefgX2.25 \"\r\n"},
        {"'abcdefghijklmnop'0", "'abcdefghXjklmnop'0", "\"abcdefghijklmnop2\"\r\n\"abcdefghXjklmnop2\"\r\n"},
    };
    for (const auto& c : cases) {
        TLumarASCII e;
        WriteRowsAsCsv(e, data);
        e.Formats().SetFloatFormat(c.First);
        const std::string then = c.Then;
        e.OnExportedRecord = [&then](TLumar& x, int32_t) { x.Columns().Items(0).Format = then; };
        EXPECT_EQ(ExportToString(e), c.Expected) << c.First << " then " << c.Then;
    }
}

// A walk keeps the fields it looked up while the source's fields stay the
// same; a handler that reopens the dataset between two rows gives it new
// ones, which the next row must read.
TEST(AppendingPathHooks, FieldsMadeAnewByAHandlerAreLookedUpAgain) {
    TFormatSettingsGuard locale{TFormatSettings::UsEnglish()};
    TTempDatabase db("CREATE TABLE t (Price REAL, Name TEXT); INSERT INTO t VALUES (1.5, 'a'), (2.25, 'b'), (3, 'c');");
    TSqliteDataSet data;
    OpenTable(data, db);
    TLumarASCII e;
    WriteRowsAsCsv(e, data);
    const std::string expected = ExportToString(e);
    e.OnExportedRecord = [&data](TLumar&, int32_t) {
        // Reopened on its first row, which the walk then steps past.
        data.Close();
        data.Open();
    };
    e.SetExportRecCount(2);
    EXPECT_EQ(ExportToString(e), "\"1.50\",\"a\"\r\n\"2.25\",\"b\"\r\n");
    EXPECT_EQ(expected, "\"1.50\",\"a\"\r\n\"2.25\",\"b\"\r\n\"3.00\",\"c\"\r\n");
}
