/*
 * Writes the title and character-set lines of a page and names column alignments, AlignToStr being
 * AlignName copied into a string.
 */
#include "formats/html/LumarHTMLWriter.h"

#include "formats/html/LumarHTMLText.h"

namespace lumar {

void TLHTMLWriter::WriteTITLE(const std::string& title) {
    std::string text = title;
    // Must come before HTMLEscape, which would turn line breaks into "<br>" inside the title. A CR
    // LF pair becomes two blanks.
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    WriteLn(" <Title>" + HTMLEscape(text) + "</Title>");
}

void TLHTMLWriter::WriteCharset(const std::string& charset) {
    if (!charset.empty()) WriteLn("<meta charset=\"" + charset + "\">");
}

std::string_view TLHTMLWriter::AlignName(TLumarColAlign align) {
    switch (align) {
        case ecaLeft: return "Left";
        case ecaCenter: return "Center";
        case ecaRight: return "Right";
    }
    return {};
}

std::string TLHTMLWriter::AlignToStr(TLumarColAlign align) const { return std::string(AlignName(align)); }

}  // namespace lumar
