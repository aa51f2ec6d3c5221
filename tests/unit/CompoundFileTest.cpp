#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "xls/CompoundFile.h"

using namespace lumar;

// The containers themselves are read back by an independent reader in the
// interop tests; here only what the format cannot hold.
TEST(CompoundFile, NamesTheFormatCannotHoldAreRefused) {
    for (std::u16string_view name : {u"", u"a/b", u"a\\b", u"a:b", u"!a", u"abcdefghijklmnopqrstuvwxyz123456"}) {
        TMemoryStream out;
        EXPECT_THROW(WriteCompoundFile(out, name, "data"), EStreamError);
        EXPECT_EQ(out.Size(), 0) << "nothing is written for a refused name";
    }
    TMemoryStream out;
    WriteCompoundFile(out, u"abcdefghijklmnopqrstuvwxyz12345", "data");
    EXPECT_GT(out.Size(), 0);
}
