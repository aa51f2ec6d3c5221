#pragma once
// The workbook writer: builds the "Workbook" stream record by record in
// memory and, on Commit, stores it in a compound document that replaces the
// target file. Until then an existing file of that name stays as it was, and
// a writer destroyed without Commit (a failed export) leaves no trace.
//
// Besides appending records, the writer edits what it has written: it
// overwrites bytes at a remembered position, adds to a stored 32-bit value,
// and opens a gap for records that belong before the write position. The
// record writers of the spreadsheet export are built on these primitives.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/LumarWriter.h"
#include "platform/rtl/Streams.h"
#include "xls/LumarBIFF.h"

namespace lumar {

namespace detail {
// Owns the in-memory "Workbook" stream; a base listed before TLumarWriter so
// that the stream exists when the writer base is built over it.
struct TWorkbookStreamHolder {
    TMemoryStream FWorkbook;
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
    ~TLXLSWriter() override;

    const std::string& FileName() const { return FFileName; }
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

    // Writes the compound document and puts it in place of the target.
    // Failures raise the stream's error (the system's text where there is
    // one) and leave an existing target untouched. The writer is closed
    // afterwards either way.
    void Commit();

private:
    void CheckOpen() const;
    void CheckRange(int64_t Position, int64_t Len);

    std::string FFileName;
    std::unique_ptr<TFileOutput> FOutput;
    std::unique_ptr<uint8_t[]> FBuffer;
    TBIFF_Header FHeader;
};

}  // namespace lumar
