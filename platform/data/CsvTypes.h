#pragma once
// The type of a CSV column, inferred from its values: whole numbers,
// numbers, Booleans (true/false), ISO 8601 dates, times, or dates with
// times. A column whose every non-empty value reads as one of these gets
// that type; a column with anything else, or with nothing, stays text.

#include <string_view>

#include "platform/data/FieldTypes.h"

namespace lumar {

class TCsvColumnType {
public:
    // Takes one value (UTF-8) of the column; empty values count as nulls.
    void Add(std::string_view value);
    // ftLargeint, ftFloat, ftBoolean, ftDate, ftTime, ftDateTime or ftString.
    TFieldType FieldType() const;

private:
    enum : unsigned { kInteger = 1, kFloat = 2, kBoolean = 4, kDate = 8, kTime = 16, kDateTime = 32 };
    // The kinds every value seen so far fits.
    unsigned FFits = kInteger | kFloat | kBoolean | kDate | kTime | kDateTime;
    bool FAnyValue = false;
};

}  // namespace lumar
