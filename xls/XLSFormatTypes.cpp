/*
 * Supplies the text names of the formatting enumerations, one table per enumeration, so that an
 * ordinal used as an index yields its name. Each table is a function-local static: the first call
 * builds it, and later calls return a reference to the same vector, which stays valid until the
 * program's static objects are destroyed. The functions share no state and can be called in any
 * order.
 */
#include "xls/XLSFormatTypes.h"

namespace lumar {

// Runs from clrBlack at 0 to clrWhite at 39; an index must be checked against size() before use.
const std::vector<std::string>& XlsColorNames() {
    static const std::vector<std::string> names = {
        "clrBlack", "clrBrown", "clrOliveGreen", "clrDarkGreen", "clrDarkTeal", "clrDarkBlue", "clrIndigo",
        "clrGray80Percent", "clrDarkRed", "clrOrange", "clrDarkYellow", "clrGreen", "clrTeal", "clrBlue",
        "clrBlueGray", "clrGray50Percent", "clrRed", "clrLightOrange", "clrLime", "clrSeaGreen", "clrAqua",
        "clrLightBlue", "clrViolet", "clrGray40Percent", "clrPink", "clrGold", "clrYellow", "clrBrightGreen",
        "clrTurquoise", "clrSkyBlue", "clrPlum", "clrGray25Percent", "clrRose", "clrTan", "clrLightYellow",
        "clrLihtGreen", "clrLightTurquoise", "clrPaleBlue", "clrLavender", "clrWhite",
    };
    return names;
}

const std::vector<std::string>& XlsFontStyleNames() {
    // Positions are bit numbers, not masks: a TxlsFontStyles whose Bits() is 5 holds names 0 and
    // 2, xfsBold and xfsStrikeOut.
    static const std::vector<std::string> names = {"xfsBold", "xfsItalic", "xfsStrikeOut"};
    return names;
}

const std::vector<std::string>& XlsFontScriptNames() {
    static const std::vector<std::string> names = {"fscNone", "fscSuperscript", "fscSubscript"};
    return names;
}

const std::vector<std::string>& XlsFontUnderlineNames() {
    static const std::vector<std::string> names = {"fulNone", "fulSingle", "fulDouble", "fulSingleAccounting",
                                                   "fulDoubleAccounting"};
    return names;
}

const std::vector<std::string>& XlsHorizontalAlignmentNames() {
    static const std::vector<std::string> names = {"halGeneral", "halLeft", "halCenter", "halRight", "halFill"};
    return names;
}

const std::vector<std::string>& XlsVerticalAlignmentNames() {
    static const std::vector<std::string> names = {"valTop", "valCenter", "valBottom", "valJustify"};
    return names;
}

const std::vector<std::string>& XlsBorderStyleNames() {
    // Reordering would mislabel stored values: ordinal 7 must stay bstHair, as in TxlsBorderStyle.
    static const std::vector<std::string> names = {
        "bstNone", "bstThin", "bstMedium", "bstDashed", "bstDotted", "bstThick", "bstDouble", "bstHair",
        "bstMediumDashed", "bstDashDot", "bstMediumDashDot", "bstDashDotDot", "bstMediumDashDotDot",
        "bstSlantedDashDot",
    };
    return names;
}

const std::vector<std::string>& XlsPatternNames() {
    // ptThinGorizontal is spelled as the enumerator is; a new pattern needs its name here at the
    // same position.
    static const std::vector<std::string> names = {
        "ptNone", "ptSolid", "ptChess", "ptWhiteSpots", "ptBlackSpots", "ptBoldHorizontal", "ptBoldVertical",
        "ptBoldDiagRight", "ptBoldDiagLeft", "ptBoldChess", "ptRingMail", "ptThinGorizontal", "ptThinVertical",
        "ptThinDiagLeft", "ptThinDiagRight", "ptCells", "ptCrissCross", "ptThinSpots", "ptThinThinSpots",
    };
    return names;
}

const std::vector<std::string>& XlsAggregateNames() {
    static const std::vector<std::string> names = {"aggNone", "aggSum", "aggAvg", "aggMin", "aggMax"};
    return names;
}

const std::vector<std::string>& XlsStripStyleNames() {
    // A strip style of 2 reads as ssRow.
    static const std::vector<std::string> names = {"ssNone", "ssCol", "ssRow"};
    return names;
}

}  // namespace lumar
