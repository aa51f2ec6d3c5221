#include "platform/data/ListView.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

const TClassInfo& TListView::StaticClassInfo() {
    static const TClassInfo info("TListView", &TControl::StaticClassInfo(), [](TClassInfo&) {});
    return info;
}

static EListError OutOfBounds(int index) { return EListError(Format("List index out of bounds (%d)", index)); }

TListColumn& TListView::Columns(int index) {
    if (index < 0 || index >= ColumnCount()) throw OutOfBounds(index);
    return FColumns[static_cast<size_t>(index)];
}

const TListColumn& TListView::Columns(int index) const { return const_cast<TListView*>(this)->Columns(index); }

TListColumn& TListView::AddColumn(std::string caption, int width) {
    FColumns.push_back({std::move(caption), width});
    return FColumns.back();
}

TListItem& TListView::Items(int index) {
    if (index < 0 || index >= ItemCount()) throw OutOfBounds(index);
    return FItems[static_cast<size_t>(index)];
}

const TListItem& TListView::Items(int index) const { return const_cast<TListView*>(this)->Items(index); }

TListItem& TListView::AddItem(std::string caption, std::initializer_list<std::string> subItems) {
    TListItem item;
    item.Caption = std::move(caption);
    for (const auto& s : subItems) item.SubItems.Add(s);
    FItems.push_back(std::move(item));
    return FItems.back();
}

int TListView::SelectedIndex() const {
    for (int i = 0; i < ItemCount(); ++i)
        if (FItems[static_cast<size_t>(i)].Selected) return i;
    return -1;
}

void TListView::SetFocusedIndex(int index) {
    for (int i = 0; i < ItemCount(); ++i) FItems[static_cast<size_t>(i)].Focused = i == index;
}

int TListView::FocusedIndex() const {
    for (int i = 0; i < ItemCount(); ++i)
        if (FItems[static_cast<size_t>(i)].Focused) return i;
    return -1;
}

}  // namespace lumar
