/*
 * A modal palette picker. RunXLSColorEditor presets a colour, shows the form and returns the
 * choice after OK or a double click. FColor is the state shared by painting and mouse handling: a
 * paint event redraws all swatches and the mark, while a mouse press repaints only the old and the
 * new cell.
 */
#include "dialog/LumarXLSColorEditor.h"

#include <QApplication>

#include <algorithm>

#include "dialog/LumarPreview.h"

namespace lumar {
namespace {

constexpr int kColumns = 8;

// Cells run row by row, so index 10 is column 2 of row 1.
TRect CellRect(int index) {
    const int x = TLumarXLSColorEditorF::CellSize * (index % kColumns);
    const int y = TLumarXLSColorEditorF::CellSize * (index / kColumns);
    return Rect(x, y, x + TLumarXLSColorEditorF::CellSize, y + TLumarXLSColorEditorF::CellSize);
}

}  // namespace

TLumarXLSColorEditorF::TLumarXLSColorEditorF(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("LumarXLSColorEditorF"));
    setWindowTitle(QStringLiteral("Choose a color"));
    QFont font = QApplication::font();
    font.setPointSize(8);
    setFont(font);
    SetClientSize(177, 146);

    pbColors = new TPaintBox(this);
    pbColors->setObjectName(QStringLiteral("pbColors"));
    pbColors->setGeometry(0, 0, 177, 110);
    pbColors->OnPaint = [this](TPaintBox&) { pbColorsPaint(); };
    pbColors->OnMouseDown = [this](TPaintBox&, const TMouseInfo& mouse) { pbColorsMouseDown(mouse); };

    bOk = new QPushButton(QStringLiteral("OK"), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setGeometry(16, 115, 70, 25);
    bOk->setDefault(true);
    BindModalResult(bOk, mrOk);

    bCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setGeometry(91, 115, 70, 25);
    // With autoDefault off, focusing Cancel does not take the default role away from OK.
    bCancel->setAutoDefault(false);
    BindModalResult(bCancel, mrCancel);
}

void TLumarXLSColorEditorF::SetColor(TxlsColor color) {
    // Clamped because FColor later serves as a cell and palette index.
    FColor = static_cast<TxlsColor>(std::clamp(static_cast<int>(color), 0, XLS_COLOR_COUNT - 1));
    pbColors->Invalidate();
}

TRect TLumarXLSColorEditorF::ColorIndexToRect() const { return CellRect(FColor); }

void TLumarXLSColorEditorF::DrawSwatch(int index) {
    TQtCanvas& canvas = pbColors->Canvas();
    const TRect cell = CellRect(index);
    canvas.Pen() = TPen{clBlack, 1, psSolid};
    canvas.Brush() = TBrush{ColorByXLSColor(static_cast<TxlsColor>(index)), bsSolid};
    // The inset of 3 pixels leaves a ring around the swatch, where DrawMark puts its edges.
    canvas.Rectangle(cell.Left + 3, cell.Top + 3, cell.Right - 3, cell.Bottom - 3);
}

void TLumarXLSColorEditorF::DrawColors() {
    for (int i = 0; i < XLS_COLOR_COUNT; ++i) DrawSwatch(i);
}

void TLumarXLSColorEditorF::DrawMark() {
    TQtCanvas& canvas = pbColors->Canvas();
    const TRect cell = ColorIndexToRect();
    canvas.DrawEdge(cell, edSunkenInner, esTopLeft);
    canvas.DrawEdge(cell, edSunkenOuter, esBottomRight);
}

void TLumarXLSColorEditorF::ColorsPaintOver() {
    TQtCanvas& canvas = pbColors->Canvas();
    canvas.Pen() = TPen{clBtnFace, 1, psSolid};
    canvas.Brush() = TBrush{clBtnFace, bsSolid};
    // This covers the whole cell, swatch included, to erase the mark, so the swatch has to be
    // drawn again.
    canvas.Rectangle(ColorIndexToRect());
    DrawSwatch(FColor);
}

void TLumarXLSColorEditorF::FormShow() { CenterOnScreen(); }

void TLumarXLSColorEditorF::pbColorsPaint() {
    DrawColors();
    DrawMark();
}

void TLumarXLSColorEditorF::pbColorsMouseDown(const TMouseInfo& mouse) {
    // Must run before FColor changes, since it clears the mark from the cell FColor still names.
    ColorsPaintOver();
    // The inverse of CellRect: column 3 of row 2 gives 3 + 8 * 2 = 19. Negative coordinates count
    // as 0, and the next line caps the index at the last colour.
    const int index = std::max(0, mouse.X) / CellSize + kColumns * (std::max(0, mouse.Y) / CellSize);
    FColor = static_cast<TxlsColor>(std::min(index, XLS_COLOR_COUNT - 1));
    DrawMark();
    if (mouse.DoubleClick) SetModalResult(mrOk);
}

TxlsColor RunXLSColorEditor(TxlsColor color) {
    TLumarXLSColorEditorF form;
    form.SetColor(color);
    // Any result but mrOk returns the argument as it was passed, not the clamped value held by the
    // form.
    return form.ShowModal() == mrOk ? form.Color() : color;
}

}  // namespace lumar
