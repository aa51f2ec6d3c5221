#include "platform/data/OdbcTypes.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace lumar {

namespace {

// What a number field shows by default (TField's width for ftBCD).
constexpr int kDefaultNumberWidth = 10;
// Longest declared string or binary value bound to a buffer; longer ones
// (and those without a size) are fetched piece by piece.
constexpr uint64_t kLongestBound = 4000;
// Bytes read for a number, date or time as text: room for every form a
// driver writes, and for a short text that is none (a misfit).
constexpr size_t kAsciiBytes = 128;
// SQL Server's time type, which some drivers report.
constexpr int kSqlServerTime = -154;

TOdbcColumnType Ascii(TFieldType t) { return {t, 0, ValueReaderFor(t), 0, TOdbcFetch::Ascii, kAsciiBytes}; }

TOdbcColumnType Text(uint64_t size, bool sized) {
    TOdbcColumnType t{ftString, 0, TValueReader::Text, 0, TOdbcFetch::WideText, 0};
    if (size == 0 || size > kLongestBound) return t;
    if (sized) t.Size = static_cast<int>(size);
    // A character may take two UTF-16 units (beyond U+FFFF) where a driver
    // counts characters; and the terminator.
    t.BufferBytes = (2 * size + 1) * sizeof(SQLWCHAR);
    return t;
}

}  // namespace

TOdbcColumnType OdbcColumnType(int sqlType, uint64_t size, bool isUnsigned) {
    switch (sqlType) {
        case SQL_BIT: return Ascii(ftBoolean);
        case SQL_TINYINT: return Ascii(ftSmallint);
        case SQL_SMALLINT: return Ascii(isUnsigned ? ftInteger : ftSmallint);
        case SQL_INTEGER: return Ascii(isUnsigned ? ftLargeint : ftInteger);
        case SQL_BIGINT: {
            TOdbcColumnType t = Ascii(ftLargeint);
            t.DisplayWidth = kIntegerDisplayWidth;
            return t;
        }
        case SQL_DECIMAL:
        case SQL_NUMERIC: {
            // Room for the digits, a sign and a point.
            TOdbcColumnType t = Ascii(ftBCD);
            const int width = static_cast<int>(size) + 2;
            if (size < kLongestBound && width > kDefaultNumberWidth) t.DisplayWidth = width;
            if (size + 3 > kAsciiBytes && size < kLongestBound) t.BufferBytes = size + 3;
            return t;
        }
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE: return {ftFloat, 0, TValueReader::Float, 0, TOdbcFetch::Double, sizeof(double)};
        case SQL_TYPE_DATE:
        case SQL_DATE: return Ascii(ftDate);
        case SQL_TYPE_TIME:
        case SQL_TIME:
        case kSqlServerTime: return Ascii(ftTime);
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP: return Ascii(ftDateTime);
        case SQL_CHAR:
        case SQL_VARCHAR:
        case SQL_WCHAR:
        case SQL_WVARCHAR: return Text(size, true);
        case SQL_LONGVARCHAR:
        case SQL_WLONGVARCHAR: return Text(0, false);
        case SQL_BINARY:
        case SQL_VARBINARY: {
            TOdbcColumnType t{ftBlob, 0, TValueReader::Blob, 0, TOdbcFetch::Binary, 0};
            if (size > 0 && size <= kLongestBound) t.BufferBytes = size;
            return t;
        }
        case SQL_LONGVARBINARY: return {ftBlob, 0, TValueReader::Blob, 0, TOdbcFetch::Binary, 0};
        // GUIDs, intervals and the drivers' own types: their text.
        default: return Text(size, false);
    }
}

}  // namespace lumar
