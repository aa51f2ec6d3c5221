/*
 * Defines the wording of the export dialog as compile-time pointers to string literals, grouped by
 * the page or window part they belong to. Because the constants are inline, the source files that
 * include the header share one definition of each and none of them has to supply it. The dialog's
 * code turns a text into a QString with AnsiToQString when it sets a tab, a window title, a grid
 * head or a picker. Some texts carry a structure that code depends on: a printf-style placeholder,
 * description and pattern pairs split by "|", or array positions that stand for rows and columns.
 * New wording has to keep that structure.
 */
#pragma once
// Texts of the export dialog's window, kept in one place so that they can be
// translated together (the engine's messages, the file filters and the
// progress window's texts are in engine/LumarConsts.h).
//
// An "&" marks the keyboard accelerator of the letter after it; "&&" shows
// one "&".

namespace lumar {

// ---- window caption
inline constexpr const char* LED_Title = "Export dialog";
// ShowTitle fills the %s with the file name without its folder, so "/tmp/sales.xls" gives "Export
// dialog -- Export to [sales.xls]". A translation has to keep exactly one %s, because Format gets
// one argument, a C string. While there is no file name, LED_Title is shown instead.
inline constexpr const char* LED_AdvancedTitle = "Export dialog -- Export to [%s]";

// ---- file panel and buttons
inline constexpr const char* LED_FileName = "Destination file";
inline constexpr const char* LED_SelectFile = "Select...";
inline constexpr const char* LED_OpenAfterExport = "Open file after export";
inline constexpr const char* LED_PrintAfterExport = "Print file after export";
inline constexpr const char* LED_ExportType_Start = "&Start Export";
inline constexpr const char* LED_ExportType_Close = "&Close";
// In the table for translators; no window shows them.
inline constexpr const char* LED_CloseButtonCaption = "&Close";
inline constexpr const char* LED_ExportTitle = "Exporting...";
inline constexpr const char* LED_CancelButtonCaption = "&Cancel";

// ---- export type page
inline constexpr const char* LED_ExportType_Title = "Export &Type";
// Belongs with LED_ExportType_Load: InitializeDialog shows or hides the save and load buttons
// together, by the component's SaveLoadButtons setting.
inline constexpr const char* LED_ExportType_Save = "Save Export Options...";
inline constexpr const char* LED_ExportType_Load = "Load Export Options...";
// The leading space belongs to the text. LED_Formats_Title has the same word and accelerator
// without the space, so a new wording has to be entered in both places.
inline constexpr const char* LED_ExportType_Formats = " &Formats";
// The spaces at both ends are part of the text, as in " Constraints " and " Page Orientation ".
// They leave a gap between the words and whatever is drawn beside them.
inline constexpr const char* LED_ExportType_ExportTo = " Export to ";
inline constexpr const char* LED_ExportType_Options = "&Options";
inline constexpr const char* LED_ExportType_Constraints = " Constraints ";
inline constexpr const char* LED_ExportType_Options_GoToFirstRecord = "Go to the first record";
inline constexpr const char* LED_ExportType_Options_CurrentRecordOnly = "Current record only";
// Half of a phrase: with LED_ExportType_Options_Records after a number it reads "Skip 10 records".
// A translation has to fit both halves around the number.
inline constexpr const char* LED_ExportType_Options_SkipRecCount = "Skip";
inline constexpr const char* LED_ExportType_Options_Records = "records";
// Corresponds to a record count of 0: rbExportAllRecordsClick sets that count, while a count above
// 0 makes InitializeDialog check the "Export only" choice.
inline constexpr const char* LED_ExportType_ExportAllRecords = "Export all records";
inline constexpr const char* LED_ExportType_Options_ExportRecCount = "Export only";

// The thirteen export types, in the order of TAllowedExport.
inline constexpr const char* LED_ExportType_XLS = "MS Excel";
// Word and RTF are separate choices with separate captions, although rgExportTypeClick shows the
// same options page, tshRTF, for both.
inline constexpr const char* LED_ExportType_DOC = "MS Word";
inline constexpr const char* LED_ExportType_RTF = "RTF";
inline constexpr const char* LED_ExportType_HTML = "HTML";
inline constexpr const char* LED_ExportType_XML = "XML";
// For this type rgExportTypeClick hides the formats, the captions and the header and footer pages,
// whatever the common options say.
inline constexpr const char* LED_ExportType_DBF = "DBF";
// Text and CSV files share the page tshASCII but not the captions grid: MakeStringGrid adds
// alignment and width columns for a text file, and gives CSV just the name and the caption.
inline constexpr const char* LED_ExportType_TXT = "Text File";
inline constexpr const char* LED_ExportType_CSV = "CSV File";
inline constexpr const char* LED_ExportType_DIFF = "DIF File";
inline constexpr const char* LED_ExportType_SYLK = "SYLK File";
inline constexpr const char* LED_ExportType_LaTeX = "LaTeX";
// The formats and captions pages are hidden for SQL, but the header and footer page can still be
// shown, unlike for XML and DBF.
inline constexpr const char* LED_ExportType_SQL = "SQL";
// The desktop's clipboard, whichever system the dialog runs on.
inline constexpr const char* LED_ExportType_Clipboard = "Clipboard";

// ---- fields page
inline constexpr const char* LED_Fields_Title = "F&ields";
inline constexpr const char* LED_Fields_Available = "Available fields:";
inline constexpr const char* LED_Fields_Exported = "Exported fields:";
// One arrow moves the selected field and two arrows move the whole list. They point from the
// available fields to the exported ones, so a layout that swaps the two lists has to swap the
// arrows too.
inline constexpr const char* LED_Fields_Add = ">";
inline constexpr const char* LED_Fields_AddAll = ">>";
inline constexpr const char* LED_Fields_Remove = "<";
inline constexpr const char* LED_Fields_RemoveAll = "<<";

// ---- formats page
inline constexpr const char* LED_Formats_Title = "&Formats";
inline constexpr const char* LED_Formats_Common = "Common";
inline constexpr const char* LED_Formats_Integer = "Integer Format";
inline constexpr const char* LED_Formats_Float = "Float Format";
inline constexpr const char* LED_Formats_Date = "Date Format";
inline constexpr const char* LED_Formats_Time = "Time Format";
inline constexpr const char* LED_Formats_DateTime = "DateTime Format";
inline constexpr const char* LED_Formats_Currency = "Currency Format";
inline constexpr const char* LED_Formats_BooleanTrue = "Boolean true";
inline constexpr const char* LED_Formats_BooleanFalse = "Boolean false";
inline constexpr const char* LED_Formats_NullString = "Null string";
inline constexpr const char* LED_Formats_User = "User";
inline constexpr const char* LED_Formats_Add = "Add";
inline constexpr const char* LED_Formats_Edit = "Edit";
inline constexpr const char* LED_Formats_Delete = "Delete";
inline constexpr const char* LED_Formats_Clear = "Clear";

// ---- header and footer page
inline constexpr const char* LED_Header_Footer_Title = "Hea&der && Footer";
inline constexpr const char* LED_Header_Footer_Header = "Header text:";
inline constexpr const char* LED_Header_Footer_Footer = "Footer text:";

// ---- captions page
inline constexpr const char* LED_Captions_Title = "&Captions";
inline constexpr const char* LED_Captions_AllowCaptions = "Allow captions";
inline constexpr const char* LED_Captions_FeldName = "Field name";
// Used twice by MakeStringGrid: as the head of a grid column and, joined with the width and align
// texts, as the caption of the page's tab, for example "Caption && Width". A single "&" in one of
// these three texts would therefore turn into an accelerator on the tab.
inline constexpr const char* LED_Captions_Caption = "Caption";
inline constexpr const char* LED_Captions_Width = "Width";
inline constexpr const char* LED_Captions_Align = "Align";
// AlignText writes this into the grid for every alignment other than center and right, so it is
// also the text for a value the switch there does not name.
inline constexpr const char* LED_Align_Left = "Left";
inline constexpr const char* LED_Align_Right = "Right";
inline constexpr const char* LED_Align_Center = "Center";

// ---- Word / RTF page
inline constexpr const char* LED_RTF_Title = "Word / RTF Options";
inline constexpr const char* LED_RTF_DefaultFont = "Default font";
inline constexpr const char* LED_RTF_HeaderFont = "Row header font";
inline constexpr const char* LED_RTF_PageOrientation = " Page Orientation ";
inline constexpr const char* LED_RTF_Portrait = "Portrait";
inline constexpr const char* LED_RTF_Landscape = "Landscape";

// ---- XML page
inline constexpr const char* LED_XML_Title = "XML Options";
inline constexpr const char* LED_XML_Standalone = "Standalone";
inline constexpr const char* LED_XML_Encoding = "Encoding";

// ---- SQL page
inline constexpr const char* LED_SQL_Title = "&SQL Options";
inline constexpr const char* LED_SQL_TableOptions = "Table options";
// The escaped quotes are shown, so the user reads: Add "Create Table" statement.
inline constexpr const char* LED_SQL_AddCreateTable = "Add \"Create Table\" statement";
inline constexpr const char* LED_SQL_TableName = "Table name";
inline constexpr const char* LED_SQL_Commit = "Commit options";
// Reads as one phrase with LED_SQL_CommitAfter_02 around a number, as in "Commit after 100
// record(s)". The "(s)" covers one and many, since the text is not chosen by the count.
inline constexpr const char* LED_SQL_CommitAfter_01 = "Commit after";
inline constexpr const char* LED_SQL_CommitAfter_02 = "record(s)";
inline constexpr const char* LED_SQL_CommitAfterScript = "Commit after script";
inline constexpr const char* LED_SQL_CommitStatement = "Commit statement";
inline constexpr const char* LED_SQL_Other = "Other Options";
// SQL needs a text of its own for null values, because LED_Formats_NullString belongs to the
// formats page, which rgExportTypeClick hides for this type.
inline constexpr const char* LED_SQL_NullAs = "Export null values as";
inline constexpr const char* LED_SQL_StatementTerm = "Statement term";

// ---- HTML page
inline constexpr const char* LED_HTML_Title = "&HTML Options";
// The inner tabs of the HTML page use P, B and A as accelerators (this one, LED_HTML_Basic_Title
// and LED_HTML_Advanced_Title). Translated titles need three different letters as well.
inline constexpr const char* LED_HTML_Preview_Title = "&Preview";
inline constexpr const char* LED_HTML_Preview_DefaultText = "Default text";
inline constexpr const char* LED_HTML_Preview_NonVisitedLink = "Non-visited link";
inline constexpr const char* LED_HTML_Preview_VisitedLink = "Visited link";
inline constexpr const char* LED_HTML_Preview_ActiveLink = "Active link";
inline constexpr const char* LED_HTML_Preview_Template = "Template";
inline constexpr const char* LED_HTML_Preview_SaveTemplate = "Save as template...";
inline constexpr const char* LED_HTML_Preview_LoadTemplate = "Load template...";
// The sample table of the preview: three column heads and twelve cells,
// row by row.
inline constexpr const char* LED_HTML_Preview_Heads[3] = {"Num", "Name", "Age"};
// Four rows of three cells, so the cell at row r and column c, both from 0, is element r * 3 + c:
// row 2, column 1 is element 7, "Chen". With the size fixed at 12, one text too many does not
// compile, but one too few does and leaves a null pointer at the end.
inline constexpr const char* LED_HTML_Preview_Cells[12] = {"1", "Alice", "34", "2", "Bruno", "27",
                                                            "3", "Chen",  "45", "4", "Dana",  "31"};
inline constexpr const char* LED_HTML_Basic_Title = "&Basic";
inline constexpr const char* LED_HTML_Basic_PageTitle = "Title";
inline constexpr const char* LED_HTML_Basic_CSS = "Cascade Style Sheets using";
inline constexpr const char* LED_HTML_Basic_CSSInternal = "Internal";
inline constexpr const char* LED_HTML_Basic_CSSExternal = "External";
inline constexpr const char* LED_HTML_Basic_CSSFileName = "CSS file name";
inline constexpr const char* LED_HTML_Basic_MultiFile_Options = "Multi-file export";
inline constexpr const char* LED_HTML_Basic_MultiFile_Use = "Use multi-file export";
// Put before a number and LED_HTML_Basic_MultiFile_RecCount_02 it reads "Maximum 500 record(s) in
// single file". InitializeDialog takes a maximum above 0 as a sign that multi-file export is on.
inline constexpr const char* LED_HTML_Basic_MultiFile_RecCount_01 = "Maximum";
inline constexpr const char* LED_HTML_Basic_MultiFile_RecCount_02 = "record(s) in single file";
inline constexpr const char* LED_HTML_Basic_MultiFile_GenerateIndex = "Generate index";
inline constexpr const char* LED_HTML_Advanced_Title = "&Advanced";
inline constexpr const char* LED_HTML_Advanced_Body_Options = "Body options";
inline constexpr const char* LED_HTML_Advanced_Body_FontName = "Font name";
inline constexpr const char* LED_HTML_Advanced_Body_Background = "Background";
inline constexpr const char* LED_HTML_Advanced_Body_Attributes = "Advanced attributes";
inline constexpr const char* LED_HTML_Advanced_Table_Options = "Table options";
inline constexpr const char* LED_HTML_Advanced_Table_CellPadding = "Cell padding";
inline constexpr const char* LED_HTML_Advanced_Table_CellSpasing = "Cell spacing";
inline constexpr const char* LED_HTML_Advanced_Table_Border = "Border";
// Worded like LED_HTML_Advanced_Body_Attributes but meant for another setting: this one goes with
// the attributes of TableOptions(), the other with those of HTMLOptions(). The two can be
// translated differently.
inline constexpr const char* LED_HTML_Advanced_Table_Attributes = "Advanced attributes";
// The small buttons beside a file name edit that open a picker.
inline constexpr const char* LED_Browse = "...";

// ---- Excel page
inline constexpr const char* LED_XLS_Title = "&Excel Options";
inline constexpr const char* LED_XLS_Advanced_Title = "A&dvanced";
inline constexpr const char* LED_XLS_Page_Header = "Page header";
inline constexpr const char* LED_XLS_Page_Footer = "Page footer";
inline constexpr const char* LED_XLS_Sheet_Title = "Sheet title";
inline constexpr const char* LED_XLS_DataFormat_Title = "&Data format";
inline constexpr const char* LED_XLS_DataFormat_Styles_StripStyle_Caption = "Strip style";
inline constexpr const char* LED_XLS_DataFormat_Styles_StripStyle_None = "None";
inline constexpr const char* LED_XLS_DataFormat_Styles_StripStyle_Col = "Col";
inline constexpr const char* LED_XLS_DataFormat_Styles_StripStyle_Row = "Row";
inline constexpr const char* LED_XLS_DataFormat_Fields = "Fields";
inline constexpr const char* LED_XLS_DataFormat_Options = "Options";
inline constexpr const char* LED_XLS_DataFormat_Styles = "Styles";
inline constexpr const char* LED_XLS_DataFormat_Styles_Add = "Add style";
inline constexpr const char* LED_XLS_DataFormat_Styles_Del = "Delete style";
inline constexpr const char* LED_XLS_DataFormat_Styles_Up = "Move up";
inline constexpr const char* LED_XLS_DataFormat_Styles_Down = "Move down";
inline constexpr const char* LED_XLS_DataFormat_Styles_Save = "Save style";
inline constexpr const char* LED_XLS_DataFormat_Styles_Load = "Load style";
inline constexpr const char* LED_XLS_StyleItem = "ITEM_";
// The four option entries, in the order of the sheet parts they format.
inline constexpr const char* LED_XLS_Header = "HEADER";
inline constexpr const char* LED_XLS_Caption = "CAPTION";
inline constexpr const char* LED_XLS_Aggregate = "AGGREGATE";
inline constexpr const char* LED_XLS_Footer = "FOOTER";
// SetupPickers gives this filter to both the load and the save picker for styles, together with
// the default extension "xst". The pattern and that extension have to change together, or a newly
// saved style would not be listed under the first entry.
inline constexpr const char* LED_XLSStyleFilter = "Excel style file (*.xst)|*.xst|All files (*.*)|*.*";

// ---- the cell-format editor (the Excel page; the field-format editor)
inline constexpr const char* LED_XLS_Reset_Item = "Reset item";
inline constexpr const char* LED_XLS_Reset_All = "Reset all";
inline constexpr const char* LED_XLS_Reset_SelectedItems = "Reset selected";
inline constexpr const char* LED_XLS_Reset_All_Question_Caption = "Attention!";
// The "\r\n" splits the message into two lines, the consequence first and the question after it.
// The text has to remain a question about resetting everything, since its caption,
// LED_XLS_Reset_All_Question_Caption, says only "Attention!".
inline constexpr const char* LED_XLS_Reset_All_Question =
    "All field formats will be reset to the default values.\r\nAre you sure?";
// The two leading spaces are part of the text and set the words in from the left edge of the
// sample.
inline constexpr const char* LED_XLS_SampleCell = "  Sample cell";
inline constexpr const char* LED_XLS_Font_Title = "&Font";
inline constexpr const char* LED_XLS_Font = "Font";
inline constexpr const char* LED_XLS_FontSize = "Size";
inline constexpr const char* LED_XLS_Font_Color = "Font color";
inline constexpr const char* LED_XLS_Font_Bold = "Bold";
inline constexpr const char* LED_XLS_Font_Italic = "Italic";
inline constexpr const char* LED_XLS_Font_StrikeOut = "Strike out";
// The four underline kinds are alternatives, since an Excel cell font holds one underline value at
// a time. There is no text here for a font without an underline.
inline constexpr const char* LED_XLS_Underline_Single = "Underline single";
inline constexpr const char* LED_XLS_Underline_Single_Accounting = "Underline single accounting";
inline constexpr const char* LED_XLS_Underline_Double = "Underline double";
inline constexpr const char* LED_XLS_Underline_Double_Accounting = "Underline double accounting";
inline constexpr const char* LED_XLS_Alignment_Horizontal_Left = "Left";
inline constexpr const char* LED_XLS_Alignment_Horizontal_Center = "Center";
inline constexpr const char* LED_XLS_Alignment_Horizontal_Right = "Right";
// Here the word means the Excel alignment that repeats a cell's content across its width. It has
// nothing to do with the colors under LED_XLS_Fill_Title, so the two may need different words in
// another language.
inline constexpr const char* LED_XLS_Alignment_Horizontal_Fill = "Fill";
inline constexpr const char* LED_XLS_Alignment_Vertical_Top = "Top";
// Has a constant apart from the horizontal "Center" because some languages use different words for
// the two directions.
inline constexpr const char* LED_XLS_Alignment_Vertical_Center = "Center";
inline constexpr const char* LED_XLS_Alignment_Vertical_Bottom = "Bottom";
inline constexpr const char* LED_XLS_Borders_Title = "&Borders";
// Every side has two texts, one for the line and one for its color, so a change of wording for a
// side concerns a pair.
inline constexpr const char* LED_XLS_Border_Top = "Top border";
inline constexpr const char* LED_XLS_Border_Top_Color = "Top border color";
inline constexpr const char* LED_XLS_Border_Bottom = "Bottom border";
inline constexpr const char* LED_XLS_Border_Bottom_Color = "Bottom border color";
inline constexpr const char* LED_XLS_Border_Left = "Left border";
inline constexpr const char* LED_XLS_Border_Left_Color = "Left border color";
inline constexpr const char* LED_XLS_Border_Right = "Right border";
inline constexpr const char* LED_XLS_Border_Right_Color = "Right border color";
inline constexpr const char* LED_XLS_Fill_Title = "F&ill";
inline constexpr const char* LED_XLS_Fill_Background = "Background color";
inline constexpr const char* LED_XLS_Fill_Foreground = "Foreground color";
inline constexpr const char* LED_XLS_Aggregate_Title = "&Aggregate";
inline constexpr const char* LED_XLS_Function = "Aggregate";
inline constexpr const char* LED_XLS_Function_None = "None";
inline constexpr const char* LED_XLS_Function_Sum = "SUM";
// A label for the user and not a formula name: Excel's own function is called AVERAGE.
inline constexpr const char* LED_XLS_Function_Avg = "AVG";
inline constexpr const char* LED_XLS_Function_Min = "MIN";
inline constexpr const char* LED_XLS_Function_Max = "MAX";

// ---- ASCII page
inline constexpr const char* LED_ASCII_Title = "ASCII Options";
// The outer spaces are part of the text, here and in LED_CSV_Title. The page's own title,
// LED_ASCII_Title, covers both groups and has none.
inline constexpr const char* LED_TXT_Title = " TXT Options ";
inline constexpr const char* LED_TXT_AutoCalcColWidth = "Calculate column width";
inline constexpr const char* LED_TXT_Spacing = "Spacing";
inline constexpr const char* LED_CSV_Title = " CSV Options ";
inline constexpr const char* LED_CSV_QuoteStrings = "Quote strings";
inline constexpr const char* LED_CSV_Comma = "Comma";

// ---- pickers: titles and filters ("Description|patterns|...")
inline constexpr const char* LED_HTMLTemplateFilter = "HTML template file (*.htf)|*.htf";
// The save and the load picker for templates share one filter and the extension "htf", so these
// titles are what tells the two windows apart.
inline constexpr const char* LED_HTMLTemplateSaveTitle = "Save as HTML template";
inline constexpr const char* LED_HTMLTemplateLoadTitle = "Load HTML template";
// SetupPickers pairs this with the default extension "css". The second entry lets the user pick a
// style sheet that has some other extension.
inline constexpr const char* LED_CSSFilter = "Style sheets files (*.css)|*.css|All files (*.*)|*.*";
// One entry may hold several patterns, split by ";". The description lists the same patterns for
// the user, so a new picture type has to be added in both halves. The compiler joins the literals,
// and the "|" that ends the first one separates the two entries.
inline constexpr const char* LED_PictureFilter =
    "Pictures (*.png, *.jpg, *.jpeg, *.gif, *.svg, *.webp, *.bmp)|*.png;*.jpg;*.jpeg;*.gif;*.svg;*.webp;*.bmp|"
    "All files (*.*)|*.*";
// Serves both options pickers, with "cfg" as their default extension.
inline constexpr const char* LED_OptionsFilter = "Configuration files (*.cfg)|*.cfg|All files (*.*)|*.*";

}  // namespace lumar
