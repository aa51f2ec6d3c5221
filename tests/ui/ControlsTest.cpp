// Control helpers: digit-only number edits, nesting update brackets, the
// timer's Enabled switch, one-pixel moves, the Qt clipboard backend and the
// paint box's events.

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "formats/LumarClipboard.h"
#include "platform/data/MemDataSet.h"
#include "support/Pixels.h"
#include "support/QuestionScript.h"
#include "ui/Controls.h"
#include "ui/PaintBox.h"
#include "ui/QtClipboard.h"

using namespace lumar;
using namespace lumar::test;

using Controls = TUiTest;

TEST_F(Controls, NumberEditsTakeOnlyDigits) {
    TNumberEdit edit;
    // The letter, the sign, the space and the dot are dropped one by one as they are typed, and
    // the digits around them join up to 1234.
    QTest::keyClicks(&edit, QStringLiteral("1a2-3 .4"));
    EXPECT_EQ(edit.text(), QStringLiteral("1234"));
    EXPECT_EQ(edit.Value(), 1234);
    edit.clear();
    // An empty edit has no number, so Value returns the fallback it is given.
    EXPECT_EQ(edit.Value(7), 7);
    // setText puts in eleven digits at once; an int ends at 2147483647, so Value gives the
    // fallback here too.
    edit.setText(QStringLiteral("99999999999"));
    EXPECT_EQ(edit.Value(-1), -1) << "too large for an int";
    edit.SetValue(42);
    EXPECT_EQ(edit.text(), QStringLiteral("42"));
}

TEST_F(Controls, UpdateBracketsNest) {
    QWidget w;
    {
        TUpdateBracket outer(&w);
        {
            TUpdateBracket inner(&w);
            EXPECT_FALSE(w.updatesEnabled());
        }
        // The end of the inner bracket must not switch updates on while the outer one is still
        // open.
        EXPECT_FALSE(w.updatesEnabled());
    }
    EXPECT_TRUE(w.updatesEnabled());
}

TEST_F(Controls, TimerSwitchesOnAndOffAndMovesNudgeByAPixel) {
    TTimer timer(nullptr, 1000);
    // Giving an interval does not start the timer; it runs once Enabled is set.
    EXPECT_FALSE(timer.Enabled());
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.interval(), 1000);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Enabled());

    QWidget parent;
    QWidget child(&parent);
    child.move(10, 20);
    IncLeftAndTop(&child);
    EXPECT_EQ(child.pos(), QPoint(11, 21));
    DecLeftAndTop(&child);
    EXPECT_EQ(child.pos(), QPoint(10, 20));
}

TEST_F(Controls, TheClipboardExportReachesQtsClipboardInUnicode) {
    // SetBackend hands back the backend it replaces. It is kept and put back at the end, because
    // Clipboard() is shared and later users would otherwise write to Qt's clipboard.
    auto saved = Clipboard().SetBackend(std::make_unique<TQtClipboard>());
    TMemDataSet ds;
    ds.AddFieldDef("Name", ftString, 20);
    ds.AppendRecord({std::string("Caf\xe9 \x80")});
    ds.Open();
    TLumarClipboard e;
    e.SetDataSet(&ds);
    // Without captions the text is the one record: its value, a comma and a line end.
    e.SetAllowCaptions(false);
    e.Execute();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Caf\u00e9 \u20ac,\r\n"));
    // Reading through the backend turns the Unicode text back into code page bytes, so both
    // directions are checked.
    EXPECT_EQ(Clipboard().AsText(), "Caf\xe9 \x80,\r\n");
    Clipboard().SetBackend(std::move(saved));
}

TEST_F(Controls, PaintBoxesRaisePaintAndMouseEventsAndKeepWhatHandlersDraw) {
    TPaintBox box;
    box.resize(40, 30);
    int paints = 0;
    std::vector<TMouseInfo> downs, ups;
    box.OnPaint = [&](TPaintBox& b) {
        ++paints;
        b.Canvas().Brush().Color = clRed;
        b.Canvas().FillRect(Rect(0, 0, 10, 10));
    };
    box.OnMouseDown = [&](TPaintBox&, const TMouseInfo& m) { downs.push_back(m); };
    box.OnMouseUp = [&](TPaintBox&, const TMouseInfo& m) { ups.push_back(m); };

    // Render runs OnPaint once. FillRect leaves out its right and bottom edges, so (9, 9) is the
    // last red pixel and (10, 10) is untouched.
    const QImage& image = box.Render();
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(IsColor(image, 9, 9, clRed));
    EXPECT_EQ(image.pixel(10, 10), 0u) << "the rest stays transparent";

    // Drawing outside a paint lands in the image too.
    box.Canvas().Brush().Color = clBlue;
    box.Canvas().FillRect(Rect(20, 20, 22, 22));
    EXPECT_TRUE(IsColor(box.Image(), 21, 21, clBlue));

    box.show();
    QTest::mouseClick(&box, Qt::RightButton, Qt::ShiftModifier, QPoint(30, 12));
    // A double click: a click, then the second press as a double click.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseDClick(&box, Qt::LeftButton, {}, QPoint(5, 6));
    // Two clicks and one double click make three presses. The test stops on another count, as the
    // entries are read by index below.
    ASSERT_EQ(downs.size(), 3u);
    EXPECT_EQ(downs[0].Button, Qt::RightButton);
    EXPECT_EQ(downs[0].Modifiers, Qt::ShiftModifier);
    EXPECT_EQ(downs[0].X, 30);
    EXPECT_EQ(downs[0].Y, 12);
    EXPECT_FALSE(downs[1].DoubleClick);
    EXPECT_TRUE(downs[2].DoubleClick);
    // Each mouseClick brings a release; mouseDClick adds a press without one.
    EXPECT_EQ(ups.size(), 2u);

    // A grab of the shown box runs OnPaint and shows its drawing.
    const QImage grabbed = box.grab().toImage();
    // More than the one paint from Render. No exact count is expected, since showing the box may
    // paint it as well.
    EXPECT_GT(paints, 1);
    EXPECT_EQ(grabbed.pixel(5, 5), QColor(Qt::red).rgba());
}
