#include "platform/data/MariaDbTypes.h"

#include <mysql.h>

namespace lumar {

namespace {

// The character set number of binary strings.
constexpr unsigned kBinaryCharset = 63;
// What a number field shows by default (TField's width for ftBCD).
constexpr int kDefaultNumberWidth = 10;
// Longest declared string a field keeps as its size; longer ones are text
// without a size (a VARCHAR(20000) is no column to show in full).
constexpr unsigned long kLongestSizedString = 8000;

TMariaDbColumnType Typed(TFieldType t) { return {t, 0, ValueReaderFor(t)}; }

TMariaDbColumnType Text(const TMariaDbColumnInfo& c, bool sized) {
    if (c.CharsetNumber == kBinaryCharset) return Typed(ftBlob);
    const unsigned perCharacter = c.BytesPerCharacter > 0 ? c.BytesPerCharacter : 1;
    const unsigned long characters = c.Length / perCharacter;
    if (!sized || characters == 0 || characters > kLongestSizedString) return {ftString, 0, TValueReader::Text};
    return {ftString, static_cast<int>(characters), TValueReader::Text};
}

}  // namespace

TMariaDbColumnType MariaDbColumnType(const TMariaDbColumnInfo& c) {
    const bool isUnsigned = (c.Flags & UNSIGNED_FLAG) != 0;
    switch (c.Type) {
        case MYSQL_TYPE_TINY: return Typed(c.Length == 1 ? ftBoolean : ftSmallint);
        case MYSQL_TYPE_SHORT: return Typed(isUnsigned ? ftInteger : ftSmallint);
        case MYSQL_TYPE_INT24: return Typed(ftInteger);
        case MYSQL_TYPE_LONG: return Typed(isUnsigned ? ftLargeint : ftInteger);
        case MYSQL_TYPE_LONGLONG: {
            TMariaDbColumnType t = Typed(ftLargeint);
            t.DisplayWidth = kIntegerDisplayWidth;
            return t;
        }
        case MYSQL_TYPE_YEAR: return Typed(ftSmallint);
        case MYSQL_TYPE_BIT: {
            TMariaDbColumnType t = Typed(c.Length == 1 ? ftBoolean : ftLargeint);
            t.Bits = true;
            return t;
        }
        case MYSQL_TYPE_DECIMAL:
        case MYSQL_TYPE_NEWDECIMAL: {
            // The length counts the digits, the point and the sign.
            TMariaDbColumnType t = Typed(ftBCD);
            if (c.Length > kDefaultNumberWidth) t.DisplayWidth = static_cast<int>(c.Length);
            return t;
        }
        case MYSQL_TYPE_FLOAT:
        case MYSQL_TYPE_DOUBLE: return Typed(ftFloat);
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_NEWDATE: return Typed(ftDate);
        case MYSQL_TYPE_TIME: return Typed(ftTime);
        case MYSQL_TYPE_DATETIME:
        case MYSQL_TYPE_TIMESTAMP: return Typed(ftDateTime);
        case MYSQL_TYPE_STRING:
        case MYSQL_TYPE_VAR_STRING:
        case MYSQL_TYPE_VARCHAR:
        case MYSQL_TYPE_ENUM:
        case MYSQL_TYPE_SET: return Text(c, true);
        case MYSQL_TYPE_TINY_BLOB:
        case MYSQL_TYPE_MEDIUM_BLOB:
        case MYSQL_TYPE_LONG_BLOB:
        case MYSQL_TYPE_BLOB: return Text(c, false);
        // MySQL gives JSON the binary character set; its values are UTF-8 text.
        case MYSQL_TYPE_JSON: return {ftString, 0, TValueReader::Text};
        case MYSQL_TYPE_GEOMETRY: return Typed(ftBlob);
        default: return {ftString, 0, TValueReader::Text};
    }
}

}  // namespace lumar
