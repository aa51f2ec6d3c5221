#pragma once
// A radio group: a captioned frame of radio buttons, one of which (or none)
// is selected, laid out in columns that fill from top to bottom. Each item
// may carry a value of its own (the export types of the export dialog carry
// their ordinal), so that a selection can be found by value as well as by
// position.
//
// OnClick runs whenever the selection changes, whether the user clicked an
// item or the program set ItemIndex; selecting the item that is already
// selected changes nothing and raises nothing.

#include <QGroupBox>
#include <QList>

#include <functional>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace lumar {

class TRadioGroup : public QGroupBox {
public:
    explicit TRadioGroup(QWidget* parent = nullptr, int columns = 1);

    int Columns() const { return FColumns; }
    void SetColumns(int columns);

    int Count() const { return static_cast<int>(FButtons.size()); }
    // Appends an item; `value` defaults to the item's position.
    int AddItem(const QString& caption, int value = -1);
    void ClearItems();
    QRadioButton* Item(int index) const { return FButtons.value(index); }
    int ItemValue(int index) const { return FValues.value(index, -1); }
    // Position of the first item carrying `value`, -1 when none does.
    int IndexOfValue(int value) const;
    // Replaces the captions of the items, in order (items past the list
    // keep theirs).
    void SetItemCaptions(const QStringList& captions);

    // Position of the selected item, -1 when none is selected.
    int ItemIndex() const;
    // Selects the item at `index` (-1 or out of range: none).
    void SetItemIndex(int index);

    std::function<void()> OnClick;

private:
    void Arrange();
    void Changed();

    int FColumns;
    QGridLayout* FGrid;
    QButtonGroup* FGroup;
    QList<QRadioButton*> FButtons;
    QList<int> FValues;
    int FLastIndex = -1;
};

}  // namespace lumar
