// TCsvColumnType: the type a CSV column's values share, and the values
// that keep a column text (codes with leading zeros, more digits than a
// double keeps, mixed kinds).

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/data/CsvTypes.h"

using namespace lumar;

namespace {

TFieldType TypeOf(std::initializer_list<const char*> values) {
    TCsvColumnType t;
    for (const char* v : values) t.Add(v);
    return t.FieldType();
}

}  // namespace

TEST(CsvColumnType, ValuesGiveTheTypeTheyShare) {
    struct TCase {
        std::initializer_list<const char*> values;
        TFieldType type;
    } cases[] = {
        {{"1", "-20", "", "9223372036854775807"}, ftLargeint},
        {{"1", "2.5", "-1e-300", "0.30000000000000004"}, ftFloat},
        {{"true", "FALSE", ""}, ftBoolean},
        {{"2024-03-15", "1999-12-31"}, ftDate},
        {{"13:45", "13:45:07", "00:00:00.250"}, ftTime},
        {{"2024-03-15 13:45:07", "2024-03-15T13:45:07Z", "2024-03-16"}, ftDateTime},
        {{"0", "12"}, ftLargeint},          // a plain zero is no code
        {{"-0", "5", "0"}, ftLargeint},
        {{"0", "0.5", "-0.25"}, ftFloat},
        // Text: no values, codes, lost digits, mixed kinds, impossible dates.
        {{"", ""}, ftString},
        {{"007", "12"}, ftString},
        {{"00", "12"}, ftString},           // two digits starting with zero are a code
        {{"-01"}, ftString},
        {{"0", "0012.5"}, ftString},
        {{"+1"}, ftString},
        {{"12345678901234567890"}, ftString},
        {{"1.23456789012345678"}, ftString},
        {{"1", "true"}, ftString},
        {{"2024-03-15", "13:45"}, ftString},
        {{"2024-02-30"}, ftString},
        {{"1", "n/a"}, ftString},
        {{"yes", "no"}, ftString},
        {{" 1"}, ftString},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const char* v : c.values) shown += std::string("\"") + v + "\" ";
        EXPECT_EQ(TypeOf(c.values), c.type) << shown;
    }
}
