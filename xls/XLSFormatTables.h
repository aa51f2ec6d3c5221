#pragma once
// The format tables of one export: the distinct number-format texts, fonts
// and cell formats (XF entries) in order of first use, each numbered as its
// record will be, and the links from export columns and strip positions to
// XF entries. They fill while the sheet is written and are written into the
// workbook globals at the end.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "xls/LumarBIFF.h"
#include "xls/XLSCellParts.h"
#include "xls/XLSFont.h"

namespace lumar {

// Fixed numbering of a workbook: fonts 0 to 3, number formats below 50 and
// XF records 0 to 15 are built in; user entries follow. FONT index 4 does
// not exist in BIFF8, so the first user font is 5.
inline constexpr uint16_t XLS_LAST_BUILTIN_FORMAT = 49;
inline constexpr uint16_t XLS_LAST_BUILTIN_XF = 15;
inline constexpr uint16_t XLS_LAST_BUILTIN_FONT = 4;
// A workbook holds at most 4050 XF records.
inline constexpr int XLS_MAX_XF_RECORDS = 4050;

// A list that owns its entries and frees them last first.
template <class T>
class TxlsOwningList {
public:
    TxlsOwningList() = default;
    TxlsOwningList(const TxlsOwningList&) = delete;
    TxlsOwningList& operator=(const TxlsOwningList&) = delete;
    virtual ~TxlsOwningList() { Clear(); }

    int Count() const { return static_cast<int>(FItems.size()); }
    T& Items(int index) const {
        if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
        return *FItems[static_cast<size_t>(index)];
    }
    T& operator[](int index) const { return Items(index); }
    T& Add(std::unique_ptr<T> entry) {
        FItems.push_back(std::move(entry));
        return *FItems.back();
    }
    void Delete(int index) {
        Items(index);
        FItems.erase(FItems.begin() + index);
    }
    virtual void Clear() {
        while (!FItems.empty()) FItems.pop_back();
    }

protected:
    std::vector<std::unique_ptr<T>> FItems;
};

// One number-format text.
struct TxlsTextFormat {
    uint16_t FormatIndex = 0;
    std::string Text = "General";
    bool IsEqual(const TxlsTextFormat* other) const { return other && Text == other->Text; }
};

class TxlsTextFormatList : public TxlsOwningList<TxlsTextFormat> {
public:
    int FormatIndexByString(std::string_view text) const;
    int ListIndexByString(std::string_view text) const;
};

class TxlsFontList : public TxlsOwningList<TxlsFont> {
public:
    int FontIndexByFont(const TxlsFont& font) const;
    int ListIndexByFont(const TxlsFont& font) const;
};

// One XF entry. An absent font stands for the standard font (FONT 1), an
// absent number format for the general format (0).
class TxlsXFormat {
public:
    TxlsXFormat(const TxlsFont* font, TxlsTextFormat* textFormat) : FFont(font), FTextFormat(textFormat) {}
    TxlsXFormat(const TxlsXFormat&) = delete;
    TxlsXFormat& operator=(const TxlsXFormat&) = delete;

    uint16_t Index() const { return FIndex; }
    void SetIndex(uint16_t v) { FIndex = v; }
    const TxlsFont* Font() const { return FFont; }
    void SetFont(const TxlsFont* v) { FFont = v; }
    TxlsTextFormat* TextFormat() const { return FTextFormat; }
    void SetTextFormat(TxlsTextFormat* v) { FTextFormat = v; }
    const TxlsBorders& Borders() const { return FBorders; }
    const TxlsFill& Fill() const { return FFill; }
    const TxlsAlignment& Alignment() const { return FAlignment; }
    bool Wrap() const { return FWrap; }
    void SetBorders(const TxlsBorders& v) { FBorders.Assign(v); }
    void SetFill(const TxlsFill& v) { FFill.Assign(v); }
    void SetAlignment(const TxlsAlignment& v) { FAlignment.Assign(v); }
    void SetWrap(bool v) { FWrap = v; }

    // Same number-format text, equal fonts, borders, fill, alignment and
    // wrap; indexes do not count.
    bool IsEqual(const TxlsXFormat* other) const;
    // A text that is equal exactly for entries that are IsEqual.
    std::string Key() const;
    // The XF record: the default cell format with this entry's fill and
    // alignment, and its font, number format and borders where it has them.
    void ToXF(TBIFF_XF_8& xf) const;

private:
    uint16_t FIndex = 0;
    const TxlsFont* FFont;
    TxlsTextFormat* FTextFormat;
    TxlsBorders FBorders;
    TxlsFill FFill;
    TxlsAlignment FAlignment;
    bool FWrap = false;
};

class TxlsXFormatList : public TxlsOwningList<TxlsXFormat> {
public:
    // Appends an entry that no entry of the list equals (AddXF checks).
    TxlsXFormat& Add(std::unique_ptr<TxlsXFormat> entry);
    int FormatIndexByFormat(const TxlsXFormat& xformat) const;
    int ListIndexByFormatIndex(int index) const;
    TxlsXFormat* FormatByFormatIndex(int index) const;
    void Clear() override;

private:
    std::unordered_map<std::string, TxlsXFormat*> FByKey;   // first entry of each look
};

// Links an export column's field to an XF entry.
struct TxlsXFormatField {
    std::string FieldName;
    TxlsXFormat* XFormat = nullptr;
};

class TxlsXFormatFieldList : public TxlsOwningList<TxlsXFormatField> {
public:
    // XF index of the first entry named `name` (ignoring case); 15 when
    // there is none or it has no XF entry.
    int FormatIndexByFieldName(std::string_view name) const;
    // List position of that entry; -1 when there is none or it has no XF.
    int ListIndexByFieldName(std::string_view name) const;
};

// Links a strip position to an XF entry: the column position for column
// strips, row-style position * 1000 + column position for row strips.
struct TxlsXFormatColRow {
    int Number = 0;
    TxlsXFormat* XFormat = nullptr;
};

class TxlsXFormatColRowList : public TxlsOwningList<TxlsXFormatColRow> {
public:
    // XF index of the first entry with that number, 15 when there is none.
    int XFIndexByNumber(int number) const;
    // List position of the first entry whose XF entry has that index, or -1.
    int IndexByXF(int index) const;
};

}  // namespace lumar
