#pragma once
// The nine built-in colour templates of the HTML export and their display
// names. The records are public so that editors can show the built-in
// colours; TemplateRecord picks the record of a template value.

#include <string>

#include "platform/rtl/Graphics.h"

namespace lumar {

enum THTMLTemplate { htCustom, htBW, htClassic, htColorFul, htGray, htMS_Money, htMurky, htOlive, htPlain, htSimple };

// The colours of one template (0x00BBGGRR) and its font name.
struct RHTMLTemplate {
    TColor BackgroundColor;
    TColor LinkColor;
    TColor VLinkColor;
    TColor ALinkColor;
    TColor FontColor;
    const char* FontName;
    TColor HeadersRowBgColor;
    TColor HeadersRowFontColor;
    TColor TableBgColor;
    TColor TableFontColor;
    TColor OddRowBgColor;
};

extern const RHTMLTemplate RhtBW;
extern const RHTMLTemplate RhtClassic;
extern const RHTMLTemplate RhtColorFul;
extern const RHTMLTemplate RhtGray;
extern const RHTMLTemplate RhtMS_Money;
extern const RHTMLTemplate RhtMurky;
extern const RHTMLTemplate RhtOlive;
extern const RHTMLTemplate RhtPlain;
extern const RHTMLTemplate RhtSimple;

// Display name of a template ("Custom", "Black&White", "Classic", ...);
// empty for a value outside the enumeration.
std::string TemplateToStr(THTMLTemplate tmpl);

// The record of a built-in template; nullptr for htCustom and for values
// outside the enumeration, which select no colours.
const RHTMLTemplate* TemplateRecord(THTMLTemplate tmpl);

}  // namespace lumar
