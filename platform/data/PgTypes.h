#pragma once
// Field types for the column types of PostgreSQL results, from the type's
// OID and its modifier (the declared length or precision).

#include <cstdint>

#include "platform/data/FieldTypes.h"
#include "platform/data/TypedValues.h"

namespace lumar {

// OIDs of the built-in types a result column can have; they are fixed in
// every PostgreSQL release (and in the servers that speak its protocol).
namespace pgoid {
inline constexpr uint32_t kBool = 16, kBytea = 17, kName = 19, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25,
                          kJson = 114, kXml = 142, kFloat4 = 700, kFloat8 = 701, kMoney = 790, kBpchar = 1042,
                          kVarchar = 1043, kDate = 1082, kTime = 1083, kTimestamp = 1114, kTimestamptz = 1184,
                          kNumeric = 1700, kUuid = 2950, kJsonb = 3802;
}  // namespace pgoid

struct TPgColumnType {
    TFieldType DataType = ftString;
    int Size = 0;              // string fields: declared length, 0 when none
    TValueReader Reader = TValueReader::Text;
    // numeric(p,s) wider than a field's default: p + 2; int8 as SQLite's
    // integers (kIntegerDisplayWidth); 0: the field's default.
    int DisplayWidth = 0;
};

// int2, int4 and int8 are whole numbers; float4 and float8 doubles; numeric
// and money exact decimals (ftBCD, ftCurrency); bool; date, time, timestamp
// and timestamptz; varchar(n), char(n) and text strings; bytea a blob. Every
// other type (uuid, json, interval, arrays, ...) is its text.
TPgColumnType PgColumnType(uint32_t typeOid, int typeModifier);

}  // namespace lumar
