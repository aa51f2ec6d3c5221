#pragma once
// The font of a cell format: what becomes one FONT record of a workbook.

#include <cstdint>
#include <string>

#include "platform/rtl/Classes.h"
#include "platform/rtl/Graphics.h"
#include "xls/LumarBIFF.h"
#include "xls/XLSFormatTypes.h"

namespace lumar {

class TxlsFont : public TPersistent {
    LUMAR_CLASS_INFO()
public:
    static constexpr int DefaultSize = 10;
    static constexpr uint8_t DefaultCharset = 1;
    static constexpr const char* DefaultName = "arial";

    TxlsFont() = default;

    int Size() const { return FSize; }
    void SetSize(int v) { FSize = v; }
    TxlsFontStyles Style() const { return FStyle; }
    void SetStyle(TxlsFontStyles v) { FStyle = v; }
    TxlsColor Color() const { return FColor; }
    void SetColor(TxlsColor v) { FColor = v; }
    TxlsFontScript Script() const { return FScript; }
    void SetScript(TxlsFontScript v) { FScript = v; }
    TxlsFontUnderline Underline() const { return FUnderline; }
    void SetUnderline(TxlsFontUnderline v) { FUnderline = v; }
    uint8_t Charset() const { return FCharset; }
    void SetCharset(uint8_t v) { FCharset = v; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& v) { FName = v; }

    // Index of the font's FONT record; 0 until the font enters a workbook's
    // font table.
    uint16_t FontIndex() const { return FFontIndex; }
    void SetFontIndex(uint16_t v) { FFontIndex = v; }

    void SetDefault();
    // From a TxlsFont: the seven published properties (not the index). From
    // a framework font: size, styles, underline, charset, name and the
    // nearest palette colour of the basic colours (others become black).
    void Assign(const TPersistent& source) override;
    // Same size, styles, colour, script, underline, charset and name (the
    // name compared exactly); false for nullptr.
    bool IsEqual(const TxlsFont* other) const;

    // The FONT record of this font. Raises EBIFFError for a size the record
    // cannot hold.
    TBIFF_FONT ToRecord() const;
    // Writes the FONT record data into `buffer` and returns its length.
    int ToBIFF_FONT(uint8_t* buffer) const;

private:
    int FSize = DefaultSize;
    TxlsFontStyles FStyle;
    TxlsColor FColor = clrBlack;
    TxlsFontScript FScript = fscNone;
    TxlsFontUnderline FUnderline = fulNone;
    uint8_t FCharset = DefaultCharset;
    std::string FName = DefaultName;
    uint16_t FFontIndex = 0;
};

// Palette colour of a framework font colour: the sixteen basic colours map
// to their palette entries, every other colour to clrBlack.
TxlsColor FontColorToXLSColor(TColor color);

}  // namespace lumar
