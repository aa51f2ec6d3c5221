#pragma once
// A list view (ui/ListItems.h) whose owner decides what a drag and drop
// means: the user drags the selected item out of one such list and drops it
// on another or on the same list, and the owner's handlers are asked
// whether the drop is welcome and then carry it out. Qt itself moves
// nothing, so items never leave a list behind the owner's back.

#include <QTreeWidget>

#include <functional>

namespace lumar {

class TDragDropList : public QTreeWidget {
public:
    explicit TDragDropList(QWidget* parent = nullptr);

    // Whether a drop from `source` (the list the drag started in; nullptr
    // for a drag from elsewhere) is welcome; unset: none is.
    std::function<bool(QObject* source)> OnDragOver;
    // A drop from `source` at `position` (viewport coordinates).
    std::function<void(QObject* source, const QPoint& position)> OnDragDrop;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool Welcome(QObject* source) const { return OnDragOver && OnDragOver(source); }
};

}  // namespace lumar
