/*
 * Keeps a framed set of radio buttons in which a button's id in the group equals its position, so
 * the checked id serves directly as the index into the button and value lists. Selections made by
 * a click or by code both arrive through the group's toggle signal, and the last reported index
 * keeps one change from raising OnClick twice.
 */
#include "ui/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace lumar {

TRadioGroup::TRadioGroup(QWidget* parent, int columns)
    : QGroupBox(parent), FColumns(columns < 1 ? 1 : columns), FGrid(new QGridLayout(this)),
      FGroup(new QButtonGroup(this)) {
    FGroup->setExclusive(true);
    // Moving from one item to another toggles both buttons; following up only the checked one
    // gives a single report.
    connect(FGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) Changed();
    });
}

void TRadioGroup::SetColumns(int columns) {
    FColumns = columns < 1 ? 1 : columns;
    Arrange();
}

int TRadioGroup::AddItem(const QString& caption, int value) {
    auto* button = new QRadioButton(caption, this);
    const int index = Count();
    FGroup->addButton(button, index);
    FButtons.append(button);
    // A negative value stands for the position: a third item added without a value gets 2.
    FValues.append(value < 0 ? index : value);
    Arrange();
    return index;
}

void TRadioGroup::ClearItems() {
    for (QRadioButton* b : FButtons) {
        FGroup->removeButton(b);
        delete b;
    }
    FButtons.clear();
    FValues.clear();
    // The lists are already empty and the index reset when the handler runs, so it finds no items
    // and no selection.
    if (FLastIndex != -1) {
        FLastIndex = -1;
        if (OnClick) OnClick();
    }
}

int TRadioGroup::IndexOfValue(int value) const { return static_cast<int>(FValues.indexOf(value)); }

void TRadioGroup::SetItemCaptions(const QStringList& captions) {
    for (int i = 0; i < Count() && i < captions.size(); ++i) FButtons[i]->setText(captions[i]);
}

int TRadioGroup::ItemIndex() const { return FGroup->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
    if (index < 0 || index >= Count()) {
        if (ItemIndex() < 0) return;
        // An exclusive group never unchecks its last button on its own.
        FGroup->setExclusive(false);
        FButtons[ItemIndex()]->setChecked(false);
        FGroup->setExclusive(true);
        // Unchecking raises a toggle that the connection ignores, so the change is reported by
        // hand.
        Changed();
        return;
    }
    FButtons[index]->setChecked(true);
}

// Columns fill from top to bottom: with n items in c columns, each column
// takes ceil(n / c) of them.
void TRadioGroup::Arrange() {
    for (QRadioButton* b : FButtons) FGrid->removeWidget(b);
    // Five items in two columns give (5 + 1) / 2 = 3 per column, so item 3 lands in row 0 of
    // column 1. With no items this is 0, but the loop that divides by it does not run.
    const int perColumn = (Count() + FColumns - 1) / FColumns;
    for (int i = 0; i < Count(); ++i) FGrid->addWidget(FButtons[i], i % perColumn, i / perColumn);
    for (int c = 0; c < FColumns; ++c) FGrid->setColumnStretch(c, 1);
}

void TRadioGroup::Changed() {
    const int index = ItemIndex();
    if (index == FLastIndex) return;
    FLastIndex = index;
    if (OnClick) OnClick();
}

}  // namespace lumar
