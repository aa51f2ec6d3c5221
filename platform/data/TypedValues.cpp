/*
 * Turns text read from a data source into typed field values. ValueReaderFor picks a reader for a
 * field type, and SetValueFromText parses the text that way and calls the matching setter. A false
 * result means that the text does not fit; ExpectedValue and ThrowValueDoesNotFit supply the words
 * and the exception for that case. The Parse functions trim blanks, demand that the whole text is
 * used, and report failure by their result.
 */
#include "platform/data/TypedValues.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/data/IsoDateTime.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

// Significant decimal digits a double gives back unchanged.
constexpr int kDoubleDigits = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TValueReader ValueReaderFor(TFieldType type) {
    switch (type) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftLargeint: return TValueReader::Integer;
        case ftFloat: return TValueReader::Float;
        case ftBCD:
        case ftFMTBcd:
        case ftCurrency: return TValueReader::Decimal;
        case ftBoolean: return TValueReader::Boolean;
        case ftDate: return TValueReader::Date;
        case ftTime: return TValueReader::Time;
        case ftDateTime:
        case ftTimeStamp: return TValueReader::DateTime;
        case ftBlob: return TValueReader::Blob;
        // Strings land here, and so does ftUnknown: a column without a declared type is read as
        // text.
        default: return TValueReader::Text;
    }
}

bool ParseInt64(std::string_view s, int64_t& v) {
    s = TrimBlanks(s);
    // std::from_chars accepts a leading minus but no plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must reach the end of the text, so "12abc" and "12.0" fail. A number outside the
    // signed 64-bit range fails through r.ec.
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseDouble(std::string_view s, double& v) {
    s = TrimBlanks(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan", which isfinite turns away. In that case v has been
    // written although the result is false.
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

bool ParseBoolean(std::string_view s, bool& v) {
    std::string t = AnsiLowerCase(TrimBlanks(s));
    if (t == "1" || t == "true" || t == "t" || t == "yes" || t == "y") {
        v = true;
        return true;
    }
    if (t == "0" || t == "false" || t == "f" || t == "no" || t == "n") {
        v = false;
        return true;
    }
    return false;
}

bool SetNumberFromText(TField& field, std::string_view text) {
    std::string_view s = TrimBlanks(text);
    const bool negative = !s.empty() && s.front() == '-';
    std::string_view body = !s.empty() && (s.front() == '-' || s.front() == '+') ? s.substr(1) : s;
    // Plain decimal text: digits, at most one point, nothing else.
    const size_t point = body.find('.');
    std::string_view whole = body.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
    // One digit on either side of the point is enough: "5." and ".5" are plain, "." is not. A
    // second point stays in the fraction and fails the digit test, and the e of "1e5" fails it
    // too; such text is left to ParseDouble.
    bool plain = !(whole.empty() && fraction.empty());
    for (char c : whole) plain = plain && IsDigit(c);
    for (char c : fraction) plain = plain && IsDigit(c);
    if (plain) {
        while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
        while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
        // The outer zeros, which carry no value, are gone by now. "00120.50" leaves 120 and 5,
        // four digits, and becomes a double. "12345678901234567.50" leaves 18 digits and goes in
        // as the text "12345678901234567.5".
        size_t significant = whole.size() + fraction.size();
        // Without a whole part, the zeros after the point only place the number: 0.00012 counts
        // two digits, not five. They stay in the fraction, because the exact text needs them.
        if (whole.empty())
            for (size_t i = 0; i < fraction.size() && fraction[i] == '0'; ++i) --significant;
        if (significant > kDoubleDigits) {
            std::string exact;
            // The exact text has one form: no plus, no outer zeros, and a 0 before the point when
            // there is no whole part. "-.1234567890123456" becomes "-0.1234567890123456".
            if (negative) exact += '-';
            if (whole.empty()) exact += '0';
            exact += whole;
            if (!fraction.empty()) {
                exact += '.';
                exact += fraction;
            }
            field.SetDecimal(exact);
            return true;
        }
    }
    double v;
    if (!ParseDouble(s, v)) return false;
    field.SetFloat(v);
    return true;
}

// Blanks and signs are refused. The length is tested before leading zeros are dropped, so 21
// characters fail even when most are zeros. Small numbers pass too: "007" goes in as "7".
bool SetLargeUnsignedFromText(TField& field, std::string_view text) {
    if (text.empty() || text.size() > 20) return false;
    for (char c : text)
        if (!IsDigit(c)) return false;
    while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
    // Between texts of equal length, the order of the digits as text is their order as numbers.
    // Anything shorter than 20 digits is in range.
    if (text.size() == 20 && text > "18446744073709551615") return false;
    field.SetDecimal(text);
    return true;
}

// The typed setters run only after the text has parsed, so a false result leaves the field as it
// was.
bool SetValueFromText(TField& field, TValueReader reader, std::string_view text) {
    switch (reader) {
        case TValueReader::Text:
            field.SetTextFromUtf8(text);
            return true;
        case TValueReader::Blob:
            field.SetText(text);
            return true;
        case TValueReader::Integer: {
            int64_t v;
            if (!ParseInt64(text, v)) return false;
            field.SetInteger(v);
            return true;
        }
        case TValueReader::Float: {
            double v;
            if (!ParseDouble(text, v)) return false;
            field.SetFloat(v);
            return true;
        }
        case TValueReader::Decimal: return SetNumberFromText(field, text);
        case TValueReader::Boolean: {
            bool v;
            if (!ParseBoolean(text, v)) return false;
            field.SetBoolean(v);
            return true;
        }
        case TValueReader::Date:
        case TValueReader::Time:
        case TValueReader::DateTime: {
            std::string_view s = TrimBlanks(text);
            TDateTime v;
            // For a time column the text is first tried as a full date and time and only then as a
            // bare time. Date and DateTime columns get no second try.
            if (!TryIsoToDateTime(s, v) && !(reader == TValueReader::Time && TryIsoToTime(s, v))) return false;
            field.SetDateTime(v);
            return true;
        }
    }
    // Every reader has returned above; only a value outside the enumeration gets here.
    return false;
}

// The phrases complete the message after "is not". Text and Blob share the fallback, since
// SetValueFromText returns true for both whatever the text is.
const char* ExpectedValue(TValueReader reader) {
    switch (reader) {
        case TValueReader::Integer: return "a whole number";
        case TValueReader::Float:
        case TValueReader::Decimal: return "a number";
        case TValueReader::Boolean: return "a boolean (0 or 1, true or false)";
        case TValueReader::Date: return "a valid date (YYYY-MM-DD)";
        case TValueReader::Time: return "a valid time (HH:MM:SS)";
        case TValueReader::DateTime: return "a valid date and time (YYYY-MM-DD HH:MM:SS)";
        case TValueReader::Text:
        case TValueReader::Blob: break;
    }
    return "text";
}

std::string ValueDoesNotFitMessage(std::string_view source, std::string_view column, int64_t row,
                                   std::string_view value, std::string_view expected) {
    // The column's name and the value come from the database: shown escaped and cut.
    return std::string(source) + ": column \"" + MessageValue(column) + "\", row " + std::to_string(row) + ": \"" +
           MessageValue(value) + "\" is not " + std::string(expected);
}

void ThrowValueDoesNotFit(std::string_view source, std::string_view column, int64_t row, std::string_view value,
                          std::string_view expected) {
    throw EDatabaseError(ValueDoesNotFitMessage(source, column, row, value, expected));
}

}  // namespace lumar
