#pragma once
// The workbook writer: builds the "Workbook" stream record by record in
// memory and, on Commit, stores it as a compound document, either in a
// file that then replaces its target or in a caller's stream. Until then an
// existing file of that name stays as it was, and a writer destroyed
// without Commit (a failed export) leaves no trace.
//
// Besides appending records, the writer edits what it has written: it
// overwrites bytes at a remembered position, adds to a stored 32-bit value,
// and opens a gap for records that belong before the write position. The
// record writers of the spreadsheet export (LXLSWorkbook.cpp) are built on
// these primitives and read their values from the export component.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LumarWriter.h"
#include "platform/rtl/Streams.h"
#include "xls/LumarBIFF.h"
#include "xls/WorkbookBuffer.h"
#include "xls/XLSFormatTypes.h"

namespace lumar {

class TLumarXLS;

namespace detail {
// Owns the in-memory "Workbook" stream; a base listed before TLumarWriter so
// that the stream exists when the writer base is built over it.
struct TWorkbookStreamHolder {
    TWorkbookBuffer FWorkbook;
};
}  // namespace detail

class TLXLSWriter : private detail::TWorkbookStreamHolder, public TLumarWriter {
public:
    // Size of the record buffer: the largest data part of a record.
    static constexpr uint16_t BufferSize = BIFF_MAX_RECORD_DATA;

    // Prepares the output for `fileName` at once, so that a file that cannot
    // be created fails here (EFCreateError with the system's text), before
    // any record is built. The file itself is written by Commit.
    explicit TLXLSWriter(const std::string& fileName);
    // The writer of an export run: its records come from `owner`, and Commit
    // writes the compound document into `destination`, which stays the
    // caller's.
    TLXLSWriter(TLumarXLS& owner, TStream& destination);
    ~TLXLSWriter() override;

    const std::string& FileName() const { return FFileName; }
    // The export component; raises when the writer has none.
    TLumarXLS& Owner() const;
    // False after Commit, whether it succeeded or not.
    bool IsOpen() const { return FBuffer != nullptr; }

    // The data part of the record being built. It is reused for every record
    // and never cleared, so a record writer sets every byte it declares.
    uint8_t* Buffer();

    // Position in the "Workbook" stream, in bytes from its start.
    int64_t GetCurrentPosition();

    // A record of `Len` bytes from the buffer (only the header when Len is 0).
    void WriteBuffer(uint16_t Id, uint16_t Len);
    // A record whose data is one 16-bit value.
    void WriteWord(uint16_t Id, uint16_t Value);
    void WriteWord(const TBIFF_FixedWord& record) { WriteWord(record.Id, record.Value); }
    // The BOF record opening a substream of type `DataType`.
    void WriteBOF(uint16_t DataType);
    // Any record layout of LumarBIFF, built in the buffer.
    template <class R>
    void WriteRecord(const R& record) {
        uint16_t len = record.SaveTo(Buffer());
        WriteBuffer(record.Id, len);
    }

    // Edits at positions inside the stream. OverwriteAt and AddToDWordAt
    // return the write position to the end of the stream; OpenGap leaves it
    // at `Position`, where the caller then writes exactly `Count` bytes.
    // A position outside the stream raises EStreamError.
    void OverwriteAt(int64_t Position, const void* Data, int64_t Len);
    void OverwriteDWordAt(int64_t Position, uint32_t Value);
    void AddToDWordAt(int64_t Position, uint32_t Amount);
    // Moves every byte from `Position` on `Count` bytes towards the end; the
    // stream grows by Count and the gap reads as zeros until overwritten.
    void OpenGap(int64_t Position, int64_t Count);
    void SeekToEnd();

    // The "Workbook" stream as written so far.
    std::string_view Workbook() const { return FWorkbook.View(); }

    // Writes the compound document and puts it in place of the target (or
    // into the destination stream). Failures raise the stream's error (the
    // system's text where there is one) and leave an existing target
    // untouched. The writer is closed afterwards either way.
    void Commit();

    // ---- the records of the export component's workbook (LXLSWorkbook.cpp)

    // The workbook globals up to their EOF, with the points where the
    // format block and the shared strings go remembered.
    void WriteWorkbookStart();
    // XF record `index` of the 16 built-in cell formats.
    void WriteStandardFormat(int index);
    void WriteTextFormat(uint16_t index, std::string_view text);
    // BOUNDSHEET for Options.SheetTitle; the worksheet position is set later.
    void WriteBOUNDSHEET();
    // The worksheet's opening records: BOF to DEFCOLWIDTH, one COLINFO per
    // export column and the DIMENSIONS placeholder.
    void WriteSheetStart();
    void WriteDimension();
    void WriteCOLINFO(uint16_t col, int width);
    void WriteCatchword(uint16_t id, std::string_view text);

    // Cells; the component checks rows and columns against the sheet.
    void WriteBlank(uint16_t row, uint16_t col, uint16_t xf);
    // LABELSST for shared string `sstIndex`; nothing for an empty text.
    // Raises "Cell R<row>,C<col>: String length more than 32767 bytes" for
    // a longer text.
    void WriteString(uint16_t row, uint16_t col, std::string_view text, uint32_t sstIndex, uint16_t xf);
    void WriteNumber(uint16_t row, uint16_t col, double value, uint16_t xf);
    void WriteBoolean(uint16_t row, uint16_t col, bool value, uint16_t xf);
    void WriteAggregate(uint16_t row, uint16_t col, uint16_t firstRow, uint16_t lastRow, TxlsAggregate aggregate,
                        uint16_t xf);

    // WINDOW2, SELECTION and the worksheet's EOF.
    void WriteSheetFinish();
    // Inserts the FORMAT, FONT and XF records of the owner's tables.
    void WriteXF();
    // Inserts the shared-string table (SST and CONTINUE records).
    void WriteSST();
    // Overwrites the DIMENSIONS record at `position`: rows firstRow to
    // lastRow, columns firstCol to lastCol (the record stores the last + 1).
    void WriteDIM(int64_t position, uint32_t firstRow, uint32_t lastRow, uint16_t firstCol, uint16_t lastCol);
    // Overwrites the width of every COLINFO record with the owner's column
    // width, known once the last cell is written.
    void RewriteColumnWidths();
    // Closes the worksheet, inserts the blocks, fixes the dimensions for
    // `rowCount` rows and `colCount` columns and commits the workbook.
    void WriteWorkbookFinish(uint32_t rowCount, uint16_t colCount);

private:
    // Stream positions remembered while the globals and the start of the
    // sheet are written, moved as blocks are inserted before them.
    struct TPositions {
        int64_t SheetPosField = -1;    // the u32 in BOUNDSHEET naming the sheet's BOF
        int64_t Dimensions = -1;       // the DIMENSIONS record
        int64_t FormatPoint = -1;      // after the 16 built-in XF records
        int64_t StringPoint = -1;      // before the globals' EOF
    };

    void CheckOpen() const;
    void CheckRange(int64_t Position, int64_t Len);

    std::string FFileName;
    TLumarXLS* FOwner = nullptr;
    TStream* FDestination = nullptr;          // the caller's, or FOutput
    std::unique_ptr<TFileOutput> FOutput;
    std::unique_ptr<uint8_t[]> FBuffer;   // the record header, then its data
    TBIFF_Header FHeader;
    TPositions FPositions;
    // The COLINFO records, in column order; written before the blocks are
    // inserted, and rewritten before that as well, so they never move.
    std::vector<int64_t> FColumnInfo;
};

}  // namespace lumar
