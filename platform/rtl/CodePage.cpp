/*
 * Converts text between the active code page, UTF-8, UTF-16 and single code points, and supplies
 * the case mapping that goes with them. BuildTables asks iconv about each of the 256 bytes once,
 * and the conversions then work from the resulting tables. With UTF-8 active they go through
 * DecodeUtf8, CopyUtf8 and AppendUtf8 instead. All of them read the shared gActive, which
 * SetActiveCodePage replaces; if nothing was selected, the first use builds code page 1252.
 */
#include "platform/rtl/CodePage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/rtl/CodePageTables.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {
namespace {

// Means "no character" both in the byte tables and as the failure result of DecodeUtf8.
constexpr char32_t kUndefined = 0xFFFD;

// Everything derived from one code page: byte -> code point, code point ->
// byte (Basic Multilingual Plane only, which holds every character of the
// single-byte code pages), and the case mapping.
struct TCodePageTables {
    int CodePage = 0;
    bool Utf8 = false;   // text is UTF-8; the byte tables cover ASCII only
    std::array<char32_t, 256> ToUnicode{};
    std::vector<int16_t> FromUnicode;   // 0x10000 entries, -1 = not in the code page
    // Lets Utf8ToAnsiAppend copy runs of ASCII unconverted; false as soon as one byte below 0x80
    // stands for something else.
    bool AsciiCompatible = true;
    TCaseTable Case{};
};

std::string IconvName(int codePage) { return codePage == kUtf8CodePage ? "UTF-8" : Format("CP%d", codePage); }

constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";

// Unicode upper and lower case for the scripts the single-byte code pages
// carry (Latin-1, Latin Extended-A, Greek, Cyrillic). Characters outside
// these ranges keep their case.
char32_t UnicodeUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // 0xF7 is the division sign, which sits among the small letters but has no capital.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        // In these two ranges the capitals are odd and the small letters even, the reverse of the
        // rest of the block: 0x13A goes to 0x139, but 0x101 goes to 0x100.
        bool oddLower = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (c == 0x131) return 'I';
        if (c == 0x17F) return c;
        if (oddLower ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;
        return c;
    }
    if (c == 0x192) return 0x191;
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    // Both forms of small sigma share the capital 0x3A3. Subtracting 32 here would give 0x3A2,
    // which is no letter.
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x3AC && c <= 0x3AF) {
        // The capitals of these accented vowels do not lie at one fixed distance, hence the table.
        static const char32_t map[] = {0x386, 0x388, 0x389, 0x38A};
        return map[c - 0x3AC];
    }
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD) return 0x38E;
    if (c == 0x3CE) return 0x38F;
    if (c >= 0x430 && c <= 0x44F) return c - 32;
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    if (c == 0x491) return 0x490;
    return c;
}

void BuildCaseTable(TCodePageTables& t) {
    // The identity mapping must be complete before the second loop, which also writes entries of
    // Lower at other positions; in a single loop, a later identity step could overwrite them.
    for (int b = 0; b < 256; ++b) {
        t.Case.Upper[b] = static_cast<unsigned char>(b);
        t.Case.Lower[b] = static_cast<unsigned char>(b);
    }
    for (int b = 0; b < 256; ++b) {
        char32_t cp = t.ToUnicode[b];
        // For the UTF-8 tables this skips every byte from 0x80 up, which keeps the index below
        // inside their short FromUnicode.
        if (cp == kUndefined) continue;
        char32_t up = UnicodeUpper(cp);
        // A letter whose capital is not in the code page keeps its byte. In code page 1252, byte
        // 0xFF (U+00FF) pairs with 0x9F (U+0178), while 0x83 (U+0192) stays as it is because
        // U+0191 has no byte there.
        if (up != cp && up < 0x10000 && t.FromUnicode[up] >= 0) {
            auto ub = static_cast<unsigned char>(t.FromUnicode[up]);
            t.Case.Upper[b] = ub;
            t.Case.Lower[ub] = static_cast<unsigned char>(b);
        }
    }
}

// UTF-8: single bytes are characters only in ASCII; longer characters are
// decoded where text is read character by character.
std::unique_ptr<TCodePageTables> BuildUtf8Tables() {
    auto t = std::make_unique<TCodePageTables>();
    t->CodePage = kUtf8CodePage;
    t->Utf8 = true;
    // Only 0x80 entries here, not 0x10000, so code that looks up a code point must test Utf8
    // first, as Utf8ToAnsiAppend and AppendAnsiChar do.
    t->FromUnicode.assign(0x80, -1);
    for (int b = 0; b < 256; ++b) t->ToUnicode[b] = b < 0x80 ? static_cast<char32_t>(b) : kUndefined;
    for (int b = 0; b < 0x80; ++b) t->FromUnicode[b] = static_cast<int16_t>(b);
    BuildCaseTable(*t);
    return t;
}

// MultiByte is kept apart from NoConverter so that SetActiveCodePage can point the user to UTF-8.
enum class TBuildResult { Ok, NoConverter, MultiByte };

std::unique_ptr<TCodePageTables> BuildTables(int codePage, TBuildResult& result) {
    result = TBuildResult::Ok;
    if (codePage == kUtf8CodePage) return BuildUtf8Tables();
    // UTF-32LE is written without a byte order mark, so on a little-endian machine the four bytes
    // can be read directly as one char32_t.
    iconv_t cd = iconv_open("UTF-32LE", IconvName(codePage).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        result = TBuildResult::NoConverter;
        return nullptr;
    }
    auto t = std::make_unique<TCodePageTables>();
    t->CodePage = codePage;
    t->FromUnicode.assign(0x10000, -1);
    bool multiByte = false;
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char32_t out = 0;
        char* inp = &in;
        size_t inleft = 1;
        char* outp = reinterpret_cast<char*>(&out);
        size_t outleft = sizeof out;
        // Returns the converter to its initial state, so that nothing left over from the previous
        // byte affects this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
        // A lead byte waiting for its second byte: a multi-byte code page,
        // whose text a byte-per-character model would cut apart.
        if (r == static_cast<size_t>(-1) && errno == EINVAL) multiByte = true;
        // Output space left over means that iconv wrote no character for this byte.
        char32_t cp = (r == static_cast<size_t>(-1) || outleft != 0) ? kUndefined : out;
        t->ToUnicode[b] = cp;
        // When two bytes stand for one character, the lower byte wins. U+FFFD gets no entry, which
        // is why undecodable input ends up as a question mark in Utf8ToAnsiAppend.
        if (cp != kUndefined && cp < 0x10000 && t->FromUnicode[cp] < 0) t->FromUnicode[cp] = static_cast<int16_t>(b);
        if (b < 0x80 && cp != static_cast<char32_t>(b)) t->AsciiCompatible = false;
    }
    iconv_close(cd);
    if (multiByte) {
        result = TBuildResult::MultiByte;
        return nullptr;
    }
    BuildCaseTable(*t);
    return t;
}

std::mutex gMutex;
std::unique_ptr<TCodePageTables> gActive;

const TCodePageTables& Active() {
    // The tables are built once per selection; reading them needs no lock
    // because code-page changes happen while no export runs.
    if (!gActive) {
        std::lock_guard<std::mutex> lock(gMutex);
        TBuildResult result;
        if (!gActive) gActive = BuildTables(1252, result);
        if (!gActive) throw EConvertError("The system has no converter for code page 1252");
    }
    return *gActive;
}

}  // namespace

// Needs i < s.size(). Success moves i past the whole character, failure by one byte, so decoding
// resumes at the very next byte. U+FFFD can mean either: a failure moves i by one, the real
// character by three.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) { ++i; return b0; }
    int len = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
    if (len == 0 || i + len > s.size()) { ++i; return kUndefined; }
    // Keeps the payload bits of the lead byte: five, four or three for lengths two, three and
    // four. E2 82 AC starts with 2, becomes 0x82 after the second byte and 0x20AC after the third.
    char32_t cp = b0 & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) { ++i; return kUndefined; }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses characters written longer than necessary, surrogates and values above 0x10FFFF. The
    // callers rely on this: Utf8ToUtf16 would otherwise produce lone surrogates.
    if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
        ++i;
        return kUndefined;
    }
    i += len;
    return cp;
}

// Does not check its argument; surrogates and values above 0x10FFFF must be kept out by the
// caller, as AppendAnsiChar does.
void AppendUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The reference points into the active tables and is dead after the next SetActiveCodePage.
const TCaseTable& ActiveCaseTable() { return Active().Case; }

int ActiveCodePage() { return Active().CodePage; }

bool IsUtf8Active() { return Active().Utf8; }

char32_t UnicodeUpperCase(char32_t c) { return UnicodeUpper(c); }

char32_t UnicodeLowerCase(char32_t c) {
    // The inverse of UnicodeUpper over the ranges it covers, built once.
    static const std::vector<char32_t> lower = [] {
        std::vector<char32_t> m(0x500);
        for (size_t cp = 0; cp < m.size(); ++cp) m[cp] = static_cast<char32_t>(cp);
        // Dotless i and final sigma are not the lower case of I and Sigma.
        for (size_t cp = 0; cp < m.size(); ++cp) {
            const char32_t up = UnicodeUpper(static_cast<char32_t>(cp));
            // The first small letter to claim a capital keeps it. Final sigma, 0x3C2, comes before
            // the ordinary 0x3C3 and would take the capital if it were not skipped.
            if (up == cp || up >= m.size() || cp == 0x131 || cp == 0x3C2 || m[up] != up) continue;
            m[up] = static_cast<char32_t>(cp);
        }
        return m;
    }();
    // Code points from 0x500 up come back unchanged.
    return c < lower.size() ? lower[c] : c;
}

bool IsCodePageSupported(int codePage) {
    if (codePage <= 0) return false;
    if (codePage == kUtf8CodePage) return true;
    TBuildResult result;
    // Builds a full set of tables and throws it away, so this is no cheap test. Multi-byte code
    // pages count as unsupported.
    return BuildTables(codePage, result) != nullptr;
}

void SetActiveCodePage(int codePage) {
    // The starting value serves numbers below one, for which BuildTables does not run: they get
    // the "not supported" message.
    TBuildResult result = TBuildResult::NoConverter;
    auto t = codePage > 0 ? BuildTables(codePage, result) : nullptr;
    if (result == TBuildResult::MultiByte)
        throw EConvertError(Format("Code page %d is a multi-byte code page, which is not supported; "
                                   "use UTF-8 (code page %d) for its script",
                                   codePage, kUtf8CodePage));
    if (!t) throw EConvertError(Format("Code page %d is not supported by this system", codePage));
    std::lock_guard<std::mutex> lock(gMutex);
    // Reached only with complete tables, so a failed call leaves the old selection in force. The
    // old tables are freed here, and references into them with them.
    gActive = std::move(t);
}

namespace {

// UTF-8 into UTF-8: valid sequences are copied, each invalid byte becomes
// U+FFFD and counts as replaced. Runs of valid text go out in one append.
size_t CopyUtf8(std::string_view utf8, std::string& out) {
    size_t replaced = 0, i = 0, run = 0;   // run: start of the valid bytes not yet copied
    while ((i = AsciiRunEnd(utf8, i)) < utf8.size()) {
        size_t next = i;
        // A failure is U+FFFD together with a step of one byte; a U+FFFD really present in the
        // text takes three and is copied like other characters.
        if (DecodeUtf8(utf8, next) != kUndefined || next != i + 1) {
            i = next;   // a character (U+FFFD written out is one too)
            continue;
        }
        // Writes the valid bytes before the bad one, then the replacement, and starts the next run
        // after it. The bytes 61 80 62 come out as 61 EF BF BD 62, with one replacement counted.
        out.append(utf8.data() + run, i - run);
        out += kReplacementUtf8;
        ++replaced;
        run = ++i;
    }
    // Writes the last run; for text without errors this is the only append.
    out.append(utf8.data() + run, i - run);
    return replaced;
}

}  // namespace

// Returns how many characters or bad bytes had to be replaced. In code page 1252, E2 82 AC becomes
// the single byte 0x80, and a character the page lacks becomes one question mark.
size_t Utf8ToAnsiAppend(std::string_view utf8, std::string& out) {
    const auto& t = Active();
    if (t.Utf8) return CopyUtf8(utf8, out);
    size_t replaced = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80 && t.AsciiCompatible) {
            // Copy the whole run of ASCII bytes at once.
            const size_t end = AsciiRunEnd(utf8, i);
            out.append(utf8.data() + i, end - i);
            i = end;
            continue;
        }
        char32_t cp = DecodeUtf8(utf8, i);
        int16_t mapped = cp < 0x10000 ? t.FromUnicode[cp] : -1;
        if (mapped < 0) ++replaced;
        out.push_back(mapped >= 0 ? static_cast<char>(mapped) : '?');
    }
    return replaced;
}

std::string Utf8ToAnsi(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    Utf8ToAnsiAppend(utf8, out);
    return out;
}

std::string AnsiToUtf8(std::string_view ansi) {
    const auto& t = Active();
    std::string out;
    out.reserve(ansi.size());
    if (t.Utf8) {
        CopyUtf8(ansi, out);
        return out;
    }
    for (char c : ansi) {
        // A byte without a character comes out as a question mark here, whereas with UTF-8 active
        // CopyUtf8 writes U+FFFD for a bad byte.
        char32_t cp = t.ToUnicode[static_cast<unsigned char>(c)];
        AppendUtf8(cp == kUndefined ? U'?' : cp, out);
    }
    return out;
}

bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t at = i;
        // U+FFFD is what an invalid sequence decodes to, and a character too.
        if (DecodeUtf8(s, i) == kUndefined && s.substr(at, 3) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = DecodeUtf8(utf8, i);
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // Splits the 20 bits above 0x10000 into two halves of ten. For U+1F600 the rest is
            // 0xF600, which gives D83D and DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

// With a single-byte code page the result has exactly one unit per byte, so positions in both
// texts agree. With UTF-8 active they need not.
std::u16string AnsiToUtf16(std::string_view ansi) {
    const auto& t = Active();
    if (t.Utf8) return Utf8ToUtf16(ansi);
    std::u16string out;
    out.reserve(ansi.size());
    for (char c : ansi) {
        char32_t cp = t.ToUnicode[static_cast<unsigned char>(c)];
        out.push_back(cp == kUndefined || cp > 0xFFFF ? u'?' : static_cast<char16_t>(cp));
    }
    return out;
}

// With UTF-8 active, bytes from 0x80 up give U+FFFD, since alone they are no character; use
// NextChar to read such text.
char32_t AnsiCharToUnicode(unsigned char c) { return Active().ToUnicode[c]; }

// Needs i < s.size() and moves i by at least one, so a loop over the text comes to an end. A byte
// without a character gives U+FFFD.
char32_t NextChar(std::string_view s, size_t& i) {
    const auto& t = Active();
    if (t.Utf8) return DecodeUtf8(s, i);
    return t.ToUnicode[static_cast<unsigned char>(s[i++])];
}

// A false result means that the active code page cannot hold the character; nothing has been
// appended then, and the caller chooses the substitute.
bool AppendAnsiChar(char32_t cp, std::string& out) {
    const auto& t = Active();
    if (t.Utf8) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        AppendUtf8(cp, out);
        return true;
    }
    const int16_t mapped = cp < 0x10000 ? t.FromUnicode[cp] : -1;
    if (mapped < 0) return false;
    out.push_back(static_cast<char>(mapped));
    return true;
}

}  // namespace lumar
