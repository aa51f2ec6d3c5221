/*
 * Draws previews of cell formats from two kinds of table: pattern tiles as lists of pen lines, and
 * border styles as a period with pieces. DrawXLSCell works in layers, background, pattern, text,
 * then borders, each painting over the one before and setting its own pen, brush or font. The
 * border chooser and the preview cell use different rhythm tables but share DrawRhythm.
 * DrawBorderStyle and DrawPattern take the pen colour that the caller has set.
 */
#include "dialog/LumarPreview.h"

#include <QFontMetrics>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/LumarConsts.h"
#include "ui/QtText.h"
#include "ui/Questions.h"

namespace lumar {
namespace {

struct TSegment {
    int X1, Y1, X2, Y2;
};

// The pen lines of each pattern's tile, relative to its corner. Some reach
// one pixel into the next tile, as the patterns are drawn.
const std::vector<TSegment>& PatternSegments(TxlsPattern pattern) {
    // Indexed directly by the enum value, so the entries must stay in the order of TxlsPattern and
    // a new pattern needs its entry at the matching place. Being static, the table is built once
    // and the returned reference stays valid.
    static const std::vector<TSegment> kPatterns[] = {
        /* ptNone */ {},
        /* ptSolid */ {},
        /* ptChess */
        {{0, 0, 1, 0}, {2, 0, 3, 0}, {1, 1, 2, 1}, {3, 1, 4, 1}, {0, 2, 1, 2}, {2, 2, 3, 2}, {1, 3, 2, 3}, {3, 3, 4, 3}},
        /* ptWhiteSpots */ {{1, 0, 4, 0}, {0, 1, 2, 1}, {3, 1, 4, 1}, {1, 2, 4, 2}, {0, 3, 2, 3}, {3, 3, 4, 3}},
        /* ptBlackSpots */ {{0, 0, 1, 0}, {2, 1, 3, 1}, {0, 2, 1, 2}, {2, 3, 3, 3}},
        /* ptBoldHorizontal */ {{0, 0, 4, 0}, {0, 1, 4, 1}},
        /* ptBoldVertical */ {{0, 0, 0, 4}, {1, 0, 1, 4}},
        /* ptBoldDiagRight */ {{1, 0, 5, 4}, {0, 0, 4, 4}},
        /* ptBoldDiagLeft */ {{3, 0, -1, 4}, {4, 0, 0, 4}},
        /* ptBoldChess */ {{0, 0, 2, 0}, {0, 1, 2, 1}, {2, 2, 4, 2}, {2, 3, 4, 3}},
        /* ptRingMail */ {{0, 0, 4, 0}, {0, 1, 2, 1}, {2, 2, 4, 2}, {0, 3, 4, 3}},
        /* ptThinGorizontal */ {{0, 0, 4, 0}},
        /* ptThinVertical */ {{0, 0, 0, 4}},
        /* ptThinDiagLeft */ {{0, 0, 4, 4}},
        /* ptThinDiagRight */ {{4, 0, 0, 4}},
        /* ptCells */ {{0, 0, 4, 0}, {0, 0, 0, 4}},
        /* ptCrissCross */ {{0, 0, 4, 4}, {2, 0, 0, 2}},
        /* ptThinSpots */ {{0, 0, 1, 0}, {2, 2, 3, 2}},
        /* ptThinThinSpots */ {{0, 0, 1, 0}, {4, 2, 5, 2}},
    };
    return kPatterns[pattern];
}

// One piece of a repeating line: its start within the period and length.
struct TPiece {
    int Offset, Length;
};

// Pieces must be listed by ascending offset, because DrawRhythm stops at the first piece that
// starts past the end of the line.
struct TLineRhythm {
    int Period;   // 0: one unbroken line
    std::vector<TPiece> Pieces;
};

// Border lines of the sample chooser: segments [p, p + length] per period,
// starting 10 pixels in.
TLineRhythm SampleRhythm(TxlsBorderStyle style) {
    // Styles that share a rhythm are told apart by BorderPenWidth. For bstDashDot the period of 18
    // is a dash at 0 to 7, a gap of 4, a dot at 11 to 14 and another gap of 4. bstDouble takes the
    // default, an unbroken line that the caller draws twice.
    switch (style) {
        case bstDashed: case bstMediumDashed: return {14, {{0, 7}}};
        case bstDotted: return {6, {{0, 3}}};
        case bstHair: return {4, {{0, 2}}};
        case bstDashDot: case bstMediumDashDot: case bstSlantedDashDot: return {18, {{0, 7}, {11, 3}}};
        case bstDashDotDot: case bstMediumDashDotDot: return {25, {{0, 7}, {11, 3}, {18, 3}}};
        default: return {0, {}};
    }
}

// Border lines of the preview cell: 10-pixel dashes, 2-pixel dots.
TLineRhythm CellRhythm(TxlsBorderStyle style) {
    // The dashes of 10 matter beyond their looks: they are the pieces to which DrawRhythm applies
    // minimumDash. SampleRhythm has no piece longer than 7, so that rule leaves the chooser's
    // lines alone.
    switch (style) {
        case bstDashed: case bstMediumDashed: return {15, {{0, 10}}};
        case bstDashDot: case bstMediumDashDot: case bstSlantedDashDot: return {22, {{0, 10}, {15, 2}}};
        case bstDashDotDot: case bstMediumDashDotDot: return {29, {{0, 10}, {15, 2}, {22, 2}}};
        case bstDotted: return {5, {{0, 2}}};
        case bstHair: return {3, {{0, 1}}};
        default: return {0, {}};
    }
}

// Draws the rhythm along a line of `length` pixels from (x, y) in direction
// (dx, dy), one of the axes. `minimumDash`: a 10-pixel dash is drawn only
// when more than this many pixels remain.
void DrawRhythm(TQtCanvas& canvas, const TLineRhythm& rhythm, int x, int y, int dx, int dy, int length,
                int minimumDash) {
    // Turns distances along the line into canvas points, so the same loop serves horizontal and
    // vertical lines.
    auto segment = [&](int from, int to) {
        canvas.Line(x + dx * from, y + dy * from, x + dx * to, y + dy * to);
    };
    // An unbroken line has to leave here, since a period of 0 would never advance the loop below.
    if (rhythm.Period == 0) {
        segment(0, length);
        return;
    }
    // Example with period 15, one dash of 10 and minimumDash 5: a length of 36 gives 0 to 10, 15
    // to 25 and a shortened 30 to 36. A length of 35 leaves only 5 pixels for the third dash,
    // which is dropped.
    for (int p = 0; p < length; p += rhythm.Period)
        for (const TPiece& piece : rhythm.Pieces) {
            const int from = p + piece.Offset;
            if (from >= length) return;
            if (piece.Length >= 10 && length - from <= minimumDash) return;
            segment(from, std::min(from + piece.Length, length));
            if (from + piece.Length >= length) return;
        }
}

// Underline is not carried over, because DrawCellText paints it by hand to tell the single, double
// and accounting kinds apart.
TFont CanvasFont(const TxlsFont& f) {
    TFont font;
    font.SetName(f.Name());
    font.SetSize(f.Size());
    font.SetCharset(f.Charset());
    font.SetColor(ColorByXLSColor(f.Color()));
    TFontStyles styles = 0;
    if (f.Style().Contains(xfsBold)) styles |= FontStyle(fsBold);
    if (f.Style().Contains(xfsItalic)) styles |= FontStyle(fsItalic);
    if (f.Style().Contains(xfsStrikeOut)) styles |= FontStyle(fsStrikeOut);
    font.SetStyle(styles);
    return font;
}

void DrawCellText(TQtCanvas& canvas, int width, int height, const TxlsFormat& format) {
    static const QString kSample = QStringLiteral("Aa Zz");
    // The font must be set before anything is measured, as the text size and the metrics below
    // depend on it.
    canvas.SetFont(CanvasFont(format.Font()));
    const int tw = canvas.TextWidth(kSample), th = canvas.TextHeight(kSample);
    // Left and top are the defaults, 5 pixels in, and also serve alignments without a case of
    // their own. In a cell 100 wide, text of width 40 starts at 5, at 30 when centred and at 55
    // when right-aligned.
    int x = 5, y = 5;
    switch (format.Alignment().Horizontal()) {
        case halCenter: x = (width - tw) / 2; break;
        case halRight: x = width - 5 - tw; break;
        default: break;
    }
    switch (format.Alignment().Vertical()) {
        case valCenter: y = (height - th) / 2; break;
        case valBottom: y = height - 5 - th; break;
        case valJustify: y = 0; break;
        default: break;
    }
    const TxlsFontUnderline underline = format.Font().Underline();
    const QFontMetrics m = canvas.Metrics();
    const int thickness = std::max(1, m.lineWidth());
    // Taken from y before the accounting shift, so the line keeps its place while only the text
    // rises. With y 5, ascent 12, underline position 2 and thickness 1, the line is at 19 and
    // accounting text moves up to 3. A second line goes to 21, leaving one thickness between the
    // two.
    int lineY = y + m.ascent() + std::max(1, m.underlinePos());
    // Accounting underlines sit lower: the text moves up to make room.
    if (underline == fulSingleAccounting || underline == fulDoubleAccounting) y -= 2 * thickness;
    canvas.TextOut(x, y, kSample);
    if (underline == fulNone) return;
    canvas.Brush() = TBrush{canvas.Font().Color(), bsSolid};
    canvas.FillRect(Rect(x, lineY, x + tw, lineY + thickness));
    if (underline == fulDouble || underline == fulDoubleAccounting) {
        lineY += 2 * thickness;
        canvas.FillRect(Rect(x, lineY, x + tw, lineY + thickness));
    }
}

enum TCellSide { csTop, csBottom, csLeft, csRight };

void DrawCellBorder(TQtCanvas& canvas, int width, int height, const TxlsBorder& border, TCellSide side) {
    if (!border.HasLine()) return;
    canvas.Pen() = TPen{ColorByXLSColor(border.Color()), BorderPenWidth(border.Style()), psSolid};
    // Start, direction along the line, and the way into the cell.
    int x = 2, y = 2, dx = 1, dy = 0, inX = 0, inY = 1, length = width - 4;
    switch (side) {
        case csTop: break;
        case csBottom: y = height - 2; inY = -1; break;
        case csLeft: dx = 0; dy = 1; inX = 1; inY = 0; length = height - 4; break;
        case csRight: x = width - 2; dx = 0; dy = 1; inX = -1; inY = 0; length = height - 4; break;
    }
    const TLineRhythm rhythm = CellRhythm(border.Style());
    DrawRhythm(canvas, rhythm, x, y, dx, dy, length, 5);
    // The second line of bstDouble lies two pixels further into the cell, which leaves a one-pixel
    // gap at pen width 1. In a cell 30 high that is y 2 and 4 at the top, 28 and 26 at the bottom.
    if (border.Style() == bstDouble) DrawRhythm(canvas, rhythm, x + 2 * inX, y + 2 * inY, dx, dy, length, 5);
}

}  // namespace

TColor ColorByXLSColor(TxlsColor color) {
    // Clamping keeps the lookup inside the palette: a value below 0 shows the first colour, one
    // past the end the last.
    return XLS_STANDART_PALETTE[std::clamp(static_cast<int>(color), 0, XLS_COLOR_COUNT - 1)];
}

void PaintXLSColors(TPaintBox& paintBox, TxlsColor color) {
    TQtCanvas& canvas = paintBox.Canvas();
    canvas.Brush() = TBrush{ColorByXLSColor(color), bsSolid};
    canvas.FillRect(paintBox.ClientRect());
}

int BorderPenWidth(TxlsBorderStyle style) {
    switch (style) {
        case bstMedium: case bstMediumDashed: case bstMediumDashDot: case bstMediumDashDotDot: case bstSlantedDashDot:
            return 2;
        case bstThick: return 3;
        default: return 1;
    }
}

void DrawBorderStyle(TxlsBorderStyle style, TQtCanvas& canvas, const TRect& rect) {
    if (style == bstNone) {
        const QString text = AnsiToQString(LED_XLS_Border_None);
        canvas.TextOut(rect.Left + (rect.Width() - canvas.TextWidth(text)) / 2,
                       rect.Top + (rect.Height() - canvas.TextHeight(text)) / 2, text);
        return;
    }
    // Style and width are set one by one, not through a new TPen, so that the caller's pen colour
    // survives.
    canvas.Pen().Style = psSolid;
    canvas.Pen().Width = BorderPenWidth(style);
    const int x = rect.Left + 10, length = rect.Width() - 20, y = (rect.Top + rect.Bottom) / 2;
    // After the 10-pixel margins, a rect 20 pixels wide or narrower has no room for a line.
    if (length <= 0) return;
    const TLineRhythm rhythm = SampleRhythm(style);
    // The two lines sit either side of the middle row, which stays blank between them at pen width
    // 1.
    if (style == bstDouble) {
        DrawRhythm(canvas, rhythm, x, y - 1, 1, 0, length, 0);
        DrawRhythm(canvas, rhythm, x, y + 1, 1, 0, length, 0);
    } else {
        DrawRhythm(canvas, rhythm, x, y, 1, 0, length, 0);
    }
}

void DrawPattern(TQtCanvas& canvas, TxlsPattern pattern, int x, int y) {
    for (const TSegment& s : PatternSegments(pattern)) canvas.Line(x + s.X1, y + s.Y1, x + s.X2, y + s.Y2);
}

void TilePattern(TQtCanvas& canvas, TxlsPattern pattern, const TRect& area) {
    if (pattern == ptNone || pattern == ptSolid) return;
    // Columns may start on the right edge itself, while rows need four full pixels. A 10 x 10 area
    // at the origin gets x = 0, 4, 8 and y = 0, 4, so its last two rows stay without a pattern.
    for (int x = area.Left; x <= area.Right; x += 4)
        for (int y = area.Top; y <= area.Bottom - 4; y += 4) DrawPattern(canvas, pattern, x, y);
}

void DrawXLSCell(TQtCanvas& canvas, int width, int height, const TxlsFormat& format) {
    // Painted over the whole cell whatever the pattern is, so ptNone and ptSolid look the same
    // here: plain background colour.
    canvas.Brush() = TBrush{ColorByXLSColor(format.Fill().Background()), bsSolid};
    canvas.FillRect(Rect(0, 0, width, height));
    canvas.Pen() = TPen{ColorByXLSColor(format.Fill().Foreground()), 1, psSolid};
    TilePattern(canvas, format.Fill().Pattern(), Rect(0, 0, width, height));

    DrawCellText(canvas, width, height, format);

    const TxlsBorders& b = format.Borders();
    DrawCellBorder(canvas, width, height, b.Top(), csTop);
    DrawCellBorder(canvas, width, height, b.Bottom(), csBottom);
    DrawCellBorder(canvas, width, height, b.Left(), csLeft);
    DrawCellBorder(canvas, width, height, b.Right(), csRight);
}

void DrawXLSCell(TPaintBox& paintBox, const TxlsFormat& format) {
    DrawXLSCell(paintBox.Canvas(), paintBox.Width(), paintBox.Height(), format);
}

void PaintSampleFont(const TFont& font, TPaintBox& paintBox, bool keepColor) {
    static const QString kSample = QStringLiteral("AaBbCc XxYyZz");
    TQtCanvas& canvas = paintBox.Canvas();
    canvas.Pen() = TPen{clBlack, 1, psSolid};
    canvas.Brush() = TBrush{clWhite, bsSolid};
    canvas.Rectangle(paintBox.ClientRect());
    canvas.SetFont(font);
    // Has to follow SetFont, which would bring the font's own colour back.
    if (!keepColor) canvas.Font().SetColor(clBlack);
    canvas.TextOut((paintBox.Width() - canvas.TextWidth(kSample)) / 2,
                   (paintBox.Height() - canvas.TextHeight(kSample)) / 2, kSample);
}

void SelectFontForPaintBox(TFont& font, TPaintBox& paintBox) {
    if (auto picked = Questions().PickFont(font)) {
        // Assigned before Invalidate, so that a paint handler drawing from this font shows the new
        // choice.
        font = *picked;
        paintBox.Invalidate();
    }
}

}  // namespace lumar
