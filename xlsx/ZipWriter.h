#pragma once
// The ZIP container of an Office Open XML package, written on zlib's
// deflate into a seekable stream.
//
// Parts are written one after the other: a part whose bytes are at hand
// in one piece (AddPart), or a part that is streamed through a deflate
// stream as it is produced (BeginPart, Write, EndPart), so that a
// worksheet of a million rows never sits in memory. Each local header is
// written first and its CRC and sizes are filled in when the part ends
// (the stream seeks back); Finish writes the central directory.
//
// A streamed part may begin with a reserved region: bytes that are only
// known once the rest of the part is written (a worksheet's column widths
// come before its rows). The region is kept as stored (uncompressed)
// deflate blocks in front of the compressed rest, and FillReserve writes
// its bytes there, padded to the reserved size.
//
// Sizes and offsets past 4 GiB use the ZIP64 records, and only then: a
// streamed part keeps room in its local header for the ZIP64 sizes, which
// an ordinary part fills with the packaging format's padding field.
//
// Entries carry a fixed time stamp (1 January 1980), so that the same
// export gives the same bytes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

namespace lumar {

class EZipError : public Exception { using Exception::Exception; };

class TZipWriter {
public:
    // The largest value written into a classic 32-bit size or offset field;
    // a larger one moves into the ZIP64 records.
    static constexpr uint64_t Zip32Limit = 0xFFFFFFFEu;

    // Writes into `out` from its current position, which must be 0 or
    // past bytes that belong before the package. `level` is zlib's
    // compression level (1 fastest, 9 smallest). `zip32Limit` lowers the
    // point from which the ZIP64 records are used (tests use it to check
    // those records without writing 4 GiB).
    explicit TZipWriter(TStream& out, int level = 1, uint64_t zip32Limit = Zip32Limit);
    ~TZipWriter();
    TZipWriter(const TZipWriter&) = delete;
    TZipWriter& operator=(const TZipWriter&) = delete;

    // A part whose bytes are all at hand.
    void AddPart(std::string_view name, std::string_view data);

    // A streamed part. `reserve` bytes at its start are filled in by
    // FillReserve before EndPart.
    void BeginPart(std::string_view name, int64_t reserve = 0);
    void Write(const char* data, size_t size);
    void Write(std::string_view data) { Write(data.data(), data.size()); }
    // The reserved bytes: `head`, then `pad` up to the reserved size.
    // Raises EZipError when head is longer than the reserve.
    void FillReserve(std::string_view head, char pad);
    void EndPart();

    // The central directory and its end records. No part can follow.
    void Finish();

    // Uncompressed bytes of the part being written so far.
    uint64_t PartSize() const;

private:
    struct TEntry {
        std::string Name;
        uint32_t Crc = 0;
        uint64_t CompressedSize = 0;
        uint64_t Size = 0;
        uint64_t Offset = 0;          // of the local header
        bool Streamed = false;        // its local header has the 20-byte field
    };
    class TDeflater;

    void WriteLocalHeader(const TEntry& entry, bool roomForZip64);
    void PatchLocalHeader(const TEntry& entry);
    bool NeedsZip64(const TEntry& entry) const;
    void WriteBytes(std::string_view bytes);
    int64_t Position();
    void CheckOpen(const char* operation) const;

    TStream& FOut;
    int FLevel;
    uint64_t FLimit;
    uint64_t FStart;                  // where the package starts in the stream
    std::vector<TEntry> FEntries;
    bool FInPart = false;
    bool FFinished = false;
    // The streamed part.
    std::unique_ptr<TDeflater> FDeflater;
    int64_t FReserve = 0;             // reserved bytes
    int64_t FReservePos = -1;         // stream position of the region
    bool FReserveFilled = false;
    uint32_t FReserveCrc = 0;
    uint32_t FBodyCrc = 0;
    uint64_t FBodySize = 0;
};

}  // namespace lumar
