/*
 * Builds the text of the header, font table and colour table that open an RTF document, and finds
 * entries in the two tables. Each table joins its items' text between a fixed opening and a
 * closing brace, and an item's position in the vector is the index callers use. Sizes are counted
 * from that same text, so the constants in the GetSize methods must change along with the opening
 * words. Searches report a miss with -1, while access by index throws.
 */
#include "formats/rtf/LumarRTFListTables.h"

#include <algorithm>

#include "formats/rtf/LumarRTFEscape.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

// The size is cast to int so that the comparison stays signed. On an empty table no index passes.
template <class Items>
void CheckIndex(const Items& items, int index) {
    if (index < 0 || index >= static_cast<int>(items.size()))
        throw EListError(Format("List index out of bounds (%d)", index));
}

}  // namespace

// ------------------------------------------------------------- header

std::string TRTFHeader::GetAsText() const {
    std::string text = Format("\\rtf%d\\%s", RTFVersion, CharSet.c_str());
    // The code page has to follow the character set: with 1252 the line begins
    // "\rtf1\ansi\ansicpg1252\deff0".
    if (CodePage != 0) text += Format("\\ansicpg%d", CodePage);
    text += Format("\\deff%d\\deftab%d\r\n", DefaultFont, DefaultTab);
    return text;
}

// ---------------------------------------------------------- font table

std::string TRTFFontTableItem::GetAsText() const {
    // Only the name goes through RTFText. The family is written as it stands, so it must be a
    // plain control word.
    return Format("{\\f%d\\f%s ", FFontNumber, FFontFamily.c_str()) + RTFText(FFontName) + ";}";
}

TRTFFontTableItem& TRTFFontTable::FontItems(int index) const {
    CheckIndex(FItems, index);
    return *FItems[static_cast<size_t>(index)];
}

void TRTFFontTable::SetFontItems(int index, const TRTFFontTableItem& item) {
    // Fields are copied into the existing object, so references to the item stay valid.
    TRTFFontTableItem& target = FontItems(index);
    target.SetFontNumber(item.FontNumber());
    target.SetFontFamily(item.FontFamily());
    target.SetFontName(item.FontName());
}

int TRTFFontTable::Add(std::unique_ptr<TRTFFontTableItem> item) {
    // The pointer must not be null: the text, size and search methods dereference every item
    // untested.
    FItems.push_back(std::move(item));
    return Count() - 1;
}

std::string TRTFFontTable::GetAsText() const {
    std::string text = "{\\fonttbl";
    for (const auto& item : FItems) text += item->GetAsText();
    return text + "}";
}

int TRTFFontTable::GetSize() const {
    // "{\fonttbl" and "}" make 10 characters, so the result is one more than the length of
    // GetAsText().
    int size = 11;
    for (const auto& item : FItems) size += item->GetSize();
    return size;
}

int TRTFFontTable::GetFontIndexByName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(FItems[static_cast<size_t>(i)]->FontName(), name)) return i;
    return -1;
}

int TRTFFontTable::GetNextNumber() const {
    if (FItems.empty()) return -1;
    // Fonts numbered 0, 5 and 2 give 6; gaps are not filled, so item order does not matter.
    int largest = FItems.front()->FontNumber();
    for (const auto& item : FItems) largest = std::max(largest, item->FontNumber());
    return largest + 1;
}

// -------------------------------------------------------- colour table

TRTFColorTableItem::TRTFColorTableItem(TColor color) {
    // Red sits in the low byte: 0xEC7A00 becomes red 0, green 122, blue 236.
    auto rgb = static_cast<uint32_t>(ColorToRGB(color));
    FRed = static_cast<int>(rgb & 0xFF);
    FGreen = static_cast<int>((rgb >> 8) & 0xFF);
    FBlue = static_cast<int>((rgb >> 16) & 0xFF);
}

std::string TRTFColorTableItem::GetAsText() const {
    return Format("\\red%d\\green%d\\blue%d;", FRed, FGreen, FBlue);
}

TRTFColorTableItem& TRTFColorTable::Colors(int index) const {
    CheckIndex(FItems, index);
    return *FItems[static_cast<size_t>(index)];
}

void TRTFColorTable::SetColors(int index, const TRTFColorTableItem& item) {
    TRTFColorTableItem& target = Colors(index);
    target.SetRed(item.Red());
    target.SetGreen(item.Green());
    target.SetBlue(item.Blue());
}

int TRTFColorTable::Add(std::unique_ptr<TRTFColorTableItem> item) {
    FItems.push_back(std::move(item));
    return Count() - 1;
}

std::string TRTFColorTable::GetAsText() const {
    std::string text = "{\\colortbl";
    for (const auto& item : FItems) text += item->GetAsText();
    return text + "}";
}

int TRTFColorTable::GetSize() const {
    // One more than the 11 characters of "{\colortbl" and "}".
    int size = 12;
    for (const auto& item : FItems) size += item->GetSize();
    return size;
}

// The colour is compared as given, without ColorToRGB, so a system colour has to be resolved
// before the call to match an item.
int TRTFColorTable::GetColorIndex(TColor color) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)]->GetColor() == color) return i;
    return -1;
}

}  // namespace lumar
