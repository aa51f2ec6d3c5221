#pragma once
// Previews of workbook cell formats, drawn on paint boxes and canvases: a
// colour swatch, the sample line of each border style, the 4 x 4 tile of
// each fill pattern, a whole preview cell, and a font sample. The export
// dialog's workbook pages and the field-format editor draw with these; they
// hold no state.
//
// Pen lines follow the canvas's geometry (ui/Canvas.h): a line from a to b
// stops before b.

#include "platform/rtl/Graphics.h"
#include "ui/Canvas.h"
#include "ui/PaintBox.h"
#include "xls/XLSFormat.h"

namespace lumar {

// The colour a workbook shows for a palette colour.
TColor ColorByXLSColor(TxlsColor color);
// Fills the whole paint box with the colour.
void PaintXLSColors(TPaintBox& paintBox, TxlsColor color);

// Pen width of a border style's line: 2 for the medium and slanted styles,
// 3 for thick, 1 for the others.
int BorderPenWidth(TxlsBorderStyle style);
// The sample line of a border style across `rect` (an entry of a border
// chooser), in the canvas's pen colour: dashes from 10 pixels inside the
// left edge to 10 pixels inside the right edge, on the middle row. bstNone
// writes "None" in the middle instead.
void DrawBorderStyle(TxlsBorderStyle style, TQtCanvas& canvas, const TRect& rect);
// One 4 x 4 tile of a fill pattern at (x, y) in the pen colour; ptNone and
// ptSolid draw nothing (the caller's background is the solid fill).
void DrawPattern(TQtCanvas& canvas, TxlsPattern pattern, int x, int y);
// Tiles of the pattern over `area`: at x = left, left + 4, ... while x is
// not past the right edge, and y = top, top + 4, ... while a whole tile
// height fits.
void TilePattern(TQtCanvas& canvas, TxlsPattern pattern, const TRect& area);

// A preview cell of `format` filling width x height: the fill (background
// and pattern), the sample text "Aa Zz" in the format's font, alignment
// and underline, and the four side borders 2 pixels inside the edges.
void DrawXLSCell(TQtCanvas& canvas, int width, int height, const TxlsFormat& format);
void DrawXLSCell(TPaintBox& paintBox, const TxlsFormat& format);

// "AaBbCc XxYyZz" centred in `font` on white inside a black frame; in black
// unless `keepColor`.
void PaintSampleFont(const TFont& font, TPaintBox& paintBox, bool keepColor);
// Opens the font picker on `font`; when the user confirms, `font` takes the
// picked font and the paint box is repainted.
void SelectFontForPaintBox(TFont& font, TPaintBox& paintBox);

}  // namespace lumar
