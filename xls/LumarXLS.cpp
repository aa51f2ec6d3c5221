/*
 * Turns the cells laid out by the base class into BIFF8 records. The base class drives the run
 * through the overrides here, which narrow rows and columns to 16 bits and pass them to the writer
 * made by CreateWriter. Text is entered in the shared-string table first, because its cell record
 * carries the index. That table is emptied together with the format tables.
 */
#include "xls/LumarXLS.h"

#include <cmath>

#include "platform/rtl/Properties.h"

namespace lumar {

namespace {

// The error value #NUM!, for a number a cell cannot hold (infinite, NaN).
constexpr uint8_t kErrorNum = 0x24;

// Rows and columns of a cell record are 16-bit.
uint16_t U16(int v) { return static_cast<uint16_t>(v); }

}  // namespace

const TClassInfo& TLumarXLS::StaticClassInfo() {
    static const TClassInfo info("TLumarXLS", &TLumarSpreadsheet::StaticClassInfo(), [](TClassInfo&) {});
    return info;
}

TLumarXLS::TLumarXLS(TComponent* owner) : TLumarSpreadsheet(owner) {}

TLumarXLS::~TLumarXLS() = default;

std::unique_ptr<TLumarWriter> TLumarXLS::CreateWriter(TStream& stream) {
    return std::make_unique<TLXLSWriter>(*this, stream);
}

// The cast is unchecked and relies on CreateWriter making nothing but a TLXLSWriter.
TLXLSWriter& TLumarXLS::GetXLSWriter() const { return static_cast<TLXLSWriter&>(GetWriter()); }

uint32_t TLumarXLS::AddSST(const std::string& text) { return FSharedStrings.Add(text); }

void TLumarXLS::ClearTemporaryVariables() {
    TLumarSpreadsheet::ClearTemporaryVariables();
    FSharedStrings.Clear();
}

// With 65536 rows and 256 columns the last indexes are 65535 and 255, so U16 keeps every cell
// position inside these limits.
TSheetLimits TLumarXLS::SheetLimits() const { return {XLS_MAX_ROWS, XLS_MAX_COLUMNS, XLS_MAX_XF_RECORDS}; }

void TLumarXLS::StartWorkbook() { GetXLSWriter().WriteWorkbookStart(); }

void TLumarXLS::StartSheet() { GetXLSWriter().WriteSheetStart(); }

// A full sheet counts 65536 rows, one more than 16 bits hold, so the row count goes out as 32
// bits.
void TLumarXLS::FinishWorkbook(int rowCount, int colCount) {
    GetXLSWriter().WriteWorkbookFinish(static_cast<uint32_t>(rowCount), U16(colCount));
}

void TLumarXLS::WriteTextCell(int row, int col, const std::string& text, uint16_t xf) {
    const uint32_t index = AddSST(text);
    GetXLSWriter().WriteString(U16(row), U16(col), text, index, xf);
}

void TLumarXLS::WriteNumberCell(int row, int col, double value, uint16_t xf) {
    TLXLSWriter& w = GetXLSWriter();
    // NaN and infinities become an error cell; the final 1 marks the code as an error, not a
    // Boolean.
    if (std::isfinite(value))
        w.WriteNumber(U16(row), U16(col), value, xf);
    else
        w.WriteRecord(TBIFF_BOOLERR{U16(row), U16(col), xf, kErrorNum, 1});
}

void TLumarXLS::WriteBooleanCell(int row, int col, bool value, uint16_t xf) {
    GetXLSWriter().WriteBoolean(U16(row), U16(col), value, xf);
}

void TLumarXLS::WriteBlankCell(int row, int col, uint16_t xf) { GetXLSWriter().WriteBlank(U16(row), U16(col), xf); }

void TLumarXLS::WriteAggregateCell(int row, int col, int firstRow, int lastRow, TxlsAggregate aggregate,
                                   uint16_t xf) {
    GetXLSWriter().WriteAggregate(U16(row), U16(col), U16(firstRow), U16(lastRow), aggregate, xf);
}

// A font the FONT record cannot hold fails at its first use.
void TLumarXLS::CheckFont(const TxlsFont& font) const { font.ToRecord(); }

}  // namespace lumar
