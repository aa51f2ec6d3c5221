#pragma once
// Enumerations of the cell-formatting model. The ordinals are those stored
// in INI files; for alignments, border styles and fill patterns they are
// also the numbers the BIFF8 XF record uses.

#include <cstdint>
#include <string>
#include <vector>

#include "xls/XLSColors.h"

namespace lumar {

enum TxlsFontStyle { xfsBold, xfsItalic, xfsStrikeOut };

// A set of font styles kept as one byte: bit 0 bold, bit 1 italic, bit 2
// struck out.
class TxlsFontStyles {
public:
    constexpr TxlsFontStyles() = default;
    constexpr explicit TxlsFontStyles(uint8_t bits) : FBits(static_cast<uint8_t>(bits & 0x07)) {}
    constexpr bool Contains(TxlsFontStyle s) const { return (FBits & Mask(s)) != 0; }
    constexpr TxlsFontStyles& Include(TxlsFontStyle s) { FBits = static_cast<uint8_t>(FBits | Mask(s)); return *this; }
    constexpr TxlsFontStyles& Exclude(TxlsFontStyle s) { FBits = static_cast<uint8_t>(FBits & ~Mask(s)); return *this; }
    constexpr TxlsFontStyles& Set(TxlsFontStyle s, bool on) { return on ? Include(s) : Exclude(s); }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr uint8_t Bits() const { return FBits; }
    constexpr bool operator==(const TxlsFontStyles&) const = default;

private:
    static constexpr uint8_t Mask(TxlsFontStyle s) { return static_cast<uint8_t>(1u << s); }
    uint8_t FBits = 0;
};

enum TxlsFontScript { fscNone, fscSuperscript, fscSubscript };
enum TxlsFontUnderline { fulNone, fulSingle, fulDouble, fulSingleAccounting, fulDoubleAccounting };
enum TxlsHorizontalAlignment { halGeneral, halLeft, halCenter, halRight, halFill };
enum TxlsVerticalAlignment { valTop, valCenter, valBottom, valJustify };
enum TxlsBorderStyle {
    bstNone, bstThin, bstMedium, bstDashed, bstDotted, bstThick, bstDouble, bstHair, bstMediumDashed, bstDashDot,
    bstMediumDashDot, bstDashDotDot, bstMediumDashDotDot, bstSlantedDashDot,
};
enum TxlsPattern {
    ptNone, ptSolid, ptChess, ptWhiteSpots, ptBlackSpots, ptBoldHorizontal, ptBoldVertical, ptBoldDiagRight,
    ptBoldDiagLeft, ptBoldChess, ptRingMail, ptThinGorizontal, ptThinVertical, ptThinDiagLeft, ptThinDiagRight,
    ptCells, ptCrissCross, ptThinSpots, ptThinThinSpots,
};
enum TxlsAggregate { aggNone, aggSum, aggAvg, aggMin, aggMax };
enum TxlsStripStyle { ssNone, ssCol, ssRow };
enum TxlsExportStage { esNone, esHeader, esCaption, esData, esAggregate, esFooter };

// Member names in ordinal order, as the property registry shows them.
const std::vector<std::string>& XlsColorNames();
const std::vector<std::string>& XlsFontStyleNames();
const std::vector<std::string>& XlsFontScriptNames();
const std::vector<std::string>& XlsFontUnderlineNames();
const std::vector<std::string>& XlsHorizontalAlignmentNames();
const std::vector<std::string>& XlsVerticalAlignmentNames();
const std::vector<std::string>& XlsBorderStyleNames();
const std::vector<std::string>& XlsPatternNames();
const std::vector<std::string>& XlsAggregateNames();
const std::vector<std::string>& XlsStripStyleNames();

}  // namespace lumar
