// The workbook colour picker: presses at pixel positions pick colours (the
// right edge wraps, the last row stops at white), the drawn swatches and
// selection mark, and RunXLSColorEditor with OK, Cancel and a double click.

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

#include <gtest/gtest.h>

#include "dialog/LumarXLSColorEditor.h"
#include "support/Pixels.h"
#include "support/QuestionScript.h"
#include "ui/QtGraphics.h"

using namespace lumar;
using namespace lumar::test;

using ColorEditor = TUiTest;

TEST_F(ColorEditor, PressesPickTheColourOfTheirCell) {
    struct TCase {
        int X, Y;
        TxlsColor Expected;
    };
    const TCase cases[] = {
        {30, 50, clrLightOrange},   // column 1, row 2: colour 17
        {1, 1, clrBlack},   // (QTest takes (0, 0) for the middle)
        {175, 21, clrGray80Percent},
        {176, 5, clrDarkRed},       // the strip right of the grid: first colour of the next row
        {176, 100, clrWhite},       // ... which past the last row is 40, kept at white
        {100, 109, clrLightTurquoise},
    };
    TLumarXLSColorEditorF form;
    form.show();
    for (const auto& c : cases) {
        QTest::mouseClick(form.pbColors, Qt::LeftButton, {}, QPoint(c.X, c.Y));
        EXPECT_EQ(form.Color(), c.Expected) << c.X << "," << c.Y;
    }
    QTest::mouseClick(form.pbColors, Qt::RightButton, {}, QPoint(30, 50));
    EXPECT_EQ(form.Color(), clrLightOrange) << "any button picks";
    EXPECT_EQ(form.ModalResult(), mrNone);
}

TEST_F(ColorEditor, SwatchesAndTheMarkAreDrawnInTheirCells) {
    TLumarXLSColorEditorF form;
    form.SetColor(clrRed);   // colour 16: column 0, row 2
    const QImage image = form.pbColors->Render();
    ASSERT_EQ(image.size(), QSize(177, 110));
    // Colour 9 (orange) in column 1, row 1: outline 25..40, fill inside.
    EXPECT_EQ(RowRuns(image, 25, clBlack), "3-18 25-40 47-62 69-84 91-106 113-128 135-150 157-172");
    EXPECT_EQ(RowRuns(image, 30, 0x0066FF), "26-39");
    EXPECT_EQ(ColumnRuns(image, 25, clBlack), "3-18 25-40 47-62 69-84 91-106");
    // The mark: a sunken edge around cell (0, 44)-(22, 66).
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(image.pixel(0, 50), palette.color(QPalette::Shadow).rgba());
    EXPECT_EQ(image.pixel(10, 44), palette.color(QPalette::Shadow).rgba());
    EXPECT_EQ(image.pixel(21, 50), palette.color(QPalette::Light).rgba());
    EXPECT_EQ(image.pixel(10, 65), palette.color(QPalette::Light).rgba());
    EXPECT_EQ(qAlpha(image.pixel(22, 50)), 0) << "no mark on the next cell";

    // A press moves the mark: the old cell is painted over in the button face.
    form.show();
    QTest::mouseClick(form.pbColors, Qt::LeftButton, {}, QPoint(30, 50));
    const QImage& drawn = form.pbColors->Image();
    EXPECT_EQ(drawn.pixel(0, 50), palette.color(QPalette::Button).rgba());
    EXPECT_EQ(drawn.pixel(22, 50), palette.color(QPalette::Shadow).rgba());
    EXPECT_TRUE(IsColor(drawn, 10, 50, 0x0000FF)) << "the red swatch is drawn again";
}

TEST_F(ColorEditor, TheWindowHasItsFixedLayout) {
    TLumarXLSColorEditorF form;
    EXPECT_EQ(form.size(), QSize(177, 146));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Choose a color"));
    EXPECT_EQ(form.pbColors->geometry(), QRect(0, 0, 177, 110));
    EXPECT_EQ(form.bOk->geometry(), QRect(16, 115, 70, 25));
    EXPECT_EQ(form.bCancel->geometry(), QRect(91, 115, 70, 25));
    EXPECT_TRUE(form.bOk->isDefault());
    EXPECT_EQ(form.font().pointSize(), 8);
}

TEST_F(ColorEditor, RunReturnsThePickOnOkAndTheCallersColourOtherwise) {
    auto press = [](TForm& form, int x, int y) {
        auto& f = static_cast<TLumarXLSColorEditorF&>(form);
        QTest::mouseClick(f.pbColors, Qt::LeftButton, {}, QPoint(x, y));
    };
    TQuestionScript script;
    script->AnswerModal([&](TForm& f) {
        auto& form = static_cast<TLumarXLSColorEditorF&>(f);
        EXPECT_EQ(form.Color(), clrRed) << "opens on the caller's colour";
        press(f, 30, 50);
        QTest::mouseClick(form.bCancel, Qt::LeftButton);
    });
    EXPECT_EQ(RunXLSColorEditor(clrRed), clrRed);

    script->AnswerModal([&](TForm& f) {
        press(f, 30, 50);
        QTest::mouseClick(static_cast<TLumarXLSColorEditorF&>(f).bOk, Qt::LeftButton);
    });
    EXPECT_EQ(RunXLSColorEditor(clrRed), clrLightOrange);

    script->AnswerModal([&](TForm& f) {
        auto* box = static_cast<TLumarXLSColorEditorF&>(f).pbColors;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(140, 90));
        QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(140, 90));
    });
    EXPECT_EQ(RunXLSColorEditor(clrBlack), clrLavender);

    script->AnswerModal([&](TForm& f) {
        press(f, 30, 50);
        f.reject();   // Esc or the close box
    });
    EXPECT_EQ(RunXLSColorEditor(clrTeal), clrTeal);
}
