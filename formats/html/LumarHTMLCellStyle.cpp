/*
 * Builds a cell's inline style as a list of differences: each property of the cell's font and
 * background is compared with what the row already has, and the ones that differ are collected in
 * one string. That string is wrapped in the attribute only at the end, so a cell without
 * differences adds nothing to the row.
 */
#include "formats/html/LumarHTMLCellStyle.h"

#include "formats/html/LumarHTMLText.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

// "font-weight: bold;" and the like when a style is present on one side only.
void AddStyleChange(std::string& decl, TFontStyles cell, TFontStyles page, TFontStyle style, const char* property,
                    const char* on, const char* off) {
    bool c = HasStyle(cell, style), p = HasStyle(page, style);
    // Equal on both sides needs no declaration. A plain cell on a bold page does need one: it gets
    // "font-weight: normal; ".
    if (c == p) return;
    decl += property;
    decl += ": ";
    decl += c ? on : off;
    decl += "; ";
}

}  // namespace

void AppendCellStyle(std::string& out, const TFont& font, TColor background, const TFont& pageFont,
                     TColor rowBackground) {
    if (background == rowBackground && font == pageFont) return;   // the usual cell
    std::string decl;
    if (background != rowBackground) decl += "background-color: " + HTMLColor(background) + "; ";
    if (!SameText(font.Name(), pageFont.Name())) decl += "font-family: " + font.Name() + "; ";
    if (font.Size() != pageFont.Size()) decl += Format("font-size: %dpt; ", font.Size());
    if (font.Color() != pageFont.Color()) decl += "color: " + HTMLColor(font.Color()) + "; ";
    AddStyleChange(decl, font.Style(), pageFont.Style(), fsBold, "font-weight", "bold", "normal");
    AddStyleChange(decl, font.Style(), pageFont.Style(), fsItalic, "font-style", "italic", "normal");
    AddStyleChange(decl, font.Style(), pageFont.Style(), fsUnderline, "text-decoration", "underline", "none");
    // Reached empty when the fonts compare unequal only in something not tested above. The size
    // minus 2 below would then wrap around.
    if (decl.empty()) return;
    decl.resize(decl.size() - 2);   // the last declaration's "; "
    out += " style=\"";
    out += decl;
    out += '"';
}

}  // namespace lumar
