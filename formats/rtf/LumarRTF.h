#pragma once
// The RTF export: the rows of a source as one table in an RTF document
// (offered to end users also as a Word document). The document opens with
// the font and colour tables, the paper size, the header lines and one row
// definition; then come the caption row, one table row per record and the
// footer lines. OnGetCellParams may give any cell another alignment, font,
// text colour or background; fonts and colours the tables lack are added to
// them by the writer.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/LumarText.h"
#include "formats/rtf/LumarRTFList.h"
#include "formats/rtf/LumarRTFOptions.h"

namespace lumar {

class TLumarRTF : public TLumarFormatText {
    LUMAR_CLASS_INFO()
public:
    explicit TLumarRTF(TComponent* owner = nullptr) : TLumarFormatText(owner) {}

    TRTFOptions& Options() { return FOptions; }
    const TRTFOptions& Options() const { return FOptions; }
    void SetOptions(const TRTFOptions& v) { FOptions.Assign(v); }

    // Requests a stop. Every document still ends with its footer part and
    // closing brace after the last row written.
    void Abort() override;

    // A caption cell in the caption font's style.
    std::string GetColCaption(int index) override;
    // A data cell: the rendered value with its paragraph, alignment, font,
    // colour and background control words.
    void AppendColData(int index, bool needFormat, std::string& out) override;
    // Escapes backslash and braces and writes bytes outside printable ASCII
    // as \'hh.
    std::string NormalString(const std::string& s) override;
    void AppendNormalString(std::string_view s, std::string& out) override;

protected:
    const std::type_info& AppendingClass() const override { return typeid(TLumarRTF); }
    TLumarWriterClass GetWriterClass() const override { return &CreateWriterOf<TLRTFWriter>; }
    void BeginExport() override;
    void BeforeExport() override;
    void EndExport() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;

private:
    // How far the current run has written the document.
    enum class TStage {
        Idle,        // no run, or the run has not written the document start yet
        Measuring,   // the start is written; the width pass may run
        Rows,        // caption row or data rows are being written
        Closed,      // the footer part and the closing brace are written
    };

    TLRTFWriter& Writer() const { return static_cast<TLRTFWriter&>(GetWriter()); }
    // Fails when a header or footer line would break the document's groups.
    void CheckHeaderAndFooter();
    void WriteDocumentStart();
    void WritePaper();
    // Widths of the cells in twips: from the columns' widths, narrowed
    // alike to the paper's printable width when they would not fit.
    std::vector<int64_t> CellWidths() const;
    void WriteRowDefinition();
    // Writes the line that selects `font` with its size and colour.
    void SelectFont(const TFont& font);
    void WriteDocumentEnd();
    // Continues a document that a stop request during the width pass closed
    // and that OnStopExport then let go on.
    void EnterRows();
    // The cell's text, escaped exactly once, after OnGetExportText,
    // appended to `out`.
    void AppendCellValue(int index, bool needFormat, std::string& out);
    // What precedes the value of a cell of column `index` that keeps the
    // column's alignment, the default font and a white background.
    void PrepareCellStarts();
    std::string CellStart(TLRTFWriter& w, TColor background, TLumarColAlign align) const;

    TRTFOptions FOptions;
    TStage FStage = TStage::Idle;
    int64_t FClosedAt = 0;           // stream position where the document end was written
    bool FNormalStringCalled = false;
    // Whether AppendNormalString wrote a line break since it was cleared.
    bool FLineBreakWritten = false;
    TFont FCellFont;                 // the font handed to OnGetCellParams, reused per cell
    std::vector<std::string> FPlainCellStarts;   // per column, see PrepareCellStarts
    std::string FValue;              // a cell's value before its control words
};

}  // namespace lumar
