// Format previews read back pixel by pixel: border-style samples, pattern
// tiles, the three layers of a preview cell (fill, text, borders), the font
// sample and the colour swatch; and the format edits of list items.

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

#include "dialog/LumarFormatEdit.h"
#include "dialog/LumarPreview.h"
#include "support/Pixels.h"
#include "support/QuestionScript.h"
#include "ui/ListItems.h"

using namespace lumar;
using namespace lumar::test;

namespace {

// Draws one border style with a black pen across the whole image. At the default 60 x 21 the
// line's middle row is 10, and a line inset by ten pixels on each side covers columns 10 to 49.
QImage Sample(TxlsBorderStyle style, int width = 60, int height = 21) {
    QImage image = BlankImage(width, height);
    TQtCanvas canvas(&image);
    canvas.Pen().Color = clBlack;
    DrawBorderStyle(style, canvas, Rect(0, 0, width, height));
    return image;
}

// The image starts as clNone rather than the default colour Sample uses, so any fill it shows
// afterwards was painted by DrawXLSCell.
QImage Cell(const TxlsFormat& format, int width = 80, int height = 40) {
    QImage image = BlankImage(width, height, clNone);
    TQtCanvas canvas(&image);
    DrawXLSCell(canvas, width, height, format);
    return image;
}

// The box holding every pixel that is neither `background` nor transparent.
QRect InkBox(const QImage& image, TColor background) {
    // A null QRect united with another gives the other, so the first ink pixel sets the box and
    // later ones widen it. Ink at (3, 4) and (7, 5) gives x 3, y 4, width 5, height 2.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!IsColor(image, x, y, background)) box |= QRect(x, y, 1, 1);
    // Without any ink the box is still null and isEmpty() holds, so callers check that before they
    // use its centre or edges.
    return box;
}

}  // namespace

TEST(BorderStyleSample, DashesRunFromTenPixelsInAndAreCutAtTheEnd) {
    struct TCase {
        TxlsBorderStyle Style;
        const char *Above, *Middle, *Below;   // rows 9, 10, 11 (the middle row is 10)
    };
    // Each run list follows from a fixed period that starts at column 10. bstDashDot is 7 on, 4
    // off, 3 on, 4 off, which repeats every 18 pixels: 10, 28, 46. The dash at 46 would reach 52
    // but the line ends at 49, hence "46-49". bstDashed is 7 on and 7 off, so its next dash would
    // start at 52 and is missing altogether. Weight shows in the rows: medium adds row 9, thick
    // adds rows 9 and 11, and double leaves row 10 empty.
    const TCase cases[] = {
        {bstDashDot, "", "10-16 21-23 28-34 39-41 46-49", ""},
        {bstThin, "", "10-49", ""},
        {bstMedium, "10-49", "10-49", ""},
        {bstThick, "10-49", "10-49", "10-49"},
        {bstDouble, "10-49", "", "10-49"},
        {bstDashed, "", "10-16 24-30 38-44", ""},
        {bstMediumDashed, "10-16 24-30 38-44", "10-16 24-30 38-44", ""},
        {bstDotted, "", "10-12 16-18 22-24 28-30 34-36 40-42 46-48", ""},
        {bstHair, "", "10-11 14-15 18-19 22-23 26-27 30-31 34-35 38-39 42-43 46-47", ""},
        {bstDashDotDot, "", "10-16 21-23 28-30 35-41 46-48", ""},
        {bstSlantedDashDot, "10-16 21-23 28-34 39-41 46-49", "10-16 21-23 28-34 39-41 46-49", ""},
    };
    for (const auto& c : cases) {
        const QImage image = Sample(c.Style);
        // The name table is indexed by the enum value, so its order must match TxlsBorderStyle.
        // The trace tells which style failed, as all of them share the expectations below.
        SCOPED_TRACE(XlsBorderStyleNames()[c.Style]);
        EXPECT_EQ(RowRuns(image, 9, clBlack), c.Above);
        EXPECT_EQ(RowRuns(image, 10, clBlack), c.Middle);
        EXPECT_EQ(RowRuns(image, 11, clBlack), c.Below);
        // The last two arguments are width and height: these blocks are rows 0 to 7 and rows 13 to
        // 20, which must stay white over the full width.
        EXPECT_EQ(CountOther(image, clWhite, 0, 0, 60, 8) + CountOther(image, clWhite, 0, 13, 60, 8), 0);
    }
}

TEST(BorderStyleSample, NoneWritesItsNameInTheMiddleAndARectangleAwayFromZeroKeepsTheSample) {
    const QImage none = Sample(bstNone, 80, 21);
    const QRect ink = InkBox(none, clWhite);
    ASSERT_FALSE(ink.isEmpty());
    // The tolerances allow for glyph shapes, because the ink of a text is rarely centred exactly
    // in its measured box.
    EXPECT_NEAR(ink.center().x(), 40, 2);
    EXPECT_NEAR(ink.center().y(), 10, 3);

    QImage image = BlankImage(100, 40);
    TQtCanvas canvas(&image);
    // The rectangle is given by its edges, so it is 60 wide and 20 high. The middle row is 20 + 10
    // = 30 and the line runs from 30 + 10 = 40 to 90 - 11 = 79. A drawing routine that ignored the
    // left or top edge would miss these positions.
    DrawBorderStyle(bstThin, canvas, Rect(30, 20, 90, 40));
    // The canvas is still in scope here, unlike in Sample, so painting is ended explicitly before
    // the pixels are read.
    canvas.End();
    EXPECT_EQ(RowRuns(image, 30, clBlack), "40-79");
}

TEST(PatternTile, TilesDrawTheirSegmentsInThePen) {
    struct TCase {
        TxlsPattern Pattern;
        // Each line of the string is one image row and # is a pixel in the pen's colour. The tile
        // covers columns 1 to 4, so column 0 shows marks that stray to the left and column 5 shows
        // what reaches into the next tile, as the first row of ptThinDiagRight does.
        const char* Expected;   // 6 x 4 from the tile's corner at (1, 0)
    };
    // ptNone and ptSolid draw no segments at all.
    const TCase cases[] = {
        {ptNone, "......\n......\n......\n......\n"},
        {ptSolid, "......\n......\n......\n......\n"},
        {ptChess, ".#.#..\n..#.#.\n.#.#..\n..#.#.\n"},
        {ptWhiteSpots, "..###.\n.##.#.\n..###.\n.##.#.\n"},
        {ptBoldDiagRight, ".##...\n..##..\n...##.\n....##\n"},
        {ptBoldDiagLeft, "....##\n...##.\n..##..\n.##...\n"},   // the end (-1, 4) is not drawn
        {ptCells, ".####.\n.#....\n.#....\n.#....\n"},
        {ptCrissCross, ".#.#..\n..#...\n...#..\n....#.\n"},
        {ptThinThinSpots, ".#....\n......\n.....#\n......\n"},   // the second spot lies in the next tile
        {ptThinDiagRight, ".....#\n....#.\n...#..\n..#...\n"},
    };
    for (const auto& c : cases) {
        QImage image = BlankImage(6, 4);
        TQtCanvas canvas(&image);
        canvas.Pen().Color = clRed;
        DrawPattern(canvas, c.Pattern, 1, 0);
        canvas.End();
        EXPECT_EQ(Picture(image, clRed, 0, 0, 6, 4), c.Expected) << XlsPatternNames()[c.Pattern];
    }
}

TEST(PreviewCell, SolidAndNoPatternShowOnlyTheBackgroundAroundTheText) {
    for (TxlsPattern pattern : {ptSolid, ptNone}) {
        TxlsFormat f;
        // Background and foreground differ so that the two can be told apart: yellow must fill the
        // cell and red must not appear.
        f.Fill().SetBackground(clrYellow);
        f.Fill().SetPattern(pattern);
        f.Fill().SetForeground(clrRed);
        const QImage image = Cell(f);
        // Colours are written as 0xBBGGRR, so 0x00FFFF is yellow and 0x0000FF in the check below
        // is red.
        const QRect text = InkBox(image, 0x00FFFF);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(CountOther(image, 0x00FFFF, 0, 0, 80, text.top()), 0);
        EXPECT_EQ(CountColor(image, 0x0000FF), 0) << "no pattern marks";
    }
}

TEST(PreviewCell, PatternTilesCoverTheCellUnderTheText) {
    TxlsFormat f;
    f.Fill().SetPattern(ptThinGorizontal);
    f.Fill().SetForeground(clrRed);
    // Text at the top keeps its ink away from the lower rows read below, where a single text pixel
    // would split or add a run.
    f.Alignment().SetVertical(valTop);
    const QImage image = Cell(f, 30, 26);
    // Tiles are 4 rows high and this pattern marks the first row of each, so in a cell of 26 rows
    // the last one starts at 20. A tile at 24 would need rows 24 to 27, but just 24 and 25 exist.
    EXPECT_EQ(RowRuns(image, 20, 0x0000FF), "0-29");
    EXPECT_EQ(RowRuns(image, 21, 0x0000FF), "");
    EXPECT_EQ(RowRuns(image, 24, 0x0000FF), "") << "no tile starts where fewer than 4 rows remain";
    EXPECT_EQ(RowRuns(image, 0, 0x0000FF), "0-29");
}

TEST(PreviewCell, TheTextIsPlacedByTheAlignment) {
    struct TCase {
        TxlsHorizontalAlignment Hor;
        TxlsVerticalAlignment Vert;
    };
    // The four pairs reach each branch of the position formulas below. halFill falls back to the
    // left margin, while valJustify starts at row 0 without a margin.
    const TCase cases[] = {{halLeft, valTop}, {halCenter, valCenter}, {halRight, valBottom}, {halFill, valJustify}};
    for (const auto& c : cases) {
        TxlsFormat f;
        f.Alignment().SetHorizontal(c.Hor);
        f.Alignment().SetVertical(c.Vert);
        const int width = 120, height = 60;
        const QImage image = Cell(f, width, height);
        // The text's box as the canvas measures it.
        QImage scratch = BlankImage(1, 1);
        // The scratch image exists just to give the canvas something to measure on. The font must
        // be set up from the same format as the cell, or the expected box would belong to another
        // text size.
        TQtCanvas measure(&scratch);
        measure.Font().SetName(f.Font().Name());
        measure.Font().SetSize(f.Font().Size());
        const int tw = measure.TextWidth("Aa Zz"), th = measure.TextHeight("Aa Zz");
        // With a text 40 wide in the cell of 120, centred text starts at 40, right-aligned text at
        // 120 - 5 - 40 = 75, and the others at the margin of 5.
        const int left = c.Hor == halCenter ? (width - tw) / 2 : c.Hor == halRight ? width - 5 - tw : 5;
        // With a text 16 high in the cell of 60, centred text starts at row 22, bottom text at 60
        // - 5 - 16 = 39, justified text at 0 and top text at 5.
        const int top = c.Vert == valCenter ? (height - th) / 2 : c.Vert == valBottom ? height - 5 - th
                        : c.Vert == valJustify ? 0 : 5;
        const QRect ink = InkBox(image, clWhite);
        SCOPED_TRACE(testing::Message() << c.Hor << "/" << c.Vert);
        // Glyph edges may reach a pixel beyond the measured width, so the box is widened sideways
        // but not in height. QRect::contains is false for a null rectangle, so a cell without ink
        // fails here too.
        EXPECT_TRUE(QRect(left, top, tw, th).adjusted(-1, 0, 1, 0).contains(ink)) << ink.x() << "," << ink.y();
        // Containment alone would accept ink further right inside the box; this ties its left edge
        // to the computed start.
        EXPECT_LE(ink.left() - left, 2);
    }
}

TEST(PreviewCell, UnderlinesAreDrawnAsLinesAndAccountingOnesSitLower) {
    // Finds underlines by their shape: a row counts when its black pixels form one run more than
    // 30 pixels long. Letters leave gaps or short runs, which the fulNone case below confirms.
    auto underlineRows = [](TxlsFontUnderline u) {
        TxlsFormat f;
        f.Font().SetUnderline(u);
        f.Font().SetSize(14);
        f.Alignment().SetVertical(valTop);
        const QImage image = Cell(f, 120, 50);
        // Rows where the ink runs unbroken across most of the text.
        std::vector<int> rows;
        for (int y = 0; y < 50; ++y) {
            const std::string runs = RowRuns(image, y, clBlack);
            if (!runs.empty() && runs.find(' ') == std::string::npos) {
                // stoi stops at the dash, so "12-60" gives a = 12 and b = 60. A one-pixel run such
                // as "12" has no dash: find returns npos, npos + 1 wraps to 0, b is read from the
                // whole string and b - a is 0, so the row is not taken.
                const int a = std::stoi(runs), b = std::stoi(runs.substr(runs.find('-') + 1));
                if (b - a > 30) rows.push_back(y);
            }
        }
        return rows;
    };
    EXPECT_TRUE(underlineRows(fulNone).empty());
    const auto single = underlineRows(fulSingle), dbl = underlineRows(fulDouble);
    const auto accounting = underlineRows(fulSingleAccounting), dblAccounting = underlineRows(fulDoubleAccounting);
    ASSERT_FALSE(single.empty());
    EXPECT_GT(dbl.size(), single.size()) << "two lines";
    EXPECT_EQ(dbl.front(), single.front());
    ASSERT_FALSE(accounting.empty());
    EXPECT_EQ(accounting.size(), single.size());
    EXPECT_EQ(accounting.front(), single.front()) << "the line stays; the text moves up";
    EXPECT_EQ(dblAccounting.size(), dbl.size());
}

TEST(PreviewCell, BordersRunTwoPixelsInsideInTheirStyleAndColour) {
    TxlsFormat f;
    f.Fill().SetPattern(ptNone);
    f.Font().SetColor(clrWhite);   // no text ink in the way
    f.Borders().Top().SetStyle(bstThin);
    f.Borders().Top().SetColor(clrRed);
    f.Borders().Bottom().SetStyle(bstDashed);
    f.Borders().Bottom().SetColor(clrBlue);
    f.Borders().Left().SetStyle(bstDouble);
    f.Borders().Left().SetColor(clrGreen);
    // No colour is set for the right border, so the black expected below is the format's default.
    f.Borders().Right().SetStyle(bstThick);
    f.Borders().DiagDown().SetStyle(bstThick);   // diagonals are not shown
    const int w = 80, h = 40;
    const QImage image = Cell(f, w, h);
    // The red line first covers row 2 from column 2 on. The double left line then paints over
    // columns 2 and 4, and the thick right line over 77 to 79, which leaves column 3 and 5 to 76.
    // Another drawing order would change this result.
    EXPECT_EQ(RowRuns(image, 2, 0x0000FF), "3 5-76") << "the left and right lines are drawn later";
    // Here dashes are 10 on and 5 off, not the 7 and 7 of the style sample. The side lines stop at
    // row 37, so they cut nothing out of row 38.
    EXPECT_EQ(RowRuns(image, 38, 0xFF0000), "2-11 17-26 32-41 47-56 62-71");   // 5 left after 77: no dash
    EXPECT_EQ(ColumnRuns(image, 2, 0x008000), "2-37");
    EXPECT_EQ(ColumnRuns(image, 4, 0x008000), "2-37") << "the second line, 2 pixels further in";
    EXPECT_EQ(ColumnRuns(image, 3, 0x008000), "");
    for (int x : {77, 78, 79}) EXPECT_EQ(ColumnRuns(image, x, clBlack), "2-37") << x;
    EXPECT_EQ(ColumnRuns(image, 76, clBlack), "");
    // Checks columns 6 to 75 and rows 6 to 35, inside all four borders, where a drawn diagonal
    // would leave black pixels.
    EXPECT_EQ(CountOther(image, clWhite, 6, 6, 70, 30), 0) << "nothing across the middle";
}

TEST(PreviewCell, DashDotBordersOnPaintBoxesRepeatEveryTwentyTwoPixels) {
    TxlsFormat f;
    f.Font().SetColor(clrWhite);
    f.Borders().Top().SetStyle(bstDashDot);
    f.Borders().Left().SetStyle(bstHair);
    TPaintBox box;
    box.resize(60, 50);
    box.OnPaint = [&](TPaintBox& b) { DrawXLSCell(b, f); };
    const QImage& image = box.Render();
    // A dash of 10, a gap of 5, a dot of 2 and a gap of 5 make the 22 pixels: dashes start at 2,
    // 24 and 46, dots at 17 and 39. The next dot would start at 61, outside the box of 60.
    EXPECT_EQ(RowRuns(image, 2, clBlack), "2-11 17-18 24-33 39-40 46-55");
    // A hair line sets one pixel in three, from row 2 up to 47; the next would be row 50, just
    // below the box.
    EXPECT_EQ(ColumnRuns(image, 2, clBlack), "2 5 8 11 14 17 20 23 26 29 32 35 38 41 44 47");
}

TEST(FontSample, BlackTextCentredOnWhiteInAFrame) {
    TPaintBox box;
    box.resize(200, 50);
    TFont font;
    font.SetName("DejaVu Sans");
    font.SetSize(12);
    // The font is red so that the two values of keep give visibly different ink.
    font.SetColor(clRed);
    for (bool keep : {false, true}) {
        box.OnPaint = [&](TPaintBox& b) { PaintSampleFont(font, b, keep); };
        const QImage& image = box.Render();
        EXPECT_EQ(RowRuns(image, 0, clBlack), "0-199");
        EXPECT_EQ(ColumnRuns(image, 199, clBlack), "0-49");
        // The one-pixel black frame would count as ink, so the search runs on a copy without it.
        // Moving the result by (1, 1) brings it back to the coordinates of the whole image.
        const QRect ink = InkBox(image.copy(1, 1, 198, 48), clWhite).translated(1, 1);
        EXPECT_NEAR(ink.center().x(), 100, 3);
        EXPECT_NEAR(ink.center().y(), 25, 5);
        // Reddish ink only when the font keeps its colour.
        int reddish = 0;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                // Smoothed glyph edges blend red with white, so pixels are judged by how far red
                // exceeds green rather than by an exact colour. Black or grey pixels have equal
                // channels and do not count.
                if (qRed(p) > qGreen(p) + 60) ++reddish;
            }
        // Comparing with keep tests both directions: more than 20 reddish pixels are required when
        // the colour is kept, and at most 20 are allowed when it is not.
        EXPECT_EQ(reddish > 20, keep) << reddish;
    }
}

TEST(FontSample, ThePickedFontReplacesTheOldOneOnlyWhenConfirmed) {
    TScopedQuestions scope;
    TFont picked;
    picked.SetName("DejaVu Serif");
    picked.SetSize(20);
    // The answers are used up in order, one for each SelectFontForPaintBox call: the first stands
    // for a cancelled dialog, the second for a confirmed font.
    scope->AnswerFont(std::nullopt).AnswerFont(picked);
    TFont font;
    TPaintBox box;
    SelectFontForPaintBox(font, box);
    EXPECT_EQ(font, TFont());
    SelectFontForPaintBox(font, box);
    EXPECT_EQ(font, picked);
    EXPECT_TRUE(scope->Failures().empty());
}

TEST(ColourSwatch, FillsTheWholeBoxWithThePaletteColour) {
    TPaintBox box;
    box.resize(17, 9);
    box.OnPaint = [](TPaintBox& b) { PaintXLSColors(b, clrSkyBlue); };
    const QImage& image = box.Render();
    EXPECT_EQ(CountOther(image, ColorByXLSColor(clrSkyBlue)), 0);
    // The literal ties the palette to a known value, as the check above compares the swatch with
    // the same function that may have coloured it. In 0xBBGGRR order this is blue 255, green 204,
    // red 0.
    EXPECT_EQ(ColorByXLSColor(clrSkyBlue), 0xFFCC00);
}

TEST(FormatEdits, ListItemsCarryTheirFormatAndEditsChangeIt) {
    QTreeWidget list;
    auto format = std::make_shared<TxlsFormat>();
    // The weak pointer observes the format without keeping it alive, which lets the end of the
    // test see when the last owner is gone.
    std::weak_ptr<TxlsFormat> watch = format;
    QTreeWidgetItem* item = AddListItem(&list, QStringLiteral("Amount"));
    // Moving the pointer leaves the item as the owner; a copy kept here would stop the format from
    // being freed below.
    SetItemFormat(item, std::move(format));
    QTreeWidgetItem* plain = AddListItem(&list, QStringLiteral("no format"));

    XLSItemEditFontStyle(item, xfsItalic, true);
    XLSItemEditFontStyle(item, xfsBold, true);
    // Bold is switched on and off again while italic is set, to show that removing one style
    // leaves the others in place.
    XLSItemEditFontStyle(item, xfsBold, false);
    XLSItemSetUnderline(item, fulDoubleAccounting);
    XLSItemSetHorAlignment(item, halRight);
    XLSItemSetVertAlignment(item, valTop);
    XLSItemEditFontStyle(plain, xfsBold, true);   // left alone
    const TxlsFormat* f = ItemFormat(item);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Font().Style(), TxlsFontStyles().Include(xfsItalic));
    EXPECT_EQ(f->Font().Underline(), fulDoubleAccounting);
    EXPECT_EQ(f->Alignment().Horizontal(), halRight);
    EXPECT_EQ(f->Alignment().Vertical(), valTop);
    EXPECT_EQ(ItemFormat(plain), nullptr);

    // Moving contents moves the format; the last item holding it frees it.
    SetListItemIndex(item, 1);
    // The same address as before shows that the format object itself moved along and was not
    // copied. The pointer f must not be used after the deletion below.
    EXPECT_EQ(ItemFormat(list.topLevelItem(1)), f);
    delete list.topLevelItem(1);
    EXPECT_TRUE(watch.expired());

    TFont font;
    EditFontStyle(font, fsUnderline, true);
    EditFontStyle(font, fsBold, true);
    EditFontStyle(font, fsUnderline, false);
    EXPECT_EQ(font.Style(), FontStyle(fsBold));
}
