// The canvas's geometry (pen lines stop before their end point, rectangles
// exclude their right and bottom edges, wide pens), text between the code
// page and QString, and colour and font conversion.

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include "platform/rtl/CodePage.h"
#include "support/Pixels.h"
#include "ui/Canvas.h"
#include "ui/QtGraphics.h"
#include "ui/QtText.h"

using namespace lumar;
using namespace lumar::test;

// The fourth column and row of each case is the first pixel the line does not paint: {4, 2, 1, 2}
// marks x 4, 3 and 2 in row 2, and {3, 0, -1, 4} ends outside the picture, so its last pixel is
// (0, 3).
TEST(Canvas, PenLinesStopBeforeTheirEndPointInEveryDirection) {
    struct TCase {
        int X1, Y1, X2, Y2;
        const char* Expected;   // 6 x 6 picture
    };
    const TCase cases[] = {
        {1, 1, 4, 1, "......\n.###..\n......\n......\n......\n......\n"},
        {4, 2, 1, 2, "......\n......\n..###.\n......\n......\n......\n"},   // leftwards: 4, 3, 2
        {1, 0, 1, 3, ".#....\n.#....\n.#....\n......\n......\n......\n"},
        {0, 0, 4, 4, "#.....\n.#....\n..#...\n...#..\n......\n......\n"},
        {3, 0, -1, 4, "...#..\n..#...\n.#....\n#.....\n......\n......\n"},
        {2, 2, 2, 2, "......\n......\n......\n......\n......\n......\n"},   // no line at all
    };
    for (const auto& c : cases) {
        QImage image = BlankImage(6, 6);
        {
            // The canvas lives in its own block, so it is gone before the image is read below.
            TQtCanvas canvas(&image);
            canvas.Line(c.X1, c.Y1, c.X2, c.Y2);
            // The pen still moves to the end point, although that pixel is not painted, so a line
            // drawn on from there paints it.
            EXPECT_EQ(canvas.PenX(), c.X2);
        }
        EXPECT_EQ(Picture(image, clBlack, 0, 0, 6, 6), c.Expected) << c.X1 << "," << c.Y1 << " " << c.X2 << "," << c.Y2;
    }
}

TEST(Canvas, WidePensCoverRowsAroundTheLine) {
    QImage image = BlankImage(12, 12);
    {
        TQtCanvas canvas(&image);
        // An even width has no middle row: the extra one goes above the line, so width 2 at y 3
        // covers rows 2 and 3. Width 3 at x 9 covers columns 8 to 10. The ends stay exclusive and
        // get no caps: x runs 1-5 for a line to 6, y runs 2-7 for a line to 8.
        canvas.Pen().Width = 2;
        canvas.Line(1, 3, 6, 3);
        canvas.Pen().Width = 3;
        canvas.Line(9, 2, 9, 8);
    }
    EXPECT_EQ(ColumnRuns(image, 2, clBlack), "2-3");
    EXPECT_EQ(RowRuns(image, 3, clBlack), "1-5 8-10");
    EXPECT_EQ(ColumnRuns(image, 9, clBlack), "2-7");
}

TEST(Canvas, RectangleFillsWithTheBrushInsideAnOutlineOfThePen) {
    QImage image = BlankImage(24, 24, clNone);
    {
        TQtCanvas canvas(&image);
        canvas.Brush().Color = clRed;
        // The edges 3 and 19 give pixels 3 to 18. The outline takes 3 and 18, which leaves 4 to 17
        // for the brush.
        canvas.Rectangle(3, 3, 19, 19);
        canvas.Brush().Style = bsClear;
        canvas.Pen().Color = clBlue;
        canvas.Rectangle(20, 20, 23, 23);
    }
    EXPECT_EQ(RowRuns(image, 3, clBlack), "3-18");
    EXPECT_EQ(RowRuns(image, 10, clBlack), "3 18");
    EXPECT_EQ(RowRuns(image, 10, clRed), "4-17");
    EXPECT_EQ(ColumnRuns(image, 3, clBlack), "3-18");
    EXPECT_EQ(RowRuns(image, 21, clBlue), "20 22");   // outline only
}

TEST(Canvas, TextIsMeasuredAndDrawnInTheCanvasFont) {
    QImage image = BlankImage(200, 40);
    TQtCanvas canvas(&image);
    canvas.Font().SetName("DejaVu Sans");
    canvas.Font().SetSize(10);
    canvas.Font().SetColor(clBlack);
    // Compared with each other instead of with fixed numbers, since glyph widths depend on the
    // font that is installed.
    const int narrow = canvas.TextWidth("iii"), wide = canvas.TextWidth("WWW");
    EXPECT_GT(wide, narrow);
    canvas.Font().SetSize(20);
    EXPECT_GT(canvas.TextHeight("A"), 20);
    // Back to the size the text is drawn in; the box measured after the drawing must use the same
    // one.
    canvas.Font().SetSize(10);
    canvas.TextOut(10, 5, "Hallo");
    // The canvas stays in scope for measuring, so painting is ended by hand before the image is
    // read.
    canvas.End();
    // Every ink pixel lies inside the text's box.
    const int w = canvas.TextWidth("Hallo"), h = canvas.TextHeight("Hallo");
    // Requires some ink first; on a blank image the comparison below would hold with 0 on both
    // sides.
    EXPECT_GT(CountOther(image, clWhite, 10, 5, w, h), 20);
    EXPECT_EQ(CountOther(image, clWhite), CountOther(image, clWhite, 10, 5, w, h));
}

TEST(QtText, CodePageTextRoundTripsAndLostCharactersAreCounted) {
    // The bytes below mean these characters in code page 1252, where 0x80 is the euro sign, so
    // another page ends the test here.
    ASSERT_EQ(ActiveCodePage(), 1252);
    EXPECT_EQ(AnsiToQString("Caf\xe9 \x80 5"), QStringLiteral("Caf\u00e9 \u20ac 5"));
    // Starts at -1, so the 0 expected below shows that the call wrote it.
    int lost = -1;
    EXPECT_EQ(QStringToAnsi(QStringLiteral("Caf\u00e9 \u20ac"), &lost), "Caf\xe9 \x80");
    EXPECT_EQ(lost, 0);
    // The emoji is two UTF-16 units in a QString, yet it gives one '?' and counts as one loss.
    EXPECT_EQ(QStringToAnsi(QStringLiteral("\u0416? \u20ac \U0001F600"), &lost), "?? \x80 ?");
    EXPECT_EQ(lost, 2);   // the Cyrillic letter and the emoji; the '?' typed was kept
}

TEST(QtGraphics, ColoursAndFontsConvertBothWays) {
    // The number holds blue in its high byte and red in its low one: 0x336699 is red 0x99, green
    // 0x66, blue 0x33.
    EXPECT_EQ(ToQColor(0x336699), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(FromQColor(QColor(0x99, 0x66, 0x33)), 0x336699);
    EXPECT_EQ(ToQColor(clNone).alpha(), 0);
    // System colours follow the application's palette.
    EXPECT_EQ(ToQColor(clBtnFace), QGuiApplication::palette().color(QPalette::Button));

    TFont font;
    font.SetName("DejaVu Serif");
    font.SetSize(14);
    // Two styles are set and italic is left out, so flags that were mixed up would show in the
    // checks below.
    font.SetStyle(FontStyle(fsBold) | FontStyle(fsStrikeOut));
    font.SetColor(clRed);
    font.SetCharset(204);
    const QFont q = ToQFont(font);
    EXPECT_EQ(q.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(q.pointSize(), 14);
    EXPECT_TRUE(q.bold());
    EXPECT_FALSE(q.italic());
    EXPECT_TRUE(q.strikeOut());
    EXPECT_EQ(FromQFont(q, font), font);   // colour and character set come from the base
}
