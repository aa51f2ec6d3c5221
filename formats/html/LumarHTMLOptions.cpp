/*
 * Publishes the table and page settings of an HTML export as named properties, copies them between
 * objects, and overwrites their colours from a template record. The class descriptions give
 * property names, accessors and defaults; Assign and ApplyHTMLTemplate work through the same
 * setters. A new setting therefore has to be added to both the class description and Assign, or it
 * is published but lost on copying.
 */
#include "formats/html/LumarHTMLOptions.h"

#include "platform/rtl/Properties.h"

namespace lumar {

const TClassInfo& TTableOptions::StaticClassInfo() {
    static const TClassInfo info("TTableOptions", &TPersistent::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TTableOptions> b(c);
        b.Int("Border", &TTableOptions::Border, &TTableOptions::SetBorder, 1);
        b.Int("CellPadding", &TTableOptions::CellPadding, &TTableOptions::SetCellPadding, 4);
        b.Int("CellSpacing", &TTableOptions::CellSpacing, &TTableOptions::SetCellSpacing, 1);
        // The auto parameter lets this one accessor work on const and non-const objects alike.
        b.Strings("AdvancedAttributes", [](auto& o) -> auto& { return o.AdvancedAttributes(); });
        // The template colours have no declared default: they are always stored.
        b.Color("HeadersRowBgColor", &TTableOptions::HeadersRowBgColor, &TTableOptions::SetHeadersRowBgColor);
        b.Color("HeadersRowFontColor", &TTableOptions::HeadersRowFontColor, &TTableOptions::SetHeadersRowFontColor);
        b.Color("TableBgColor", &TTableOptions::TableBgColor, &TTableOptions::SetTableBgColor);
        b.Color("TableFontColor", &TTableOptions::TableFontColor, &TTableOptions::SetTableFontColor);
        b.Color("OddRowBgColor", &TTableOptions::OddRowBgColor, &TTableOptions::SetOddRowBgColor);
        // Not a template colour: ApplyHTMLTemplate leaves it alone, and unlike the five above it
        // has a declared default.
        b.Color("BorderColor", &TTableOptions::BorderColor, &TTableOptions::SetBorderColor, clWhite);
    });
    return info;
}

// Copies property by property. A source of another class makes the cast yield null, and the call
// then changes nothing and reports nothing.
void TTableOptions::Assign(const TPersistent& source) {
    auto* s = dynamic_cast<const TTableOptions*>(&source);
    if (!s) return;
    SetBorder(s->Border());
    SetCellPadding(s->CellPadding());
    SetCellSpacing(s->CellSpacing());
    SetAdvancedAttributes(&s->AdvancedAttributes());
    SetHeadersRowBgColor(s->HeadersRowBgColor());
    SetHeadersRowFontColor(s->HeadersRowFontColor());
    SetTableBgColor(s->TableBgColor());
    SetTableFontColor(s->TableFontColor());
    SetOddRowBgColor(s->OddRowBgColor());
    SetBorderColor(s->BorderColor());
}

const TClassInfo& THTMLOptions::StaticClassInfo() {
    static const TClassInfo info("THTMLOptions", &TPersistent::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<THTMLOptions> b(c);
        b.Color("BackgroundColor", &THTMLOptions::BackgroundColor, &THTMLOptions::SetBackgroundColor);
        b.String("BackgroundFileName", &THTMLOptions::BackgroundFileName, &THTMLOptions::SetBackgroundFileName);
        b.Color("LinkColor", &THTMLOptions::LinkColor, &THTMLOptions::SetLinkColor);
        b.Color("VLinkColor", &THTMLOptions::VLinkColor, &THTMLOptions::SetVLinkColor);
        b.Color("ALinkColor", &THTMLOptions::ALinkColor, &THTMLOptions::SetALinkColor);
        b.Object("TextFont", "TFont", [](auto& o) -> auto& { return o.TextFont(); });
        b.Strings("AdvancedAttributes", [](auto& o) -> auto& { return o.AdvancedAttributes(); });
        // The set travels as a bit mask with one bit for each of the two names. Masking with 3
        // drops higher bits, so a stored 7 becomes 3, both options on. A third option would need a
        // wider mask.
        b.Set("DefaultOptions", "TDefaultOptions", {"doFontName", "doFontSize"}, &THTMLOptions::DefaultOptions,
              [](THTMLOptions& o, uint64_t v) { o.SetDefaultOptions(static_cast<TDefaultOptions>(v & 3u)); });
    });
    return info;
}

THTMLOptions::THTMLOptions() { FTextFont.SetName("Arial"); }

void THTMLOptions::Assign(const TPersistent& source) {
    auto* s = dynamic_cast<const THTMLOptions*>(&source);
    if (!s) return;
    SetBackgroundColor(s->BackgroundColor());
    SetBackgroundFileName(s->BackgroundFileName());
    SetLinkColor(s->LinkColor());
    SetVLinkColor(s->VLinkColor());
    SetALinkColor(s->ALinkColor());
    SetTextFont(&s->TextFont());
    SetAdvancedAttributes(&s->AdvancedAttributes());
    SetDefaultOptions(s->DefaultOptions());
}

// Overwrites only what a template defines. Border width, padding, spacing, border colour,
// background file, advanced attributes and default options keep their values. SetHTMLTemplate
// calls this only when the template value changes, so setting the current template again does not
// bring back colours changed by hand.
void ApplyHTMLTemplate(const RHTMLTemplate& record, THTMLOptions& html, TTableOptions& table) {
    html.SetBackgroundColor(record.BackgroundColor);
    html.SetLinkColor(record.LinkColor);
    html.SetVLinkColor(record.VLinkColor);
    html.SetALinkColor(record.ALinkColor);
    // The font is changed in place, so its size and style survive a change of template.
    html.TextFont().SetColor(record.FontColor);
    html.TextFont().SetName(record.FontName);
    table.SetHeadersRowBgColor(record.HeadersRowBgColor);
    table.SetHeadersRowFontColor(record.HeadersRowFontColor);
    table.SetTableBgColor(record.TableBgColor);
    table.SetTableFontColor(record.TableFontColor);
    table.SetOddRowBgColor(record.OddRowBgColor);
}

}  // namespace lumar
