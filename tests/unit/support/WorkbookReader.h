/*
 * Turns the bytes of an exported workbook back into records and cells that a test can compare.
 * ExportRecords runs the exporter, ReadWorkbookStream extracts the stream from the result, and
 * SplitRecords cuts that into records. Cells works on those records and reads the shared strings
 * first, because a text cell holds just an index into them. Find returns pointers into the vector
 * it is given, so that vector must outlive them and stay unchanged.
 */
#pragma once
// Reads a workbook back for tests: the "Workbook" stream out of a compound
// document (following the allocation tables as any reader does, not our
// writer's layout), its records, and runs of the spreadsheet export into
// memory.

#include <bit>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Streams.h"
#include "platform/rtl/LittleEndian.h"
#include "xls/LumarXLS.h"

namespace lumar::test {

struct TBiffRecord {
    uint16_t Id = 0;
    std::string Data;
    int64_t Offset = 0;   // of the record's header in the stream

    // Offsets count from the start of Data, after the four-byte record header. The caller keeps at
    // + 2 (at + 4 for U32) within Data.
    uint16_t U16(size_t at) const { return le::GetU16(Bytes() + at); }
    uint32_t U32(size_t at) const { return le::GetU32(Bytes() + at); }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(Data.data()); }
};

inline std::string ReadWorkbookStream(std::string_view file) {
    auto u32 = [&](size_t at) {
        if (at + 4 > file.size()) throw std::runtime_error("compound file truncated");
        return le::GetU32(reinterpret_cast<const uint8_t*>(file.data() + at));
    };
    constexpr size_t kSector = 512, kMini = 64;
    // The header fills the first 512 bytes, so sector 0 starts at byte 512 and sector 3 at 2048.
    auto sector = [&](uint32_t s) { return (static_cast<size_t>(s) + 1) * kSector; };
    const uint32_t fatSectors = u32(44), firstDir = u32(48), firstMiniFat = u32(60), cutoff = u32(56);
    std::vector<uint32_t> fat;
    // The header has room for 109 allocation sector numbers, from byte 76 up to byte 512. Each
    // such sector adds 128 links to the table.
    for (uint32_t i = 0; i < fatSectors && i < 109; ++i)
        for (size_t k = 0; k < kSector / 4; ++k) fat.push_back(u32(sector(u32(76 + 4 * i)) + 4 * k));
    auto chain = [&](uint32_t start) {
        std::vector<uint32_t> out;
        // 0xFFFFFFFE marks the end of a chain. A link beyond the table makes at() throw.
        for (uint32_t s = start; s != 0xFFFFFFFE; s = fat.at(s)) out.push_back(s);
        return out;
    };
    auto readChain = [&](uint32_t start) {
        std::string out;
        for (uint32_t s : chain(start)) out.append(file.substr(sector(s), kSector));
        return out;
    };
    const std::string dir = readChain(firstDir);
    auto entryU32 = [&](size_t entry, size_t at) {
        return le::GetU32(reinterpret_cast<const uint8_t*>(dir.data() + entry * 128 + at));
    };
    // Directory entries are 128 bytes long. Entry 0 is the root, whose own chain holds the mini
    // stream used below, so the search starts at 1.
    for (size_t e = 1; e * 128 < dir.size(); ++e) {
        std::u16string name;
        for (size_t i = 0; i < 62; i += 2) {
            char16_t c = static_cast<char16_t>(le::GetU16(reinterpret_cast<const uint8_t*>(dir.data() + e * 128 + i)));
            if (!c) break;
            name += c;
        }
        if (name != u"Workbook") continue;
        const uint32_t start = entryU32(e, 116), size = entryU32(e, 120);
        // Streams of at least the cutoff size lie in ordinary sectors. The substr drops the
        // padding after the last used byte.
        if (size >= cutoff) return readChain(start).substr(0, size);
        // A smaller stream is cut into 64-byte pieces inside the root's chain and linked by a
        // table of its own: piece 3 starts at byte 192 of the mini stream.
        const std::string miniStream = readChain(entryU32(0, 116));
        const std::string miniFatBytes = readChain(firstMiniFat);
        std::string out;
        for (uint32_t s = start; s != 0xFFFFFFFE;
             s = le::GetU32(reinterpret_cast<const uint8_t*>(miniFatBytes.data() + 4 * s)))
            out.append(miniStream.substr(s * kMini, kMini));
        return out.substr(0, size);
    }
    throw std::runtime_error("no Workbook stream");
}

inline std::vector<TBiffRecord> SplitRecords(std::string_view stream) {
    std::vector<TBiffRecord> records;
    size_t pos = 0;
    while (pos + 4 <= stream.size()) {
        auto* p = reinterpret_cast<const uint8_t*>(stream.data() + pos);
        TBiffRecord r;
        r.Id = le::GetU16(p);
        uint16_t len = le::GetU16(p + 2);
        r.Offset = static_cast<int64_t>(pos);
        // When len runs past the end, substr returns just what is left. pos then overshoots the
        // stream size and the check after the loop throws.
        r.Data = std::string(stream.substr(pos + 4, len));
        records.push_back(std::move(r));
        pos += 4 + len;
    }
    if (pos != stream.size()) throw std::runtime_error("stream ends inside a record");
    return records;
}

// The shared strings of a workbook, read from its SST and CONTINUE records
// the way readers do (entries may continue in the next record, each part
// after the first starting with its option byte).
inline std::vector<std::string> SharedStrings(const std::vector<TBiffRecord>& records) {
    std::vector<std::string> blocks;
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].Id == BIFF_SST) {
            blocks.push_back(records[i].Data);
            // Only the CONTINUE records directly behind the SST belong to it; the first other
            // record ends the run.
            for (size_t k = i + 1; k < records.size() && records[k].Id == BIFF_CONTINUE; ++k)
                blocks.push_back(records[k].Data);
            break;
        }
    std::vector<std::string> strings;
    if (blocks.empty()) return strings;
    // The first 8 bytes are two counts. The second, at byte 4, is the number of strings stored and
    // drives the loop.
    size_t b = 0, pos = 8;
    auto byte = [&](size_t at) { return static_cast<uint8_t>(blocks[b][at]); };
    const uint32_t count = le::GetU32(reinterpret_cast<const uint8_t*>(blocks[0].data() + 4));
    for (uint32_t i = 0; i < count; ++i) {
        // A string that starts exactly at a block boundary begins with its normal three-byte
        // header, so no extra option byte is skipped here.
        if (pos >= blocks[b].size()) ++b, pos = 0;
        uint16_t n = static_cast<uint16_t>(byte(pos) | (byte(pos + 1) << 8));
        bool wide = byte(pos + 2) & 1;
        pos += 3;
        std::string text;   // code units below 256 only, enough for tests
        while (text.size() < n) {
            if (pos >= blocks[b].size()) {
                ++b;
                // Inside a string the new block opens with its own option byte, so the width can
                // change halfway and the characters resume at byte 1.
                wide = byte(0) & 1;
                pos = 1;
            }
            text += static_cast<char>(byte(pos));
            pos += wide ? 2 : 1;
        }
        strings.push_back(std::move(text));
    }
    return strings;
}

// A cell of the worksheet: its record, XF, and value (number, Boolean, or
// the text of a LABELSST).
struct TCell {
    uint16_t Id = 0;
    uint16_t XF = 0;
    double Number = 0;
    std::string Text;
};

inline std::map<std::pair<int, int>, TCell> Cells(const std::vector<TBiffRecord>& records) {
    const std::vector<std::string> strings = SharedStrings(records);
    std::map<std::pair<int, int>, TCell> cells;
    for (const auto& r : records) {
        if (r.Id != BIFF_BLANK && r.Id != BIFF_LABELSST && r.Id != BIFF_NUMBER && r.Id != BIFF_BOOLERR &&
            r.Id != BIFF_FORMULA)
            continue;
        TCell c;
        c.Id = r.Id;
        // Every record type accepted above starts with row, column and XF, two bytes each, so a
        // value begins at byte 6.
        c.XF = r.U16(4);
        if (r.Id == BIFF_LABELSST) c.Text = strings.at(r.U32(6));
        if (r.Id == BIFF_NUMBER)
            c.Number = std::bit_cast<double>(r.U32(6) | (static_cast<uint64_t>(r.U32(10)) << 32));
        if (r.Id == BIFF_BOOLERR) c.Number = static_cast<uint8_t>(r.Data[6]);
        // The key is (row, column). Blank and formula cells keep Number 0 and an empty Text, and a
        // later record for the same cell replaces the earlier one.
        cells[{r.U16(0), r.U16(2)}] = c;
    }
    return cells;
}

// Runs the export into memory and returns the records of its workbook.
inline std::vector<TBiffRecord> ExportRecords(TLumarXLS& xls) {
    TMemoryStream out;
    xls.ExportToStream(out);
    // Each record copies its bytes into Data, so the result does not depend on out or on the
    // temporary stream string.
    return SplitRecords(ReadWorkbookStream(out.View()));
}

inline std::vector<const TBiffRecord*> Find(const std::vector<TBiffRecord>& records, uint16_t id) {
    std::vector<const TBiffRecord*> found;
    for (const auto& r : records)
        if (r.Id == id) found.push_back(&r);
    return found;
}

}  // namespace lumar::test
