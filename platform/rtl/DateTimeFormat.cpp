/*
 * Turns a date-time picture into tokens and writes a decoded value through them. NextToken reads
 * one element at a time, both for the TDateTimePicture constructor, which keeps the tokens, and
 * for TWriter::Nested, which consumes a locale picture as it goes. FormatTo decodes the value,
 * then hands the stored tokens to TWriter::Write, which calls back into Nested for elements that
 * stand for a locale picture. Literal and marker tokens hold offsets, not text, so a token has to
 * be written with the same picture it was read from.
 */
#include "platform/rtl/DateTimeFormat.h"

#include "platform/rtl/CharSink.h"

#include <algorithm>
#include <charconv>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/TextMeasure.h"

namespace lumar {
namespace {

using TToken = TDateTimePicture::TToken;

// Stored in TToken::Kind as a plain byte. A new kind needs a case in Write, and one in the
// constructor's date-only test and MostColumns if it needs nothing but numeric year, month or day.
enum TKind : uint8_t {
    kLiteral,
    kYear2, kYear4,
    kMonth, kMonthShort, kMonthLong,
    kDay, kDayShort, kDayLong,
    kShortDate, kLongDate, kDateAndTime,
    kHour, kMinute, kSecond, kMillisecond,
    kShortTime, kLongTime,
    kAmPm,         // "am/pm" as written
    kAP,           // "a/p" as written
    kAmPmLocale,   // "ampm": the locale's texts
    kDateSeparator, kTimeSeparator,
};

// Nesting depth: the picture itself is level 1, the locale pictures that c,
// ddddd, dddddd, t and tt bring in are level 2, and nothing nests deeper.
constexpr int kMaxLevel = 2;

// Only `s` is folded to upper case, so `what` must be given in capitals. `pos` must not exceed
// s.size(), or the unsigned subtraction wraps round.
bool StartsWithNoCase(std::string_view s, size_t pos, std::string_view what) {
    if (s.size() - pos < what.size()) return false;
    for (size_t i = 0; i < what.size(); ++i) {
        char c = s[pos + i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c != what[i]) return false;
    }
    return true;
}

// Whether the hour element ending at `pos` reads the 12-hour clock: an
// am/pm, a/p or ampm marker comes before the next h. The first a outside
// quotes ends the search whatever it starts.
bool TwelveHourAhead(std::string_view pic, size_t pos) {
    bool quoted = false;
    for (size_t p = pos; p < pic.size(); ++p) {
        switch (pic[p]) {
            case 'A':
            case 'a':
                if (!quoted)
                    return StartsWithNoCase(pic, p, "AM/PM") || StartsWithNoCase(pic, p, "A/P") ||
                           StartsWithNoCase(pic, p, "AMPM");
                break;
            case 'H':
            case 'h':
                // Each hour looks no further than the next one: in "h:nn h:nn am/pm" the first
                // hour finds no marker and the second does.
                return false;
            case '\'':
            case '"':
                quoted = !quoted;
                break;
            default:
                break;
        }
    }
    return false;
}

// Reads the element at `pos` of `pic` into `t` and moves past it. `last` is
// the previous letter element (for m after h).
void NextToken(std::string_view pic, size_t& pos, char& last, TToken& t) {
    // Nested passes the same token again and again, so fields such as TwelveHour must not survive
    // from the previous element.
    t = TToken{};
    const size_t start = pos;
    const char starter = pic[pos++];
    char token = starter >= 'a' && starter <= 'z' ? static_cast<char>(starter - 32) : starter;
    if (token >= 'A' && token <= 'Z') {
        // `last` then becomes N, not H, so in "h:m m" the first m is minutes and the second is the
        // month. Separators and quoted text leave `last` alone, which is why the colon does not
        // break the link.
        if (token == 'M' && last == 'H') token = 'N';
        last = token;
    }
    // Moves `pos` past the run as well as measuring it. It compares with `starter`, not the
    // capitalised `token`, so a change of case ends the run.
    auto count = [&] {
        while (pos < pic.size() && pic[pos] == starter) ++pos;
        return static_cast<int>(pos - start);
    };
    auto literal = [&](size_t offset, size_t length) {
        t.Kind = kLiteral;
        t.Offset = static_cast<uint32_t>(offset);
        t.Length = static_cast<uint32_t>(length);
    };
    // Longer runs are one element with the digit count capped: "hhhh" writes an hour of at least
    // two digits, not two hours.
    auto number = [&](uint8_t kind, int n, int maxDigits) {
        t.Kind = kind;
        t.Count = static_cast<uint8_t>(n > maxDigits ? maxDigits : n);
    };
    switch (token) {
        case 'Y':
            t.Kind = count() <= 2 ? kYear2 : kYear4;
            break;
        case 'M': {
            const int n = count();
            if (n <= 2)
                number(kMonth, n, 2);
            else
                t.Kind = n == 3 ? kMonthShort : kMonthLong;
            break;
        }
        case 'D': {
            const int n = count();
            // Indexed by run length less one, with runs over six treated as six: "ddd" gives index
            // 2, the short day name, and "dddddddd" gives the long date.
            static const uint8_t kinds[] = {kDay, kDay, kDayShort, kDayLong, kShortDate, kLongDate};
            t.Kind = kinds[(n > 6 ? 6 : n) - 1];
            t.Count = static_cast<uint8_t>(n);
            break;
        }
        case 'H':
            number(kHour, count(), 2);
            // count() must already have moved `pos` past this hour's own letters, since the search
            // stops at the first h it meets.
            t.TwelveHour = TwelveHourAhead(pic, pos);
            break;
        case 'N': number(kMinute, count(), 2); break;
        case 'S': number(kSecond, count(), 2); break;
        case 'Z': number(kMillisecond, count(), 3); break;
        case 'T': t.Kind = count() == 1 ? kShortTime : kLongTime; break;
        case 'C':
            // Called for its effect on `pos`: a run such as "cc" is a single element and writes
            // the date and time once.
            count();
            t.Kind = kDateAndTime;
            break;
        case 'A':
            // Write copies the marker's letters from the picture, so their position is kept; the
            // length follows from the kind.
            t.Offset = static_cast<uint32_t>(start);
            if (StartsWithNoCase(pic, start, "AM/PM")) {
                t.Kind = kAmPm;
                pos = start + 5;
            } else if (StartsWithNoCase(pic, start, "A/P")) {
                t.Kind = kAP;
                pos = start + 3;
            } else if (StartsWithNoCase(pic, start, "AMPM")) {
                t.Kind = kAmPmLocale;
                pos = start + 4;
            } else {
                literal(start, 1);
            }
            break;
        case '/': t.Kind = kDateSeparator; break;
        case ':': t.Kind = kTimeSeparator; break;
        case '\'':
        case '"': {
            // Searching for the same quote character lets the other kind appear in the text, as in
            // "o'clock" within double quotes. Without a closing quote the text runs to the end of
            // the picture.
            size_t close = pic.find(starter, pos);
            if (close == std::string_view::npos) close = pic.size();
            literal(pos, close - pos);
            pos = close < pic.size() ? close + 1 : close;
            break;
        }
        default:
            literal(start, 1);
            break;
    }
}


// Writes elements for one picture level.
class TWriter {
public:
    // Keeps references, so the parts, settings and sink must outlive the writer.
    TWriter(const TDateTimeParts& parts, const TFormatSettings& fs, TCharSink& out)
        : FParts(parts), FSettings(fs), FOut(out) {}

    // A locale picture, tokenised on the fly (no allocation).
    void Nested(std::string_view pic, int level) {
        // Stops locale pictures that refer to each other, or to themselves, from recursing without
        // end: a "c" inside ShortDateFormat asks for level 3 and writes nothing.
        if (level > kMaxLevel) return;
        // The clock state and the previous letter start afresh here, so a marker in a locale
        // picture does not switch the outer picture's hours to 12-hour, nor the reverse.
        bool twelveHour = false;
        char last = ' ';
        TToken t;
        for (size_t pos = 0; pos < pic.size();) {
            NextToken(pic, pos, last, t);
            Write(t, pic, level, twelveHour);
        }
    }

    // `twelveHour` belongs to the caller's level and is never reset here: once an hour or marker
    // sets it, later hours at that level use the 12-hour clock too.
    void Write(const TToken& t, std::string_view pic, int level, bool& twelveHour) {
        const TDateTimeParts& p = FParts;
        switch (t.Kind) {
            case kLiteral: FOut.Put(pic.substr(t.Offset, t.Length)); break;
            case kYear2: FOut.PutNumber(p.Year % 100, 2); break;
            case kYear4: FOut.PutNumber(p.Year, 4); break;
            case kMonth: FOut.PutNumber(p.Month, t.Count); break;
            // The index relies on a successful decode giving months 1 to 12; FormatTo throws
            // before any writing otherwise.
            case kMonthShort: FOut.Put(FSettings.ShortMonthNames[p.Month - 1]); break;
            case kMonthLong: FOut.Put(FSettings.LongMonthNames[p.Month - 1]); break;
            case kDay: FOut.PutNumber(p.Day, t.Count); break;
            // DayOfWeek is filled by TryDecodeDateTime but not by TryDecodeDate, so day names must
            // stay out of the date-only kinds; a 0 here would index before the first name.
            case kDayShort: FOut.Put(FSettings.ShortDayNames[p.DayOfWeek - 1]); break;
            case kDayLong: FOut.Put(FSettings.LongDayNames[p.DayOfWeek - 1]); break;
            case kShortDate: Nested(FSettings.ShortDateFormat, level + 1); break;
            case kLongDate: Nested(FSettings.LongDateFormat, level + 1); break;
            case kDateAndTime:
                Nested(FSettings.ShortDateFormat, level + 1);
                // Milliseconds are not looked at, so half a second past midnight still writes the
                // date alone.
                if (p.Hour != 0 || p.Minute != 0 || p.Second != 0) {
                    FOut.Put(' ');
                    Nested(FSettings.LongTimeFormat, level + 1);
                }
                break;
            case kHour: {
                if (t.TwelveHour) twelveHour = true;
                int h = p.Hour;
                // Hour 0 becomes 12, 12 stays 12 and 15 becomes 3.
                if (twelveHour) h = h == 0 ? 12 : h > 12 ? h - 12 : h;
                FOut.PutNumber(h, t.Count);
                break;
            }
            case kMinute: FOut.PutNumber(p.Minute, t.Count); break;
            case kSecond: FOut.PutNumber(p.Second, t.Count); break;
            case kMillisecond: FOut.PutNumber(p.Millisecond, t.Count); break;
            case kShortTime: Nested(FSettings.ShortTimeFormat, level + 1); break;
            case kLongTime: Nested(FSettings.LongTimeFormat, level + 1); break;
            case kAmPm:
                twelveHour = true;
                // The afternoon half starts three characters in: for "am/pm" at hour 15 this
                // copies "pm", in the picture's own case.
                FOut.Put(pic.substr(t.Offset + (p.Hour >= 12 ? 3 : 0), 2));
                break;
            case kAP:
                twelveHour = true;
                FOut.Put(pic[t.Offset + (p.Hour >= 12 ? 2 : 0)]);
                break;
            case kAmPmLocale:
                twelveHour = true;
                FOut.Put(p.Hour < 12 ? FSettings.TimeAMString : FSettings.TimePMString);
                break;
            case kDateSeparator:
                // A zero character means the locale has no separator, and nothing is written;
                // MostColumns counts it the same way.
                if (FSettings.DateSeparator) FOut.Put(FSettings.DateSeparator);
                break;
            case kTimeSeparator:
                if (FSettings.TimeSeparator) FOut.Put(FSettings.TimeSeparator);
                break;
        }
    }

private:
    const TDateTimeParts& FParts;
    const TFormatSettings& FSettings;
    TCharSink& FOut;
};

}  // namespace

TDateTimePicture::TDateTimePicture(std::string_view picture) : FPicture(picture.empty() ? "c" : picture) {
    char last = ' ';
    // NextToken moves `pos` on by at least one character each time, which ends the loop. It fills
    // the new element in place and does not touch the vector, so the reference stays valid.
    for (size_t pos = 0; pos < FPicture.size();) NextToken(FPicture, pos, last, FTokens.emplace_back());
    // Month names are left out although the date alone would supply them, because MostColumns
    // relies on this flag to mean widths that don't vary with names.
    FDateOnly = std::all_of(FTokens.begin(), FTokens.end(), [](const TToken& t) {
        return t.Kind == kLiteral || t.Kind == kYear2 || t.Kind == kYear4 || t.Kind == kMonth || t.Kind == kDay ||
               t.Kind == kDateSeparator;
    });
}

void TDateTimePicture::FormatTo(TDateTime value, std::string& out, const TFormatSettings& fs) const {
    TDateTimeParts parts;
    const bool valid =
        FDateOnly ? TryDecodeDate(value, parts.Year, parts.Month, parts.Day) : TryDecodeDateTime(value, parts);
    // Checked before the sink exists, so `out` is untouched when this throws.
    if (!valid)
        throw EConvertError("'" + FloatToStr(value, fs) + "' is not a valid date and time");
    TCharSink sink(out);
    TWriter writer(parts, fs, sink);
    bool twelveHour = false;
    // The stored tokens are level 1, which leaves room for one level of locale pictures below
    // them.
    for (const TToken& t : FTokens) writer.Write(t, FPicture, 1, twelveHour);
}

// For "m/d/yyyy" with a date separator set, this adds 2 + 1 + 2 + 1 + 4 and returns 10.
int TDateTimePicture::MostColumns(const TFormatSettings& fs) const {
    if (!FDateOnly) return -1;
    size_t columns = 0;
    for (const TToken& t : FTokens) {
        switch (t.Kind) {
            case kLiteral: columns += DisplayColumns(std::string_view(FPicture).substr(t.Offset, t.Length)); break;
            case kYear2: columns += 2; break;
            case kYear4: columns += 4; break;   // years run to 9999
            case kMonth:
            // A single m or d still writes two digits from 10 upwards, so two columns are the
            // least to allow.
            case kDay: columns += std::max<size_t>(t.Count, 2); break;
            case kDateSeparator: columns += fs.DateSeparator ? 1 : 0; break;
            default: return -1;
        }
    }
    return static_cast<int>(columns);
}

std::string TDateTimePicture::Format(TDateTime value, const TFormatSettings& fs) const {
    std::string out;
    FormatTo(value, out, fs);
    return out;
}

std::string FormatDateTime(std::string_view picture, TDateTime value) {
    return FormatDateTime(picture, value, FormatSettings());
}

// Parses the picture on each call; code formatting many values with one picture can keep a
// TDateTimePicture instead.
std::string FormatDateTime(std::string_view picture, TDateTime value, const TFormatSettings& fs) {
    return TDateTimePicture(picture).Format(value, fs);
}

std::string DateToStr(TDateTime value) { return DateToStr(value, FormatSettings()); }
std::string TimeToStr(TDateTime value) { return TimeToStr(value, FormatSettings()); }
std::string DateTimeToStr(TDateTime value) { return DateTimeToStr(value, FormatSettings()); }

// The locale picture is the top level here, so a "t" inside it expands, whereas the same picture
// reached through "c" is at level 2 and its "t" writes nothing.
std::string DateToStr(TDateTime value, const TFormatSettings& fs) {
    return FormatDateTime(fs.ShortDateFormat, value, fs);
}

std::string TimeToStr(TDateTime value, const TFormatSettings& fs) {
    return FormatDateTime(fs.LongTimeFormat, value, fs);
}

std::string DateTimeToStr(TDateTime value, const TFormatSettings& fs) { return FormatDateTime("c", value, fs); }

}  // namespace lumar
