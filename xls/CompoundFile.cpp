#include "xls/CompoundFile.h"

#include <algorithm>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/LittleEndian.h"

namespace lumar {

namespace {

using le::PutU16;
using le::PutU32;
using le::PutU64;

constexpr uint32_t kSectorSize = 512;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint32_t kMiniStreamCutoff = 4096;    // smaller streams live in the mini stream
constexpr uint32_t kIdsPerSector = kSectorSize / 4;
constexpr uint32_t kHeaderDifatEntries = 109;
constexpr uint32_t kIdsPerDifatSector = kIdsPerSector - 1;   // the last entry links the next one
constexpr uint32_t kDirEntrySize = 128;

// Special sector numbers.
constexpr uint32_t DIFSECT = 0xFFFFFFFC, FATSECT = 0xFFFFFFFD, ENDOFCHAIN = 0xFFFFFFFE, FREESECT = 0xFFFFFFFF;
constexpr uint32_t NOSTREAM = 0xFFFFFFFF;

constexpr uint8_t kObjStream = 2, kObjRoot = 5;
constexpr uint8_t kBlack = 1;

uint32_t CeilDiv(uint64_t a, uint64_t b) { return static_cast<uint32_t>((a + b - 1) / b); }

// Where every structure of the file goes, in sectors. The file is laid out
// as: stream data (or the mini stream), mini FAT, directory, FAT, DIFAT.
struct TLayout {
    uint64_t StreamSize = 0;
    bool InMiniStream = false;
    uint32_t MiniSectors = 0;       // 64-byte sectors of the mini stream
    uint32_t DataSectors = 0;       // sectors holding the stream or the mini stream
    uint32_t MiniFatSectors = 0;
    uint32_t DirSectors = 1;        // two entries used of the four a sector holds
    uint32_t FatSectors = 0;
    uint32_t DifatSectors = 0;

    uint32_t MiniFatStart() const { return DataSectors; }
    uint32_t DirStart() const { return MiniFatStart() + MiniFatSectors; }
    uint32_t FatStart() const { return DirStart() + DirSectors; }
    uint32_t DifatStart() const { return FatStart() + FatSectors; }
    uint32_t TotalSectors() const { return DifatStart() + DifatSectors; }
};

TLayout PlanLayout(uint64_t size) {
    TLayout l;
    l.StreamSize = size;
    l.InMiniStream = size < kMiniStreamCutoff;
    if (l.InMiniStream) {
        l.MiniSectors = CeilDiv(size, kMiniSectorSize);
        l.DataSectors = CeilDiv(uint64_t{l.MiniSectors} * kMiniSectorSize, kSectorSize);
        l.MiniFatSectors = CeilDiv(l.MiniSectors, kIdsPerSector);
    } else {
        l.DataSectors = CeilDiv(size, kSectorSize);
    }
    // The FAT covers every sector including its own and the DIFAT's, which
    // grow with it: iterate to the fixed point (two or three rounds).
    for (;;) {
        uint32_t fat = CeilDiv(l.TotalSectors(), kIdsPerSector);
        uint32_t difat = fat > kHeaderDifatEntries ? CeilDiv(fat - kHeaderDifatEntries, kIdsPerDifatSector) : 0;
        if (fat == l.FatSectors && difat == l.DifatSectors) return l;
        l.FatSectors = fat;
        l.DifatSectors = difat;
    }
}

// Ids [first, first + count) chained one to the next, the last ending the chain.
void PutChain(uint8_t* table, uint32_t first, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) PutU32(table + 4 * (first + i), i + 1 < count ? first + i + 1 : ENDOFCHAIN);
}

void PutHeader(uint8_t* h, const TLayout& l) {
    static constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::fill(h, h + kSectorSize, 0);
    std::copy(std::begin(kSignature), std::end(kSignature), h);
    // Bytes 8-23: class id, zero.
    PutU16(h + 24, 0x003E);        // minor version
    PutU16(h + 26, 0x0003);        // major version 3: 512-byte sectors
    PutU16(h + 28, 0xFFFE);        // little-endian byte order mark
    PutU16(h + 30, 9);             // sector size 2^9
    PutU16(h + 32, 6);             // mini sector size 2^6
    // Bytes 34-39 reserved; 40: directory sector count, always 0 in version 3.
    PutU32(h + 44, l.FatSectors);
    PutU32(h + 48, l.DirStart());
    PutU32(h + 52, 0);             // transaction signature
    PutU32(h + 56, kMiniStreamCutoff);
    PutU32(h + 60, l.MiniFatSectors ? l.MiniFatStart() : ENDOFCHAIN);
    PutU32(h + 64, l.MiniFatSectors);
    PutU32(h + 68, l.DifatSectors ? l.DifatStart() : ENDOFCHAIN);
    PutU32(h + 72, l.DifatSectors);
    for (uint32_t i = 0; i < kHeaderDifatEntries; ++i)
        PutU32(h + 76 + 4 * i, i < l.FatSectors ? l.FatStart() + i : FREESECT);
}

struct TDirEntry {
    std::u16string_view Name;
    uint8_t Type;
    uint32_t Child;
    uint32_t Start;
    uint64_t Size;
};

// One 128-byte directory entry; class id, state bits and both timestamps
// stay zero. The single stream is the whole red-black tree below the root,
// so both entries are black and have no siblings.
void PutDirEntry(uint8_t* e, const TDirEntry& d) {
    for (size_t i = 0; i < d.Name.size(); ++i) PutU16(e + 2 * i, static_cast<uint16_t>(d.Name[i]));
    PutU16(e + 64, static_cast<uint16_t>((d.Name.size() + 1) * 2));   // bytes, with the terminating zero
    e[66] = d.Type;
    e[67] = kBlack;
    PutU32(e + 68, NOSTREAM);
    PutU32(e + 72, NOSTREAM);
    PutU32(e + 76, d.Child);
    PutU32(e + 116, d.Start);
    PutU64(e + 120, d.Size);
}

// An unused directory entry: zero except the three links.
void PutFreeDirEntry(uint8_t* e) {
    PutU32(e + 68, NOSTREAM);
    PutU32(e + 72, NOSTREAM);
    PutU32(e + 76, NOSTREAM);
}

void PutDirectory(uint8_t* dir, const TLayout& l, std::u16string_view streamName) {
    const bool hasMini = l.MiniSectors > 0;
    PutDirEntry(dir, {u"Root Entry", kObjRoot, 1, hasMini ? 0 : ENDOFCHAIN,
                      uint64_t{l.MiniSectors} * kMiniSectorSize});
    uint32_t start = l.StreamSize == 0 ? ENDOFCHAIN : 0;   // first mini sector or first sector: both 0
    PutDirEntry(dir + kDirEntrySize, {streamName, kObjStream, NOSTREAM, start, l.StreamSize});
    for (uint32_t i = 2; i < l.DirSectors * kSectorSize / kDirEntrySize; ++i) PutFreeDirEntry(dir + i * kDirEntrySize);
}

void PutFat(uint8_t* fat, const TLayout& l) {
    std::fill(fat, fat + size_t{l.FatSectors} * kSectorSize, 0xFF);   // FREESECT
    PutChain(fat, 0, l.DataSectors);
    PutChain(fat, l.MiniFatStart(), l.MiniFatSectors);
    PutChain(fat, l.DirStart(), l.DirSectors);
    for (uint32_t i = 0; i < l.FatSectors; ++i) PutU32(fat + 4 * (l.FatStart() + i), FATSECT);
    for (uint32_t i = 0; i < l.DifatSectors; ++i) PutU32(fat + 4 * (l.DifatStart() + i), DIFSECT);
}

// FAT sector numbers beyond the header's 109, 127 to a sector, each sector
// ending with the number of the next.
void PutDifat(uint8_t* difat, const TLayout& l) {
    std::fill(difat, difat + size_t{l.DifatSectors} * kSectorSize, 0xFF);
    for (uint32_t k = kHeaderDifatEntries; k < l.FatSectors; ++k) {
        uint32_t i = k - kHeaderDifatEntries;
        PutU32(difat + (i / kIdsPerDifatSector) * kSectorSize + 4 * (i % kIdsPerDifatSector), l.FatStart() + k);
    }
    for (uint32_t s = 0; s < l.DifatSectors; ++s)
        PutU32(difat + s * kSectorSize + 4 * kIdsPerDifatSector, s + 1 < l.DifatSectors ? l.DifatStart() + s + 1 : ENDOFCHAIN);
}

void CheckStreamName(std::u16string_view name) {
    bool valid = !name.empty() && name.size() <= 31;
    for (char16_t c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c == u'!' || c == 0) valid = false;
    if (!valid) throw EStreamError("Invalid compound file stream name");
}

}  // namespace

void WriteCompoundFile(TStream& out, std::u16string_view streamName, std::string_view data) {
    CheckStreamName(streamName);
    if (data.size() > CFB_MAX_STREAM_SIZE)
        throw EStreamError(Format("A stream of %zu bytes is larger than a compound file can hold (%llu bytes)",
                                  data.size(), static_cast<unsigned long long>(CFB_MAX_STREAM_SIZE)));
    const TLayout l = PlanLayout(data.size());

    uint8_t header[kSectorSize];
    PutHeader(header, l);
    out.WriteBuffer(header, kSectorSize);

    // The stream (or the mini stream, whose 64-byte sectors are contiguous)
    // goes out in one piece straight from the caller's memory.
    out.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
    static constexpr uint8_t kZeros[kSectorSize] = {};
    out.WriteBuffer(kZeros, static_cast<int64_t>(uint64_t{l.DataSectors} * kSectorSize - data.size()));

    // Everything after the data is built in one block and written at once.
    std::vector<uint8_t> tail(size_t{l.TotalSectors() - l.DataSectors} * kSectorSize, 0);
    uint8_t* p = tail.data();
    if (l.MiniFatSectors) {
        std::fill(p, p + size_t{l.MiniFatSectors} * kSectorSize, 0xFF);
        PutChain(p, 0, l.MiniSectors);
        p += size_t{l.MiniFatSectors} * kSectorSize;
    }
    PutDirectory(p, l, streamName);
    p += size_t{l.DirSectors} * kSectorSize;
    PutFat(p, l);
    p += size_t{l.FatSectors} * kSectorSize;
    PutDifat(p, l);
    out.WriteBuffer(tail.data(), static_cast<int64_t>(tail.size()));
}

}  // namespace lumar
