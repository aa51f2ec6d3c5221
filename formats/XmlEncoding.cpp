#include "formats/XmlEncoding.h"

#include <cerrno>

#include "formats/FormatMessages.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

bool NamesUtf8(const std::string& encoding) {
    return encoding.empty() || SameText(encoding, "UTF-8") || SameText(encoding, "UTF8");
}

}  // namespace

TXmlEncoder::TXmlEncoder(const std::string& encoding) {
    if (NamesUtf8(encoding)) return;
    FCd = iconv_open(encoding.c_str(), "UTF-8");
    if (FCd == kNone) throw EConvertError(Format(LEM_XMLUnknownEncoding, encoding.c_str()));
    FProbe = iconv_open(encoding.c_str(), "UTF-8");
    if (FProbe == kNone) {
        iconv_close(FCd);
        throw EConvertError(Format(LEM_XMLUnknownEncoding, encoding.c_str()));
    }
}

TXmlEncoder::~TXmlEncoder() {
    if (FCd != kNone) iconv_close(FCd);
    if (FProbe != kNone) iconv_close(FProbe);
}

bool TXmlEncoder::Convert(iconv_t cd, const char*& in, size_t& inLeft, std::string& out) const {
    while (inLeft > 0) {
        size_t used = out.size();
        // Room for the worst case of the input left (four bytes a
        // character in UTF-32, a byte-order mark and shift sequences).
        out.resize(used + inLeft * 4 + 16);
        char* outp = out.data() + used;
        size_t outLeft = out.size() - used;
        size_t r = iconv(cd, const_cast<char**>(&in), &inLeft, &outp, &outLeft);
        const int error = errno;
        out.resize(static_cast<size_t>(outp - out.data()));
        if (r != static_cast<size_t>(-1)) continue;
        if (error == E2BIG) continue;
        return false;   // EILSEQ or EINVAL: a character the encoding lacks
    }
    return true;
}

bool TXmlEncoder::CanEncode(char32_t c) const {
    if (IsUtf8()) return true;
    std::string utf8, scratch;
    AppendUtf8(c, utf8);
    iconv(FProbe, nullptr, nullptr, nullptr, nullptr);
    const char* in = utf8.data();
    size_t inLeft = utf8.size();
    return Convert(FProbe, in, inLeft, scratch);
}

void TXmlEncoder::Append(std::string_view utf8, std::string& out) {
    if (IsUtf8()) {
        out.append(utf8);
        return;
    }
    const char* in = utf8.data();
    size_t inLeft = utf8.size();
    while (!Convert(FCd, in, inLeft, out)) {
        // The character the encoding lacks goes in as a reference, which
        // is plain ASCII and so in every encoding XML readers take.
        size_t i = static_cast<size_t>(in - utf8.data());
        char32_t c = DecodeUtf8(utf8, i);
        std::string reference = "&#" + std::to_string(static_cast<uint32_t>(c)) + ";";
        const char* ref = reference.data();
        size_t refLeft = reference.size();
        Convert(FCd, ref, refLeft, out);
        in = utf8.data() + i;
        inLeft = utf8.size() - i;
    }
}

}  // namespace lumar
