#pragma once
// Message and file-filter texts of the export engine and its dialogs, kept in
// one place so that they can be translated together.

namespace lumar {

inline constexpr const char* LEM_ExportSourceNotAssigned = "Export source (%s) is not assigned";
inline constexpr const char* LEM_ExportSourceNotActive = "Export source (%s) is closed";
inline constexpr const char* LEM_ExportSourceEmpty = "Export source (%s) is empty";
// Every field left out (large objects, hidden fields): formats whose rows
// cannot be empty (an INSERT without columns, a table without fields) stop.
inline constexpr const char* LEM_NoColumnToExport =
    "Export source (%s) has no column to export (each field is a large object, or hidden with "
    "OnlyVisibleFields); an SQL script or a dBASE table needs at least one";
// Widths and spacings are refused beyond what any reader of text takes:
// larger ones would have a run allocate or write gigabytes for a few rows.
inline constexpr int kMaxTextWidth = 32767;
// %d: the width, %s: column name, %d: the limit.
inline constexpr const char* LEM_ColumnWidthTooLarge =
    "ColumnsWidth: the width %d of column %s is more than the %d characters a reader of text takes";
// %s: the property, %d: its value, %d: the limit.
inline constexpr const char* LEM_SpacingTooLarge =
    "%s: %d blanks are more than the %d characters a reader of text takes";
inline constexpr const char* LEM_AllowedExportsEmpty = "Property Allowed cannot be empty";
inline constexpr const char* LEM_StopExportCaption = "Are you sure?";
inline constexpr const char* LEM_StopExportConfirm = "Do you want to abort export?";
inline constexpr const char* LEM_NewFormatValue = "New format value";
inline constexpr const char* LEM_EnterValue = "Enter Value:";
// Typed text that the active code page cannot hold (%1 the character, %2
// the code page number).
inline constexpr const char* LEM_CharacterNotInCodePage =
    "The character \"%1\" cannot be stored in the active code page (%2).";

// File filters: description and pattern list separated by a vertical bar.
inline constexpr const char* SMSExcelFilter = "Microsoft Excel files (*.xls)|*.xls";
inline constexpr const char* SMSWordFilter = "Microsoft Word files (*.doc)|*.doc";
inline constexpr const char* SRTFFilter = "RTF files (*.rtf)|*.rtf";
inline constexpr const char* SHTMLFilter = "HTML files (*.html, *.htm)|*.html;*.htm";
inline constexpr const char* STextFilter = "Text files (*.txt)|*.txt";
inline constexpr const char* SXMLFilter = "XML files (*.xml)|*.xml";
inline constexpr const char* SCSVFilter = "CSV files (*.csv)|*.csv";
inline constexpr const char* SDIFFFilter = "DIF files (*.dif)|*.dif";
inline constexpr const char* SSYLKFilter = "SYLK files (*.slk)|*.slk";
inline constexpr const char* SLaTeXFilter = "LaTeX files (*.tex)|*.tex";
inline constexpr const char* SSQLFilter = "SQL files (*.sql)|*.sql";
inline constexpr const char* SDBFFilter = "DBF files (*.dbf)|*.dbf";

// The progress window.
inline constexpr const char* LEDP_Caption = "Exporting...";
inline constexpr const char* LEDP_Status = "Status";
inline constexpr const char* LEDP_Time = "Time";
inline constexpr const char* LEDP_Speed = "Speed";
inline constexpr const char* LEDP_Preparing = "Preparing...";
inline constexpr const char* LEDP_Skipping = "Skipping...";
inline constexpr const char* LEDP_Skipped = "Skipped";
inline constexpr const char* LEDP_Exporting = "Exporting...";
inline constexpr const char* LEDP_Exported = "Exported";
inline constexpr const char* LEDP_Fetching = "Fetching...";
inline constexpr const char* LEDP_Fetched = "Fetched";
inline constexpr const char* LEDP_Pause = "Pause";
inline constexpr const char* LEDP_Cancel = "Cancel";
inline constexpr const char* LEDP_OK = "OK";
inline constexpr const char* LEDP_Aborted = "Aborted";
inline constexpr const char* LEDP_Finished = "Finished";
inline constexpr const char* LEDP_RowsPerSec = "%d rows/sec";
// Elapsed time: h hours (all of them, past 24 too), nn minutes, ss seconds.
inline constexpr const char* LEDP_TimeFormat = "h:nn:ss";

// Workbook format previews.
inline constexpr const char* LED_XLS_Border_None = "None";
inline constexpr const char* LED_XLS_Fill_Pattern_None = "None";

}  // namespace lumar
