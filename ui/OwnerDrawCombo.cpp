/*
 * The owner's drawing is reached by two paths that end in the same OnDrawItem call. The delegate
 * serves the rows of the open list, and paintEvent serves the closed box. Each wraps the current
 * painter in a temporary canvas and converts the rectangle with ToRect.
 */
#include "ui/OwnerDrawCombo.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace lumar {

namespace {

// QRect's right and bottom are the last pixels inside, while TRect's lie one past them: a 20 pixel
// wide QRect at 0 has right 19 and becomes 20.
TRect ToRect(const QRect& r) { return Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1); }

// Hands the painting of each item of the open list to the combo's owner.
class TOwnerDrawDelegate : public QStyledItemDelegate {
public:
    explicit TOwnerDrawDelegate(TOwnerDrawCombo* combo) : QStyledItemDelegate(combo), FCombo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!FCombo->OnDrawItem) return;
        const bool selected = (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) != 0;
        TQtCanvas canvas(painter);
        FCombo->OnDrawItem(canvas, index.row(), ToRect(option.rect), selected);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // The texts are empty, so the row height has to come from the combo.
        return {option.rect.width(), FCombo->ItemHeight()};
    }

private:
    TOwnerDrawCombo* FCombo;
};

}  // namespace

TOwnerDrawCombo::TOwnerDrawCombo(QWidget* parent, int count, int itemHeight)
    : QComboBox(parent), FItemHeight(itemHeight) {
    for (int i = 0; i < count; ++i) addItem(QString());
    setItemDelegate(new TOwnerDrawDelegate(this));
    // Adding the first item to an empty combo makes it current; this returns to no choice, and the
    // closed box then shows no item.
    setCurrentIndex(-1);
}

void TOwnerDrawCombo::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (!OnDrawItem || currentIndex() < 0) return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    TQtCanvas canvas(&painter);
    OnDrawItem(canvas, currentIndex(), ToRect(field), false);
}

}  // namespace lumar
