// The export dialog window: the pages each type shows, the clipboard, the
// file extension, the offered types and pages, the record range, number
// edits, text the code page cannot hold, the window title and texts, and
// the state kept while the user types and switches types.

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

#include "support/DialogFixture.h"

using namespace lumar;
using namespace lumar::test;

namespace {

using DialogWindow = TDialogTest;

// The names of the pages shown, in tab order.
std::string ShownPages(const TLumarDialogF& w) {
    // Joins the names of the visible tabs with single spaces, so a whole page set compares as one
    // string. A hidden tab stays in Pages and keeps its index, which is why visibility is asked
    // per index. The first three characters of each object name are dropped: tshXLS and tshFields
    // would give "XLS Fields" if both are shown in that order. Object names are used, not
    // captions, so changed or translated texts do not affect the result.
    std::string shown;
    for (int i = 0; i < w.Pages->count(); ++i) {
        if (!w.Pages->isTabVisible(i)) continue;
        if (!shown.empty()) shown += ' ';
        shown += w.Pages->widget(i)->objectName().mid(3).toStdString();   // without "tsh"
    }
    return shown;
}

}  // namespace

TEST_F(DialogWindow, EachTypeShowsExactlyThePagesOfTheTable) {
    // Each row is compared as a whole string, so a missing page, an extra page or a changed tab
    // order fails alike. All rows run in one window, one after the other, which also checks that
    // the pages of the type before are hidden again: XML follows HTML and must lose HeaderFooter,
    // Captions and HTML.
    const std::pair<TAllowedExport, const char*> expected[] = {
        {aeXLS, "ExportType Fields Formats HeaderFooter Captions XLS"},
        {aeWord, "ExportType Fields Formats HeaderFooter Captions RTF"},
        {aeRTF, "ExportType Fields Formats HeaderFooter Captions RTF"},
        {aeHTML, "ExportType Fields Formats HeaderFooter Captions HTML"},
        {aeXML, "ExportType Fields Formats XML"},
        {aeDBF, "ExportType Fields"},
        {aeTXT, "ExportType Fields Formats HeaderFooter Captions ASCII"},
        {aeCSV, "ExportType Fields Formats HeaderFooter Captions ASCII"},
        {aeDIFF, "ExportType Fields Formats HeaderFooter Captions"},
        {aeSylk, "ExportType Fields Formats HeaderFooter Captions"},
        {aeLaTeX, "ExportType Fields Formats HeaderFooter Captions"},
        {aeSQL, "ExportType Fields HeaderFooter SQL"},
        {aeClipboard, "ExportType Fields Formats HeaderFooter Captions"},
    };
    TLumarDialogF& w = Open();
    // The loop below only visits the types in the table. This count ties the table to the window:
    // a fourteenth type offered without a row here fails at this line.
    EXPECT_EQ(w.rgExportType->Count(), 13);
    EXPECT_EQ(w.GetExportType(), aeXLS) << "the first type is selected";
    for (const auto& [type, pages] : expected) {
        w.SetExportType(type);
        EXPECT_EQ(w.GetExportType(), type);
        EXPECT_EQ(ShownPages(w), pages) << "type " << type;
    }
    // The user's click selects the same way.
    QRadioButton* sql = w.rgExportType->Item(aeSQL);
    // A Qt radio button reacts only over its indicator and text, not over the whole width a layout
    // may give it. The default click position, the centre, could miss, so the click goes 8 pixels
    // from the left edge at half height.
    QTest::mouseClick(sql, Qt::LeftButton, {}, QPoint(8, sql->height() / 2));
    EXPECT_EQ(ShownPages(w), "ExportType Fields HeaderFooter SQL");
    EXPECT_TRUE(w.pcExportType->isTabVisible(w.pcExportType->indexOf(w.tshExportOptions)));
}

TEST_F(DialogWindow, WithoutCommonOptionsOnlyTheTypePageAndTheFormatsOwnPageAreShown) {
    // With an empty option set the shared pages disappear, and what remains depends on the type
    // alone: XLS keeps a page of its own, while DIFF has none and is left with the type page.
    Dialog.SetCommonOptions(0);
    TLumarDialogF& w = Open();
    EXPECT_EQ(ShownPages(w), "ExportType XLS");
    w.SetExportType(aeDIFF);
    EXPECT_EQ(ShownPages(w), "ExportType");
    EXPECT_FALSE(w.pcExportType->isTabVisible(w.pcExportType->indexOf(w.tshExportOptions)));
}

TEST_F(DialogWindow, TheClipboardNeedsNoFileAndLeavesTheFileNameAlone) {
    TLumarDialogF& w = Open();
    EXPECT_FALSE(w.bStart->isEnabled()) << "no file name yet";
    // Checked before the switch to the clipboard, so the check below can tell a kept state from a
    // box that was off anyway.
    w.chPrintFile->setChecked(true);
    w.SetExportType(aeClipboard);
    // The controls have different classes, so each is cast to QWidget*; without a common element
    // type the braced list could not be deduced.
    for (QWidget* c : {static_cast<QWidget*>(w.bBrowse), static_cast<QWidget*>(w.laFileName),
                       static_cast<QWidget*>(w.edFileName), static_cast<QWidget*>(w.chShowFile)})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(w.chPrintFile->isEnabled());
    EXPECT_TRUE(w.chPrintFile->isChecked()) << "keeps its state";
    EXPECT_TRUE(w.bStart->isEnabled()) << "the clipboard needs no file";
    EXPECT_EQ(w.rgExportType->Item(aeClipboard)->text(), QStringLiteral("Clipboard"));

    w.SetExportType(aeXLS);
    // The edit is still empty here, so the typed text becomes the full name. Its .txt is left
    // alone although XLS is selected: typing does not correct the extension, only a later change
    // of type does.
    QTest::keyClicks(w.edFileName, QStringLiteral("/tmp/report.txt"));
    w.SetExportType(aeClipboard);
    EXPECT_EQ(w.edFileName->text(), QStringLiteral("/tmp/report.txt")) << "untouched";
    // The clipboard has no file filter of its own, so choosing it leaves the one set for XLS in
    // place.
    EXPECT_EQ(w.sdExportFile.Filter, QStringLiteral("Microsoft Excel files (*.xls)|*.xls")) << "the last file type's";
    // The next file type replaces whatever extension the name has, not just that of the type
    // before: /tmp/report.txt becomes /tmp/report.html, though the last file type was XLS.
    w.SetExportType(aeHTML);
    EXPECT_EQ(w.State().FileName, "/tmp/report.html");
    EXPECT_EQ(w.sdExportFile.DefaultExtension, QStringLiteral("html"));
}

TEST_F(DialogWindow, ChoosingATypeChangesTheExtensionWhenAsked) {
    Dialog.SetFileName("/data/sales");
    {
        // This reference lives in its own block so that it cannot be used by mistake once the
        // fixture opens the window again below.
        TLumarDialogF& w = Open();
        EXPECT_EQ(w.edFileName->text(), QStringLiteral("/data/sales.xls")) << "a name without extension gains one";
        w.SetExportType(aeRTF);
        EXPECT_EQ(w.State().FileName, "/data/sales.rtf");
        // Word and RTF share the RTF page but not the extension, so sales.rtf must become
        // sales.doc. The title then shows the file name without its directory.
        w.SetExportType(aeWord);
        EXPECT_EQ(w.State().FileName, "/data/sales.doc");
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Export dialog -- Export to [sales.doc]"));
    }
    // With the automatic change off, neither opening the window nor choosing a type touches the
    // name. The result also shows that the first window kept its derived names to itself: had
    // sales.doc gone back to Dialog, it would appear here.
    Dialog.SetAutoChangeFileExt(false);
    TLumarDialogF& w = Open();
    w.SetExportType(aeSQL);
    EXPECT_EQ(w.State().FileName, "/data/sales");
}

TEST_F(DialogWindow, OffersOnlyTheAllowedTypesAndSelectsTheFirst) {
    Dialog.SetFileName("/tmp/out");
    // AllowedExport turns a type into a set, and sets are joined with the | operator as further
    // down. With SQL alone the window must open with everything already fitted to it: selection,
    // extension and page.
    Dialog.SetAllowedExports(AllowedExport(aeSQL));
    {
        TLumarDialogF& w = Open();
        ASSERT_EQ(w.rgExportType->Count(), 1);
        EXPECT_EQ(w.rgExportType->ItemIndex(), 0);
        EXPECT_EQ(w.GetExportType(), aeSQL);
        EXPECT_EQ(w.State().FileName, "/tmp/out.sql");
        EXPECT_TRUE(w.PageShown(w.tshSQL));
    }
    Dialog.SetAllowedExports(AllowedExport(aeHTML) | AllowedExport(aeCSV));
    TLumarDialogF& w = Open();
    EXPECT_EQ(w.rgExportType->Count(), 2);
    EXPECT_EQ(w.GetExportType(), aeHTML) << "the value of the first item, not 0";
    EXPECT_TRUE(w.PageShown(w.tshHTML));
    // XLS is not among the two offered types. The request is dropped and the selection stays on
    // HTML, rather than being cleared or falling back to an index.
    w.SetExportType(aeXLS);
    EXPECT_EQ(w.GetExportType(), aeHTML) << "a type no item carries changes nothing";
    w.SetExportType(aeCSV);
    // Item indexes count only the offered types, so CSV is at 1 here, after HTML at 0. Code that
    // needs the type must go through GetExportType and not through the index.
    EXPECT_EQ(w.rgExportType->ItemIndex(), 1);
}

TEST_F(DialogWindow, ARecordLimitSelectsExportOnlyAndExportAllRecordsClearsIt) {
    // A count above 0 means a limit, and 0 means all records. The radio buttons are derived from
    // that number: 5 selects the limit, and choosing all records writes 0 back and disables the
    // edit with its label.
    Dialog.SetExportRecCount(5);
    TLumarDialogF& w = Open();
    EXPECT_TRUE(w.rbExportOnly->isChecked());
    EXPECT_TRUE(w.edExportRecCount->isEnabled());
    EXPECT_EQ(w.edExportRecCount->text(), QStringLiteral("5"));
    QTest::mouseClick(w.rbExportAllRecords, Qt::LeftButton);
    EXPECT_EQ(w.State().ExportRecCount, 0);
    EXPECT_FALSE(w.edExportRecCount->isEnabled());
    EXPECT_FALSE(w.laExportRecCount_02->isEnabled());
}

TEST_F(DialogWindow, NumberEditsTakeDigitsOnlyAndKeepTheirValueOnJunk) {
    TLumarDialogF& w = Open();
    // Pairs an edit with a reader for the state value behind it. Both are checked because they may
    // differ: after the edit is cleared its text is empty while the state still holds 12. The
    // readers capture the window by reference, so they must not outlive it.
    struct TCase {
        TNumberEdit* Edit;
        std::function<int32_t()> Value;
    };
    const TCase cases[] = {
        {w.edSkipRecCount, [&w] { return w.State().SkipRecCount; }},
        {w.edSQLCommitRecCount, [&w] { return w.State().SQLCommitRecCount; }},
        {w.edHTMLCellPadding, [&w] { return w.State().HTMLCellPadding; }},
        {w.edHTMLBorderWidth, [&w] { return w.State().HTMLBorderWidth; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Edit->objectName().toStdString());
        c.Edit->setFocus();
        // The old value is selected so that typing replaces it; otherwise the digits would be
        // added to the default already in the edit.
        c.Edit->selectAll();
        QTest::keyClicks(c.Edit, QStringLiteral("12a"));
        EXPECT_EQ(c.Edit->text(), QStringLiteral("12")) << "the letter is refused";
        EXPECT_EQ(c.Value(), 12);
        // Pasted junk is refused as a whole; the number stays.
        QApplication::clipboard()->setText(QStringLiteral("7x"));
        c.Edit->selectAll();
        // The whole text is selected before the paste, so a refusal must also leave the selection
        // undeleted. Taking only the 7 out of 7x, or emptying the edit first, would both fail
        // here.
        c.Edit->paste();
        EXPECT_EQ(c.Edit->text(), QStringLiteral("12"));
        EXPECT_EQ(c.Value(), 12);
        // Text that is no 32-bit number is ignored; the value stays.
        c.Edit->clear();
        EXPECT_EQ(c.Value(), 12);
        // Setting the text from code is not filtered like typing in a Qt line edit, so this number
        // reaches the conversion. It is above 2147483647, the largest 32-bit value, and must
        // neither wrap around nor replace the 12.
        c.Edit->setText(QStringLiteral("99999999999"));
        EXPECT_EQ(c.Value(), 12);
    }
    // The spacing edit takes any text but passes only numbers.
    w.edTXTSpacing->setText(QStringLiteral("3"));
    w.edTXTSpacing->setText(QStringLiteral("x"));
    EXPECT_EQ(w.State().TXTSpacing, 3);
}

TEST_F(DialogWindow, MultiFileHTMLNeedsACountAndAnIndexNeedsPages) {
    TLumarDialogF& w = Open();
    w.SetExportType(aeHTML);
    EXPECT_FALSE(w.chHTMLUseMultifile->isChecked());
    EXPECT_FALSE(w.edHTMLFileRecCount->isEnabled());
    EXPECT_FALSE(w.State().HTMLGenerateIndex) << "the export's True gives way to a count of 0";

    // The index depends on the file record count. While that is 0, asking for an index changes
    // neither the state nor the check box.
    w.SetHTMLGenerateIndex(true);
    EXPECT_FALSE(w.State().HTMLGenerateIndex);
    EXPECT_FALSE(w.chHTMLGenerateIndex->isChecked());

    // A count above 0 turns multi-file output on and makes the index available, but does not
    // select it: the click below toggles the box from off to on.
    w.SetHTMLFileRecCount(100);
    EXPECT_TRUE(w.chHTMLUseMultifile->isChecked());
    EXPECT_TRUE(w.edHTMLFileRecCount->isEnabled());
    EXPECT_TRUE(w.chHTMLGenerateIndex->isEnabled());
    QTest::mouseClick(w.chHTMLGenerateIndex, Qt::LeftButton);
    EXPECT_TRUE(w.State().HTMLGenerateIndex);

    // Switching the box off sets the count to 0, and that in turn clears and disables the index.
    // The last block reaches the same rule through the setter, without a click.
    QTest::mouseClick(w.chHTMLUseMultifile, Qt::LeftButton);
    EXPECT_EQ(w.State().HTMLFileRecCount, 0);
    EXPECT_FALSE(w.State().HTMLGenerateIndex);
    EXPECT_FALSE(w.chHTMLGenerateIndex->isChecked());
    EXPECT_FALSE(w.chHTMLGenerateIndex->isEnabled());
    EXPECT_FALSE(w.edHTMLFileRecCount->isEnabled());

    w.SetHTMLFileRecCount(10);
    w.SetHTMLGenerateIndex(true);
    w.SetHTMLFileRecCount(0);
    EXPECT_FALSE(w.State().HTMLGenerateIndex) << "a count of 0 turns the index off";
}

TEST_F(DialogWindow, TheStyleSheetFileNameIsForAnExternalStyleSheetOnly) {
    TLumarDialogF& w = Open();
    w.SetExportType(aeHTML);
    w.pcHTML->setCurrentWidget(w.tshHTMLBasic);
    EXPECT_TRUE(w.rbInternal->isChecked());
    EXPECT_FALSE(w.edHTMLCSSFileName->isEnabled());
    QTest::mouseClick(w.rbExternal, Qt::LeftButton);
    EXPECT_EQ(w.State().HTMLUsingCSS, usExternal);
    EXPECT_TRUE(w.edHTMLCSSFileName->isEnabled());
    EXPECT_TRUE(w.btnHTMLCSSFileName->isEnabled());

    // The script stands in for the user and answers the file question. The answer is queued before
    // the click because the question is asked while the click is being handled.
    TQuestionScript script;
    script->AnswerFile(QStringLiteral("/tmp/site.css"));
    QTest::mouseClick(w.btnHTMLCSSFileName, Qt::LeftButton);
    EXPECT_EQ(w.State().HTMLCSSFileName, "/tmp/site.css");
    EXPECT_EQ(w.edHTMLCSSFileName->text(), QStringLiteral("/tmp/site.css"));
}

TEST_F(DialogWindow, TypingAndSwitchingTypesLoseNothing) {
    TLumarDialogF& w = Open();
    w.SetExportType(aeHTML);
    w.pcHTML->setCurrentWidget(w.tshHTMLBasic);
    w.Pages->setCurrentWidget(w.tshHTML);
    QTest::keyClicks(w.edHTMLTitle, QStringLiteral("Sales of 2024, by region"));
    EXPECT_EQ(w.State().HTMLTitle, "Sales of 2024, by region");
    w.SetExportType(aeSQL);
    w.Pages->setCurrentWidget(w.tshSQL);
    QTest::keyClicks(w.edSQLTableName, QStringLiteral("SALES"));
    // The edit already holds "null", so the typed character gives "null-". The null string is one
    // value in the state with an edit on two pages, and typing in one must update the other.
    QTest::keyClicks(w.edSQLNullString, QStringLiteral("-"));
    // The round passes through types that hide the HTML and SQL pages and ends on HTML. Text kept
    // only in the visible page's controls would be lost on the way.
    for (TAllowedExport t : {aeHTML, aeSQL, aeXLS, aeHTML}) w.SetExportType(t);
    EXPECT_EQ(w.edHTMLTitle->text(), QStringLiteral("Sales of 2024, by region")) << "hidden pages keep their state";
    EXPECT_EQ(w.State().SQLTableName, "SALES");
    EXPECT_EQ(w.State().NullString, "null-");
    EXPECT_EQ(w.edNullString->text(), QStringLiteral("null-")) << "shown on both pages";

    // Encodings differ by more than letter case.
    w.SetXMLEncoding("UTF-8");
    // The new text differs from the state only in letter case, which does not count as a change of
    // encoding. The state keeps UTF-8, and the edit must not be rewritten from it while the user
    // types.
    w.edXMLEncoding->setText(QStringLiteral("utf-8"));
    EXPECT_EQ(w.State().XMLEncoding, "UTF-8");
    EXPECT_EQ(w.edXMLEncoding->text(), QStringLiteral("utf-8")) << "the edit keeps what was typed";
    // A zero character stands for no separator and is shown as empty text, not as a character.
    w.SetCSVComma('\0');
    EXPECT_EQ(w.edCSVComma->text(), QString());
    w.edCSVComma->setText(QStringLiteral("|"));
    EXPECT_EQ(w.State().CSVComma, '|');
}

TEST_F(DialogWindow, TextTheCodePageCannotHoldIsRefusedAsItIsTyped) {
    TLumarDialogF& w = Open();
    w.SetExportType(aeSQL);
    w.Pages->setCurrentWidget(w.tshSQL);
    TypeText(w.edSQLTableName, QString::fromUtf8("Sal\xC3\xA9s\xD0\x96"));   // é fits 1252, Ж does not
    EXPECT_EQ(w.edSQLTableName->text(), QString::fromUtf8("Sal\xC3\xA9s"));
    // The edit holds Unicode, but the state holds bytes of code page 1252. The é, two bytes C3 A9
    // in the UTF-8 literal above, is therefore the single byte E9 here.
    EXPECT_EQ(w.State().SQLTableName, "Sal\xE9s");

    // A picked file name the code page cannot hold is refused with a message.
    TQuestionScript script;
    // Answers are used in the order they are queued: first the picked file, then OK for the error
    // message. Asked lists the questions in the same order, so the message is at index 1.
    script->AnswerFile(QString::fromUtf8("/tmp/\xD0\x96.xls")).AnswerMessage(mrOk);
    w.bBrowseClick();
    EXPECT_EQ(w.State().FileName, "");
    ASSERT_EQ(script->Asked().size(), 2u);
    EXPECT_EQ(script->Asked()[1].Icon, miError);
    EXPECT_TRUE(script->Asked()[1].Text.contains(QStringLiteral("code page (1252)")));
}

TEST_F(DialogWindow, ShowsTheTextsOfTheMessageTable) {
    TLumarDialogF& w = Open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Export dialog"));
    EXPECT_EQ(w.chCurrentRecordOnly->text(), QStringLiteral("Current record only"));
    // In a Qt caption a single & marks the shortcut letter and && is drawn as one ampersand, so
    // the user reads "Header & Footer".
    EXPECT_EQ(w.Pages->tabText(w.Pages->indexOf(w.tshHeaderFooter)), QStringLiteral("Hea&der && Footer"));
    EXPECT_EQ(w.rgExportType->title(), QStringLiteral("Export to"));
    EXPECT_EQ(w.bStart->text(), QStringLiteral("&Start Export"));
    EXPECT_FALSE(w.bSaveOptions->isVisible()) << "SaveLoadButtons is off";
    // Every named control of the design carries its name.
    for (const char* name : {"edFileName", "rgExportType", "chGoToFirstRecord", "lstExportedFields", "edNullString",
                             "memFooter", "sgrCaptions", "pbRTFHeaderFont", "rgRTFPageOrientation", "edXMLEncoding",
                             "edSQLStatementTerm", "paHTMLEvenRowCol_6", "laHTMLData_12", "laHTMLHead_3",
                             "cbxHTMLTemplate", "btnHTMLBackground", "edXLSSheetTitle", "rgXLSStripStyle",
                             "edCSVComma"})
        EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(DialogWindow, TheEmbeddedExportsHoldTheDialogsDefaults) {
    TLumarDialogF& w = Open();
    // These values are read before any type is chosen or Start is pressed. In an Excel footer &P
    // is the page number and &N the number of pages.
    EXPECT_EQ(w.XLSExp.Options().PageFooter(), "Page &P of &N");
    EXPECT_EQ(w.XLSExp.Options().SheetTitle(), "Sheet 1");
    EXPECT_TRUE(w.XLSExp.Options().CaptionsFormat().Font().Style().Contains(xfsBold));
    EXPECT_EQ(w.RTFExp.Options().DefaultFont().Name(), "Arial");
    EXPECT_EQ(w.RTFExp.Options().DefaultFont().Height(), -13);
    EXPECT_TRUE(HasStyle(w.RTFExp.Options().HeaderFont().Style(), fsBold));
    EXPECT_EQ(w.HTMLExp.HTMLTemplate(), htClassic);
    EXPECT_EQ(w.HTMLExp.TableOptions().TableBgColor(), 0xEC7A00);
    EXPECT_EQ(w.HTMLExp.HTMLOptions().TextFont().Height(), -11);
    EXPECT_EQ(w.SQLExp.CommitStatement(), "COMMIT WORK;");
    EXPECT_EQ(w.ASCIIExp.CSVComma(), ';');
    EXPECT_EQ(w.ClipExp.Separator(), ';');
    EXPECT_EQ(w.ClipExp.ClipboardViewer(), "") << "no viewer program of another system";
    EXPECT_EQ(w.LaTeXExp.Options().CodePage(), 1252) << "declares the code page its text is in";
    EXPECT_EQ(w.LaTeXExp.Options().DocumentParams(), "a4paper");
    // The state starts from them.
    EXPECT_EQ(w.State().SQLCommitStatement, "COMMIT WORK;");
    EXPECT_EQ(w.State().CSVComma, ';');
    EXPECT_EQ(w.State().SQLStatementTerm, ";");
    EXPECT_EQ(w.State().XLSSheetTitle, "Sheet 1");
    EXPECT_EQ(w.State().HTMLFontName, "Arial");
    EXPECT_EQ(w.cbxHTMLFontName->currentText(), QStringLiteral("Arial"));
    EXPECT_TRUE(w.State().ShowFile);
    EXPECT_TRUE(w.chShowFile->isChecked());
    EXPECT_EQ(w.State().IntegerFmt, "#,###,##0");
    EXPECT_EQ(w.edDateFormat->text(), QStringLiteral("m/d/yyyy"));
}
