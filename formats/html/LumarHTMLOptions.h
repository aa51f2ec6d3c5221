#pragma once
// The option objects of the HTML export: table attributes and colours
// (TTableOptions), page colours and text font (THTMLOptions), where the
// style sheet goes (TUsingCSS), and applying a colour template to them.

#include <cstdint>

#include "formats/html/LumarHTMLTemplates.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Graphics.h"
#include "platform/rtl/Strings.h"

namespace lumar {

// The style sheet is written inside every page, or into a separate file
// that every page links.
enum TUsingCSS { usInternal, usExternal };

// Font attributes left to the browser: the style sheet states no
// font-family (doFontName) or no font-size (doFontSize).
enum TDefaultOption { doFontName, doFontSize };
// Bit i set = option i present.
using TDefaultOptions = uint8_t;
constexpr TDefaultOptions DefaultOption(TDefaultOption o) { return static_cast<TDefaultOptions>(1u << o); }
constexpr bool HasDefaultOption(TDefaultOptions set, TDefaultOption o) { return (set & DefaultOption(o)) != 0; }

class TTableOptions : public TPersistent {
    LUMAR_CLASS_INFO()
public:
    TTableOptions() = default;

    int Border() const { return FBorder; }
    void SetBorder(int v) { FBorder = v; }
    int CellPadding() const { return FCellPadding; }
    void SetCellPadding(int v) { FCellPadding = v; }
    int CellSpacing() const { return FCellSpacing; }
    void SetCellSpacing(int v) { FCellSpacing = v; }
    // Extra table attributes: kept and copied, not written by any output.
    TStringList& AdvancedAttributes() { return FAdvancedAttributes; }
    const TStringList& AdvancedAttributes() const { return FAdvancedAttributes; }
    void SetAdvancedAttributes(const TStringList* v) {
        if (v) FAdvancedAttributes.Assign(*v);
    }
    TColor HeadersRowBgColor() const { return FHeadersRowBgColor; }
    void SetHeadersRowBgColor(TColor v) { FHeadersRowBgColor = v; }
    TColor HeadersRowFontColor() const { return FHeadersRowFontColor; }
    void SetHeadersRowFontColor(TColor v) { FHeadersRowFontColor = v; }
    TColor TableBgColor() const { return FTableBgColor; }
    void SetTableBgColor(TColor v) { FTableBgColor = v; }
    TColor TableFontColor() const { return FTableFontColor; }
    void SetTableFontColor(TColor v) { FTableFontColor = v; }
    TColor OddRowBgColor() const { return FOddRowBgColor; }
    void SetOddRowBgColor(TColor v) { FOddRowBgColor = v; }
    // White means no frame around the table.
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor v) { FBorderColor = v; }

    // Copies every property from another TTableOptions; any other source is
    // ignored.
    void Assign(const TPersistent& source) override;

private:
    int FBorder = 1;
    int FCellPadding = 4;
    int FCellSpacing = 1;
    TStringList FAdvancedAttributes;
    TColor FHeadersRowBgColor = clBlack;
    TColor FHeadersRowFontColor = clBlack;
    TColor FTableBgColor = clBlack;
    TColor FTableFontColor = clBlack;
    TColor FOddRowBgColor = clBlack;
    TColor FBorderColor = clWhite;
};

class THTMLOptions : public TPersistent {
    LUMAR_CLASS_INFO()
public:
    THTMLOptions();

    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor v) { FBackgroundColor = v; }
    // Image for the page background, written into the style sheet as stored.
    const std::string& BackgroundFileName() const { return FBackgroundFileName; }
    void SetBackgroundFileName(const std::string& v) { FBackgroundFileName = v; }
    TColor LinkColor() const { return FLinkColor; }
    void SetLinkColor(TColor v) { FLinkColor = v; }
    TColor VLinkColor() const { return FVLinkColor; }
    void SetVLinkColor(TColor v) { FVLinkColor = v; }
    TColor ALinkColor() const { return FALinkColor; }
    void SetALinkColor(TColor v) { FALinkColor = v; }
    // The page text font: its colour is the text colour of the page; name,
    // size and style are what per-cell fonts are compared against.
    TFont& TextFont() { return FTextFont; }
    const TFont& TextFont() const { return FTextFont; }
    void SetTextFont(const TFont* v) {
        if (v) FTextFont.Assign(*v);
    }
    // Extra body attributes: kept and copied, not written by any output.
    TStringList& AdvancedAttributes() { return FAdvancedAttributes; }
    const TStringList& AdvancedAttributes() const { return FAdvancedAttributes; }
    void SetAdvancedAttributes(const TStringList* v) {
        if (v) FAdvancedAttributes.Assign(*v);
    }
    TDefaultOptions DefaultOptions() const { return FDefaultOptions; }
    void SetDefaultOptions(TDefaultOptions v) { FDefaultOptions = v; }

    // Copies every property from another THTMLOptions; any other source is
    // ignored.
    void Assign(const TPersistent& source) override;

private:
    TColor FBackgroundColor = clBlack;
    std::string FBackgroundFileName;
    TColor FLinkColor = clBlack;
    TColor FVLinkColor = clBlack;
    TColor FALinkColor = clBlack;
    TFont FTextFont;
    TStringList FAdvancedAttributes;
    TDefaultOptions FDefaultOptions = DefaultOption(doFontSize);
};

// Copies the colours and font name of a template record into the two
// option objects. Border colour, background image, font size and style,
// the default options, table attributes and attribute lists stay.
void ApplyHTMLTemplate(const RHTMLTemplate& record, THTMLOptions& html, TTableOptions& table);

}  // namespace lumar
