/*
 * Checks a writer that builds a stream of BIFF records and puts it into a target file on Commit.
 * The tests read the stream through Workbook(), as hex or as little-endian values, and the disk
 * through ReadFile and a count of directory entries. A position noted before a gap is opened has
 * to be moved on by the gap's length before it is used again. Commit comes last, since it closes
 * the writer; without it the target keeps its old content.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "HexBytes.h"
#include "TempDir.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/LittleEndian.h"
#include "xls/LXLSWriter.h"

using namespace lumar;

namespace {

std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream ends with the statement, which flushes and closes the file before the next
// read.
void WriteFile(const std::string& name, const std::string& content) {
    std::ofstream(name, std::ios::binary) << content;
}

uint32_t DWordAt(std::string_view stream, size_t pos) {
    return le::GetU32(reinterpret_cast<const uint8_t*>(stream.data() + pos));
}

class LXLSWriterTest : public ::testing::Test {
protected:
    // Declared before Target, because members are initialised in this order and Target's path
    // comes from Dir.
    TTempDir Dir;
    std::string Target = Dir.File("book.xls");
};

}  // namespace

TEST_F(LXLSWriterTest, RecordPrimitivesWriteHeaderAndData) {
    TLXLSWriter w(Target);
    w.WriteBuffer(0x000A, 0);
    EXPECT_EQ(Hex(w.Workbook()), "0A 00 00 00");
    EXPECT_EQ(w.GetCurrentPosition(), 4);

    w.WriteWord(0x0042, 1252);
    // 1252 is 0x04E4, so the two data bytes after the length 02 00 are E4 04.
    EXPECT_EQ(Hex(w.Workbook().substr(4)), "42 00 02 00 E4 04");

    w.WriteBOF(BOF_WORKSHEET);
    EXPECT_EQ(Hex(w.Workbook().substr(10)), "09 08 10 00 00 06 10 00 BB 0D CC 07 00 00 00 00 06 02 00 00");

    // The buffer keeps earlier bytes: a record writes exactly what it declares.
    std::memcpy(w.Buffer(), "\x01\x02\x03", 3);
    w.WriteBuffer(0x0201, 3);
    // 30 is 4 + 6 + 20, the records so far; this one adds a 4-byte header and 3 data bytes, which
    // gives 37.
    EXPECT_EQ(Hex(w.Workbook().substr(30)), "01 02 03 00 01 02 03");
    EXPECT_EQ(w.GetCurrentPosition(), 37);

    EXPECT_THROW(w.WriteBuffer(0x00FC, TLXLSWriter::BufferSize + 1), EBIFFError);
    EXPECT_EQ(w.Workbook().size(), 37u) << "a refused record writes nothing";
}

TEST_F(LXLSWriterTest, GapMovesTheTailAndStoredPositionsWithIt) {
    TLXLSWriter w(Target);
    w.WriteBOF(BOF_WORKBOOK_GLOBALS);                  // 0..19
    const int64_t gapAt = w.GetCurrentPosition();      // 20
    w.WriteWord(FIXED_TABID);                          // 20..25
    // The record before ends at 26; past this record's 4-byte header, its first field starts at
    // 30.
    const int64_t valueAt = w.GetCurrentPosition() + 4;
    TBIFF_BOUNDSHEET_8 sheet;
    sheet.Name = "S";
    sheet.StreamPos = 0xABCD;
    w.WriteRecord(sheet);                              // StreamPos at 30
    w.WriteBuffer(BIFF_EOF, 0);
    const std::string before(w.Workbook());

    // The position stays at the start of the gap, so the next record fills it: 4 header bytes and
    // 6 data bytes make the 10.
    w.OpenGap(gapAt, 10);
    EXPECT_EQ(w.GetCurrentPosition(), gapAt);
    EXPECT_EQ(w.Workbook().size(), before.size() + 10);
    std::memset(w.Buffer(), 0x5A, 6);
    w.WriteBuffer(0x00E0, 6);                          // exactly the 10 bytes of the gap

    std::string_view after = w.Workbook();
    EXPECT_EQ(after.substr(0, gapAt), std::string_view(before).substr(0, gapAt));
    EXPECT_EQ(after.substr(gapAt + 10), std::string_view(before).substr(gapAt));
    EXPECT_EQ(DWordAt(after, valueAt + 10), 0xABCDu);

    // Adding to the moved value, then overwriting it, each return to the end.
    w.AddToDWordAt(valueAt + 10, 0x10);
    EXPECT_EQ(DWordAt(w.Workbook(), valueAt + 10), 0xABDDu);
    EXPECT_EQ(w.GetCurrentPosition(), static_cast<int64_t>(w.Workbook().size()));
    w.OverwriteDWordAt(valueAt + 10, 7);
    EXPECT_EQ(DWordAt(w.Workbook(), valueAt + 10), 7u);
    EXPECT_EQ(w.GetCurrentPosition(), static_cast<int64_t>(w.Workbook().size()));

    // A gap at the very end is an append.
    const int64_t end = w.GetCurrentPosition();
    w.OpenGap(end, 4);
    EXPECT_EQ(w.Workbook().size(), static_cast<size_t>(end + 4));
}

TEST_F(LXLSWriterTest, EditsOutsideTheStreamAreRefused) {
    TLXLSWriter w(Target);
    w.WriteBuffer(BIFF_EOF, 0);
    const int64_t size = 4;
    // The stream has bytes 0 to 3, and a value at 1 would need bytes 1 to 4.
    EXPECT_THROW(w.AddToDWordAt(1, 1), EStreamError);          // would read past the end
    EXPECT_THROW(w.AddToDWordAt(-1, 1), EStreamError);
    EXPECT_THROW(w.OverwriteDWordAt(size, 1), EStreamError);
    EXPECT_THROW(w.OpenGap(size + 1, 4), EStreamError);
    EXPECT_THROW(w.OpenGap(0, -1), EStreamError);
    // The size plus this gap does not fit in int64_t, so the limit has to hold without relying on
    // that sum.
    EXPECT_THROW(w.OpenGap(0, INT64_MAX), EStreamError);
    EXPECT_EQ(Hex(w.Workbook()), "0A 00 00 00");
}

TEST_F(LXLSWriterTest, CommitReplacesTheTargetWithACompoundDocument) {
    WriteFile(Target, "an older workbook");
    {
        TLXLSWriter w(Target);
        w.WriteBOF(BOF_WORKBOOK_GLOBALS);
        w.WriteBuffer(BIFF_EOF, 0);
        EXPECT_EQ(ReadFile(Target), "an older workbook") << "nothing is replaced before Commit";
        w.Commit();
        EXPECT_FALSE(w.IsOpen());
        EXPECT_THROW(w.WriteBuffer(BIFF_EOF, 0), EStreamError);
        // Caught by hand rather than with EXPECT_THROW, because the message is checked too.
        try {
            w.GetCurrentPosition();
            FAIL() << "no error";
        } catch (const EStreamError& e) {
            EXPECT_EQ(e.Message(), "File not opened");
        }
    }
    std::string file = ReadFile(Target);
    // The signature that opens a compound document, whose sectors here make the file a multiple of
    // 512 bytes.
    EXPECT_EQ(Hex(file.substr(0, 8)), "D0 CF 11 E0 A1 B1 1A E1");
    EXPECT_EQ(file.size() % 512, 0u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.Path()), {}), 1) << "no temporary file is left";
}

TEST_F(LXLSWriterTest, AnUncommittedWriterLeavesTheTargetUntouched) {
    WriteFile(Target, "an older workbook");
    {
        TLXLSWriter w(Target);
        w.WriteBOF(BOF_WORKBOOK_GLOBALS);
        // The export fails here; the writer goes without Commit.
    }
    EXPECT_EQ(ReadFile(Target), "an older workbook");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.Path()), {}), 1);

    { TLXLSWriter w(Dir.File("new.xls")); }
    EXPECT_FALSE(std::filesystem::exists(Dir.File("new.xls")));
}

TEST_F(LXLSWriterTest, FailuresCarryTheSystemsText) {
    try {
        TLXLSWriter w(Dir.File("missing/book.xls"));
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        EXPECT_NE(e.Message().find("Cannot create file"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find(std::strerror(ENOENT)), std::string::npos) << e.Message();
    }

    // Writes to /dev/full fail with ENOSPC. The skip comes only here, so systems without the
    // device still check the first half.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TLXLSWriter w("/dev/full");
    w.WriteBOF(BOF_WORKBOOK_GLOBALS);
    try {
        w.Commit();
        FAIL() << "no error";
    } catch (const EWriteError& e) {
        EXPECT_NE(e.Message().find(std::strerror(ENOSPC)), std::string::npos) << e.Message();
    }
    // A Commit that fails closes the writer as well.
    EXPECT_FALSE(w.IsOpen());
}
