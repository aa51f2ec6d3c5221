// Values read as text handed to fields: numbers keep every digit (exact
// decimals past what a double holds), each reader takes its own forms and
// refuses the rest.

#include <gtest/gtest.h>

#include "platform/data/TypedValues.h"

using namespace lumar;

namespace {

TField Field(TFieldType type) { return TField(nullptr, "F", type, 0, 0); }

}  // namespace

// Up to 15 significant digits a double is enough; beyond that the field keeps the decimal text,
// tidied. "-0000.000012345678901234567" loses its extra leading zeros but keeps the sign, and
// "...1234567890" loses its last zero. Zeros at the end don't count as digits, so
// 0.100000000000000000000 stays a double.
TEST(TypedValues, NumbersGoInAsDoublesOrAsExactDecimalsWhenADoubleWouldLoseDigits) {
    struct Case {
        const char* text;
        const char* decimal;   // nullptr: a double
        double number;
    } cases[] = {
        {"1.25", nullptr, 1.25},
        {" +123456789012345 ", nullptr, 123456789012345.0},          // 15 digits: a double keeps them
        {"1234567890123456", "1234567890123456", 1234567890123456.0},
        {"12345678901234567890.1234567890", "12345678901234567890.123456789", 1.2345678901234567e19},
        {"-0000.000012345678901234567", "-0.000012345678901234567", -1.2345678901234567e-5},
        {"0.100000000000000000000", nullptr, 0.1},                     // trailing zeros are no digits
        {"1e5", nullptr, 100000},
    };
    for (const auto& c : cases) {
        TField f = Field(ftBCD);
        ASSERT_TRUE(SetValueFromText(f, TValueReader::Decimal, c.text)) << c.text;
        std::string_view exact;
        EXPECT_EQ(f.TypedDecimal(exact), c.decimal != nullptr) << c.text;
        if (c.decimal) {
            EXPECT_EQ(exact, c.decimal);
        }
        double d;
        // A field that holds an exact decimal still answers with the nearest double, so callers
        // that want a plain number need no second path.
        EXPECT_TRUE(f.TypedNumber(d));
        EXPECT_DOUBLE_EQ(d, c.number) << c.text;
    }
    TField f = Field(ftBCD);
    // "1e999" is well formed but too large for a double, and "nan" is no number to store; both are
    // refused like plain text.
    for (const char* bad : {"", "abc", "1.2.3", "12a", "nan", "1e999"})
        EXPECT_FALSE(SetValueFromText(f, TValueReader::Decimal, bad)) << bad;
}

TEST(TypedValues, EachReaderTakesItsFormsAndRefusesTheRest) {
    struct Case {
        TFieldType type;
        const char* text;
        bool ok;
        const char* asString;
    } cases[] = {
        {ftInteger, " 42 ", true, "42"},       {ftInteger, "4.5", false, ""},
        {ftLargeint, "-9223372036854775808", true, "-9223372036854775808"},
        {ftFloat, "0.30000000000000004", true, "0.3"},   // a double: its 15-digit form
        {ftFloat, "Infinity", false, ""},      {ftBoolean, "t", true, "True"},
        {ftBoolean, "No", true, "False"},      {ftBoolean, "2", false, ""},
        {ftDate, "2024-02-29", true, ""},      {ftDate, "2023-02-29", false, ""},
        {ftTime, "13:45", true, ""},           {ftDateTime, "13:45", false, ""},
        {ftString, "Zo\xC3\xAB", true, "Zo\xEB"},   // UTF-8 in, Windows-1252 out
        {ftBlob, "\xC3\xAB", true, "\xC3\xAB"},
    };
    for (const auto& c : cases) {
        TField f = Field(c.type);
        // The field type alone picks the reader, so "13:45" is accepted for ftTime and refused for
        // ftDateTime.
        const TValueReader reader = ValueReaderFor(c.type);
        EXPECT_EQ(SetValueFromText(f, reader, c.text), c.ok) << c.text;
        // An empty asString on an accepted case means that its text is not compared, as for the
        // dates and times.
        if (c.ok && *c.asString) {
            EXPECT_EQ(f.AsString(), c.asString) << c.text;
        }
        if (!c.ok) {
            // Each reader that refuses a value must be able to name the form it wanted, something
            // more telling than "text".
            EXPECT_STRNE(ExpectedValue(reader), "text");
        }
    }
}
