/*
 * Keeps rendered rows in a scratch file and reads them back in order. AddCell and AddNote collect
 * a row, EndRow closes it and writes the block once it is full, and FinishKeeping turns the file
 * round for NextRow. One buffer, FBlock, serves both directions, so keeping must be over before
 * reading starts. A failed write sets FFailed, after which further rows are ignored and
 * FinishKeeping returns false.
 */
#include "engine/RenderedRows.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScratchFile.h"
#include "platform/rtl/Streams.h"

namespace lumar {

namespace {

// Blocks are written when they hold this much; a row never straddles two,
// so a block larger than this holds one long row.
constexpr size_t kBlockSize = 64 * 1024;

}  // namespace

TRenderedRows::TRenderedRows(int columns)
    : FFile(OpenScratchFile("lumar-rows")), FColumns(static_cast<size_t>(columns)) {
    // A block is written after the row that takes it to kBlockSize, so a last row of up to 4096
    // bytes fits without the buffer growing.
    FBlock.reserve(kBlockSize + 4096);
    FCells.resize(FColumns);
}

TRenderedRows::~TRenderedRows() = default;

// Sizes are written as base-128 numbers, seven bits a byte, the last byte's
// high bit clear: a cell of up to 127 bytes costs one byte more.
void TRenderedRows::PutSize(uint64_t n) {
    // For example 300 becomes AC 02: the low seven bits (2C) with the high bit set, then 300 >> 7
    // = 2.
    while (n >= 0x80) {
        FBlock += static_cast<char>((n & 0x7F) | 0x80);
        n >>= 7;
    }
    FBlock += static_cast<char>(n);
}

void TRenderedRows::PutText(std::string_view text) {
    PutSize(text.size());
    FBlock += text;
}

void TRenderedRows::AddCell(std::string_view text) {
    if (!FFailed) PutText(text);
}

void TRenderedRows::AddNote(const TNote& note) {
    // This copies the view, not the message: the text behind MisfitMessage has to live until
    // EndRow.
    if (!FFailed) FPendingNotes.push_back(note);
}

void TRenderedRows::EndRow() {
    if (FFailed) return;
    // Written even when it is 0, since NextRow expects a note count after the last cell.
    PutSize(FPendingNotes.size());
    for (const TNote& note : FPendingNotes) {
        PutSize(static_cast<uint64_t>(note.Column));
        // The lowest bit is the misfit flag: 3 replaced characters give 7 with a misfit and 6
        // without.
        PutSize(static_cast<uint64_t>(note.ReplacedChars) << 1 | (note.Misfit ? 1 : 0));
        if (note.Misfit) PutText(note.MisfitMessage);
    }
    FPendingNotes.clear();
    if (FBlock.size() >= kBlockSize) WriteBlock();
}

void TRenderedRows::WriteBlock() {
    // Each block starts with its size in four bytes.
    const auto size = static_cast<uint32_t>(FBlock.size());
    // Lowest byte first, whatever the machine's order; ReadBlock puts them together the same way.
    const char head[4] = {static_cast<char>(size), static_cast<char>(size >> 8), static_cast<char>(size >> 16),
                          static_cast<char>(size >> 24)};
    try {
        FFile->WriteBuffer(head, sizeof head);
        FFile->WriteBuffer(FBlock.data(), static_cast<int64_t>(FBlock.size()));
    } catch (const EStreamError&) {
        // The caller renders the rows again from the source.
        FFailed = true;
    }
    FBlock.clear();
}

bool TRenderedRows::FinishKeeping() {
    if (!FFailed && !FBlock.empty()) WriteBlock();
    if (FFailed) return false;
    try {
        FFile->Flush();
        FFile->Seek(0, TSeekOrigin::soBeginning);
    } catch (const EStreamError&) {
        FFailed = true;
        return false;
    }
    // FBlock is empty at this point, so the first NextRow loads a block.
    FPos = 0;
    return true;
}

bool TRenderedRows::ReadBlock() {
    unsigned char head[4];
    const int64_t got = FFile->Read(head, sizeof head);
    // Nothing left where a block would start is the regular end of the rows.
    if (got == 0) return false;
    if (got < static_cast<int64_t>(sizeof head)) FFile->ReadBuffer(head + got, static_cast<int64_t>(sizeof head) - got);
    const uint32_t size = head[0] | head[1] << 8 | head[2] << 16 | static_cast<uint32_t>(head[3]) << 24;
    FBlock.resize(size);
    FFile->ReadBuffer(FBlock.data(), size);
    FPos = 0;
    return true;
}

uint64_t TRenderedRows::TakeSize() {
    uint64_t n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(FBlock[FPos++]);
        n |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if (byte < 0x80) return n;
    }
}

std::string_view TRenderedRows::TakeText() {
    const size_t size = TakeSize();
    const std::string_view text(FBlock.data() + FPos, size);
    FPos += size;
    return text;
}

// Cells and misfit messages are views into FBlock, so those of the previous row must not be used
// after this call. The reading order has to mirror AddCell and EndRow exactly.
bool TRenderedRows::NextRow() {
    if (FPos >= FBlock.size() && !ReadBlock()) return false;
    for (size_t i = 0; i < FColumns; ++i) FCells[i] = TakeText();
    FNotes.resize(TakeSize());
    for (TNote& note : FNotes) {
        note.Column = static_cast<int>(TakeSize());
        const uint64_t counts = TakeSize();
        note.ReplacedChars = static_cast<int64_t>(counts >> 1);
        note.Misfit = (counts & 1) != 0;
        // The resized vector reuses old notes, so a message left from an earlier row has to be
        // cleared.
        note.MisfitMessage = note.Misfit ? TakeText() : std::string_view();
    }
    return true;
}

}  // namespace lumar
