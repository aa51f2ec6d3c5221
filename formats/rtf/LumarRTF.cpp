#include "formats/rtf/LumarRTF.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/LumarCommon.h"
#include "formats/TextLines.h"
#include "formats/rtf/LumarRTFEscape.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

namespace {

// Paper size of A4 in twips.
constexpr int kA4Short = 11906, kA4Long = 16838;
// Left and right margins of a document that names none (1.25 inches).
constexpr int kDefaultMargin = 1800;
// Where the table's first cell starts, right of the left margin.
constexpr int kRowLeft = 36;

// A single line of half a point on every side of a cell: a border needs its
// style and width for every reader to draw it.
const char* const kCellBorders =
    "\\clbrdrl\\brdrs\\brdrw10 \\clbrdrr\\brdrs\\brdrw10 \\clbrdrt\\brdrs\\brdrw10 \\clbrdrb\\brdrs\\brdrw10";
constexpr std::string_view kCellStart = "\\pard\\intbl\\li30\\ri30";

std::string StyleText(TFontStyles styles) {
    std::string text;
    if (HasStyle(styles, fsBold)) text += "\\b";
    if (HasStyle(styles, fsItalic)) text += "\\i";
    if (HasStyle(styles, fsUnderline)) text += "\\ul";
    if (HasStyle(styles, fsStrikeOut)) text += "\\strike";
    return text;
}

// Every line break (CR LF, or a lone CR or LF) becomes a new paragraph
// inside the cell; RTF readers would otherwise ignore it and run the lines
// together. Works in place on `text` from `from` on.
void BreaksToParagraphs(std::string& text, size_t from) {
    const size_t first = FirstLineBreak(text, from);
    if (first == text.size()) return;   // the usual value: no break
    std::string tail;
    tail.reserve(text.size() - first + 16);
    for (size_t i = first; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            tail += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        tail += " \\par ";
    }
    text.resize(first);
    text += tail;
}

}  // namespace

const TClassInfo& TLumarRTF::StaticClassInfo() {
    static const TClassInfo info("TLumarRTF", &TLumarFormatText::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TLumarRTF> b(c);
        b.Object("Options", "TRTFOptions", [](auto& r) -> auto& { return r.Options(); });
        PublishDeclared(c, "ColumnsWidth");
        PublishDeclared(c, "ColumnsAlign");
    });
    return info;
}

// ------------------------------------------------------------- the run

void TLumarRTF::BeginExport() {
    FStage = TStage::Idle;
    TLumarFormatText::BeginExport();
    CheckHeaderAndFooter();
    WriteDocumentStart();
    PrepareCellStarts();
    FStage = TStage::Measuring;
    // A stop requested by OnBeginExport ends the run here, without
    // EndExport: the document is closed now.
    if (Aborted()) WriteDocumentEnd();
}

void TLumarRTF::WriteCaptionRow() {
    EnterRows();
    SelectFont(FOptions.HeaderFont());
    Writer().WriteLn(GetCaptionRow() + "\\row");
}

void TLumarRTF::BeforeExport() {
    EnterRows();
    SelectFont(FOptions.DefaultFont());
}

void TLumarRTF::SelectFont(const TFont& font) {
    // The colour is part of the font: without it the text takes the
    // reader's default, whatever the options say.
    TLRTFWriter& w = Writer();
    std::string line = w.SetFont(font, false);
    line += w.GetColorText(font.Color(), false);
    w.WriteLn(line);
}

void TLumarRTF::WriteDataRow() {
    Writer().Write(DataRow(true));
    Writer().WriteLn("\\row");
}

void TLumarRTF::EndExport() {
    if (FStage != TStage::Closed) WriteDocumentEnd();
    FStage = TStage::Idle;
    TLumarFormatText::EndExport();
}

void TLumarRTF::Abort() {
    // During the width pass a confirmed stop ends the run without
    // EndExport, so the document is closed here; should OnStopExport let
    // the run go on, EnterRows takes the closing back.
    if (FStage == TStage::Measuring && HasWriter()) WriteDocumentEnd();
    TLumarFormatText::Abort();
}

void TLumarRTF::EnterRows() {
    if (FStage == TStage::Closed) {
        // What follows is at least the same document end again, so it
        // overwrites every byte of the closing taken back.
        Writer().Stream().SetPosition(FClosedAt);
    }
    FStage = TStage::Rows;
}

// ------------------------------------------------------ document parts

void TLumarRTF::CheckHeaderAndFooter() {
    // Header and footer lines are written as they stand, so they may carry
    // RTF of their own; a brace too many would end the document early or
    // swallow the table, so such a line stops the run before anything is
    // written.
    auto check = [](const char* part, const TStringList& lines) {
        for (int i = 0; i < lines.Count(); ++i)
            if (!IsBalancedRTF(lines[i]))
                throw Exception(Format("%s line %d of the RTF export has unbalanced braces: \"%s\" (write \\{ and "
                                       "\\} for braces as text)",
                                       part, i + 1, MessageValue(lines[i]).c_str()));
    };
    check("Header", Header());
    check("Footer", Footer());
}

void TLumarRTF::WriteDocumentStart() {
    TLRTFWriter& w = Writer();
    w.WriteBOF();
    w.WriteHeader();
    w.AddFont(std::make_unique<TRTFFontTableItem>(0, "nil", FOptions.HeaderFont().Name()));
    w.AddFont(std::make_unique<TRTFFontTableItem>(1, "nil", FOptions.DefaultFont().Name()));
    w.WriteFontTable();
    w.AddColor(std::make_unique<TRTFColorTableItem>(clBlack));
    w.WriteColorTable();
    SelectFont(FOptions.DefaultFont());
    WritePaper();
    for (int i = 0; i < Header().Count(); ++i) {
        w.WriteLn(Header()[i]);
        w.WritePara();
    }
    w.WritePara();
    WriteRowDefinition();
}

void TLumarRTF::WritePaper() {
    TLRTFWriter& w = Writer();
    if (FOptions.PageOrientation() == poLandscape) {
        w.WriteLn("\\landscape");
        w.WriteLn(Format("\\paperw%d", kA4Long));
        w.WriteLn(Format("\\paperh%d", kA4Short));
    } else {
        w.WriteLn(Format("\\paperw%d", kA4Short));
        w.WriteLn(Format("\\paperh%d", kA4Long));
    }
}

std::vector<int64_t> TLumarRTF::CellWidths() const {
    // 15 twips per pixel of the caption font's "X" for each character of
    // width, and 10 twips of gap. A negative width counts as none, so that
    // the edges never go back.
    const int64_t xWidth = GetDisplayTextWidth("X", FOptions.HeaderFont());
    std::vector<int64_t> widths;
    int64_t total = 0;
    for (int i = 0; i < Columns().Count(); ++i) {
        widths.push_back(std::max<int64_t>(0, Columns()[i].Width) * xWidth * 15 + 10);
        total += widths.back();
    }
    // A table wider than the printable width would run off the page (a
    // reader shows the columns that fit and cuts the rest). The widest
    // columns give way first: every column is cut to one width, the largest
    // that fits the page, so narrow columns keep theirs and the text of the
    // wide ones wraps inside their cells.
    const int paper = FOptions.PageOrientation() == poLandscape ? kA4Long : kA4Short;
    int64_t remaining = paper - 2 * kDefaultMargin - kRowLeft;
    if (total <= remaining) return widths;
    std::vector<int64_t> ascending = widths;
    std::sort(ascending.begin(), ascending.end());
    int64_t cap = 0;
    for (size_t k = 0; k < ascending.size(); ++k) {
        cap = remaining / static_cast<int64_t>(ascending.size() - k);
        if (ascending[k] > cap) break;
        remaining -= ascending[k];
    }
    for (int64_t& w : widths) w = std::min(w, cap);
    return widths;
}

void TLumarRTF::WriteRowDefinition() {
    TLRTFWriter& w = Writer();
    w.WriteLn("\\trowd\\trql\\trgaph0\\trleft" + std::to_string(kRowLeft));
    int64_t edge = kRowLeft;
    for (int64_t width : CellWidths()) {
        edge += width;
        w.WriteLn(kCellBorders);
        w.WriteLn("\\cellx" + std::to_string(edge));
    }
}

void TLumarRTF::WriteDocumentEnd() {
    TLRTFWriter& w = Writer();
    FClosedAt = w.Stream().Position();
    w.WriteLn("\\pard");
    w.WritePara();
    for (int i = 0; i < Footer().Count(); ++i) {
        w.WritePara();
        w.WriteLn(Footer()[i]);
    }
    w.WriteEOF();
    FStage = TStage::Closed;
}

// --------------------------------------------------------------- cells

std::string TLumarRTF::NormalString(const std::string& s) {
    std::string out;
    AppendNormalString(s, out);
    return out;
}

void TLumarRTF::AppendNormalString(std::string_view s, std::string& out) {
    FNormalStringCalled = true;
    if (AppendRTFText(out, s)) FLineBreakWritten = true;
}

std::string TLumarRTF::GetColCaption(int index) {
    return std::string(kCellStart) + "{" + StyleText(FOptions.HeaderFont().Style()) + " " +
           TLumarFormatText::GetColCaption(index) + "}\\cell";
}

void TLumarRTF::AppendCellValue(int index, bool needFormat, std::string& out) {
    // The engine passes strings and numbers through NormalString but leaves
    // null cells, booleans and unknown types as they are. Data must never
    // reach the document unescaped, so such a cell is escaped here; the
    // host's OnGetExportText runs after that, as it does for other cells.
    struct THandlerAside {
        TGetExportTextEvent& Slot;
        TGetExportTextEvent Saved;
        explicit THandlerAside(TGetExportTextEvent& slot) : Slot(slot), Saved(std::move(slot)) { Slot = nullptr; }
        ~THandlerAside() { Slot = std::move(Saved); }
    };
    auto render = [&](std::string& into) {
        FNormalStringCalled = false;
        const size_t start = into.size();
        AppendColDataSt(index, needFormat, into);
        if (FNormalStringCalled) return;
        const std::string raw = into.substr(start);
        into.resize(start);
        AppendNormal(raw, into);
    };
    if (!OnGetExportText) return render(out);
    std::string value;
    {
        THandlerAside aside(OnGetExportText);
        render(value);
    }
    OnGetExportText(*this, index, value);
    out += value;
}

void TLumarRTF::PrepareCellStarts() {
    TLRTFWriter& w = Writer();
    FCellFont = FOptions.DefaultFont();
    FPlainCellStarts.clear();
    for (int i = 0; i < Columns().Count(); ++i) FPlainCellStarts.push_back(CellStart(w, clWhite, Columns()[i].Align));
}

// Paragraph, shading and alignment, the opening brace, then the font,
// colour and style control words and a blank that ends them.
std::string TLumarRTF::CellStart(TLRTFWriter& w, TColor background, TLumarColAlign align) const {
    const TFont& defaultFont = FOptions.DefaultFont();
    std::string start(kCellStart);
    if (background != clWhite) start += w.GetColorText(background, true);
    start += w.AlignToStr(align);
    start += '{';
    const size_t formatStart = start.size();
    if (FCellFont.Name() != defaultFont.Name() && !SameText(FCellFont.Name(), defaultFont.Name()))
        start += w.SetFont(FCellFont, false);
    if (FCellFont.Color() != defaultFont.Color()) start += w.GetColorText(FCellFont.Color(), false);
    start += StyleText(FCellFont.Style() | defaultFont.Style());
    if (start.size() > formatStart) start += ' ';
    return start;
}

void TLumarRTF::AppendColData(int index, bool needFormat, std::string& out) {
    const bool prepared = static_cast<size_t>(index) < FPlainCellStarts.size();
    if (AppendsCells() && !OnGetCellParams && prepared) {
        // Without a host's cell handler every cell keeps the column's start,
        // and the value goes straight into the row.
        out += FPlainCellStarts[static_cast<size_t>(index)];
        const size_t start = out.size();
        FLineBreakWritten = false;
        AppendCellValue(index, needFormat, out);
        // Without the host's text handler, every byte of the value came
        // through AppendNormalString, which noted any line break.
        if (FLineBreakWritten || OnGetExportText) BreaksToParagraphs(out, start);
        out += "}\\cell";
        return;
    }
    FValue.clear();
    AppendCellValue(index, needFormat, FValue);
    BreaksToParagraphs(FValue, 0);
    const std::string& value = FValue;
    const TLumarColAlign columnAlign = Columns()[index].Align;
    const TFont& defaultFont = FOptions.DefaultFont();
    FCellFont = defaultFont;
    TColor background = clWhite;
    TLumarColAlign align = columnAlign;
    GetCellParams(RecordCounter(), index, value, align, FCellFont, background);
    // Most cells keep what the handler was given; their start is the
    // column's prepared one.
    const bool plain = background == clWhite && align == columnAlign && FCellFont.Name() == defaultFont.Name() &&
                       FCellFont.Color() == defaultFont.Color() &&
                       (FCellFont.Style() | defaultFont.Style()) == defaultFont.Style() && prepared;
    if (plain)
        out += FPlainCellStarts[static_cast<size_t>(index)];
    else
        out += CellStart(Writer(), background, align);
    out += value;
    out += "}\\cell";
}

}  // namespace lumar
