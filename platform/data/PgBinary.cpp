#include "platform/data/PgBinary.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "platform/data/IsoDateTime.h"
#include "platform/data/PgTypes.h"
#include "platform/data/TypedValues.h"
#include "platform/rtl/CodePage.h"

namespace lumar {

namespace {

// 1 January 2000, PostgreSQL's day 0, as a TDateTime day number.
constexpr double kPgEpoch = 36526;
constexpr int64_t kMicrosPerDay = int64_t{86400} * 1000000;

uint64_t BigEndian(std::string_view b, size_t size) {
    uint64_t v = 0;
    for (size_t i = 0; i < size; ++i) v = v << 8 | static_cast<unsigned char>(b[i]);
    return v;
}

bool Int(std::string_view b, size_t size, int64_t& v) {
    if (b.size() != size) return false;
    const uint64_t u = BigEndian(b, size);
    const unsigned shift = static_cast<unsigned>(64 - 8 * size);
    // Sign-extend from `size` bytes.
    v = static_cast<int64_t>(u << shift) >> shift;
    return true;
}

void AppendDigits(std::string& out, uint64_t v, int minDigits) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    for (int n = static_cast<int>(r.ptr - buf); n < minDigits; ++n) out += '0';
    out.append(buf, r.ptr);
}

// numeric: ndigits, weight, sign, dscale (16 bits each), then ndigits
// base-10000 digits, the first of weight `weight`. Plain decimal text with
// dscale fraction digits; false for NaN and infinities (`special` holds
// them) and for a damaged value (`special` 0).
bool NumericText(std::string_view b, std::string& out, double& special) {
    int64_t ndigits, weight, sign, dscale;
    special = 0;
    if (b.size() < 8 || !Int(b.substr(0, 2), 2, ndigits) || !Int(b.substr(2, 2), 2, weight)) return false;
    sign = static_cast<int64_t>(BigEndian(b.substr(4, 2), 2));
    Int(b.substr(6, 2), 2, dscale);
    if (sign == 0xC000 || sign == 0xD000 || sign == 0xF000) {
        special = sign == 0xC000   ? std::numeric_limits<double>::quiet_NaN()
                  : sign == 0xD000 ? std::numeric_limits<double>::infinity()
                                   : -std::numeric_limits<double>::infinity();
        return false;
    }
    if (ndigits < 0 || b.size() != 8 + 2 * static_cast<size_t>(ndigits)) return false;
    auto digit = [&](int64_t i) -> uint64_t { return i >= 0 && i < ndigits ? BigEndian(b.substr(8 + 2 * i, 2), 2) : 0; };
    out.clear();
    if (sign == 0x4000) out += '-';
    if (weight < 0) out += '0';
    for (int64_t i = 0; i <= weight; ++i) AppendDigits(out, digit(i), i == 0 ? 1 : 4);
    if (dscale > 0) {
        out += '.';
        const size_t point = out.size();
        for (int64_t i = weight + 1; static_cast<int64_t>(out.size() - point) < dscale; ++i) AppendDigits(out, digit(i), 4);
        out.resize(point + static_cast<size_t>(dscale));
    }
    return true;
}

// Microseconds since 2000-01-01 00:00 as a date-time of the years 1 to 9999.
bool TimestampValue(int64_t micros, TDateTime& value) {
    if (micros == std::numeric_limits<int64_t>::max() || micros == std::numeric_limits<int64_t>::min()) return false;
    int64_t days = micros / kMicrosPerDay, rest = micros % kMicrosPerDay;
    if (rest < 0) {
        rest += kMicrosPerDay;
        --days;
    }
    return TryDayCountToDateTime(kPgEpoch + static_cast<double>(days) + static_cast<double>(rest) / kMicrosPerDay,
                                 value);
}

// Days from 1970-01-01 to a proleptic Gregorian date.
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// "YYYY-MM-DD" of PostgreSQL day `days` and a time after it; years before
// 1 end in " BC".
std::string DateText(int64_t days, const std::string& time = {}) {
    int64_t y;
    unsigned m, d;
    CivilFromDays(days + 10957, y, m, d);
    const bool bc = y <= 0;
    std::string out;
    AppendDigits(out, static_cast<uint64_t>(bc ? 1 - y : y), 4);
    out += '-';
    AppendDigits(out, m, 2);
    out += '-';
    AppendDigits(out, d, 2);
    if (!time.empty()) {
        out += ' ';
        out += time;
    }
    if (bc) out += " BC";
    return out;
}

std::string TimeText(int64_t micros) {
    std::string out;
    AppendDigits(out, static_cast<uint64_t>(micros / 3600000000), 2);
    out += ':';
    AppendDigits(out, static_cast<uint64_t>(micros / 60000000 % 60), 2);
    out += ':';
    AppendDigits(out, static_cast<uint64_t>(micros / 1000000 % 60), 2);
    if (micros % 1000000) {
        out += '.';
        AppendDigits(out, static_cast<uint64_t>(micros % 1000000), 6);
    }
    return out;
}

}  // namespace

bool PgBinaryReadable(uint32_t oid) {
    switch (oid) {
        case pgoid::kBool:
        case pgoid::kBytea:
        case pgoid::kName:
        case pgoid::kInt8:
        case pgoid::kInt2:
        case pgoid::kInt4:
        case pgoid::kText:
        case pgoid::kJson:
        case pgoid::kXml:
        case pgoid::kFloat4:
        case pgoid::kFloat8:
        case pgoid::kMoney:
        case pgoid::kBpchar:
        case pgoid::kVarchar:
        case pgoid::kDate:
        case pgoid::kTime:
        case pgoid::kTimestamp:
        case pgoid::kTimestamptz:
        case pgoid::kNumeric:
        case pgoid::kUuid:
        case pgoid::kJsonb: return true;
        default: return false;
    }
}

bool SetPgBinaryValue(uint32_t oid, std::string_view b, TField& field) {
    int64_t v;
    switch (oid) {
        case pgoid::kBool:
            if (b.size() != 1) return false;
            field.SetBoolean(b[0] != 0);
            return true;
        case pgoid::kInt2:
        case pgoid::kInt4:
        case pgoid::kInt8:
            if (!Int(b, oid == pgoid::kInt2 ? 2 : oid == pgoid::kInt4 ? 4 : 8, v)) return false;
            field.SetInteger(v);
            return true;
        case pgoid::kFloat4: {
            if (b.size() != 4) return false;
            const auto bits = static_cast<uint32_t>(BigEndian(b, 4));
            float f;
            std::memcpy(&f, &bits, sizeof f);
            // The float's shortest digits, as its text reads: 0.1, not
            // the 0.100000001490116 a widened float would show.
            char buf[32];
            auto r = std::to_chars(buf, buf + sizeof buf, f);
            double d = f;
            std::from_chars(buf, r.ptr, d);
            field.SetFloat(d);
            return true;
        }
        case pgoid::kFloat8: {
            if (b.size() != 8) return false;
            const uint64_t bits = BigEndian(b, 8);
            double d;
            std::memcpy(&d, &bits, sizeof d);
            field.SetFloat(d);
            return true;
        }
        case pgoid::kNumeric: {
            thread_local std::string text;
            double special = 0;   // stays 0 for a damaged value
            if (NumericText(b, text, special)) return SetNumberFromText(field, text);
            if (special == 0) return false;
            field.SetFloat(special);
            return true;
        }
        case pgoid::kMoney: {
            // Hundredths: the session's lc_monetary is "C".
            if (!Int(b, 8, v)) return false;
            const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
            // Up to 15 digits the quotient is the double nearest the
            // decimal value, as its text would give.
            if (magnitude < 1000000000000000) {
                field.SetFloat(static_cast<double>(v) / 100);
                return true;
            }
            thread_local std::string text;
            text.assign(v < 0 ? "-" : "");
            AppendDigits(text, magnitude / 100, 1);
            text += '.';
            AppendDigits(text, magnitude % 100, 2);
            return SetNumberFromText(field, text);
        }
        case pgoid::kDate: {
            TDateTime d;
            if (!Int(b, 4, v) || v == std::numeric_limits<int32_t>::max() || v == std::numeric_limits<int32_t>::min() ||
                !TryDayCountToDateTime(kPgEpoch + static_cast<double>(v), d))
                return false;
            field.SetDateTime(d);
            return true;
        }
        case pgoid::kTime:
            if (!Int(b, 8, v) || v < 0 || v > kMicrosPerDay) return false;
            // 24:00:00, the end of the day, is its last millisecond (the
            // finest step times are shown in): a time of a full day would
            // read as the midnight that starts it.
            if (v == kMicrosPerDay) v = kMicrosPerDay - 1000;
            field.SetDateTime(static_cast<double>(v) / kMicrosPerDay);
            return true;
        case pgoid::kTimestamp:
        case pgoid::kTimestamptz: {
            TDateTime d;
            if (!Int(b, 8, v) || !TimestampValue(v, d)) return false;
            field.SetDateTime(d);
            return true;
        }
        case pgoid::kBytea: field.SetText(b); return true;
        case pgoid::kJsonb:
            if (b.empty()) return false;
            field.SetTextFromUtf8(b.substr(1));
            return true;
        case pgoid::kUuid: {
            if (b.size() != 16) return false;
            static const char hex[] = "0123456789abcdef";
            std::string& out = field.BeginText();
            for (size_t i = 0; i < 16; ++i) {
                if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
                out += hex[static_cast<unsigned char>(b[i]) >> 4];
                out += hex[static_cast<unsigned char>(b[i]) & 15];
            }
            return true;
        }
        default: field.SetTextFromUtf8(b); return true;
    }
}

std::string PgBinaryValueText(uint32_t oid, std::string_view b) {
    int64_t v = 0;
    switch (oid) {
        case pgoid::kDate:
            if (!Int(b, 4, v)) break;
            if (v == std::numeric_limits<int32_t>::max()) return "infinity";
            if (v == std::numeric_limits<int32_t>::min()) return "-infinity";
            return DateText(v);
        case pgoid::kTime:
            if (!Int(b, 8, v) || v < 0) break;
            return TimeText(v);
        case pgoid::kTimestamp:
        case pgoid::kTimestamptz: {
            if (!Int(b, 8, v)) break;
            if (v == std::numeric_limits<int64_t>::max()) return "infinity";
            if (v == std::numeric_limits<int64_t>::min()) return "-infinity";
            int64_t days = v / kMicrosPerDay, rest = v % kMicrosPerDay;
            if (rest < 0) {
                rest += kMicrosPerDay;
                --days;
            }
            return DateText(days, TimeText(rest) + (oid == pgoid::kTimestamptz ? "+00" : ""));
        }
        case pgoid::kNumeric: {
            std::string text;
            double special = 0;
            if (NumericText(b, text, special)) return text;
            break;
        }
        default: break;
    }
    // Damaged or of a type that never fails: its bytes in hexadecimal.
    std::string out = "\\x";
    static const char hex[] = "0123456789abcdef";
    for (unsigned char c : b) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

}  // namespace lumar
