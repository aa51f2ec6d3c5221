#pragma once
// Vocabulary of the export dialog: the thirteen export types it offers with
// their captions, file filters and extensions, the general pages a host may
// offer, and the dialog's event signatures.

#include <cstdint>
#include <functional>

#include "engine/LumarConsts.h"
#include "engine/LumarTypes.h"
#include "dialog/LumarDialogConsts.h"

namespace lumar {

class TLumarDialog;
class TLumarDialogF;
class TStringList;

// The export types, in the order of the type radio group, of the ExportType
// value in the options file and of the tables below.
enum TAllowedExport {
    aeXLS, aeWord, aeRTF, aeHTML, aeXML, aeDBF, aeTXT, aeCSV, aeDIFF, aeSylk, aeLaTeX, aeSQL, aeClipboard,
};
inline constexpr int AllowedExportCount = 13;

// A set of export types: bit n stands for ordinal n.
using TAllowedExports = uint16_t;
inline constexpr TAllowedExports AllAllowedExports = 0x1FFF;
constexpr TAllowedExports AllowedExport(TAllowedExport e) { return static_cast<TAllowedExports>(1u << e); }
constexpr bool HasAllowedExport(TAllowedExports set, TAllowedExport e) { return (set & AllowedExport(e)) != 0; }

// The general pages: fields, formats, header and footer ("colons"),
// captions, and the record-constraints tab.
enum TCommonOption { coFields, coFormats, coColons, coCaptions, coOptions };
using TCommonOptions = uint8_t;
inline constexpr TCommonOptions AllCommonOptions = 0x1F;
constexpr TCommonOptions CommonOption(TCommonOption o) { return static_cast<TCommonOptions>(1u << o); }
constexpr bool HasCommonOption(TCommonOptions set, TCommonOption o) { return (set & CommonOption(o)) != 0; }

// Caption, file filter and default extension of each type, by ordinal. The
// clipboard has no filter and no extension (empty strings).
inline constexpr const char* LumarExportCaptions[AllowedExportCount] = {
    LED_ExportType_XLS,  LED_ExportType_DOC,  LED_ExportType_RTF,  LED_ExportType_HTML,  LED_ExportType_XML,
    LED_ExportType_DBF,  LED_ExportType_TXT,  LED_ExportType_CSV,  LED_ExportType_DIFF,  LED_ExportType_SYLK,
    LED_ExportType_LaTeX, LED_ExportType_SQL, LED_ExportType_Clipboard,
};
inline constexpr const char* LumarExportFilters[AllowedExportCount] = {
    SMSExcelFilter, SMSWordFilter, SRTFFilter, SHTMLFilter, SXMLFilter, SDBFFilter, STextFilter,
    SCSVFilter,     SDIFFFilter,   SSYLKFilter, SLaTeXFilter, SSQLFilter, "",
};
inline constexpr const char* LumarExportExtensions[AllowedExportCount] = {
    "xls", "doc", "rtf", "html", "xml", "dbf", "txt", "csv", "dif", "slk", "tex", "sql", "",
};

// Names of the members, as the property registry shows them.
inline constexpr const char* AllowedExportNames[AllowedExportCount] = {
    "aeXLS", "aeWord", "aeRTF", "aeHTML", "aeXML", "aeDBF", "aeTXT", "aeCSV", "aeDIFF", "aeSylk",
    "aeLaTeX", "aeSQL", "aeClipboard",
};
inline constexpr const char* CommonOptionNames[5] = {"coFields", "coFormats", "coColons", "coCaptions", "coOptions"};

// Events of the dialog component. The export events name the running
// export as Sender; the header and footer events the window, which passes
// the lines of its memo; the stop event the dialog component.
using TLumarEvent = TNotifyEvent;
using TLRecordExportedEvent = TExportedRecordEvent;
using TLGetExportTextEvent = TGetExportTextEvent;
using TLumarGetColonEvent = std::function<void(TLumarDialogF& Sender, TStringList& Colon)>;
using TLumarDialogStopEvent = std::function<void(TLumarDialog& Sender, bool& CanContinue)>;

}  // namespace lumar
