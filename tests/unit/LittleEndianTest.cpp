// The byte writer under every record: little-endian fields, and a hard end.

#include <gtest/gtest.h>

#include <cstring>

#include "HexBytes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/LittleEndian.h"

using namespace lumar;

TEST(ByteWriter, WritesLittleEndianFieldsAndNothingPastItsEnd) {
    uint8_t buf[8];
    std::memset(buf, 0xEE, sizeof buf);
    le::TByteWriter w(buf, 6);
    w.U16(0x0102).U32(0x03040506);
    EXPECT_THROW(w.U8(7), EWriteError);
    EXPECT_THROW(w.Bytes("xy", 2), EWriteError);
    EXPECT_EQ(w.Count(), 6u);
    EXPECT_EQ(Hex(buf, sizeof buf), "02 01 06 05 04 03 EE EE");
}
