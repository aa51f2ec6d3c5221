#pragma once
// TLumarXLS: exports the rows of a source into a one-sheet Excel 97-2003
// workbook (BIFF8 records in a compound document).
//
// The sheet, its cells and their formats come from TLumarSpreadsheet,
// which the Office Open XML export shares; this component stores them as
// records:
//   LumarXLS.cpp            the component: cells as records, the shared
//                           strings, the sheet's limits
//   LXLSWorkbook.cpp        the records of the workbook (writer members)
//   LumarXLSStyleFile.cpp   the export's formats as INI sections

#include <cstdint>
#include <memory>
#include <string>

#include "xls/LXLSWriter.h"
#include "xls/LumarSpreadsheet.h"
#include "xls/XLSSharedStrings.h"

namespace lumar {

// Limits of a BIFF8 worksheet.
inline constexpr int XLS_MAX_ROWS = 65536;
inline constexpr int XLS_MAX_COLUMNS = 256;

class TLumarXLS : public TLumarSpreadsheet {
    LUMAR_CLASS_INFO()
public:
    explicit TLumarXLS(TComponent* owner = nullptr);
    ~TLumarXLS() override;

    // Index of `text` in the shared-string table, entered when new.
    uint32_t AddSST(const std::string& text);
    // Empties the format tables and the shared strings.
    void ClearTemporaryVariables() override;

    // ---- state of the run, read by the record writers
    TLXLSWriter& GetXLSWriter() const;
    TxlsSharedStrings& SharedStrings() { return FSharedStrings; }

protected:
    std::unique_ptr<TLumarWriter> CreateWriter(TStream& stream) override;

    TSheetLimits SheetLimits() const override;
    void StartWorkbook() override;
    void StartSheet() override;
    void FinishWorkbook(int rowCount, int colCount) override;
    void WriteTextCell(int row, int col, const std::string& text, uint16_t xf) override;
    void WriteNumberCell(int row, int col, double value, uint16_t xf) override;
    void WriteBooleanCell(int row, int col, bool value, uint16_t xf) override;
    void WriteBlankCell(int row, int col, uint16_t xf) override;
    void WriteAggregateCell(int row, int col, int firstRow, int lastRow, TxlsAggregate aggregate,
                            uint16_t xf) override;
    void CheckFont(const TxlsFont& font) const override;

private:
    TxlsSharedStrings FSharedStrings;
};

}  // namespace lumar
