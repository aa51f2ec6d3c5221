// PostgreSQL column types map to field types, sizes and readers.

#include <gtest/gtest.h>

#include "platform/data/PgTypes.h"

using namespace lumar;

// A modifier of -1 means that the column declares none. For text with a declared length the
// modifier is that length plus 4, so 44 gives size 40 and 5 gives size 1; without one the size is
// 0. For numeric it is precision and scale packed as (precision << 16 | scale) + 4.
TEST(PgTypes, ColumnTypesMapToFieldTypesSizesAndReaders) {
    struct Case {
        uint32_t oid;
        int modifier;
        TFieldType type;
        int size;
        TValueReader reader;
    } cases[] = {
        {21, -1, ftSmallint, 0, TValueReader::Integer},      {23, -1, ftInteger, 0, TValueReader::Integer},
        {20, -1, ftLargeint, 0, TValueReader::Integer},      {700, -1, ftFloat, 0, TValueReader::Float},
        {701, -1, ftFloat, 0, TValueReader::Float},
        {1700, (30 << 16 | 10) + 4, ftBCD, 0, TValueReader::Decimal},
        {790, -1, ftCurrency, 0, TValueReader::Decimal},     {16, -1, ftBoolean, 0, TValueReader::Boolean},
        {1082, -1, ftDate, 0, TValueReader::Date},           {1083, -1, ftTime, 0, TValueReader::Time},
        {1114, -1, ftDateTime, 0, TValueReader::DateTime},   {1184, -1, ftDateTime, 0, TValueReader::DateTime},
        {1043, 44, ftString, 40, TValueReader::Text},        {1043, -1, ftString, 0, TValueReader::Text},
        {1042, 5, ftString, 1, TValueReader::Text},          {25, -1, ftString, 0, TValueReader::Text},
        {17, -1, ftBlob, 0, TValueReader::Blob},
        {2950, -1, ftString, 0, TValueReader::Text},         // uuid, like every other type: its text
        {1266, -1, ftString, 0, TValueReader::Text},         // time with time zone
    };
    for (const auto& c : cases) {
        // Size stays 0 for numeric too; its precision shows up in DisplayWidth, checked below.
        TPgColumnType t = PgColumnType(c.oid, c.modifier);
        EXPECT_EQ(t.DataType, c.type) << c.oid;
        EXPECT_EQ(t.Size, c.size) << c.oid;
        EXPECT_EQ(t.Reader, c.reader) << c.oid;
    }
    // numeric(30,10) shows 30 digits, a sign and a point; numeric(8,2) the usual 10.
    EXPECT_EQ(PgColumnType(1700, (30 << 16 | 10) + 4).DisplayWidth, 32);
    // Precision 8 with a sign and a point makes 10, which the usual width already holds, so the
    // column asks for none of its own and gives 0.
    EXPECT_EQ(PgColumnType(1700, (8 << 16 | 2) + 4).DisplayWidth, 0);
    // Without a modifier there is no precision to work from, so this also falls back to 0.
    EXPECT_EQ(PgColumnType(1700, -1).DisplayWidth, 0);
    EXPECT_EQ(PgColumnType(20, -1).DisplayWidth, kIntegerDisplayWidth);   // as SQLite's 64-bit integers
}
