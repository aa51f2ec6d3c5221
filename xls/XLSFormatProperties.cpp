// Published properties of the cell-formatting model, so that Assign, the
// command line's --set (Options.DataFormat.Font.Size=12) and settings files
// reach every part of a format by name.

#include <functional>

#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"
#include "xls/XLSFormat.h"
#include "xls/XLSOptions.h"

namespace lumar {

namespace {

// A workbook colour, shown by its member name (clrRed) and set from that
// or from any colour text the settings files take (clRed, $00BBGGRR,
// #RRGGBB), which becomes the nearest of the 40.
template <class C, class G, class S>
void XlsColorProperty(TClassInfo& info, const std::string& name, G get, S set, TxlsColor def) {
    // Builds the property entry by hand. The two lambdas capture the accessors and the name by
    // value, because the entry outlives this call.
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropKind::Enum;
    p.TypeName = "TxlsColor";
    p.Values = XlsColorNames();
    // Values is indexed by the enumeration's ordinal, here and in Get, so the name list must keep
    // the order of TxlsColor.
    p.Default = p.Values[def];
    p.Get = [get](const TPersistent& o) {
        const int v = static_cast<int>(std::invoke(get, static_cast<const C&>(o)));
        // SetColor accepts a value without checking it, so one outside the palette is shown as its
        // number instead of indexing past the names.
        return v >= 0 && v < XLS_COLOR_COUNT ? XlsColorNames()[static_cast<size_t>(v)] : std::to_string(v);
    };
    p.Set = [set, name](TPersistent& o, std::string_view text) {
        TxlsColor color;
        try {
            // The text is converted before the setter runs, so a refused text leaves the object's
            // colour as it was.
            color = Str2XLSClr(text);
        } catch (const EConvertError&) {
            // The conversion error is replaced by a property error that names the property. The
            // text is copied into a std::string because a string_view need not end in a null,
            // which c_str() guarantees.
            throw EPropertyError(Format("Invalid value \"%s\" for property %s: expected a workbook colour (clrRed "
                                        "...), a colour name (clRed ...), $00BBGGRR or #RRGGBB",
                                        std::string(text).c_str(), name.c_str()));
        }
        // The cast has no run-time check: the entry may be applied only to objects of class C, the
        // class whose table it was added to.
        std::invoke(set, static_cast<C&>(o), color);
    };
    info.Add(std::move(p));
}

}  // namespace

// The table is a function-local static, built on the first call and reused afterwards; the other
// classes below follow the same pattern. FontIndex is not published, so setting properties by name
// cannot disturb a font's link to its record.
const TClassInfo& TxlsFont::StaticClassInfo() {
    static const TClassInfo info("TxlsFont", &TPersistent::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TxlsFont> b(c);
        b.Int("Size", &TxlsFont::Size, &TxlsFont::SetSize, DefaultSize);
        // Styles travel as a 64-bit mask, while TxlsFontStyles is built from 8 bits, so the setter
        // keeps just the low byte.
        b.Set(
            "Style", "TxlsFontStyles", XlsFontStyleNames(), [](const TxlsFont& f) { return uint64_t{f.Style().Bits()}; },
            [](TxlsFont& f, uint64_t bits) { f.SetStyle(TxlsFontStyles(static_cast<uint8_t>(bits))); }, uint64_t{0});
        XlsColorProperty<TxlsFont>(c, "Color", &TxlsFont::Color, &TxlsFont::SetColor, clrBlack);
        b.Enum("Script", "TxlsFontScript", XlsFontScriptNames(), &TxlsFont::Script, &TxlsFont::SetScript, fscNone);
        b.Enum("Underline", "TxlsFontUnderline", XlsFontUnderlineNames(), &TxlsFont::Underline,
               &TxlsFont::SetUnderline, fulNone);
        // The property works in int so that the range can be checked before narrowing. Without the
        // check, 300 would be stored as 44.
        b.Int(
            "Charset", [](const TxlsFont& f) { return static_cast<int>(f.Charset()); },
            [](TxlsFont& f, int v) {
                if (v < 0 || v > 255)
                    throw EPropertyError(Format("Invalid value \"%d\" for property Charset: expected 0 to 255", v));
                f.SetCharset(static_cast<uint8_t>(v));
            },
            DefaultCharset);
        b.String("Name", &TxlsFont::Name, &TxlsFont::SetName, std::string(DefaultName));
    });
    return info;
}

// Style and colour are independent here: a colour can be set while the style is still bstNone.
const TClassInfo& TxlsBorder::StaticClassInfo() {
    static const TClassInfo info("TxlsBorder", &TPersistent::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TxlsBorder> b(c);
        b.Enum("Style", "TxlsBorderStyle", XlsBorderStyleNames(), &TxlsBorder::Style, &TxlsBorder::SetStyle, bstNone);
        XlsColorProperty<TxlsBorder>(c, "Color", &TxlsBorder::Color, &TxlsBorder::SetColor, clrBlack);
    });
    return info;
}

const TClassInfo& TxlsBorders::StaticClassInfo() {
    static const TClassInfo info("TxlsBorders", &TPersistent::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TxlsBorders> b(c);
        // The explicit reference return type matters: with plain auto the lambda would hand back a
        // copy, and changes would miss the real border. The auto& parameter lets the same lambda
        // serve const and non-const objects.
        b.Object("Left", "TxlsBorder", [](auto& x) -> auto& { return x.Left(); });
        b.Object("Right", "TxlsBorder", [](auto& x) -> auto& { return x.Right(); });
        b.Object("Top", "TxlsBorder", [](auto& x) -> auto& { return x.Top(); });
        b.Object("Bottom", "TxlsBorder", [](auto& x) -> auto& { return x.Bottom(); });
        // The diagonals can be reached by name here, although the INI layout of a format has no
        // keys for them.
        b.Object("DiagDown", "TxlsBorder", [](auto& x) -> auto& { return x.DiagDown(); });
        b.Object("DiagUp", "TxlsBorder", [](auto& x) -> auto& { return x.DiagUp(); });
    });
    return info;
}

// These defaults match the ones TxlsFormat::LoadFromIniFile uses for missing fill keys; change
// both together, or a format would depend on the way it was loaded.
const TClassInfo& TxlsFill::StaticClassInfo() {
    static const TClassInfo info("TxlsFill", &TPersistent::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TxlsFill> b(c);
        XlsColorProperty<TxlsFill>(c, "Background", &TxlsFill::Background, &TxlsFill::SetBackground, clrWhite);
        b.Enum("Pattern", "TxlsPattern", XlsPatternNames(), &TxlsFill::Pattern, &TxlsFill::SetPattern, ptNone);
        XlsColorProperty<TxlsFill>(c, "Foreground", &TxlsFill::Foreground, &TxlsFill::SetForeground, clrBlack);
    });
    return info;
}

// The two defaults also stand in TxlsFormat::LoadFromIniFile as the values for missing alignment
// keys, so they have to stay in step.
const TClassInfo& TxlsAlignment::StaticClassInfo() {
    static const TClassInfo info("TxlsAlignment", &TPersistent::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TxlsAlignment> b(c);
        b.Enum("Horizontal", "TxlsHorizontalAlignment", XlsHorizontalAlignmentNames(), &TxlsAlignment::Horizontal,
               &TxlsAlignment::SetHorizontal, halGeneral);
        b.Enum("Vertical", "TxlsVerticalAlignment", XlsVerticalAlignmentNames(), &TxlsAlignment::Vertical,
               &TxlsAlignment::SetVertical, valBottom);
    });
    return info;
}

// This is the middle link of a property path. In DataFormat.Font.Size, DataFormat is found in the
// TXLSOptions table, Font in this one and Size in the table of TxlsFont.
const TClassInfo& TxlsFormat::StaticClassInfo() {
    static const TClassInfo info("TxlsFormat", &TPersistent::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TxlsFormat> b(c);
        b.Object("Font", "TxlsFont", [](auto& f) -> auto& { return f.Font(); });
        b.Object("Borders", "TxlsBorders", [](auto& f) -> auto& { return f.Borders(); });
        b.Object("Fill", "TxlsFill", [](auto& f) -> auto& { return f.Fill(); });
        b.Object("Alignment", "TxlsAlignment", [](auto& f) -> auto& { return f.Alignment(); });
        // Wrap is a plain value held by the format itself, so it has accessors where the four
        // parts above have object references.
        b.Bool("Wrap", &TxlsFormat::Wrap, &TxlsFormat::SetWrap, false);
    });
    return info;
}

// The parent is the table of TxlsFormat and not of TPersistent, so only what a field format adds
// is listed here. Evaluating that argument also builds the parent's table first.
const TClassInfo& TxlsFieldFormat::StaticClassInfo() {
    static const TClassInfo info("TxlsFieldFormat", &TxlsFormat::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TxlsFieldFormat> b(c);
        // The name is published even though TxlsFieldFormat::Assign leaves it alone; code that
        // copies a format and wants the name too has to set it separately, as
        // TxlsCollection::Assign does.
        b.String("FieldName", &TxlsFieldFormat::FieldName, &TxlsFieldFormat::SetFieldName);
        b.Int("Width", &TxlsFieldFormat::Width, &TxlsFieldFormat::SetWidth, 0);
        b.Enum("Aggregate", "TxlsAggregate", XlsAggregateNames(), &TxlsFieldFormat::Aggregate,
               &TxlsFieldFormat::SetAggregate, aggNone);
    });
    return info;
}

// The collections publish nothing of their own; Assign copies their items.
const TClassInfo& TxlsFormats::StaticClassInfo() {
    // The callback is empty but the class still gets a table of its own, with its own class name.
    static const TClassInfo info("TxlsFormats", &TPersistent::StaticClassInfo(), [](TClassInfo&) {});
    return info;
}

const TClassInfo& TxlsFieldFormats::StaticClassInfo() {
    static const TClassInfo info("TxlsFieldFormats", &TPersistent::StaticClassInfo(), [](TClassInfo&) {});
    return info;
}

// The five formats are exposed as references into the options object, so a path through one of
// them changes the options directly.
const TClassInfo& TXLSOptions::StaticClassInfo() {
    static const TClassInfo info("TXLSOptions", &TPersistent::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TXLSOptions> b(c);
        b.String("PageHeader", &TXLSOptions::PageHeader, &TXLSOptions::SetPageHeader);
        // Footer and title pass explicit default texts, unlike the header above. They come from
        // the constants of TXLSOptions, so a changed constant carries over to this table.
        b.String("PageFooter", &TXLSOptions::PageFooter, &TXLSOptions::SetPageFooter,
                 std::string(DefaultPageFooter));
        b.String("SheetTitle", &TXLSOptions::SheetTitle, &TXLSOptions::SetSheetTitle,
                 std::string(DefaultSheetTitle));
        b.Object("HeaderFormat", "TxlsFormat", [](auto& o) -> auto& { return o.HeaderFormat(); });
        b.Object("CaptionsFormat", "TxlsFormat", [](auto& o) -> auto& { return o.CaptionsFormat(); });
        b.Object("DataFormat", "TxlsFormat", [](auto& o) -> auto& { return o.DataFormat(); });
        b.Object("AggregateFormat", "TxlsFormat", [](auto& o) -> auto& { return o.AggregateFormat(); });
        b.Object("FooterFormat", "TxlsFormat", [](auto& o) -> auto& { return o.FooterFormat(); });
    });
    return info;
}

}  // namespace lumar
