/*
 * Stateless lookups from field types to column types, from either of these to SQL type names, and
 * from enum values to display texts. An SQL type can be reached in two ways: directly from the
 * field, which knows its declared size and exact data type, or from a finished export column,
 * which knows just its column type and width. The two ways also differ when nothing fits: the
 * field way answers "UNKNOWN", the column way an empty text.
 */
#include "engine/LumarConvert.h"

#include "platform/rtl/SysUtils.h"

namespace lumar {

TLumarColType DataType2LumarColType(const TField* field) {
    if (!field) return ectUnknown;
    switch (field->DataType()) {
        case ftString:
        case ftWideString:
        case ftBlob:
        case ftMemo: return ectString;
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        // The integer's size is lost here: a 64-bit field becomes ectInteger like a 16-bit one, so
        // BIGINT can come only from DataType2SQLType.
        case ftLargeint: return ectInteger;
        case ftBoolean: return ectBoolean;
        case ftFloat:
        case ftBCD: return ectFloat;
        case ftCurrency: return ectCurrency;
        case ftDate: return ectDate;
        case ftTime: return ectTime;
        case ftDateTime: return ectDateTime;
        default: return ectUnknown;
    }
}

std::string DataType2SQLType(const TField* field) {
    if (!field) return "UNKNOWN";
    switch (field->DataType()) {
        case ftString:
        // The length is the field's declared size, not the width of the export column.
        case ftWideString: return Format("CHAR(%d)", field->Size());
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftBoolean: return "INTEGER";
        // A 64-bit value overflows INTEGER in most databases.
        case ftLargeint: return "BIGINT";
        case ftFloat:
        case ftCurrency:
        case ftBCD: return "DOUBLE PRECISION";
        // A time of day, and a date with its time, have types of their own:
        // a DATE column keeps neither.
        case ftDate: return "DATE";
        case ftTime: return "TIME";
        case ftDateTime: return "TIMESTAMP";
        case ftBlob:
        case ftMemo:
        case ftGraphic:
        case ftFmtMemo: return "BLOB";
        default: return "UNKNOWN";
    }
}

std::string LumarType2SQLType(const TLumarColumn& column) {
    switch (column.ColType) {
        case ectInteger:
        // Booleans share INTEGER with the whole numbers, as they do in DataType2SQLType.
        case ectBoolean: return "INTEGER";
        case ectFloat:
        case ectCurrency: return "DOUBLE PRECISION";
        case ectDate: return "DATE";
        case ectTime: return "TIME";
        case ectDateTime: return "TIMESTAMP";
        // Width has to be set before this call: 12 gives CHAR(12), while a column still at its
        // initial width gives CHAR(0).
        case ectString: return Format("CHAR(%d)", column.Width);
        default: return "";
    }
}

std::string LumarColTypeAsString(TLumarColType colType) {
    // Indexed by the enum's numeric value, so the order must follow TLumarColType. A type added
    // there needs its name here and a higher bound in the check below.
    static const char* const names[] = {"Integer", "Float", "Currency", "Date", "Time",
                                        "DateTime", "String", "Boolean"};
    int i = static_cast<int>(colType);
    return i >= 0 && i < 8 ? names[i] : "Unknown";
}

std::string LumarSourceAsString(TLumarSource source) {
    static const char* const names[] = {"DataSet", "ListView", "DBGrid", "StringGrid"};
    int i = static_cast<int>(source);
    // The range check keeps a value cast from a bad number from reading past the array.
    return i >= 0 && i < 4 ? names[i] : "";
}

}  // namespace lumar
