#include "platform/data/ListView.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

const TClassInfo& TListView::StaticClassInfo() {
    static const TClassInfo info("TListView", &TControl::StaticClassInfo(), [](TClassInfo&) {});
    return info;
}

namespace {

// Entry `index` of a list, const or not; EListError when there is none.
template <class List>
auto& At(List& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        throw EListError(Format("List index out of bounds (%d)", index));
    return list[static_cast<size_t>(index)];
}

}  // namespace

TListColumn& TListView::Columns(int index) { return At(FColumns, index); }
const TListColumn& TListView::Columns(int index) const { return At(FColumns, index); }

TListColumn& TListView::AddColumn(std::string caption, int width) {
    FColumns.push_back({std::move(caption), width});
    return FColumns.back();
}

TListItem& TListView::Items(int index) { return At(FItems, index); }
const TListItem& TListView::Items(int index) const { return At(FItems, index); }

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
