/*
 * Finds the entries a workbook shares between cells and packs a cell format into its XF record.
 * The lists of number formats, fonts and XF entries search by content and return either a list
 * position or the index stored in the entry, two numbers that must not be mixed. TxlsXFormat
 * supplies both the comparison and the text key by which TxlsXFormatList looks it up. The link
 * lists at the end lead from a field name or a row or column number to an XF entry, with
 * XLS_LAST_BUILTIN_XF as the fallback index.
 */
#include "xls/XLSFormatTables.h"

namespace lumar {

// ---------------------------------------------------------- number formats

int TxlsTextFormatList::ListIndexByString(std::string_view text) const {
    // The match is exact, including case.
    for (int i = 0; i < Count(); ++i)
        if (Items(i).Text == text) return i;
    return -1;
}

int TxlsTextFormatList::FormatIndexByString(std::string_view text) const {
    int i = ListIndexByString(text);
    return i < 0 ? -1 : Items(i).FormatIndex;
}

// ------------------------------------------------------------------ fonts

int TxlsFontList::ListIndexByFont(const TxlsFont& font) const {
    // IsEqual ignores the record index, so a font that never entered the list still finds its twin
    // here.
    for (int i = 0; i < Count(); ++i)
        if (Items(i).IsEqual(&font)) return i;
    return -1;
}

int TxlsFontList::FontIndexByFont(const TxlsFont& font) const {
    int i = ListIndexByFont(font);
    return i < 0 ? -1 : Items(i).FontIndex();
}

// ------------------------------------------------------------- XF entries

bool TxlsXFormat::IsEqual(const TxlsXFormat* other) const {
    if (!other) return false;
    // The block is entered when either side has a number format, so that one with and one without
    // count as different. The font test below works the same way.
    if (FTextFormat || other->FTextFormat) {
        if (!FTextFormat || !other->FTextFormat || FTextFormat->Text != other->FTextFormat->Text) return false;
    }
    if (FFont || other->FFont) {
        if (!FFont || !other->FFont || !FFont->IsEqual(other->FFont)) return false;
    }
    return FBorders.IsEqual(&other->FBorders) && FFill.IsEqual(&other->FFill) &&
           FAlignment.IsEqual(&other->FAlignment) && FWrap == other->FWrap;
}

// Flattens the format into one string for the map. A property that should tell two entries apart
// must be added here as well as in IsEqual, or lookups would merge them.
std::string TxlsXFormat::Key() const {
    std::string k;
    auto num = [&k](int v) {
        k += std::to_string(v);
        k += ',';
    };
    // Texts go last, each after its length, so that no text can pose as
    // another field.
    auto text = [&k, &num](const std::string& t) {
        // The name arial, for example, becomes "5,arial".
        num(static_cast<int>(t.size()));
        k += t;
    };
    for (const TxlsBorder* b : {&FBorders.Left(), &FBorders.Right(), &FBorders.Top(), &FBorders.Bottom(),
                                &FBorders.DiagDown(), &FBorders.DiagUp()}) {
        num(b->Style());
        num(b->Color());
    }
    num(FFill.Background());
    num(FFill.Pattern());
    num(FFill.Foreground());
    num(FAlignment.Horizontal());
    num(FAlignment.Vertical());
    num(FWrap);
    if (FFont) {
        num(FFont->Size());
        num(FFont->Style().Bits());
        num(FFont->Color());
        num(FFont->Script());
        num(FFont->Underline());
        num(FFont->Charset());
        text(FFont->Name());
    } else {
        // A number in the key has at least one digit, so a lone dash cannot be mistaken for a font
        // size.
        k += "-,";
    }
    if (FTextFormat)
        text(FTextFormat->Text);
    else
        k += "-";
    return k;
}

void TxlsXFormat::ToXF(TBIFF_XF_8& xf) const {
    constexpr uint8_t kAttrFont = 0x08, kAttrAlignment = 0x10, kAttrBorders = 0x20, kAttrFill = 0x40;
    auto color = [](TxlsColor c) { return static_cast<uint32_t>(COLOR_INDEX[c] & 0x7F); };

    // Starting from the built-in record gives a value to the fields that are not set below.
    xf = XF_8_DEFAULT[XLS_LAST_BUILTIN_XF];
    xf.UsedAttrib |= kAttrFill;
    // This assignment also clears the border colours of the template; the pattern sits above them,
    // from bit 26. The border block must therefore add to this value and not replace it.
    xf.OtherBorderColors = static_cast<uint32_t>(FFill.Pattern()) << 26;
    xf.FillColors = static_cast<uint16_t>(color(FFill.Background()) | (color(FFill.Foreground()) << 7));

    if (FFont) {
        xf.UsedAttrib |= kAttrFont;
        // The index is 0 until the font has entered the font table, so fonts must be numbered
        // before this runs.
        xf.FontIndex = FFont->FontIndex();
    }
    // The number-format bit stays clear: readers take a cell format's own
    // number format where it differs from its parent's.
    if (FTextFormat) xf.FormatIndex = FTextFormat->FormatIndex;

    if (!FBorders.AllNone()) {
        xf.UsedAttrib |= kAttrBorders;
        xf.BorderStyles = 0;
        uint32_t side = 0, other = xf.OtherBorderColors;
        auto style = [](const TxlsBorder& b) { return static_cast<uint32_t>(b.Style()) & 0x0F; };
        const TxlsBorder &left = FBorders.Left(), &right = FBorders.Right(), &top = FBorders.Top(),
                         &bottom = FBorders.Bottom(), &down = FBorders.DiagDown(), &up = FBorders.DiagUp();
        uint32_t styles = 0;
        // Each side takes four bits of the styles: left style 1 with bottom style 2 gives 0x2001.
        // A side without a line adds neither style nor colour.
        if (left.HasLine()) {
            styles |= style(left);
            side |= color(left.Color());
        }
        if (right.HasLine()) {
            styles |= style(right) << 4;
            side |= color(right.Color()) << 7;
        }
        if (top.HasLine()) {
            styles |= style(top) << 8;
            other |= color(top.Color());
        }
        if (bottom.HasLine()) {
            styles |= style(bottom) << 12;
            other |= color(bottom.Color()) << 7;
        }
        if (down.HasLine()) side |= 1u << 14;
        if (up.HasLine()) side |= 1u << 15;
        // Both diagonals share one colour and one style field. When both have lines, the downward
        // one supplies them.
        if (const TxlsBorder* diag = down.HasLine() ? &down : up.HasLine() ? &up : nullptr)
            other |= (color(diag->Color()) << 14) | (style(*diag) << 21);
        xf.BorderStyles = static_cast<uint16_t>(styles);
        xf.SideBorderColors = static_cast<uint16_t>(side);
        xf.OtherBorderColors = other;
    }

    // Horizontal 2 with wrap and vertical 1 gives 2 + 8 + 16 = 0x1A.
    xf.Alignment = static_cast<uint8_t>(FAlignment.Horizontal() | (FWrap ? 0x08 : 0) | (FAlignment.Vertical() << 4));
    xf.Rotation = 0;
    xf.UsedAttrib |= kAttrAlignment;
}

TxlsXFormat& TxlsXFormatList::Add(std::unique_ptr<TxlsXFormat> entry) {
    TxlsXFormat& added = TxlsOwningList::Add(std::move(entry));
    // The key is taken once, at this moment, so the entry and its font must not change in look
    // afterwards. For a duplicate key, emplace keeps the earlier entry.
    FByKey.emplace(added.Key(), &added);
    return added;
}

int TxlsXFormatList::FormatIndexByFormat(const TxlsXFormat& xformat) const {
    auto it = FByKey.find(xformat.Key());
    return it == FByKey.end() ? -1 : it->second->Index();
}

int TxlsXFormatList::ListIndexByFormatIndex(int index) const {
    // Entries are numbered in the order they are added: try that place
    // first, as every data cell with a handler asks for its entry.
    const int guess = index - XLS_LAST_BUILTIN_XF - 1;
    // The first index after the built-in ones maps to place 0. The guess is confirmed against the
    // entry, and a miss falls back to the search.
    if (guess >= 0 && guess < Count() && Items(guess).Index() == index) return guess;
    for (int i = 0; i < Count(); ++i)
        if (Items(i).Index() == index) return i;
    return -1;
}

TxlsXFormat* TxlsXFormatList::FormatByFormatIndex(int index) const {
    int i = ListIndexByFormatIndex(index);
    return i < 0 ? nullptr : &Items(i);
}

void TxlsXFormatList::Clear() {
    // The map holds plain pointers to the entries, so it is emptied before the list lets go of
    // them.
    FByKey.clear();
    TxlsOwningList::Clear();
}

// ------------------------------------------------------------------- links

int TxlsXFormatFieldList::ListIndexByFieldName(std::string_view name) const {
    // The first link with the name decides: if it has no format, the result is -1 even when a
    // later duplicate has one.
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i).FieldName, name)) return Items(i).XFormat ? i : -1;
    return -1;
}

int TxlsXFormatFieldList::FormatIndexByFieldName(std::string_view name) const {
    int i = ListIndexByFieldName(name);
    return i < 0 ? XLS_LAST_BUILTIN_XF : Items(i).XFormat->Index();
}

int TxlsXFormatColRowList::XFIndexByNumber(int number) const {
    // Here too the first match is final, and a link without a format gives the built-in index.
    for (int i = 0; i < Count(); ++i)
        if (Items(i).Number == number) return Items(i).XFormat ? Items(i).XFormat->Index() : XLS_LAST_BUILTIN_XF;
    return XLS_LAST_BUILTIN_XF;
}

int TxlsXFormatColRowList::IndexByXF(int index) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i).XFormat && Items(i).XFormat->Index() == index) return i;
    return -1;
}

}  // namespace lumar
