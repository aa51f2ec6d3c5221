#pragma once
// The RTF writer: writes the document through the text writer and keeps the
// header, the font table and the colour table that open the document.
//
// A cell may need a font or a colour that the already written tables lack.
// The writer then adds the entry to its table at once (so the control word
// that selects it is known) and records that the written table is short of
// it. FlushTables puts all such entries into the stream in one pass, right
// after the last entry of their table, moving what follows; WriteEOF does it
// before the closing brace. The cost is thus one move of the document body
// per document, however many entries are added, instead of one per entry.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/LumarWriter.h"
#include "formats/rtf/LumarRTFListTables.h"
#include "platform/rtl/Graphics.h"

namespace lumar {

class TLRTFWriter : public TLumarWriter {
public:
    // The header is \rtf1\ansi\deff0\deftab720, with \ansicpg when the
    // active code page is not Windows-1252; both tables start empty.
    explicit TLRTFWriter(TStream& stream);

    TRTFHeader& Header() { return FHeader; }
    // Copies version, character set, default font and default tab (and the
    // code page) of `header`.
    void SetHeader(const TRTFHeader& header) { FHeader = header; }
    TRTFFontTable& FontTable() { return FFontTable; }
    TRTFColorTable& ColorTable() { return FColorTable; }

    // The document start, in this order: "{", the header line, the font
    // table line, the colour table line.
    void WriteBOF();
    void WriteHeader();
    void WriteFontTable();
    void WriteColorTable();
    // The line "\par".
    void WritePara();
    // Puts added table entries in place, then writes the closing "}".
    void WriteEOF();

    // "\ql", "\qc", "\qr"; the empty text for anything else.
    std::string AlignToStr(TLumarColAlign align) const override;

    // Append to a table (which takes ownership); nothing is written now. An
    // entry added after its table was written reaches the stream at
    // FlushTables.
    void AddFont(std::unique_ptr<TRTFFontTableItem> item);
    void AddColor(std::unique_ptr<TRTFColorTableItem> item);

    // The control words that select `font`: "\f<n>\fs<2 x points>", adding
    // the font's name to the font table when it is missing; also written as
    // a line when `writeIt`. Style and colour are not part of it.
    std::string SetFont(const TFont& font, bool writeIt);
    // "\f<n>" alone, adding the name like SetFont.
    std::string GetFontText(const TFont& font);
    // "\cbpat<n>" for a background, "\cf<n>" for a text colour, adding the
    // colour (as plain RGB) to the colour table when it is missing.
    std::string GetColorText(TColor color, bool isBackground);

    // Puts `size` bytes at byte offset `position` of the stream, moving what
    // follows; the stream is left positioned at its end.
    void Insert(int64_t position, const char* buffer, int64_t size);
    // Writes the entries added since their table was written into place.
    void FlushTables();

private:
    struct TInsertion {
        int64_t Position;
        std::string Text;
    };
    // Where a written table's closing brace lies in the stream and how many
    // of the table's entries the stream holds.
    struct TWrittenTable {
        int64_t CloseAt = -1;
        int Items = 0;
    };

    int FontIndex(const TFont& font);
    void RecordWrittenTable(TWrittenTable& table, const std::string& text, int items);
    // Inserts the pieces (ascending positions) moving each stretch of the
    // stream once.
    void InsertAll(const std::vector<TInsertion>& pieces);

    TRTFHeader FHeader;
    TRTFFontTable FFontTable;
    TRTFColorTable FColorTable;
    TWrittenTable FWrittenFonts, FWrittenColors;
};

}  // namespace lumar
