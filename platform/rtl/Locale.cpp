#include "platform/rtl/Locale.h"

#include <charconv>

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

TFormatSettings TFormatSettings::UsEnglish() { return TFormatSettings{}; }

TFormatSettings& FormatSettings() {
    // Read once, on first use, so that every run of a program starts from
    // the same settings whatever touched the locale before.
    static TFormatSettings settings = ReadLocaleFormatSettings();
    return settings;
}

void LoadLocaleFormatSettings() { FormatSettings() = ReadLocaleFormatSettings(); }

TFormatSettingsGuard::TFormatSettingsGuard(const TFormatSettings& settings)
    : FSaved(FormatSettings()), FSavedDecimalSeparator(FSaved->DecimalSeparator) {
    FormatSettings() = settings;
}

TFormatSettingsGuard::TFormatSettingsGuard(TDecimalSeparatorOnly only)
    : FSavedDecimalSeparator(FormatSettings().DecimalSeparator) {
    FormatSettings().DecimalSeparator = only.Separator;
}

TFormatSettingsGuard::~TFormatSettingsGuard() {
    if (FSaved)
        FormatSettings() = std::move(*FSaved);
    else
        FormatSettings().DecimalSeparator = FSavedDecimalSeparator;
}

// ---------------------------------------------------------------------------
// strftime formats -> pictures

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Collects the picture; literal text is kept apart until the next element so
// that a run holding letters or quotes can be quoted as a whole.
class TPictureBuilder {
public:
    void Literal(char c) { FLiteral += c; }
    void Element(std::string_view e) {
        Flush();
        FOut += e;
    }
    std::string Finish() {
        Flush();
        size_t b = FOut.find_first_not_of(' ');
        size_t e = FOut.find_last_not_of(' ');
        return b == std::string::npos ? std::string() : FOut.substr(b, e - b + 1);
    }

private:
    void Flush() {
        if (FLiteral.empty()) return;
        bool needsQuotes = false;
        for (char c : FLiteral)
            if (IsAsciiLetter(c) || c == '"' || c == '\'') needsQuotes = true;
        if (!needsQuotes) {
            FOut += FLiteral;
        } else {
            const char q = FLiteral.find('"') == std::string::npos ? '"' : '\'';
            FOut += q;
            for (char c : FLiteral)
                if (c != q) FOut += c;   // a text holding both quote kinds loses one kind
            FOut += q;
        }
        FLiteral.clear();
    }

    std::string FOut;
    std::string FLiteral;
};

void ConvertStrftime(std::string_view f, std::string_view ampm, int depth, TPictureBuilder& b) {
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') {
            b.Literal(f[i]);
            continue;
        }
        if (++i >= f.size()) break;
        // GNU flags and field widths: '-' and '_' ask for no zero padding.
        bool unpadded = false;
        while (i < f.size() && std::strchr("-_0^#", f[i])) {
            if (f[i] == '-' || f[i] == '_') unpadded = true;
            ++i;
        }
        while (i < f.size() && f[i] >= '0' && f[i] <= '9') ++i;
        if (i < f.size() && (f[i] == 'E' || f[i] == 'O')) ++i;   // alternative era / digits
        if (i >= f.size()) break;
        auto two = [&](std::string_view padded, std::string_view plain) { b.Element(unpadded ? plain : padded); };
        switch (f[i]) {
            case 'd': two("dd", "d"); break;
            case 'e': b.Element("d"); break;
            case 'm': two("mm", "m"); break;
            case 'b': case 'h': b.Element("mmm"); break;
            case 'B': b.Element("mmmm"); break;
            case 'y': case 'g': b.Element("yy"); break;
            case 'Y': case 'G': b.Element("yyyy"); break;
            case 'H': case 'I': two("hh", "h"); break;
            case 'k': case 'l': b.Element("h"); break;
            case 'M': two("nn", "n"); break;
            case 'S': two("ss", "s"); break;
            case 'p': case 'P': b.Element("AMPM"); break;
            case 'a': b.Element("ddd"); break;
            case 'A': b.Element("dddd"); break;
            case 'D': ConvertStrftime("%m/%d/%y", ampm, depth + 1, b); break;
            case 'F': ConvertStrftime("%Y-%m-%d", ampm, depth + 1, b); break;
            case 'T': ConvertStrftime("%H:%M:%S", ampm, depth + 1, b); break;
            case 'R': ConvertStrftime("%H:%M", ampm, depth + 1, b); break;
            case 'r':
                ConvertStrftime(depth == 0 && !ampm.empty() ? ampm : "%I:%M:%S %p", ampm, depth + 1, b);
                break;
            case 'n': case 't': b.Literal(' '); break;
            case '%': b.Literal('%'); break;
            default: break;   // time zone, week and day numbers, %c %x %X: no equivalent
        }
    }
}

// ---------------------------------------------------------------------------
// Reading the POSIX locale

// The locale a category follows: LC_ALL, then the category's own variable,
// then LANG; nothing set means the C locale.
std::string LocaleNameFor(const char* categoryVariable) {
    for (const char* var : {"LC_ALL", categoryVariable, "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "C";
}

bool IsCLocale(std::string_view name) {
    return name == "C" || name == "POSIX" || name.substr(0, 2) == "C.";
}

}  // namespace

int LocaleCodePage() {
    const std::string name = LocaleNameFor("LC_CTYPE");
    if (IsCLocale(name)) return kUtf8CodePage;
    locale_t loc = newlocale(LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) return kUtf8CodePage;
    const std::string codeset = nl_langinfo_l(CODESET, loc);
    freelocale(loc);
    // Windows code pages by their iconv names (CP1251, WINDOWS-1251).
    const std::string upper = AnsiUpperCase(codeset);
    for (const char* prefix : {"CP", "WINDOWS-"}) {
        const std::string_view p(prefix);
        if (upper.compare(0, p.size(), p) != 0) continue;
        int number = 0;
        const char* first = upper.data() + p.size();
        auto r = std::from_chars(first, upper.data() + upper.size(), number);
        if (r.ec == std::errc() && r.ptr == upper.data() + upper.size() && IsCodePageSupported(number)) return number;
    }
    return kUtf8CodePage;
}

namespace {

// One category of a named locale, with its character set (LC_CTYPE of the
// same name) so that its texts can be converted.
class TLocaleCategory {
public:
    TLocaleCategory(int mask, const char* variable) {
        const std::string name = LocaleNameFor(variable);
        if (IsCLocale(name)) return;
        FLocale = newlocale(mask | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0));
        if (FLocale) FCodeset = nl_langinfo_l(CODESET, FLocale);
    }
    ~TLocaleCategory() {
        if (FLocale) freelocale(FLocale);
    }
    TLocaleCategory(const TLocaleCategory&) = delete;
    TLocaleCategory& operator=(const TLocaleCategory&) = delete;

    bool Valid() const { return FLocale != static_cast<locale_t>(0); }
    const char* Raw(nl_item item) const { return nl_langinfo_l(item, FLocale); }
    // The item's text in the active ANSI code page.
    std::string Text(nl_item item) const { return ToAnsi(Raw(item)); }

private:
    std::string ToAnsi(const char* text) const {
        std::string_view s = text ? text : "";
        bool ascii = true;
        for (char c : s)
            if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
        if (ascii) return std::string(s);
        if (FCodeset == "UTF-8" || FCodeset == "utf8") return Utf8ToAnsi(s);
        // Another character set: through UTF-8.
        iconv_t cd = iconv_open("UTF-8", FCodeset.c_str());
        if (cd == reinterpret_cast<iconv_t>(-1)) return Utf8ToAnsi(s);   // non-ASCII bytes become '?'
        std::string utf8(s.size() * 4 + 4, '\0');
        char* in = const_cast<char*>(s.data());
        size_t inLeft = s.size();
        char* out = utf8.data();
        size_t outLeft = utf8.size();
        const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        iconv_close(cd);
        if (rc == static_cast<size_t>(-1)) return Utf8ToAnsi(s);
        utf8.resize(utf8.size() - outLeft);
        return Utf8ToAnsi(utf8);
    }

    locale_t FLocale = static_cast<locale_t>(0);
    std::string FCodeset;
};

// A one-character separator from a locale text: none for an empty text, a
// blank for a character the code page lacks (grouping often uses a narrow
// no-break space).
char SeparatorChar(const std::string& ansi, char fallback) {
    if (ansi.empty()) return fallback;
    if (ansi.size() != 1 || ansi[0] == '?') return ' ';
    return ansi[0];
}

// The first character of a picture that separates its elements: not a
// letter, not quoted, not blank.
char PictureSeparator(std::string_view picture, char fallback) {
    char quote = 0;
    for (char c : picture) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (!IsAsciiLetter(c) && c != ' ') {
            return c;
        }
    }
    return fallback;
}

// The long time picture without its seconds (and what separates them from
// the element before): the short time picture.
std::string WithoutSeconds(const std::string& picture) {
    char quote = 0;
    size_t lastElementEnd = 0;
    for (size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == 's' || c == 'S') {
            size_t end = i;
            while (end < picture.size() && (picture[end] == 's' || picture[end] == 'S')) ++end;
            return picture.substr(0, lastElementEnd) + picture.substr(end);
        } else if (IsAsciiLetter(c)) {
            lastElementEnd = i + 1;
        }
    }
    return picture;
}

// Day-month-year order of a picture: the first of d, m, y decides.
char DateOrder(std::string_view picture) {
    for (char c : picture) {
        const char u = static_cast<char>(c & 0xDF);
        if (u == 'D' || u == 'M' || u == 'Y') return u;
    }
    return 'M';
}

void ReadTimeSettings(TFormatSettings& fs) {
    TLocaleCategory loc(LC_TIME_MASK, "LC_TIME");
    if (!loc.Valid()) return;
    const std::string ampm = loc.Text(T_FMT_AMPM);
    const std::string shortDate = StrftimeToPicture(loc.Text(D_FMT), ampm);
    const std::string longTime = StrftimeToPicture(loc.Text(T_FMT), ampm);
    if (!shortDate.empty()) {
        fs.ShortDateFormat = shortDate;
        fs.DateSeparator = PictureSeparator(shortDate, fs.DateSeparator);
        switch (DateOrder(shortDate)) {
            case 'D':
                fs.LongDateFormat = fs.DateSeparator == '.' ? "dddd, d. mmmm yyyy" : "dddd, d mmmm yyyy";
                break;
            case 'Y': fs.LongDateFormat = "yyyy mmmm d"; break;
            default: fs.LongDateFormat = "dddd, mmmm d, yyyy"; break;
        }
    }
    if (!longTime.empty()) {
        fs.LongTimeFormat = longTime;
        fs.ShortTimeFormat = WithoutSeconds(longTime);
        fs.TimeSeparator = PictureSeparator(longTime, fs.TimeSeparator);
    }
    fs.TimeAMString = loc.Text(AM_STR);
    fs.TimePMString = loc.Text(PM_STR);
    for (int i = 0; i < 12; ++i) {
        fs.ShortMonthNames[i] = loc.Text(static_cast<nl_item>(ABMON_1 + i));
        fs.LongMonthNames[i] = loc.Text(static_cast<nl_item>(MON_1 + i));
    }
    for (int i = 0; i < 7; ++i) {
        fs.ShortDayNames[i] = loc.Text(static_cast<nl_item>(ABDAY_1 + i));
        fs.LongDayNames[i] = loc.Text(static_cast<nl_item>(DAY_1 + i));
    }
}

void ReadNumericSettings(TFormatSettings& fs) {
    TLocaleCategory loc(LC_NUMERIC_MASK, "LC_NUMERIC");
    if (!loc.Valid()) return;
    const std::string decimal = loc.Text(RADIXCHAR);
    if (decimal.size() == 1 && decimal[0] != '?') fs.DecimalSeparator = decimal[0];
    fs.ThousandSeparator = SeparatorChar(loc.Text(THOUSEP), '\0');
    // POSIX has no list separator; where the comma is the decimal separator
    // lists use the semicolon.
    fs.ListSeparator = fs.DecimalSeparator == ',' ? ';' : ',';
}

void ReadMonetarySettings(TFormatSettings& fs) {
    TLocaleCategory loc(LC_MONETARY_MASK, "LC_MONETARY");
    if (!loc.Valid()) return;
    // CRNCYSTR: '-' (symbol before), '+' (after) or '.' (replaces the radix
    // character), then the symbol.
    const std::string currency = loc.Text(CRNCYSTR);
    fs.CurrencyString = currency.empty() ? std::string() : currency.substr(1);
#ifdef __FRAC_DIGITS
    const char* digits = loc.Raw(__FRAC_DIGITS);
    if (digits && *digits != CHAR_MAX && *digits >= 0 && *digits <= 9) fs.CurrencyDecimals = *digits;
#endif
}

}  // namespace

std::string StrftimeToPicture(std::string_view format, std::string_view ampmTimeFormat) {
    TPictureBuilder b;
    ConvertStrftime(format, ampmTimeFormat, 0, b);
    return b.Finish();
}

TFormatSettings ReadLocaleFormatSettings() {
    TFormatSettings fs = TFormatSettings::UsEnglish();
    ReadTimeSettings(fs);
    ReadNumericSettings(fs);
    ReadMonetarySettings(fs);
    return fs;
}

}  // namespace lumar
