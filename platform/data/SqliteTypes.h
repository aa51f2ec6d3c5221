#pragma once
// Field types for the declared column types of SQLite tables.

#include <string_view>

#include "platform/data/FieldTypes.h"
#include "platform/data/TypedValues.h"

namespace lumar {

struct TDeclaredType {
    TFieldType DataType = ftUnknown;   // ftUnknown: no declared type
    int Size = 0;                      // string fields: declared length, 0 when none
};

// The field type for a declared column type such as "VARCHAR(40)",
// "integer" or "DATETIME" (case does not matter). Names the data-access
// layer knows map directly; other names follow SQLite's affinity rules
// (INT anywhere: integer; CHAR, CLOB, TEXT: string; REAL, FLOA, DOUB: float;
// BLOB: binary; anything else: numeric). An empty text gives ftUnknown.
TDeclaredType DeclaredFieldType(std::string_view declared);

}  // namespace lumar
