// Every format preview on one page: the border-style samples as a border
// chooser draws them, the fill-pattern tiles as a pattern chooser draws
// them, preview cells of a few formats, a colour swatch and a font sample.

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "Screens.h"
#include "dialog/LumarPreview.h"
#include "ui/QtText.h"

namespace lumar::demo {
namespace {

// The paint function is stored and runs at each repaint, long after this call, so whatever it
// captures must live as long as the box. The parent widget owns the box.
TPaintBox* Box(QWidget* parent, int w, int h, std::function<void(TPaintBox&)> paint) {
    auto* box = new TPaintBox(parent);
    box->setFixedSize(w, h);
    box->OnPaint = std::move(paint);
    return box;
}

QLabel* Caption(QWidget* parent, const std::string& text) { return new QLabel(AnsiToQString(text), parent); }

// Draws one row per style. The number s is at once the enum value, the index into the names and
// the grid row, so the names must stand in enum order and the last style must remain
// bstSlantedDashDot.
QGroupBox* BorderStyles(QWidget* parent) {
    auto* group = new QGroupBox(QStringLiteral("Border styles"), parent);
    auto* grid = new QGridLayout(group);
    for (int s = 0; s <= bstSlantedDashDot; ++s) {
        const auto style = static_cast<TxlsBorderStyle>(s);
        grid->addWidget(Caption(group, XlsBorderStyleNames()[s]), s, 0);
        // The style is captured by value, because the loop is over by the time the box is painted.
        grid->addWidget(Box(group, 120, 16, [style](TPaintBox& b) {
            TQtCanvas& c = b.Canvas();
            c.Brush() = TBrush{clWhite, bsSolid};
            c.FillRect(b.ClientRect());
            c.Pen().Color = clBlack;
            DrawBorderStyle(style, c, b.ClientRect());
        }), s, 1);
    }
    return group;
}

// Built like the border list, with ptThinThinSpots as the last value. The area is first filled
// with light yellow, then the pattern is tiled over it in the blue of the pen.
QGroupBox* Patterns(QWidget* parent) {
    auto* group = new QGroupBox(QStringLiteral("Fill patterns (blue on light yellow)"), parent);
    auto* grid = new QGridLayout(group);
    for (int p = 0; p <= ptThinThinSpots; ++p) {
        const auto pattern = static_cast<TxlsPattern>(p);
        grid->addWidget(Caption(group, XlsPatternNames()[p]), p, 0);
        grid->addWidget(Box(group, 80, 12, [pattern](TPaintBox& b) {
            TQtCanvas& c = b.Canvas();
            c.Brush() = TBrush{ColorByXLSColor(clrLightYellow), bsSolid};
            c.FillRect(b.ClientRect());
            c.Pen() = TPen{ColorByXLSColor(clrBlue), 1, psSolid};
            TilePattern(c, pattern, b.ClientRect());
        }), p, 1);
    }
    return group;
}

// Formats kept for the cells' paint handlers.
std::vector<std::unique_ptr<TxlsFormat>> gFormats;

// Each format has its own allocation, so the references handed out stay valid when the vector
// grows and moves its pointers.
TxlsFormat& NewFormat() { return *gFormats.emplace_back(std::make_unique<TxlsFormat>()); }

QGroupBox* Cells(QWidget* parent) {
    auto* group = new QGroupBox(QStringLiteral("Preview cells"), parent);
    auto* layout = new QVBoxLayout(group);
    auto add = [&](const char* caption, TxlsFormat& f) {
        layout->addWidget(new QLabel(QString::fromLatin1(caption), group));
        // The capture refers to the format itself and not to the parameter, so it holds after this
        // lambda returns, for as long as gFormats keeps the format.
        layout->addWidget(Box(group, 180, 44, [&f](TPaintBox& b) { DrawXLSCell(b, f); }));
    };
    TxlsFormat& plain = NewFormat();
    add("default format", plain);

    TxlsFormat& caption = NewFormat();
    caption.Font().SetStyle(TxlsFontStyles().Include(xfsBold));
    caption.Font().SetColor(clrDarkBlue);
    caption.Alignment().SetHorizontal(halCenter);
    caption.Alignment().SetVertical(valCenter);
    caption.Fill().SetBackground(clrPaleBlue);
    caption.Fill().SetPattern(ptSolid);
    caption.Borders().Bottom().SetStyle(bstDouble);
    caption.Borders().Top().SetStyle(bstThin);
    add("bold, centred, solid fill, thin and double borders", caption);

    TxlsFormat& pattern = NewFormat();
    pattern.Fill().SetBackground(clrLightYellow);
    // A pattern needs two colours: the light yellow background and the gold foreground set next.
    pattern.Fill().SetPattern(ptChess);
    pattern.Fill().SetForeground(clrGold);
    pattern.Font().SetUnderline(fulDouble);
    pattern.Font().SetSize(12);
    pattern.Alignment().SetHorizontal(halRight);
    pattern.Borders().Left().SetStyle(bstDashDot);
    pattern.Borders().Left().SetColor(clrRed);
    pattern.Borders().Right().SetStyle(bstThick);
    add("chess pattern, double underline, right", pattern);

    TxlsFormat& dashed = NewFormat();
    dashed.Font().SetStyle(TxlsFontStyles().Include(xfsItalic).Include(xfsStrikeOut));
    dashed.Font().SetUnderline(fulSingleAccounting);
    dashed.Alignment().SetVertical(valTop);
    // Pointers, so that the loop changes the borders of the format itself and not copies.
    for (TxlsBorder* side : {&dashed.Borders().Top(), &dashed.Borders().Bottom(), &dashed.Borders().Left(),
                             &dashed.Borders().Right()}) {
        side->SetStyle(bstMediumDashed);
        side->SetColor(clrSeaGreen);
    }
    add("italic, struck out, accounting underline, dashed", dashed);

    layout->addWidget(new QLabel(QStringLiteral("Colour swatch and font sample"), group));
    auto* row = new QWidget(group);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(Box(row, 24, 24, [](TPaintBox& b) { PaintXLSColors(b, clrLightOrange); }));
    // Static, because the paint handler below uses the font after this function has returned.
    static TFont sampleFont;
    sampleFont.SetName("DejaVu Serif");
    sampleFont.SetSize(11);
    sampleFont.SetColor(clRed);
    sampleFont.SetStyle(FontStyle(fsItalic));
    rowLayout->addWidget(Box(row, 150, 30, [](TPaintBox& b) { PaintSampleFont(sampleFont, b, true); }));
    layout->addWidget(row);
    // Takes up the spare height, so that the cells stay together at the top.
    layout->addStretch();
    return group;
}

}  // namespace

// The page lives on the stack and owns the three groups, so they go when it does. Painting happens
// while Screenshot processes events, which is why the page is shown first and the formats must
// still exist then.
void RunPreviewGallery() {
    QWidget page;
    page.setWindowTitle(QStringLiteral("Format previews"));
    auto* layout = new QHBoxLayout(&page);
    // Aligned to the top, each group keeps its own height instead of being stretched to that of
    // the tallest.
    layout->addWidget(BorderStyles(&page), 0, Qt::AlignTop);
    layout->addWidget(Patterns(&page), 0, Qt::AlignTop);
    layout->addWidget(Cells(&page), 0, Qt::AlignTop);
    page.show();
    Screenshot(page, QStringLiteral("format-previews"));
    // Only after the picture: the paint handlers still refer to these formats, so no events may be
    // processed between here and the end of the page.
    gFormats.clear();
}

}  // namespace lumar::demo
