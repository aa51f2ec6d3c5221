#pragma once
// The workbook colour picker: a small modal window with the 40 palette
// colours as swatches, 8 to a row. A press marks a colour; OK or a double
// click takes it, Cancel keeps the caller's.

#include <QPushButton>

#include "ui/Forms.h"
#include "ui/PaintBox.h"
#include "xls/XLSColors.h"

namespace lumar {

class TLumarXLSColorEditorF : public TForm {
public:
    // Swatch cells are this many pixels square.
    static constexpr int CellSize = 22;

    explicit TLumarXLSColorEditorF(QWidget* owner = nullptr);

    TxlsColor Color() const { return FColor; }
    void SetColor(TxlsColor color);

    // The cell of the current colour.
    TRect ColorIndexToRect() const;
    // Every swatch: a 16 x 16 square in a black outline, 3 pixels inside its
    // cell.
    void DrawColors();
    // Takes the mark off the current colour's cell.
    void ColorsPaintOver();

    void pbColorsPaint();
    void pbColorsMouseDown(const TMouseInfo& mouse);

    TPaintBox* pbColors;
    QPushButton* bOk;
    QPushButton* bCancel;

protected:
    void FormShow() override;

private:
    void DrawSwatch(int index);
    void DrawMark();

    TxlsColor FColor = clrBlack;
};

// Shows the picker on `color`; returns the colour taken with OK (or a
// double click), otherwise `color`.
TxlsColor RunXLSColorEditor(TxlsColor color);

}  // namespace lumar
