#pragma once
// Field types for the columns of ODBC results, from what SQLDescribeCol
// tells of each column (its SQL type and size) and whether it is unsigned,
// and how its values are fetched.

#include <cstddef>
#include <cstdint>

#include "platform/data/FieldTypes.h"
#include "platform/data/TypedValues.h"

namespace lumar {

// How the values of a column are fetched from the driver.
enum class TOdbcFetch : uint8_t {
    WideText,   // SQL_C_WCHAR: text in UTF-16, whatever the locale
    Ascii,      // SQL_C_CHAR: numbers, dates, times and Booleans as the
                // driver writes them, read by our own parsers so that a
                // value that is none stays its text (a misfit)
    Double,     // SQL_C_DOUBLE: floats, exact as the driver holds them (as
                // text some drivers round them to 15 digits)
    Binary,     // SQL_C_BINARY
};

struct TOdbcColumnType {
    TFieldType DataType = ftString;
    int Size = 0;                 // string fields: declared length, 0 when none
    TValueReader Reader = TValueReader::Text;
    int DisplayWidth = 0;         // 0: the field's default
    TOdbcFetch Fetch = TOdbcFetch::WideText;
    // Bytes a bound buffer holds for one value, with its terminator; 0 for
    // a column without a usable size (long text and binary data), whose
    // values are fetched piece by piece.
    size_t BufferBytes = 0;
};

// SQL_BIT is Boolean; SQL_TINYINT and SQL_SMALLINT small integers, SQL_INTEGER
// an integer, SQL_BIGINT (and unsigned SQL_INTEGER) a 64-bit integer, exact
// beyond the signed range; SQL_DECIMAL and SQL_NUMERIC exact decimals;
// SQL_REAL, SQL_FLOAT and SQL_DOUBLE doubles; dates, times and timestamps;
// character types strings of their size (long ones without); binary types
// blobs; anything else its text.
TOdbcColumnType OdbcColumnType(int sqlType, uint64_t columnSize, bool isUnsigned);

}  // namespace lumar
