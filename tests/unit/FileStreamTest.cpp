// Buffered file streams keep what was written in order, whatever mix of
// appends and rewrites of earlier bytes (header fields) comes in.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include <unistd.h>

#include "platform/rtl/Streams.h"

using namespace lumar;

namespace {

struct TempFile {
    // One name per test process: ctest runs the tests of this file side by side.
    std::string Name = ::testing::TempDir() + "lumar_filestream_test." + std::to_string(::getpid()) + ".bin";
    ~TempFile() { std::remove(Name.c_str()); }
};

std::string ReadAll(const std::string& name) {
    TMemoryStream m;
    m.LoadFromFile(name);
    return m.DataString();
}

// Writes `data` at `pos` into the stream and into the model.
void WriteAt(TStream& s, std::string& model, int64_t pos, const std::string& data) {
    s.Seek(pos, TSeekOrigin::soBeginning);
    s.WriteString(data);
    if (model.size() < pos + data.size()) model.resize(pos + data.size(), '\0');
    model.replace(static_cast<size_t>(pos), data.size(), data);
}

}  // namespace

TEST(FileStream, RewritingAHeaderFieldWhileAppendingKeepsEveryByte) {
    TempFile tmp;
    std::string model;
    {
        TFileStream s(tmp.Name, fmCreate);
        WriteAt(s, model, 0, std::string(32, 'H'));
        for (int record = 1; record <= 5000; ++record) {
            WriteAt(s, model, static_cast<int64_t>(model.size()), std::string(40, static_cast<char>('a' + record % 26)));
            WriteAt(s, model, 4, std::to_string(1000000 + record).substr(3));
            if (record == 2500) {
                // Reading sees everything written so far.
                char head[8];
                s.Seek(0, TSeekOrigin::soBeginning);
                s.ReadBuffer(head, 8);
                EXPECT_EQ(std::string(head, 8), model.substr(0, 8));
            }
        }
        s.Close();
    }
    EXPECT_EQ(ReadAll(tmp.Name), model);
}

TEST(FileStream, RandomWritesMatchAModel) {
    TempFile tmp;
    std::mt19937 rng(12345);
    std::string model;
    {
        TFileStream s(tmp.Name, fmCreate);
        for (int i = 0; i < 3000; ++i) {
            size_t len = rng() % 8 == 0 ? 1 + rng() % 70000 : 1 + rng() % 100;
            int64_t pos = model.empty() || rng() % 2 ? static_cast<int64_t>(model.size())
                                                     : static_cast<int64_t>(rng() % model.size());
            WriteAt(s, model, pos, std::string(len, static_cast<char>('A' + i % 50)));
        }
        EXPECT_EQ(s.Size(), static_cast<int64_t>(model.size()));
        s.Close();
    }
    EXPECT_EQ(ReadAll(tmp.Name), model);
}
