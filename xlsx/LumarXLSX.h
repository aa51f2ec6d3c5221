#pragma once
// TLumarXLSX: the export into an Office Open XML workbook (.xlsx), on the
// formatting model it shares with TLumarXLS (xls/LumarSpreadsheet.h): the
// same options, field formats, strip styles, aggregates and events give the
// same sheet. A worksheet holds 1,048,576 rows and 16,384 columns; an
// export that needs more fails with an error naming the limit, and nothing
// replaces the target.
//
// The rows are streamed into the compressed worksheet part as they are
// produced, so memory does not grow with the number of rows; texts are
// written inline in their cells for the same reason (a shared-string table
// would grow with every distinct text). The package is written into a
// temporary file beside the target and renamed when complete.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "xls/LumarSpreadsheet.h"

namespace lumar {

inline constexpr int XLSX_MAX_ROWS = 1048576;
inline constexpr int XLSX_MAX_COLUMNS = 16384;
// Cell formats a workbook holds, the default one included.
inline constexpr int XLSX_MAX_CELL_FORMATS = 64000;

class TLXLSXWriter;

class TLumarXLSX : public TLumarSpreadsheet {
    LUMAR_CLASS_INFO()
public:
    explicit TLumarXLSX(TComponent* owner = nullptr);
    ~TLumarXLSX() override;

    // ---- published
    // Keeps the rows above the data (header rows and the caption row) in
    // view while the data scrolls.
    bool FreezeCaptions() const { return FFreezeCaptions; }
    void SetFreezeCaptions(bool v) { FFreezeCaptions = v; }
    // Puts filter buttons on the caption row over the data rows (needs the
    // caption row).
    bool AutoFilter() const { return FAutoFilter; }
    void SetAutoFilter(bool v) { FAutoFilter = v; }

protected:
    std::unique_ptr<TLumarWriter> CreateWriter(TStream& stream) override;
    void WriteCaptionRow() override;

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
    // What the aggregate formulas of a column compute over its data cells.
    struct TColumnTotals {
        double Sum = 0, Min = 0, Max = 0;
        int64_t Count = 0;
        bool Error = false;   // a cell holds #NUM!
    };

    TLXLSXWriter& Writer() const;
    // The worksheet's head: used range, frozen pane, column widths.
    std::string SheetHead(int rowCount, int colCount) const;
    // What follows the rows: filter range, page margins, page header and footer.
    std::string SheetTail() const;
    // The filter's range ("$C$5:$J$100"), empty when there is no filter.
    std::string FilterRange() const;
    // Room for the head, whatever the rows turn out to be.
    int64_t HeadReserve() const;

    bool FFreezeCaptions = false;
    bool FAutoFilter = false;

    std::string FSheetName;           // UTF-8
    int FCaptionRow = -1;             // worksheet row of the captions, -1 for none
    int FFirstDataRow = 0;
    std::vector<TColumnTotals> FTotals;   // per worksheet column
};

}  // namespace lumar
