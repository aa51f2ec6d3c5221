// The setters of the export dialog's state. Each stores a value only when
// it differs from the stored one and then brings its control in line (a
// control already showing the value is left alone, so the cursor of an
// edit being typed in stays where it is). A few have side effects beyond
// their control, described with them.

#include "dialog/LumarDialogForm.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

// Values enter FState through the setters. Where a setter tests the result of Store, false ends it
// at once, which also stops the loop in which a changed control calls its setter again with the
// value just stored. The Show overloads then carry the value to an edit or a button. ShowState
// goes another way: it writes the whole of FState to new controls without asking Store. The export
// type stands apart, since it lives in its radio group and has no copy in FState.
template <class T>
bool Store(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

// Compares after the conversion, because the edit holds a QString and the state holds code-page
// text. An unneeded setText would also drop the edit's undo history.
void Show(QLineEdit* edit, const std::string& value) {
    const QString text = AnsiToQString(value);
    if (edit->text() != text) edit->setText(text);
}

// Compares numbers, not text: an edit showing "007" is left alone for the value 7. The test of ok
// is needed for 0, because toInt also returns 0 for text that is no number. An empty edit given 0
// would otherwise stay empty; with the test it gets "0".
void Show(QLineEdit* edit, int32_t value) {
    bool ok = false;
    if (edit->text().toInt(&ok) != value || !ok) edit->setText(QString::number(value));
}

void Show(QAbstractButton* box, bool value) {
    if (box->isChecked() != value) box->setChecked(value);
}

}  // namespace

// Reads the value attached to the selected item, not its index, so the result stays right when the
// group holds only some of the types. With no item selected the result is 0, which is aeXLS.
TAllowedExport TLumarDialogF::GetExportType() const {
    const int index = rgExportType->ItemIndex();
    return static_cast<TAllowedExport>(index >= 0 ? rgExportType->ItemValue(index) : 0);
}

// A type that has no item in the group leaves the selection as it was, so GetExportType may still
// return the old type after this call.
void TLumarDialogF::SetExportType(TAllowedExport value) {
    const int index = rgExportType->IndexOfValue(value);
    if (index >= 0) rgExportType->SetItemIndex(index);
}

// ShowTitle runs only for a changed name, and after the name is in FState.
void TLumarDialogF::SetFileName(const std::string& v) {
    if (!Store(FState.FileName, v)) return;
    Show(edFileName, v);
    ShowTitle();
}

void TLumarDialogF::SetShowFile(bool v) {
    if (Store(FState.ShowFile, v)) Show(chShowFile, v);
}

void TLumarDialogF::SetPrintFile(bool v) {
    if (Store(FState.PrintFile, v)) Show(chPrintFile, v);
}

// Letter case alone is no change; both options-file pickers start on it.
void TLumarDialogF::SetOptionsFileName(const std::string& v) {
    // The stored spelling stays: after "report.ini", a call with "Report.INI" changes neither the
    // state nor the pickers.
    if (SameText(v, FState.OptionsFileName)) return;
    FState.OptionsFileName = v;
    sdOptions.FileName = odOptions.FileName = AnsiToQString(v);
}

void TLumarDialogF::SetGoToFirstRecord(bool v) {
    if (Store(FState.GoToFirstRecord, v)) Show(chGoToFirstRecord, v);
}

void TLumarDialogF::SetCurrentRecordOnly(bool v) {
    if (Store(FState.CurrentRecordOnly, v)) Show(chCurrentRecordOnly, v);
}

// A limit above 0 means "Export only".
void TLumarDialogF::SetExportRecCount(int32_t v) {
    if (!Store(FState.ExportRecCount, v)) return;
    Show(edExportRecCount, v);
    // A limit of 0 leaves the radio buttons as they are; it does not choose "all records" by
    // itself.
    if (v > 0) rbExportOnly->setChecked(true);
}

void TLumarDialogF::SetSkipRecCount(int32_t v) {
    if (Store(FState.SkipRecCount, v)) Show(edSkipRecCount, v);
}

void TLumarDialogF::SetAllowCaptions(bool v) {
    if (Store(FState.AllowCaptions, v)) Show(chAllowCaptions, v);
}

void TLumarDialogF::SetIntegerFmt(const std::string& v) {
    if (Store(FState.IntegerFmt, v)) Show(edIntegerFormat, v);
}

void TLumarDialogF::SetFloatFmt(const std::string& v) {
    if (Store(FState.FloatFmt, v)) Show(edFloatFormat, v);
}

void TLumarDialogF::SetDateFmt(const std::string& v) {
    if (Store(FState.DateFmt, v)) Show(edDateFormat, v);
}

void TLumarDialogF::SetTimeFmt(const std::string& v) {
    if (Store(FState.TimeFmt, v)) Show(edTimeFormat, v);
}

void TLumarDialogF::SetDateTimeFmt(const std::string& v) {
    if (Store(FState.DateTimeFmt, v)) Show(edDateTimeFormat, v);
}

void TLumarDialogF::SetCurrencyFmt(const std::string& v) {
    if (Store(FState.CurrencyFmt, v)) Show(edCurrencyFormat, v);
}

void TLumarDialogF::SetBooleanTrue(const std::string& v) {
    if (Store(FState.BooleanTrue, v)) Show(edBooleanTrue, v);
}

void TLumarDialogF::SetBooleanFalse(const std::string& v) {
    if (Store(FState.BooleanFalse, v)) Show(edBooleanFalse, v);
}

// Shown on the formats page and on the SQL page.
void TLumarDialogF::SetNullString(const std::string& v) {
    // One value has two edits. An edit that already shows the new text is left alone, and the
    // other one is brought along.
    if (!Store(FState.NullString, v)) return;
    Show(edNullString, v);
    Show(edSQLNullString, v);
}

void TLumarDialogF::SetRTFPageOrientation(TLumarPageOrientation v) {
    // The enum value serves directly as the item index, so the items of the group must stand in
    // the order of TLumarPageOrientation.
    if (Store(FState.RTFPageOrientation, v)) rgRTFPageOrientation->SetItemIndex(v);
}

void TLumarDialogF::SetXLSPageHeader(const std::string& v) {
    if (Store(FState.XLSPageHeader, v)) Show(edXLSPageHeader, v);
}

void TLumarDialogF::SetXLSPageFooter(const std::string& v) {
    if (Store(FState.XLSPageFooter, v)) Show(edXLSPageFooter, v);
}

void TLumarDialogF::SetXLSSheetTitle(const std::string& v) {
    if (Store(FState.XLSSheetTitle, v)) Show(edXLSSheetTitle, v);
}

void TLumarDialogF::SetXLSStripStyle(TxlsStripStyle v) {
    // Index and enum value are the same number here too; the group's click handler on the Excel
    // page casts the index back in the same way.
    if (Store(FState.XLSStripStyle, v)) rgXLSStripStyle->SetItemIndex(v);
}

void TLumarDialogF::SetHTMLTitle(const std::string& v) {
    if (Store(FState.HTMLTitle, v)) Show(edHTMLTitle, v);
}

// The style-sheet file name matters only for an external style sheet.
void TLumarDialogF::SetHTMLUsingCSS(TUsingCSS v) {
    if (!Store(FState.HTMLUsingCSS, v)) return;
    // Only the chosen button is switched on. Nothing here switches the other one off, so the two
    // must exclude each other.
    Show(v == usInternal ? rbInternal : rbExternal, true);
    const bool external = v == usExternal;
    // The casts give the three pointers one common type, without which the braced list could not
    // be looped over.
    for (QWidget* w : {static_cast<QWidget*>(edHTMLCSSFileName), static_cast<QWidget*>(laHTMLCSSFileName),
                       static_cast<QWidget*>(btnHTMLCSSFileName)})
        w->setEnabled(external);
}

void TLumarDialogF::SetHTMLCSSFileName(const std::string& v) {
    // The name is kept while an internal style sheet is chosen, so it is there again when the
    // choice goes back to external.
    if (Store(FState.HTMLCSSFileName, v)) Show(edHTMLCSSFileName, v);
}

// Records per page: 0 is one page, which has no index; a count above 0
// turns the multi-file export on.
void TLumarDialogF::SetHTMLFileRecCount(int32_t v) {
    // The count goes into FState first, because SetHTMLGenerateIndex reads it there. Going from 0
    // to 50 ticks the multi-file box and enables the index box, which stays unticked. Going back
    // to 0 clears the index flag and disables its box.
    if (!Store(FState.HTMLFileRecCount, v)) return;
    Show(edHTMLFileRecCount, v);
    if (v == 0) SetHTMLGenerateIndex(false);
    if (v > 0) Show(chHTMLUseMultifile, true);
    chHTMLGenerateIndex->setEnabled(v > 0);
}

// Without pages (a count below 1) there is no index to generate.
void TLumarDialogF::SetHTMLGenerateIndex(bool v) {
    if (FState.HTMLFileRecCount < 1) v = false;
    // The result of Store is ignored on purpose. If the box is ticked while the count is 0, v
    // becomes false and equals the stored flag, yet the box still has to be unticked. For the same
    // reason a caller that sets both must set the count first: true given before the count is
    // turned into false and is not remembered.
    Store(FState.HTMLGenerateIndex, v);
    Show(chHTMLGenerateIndex, FState.HTMLGenerateIndex);
}

void TLumarDialogF::SetHTMLFontName(const std::string& v) {
    if (!Store(FState.HTMLFontName, v)) return;
    const QString text = AnsiToQString(v);
    // A combo box has no Show overload, so the same comparison is written out here.
    if (cbxHTMLFontName->currentText() != text) cbxHTMLFontName->setCurrentText(text);
}

void TLumarDialogF::SetHTMLBackground(const std::string& v) {
    if (Store(FState.HTMLBackground, v)) Show(edHTMLBackground, v);
}

void TLumarDialogF::SetHTMLBodyAdvanced(const std::string& v) {
    if (Store(FState.HTMLBodyAdvanced, v)) Show(edHTMLBodyAdvanced, v);
}

void TLumarDialogF::SetHTMLTableAdvanced(const std::string& v) {
    if (Store(FState.HTMLTableAdvanced, v)) Show(edHTMLTableAdvanced, v);
}

void TLumarDialogF::SetHTMLCellPadding(int32_t v) {
    if (Store(FState.HTMLCellPadding, v)) Show(edHTMLCellPadding, v);
}

void TLumarDialogF::SetHTMLCellSpacing(int32_t v) {
    if (Store(FState.HTMLCellSpacing, v)) Show(edHTMLCellSpacing, v);
}

void TLumarDialogF::SetHTMLBorderWidth(int32_t v) {
    if (Store(FState.HTMLBorderWidth, v)) Show(edHTMLBorderWidth, v);
}

void TLumarDialogF::SetHTMLColor(THTMLColor which, TColor v) {
    // HTMLColorRef picks the member by its place in HTMLColorMembers without a range check, so
    // which must be one of the THTMLColor values. ShowHTMLColor receives only that place and no
    // colour, hence the store before it.
    if (Store(FState.HTMLColorRef(which), v)) ShowHTMLColor(which);
}

void TLumarDialogF::SetXMLStandalone(bool v) {
    if (Store(FState.XMLStandalone, v)) Show(chXMLStandalone, v);
}

// Encoding names are not case sensitive: a change of case alone is no
// change.
void TLumarDialogF::SetXMLEncoding(const std::string& v) {
    if (SameText(v, FState.XMLEncoding)) return;
    FState.XMLEncoding = v;
    Show(edXMLEncoding, v);
}

void TLumarDialogF::SetSQLTableName(const std::string& v) {
    if (Store(FState.SQLTableName, v)) Show(edSQLTableName, v);
}

void TLumarDialogF::SetSQLCreateTable(bool v) {
    if (Store(FState.SQLCreateTable, v)) Show(chSQLCreateTable, v);
}

void TLumarDialogF::SetSQLCommitRecCount(int32_t v) {
    if (Store(FState.SQLCommitRecCount, v)) Show(edSQLCommitRecCount, v);
}

void TLumarDialogF::SetSQLCommitAfterScript(bool v) {
    if (Store(FState.SQLCommitAfterScript, v)) Show(chSQLCommitAfterScript, v);
}

void TLumarDialogF::SetSQLCommitStatement(const std::string& v) {
    if (Store(FState.SQLCommitStatement, v)) Show(edSQLCommitStatement, v);
}

void TLumarDialogF::SetSQLStatementTerm(const std::string& v) {
    if (Store(FState.SQLStatementTerm, v)) Show(edSQLStatementTerm, v);
}

void TLumarDialogF::SetTXTAutoCalcColWidth(bool v) {
    if (Store(FState.TXTAutoCalcColWidth, v)) Show(chTXTAutoCalcColWidth, v);
}

void TLumarDialogF::SetTXTSpacing(int32_t v) {
    if (Store(FState.TXTSpacing, v)) Show(edTXTSpacing, v);
}

void TLumarDialogF::SetCSVQuoteStrings(bool v) {
    if (Store(FState.CSVQuoteStrings, v)) Show(chCSVQuoteStrings, v);
}

// The character 0 shows as an empty edit.
void TLumarDialogF::SetCSVComma(char v) {
    // The character is turned into a string to reach the text overload of Show. Passed as a plain
    // char it would be promoted to an integer, and a comma would appear as 44. The test for 0
    // avoids a string holding one NUL character.
    if (Store(FState.CSVComma, v)) Show(edCSVComma, v ? std::string(1, v) : std::string());
}

}  // namespace lumar

namespace lumar {

// Once, when the controls are new: from then on the setters keep them equal.
void TLumarDialogF::ShowState() {
    // The setters cannot do this job: given the values already in FState, those that ask Store
    // would return before touching a control.
    const TLumarDialogState& s = FState;
    Show(edFileName, s.FileName);
    Show(chShowFile, s.ShowFile);
    Show(chPrintFile, s.PrintFile);
    sdOptions.FileName = odOptions.FileName = AnsiToQString(s.OptionsFileName);
    Show(chGoToFirstRecord, s.GoToFirstRecord);
    Show(chCurrentRecordOnly, s.CurrentRecordOnly);
    Show(edExportRecCount, s.ExportRecCount);
    Show(edSkipRecCount, s.SkipRecCount);
    Show(chAllowCaptions, s.AllowCaptions);
    Show(edIntegerFormat, s.IntegerFmt);
    Show(edFloatFormat, s.FloatFmt);
    Show(edDateFormat, s.DateFmt);
    Show(edTimeFormat, s.TimeFmt);
    Show(edDateTimeFormat, s.DateTimeFmt);
    Show(edCurrencyFormat, s.CurrencyFmt);
    Show(edBooleanTrue, s.BooleanTrue);
    Show(edBooleanFalse, s.BooleanFalse);
    Show(edNullString, s.NullString);
    Show(edSQLNullString, s.NullString);
    rgRTFPageOrientation->SetItemIndex(s.RTFPageOrientation);
    Show(edXLSPageHeader, s.XLSPageHeader);
    Show(edXLSPageFooter, s.XLSPageFooter);
    Show(edXLSSheetTitle, s.XLSSheetTitle);
    rgXLSStripStyle->SetItemIndex(s.XLSStripStyle);
    Show(edHTMLTitle, s.HTMLTitle);
    Show(s.HTMLUsingCSS == usInternal ? rbInternal : rbExternal, true);
    // The enabled state has to be set here as well. New widgets start enabled, and the default
    // usInternal does not get past Store in SetHTMLUsingCSS.
    for (QWidget* w : {static_cast<QWidget*>(edHTMLCSSFileName), static_cast<QWidget*>(laHTMLCSSFileName),
                       static_cast<QWidget*>(btnHTMLCSSFileName)})
        w->setEnabled(s.HTMLUsingCSS == usExternal);
    Show(edHTMLCSSFileName, s.HTMLCSSFileName);
    Show(edHTMLFileRecCount, s.HTMLFileRecCount);
    // The multi-file box has no field of its own; it is derived from the count, so 0 shows it
    // unticked and 50 ticked.
    Show(chHTMLUseMultifile, s.HTMLFileRecCount > 0);
    // The flag is shown as stored, without the setter's check against the count. FState must
    // therefore already be consistent, as its defaults (count 0, no index) are.
    Show(chHTMLGenerateIndex, s.HTMLGenerateIndex);
    chHTMLGenerateIndex->setEnabled(s.HTMLFileRecCount > 0);
    cbxHTMLFontName->setCurrentText(AnsiToQString(s.HTMLFontName));
    Show(edHTMLBackground, s.HTMLBackground);
    Show(edHTMLBodyAdvanced, s.HTMLBodyAdvanced);
    Show(edHTMLTableAdvanced, s.HTMLTableAdvanced);
    Show(edHTMLCellPadding, s.HTMLCellPadding);
    Show(edHTMLCellSpacing, s.HTMLCellSpacing);
    Show(edHTMLBorderWidth, s.HTMLBorderWidth);
    // Walks the ordinals of THTMLColor from 0 to HTMLColorCount - 1, so a new colour needs the
    // enum, the count and the member table changed together.
    for (int c = 0; c < HTMLColorCount; ++c) ShowHTMLColor(static_cast<THTMLColor>(c));
    Show(chXMLStandalone, s.XMLStandalone);
    Show(edXMLEncoding, s.XMLEncoding);
    Show(edSQLTableName, s.SQLTableName);
    Show(chSQLCreateTable, s.SQLCreateTable);
    Show(edSQLCommitRecCount, s.SQLCommitRecCount);
    Show(chSQLCommitAfterScript, s.SQLCommitAfterScript);
    Show(edSQLCommitStatement, s.SQLCommitStatement);
    Show(edSQLStatementTerm, s.SQLStatementTerm);
    Show(chTXTAutoCalcColWidth, s.TXTAutoCalcColWidth);
    Show(edTXTSpacing, s.TXTSpacing);
    Show(chCSVQuoteStrings, s.CSVQuoteStrings);
    // Must stay the same conversion as in SetCSVComma, or the edit would differ between the first
    // display and a later change.
    Show(edCSVComma, s.CSVComma ? std::string(1, s.CSVComma) : std::string());
}

}  // namespace lumar
