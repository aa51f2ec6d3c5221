// The export dialog on the sample database's order report: a screenshot of
// every page, and of the options page of each export type, then one export
// through the dialog (three fields moved, a caption changed, CSV with a
// semicolon).

#include <QTimer>

#include <cstdio>

#include "Screens.h"
#include "dialog/LumarDialog.h"
#include "dialog/LumarDialogForm.h"
#include "dialog/LumarDialogProgress.h"
#include "platform/data/SqliteDataSet.h"
#include "ui/ListItems.h"
#include "ui/ScriptedQuestions.h"

namespace lumar::demo {

namespace {

// Sets the outer page only, so a caller that wants a certain inner tab selects it beforehand. The
// name "fields" ends up as dialog-fields.png.
void Show(TLumarDialogF& w, QWidget* page, const QString& name) {
    w.Pages->setCurrentWidget(page);
    Screenshot(w, QStringLiteral("dialog-") + name);
}

void ShowType(TLumarDialogF& w, TAllowedExport type) { w.SetExportType(type); }

// Qt returns null for an index past the end, and the callers don't check: the field list needs at
// least three entries for index 2 to work.
QTreeWidgetItem* Entry(QTreeWidget* list, int index) { return list->topLevelItem(index); }

// The Excel page's three lists and the four format tabs, with formats
// chosen as a person would: two fields selected and set in bold italic on
// a light fill with a bottom border, the caption entry shown, three strip
// styles in alternating colours.
void ShowExcelFormats(TLumarDialogF& w) {
    TXlsFormatEditor& e = *w.XLSEditor;
    w.pcXLSFormats->setCurrentWidget(w.tshXLSFields);
    // Starts from an empty selection, so that the button clicks below reach entries 1 and 2 alone.
    w.lstXLSFields->clearSelection();
    Entry(w.lstXLSFields, 1)->setSelected(true);
    Entry(w.lstXLSFields, 2)->setSelected(true);
    e.btnFontBold->click();
    e.btnFontItalic->click();
    // The enum value serves as the list position, here and for the pattern below, so both combo
    // boxes have to list their entries in enum order.
    e.cmbBorder[TXlsFormatEditor::sdBottom]->setCurrentIndex(bstMedium);
    e.cmbPattern->setCurrentIndex(ptThinSpots);
    for (TxlsFormat* f : {ItemFormat(Entry(w.lstXLSFields, 1)), ItemFormat(Entry(w.lstXLSFields, 2))})
        f->Fill().SetBackground(clrLightYellow);
    e.rgXLSFunction->SetItemIndex(aggSum);
    // The backgrounds went straight into the two formats, past the editor's controls, so the
    // editor is refreshed before its tabs are pictured.
    e.Refresh();
    const std::pair<QWidget*, const char*> tabs[] = {{e.tshXLSFont, "font"}, {e.tshXLSBorders, "borders"},
                                                     {e.tshXLSFill, "fill"}, {e.tshXLSAggregate, "aggregate"}};
    for (const auto& [tab, name] : tabs) {
        e.pcXLSDataFormat->setCurrentWidget(tab);
        Show(w, w.tshXLS, QStringLiteral("xls-fields-") + QLatin1String(name));
    }
    // The loop ends on the aggregate tab. The same editor serves the options and styles lists too,
    // so the tab is set again for the next picture.
    e.pcXLSDataFormat->setCurrentWidget(e.tshXLSFont);
    w.pcXLSFormats->setCurrentWidget(w.tshXLSOptions);
    SelectListItem(Entry(w.lstXLSOptions, 1));
    Show(w, w.tshXLS, QStringLiteral("xls-options"));
    w.pcXLSFormats->setCurrentWidget(w.tshXLSStyles);
    const TxlsColor colors[] = {clrPaleBlue, clrWhite, clrLihtGreen};
    for (TxlsColor color : colors) {
        w.tbtAddXLSStyle->click();
        // Takes the last entry as the one the click has just added, which counts on new styles
        // going to the end of the list.
        TxlsFormat* f = ItemFormat(Entry(w.lstXLSStyles, w.lstXLSStyles->topLevelItemCount() - 1));
        f->Fill().SetBackground(color);
        // White gets no pattern while the two colours are solid, so the strips read pale blue,
        // unfilled, green.
        f->Fill().SetPattern(color == clrWhite ? ptNone : ptSolid);
    }
    w.rgXLSStripStyle->SetItemIndex(ssRow);
    // Selected only after its format is complete, so that the fill tab pictured next belongs to a
    // finished style.
    SelectListItem(Entry(w.lstXLSStyles, 0));
    e.pcXLSDataFormat->setCurrentWidget(e.tshXLSFill);
    Show(w, w.tshXLS, QStringLiteral("xls-styles"));
    e.pcXLSDataFormat->setCurrentWidget(e.tshXLSFont);
    w.pcXLSFormats->setCurrentWidget(w.tshXLSFields);
}

// Goes through the export types one by one, setting the type before showing its pages. The
// captions page is pictured again under several types because its grid differs between them. The
// window is left on the clipboard type, so whatever runs next has to set its own.
void TakeScreenshots(TLumarDialogF& w) {
    ShowType(w, aeXLS);
    w.pcExportType->setCurrentWidget(w.tshExportFormats);
    Show(w, w.tshExportType, QStringLiteral("type"));
    w.pcExportType->setCurrentWidget(w.tshExportOptions);
    Show(w, w.tshExportType, QStringLiteral("type-options"));
    Show(w, w.tshFields, QStringLiteral("fields"));
    Show(w, w.tshFormats, QStringLiteral("formats"));
    // A user format for the order date, with the locale's suggestions open.
    w.cbxFormatFields->setCurrentText(QStringLiteral("OrderDate"));
    // Index 1 is the second entry, as counting starts at 0. Field and format are both in place
    // before the add handler runs.
    w.cbxUserFormats->setCurrentIndex(1);
    w.bAddUserFormatClick();
    Show(w, w.tshFormats, QStringLiteral("formats-user"));
    // Cleared once pictured, because ExportCsv later works on this same window.
    w.bClearUserFormatsClick();
    Show(w, w.tshHeaderFooter, QStringLiteral("header-footer"));
    Show(w, w.tshCaptions, QStringLiteral("captions-xls"));
    w.pcXLS->setCurrentWidget(w.tshXLSDataFormat);
    Show(w, w.tshXLS, QStringLiteral("xls-data-format"));
    ShowExcelFormats(w);
    w.pcXLS->setCurrentWidget(w.tshXLSAdvanced);
    Show(w, w.tshXLS, QStringLiteral("xls-advanced"));

    ShowType(w, aeRTF);
    Show(w, w.tshRTF, QStringLiteral("rtf"));
    Show(w, w.tshCaptions, QStringLiteral("captions-rtf"));
    // The alignment of the second field being chosen in its cell.
    w.sgrCaptions->setCurrentCell(1, w.sgrCaptions->AlignColumn());
    // Opens the cell's editor, which has to stay open while the picture is taken. Row 1 is the
    // second field.
    w.sgrCaptions->editItem(w.sgrCaptions->item(1, w.sgrCaptions->AlignColumn()));
    Show(w, w.tshCaptions, QStringLiteral("captions-rtf-align"));
    w.sgrCaptions->setCurrentCell(1, w.sgrCaptions->WidthColumn());
    w.sgrCaptions->editItem(w.sgrCaptions->item(1, w.sgrCaptions->WidthColumn()));
    Show(w, w.tshCaptions, QStringLiteral("captions-rtf-width"));
    // Moving to another cell ends the editing of the width cell before the type changes under the
    // grid.
    w.sgrCaptions->setCurrentCell(0, 0);
    ShowType(w, aeHTML);
    w.pcHTML->setCurrentWidget(w.tshHTMLPreview);
    Show(w, w.tshHTML, QStringLiteral("html-preview"));
    w.pcHTML->setCurrentWidget(w.tshHTMLBasic);
    Show(w, w.tshHTML, QStringLiteral("html-basic"));
    w.pcHTML->setCurrentWidget(w.tshHTMLAdvanced);
    Show(w, w.tshHTML, QStringLiteral("html-advanced"));
    Show(w, w.tshCaptions, QStringLiteral("captions-html"));
    ShowType(w, aeXML);
    Show(w, w.tshXML, QStringLiteral("xml"));
    ShowType(w, aeSQL);
    Show(w, w.tshSQL, QStringLiteral("sql"));
    ShowType(w, aeTXT);
    Show(w, w.tshASCII, QStringLiteral("ascii"));
    ShowType(w, aeClipboard);
    w.pcExportType->setCurrentWidget(w.tshExportFormats);
    Show(w, w.tshExportType, QStringLiteral("type-clipboard"));
}

// Three fields exported, one caption changed, CSV with a semicolon.
void ExportCsv(TLumarDialogF& w, const std::string& fileName) {
    w.SetExportType(aeCSV);
    w.SetFileName(fileName);
    w.SetShowFile(false);
    for (const char* field : {"Customer", "OrderDate", "Amount"}) {
        const auto found = w.lstAvailableFields->findItems(QString::fromLatin1(field), Qt::MatchExactly);
        // A field the list doesn't offer is passed over, and the export goes on with the others.
        if (found.isEmpty()) continue;
        w.lstAvailableFields->setCurrentItem(found.first());
        // The handler moves the current item, so the item found has to be made current first.
        w.bAddOneExportedFieldClick();
    }
    // Finds the row by the field name in column 0 instead of counting on a position; column 1
    // holds the caption to change.
    for (int row = 0; row < w.sgrCaptions->rowCount(); ++row)
        if (w.sgrCaptions->Cell(0, row) == QStringLiteral("Customer"))
            w.sgrCaptions->SetCell(1, row, QStringLiteral("Customer name"));
    w.edCSVComma->setText(QStringLiteral(";"));
    Show(w, w.tshFields, QStringLiteral("export-fields"));
    w.bStartClick();
    std::printf("demo: the dialog exported %s\n", fileName.c_str());
}

}  // namespace

// Everything up to Execute is preparation: the script handed to AnswerModal runs only once the
// dialog opens, and then drives it to its end. The dataset is declared before the dialog that
// keeps a pointer to it, so it is destroyed after it.
void RunDialogDemo(const std::string& database, const std::string& outputFolder) {
    TSqliteDataSet orders;
    orders.SetDatabaseName(database);
    orders.SetTableName("order_report");
    orders.Open();

    TLumarDialog dialog;
    dialog.SetDataSet(&orders);
    dialog.SetFileName(outputFolder + "/orders-dialog.xls");
    dialog.Header().Add("Order report of the sample database");

    TScopedQuestions questions;
    // The script captures the locals by reference, which holds because Execute returns before they
    // go out of scope. The cast requires that the first modal form opened is the export dialog.
    questions->AnswerModal([&](TForm& form) {
        auto& w = static_cast<TLumarDialogF&>(form);
        TakeScreenshots(w);
        // The person's press on the progress window's OK, once the export
        // is over.
        // The progress window halfway through the export.
        dialog.OnExportedRecord = [&w](TLumar&, int32_t recNo) {
            if (recNo != 1500) return;
            if (auto* progress = w.findChild<TLumarDialogProgressF*>(QStringLiteral("LumarDialogProgressF")))
                Screenshot(*progress, QStringLiteral("dialog-export-running"));
        };
        dialog.OnEndExport = [&w](TLumar&) {
            auto* progress = w.findChild<TLumarDialogProgressF*>(QStringLiteral("LumarDialogProgressF"));
            if (!progress) return;
            // Put off to the next turn of the event loop, so that the export's own end handling
            // returns before the button is pressed. With the window as context, Qt drops the call
            // if the window is gone by then.
            QTimer::singleShot(0, progress, [progress] {
                Screenshot(*progress, QStringLiteral("dialog-export-finished"));
                progress->bButton->click();
            });
        };
        // Both handlers above have to be set by now, since the export runs inside this call.
        ExportCsv(w, outputFolder + "/orders-dialog.csv");
        // Closes the dialog, which lets Execute return.
        w.bCancel->click();
    });
    dialog.Execute();
}

}  // namespace lumar::demo
