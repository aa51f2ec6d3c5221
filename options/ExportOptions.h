#pragma once
// What the user chose in the export dialog, as plain data, without a window:
// the export type, the dialog state, the exported fields, user formats,
// header and footer, the captions grid, the RTF fonts and the three lists of
// Excel cell formats. The dialog window reads itself into this record and
// back; the options file (ExportOptionsFile.h) is written from it and read
// into it; and starting an export copies it into the component of the type
// (CopyToExport). The command line's --options runs the same three steps
// without a window, so a file saved in the dialog and run from a script
// configures the export exactly as Start in the dialog does.
//
// This layer links no Qt: lumar-export uses it on a server.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "dialog/LumarDialogState.h"
#include "dialog/LumarDialogTypes.h"
#include "formats/LumarASCII.h"
#include "formats/LumarClipboard.h"
#include "formats/LumarDBF.h"
#include "formats/LumarLaTeX.h"
#include "formats/LumarSQL.h"
#include "formats/LumarXML.h"
#include "formats/html/LumarHTML.h"
#include "formats/html/LumarHTMLTemplateFile.h"
#include "formats/rtf/LumarRTF.h"
#include "xls/LumarXLS.h"

namespace lumar {

// A column of the dialog's column list, as the options need it.
struct TOptionsColumn {
    std::string Name;
    bool IsBlob = false;           // a large object: not exported without a choice
    TLumarColAlign Align = ecaLeft;
    int32_t Width = 0;
};

// A row of the captions grid: field name, caption, and the alignment and
// width cells (used by the types whose grid has those columns).
struct TCaptionRow {
    std::string Name, Caption, Align, Width;
};

// An entry of an Excel format list: its caption and its format (a
// TxlsFieldFormat), shared with the window's list item that shows it.
struct TXlsEntry {
    std::string Caption;
    std::shared_ptr<TxlsFormat> Format;
};

// The four option entries, in the order of the sheet parts.
inline constexpr int XlsOptionCount = 4;

struct TExportOptions {
    // ---- the dialog component: what it offers and its starting values
    TAllowedExports Allowed = AllAllowedExports;
    TCommonOptions Common = AllCommonOptions;
    // FileName, ShowFile ... AllowCaptions and the nine formats of the
    // component (the defaults of a load).
    TLumarDialogState Defaults;
    std::vector<TOptionsColumn> Columns;

    // ---- the user's choices
    TAllowedExport Type = aeXLS;
    TLumarDialogState State;
    std::vector<std::string> Exported;   // exported fields in order; empty: every field but blobs
    std::vector<std::pair<std::string, std::string>> UserFormats;
    std::vector<std::string> Header, Footer;
    std::vector<TCaptionRow> Grid;
    TFont RTFDefaultFont, RTFHeaderFont;
    std::vector<TXlsEntry> XlsFields, XlsOptions, XlsStyles;

    // Pages shown for the current type (the options file writes their
    // sections only then).
    bool FormatsShown() const;
    bool HeaderFooterShown() const;
    bool CaptionsShown() const;
    // Whether the captions grid of the current type has these columns.
    bool GridHasAlign() const;
    bool GridHasWidth() const;
    // Selects `type` when the dialog offers it (false otherwise); a changed
    // type lays the grid out anew (alignment and width from the columns).
    bool SetType(TAllowedExport type);
    void ResetGridColumns();
};

// The nine export components of the dialog, set up as the dialog sets them
// up (the RTF fonts, the HTML colours, the LaTeX code page ...).
struct TEmbeddedExports {
    TLumarXLS XLSExp;
    TLumarRTF RTFExp;
    TLumarHTML HTMLExp;
    TLumarXML XMLExp;
    TLumarDBF DBFExp;
    TLumarLaTeX LaTeXExp;
    TLumarSQL SQLExp;
    TLumarASCII ASCIIExp;
    TLumarClipboard ClipExp;

    TEmbeddedExports();
    // The component that serves `type`.
    TLumar& ExportFor(TAllowedExport type);
};

// The option entries' starting formats (the header, caption, aggregate and
// footer formats of `xls`) and one default field entry per column.
void FillXlsEntries(TExportOptions& o, const TLumarXLS& xls);

// Gives every Excel entry its defaults, the CAPTION entry bold; the strip
// styles stay in the list.
void ResetAllXlsEntries(TExportOptions& o);
void ResetXlsEntry(TXlsEntry& entry);

// The exported field names of a start: the chosen ones, or else every
// column that is not a large object.
std::vector<std::string> FieldsToExport(const TExportOptions& o);

// Copies the options of o.Type into its component of `x` (the settings of
// the type, the Excel formats, the common settings and the captions grid)
// and returns the component. The source references are the caller's.
TLumar& CopyToExport(const TExportOptions& o, TEmbeddedExports& x, bool autoCalcStrType);

// Where each of the ten colours of the dialog's HTML page (in THTMLColor
// order) stands among an HTML template's colours, and so in the export.
inline constexpr TColor THTMLTemplateColors::*HTMLTemplatePlaces[HTMLColorCount] = {
    &THTMLTemplateColors::BackgroundColor,   &THTMLTemplateColors::FontColor,
    &THTMLTemplateColors::HeadersRowBgColor, &THTMLTemplateColors::HeadersRowFontColor,
    &THTMLTemplateColors::OddRowBgColor,     &THTMLTemplateColors::TableBgColor,
    &THTMLTemplateColors::TableFontColor,    &THTMLTemplateColors::LinkColor,
    &THTMLTemplateColors::VLinkColor,        &THTMLTemplateColors::ALinkColor,
};

// The ten colours of the dialog's HTML page into the HTML export.
void CopyHTMLColors(const TLumarDialogState& s, TLumarHTML& h);

// The table name of an SQL script without one: the file name without folder
// and extension, in upper case.
std::string TableNameFromFile(const std::string& fileName);

}  // namespace lumar
