#pragma once
// The three parts at the top of an RTF document: the header line, the font
// table and the colour table. Each part gives the exact text it is written
// as and its size, from which the writer knows where each table ends.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Graphics.h"

namespace lumar {

// The control words that open the document: \rtf, the character set,
// \deff and \deftab.
struct TRTFHeader {
    TRTFHeader(int rtfVersion, std::string charSet, int defaultFont, int defaultTab)
        : DefaultFont(defaultFont), RTFVersion(rtfVersion), DefaultTab(defaultTab), CharSet(std::move(charSet)) {}

    int DefaultFont;
    int RTFVersion;
    int DefaultTab;        // twips
    std::string CharSet;   // control word without its backslash ("ansi")
    // Code page named with \ansicpg after the character set; 0 names none,
    // and readers then take Windows-1252.
    int CodePage = 0;

    // The header line as written after the document's opening brace,
    // CR LF included: "\rtf1\ansi\deff0\deftab720".
    std::string GetAsText() const;
    // Bytes of that line; the header with its opening brace takes one more.
    int GetSize() const { return static_cast<int>(GetAsText().size()); }
};

class TRTFFontTableItem {
public:
    TRTFFontTableItem(int fontNumber, std::string fontFamily, std::string fontName)
        : FFontNumber(fontNumber), FFontFamily(std::move(fontFamily)), FFontName(std::move(fontName)) {}

    int FontNumber() const { return FFontNumber; }
    void SetFontNumber(int v) { FFontNumber = v; }
    // Family control word without "\f" ("nil", "swiss", ...).
    const std::string& FontFamily() const { return FFontFamily; }
    void SetFontFamily(const std::string& v) {
        if (v != FFontFamily) FFontFamily = v;
    }
    const std::string& FontName() const { return FFontName; }
    void SetFontName(const std::string& v) {
        if (v != FFontName) FFontName = v;
    }

    // "{\f0\fnil Arial;}". A name holding a backslash or a brace is escaped
    // so that it cannot end the table early.
    std::string GetAsText() const;
    int GetSize() const { return static_cast<int>(GetAsText().size()); }

private:
    int FFontNumber;
    std::string FFontFamily;
    std::string FFontName;
};

class TRTFFontTable {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // Item `index`; EListError outside 0..Count-1.
    TRTFFontTableItem& FontItems(int index) const;
    // Copies number, family and name of `item` into item `index`.
    void SetFontItems(int index, const TRTFFontTableItem& item);
    // Appends `item`, which the table then owns; returns its position.
    int Add(std::unique_ptr<TRTFFontTableItem> item);
    void FreeAll() { FItems.clear(); }

    // "{\fonttbl" + every item + "}".
    std::string GetAsText() const;
    // 11 + the items' sizes; the table line with its CR LF takes one more.
    int GetSize() const;
    // Position of the first item named `name` (ignoring case), or -1.
    int GetFontIndexByName(std::string_view name) const;
    // The largest font number plus one; -1 for an empty table.
    int GetNextNumber() const;

private:
    std::vector<std::unique_ptr<TRTFFontTableItem>> FItems;
};

class TRTFColorTableItem {
public:
    // System colours become their RGB value first.
    explicit TRTFColorTableItem(TColor color);
    TRTFColorTableItem(int red, int green, int blue) : FRed(red), FGreen(green), FBlue(blue) {}

    int Red() const { return FRed; }
    void SetRed(int v) { FRed = v; }
    int Green() const { return FGreen; }
    void SetGreen(int v) { FGreen = v; }
    int Blue() const { return FBlue; }
    void SetBlue(int v) { FBlue = v; }
    // Red + Green shl 8 + Blue shl 16.
    TColor GetColor() const {
        return static_cast<TColor>(static_cast<uint32_t>(FRed) + (static_cast<uint32_t>(FGreen) << 8) +
                                   (static_cast<uint32_t>(FBlue) << 16));
    }

    // "\red0\green0\blue0;"
    std::string GetAsText() const;
    int GetSize() const { return static_cast<int>(GetAsText().size()); }

private:
    int FRed, FGreen, FBlue;
};

class TRTFColorTable {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // Item `index`; EListError outside 0..Count-1.
    TRTFColorTableItem& Colors(int index) const;
    // Copies the three components of `item` into item `index`.
    void SetColors(int index, const TRTFColorTableItem& item);
    int Add(std::unique_ptr<TRTFColorTableItem> item);
    void FreeAll() { FItems.clear(); }

    // "{\colortbl" + every item + "}".
    std::string GetAsText() const;
    // 12 + the items' sizes; the table line with its CR LF takes one more.
    int GetSize() const;
    // Position of the first item whose colour equals `color` exactly, or -1.
    int GetColorIndex(TColor color) const;
    // Position of the last item.
    int GetNextNumber() const { return Count() - 1; }

private:
    std::vector<std::unique_ptr<TRTFColorTableItem>> FItems;
};

}  // namespace lumar
