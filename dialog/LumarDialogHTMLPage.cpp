// The HTML page of the export dialog (colour preview, templates, template
// files, style-sheet and background pickers, multi-file export) and the
// font pickers of the Word / RTF page.

#include <QPalette>

#include "dialog/LumarDialogForm.h"
#include "dialog/LumarPreview.h"
#include "ui/QtGraphics.h"

namespace lumar {

// The preview controls show the dialog's colours: panels their
// backgrounds, labels their text.
void TLumarDialogF::ShowHTMLColor(THTMLColor which) {
    const TColor c = FState.HTMLColor(which);
    switch (which) {
        case hcBackground: PaintWidgetBackground(paHTMLBackground, c); break;
        case hcFont: PaintWidgetText(laHTMLFont, c); break;
        case hcHeadBackground: for (QFrame* p : paHTMLColumnHead) PaintWidgetBackground(p, c); break;
        case hcHeadFont: for (QLabel* l : laHTMLHead) PaintWidgetText(l, c); break;
        case hcOddRowBackground: for (QFrame* p : paHTMLOddRowCol) PaintWidgetBackground(p, c); break;
        case hcEvenRowBackground: for (QFrame* p : paHTMLEvenRowCol) PaintWidgetBackground(p, c); break;
        case hcDataFont: for (QLabel* l : laHTMLData) PaintWidgetText(l, c); break;
        case hcLink: PaintWidgetText(laHTMLLink, c); break;
        case hcVLink: PaintWidgetText(laHTMLVLink, c); break;
        case hcALink: PaintWidgetText(laHTMLALink, c); break;
    }
}

void TLumarDialogF::HTMLFillColors() {
    const THTMLOptions& html = HTMLExp.HTMLOptions();
    const TTableOptions& table = HTMLExp.TableOptions();
    SetHTMLColor(hcBackground, html.BackgroundColor());
    SetHTMLColor(hcFont, html.TextFont().Color());
    SetHTMLColor(hcHeadBackground, table.HeadersRowBgColor());
    SetHTMLColor(hcHeadFont, table.HeadersRowFontColor());
    SetHTMLColor(hcOddRowBackground, table.OddRowBgColor());
    SetHTMLColor(hcEvenRowBackground, table.TableBgColor());
    SetHTMLColor(hcDataFont, table.TableFontColor());
    SetHTMLColor(hcLink, html.LinkColor());
    SetHTMLColor(hcVLink, html.VLinkColor());
    SetHTMLColor(hcALink, html.ALinkColor());
}

void TLumarDialogF::CopyHTMLColorsToExport() { CopyHTMLColors(FState, HTMLExp); }

// "Custom", without running the template rule: the colours stay.
void TLumarDialogF::SetCustomTemplate() {
    const QSignalBlocker quiet(cbxHTMLTemplate);
    cbxHTMLTemplate->setCurrentIndex(htCustom);
}

void TLumarDialogF::cbxHTMLTemplateChange() {
    const int item = cbxHTMLTemplate->currentIndex();
    if (item >= htBW && item <= htSimple) {
        // A template that differs from the export's applies its colours.
        HTMLExp.SetHTMLTemplate(static_cast<THTMLTemplate>(item));
        HTMLFillColors();
    } else {
        HTMLExp.SetHTMLTemplate(htCustom);
    }
}

void TLumarDialogF::PickHTMLColor(THTMLColor which) {
    const std::optional<TColor> picked = Questions().PickColor(FState.HTMLColor(which));
    if (!picked) return;
    SetHTMLColor(which, *picked);
    SetCustomTemplate();
}

// The count and the index mean something only for a multi-file export;
// leaving it makes one page again.
void TLumarDialogF::chHTMLUseMultifileClick() {
    const bool on = chHTMLUseMultifile->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(laHTMLFileRecCount_01), static_cast<QWidget*>(edHTMLFileRecCount),
                       static_cast<QWidget*>(laHTMLFileRecCount_02), static_cast<QWidget*>(chHTMLGenerateIndex)})
        w->setEnabled(on);
    if (!on) {
        SetHTMLFileRecCount(0);
        SetHTMLGenerateIndex(false);
    } else {
        chHTMLGenerateIndex->setEnabled(FState.HTMLFileRecCount > 0);
    }
}

void TLumarDialogF::btnHTMLCSSFileNameClick() {
    odHTMLCSS.FileName = AnsiToQString(FState.HTMLCSSFileName);
    if (auto name = PickFileName(odHTMLCSS)) SetHTMLCSSFileName(*name);
}

void TLumarDialogF::btnHTMLBackgroundClick() {
    opdHTMLBackground.FileName = AnsiToQString(FState.HTMLBackground);
    if (auto name = PickFileName(opdHTMLBackground)) SetHTMLBackground(*name);
}

// The template file holds the colours the preview shows, picked ones too.
void TLumarDialogF::bHTMLSaveTemplateClick() {
    if (auto name = PickFileName(sdHTMLTemplate)) {
        CopyHTMLColorsToExport();
        HTMLExp.SaveTemplateToFile(*name);
    }
}

void TLumarDialogF::bHTMLLoadTemplateClick() {
    if (auto name = PickFileName(odHTMLTemplate)) {
        HTMLExp.LoadTemplateFromFile(*name);
        HTMLFillColors();
        SetCustomTemplate();
    }
}

void TLumarDialogF::bRTFDefaultFontClick() { SelectFontForPaintBox(RTFExp.Options().DefaultFont(), *pbRTFDefaultFont); }

void TLumarDialogF::bRTFHeaderFontClick() { SelectFontForPaintBox(RTFExp.Options().HeaderFont(), *pbRTFHeaderFont); }

}  // namespace lumar
