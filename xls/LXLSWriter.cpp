/*
 * Builds a workbook stream in memory record by record, edits bytes already in it, and finally
 * wraps the stream in a compound document. A record writer fills the data part of one shared
 * buffer through Buffer(), then WriteBuffer puts the header in front and writes both at the
 * current position. Overwrites return that position to the end, while OpenGap leaves it at the gap
 * for the caller to fill. The buffer also marks the writer as open: Commit releases it, and
 * methods that go through CheckOpen raise from then on.
 */
#include "xls/LXLSWriter.h"

#include <cstring>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "xls/CompoundFile.h"
#include "platform/rtl/LittleEndian.h"

namespace lumar {

TLXLSWriter::TLXLSWriter(const std::string& fileName)
    : TLumarWriter(FWorkbook),
      FFileName(fileName),
      FOutput(std::make_unique<TFileOutput>(fileName)),
      FBuffer(std::make_unique<uint8_t[]>(TBIFF_Header::Size + BufferSize)) {
    // Commit writes through FDestination for either constructor. FOutput stays null when the
    // caller supplies the stream, so Commit then has no file to put in place.
    FDestination = FOutput.get();
}

TLXLSWriter::TLXLSWriter(TLumarXLS& owner, TStream& destination)
    : TLumarWriter(FWorkbook),
      FOwner(&owner),
      FDestination(&destination),
      FBuffer(std::make_unique<uint8_t[]>(TBIFF_Header::Size + BufferSize)) {}

TLumarXLS& TLXLSWriter::Owner() const {
    if (!FOwner) throw Exception("The workbook writer has no export component");
    return *FOwner;
}

// An uncommitted output removes its temporary file; the target is untouched.
TLXLSWriter::~TLXLSWriter() = default;

void TLXLSWriter::CheckOpen() const {
    if (!FBuffer) throw EStreamError("File not opened");
}

void TLXLSWriter::CheckRange(int64_t Position, int64_t Len) {
    int64_t size = FWorkbook.Size();
    // Len is compared with what is left behind Position, because Position + Len could overflow.
    // Position may equal the size when Len is 0, so a gap can open at the very end.
    if (Position < 0 || Len < 0 || Position > size || Len > size - Position)
        throw EStreamError(Format("Workbook stream position %lld (%lld bytes) is outside the stream of %lld bytes",
                                  static_cast<long long>(Position), static_cast<long long>(Len),
                                  static_cast<long long>(size)));
}

uint8_t* TLXLSWriter::Buffer() {
    CheckOpen();
    return FBuffer.get() + TBIFF_Header::Size;
}

int64_t TLXLSWriter::GetCurrentPosition() {
    CheckOpen();
    return FWorkbook.Position();
}

void TLXLSWriter::WriteBuffer(uint16_t Id, uint16_t Len) {
    CheckOpen();
    if (Len > BufferSize)
        throw EBIFFError(Format("Record 0x%04X of %u bytes is longer than %u bytes", Id, Len, BufferSize));
    FHeader = {Id, Len};
    // The header goes in front of the data, so that a record is one write.
    FHeader.SaveTo(FBuffer.get());
    FWorkbook.WriteBuffer(FBuffer.get(), TBIFF_Header::Size + Len);
}

void TLXLSWriter::WriteWord(uint16_t Id, uint16_t Value) {
    le::PutU16(Buffer(), Value);
    WriteBuffer(Id, 2);
}

void TLXLSWriter::WriteBOF(uint16_t DataType) {
    TBIFF_BOF_8 bof;
    bof.DataType = DataType;
    WriteRecord(bof);
}

void TLXLSWriter::SeekToEnd() {
    CheckOpen();
    FWorkbook.Seek(0, TSeekOrigin::soEnd);
}

void TLXLSWriter::OverwriteAt(int64_t Position, const void* Data, int64_t Len) {
    CheckOpen();
    CheckRange(Position, Len);
    // With a Len of 0 the copy is skipped, so Data may then be null.
    if (Len > 0) std::memcpy(FWorkbook.Memory() + Position, Data, static_cast<size_t>(Len));
    SeekToEnd();
}

void TLXLSWriter::OverwriteDWordAt(int64_t Position, uint32_t Value) {
    uint8_t bytes[4];
    le::PutU32(bytes, Value);
    OverwriteAt(Position, bytes, sizeof bytes);
}

void TLXLSWriter::AddToDWordAt(int64_t Position, uint32_t Amount) {
    CheckOpen();
    CheckRange(Position, 4);
    auto* p = reinterpret_cast<uint8_t*>(FWorkbook.Memory() + Position);
    le::PutU32(p, le::GetU32(p) + Amount);
    SeekToEnd();
}

void TLXLSWriter::OpenGap(int64_t Position, int64_t Count) {
    CheckOpen();
    CheckRange(Position, 0);
    int64_t size = FWorkbook.Size();
    if (Count < 0 || Count > static_cast<int64_t>(CFB_MAX_STREAM_SIZE) - size)
        throw EStreamError(Format("Cannot open a gap of %lld bytes in the workbook stream", static_cast<long long>(Count)));
    // The address is taken only after the resize, so nothing depends on the memory staying where
    // it was.
    FWorkbook.SetSize(size + Count);
    char* at = FWorkbook.Memory() + Position;
    // The two ranges can overlap, hence memmove. With 100 bytes, Position 60 and Count 10, bytes
    // 60 to 99 move to 70 to 109, and 60 to 69 are cleared.
    std::memmove(at + Count, at, static_cast<size_t>(size - Position));
    std::memset(at, 0, static_cast<size_t>(Count));
    FWorkbook.Seek(Position, TSeekOrigin::soBeginning);
}

void TLXLSWriter::Commit() {
    CheckOpen();
    // The writer is closed from here on; an output that is not committed
    // below removes its temporary file when it goes.
    FBuffer.reset();
    // The local takes over the file, so it goes on every way out of this method; FDestination
    // still points to it during the write.
    std::unique_ptr<TFileOutput> output = std::move(FOutput);
    try {
        WriteCompoundFile(*FDestination, u"Workbook", FWorkbook.View());
        if (output) output->Commit();
    } catch (const EWriteError&) {
        // A write that fell short only says so; the file knows the system's
        // reason (a full disk, say) and raises it here.
        if (output) output->Flush();
        // Reached when there is no file or Flush raised nothing; the caller then gets the original
        // error.
        throw;
    }
}

}  // namespace lumar
