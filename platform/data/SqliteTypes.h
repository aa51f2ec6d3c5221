#pragma once
// Field types for the declared column types of SQLite tables.

#include <string_view>

#include "platform/data/FieldTypes.h"

namespace lumar {

struct TDeclaredType {
    TFieldType DataType = ftUnknown;   // ftUnknown: no declared type
    int Size = 0;                      // string fields: declared length, 0 when none
};

// Size given to a string field whose declared type has none (TEXT, CLOB).
inline constexpr int kDefaultTextSize = 255;
// Display width of integer fields (all 64-bit in SQLite): that of a 32-bit
// integer field, which most integer columns' values fit.
inline constexpr int kIntegerDisplayWidth = 11;

// The field type for a declared column type such as "VARCHAR(40)",
// "integer" or "DATETIME" (case does not matter). Names the data-access
// layer knows map directly; other names follow SQLite's affinity rules
// (INT anywhere: integer; CHAR, CLOB, TEXT: string; REAL, FLOA, DOUB: float;
// BLOB: binary; anything else: numeric). An empty text gives ftUnknown.
TDeclaredType DeclaredFieldType(std::string_view declared);

}  // namespace lumar
