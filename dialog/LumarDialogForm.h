#pragma once
// TLumarDialogF: the window of the export dialog. Top to bottom a file
// panel, the pages and a button panel. The user picks one of the offered
// export types; the pages of that type and the general pages the host
// offers are shown, the others hidden (hidden pages keep their state).
//
// The window's settings are its dialog state (TLumarDialogState): each
// value is kept equal to one control. A setter stores a value and updates
// its control only when the value differs from the stored one, and the
// control's change handler calls the setter, so typing fast or switching
// types back and forth never loses or mixes up a value. The rest of what
// the user chooses lives in the controls themselves: the field lists and
// user formats, the captions grid, the header and footer memos, and the
// two RTF fonts, which live in RTFExp.
//
// The window owns one export component per format (XLSExp ... ClipExp),
// created with it; an export copies the dialog state into the component of
// the chosen type and runs it.
//
// The code is split by concern:
//   LumarDialogForm.cpp         creation, InitializeDialog, type changes,
//                               title, file name, record range, closing
//   LumarDialogLayout.cpp       the controls of the file panel and the
//                               general pages, and their layout
//   LumarDialogFormatPages.cpp  the controls of the format pages
//   LumarDialogTexts.cpp        every visible text (SetCaptions)
//   LumarDialogState.cpp        the setters of the dialog state
//   LumarDialogHTMLPage.cpp     the HTML colours, templates and pickers,
//                               the RTF fonts
//   LumarDialogFieldsPage.cpp   moving fields, user formats, captions grid
//   LumarDialogXLSPage.cpp      the Excel page: its three format lists
//                               around the cell-format editor
//                               (XlsFormatEditor.h), strip styles, style
//                               files
//   LumarDialogOptions.cpp      the options file (options/), and the
//                               dialog read into and from TExportOptions
//   LumarDialogStart.cpp        starting an export

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cstdint>
#include <optional>
#include <string>

#include "dialog/LumarCaptionsGrid.h"
#include "dialog/LumarDialogState.h"
#include "dialog/LumarDialogTypes.h"
#include "dialog/XlsFormatEditor.h"
#include "options/ExportOptions.h"
#include "ui/Controls.h"
#include "ui/DragDropList.h"
#include "ui/Forms.h"
#include "ui/PaintBox.h"
#include "ui/QtText.h"
#include "ui/Questions.h"
#include "ui/RadioGroup.h"

class QGroupBox;
class QToolButton;
class QTreeWidgetItem;

namespace lumar {

class TDataSet;
class TDBGrid;
class TListView;
class TStringGrid;
class TLumarDialog;
class TLumarDialogProgressF;

// The nine embedded export components (XLSExp ... ClipExp) are the
// TEmbeddedExports base, set up as the command line's --options sets up its
// own, so that both export alike.
class TLumarDialogF : public TForm, public TEmbeddedExports {
public:
    // Creates the controls and the embedded exports and runs
    // InitializeDialog. The dialog's column list must be filled.
    explicit TLumarDialogF(TLumarDialog& dialog, QWidget* parent = nullptr);
    ~TLumarDialogF() override;

    // ---- the owning component and its settings
    TLumarDialog& GetDialog() const { return FDialog; }
    TDataSet* GetDataSet() const;
    TListView* GetListView() const;
    TDBGrid* GetDBGrid() const;
    TStringGrid* GetStringGrid() const;
    TLumarSource GetExportSource() const;
    bool GetAutoChangeFileExt() const;
    bool GetSaveLoadButtons() const;
    TCommonOptions GetCommonOptions() const;
    bool GetConfirmAbort() const;
    bool GetAutoSaveOptions() const;
    bool GetAutoLoadOptions() const;

    // ---- the dialog state
    const TLumarDialogState& State() const { return FState; }
    // The value carried by the selected type item.
    TAllowedExport GetExportType() const;
    // Selects the item carrying `value` (nothing changes when none does);
    // a change of selection runs the type-change rules.
    void SetExportType(TAllowedExport value);
    void SetFileName(const std::string& v);
    void SetShowFile(bool v);
    void SetPrintFile(bool v);
    void SetOptionsFileName(const std::string& v);
    void SetGoToFirstRecord(bool v);
    void SetCurrentRecordOnly(bool v);
    void SetExportRecCount(int32_t v);
    void SetSkipRecCount(int32_t v);
    void SetAllowCaptions(bool v);
    void SetIntegerFmt(const std::string& v);
    void SetFloatFmt(const std::string& v);
    void SetDateFmt(const std::string& v);
    void SetTimeFmt(const std::string& v);
    void SetDateTimeFmt(const std::string& v);
    void SetCurrencyFmt(const std::string& v);
    void SetBooleanTrue(const std::string& v);
    void SetBooleanFalse(const std::string& v);
    void SetNullString(const std::string& v);
    void SetRTFPageOrientation(TLumarPageOrientation v);
    void SetXLSPageHeader(const std::string& v);
    void SetXLSPageFooter(const std::string& v);
    void SetXLSSheetTitle(const std::string& v);
    void SetXLSStripStyle(TxlsStripStyle v);
    void SetHTMLTitle(const std::string& v);
    void SetHTMLUsingCSS(TUsingCSS v);
    void SetHTMLCSSFileName(const std::string& v);
    void SetHTMLFileRecCount(int32_t v);
    void SetHTMLGenerateIndex(bool v);
    void SetHTMLFontName(const std::string& v);
    void SetHTMLBackground(const std::string& v);
    void SetHTMLBodyAdvanced(const std::string& v);
    void SetHTMLTableAdvanced(const std::string& v);
    void SetHTMLCellPadding(int32_t v);
    void SetHTMLCellSpacing(int32_t v);
    void SetHTMLBorderWidth(int32_t v);
    void SetHTMLColor(THTMLColor which, TColor v);
    void SetXMLStandalone(bool v);
    void SetXMLEncoding(const std::string& v);
    void SetSQLTableName(const std::string& v);
    void SetSQLCreateTable(bool v);
    void SetSQLCommitRecCount(int32_t v);
    void SetSQLCommitAfterScript(bool v);
    void SetSQLCommitStatement(const std::string& v);
    void SetSQLStatementTerm(const std::string& v);
    void SetTXTAutoCalcColWidth(bool v);
    void SetTXTSpacing(int32_t v);
    void SetCSVQuoteStrings(bool v);
    void SetCSVComma(char v);

    // ---- window behaviour
    void InitializeDialog();
    void ShowTitle();
    void ChangeFileExtension();
    void FillAllowedExports();
    void ResetStandardFormats();
    void ShowButtons();
    // The type-change rules (a click on rgExportType).
    void rgExportTypeClick();
    // Assigns every visible text.
    void SetCaptions();
    // Whether `page` (a page of Pages) is shown for the current type.
    bool PageShown(const QWidget* page) const;
    void bBrowseClick();
    void rbExportAllRecordsClick();
    void rbExportOnlyClick();

    // ---- HTML and RTF pages
    void HTMLFillColors();
    void SetCustomTemplate();
    // The ten colours of the dialog into HTMLExp.
    void CopyHTMLColorsToExport();
    void cbxHTMLTemplateChange();
    // The colour picker on one of the ten colours; a confirmed colour is
    // set and the template becomes Custom.
    void PickHTMLColor(THTMLColor which);
    void chHTMLUseMultifileClick();
    void btnHTMLCSSFileNameClick();
    void btnHTMLBackgroundClick();
    void bHTMLSaveTemplateClick();
    void bHTMLLoadTemplateClick();
    void bRTFDefaultFontClick();
    void bRTFHeaderFontClick();

    // ---- fields, formats and captions pages
    void FillFields();
    void MakeStringGrid();
    int GetIndexOfNewAvailableFields(const QTreeWidgetItem* item) const;
    void bAddOneExportedFieldClick();
    void bAddAllExportedFieldClick();
    void bDelOneExportedFieldClick();
    void bDelAllExportedFieldClick();
    bool FieldsListDragOver(QObject* source) const;
    void lstAvailableFieldsDragDrop(QObject* source, const QPoint& position);
    void lstExportedFieldsDragDrop(QObject* source, const QPoint& position);
    void cbxFormatFieldsChange();
    void bAddUserFormatClick();
    void bEditUserFormatClick();
    void bDeleteUserFormatClick();
    void bClearUserFormatsClick();
    void ShowFormatButtons();
    void chAllowCaptionsClick();
    // Adds a user-format entry (field name, "=", picture), selected.
    QTreeWidgetItem* AddUserFormatItem(const QString& fieldName, const QString& format);
    // The exported (or available) field names, in list order.
    QStringList ListCaptions(const QTreeWidget* list) const;

    // ---- the Excel page
    void FillXLSLists();
    void AddXLSFieldEntry(const QString& fieldName);
    void CorrectXLSFieldsList();
    void PrepareXLSPage();
    // The list of the active tab of pcXLSFormats (nullptr: none).
    QTreeWidget* CurrXLSListView() const;
    void pcXLSFormatsChange();
    void XLSShowStyleButtons();
    void XLSRenumStyles();
    void tbtAddXLSStyleClick();
    void tbtDelXLSStyleClick();
    void tbtUpXLSStyleClick();
    void tbtDownXLSStyleClick();
    void tbtSaveXLSStyleClick();
    void tbtLoadXLSStyleClick();
    void XLSSaveStyle(const std::string& fileName);
    void XLSLoadStyle(const std::string& fileName);
    // Resets every entry of the three lists, without asking.
    void XLSResetAllItems_A();
    // Adds a strip style entry holding `format`, captioned `caption`.
    QTreeWidgetItem* AddXLSStyleEntry(const QString& caption, std::shared_ptr<TxlsFormat> format);

    // ---- the options file
    // The dialog as plain options, and back (RTF fonts, Excel entries ...).
    TExportOptions ExtractOptions() const;
    void ApplyOptions(const TExportOptions& o);
    void SaveExportOptions(const std::string& fileName);
    void LoadExportOptions(const std::string& fileName);
    void bSaveOptionsClick();
    void bLoadOptionsClick();

    // ---- starting an export
    void bStartClick();

    // The component of the running (or last) export.
    TLumar* CurrentExport() const { return FCurrentExport; }

    // ---- pickers (what each opens with)
    TFileRequest sdExportFile, odHTMLCSS, opdHTMLBackground, sdHTMLTemplate, odHTMLTemplate, sdOptions, odOptions,
        odXLSStyle, sdXLSStyle;

    // ---- controls: file panel and buttons
    QLabel* laFileName;
    QLineEdit* edFileName;
    QPushButton* bBrowse;
    QCheckBox* chShowFile;
    QCheckBox* chPrintFile;
    QPushButton* bStart;
    QPushButton* bCancel;
    QTabWidget* Pages;

    // export type page
    QWidget* tshExportType;
    QTabWidget* pcExportType;
    QWidget* tshExportFormats;
    QWidget* tshExportOptions;
    TRadioGroup* rgExportType;
    QPushButton* bSaveOptions;
    QPushButton* bLoadOptions;
    QGroupBox* gbExportConstraints;
    QCheckBox* chGoToFirstRecord;
    QCheckBox* chCurrentRecordOnly;
    QLabel* laSkipRecCount_01;
    TNumberEdit* edSkipRecCount;
    QLabel* laSkipRecCount_02;
    QRadioButton* rbExportAllRecords;
    QRadioButton* rbExportOnly;
    TNumberEdit* edExportRecCount;
    QLabel* laExportRecCount_02;

    // fields page
    QWidget* tshFields;
    QLabel* laAvailableFields;
    QLabel* laExportedFields;
    TDragDropList* lstAvailableFields;
    TDragDropList* lstExportedFields;
    QPushButton* bAddOneExportedField;
    QPushButton* bAddAllExportedField;
    QPushButton* bDelOneExportedField;
    QPushButton* bDelAllExportedField;

    // formats page
    QWidget* tshFormats;
    QGroupBox* gbStandardFormats;
    QLabel* laIntegerFormat;
    QLabel* laFloatFormat;
    QLabel* laDateFormat;
    QLabel* laTimeFormat;
    QLabel* laDateTimeFormat;
    QLabel* laCurrencyFormat;
    QLabel* laBooleanTrue;
    QLabel* laBooleanFalse;
    QLabel* laNullString;
    QLineEdit* edIntegerFormat;
    QLineEdit* edFloatFormat;
    QLineEdit* edDateFormat;
    QLineEdit* edTimeFormat;
    QLineEdit* edDateTimeFormat;
    QLineEdit* edCurrencyFormat;
    QLineEdit* edBooleanTrue;
    QLineEdit* edBooleanFalse;
    QLineEdit* edNullString;
    QGroupBox* gbUserFormat;
    QComboBox* cbxFormatFields;
    QComboBox* cbxUserFormats;
    QTreeWidget* lstUserFormats;
    QPushButton* bAddUserFormat;
    QPushButton* bEditUserFormat;
    QPushButton* bDeleteUserFormat;
    QPushButton* bClearUserFormats;

    // header and footer page
    QWidget* tshHeaderFooter;
    QLabel* laHeader;
    QPlainTextEdit* memHeader;
    QLabel* laFooter;
    QPlainTextEdit* memFooter;

    // captions page
    QWidget* tshCaptions;
    TCaptionsGrid* sgrCaptions;
    QCheckBox* chAllowCaptions;

    // Word / RTF page
    QWidget* tshRTF;
    QLabel* laRTFDefaultFont;
    TPaintBox* pbRTFDefaultFont;
    QPushButton* bRTFDefaultFont;
    QLabel* laRTFHeaderFont;
    TPaintBox* pbRTFHeaderFont;
    QPushButton* bRTFHeaderFont;
    TRadioGroup* rgRTFPageOrientation;

    // XML page
    QWidget* tshXML;
    QCheckBox* chXMLStandalone;
    QLabel* laXMLEncoding;
    QLineEdit* edXMLEncoding;

    // SQL page
    QWidget* tshSQL;
    QGroupBox* gbSQLTableOptions;
    QCheckBox* chSQLCreateTable;
    QLabel* laSQLTableName;
    QLineEdit* edSQLTableName;
    QGroupBox* gbSQLCommit;
    QLabel* laSQLCommitRecCount_01;
    TNumberEdit* edSQLCommitRecCount;
    QLabel* laSQLCommitRecCount_02;
    QCheckBox* chSQLCommitAfterScript;
    QLabel* laSQLCommitStatement;
    QLineEdit* edSQLCommitStatement;
    QGroupBox* gbSQLMisc;
    QLabel* laSQLNullString;
    QLineEdit* edSQLNullString;
    QLabel* laSQLStatementTerm;
    QLineEdit* edSQLStatementTerm;

    // HTML page
    QWidget* tshHTML;
    QTabWidget* pcHTML;
    QWidget* tshHTMLPreview;
    QFrame* paHTMLBackground;
    QLabel* laHTMLFont;
    QLabel* laHTMLLink;
    QLabel* laHTMLVLink;
    QLabel* laHTMLALink;
    QFrame* paHTMLColumnHead[3];
    QLabel* laHTMLHead[3];
    QFrame* paHTMLOddRowCol[6];
    QFrame* paHTMLEvenRowCol[6];
    QLabel* laHTMLData[12];
    QLabel* laHTMLTemplate;
    QComboBox* cbxHTMLTemplate;
    QPushButton* bHTMLSaveTemplate;
    QPushButton* bHTMLLoadTemplate;
    QWidget* tshHTMLBasic;
    QLabel* laHTMLTitle;
    QLineEdit* edHTMLTitle;
    QGroupBox* gbHTMLUsingCSS;
    QRadioButton* rbInternal;
    QRadioButton* rbExternal;
    QLabel* laHTMLCSSFileName;
    QLineEdit* edHTMLCSSFileName;
    QPushButton* btnHTMLCSSFileName;
    QGroupBox* gbHTMLMultifileOptions;
    QCheckBox* chHTMLUseMultifile;
    QLabel* laHTMLFileRecCount_01;
    TNumberEdit* edHTMLFileRecCount;
    QLabel* laHTMLFileRecCount_02;
    QCheckBox* chHTMLGenerateIndex;
    QWidget* tshHTMLAdvanced;
    QGroupBox* gbHTMLBodyOptions;
    QLabel* laHTMLFontName;
    QComboBox* cbxHTMLFontName;
    QLabel* laHTMLBackground;
    QLineEdit* edHTMLBackground;
    QPushButton* btnHTMLBackground;
    QLabel* laHTMLBodyAdvanced;
    QLineEdit* edHTMLBodyAdvanced;
    QGroupBox* gbHTMLTableOptions;
    QLabel* laHTMLCellPadding;
    TNumberEdit* edHTMLCellPadding;
    QLabel* laHTMLCellSpacing;
    TNumberEdit* edHTMLCellSpacing;
    QLabel* laHTMLBorderWidth;
    TNumberEdit* edHTMLBorderWidth;
    QLabel* laHTMLTableAdvanced;
    QLineEdit* edHTMLTableAdvanced;

    // Excel page
    QWidget* tshXLS;
    QTabWidget* pcXLS;
    QWidget* tshXLSDataFormat;
    QWidget* tshXLSAdvanced;
    QLabel* laXLSPageHeader;
    QLineEdit* edXLSPageHeader;
    QLabel* laXLSPageFooter;
    QLineEdit* edXLSPageFooter;
    QLabel* laXLSSheetTitle;
    QLineEdit* edXLSSheetTitle;
    QTabWidget* pcXLSFormats;
    QWidget* tshXLSFields;
    QWidget* tshXLSOptions;
    QWidget* tshXLSStyles;
    QTreeWidget* lstXLSFields;
    QTreeWidget* lstXLSOptions;
    QTreeWidget* lstXLSStyles;
    TRadioGroup* rgXLSStripStyle;
    QToolButton* tbtAddXLSStyle;
    QToolButton* tbtDelXLSStyle;
    QToolButton* tbtUpXLSStyle;
    QToolButton* tbtDownXLSStyle;
    QToolButton* tbtLoadXLSStyle;
    QToolButton* tbtSaveXLSStyle;
    // The format tabs, sample cell and reset buttons (pcXLSDataFormat,
    // cbxXLSFont, btnFontBold, cmbBorderTop ... pbXLSCell, btnXLSResetItem).
    TXlsFormatEditor* XLSEditor;

    // ASCII page
    QWidget* tshASCII;
    QGroupBox* gbTXTOptions;
    QCheckBox* chTXTAutoCalcColWidth;
    QLabel* laTXTSpacing;
    QLineEdit* edTXTSpacing;
    QGroupBox* gbCSVOptions;
    QCheckBox* chCSVQuoteStrings;
    QLabel* laCSVComma;
    QLineEdit* edCSVComma;

    // Runs when the window closes, however it is closed (the options file
    // is saved here when the host asks for it).
    void FormClose();
    // A picked file name in the active code page; a name that the code page
    // cannot hold is refused with a message (nothing when cancelled).
    std::optional<std::string> PickFileName(TFileRequest& picker);
    // The lines of a memo in the active code page.
    TStringList MemoLines(const QPlainTextEdit* memo) const;

    void done(int result) override;

protected:
    void FormShow() override;

private:
    // LumarDialogLayout.cpp / LumarDialogFormatPages.cpp
    void CreateControls();
    QWidget* CreateFilePanel();
    QWidget* CreateButtonPanel();
    void CreateExportTypePage();
    void CreateFieldsPage();
    void CreateFormatsPage();
    void CreateHeaderFooterPage();
    void CreateCaptionsPage();
    void CreateRTFPage();
    void CreateXMLPage();
    void CreateSQLPage();
    void CreateHTMLPage();
    void CreateHTMLPreviewTab();
    void CreateHTMLBasicTab();
    void CreateHTMLAdvancedTab();
    void CreateXLSPage();
    QWidget* CreateXLSStylesTab();
    QTreeWidget* NewFieldList(QWidget* parent, const char* name);
    void CreateASCIIPage();
    // LumarDialogState.cpp
    void ShowState();
    // LumarDialogForm.cpp
    void SetupExports();
    // The selected strip style's position, -1 when none is selected.
    int SelectedStyle() const;
    void SetupPickers();
    void ShowPage(QWidget* page, bool shown);
    void PagesChange();
    // LumarDialogHTMLPage.cpp
    void ShowHTMLColor(THTMLColor which);
    // LumarDialogStart.cpp: the export's events reach the progress window
    // and the host's handlers.
    void BindRelay(TLumar& exporter);
    // LumarDialogFieldsPage.cpp
    void MoveToExported(QTreeWidgetItem* item, int index);
    void MoveToAvailable(QTreeWidgetItem* item);
    void SetGridColumnValues();

    TLumarDialog& FDialog;
    TLumarDialogState FState;
    TLumar* FCurrentExport = nullptr;
    TLumarDialogProgressF* FProgress = nullptr;
    // The type-change rules run once per selection, not again while the
    // type items are rebuilt.
    bool FFillingTypes = false;
};

}  // namespace lumar
