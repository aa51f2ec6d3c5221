#pragma once
// Message and file-filter texts of the export engine and its dialogs, kept in
// one place so that they can be translated together.

namespace lumar {

inline constexpr const char* LEM_ExportSourceNotAssigned = "Export source (%s) is not assigned";
inline constexpr const char* LEM_ExportSourceNotActive = "Export source (%s) is closed";
inline constexpr const char* LEM_ExportSourceEmpty = "Export source (%s) is empty";
inline constexpr const char* LEM_AllowedExportsEmpty = "Property Allowed cannot be empty";
inline constexpr const char* LEM_StopExportCaption = "Are you sure?";
inline constexpr const char* LEM_StopExportConfirm = "Do you want to abort export?";
inline constexpr const char* LEM_NewFormatValue = "New format value";
inline constexpr const char* LEM_EnterValue = "Enter Value:";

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

}  // namespace lumar
