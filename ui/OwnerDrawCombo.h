#pragma once
// A fixed drop-down list whose items the owner draws: each item of the open
// list, and the chosen item in the closed box, is painted by OnDrawItem on
// a canvas over the item's rectangle. The border-style and pattern choosers
// of the workbook format pages are such lists.

#include <QComboBox>

#include <functional>

#include "ui/Canvas.h"

namespace lumar {

class TOwnerDrawCombo : public QComboBox {
public:
    // `count` items (their texts stay empty), each `itemHeight` pixels high.
    TOwnerDrawCombo(QWidget* parent, int count, int itemHeight);

    int ItemHeight() const { return FItemHeight; }

    // Draws item `index` in `rect`; `selected` is true for the highlighted
    // item of the open list (and the closed box when it has the focus).
    std::function<void(TQtCanvas& canvas, int index, const TRect& rect, bool selected)> OnDrawItem;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int FItemHeight;
};

}  // namespace lumar
