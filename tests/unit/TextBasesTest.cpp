// File and clipboard destinations: what Execute leaves on disk after a
// success, a failure or a stop, the shell verbs, and the clipboard text.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/LumarText.h"
#include "platform/rtl/Clipboard.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Shell.h"
#include "support/Sources.h"

using namespace lumar;
using namespace lumar::test;
namespace fs = std::filesystem;

namespace {

// Writes each data row's raw texts joined by commas, one line per row.
template <class Base>
class TLines : public Base {
protected:
    // The base class is a template parameter, so its members are found only through this->. Each
    // column after the first brings its own leading comma, so a row never ends in one.
    void WriteDataRow() override {
        std::string row;
        for (int i = 0; i < this->Columns().Count(); ++i) row += (i ? "," : "") + this->GetColData(i, false);
        this->GetWriter().WriteLn(row);
    }
};

// Binary mode keeps the CR LF pairs that the tests compare. A file that can't be opened reads as
// "".
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class TextBases : public ::testing::Test {
protected:
    // The process id in the name keeps test programs that run side by side out of each other's
    // directory.
    fs::path Dir = fs::temp_directory_path() / ("lumar-text-" + std::to_string(::getpid()));
    fs::path Target = Dir / "out.txt";
    void SetUp() override {
        fs::create_directories(Dir);
        // Each test starts with an existing target, so its content afterwards tells whether the
        // run replaced it.
        std::ofstream(Target) << "precious";
    }
    // The handler set by a test may refer to that test's local variables, so it must be gone
    // before another test runs.
    void TearDown() override {
        SetShellHandler(nullptr);
        fs::remove_all(Dir);
    }
};

}  // namespace

TEST_F(TextBases, SuccessReplacesTheFileAndLeavesNoTemporaryBehind) {
    auto ds = MakeIdNameDataSet(2);
    TLines<TLumarText> e;
    e.SetDataSet(ds.get());
    e.SetFileName(Target.string());
    e.Execute();
    EXPECT_EQ(ReadFile(Target), "1,Name1\r\n2,Name2\r\n");
    // One entry in the directory means that only out.txt is left and no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
}

TEST_F(TextBases, FailureBeforeTheFirstRowKeepsTheExistingFile) {
    // An export without rows throws, which gives a failure before anything is written.
    auto ds = MakeIdNameDataSet(0);
    TLines<TLumarText> e;
    e.SetDataSet(ds.get());
    e.SetFileName(Target.string());
    EXPECT_THROW(e.Execute(), Exception);
    EXPECT_EQ(ReadFile(Target), "precious");
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
}

TEST_F(TextBases, FailureAfterRowsKeepsThemUnlessAskedNotTo) {
    auto ds = MakeIdNameDataSet(5);
    auto failOnThird = [](TLumar&, int32_t n) {
        // The handler runs after its row is written and n counts from 0, so n == 1 stops the run
        // with two rows in the file.
        if (n == 1) throw Exception("boom");
    };
    TLines<TLumarText> keep;
    keep.SetDataSet(ds.get());
    keep.SetFileName(Target.string());
    keep.OnExportedRecord = failOnThird;
    EXPECT_THROW(keep.Execute(), Exception);
    EXPECT_EQ(ReadFile(Target), "1,Name1\r\n2,Name2\r\n");

    // The first half replaced the file, so the old content is put back before the strict run has
    // to preserve it.
    std::ofstream(Target) << "precious";
    TLines<TLumarText> strict;
    strict.SetDataSet(ds.get());
    strict.SetFileName(Target.string());
    strict.SetKeepPartialFile(false);
    strict.OnExportedRecord = failOnThird;
    EXPECT_THROW(strict.Execute(), Exception);
    EXPECT_EQ(ReadFile(Target), "precious");
}

TEST_F(TextBases, AFileThatCannotBeCreatedFailsWithTheSystemsText) {
    TLines<TLumarText> e;
    e.SetFileName((Dir / "no-such-folder" / "x.txt").string());
    try {
        e.Execute();
        // Reached only if Execute returns without an error, which must fail the test.
        FAIL();
    } catch (const EFCreateError& ex) {
        EXPECT_NE(ex.Message().find("Cannot create file"), std::string::npos);
        EXPECT_NE(ex.Message().find("No such file or directory"), std::string::npos);
    }
}

TEST_F(TextBases, ShowAndPrintRunAfterACompletedRunOnly) {
    std::vector<std::string> verbs;
    SetShellHandler([&](const std::string& verb, const std::string& file) { verbs.push_back(verb + " " + file); });
    auto ds = MakeIdNameDataSet(3);
    TLines<TLumarText> e;
    e.SetDataSet(ds.get());
    e.SetFileName(Target.string());
    e.SetShowFile(true);
    e.SetPrintFile(true);
    e.Execute();
    EXPECT_EQ(verbs, (std::vector<std::string>{"open " + Target.string(), "print " + Target.string()}));

    verbs.clear();
    // Abort ends the run without an exception, so Execute returns normally here. The empty list
    // shows that a stopped run calls no shell verb.
    e.OnExportedRecord = [](TLumar& s, int32_t) { s.Abort(); };
    e.Execute();
    EXPECT_TRUE(verbs.empty());
    EXPECT_EQ(ReadFile(Target), "1,Name1\r\n");   // a stopped run keeps what it wrote
}

TEST(MemoryExport, PutsTheWholeTextOnTheClipboardEvenWhenEmpty) {
    // SetBackend hands over the former backend, which the last line puts back so that other tests
    // find it unchanged.
    auto previous = Clipboard().SetBackend(std::make_unique<TMemoryClipboard>());
    auto ds = MakeIdNameDataSet(2);
    TLines<TLumarMemory> e;
    e.SetDataSet(ds.get());
    e.Execute();
    EXPECT_EQ(Clipboard().AsText(), "1,Name1\r\n2,Name2\r\n");
    // A count of -1 exports no rows. The clipboard must then hold an empty text and not the rows
    // of the run before.
    e.SetExportRecCount(-1);
    e.Execute();
    EXPECT_EQ(Clipboard().AsText(), "");
    Clipboard().SetBackend(nullptr);
    try {
        e.Execute();
        FAIL();
    } catch (const Exception& ex) {
        EXPECT_EQ(ex.Message(), "No clipboard is available");
    }
    Clipboard().SetBackend(std::move(previous));
}
