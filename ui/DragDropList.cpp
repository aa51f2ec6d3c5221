#include "ui/DragDropList.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>

namespace lumar {

TDragDropList::TDragDropList(QWidget* parent) : QTreeWidget(parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // A copy: a move would make Qt remove the dragged row from its list
    // after the drop, on top of what the handler did.
    setDefaultDropAction(Qt::CopyAction);
    setDropIndicatorShown(true);
}

void TDragDropList::dragEnterEvent(QDragEnterEvent* event) {
    if (!Welcome(event->source())) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TDragDropList::dragMoveEvent(QDragMoveEvent* event) {
    if (!Welcome(event->source())) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TDragDropList::dropEvent(QDropEvent* event) {
    if (!Welcome(event->source())) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (OnDragDrop) OnDragDrop(event->source(), event->position().toPoint());
}

}  // namespace lumar
