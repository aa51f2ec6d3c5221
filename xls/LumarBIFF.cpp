/*
 * Turns the record structures into the bytes of the workbook stream. A record's SaveTo puts its
 * fields in file order through a writer bounded by the record buffer and returns the number of
 * data bytes, which TLXLSWriter::WriteRecord passes on for the header. Texts are converted to
 * UTF-16 first, and their counts are in UTF-16 units. Other code patches or presizes some of these
 * records, so a changed field order or size here has to be matched there.
 */
#include "xls/LumarBIFF.h"

#include <algorithm>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TextMeasure.h"
#include "platform/rtl/LittleEndian.h"

namespace lumar {

namespace {

using le::TByteWriter;

constexpr size_t kMaxShortText = 255;

// The record fields that count characters in one byte hold at most 255;
// longer texts would make a record that no reader can parse.
void CheckTextLength(const char* what, std::string_view text, size_t limit = kMaxShortText) {
    // The limit is in UTF-16 units, like the stored counts, so a character outside the basic plane
    // uses up two.
    if (Utf16Units(text) > limit)
        throw EBIFFError(Format("%s \"%.40s...\" is longer than %zu characters", what, std::string(text).c_str(), limit));
}

// Record data is built in a buffer of BIFF_MAX_RECORD_DATA bytes (the
// workbook writer's); a record that would not fit fails before it passes
// the buffer's end.
TByteWriter RecordWriter(uint8_t* dst) { return TByteWriter(dst, BIFF_MAX_RECORD_DATA); }

// The cast loses nothing, as the writers passed here stop at BIFF_MAX_RECORD_DATA.
uint16_t Written(const TByteWriter& w) { return static_cast<uint16_t>(w.Count()); }

void PutUnits(TByteWriter& w, std::u16string_view text) {
    for (char16_t c : text) w.U16(static_cast<uint16_t>(c));
}

}  // namespace

// ---------------------------------------------------------------- texts

namespace {
// A unit up to 0xFF has a zero high byte that can be dropped: U+00E9 is stored as E9. A single
// U+20AC puts the whole text in the two-byte form. An empty text counts as one-byte.
bool FitsOneByteForm(std::u16string_view units) {
    for (char16_t c : units)
        if (c > 0xFF) return false;
    return true;
}

// A text field: u16 character count, option byte 0x00 or 0x01, one or two
// bytes per character.
void PutText(TByteWriter& w, std::string_view text) {
    // This only protects the 16-bit count; whether the text fits the record is left to the bounded
    // writer.
    CheckTextLength("Text", text, 0xFFFF);
    std::u16string units = AnsiToUtf16(text);
    w.U16(static_cast<uint16_t>(units.size()));
    if (FitsOneByteForm(units)) {
        w.U8(0x00);
        for (char16_t c : units) w.U8(static_cast<uint8_t>(c));
    } else {
        w.U8(0x01);
        PutUnits(w, units);
    }
}

// u8 character count, option byte 0x01, two bytes per character.
void PutWideShortText(TByteWriter& w, std::u16string_view text) {
    if (text.size() > kMaxShortText) throw EBIFFError(Format("Text is longer than %zu characters", kMaxShortText));
    w.U8(static_cast<uint8_t>(text.size())).U8(0x01);
    PutUnits(w, text);
}
}  // namespace

// The bytes PutText needs: 3 for count and option byte, then the characters. "abc" gives 3 + 3 =
// 6, and two characters with one above 0xFF give 3 + 4 = 7. A larger size is capped at 65535
// instead of wrapping to a small number.
uint16_t TextSize(std::string_view text) {
    std::u16string units = AnsiToUtf16(text);
    size_t perChar = FitsOneByteForm(units) ? 1 : 2;
    return static_cast<uint16_t>(std::min<size_t>(3 + perChar * units.size(), 0xFFFF));
}

// Uses two bytes per character even for plain Latin text, so the size follows from the length
// alone: "Hi" becomes 02 00 01 48 00 69 00 and returns 7. The caller provides 3 + 2 * length bytes
// at dst. The longest text takes 131073 bytes, hence the 32-bit result.
uint32_t SaveWideText(uint8_t* dst, std::u16string_view text) {
    if (text.size() > 0xFFFF) throw EBIFFError("Text is longer than 65535 characters");
    // A shared-string entry may run on past one record's data (into
    // CONTINUE records), so its bound is its own size.
    TByteWriter w(dst, 3 + 2 * text.size());
    w.U16(static_cast<uint16_t>(text.size())).U8(0x01);
    PutUnits(w, text);
    return static_cast<uint32_t>(w.Count());
}

// -------------------------------------------------------------- records

void TBIFF_Header::SaveTo(uint8_t* dst) const { RecordWriter(dst).U16(Id).U16(Len); }

uint16_t TBIFF_BOF_8::SaveTo(uint8_t* dst) const {
    TByteWriter w = RecordWriter(dst);
    w.U16(Version).U16(DataType).U16(Build).U16(Year).U32(History).U32(LowestVersion);
    return Written(w);
}

uint16_t TBIFF_WRITEACCESS::SaveTo(uint8_t* dst) const {
    TByteWriter w = RecordWriter(dst);
    // A text of one character, padded with spaces to a fixed 2 + 1 + 1 + 108 = 112 bytes. The
    // count stays 1, so the padding is not part of the text.
    w.U16(1).U8(0x00).U8('X').Fill(0x20, 108);
    return Written(w);
}

uint16_t TBIFF_CODEPAGE::SaveTo(uint8_t* dst) const { return Written(RecordWriter(dst).U16(CodePage)); }

uint16_t TBIFF_WINDOW_1::SaveTo(uint8_t* dst) const {
    TByteWriter w = RecordWriter(dst);
    w.U16(Left).U16(Top).U16(Width).U16(Height).U16(Flags).U16(ActiveSheet).U16(FirstVisibleTab).U16(SelectedTabs)
        .U16(TabRatio);
    return Written(w);
}

uint16_t TBIFF_FONT::SaveTo(uint8_t* dst) const {
    CheckTextLength("Font name", Name);
    TByteWriter w = RecordWriter(dst);
    w.U16(Height).U16(Options).U16(ColorIndex).U16(Weight).U16(Escapement).U8(Underline).U8(Family).U8(CharSet)
        .U8(Reserved);
    std::u16string name = AnsiToUtf16(Name);
    // The name is in the two-byte form whatever its characters, so "Arial" makes a record of 14 +
    // 2 + 10 = 26 bytes.
    w.U8(static_cast<uint8_t>(name.size())).U8(0x01);
    PutUnits(w, name);
    return Written(w);
}

// "0.00" takes 2 + 3 + 4 = 9 bytes. WriteXF sizes its gap with DataSize, which must agree with
// what is written here, or it raises an error.
uint16_t TBIFF_FORMAT::SaveTo(uint8_t* dst) const {
    CheckTextLength("Number format", Text);
    TByteWriter w = RecordWriter(dst);
    w.U16(FormatIndex);
    PutText(w, Text);
    return Written(w);
}

uint16_t TBIFF_XF_8::SaveTo(uint8_t* dst) const {
    TByteWriter w = RecordWriter(dst);
    // The fields add up to 20 bytes. WriteXF reserves TBIFF_XF_8::Size for each of these records,
    // so the two have to stay equal.
    w.U16(FontIndex).U16(FormatIndex).U16(TypeProt).U8(Alignment).U8(Rotation).U8(Indent).U8(UsedAttrib)
        .U16(BorderStyles).U16(SideBorderColors).U32(OtherBorderColors).U16(FillColors);
    return Written(w);
}

uint16_t TBIFF_BOUNDSHEET_8::SaveTo(uint8_t* dst) const {
    CheckTextLength("Sheet name", Name);
    TByteWriter w = RecordWriter(dst);
    // StreamPos must stay first: the workbook writer remembers the position right behind the
    // record header and later patches the sheet's offset there.
    w.U32(StreamPos).U8(Visibility).U8(SheetType);
    PutWideShortText(w, AnsiToUtf16(Name));
    return Written(w);
}

uint16_t TBIFF_COUNTRY::SaveTo(uint8_t* dst) const { return Written(RecordWriter(dst).U16(DefaultCountry).U16(WinIniCountry)); }

// Just the two counts that open the table, 8 bytes; the strings themselves follow separately.
uint16_t TBIFF_SST::SaveTo(uint8_t* dst) const { return Written(RecordWriter(dst).U32(Total).U32(Distinct)); }

uint16_t TBIFF_DELTA::SaveTo(uint8_t* dst) const { return Written(RecordWriter(dst).F64(Value)); }

uint16_t TBIFF_GUTS::SaveTo(uint8_t* dst) const { return Written(RecordWriter(dst).Fill(0, 8)); }

uint16_t TBIFF_DEFAULTROWHEIGHT::SaveTo(uint8_t* dst) const { return Written(RecordWriter(dst).U16(Flags).U16(Height)); }

uint16_t TBIFF_CATCHWORD::SaveTo(uint8_t* dst) const {
    CheckTextLength(Id == BIFF_FOOTER ? "Page footer" : "Page header", Text);
    // An empty text leaves the record with no data at all, so just its header is written, not a
    // text field with a count of 0.
    if (Text.empty()) return 0;
    TByteWriter w = RecordWriter(dst);
    PutText(w, Text);
    return Written(w);
}

uint16_t TBIFF_COLINFO::SaveTo(uint8_t* dst) const {
    // Width has to stay at offset 4, behind the two columns, where RewriteColumnWidths overwrites
    // it.
    return Written(RecordWriter(dst).U16(FirstCol).U16(LastCol).U16(Width).U16(XF).U16(Options).U8(Reserved));
}

uint16_t TBIFF_DIMENSIONS_8::SaveTo(uint8_t* dst) const {
    // WriteDIM later overwrites the first 12 bytes in this same order and leaves Reserved as
    // written here.
    return Written(RecordWriter(dst).U32(FirstRow).U32(LastRowPlus1).U16(FirstCol).U16(LastColPlus1).U16(Reserved));
}

uint16_t TBIFF_BLANK::SaveTo(uint8_t* dst) const { return Written(RecordWriter(dst).U16(Row).U16(Col).U16(XF)); }

uint16_t TBIFF_LABELSST::SaveTo(uint8_t* dst) const {
    return Written(RecordWriter(dst).U16(Row).U16(Col).U16(XF).U32(SSTIndex));
}

uint16_t TBIFF_NUMBER_3::SaveTo(uint8_t* dst) const { return Written(RecordWriter(dst).U16(Row).U16(Col).U16(XF).F64(Value)); }

uint16_t TBIFF_BOOLERR::SaveTo(uint8_t* dst) const {
    return Written(RecordWriter(dst).U16(Row).U16(Col).U16(XF).U8(Value).U8(IsError));
}

// Writes a formula cell that applies one function to a range of rows in the cell's own column. The
// tokens are in postfix order, the argument before the function.
uint16_t TBIFF_AGGREGATE::SaveTo(uint8_t* dst) const {
    constexpr uint8_t kAreaRef = 0x25, kFuncVarValue = 0x42;
    // The area token takes 1 + 4 * 2 = 9 bytes and the function token 1 + 1 + 2 = 4. The size has
    // to change with the tokens written below.
    constexpr uint16_t kFormulaSize = 13;
    // Row- and column-relative reference to this cell's own column.
    const auto colRef = static_cast<uint16_t>(0xC000 | (Col & 0x3FFF));
    TByteWriter w = RecordWriter(dst);
    // The eight zero bytes stand where a formula record keeps its last result; none is computed
    // here.
    w.U16(Row).U16(Col).U16(XF).Fill(0, 8).U16(Options).U32(0).U16(kFormulaSize);
    // For column 3 and rows 1 to 9 this writes 25 01 00 09 00 03 C0 03 C0.
    w.U8(kAreaRef).U16(FirstRow).U16(LastRow).U16(colRef).U16(colRef);
    // The 1 is the number of arguments, the single area above.
    w.U8(kFuncVarValue).U8(1).U16(Function);
    return Written(w);
}

uint16_t TBIFF_WINDOW_2_8::SaveTo(uint8_t* dst) const {
    TByteWriter w = RecordWriter(dst);
    w.U16(Flags.Word()).U16(TopRow).U16(LeftCol).U16(GridColor).U16(Reserved).U16(PageBreakZoom).U16(NormalZoom)
        .U32(Reserved2);
    return Written(w);
}

uint16_t TBIFF_SELECTION::SaveTo(uint8_t* dst) const {
    TByteWriter w = RecordWriter(dst);
    // The selected range keeps its rows in 16 bits but its columns in 8, unlike the 16-bit active
    // column.
    w.U8(Pane).U16(ActiveRow).U16(ActiveCol).U16(ActiveRef).U16(RefCount).U16(FirstRow).U16(LastRow).U8(FirstCol)
        .U8(LastCol).U8(Reserved);
    return Written(w);
}

}  // namespace lumar
