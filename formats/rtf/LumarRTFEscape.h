#pragma once
// Plain text inside an RTF document. Backslash and braces would start a
// control word or a group, so they are escaped; bytes outside printable
// ASCII (accented letters of the active code page, control characters) are
// written as \'hh, which every reader maps through the document's code page,
// while readers that take the file as 7-bit text drop raw 8-bit bytes. In
// UTF-8 every character beyond ASCII is a \uN escape with a fallback.
// CR and LF stay as they are: the export turns line breaks into paragraphs.

#include <string>
#include <string_view>

namespace lumar {

// Appends `text` to `out` in RTF form; true when it held a line break
// (CR or LF), which the caller may turn into paragraphs.
bool AppendRTFText(std::string& out, std::string_view text);
// `text` in RTF form.
std::string RTFText(std::string_view text);

// True when `rtf` closes every group it opens and no other: it can stand
// anywhere in a document without ending the document or taking in what
// follows. Escaped braces (\{, \}) are text and do not count.
bool IsBalancedRTF(std::string_view rtf);

}  // namespace lumar
