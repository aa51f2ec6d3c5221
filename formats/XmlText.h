#pragma once
// XML names and attribute values built from 8-bit text in the active code
// page, so that any column name and any value yield a well-formed document.
// The text they give is UTF-8; the document's encoder (XmlEncoding.h)
// turns it into the encoding the document declares.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumar {

// Attribute names for the given column names, in order: characters a name
// cannot hold become '_', a name that cannot start as it does gets a
// leading '_', "xmlns" (a namespace declaration) becomes "_xmlns", and a
// name already given gets "_2", "_3", ... so that no element carries the
// same attribute twice. A character `canEncode` refuses (one the document's
// encoding lacks, which a name cannot carry as a reference) becomes '_' too.
std::vector<std::string> XmlAttributeNames(const std::vector<std::string>& names,
                                           const std::function<bool(char32_t)>& canEncode);

// Result of escaping a text for an attribute value.
struct TXmlEscapeResult {
    bool Ok = true;
    char32_t BadChar = 0;   // the control character or non-character (U+FFFE, U+FFFF) XML cannot carry
};

// Appends `s` as attribute-value text: the characters marked in `special`
// (double quote, ampersand, less-than, greater-than) as entities, tab and
// line ends as character references (a parser would turn them into blanks),
// 8-bit characters in UTF-8. Other control characters and U+FFFE and
// U+FFFF have no XML form; the result names the first one and `out` is then
// incomplete.
TXmlEscapeResult AppendXmlEscaped(std::string& out, std::string_view s);

}  // namespace lumar
