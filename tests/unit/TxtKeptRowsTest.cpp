// TXT measures every cell before it writes the first row. Where no host
// handler can tell, the width pass keeps the rendered rows in a scratch file
// and the data loop writes them from there, reading the source once. The
// run must come out as the two walks make it: the same bytes, warnings,
// replaced characters, record counter and final source position; and when
// no scratch file can be made or written, the two walks must run instead.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/LumarASCII.h"
#include "platform/data/SqliteDataSet.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Locale.h"
#include "support/CodePage.h"
#include "support/RunExport.h"
#include "support/TempDatabase.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// A misfit date, a letter code page 1252 lacks, a formula, a line break,
// nulls, cells longer than 127 bytes, and enough rows to fill several
// scratch blocks.
const char* kRows = R"sql(
    CREATE TABLE t (Id INTEGER, Name TEXT, Price REAL, D DATE, Paid BOOLEAN, Note TEXT);
    INSERT INTO t VALUES (1, 'Mia "Mimi" Costa', 1.375, '2024-03-15', 1, '=SUM(A1:A2)');
    INSERT INTO t VALUES (2, 'Жанна', -0.5, 'soon', 0, 'line one' || char(13) || char(10) || 'line two');
    INSERT INTO t VALUES (NULL, NULL, NULL, NULL, NULL, NULL);
    INSERT INTO t VALUES (4, 'long', 2, '2000-02-29', 1, printf('%.*c', 300, 'x'));
    INSERT INTO t
    WITH RECURSIVE seq(i) AS (SELECT 5 UNION ALL SELECT i + 1 FROM seq WHERE i < 3000)
    SELECT i, printf('%.*c', i % 200, 'n'), i * 0.25, date('2020-01-01', '+' || i || ' days'), i % 2,
           'Zoë ' || i FROM seq;
    UPDATE t SET D = 'later' WHERE Id = 2500;
)sql";

// Counts the rows the source loads.
class TCountingDataSet : public TSqliteDataSet {
public:
    int64_t Loads = 0;

protected:
    void LoadRow() override {
        ++Loads;
        TSqliteDataSet::LoadRow();
    }
};

// Sets an environment variable for a test's duration.
class TEnvGuard {
public:
    TEnvGuard(const char* name, const char* value) : FName(name) {
        if (const char* old = std::getenv(name)) FOld = old;
        ::setenv(name, value, 1);
    }
    ~TEnvGuard() {
        if (FOld)
            ::setenv(FName, FOld->c_str(), 1);
        else
            ::unsetenv(FName);
    }

private:
    const char* FName;
    std::optional<std::string> FOld;
};

// Files of this process may grow to `bytes` at most; a write beyond fails
// with EFBIG instead of raising SIGXFSZ.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FOld;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

// What a run leaves for its host to see.
struct TRunResult {
    std::string Bytes;
    std::vector<std::string> Warnings;
    int64_t ReplacedChars = 0;
    int32_t RecordCounter = 0;
    int64_t SourceRecNo = 0;
    bool SourceEof = false;
    int64_t Loads = 0;

    bool operator==(const TRunResult& o) const {
        return Bytes == o.Bytes && Warnings == o.Warnings && ReplacedChars == o.ReplacedChars &&
               RecordCounter == o.RecordCounter && SourceRecNo == o.SourceRecNo && SourceEof == o.SourceEof;
    }
};

struct TSettings {
    const char* Name;
    std::function<void(TLumarASCII&)> Apply;
};

const std::vector<TSettings>& Settings() {
    static const std::vector<TSettings> settings = {
        {"defaults", [](TLumarASCII&) {}},
        {"skip 2, export 5",
         [](TLumarASCII& e) {
             e.SetSkipRecCount(2);
             e.SetExportRecCount(5);
         }},
        {"export 2600 of them", [](TLumarASCII& e) { e.SetExportRecCount(2600); }},
        {"no spacing, formulas escaped, null text",
         [](TLumarASCII& e) {
             e.SetTXTSpacing(0);
             e.SetEscapeFormulas(true);
             e.Formats().SetNullString("(none)");
         }},
    };
    return settings;
}

class TxtKeptRows : public ::testing::TestWithParam<int> {
protected:
    TxtKeptRows() : FDb(kRows) {}

    // One TXT run over a fresh source; `twoWalks` adds a host handler that
    // runs per row, which makes the data loop read the source again.
    TRunResult Run(const TSettings& settings, bool twoWalks) {
        TCountingDataSet data;
        data.SetDatabaseName(FDb.Path);
        data.SetTableName("t");
        data.Open();
        TLumarASCII e;
        e.SetExportType(etTXT);
        e.SetDataSet(&data);
        settings.Apply(e);
        if (twoWalks) e.OnExportedRecord = [](TLumar&, int32_t) {};
        TRunResult r;
        data.Loads = 0;
        r.Bytes = ExportToString(e);
        for (const TColumnWarning& w : e.Warnings().Items()) r.Warnings.push_back(ColumnWarningText(w));
        r.ReplacedChars = e.ReplacedChars();
        r.RecordCounter = e.RecordCounter();
        r.SourceRecNo = data.RecNo();
        r.SourceEof = data.Eof();
        r.Loads = data.Loads;
        return r;
    }

    TFormatSettingsGuard FLocale{TFormatSettings::UsEnglish()};
    TTempDatabase FDb;
};

}  // namespace

TEST_P(TxtKeptRows, WriteWhatTheTwoWalksWrite) {
    TCodePage codePage(GetParam());
    for (const TSettings& settings : Settings()) {
        const TRunResult kept = Run(settings, false);
        const TRunResult walked = Run(settings, true);
        EXPECT_TRUE(kept == walked) << settings.Name;
        EXPECT_EQ(kept.Bytes, walked.Bytes) << settings.Name;
        EXPECT_EQ(kept.Warnings, walked.Warnings) << settings.Name;
        // The rows were read once, not twice.
        EXPECT_LE(kept.Loads, walked.Loads / 2 + 1)
            << settings.Name << ": " << kept.Loads << " against " << walked.Loads;
    }
    const TRunResult all = Run(Settings()[0], false);
    EXPECT_EQ(all.RecordCounter, 3000);
    ASSERT_EQ(all.Warnings.size(), 1u);  // the two dates that are no date
    EXPECT_NE(all.Warnings[0].find("2 values"), std::string::npos) << all.Warnings[0];
    if (GetParam() == 1252) {
        EXPECT_EQ(all.ReplacedChars, 5);  // Жанна
    }
}

INSTANTIATE_TEST_SUITE_P(CodePages, TxtKeptRows, ::testing::Values(1252, 65001));

TEST_F(TxtKeptRows, WalkTwiceWhenNoScratchFileCanBeMade) {
    const TRunResult walked = Run(Settings()[0], true);
    TEnvGuard tmp("TMPDIR", "/nonexistent/lumar-no-such-folder");
    const TRunResult r = Run(Settings()[0], false);
    EXPECT_TRUE(r == walked);
    EXPECT_GE(r.Loads, 2 * r.RecordCounter);
}

TEST_F(TxtKeptRows, WalkTwiceWhenTheScratchFileCannotBeWritten) {
    const TRunResult walked = Run(Settings()[0], true);
    TRunResult r;
    {
        TFileSizeLimit limit(32 * 1024);
        r = Run(Settings()[0], false);
    }
    EXPECT_TRUE(r == walked);
    EXPECT_GE(r.Loads, 2 * r.RecordCounter);
}
