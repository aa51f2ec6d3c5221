#pragma once
// Field types for the columns of MariaDB and MySQL results, from what the
// server tells of each column: its type, flags, length in bytes, decimals
// and character set.

#include "platform/data/FieldTypes.h"
#include "platform/data/TypedValues.h"

namespace lumar {

// A result column as the server describes it (MYSQL_FIELD's parts).
struct TMariaDbColumnInfo {
    int Type = 0;                  // enum_field_types
    unsigned Flags = 0;            // UNSIGNED_FLAG, ...
    unsigned long Length = 0;      // in bytes of the result's character set
    unsigned Decimals = 0;
    unsigned CharsetNumber = 0;    // 63: binary
    unsigned BytesPerCharacter = 4;   // of the result's character set (utf8mb4)
};

struct TMariaDbColumnType {
    TFieldType DataType = ftString;
    int Size = 0;                  // string fields: declared length, 0 when none
    TValueReader Reader = TValueReader::Text;
    int DisplayWidth = 0;          // 0: the field's default
    bool Bits = false;             // BIT(n): the value comes as big-endian bytes
};

// TINYINT(1) (BOOL) and BIT(1) are Booleans; the integer types whole
// numbers (BIGINT UNSIGNED and BIT(n) too, exact beyond 64-bit signed
// values); DECIMAL exact decimals (ftBCD); FLOAT and DOUBLE doubles; DATE,
// TIME, DATETIME and TIMESTAMP dates and times; YEAR a small integer;
// CHAR(n) and VARCHAR(n) strings of n characters; TEXT, JSON, ENUM and SET
// text; BINARY, VARBINARY, BLOB and GEOMETRY blobs; anything else text.
TMariaDbColumnType MariaDbColumnType(const TMariaDbColumnInfo& column);

}  // namespace lumar
