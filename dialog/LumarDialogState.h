#pragma once
// The dialog state of the export dialog window: every setting of the window
// that is one value, in one place. The window keeps each value equal to its
// control (TLumarDialogF's setters); an export reads the values from here,
// and an options file can write them and read them back through the
// setters.
//
// Text is in the library's active code page. The export type is not stored
// here: it is the value of the selected item of the type radio group.

#include <cstdint>
#include <string>

#include "engine/LumarTypes.h"
#include "formats/html/LumarHTMLOptions.h"
#include "platform/rtl/Graphics.h"
#include "xls/XLSFormatTypes.h"

namespace lumar {

// The ten colours of the HTML page, in the order in which they are filled
// from the HTML export.
enum THTMLColor {
    hcBackground, hcFont, hcHeadBackground, hcHeadFont, hcOddRowBackground, hcEvenRowBackground, hcDataFont,
    hcLink, hcVLink, hcALink,
};
inline constexpr int HTMLColorCount = 10;

struct TLumarDialogState {
    // file panel
    std::string FileName;
    bool ShowFile = true;
    bool PrintFile = false;
    std::string OptionsFileName;
    // record range and captions
    bool GoToFirstRecord = true;
    bool CurrentRecordOnly = false;
    int32_t ExportRecCount = 0;
    int32_t SkipRecCount = 0;
    bool AllowCaptions = true;
    // common formats
    std::string IntegerFmt, FloatFmt, DateFmt, TimeFmt, DateTimeFmt, CurrencyFmt, BooleanTrue, BooleanFalse,
        NullString;
    // RTF
    TLumarPageOrientation RTFPageOrientation = poPortrait;
    // Excel
    std::string XLSPageHeader, XLSPageFooter, XLSSheetTitle;
    TxlsStripStyle XLSStripStyle = ssNone;
    // HTML
    std::string HTMLTitle;
    TUsingCSS HTMLUsingCSS = usInternal;
    std::string HTMLCSSFileName;
    int32_t HTMLFileRecCount = 0;
    bool HTMLGenerateIndex = false;
    std::string HTMLFontName, HTMLBackground, HTMLBodyAdvanced, HTMLTableAdvanced;
    int32_t HTMLCellPadding = 0, HTMLCellSpacing = 0, HTMLBorderWidth = 0;
    TColor HTMLBackgroundColor = clBlack, HTMLFontColor = clBlack, HTMLHeadBackgroundColor = clBlack,
           HTMLHeadFontColor = clBlack, HTMLOddRowBackgroundColor = clBlack, HTMLEvenRowBackgroundColor = clBlack,
           HTMLDataFontColor = clBlack, HTMLLinkColor = clBlack, HTMLVLinkColor = clBlack, HTMLALinkColor = clBlack;
    // XML
    bool XMLStandalone = true;
    std::string XMLEncoding;
    // SQL
    std::string SQLTableName;
    bool SQLCreateTable = false;
    int32_t SQLCommitRecCount = 0;
    bool SQLCommitAfterScript = false;
    std::string SQLCommitStatement;
    std::string SQLStatementTerm;
    // TXT and CSV
    bool TXTAutoCalcColWidth = false;
    int32_t TXTSpacing = 1;
    bool CSVQuoteStrings = true;
    char CSVComma = ',';

    // One of the ten HTML colours by its place in THTMLColor.
    TColor HTMLColor(THTMLColor which) const;
    TColor& HTMLColorRef(THTMLColor which);
};

// The members of the ten colours, in THTMLColor order.
inline constexpr TColor TLumarDialogState::*HTMLColorMembers[HTMLColorCount] = {
    &TLumarDialogState::HTMLBackgroundColor,       &TLumarDialogState::HTMLFontColor,
    &TLumarDialogState::HTMLHeadBackgroundColor,   &TLumarDialogState::HTMLHeadFontColor,
    &TLumarDialogState::HTMLOddRowBackgroundColor, &TLumarDialogState::HTMLEvenRowBackgroundColor,
    &TLumarDialogState::HTMLDataFontColor,         &TLumarDialogState::HTMLLinkColor,
    &TLumarDialogState::HTMLVLinkColor,            &TLumarDialogState::HTMLALinkColor,
};

inline TColor TLumarDialogState::HTMLColor(THTMLColor which) const { return this->*HTMLColorMembers[which]; }
inline TColor& TLumarDialogState::HTMLColorRef(THTMLColor which) { return this->*HTMLColorMembers[which]; }

}  // namespace lumar
