// Every visible text of the export dialog window, from the message table
// (dialog/LumarDialogConsts.h), assigned once when the window is created.
//
// Buttons, check boxes, tabs and labels with a partner control show an "&"
// as the accelerator of the next letter; group titles are shown without the
// blanks the table puts around them, as Qt frames its titles itself.

#include <QGroupBox>

#include "dialog/LumarDialogForm.h"

namespace lumar {

namespace {

// SetCaptions walks the window page by page and gives each control its text, and three small
// helpers do the repeated work: T converts a message from the code page, Tab captions a page
// through the tab widget that holds it, and Title trims a frame's title. The controls must all
// exist before the call, since their pointers are used unchecked, and the code page must already
// be the right one, since the texts are converted once. Besides texts it sets one selection, that
// of the strip-style group.
QString T(const char* message) { return AnsiToQString(message); }

// Looks the tab up by its page instead of a fixed number, so the captions stay right when tabs are
// added or reordered. The page must belong to the tab widget given: otherwise indexOf returns -1
// and Qt ignores the call.
void Tab(QTabWidget* pages, QWidget* page, const char* message) { pages->setTabText(pages->indexOf(page), T(message)); }

// Only blanks at the two ends go; those between words stay. The radio groups pass through here
// too, being group boxes themselves.
void Title(QGroupBox* group, const char* message) { group->setTitle(T(message).trimmed()); }

}  // namespace

// Does not look at the chosen export type: the texts of all pages are set, whether or not a page
// is offered at the moment.
void TLumarDialogF::SetCaptions() {
    // file panel and buttons
    laFileName->setText(T(LED_FileName));
    // LED_SelectFile is shared with the two font buttons of the RTF page, so a change of that
    // message shows in three places.
    bBrowse->setText(T(LED_SelectFile));
    // Qt reads "&" in a button's text as the accelerator mark, so a message that is to show a real
    // ampersand has to contain "&&".
    chShowFile->setText(T(LED_OpenAfterExport));
    chPrintFile->setText(T(LED_PrintAfterExport));
    bStart->setText(T(LED_ExportType_Start));
    bCancel->setText(T(LED_ExportType_Close));

    // export type
    Tab(Pages, tshExportType, LED_ExportType_Title);
    bSaveOptions->setText(T(LED_ExportType_Save));
    bLoadOptions->setText(T(LED_ExportType_Load));
    Tab(pcExportType, tshExportFormats, LED_ExportType_Formats);
    // Sets the frame's title alone. Unlike the page-orientation and strip-style groups, this one
    // gets no item captions here.
    Title(rgExportType, LED_ExportType_ExportTo);
    Tab(pcExportType, tshExportOptions, LED_ExportType_Options);
    Title(gbExportConstraints, LED_ExportType_Constraints);
    chGoToFirstRecord->setText(T(LED_ExportType_Options_GoToFirstRecord));
    chCurrentRecordOnly->setText(T(LED_ExportType_Options_CurrentRecordOnly));
    // The text comes in two pieces, so a translation has to make sense piece by piece. The second
    // piece, LED_ExportType_Options_Records, is used again for the export limit below.
    laSkipRecCount_01->setText(T(LED_ExportType_Options_SkipRecCount));
    laSkipRecCount_02->setText(T(LED_ExportType_Options_Records));
    rbExportAllRecords->setText(T(LED_ExportType_ExportAllRecords));
    // For the limit, the radio button's own caption takes the part of the first piece.
    rbExportOnly->setText(T(LED_ExportType_Options_ExportRecCount));
    laExportRecCount_02->setText(T(LED_ExportType_Options_Records));

    // fields
    Tab(Pages, tshFields, LED_Fields_Title);
    laAvailableFields->setText(T(LED_Fields_Available));
    laExportedFields->setText(T(LED_Fields_Exported));
    bAddOneExportedField->setText(T(LED_Fields_Add));
    bAddAllExportedField->setText(T(LED_Fields_AddAll));
    bDelOneExportedField->setText(T(LED_Fields_Remove));
    bDelAllExportedField->setText(T(LED_Fields_RemoveAll));

    // formats
    Tab(Pages, tshFormats, LED_Formats_Title);
    Title(gbStandardFormats, LED_Formats_Common);
    laIntegerFormat->setText(T(LED_Formats_Integer));
    laFloatFormat->setText(T(LED_Formats_Float));
    laDateFormat->setText(T(LED_Formats_Date));
    laTimeFormat->setText(T(LED_Formats_Time));
    laDateTimeFormat->setText(T(LED_Formats_DateTime));
    laCurrencyFormat->setText(T(LED_Formats_Currency));
    laBooleanTrue->setText(T(LED_Formats_BooleanTrue));
    laBooleanFalse->setText(T(LED_Formats_BooleanFalse));
    laNullString->setText(T(LED_Formats_NullString));
    Title(gbUserFormat, LED_Formats_User);
    bAddUserFormat->setText(T(LED_Formats_Add));
    bEditUserFormat->setText(T(LED_Formats_Edit));
    bDeleteUserFormat->setText(T(LED_Formats_Delete));
    bClearUserFormats->setText(T(LED_Formats_Clear));

    // header and footer
    Tab(Pages, tshHeaderFooter, LED_Header_Footer_Title);
    laHeader->setText(T(LED_Header_Footer_Header));
    laFooter->setText(T(LED_Header_Footer_Footer));

    // captions (the grid's titles and the tab's caption follow the type)
    Tab(Pages, tshCaptions, LED_Captions_Title);
    chAllowCaptions->setText(T(LED_Captions_AllowCaptions));

    // Word / RTF
    Tab(Pages, tshRTF, LED_RTF_Title);
    laRTFDefaultFont->setText(T(LED_RTF_DefaultFont));
    laRTFHeaderFont->setText(T(LED_RTF_HeaderFont));
    bRTFDefaultFont->setText(T(LED_SelectFile));
    bRTFHeaderFont->setText(T(LED_SelectFile));
    Title(rgRTFPageOrientation, LED_RTF_PageOrientation);
    // The captions go to the items by position, and SetRTFPageOrientation selects by the enum's
    // ordinal. Swapping the two texts would make the group show the opposite of what is stored.
    rgRTFPageOrientation->SetItemCaptions({T(LED_RTF_Portrait), T(LED_RTF_Landscape)});

    // XML
    Tab(Pages, tshXML, LED_XML_Title);
    chXMLStandalone->setText(T(LED_XML_Standalone));
    laXMLEncoding->setText(T(LED_XML_Encoding));

    // SQL
    Tab(Pages, tshSQL, LED_SQL_Title);
    Title(gbSQLTableOptions, LED_SQL_TableOptions);
    chSQLCreateTable->setText(T(LED_SQL_AddCreateTable));
    laSQLTableName->setText(T(LED_SQL_TableName));
    Title(gbSQLCommit, LED_SQL_Commit);
    // Again a text in two pieces, this time with a second piece of its own.
    laSQLCommitRecCount_01->setText(T(LED_SQL_CommitAfter_01));
    laSQLCommitRecCount_02->setText(T(LED_SQL_CommitAfter_02));
    chSQLCommitAfterScript->setText(T(LED_SQL_CommitAfterScript));
    laSQLCommitStatement->setText(T(LED_SQL_CommitStatement));
    Title(gbSQLMisc, LED_SQL_Other);
    // This label and laNullString on the formats page have separate messages but stand for the
    // same value, FState.NullString.
    laSQLNullString->setText(T(LED_SQL_NullAs));
    laSQLStatementTerm->setText(T(LED_SQL_StatementTerm));

    // HTML
    Tab(Pages, tshHTML, LED_HTML_Title);
    Tab(pcHTML, tshHTMLPreview, LED_HTML_Preview_Title);
    laHTMLFont->setText(T(LED_HTML_Preview_DefaultText));
    laHTMLLink->setText(T(LED_HTML_Preview_NonVisitedLink));
    laHTMLVLink->setText(T(LED_HTML_Preview_VisitedLink));
    laHTMLALink->setText(T(LED_HTML_Preview_ActiveLink));
    // The bounds 3 and 12 must fit both the label arrays and the message arrays; nothing checks
    // them, so a table with more columns or rows needs all of them changed.
    for (int i = 0; i < 3; ++i) laHTMLHead[i]->setText(T(LED_HTML_Preview_Heads[i]));
    for (int i = 0; i < 12; ++i) laHTMLData[i]->setText(T(LED_HTML_Preview_Cells[i]));
    laHTMLTemplate->setText(T(LED_HTML_Preview_Template));
    bHTMLSaveTemplate->setText(T(LED_HTML_Preview_SaveTemplate));
    bHTMLLoadTemplate->setText(T(LED_HTML_Preview_LoadTemplate));
    Tab(pcHTML, tshHTMLBasic, LED_HTML_Basic_Title);
    laHTMLTitle->setText(T(LED_HTML_Basic_PageTitle));
    Title(gbHTMLUsingCSS, LED_HTML_Basic_CSS);
    rbInternal->setText(T(LED_HTML_Basic_CSSInternal));
    rbExternal->setText(T(LED_HTML_Basic_CSSExternal));
    laHTMLCSSFileName->setText(T(LED_HTML_Basic_CSSFileName));
    // LED_Browse also captions the button for the background, further down.
    btnHTMLCSSFileName->setText(T(LED_Browse));
    Title(gbHTMLMultifileOptions, LED_HTML_Basic_MultiFile_Options);
    chHTMLUseMultifile->setText(T(LED_HTML_Basic_MultiFile_Use));
    laHTMLFileRecCount_01->setText(T(LED_HTML_Basic_MultiFile_RecCount_01));
    laHTMLFileRecCount_02->setText(T(LED_HTML_Basic_MultiFile_RecCount_02));
    chHTMLGenerateIndex->setText(T(LED_HTML_Basic_MultiFile_GenerateIndex));
    Tab(pcHTML, tshHTMLAdvanced, LED_HTML_Advanced_Title);
    Title(gbHTMLBodyOptions, LED_HTML_Advanced_Body_Options);
    laHTMLFontName->setText(T(LED_HTML_Advanced_Body_FontName));
    laHTMLBackground->setText(T(LED_HTML_Advanced_Body_Background));
    btnHTMLBackground->setText(T(LED_Browse));
    laHTMLBodyAdvanced->setText(T(LED_HTML_Advanced_Body_Attributes));
    Title(gbHTMLTableOptions, LED_HTML_Advanced_Table_Options);
    laHTMLCellPadding->setText(T(LED_HTML_Advanced_Table_CellPadding));
    laHTMLCellSpacing->setText(T(LED_HTML_Advanced_Table_CellSpasing));
    laHTMLBorderWidth->setText(T(LED_HTML_Advanced_Table_Border));
    laHTMLTableAdvanced->setText(T(LED_HTML_Advanced_Table_Attributes));

    // Excel
    Tab(Pages, tshXLS, LED_XLS_Title);
    Tab(pcXLS, tshXLSDataFormat, LED_XLS_DataFormat_Title);
    Tab(pcXLS, tshXLSAdvanced, LED_XLS_Advanced_Title);
    laXLSPageHeader->setText(T(LED_XLS_Page_Header));
    laXLSPageFooter->setText(T(LED_XLS_Page_Footer));
    laXLSSheetTitle->setText(T(LED_XLS_Sheet_Title));
    Title(rgXLSStripStyle, LED_XLS_DataFormat_Styles_StripStyle_Caption);
    // The order must be that of TxlsStripStyle, because the item index is cast to the enum and
    // back. The items already exist, created without text by CreateXLSStylesTab.
    rgXLSStripStyle->SetItemCaptions({T(LED_XLS_DataFormat_Styles_StripStyle_None),
                                      T(LED_XLS_DataFormat_Styles_StripStyle_Col),
                                      T(LED_XLS_DataFormat_Styles_StripStyle_Row)});
    // Takes the selection from the Excel export, not from FState. ShowState and SetXLSStripStyle
    // set the same group from the state, so whichever runs last decides what is shown.
    rgXLSStripStyle->SetItemIndex(XLSExp.StripStyle());
    // These three tabs belong to the inner tab widget, pcXLSFormats, which itself sits on the
    // data-format tab of pcXLS; passing pcXLS here would leave them without captions.
    Tab(pcXLSFormats, tshXLSFields, LED_XLS_DataFormat_Fields);
    Tab(pcXLSFormats, tshXLSOptions, LED_XLS_DataFormat_Options);
    Tab(pcXLSFormats, tshXLSStyles, LED_XLS_DataFormat_Styles);
    // The style buttons show only a sign or an icon, so their messages become tool tips. A tool
    // tip knows no accelerators and would show an "&" as written.
    tbtAddXLSStyle->setToolTip(T(LED_XLS_DataFormat_Styles_Add));
    tbtDelXLSStyle->setToolTip(T(LED_XLS_DataFormat_Styles_Del));
    tbtUpXLSStyle->setToolTip(T(LED_XLS_DataFormat_Styles_Up));
    tbtDownXLSStyle->setToolTip(T(LED_XLS_DataFormat_Styles_Down));
    tbtSaveXLSStyle->setToolTip(T(LED_XLS_DataFormat_Styles_Save));
    tbtLoadXLSStyle->setToolTip(T(LED_XLS_DataFormat_Styles_Load));
    // The format editor captions its own controls, so it must have been created by CreateXLSPage
    // before this point.
    XLSEditor->SetCaptions();

    // ASCII
    Tab(Pages, tshASCII, LED_ASCII_Title);
    // TXT and CSV share one tab, each in its own frame, and both frames are captioned together.
    Title(gbTXTOptions, LED_TXT_Title);
    chTXTAutoCalcColWidth->setText(T(LED_TXT_AutoCalcColWidth));
    laTXTSpacing->setText(T(LED_TXT_Spacing));
    Title(gbCSVOptions, LED_CSV_Title);
    chCSVQuoteStrings->setText(T(LED_CSV_QuoteStrings));
    laCSVComma->setText(T(LED_CSV_Comma));
}

}  // namespace lumar
