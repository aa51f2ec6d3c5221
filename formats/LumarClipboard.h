#pragma once
// TLumarClipboard: renders the source as plain text, separated or in
// fixed-width columns, and puts it on the clipboard when the run is over.

#include <cstdint>
#include <string>

#include "engine/LumarText.h"

namespace lumar {

enum TLClipboardExportType { etSeparated, etFixed };

class TLumarClipboard : public TLumarMemory {
    LUMAR_CLASS_INFO()
public:
    explicit TLumarClipboard(TComponent* owner = nullptr);

    TLClipboardExportType ExportType() const { return FExportType; }
    // Fixed-width output measures the data first; separated output does not.
    void SetExportType(TLClipboardExportType v);
    char Separator() const { return FSeparator; }
    void SetSeparator(char v) { FSeparator = v; }
    // Blanks between the columns of fixed-width output.
    int32_t Spacing() const { return FSpacing; }
    void SetSpacing(int32_t v) { FSpacing = v; }
    // Puts an apostrophe before every caption and value that a spreadsheet
    // program would run as a formula when the text is pasted into it.
    bool EscapeFormulas() const { return FEscapeFormulas; }
    void SetEscapeFormulas(bool v) { FEscapeFormulas = v; }
    // Kept for hosts that store it; no viewer program is started.
    const std::string& ClipboardViewer() const { return FClipboardViewer; }
    void SetClipboardViewer(const std::string& v) { FClipboardViewer = v; }

    std::string GetColCaption(int index) override;
    std::string GetColData(int index, bool needFormat) override;

protected:
    void BeginExport() override;
    void EndExport() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;

private:
    void Decorate(int index, std::string& text) const;

    TLClipboardExportType FExportType = etSeparated;
    char FSeparator = ',';
    int32_t FSpacing = 2;
    bool FEscapeFormulas = false;
    std::string FClipboardViewer;
};

}  // namespace lumar
