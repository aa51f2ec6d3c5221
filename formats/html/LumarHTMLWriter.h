#pragma once
// The HTML line writer: each operation writes one line of page markup, in
// the fixed letter case the pages have always used.

#include <string>
#include <string_view>

#include "engine/LumarWriter.h"

namespace lumar {

class TLHTMLWriter : public TLumarWriter {
public:
    using TLumarWriter::TLumarWriter;

    void StartHTML() { WriteLn("<HTML>"); }
    void EndHTML() { WriteLn("</HTML>"); }
    void StartHEAD() { WriteLn("<HEAD>"); }
    void EndHEAD() { WriteLn("</HEAD>"); }
    // The title as text: markup characters escaped and line breaks as
    // blanks, so that no title ends its element or its line.
    void WriteTITLE(const std::string& title);
    // <meta charset="..."> naming `charset`; nothing for an empty name.
    void WriteCharset(const std::string& charset);
    void StartSTYLE() { WriteLn("<Style type=\"text/css\">"); }
    void EndSTYLE() { WriteLn("</STYLE>"); }
    void StartBODY() { WriteLn("<BODY>"); }
    void EndBODY() { WriteLn("</BODY>"); }
    void StartUI() { WriteLn("<UI>"); }
    void LI() { WriteLn("<LI>"); }
    void EndUI() { WriteLn("</UI>"); }

    // Value of an align= attribute: "Left", "Center", "Right"; empty for
    // anything else.
    std::string AlignToStr(TLumarColAlign align) const override;
    // The align attribute's value for `align`, without a string.
    static std::string_view AlignName(TLumarColAlign align);

    // Points the writer at another stream; a multi-page export moves it from
    // page file to page file.
    void SetStream(TStream& stream) { FStream = &stream; }
};

}  // namespace lumar
