#pragma once
// Vocabulary of the BIFF8 workbook stream ([MS-XLS]): record identifiers, the
// data layout of every record the spreadsheet export writes, the values of
// the fixed records, the 16 default cell formats and the colour tables.
//
// Each record body is a plain struct whose fields carry the record's values
// (fixed records default to their fixed values). `SaveTo` writes the exact
// little-endian byte image of the data into a caller's buffer and returns
// its length; the buffer holds BIFF_MAX_RECORD_DATA bytes, and a record
// that would outgrow it fails (EWriteError) before writing past its end.
// Nothing depends on the in-memory layout of the structs.
// `Id` names the record; it is static except for the page header and footer,
// which share one layout.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/rtl/Exceptions.h"
#include "xls/XLSColors.h"

namespace lumar {

// A record the writer cannot encode (a text longer than its length field
// allows, a record longer than the record buffer).
class EBIFFError : public Exception { using Exception::Exception; };

// ------------------------------------------------------------ identifiers

inline constexpr uint16_t BIFF_FORMULA = 0x0006, BIFF_EOF = 0x000A, BIFF_CALCCOUNT = 0x000C,
                          BIFF_CALCMODE = 0x000D, BIFF_PRECISION = 0x000E, BIFF_REFMODE = 0x000F,
                          BIFF_DELTA = 0x0010, BIFF_ITERATION = 0x0011, BIFF_PROTECT = 0x0012,
                          BIFF_PASSWORD = 0x0013, BIFF_HEADER = 0x0014, BIFF_FOOTER = 0x0015,
                          BIFF_WINDOWPROTECT = 0x0019, BIFF_SELECTION = 0x001D, BIFF_DATEMODE = 0x0022,
                          BIFF_PRINTHEADERS = 0x002A, BIFF_PRINTGRIDLINES = 0x002B, BIFF_FONT = 0x0031,
                          BIFF_CONTINUE = 0x003C, BIFF_WINDOW1 = 0x003D, BIFF_BACKUP = 0x0040,
                          BIFF_CODEPAGE = 0x0042, BIFF_DEFCOLWIDTH = 0x0055, BIFF_WRITEACCESS = 0x005C,
                          BIFF_SAVERECALC = 0x005F, BIFF_COLINFO = 0x007D, BIFF_GUTS = 0x0080,
                          BIFF_WSBOOL = 0x0081, BIFF_GRIDSET = 0x0082, BIFF_HCENTER = 0x0083,
                          BIFF_VCENTER = 0x0084, BIFF_BOUNDSHEET = 0x0085, BIFF_COUNTRY = 0x008C,
                          BIFF_HIDEOBJ = 0x008D, BIFF_FNGROUPCOUNT = 0x009C, BIFF_BOOKBOOL = 0x00DA,
                          BIFF_XF = 0x00E0, BIFF_SST = 0x00FC, BIFF_LABELSST = 0x00FD, BIFF_TABID = 0x013D,
                          BIFF_DSF = 0x0161, BIFF_PROT4REV = 0x01AF, BIFF_REFRESHALL = 0x01B7,
                          BIFF_PROT4REVPASS = 0x01BC, BIFF_DIMENSIONS = 0x0200, BIFF_BLANK = 0x0201,
                          BIFF_NUMBER = 0x0203, BIFF_BOOLERR = 0x0205, BIFF_DEFAULTROWHEIGHT = 0x0225,
                          BIFF_WINDOW2 = 0x023E, BIFF_BOF = 0x0809, BIFF_FORMAT = 0x041E;

// Largest data part of one record; longer logical records continue in
// CONTINUE records.
inline constexpr uint16_t BIFF_MAX_RECORD_DATA = 8224;

// Substream types of a BOF record.
inline constexpr uint16_t BOF_WORKBOOK_GLOBALS = 0x0005, BOF_WORKSHEET = 0x0010;

// ------------------------------------------------------- the fixed words

// A record whose data is one fixed 16-bit value.
struct TBIFF_FixedWord {
    uint16_t Id;
    uint16_t Value;
};

inline constexpr TBIFF_FixedWord FIXED_DSF{BIFF_DSF, 0}, FIXED_TABID{BIFF_TABID, 1},
    FIXED_FNGROUPCOUNT{BIFF_FNGROUPCOUNT, 14}, FIXED_WINDOWPROTECT{BIFF_WINDOWPROTECT, 0},
    FIXED_PROTECT{BIFF_PROTECT, 0}, FIXED_PASSWORD{BIFF_PASSWORD, 0}, FIXED_PROT4REV{BIFF_PROT4REV, 0},
    FIXED_PROT4REVPASS{BIFF_PROT4REVPASS, 0}, FIXED_BACKUP{BIFF_BACKUP, 0}, FIXED_HIDEOBJ{BIFF_HIDEOBJ, 0},
    FIXED_DATEMODE{BIFF_DATEMODE, 0}, FIXED_PRECISION{BIFF_PRECISION, 1}, FIXED_REFRESHALL{BIFF_REFRESHALL, 0},
    FIXED_BOOKBOOL{BIFF_BOOKBOOL, 0}, FIXED_CALCMODE{BIFF_CALCMODE, 1}, FIXED_CALCCOUNT{BIFF_CALCCOUNT, 100},
    FIXED_REFMODE{BIFF_REFMODE, 1}, FIXED_ITERATION{BIFF_ITERATION, 0}, FIXED_SAVERECALC{BIFF_SAVERECALC, 1},
    FIXED_PRINTHEADERS{BIFF_PRINTHEADERS, 0}, FIXED_PRINTGRIDLINES{BIFF_PRINTGRIDLINES, 0},
    FIXED_GRIDSET{BIFF_GRIDSET, 1}, FIXED_WSBOOL{BIFF_WSBOOL, 0x04C1}, FIXED_HCENTER{BIFF_HCENTER, 0},
    FIXED_VCENTER{BIFF_VCENTER, 0}, FIXED_DEFCOLWIDTH{BIFF_DEFCOLWIDTH, 8};

// ------------------------------------------------------------ flag words

enum TWordBit { b0, b1, b2, b3, b4, b5, b6, b7, b8, b9, b10, b11, b12, b13, b14, b15 };

// A set of bit numbers kept as the 16-bit flag word it stands for.
class TWordBits {
public:
    constexpr TWordBits() = default;
    constexpr TWordBits(std::initializer_list<TWordBit> bits) {
        for (TWordBit b : bits) Include(b);
    }
    constexpr TWordBits& Include(TWordBit b) { FWord = static_cast<uint16_t>(FWord | Mask(b)); return *this; }
    constexpr TWordBits& Exclude(TWordBit b) { FWord = static_cast<uint16_t>(FWord & ~Mask(b)); return *this; }
    constexpr bool Contains(TWordBit b) const { return (FWord & Mask(b)) != 0; }
    constexpr uint16_t Word() const { return FWord; }
    constexpr bool operator==(const TWordBits&) const = default;

private:
    static constexpr uint16_t Mask(TWordBit b) { return static_cast<uint16_t>(1u << b); }
    uint16_t FWord = 0;
};

// ----------------------------------------------------------- text forms
//
// Texts are 8-bit in the active code page. The wide forms hold UTF-16 code
// units converted by that code page's mapping, the code page the workbook's
// CODEPAGE record names.
//
// BIFF8 strings are Unicode whatever CODEPAGE says: the one-byte form holds
// the low bytes of code points up to U+00FF, so a character such as the euro
// sign (0x80 in Windows-1252, U+20AC) cannot be stored in it. A text field
// (u16 character count, option byte 0x00 or 0x01, one or two bytes per
// character: FORMAT, HEADER, FOOTER) takes the one-byte form when every
// character fits it, the two-byte form otherwise.

// Bytes the text field of `text` takes.
uint16_t TextSize(std::string_view text);
// u16 character count, option byte 0x01, two bytes per character (SST
// entries); `dst` has room for them.
uint32_t SaveWideText(uint8_t* dst, std::u16string_view text);

// --------------------------------------------------------------- records

struct TBIFF_Header {
    uint16_t Id = 0;
    uint16_t Len = 0;
    static constexpr uint16_t Size = 4;
    void SaveTo(uint8_t* dst) const;
};

struct TBIFF_BOF_8 {
    static constexpr uint16_t Id = BIFF_BOF;
    uint16_t Version = 0x0600;
    uint16_t DataType = BOF_WORKBOOK_GLOBALS;
    uint16_t Build = 0x0DBB;
    uint16_t Year = 0x07CC;
    uint32_t History = 0;
    uint32_t LowestVersion = 0x00000206;
    uint16_t SaveTo(uint8_t* dst) const;
};

// Names the program that last wrote the file: "X" padded with blanks.
struct TBIFF_WRITEACCESS {
    static constexpr uint16_t Id = BIFF_WRITEACCESS;
    uint16_t SaveTo(uint8_t* dst) const;
};

struct TBIFF_CODEPAGE {
    static constexpr uint16_t Id = BIFF_CODEPAGE;
    uint16_t CodePage = 1252;
    uint16_t SaveTo(uint8_t* dst) const;
};

struct TBIFF_WINDOW_1 {
    static constexpr uint16_t Id = BIFF_WINDOW1;
    uint16_t Left = 120;
    uint16_t Top = 120;
    uint16_t Width = 23820;
    uint16_t Height = 15720;
    uint16_t Flags = 0x0038;   // horizontal and vertical scroll bars, sheet tabs
    uint16_t ActiveSheet = 0;
    uint16_t FirstVisibleTab = 0;
    uint16_t SelectedTabs = 1;
    uint16_t TabRatio = 600;
    uint16_t SaveTo(uint8_t* dst) const;
};

// Height in twips, name of at most 255 characters.
struct TBIFF_FONT {
    static constexpr uint16_t Id = BIFF_FONT;
    static constexpr uint16_t FlagItalic = 0x0002, FlagStrikeOut = 0x0008;
    static constexpr uint16_t WeightNormal = 400, WeightBold = 700;
    uint16_t Height = 200;
    uint16_t Options = 0;
    uint16_t ColorIndex = COLOR_INDEX[clrBlack];
    uint16_t Weight = WeightNormal;
    uint16_t Escapement = 0;   // 0 none, 1 superscript, 2 subscript
    uint8_t Underline = 0;     // 0 none, 1 single, 2 double, 0x21/0x22 accounting
    uint8_t Family = 0;
    uint8_t CharSet = 0;
    uint8_t Reserved = 0;
    std::string Name;
    uint16_t DataSize() const { return static_cast<uint16_t>(16 + 2 * Name.size()); }
    uint16_t SaveTo(uint8_t* dst) const;
};

// A number-format picture of at most 255 characters.
struct TBIFF_FORMAT {
    static constexpr uint16_t Id = BIFF_FORMAT;
    uint16_t FormatIndex = 0;
    std::string Text;
    uint16_t DataSize() const { return static_cast<uint16_t>(2 + TextSize(Text)); }
    uint16_t SaveTo(uint8_t* dst) const;
};

struct TBIFF_XF_8 {
    static constexpr uint16_t Id = BIFF_XF;
    static constexpr uint16_t Size = 20;
    uint16_t FontIndex = 0;        // index 4 is never used by a FONT record
    uint16_t FormatIndex = 0;
    uint16_t TypeProt = 0;         // bit 0 locked, 1 hidden, 2 style; bits 4-15 parent
    uint8_t Alignment = 0;         // bits 0-2 horizontal, 3 wrap, 4-6 vertical
    uint8_t Rotation = 0;
    uint8_t Indent = 0;
    uint8_t UsedAttrib = 0;        // 0x04 format ... 0x80 protection
    uint16_t BorderStyles = 0;     // left, right, top, bottom: 4 bits each
    uint16_t SideBorderColors = 0; // bits 0-6 left, 7-13 right, 14/15 diagonals
    uint32_t OtherBorderColors = 0;// top, bottom, diagonal colour; diagonal style; fill pattern
    uint16_t FillColors = 0;       // bits 0-6 pattern colour, 7-13 pattern background
    uint16_t SaveTo(uint8_t* dst) const;
};

struct TBIFF_BOUNDSHEET_8 {
    static constexpr uint16_t Id = BIFF_BOUNDSHEET;
    // Offset of StreamPos from the start of the record's header.
    static constexpr int StreamPosOffset = 4;
    uint32_t StreamPos = 0;        // stream position of the worksheet's BOF
    uint8_t Visibility = 0;        // visible
    uint8_t SheetType = 0;         // worksheet
    std::string Name;              // at most 255 characters
    uint16_t DataSize() const { return static_cast<uint16_t>(8 + 2 * Name.size()); }
    uint16_t SaveTo(uint8_t* dst) const;
};

struct TBIFF_COUNTRY {
    static constexpr uint16_t Id = BIFF_COUNTRY;
    uint16_t DefaultCountry = 1;
    uint16_t WinIniCountry = 1;
    uint16_t SaveTo(uint8_t* dst) const;
};

// The two counts that open the shared string table; the entries follow in
// the wide form with a 16-bit count.
struct TBIFF_SST {
    static constexpr uint16_t Id = BIFF_SST;
    static constexpr uint16_t Size = 8;
    uint32_t Total = 0;
    uint32_t Distinct = 0;
    uint16_t SaveTo(uint8_t* dst) const;
};

// f64 0.001: the largest change between iterations.
struct TBIFF_DELTA {
    static constexpr uint16_t Id = BIFF_DELTA;
    double Value = 0.001;
    uint16_t SaveTo(uint8_t* dst) const;
};

// Outline gutters: all zero.
struct TBIFF_GUTS {
    static constexpr uint16_t Id = BIFF_GUTS;
    uint16_t SaveTo(uint8_t* dst) const;
};

struct TBIFF_DEFAULTROWHEIGHT {
    static constexpr uint16_t Id = BIFF_DEFAULTROWHEIGHT;
    uint16_t Flags = 0;
    uint16_t Height = 255;   // twips
    uint16_t SaveTo(uint8_t* dst) const;
};

// The page header (HEADER) or page footer (FOOTER); an empty text has no data.
struct TBIFF_CATCHWORD {
    uint16_t Id = BIFF_HEADER;
    std::string Text;        // at most 255 characters
    uint16_t DataSize() const { return Text.empty() ? 0 : TextSize(Text); }
    uint16_t SaveTo(uint8_t* dst) const;
};

struct TBIFF_COLINFO {
    static constexpr uint16_t Id = BIFF_COLINFO;
    uint16_t FirstCol = 0;
    uint16_t LastCol = 0;
    uint16_t Width = 0;      // 1/256 of a character
    uint16_t XF = 15;
    uint16_t Options = 0;
    uint8_t Reserved = 0;
    uint16_t SaveTo(uint8_t* dst) const;
};

struct TBIFF_DIMENSIONS_8 {
    static constexpr uint16_t Id = BIFF_DIMENSIONS;
    static constexpr uint16_t Size = 14;
    uint32_t FirstRow = 0;
    uint32_t LastRowPlus1 = 0;
    uint16_t FirstCol = 0;
    uint16_t LastColPlus1 = 0;
    uint16_t Reserved = 0;
    uint16_t SaveTo(uint8_t* dst) const;
};

struct TBIFF_BLANK {
    static constexpr uint16_t Id = BIFF_BLANK;
    uint16_t Row = 0, Col = 0, XF = 15;
    uint16_t SaveTo(uint8_t* dst) const;
};

struct TBIFF_LABELSST {
    static constexpr uint16_t Id = BIFF_LABELSST;
    uint16_t Row = 0, Col = 0, XF = 15;
    uint32_t SSTIndex = 0;
    uint16_t SaveTo(uint8_t* dst) const;
};

struct TBIFF_NUMBER_3 {
    static constexpr uint16_t Id = BIFF_NUMBER;
    uint16_t Row = 0, Col = 0, XF = 15;
    double Value = 0;
    uint16_t SaveTo(uint8_t* dst) const;
};

struct TBIFF_BOOLERR {
    static constexpr uint16_t Id = BIFF_BOOLERR;
    uint16_t Row = 0, Col = 0, XF = 15;
    uint8_t Value = 0;       // 1 true, 0 false
    uint8_t IsError = 0;     // a Boolean, not an error code
    uint16_t SaveTo(uint8_t* dst) const;
};

// Function numbers of the aggregate formula.
inline constexpr uint16_t FUNC_SUM = 4, FUNC_AVERAGE = 5, FUNC_MIN = 6, FUNC_MAX = 7;

// A FORMULA cell applying one function to a range of rows of its column:
// the stored result is 0 and the reader recalculates on load.
struct TBIFF_AGGREGATE {
    static constexpr uint16_t Id = BIFF_FORMULA;
    uint16_t Row = 0, Col = 0, XF = 15;
    uint16_t Options = 0x0002;   // calculate on load
    uint16_t FirstRow = 0;       // of the area the function reads
    uint16_t LastRow = 0;
    uint16_t Function = FUNC_SUM;
    uint16_t SaveTo(uint8_t* dst) const;
};

struct TBIFF_WINDOW_2_8 {
    static constexpr uint16_t Id = BIFF_WINDOW2;
    // Grid lines, headings, zero values, default grid colour, outline
    // symbols, sheet selected, sheet shown in the window.
    TWordBits Flags{b1, b2, b4, b5, b7, b9, b10};
    uint16_t TopRow = 0;
    uint16_t LeftCol = 0;
    uint16_t GridColor = 0;
    uint16_t Reserved = 0;
    uint16_t PageBreakZoom = 0;
    uint16_t NormalZoom = 0;
    uint32_t Reserved2 = 0;
    uint16_t SaveTo(uint8_t* dst) const;
};

struct TBIFF_SELECTION {
    static constexpr uint16_t Id = BIFF_SELECTION;
    uint8_t Pane = 3;
    uint16_t ActiveRow = 0;
    uint16_t ActiveCol = 0;
    uint16_t ActiveRef = 0;
    uint16_t RefCount = 1;
    uint16_t FirstRow = 0;
    uint16_t LastRow = 0;
    uint8_t FirstCol = 0;
    uint8_t LastCol = 0;
    uint8_t Reserved = 0;
    uint16_t SaveTo(uint8_t* dst) const;
};

using PBIFF_Header = TBIFF_Header*;
using PBIFF_BOF_8 = TBIFF_BOF_8*;
using PBIFF_DIMENSIONS_8 = TBIFF_DIMENSIONS_8*;
using PBIFF_BLANK = TBIFF_BLANK*;
using PBIFF_NUMBER_3 = TBIFF_NUMBER_3*;
using PBIFF_LABELSST = TBIFF_LABELSST*;
using PBIFF_SST = TBIFF_SST*;
using PBIFF_BOOLERR = TBIFF_BOOLERR*;
using PBIFF_XF_8 = TBIFF_XF_8*;
using PBIFF_FORMAT = TBIFF_FORMAT*;
using PBIFF_CODEPAGE = TBIFF_CODEPAGE*;
using PBIFF_FONT = TBIFF_FONT*;
using PBIFF_WINDOW_1 = TBIFF_WINDOW_1*;
using PBIFF_WINDOW_2_8 = TBIFF_WINDOW_2_8*;
using PBIFF_COUNTRY = TBIFF_COUNTRY*;
using PBIFF_BOUNDSHEET_8 = TBIFF_BOUNDSHEET_8*;
using PBIFF_SELECTION = TBIFF_SELECTION*;
using PBIFF_DEFAULTROWHEIGHT = TBIFF_DEFAULTROWHEIGHT*;
using PBIFF_COLINFO = TBIFF_COLINFO*;
using PBIFF_CATCHWORD = TBIFF_CATCHWORD*;
using PBIFF_AGGREGATE = TBIFF_AGGREGATE*;

// ---------------------------------------------------- default cell formats

namespace detail {
// A style format on `font` (no parent, bottom-aligned) using `attrib`.
constexpr TBIFF_XF_8 StyleXF(uint16_t font, uint8_t attrib) {
    TBIFF_XF_8 xf;
    xf.FontIndex = font;
    xf.TypeProt = 0xFFF5;
    xf.Alignment = 0x20;
    xf.UsedAttrib = attrib;
    xf.FillColors = 0x20C0;   // pattern colour 64, background 65: window text and window
    return xf;
}
constexpr TBIFF_XF_8 DefaultCellXF() {
    TBIFF_XF_8 xf = StyleXF(1, 0x00);
    xf.TypeProt = 0x0001;     // locked cell format, parent 0
    return xf;
}
}  // namespace detail

// The first 16 XF records of every workbook. Index 15 is the format of every
// cell without one of its own and the template of every user format.
inline constexpr TBIFF_XF_8 XF_8_DEFAULT[16] = {
    detail::StyleXF(0, 0x00), detail::StyleXF(1, 0xF4), detail::StyleXF(1, 0xF4), detail::StyleXF(2, 0xF4),
    detail::StyleXF(2, 0xF4), detail::StyleXF(0, 0xF4), detail::StyleXF(0, 0xF4), detail::StyleXF(0, 0xF4),
    detail::StyleXF(0, 0xF4), detail::StyleXF(0, 0xF4), detail::StyleXF(0, 0xF4), detail::StyleXF(0, 0xF4),
    detail::StyleXF(0, 0xF4), detail::StyleXF(0, 0xF4), detail::StyleXF(0, 0xF4), detail::DefaultCellXF(),
};

inline constexpr uint16_t XF_DEFAULT_CELL = 15;

}  // namespace lumar
