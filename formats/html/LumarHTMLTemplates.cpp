/*
 * Holds the built-in colour records as constants and maps a template value to its display name or
 * its record. Both lookups accept values outside the enumeration, giving an empty string or a null
 * pointer. TemplateRecord hands out the address of a constant that lives as long as the program,
 * so callers must not free it.
 */
#include "formats/html/LumarHTMLTemplates.h"

namespace lumar {

//                                      Background Link      VLink     ALink     Font      Name     HeaderBg  HeaderFg  TableBg   TableFg   OddRowBg
const RHTMLTemplate RhtBW       = {0xFFFFFF, 0x0000FF, 0x800080, 0xFF0000, 0x000000, "Arial", 0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000, 0xF3F3F3};
// Values are positional, in the order of the heading row and the struct. Colours have blue in the
// high byte: background 0x993333 is red 33, green 33, blue 99, which HTMLColor writes as
// "#333399".
const RHTMLTemplate RhtClassic  = {0x993333, 0x7DEF69, 0xFF00FF, 0x00FF00, 0xFFFFFF, "Arial", 0x0000FF, 0xFFFFFF, 0xEC7A00, 0xFFFFFF, 0xCE6B00};
const RHTMLTemplate RhtColorFul = {0x669933, 0xCC6600, 0xC13F92, 0xFF0000, 0xFFFFFF, "Arial", 0x3300CC, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x00F1FA};
const RHTMLTemplate RhtGray     = {0xFFFFFF, 0x0000FF, 0x800080, 0xFF0000, 0x000000, "Arial", 0x808080, 0xFFFFFF, 0xFFFFFF, 0x000000, 0xEEEEEE};
const RHTMLTemplate RhtMS_Money = {0xFFFFFF, 0x0000FF, 0x800080, 0xFF0000, 0x000000, "Arial", 0xB5C6CE, 0x000000, 0xDEE7DE, 0x000000, 0xF0FBFF};
const RHTMLTemplate RhtMurky    = {0x767631, 0x60E7FF, 0x39CCCC, 0x00FFFF, 0xFFFFFF, "Arial", 0x93933A, 0xFFFFFF, 0x626227, 0x60E7FF, 0x007836};
const RHTMLTemplate RhtOlive    = {0xFFFFFF, 0x0000FF, 0x800080, 0xFF0000, 0x5F605F, "Arial", 0x90C8CF, 0x000000, 0xFFFFFF, 0x5F605F, 0xCFFFFF};
const RHTMLTemplate RhtPlain    = {0xFFFFFF, 0x0000FF, 0x800080, 0xFF0000, 0x000000, "Arial", 0xE68F06, 0xFFFFFF, 0xFFFFFF, 0x000000, 0xD9FCFF};
const RHTMLTemplate RhtSimple   = {0xFFFFFF, 0x0000FF, 0x800080, 0xFF0000, 0x804000, "Arial", 0x996633, 0xFFFFFF, 0xFFFFFF, 0x000000, 0xCFFFFF};

std::string TemplateToStr(THTMLTemplate tmpl) {
    // Indexed by the enumeration value, so the order must follow THTMLTemplate: 0 is htCustom, 9
    // is htSimple, and 10 already falls outside.
    static const char* const kNames[] = {"Custom", "Black&White", "Classic", "ColorFul", "Gray",
                                         "MS_Money", "Murky", "Olive", "Plain", "Simple"};
    int i = static_cast<int>(tmpl);
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : std::string();
}

const RHTMLTemplate* TemplateRecord(THTMLTemplate tmpl) {
    switch (tmpl) {
        case htBW: return &RhtBW;
        case htClassic: return &RhtClassic;
        case htColorFul: return &RhtColorFul;
        case htGray: return &RhtGray;
        case htMS_Money: return &RhtMS_Money;
        case htMurky: return &RhtMurky;
        case htOlive: return &RhtOlive;
        case htPlain: return &RhtPlain;
        case htSimple: return &RhtSimple;
        // Leaves the switch to share the null result with values outside the enumeration.
        case htCustom: break;
    }
    return nullptr;
}

}  // namespace lumar
