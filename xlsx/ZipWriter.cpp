/*
 * Writes a zip archive to a stream that can seek, switching to ZIP64 fields where a value exceeds
 * the limit. AddPart compresses a whole part in memory and writes it with a finished header. A
 * large part goes through BeginPart, Write, FillReserve and EndPart instead: its header and
 * reserved start are written as placeholders and overwritten later in the same number of bytes.
 * Only one part can be open at a time, and each leaves an entry in FEntries, from which Finish
 * writes the central directory at the end.
 */
#include "xlsx/ZipWriter.h"

#include <zlib.h>

#include <algorithm>

#include "platform/rtl/LittleEndian.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

constexpr uint32_t kLocalHeaderSig = 0x04034B50;
constexpr uint32_t kCentralHeaderSig = 0x02014B50;
constexpr uint32_t kEndSig = 0x06054B50;
constexpr uint32_t kZip64EndSig = 0x06064B50;
constexpr uint32_t kZip64LocatorSig = 0x07064B50;
constexpr uint16_t kVersion20 = 20;          // deflate
constexpr uint16_t kVersion45 = 45;          // ZIP64
constexpr uint16_t kMethodDeflate = 8;
// Time and date are fixed, so the archive's bytes do not depend on the clock.
constexpr uint16_t kDosTime = 0;             // 00:00:00
constexpr uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;   // 1980-01-01
constexpr uint16_t kZip64Tag = 0x0001;
// The packaging format's growth hint: padding a reader skips.
constexpr uint16_t kGrowthHintTag = 0xA220;
constexpr uint16_t kGrowthHintSig = 0xA028;
// Four bytes of tag and length, then 16 bytes: either two 64-bit sizes or padding of the same
// length.
constexpr uint16_t kLocalRoom = 20;          // the ZIP64 sizes or the padding, with their header
constexpr size_t kLocalHeaderSize = 30;
// In a 32-bit field this value says that the real one stands in a ZIP64 field.
constexpr uint32_t kAll32 = 0xFFFFFFFFu;
// A stored deflate block holds at most 65535 bytes behind its 5-byte header.
constexpr int64_t kStoredBlock = 65535;
constexpr int64_t kStoredHeader = 5;
constexpr size_t kOutBuffer = 1 << 16;

void U16(std::string& s, uint16_t v) {
    uint8_t b[2];
    le::PutU16(b, v);
    s.append(reinterpret_cast<const char*>(b), 2);
}
void U32(std::string& s, uint32_t v) {
    uint8_t b[4];
    le::PutU32(b, v);
    s.append(reinterpret_cast<const char*>(b), 4);
}
void U64(std::string& s, uint64_t v) {
    uint8_t b[8];
    le::PutU64(b, v);
    s.append(reinterpret_cast<const char*>(b), 8);
}

// Rounds up: 0 bytes need no block, 65535 need one and 65536 need two.
int64_t StoredBlocks(int64_t bytes) { return (bytes + kStoredBlock - 1) / kStoredBlock; }

}  // namespace

// One deflate stream (raw, without zlib's header) into a stream.
class TZipWriter::TDeflater {
public:
    TDeflater(TStream& out, int level) : FDest(out), FOut(kOutBuffer) {
        // Negative window bits ask zlib for raw deflate data, which is what a zip entry holds.
        if (deflateInit2(&FStream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw EZipError("Cannot start a deflate stream (out of memory)");
    }
    ~TDeflater() { deflateEnd(&FStream); }
    TDeflater(const TDeflater&) = delete;
    TDeflater& operator=(const TDeflater&) = delete;

    void Write(const char* data, size_t size) {
        // zlib counts input in 32-bit units.
        while (size > 0) {
            const auto chunk = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
            // The cast is there for zlib's non-const pointer type; deflate only reads its input.
            FStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
            FStream.avail_in = chunk;
            Run(Z_NO_FLUSH);
            data += chunk;
            size -= chunk;
        }
    }
    void Finish() { Run(Z_FINISH); }
    uint64_t Written() const { return FWritten; }

private:
    // Calls deflate with an empty output buffer until it has nothing more to give. When finishing,
    // that is at Z_STREAM_END; otherwise it is when room is left in the buffer, which means that
    // the input is used up. If the output fills the buffer exactly, one more round follows, which
    // may produce nothing and then ends the loop.
    void Run(int flush) {
        for (;;) {
            FStream.next_out = FOut.data();
            FStream.avail_out = static_cast<uInt>(FOut.size());
            const int r = deflate(&FStream, flush);
            // Other results are no failure here: Z_BUF_ERROR only says that a round had nothing to
            // do.
            if (r == Z_STREAM_ERROR) throw EZipError("The deflate stream failed");
            const size_t produced = FOut.size() - FStream.avail_out;
            if (produced > 0) {
                FDest.WriteBuffer(FOut.data(), static_cast<int64_t>(produced));
                FWritten += produced;
            }
            if (flush == Z_FINISH ? r == Z_STREAM_END : FStream.avail_out != 0) break;
        }
    }

    TStream& FDest;
    z_stream FStream{};
    std::vector<Bytef> FOut;
    uint64_t FWritten = 0;
};

// The archive may start in the middle of a stream. FStart keeps that place, and the offsets stored
// in the archive are counted from it. The limit must not exceed 0xFFFFFFFF, since values up to it
// are cast to 32 bits; a lower one brings in the ZIP64 fields sooner.
TZipWriter::TZipWriter(TStream& out, int level, uint64_t zip32Limit)
    : FOut(out), FLevel(level), FLimit(zip32Limit), FStart(static_cast<uint64_t>(out.Position())) {}

// Defined here because destroying FDeflater needs the complete TDeflater.
TZipWriter::~TZipWriter() = default;

void TZipWriter::CheckOpen(const char* operation) const {
    if (FFinished) throw EZipError(Format("%s: the package is already finished", operation));
}

int64_t TZipWriter::Position() { return FOut.Position(); }

void TZipWriter::WriteBytes(std::string_view bytes) {
    FOut.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

// The offset is not looked at, as a local header does not hold one; Finish tests it separately.
bool TZipWriter::NeedsZip64(const TEntry& entry) const {
    return entry.Size > FLimit || entry.CompressedSize > FLimit;
}

// With `room` the header has the same length whether the sizes turn out small or large, which lets
// PatchLocalHeader write over it. Without `room` the extra field appears only when ZIP64 needs it.
void TZipWriter::WriteLocalHeader(const TEntry& entry, bool room) {
    const bool zip64 = NeedsZip64(entry);
    std::string h;
    h.reserve(kLocalHeaderSize + entry.Name.size() + kLocalRoom);
    U32(h, kLocalHeaderSig);
    U16(h, zip64 ? kVersion45 : kVersion20);
    U16(h, 0);
    U16(h, kMethodDeflate);
    U16(h, kDosTime);
    U16(h, kDosDate);
    U32(h, entry.Crc);
    U32(h, zip64 ? kAll32 : static_cast<uint32_t>(entry.CompressedSize));
    U32(h, zip64 ? kAll32 : static_cast<uint32_t>(entry.Size));
    U16(h, static_cast<uint16_t>(entry.Name.size()));
    U16(h, room || zip64 ? kLocalRoom : 0);
    h += entry.Name;
    if (zip64) {
        U16(h, kZip64Tag);
        U16(h, 16);
        // The ZIP64 field holds the uncompressed size first, the reverse of the 32-bit fields
        // above.
        U64(h, entry.Size);
        U64(h, entry.CompressedSize);
    } else if (room) {
        U16(h, kGrowthHintTag);
        // The field's data is 16 bytes: two for the signature, two for the padding length and 12
        // zeros. With its four-byte header that makes kLocalRoom again.
        U16(h, kLocalRoom - 4);
        U16(h, kGrowthHintSig);
        U16(h, kLocalRoom - 8);
        h.append(kLocalRoom - 8, '\0');
    }
    WriteBytes(h);
}

// The name and the `room` flag must be those of the first writing, or the new header would run
// into the data behind it. The stream goes back to its end afterwards, where the next part begins.
void TZipWriter::PatchLocalHeader(const TEntry& entry) {
    const int64_t end = Position();
    FOut.Seek(static_cast<int64_t>(FStart + entry.Offset), TSeekOrigin::soBeginning);
    WriteLocalHeader(entry, entry.Streamed);
    FOut.Seek(end, TSeekOrigin::soBeginning);
}

void TZipWriter::AddPart(std::string_view name, std::string_view data) {
    CheckOpen("AddPart");
    if (FInPart) throw EZipError(Format("Part \"%s\" cannot start inside another part", std::string(name).c_str()));
    // The part is compressed into memory first, so that its header is
    // written once with its final sizes. Parts added whole are small.
    TMemoryStream compressed;
    TDeflater deflater(compressed, FLevel);
    deflater.Write(data.data(), data.size());
    deflater.Finish();
    TEntry entry;
    entry.Name = std::string(name);
    entry.Crc = static_cast<uint32_t>(
        crc32_z(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<z_size_t>(data.size())));
    entry.Size = data.size();
    entry.CompressedSize = static_cast<uint64_t>(compressed.Size());
    // Taken before the header is written, since the central directory points at the header and not
    // at the data.
    entry.Offset = static_cast<uint64_t>(Position()) - FStart;
    WriteLocalHeader(entry, false);
    WriteBytes(compressed.View());
    FEntries.push_back(std::move(entry));
}

void TZipWriter::BeginPart(std::string_view name, int64_t reserve) {
    CheckOpen("BeginPart");
    if (FInPart) throw EZipError(Format("Part \"%s\" cannot start inside another part", std::string(name).c_str()));
    if (reserve < 0) throw EZipError("A part cannot reserve a negative number of bytes");
    TEntry entry;
    entry.Name = std::string(name);
    entry.Offset = static_cast<uint64_t>(Position()) - FStart;
    entry.Streamed = true;
    // CRC and sizes are still zero here; EndPart writes the header again once they are known.
    WriteLocalHeader(entry, true);
    FEntries.push_back(std::move(entry));
    FInPart = true;
    FReserve = reserve;
    // With nothing reserved there is nothing to fill, so EndPart accepts the part without a call
    // of FillReserve.
    FReserveFilled = reserve == 0;
    FReserveCrc = FBodyCrc = 0;
    FBodySize = 0;
    FReservePos = Position();
    // Zeros hold the place of the stored blocks, headers included: a reserve of 70000 bytes takes
    // two blocks and so 70010 bytes. FillReserve must later produce exactly that many.
    if (reserve > 0) WriteBytes(std::string(static_cast<size_t>(reserve + kStoredHeader * StoredBlocks(reserve)), '\0'));
    // The deflater starts behind the region. Stored blocks end on a byte boundary, so its output
    // continues them as one deflate stream.
    FDeflater = std::make_unique<TDeflater>(FOut, FLevel);
}

void TZipWriter::Write(const char* data, size_t size) {
    if (!FInPart) throw EZipError("Bytes written outside a part");
    // The CRC covers the body alone, because the bytes that stand before it are not known yet.
    FBodyCrc = static_cast<uint32_t>(crc32_z(FBodyCrc, reinterpret_cast<const Bytef*>(data), static_cast<z_size_t>(size)));
    FBodySize += size;
    FDeflater->Write(data, size);
}

void TZipWriter::FillReserve(std::string_view head, char pad) {
    if (!FInPart) throw EZipError("No part to fill in");
    if (static_cast<int64_t>(head.size()) > FReserve)
        throw EZipError(Format("%zu bytes do not fit the %lld bytes reserved at the start of part \"%s\"", head.size(),
                               static_cast<long long>(FReserve), FEntries.back().Name.c_str()));
    std::string content(head);
    // Padding to the full reserve keeps the region's length independent of the head.
    content.resize(static_cast<size_t>(FReserve), pad);
    // Stored blocks, none of them the last one: the compressed rest
    // follows in the same deflate stream.
    std::string region;
    region.reserve(content.size() + static_cast<size_t>(kStoredHeader * StoredBlocks(FReserve)));
    // Each block is a header byte, the length, its complement and the bytes themselves. A reserve
    // of 70000 is split into 65535 and 4465 bytes.
    for (size_t at = 0; at < content.size(); at += kStoredBlock) {
        const auto len = static_cast<uint16_t>(std::min<size_t>(kStoredBlock, content.size() - at));
        region.push_back('\0');   // BFINAL 0, BTYPE 00
        U16(region, len);
        U16(region, static_cast<uint16_t>(~len));
        region.append(content, at, len);
    }
    const int64_t end = Position();
    FOut.Seek(FReservePos, TSeekOrigin::soBeginning);
    WriteBytes(region);
    // Writing must resume at the end, as the deflater's remaining output goes wherever the stream
    // stands.
    FOut.Seek(end, TSeekOrigin::soBeginning);
    FReserveCrc = static_cast<uint32_t>(
        crc32_z(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<z_size_t>(content.size())));
    FReserveFilled = true;
}

// Counts uncompressed bytes, the reserve included even before it is filled in; outside a part it
// is 0.
uint64_t TZipWriter::PartSize() const { return FInPart ? static_cast<uint64_t>(FReserve) + FBodySize : 0; }

void TZipWriter::EndPart() {
    if (!FInPart) throw EZipError("No part to end");
    TEntry& entry = FEntries.back();
    if (!FReserveFilled)
        throw EZipError(Format("The reserved start of part \"%s\" was never filled in", entry.Name.c_str()));
    // Writes what zlib still holds and the block marked as last, so Written is complete only after
    // this call.
    FDeflater->Finish();
    const uint64_t reserved = static_cast<uint64_t>(FReserve);
    entry.Size = reserved + FBodySize;
    // The stored blocks add five bytes each to the reserve: 70000 reserved bytes count as 70010,
    // plus what the deflater wrote.
    entry.CompressedSize = (FReserve > 0 ? reserved + kStoredHeader * StoredBlocks(FReserve) : 0) + FDeflater->Written();
    // The reserve comes first in the part but was filled in after body bytes were written.
    // crc32_combine joins the two checksums as if the bytes had been read in order, for which it
    // needs the length of the second piece.
    entry.Crc = FReserve > 0 ? static_cast<uint32_t>(crc32_combine(FReserveCrc, FBodyCrc, static_cast<z_off_t>(FBodySize)))
                             : FBodyCrc;
    FDeflater.reset();
    FInPart = false;
    // The sizes and the CRC are set by now, and the deflater has written its last byte, so moving
    // the stream is harmless.
    PatchLocalHeader(entry);
}

void TZipWriter::Finish() {
    CheckOpen("Finish");
    if (FInPart) throw EZipError(Format("Part \"%s\" was not ended", FEntries.back().Name.c_str()));
    const uint64_t cdStart = static_cast<uint64_t>(Position()) - FStart;
    std::string cd;
    for (const TEntry& e : FEntries) {
        // Each value is tested on its own, as the extra field may hold only those whose 32-bit
        // field is all ones, in the order size, compressed size, offset. A small part that lies
        // far into the archive has just the offset there, 8 bytes.
        const bool bigSize = e.Size > FLimit, bigCompressed = e.CompressedSize > FLimit, farOffset = e.Offset > FLimit;
        std::string extra;
        if (bigSize) U64(extra, e.Size);
        if (bigCompressed) U64(extra, e.CompressedSize);
        if (farOffset) U64(extra, e.Offset);
        const bool zip64 = !extra.empty();
        U32(cd, kCentralHeaderSig);
        U16(cd, zip64 ? kVersion45 : kVersion20);   // made by: MS-DOS attributes
        U16(cd, NeedsZip64(e) || zip64 ? kVersion45 : kVersion20);
        U16(cd, 0);
        U16(cd, kMethodDeflate);
        U16(cd, kDosTime);
        U16(cd, kDosDate);
        U32(cd, e.Crc);
        U32(cd, bigCompressed ? kAll32 : static_cast<uint32_t>(e.CompressedSize));
        U32(cd, bigSize ? kAll32 : static_cast<uint32_t>(e.Size));
        U16(cd, static_cast<uint16_t>(e.Name.size()));
        // The four bytes are the tag and length written in front of the values; with an offset
        // alone the field has 12 bytes.
        U16(cd, zip64 ? static_cast<uint16_t>(4 + extra.size()) : 0);
        U16(cd, 0);   // comment
        U16(cd, 0);   // disk
        U16(cd, 0);   // internal attributes
        U32(cd, 0);   // external attributes
        U32(cd, farOffset ? kAll32 : static_cast<uint32_t>(e.Offset));
        cd += e.Name;
        if (zip64) {
            U16(cd, kZip64Tag);
            U16(cd, static_cast<uint16_t>(extra.size()));
            cd += extra;
        }
    }
    WriteBytes(cd);
    const uint64_t cdSize = cd.size();
    const uint64_t count = FEntries.size();
    // A count of 0xFFFF already needs ZIP64, because that value in the 16-bit field is the mark
    // for looking there.
    const bool zip64End = count >= 0xFFFF || cdStart > FLimit || cdSize > FLimit;
    std::string end;
    if (zip64End) {
        // The directory has been written, so this is where the ZIP64 end record starts; the
        // locator below leads readers to it.
        const uint64_t zip64EndAt = static_cast<uint64_t>(Position()) - FStart;
        U32(end, kZip64EndSig);
        // The bytes that follow this field: two versions of 2, two disk numbers of 4 and four
        // values of 8 make 44.
        U64(end, 44);
        U16(end, kVersion45);
        U16(end, kVersion45);
        U32(end, 0);
        U32(end, 0);
        U64(end, count);
        U64(end, count);
        U64(end, cdSize);
        U64(end, cdStart);
        U32(end, kZip64LocatorSig);
        U32(end, 0);
        U64(end, zip64EndAt);
        // The number of disks in all, while the disk numbers themselves count from 0.
        U32(end, 1);
    }
    // The classic end record closes the archive in either case; values too large for it are
    // replaced by the marks that send a reader to the ZIP64 record.
    U32(end, kEndSig);
    U16(end, 0);
    U16(end, 0);
    U16(end, count >= 0xFFFF ? 0xFFFF : static_cast<uint16_t>(count));
    U16(end, count >= 0xFFFF ? 0xFFFF : static_cast<uint16_t>(count));
    U32(end, cdSize > FLimit ? kAll32 : static_cast<uint32_t>(cdSize));
    U32(end, cdStart > FLimit ? kAll32 : static_cast<uint32_t>(cdStart));
    U16(end, 0);
    WriteBytes(end);
    // From here on AddPart, BeginPart and a second Finish throw through CheckOpen.
    FFinished = true;
}

}  // namespace lumar
