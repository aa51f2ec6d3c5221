#pragma once
// The bytes of an XML document in the encoding its declaration names. The
// export builds the document as UTF-8; the encoder converts it through the
// system's iconv, so that the letters a reader sees are the letters of the
// data. A character the encoding lacks becomes a character reference
// (&#233;), which XML allows wherever such a character can stand in our
// documents (attribute values); names avoid such characters (CanEncode).

#include <iconv.h>

#include <string>
#include <string_view>

namespace lumar {

class TXmlEncoder {
public:
    // `encoding` as the declaration names it ("ISO-8859-5", "UTF-16", ...);
    // empty or UTF-8 leaves the text as it is. Fails with EConvertError
    // naming the encoding when the system cannot convert to it.
    explicit TXmlEncoder(const std::string& encoding);
    ~TXmlEncoder();
    TXmlEncoder(const TXmlEncoder&) = delete;
    TXmlEncoder& operator=(const TXmlEncoder&) = delete;

    // True when the document stays UTF-8.
    bool IsUtf8() const { return FCd == kNone; }
    // Whether the encoding has the character (always, for UTF-8).
    bool CanEncode(char32_t c) const;
    // Appends the UTF-8 text `utf8` in the document's encoding. Successive
    // calls continue one document (a byte-order mark is written once).
    void Append(std::string_view utf8, std::string& out);

private:
    static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
    // Converts as much of the input as the encoding takes; stops at a
    // character it lacks (returns false) or at the end (true).
    bool Convert(iconv_t cd, const char*& in, size_t& inLeft, std::string& out) const;

    iconv_t FCd = kNone;      // the document's conversion
    iconv_t FProbe = kNone;   // for CanEncode, so the document's state stays
};

}  // namespace lumar
