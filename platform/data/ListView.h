#pragma once
// A non-visual list view: columns with captions and pixel widths, items with
// a caption, sub-items, focus and selection, and update brackets.

#include <string>
#include <vector>

#include "platform/data/Controls.h"
#include "platform/rtl/Strings.h"

namespace lumar {

struct TListColumn {
    std::string Caption;
    int Width = 50;
};

struct TListItem {
    std::string Caption;
    TStringList SubItems;
    bool Focused = false;
    bool Selected = false;
};

class TListView : public TControl {
    LUMAR_CLASS_INFO()
public:
    explicit TListView(TComponent* owner = nullptr) : TControl(owner) {}

    int ColumnCount() const { return static_cast<int>(FColumns.size()); }
    TListColumn& Columns(int index);
    const TListColumn& Columns(int index) const;
    TListColumn& AddColumn(std::string caption, int width = 50);

    int ItemCount() const { return static_cast<int>(FItems.size()); }
    TListItem& Items(int index);
    const TListItem& Items(int index) const;
    TListItem& AddItem(std::string caption, std::initializer_list<std::string> subItems = {});
    void ClearItems() { FItems.clear(); }

    // Index of the first selected item, or -1.
    int SelectedIndex() const;
    // Gives item `index` the focused state (and takes it from the others).
    void SetFocusedIndex(int index);
    int FocusedIndex() const;

    // Update brackets of the item list; calls nest.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate() {
        if (FUpdateCount > 0) --FUpdateCount;
    }
    bool Updating() const { return FUpdateCount > 0; }

private:
    std::vector<TListColumn> FColumns;
    std::vector<TListItem> FItems;
    int FUpdateCount = 0;
};

}  // namespace lumar
