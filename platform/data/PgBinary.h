#pragma once
// Values in PostgreSQL's binary result format handed to fields. A server
// writes binary values with less work than text (no number or date to
// format), and they need no parsing here; a result is read in binary when
// every column has one of these types:
//
//   bool (1 byte); int2, int4, int8, float4, float8 (big-endian); numeric
//   (base-10000 digits, as exact decimal text); money (int64 hundredths,
//   the session's lc_monetary being "C"); date (int32 days since
//   2000-01-01); time (int64 microseconds); timestamp and timestamptz
//   (int64 microseconds since 2000-01-01 00:00, UTC for timestamptz);
//   bytea (the bytes); text, varchar, char, name, json, xml (UTF-8); jsonb
//   (a version byte and UTF-8); uuid (16 bytes, written as its text).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/Field.h"

namespace lumar {

// True when values of the type can be read in binary.
bool PgBinaryReadable(uint32_t typeOid);

// Hands a binary value to the field; false when it does not fit (a date
// before the year 1 or after 9999, infinity, a time of 24:00:00) or is
// damaged. Text goes to the active code page.
bool SetPgBinaryValue(uint32_t typeOid, std::string_view bytes, TField& field);

// A binary value as PostgreSQL writes it in text with ISO dates in UTC
// ("0044-03-15 BC", "infinity", "2024-03-15 11:45:00"), for messages.
std::string PgBinaryValueText(uint32_t typeOid, std::string_view bytes);

}  // namespace lumar
