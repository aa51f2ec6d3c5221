#pragma once
// List views and their items on the desktop.
//
// A list view is a QTreeWidget used flat (report style: column 0 is the
// item's caption, further columns its sub-items). Besides its texts an item
// carries
// - attached data: any QVariant (a column position, a shared format), which
//   moves with the item's contents and is released with the item;
// - an image index into the list's images (-1: none), shown as the item's
//   icon.

#include <QIcon>
#include <QList>
#include <QTreeWidget>
#include <QVariant>

namespace lumar {

inline constexpr int ItemDataRole = Qt::UserRole;
inline constexpr int ItemImageRole = Qt::UserRole + 1;

// The images that items show by index.
void SetListImages(QTreeWidget* list, const QList<QIcon>& images);

QVariant ItemData(const QTreeWidgetItem* item);
void SetItemData(QTreeWidgetItem* item, const QVariant& data);
int ItemImageIndex(const QTreeWidgetItem* item);
void SetItemImageIndex(QTreeWidgetItem* item, int index);

// Appends an item with a caption, sub-items, image and data.
QTreeWidgetItem* AddListItem(QTreeWidget* list, const QString& caption, const QStringList& subItems = {},
                             int imageIndex = -1, const QVariant& data = {});
int ItemIndex(const QTreeWidgetItem* item);
// Selects `item` alone and makes it the current (focused) item.
void SelectListItem(QTreeWidgetItem* item);

// Moves the contents (caption, image index, attached data) of `item` to
// position `index` of its list; the items between shift one place towards
// the old position. The item objects stay where they are, with their
// selection. Nothing happens when `item` is absent, `index` is outside the
// list or the item already stands there.
void SetListItemIndex(QTreeWidgetItem* item, int index);

// Copies `item`'s caption and attached data into a new item of `list`,
// appended (index < 0) or inserted at `index` (past the end: appended).
// With `deleteSource` the source item is deleted. When the source list
// still has items, the one now at the source's position (the last when the
// position is past the end) is selected. Returns the new item, or nullptr
// when `item` or `list` is absent.
QTreeWidgetItem* MoveListItem(QTreeWidgetItem* item, QTreeWidget* list, bool deleteSource, int index);

}  // namespace lumar
