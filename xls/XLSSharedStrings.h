#pragma once
// The shared-string table of a workbook: every distinct cell text once, in
// order of first use, and the plan of the SST record and the CONTINUE
// records that hold it.
//
// Each entry is written as a 16-bit character count, the option byte 0x01
// and the characters as UTF-16 units (3 + 2n bytes). A record holds at most
// 8224 data bytes. An entry that does not fit the current record starts
// the next one; an entry longer than a whole record (more than 4110
// characters) is split on whole characters: its first part (the 3-byte
// header and 4110 characters) fills a record of 8223 bytes, and every
// further part is a CONTINUE record starting with the option byte 0x01 and
// holding up to 4111 characters. Entries after a split one may join its
// last part. The SST record never holds its counts alone: a first entry
// that does not fit behind them is split there (header and 4106
// characters), because readers look for a string behind the counts.
//
// Texts are kept once, in one block of memory, with an open-addressing
// index over them: memory grows with the distinct texts, not with cells.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumar {

class TLXLSWriter;

class TxlsSharedStrings {
public:
    static constexpr uint32_t MaxRecordData = 8224;
    static constexpr uint32_t CountsSize = 8;   // total and distinct count

    TxlsSharedStrings() { Clear(); }

    // Index of `text`, entered when new; letter case counts.
    uint32_t Add(std::string_view text);
    uint32_t Count() const { return static_cast<uint32_t>(FStarts.size()); }
    std::string_view Text(uint32_t index) const;

    // Data lengths of the SST record and its CONTINUE records, the record
    // being filled included.
    std::vector<uint16_t> RecordLengths() const;
    // Data bytes of the whole table, the 8 count bytes included.
    uint64_t TotalData() const { return FTotalData; }
    // Bytes of the block as written: data and a 4-byte header per record.
    uint64_t BlockSize() const { return FTotalData + 4 * (FClosed.size() + 1); }

    // Writes the SST record and its CONTINUE records at the writer's
    // position, as planned.
    void Write(TLXLSWriter& writer) const;
    void Clear();

    // The entry of `text`: u16 character count, 0x01, UTF-16 units.
    static std::string MakeSSTString(std::string_view text);

private:
    // Where an entry of `units` characters goes when the record being
    // filled holds `current` bytes (`onlyCounts`: it is the SST record with
    // nothing but the counts).
    struct TEntryLayout {
        bool NewRecord;         // the current record ends first
        uint32_t FirstChars;    // characters beside the entry's header
        bool Split;             // the rest follows in CONTINUE records
    };
    static TEntryLayout Layout(uint32_t current, bool onlyCounts, uint32_t units);

    uint64_t Hash(std::string_view text) const;
    void Grow();
    // Adds an entry of `units` characters to the plan.
    void Plan(uint32_t units);

    std::string FArena;                   // all texts, one after another
    std::vector<uint64_t> FStarts;        // start of text i in FArena
    std::vector<uint32_t> FSlots;         // open addressing: index + 1, 0 = empty
    std::vector<uint16_t> FClosed;        // lengths of the records already full
    uint32_t FCurrent = CountsSize;       // data bytes of the record being filled
    uint64_t FTotalData = CountsSize;
};

}  // namespace lumar
