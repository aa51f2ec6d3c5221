#include <gtest/gtest.h>

#include "TempDir.h"
#include "support/WorkbookReader.h"
#include "xls/LXLSWriter.h"
#include "xls/XLSSharedStrings.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// The records Write produces, and the plan they must follow.
std::vector<TBiffRecord> Written(const TxlsSharedStrings& strings) {
    TTempDir dir;
    TLXLSWriter w(dir.File("unused.xls"));
    strings.Write(w);
    return SplitRecords(w.Workbook());
}

std::vector<uint16_t> Lengths(const std::vector<TBiffRecord>& records) {
    std::vector<uint16_t> lengths;
    for (const auto& r : records) lengths.push_back(static_cast<uint16_t>(r.Data.size()));
    return lengths;
}

}  // namespace

TEST(XLSSharedStrings, EachTextIsStoredOnceInOrderOfFirstUse) {
    TxlsSharedStrings s;
    std::vector<uint32_t> indexes;
    for (int i = 0; i < 10; ++i) {
        indexes.push_back(s.Add("a"));
        indexes.push_back(s.Add("b"));
    }
    EXPECT_EQ(s.Add("A"), 2u);   // letter case counts
    EXPECT_EQ(indexes[0], 0u);
    EXPECT_EQ(indexes[19], 1u);
    EXPECT_EQ(s.TotalData(), 8u + 5 + 5 + 5);
    auto records = Written(s);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Id, BIFF_SST);
    EXPECT_EQ(records[0].U32(0), 3u);
    EXPECT_EQ(records[0].U32(4), 3u);
    EXPECT_EQ(SharedStrings(records), (std::vector<std::string>{"a", "b", "A"}));

    // Many texts: the index grows and every text stays findable.
    for (int i = 0; i < 5000; ++i) s.Add("t" + std::to_string(i));
    for (int i = 0; i < 5000; i += 97) EXPECT_EQ(s.Add("t" + std::to_string(i)), 3u + i);
}

TEST(XLSSharedStrings, RecordsFollowThePlan) {
    struct Case {
        const char* name;
        std::vector<size_t> sizes;       // characters of the texts, in order
        std::vector<uint16_t> lengths;   // SST and CONTINUE data lengths
    };
    const Case cases[] = {
        // The second text of 4000 characters does not fit: a new record.
        {"two of 4000", {4000, 4000}, {8 + 8003, 8003}},
        // A text longer than a record starts one and is split in it.
        {"5000 after a short text", {1, 5000}, {8 + 5, 8223, 1 + 2 * 890}},
        // A first text too long for the SST record is split there.
        {"5000 first", {5000}, {8223, 1 + 2 * 894}},
        {"4110 first", {4110}, {8223, 1 + 2 * 4}},
        {"two parts of 4111", {1, 4110 + 2 * 4111}, {13, 8223, 8223, 8223}},
        // Texts may join the last part of a split one.
        {"after a split", {5000, 10}, {8223, 1 + 2 * 894 + 23}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TxlsSharedStrings s;
        std::vector<std::string> texts;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            texts.push_back(std::string(c.sizes[i] - 1, static_cast<char>('a' + i)) + "$");
            s.Add(texts.back());
        }
        EXPECT_EQ(s.RecordLengths(), c.lengths);
        auto records = Written(s);
        EXPECT_EQ(Lengths(records), c.lengths);
        for (size_t i = 1; i < records.size(); ++i) EXPECT_EQ(records[i].Id, BIFF_CONTINUE);
        EXPECT_EQ(SharedStrings(records), texts);
        EXPECT_EQ(s.BlockSize(), s.TotalData() + 4 * records.size());
    }
}
