#include "formats/rtf/LumarRTFList.h"

#include <algorithm>
#include <new>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

// Bytes moved per read and write when the stream's tail is shifted.
constexpr int64_t kMoveChunk = 1 << 20;

const char* const kInsertBufferFailed = "VirtualAlloc failed! :-(";

TRTFHeader DefaultHeader() {
    TRTFHeader header(1, "ansi", 0, 720);
    // Readers assume Windows-1252 for \ansi; any other code page is named.
    // UTF-8 text is written as \uN escapes whose fallbacks are Windows-1252.
    if (ActiveCodePage() != 1252 && !IsUtf8Active()) header.CodePage = ActiveCodePage();
    return header;
}

// Copies the bytes [from, to) of `stream` to start at from + shift (shift
// >= 0), last chunk first so that nothing is overwritten before it is read.
void MoveRange(TStream& stream, int64_t from, int64_t to, int64_t shift, std::vector<char>& buffer) {
    int64_t remaining = to - from;
    while (remaining > 0) {
        int64_t n = std::min<int64_t>(remaining, static_cast<int64_t>(buffer.size()));
        int64_t source = from + remaining - n;
        stream.SetPosition(source);
        stream.ReadBuffer(buffer.data(), n);
        stream.SetPosition(source + shift);
        stream.WriteBuffer(buffer.data(), n);
        remaining -= n;
    }
}

}  // namespace

TLRTFWriter::TLRTFWriter(TStream& stream) : TLumarWriter(stream), FHeader(DefaultHeader()) {}

// ------------------------------------------------------- document start

void TLRTFWriter::WriteBOF() { Write("{"); }

void TLRTFWriter::WriteHeader() { Write(FHeader.GetAsText()); }

void TLRTFWriter::RecordWrittenTable(TWrittenTable& table, const std::string& text, int items) {
    table.CloseAt = Stream().Position() + static_cast<int64_t>(text.size()) - 1;
    table.Items = items;
    WriteLn(text);
}

void TLRTFWriter::WriteFontTable() { RecordWrittenTable(FWrittenFonts, FFontTable.GetAsText(), FFontTable.Count()); }

void TLRTFWriter::WriteColorTable() {
    RecordWrittenTable(FWrittenColors, FColorTable.GetAsText(), FColorTable.Count());
}

void TLRTFWriter::WritePara() { WriteLn("\\par"); }

void TLRTFWriter::WriteEOF() {
    FlushTables();
    Write("}");
}

std::string TLRTFWriter::AlignToStr(TLumarColAlign align) const {
    switch (align) {
        case ecaLeft: return "\\ql";
        case ecaCenter: return "\\qc";
        case ecaRight: return "\\qr";
    }
    return std::string();
}

// --------------------------------------------------- fonts and colours

void TLRTFWriter::AddFont(std::unique_ptr<TRTFFontTableItem> item) { FFontTable.Add(std::move(item)); }

void TLRTFWriter::AddColor(std::unique_ptr<TRTFColorTableItem> item) { FColorTable.Add(std::move(item)); }

int TLRTFWriter::FontIndex(const TFont& font) {
    int index = FFontTable.GetFontIndexByName(font.Name());
    if (index >= 0) return index;
    // An empty table starts numbering at 0.
    int number = std::max(0, FFontTable.GetNextNumber());
    AddFont(std::make_unique<TRTFFontTableItem>(number, "nil", font.Name()));
    return number;
}

std::string TLRTFWriter::SetFont(const TFont& font, bool writeIt) {
    std::string text = Format("\\f%d\\fs%d", FontIndex(font), font.Size() * 2);
    if (writeIt) WriteLn(text);
    return text;
}

std::string TLRTFWriter::GetFontText(const TFont& font) { return Format("\\f%d", FontIndex(font)); }

std::string TLRTFWriter::GetColorText(TColor color, bool isBackground) {
    // Compared as plain RGB, so that a system colour finds its entry again
    // instead of adding one per cell.
    TColor rgb = ColorToRGB(color);
    int index = FColorTable.GetColorIndex(rgb);
    if (index < 0) {
        AddColor(std::make_unique<TRTFColorTableItem>(rgb));
        index = FColorTable.GetNextNumber();
    }
    return Format(isBackground ? "\\cbpat%d" : "\\cf%d", index);
}

// ------------------------------------------------------------ insertion

void TLRTFWriter::Insert(int64_t position, const char* buffer, int64_t size) {
    InsertAll({{position, std::string(buffer, static_cast<size_t>(std::max<int64_t>(0, size)))}});
}

void TLRTFWriter::FlushTables() {
    std::vector<TInsertion> pieces;
    auto pending = [&pieces](const TWrittenTable& written, int count, auto itemText) {
        if (written.CloseAt < 0 || written.Items >= count) return;
        std::string text;
        for (int i = written.Items; i < count; ++i) text += itemText(i);
        pieces.push_back({written.CloseAt, std::move(text)});
    };
    pending(FWrittenFonts, FFontTable.Count(), [this](int i) { return FFontTable.FontItems(i).GetAsText(); });
    pending(FWrittenColors, FColorTable.Count(), [this](int i) { return FColorTable.Colors(i).GetAsText(); });
    if (pieces.empty()) return;
    std::sort(pieces.begin(), pieces.end(),
              [](const TInsertion& a, const TInsertion& b) { return a.Position < b.Position; });
    InsertAll(pieces);

    // Each closing brace moved by what was inserted up to it.
    for (TWrittenTable* written : {&FWrittenFonts, &FWrittenColors}) {
        if (written->CloseAt < 0) continue;
        int64_t moved = 0;
        for (const TInsertion& piece : pieces)
            if (piece.Position <= written->CloseAt) moved += static_cast<int64_t>(piece.Text.size());
        written->CloseAt += moved;
    }
    FWrittenFonts.Items = FFontTable.Count();
    FWrittenColors.Items = FColorTable.Count();
}

void TLRTFWriter::InsertAll(const std::vector<TInsertion>& pieces) {
    TStream& stream = Stream();
    int64_t end = stream.Size();
    int64_t total = 0;
    for (const TInsertion& piece : pieces) {
        if (piece.Position < 0 || piece.Position > end)
            throw EStreamError(Format("Cannot insert at byte %lld of a stream of %lld bytes",
                                      static_cast<long long>(piece.Position), static_cast<long long>(end)));
        total += static_cast<int64_t>(piece.Text.size());
    }
    if (total == 0) return;

    std::vector<char> buffer;
    try {
        buffer.resize(static_cast<size_t>(std::clamp<int64_t>(end - pieces.front().Position, 1, kMoveChunk)));
    } catch (const std::bad_alloc&) {
        throw Exception(kInsertBufferFailed);
    }

    // From the last piece to the first: move the stretch after the piece by
    // the size of this and every earlier piece, then write the piece where
    // the earlier pieces put its position.
    int64_t shift = total;
    for (size_t i = pieces.size(); i-- > 0;) {
        const TInsertion& piece = pieces[i];
        int64_t stretchEnd = i + 1 < pieces.size() ? pieces[i + 1].Position : end;
        MoveRange(stream, piece.Position, stretchEnd, shift, buffer);
        shift -= static_cast<int64_t>(piece.Text.size());
        stream.SetPosition(piece.Position + shift);
        stream.WriteString(piece.Text);
    }
    stream.Seek(0, TSeekOrigin::soEnd);
}

}  // namespace lumar
