#pragma once
// The rendered cells of an export's rows, kept by a walk that renders them
// anyway (TXT measures every cell before it writes the first row) and read
// back by the walk that writes them, which then need not read and render the
// source a second time. The rows live in a scratch file, in blocks of about
// 64 KiB, so memory stays flat however many rows there are.
//
// Besides its cells, a row keeps what the engine counts per written row:
// the characters of a column its code page could not hold, and whether the
// column's value did not fit the column's type (with the reason).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumar {

class TFileStream;

class TRenderedRows {
public:
    // What a row counts for one column.
    struct TNote {
        int Column = 0;
        int64_t ReplacedChars = 0;
        bool Misfit = false;
        std::string_view MisfitMessage;
    };

    // Opens the scratch file: EFCreateError when none can be made.
    explicit TRenderedRows(int columns);
    ~TRenderedRows();
    TRenderedRows(const TRenderedRows&) = delete;
    TRenderedRows& operator=(const TRenderedRows&) = delete;

    // ---- keeping; cells come in column order, `columns` of them a row
    void AddCell(std::string_view text);
    void AddNote(const TNote& note);
    void EndRow();
    // Writes what is still held and turns to reading from the first row.
    // False when a write failed (the scratch file's disk is full): the rows
    // are not all kept, and cannot be read back.
    bool FinishKeeping();

    // ---- reading back
    // Steps to the next row; false after the last.
    bool NextRow();
    std::string_view Cell(int column) const { return FCells[static_cast<size_t>(column)]; }
    const std::vector<TNote>& Notes() const { return FNotes; }

private:
    void PutSize(uint64_t n);
    void PutText(std::string_view text);
    void WriteBlock();
    bool ReadBlock();
    uint64_t TakeSize();
    std::string_view TakeText();

    std::unique_ptr<TFileStream> FFile;
    const size_t FColumns;
    std::string FBlock;  // rows being kept, or the block being read
    std::vector<TNote> FPendingNotes;
    bool FFailed = false;
    size_t FPos = 0;  // reading: where the next row starts in FBlock
    std::vector<std::string_view> FCells;
    std::vector<TNote> FNotes;
};

}  // namespace lumar
