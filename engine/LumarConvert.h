#pragma once
// Conversions between field types, column types and SQL type names, and the
// texts of column types and source kinds.

#include <string>

#include "engine/LumarColumns.h"
#include "engine/LumarTypes.h"
#include "platform/data/Field.h"

namespace lumar {

// Column type of a field by its data type; ectUnknown for no field.
TLumarColType DataType2LumarColType(const TField* field);
// SQL type text of a field ("CHAR(30)", "INTEGER", "DOUBLE PRECISION", ...).
std::string DataType2SQLType(const TField* field);
// SQL type text of an export column by its column type; empty for ectUnknown.
std::string LumarType2SQLType(const TLumarColumn& column);
std::string LumarColTypeAsString(TLumarColType colType);
// "DataSet", "ListView", "DBGrid", "StringGrid"; empty out of range.
std::string LumarSourceAsString(TLumarSource source);

}  // namespace lumar
