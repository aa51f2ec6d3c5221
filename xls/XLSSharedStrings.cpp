/*
 * Collects distinct texts and lays them out as an SST record with CONTINUE records. Add looks a
 * text up in a hash index, appends a new one to the arena and at once books its bytes through
 * Plan, so that record lengths and the block size are known before anything is written. Write
 * later walks the texts again and takes the same decisions, because both ask Layout. The two must
 * stay in step: Write compares the bytes it produced with BlockSize and throws when they differ.
 */
#include "xls/XLSSharedStrings.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "platform/rtl/CodePage.h"
#include "xls/LXLSWriter.h"
#include "platform/rtl/LittleEndian.h"

namespace lumar {

namespace {

constexpr uint32_t kEntryHeader = 3;          // u16 count, option byte
constexpr uint32_t kNextPartChars = 4111;     // (8223 - 1) / 2
// Data bytes of a full CONTINUE part: the option byte and 4111 units, 1 + 2 * 4111 = 8223; the
// 8224th byte could hold just half a unit.
constexpr uint16_t kSplitRecord = 8223;
constexpr uint8_t kWideOption = 0x01;

uint32_t EntrySize(uint32_t units) { return kEntryHeader + 2 * units; }

// Fills the writer's record buffer record by record, as the plan says.
class TRecordFiller {
public:
    explicit TRecordFiller(TLXLSWriter& w) : FWriter(w), FBuffer(w.Buffer()) {}

    uint32_t Length() const { return FLength; }
    uint8_t* At() { return FBuffer + FLength; }
    void Advance(uint32_t n) { FLength += n; }
    // The first record goes out as SST and those after it as CONTINUE, since the id changes here.
    // The length fits 16 bits because Layout keeps a record within 8224.
    void Flush() {
        FWriter.WriteBuffer(FId, static_cast<uint16_t>(FLength));
        FId = BIFF_CONTINUE;
        FLength = 0;
    }

private:
    TLXLSWriter& FWriter;
    uint8_t* FBuffer;
    uint16_t FId = BIFF_SST;
    uint32_t FLength = 0;
};

void PutUnits(uint8_t* dst, const char16_t* units, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) le::PutU16(dst + 2 * i, static_cast<uint16_t>(units[i]));
}

}  // namespace

void TxlsSharedStrings::Clear() {
    FArena.clear();
    FArena.shrink_to_fit();
    FStarts.clear();
    FStarts.shrink_to_fit();
    // The size must stay a power of two, as probing masks the hash with size - 1.
    FSlots.assign(1024, 0);
    FClosed.clear();
    FCurrent = CountsSize;
    FTotalData = CountsSize;
}

// The view points into FArena, so a later Add or Clear can invalidate it. A text ends where the
// next one starts, the last at the arena's end.
std::string_view TxlsSharedStrings::Text(uint32_t index) const {
    if (index >= Count()) throw std::out_of_range("shared string index out of range");
    uint64_t start = FStarts[index];
    uint64_t end = index + 1 < Count() ? FStarts[index + 1] : FArena.size();
    return std::string_view(FArena).substr(start, end - start);
}

uint64_t TxlsSharedStrings::Hash(std::string_view text) const { return std::hash<std::string_view>{}(text); }

void TxlsSharedStrings::Grow() {
    std::vector<uint32_t> slots(FSlots.size() * 2, 0);
    const size_t mask = slots.size() - 1;
    for (uint32_t i = 0; i < Count(); ++i) {
        size_t s = Hash(Text(i)) & mask;
        while (slots[s]) s = (s + 1) & mask;
        slots[s] = i + 1;
    }
    FSlots.swap(slots);
}

uint32_t TxlsSharedStrings::Add(std::string_view text) {
    size_t mask = FSlots.size() - 1;
    size_t s = Hash(text) & mask;
    // Ends at an empty slot, which exists because the table is at most half full; the 513th text
    // makes 1024 slots grow to 2048.
    while (uint32_t entry = FSlots[s]) {
        if (Text(entry - 1) == text) return entry - 1;
        s = (s + 1) & mask;
    }
    const uint32_t index = Count();
    FStarts.push_back(FArena.size());
    FArena.append(text);
    FSlots[s] = index + 1;
    // Keep the table at most half full so that probes stay short.
    if (2 * static_cast<size_t>(Count()) > FSlots.size()) Grow();
    Plan(static_cast<uint32_t>(AnsiToUtf16(text).size()));
    return index;
}

TxlsSharedStrings::TEntryLayout TxlsSharedStrings::Layout(uint32_t current, bool onlyCounts, uint32_t units) {
    const uint32_t size = EntrySize(units);
    if (current + size <= MaxRecordData) return {false, units, false};
    // An entry that does not fit starts the next record; only the SST
    // record itself never stays without a string, as readers expect one
    // behind the counts.
    bool newRecord = !onlyCounts;
    if (newRecord) current = 0;
    if (current + size <= MaxRecordData) return {newRecord, units, false};
    // With only the counts in place, a first text of 4108 characters (8219 bytes) would fit a
    // record of its own but is split here: (8224 - 8 - 3) / 2 = 4106 characters now, 2 in the next
    // record.
    return {newRecord, (MaxRecordData - current - kEntryHeader) / 2, true};
}

void TxlsSharedStrings::Plan(uint32_t units) {
    // An entry takes at least 3 bytes, so 8 bytes with nothing closed means no text has been
    // planned yet.
    const TEntryLayout layout = Layout(FCurrent, FClosed.empty() && FCurrent == CountsSize, units);
    if (layout.NewRecord) {
        FClosed.push_back(static_cast<uint16_t>(FCurrent));
        FCurrent = 0;
    }
    if (!layout.Split) {
        FCurrent += EntrySize(units);
        FTotalData += EntrySize(units);
        return;
    }
    // A first text of 5000 characters closes the SST record at 8 + 3 + 2 * 4106 = 8223 bytes; the
    // other 894 leave 1 + 2 * 894 = 1789 in the record being filled.
    const uint32_t first = kEntryHeader + 2 * layout.FirstChars;
    FClosed.push_back(static_cast<uint16_t>(FCurrent + first));
    FTotalData += first;
    uint32_t rest = units - layout.FirstChars;
    while (rest > kNextPartChars) {
        FClosed.push_back(kSplitRecord);
        FTotalData += kSplitRecord;
        rest -= kNextPartChars;
    }
    FCurrent = 1 + 2 * rest;
    FTotalData += FCurrent;
}

std::vector<uint16_t> TxlsSharedStrings::RecordLengths() const {
    std::vector<uint16_t> lengths = FClosed;
    lengths.push_back(static_cast<uint16_t>(FCurrent));
    return lengths;
}

std::string TxlsSharedStrings::MakeSSTString(std::string_view text) {
    std::u16string units = AnsiToUtf16(text);
    std::string entry(EntrySize(static_cast<uint32_t>(units.size())), '\0');
    auto* p = reinterpret_cast<uint8_t*>(entry.data());
    le::PutU16(p, static_cast<uint16_t>(units.size()));
    p[2] = kWideOption;
    PutUnits(p + kEntryHeader, units.data(), static_cast<uint32_t>(units.size()));
    return entry;
}

void TxlsSharedStrings::Write(TLXLSWriter& writer) const {
    const int64_t start = writer.GetCurrentPosition();
    TRecordFiller r(writer);
    le::PutU32(r.At(), Count());       // total
    le::PutU32(r.At() + 4, Count());   // distinct
    r.Advance(CountsSize);
    std::u16string units;
    bool onlyCounts = true;
    for (uint32_t i = 0; i < Count(); ++i) {
        units = AnsiToUtf16(Text(i));
        const auto n = static_cast<uint32_t>(units.size());
        const TEntryLayout layout = Layout(r.Length(), onlyCounts, n);
        onlyCounts = false;
        if (layout.NewRecord) r.Flush();
        le::PutU16(r.At(), static_cast<uint16_t>(n));
        r.At()[2] = kWideOption;
        PutUnits(r.At() + kEntryHeader, units.data(), layout.FirstChars);
        r.Advance(kEntryHeader + 2 * layout.FirstChars);
        for (uint32_t done = layout.FirstChars; done < n;) {
            r.Flush();
            const uint32_t part = std::min(n - done, kNextPartChars);
            r.At()[0] = kWideOption;
            PutUnits(r.At() + 1, units.data() + done, part);
            r.Advance(1 + 2 * part);
            done += part;
        }
    }
    r.Flush();
    // The gap opened for the block was computed from the plan.
    if (static_cast<uint64_t>(writer.GetCurrentPosition() - start) != BlockSize())
        throw std::logic_error("shared-string block differs from its plan");
}

}  // namespace lumar
