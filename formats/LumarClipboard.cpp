/*
 * Renders captions and data rows as lines of text for the clipboard, separated or in fixed-width
 * columns. BeginExport writes the title and header, the row methods write a line each, and
 * EndExport adds the footer before the base class ends the run. The cell overrides take the
 * inherited text and pass it through Decorate, the one place where the export type shapes a cell.
 */
#include "formats/LumarClipboard.h"

#include "engine/LumarCommon.h"
#include "formats/FormulaText.h"
#include "formats/TextLines.h"
#include "platform/rtl/Properties.h"

namespace lumar {

namespace {
// In the order of TLClipboardExportType, whose values start at 0.
const std::vector<std::string> kClipboardTypeNames = {"etSeparated", "etFixed"};
}

const TClassInfo& TLumarClipboard::StaticClassInfo() {
    static const TClassInfo info("TLumarClipboard", &TLumarMemory::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TLumarClipboard> b(c);
        // The defaults given here repeat those the constructor sets, so a change to one has to be
        // made in the other.
        b.Enum("ExportType", "TLClipboardExportType", kClipboardTypeNames, &TLumarClipboard::ExportType,
               &TLumarClipboard::SetExportType, etSeparated);
        // The default separator is the locale's, so it is always stored.
        b.Char("Separator", &TLumarClipboard::Separator, &TLumarClipboard::SetSeparator);
        b.Int("Spacing", &TLumarClipboard::Spacing, &TLumarClipboard::SetSpacing, 2);
        b.String("ClipboardViewer", &TLumarClipboard::ClipboardViewer, &TLumarClipboard::SetClipboardViewer,
                 std::string("Clipbrd.exe"));
        b.Bool("EscapeFormulas", &TLumarClipboard::EscapeFormulas, &TLumarClipboard::SetEscapeFormulas, false);
        PublishDeclared(c, "Header");
        PublishDeclared(c, "Footer");
        PublishDeclared(c, "AllowCaptions");
        PublishDeclared(c, "Captions");
        PublishDeclared(c, "Formats");
        PublishDeclared(c, "UserFormats");
    });
    return info;
}

TLumarClipboard::TLumarClipboard(TComponent* owner) : TLumarMemory(owner) {
    FExportType = etSeparated;
    // Read once, at construction: a later change of locale leaves the separator as it is.
    FSeparator = GetListSeparator();
    FSpacing = 2;
    FClipboardViewer = "Clipbrd.exe";
}

void TLumarClipboard::SetExportType(TLClipboardExportType v) {
    FExportType = v;
    SetAutoCalcColWidth(v == etFixed);
}

void TLumarClipboard::BeginExport() {
    if (FExportType == etFixed) CheckSpacing("Spacing", FSpacing);
    TLumarMemory::BeginExport();
    // The constructor sets FExportType without the setter, so the width pass is matched to the
    // type again here.
    SetAutoCalcColWidth(FExportType == etFixed);
    TLumarWriter& w = GetWriter();
    if (!Title().empty()) w.WriteLn(Title());
    // The header's lines, then an empty line before the rows.
    if (!Header().Text().empty()) w.WriteLn(Header().Text());
}

void TLumarClipboard::EndExport() {
    if (!Footer().Text().empty()) GetWriter().WriteLn(Footer().Text());
    TLumarMemory::EndExport();
}

void TLumarClipboard::WriteCaptionRow() { GetWriter().WriteLn(GetCaptionRow()); }

void TLumarClipboard::WriteDataRow() { GetWriter().WriteLn(GetDataRow(true)); }

// Escaping comes first so that the added apostrophe counts towards the column's width. In
// fixed-width output with Width 5 and FSpacing 2, "42" is padded to 5 characters in column 0 and
// takes 7 in any later column.
void TLumarClipboard::Decorate(int index, std::string& text) const {
    if (FEscapeFormulas) EscapeFormula(text);
    // A row is one line of the clipboard text.
    FlattenLineBreaks(text);
    if (FExportType == etSeparated) {
        text += FSeparator;
        return;
    }
    text = TLumarWriter::PadL(text, ' ', Columns().Items(index).Width);
    // Spacing blanks stand between the columns, so that a value that fills
    // its column does not run into the next one.
    if (index > 0 && FSpacing > 0) text.insert(0, static_cast<size_t>(FSpacing), ' ');
}

std::string TLumarClipboard::GetColCaption(int index) {
    std::string text = TLumarMemory::GetColCaption(index);
    Decorate(index, text);
    return text;
}

std::string TLumarClipboard::GetColData(int index, bool needFormat) {
    // Decorated after the base class has produced the text, so the formula check sees what will be
    // pasted.
    std::string text = TLumarMemory::GetColData(index, needFormat);
    Decorate(index, text);
    return text;
}

}  // namespace lumar
